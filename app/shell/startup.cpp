// Start-up and shut-down of ZVR7100, its hidden frame window, the message loop
// and the About box.
#include "app/shell/startup.h"

#include <cstring>
#include <string>

#include "app/resources/resources.h"
#include "app/shell/files/settings_file.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/profile.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

// Brings the program up, runs its message loop and takes it down again. prepare_program comes
// first and yields the module handle that WINMAIN takes as its instance. WINMAIN then sets up the
// shared records, the window class, the hidden frame, the main dialog and the accelerators, in
// that order, since each step uses handles or names the earlier ones left in the globals.
// Destroying the frame makes WNDPROC release the shared state and post the quit message, which
// ends the loop and gives WINMAIN its return value.
win::HINSTANCE g_instance = 0;
win::HWND g_frame_window = 0;
win::HWND g_main_dialog = 0;
win::HACCEL g_accelerators = 0;
char g_class_name[80] = "";
char g_help_file[80] = "";

namespace {

constexpr char frame_title[] = "ZVR-K7100 System Setup - Project Title: New Project";
constexpr int window_background_brush_entry = 6;  // brush of colour_window

// g_instance and g_class_name must be filled before this runs; the one name serves as both class
// and menu name.
void register_frame_class() {
    win::WNDCLASS wc;
    wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
    wc.lpfnWndProc = WNDPROC;
    wc.hInstance = g_instance;
    wc.hIcon = win::load_icon(g_instance, resource_name::program_icon);
    wc.hCursor = win::load_cursor(0, win::IDC_ARROW);
    // This brush lives as long as the class uses it; WNDPROC swaps it out and deletes it on
    // WM_DESTROY.
    wc.hbrBackground = win::create_solid_brush(win::RGB(255, 255, 255));
    wc.lpszMenuName = g_class_name;
    wc.lpszClassName = g_class_name;
    win::register_class(&wc);
}

// The frame only owns the main dialog and ends the program when it goes, so
// nobody ever sees it.
void create_hidden_frame() {
    g_frame_window = win::create_window(g_class_name, frame_title, win::WS_OVERLAPPEDWINDOW | win::WS_CLIPCHILDREN,
                                        win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT,
                                        win::CW_USEDEFAULT, 0, 0, g_instance, nullptr);
    std::strcpy(g_help_file, "zvr.hlp");
    win::show_window(g_frame_window, win::SW_HIDE);
    win::update_window(g_frame_window);
}

void create_main_dialog() {
    // WM_INITDIALOG runs inside this call, so g_main_dialog is still 0 while the dialog
    // initialises itself.
    g_main_dialog = win::create_dialog(g_instance, resource_name::main_dialog, g_frame_window, MAIN_PROC);
    g_dialog_windows[0] = g_main_dialog;
}

// In link-mute mode a right-button press on a channel's mute button mutes or
// unmutes that channel alone; the button has had its own press already.
void hook_right_click_mute(const win::MSG& msg) {
    if (msg.message != win::WM_RBUTTONDOWN || !g_link_mute) return;
    for (int i = 0; i < eq_id::channel_count; ++i) {
        // The button is found by its window handle, and its offset picks the command: the third
        // button, i = 2, sends channel_mute_first + 2.
        if (msg.hwnd != win::get_dlg_item(g_main_dialog, eq_id::channel_mute_first + i)) continue;
        // Set before the send, because send_message runs the command handler to its end before it
        // returns.
        g_mute_right_click = 1;
        win::send_message(g_main_dialog, win::WM_COMMAND, cmd::channel_mute_first + i, 0);
    }
}

// Accelerators come first, so their keys act whichever control has the focus.
bool handled_by_dialogs(win::MSG& msg) {
    if (g_main_dialog && win::translate_accelerator(g_main_dialog, g_accelerators, &msg)) return true;
    // is_dialog_message dispatches the message itself when it takes it. The mute hook therefore
    // runs after the button's own handling, and the loop must not dispatch the message again.
    if (g_main_dialog && win::is_dialog_message(g_main_dialog, &msg)) {
        hook_right_click_mute(msg);
        return true;
    }
    // The second modeless dialog gets its keyboard handling here; an empty slot (0) is skipped.
    return g_dialog_windows[1] && win::is_dialog_message(g_dialog_windows[1], &msg);
}

int run_message_loop() {
    win::MSG msg{};
    while (win::get_message(&msg, 0, 0, 0)) {
        if (handled_by_dialogs(msg)) continue;
        win::translate_message(&msg);
        win::dispatch_message(&msg);
    }
    // get_message returned 0 for WM_QUIT, whose wParam holds the code given to post_quit_message.
    return static_cast<int>(msg.wParam);
}

// "Mmm dd yyyy hh:mm:ss", the day padded with a blank as the compiler gives it.
std::string build_stamp() { return std::string("  ") + __DATE__ + " " + __TIME__; }

void init_about_box(win::HWND hwnd) {
    win::HWND parent = win::get_parent(hwnd);
    if (parent) center_window(parent, hwnd, 0);
    win::set_dlg_item_text(hwnd, about_id::version, "Version 3.00");
    win::set_dlg_item_text(hwnd, about_id::build_number, "Build Number 3.000");
    win::set_dlg_item_text(hwnd, about_id::title, "ZVR-K5400/K7100 Setup Software");
    win::set_window_text(hwnd, "ZVR-K5400/K7100 Setup Software");
    // The date and time are those of this source's own compilation, so they change only when it is
    // compiled again.
    win::set_dlg_item_text(hwnd, about_id::build_date, build_stamp().c_str());
}

win::BOOL about_colours(win::WPARAM wParam, win::LPARAM lParam) {
    int kind = win::HIWORD(lParam);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    auto hdc = static_cast<win::HDC>(wParam);
    win::set_text_color(hdc, win::RGB(0, 0, 0));
    // The text background and the brush returned below must show the same colour, or the labels
    // would stand out as patches on the dialog.
    win::set_bk_color(hdc, g_colours[colour_window]);
    return static_cast<win::BOOL>(g_brushes[window_background_brush_entry]);
}

// ZVR7100 starts in its installation directory, as its Program Manager item
// starts it: the one WIN.INI's [ZVR] ZVRPATH names, else C:\ZVR.
void enter_installation_directory() {
    constexpr char usual[] = "C:\\ZVR";
    char named[256];
    // The usual directory is also the default, so a missing entry yields C:\ZVR here. The second
    // attempt below matters when the entry names a directory that cannot be entered.
    win::get_profile_string("ZVR", "ZVRPATH", usual, named, sizeof named);
    if (!win::set_start_directory(named)) win::set_start_directory(usual);
}

}  // namespace

