// link_bench: CMD_PROCESS in real time against the zvrsim program on a
// pseudo-terminal. First N exchanges that zvrsim answers at once, paced at
// 19200 baud: how the wall time compares with the time the exchanged bytes
// take on the wire, and the CPU they cost. Then zvrsim goes silent and one
// more CMD_PROCESS waits out its three answer windows: the CPU that waiting
// costs, per second of waiting.
//
//   link_bench [exchanges]   (200 if not given)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/stopwatch.h"
#include "devlink/devlink.h"
#include "platform/comm/comm.h"
#include "test/devlink/zvrsim_process.h"

namespace {

using bench::line_bytes_per_second;
using bench::stopwatch;

std::string unlock_frame() {
    std::string body = "\x02" "0C 112345";  // zvrsim's serial number
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", CALCULATECHECKSUM(body.c_str(), static_cast<std::int16_t>(body.size())));
    return body + digits;
}

struct bench_link {
    std::int16_t port;
    port_settings_record settings;
    std::string frame = unlock_frame();
    std::int16_t status = 0, lost = 0, length = 0;
    char answer[256] = {};

    std::int16_t exchange() {
        return CMD_PROCESS(port, &settings, 0, 1601, &status, &lost, frame.c_str(),
                           static_cast<std::int16_t>(frame.size() + 1), answer, &length);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int exchanges = argc > 1 ? std::atoi(argv[1]) : 200;
    if (exchanges <= 0) {
        std::fprintf(stderr, "usage: link_bench [exchanges]\n");
        return 2;
    }
    link_test::zvrsim_process zvrsim({"--latency", "0", "--drop-after", std::to_string(exchanges)});
    setenv("ZVR_COM1", zvrsim.device_path().c_str(), 1);
    bench_link l{0, {4, 1, 0, 0, 0, 1024, 256}};
    l.port = INITCOMMPORT(&l.settings);
    if (l.port < 0) {
        std::fprintf(stderr, "link_bench: cannot open %s\n", zvrsim.device_path().c_str());
        return 1;
    }

    long sent = 0, received = 0;
    stopwatch busy;
    for (int i = 0; i < exchanges; ++i) {
        std::int16_t result = l.exchange();
        if (result != 2 || l.status != 0) {
            std::fprintf(stderr, "link_bench: exchange %d gave %d (link status %d)\n", i + 1, result, l.status);
            return 1;
        }
        sent += static_cast<long>(l.frame.size());
        received += l.length;
    }
    double busy_wall = busy.wall(), busy_cpu = busy.cpu();

    stopwatch idle;
    std::int16_t silent = l.exchange();
    double idle_wall = idle.wall(), idle_cpu = idle.cpu();
    win::close_comm(l.port);
    if (silent != 5) {
        std::fprintf(stderr, "link_bench: the silent exchange gave %d\n", silent);
        return 1;
    }

    double wire = static_cast<double>(sent + received) / line_bytes_per_second;
    double answers_wire = static_cast<double>(received) / line_bytes_per_second;
    std::printf("%d exchanges: %ld bytes sent, %ld received; wire time %.3f s, wall time %.3f s\n", exchanges, sent,
                received, wire, busy_wall);
    std::printf("wall time / wire time: %.2f\n", busy_wall / wire);
    std::printf("  (a pseudo-terminal carries the frames sent at once; wall time / wire time of the answers: %.2f)\n",
                busy_wall / answers_wire);
    std::printf("CPU seconds per second of waiting: %.4f (%.2f%% of one core), over %.1f s of a silent processor\n",
                idle_cpu / idle_wall, 100.0 * idle_cpu / idle_wall, idle_wall);
    std::printf("  (while exchanging: %.2f%% of one core)\n", 100.0 * busy_cpu / busy_wall);
    return 0;
}
