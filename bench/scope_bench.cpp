// scope_bench: the oscilloscope capture step of the PEC level calibration.
//
// First the analysis of one step alone (the analyser frame's tone band, the
// description of both channels' 61 new samples and their sine fits, the
// peaks), over tones in every band from 200 Hz up: the time per step, goal
// under 2 ms, so that a polling pass is bound by the line and not the fit.
// Then whole steps in real time against the zvrsim program on a
// pseudo-terminal paced at 19200 baud: the wall time of the passes over
// their answers' wire time and the processor's delay before each answer (a
// pseudo-terminal carries the PC's bytes unpaced).
//
//   scope_bench [steps]      (200 if not given)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "app/shell/main_window/busy_guard.h"
#include "app/tests/scope/capture_analysis.h"
#include "app/tests/scope/oscope_poll.h"
#include "bench/logged_zvrsim.h"
#include "bench/stopwatch.h"
#include "platform/user/constants.h"

namespace {

using bench::line_bytes_per_second;
using bench::logged_zvrsim;
using bench::stopwatch;

constexpr int latency_ms = 20;
constexpr int packet = 61;

struct prepared_step {
    std::array<std::uint8_t, scope::analyser_bands> bands{};
    std::vector<std::int16_t> left, right;
};

// A tone in band b on both channels: its analyser frame and a packet of it.
prepared_step step_in_band(int b) {
    prepared_step s;
    s.bands.fill(60);
    s.bands[b] = 10;
    for (int n = 0; n < packet; ++n) {
        double f = scope::band_centre[b] * 1.03;
        s.left.push_back(static_cast<std::int16_t>(std::lround(90 * std::sin(2 * std::numbers::pi * f * n / 44100.0))));
        s.right.push_back(static_cast<std::int16_t>(std::lround(40 * std::sin(2 * std::numbers::pi * f * n / 44100.0 + 1))));
    }
    return s;
}

double analyse(const prepared_step& s) {
    double coarse = scope::coarse_frequency(s.bands, 297);
    double left = scope::fit_frequency(scope::describe_new_samples(s.left, 0), coarse);
    double right = scope::fit_frequency(scope::describe_new_samples(s.right, 0), coarse);
    return left + right + scope::peak_between(s.left, 0, packet) + scope::peak_between(s.right, 0, packet);
}

void time_analysis() {
    std::vector<prepared_step> steps;
    for (int b = 9; b < scope::analyser_bands; ++b) steps.push_back(step_in_band(b));
    constexpr int rounds = 50;
    double worst = 0, total = 0, sink = 0;
    for (const prepared_step& s : steps) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) sink += analyse(s);
        double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
        worst = std::max(worst, each);
        total += each;
    }
    std::printf("analysis of one step (analyser band, two fits, peaks), bands 200 Hz to 20 kHz:\n");
    std::printf("  mean %.3f ms, worst band %.3f ms per step (goal under 2 ms)%s\n",
                1000 * total / steps.size(), 1000 * worst, sink < 0 ? " " : "");
}

win::BOOL quiet_proc(win::HWND, win::UINT message, win::WPARAM, win::LPARAM) { return message == win::WM_INITDIALOG; }

int time_polling(int steps) {
    bench::program_prefix place;
    logged_zvrsim zvrsim({"--unlocked", "--latency", std::to_string(latency_ms), "--verbose", "--tone", "0:1000:40",
                          "--tone", "1:1000:40"});
    if (!bench::start_program(zvrsim.device_path())) {
        std::fprintf(stderr, "scope_bench: cannot start the program on %s\n", zvrsim.device_path().c_str());
        return 1;
    }
    win::HWND dialog = win::create_dialog(g_instance, "PEC_LEVEL_CALIBRATION", g_main_dialog, quiet_proc);
    pec_calibration_record record{};
    stop_poll_and_cycling(g_main_dialog);  // as a modal dialog of the main dialog runs
    zvrsim.take_traffic();
    stopwatch clock;
    for (int i = 0; i < steps; ++i) poll_oscope_data(dialog, record);
    double wall = clock.wall(), cpu = clock.cpu();
    logged_zvrsim::traffic t = zvrsim.take_traffic();
    double wire = static_cast<double>(t.bytes_out) / line_bytes_per_second + t.answers * latency_ms / 1000.0;
    std::printf("polling passes against zvrsim: %d steps, %ld frames, %ld answers (%ld bytes)\n", steps, t.frames,
                t.answers, t.bytes_out);
    std::printf("  answers' wire time and delay %.3f s; wall time %.3f s; wall / wire %.4f\n", wire, wall, wall / wire);
    std::printf("  %.1f ms per step, CPU %.2f%% of one core\n", 1000 * wall / steps, 100 * cpu / wall);
    win::destroy_window(dialog);
    bench::stop_program();
    return t.answers == 2L * steps ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int steps = argc > 1 ? std::atoi(argv[1]) : 200;
    if (steps < 1) {
        std::fprintf(stderr, "usage: scope_bench [steps]\n");
        return 2;
    }
    time_analysis();
    return time_polling(steps);
}
