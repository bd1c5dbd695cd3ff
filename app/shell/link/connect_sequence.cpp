// The connect sequence on the line (break, start message, model
// acknowledgement, unlock, handing over to retrieving or sending every
// setting), the RS-422 path and command 5100. Every wait here is a busy wait
// that keeps the user interface still, as the processor's opening expects a
// quick, uninterrupted exchange.
#include "app/shell/link/connect.h"

#include <array>
#include <cstdio>
#include <string>

#include "app/project/format/project_format.h"
#include "app/shell/link/connect_session.h"
#include "app/shell/link/connection.h"
#include "app/shell/link/disconnect.h"
#include "app/shell/link/link_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/preset_layouts.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/retrieve_all.h"
#include "app/shell/transfer/send_all.h"
#include "app/shell/transfer/system_information.h"
#include "platform/comm/comm.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"

// Takes a connect from the menu command to a running link. connect_or_disconnect shows the
// dialogs, and connect_pressed then runs start_link, unlock and hand_over in that order, each
// needing the one before to have succeeded. These steps share the open port in g_port and the
// session's saved cursor, and an attempt value tells connect_pressed whether to go on, try again
// or leave the dialog as it is. A failed start is repeated by posting the Connect command again,
// counted by g_connect_attempts, whereas a failed unlock waits for the user. On the RS-422 line
// connect_rs422 replaces the whole sequence.
word g_send_on_connect = 0;
word g_model_converted = 0;
word g_connect_attempts = attempts_per_connect;

namespace {

constexpr word dial_up_item = 5101;
constexpr std::int16_t baud_9600 = 3;
constexpr std::uint8_t parity_none = 0;
constexpr std::uint8_t parity_even = 2;

// Indexed by g_model, so the order must follow the model codes. model_name falls back to "ZVR" for
// a code outside 0 to 3.
const std::array<const char*, 4> model_names = {"ZVR-K4200", "WCN-6200", "ZVR-K7100", "ZVR-K5400"};
const char* model_name() { return g_model >= 0 && g_model < 4 ? model_names[static_cast<std::size_t>(g_model)] : "ZVR"; }

void beeps(int n) {
    for (int i = 0; i < n; ++i) win::message_beep(static_cast<win::UINT>(-1));
}

// ---- The main dialog's status line ------------------------------------------------

void status(const std::string& text) { win::set_dlg_item_text(g_main_dialog, eq_id::status_line, text.c_str()); }

// Reads the status line back and writes it again with a dot added, so the progress dots need no
// counter of their own. The buffer has one place more than the limit for the terminator, and text
// beyond the limit is lost.
void append_status_dot(int limit) {
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    int n = win::get_dlg_item_text(g_main_dialog, eq_id::status_line, text.data(), limit + 1);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    status(text + ".");
}

void show_status_index(word index) { show_link_status(g_main_dialog, index); }

// ---- The model conversion before a send --------------------------------------------

// The presets are folded from the eight the program held when the connect
// dialog opened: by then a model switch in the dialog has already folded the
// live ones once, and folding those again would lose the later presets.
void convert_presets() {
    // For the ZVR-K7100, output level 3 is replaced by 1 and other levels stay as they are; the
    // presets are then made by make_nr2_presets. The other models take the fold into two presets
    // below.
    if (g_model == model_k7100) {
        if (g_system_options->output_level == 3) g_system_options->output_level = 1;
        make_nr2_presets();
        return;
    }
    fold_into_two_presets(g_connect_session.presets_at_open.data(), preset_pick::last);
}

// ---- The line ------------------------------------------------------------------------

enum class attempt { connected, failed, ended, stays };

// A port_id of -1 means no port is open, so this can be called on paths where opening failed or
// was never tried.
void close_port() {
    if (g_port->port_id != -1) close_program_port();
}

void restore_cursor() { win::set_cursor(g_connect_session.saved_cursor); }

// Holds the line in the break state for 200 ms; the port must already be open.
void send_break() {
    win::set_comm_break(g_port->port_id);
    wait_ms(200, false);
    win::clear_comm_break(g_port->port_id);
}

// Changes only the stored settings. They reach the line when open_and_start next opens the port,
// which is why start_link closes it first.
void reset_line_for_pass(std::uint8_t parity) {
    g_port->settings.parity_index = parity;
    g_port->settings.receive_queue_size = 256;
    g_port->settings.transmit_queue_size = 256;
    g_port->spare = 220;
}

// Waits a full second before each read, so an answer is never seen sooner than that, and silence
// costs one second per poll: 3 for the start message, 10 for the unlock. It returns at the first
// read that yields something, without checking what it is.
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
    if (g_port->port_id < 0) {
        // Other negative results are turned into -1, the one value close_port takes as closed.
        g_port->port_id = -1;
        connect_box(dialog, cannot_configure_port, "Connect to Hardware");
        win::end_dialog(dialog, 0);
        return false;
    }
    send_break();
    if (WRITESTRING(g_port->port_id, &g_port->settings, g_start_message.data(), start_message_length) != 1) {
        connect_box(dialog,
            "Not Able to send start communications message to processor.  It appears that a problem exists with the "
            "comm port in the computer.  Exit the software and confirm the integrity of the hardware.",
            "Connect to Hardware");
        // The port is still open here; connect_or_disconnect closes it once the dialog has
        // returned 0.
        win::end_dialog(dialog, 0);
        return false;
    }
    return true;
}

