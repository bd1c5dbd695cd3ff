// RESTORE_DIALOG: the question, the checks that the processor is connected
// and is the one the recovery snapshot was read from, and the restore.
#include "app/shell/transfer/restore_dialog.h"

#include <cstdio>

#include "app/shell/main_window/colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/transfer/recovery_snapshot.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Asks whether to put the saved login configuration back and, on Yes, passes through a row of
// checks before anything is restored. The person confirms the overwrite, the port must be open,
// and the snapshot must belong to the connected processor; the first check that fails stops the
// restore. Messages enter at RESTORE_PROC, and its commands go to on_command, which closes the
// dialog after Yes or No but keeps it open after Help. The remaining functions only ask, explain
// or colour.
constexpr WPARAM end_command = 2;
constexpr int window_background_brush = 6;
constexpr DWORD restore_help_context = 16;
constexpr const char* caption = "Restore Hardware to Login Configuration";

bool confirmed(HWND dialog) {
    char text[600];
    std::snprintf(text, sizeof text,
                  "This operation will overwrite the existing settings "
                  "in the %s. The new settings reflect the state of "
                  "the %s prior to connecting to the unit (i.e., using the "
                  "CONFIG menu to connect to the %s).  All changes made to "
                  "the %s since the last connection will be overwritten.\n\n"
                  "Do you want to continue?",
                  "ZVR", "ZVR", "ZVR", "ZVR");
    // Any result but IDYES counts as a refusal.
    return message_box(dialog, text, caption, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void tell(HWND dialog, const char* text, UINT icon) { message_box(dialog, text, caption, icon | MB_OK); }

void refuse_other_processor(HWND dialog, const std::string& serial) {
    char text[400];
    // An empty serial number means that none could be read beside the snapshot, so the message
    // cannot name the unit it came from.
    if (serial.empty())
        std::snprintf(text, sizeof text,
                      "The saved login configuration does not say which ZVR it was read from.  "
                      "It cannot be restored to the connected ZVR number %s.",
                      g_system_info->serial_number.data());
    else
        std::snprintf(text, sizeof text,
                      "The saved login configuration was read from ZVR number %s.  "
                      "It cannot be restored to the connected ZVR number %s.",
                      serial.c_str(), g_system_info->serial_number.data());
    tell(dialog, text, MB_ICONEXCLAMATION);
}

// Only the snapshot of the processor now connected goes back to it.
void restore_if_same_processor(HWND dialog) {
    // One call supplies both the verdict and the stored serial number, so the refusal message
    // names the same number that was compared.
    snapshot_check check = check_recovery_snapshot();
    // There is no default case: a new snapshot_match value without a case here would restore
    // nothing and tell the person nothing.
    switch (check.match) {
        case snapshot_match::missing:
            tell(dialog,
                 "There is no saved login configuration to restore.  It is saved each time "
                 "the settings are retrieved from the ZVR while connecting.",
                 MB_ICONINFORMATION);
            return;
        case snapshot_match::other_processor: refuse_other_processor(dialog, check.serial); return;
        case snapshot_match::usable: restore_recovery_snapshot(); return;
    }
}

void restore(HWND dialog) {
    if (!confirmed(dialog)) return;
    // A port_id of -1 means that no connection is open. This is tested before the snapshot because
    // the serial number comparison makes sense only with a processor connected.
    if (g_port->port_id == -1) {
        char text[300];
        std::snprintf(text, sizeof text,
                      "Currently not connected to the %s.  Connect to the %s "
                      "using the CONFIG menu at the top of the screen.",
                      "ZVR", "ZVR");
        tell(dialog, text, MB_ICONINFORMATION);
        return;
    }
    restore_if_same_processor(dialog);
}

// Black on the window background colour, for the dialog, its buttons and its text.
BOOL answer_colours(WPARAM wParam, LPARAM lParam) {
    // WM_CTLCOLOR in its 16-bit form carries the kind of control in the high word of lParam and
    // the DC in wParam.
    WORD kind = HIWORD(lParam);
    // FALSE leaves the other kinds, such as edit and list boxes, with their default colours.
    if (kind != CTLCOLOR_BTN && kind != CTLCOLOR_DLG && kind != CTLCOLOR_STATIC) return FALSE;
    auto hdc = static_cast<HDC>(wParam);
    set_text_color(hdc, RGB(0, 0, 0));
    // Text is drawn on its own background colour, so this has to match the brush returned below,
    // or the letters would stand in boxes of another colour.
    set_bk_color(hdc, g_colours[colour_window]);
    // The returned brush paints the control's background. It belongs to the shared g_brushes table
    // and must not be deleted here.
    return static_cast<BOOL>(g_brushes[window_background_brush]);
}

BOOL on_command(HWND dialog, WPARAM id) {
    switch (id) {
        case restore_id::yes:
            restore(dialog);
            // The dialog closes with 1 even when restore stopped early, and No also gives 1, so
            // the caller cannot tell from the result whether settings were restored.
            end_dialog(dialog, 1);
            return TRUE;
        case restore_id::no:
        // Besides the close box, Escape arrives here, since the dialog manager sends command 2
        // (IDCANCEL) for it.
        case end_command: end_dialog(dialog, 1); return TRUE;
        case restore_id::help:
            // Both help files are opened at the same context number, so topic 16 has to exist in
            // each of them.
            win_help(dialog, g_model == model_k4200 ? "vrax.hlp" : "zvr.hlp", HELP_CONTEXT, restore_help_context);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

BOOL RESTORE_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        // TRUE lets the dialog manager put the keyboard focus on the first control.
        case WM_INITDIALOG: center_window(get_parent(dialog), dialog, 0); return TRUE;
        case WM_CTLCOLOR: return answer_colours(wParam, lParam);
        // Closing is turned into the end command, which keeps the call to end_dialog in
        // on_command.
        case WM_CLOSE: post_message(dialog, WM_COMMAND, end_command, 0); return TRUE;
        case WM_COMMAND: return on_command(dialog, wParam);
        default: return FALSE;
    }
}
