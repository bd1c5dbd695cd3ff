// zvrsim: the substitute processor on a pseudo-terminal, in real time. The
// terminal's path is the first line on stdout; SIGINT or SIGTERM end it.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "platform/kernel/clock.h"
#include "sim/command_line.h"
#include "sim/line/line_transmitter.h"
#include "sim/line/pseudo_terminal.h"
#include "sim/processor.h"

namespace {

namespace fs = std::filesystem;
using sim::BYTE;

volatile sig_atomic_t g_stop = 0;

void on_signal(int) { g_stop = 1; }

// The ending signals are held back except while waiting, so none is lost
// between a look at g_stop and the wait.
sigset_t hold_ending_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(s, &sa, nullptr);
        sigaddset(&ending, s);
    }
    sigprocmask(SIG_BLOCK, &ending, &before);
    return before;
}

// A link of an earlier run is replaced; anything else at the path is kept.
void make_link(const std::string& link, const std::string& device) {
    fs::path path(link);
    if (fs::is_symlink(fs::symlink_status(path))) fs::remove(path);
    fs::create_symlink(device, path);
}

void remove_link(const std::string& link, const std::string& device) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec)) && fs::read_symlink(link, ec) == device) fs::remove(link, ec);
}

void log_traffic(sim::processor& proc) {
    for (const sim::bytes& f : proc.frames_received()) std::cerr << "zvrsim: <- " << sim::printable(f) << "\n";
    for (const sim::bytes& a : proc.answers_sent()) std::cerr << "zvrsim: -> " << sim::printable(a) << "\n";
}

// Bytes the PC's end cannot take now are lost, as on a line.
void write_out(int fd, const sim::bytes& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n <= 0 && errno != EINTR) return;
        if (n > 0) done += static_cast<std::size_t>(n);
    }
}

void take_input(int fd, sim::processor& proc) {
    BYTE buf[512];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return;
        proc.receive(std::span<const BYTE>(buf, static_cast<std::size_t>(n)), win::get_tick_count());
    }
}

using steady = sim::line_transmitter::clock;

// The earlier of what the processor and the transmitter wait for: the
// processor's due tick as milliseconds from now, the transmitter's deadline
// to the nanosecond.
std::optional<timespec> wait_until(std::optional<win::DWORD> due, std::optional<steady::time_point> deadline) {
    std::optional<std::chrono::nanoseconds> wait;
    if (due) wait = std::chrono::milliseconds(std::max(0, static_cast<std::int32_t>(*due - win::get_tick_count())));
    if (deadline) {
        auto until = std::max<std::chrono::nanoseconds>(*deadline - steady::now(), std::chrono::nanoseconds(0));
        wait = wait ? std::min(*wait, until) : until;
    }
    if (!wait) return std::nullopt;
    return timespec{static_cast<time_t>(wait->count() / 1000000000), static_cast<long>(wait->count() % 1000000000)};
}

// `waiting`: the signal mask while waiting, with the ending signals let through.
// The processor releases its answers unpaced; the transmitter paces them.
int serve(const sim::pseudo_terminal& pty, sim::processor& proc, sim::line_transmitter& line, bool verbose,
          const sigset_t& waiting) {
    while (!g_stop) {
        std::optional<timespec> timeout = wait_until(proc.due_at(), line.next_due());
        pollfd p{pty.fd(), POLLIN, 0};
        int ready = ppoll(&p, 1, timeout ? &*timeout : nullptr, &waiting);
        if (ready < 0 && errno != EINTR) {
            std::perror("zvrsim: poll");
            return 1;
        }
        if (ready > 0) take_input(pty.fd(), proc);
        line.send(proc.advance_to(win::get_tick_count()), proc.line(), steady::now());
        write_out(pty.fd(), line.take_due(steady::now()));
        if (verbose) log_traffic(proc);
        proc.forget_log();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    sim::command_line_result cl = sim::parse_command_line(args);
    if (!cl.error.empty()) {
        std::cerr << "zvrsim: " << cl.error << " (see zvrsim --help)\n";
        return 2;
    }
    const sim::zvrsim_config& config = cl.config;
    if (config.help) {
        std::cout << sim::usage();
        return 0;
    }
    // The transmitter's deadlines are a fraction of a millisecond apart:
    // its waits end on time, not up to the default 50 us late.
    prctl(PR_SET_TIMERSLACK, 1UL);
    // Before the path is out: whoever reads it may signal at once.
    sigset_t waiting = hold_ending_signals();
    try {
        sim::pseudo_terminal pty;
        if (!config.link.empty()) make_link(config.link, pty.device_path());
        std::cout << pty.device_path() << std::endl;

        sim::processor_options unpaced = config.options;
        unpaced.paced = false;
        sim::processor proc(config.state, unpaced);
        for (const sim::fault& f : config.faults) proc.add_fault(f);
        sim::line_transmitter line(config.options.paced);
        int status = serve(pty, proc, line, config.verbose, waiting);
        if (!config.link.empty()) remove_link(config.link, pty.device_path());
        return status;
    } catch (const std::exception& e) {
        std::cerr << "zvrsim: " << e.what() << "\n";
        return 1;
    }
}
