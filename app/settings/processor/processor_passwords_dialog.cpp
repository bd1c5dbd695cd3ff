// SET_PASSWORD_PROC. The typed passwords become the current ones when the
// processor takes them, when no port is open, or when its firmware (before
// 2.53) has no passwords to set; a refusal keeps the old ones and the dialog.
#include "app/settings/processor/processor_passwords_dialog.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "app/resources/resources.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

using namespace processor_passwords_id;

constexpr word accepted = 3;
// Version times 100, the same scale as the number firmware_of_processor reads.
constexpr int passwords_from = 253;
constexpr int help_context = 43;
constexpr int window_brush_entry = 6;
constexpr int typed_size = 6;  // five characters: one too many is seen
constexpr char rule_text[] = "Passwords must consist of 4 characters";

// Kept at file scope because the typed texts and the busy flag must last from one dialog message
// to the next. There is a single instance, so it serves one open dialog at a time.
struct passwords_state {
    std::array<char, typed_size> projectionist{};
    std::array<char, typed_size> maintenance{};
    bool busy = false;
};

passwords_state g_passwords;

void init_passwords(win::HWND dialog) {
    // Clears what an earlier opening left behind, including the busy flag, which would otherwise
    // block the commands.
    g_passwords = passwords_state{};
    center_window(win::get_parent(dialog), dialog, 0);
    win::set_dlg_item_text(dialog, projectionist, g_projectionist_password.data());
    win::set_dlg_item_text(dialog, maintenance, g_maintenance_password.data());
    win::set_dlg_item_text(dialog, message, rule_text);
}

// Copies one edit into its buffer; an id other than projectionist selects the maintenance buffer.
// It also puts the rule text back, so an error message disappears as soon as the user edits again.
void take_typed(win::HWND dialog, int id) {
    auto& typed = id == projectionist ? g_passwords.projectionist : g_passwords.maintenance;
    win::get_dlg_item_text(dialog, id, typed.data(), typed_size);
    win::set_dlg_item_text(dialog, message, rule_text);
}

void make_current(win::HWND dialog) {
    set_text(g_projectionist_password, g_passwords.projectionist.data());
    set_text(g_maintenance_password, g_passwords.maintenance.data());
    win::end_dialog(dialog, 1);
}

// The firmware text is read as a whole number. If it does not start with one the result is 0,
// which set_passwords treats as older than 2.53.
int firmware_of_processor() {
    int fw = 0;
    return std::sscanf(g_system_info->firmware.data(), "%d", &fw) == 1 ? fw : 0;
}

void set_passwords(win::HWND dialog) {
    // Both edits are read again, so the checks work on what is shown now. This must precede the
    // checks, since take_typed resets the message line they write to.
    take_typed(dialog, projectionist);
    take_typed(dialog, maintenance);
    const char* first = g_passwords.projectionist.data();
    const char* second = g_passwords.maintenance.data();
    // Equality is tested before length, so two empty entries get the message that they must
    // differ. Two long entries with the same first five characters get it too, since the buffers
    // hold no more than five.
    if (std::strcmp(first, second) == 0)
        return win::set_dlg_item_text(dialog, message, "Both passwords must differ...");
    if (std::strlen(first) != 4 || std::strlen(second) != 4)
        return win::set_dlg_item_text(dialog, message, "Passwords must contain four characters...");
    // From here on both entries are valid. Without a port the passwords change only in this
    // program.
    if (g_port->port_id == -1) return make_current(dialog);
    if (firmware_of_processor() < passwords_from) {
        win::message_box(dialog, "Not able to set passwords - pre 2.53 firmware", "Setting passwords", win::MB_OK);
        return make_current(dialog);
    }
    // While this is set, passwords_command ignores commands, Cancel included. The buffers that
    // first and second point into can't be overwritten, nor the dialog ended, by a command handled
    // during the exchange.
    g_passwords.busy = true;
    word result = main_link(SET_PASSWORDS, first, second);
    g_passwords.busy = false;
    // On any other result the dialog stays open with the typed texts, and the current passwords
    // are untouched.
    if (result == accepted) return make_current(dialog);
    win::message_box(dialog, "Not able to send new passwords to decoder...try again", "Error Sending Passwords to ZVR",
                     win::MB_OK);
}

win::BOOL passwords_command(win::HWND dialog, win::WPARAM id) {
    // The command is reported as handled but dropped, not queued for later.
    if (g_passwords.busy) return win::TRUE;
    switch (id) {
    case projectionist:
    case maintenance: take_typed(dialog, static_cast<int>(id)); break;
    case set: set_passwords(dialog); break;
    case help: win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context); break;
    case win::IDCANCEL:
        // The status line belongs to the main dialog, so it is cleared there before this dialog
        // ends.
        win::set_dlg_item_text(g_main_dialog, eq_id::status_line, "");
        win::end_dialog(dialog, 0);
        break;
    default: break;
    }
    return win::TRUE;
}

}  // namespace

win::BOOL SET_PASSWORD_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_passwords(dialog); return win::TRUE;
    case win::WM_CTLCOLOR: return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], window_brush_entry);
    // Goes through the IDCANCEL command, so closing the window obeys the busy flag as Cancel does.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return passwords_command(dialog, wParam);
    }
    return win::FALSE;
}
