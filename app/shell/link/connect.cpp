// The connect dialog and the connect sequence. Every wait here is a busy
// wait that keeps the user interface still, as the processor's opening
// expects a quick, uninterrupted exchange.
#include "app/shell/link/connect.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/project/project_format.h"
#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/link/connection.h"
#include "app/shell/link/disconnect.h"
#include "app/shell/records/globals.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/link/link_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/preset_layouts.h"
#include "app/shell/transfer/retrieve_all.h"
#include "app/shell/transfer/send_all.h"
#include "app/shell/files/settings_file.h"
#include "app/shell/transfer/system_information.h"
#include "app/shell/startup.h"
#include "app/shell/records/tables.h"
#include "app/shell/link/waits.h"
#include "app/shell/messages/window_placement.h"
#include "platform/comm/comm.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Makes and breaks the link to the processor, starting from connect_or_disconnect. With no link it
// asks about an open project, then runs CONNECT_PROC, whose connect button leads to
// connect_pressed. From there start_link opens the port and learns the model, unlock presents the
// serial number, and hand_over runs the transfer dialog and marks the link as up. RS-422 mode
// branches off to connect_rs422 instead. g_session holds what the dialog keeps and is reset on
// opening, while the port, model and transfer direction live in globals that these steps share.
word g_send_on_connect = 0;
// Raised when the model changes while the connect dialog is up, either by choose_model before a
// send or by the processor's answer. hand_over reads it only when sending, to decide whether the
// presets must be converted first.
word g_model_converted = 0;
// Attempts left, the current one included. Setting it to 1 makes the next failure the last, which
// is how start_link stops the retries.
word g_connect_attempts = 5;

