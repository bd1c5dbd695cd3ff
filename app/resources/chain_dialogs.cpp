// The A-chain and B-chain test templates: ACHAIN_LEVEL_TEST,
// ACHAIN_PHASE_TEST, ACHAIN_CROSS_TEST and ACHAIN_SLIT_LOSS_TEST (one layout:
// PEC input, the test's tolerance groups, its results and verdict, the
// procedure) and BCHAIN_SELF_TEST.
#include <array>
#include <vector>

#include "app/resources/registration.h"
#include "app/tests/chains/achain_tests.h"
#include "app/tests/chains/bchain_self_test.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// ---- A-chain ----------------------------------------------------------------------------

struct tolerance_texts {
    const char* caption;
    // Id of the group's first button. The ids after it belong to the other buttons, so the ranges
    // of two groups must not overlap.
    int first_id;
    // The size is fixed at four because achain_template passes a literal 4 as the button count.
    std::array<const char*, 4> buttons;
};

// One row of the results box: a label, a right-aligned number and its unit.
struct result_texts {
    const char* label;
    // Goes to the number alone. The label and the unit are created with id -1, as nothing has to
    // address them.
    int id;
    const char* unit;
};

// What differs between the A-chain tests. achain_template supplies the rest, so a new test of the
// same shape needs just another entry in achain_layouts.
struct achain_layout {
    const char* name;
    const char* caption;
    // Three groups at most fit. They start at x = 84 and advance by 78, so the third ends at 314
    // of the dialog's 320 units, and a fourth would start at 318.
    std::vector<tolerance_texts> tolerances;
    // Rows start at y = 94 and are 12 apart. A third would still end at 126, inside the box that
    // closes at 128, but a fourth would fall below it.
    std::vector<result_texts> results;
    int verdict_box;
    const char* verdict;
};

// Shared by the left and right groups of the level and slit-loss tests, so a change here alters
// four groups at once.
constexpr std::array<const char*, 4> decibels_0_to_3{"0 dB", "1 dB", "2 dB", "3 dB"};

// The vectors make this table a run-time initialised global. It must not be read from another
// file's static initialiser, which could run before the table is filled.
const achain_layout achain_layouts[] = {
    {achain_level_test_name,
     "A-chain Level Test",
     {{"Left Tolerance", achain_id::level_left_first, decibels_0_to_3},
      {"Right Tolerance", achain_id::level_right_first, decibels_0_to_3}},
     {{"Left level:", achain_id::level_left_result, "dB FS"}, {"Right level:", achain_id::level_right_result, "dB FS"}},
     achain_id::level_verdict,
     "Lt/Rt levels"},
    {achain_phase_test_name,
     "A-chain Phase Difference Test",
     {{"Phase Tolerance", achain_id::phase_first, {"0 degrees", "8 degrees", "16 degrees", "24 degrees"}}},
     {{"Phase difference:", achain_id::phase_result, "degrees"}},
     achain_id::phase_verdict,
     "Lt/Rt phase "},
    {achain_cross_test_name,
     "A-chain Cross-talk Level Test",
     {{"Cross-talk Tolerance", achain_id::cross_talk_first, {"-10 dB", "-20 dB", "-30 dB", "-40 dB"}}},
     {{"Cross-talk:", achain_id::cross_talk_result, "dB"}},
     achain_id::cross_talk_verdict,
     "Cross-talk"},
    {achain_slit_loss_test_name,
     "A-chain Slit-loss EQ Test",
     {{"Reference Frequency", achain_id::reference_frequency_first, {"8 KHz", "10 KHz", "12.5 KHz", "16 KHz"}},
      {"Left Tolerance", achain_id::slit_loss_left_first, decibels_0_to_3},
      {"Right Tolerance", achain_id::slit_loss_right_first, decibels_0_to_3}},
     {{"Left level:", achain_id::slit_loss_left_result, "dB FS"},
      {"Right level:", achain_id::slit_loss_right_result, "dB FS"}},
     achain_id::slit_loss_verdict,
     "Slit-loss EQ"},
};

