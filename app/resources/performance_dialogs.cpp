// The performance data dialogs LINEAR_ERROR_DIALOG (privileged),
// NON_PRIV_LINEAR_ERROR_DIALOG and NON_PRIV_LINEAR_ERROR_DIALOG_54K (with the
// track lamps), and the System Status dialog SYSTEMSTATUS.
#include "app/resources/registration.h"
#include "app/tests/performance/performance_dialog.h"
#include "app/tests/performance/system_status.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Selects the dialog's name, its height and the controls added to the common ones in
// performance_template.
enum class variant { privileged, k7100, k5400 };

// SS_BLACKFRAME draws just an outline. The control reserves a rectangle and gives it an id;
// whatever appears inside has to be painted by the dialog's code.
control_template black_frame(int id, int x, int y, int cx, int cy) {
    return dlg::control("", id, "STATIC", SS_BLACKFRAME, x, y, cx, cy);
}

// What all three have: the film, reel and footage, the tracks, the counts,
// the meter, the error file, the status line and the buttons.
void add_common_controls(dialog_template& t, int bottom) {
    using namespace performance_id;
    // A reference, so that the controls go into the template itself and not into a copy.
    auto& c = t.controls;
    c.push_back(dlg::ltext("Film:", -1, 8, 6, 24, 8));
    c.push_back(dlg::ltext("N/A", film_title, 34, 6, 160, 8));
    c.push_back(dlg::ltext("Reel:", -1, 8, 20, 24, 8));
    c.push_back(dlg::ltext("00", reel, 34, 20, 20, 8));
    c.push_back(dlg::ltext("Footage:", -1, 60, 20, 32, 8));
    c.push_back(dlg::ltext("0000:00", footage, 94, 20, 40, 8));
    c.push_back(dlg::check_box("P Track", p_track, 8, 36, 50, 10));
    c.push_back(dlg::ltext("Number DCMs:", p_count, 64, 37, 70, 8));
    c.push_back(dlg::check_box("S Track", s_track, 8, 50, 50, 10));
    c.push_back(dlg::ltext("Number DCMs:", s_count, 64, 51, 70, 8));
    // Starts disabled through WS_DISABLED, so the user can't click it, unlike the P and S boxes
    // above.
    c.push_back(dlg::check_box("ACM", acm, 8, 64, 50, 10, WS_DISABLED));
    c.push_back(dlg::push_button("Reset DCM", reset_dcm, 8, 80, 60, 14));
    c.push_back(dlg::push_button("Open Error File", error_file, 74, 80, 70, 14));
    c.push_back(dlg::ltext("Error Output File: no file opened", file_text, 8, 98, 180, 8));
    c.push_back(black_frame(meter, 200, 6, 70, 106));
    // The status line and the buttons are placed from the bottom edge, which lets one function
    // serve both heights. With bottom = 290 the status line is at 256 and the buttons at 272; with
    // 150 they are at 116 and 132, the status line just below the meter frame that ends at 112.
    c.push_back(dlg::ltext("", status, 8, bottom - 34, 262, 10));
    c.push_back(dlg::def_push_button("Start Poll", start_poll, 40, bottom - 18, 60, 14));
    c.push_back(dlg::push_button("Exit", exit_button, 110, bottom - 18, 60, 14));
    c.push_back(dlg::push_button("Help", help, 180, bottom - 18, 60, 14));
}

// Adds two rows of three lamps at the height of the P and S count texts. The lamps are empty texts
// with their own ids, so nothing shows in them until the dialog's code acts on them.
void add_lamps(dialog_template& t) {
    using namespace performance_id;
    auto& c = t.controls;
    c.push_back(dlg::ltext("P", -1, 150, 37, 8, 8));
    c.push_back(dlg::ltext("S", -1, 150, 51, 8, 8));
    // The P row gets lamp_first + 0 to 2 and the S row lamp_first + 3 to 5, so the six ids must be
    // consecutive. The x positions are 160, 172 and 184; the last lamp ends at 192, short of the
    // meter frame at 200.
    for (int i = 0; i < 3; ++i) {
        c.push_back(dlg::ltext("", lamp_first + i, 160 + 12 * i, 37, 8, 8));
        c.push_back(dlg::ltext("", lamp_first + 3 + i, 160 + 12 * i, 51, 8, 8));
    }
}

