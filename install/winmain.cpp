// WINMAIN and WNDPROC of the installer.
#include "install/winmain.h"

#include <string>

#include "install/install_dialog.h"
#include "install/install_resources.h"
#include "install/install_state.h"
#include "install/sender.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/run_directory.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

using namespace win;

// Brings the installer up and runs it until its main window is destroyed. prepare_installer has to
// come first, because on_create registers and creates the sender window with the instance it
// stores. WINMAIN creates the hidden main window, whose WM_CREATE makes the sender child, and then
// the modeless dialog. WM_DESTROY clears the shared window handles and posts the quit message that
// ends the loop.
HINSTANCE g_install_instance = 0;
HWND g_main_window = 0;

namespace {

// Registers the class once per process. A failure leaves done false, so a later call tries again.
bool register_sender() {
    static bool done = false;
    if (done) return true;
    WNDCLASS wc;
    wc.lpfnWndProc = SENDERPROC;
    wc.hInstance = g_install_instance;
    wc.lpszClassName = "sender";
    done = register_class(&wc) != 0;
    return done;
}

void on_create(HWND hwnd) {
    // Stored here because WM_CREATE arrives before create_window has returned to WINMAIN.
    g_main_window = hwnd;
    g_sender_window = register_sender() ? create_window("sender", "sender", WS_CHILD, 0, 0, 0, 0, hwnd, 0,
                                                        g_install_instance, nullptr)
                                        : 0;
    // A missing sender window is reported but does not stop the installer: WM_CREATE still answers
    // 0.
    if (!g_sender_window)
        message_box(hwnd, "Not able to create DDE Communications Deamon", "Failure", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

HINSTANCE prepare_installer() {
    start_in_run_directory();
    g_install_instance = register_install_module();
    return g_install_instance;
}

LRESULT WNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        on_create(hwnd);
        return 0;
    case WM_DESTROY: {
        // The class gets a stock brush before the old one, made in WINMAIN, is deleted, so it does
        // not keep a deleted handle.
        HBRUSH old = static_cast<HBRUSH>(set_class_word(hwnd, GCW_HBRBACKGROUND, get_stock_object(WHITE_BRUSH)));
        if (old) delete_object(old);
        g_sender_window = 0;
        // The message loop tests this handle, so messages still queued are not offered to a dialog
        // that is gone.
        g_install_dialog = 0;
        g_main_window = 0;
        post_quit_message(0);
        return 0;
    }
    }
    return def_window_proc(hwnd, msg, wParam, lParam);
}

int WINMAIN(HINSTANCE instance, HINSTANCE previous, const char*, int) {
    if (previous) return 0;
    // Keeps a second call in the same process from registering the class again.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::WNDPROC;
        wc.hInstance = instance;
        wc.hIcon = load_icon(instance, "INSTALL");
        wc.hCursor = load_cursor(0, IDC_ARROW);
        wc.hbrBackground = create_solid_brush(RGB(255, 255, 255));
        wc.lpszClassName = "install";
        registered = register_class(&wc) != 0;
    }
    HWND main = create_window("install", "QVTA Software Installation", WS_OVERLAPPED | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, instance, nullptr);
    if (!main) return 0;
    show_window(main, SW_HIDE);
    create_dialog(instance, "INSTALL_DIALOG", main, INSTALL_PROC);
    MSG msg;
    while (get_message(&msg, 0, 0, 0)) {
        // The dialog gets its keyboard handling here. A message it has used must not be dispatched
        // a second time.
        if (g_install_dialog && is_dialog_message(g_install_dialog, &msg)) continue;
        translate_message(&msg);
        dispatch_message(&msg);
    }
    // get_message returned 0 for WM_QUIT, whose wParam is the code given to post_quit_message, 0
    // from WM_DESTROY.
    return msg.wParam;
}