// Sends nothing on the line: it waits four times half a second, about two seconds in all, with a
// dot and two beeps each time.
void configure_k4200_port() {
    status("Configuring ZVR-K4200 serial port");
    for (int i = 0; i < 4; ++i) {
        wait_ms(500, false);
        append_status_dot(600);
        beeps(2);
    }
}

// The processor's answer overrides the model chosen in the dialog. With the ZVR-K7100 chosen and
// 0x1D received, g_model becomes the ZVR-K5400, the main dialog is adapted, and g_model_converted
// makes hand_over convert the presets before a send. A byte not in the table, or one for the model
// already set, changes nothing.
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

// Only these three codes in the fourth byte are worth another pass in start_link; the length test
// keeps a shorter answer from being read past its end.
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
    return connect_box(win::get_focus(), text, "Attempting to Connect to the hardware", win::MB_YESNO | win::MB_ICONEXCLAMATION) ==
           win::IDYES;
}

// The start of the link: up to two passes, the second at another parity.
attempt start_link(win::HWND dialog) {
    char answer[300] = {};
    std::int16_t length = 0;
    // The first pass uses no parity, as set by connect_pressed. If it meets silence, the second
    // uses even parity, or none again for the ZVR-K4200; if it meets a retry NAK, the second uses
    // no parity. The port is closed between passes so that the new settings take effect.
    for (int pass = 1; pass <= 2; ++pass) {
        append_status_dot(600);
        if (!open_and_start(dialog)) return attempt::ended;
        // The cursor to put back is the one from before the first pass, not the hourglass.
        win::HCURSOR before = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
        if (pass == 1) g_connect_session.saved_cursor = before;
        if (!poll_answer(3, true, answer, length)) {
            if (pass == 1) {
                status("Adjusting Communication Settings...");
                close_port();
                reset_line_for_pass(g_model == model_k4200 ? parity_none : parity_even);
                continue;
            }
            beeps(4);
            restore_cursor();
            // Leaves one attempt, which attempt_failed then counts down to 0, so answering No
            // stops the automatic retries.
            if (!ask_to_go_on()) g_connect_attempts = 1;
            close_port();
            return attempt::failed;
        }
        if (g_model == model_k4200) configure_k4200_port();
        if (answer[0] == ack) {
            std::optional<unsigned char> model = acknowledged_model(answer, length);
            // No model means the acknowledgement failed its check. The attempt counts as failed,
            // so attempt_failed may try again by itself.
            if (!model) {
                connect_box(dialog,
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
        // The port is left open on this path; attempt_failed closes it.
        if (!is_retry_nak(answer, length)) return attempt::failed;
        close_port();
        reset_line_for_pass(parity_none);
    }
    return attempt::failed;
}

// Returns stays, so connect_pressed does nothing more: the dialog remains open, no attempt is
// counted, and the user has to press Connect again. The port is closed because that press opens it
// anew.
attempt unlock_failed(win::HWND dialog, const char* text, const char* caption) {
    connect_box(dialog, text, caption);
    close_port();
    restore_cursor();
    return attempt::stays;
}

attempt unlock(win::HWND dialog) {
    // The serial number comes from the project header, where keep_serial put it earlier in the
    // same press.
    build_unlock_frame(text_view(g_project_header->serial_number));
    if (WRITESTRING(g_port->port_id, &g_port->settings, g_unlock_frame.data(), unlock_frame_length) != 1)
        return unlock_failed(dialog,
                             "Not able to unlock hardware port for communications. Possible problem with the comm "
                             "port in the computer. Exit the program and confirm the  configuration and health of "
                             "the  computer.",
                             "Connecting to Hardware");
    char answer[300] = {};
    std::int16_t length = 0;
    if (!poll_answer(10, false, answer, length))
        return unlock_failed(dialog,
                             "The hardware has not replied to an unlock request.  Check the hardware to see that the "
                             "hardware is running and the cable between the computer and the system is fully "
                             "connected and then click the OK button again.",
                             "Attempting to Connect to the Hardware");
    // The waiting is over, so the cursor goes back before a message can appear. unlock_failed
    // restoring it once more does no harm.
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
    case unlock_answer::refused: break;
    }
    return unlock_failed(dialog, "NACK: Not able to unlock System Hardware - try again", "UNLOCK System Hardware Port");
}

// Counts one failed start. From a count of 3, the first two failures post a new Connect and the
// third brings the count to 0 and tells the user. The count and the status text are then reset, so
// the next press has its full number of attempts.
void attempt_failed(win::HWND dialog) {
    if (--g_connect_attempts <= 0) {
        g_connect_attempts = attempts_per_connect;
        g_connect_session.attempt_text = attempt_text_start;
        status("Failed to connect");
        connect_box(win::get_focus(), "Not Connected to hardware...check cable and try again", "Communications Problem",
            win::MB_OK);
        close_port();
        return;
    }
    close_port();
    beeps(3);
    g_connect_session.attempt_text += ".";
    status(g_connect_session.attempt_text);
    wait_ms(500, false);
    // Posted, not called, so this press returns first and the retry goes through the dialog's
    // message queue as a new one, with the serial number checked again.
    win::post_message(dialog, win::WM_COMMAND, connect_id::connect, 0);
}

// The progress dialog that ends a connect: send everything or get everything.
void hand_over(win::HWND dialog) {
    int result;
    if (g_send_on_connect) {
        show_status_index(3);
        win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
        // Must come before the dialog, which sends the settings as they then stand. The mark may
        // come from a model switch in the dialog or from the processor's acknowledgement.
        if (g_model_converted) convert_presets();
        result = win::dialog_box(g_instance, init_firmware_dialog_name, dialog, INIT_FIRMWARE_PROC);
    } else {
        show_status_index(2);
        result = win::dialog_box(g_instance, init_dialog_name, dialog, INIT_PROC);
    }
    restore_cursor();
    // Zero and a negative result, such as a dialog that could not be created, both count as not
    // connected, and the port is closed.
    if (result > 0) {
        g_connect_state = 1;
        win::end_dialog(dialog, 1);
    } else {
        close_port();
        win::end_dialog(dialog, 0);
    }
}



}  // namespace

// Runs for the user's press and for each automatic retry, so it sets up what an earlier run may
// have changed. An invalid serial number stops it before the port is touched.
void connect_pressed(win::HWND dialog) {
    set_text(g_comm_settings->port_name, g_connect_session.port_text);
    if (!read_serial(dialog)) return;
    keep_serial();
    // An earlier press may have ended with even parity from its second pass.
    g_port->settings.parity_index = parity_none;
    status(std::string("Attempting to connect to the ") + model_name());
    if (g_rs422_mode) {
        win::end_dialog(dialog, connect_rs422(dialog));
        return;
    }
    switch (start_link(dialog)) {
    // Only failed leads to a retry; after ended the dialog is already closing, and after stays the
    // user decides.
    case attempt::failed: attempt_failed(dialog); return;
    case attempt::ended:
    case attempt::stays: return;
    case attempt::connected: break;
    }
    if (unlock(dialog) != attempt::connected) return;
    status("Hardware port is unlocked");
    hand_over(dialog);
}

word connect_rs422(win::HWND dialog) {
    // Replaces the 19200 index that the connect dialog sets each time it opens.
    g_port->settings.baud_index = baud_9600;
    append_status_dot(500);
    g_port->port_id = INITCOMMPORT(&g_port->settings);
    if (g_port->port_id < 0) {
        g_port->port_id = -1;
        connect_box(dialog, cannot_configure_port, "Connect to Hardware");
        return 0;
    }
    send_break();
    get_system_info();  // its result is not looked at on this line
    wait_ms(1000, false);
    char answer[300];
    std::int16_t length = 0;
    // The outcome is not looked at, so a silent line still goes on to the retrieve.
    READSTRING(g_port->port_id, answer, &length);
    show_status_index(2);
    if (win::dialog_box(g_instance, init_dialog_name, dialog, INIT_PROC) == 0) {
        close_port();
        return 0;
    }
    g_connect_state = 1;
    return 1;
}

// One command both ways: with g_connect_state at 1 it disconnects, otherwise it connects. It
// returns 1 on each path, so the result does not tell whether a link was made.
word connect_or_disconnect(win::HWND hwnd) {
    if (g_connect_state == 1) {
        disconnect_from_processor(1, serial_line_variant);
        return 1;
    }
    // Retrieving is the default; the question about the open project comes up only when a project
    // is attached or modified, and a 0 from it ends the command before the menu is touched.
    g_send_on_connect = 0;
    if (g_project_attached || g_modified) {
        if (win::dialog_box(g_instance, existing_project_dialog_name, hwnd, EXISTING_PROJECT_PROC) == 0) return 1;
    }
    // Greyed while the connect dialog is open; the failure path below enables it again.
    win::enable_menu_item(win::get_menu(hwnd), dial_up_item, win::MF_BYCOMMAND | win::MF_GRAYED);
    int connected = win::dialog_box(g_instance, connect_dialog_name, hwnd, CONNECT_PROC);
    // The connect may have switched the model, and with it the menu.
    win::HMENU menu = win::get_menu(hwnd);
    if (connected != 1) {
        show_status_index(1);
        g_connection_status = 1;
        win::enable_menu_item(menu, dial_up_item, win::MF_BYCOMMAND | win::MF_ENABLED);
        // Catches a port that the sequence left open, as after a failed start message; with none
        // open it does nothing.
        close_port();
        return 1;
    }
    show_connect_menu_item(hwnd, true);
    win::enable_menu_item(menu, dial_up_item, win::MF_BYCOMMAND | win::MF_GRAYED);  // a new menu has it enabled
    // The model switch is greyed on the two models it switches between.
    if (g_model != model_k4200) win::enable_menu_item(menu, cmd::change_model, win::MF_BYCOMMAND | win::MF_GRAYED);
    // Runs the opposite way to g_connect_state: 0 is set here when connected, and 1 on the failure
    // path above.
    g_connection_status = 0;
    show_link_status(hwnd, 0, "Connected");
    return 1;
}
