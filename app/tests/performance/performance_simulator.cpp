// The training simulator of the performance data dialogs: a film that moves
// four frames a step and error values drawn from the C run-time's generator.
// The non-privileged dialog shows DCMs in bursts of two seconds; the
// privileged one spreads the error classes more evenly.
#include "app/tests/performance/performance_record.h"
#include "platform/kernel/random.h"

namespace {

constexpr win::DWORD step_ms = 185;
constexpr win::DWORD privileged_step_ms = 166;
constexpr win::DWORD burst_ms = 2000;
constexpr int frames_per_step = 4;
constexpr int frames_per_foot = 16;
constexpr int last_foot = 1999;

// A number 0..n-1 from the generator.
int draw(int n) { return win::rand() * n / 32768; }

void set_values(std::array<word, 4>& values, int present) {
    for (int i = 0; i < 4; ++i) values[i] = i < present ? error_value_on : 0;
}

// Bursts: once a DCM comes it stays for two seconds.
void step_track(performance_record& r, int track, std::array<word, 4>& values, word& dcm, win::DWORD now) {
    values.fill(0);
    if (r.burst[track] && now - r.burst_start[track] > burst_ms) r.burst[track] = false;
    int chance = draw(100);
    if (r.burst[track] || chance >= 95) {
        set_values(values, 4);
        dcm = 1;
        if (!r.burst[track]) {
            r.burst[track] = true;
            r.burst_start[track] = now;
        }
        return;
    }
    values[1] = draw(4) != 0 ? error_value_on : 0;
    values[0] = error_value_on;
}

void step_privileged_track(std::array<word, 4>& values, word& dcm) {
    values.fill(0);
    if (draw(12) >= 10) {
        set_values(values, 4);
        dcm = 1;
    } else if (draw(4) != 0) {
        set_values(values, 3);
    } else {
        set_values(values, draw(4) != 0 ? 2 : 1);
    }
}

void move_film(performance_record& r, system_info_record& info) {
    r.frame_counter = static_cast<word>(r.frame_counter + frames_per_step);
    if (r.frame_counter / frames_per_foot > last_foot) r.frame_counter = 0;
    info.feet = static_cast<word>(r.frame_counter / frames_per_foot);
    info.frames = static_cast<word>(r.frame_counter % frames_per_foot);
    info.reel = 1;
}

}  // namespace

bool run_simulator_step(performance_record& r, system_info_record& info, win::DWORD now) {
    win::DWORD every = r.privileged ? privileged_step_ms : step_ms;
    if (now - r.last_step <= every) return false;
    info.p_dcm_flag = 0;
    info.s_dcm_flag = 0;
    if (r.privileged) {
        step_privileged_track(r.first, info.p_dcm_flag);
        step_privileged_track(r.second, info.s_dcm_flag);
    } else {
        step_track(r, 0, r.first, info.p_dcm_flag, now);
        step_track(r, 1, r.second, info.s_dcm_flag, now);
    }
    move_film(r, info);
    r.last_step = now;
    return true;
}
