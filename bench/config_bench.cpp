// config_bench: the two bulk exchanges of a connect, in real time, against
// the zvrsim program on a pseudo-terminal paced at 19200 baud: retrieving
// every setting (INIT_DIALOG) and sending every setting (INIT_FIRMWARE_DIALOG),
// each run as the connect runs it, from the main dialog.
//
// For each it prints the wall time over what the exchange must take: the
// wire time of the answers (a pseudo-terminal carries the PC's frames at
// once), the waits the dialog itself holds (its start timer, its end pause),
// and the processor's delay before each answer. The goal is 1.02 or less. And
// the CPU the program used meanwhile, as a share of one core: nearly all of
// that time is spent waiting on the line.
//
//   config_bench [latency ms]   (zvrsim's answer delay; 20 if not given)
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/resources/resources.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/main_window/main_dialog.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/init_globals.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/retrieve_all.h"
#include "app/shell/transfer/send_all.h"
#include "bench/logged_zvrsim.h"
#include "bench/stopwatch.h"
#include "devlink/devlink.h"
#include "platform/comm/comm.h"
#include "platform/kernel/profile.h"
#include "platform/testing/driver.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "test/devlink/zvrsim_process.h"

namespace {

using bench::line_bytes_per_second;
using bench::logged_zvrsim;
using bench::start_program;
using bench::stopwatch;

struct phase {
    const char* name;
    const char* template_name;
    win::DLGPROC procedure;
    double own_waits;  // the dialog's start timer and end pause, seconds
};

// Runs one progress dialog from the main dialog as the connect does, with
// the busy flag held, and prints its figures. False when it failed.
bool run_phase(const phase& p, logged_zvrsim& zvrsim, int latency_ms) {
    g_idle = 0;
    stopwatch clock;
    int result = win::dialog_box(g_instance, p.template_name, g_main_dialog, p.procedure);
    double wall = clock.wall(), cpu = clock.cpu();
    g_idle = 1;
    logged_zvrsim::traffic t = zvrsim.take_traffic();
    if (result != 1 || g_connection_lost) {
        std::fprintf(stderr, "config_bench: %s ended with %d (link status %d)\n", p.name, result, g_connection_status);
        return false;
    }
    double answers_wire = static_cast<double>(t.bytes_out) / line_bytes_per_second;
    double frames_wire = static_cast<double>(t.bytes_in) / line_bytes_per_second;
    double delays = static_cast<double>(t.answers) * latency_ms / 1000.0;
    double expected = answers_wire + p.own_waits + delays;
    std::printf("%s: %ld exchanges, %ld bytes sent, %ld received\n", p.name, t.frames, t.bytes_in, t.bytes_out);
    std::printf("  answers' wire %.3f s + the dialog's own waits %.3f s + answer delays %.3f s = %.3f s; "
                "wall time %.3f s\n",
                answers_wire, p.own_waits, delays, expected, wall);
    std::printf("  wall time / expected: %.3f (goal 1.02 or less)\n", wall / expected);
    std::printf("  (with the frames' wire time too, as a serial line would carry them: %.3f)\n",
                wall / (expected + frames_wire));
    std::printf("  CPU while waiting: %.2f%% of one core, goal 1%% or less (%.3f s CPU)\n", 100.0 * cpu / wall, cpu);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int latency_ms = argc > 1 ? std::atoi(argv[1]) : 20;
    if (latency_ms < 0) {
        std::fprintf(stderr, "usage: config_bench [latency ms]\n");
        return 2;
    }
    bench::program_prefix place;
    logged_zvrsim zvrsim({"--unlocked", "--latency", std::to_string(latency_ms), "--verbose"});
    if (!start_program(zvrsim.device_path())) {
        std::fprintf(stderr, "config_bench: cannot start the program on %s\n", zvrsim.device_path().c_str());
        return 1;
    }
    const phase phases[] = {
        {"retrieve all", init_dialog_name, INIT_PROC, 0.100 + 1.000},
        {"send all", init_firmware_dialog_name, INIT_FIRMWARE_PROC, 0.100 + 2.000},
    };
    bool good = true;
    for (const phase& p : phases) good = run_phase(p, zvrsim, latency_ms) && good;
    bench::stop_program();
    return good ? 0 : 1;
}
