// install: the installer, shown through the Qt backend, with the Program
// Manager stand-in running as the shell would have it.
#include "install/winmain.h"
#include "platform/kernel/instance.h"
#include "platform/progman/progman.h"
#include "platform/qt/backend_qt.h"
#include "platform/user/constants.h"

int main(int argc, char** argv) {
    win::qt::start(argc, argv);
    win::start_program_manager();
    // Another installer already running is this one's previous instance.
    win::HINSTANCE previous = win::previous_instance("INSTALL");
    int code = WINMAIN(prepare_installer(), previous, "", win::SW_SHOWNORMAL);
    win::qt::stop();
    return code;
}
