// What the benchmarks measure a stretch of a run with: its wall time and the
// CPU the process spent in it; and the byte rate of the line they run on.
#pragma once

#include <sys/resource.h>

#include <chrono>

namespace bench {

constexpr double line_bytes_per_second = 19200.0 / 10.0;  // 8N1: ten bits a byte

inline double cpu_seconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

struct stopwatch {
    std::chrono::steady_clock::time_point wall_start = std::chrono::steady_clock::now();
    double cpu_start = cpu_seconds();

    double wall() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count(); }
    double cpu() const { return cpu_seconds() - cpu_start; }
};

}  // namespace bench
