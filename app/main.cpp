// zvr7100: the main program, shown through the Qt backend.
#include "app/shell/startup.h"
#include "platform/qt/backend_qt.h"
#include "platform/user/constants.h"

int main(int argc, char** argv) {
    win::qt::start(argc, argv);
    int code = WINMAIN(prepare_program(), 0, "", win::SW_SHOWNORMAL);
    win::qt::stop();
    return code;
}
