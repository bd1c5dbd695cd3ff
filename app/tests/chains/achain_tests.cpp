// The A-chain test family: one dialog procedure driven by a row of the test
// table (test code, tolerance groups, results, verdict bit and texts), behind
// the four procedure names.
//
// The results and the verdict are read one second after Start, from the
// projector the test was started on: while a test is underway the projector
// stays as it is. A read that fails keeps its failure text in the status
// line; the stored results and verdict are shown beside it.
#include "app/tests/chains/achain_tests.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/tests/dialog_controls.h"
#include "app/tests/dialog_work.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

using namespace achain_id;

// Drives four self-test dialogs from four constant table rows, so the procedures differ only in
// the row they pass. Opening a dialog shows stored values and arms a timer whose first tick reads
// the processor's last results. Start sends the test code and arms the same timer again, and
// results_due then reads, shows the outcome and frees the Start button. Tolerance choices are
// stored at once and sent if the port is open. The dialog's state is in g_work, while tolerances
// and results are in the shared calibration record under the chosen projector.
constexpr word accepted = 3;
constexpr word read_answered = 2;
constexpr word not_available = 7;
constexpr word link_failed = -1;
constexpr word kind_pec_first = 2;
constexpr int buttons_per_group = 4;
constexpr int phase_index = 2;
constexpr int shown_phase = -1;  // a result field that shows the phase value last read
constexpr win::UINT results_after_ms = 1000;

// A row of four buttons with consecutive ids, starting at first_id; a button's offset from 0 to 3
// is the tolerance value it stores.
struct tolerance_group {
    int first_id;
    int index;            // the tolerance word the group sets
    int also_index = -1;  // a second word it sets the same, or -1
};

struct result_field {
    int id;
    int result;  // result word, or shown_phase
};

struct status_bit {
    int byte;  // of the status bytes from 22
    std::uint8_t mask;
};

// One row of the test table. The dialog code reads what differs between tests from here, and only
// the phase test has branches of its own.
struct achain_test {
    word code;
    std::vector<tolerance_group> tolerances;
    std::vector<result_field> results;
    status_bit verdict;
    int verdict_box;
    const char* out_of_spec;
    const char* in_spec;
    win::UINT first_timer_ms;
    int help_context;
};

const achain_test level_test{0,
                             {{level_left_first, 0}, {level_right_first, 1}},
                             {{level_left_result, 0}, {level_right_result, 1}},
                             {0, 0x40},
                             level_verdict,
                             " PEC inputs are out of calibration...",
                             " PEC inputs are calibrated...",
                             100,
                             48};
// Its result field shows the work record's copy of the phase rather than a stored result word, and
// its first read comes after 1000 ms instead of 100.
const achain_test phase_test{1,
                             {{phase_first, 2}},
                             {{phase_result, shown_phase}},
                             {0, 0x80},
                             phase_verdict,
                             " Lt and Rt signals are out of phase...",
                             " Lt and Rt signals are in phase...",
                             1000,
                             49};
// One button row sets tolerance words 3 and 4 together, so they stay equal when chosen here.
const achain_test cross_talk_test{2,
                                  {{cross_talk_first, 3, 4}},
                                  {{cross_talk_result, 3}},
                                  {1, 0x04},
                                  cross_talk_verdict,
                                  " Cross-talk is not within specifications...",
                                  " Cross-talk is within specifications...",
                                  100,
                                  50};
const achain_test slit_loss_test{4,
                                 {{reference_frequency_first, 6}, {slit_loss_left_first, 7}, {slit_loss_right_first, 8}},
                                 {{slit_loss_left_result, 7}, {slit_loss_right_result, 8}},
                                 {1, 0x01},
                                 slit_loss_verdict,
                                 " Slit-loss EQ is not in specifications...",
                                 " Slit-loss EQ is in specifications...",
                                 100,
                                 51};

struct achain_work {
    const achain_test* test;
    word projector;     // 0 or 1
    word shown_phase;   // the phase value last read
    bool testing;       // from Start until the results are read
};

dialog_work<achain_work> g_work;

// Follows the projector chosen in this dialog, which can differ from the calibration record's
// selected_projector.
pec_calibration_block& pec() { return g_input_calibration->pec[g_work->projector]; }

bool is_phase_test() { return g_work->test->code == phase_test.code; }

// ---- Showing --------------------------------------------------------------------------

