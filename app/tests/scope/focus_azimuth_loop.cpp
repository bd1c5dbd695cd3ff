// The focus/azimuth dialog's polling loop, run inside command 102: with a
// processor it reads the analyser as fast as the line allows and serves the
// slit-loss sends and PEC switches asked for meanwhile; without one it makes
// random analyser levels and simulated waveform blocks.
#include <algorithm>

#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/records/globals.h"
#include "app/tests/scope/focus_azimuth.h"
#include "app/tests/scope/scope_dialog_parts.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/random.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

using namespace win;
using namespace focus_azimuth_parts;

namespace {

constexpr int settle_ms = 100, dot_ms = 50;
constexpr win::DWORD simulated_frame_ms = 40;  // about an analyser frame's time on the line
constexpr int attenuation_firmware = 297;
constexpr std::int16_t not_in_service = 17;
constexpr std::int16_t simulated_spikes = 2;  // the simulator's sine with spikes on channel 1

input_calibration_record& capture() { return *g_input_calibration; }
rta_dialog_record& r() { return *focus_azimuth(); }

bool passed(DWORD since, int ms) { return static_cast<std::int32_t>(get_tick_count() - since) > ms; }

// The settling after a slit-loss send ends after 100 ms; true while it lasts.
bool settling() {
    if (r().busy && passed(r().t_settle, settle_ms)) {
        r().busy = 0;
        auto& s = capture().oscope_state;
        s[0] = s[2] = s[3] = 0;
    }
    return r().busy != 0;
}

void show_dots(HWND dialog) {
    if (!passed(r().t_dots, dot_ms)) return;
    r().status_text += ".";
    show_status(dialog, r().status_text);
    r().t_dots = get_tick_count();
}

void send_pending_slit_loss(HWND dialog, bool online) {
    r().busy = 1;
    r().slit_pending = 0;
    word saved = capture().sub_index;
    capture().sub_index = r().slit_side;
    word p = capture().selected_projector & 1;
    show_status(dialog, online ? " Adjusting slit-loss in ZVR-7100 - Please stand-by"
                               : " Setting slit-loss...waiting for ZVR-7100 to settle down");
    if (online)
        main_link(SET_SLIT_LOSS_EQ, static_cast<std::int16_t>(p), static_cast<std::int16_t>(r().slit_side),
                  capture().pec[p].slit_loss[r().slit_side & 1]);
    r().t_settle = r().t_dots = get_tick_count();
    capture().sub_index = saved;
}

void switch_pec(HWND dialog, bool online) {
    select_projector(1 - capture().selected_projector);
    if (online) {
        r().busy = 1;
        std::int16_t result = main_link(SET_PEC_INPUT, static_cast<std::int16_t>(capture().selected_projector));
        r().busy = 0;
        if (result == not_in_service) show_status(dialog, " PEC is not in service");
    }
    r().pec_switch_pending = 0;
    capture().oscope_state = {0, 0, 0, 0};
    update_analyser(dialog);
    show_slit_loss(dialog);
}

// One analyser read; false when it failed and the pass ends at once.
bool read_analyser(HWND dialog) {
    r().busy = 1;
    r().last_result = main_link(SENSE_RTA, g_rta_levels->left.data(), g_rta_levels->right.data());
    r().busy = 0;
    if (r().last_result != 3) return false;
    update_analyser(dialog);
    show_status(dialog, " Polling for data...");
    CHECK_MESSAGE();
    return true;
}

// Random levels in every band of both sets: from firmware 2.97 attenuations
// of 0..20 and 0..22 dB, before low levels (the negative draws read as 0).
void random_levels() {
    bool attenuations = g_firmware_number >= attenuation_firmware;
    for (int band = 0; band < rta_band_count; ++band) {
        int first = attenuations ? win::rand() * 21 / 32768 : win::rand() * 7 / 32768 - 3;
        int second = attenuations ? win::rand() * 23 / 32768 : win::rand() * 7 / 32768 - 4;
        g_rta_levels->left[band] = static_cast<std::uint8_t>(std::max(first, 0));
        g_rta_levels->right[band] = static_cast<std::uint8_t>(std::max(second, 0));
    }
}

// The simulator takes about as long as the processor would, so that its
// loop neither spins nor outruns the display.
bool simulated_step(HWND dialog) {
    wait_ms(simulated_frame_ms, true);
    if (!r().polling) return false;
    if (r().rta_phase == 0) {
        r().rta_phase = 1;
        random_levels();
        update_analyser(dialog);
    } else {
        r().rta_phase = 0;
        auto& s = capture().oscope_state;
        if (s[0] >= s[1]) s = {0, 0, 0, 0};
        r().busy = 1;
        std::int16_t result = SENSE_SIMULATED_SIGNAL_DATA(
            simulated_spikes, static_cast<std::int16_t>(capture().selected_projector), s[0], &s[1], &s[2],
            capture().capture_work.data(), capture().samples.data(), capture().pec[capture().selected_projector & 1].gain.data(),
            r().frequency.data());
        r().busy = 0;
        if (result != 3) return false;
        ++s[0];
    }
    show_status(dialog, " Polling for data...");
    CHECK_MESSAGE();
    return true;
}

void end_of_pass() {
    r().last_result = 3;
    CHECK_MESSAGE();
    MOVE_CURSOR();
    if (r().bell) warning_beeps(4);
}

void processor_loop(HWND dialog) {
    while (r().polling || r().busy) {
        CHECK_MESSAGE();
        if (settling()) {
            show_dots(dialog);
            continue;
        }
        if (r().slit_pending)
            send_pending_slit_loss(dialog, true);
        else if (r().pec_switch_pending)
            switch_pec(dialog, true);
        else if (!read_analyser(dialog))
            continue;
        end_of_pass();
    }
    end_analyser_mode();
}

void simulator_loop(HWND dialog) {
    while (r().polling) {
        if (settling()) continue;
        if (r().slit_pending)
            send_pending_slit_loss(dialog, false);
        else if (r().pec_switch_pending)
            switch_pec(dialog, false);
        else if (!simulated_step(dialog))
            continue;
        end_of_pass();
    }
}

}  // namespace

namespace focus_azimuth_parts {

void run_polling_loop(HWND dialog) {
    if (!r().loop_ended) return;  // a loop runs already and carries on
    auto& s = capture().oscope_state;
    s = {0, 10, 0, 0};
    r().rta_phase = 0;
    r().loop_ended = 0;
    if (port_open())
        processor_loop(dialog);
    else
        simulator_loop(dialog);
    r().loop_ended = 1;
    set_dlg_item_text(dialog, focus_id::start, "Enable (Start) RTA/O-scope");
    show_status(dialog, " Use the START button to start polling");
    for (int id : {focus_id::exit, focus_id::help, focus_id::xy_chart}) enable_window(get_dlg_item(dialog, id), TRUE);
}

}  // namespace focus_azimuth_parts
