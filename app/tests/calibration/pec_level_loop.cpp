// The PEC level calibration's polling loop, run inside command 102: captures
// from the processor with the gain sends and Auto Calibrate's bisection
// served between them, or the training simulator's steps.
#include <cmath>
#include <cstdlib>

#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/strip/mutes.h"
#include "app/tests/calibration/pec_level_calibration.h"
#include "app/tests/scope/oscope_poll.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;
using namespace pec_level_parts;

namespace {

// Runs the level calibration as one loop that goes on until the record's polling flag clears. Each
// turn makes one pass, for the processor or for the simulator, and then pumps messages, so dialog
// input is handled between passes. Flags in the shared record ask for gain sends, PEC switches and
// mutes, and the passes serve them between captures. Auto Calibrate halves the range between two
// gain bounds, judging each gain by the peak shown after it took effect. The record must exist for
// as long as the loop runs.
constexpr int settle_ms = 100, poll_gap_ms = 5, auto_step_ms = 2000;
constexpr int simulated_step_ms = 1000, simulated_poll_ms = 200;
constexpr UINT auto_enable_timer = 601;
constexpr int end_of_mode_firmware = 297;
// The simulator's Auto target: the meter's position of the calibration peak.
constexpr int simulated_target_index = 31;

pec_calibration_record& r() { return *pec_calibration(); }
input_calibration_record& calibration() { return *g_input_calibration; }
// The mask keeps the index at 0 or 1, whatever the stored projector is.
pec_calibration_block& block() { return calibration().pec[calibration().selected_projector & 1]; }

// Unsigned subtraction keeps the result right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
// gives 32 ms.
std::int32_t since(DWORD tick) { return static_cast<std::int32_t>(get_tick_count() - tick); }

void reset_capture() {
    calibration().oscope_state = {0, 0, 0, 0};
    r().packet_start = 0;
    r().full_redraw = 1;
}

void end_auto(HWND dialog) {
    r().auto_running = 0;
    r().auto_first_pass = 0;
    set_dlg_item_text(dialog, pec_level::auto_calibrate, "Auto Calibrate");
}

// On Auto's first pass both channels are sent, so that both start from known gains. Otherwise one
// channel goes out, and auto_channel names it for sends by hand too; Auto Calibrate is then
// disabled and a one-second timer is started.
void serve_gain_send(HWND dialog) {
    reset_capture();
    if (r().auto_running && r().auto_first_pass) {
        for (int channel = 0; channel < 2; ++channel) {
            set_level_calibration(dialog, r().send_busy, r().send_pending, channel, r().t_send, true, false);
            show_gain(dialog, channel);
        }
        return;
    }
    set_level_calibration(dialog, r().send_busy, r().send_pending, r().auto_channel, r().t_send, false, false);
    enable_window(get_dlg_item(dialog, pec_level::auto_calibrate), FALSE);
    set_timer(dialog, auto_enable_timer, 1000, nullptr);
}

void capture_step(HWND dialog) {
    // processor_pass returns at once while in_poll is set, so a pass entered during the poll
    // cannot start a second one.
    if (since(r().t_poll) > poll_gap_ms) {
        r().in_poll = 1;
        poll_oscope_data(dialog, r());
        r().in_poll = 0;
    }
    // Tested after the poll, so Auto ends on the newest peaks, and only when both channels show 13
    // together.
    if (r().auto_running && r().shown_peak[0] == calibration_peak && r().shown_peak[1] == calibration_peak)
        end_auto(dialog);
    if (r().pec_switch_pending) switch_pec_input(dialog, false);
    if (r().mute_pending) {
        r().mute_pending = 0;
        toggle_master_mute(g_main_dialog);
        show_mute_text(dialog);
    }
}

// One bisection step of each channel's gain toward the calibration peak.
void auto_step(HWND dialog) {
    // With bounds 0 and 200 and gain 100, a peak of 9 is too low: the lower bound becomes 100 and
    // the next gain 150. A channel already at 13 keeps its gain and is sent again.
    for (int channel = 0; channel < 2; ++channel) {
        word& gain = block().gain[channel];
        // The first pass sends the gains unchanged, because the peaks shown so far may not belong
        // to them.
        if (!r().auto_first_pass) {
            if (r().shown_peak[channel] < calibration_peak) r().lower_bound[channel] = gain;
            if (r().shown_peak[channel] > calibration_peak) r().upper_bound[channel] = gain;
            if (r().shown_peak[channel] != calibration_peak)
                gain = static_cast<word>((r().upper_bound[channel] + r().lower_bound[channel]) / 2);
        }
        // A gain beyond gain_max is shown but not sent.
        if (std::abs(gain) <= r().gain_max)
            set_level_calibration(dialog, r().send_busy, r().send_pending, channel, r().t_send, true, false);
        show_gain(dialog, channel);
    }
    // Restarting both clocks gives the new gains more than two seconds of captures before they are
    // judged.
    r().t_step = r().t_poll = get_tick_count();
    r().auto_first_pass = 0;
}

void processor_pass(HWND dialog) {
    // Nothing is done until 100 ms after the last send and 5 ms after the last poll. A pending
    // send then goes first, and captures fill the time between Auto steps.
    if (r().in_poll || since(r().t_send) < settle_ms || since(r().t_poll) < poll_gap_ms) return;
    if (r().send_pending)
        serve_gain_send(dialog);
    else if (!r().auto_running || since(r().t_step) <= auto_step_ms)
        capture_step(dialog);
    else
        auto_step(dialog);
}

// The simulator's bisection: one channel after the other, on the meter's
// position of the shown peak.
void simulated_auto_step(HWND dialog) {
    int channel = r().auto_channel & 1;
    // A peak of 0 has no logarithm, so it counts as 1, which gives position 0.
    int v = r().shown_peak[channel] == 0 ? 1 : r().shown_peak[channel];
    // Maps peaks 1 to 127 onto positions 0 to 60 on a log scale. Peak 13 gives 31.77, cut to 31;
    // 12 gives 30 and 14 gives 32, so 13 alone meets the target.
    int index = static_cast<int>(std::log10(v) * 60.0 / std::log10(127.0));
    if (index == simulated_target_index) {
        if (++r().sim_channels_done >= 2) {
            r().auto_channel = 0;
            end_auto(dialog);
        } else {
            // The second channel starts with the full gain range. t_step is left alone, so its
            // first step can follow on the next pass.
            r().auto_channel = 1;
            r().sim_upper = r().gain_max;
            r().sim_lower = r().gain_min;
        }
        return;
    }
    word& gain = block().gain[channel];
    if (index > simulated_target_index) r().sim_upper = gain;
    if (index < simulated_target_index) r().sim_lower = gain;
    gain = static_cast<word>((r().sim_upper + r().sim_lower) / 2);
    // simulator_pass tests this flag right after the step, so the new gain is applied in the same
    // pass.
    r().send_pending = 1;
    r().t_step = get_tick_count();
    show_gain(dialog, 0);
    show_gain(dialog, 1);
}

// After a due Auto step, a pass does one thing: send, switch, capture or rest. The extra
// millisecond in the rest carries it past the strict comparison: 150 ms after a capture it waits
// 51.
void simulator_pass(HWND dialog) {
    if (r().auto_running && since(r().t_step) > simulated_step_ms) simulated_auto_step(dialog);
    if (r().send_pending)
        set_level_calibration(dialog, r().send_busy, r().send_pending, r().auto_channel, r().t_send, r().auto_running,
                              true);
    else if (r().pec_switch_pending)
        switch_pec_input(dialog, true);
    else if (since(r().t_poll) > simulated_poll_ms)
        poll_oscope_simulated(dialog, r());
    else  // nothing is due before the next capture step: rest until it, pumping
        wait_ms(static_cast<DWORD>(simulated_poll_ms - since(r().t_poll)) + 1, true);
}

}  // namespace

namespace pec_level_parts {

void run_polling_loop(HWND dialog) {
    if (!r().loop_ended) return;  // a loop runs already and carries on
    reset_capture();
    // Must follow reset_capture, which clears the whole state array.
    calibration().oscope_state[1] = 10;
    r().shown_peak = r().pending_peak = r().new_peak = {0, 0};
    r().t_poll = get_tick_count();
    r().loop_ended = 0;
    // Read once, so the loop keeps to one kind of pass even if the port changes meanwhile.
    bool online = g_port->port_id != -1;
    while (r().polling) {
        if (online)
            processor_pass(dialog);
        else
            simulator_pass(dialog);
        CHECK_MESSAGE();
        MOVE_CURSOR();
    }
    r().loop_ended = 1;
    if (online && g_firmware_number >= end_of_mode_firmware) {
        g_oscope_end_status = main_link(END_OSCOPE_MODE, static_cast<std::int16_t>(calibration().selected_projector),
                                        std::int16_t{0});
        if (g_oscope_end_status != 3) message_box(get_focus(), "Error ending Oscope", "TEST", MB_OK);
    }
}

}  // namespace pec_level_parts
