// link_bench: CMD_PROCESS in real time against the zvrsim program on a
// pseudo-terminal. First N exchanges that zvrsim answers at once, paced at
// 19200 baud: how the wall time compares with the time the answers take on
// the wire (a pseudo-terminal carries the frames sent at once), and the CPU
// they cost. Then zvrsim goes silent and one more CMD_PROCESS waits out its
// three answer windows: the CPU that waiting costs, per second of waiting.
// Then the same with the Qt backend showing a window, as the program runs;
// and once more while a person's clicks reach that window from outside: how
// long each takes to be dispatched.
//
//   link_bench [exchanges]   (200 if not given; QT_QPA_PLATFORM offscreen if not set)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/stopwatch.h"
#include "devlink/devlink.h"
#include "platform/comm/comm.h"
#include "platform/qt/backend_qt.h"
#include "platform/user/constants.h"
#include "platform/user/window.h"
#include "test/devlink/zvrsim_process.h"

using namespace win;

namespace {

using bench::line_bytes_per_second;
using bench::stopwatch;
using steady = std::chrono::steady_clock;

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

// Exchanges that are answered; false when one was not.
bool run_exchanges(bench_link& l, int exchanges) {
    long received = 0;
    stopwatch busy;
    for (int i = 0; i < exchanges; ++i) {
        std::int16_t result = l.exchange();
        if (result != 2 || l.status != 0) {
            std::fprintf(stderr, "link_bench: exchange %d gave %d (link status %d)\n", i + 1, result, l.status);
            return false;
        }
        received += l.length;
    }
    double wall = busy.wall(), cpu = busy.cpu();
    double answers_wire = static_cast<double>(received) / line_bytes_per_second;
    std::printf("%d exchanges: %ld bytes received; their wire time %.3f s, wall time %.3f s\n", exchanges, received,
                answers_wire, wall);
    std::printf("wall time / wire time of the answers: %.3f (goal 1.05 or less)\n", wall / answers_wire);
    std::printf("  (CPU while exchanging: %.2f%% of one core)\n", 100.0 * cpu / wall);
    return true;
}

// One exchange with a processor that no longer answers: it waits out every
// answer window. False when it did not end as such a wait ends.
bool wait_for_silence(bench_link& l) {
    std::int16_t silent = l.exchange();
    if (silent != 5) std::fprintf(stderr, "link_bench: the silent exchange gave %d\n", silent);
    return silent == 5;
}

bool run_silent_wait(bench_link& l, const char* how) {
    stopwatch idle;
    if (!wait_for_silence(l)) return false;
    double wall = idle.wall(), cpu = idle.cpu();
    std::printf("CPU while waiting, %s: %.4f s per second (%.2f%% of one core, goal 0.5%% or less), over %.1f s\n",
                how, cpu / wall, 100.0 * cpu / wall, wall);
    return true;
}

// The clicks: when the last was handed over, and how long each took to be dispatched.
struct click_log {
    std::atomic<steady::rep> posted_at{0};
    std::vector<double> delays_ms;
};
click_log g_clicks;

LRESULT click_target_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) {
        steady::duration since(steady::now().time_since_epoch().count() - g_clicks.posted_at.load());
        g_clicks.delays_ms.push_back(std::chrono::duration<double, std::milli>(since).count());
    }
    return def_window_proc(hwnd, msg, wParam, lParam);
}

HWND show_click_target() {
    WNDCLASS wc;
    wc.lpfnWndProc = click_target_proc;
    wc.lpszClassName = "LinkBenchWindow";
    register_class(&wc);
    HWND h = create_window("LinkBenchWindow", "link_bench", WS_POPUP | WS_CAPTION, 100, 100, 200, 120, 0, 0, 0, nullptr);
    show_window(h, SW_SHOW);
    return h;
}

// A person clicking from outside, every 30 to 60 ms.
void click(HWND target, int clicks) {
    for (int i = 0; i < clicks; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + (i * 7) % 31));
        g_clicks.posted_at = steady::now().time_since_epoch().count();
        win::qt::post_click(target, POINT{50, 30});
    }
}

bool run_clicks_while_waiting(bench_link& l, HWND target) {
    constexpr int clicks = 60;  // about 2.7 s of clicks: inside the wait's three seconds
    std::thread person(click, target, clicks);
    bool waited = wait_for_silence(l);
    person.join();
    if (!waited) return false;
    std::vector<double> d = g_clicks.delays_ms;
    if (d.empty()) {
        std::fprintf(stderr, "link_bench: no click was dispatched during the wait\n");
        return false;
    }
    std::sort(d.begin(), d.end());
    std::printf("a click queued while CMD_PROCESS waits, to its dispatch: median %.2f ms, maximum %.2f ms "
                "(goal 20 ms or less), %zu of %d clicks\n",
                d[d.size() / 2], d.back(), d.size(), clicks);
    return true;
}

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
    bool good = run_exchanges(l, exchanges) && run_silent_wait(l, "headless");
    if (good) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        win::qt::start(argc, argv);
        HWND target = show_click_target();
        good = run_silent_wait(l, "with the Qt backend") && run_clicks_while_waiting(l, target);
        win::destroy_window(target);
        win::qt::stop();
    }
    win::close_comm(l.port);
    return good ? 0 : 1;
}
