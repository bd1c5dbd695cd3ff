// The Qt backend for the tests of this folder: on the offscreen platform
// unless the environment names another, started once for the process.
#pragma once

#include <QtGlobal>

#include "platform/qt/backend_qt.h"

namespace qt_test {

inline void start_offscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_platform_qt";
    static char* argv[] = {name, nullptr};
    win::qt::start(argc, argv);
}

}  // namespace qt_test
