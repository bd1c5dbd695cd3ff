// zvrdemo: shows what the platform layer does, in a Qt window.
//   zvrdemo [--quit-after MS]   closes itself after MS milliseconds (tests, CI)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo/demo_dialog.h"
#include "platform/qt/backend_qt.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"

namespace {

// The --quit-after value, 0 when not given, -1 when the arguments are wrong.
long quit_after(int argc, char** argv) {
    long ms = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after") != 0 || i + 1 >= argc) return -1;
        char* end = nullptr;
        ms = std::strtol(argv[++i], &end, 10);
        if (*end || ms <= 0 || ms > 0x7FFFFFFF) return -1;
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    win::qt::start(argc, argv);  // takes Qt's own options out of argv
    long ms = quit_after(argc, argv);
    if (ms < 0) {
        std::fprintf(stderr, "usage: %s [--quit-after MS]\n", argv[0]);
        win::qt::stop();
        return 2;
    }
    win::HINSTANCE module = demo::register_resources();
    win::HWND dialog = win::create_dialog_param(module, "DEMO", 0, demo::demo_proc, ms);
    if (!dialog) {
        std::fputs("zvrdemo: cannot create the dialog\n", stderr);
        win::qt::stop();
        return 1;
    }
    win::MSG msg;
    while (win::get_message(&msg, 0, 0, 0)) {
        if (win::is_dialog_message(dialog, &msg)) continue;
        win::translate_message(&msg);
        win::dispatch_message(&msg);
    }
    win::qt::stop();
    return static_cast<int>(msg.wParam);
}
