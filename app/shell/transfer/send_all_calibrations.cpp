// Send-all rows for the inputs: the microphone modes, every input
// calibration gain (limited to what firmware before 2.30 takes, with a
// report of what was changed), the PEC slit-loss equalisers and the VRAX
// subwoofer offset.
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/send_all_rows.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

using namespace win;

namespace send_all {

namespace {

constexpr word out_of_range = 21;
constexpr word largest_old_pec_gain = 50;  // tenths of a dB, firmware before 2.30

// One calibration kind and the sub-indexes it is sent with.
struct calibration_kind {
    // The first calls entries of sub_indexes are used and the rest is filler: the row {2,
    // pec_text, 2, {0, 1}} sends sub-index 0 and then 1, while {0, aux_text, 1, {3, 0}} sends 3
    // alone.
    word kind;
    const char* text;
    int calls;
    std::array<word, 2> sub_indexes;
};

constexpr const char* aux_text = "Setting AUX1 and AUX2 Subwoofer channel input calibrations...";
constexpr const char* pec_text = "Setting PEC Lt and Rt input calibrations...";
constexpr const char* non_sync_text = "Setting Non-sync left and right input calibrations...";
constexpr const char* microphone_text = "Setting microphone #1 input calibration...";

constexpr calibration_kind calibration_kinds[] = {
    {0, aux_text, 1, {3, 0}},        {1, aux_text, 1, {3, 0}},      {2, pec_text, 2, {0, 1}},
    {3, pec_text, 2, {0, 1}},        {4, non_sync_text, 1, {0, 0}}, {5, microphone_text, 1, {0, 0}},
    {6, microphone_text, 1, {0, 0}},
};
// Counted from the front of calibration_kinds, so the two AUX rows must stay first in that table.
constexpr int kinds_elsewhere = 2;  // the AUX inputs only, but on the ZVR-K7100

// Also guards an index: limit_pec_gain uses kind - 2 to pick pec[0] or pec[1], which fits kinds 2
// and 3 only.
bool is_pec_kind(word kind) { return kind == 2 || kind == 3; }

// Appends to the change report, never past its end.
[[gnu::format(printf, 2, 3)]] void report(send_work_buffer& work, const char* format, ...) {
    // The text's own terminator marks where to append, so no length is kept. That needs a report
    // that starts empty, which the zero-filling GHND allocation of the work buffer provides.
    std::size_t used = std::strlen(work.report.data());
    // With room left for the terminator alone, the new text is dropped; otherwise vsnprintf gets
    // the remaining size and cuts what does not fit.
    if (used + 1 >= work.report.size()) return;
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(work.report.data() + used, work.report.size() - used, format, args);
    va_end(args);
}

// Firmware before 2.30 takes PEC gains of -5.0 to +5.0 dB only.
void limit_pec_gain(send_work_buffer& work, word kind, word side) {
    // The version is held times 100: 2.29 is 229 and gets limited, 2.30 is 230 and returns here.
    if (!is_pec_kind(kind) || firmware() >= 230) return;
    // A reference into the live record, so the limited gain stays there after the sending.
    word& gain = g_input_calibration->pec[kind - 2].gain[side];
    if (gain >= -largest_old_pec_gain && gain <= largest_old_pec_gain) return;
    // gain_changed keeps this heading to one appearance, however many gains are limited in the
    // run.
    if (!work.gain_changed) report(work, "Sending data to pre-version 2.30 firmware\n\n");
    work.gain_changed = 1;
    // People count PECs from 1, so kind 2 is shown as PEC 1 and kind 3 as PEC 2.
    report(work, "%s channel input calibration gain for PEC %d changed ", work.side_names[side & 1].data(), kind - 1);
    if (gain > largest_old_pec_gain)
        report(work, "\n  from +%5.1f to +5.0 dB\n\n", gain / 10.0);
    else
        report(work, "\n  from %5.1f dB to -5.0 dB\n\n", gain / 10.0);
    // Overwritten only after the old value has gone into the report: 63 is reported as 6.3 dB and
    // stored as 50, -72 as -7.2 dB and stored as -50.
    gain = gain > 0 ? largest_old_pec_gain : static_cast<word>(-largest_old_pec_gain);
}

void show_change_report(const send_run& run) {
    send_work_buffer& work = *run.work;
    // An empty report means that no gain was limited, so no box appears.
    if (!work.report[0]) return;
    report(work, "Changes necessary due to ZVR-7100 firmware version %5.2f ", firmware() / 100.0);
    report(work, "limitations (i.e., gain ranges from -5.0 dB to +5.0 dB)\n\n");
    message_box(run.dialog, work.report.data(), "Parameters Changed", MB_OK);
}

// The calibration record's kind and sub-index words select what
// set_input_calibration sends; they are put back afterwards.
class saved_calibration_choice {
public:
    saved_calibration_choice() : kind_(g_input_calibration->kind), sub_index_(g_input_calibration->sub_index) {}
    // Restoring in the destructor also covers the early return of send_input_calibrations when a
    // kind fails.
    ~saved_calibration_choice() {
        g_input_calibration->kind = kind_;
        g_input_calibration->sub_index = sub_index_;
    }
    // A copy would write the saved words back a second time, at the end of its own life.
    saved_calibration_choice(const saved_calibration_choice&) = delete;
    saved_calibration_choice& operator=(const saved_calibration_choice&) = delete;

private:
    word kind_, sub_index_;
};

bool send_calibration_kind(send_run& run, const calibration_kind& k) {
    show_step_text(run, k.text);
    for (int call = 0; call < k.calls; ++call) {
        word sub_index = k.sub_indexes[static_cast<std::size_t>(call)];
        // set_input_calibration takes no arguments, so both selecting words, and any limit on the
        // gain, must be in the record before it is called.
        g_input_calibration->kind = k.kind;
        g_input_calibration->sub_index = sub_index;
        limit_pec_gain(*run.work, k.kind, sub_index);
        // On failure require has already shown the box and posted the end of the dialog; the false
        // only has to travel up to run_rows.
        if (!require(run, set_input_calibration(), "Error calibrating A-chain")) return false;
        send_step(run);
    }
    return true;
}

}  // namespace

bool send_microphone_inputs(send_run& run) {
    // True tells run_rows to go on to the next row, so a row that does not apply to the model
    // returns it without sending.
    if (!is_k7100()) return true;
    show_step_text(run, "Setting microphone input configurations...");
    for (word k = 0; k < 2; ++k) {
        const microphone_calibration_block& m = g_input_calibration->microphone[k];
        main_link(SET_MICROPHONE_INPUT, k, m.mode, m.phantom_power);
        send_step(run);
    }
    return true;
}

bool send_input_calibrations(send_run& run) {
    saved_calibration_choice choice;
    int kinds = is_k7100() ? static_cast<int>(std::size(calibration_kinds)) : kinds_elsewhere;
    for (int i = 0; i < kinds; ++i)
        if (!send_calibration_kind(run, calibration_kinds[i])) return false;
    // Placed after the loop so that one box covers the changes to both PECs and both sides.
    show_change_report(run);
    return true;
}

bool send_slit_loss(send_run& run) {
    if (!is_k7100()) return true;
    show_step_text(run, "Setting PEC slit-loss EQ adjustments...");
    for (word projector = 0; projector < 2; ++projector) {
        for (word side = 0; side < 2; ++side) {
            word value = g_input_calibration->pec[projector].slit_loss[side];
            // An out-of-range reply is reported and the loop goes on to the next value; unlike
            // require, it does not stop the sending. Projector 1, side 0 is shown as channel 1 on
            // PEC 2.
            if (main_link(SET_SLIT_LOSS_EQ, projector, side, value) == out_of_range) {
                char text[80];
                std::snprintf(text, sizeof text, "Slit-loss EQ for channel: %d on PEC %d is out of range", side + 1,
                              projector + 1);
                message_box(g_main_dialog, text, " Error downloading Slit-Loss EQ", MB_OK);
            }
            send_step(run);
        }
    }
    return true;
}

bool send_sub_woofer_offset(send_run& run) {
    show_step_text(run, "Setting VRAX sub-woofer gain offset...");
    main_link(SET_VRAX_SUB_WOOFER_OFFSET, g_input_calibration->vrax_sub_offset);
    send_step(run);
    return true;
}

}  // namespace send_all
