// The QGuiApplication that text drawing needs, made on first need so that
// programs without the Qt backend (and tests) draw the same pixels.
#include <QGuiApplication>

#include "platform/gdi/draw_helpers.h"

namespace win::detail {

void ensure_gui_application() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "zvr";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives until the process ends: fonts and images are used up to the last moment.
    new QGuiApplication(argc, argv);
}

}  // namespace win::detail