// The module must be registered before its resources, which are attached to the handle returned.
win::HINSTANCE prepare_program() {
    enter_installation_directory();
    win::HINSTANCE module = win::register_module(zvr7100_module_name);
    register_zvr7100_resources(module);
    return module;
}

int WINMAIN(win::HINSTANCE instance, win::HINSTANCE, const char*, int) {
    if (init_globals() != 1) {
        win::message_box(win::get_focus(), "Not able to allocate global Memory - reboot", "Global Memory Error",
                         win::MB_OK);
        // Nothing but the message box has been shown yet, so there is no frame whose WM_DESTROY
        // would run the release.
        return 0;
    }
    // Must precede register_frame_class; the accelerator table is loaded under this name too.
    std::strcpy(g_class_name, "ZVR");
    g_instance = instance;
    register_frame_class();
    create_hidden_frame();
    create_main_dialog();
    g_accelerators = win::load_accelerators(g_instance, g_class_name);
    return run_message_loop();
}

win::LRESULT WNDPROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg != win::WM_DESTROY) return win::def_window_proc(hwnd, msg, wParam, lParam);
    release_global_resources();
    // The class gets a stock brush before its own is deleted, so that it does not keep a dead
    // handle. Stock objects need no deleting. set_class_word returns the previous value, which is
    // the brush register_frame_class created.
    auto white = static_cast<win::WORD>(win::get_stock_object(win::WHITE_BRUSH));
    win::WORD old = win::set_class_word(hwnd, win::GCW_HBRBACKGROUND, white);
    win::delete_object(old);
    win::post_quit_message(0);
    return 0;
}

void release_global_resources() {
    restore_system_colours();
    // Saved before free_global_records, while the shared records still exist.
    save_settings_file();
    delete_brushes();
    free_global_records();
}

win::BOOL ABOUT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        init_about_box(hwnd);
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return about_colours(wParam, lParam);
    case win::WM_CLOSE:
        win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        // A click on the icon closes the box just as OK does.
        if (wParam == win::IDOK || wParam == about_id::icon) win::end_dialog(hwnd, 1);
        if (wParam == win::IDCANCEL) win::end_dialog(hwnd, 0);
        return win::TRUE;
    }
    return win::FALSE;
}