dialog_template performance_template(variant v) {
    using namespace performance_id;
    // The last branch catches whatever is neither privileged nor k7100, so a new variant would
    // silently get the 54K name unless it is added here.
    const char* name = v == variant::privileged ? linear_error_dialog_name
                       : v == variant::k7100    ? non_priv_linear_error_dialog_name
                                                : non_priv_linear_error_dialog_54k_name;
    // The extra 140 units of the privileged dialog hold the two output choices and the graph
    // frame, which ends at 138 + 112 = 250, above the status line at 256.
    int bottom = v == variant::privileged ? 290 : 150;
    dialog_template t = modal_dialog(name, performance_caption, 284, bottom);
    add_common_controls(t, bottom);
    // The privileged dialog returns from inside this block, so it has neither the raw_data button
    // nor the lamps. Code shared by the variants must allow for these controls being absent, and
    // for the radios and the graph being absent in the other two.
    if (v == variant::privileged) {
        t.controls.push_back(dlg::radio_button("Output DCM/ACM data only", dcm_acm_only, 8, 112, 180, 10));
        t.controls.push_back(
            dlg::radio_button("Output all data retrieved from the ZVR-7100", all_data, 8, 124, 180, 10));
        t.controls.push_back(black_frame(graph, 5, 138, 274, 112));  // the film strip picture's 477 x 178 pixels
        return t;
    }
    // With BS_OWNERDRAW Windows paints nothing itself: the dialog receives WM_DRAWITEM and has to
    // draw the button.
    t.controls.push_back(dlg::control("", raw_data, "BUTTON", BS_OWNERDRAW, 262, 118, 10, 8));
    if (v == variant::k5400) add_lamps(t);
    return t;
}

// Stacks the texts downwards from y, ten units per row. y is the function's own copy, so moving it
// on leaves the caller's value alone. Id and label travel as a pair, so rows can be reordered
// freely.
void add_text_column(dialog_template& t, const std::vector<std::pair<const char*, int>>& texts, int x, int y) {
    for (const auto& [text, id] : texts) {
        t.controls.push_back(dlg::ltext(text, id, x, y, 150, 8));
        y += 10;
    }
}

dialog_template system_status_template() {
    using namespace status_id;
    dialog_template t = modal_dialog("SYSTEMSTATUS", "System Status", 330, 236);
    t.controls.push_back(dlg::group_box("System Information", -1, 6, 4, 158, 142));
    // Thirteen rows starting at 14 put the last one at 134 to 142, inside the group box that ends
    // at 146. A further row needs a taller box, and the "System status" group at 148 moved down.
    // The labels double as initial contents, with blanks where the date and time digits belong.
    add_text_column(t,
                    {{"ZVR Serial Number:", serial_number},
                     {"ZVR Software Version:", software_version},
                     {"Hours ZVR on:", hours_on},
                     {"Hours VRAX reproduced:", hours_vrax},
                     {"Hours Film running:", hours_film},
                     {"ZVR System Status:", system_state},
                     {"Current Date:  /  /  ", pc_date},
                     {"Current Time:   :     ", pc_time},
                     {"ZVR Current Date:  /  /  ", processor_date},
                     {"ZVR Current Time:   :     ", processor_time},
                     {"VRAX Fader Automation:", fader_automation},
                     {"Remote Fader Control:", remote_fader},
                     {"Headphone Pos:", headphone}},
                    10, 14);
    t.controls.push_back(dlg::group_box("Film Information", -1, 168, 4, 156, 84));
    add_text_column(t,
                    {{"Film Name:", film_title},
                     {"Reel Number:", film_reel},
                     {"Film Footage:", film_footage},
                     {"Film Date:", film_date},
                     {"Film Version:", film_version},
                     {"Recorder Serial:", recorder_serial},
                     {"Film Comments:", film_comments}},
                    172, 14);
    t.controls.push_back(dlg::group_box("System status", -1, 6, 148, 318, 64));
    // Each box carries its id as an offset from status_box_first. The offsets jump from 5 to 27,
    // so an id can't be worked out from the position in this list; keep the pairs intact when
    // reordering.
    const std::vector<std::pair<const char*, int>> boxes{
        {"LED in reader unit has failed", status_box_first},
        {"Power for reader unit has failed", status_box_first + 1},
        {"Presence of CCD signal", status_box_first + 2},
        {"V_Lock", status_box_first + 3},
        {"PLL_Lock", status_box_first + 4},
        {"Cooling fan in decoder has failed", status_box_first + 5},
        {"48 Volt Phantom power (Mic #1 config)", status_box_first + 27},
        {"48 Volt Phantom power (Mic #2 config)", status_box_first + 28}};
    // Fills two columns of four, top to bottom: i = 5 gives column 1, row 1, which is x = 168 and
    // y = 170. The position depends on the order of the list alone, not on the id.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        t.controls.push_back(dlg::check_box(boxes[i].first, boxes[i].second, 10 + 158 * static_cast<int>(i / 4),
                                            158 + 12 * static_cast<int>(i % 4), 150, 10));
    t.controls.push_back(dlg::push_button("Collect New System Status", collect, 168, 94, 156, 14));
    t.controls.push_back(dlg::def_push_button("OK", IDOK, 90, 216, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 180, 216, 60, 14));
    return t;
}

}  // namespace

void register_performance_dialogs(HINSTANCE module) {
    // A variant missing from this list would compile but never be registered, and its dialog could
    // not be found by name.
    for (variant v : {variant::privileged, variant::k7100, variant::k5400})
        register_dialog(module, performance_template(v));
    register_dialog(module, system_status_template());
}
