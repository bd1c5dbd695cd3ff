// The connect dialog's buttons: the port, the model, the serial number, the
// port test, saving the settings, Help and Cancel; Connect starts the
// connect sequence.
#include "app/shell/link/connect.h"

#include <cstdio>
#include <string>

#include "app/shell/files/settings_file.h"
#include "app/shell/link/connect_session.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/comm/comm.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Gathers the port, serial number and model for a connect and keeps them ready for the sequence
// that talks to the processor. CONNECT_PROC fills g_connect_session and the port settings when the
// dialog opens, then passes each command to connect_command, whose handlers change that shared
// state at once instead of reading the controls at the end. Connect goes on to connect_pressed,
// which takes the port name and serial number from the session and the line settings from g_port.
// The session is made afresh at each opening, so edits that were neither saved nor used to connect
// are dropped.
connect_session g_connect_session;

int connect_box(win::HWND owner, const char* text, const char* caption, win::UINT style) {
    return win::message_box(owner, text, caption, style);
}

// Checks the session's copy of the serial number, not the edit control, so read_serial_edit must
// have run after the last change. On failure the message shows the number as parsed, which is 0
// when the text does not start with one.
bool read_serial(win::HWND dialog) {
    long number = 0;
    if (valid_serial_number(g_connect_session.serial_text.c_str(), &number)) return true;
    char text[120];
    std::snprintf(text, sizeof text, "Serial number: %5ld is invalid. Serial number must range from 10000 to 99999",
                  number);
    connect_box(dialog, text, "Invalid Serial Number", win::MB_OK);
    return false;
}

// The project header's copy is the one unlock builds its frame from, so this has to run before the
// unlock. Call it only after read_serial has accepted the text.
void keep_serial() {
    set_text(g_comm_settings->serial_number, g_connect_session.serial_text);
    set_text(g_project_header->serial_number, g_connect_session.serial_text);
}