// Drawn from y = 134 in steps of 9, so the sixth line ends at 187, just above the status line at
// 190. One more line would run into it.
const char* const procedure_steps[] = {
    "Procedure:",
    "1. Select the PEC input of the projector.",
    "2. Set the test tolerances.",
    "3. Thread the A-chain test film.",
    "4. Start the projector.",
    "5. Press Start Test.",
};

// Lays out one A-chain test from its table entry. The PEC column, results box, procedure and
// buttons have fixed places, while the loops place as many tolerance groups and result rows as the
// entry holds.
dialog_template achain_template(const achain_layout& layout) {
    dialog_template t = modal_dialog(layout.name, layout.caption, 320, 214);
    const char* pecs[] = {"PEC #1", "PEC #2"};
    add_radio_column(t, "PEC Input", pecs, 2, achain_id::pec_first, 8, 6, 70);
    // The PEC column ends at x = 78, so the tolerance groups begin 6 units to its right.
    int x = 84;
    for (const tolerance_texts& g : layout.tolerances) {
        add_radio_column(t, g.caption, g.buttons.data(), 4, g.first_id, x, 6, 74);
        x += 78;
    }
    t.controls.push_back(dlg::group_box("Results", -1, 8, 72, 304, 56));
    // Heads the verdict box below it, so the two read as one statement, such as "not in spec" over
    // "Lt/Rt levels".
    t.controls.push_back(dlg::ltext("not in spec", -1, 220, 82, 60, 8));
    int y = 94;
    for (const result_texts& r : layout.results) {
        t.controls.push_back(dlg::ltext(r.label, -1, 14, y, 70, 8));
        t.controls.push_back(dlg::rtext("0", r.id, 86, y, 30, 8));
        t.controls.push_back(dlg::ltext(r.unit, -1, 120, y, 40, 8));
        y += 12;
    }
    // Sits at y = 94, level with the first result row. There is one verdict per test, even where
    // two results are listed.
    t.controls.push_back(dlg::check_box(layout.verdict, layout.verdict_box, 220, 94, 80, 10));
    // The same counter is restarted for the procedure text, below the results box that ends at
    // 128.
    y = 134;
    for (const char* step : procedure_steps) {
        t.controls.push_back(dlg::ltext(step, -1, 8, y, 200, 8));
        y += 9;
    }
    t.controls.push_back(dlg::push_button("Start Test", achain_id::start, 230, 140, 70, 14));
    // Empty in the template but given an id, so that text can be set while the dialog runs. It
    // ends at y = 200, exactly where the Exit and Help row starts.
    t.controls.push_back(dlg::ltext("", achain_id::status, 8, 190, 304, 10));
    t.controls.push_back(dlg::def_push_button("Exit", achain_id::exit_button, 80, 200, 60, 12));
    t.controls.push_back(dlg::push_button("Help", achain_id::help, 180, 200, 60, 12));
    return t;
}

// ---- B-chain ----------------------------------------------------------------------------

const char* const tolerances[] = {"0 dB", "1 dB", "2 dB", "3 dB", "4 dB", "5 dB", "6 dB"};
// The order fixes which id stands for which channel, and result_boxes repeats it twice. Moving a
// channel means moving it in both arrays.
const char* const channels[] = {"Left Channel",  "Left Center Channel", "Center Channel", "Right Center Channel",
                                "Right Channel", "Sub-woofer",          "Left Surround",  "Right Surround"};
// The first eight texts are levels and the next eight frequency responses, both in the order of
// channels. Channel i therefore has its level box at index i and its response box at i + 8: Center
// is 2 and 10.
const char* const result_boxes[] = {
    "Left level out of spec",
    "Left center level out of spec",
    "Center level out of spec",
    "Right Center level out of spec",
    "Right level out of spec",
    "Sub-woofer level out of spec",
    "Left surround level out of spec",
    "Right surround level out of spec",
    "Left freq. response out of spec",
    "Left center freq. response out of spec",
    "Center freq. response out of spec",
    "Right Center freq. response out of spec",
    "Right freq. response out of spec",
    "Sub-woofer freq. response out of spec",
    "Left surround freq. response out of spec",
    "Right surround freq. response out of spec",
};