void mark_tolerances(win::HWND dialog) {
    for (const tolerance_group& g : g_work->test->tolerances)
        check_one_of(dialog, g.first_id, buttons_per_group, pec().tolerance[g.index]);
}

void show_results(win::HWND dialog) {
    for (const result_field& r : g_work->test->results)
        show_number(dialog, r.id, "%4d", r.result == shown_phase ? g_work->shown_phase : pec().result[r.result]);
}

// A set bit means out of specification. The cross-talk row, for example, tests mask 0x04 in status
// byte 1. Without with_text the box is updated but the status line keeps its message.
void show_verdict(win::HWND dialog, bool with_text) {
    const achain_test& t = *g_work->test;
    bool out = (g_system_info->status[t.verdict.byte] & t.verdict.mask) != 0;
    check_item(dialog, t.verdict_box, out);
    if (with_text) win::set_dlg_item_text(dialog, status, out ? t.out_of_spec : t.in_spec);
}

void refresh(win::HWND dialog, bool with_text = true) {
    check_one_of(dialog, pec_first, 2, g_work->projector);
    mark_tolerances(dialog);
    show_results(dialog);
    show_verdict(dialog, with_text);
}

// Sets the record's kind along with the projector, 2 for the first and 3 for the second, so the
// two must be changed together through here.
void select_projector(word projector) {
    g_work->projector = projector;
    g_input_calibration->kind = static_cast<word>(kind_pec_first + projector);
}

// ---- Steps ----------------------------------------------------------------------------

void open_test(win::HWND dialog, const achain_test& test) {
    // Must come first: the calls below find the test through the work record.
    g_work->test = &test;
    // The clamp keeps the projector at 0 or 1, as pec() uses it as an array index without a check.
    select_projector(std::clamp<word>(g_input_calibration->selected_projector, 0, 1));
    g_work->shown_phase = pec().result[phase_index];
    // Without any press of Start, this tick fetches the results of the last test.
    win::set_timer(dialog, achain_results_timer, test.first_timer_ms, nullptr);
    // The phase dialog is left unfilled here; results_due fills it on the first tick.
    if (!is_phase_test()) refresh(dialog);
    win::set_dlg_item_text(dialog, status, " Test results are from previous A-chain self-test...");
}

// Status and results of the projector's last test; false when either read failed.
bool read_results() {
    // Held until the function returns, so it spans both link exchanges.
    dialog_work<achain_work>::wait wait(g_work);
    // Reading the results overwrites the stored phase word. The phase test moves the new value to
    // shown_phase and puts the old one back: with 5 stored and 9 read, the dialog shows 9 and the
    // record keeps 5.
    word kept_phase = pec().result[phase_index];
    // The two calls report success with different codes, 2 and 3. If the first fails the second is
    // not made, and shown_phase keeps its earlier value.
    if (sense_system_status() != read_answered || sense_achain_results(1) != accepted) return false;
    if (is_phase_test()) {
        g_work->shown_phase = pec().result[phase_index];
        pec().result[phase_index] = kept_phase;
    }
    return true;
}

void results_due(win::HWND dialog) {
    // Makes the repeating timer fire once per arming.
    win::kill_timer(dialog, achain_results_timer);
    // Stays true with the port closed, so the stored results are shown with their verdict text and
    // no failure is reported.
    bool read = true;
    if (port_open()) {
        read = read_results();
        if (read) {
            win::set_dlg_item_text(dialog, status, " See test results");
        } else {
            warning_beeps(4);
            win::set_dlg_item_text(dialog, status, " Not able to retrieve test results...try again");
        }
    }
    // Cleared whether or not the read succeeded, so the projector can be changed and the test
    // started again.
    g_work->testing = false;
    win::set_dlg_item_text(dialog, start, "Start Test");
    enable_item(dialog, start, true);
    // A failed read passes false, which leaves the failure text in the status line; after a good
    // one the verdict text takes its place.
    refresh(dialog, read);
}

// Meant for results other than accepted: 7 and -1 have texts of their own, and the rest share the
// last one.
const char* start_failure_text(word result) {
    if (result == not_available) return " Test is currently not available - use front panel menu of ZVR-7100";
    if (result == link_failed) return " Communications failure...try again...";
    return " A-chain self testing is not available";
}

