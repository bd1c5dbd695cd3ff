// The processor's own settings: the clock ZVRSYSTEMDATE, the automation delay
// ZVR_CONFIGURATION, the non-sync fade NON_SYNC_FADE_IN_OUT (with its note)
// and NON_SYNC_FADE_IN, the projector setup times PRIV_SYS_DIALOG, the serial
// number SET_SERIAL_DIALOG with its help text "setsnhelp" (named by string 3)
// and the passwords SET_PASSWORD_DIALOG.
#include "app/resources/registration.h"
#include "app/settings/processor/clock_dialog.h"
#include "app/settings/processor/processor_passwords_dialog.h"
#include "app/settings/processor/serial_number_dialog.h"
#include "app/settings/processor/setup_times_dialog.h"
#include "app/settings/processor/single_setting_dialogs.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// The labels tell the user the expected formats, HH:MM and MM/DD/YYYY. No initial text is given to
// the two edits here, so a starting value has to come from the dialog's code.
dialog_template clock_template() {
    using namespace clock_id;
    dialog_template t = modal_dialog("ZVRSYSTEMDATE", "Set ZVR Calender", 200, 90);
    t.controls.push_back(dlg::ltext("Hours and Minutes (HH:MM):", -1, 8, 10, 110, 8));
    t.controls.push_back(dlg::edit_text(time_edit, 122, 8, 50, 12));
    t.controls.push_back(dlg::ltext("Date (MM/DD/YYYY):", -1, 8, 28, 110, 8));
    t.controls.push_back(dlg::edit_text(date_edit, 122, 26, 70, 12));
    t.controls.push_back(dlg::push_button("Use Current Time", current_time, 8, 48, 80, 14));
    // As the default button, OK is what Enter presses; "Use Current Time" needs a click or the
    // keyboard focus.
    t.controls.push_back(dlg::def_push_button("OK", ok, 8, 70, 56, 14));
    t.controls.push_back(dlg::push_button("Cancel", cancel, 72, 70, 56, 14));
    t.controls.push_back(dlg::push_button("Help", help, 136, 70, 56, 14));
    return t;
}

// Bar 111 between its two end labels, the read-out 112 and its unit.
void add_setting_bar(dialog_template& t, const char* group, const char* top, const char* bottom, const char* unit) {
    using namespace single_setting_id;
    // The parameter group hides the id of the same name, so the id must be written with its
    // namespace. Without it the caption pointer would stand where a number is needed.
    t.controls.push_back(dlg::group_box(group, single_setting_id::group, 8, 6, 90, 96));
    // The callers pass the larger value as the top label. A Windows vertical scroll bar counts its
    // position downwards, so the value shown rises as the thumb moves up, against the usual
    // direction.
    t.controls.push_back(dlg::ltext(top, -1, 34, 18, 60, 8));
    t.controls.push_back(dlg::scroll_bar(bar, 18, 18, 10, 76, SBS_VERT));
    t.controls.push_back(dlg::ltext(bottom, -1, 34, 86, 60, 8));
    // Placed beside the middle of the bar: the bar spans 18 to 94 with its centre at 56, and the
    // read-out spans 52 to 60.
    t.controls.push_back(dlg::rtext("00", readout, 34, 52, 16, 8));
    t.controls.push_back(dlg::ltext(unit, -1, 54, 52, 40, 8));
}

dialog_template automation_delay_template() {
    using namespace single_setting_id;
    dialog_template t = modal_dialog(automation_delay_dialog_name, "ZVR-K7100 Configuration", 170, 110);
    t.controls.push_back(dlg::ltext("Automation Delay", -1, 104, 10, 60, 8));
    // This dialog and the two fade dialogs take their ids from single_setting_id and share the bar
    // layout, so a change in add_setting_bar shows in all three.
    add_setting_bar(t, "Non-Sync Lock", "30 Seconds", "0 Seconds", "Seconds");
    t.controls.push_back(dlg::def_push_button("OK", ok, 108, 60, 54, 14));
    t.controls.push_back(dlg::push_button("Help", help, 108, 80, 54, 14));
    return t;
}