// Places the low and high frequency halves side by side, with the high one 70 units to the right
// throughout. The captions take id -1, while the bars, the four numbers and the button have ids of
// their own.
void add_footprint_controls(dialog_template& t) {
    using namespace bchain_id;
    t.controls.push_back(dlg::group_box("Footprint", -1, 200, 6, 160, 124));
    t.controls.push_back(dlg::ltext("Low frequency", -1, 206, 18, 60, 8));
    t.controls.push_back(dlg::ltext("High frequency", -1, 276, 18, 60, 8));
    t.controls.push_back(dlg::scroll_bar(low_bar, 220, 30, 10, 60, SBS_VERT));
    t.controls.push_back(dlg::scroll_bar(high_bar, 290, 30, 10, 60, SBS_VERT));
    t.controls.push_back(dlg::ltext("Reference levels used in test:", -1, 206, 94, 150, 8));
    t.controls.push_back(dlg::rtext("0", reference_low, 206, 104, 30, 8));
    t.controls.push_back(dlg::rtext("0", reference_high, 276, 104, 30, 8));
    t.controls.push_back(dlg::ltext("Actual levels recorded:", -1, 206, 112, 150, 8));
    t.controls.push_back(dlg::rtext("0", actual_low, 206, 120, 30, 8));
    t.controls.push_back(dlg::rtext("0", actual_high, 276, 120, 30, 8));
    // Stands at y = 134, just under the group box, which ends at 130.
    t.controls.push_back(dlg::push_button("Set New Reference", set_reference, 200, 134, 80, 14));
}

dialog_template bchain_template() {
    using namespace bchain_id;
    dialog_template t = modal_dialog(bchain_self_test_name, "B-chain Self-test", 368, 300);
    // The 7 here and the 8 below must match the lengths of tolerances and channels, since the
    // arrays are passed without their size.
    add_radio_column(t, "Test Tolerance", tolerances, 7, tolerance_first, 8, 6, 60);
    add_radio_column(t, "Channel", channels, 8, channel_first, 74, 6, 120);
    add_footprint_controls(t);
    t.controls.push_back(dlg::group_box("Theater Diagnostics", -1, 8, 112, 186, 34));
    // A radio button, not a push button, although its text names an action.
    t.controls.push_back(dlg::radio_button("Start Self-test", start, 14, 126, 80, 10));
    t.controls.push_back(dlg::check_box("Clear Reference", clear_reference, 104, 126, 84, 10));
    t.controls.push_back(dlg::group_box("Results", -1, 8, 152, 352, 104));
    // Fills two columns of eight, levels on the left and responses on the right. For i = 9, i / 8
    // = 1 and i % 8 = 1 give x = 188 and y = 175. The bound must equal the number of texts in
    // result_boxes.
    for (int i = 0; i < 16; ++i)
        t.controls.push_back(dlg::check_box(result_boxes[i], result_first + i, 14 + 174 * (i / 8), 164 + 11 * (i % 8),
                                            168, 10));
    t.controls.push_back(dlg::ltext("", status, 8, 262, 352, 10));
    t.controls.push_back(dlg::def_push_button("Exit", exit_button, 100, 280, 60, 14));
    t.controls.push_back(dlg::push_button("Help", help, 210, 280, 60, 14));
    return t;
}

}  // namespace

void register_chain_dialogs(HINSTANCE module) {
    // The loop follows the table, so an added layout is registered without a change here.
    for (const achain_layout& layout : achain_layouts) register_dialog(module, achain_template(layout));
    register_dialog(module, bchain_template());
}
