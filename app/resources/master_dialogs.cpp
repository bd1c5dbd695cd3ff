// The master dialogs: ZVR_VRAX_MASTER (lip sync and change-over), the master
// volume dialogs ZVR_71K_MASTER and ZVR_5_4K_MASTER, the fader automation
// dialogs VRAX_FADER_AUTOMATION and VRAX_FADER_AUTOMATION_54K, and the TEXT
// resources the fader dialog shows, named by string table entries 4 to 7.
#include "app/resources/registration.h"
#include "app/settings/master/fader_automation.h"
#include "app/settings/master/master_settings.h"
#include "app/settings/master/vrax_master.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Sets both font fields in place. Windows measures dialog coordinates in units derived from the
// dialog's font, so a change of face or size here rescales the controls and the dialog itself, not
// just the lettering.
void use_font(dialog_template& t, const char* name, int points) {
    t.font_name = name;
    t.font_points = points;
}

// One projector's bar in a lip-sync group: its number, the bar, the read-out and the unit.
void add_projector_bar(dialog_template& t, const char* number, int bar, int readout, const char* initial,
                       const char* unit, int x) {
    // All four controls are placed relative to x. The number label is 24 wide and the bar is 10
    // wide starting 7 further in, so both are centred on x + 12. The number and the unit take id
    // -1 because they are fixed labels; the bar and the read-out carry the caller's ids so that
    // the dialog can reach them.
    auto& c = t.controls;
    c.push_back(dlg::ctext(number, -1, x, 36, 24, 8));
    c.push_back(dlg::scroll_bar(bar, x + 7, 46, 10, 70, SBS_VERT));
    c.push_back(dlg::rtext(initial, readout, x - 4, 120, 24, 8));
    c.push_back(dlg::ltext(unit, -1, x + 21, 120, 14, 8));
}

// Builds one framed group for two projectors. It takes only the first id of the bars and of the
// read-outs and adds one for projector 2, so each pair of ids must be consecutive. The initial
// text and the unit are shared by both bars.
void add_lip_sync_group(dialog_template& t, const char* title, const char* subtitle, int bar_first,
                        int readout_first, const char* initial, const char* unit, int x) {
    t.controls.push_back(dlg::group_box(title, -1, x, 6, 84, 128));
    t.controls.push_back(dlg::ctext(subtitle, -1, x + 4, 18, 76, 8));
    // With the group at x = 6 the projectors start at 14 and 52. The second one's unit then runs
    // from 73 to 87, just inside the frame's right edge at 90.
    add_projector_bar(t, "1", bar_first, readout_first, initial, unit, x + 8);
    add_projector_bar(t, "2", bar_first + 1, readout_first + 1, initial, unit, x + 46);
}

dialog_template vrax_master_template() {
    using namespace vrax_master_id;
    dialog_template t = modal_dialog(vrax_master_dialog_name, "Master VRAX Settings", 280, 216);
    use_font(t, "MS Sans Serif", 8);
    // The three groups sit 92 apart and are 84 wide, which leaves gaps of 8 and puts the last
    // right edge at 274 in a dialog 280 wide. They end at y = 134, and the note below starts at
    // 138.
    add_lip_sync_group(t, "Coarse Lip Sync*", "(Coarse Adjustment)", coarse_bar_first, coarse_readout_first, "000.00",
                       "frms", 6);
    add_lip_sync_group(t, "Fine Lip Sync", "(Fine Frame Adj.)", fine_bar_first, fine_readout_first, "000", "ms", 98);
    add_lip_sync_group(t, "Change-Over", "Trigger Delays", change_over_bar_first, change_over_readout_first, "000",
                       "sec", 190);
    auto& c = t.controls;
    c.push_back(dlg::ltext("*  If the VRAX preset is active and VRAX is reproduced, the master mute will be "
                           "temporarily enabled (2 seconds) when coarse lip-sync adjustments are undertaken.  This "
                           "action will prevent momentary output distortions from damaging hearing and equipment.",
                           note, 6, 138, 268, 34));
    c.push_back(dlg::ltext("", status, 6, 176, 268, 10));
    c.push_back(dlg::def_push_button("Done", done, 70, 194, 50, 14));
    c.push_back(dlg::push_button("Help", help, 160, 194, 50, 14));
    return t;
}