namespace {

constexpr word dial_up_item = 5101;
constexpr int attempts_per_connect = 5;
// These are index values for settings.baud_index, not rates.
constexpr std::int16_t baud_19200 = 4;
constexpr std::int16_t baud_9600 = 3;
constexpr std::uint8_t parity_none = 0;
constexpr std::uint8_t parity_even = 2;
constexpr win::UINT selection_timer = 2;
constexpr const char* attempt_text_start = "Attempting to connect - please stand-by";

// What the open connect dialog keeps.
struct connect_session {
    std::string port_text = "COM1";
    std::string serial_text;
    std::string attempt_text = attempt_text_start;
    win::HCURSOR saved_cursor = 0;
    preset_table presets_at_open{};  // for the conversion before a send (see convert_presets)
};
// One copy serves the dialog, so only one connect dialog can be open at a time.
// init_connect_dialog replaces it whole, and nothing carries over from an earlier opening.
connect_session g_session;

// The order must follow the g_model values, since model_name uses g_model as the index: 2 gives
// "ZVR-K7100". A value outside 0 to 3 gives plain "ZVR" instead of reading past the array.
const std::array<const char*, 4> model_names = {"ZVR-K4200", "WCN-6200", "ZVR-K7100", "ZVR-K5400"};
const char* model_name() { return g_model >= 0 && g_model < 4 ? model_names[static_cast<std::size_t>(g_model)] : "ZVR"; }

int box(win::HWND owner, const char* text, const char* caption, win::UINT style = win::MB_OK | win::MB_ICONEXCLAMATION) {
    return win::message_box(owner, text, caption, style);
}

void beeps(int n) {
    for (int i = 0; i < n; ++i) win::message_beep(static_cast<win::UINT>(-1));
}

// ---- The main dialog's status line ------------------------------------------------

void status(const std::string& text) { win::set_dlg_item_text(g_main_dialog, eq_id::status_line, text.c_str()); }

// Reads the line back from the control and writes it again with a dot, so it works on whatever
// text is showing. At most limit characters are kept: with 600 the buffer is 601 long to hold the
// NUL. The count is held at 0 or above before the resize, as a negative one would become a huge
// size.
void append_status_dot(int limit) {
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    int n = win::get_dlg_item_text(g_main_dialog, eq_id::status_line, text.data(), limit + 1);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    status(text + ".");
}

void show_status_index(word index) { show_link_status(g_main_dialog, index); }

// ---- Serial numbers ---------------------------------------------------------------

bool read_serial(win::HWND dialog) {
    long number = 0;
    // number is filled in even when the text is rejected, so the message can show it: "1234" shows
    // 1234, and text without a number shows 0.
    if (valid_serial_number(g_session.serial_text.c_str(), &number)) return true;
    char text[120];
    std::snprintf(text, sizeof text, "Serial number: %5ld is invalid. Serial number must range from 10000 to 99999",
                  number);
    box(dialog, text, "Invalid Serial Number", win::MB_OK);
    return false;
}

// Both copies are needed: unlock builds its frame from the project header, while the comm settings
// supply the text when the dialog next opens.
void keep_serial() {
    set_text(g_comm_settings->serial_number, g_session.serial_text);
    set_text(g_project_header->serial_number, g_session.serial_text);
}

// ---- The model conversion before a send --------------------------------------------

// The presets are folded from the eight the program held when the connect
// dialog opened: by then a model switch in the dialog has already folded the
// live ones once, and folding those again would lose the later presets.
void convert_presets() {
    // By now g_model is the model being sent to, since the dialog and the processor's answer have
    // both had their say.
    if (g_model == model_k7100) {
        // This is the change model_alert announces as -8.2 dBu becoming -10 dBu.
        if (g_system_options->output_level == 3) g_system_options->output_level = 1;
        make_nr2_presets();
        return;
    }
    // Every model but the ZVR-K7100 comes here, the ZVR-K4200 included.
    fold_into_two_presets(g_session.presets_at_open.data(), preset_pick::last);
}

// ---- The line ------------------------------------------------------------------------

enum class attempt { connected, failed, ended, stays };

// A port_id of -1 means that no port is open. The test lets failure paths call this without
// knowing how far the opening got.
void close_port() {
    if (g_port->port_id != -1) close_program_port();
}

void restore_cursor() { win::set_cursor(g_session.saved_cursor); }

// The break lasts 200 ms and has to be cleared before anything is written, because the line sends
// no characters while it is held.
void send_break() {
    win::set_comm_break(g_port->port_id);
    wait_ms(200, false);
    win::clear_comm_break(g_port->port_id);
}

// This changes the stored settings only. They take effect when open_and_start next passes them to
// INITCOMMPORT, so start_link closes the port first and opens it again on the next pass.
void reset_line_for_pass(std::uint8_t parity) {
    g_port->settings.parity_index = parity;
    g_port->settings.receive_queue_size = 256;
    g_port->settings.transmit_queue_size = 256;
    g_port->spare = 220;
}

// Each poll waits a full second before it reads, so the number of polls is roughly the time limit
// in seconds: 3 for the start message and 10 for the unlock. The first successful read ends the
// wait early. answer must have room for whatever READSTRING delivers; the callers here pass 300
// bytes.
bool poll_answer(int polls, bool with_beeps, char* answer, std::int16_t& length) {
    for (int i = 0; i < polls; ++i) {
        if (with_beeps) {
            beeps(2);
            append_status_dot(600);
        }
        wait_ms(1000, false);
        if (READSTRING(g_port->port_id, answer, &length) >= 1) return true;
    }
    return false;
}

const char* const cannot_configure_port =
    "Not Able to configure the serial port. Verify that a valid port was selected. There is a possibility that the "
    "selected port is not recognized by the system.  Exit the software and check the port configuration of the "
    "computer.";

// Opens the port and sends the break and the start message; false when the
// dialog had to end.
bool open_and_start(win::HWND dialog) {
    g_port->port_id = INITCOMMPORT(&g_port->settings);
    // Any negative result is stored as -1, the one value close_port takes to mean closed. A -2
    // left in place would make it try to close a port that never opened.
    if (g_port->port_id < 0) {
        g_port->port_id = -1;
        box(dialog, cannot_configure_port, "Connect to Hardware");
        win::end_dialog(dialog, 0);
        return false;
    }
    send_break();
    if (WRITESTRING(g_port->port_id, &g_port->settings, g_start_message.data(), start_message_length) != 1) {
        box(dialog,
            "Not Able to send start communications message to processor.  It appears that a problem exists with the "
            "comm port in the computer.  Exit the software and confirm the integrity of the hardware.",
            "Connect to Hardware");
        // The port is still open at this point. It is closed by connect_or_disconnect, which does
        // so whenever the dialog ends with anything but 1.
        win::end_dialog(dialog, 0);
        return false;
    }
    return true;
}

// Nothing is sent here: four steps of 500 ms let about two seconds pass, with a dot and two beeps
// each, before start_link judges the answer.
void configure_k4200_port() {
    status("Configuring ZVR-K4200 serial port");
    for (int i = 0; i < 4; ++i) {
        wait_ms(500, false);
        append_status_dot(600);
        beeps(2);
    }
}

// The processor's answer overrules the model chosen in the dialog. If g_model is the ZVR-K7100 and
// the byte is 0x1D, the last row matches, g_model becomes the ZVR-K5400 and the conversion flag
// goes up. A byte that is not in the table, or one that agrees with g_model, changes nothing.
void take_acknowledged_model(unsigned char model_byte) {
    struct model_code {
        unsigned char byte;
        word model;
        bool dress;
    };
    // The ZVR-K4200 keeps the menus it has: it is only met on old sites.
    constexpr model_code codes[] = {{0x1B, model_k4200, false}, {0x1C, model_k7100, true}, {0x1D, model_k5400, true}};
    for (const model_code& c : codes) {
        if (c.byte != model_byte || g_model == c.model) continue;
        g_model = c.model;
        g_model_converted = 1;
        if (c.dress) apply_hardware_model(g_main_dialog);
    }
}

// The code stands in the fourth byte, so a shorter answer is turned down before answer[3] is
// looked at. The three codes listed lead to another pass; any other answer that is not an ACK
// fails the attempt.
bool is_retry_nak(const char* answer, int length) {
    return length >= 4 && answer[0] == nak && (answer[3] == '2' || answer[3] == '4' || answer[3] == 'A');
}

bool ask_to_go_on() {
    char text[700];
    std::snprintf(text, sizeof text,
                  "The %s has not replied to a connect request.\n\n1. Check the %s to see that the system is running "
                  "and the NULL Modem cable between the computer and the hardware is fully connected and then click "
                  "the YES button.\n\n2. If the problem persists, terminate the software and reboot the PC/laptop "
                  "and start the software again.\n\nDo you wish to continue? ",
                  model_name(), model_name());
    return box(win::get_focus(), text, "Attempting to Connect to the hardware", win::MB_YESNO | win::MB_ICONEXCLAMATION) ==
           win::IDYES;
}

// The start of the link: up to two passes, the second at another parity.
attempt start_link(win::HWND dialog) {
    char answer[300] = {};
    std::int16_t length = 0;
    // connect_pressed sets no parity for the first pass. If nothing comes back, the second pass
    // uses even parity, except for the ZVR-K4200, which is tried without parity again. A retry NAK
    // leads to a pass without parity whatever the model.
    for (int pass = 1; pass <= 2; ++pass) {
        append_status_dot(600);
        if (!open_and_start(dialog)) return attempt::ended;
        g_session.saved_cursor = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
        if (!poll_answer(3, true, answer, length)) {
            if (pass == 1) {
                status("Adjusting Communication Settings...");
                close_port();
                reset_line_for_pass(g_model == model_k4200 ? parity_none : parity_even);
                continue;
            }
            beeps(4);
            restore_cursor();
            // On a No the counter is set to 1, so attempt_failed takes it to 0 and stops instead
            // of posting another attempt.
            if (!ask_to_go_on()) g_connect_attempts = 1;
            close_port();
            return attempt::failed;
        }
        if (g_model == model_k4200) configure_k4200_port();
        if (answer[0] == ack) {
            std::optional<unsigned char> model = acknowledged_model(answer, length);
            // The model byte is used only when the message passes its check, so a garbled answer
            // cannot switch g_model.
            if (!model) {
                box(dialog,
                    "Incorrect checksum in received message from the hardware.  Try connecting again (i.e., click "
                    "the OK button)",
                    "Connecting to Hardware");
                close_port();
                restore_cursor();
                return attempt::failed;
            }
            take_acknowledged_model(*model);
            return attempt::connected;
        }
        // The port is left open here because attempt_failed closes it for every failed result.
        if (!is_retry_nak(answer, length)) return attempt::failed;
        close_port();
        reset_line_for_pass(parity_none);
    }
    // Reached when the second pass is itself answered with a retry NAK; the port is already closed
    // by then.
    return attempt::failed;
}

// The result stays keeps the dialog open and posts no new attempt, unlike failed. A wrong serial
// number would be refused each time, so the person gets the chance to correct it and press the
// button again.
attempt unlock_failed(win::HWND dialog, const char* text, const char* caption) {
    box(dialog, text, caption);
    close_port();
    restore_cursor();
    return attempt::stays;
}

attempt unlock(win::HWND dialog) {
    // The serial number comes from the project header, which keep_serial filled just before the
    // link was started.
    build_unlock_frame(text_view(g_project_header->serial_number));
    if (WRITESTRING(g_port->port_id, &g_port->settings, g_unlock_frame.data(), unlock_frame_length) != 1)
        return unlock_failed(dialog,
                             "Not able to unlock hardware port for communications. Possible problem with the comm "
                             "port in the computer. Exit the program and confirm the  configuration and health of "
                             "the  computer.",
                             "Connecting to Hardware");
    char answer[300] = {};
    std::int16_t length = 0;
    // No dots or beeps accompany this wait, which can last ten seconds before the unlock is given
    // up.
    if (!poll_answer(10, false, answer, length))
        return unlock_failed(dialog,
                             "The hardware has not replied to an unlock request.  Check the hardware to see that the "
                             "hardware is running and the cable between the computer and the system is fully "
                             "connected and then click the OK button again.",
                             "Attempting to Connect to the Hardware");
    restore_cursor();
    switch (read_unlock_answer(answer, length)) {
    case unlock_answer::accepted: return attempt::connected;
    case unlock_answer::bad_check:
        return unlock_failed(dialog,
                             "Incorrect checksum in received message from the hardware.  Try connecting again (i.e., "
                             "click the OK button)",
                             "UNLOCKING the Hardware Port");
    case unlock_answer::wrong_serial:
        return unlock_failed(dialog, "NACK: Incorrect System Serial Number",
                             "UNLOCK System Hardware Port - INVALID SYSTEM SERIAL NUMBER");
    case unlock_answer::check_error:
        return unlock_failed(dialog, "NACK: Communication error - try connecting again",
                             "UNLOCK System Hardware Port - CHECKSUM ERROR");
    // The general refusal leaves the switch and gets the text below it.
    case unlock_answer::refused: break;
    }
    return unlock_failed(dialog, "NACK: Not able to unlock System Hardware - try again", "UNLOCK System Hardware Port");
}

void attempt_failed(win::HWND dialog) {
    // Starting from 5, the first four failures bring the counter to 4, 3, 2 and 1 and each posts
    // another attempt; the fifth brings it to 0 and ends the series. The counter is then refilled,
    // so a later press of the button has five attempts again.
    if (--g_connect_attempts <= 0) {
        g_connect_attempts = attempts_per_connect;
        g_session.attempt_text = attempt_text_start;
        status("Failed to connect");
        box(win::get_focus(), "Not Connected to hardware...check cable and try again", "Communications Problem",
            win::MB_OK);
        close_port();
        return;
    }
    // The port has to be closed before the next attempt, which opens it afresh in open_and_start.
    close_port();
    beeps(3);
    g_session.attempt_text += ".";
    status(g_session.attempt_text);
    wait_ms(500, false);
    // Posted rather than called, so that connect_pressed returns first. Attempts do not nest, and
    // messages already waiting, such as a click on Cancel, get their turn in between.
    win::post_message(dialog, win::WM_COMMAND, connect_id::connect, 0);
}

// The progress dialog that ends a connect: send everything or get everything.
void hand_over(win::HWND dialog) {
    int result;
    if (g_send_on_connect) {
        show_status_index(3);
        win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
        // The conversion must come before the dialog that sends the presets, and after start_link,
        // which may have changed g_model.
        if (g_model_converted) convert_presets();
        result = win::dialog_box(g_instance, init_firmware_dialog_name, dialog, INIT_FIRMWARE_PROC);
    } else {
        show_status_index(2);
        result = win::dialog_box(g_instance, init_dialog_name, dialog, INIT_PROC);
    }
    restore_cursor();
    // Both 0 and -1, the value for a dialog that could not be created, count as failure and close
    // the port.
    if (result > 0) {
        g_connect_state = 1;
        win::end_dialog(dialog, 1);
    } else {
        close_port();
        win::end_dialog(dialog, 0);
    }
}

void connect_pressed(win::HWND dialog) {
    set_text(g_comm_settings->port_name, g_session.port_text);
    if (!read_serial(dialog)) return;
    keep_serial();
    // An earlier attempt may have left even parity in the settings, so each one starts again
    // without parity.
    g_port->settings.parity_index = parity_none;
    status(std::string("Attempting to connect to the ") + model_name());
    if (g_rs422_mode) {
        // On this line there is neither an unlock nor a series of attempts: the result of
        // connect_rs422, 1 or 0, directly becomes the result of the dialog.
        win::end_dialog(dialog, connect_rs422(dialog));
        return;
    }
    switch (start_link(dialog)) {
    case attempt::failed: attempt_failed(dialog); return;
    case attempt::ended:
    // Nothing is left to do: after ended the dialog has already been told to close, and after
    // stays the person decides when to try again.
    case attempt::stays: return;
    case attempt::connected: break;
    }
    if (unlock(dialog) != attempt::connected) return;
    status("Hardware port is unlocked");
    hand_over(dialog);
}

// ---- The dialog's other buttons --------------------------------------------------------

void choose_port(win::HWND dialog, int index) {
    // The index counts from 0 and the name from 1, so index 2 gives "COM3" while port_index
    // becomes 2.
    g_session.port_text = "COM" + std::to_string(index + 1);
    win::set_dlg_item_text(dialog, connect_id::port_text, g_session.port_text.c_str());
    g_port->settings.port_index = static_cast<std::uint8_t>(index);
    win::check_radio_button(dialog, connect_id::port_first, connect_id::port_first + 3, connect_id::port_first + index);
}

const char* const alert_tail =
    "If you do not want this transaction to proceed, use the CANCEL button to exit the CONNECT dialog box";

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

void choose_model(win::HWND dialog, int id) {
    // The radio identifiers are 450 plus the model value, so 453 gives 3, the ZVR-K5400.
    // init_connect_dialog relies on the same rule to check the right radio.
    word model = static_cast<word>(id - 450);
    // Clicking the radio that is already chosen must not raise the alert or the conversion flag.
    if (model == g_model) return;
    g_model = model;
    win::check_radio_button(dialog, connect_id::model_k7100, connect_id::model_k5400, id);
    apply_hardware_model(g_main_dialog);
    set_title(dialog);
    // When getting, the processor's data replaces the setup, so there is nothing to convert or to
    // warn about.
    if (!g_send_on_connect) return;
    box(dialog, model_alert(model).c_str(), "Parameter Compatibility Alert", win::MB_OK);
    g_model_converted = 1;
}

void test_config(win::HWND dialog) {
    // The handle is kept in a local variable and closed at once. g_port->port_id stays as it was,
    // and the port is free again for the connect button.
    std::int16_t id = INITCOMMPORT(&g_port->settings);
    const char* text = "Not Able to connect to specified port";
    if (id >= 0) {
        win::close_comm(id);
        text = "Port is available for connection";
    }
    box(dialog, text, "Test Port Connect", win::MB_OK | win::MB_ICONINFORMATION);
}

void save_config(win::HWND dialog) {
    set_text(g_comm_settings->port_name, g_session.port_text);
    if (!read_serial(dialog)) return;
    keep_serial();
    // The file is written from the current state, so the port name and serial number must be
    // stored first. The result is not needed here, since save_settings_file tells the person about
    // a failure itself.
    save_settings_file();
}

void cancel(win::HWND dialog) {
    if (box(dialog, "Are you sure you do not want to connect to the ZVR?", "Connect to Hardware",
            win::MB_YESNO | win::MB_ICONQUESTION) != win::IDNO)
        win::end_dialog(dialog, 0);
}

void read_serial_edit(win::HWND dialog) {
    // Five digits and the NUL, which fits the largest valid number, 99999.
    char text[6] = "";
    win::get_dlg_item_text(dialog, connect_id::serial, text, sizeof text);
    g_session.serial_text = text;
}

void init_connect_dialog(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    g_model_converted = 0;
    g_connect_attempts = attempts_per_connect;
    // The session is cleared before it is filled from the stored settings, which also puts the
    // attempt text back to its start without dots.
    g_session = connect_session{};
    g_session.port_text = std::string(text_view(g_comm_settings->port_name));
    g_session.serial_text = std::string(text_view(g_comm_settings->serial_number));
    // The copy has to be taken before a radio can be clicked, because choosing a model folds the
    // live presets.
    std::copy_n(g_presets, preset_count, g_session.presets_at_open.begin());
    g_comm_settings->connection_mode = 0;
    SET_CONNECTION_MODAL_FLAG(0);
    // 255 stands for no choice. It remains unless the stored name is one of COM1 to COM4, in which
    // case choose_port replaces it and checks the radio.
    g_port->settings.port_index = 255;
    for (int i = 0; i < 4; ++i)
        if (g_session.port_text == "COM" + std::to_string(i + 1)) choose_port(dialog, i);
    win::set_dlg_item_text(dialog, connect_id::port_text, g_session.port_text.c_str());
    // Set on every opening because connect_rs422 changes the same field to 9600.
    g_port->settings.baud_index = baud_19200;
    // The ZVR-K4200 has no radio of its own (450 does not exist): none is checked.
    win::send_message(win::get_dlg_item(dialog, 450 + g_model), win::BM_SETCHECK, 1, 0);
    win::set_dlg_item_text(dialog, connect_id::serial, g_session.serial_text.c_str());
    set_title(dialog);
    // The timer is stopped at its first tick, so this is a single delayed step after the dialog
    // has opened.
    win::set_timer(dialog, selection_timer, 55, nullptr);
}

win::BOOL connect_command(win::HWND dialog, win::WPARAM id) {
    // The four port identifiers are consecutive, so the distance from the first is the port index.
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

win::BOOL window_colours(win::WPARAM wParam, win::LPARAM lParam) {
    // The high word of lParam holds the kind of control. Returning FALSE for other kinds, such as
    // edits and list boxes, leaves them their default colours.
    int kind = win::HIWORD(lParam);
    if (kind != win::CTLCOLOR_BTN && kind != win::CTLCOLOR_DLG && kind != win::CTLCOLOR_STATIC) return win::FALSE;
    auto hdc = static_cast<win::HDC>(wParam);
    win::set_text_color(hdc, win::RGB(0, 0, 0));
    win::set_bk_color(hdc, g_colours[colour_window]);
    return static_cast<win::BOOL>(g_brushes[6]);
}

// ---- "Project File is Open" -------------------------------------------------------

constexpr win::UINT arrow_timer = 10;

void draw_arrow(win::HWND dialog, int id, int bitmap_id) {
    win::HWND button = win::get_dlg_item(dialog, id);
    win::RECT rc{};
    win::get_client_rect(button, &rc);
    win::HDC hdc = win::get_dc(button);
    win::HDC mem = win::create_compatible_dc(hdc);
    // Instance 0 makes load_bitmap look among the system's own bitmaps, where the OBM_ identifiers
    // belong.
    win::HBITMAP bitmap = win::load_bitmap(0, win::resource_id(bitmap_id));
    win::BITMAP info{};
    win::get_object(bitmap, sizeof info, &info);
    win::HGDIOBJ old = win::select_object(mem, bitmap);
    win::stretch_blt(hdc, 0, 0, rc.right, rc.bottom, mem, 0, 0, info.bmWidth, info.bmHeight, win::SRCCOPY);
    // The old bitmap must go back into the memory context first, as a bitmap that is still
    // selected cannot be deleted.
    win::select_object(mem, old);
    win::delete_object(bitmap);
    win::delete_dc(mem);
    win::release_dc(button, hdc);
}

}  // namespace

bool valid_serial_number(const char* text, long* number) {
    long n = 0;
    // Reads at most five characters. Text without a number leaves read below 1, so 0 is reported
    // and the number is invalid.
    int read = std::sscanf(text, "%5ld", &n);
    *number = read == 1 ? n : 0;
    return read == 1 && n >= 10000 && n <= 99999;
}

win::BOOL EXISTING_PROJECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    switch (msg) {
    case win::WM_INITDIALOG:
        // The arrows are drawn straight onto the buttons, so they wait for a tick after the dialog
        // has opened; drawn now, they would be covered by the buttons' first painting.
        win::set_timer(hwnd, arrow_timer, 55, nullptr);
        return win::TRUE;
    case win::WM_TIMER:
        win::kill_timer(hwnd, arrow_timer);
        draw_arrow(hwnd, existing_project_id::send, win::OBM_RGARROW);
        draw_arrow(hwnd, existing_project_id::get, win::OBM_LFARROW);
        return win::TRUE;
    case win::WM_CLOSE:
        win::post_message(hwnd, win::WM_COMMAND, existing_project_id::abort, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        if (wParam == existing_project_id::send || wParam == existing_project_id::get) {
            // The choice travels in g_send_on_connect, since both buttons end the dialog with 1.
            // Only abort gives 0, and then the caller does not go on to connect.
            g_send_on_connect = wParam == existing_project_id::send ? 1 : 0;
            win::end_dialog(hwnd, 1);
        } else if (wParam == existing_project_id::abort) {
            win::end_dialog(hwnd, 0);
        }
        return win::TRUE;
    }
    return win::FALSE;
}

win::BOOL CONNECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        init_connect_dialog(hwnd);
        return win::TRUE;
    case win::WM_TIMER:
        win::kill_timer(hwnd, selection_timer);
        // Done on the timer because the dialog manager sets the focus after WM_INITDIALOG returns,
        // which can change the selection in an edit.
        win::send_message(win::get_dlg_item(hwnd, connect_id::serial), win::EM_SETSEL, 0, win::MAKELONG(-1, 0));
        return win::TRUE;
    case win::WM_CTLCOLOR:
        return window_colours(wParam, lParam);
    case win::WM_CLOSE:
        win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0);
        return win::TRUE;
    case win::WM_COMMAND:
        return connect_command(hwnd, wParam);
    }
    return win::FALSE;
}

