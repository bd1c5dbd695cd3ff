// SET_SERIAL_PROC and command 7111. The number goes to the processor's RAM,
// then to its ROM (a ROM write that times out still counts: the processor
// may not answer while it writes); then the processor is asked for its
// serial number. Only a number it reports, or one it could not be asked for
// (with a warning that it is unconfirmed), goes into the settings file: a
// wrong one there would lock the next connect out.
#include "app/settings/processor/serial_number_dialog.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace {

using namespace serial_number_id;

// Commands that change something succeed with accepted, while the GET_SYSTEM_INFO query succeeds
// with answered. timed_out is tolerated only for the ROM write.
constexpr word accepted = 3;
constexpr word answered = 2;
constexpr word timed_out = 5;
constexpr int window_brush_entry = 6;
constexpr int typed_size = 16;  // more than five, so that a longer entry is seen

// The typed text lasts between messages. The help text is only pointed to and not freed here; it
// is null when there is none to show.
struct serial_state {
    std::array<char, typed_size> typed{};
    const std::string* help = nullptr;
};

serial_state g_serial;

bool k7100() { return g_model == model_k7100; }

void box(win::HWND dialog, const char* text, const char* caption) {
    win::message_box(dialog, text, caption, win::MB_OK);
}

void init_serial(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    // The reset must come before the help lookup below, or it would wipe the pointer just found.
    g_serial = serial_state{};
    char name[32] = "";
    // The string table holds the name of the help text resource, not the text itself, so two
    // lookups are needed.
    win::load_string(g_instance, serial_help_string, name, sizeof name);
    g_serial.help = win::find_text_resource(g_instance, name);
    const char* text = k7100() ? "Make sure the DIP-7 switch on the PCB-26 board "
                                 "(or PCB-38 board in later models) is in the DOWN position, "
                                 "otherwise, the serial number will not be changed."
                               : "Make sure the DIP-7 switch on the PCB-38 board "
                                 "is in the DOWN position, "
                                 "otherwise, the serial number will not be changed.";
    win::set_dlg_item_text(dialog, instructions, text);
}

// Shows the entry as typed, padded to five places: "42" appears with three spaces before it. The
// buffer limits the entry to 15 characters, so the whole message has at most 87 and fits.
void show_invalid(win::HWND dialog) {
    char text[120];
    std::snprintf(text, sizeof text,
                  "Serial number: %5s is invalid. "
                  "Serial number must range from 10000 to 99999",
                  g_serial.typed.data());
    box(dialog, text, "Invalid Serial Number");
}

// What the processor reports as its serial number now; empty when it could not be asked.
std::string reported_serial() {
    char serial[8] = "", firmware[8] = "";
    word hours[4] = {};
    // The query fills the firmware and the four words as well, but only the serial number is used.
    word r = main_link(GET_SYSTEM_INFO, serial, firmware, &hours[0], &hours[1], &hours[2], &hours[3]);
    // Any result but answered becomes an empty text, which confirm_serial reads as "could not be
    // asked" and not as a wrong number.
    return r == answered ? std::string(serial) : std::string();
}

// Runs just before the dialog ends, so the user reads the switch instructions before
// set_serial_number posts the connect command.
void show_sent(win::HWND dialog) {
    std::string text = k7100()
                           ? std::string("Disconnecting from the ZVR-K7100 hardware...\n\n") +
                                 "After software has disconnected from the ZVR-K7100 hardware, " +
                                 "power ZVR hardware off, set " + "DIP-7 switch to UP position on the PCB-26 board " +
                                 "(or PCB-38 board in later models of the ZVR-K7100) " +
                                 "and then power ZVR-K7100 back on and reconnect software."
                           : std::string("Disconnecting from the ZVR-K5400 hardware...\n\n") +
                                 "After software has disconnected from the ZVR-K5400 hardware, " +
                                 "power ZVR hardware off, set " + "DIP-7 switch to UP position on the PCB-38 board, " +
                                 "and then power ZVR-K5400 back on and reconnect software.";
    box(dialog, text.c_str(), "Serial Number Sent to ZVR");
}