// One builder serves both models, so the shared controls keep the same ids and places in the two
// dialogs. The flag picks the resource name, the caption, the fourth reference level, the by-pass
// group and the model named in the note.
dialog_template master_template(bool k5400) {
    using namespace master_id;
    dialog_template t = k5400 ? modal_dialog(master_k5400_dialog_name, "Master ZVR-5400 Settings", 280, 200)
                              : modal_dialog(master_k7100_dialog_name, "Master ZVR-7100 Settings", 280, 200);
    use_font(t, "MS Sans Serif", 8);
    auto& c = t.controls;
    c.push_back(dlg::group_box("Master Volume", -1, 6, 6, 64, 128));
    c.push_back(dlg::scroll_bar(gain_bar, 33, 20, 10, 90, SBS_VERT));
    c.push_back(dlg::ctext("   0.0 dB", gain_readout, 10, 116, 56, 8));
    c.push_back(dlg::group_box("External Fader", -1, 76, 6, 104, 52));
    c.push_back(dlg::radio_button("Enable Remote", remote_enable, 80, 18, 64, 10));
    // The labels beside the two radio buttons have ids of their own instead of -1, so the dialog
    // can address them. The ids are consecutive: the first belongs to the Enable row, the next to
    // the Disable row.
    c.push_back(dlg::ltext("Fader*", remote_label_first, 146, 19, 30, 8));
    c.push_back(dlg::radio_button("Disable Remote", remote_disable, 80, 32, 64, 10));
    c.push_back(dlg::ltext("Fader", remote_label_first + 1, 146, 33, 30, 8));
    c.push_back(dlg::group_box("Ouput Reference", -1, 186, 6, 88, 74));
    c.push_back(dlg::ctext("Level Adjustment", -1, 190, 16, 80, 8));
    const char* levels[] = {"-16 dBu", "-10 dBu", "4 dBu", "-8.2 dBu"};
    // The index gives both the id and the row, so the order of the texts fixes which id means
    // which level. Only the ZVR-K5400 gets the fourth, "-8.2 dBu", with id level_first + 3 at y =
    // 62; it ends at 72, inside the frame that ends at 80.
    for (int i = 0; i < (k5400 ? 4 : 3); ++i)
        c.push_back(dlg::radio_button(levels[i], level_first + i, 194, 26 + 12 * i, 70, 10));
    // This group fills the space between the External Fader frame, which ends at y = 58, and the
    // note at 104. On the ZVR-K7100 that space stays blank, since the controls below do not move
    // up.
    if (k5400) {
        c.push_back(dlg::group_box("Hard By-pass", -1, 76, 62, 104, 40));
        c.push_back(dlg::radio_button("Enable Hard", bypass_enable, 80, 74, 70, 10));
        c.push_back(dlg::radio_button("Disable Hard", bypass_disable, 80, 86, 70, 10));
    }
    const char* model = k5400 ? "ZVR-K5400" : "ZVR-K7100";
    std::string note_text = std::string("* When the external (remote) fader is enabled, the master volume cannot be set "
                                        "using the setup software or the master volume knob on the front panel of "
                                        "the ") + model + ".";
    c.push_back(dlg::ltext(note_text.c_str(), remote_note, 76, 104, 198, 40));
    c.push_back(dlg::ltext("", status, 6, 150, 268, 10));
    c.push_back(dlg::def_push_button("Done", done, 70, 168, 50, 14));
    c.push_back(dlg::push_button("Help", help, 160, 168, 50, 14));
    // An owner-drawn button gets no face from the system: the dialog is sent WM_DRAWITEM and must
    // paint it, yet it still takes clicks. It sits in the bottom right corner, ending exactly at
    // the dialog's height of 200.
    c.push_back(dlg::control("", unlock_spot, "BUTTON", BS_OWNERDRAW, 256, 186, 20, 14));
    return t;
}

// A button with the sentence beside it that says what it does.
void add_explained_button(dialog_template& t, const char* text, int id, const char* explanation, int y) {
    // Only y varies between rows. The sentence is 24 high, so rows need a step of more than that:
    // the callers use 118, 146 and 174, which leaves 4 between sentences and ends the last at 198,
    // above the check box at 204.
    t.controls.push_back(dlg::push_button(text, id, 6, y, 50, 14));
    t.controls.push_back(dlg::ltext(explanation, -1, 60, y, 150, 24));
}

