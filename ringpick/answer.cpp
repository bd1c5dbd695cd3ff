// ringpick's start-up, its hidden main window and ANSWER_DIALOG's procedure.
#include "ringpick/answer.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/kernel/files/run_directory.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

// Collects the modem settings in globals through a modeless dialog owned by a hidden main window.
// prepare_ringpick has to run before WINMAIN, because create_dialog looks the dialog up by the
// name registered there. Messages then go from run_message_loop through the dialog filter to
// ANSWER_PROC, which fills the port record, the port text and the save command. Cancel destroys
// the main window, and WNDPROC answers that by ending the loop.
std::int16_t g_serial_comm = -1;
win::HWND g_hwnd = 0;
win::HWND g_hWndDlg = 0;
comm_port_record g_comm_port = {"COM1", "9600", "7", "1", "EVEN"};
port_settings_record g_port_settings = {};
char g_save_command[save_command_length + 2] = "";

namespace {

constexpr char class_name[] = "VRAX_Modem_Setup";
constexpr std::int16_t modem_queue_size = 256;

constexpr char help_text[] =
    "Welcome to the VRAX Auto Answer Modem Setup.  Use this software to configure the modem connected to the VRAX "
    "ZVR.  The modem connected to the VRAX ZVR will be placed in auto answer mode so that the ZVR can be accessed via "
    "a remote computer running the VRAX Setup software.  To configure the modem, temporarly connect the remote modem "
    "to this computer using one of the available serial ports (i.e., COM1).  Select the appropriate port in the "
    "dialog box and enter the Save Configuration command. This command is used to permanently configure the modem. "
    "Consult your modem user's manual for this command. If you do not supply a Save Configuration command, the auto "
    "answer settings will not be retained in memory when the modem is turned off. Select the Config button to "
    "configure the modem. Once the modem has been configured, connect the remote modem to the VRAX Decorder. ";

void register_main_class(win::HINSTANCE instance) {
    win::WNDCLASS wc;
    wc.style = win::CS_HREDRAW | win::CS_VREDRAW;
    wc.lpfnWndProc = WNDPROC;
    wc.hInstance = instance;
    wc.hIcon = 0;
    wc.hCursor = win::load_cursor(0, win::IDC_ARROW);
    wc.hbrBackground = win::create_solid_brush(win::RGB(255, 255, 255));
    wc.lpszClassName = class_name;
    win::register_class(&wc);
}

int run_message_loop() {
    win::MSG msg{};
    while (win::get_message(&msg, 0, 0, 0)) {
        // Tab and Enter act as dialog keys in a modeless dialog through this call. A message it
        // has handled must not be dispatched a second time; once WNDPROC clears g_hWndDlg the
        // filter is skipped.
        if (g_hWndDlg && win::is_dialog_message(g_hWndDlg, &msg)) continue;
        win::translate_message(&msg);
        win::dispatch_message(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// "COM1".."COM4" to 0..3; COM1 for anything else.
std::uint8_t port_index_of(const char* text) {
    // The tests run left to right and stop at the first mismatch, so a short text is not read past
    // its NUL. "COM3" gives '3' - '1' = 2, while "COM10" fails at text[4] and gives 0.
    bool port = std::strncmp(text, "COM", 3) == 0 && text[3] >= '1' && text[3] <= '4' && text[4] == '\0';
    return port ? static_cast<std::uint8_t>(text[3] - '1') : 0;
}

void init_answer_dialog(win::HWND dlg) {
    g_port_settings = {3, 0, 0, port_index_of(g_comm_port.port), 2, modem_queue_size, modem_queue_size};
    g_serial_comm = -1;
    g_save_command[0] = '\0';
    win::set_dlg_item_text(dlg, answer_id::port_text, g_comm_port.port);
    // Relies on consecutive radio ids: index 2 checks 101 + 2 = 103, COM3.
    win::check_radio_button(dlg, answer_id::com1, answer_id::com4, answer_id::com1 + g_port_settings.port_index);
}

// Needs an id from com1 to com4, which on_command checks first. Id 103 stores index 2 and shows
// "COM3", so record and text stay in step.
void choose_port(win::HWND dlg, int id) {
    g_port_settings.port_index = static_cast<std::uint8_t>(id - answer_id::com1);
    std::snprintf(g_comm_port.port, sizeof g_comm_port.port, "COM%d", id - answer_id::com1 + 1);
    win::set_dlg_item_text(dlg, answer_id::port_text, g_comm_port.port);
}

void on_command(win::HWND dlg, int id) {
    switch (id) {
    case answer_id::save_command:
        // The size counts the NUL: at most 18 characters are stored, and the last of the 20 bytes
        // stays free for a CR.
        win::get_dlg_item_text(dlg, answer_id::save_command, g_save_command, save_command_length + 1);
        break;
    case win::IDOK:
        // Enter in the edit takes its text; anywhere else it does nothing.
        if (win::get_focus() == win::get_dlg_item(dlg, answer_id::save_command))
            win::send_message(dlg, win::WM_COMMAND, answer_id::save_command, 0);
        break;
    case win::IDCANCEL: win::destroy_window(g_hwnd); break;
    case answer_id::help:
        win::message_box(dlg, help_text, "VRAX Modem Setup", win::MB_OK | win::MB_ICONINFORMATION);
        break;
    case answer_id::config: configure_modem(dlg); break;
    default:
        if (id >= answer_id::com1 && id <= answer_id::com4) choose_port(dlg, id);
    }
}

}  // namespace

win::HINSTANCE prepare_ringpick() {
    win::start_in_run_directory();
    win::HINSTANCE module = win::register_module(ringpick_module_name);
    register_answer_dialog(module);
    return module;
}

int WINMAIN(win::HINSTANCE instance, win::HINSTANCE previous, const char*, int) {
    if (previous) return 0;
    register_main_class(instance);
    g_hwnd = win::create_window(class_name, "VRAX Answer Modem Setup", win::WS_OVERLAPPEDWINDOW | win::WS_CLIPCHILDREN,
                                win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT, win::CW_USEDEFAULT, 0, 0,
                                instance, nullptr);
    win::show_window(g_hwnd, win::SW_HIDE);
    // WM_INITDIALOG arrives inside this call, before g_hWndDlg is assigned, so init_answer_dialog
    // has to use the handle it is given.
    g_hWndDlg = win::create_dialog(instance, answer_dialog_name, g_hwnd, ANSWER_PROC);
    return run_message_loop();
}

win::LRESULT WNDPROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    if (msg != win::WM_DESTROY) return win::def_window_proc(hwnd, msg, wParam, lParam);
    auto white = static_cast<win::WORD>(win::get_stock_object(win::WHITE_BRUSH));
    // The class must stop using the brush from register_main_class before that brush is deleted,
    // so the stock white one takes its place; the call returns the old handle.
    win::WORD old = win::set_class_word(hwnd, win::GCW_HBRBACKGROUND, white);
    win::delete_object(old);
    g_hWndDlg = 0;
    win::post_quit_message(0);
    return 0;
}

win::BOOL ANSWER_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG: init_answer_dialog(hwnd); return win::TRUE;
    // Passes on the id without the notification code, so a notification from the edit re-reads its
    // text whatever its kind.
    case win::WM_COMMAND: on_command(hwnd, wParam); return win::TRUE;
    default: return win::FALSE;
    }
}