word connect_rs422(win::HWND dialog) {
    // Overrides the 19200 index that init_connect_dialog set; it must come before INITCOMMPORT,
    // which reads it.
    g_port->settings.baud_index = baud_9600;
    append_status_dot(500);
    g_port->port_id = INITCOMMPORT(&g_port->settings);
    if (g_port->port_id < 0) {
        g_port->port_id = -1;
        box(dialog, cannot_configure_port, "Connect to Hardware");
        return 0;
    }
    send_break();
    get_system_info();  // its result is not looked at on this line
    wait_ms(1000, false);
    char answer[300];
    std::int16_t length = 0;
    // Takes whatever has arrived off the line so that it does not run into the exchange INIT_PROC
    // starts. The bytes themselves are not used.
    READSTRING(g_port->port_id, answer, &length);
    show_status_index(2);
    if (win::dialog_box(g_instance, init_dialog_name, dialog, INIT_PROC) == 0) {
        close_port();
        return 0;
    }
    // hand_over is not part of this path, so the link is marked as up here.
    g_connect_state = 1;
    return 1;
}

// Every path returns 1, so the result does not say whether there is a link; g_connect_state does.
word connect_or_disconnect(win::HWND hwnd) {
    if (g_connect_state == 1) {
        disconnect_from_processor(1, serial_line_variant);
        return 1;
    }
    // Without an open or modified project no question is asked, and the connect then gets the
    // processor's data.
    g_send_on_connect = 0;
    if (g_project_attached || g_modified) {
        if (win::dialog_box(g_instance, existing_project_dialog_name, hwnd, EXISTING_PROJECT_PROC) == 0) return 1;
    }
    win::HMENU menu = win::get_menu(hwnd);
    // Dial-up is greyed while the dialog is up and stays so on a connected link; only the failure
    // branch enables it again.
    win::enable_menu_item(menu, dial_up_item, win::MF_BYCOMMAND | win::MF_GRAYED);
    if (win::dialog_box(g_instance, connect_dialog_name, hwnd, CONNECT_PROC) != 1) {
        show_status_index(1);
        g_connection_status = 1;
        win::enable_menu_item(menu, dial_up_item, win::MF_BYCOMMAND | win::MF_ENABLED);
        // Covers the ways out that leave the port open, such as a start message that could not be
        // sent.
        close_port();
        return 1;
    }
    show_connect_menu_item(hwnd, true);
    // The model was settled during the connect and must not change under a live link.
    win::enable_menu_item(menu, cmd::change_model, win::MF_BYCOMMAND | win::MF_GRAYED);
    g_connection_status = 0;
    show_link_status(hwnd, 0, "Connected");
    return 1;
}