void start_test(win::HWND dialog) {
    win::set_dlg_item_text(dialog, start, "Testing");
    enable_item(dialog, start, false);
    win::set_dlg_item_text(dialog, status, " Testing is underway....please wait");
    // Set before the link call, so a projector button handled during the wait is already refused.
    g_work->testing = true;
    if (port_open()) {
        pec().test_code = g_work->test->code;
        word result = g_work.during_wait(
            [] { return main_link(SET_ACHAIN_CURRENT_SELF_TEST, g_work->projector, g_work->test->code, word{0}); });
        if (result != accepted) {
            warning_beeps(4);
            win::set_dlg_item_text(dialog, status, start_failure_text(result));
        }
    }
    // Armed even when the start was refused or the port is closed, because results_due is what
    // enables the Start button again. Using the same timer id replaces a first read still waiting,
    // so the second counts from here.
    win::set_timer(dialog, achain_results_timer, results_after_ms, nullptr);
}

// The choice is stored and marked as modified before anything is sent, so it stays in the record
// when the port is closed or the download fails.
void choose_tolerance(win::HWND dialog, const tolerance_group& group, int index) {
    pec().tolerance[group.index] = static_cast<word>(index);
    if (group.also_index >= 0) pec().tolerance[group.also_index] = static_cast<word>(index);
    g_modified = 1;
    mark_tolerances(dialog);
    if (!port_open()) return;
    if (g_work.during_wait(set_achain_tolerances) == accepted) {
        win::set_dlg_item_text(dialog, status, " Parameters downloaded to the ZVR-7100 successfully");
    } else {
        warning_beeps(4);
        win::set_dlg_item_text(dialog, status, " Not able to download parameters to the ZVR-7100");
    }
}

// A tolerance button of the dialog's test; false for other ids.
bool tolerance_button(win::HWND dialog, int id) {
    for (const tolerance_group& g : g_work->test->tolerances) {
        // The range is half open: a group starting at id 100 would take 100 to 103 and pass 104 on
        // to the next group.
        if (id < g.first_id || id >= g.first_id + buttons_per_group) continue;
        choose_tolerance(dialog, g, id - g.first_id);
        return true;
    }
    return false;
}

void close_test(win::HWND dialog, int result) {
    // Stopped before the dialog ends, so that no later tick starts a read for a closing dialog.
    win::kill_timer(dialog, achain_results_timer);
    win::end_dialog(dialog, result);
}

void achain_command(win::HWND dialog, int id) {
    // Tolerance ids depend on the test's row, so they are looked up there before the ids shared by
    // all four dialogs.
    if (tolerance_button(dialog, id)) return;
    switch (id) {
    case pec_first:
    case pec_first + 1:
        if (g_work->testing) return;  // the results belong to the projector tested
        select_projector(static_cast<word>(id - pec_first));
        refresh(dialog);
        break;
    case start: start_test(dialog); break;
    case exit_button: close_test(dialog, 1); break;
    case win::IDCANCEL: close_test(dialog, 0); break;
    case help: show_help(dialog, g_work->test->help_context); break;
    default: break;
    }
}

win::BOOL achain_test_proc(const achain_test& test, win::HWND dialog, win::UINT msg, win::WPARAM wParam,
                           win::LPARAM lParam) {
    // The first callback opens the dialog with the given row; the second handles messages through
    // the pointer open_test stored. That pointer stays valid because the rows are constants that
    // live as long as the program.
    return g_work.dispatch(msg, [&] { open_test(dialog, test); }, [&]() -> win::BOOL {
        switch (msg) {
        case win::WM_CTLCOLOR: return grey_dialog_colours(wParam, lParam);
        case win::WM_TIMER:
            // Ticks with another timer id are taken as handled and ignored.
            if (wParam == achain_results_timer) results_due(dialog);
            return win::TRUE;
        case win::WM_CLOSE: close_test(dialog, 0); return win::TRUE;
        case win::WM_COMMAND: achain_command(dialog, static_cast<int>(wParam)); return win::TRUE;
        }
        return win::FALSE;
    });
}

}  // namespace

// This and the three procedures below only bind a table row to a dialog procedure name. They share
// the single g_work, so a change to its handling affects all four tests.
win::BOOL ACHAIN_LEVEL_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return achain_test_proc(level_test, dialog, msg, wParam, lParam);
}

win::BOOL ACHAIN_PHASE_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return achain_test_proc(phase_test, dialog, msg, wParam, lParam);
}

win::BOOL ACHAIN_CROSS_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return achain_test_proc(cross_talk_test, dialog, msg, wParam, lParam);
}

win::BOOL ACHAIN_SLIT_LOSS_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    return achain_test_proc(slit_loss_test, dialog, msg, wParam, lParam);
}