// Serves both fade dialogs. They differ in name, caption and note; the bar, read-out and buttons
// have the same ids and places in either.
dialog_template fade_template(const char* name, const char* caption, bool with_note) {
    using namespace single_setting_id;
    // The extra 90 units of width are for the note, which covers 168 to 254, to the right of the
    // buttons that end at 162.
    dialog_template t = modal_dialog(name, caption, with_note ? 260 : 170, 110);
    add_setting_bar(t, "Fade Time", "5 Seconds", "0 Seconds", "Seconds");
    t.controls.push_back(dlg::def_push_button("OK", ok, 108, 60, 54, 14));
    t.controls.push_back(dlg::push_button("Help", help, 108, 80, 54, 14));
    // fade_note exists only in the dialog built with the note, so code that touches it must expect
    // it to be absent in the other.
    if (with_note)
        t.controls.push_back(
            dlg::ltext("NOTE: With a fade time above 0 seconds the audio may be muted at the start "
                       "of a film element, unless there is enough film leader and the start cue is "
                       "placed so that the non-sync can fade out first.",
                       fade_note, 168, 6, 86, 96));
    return t;
}

dialog_template setup_times_template() {
    using namespace setup_times_id;
    dialog_template t = modal_dialog(setup_times_dialog_name, "Privilege Projector & ZVR Adjustments", 300, 160);
    t.controls.push_back(dlg::group_box("Projector Setup", -1, 6, 4, 288, 118));
    // One column per entry. The read-out has no field of its own because its id is derived from
    // the bar's.
    struct bar_text {
        int bar;
        const char* label;
        const char* unit;
    };
    // The order here is the order from left to right and has no effect on the ids.
    const bar_text bars[] = {{main_hold_bar, "Hold time of Main to Sub track", "Tirvas"},
                             {da_hold_bar, "Digital to Analog hold", "Tirvas"},
                             {dcm_crossfade_bar, "DCM crossfade", "msecs"},
                             {acm_crossfade_bar, "ACM crossfade", "msecs"},
                             {tbc_window_bar, "TBC window size", "Tirvas"}};
    int x = 12;
    for (const bar_text& b : bars) {
        t.controls.push_back(dlg::ctext(b.label, -1, x, 14, 52, 24));
        t.controls.push_back(dlg::scroll_bar(b.bar, x + 21, 40, 10, 56, SBS_VERT));
        // The read-out's id is the bar's id plus one, so in setup_times_id the number after each
        // bar must belong to that bar's read-out. Numbering the bars consecutively would give a
        // read-out the id of the next bar.
        t.controls.push_back(dlg::rtext("", b.bar + 1, x, 100, 30, 8));
        t.controls.push_back(dlg::ltext(b.unit, -1, x + 32, 100, 24, 8));
        // The columns start at 12, 68, 124, 180 and 236. The last one ends at 292, just inside the
        // group box that ends at 294, so a sixth bar needs a wider dialog.
        x += 56;
    }
    t.controls.push_back(dlg::ltext("", status, 8, 126, 284, 10));
    t.controls.push_back(dlg::def_push_button("Done", done, 80, 140, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 160, 140, 60, 14));
    return t;
}

dialog_template serial_number_template() {
    using namespace serial_number_id;
    dialog_template t = modal_dialog(serial_number_dialog_name, "Set New ZVR Serial Number", 220, 110);
    t.controls.push_back(dlg::ltext("New ZVR Serial Number:", -1, 8, 10, 90, 8));
    // The edit is kept in a variable so that its starting text can be set. This must happen before
    // push_back, which stores a copy; a later change to entry would not reach the template.
    control_template entry = dlg::edit_text(edit, 100, 8, 50, 12);
    entry.text = "00000";
    t.controls.push_back(entry);
    // Blank at first, with a height of 32 units, enough for four lines of eight. The dialog's code
    // supplies the text.
    t.controls.push_back(dlg::ltext("", instructions, 8, 28, 204, 32));
    t.controls.push_back(dlg::def_push_button("Set New Serial Number", set, 8, 88, 90, 14));
    t.controls.push_back(dlg::push_button("Cancel", cancel, 104, 88, 50, 14));
    t.controls.push_back(dlg::push_button("Help", help, 160, 88, 50, 14));
    return t;
}