// The processor has taken the number: confirmed, or not to be asked.
// False when it reports another number.
bool confirm_serial(win::HWND dialog, const std::string& serial) {
    std::string reported = reported_serial();
    // An exact text comparison: the number passed in was written as five plain digits, so a reply
    // with padding or other characters would count as a different number.
    if (reported == serial) return true;
    char text[300];
    // A different number means the change did not take. Returning false makes set_new_serial stop
    // before the settings are touched, and the dialog stays open for another try.
    if (!reported.empty()) {
        std::snprintf(text, sizeof text,
                      "The ZVR hardware reports serial number %s, not %s.  "
                      "The new serial number was not kept...try again",
                      reported.c_str(), serial.c_str());
        box(dialog, text, "Serial Number Not Confirmed");
        return false;
    }
    std::snprintf(text, sizeof text,
                  "The ZVR hardware did not report its serial number.  %s is kept as its new serial number, "
                  "but it is unconfirmed: if the next connect is refused, set the serial number again.",
                  serial.c_str());
    box(dialog, text, "Serial Number Not Confirmed");
    // Silence is not taken as failure: the number is kept, and the user has been told it is
    // unconfirmed.
    return true;
}

void set_new_serial(win::HWND dialog) {
    win::get_dlg_item_text(dialog, edit, g_serial.typed.data(), typed_size);  // as it is shown
    // The entry is checked before the port, so a bad number is reported even when nothing is
    // connected.
    if (!serial_number_entry(g_serial.typed.data())) return show_invalid(dialog);
    if (g_port->port_id == -1)
        return box(dialog, "Connect to the ZVR Hardware", "Checking Connect Status to ZVR Hardware");
    char serial[8];
    // Formats the parsed number instead of passing on the typed text, so " 12345 " is sent,
    // compared and stored as "12345".
    std::snprintf(serial, sizeof serial, "%05ld", *serial_number_entry(g_serial.typed.data()));
    // The RAM write comes first, since the next command moves that number to ROM. A failure here
    // leaves ROM and settings as they were.
    if (main_link(SET_SERIAL_NUMBER, serial) != accepted) {
        box(dialog,
            k7100() ? "Not able to send new S/N to ZVR-K7100...try again"
                    : "Not able to send new S/N to ZVR-K5400...try again",
            "Error Sending S/N to the ZVR Hardware");
        return;
    }
    word rom = main_link(MOVE_SN_TO_ROM);
    // After a timeout the outcome is still open; confirm_serial then asks the processor which
    // number it has.
    if (rom != accepted && rom != timed_out)
        return box(dialog, "Not able to move S/N to ROM...please try again", "Error Writing S/N to ROM");
    if (!confirm_serial(dialog, serial)) return;
    // Reached only when the number was reported back or could not be asked for. Moving this above
    // the confirmation would store a number the processor may not hold.
    set_text(g_comm_settings->serial_number, serial);
    show_sent(dialog);
    // The result 1 tells set_serial_number that the number was set; Cancel gives 0.
    win::end_dialog(dialog, 1);
}

void show_help(win::HWND dialog) {
    // help is null when the resource was not found, so the box then opens with an empty text.
    box(dialog, g_serial.help ? g_serial.help->c_str() : "", "Setting New ZVR Serial Number");
}

win::BOOL serial_command(win::HWND dialog, win::WPARAM id) {
    if (id == edit) win::get_dlg_item_text(dialog, edit, g_serial.typed.data(), typed_size);
    if (id == set) set_new_serial(dialog);
    if (id == help) show_help(dialog);
    if (id == win::IDCANCEL) {
        win::set_dlg_item_text(g_main_dialog, eq_id::status_line, "");
        // Drops the borrowed pointer; init_serial looks the text up again at the next opening.
        g_serial.help = nullptr;
        win::end_dialog(dialog, 0);
    }
    return win::TRUE;
}

}  // namespace

std::optional<long> serial_number_entry(std::string_view typed) {
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    // Five characters exactly, after the outer spaces are gone. This also bounds n at 99999, which
    // needs a long where int has 16 bits.
    if (typed.size() != 5) return std::nullopt;
    long n = 0;
    for (char c : typed) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // The lower limit refuses leading zeros: "00123" has five digits but its value is 123.
    if (n < 10000 || n > 99999) return std::nullopt;
    return n;
}

win::BOOL SET_SERIAL_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_serial(dialog); return win::TRUE;
    case win::WM_CTLCOLOR: return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], window_brush_entry);
    // Closing the window becomes a Cancel command, so serial_command also clears the status line
    // and the help pointer.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return serial_command(dialog, wParam);
    }
    return win::FALSE;
}

void set_serial_number(win::HWND main) {
    int result = win::dialog_box(g_instance, serial_number_dialog_name, main, SET_SERIAL_PROC);
    // A result above 0 leaves out Cancel (0) and a dialog that could not be opened (-1). The
    // command is posted, not sent, so it runs after this function has returned to the message
    // loop.
    if (result > 0 && g_port->port_id != -1) win::post_message(main, win::WM_COMMAND, cmd::connect, 0);
}
