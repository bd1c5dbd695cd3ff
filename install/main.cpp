// install: the installer, shown through the Qt backend, with the Program
// Manager stand-in running as the shell would have it.
#include "install/winmain.h"
#include "platform/progman/progman.h"
#include "platform/qt/backend_qt.h"
#include "platform/user/constants.h"

int main(int argc, char** argv) {
    win::qt::start(argc, argv);
    win::start_program_manager();
    int code = WINMAIN(prepare_installer(), 0, "", win::SW_SHOWNORMAL);
    win::qt::stop();
    return code;
}
