// ringpick: the modem auto-answer setup, shown through the Qt backend.
#include "platform/kernel/instance.h"
#include "platform/qt/backend_qt.h"
#include "platform/user/constants.h"
#include "ringpick/answer.h"

int main(int argc, char** argv) {
    win::qt::start(argc, argv);
    win::HINSTANCE previous = win::previous_instance(ringpick_module_name);
    int code = WINMAIN(prepare_ringpick(), previous, "", win::SW_SHOWNORMAL);
    win::qt::stop();
    return code;
}