namespace {

// An index for baud_index, not a rate; the RS-422 path uses index 3 in the same field.
constexpr std::int16_t baud_19200 = 4;
constexpr win::UINT selection_timer = 2;

// The index counts from 0 while the port names count from 1: radio 428 gives index 2 and "COM3".
// Text, port settings and radio are set together so that they cannot disagree.
void choose_port(win::HWND dialog, int index) {
    g_connect_session.port_text = "COM" + std::to_string(index + 1);
    win::set_dlg_item_text(dialog, connect_id::port_text, g_connect_session.port_text.c_str());
    g_port->settings.port_index = static_cast<std::uint8_t>(index);
    win::check_radio_button(dialog, connect_id::port_first, connect_id::port_first + 3, connect_id::port_first + index);
}

const char* const alert_tail =
    "If you do not want this transaction to proceed, use the CANCEL button to exit the CONNECT dialog box";

// The model is the one being switched to; anything other than the ZVR-K7100 gets the ZVR-K5400
// text.
std::string model_alert(word model) {
    if (model == model_k7100)
        return std::string("****You have specified that upon connecting to the ZVR-K7100 processor, ZVR-K5400 "
                           "parameters defined in the setup software are to be sent to the ZVR-K7100.  Since the "
                           "ZVR-K5400 only has 2 preset configurations, the remaining 6 preset configurations (for "
                           "the ZVR-K7100) will be set to PEC configurations (i.e., NR II).  In addition, if the "
                           "output reference level is set to -8.2 dBu, the setup software will use -10 dBu when "
                           "sending data to the ZVR-K7100.\n\n") +
               alert_tail;
    return std::string("****You have specified that upon connecting to the ZVR-K5400 processor, ZVR-K7100 "
                       "parameters defined in the setup software are to be sent to the ZVR-K5400.  Due to "
                       "compatibility problems, presets 1 and 2 will be set to factory defaults (presets 3-8 don't "
                       "exist).\n\n") +
           alert_tail;
}

void set_title(win::HWND dialog) {
    const char* title = g_model == model_k4200   ? "Connect to ZVR-K4200 (VRAX)"
                        : g_model == model_k5400 ? "Connect to ZVR-K5400"
                                                 : "Connect to ZVR-K7100";
    win::set_window_text(dialog, title);
}

// Radio ids are 450 plus the model code, so 453 gives 3, the ZVR-K5400. Clicking the model already
// in use does nothing, which keeps the alert from showing again.
void choose_model(win::HWND dialog, int id) {
    word model = static_cast<word>(id - 450);
    if (model == g_model) return;
    g_model = model;
    win::check_radio_button(dialog, connect_id::model_k7100, connect_id::model_k5400, id);
    apply_hardware_model(g_main_dialog);
    set_title(dialog);
    // When retrieving, the computer's presets are not sent, so neither the alert nor the
    // conversion mark is needed.
    if (!g_send_on_connect) return;
    connect_box(dialog, model_alert(model).c_str(), "Parameter Compatibility Alert", win::MB_OK);
    g_model_converted = 1;
}

// Opens the port with the current settings and closes it straight away, since Connect has to open
// the same port itself. A negative id means it could not be opened.
void test_config(win::HWND dialog) {
    std::int16_t id = INITCOMMPORT(&g_port->settings);
    const char* text = "Not Able to connect to specified port";
    if (id >= 0) {
        win::close_comm(id);
        text = "Port is available for connection";
    }
    connect_box(dialog, text, "Test Port Connect", win::MB_OK | win::MB_ICONINFORMATION);
}

void save_config(win::HWND dialog) {
    set_text(g_comm_settings->port_name, g_connect_session.port_text);
    // A rejected number stops here with the settings file unwritten, though the port name above is
    // already in g_comm_settings.
    if (!read_serial(dialog)) return;
    keep_serial();
    save_settings_file();
}

void cancel(win::HWND dialog) {
    if (connect_box(dialog, "Are you sure you do not want to connect to the ZVR?", "Connect to Hardware",
            win::MB_YESNO | win::MB_ICONQUESTION) != win::IDNO)
        win::end_dialog(dialog, 0);
}

// The buffer holds five characters and the terminator, so longer input is cut: "123456" is kept as
// "12345".
void read_serial_edit(win::HWND dialog) {
    char text[6] = "";
    win::get_dlg_item_text(dialog, connect_id::serial, text, sizeof text);
    g_connect_session.serial_text = text;
}

void init_connect_dialog(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    g_model_converted = 0;
    g_connect_attempts = attempts_per_connect;
    g_connect_session = connect_session{};
    g_connect_session.port_text = std::string(text_view(g_comm_settings->port_name));
    g_connect_session.serial_text = std::string(text_view(g_comm_settings->serial_number));
    // Must be copied before a model switch can fold the live presets; convert_presets works from
    // this copy.
    std::copy_n(g_presets, preset_count, g_connect_session.presets_at_open.begin());
    g_comm_settings->connection_mode = 0;
    SET_CONNECTION_MODAL_FLAG(0);
    // No port is chosen until a saved name matches COM1 to COM4. With another name the index stays
    // 255 and no port radio is checked.
    g_port->settings.port_index = 255;
    for (int i = 0; i < 4; ++i)
        if (g_connect_session.port_text == "COM" + std::to_string(i + 1)) choose_port(dialog, i);
    win::set_dlg_item_text(dialog, connect_id::port_text, g_connect_session.port_text.c_str());
    g_port->settings.baud_index = baud_19200;
    // The ZVR-K4200 has no radio of its own (450 does not exist): none is checked.
    win::send_message(win::get_dlg_item(dialog, 450 + g_model), win::BM_SETCHECK, 1, 0);
    win::set_dlg_item_text(dialog, connect_id::serial, g_connect_session.serial_text.c_str());
    set_title(dialog);
    // Fires once: WM_TIMER kills it before setting the selection in the serial number edit, after
    // the dialog has finished opening.
    win::set_timer(dialog, selection_timer, 55, nullptr);
}

win::BOOL connect_command(win::HWND dialog, win::WPARAM id) {
    if (id >= connect_id::port_first && id < connect_id::port_first + 4) {
        choose_port(dialog, static_cast<int>(id - connect_id::port_first));
        return win::TRUE;
    }
    switch (id) {
    case connect_id::serial: read_serial_edit(dialog); return win::TRUE;
    case connect_id::model_k7100:
    case connect_id::model_k5400: choose_model(dialog, static_cast<int>(id)); return win::TRUE;
    case connect_id::test_config: test_config(dialog); return win::TRUE;
    case connect_id::save_config: save_config(dialog); return win::TRUE;
    case connect_id::help: win::win_help(dialog, g_help_file, win::HELP_CONTEXT, 4); return win::TRUE;
    case win::IDCANCEL: cancel(dialog); return win::TRUE;
    case connect_id::connect: connect_pressed(dialog); return win::TRUE;
    }
    return win::FALSE;
}

}  // namespace

// Reads at most five characters of the number and ignores what follows, so "12345x" passes as
// 12345 and "999" fails the range. Empty or non-numeric text sets the number to 0 and returns
// false.
bool valid_serial_number(const char* text, long* number) {
    long n = 0;
    int read = std::sscanf(text, "%5ld", &n);
    *number = read == 1 ? n : 0;
    return read == 1 && n >= 10000 && n <= 99999;
}

win::BOOL CONNECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        init_connect_dialog(hwnd);
        return win::TRUE;
    case win::WM_TIMER:
        win::kill_timer(hwnd, selection_timer);
        win::send_message(win::get_dlg_item(hwnd, connect_id::serial), win::EM_SETSEL, 0, win::MAKELONG(-1, 0));
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], 6);
    case win::WM_CLOSE:
        // Closing the window goes through the same confirmation as the Cancel button.
        win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        return connect_command(hwnd, wParam);
    }
    return win::FALSE;
}