dialog_template passwords_template() {
    using namespace processor_passwords_id;
    dialog_template t = modal_dialog(processor_passwords_dialog_name, "Set New Passwords", 210, 100);
    t.controls.push_back(dlg::ltext("Projectionist Password:", -1, 8, 10, 90, 8));
    // ES_UPPERCASE converts letters as they are typed and ES_PASSWORD hides them. A password
    // entered as "abc" is therefore read back as "ABC", with nothing on the screen to show the
    // change. The maintenance edit below behaves the same way.
    t.controls.push_back(dlg::edit_text(projectionist, 104, 8, 50, 12, ES_UPPERCASE | ES_PASSWORD));
    t.controls.push_back(dlg::ltext("Maintenance Password:", -1, 8, 28, 90, 8));
    t.controls.push_back(dlg::edit_text(maintenance, 104, 26, 50, 12, ES_UPPERCASE | ES_PASSWORD));
    // An empty line kept for feedback, addressed through the id message.
    t.controls.push_back(dlg::ltext("", message, 8, 48, 194, 10));
    t.controls.push_back(dlg::def_push_button("Set Passwords", set, 8, 76, 70, 14));
    t.controls.push_back(dlg::push_button("Cancel", cancel, 86, 76, 50, 14));
    t.controls.push_back(dlg::push_button("Help", help, 144, 76, 50, 14));
    return t;
}

// The pieces are joined into one string by the compiler, so a line break appears just where \r\n
// is written; a new line added without it would run into the next. The tab in step 4 is part of
// the text.
const char serial_help_text[] =
    "This dialog box is used to set a new ZVR hardware serial\r\n"
    "number.  Use the following steps to set the\r\n"
    "ZVR serial number.\r\n"
    "\r\n"
    "1.  Set the DIP-SW No. 7 switch on the PCB-26\r\n"
    "(or PCB-38) board to the DOWN (OFF) position.\r\n"
    "(In the ZVR-K5400 or later models of the\r\n"
    "ZVR-K7100, the PCB-38 board is used).\r\n"
    "\r\n"
    "2.  Enter the new serial number in the dialog box.\r\n"
    "\r\n"
    "3.  Click the Set Serial Number button.\r\n"
    "\r\n"
    "4.  If successful, a message will appear confirming\r\n"
    "the operation. The software will then disconnect\r\n"
    "from the ZVR.\t Set the DIP-SW No. 7 switch\r\n"
    "on the PCB-26 (PCB-38) board to the UP position and turn\r\n"
    "the power to the ZVR hardware off and then back on.\r\n"
    "\r\n"
    "5.  If unsuccessful, check the DIP-SW No. 7 switch\r\n"
    "    and try again.\r\n";

}  // namespace

void register_processor_dialogs(HINSTANCE module) {
    register_dialog(module, clock_template());
    register_dialog(module, automation_delay_template());
    // The flag must agree with the dialog's name: it decides whether the fade_note control exists.
    register_dialog(module, fade_template(non_sync_fade_in_out_dialog_name, "Non-sync Fade In/Out", true));
    register_dialog(module, fade_template(non_sync_fade_in_dialog_name, "Non-sync Fade In", false));
    register_dialog(module, setup_times_template());
    register_dialog(module, serial_number_template());
    register_dialog(module, passwords_template());
    // The help text is reached in two steps: the string gives the name, and the name gives the
    // text. Both calls must use serial_help_name, or the lookup would end at a name under which
    // nothing is registered.
    register_string(module, serial_help_string, serial_help_name);
    register_text(module, serial_help_name, serial_help_text);
}