// The two models share the whole layout and the caption; the flag changes only the resource name
// and the model named in the "Send List" sentence.
dialog_template fader_template(bool k5400) {
    using namespace fader_id;
    dialog_template t = modal_dialog(k5400 ? fader_automation_54k_dialog_name : fader_automation_dialog_name,
                                     "VRAX Fader Automation ", 340, 280);
    use_font(t, "Small Fonts", 7);
    const char* model = k5400 ? "ZVR-K5400" : "ZVR-K7100";
    auto& c = t.controls;
    c.push_back(dlg::ltext("Film Element Title", -1, 6, 6, 150, 8));
    // Title, reel and offset are three separate list boxes with the same top and height, so that
    // one film element reads as a row across them. Nothing in the template ties their selection or
    // scrolling together; the dialog has to keep them in step.
    c.push_back(dlg::list_box(title_list, 6, 22, 170, 90));
    c.push_back(dlg::ctext("Reel", -1, 180, 6, 30, 8));
    c.push_back(dlg::ctext("Number", -1, 180, 13, 30, 8));
    c.push_back(dlg::list_box(reel_list, 180, 22, 30, 90));
    c.push_back(dlg::ctext("Volume", -1, 214, 6, 30, 8));
    c.push_back(dlg::ctext("Offset", -1, 214, 13, 30, 8));
    c.push_back(dlg::list_box(offset_list, 214, 22, 30, 90));
    c.push_back(dlg::group_box("Volume", -1, 250, 4, 84, 110));
    c.push_back(dlg::ctext("Offset Adjustment", -1, 254, 13, 76, 8));
    // The two labels mark the ends of the bar. A vertical scroll bar has its lowest position at
    // the top, so the position grows as the offset falls from +10 to -35 dB, a span of 45 dB.
    c.push_back(dlg::ltext("+10 dB", -1, 254, 24, 30, 8));
    c.push_back(dlg::ltext("-35 dB", -1, 254, 92, 30, 8));
    c.push_back(dlg::scroll_bar(offset_bar, 286, 24, 10, 76, SBS_VERT));
    c.push_back(dlg::rtext("0", offset_readout, 300, 58, 16, 8));
    c.push_back(dlg::ltext("dB", -1, 318, 58, 12, 8));
    std::string send_text = std::string("Send VRAX fadar automation list to the ") + model +
                            ".  Operation will overwrite existing fader schedule in " + model + ".";
    add_explained_button(t, "Send List", send_list, send_text.c_str(), 118);
    add_explained_button(t, "Delete", delete_entry, "Delete currently highlighted entry from the fader automation List.",
                         146);
    add_explained_button(t, "Clear List", clear_list, "Erase all film elements from the fader automation list.", 174);
    c.push_back(dlg::check_box("Enable VRAX Fadar Automation", enable, 6, 204, 150, 10));
    c.push_back(dlg::ltext("", explanation, 216, 118, 118, 134));
    c.push_back(dlg::ltext(" No Entries in the VRAX fader automation list", status, 6, 224, 200, 8));
    c.push_back(dlg::def_push_button("Exit", exit_button, 90, 258, 50, 14));
    c.push_back(dlg::push_button("Help", help, 200, 258, 50, 14));
    return t;
}

// A text is reached in two steps: a fader_text id gives a name from the string table, and the name
// gives the TEXT resource. The spelling must therefore agree between register_string and
// register_text, or the id leads to a name with no text behind it.
void register_fader_texts(HINSTANCE module) {
    register_string(module, fader_text::no_table, "nofadertable");
    register_string(module, fader_text::differ, "faderdiffer");
    register_string(module, fader_text::instruction, "faderinstruction");
    register_string(module, fader_text::zero_reel, "zeroreelnum");
    register_text(module, "nofadertable",
                  "There are no film elements in the VRAX fader automation list.  To create the list, either open a "
                  "project file containing a fader automation list or disconnect the software from the ZVR-K7100, "
                  "run film and use the ZVR-K7100 front panel controls to define the VRAX fader automation list.");
    register_text(module, "faderdiffer",
                  "A change to the VRAX fader automation list in PC memory has been made.  There is now a difference "
                  "between this PC based list and the VRAX fader automation list maintained in the ZVR-K7100.  To "
                  "update the list in the ZVR-K7100, use the \"Send List\" button.\r\n");
    register_text(module, "faderinstruction",
                  "To edit a volume offset, scroll to the candidate film element and select the film element from "
                  "the list.  Volume adjustments are made via the right most scrollbar.\r\n\r\nTo delete a film "
                  "element, scroll to the candidate film element and select the film element from the list.  Use the "
                  "\"Delete\" button to remove the film element.\r\n\r\nTo update the ZVR-K7100 with the modified "
                  "fader automation list, use the \"Send List\" button.");
    // Unlike the other three, this text is broken by hand into lines of roughly seventy characters
    // and ends in a question, so whatever shows it has to offer a way to refuse.
    register_text(module, "zeroreelnum",
                  "There are entries in the VRAX fader automation list which contain 0\r\nin the reel number field.  "
                  "The current version of the ZVR-K7100 firmware\r\ndoesn't allow film elements with a 0 in the reel "
                  "number field.  If you\r\ncontinue, all film elements in the current list maintained in PC "
                  "memory\r\nwhich contain a 0 in the reel number field will not be sent to the\r\nZVR-K7100.\r\n\r\n"
                  "Do you want to continue?");
}

}  // namespace

// Registers the dialogs of both models, whichever unit is in use, so the choice is made later by
// resource name. In the paired calls false stands for the ZVR-K7100 and true for the ZVR-K5400.
void register_master_dialogs(HINSTANCE module) {
    register_dialog(module, vrax_master_template());
    register_dialog(module, master_template(false));
    register_dialog(module, master_template(true));
    register_dialog(module, fader_template(false));
    register_dialog(module, fader_template(true));
    register_fader_texts(module);
}
