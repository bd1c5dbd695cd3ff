// hayessim: the Hayes modem stand-in on a pseudo-terminal, in real time, for
// trying ringpick without a modem. The terminal's path is the first line on
// stdout; SIGINT or SIGTERM end it.
//
//   hayessim [--save CMD] [--silent-to CMD] [--error-to CMD] [--delay CMD=MS]
//            [--split AT:MS] [--verbose]
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "sim/line/pseudo_terminal.h"
#include "sim/modem/hayes_modem.h"

namespace {

// Runs a hayes_modem against a pseudo-terminal in one thread. main reads the options, installs the
// signal handler, prints the terminal's path and hands over to serve, which feeds arriving bytes
// to the modem with the current tick and writes out what has fallen due. The handler does no more
// than set this flag, and serve tests it once a round, so a signal ends the loop between rounds
// and main returns 0. volatile sig_atomic_t is a type that a handler may portably write.
volatile sig_atomic_t g_stop = 0;

void on_signal(int) { g_stop = 1; }

constexpr char usage[] =
    "usage: hayessim [options]\n"
    "  --save CMD        the modem's save command (default AT&W)\n"
    "  --silent-to CMD   neither echo nor reply to CMD (repeatable)\n"
    "  --error-to CMD    ERROR to CMD (repeatable)\n"
    "  --delay CMD=MS    the reply to CMD MS milliseconds late\n"
    "  --split AT:MS     every reply in two pieces: the first AT bytes, the rest MS later\n"
    "  --verbose         each command line on stderr\n";

// Fills the options from the arguments; false on a bad one.
bool parse(const std::vector<std::string>& args, sim::modem_options& options, bool& verbose) {
    sim::modem_faults& f = options.faults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--verbose") {
            verbose = true;
            continue;
        }
        // The options from here on take a value, so one that stands last without it is refused.
        if (i + 1 >= args.size()) return false;
        const std::string& v = args[++i];
        // The last separator counts, because a command may hold '=' itself: "ATS0=1=500" splits
        // into ATS0=1 and 500.
        std::size_t sep = v.find_last_of("=:");
        try {
            if (a == "--save") options.save_command = v;
            else if (a == "--silent-to") f.silent_to.push_back(v);
            else if (a == "--error-to") f.error_to.push_back(v);
            else if (a == "--delay" && sep != std::string::npos) f.reply_delay[v.substr(0, sep)] = std::stoul(v.substr(sep + 1));
            else if (a == "--split" && sep != std::string::npos) {
                f.split_at = std::stoul(v.substr(0, sep));
                f.split_gap_ms = std::stoul(v.substr(sep + 1));
            } else return false;
        } catch (const std::exception&) {
            // stoul throws when the text doesn't begin with a number; that makes it a bad
            // argument, answered with the usage text.
            return false;
        }
    }
    return true;
}

void write_all(int fd, const sim::bytes& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::write(fd, out.data() + done, out.size() - done);
        if (n <= 0 && errno != EINTR) return;  // nobody takes them: lost, as on a line
        if (n > 0) done += static_cast<std::size_t>(n);
    }
}

void serve(const sim::pseudo_terminal& pty, sim::hayes_modem& modem, bool verbose) {
    std::size_t logged = 0;
    while (!g_stop) {
        // The wait is cut off after 5 ms, so that a delayed reply goes out soon after its tick
        // even when no input arrives to end the poll.
        pollfd p{pty.fd(), POLLIN, 0};
        ::poll(&p, 1, 5);
        sim::BYTE buf[256];
        // The descriptor is non-blocking: this reads until nothing is left and then falls through
        // instead of waiting.
        for (ssize_t n; (n = ::read(pty.fd(), buf, sizeof buf)) > 0;)
            modem.receive(std::span<const sim::BYTE>(buf, static_cast<std::size_t>(n)), win::get_tick_count());
        write_all(pty.fd(), modem.advance_to(win::get_tick_count()));
        // The modem's list of lines only grows, so logged is the index of the first one not yet
        // printed.
        for (; verbose && logged < modem.lines().size(); ++logged) std::cerr << "hayessim: " << modem.lines()[logged].text << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    sim::modem_options options;
    bool verbose = false;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--help") {
        std::cout << usage;
        return 0;
    }
    if (!parse(args, options, verbose)) {
        std::cerr << usage;
        return 2;
    }
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
    try {
        sim::pseudo_terminal pty;
        // endl flushes, so a program reading stdout through a pipe has the path before serve
        // begins.
        std::cout << pty.device_path() << std::endl;
        sim::hayes_modem modem(options);
        serve(pty, modem, verbose);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "hayessim: " << e.what() << "\n";
        return 1;
    }
}
