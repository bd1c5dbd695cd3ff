// The zvrsim program end to end: started as a process, reached through the
// comm calls on its pseudo-terminal in real time.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"
#include "sim_test_frames.h"

// Starts the zvrsim binary as a child process, talks to it through the win comm calls and checks
// its replies, its link and its exit status. zvrsim_run owns the child and the read ends of its
// output pipes, while the Zvrsim fixture owns the temporary directory and the comm port. A
// connection test reads the device path from the first output line, opens the port, exchanges
// frames and then ends the run with a signal. Waits for output, replies and exit have real-time
// limits, so a hung program fails its test rather than blocking it.
extern char** environ;

namespace sim {
namespace {

using namespace sim::test;
namespace fs = std::filesystem;
using steady = std::chrono::steady_clock;

// One run of the program, its stdout and stderr on pipes.
class zvrsim_run {
public:
    explicit zvrsim_run(std::vector<std::string> args) {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        args.insert(args.begin(), ZVRSIM_PATH);
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change between here and the
        // spawn.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid_, ZVRSIM_PATH, &actions, nullptr, argv.data(), environ);
        // The parent then closes its write ends; while it held them, rest_of() would get no end of
        // file after the child exits and would sit out the poll limit.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
        if (rc != 0) throw std::runtime_error("posix_spawn");
    }
    ~zvrsim_run() {
        // wait_exit() sets pid_ to -1 once the child is reaped, so its old process id is not
        // signalled here. A child left running by a failed assertion is killed and reaped.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }

    // The device path it prints first.
    std::string first_line() {
        std::string line;
        // Reading byte by byte leaves whatever follows the newline in the pipe for rest_of().
        char c;
        while (wait_readable(out_) && ::read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Its exit status, or -1 when it does not exit normally within a few seconds.
    int wait_exit() {
        auto deadline = steady::now() + std::chrono::seconds(5);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            // pid_ stays set on a timeout, so the destructor still kills the child.
            if (steady::now() > deadline) return -1;
            usleep(10000);
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Death by the signal itself gives -1, so a result of 0 shows that the program caught the
    // signal and exited normally.
    int end(int signal) {
        kill(pid_, signal);
        return wait_exit();
    }
    std::string rest_of(bool errors) {
        int fd = errors ? err_ : out_;
        std::string text;
        char buf[512];
        ssize_t n;
        while (wait_readable(fd) && (n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
        return text;
    }

private:
    static bool wait_readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        // poll() also reports a closed pipe as ready; the read that follows then returns 0 and
        // ends the caller's loop.
        return poll(&p, 1, 5000) > 0;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

class Zvrsim : public ::testing::Test {
protected:
    void SetUp() override {
        win::clock::use_virtual(false);
        // mkdtemp() writes the final name over the X's, so this must be a writable array.
        char dir[] = "/tmp/zvrsim-test-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        tmp = dir;
        setenv("ZVR_PREFIX", (tmp / "prefix").c_str(), 1);
    }
    void TearDown() override {
        if (port >= 0) win::close_comm(port);
        unsetenv("ZVR_COM1");
        fs::remove_all(tmp);
    }

    // A failed ASSERT only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void open_port(const std::string& device) {
        setenv("ZVR_COM1", device.c_str(), 1);
        port = win::open_comm("COM1", 1024, 1024);
        ASSERT_EQ(port, 0) << device;
        win::DCB dcb;
        ASSERT_EQ(win::build_comm_dcb("COM1:19200,n,8,1", &dcb), 0);
        ASSERT_EQ(win::set_comm_state(&dcb), 0);
    }
    void close_port() {
        win::close_comm(port);
        // -1 marks the port as closed, which keeps TearDown() from closing it a second time.
        port = -1;
    }
    // Sends the frame and collects what comes back until `expected` bytes are
    // in or the time is up.
    bytes exchange(const bytes& frame, std::size_t expected, int within_ms = 3000) {
        EXPECT_EQ(win::write_comm(port, frame.data(), static_cast<int>(frame.size())), static_cast<int>(frame.size()));
        bytes got;
        auto deadline = steady::now() + std::chrono::milliseconds(within_ms);
        // A read may take in more than `expected` bytes, and the surplus is kept, so comparing the
        // result also catches extra bytes that came with the answer. On timeout the partial answer
        // is returned.
        while (got.size() < expected && steady::now() < deadline) {
            BYTE buf[256];
            int n = win::read_comm(port, buf, sizeof buf);
            if (n > 0) got.insert(got.end(), buf, buf + n);
        }
        return got;
    }

    fs::path tmp;
    int port = -1;
};

TEST_F(Zvrsim, ConnectsOverItsPseudoTerminal) {
    std::string link = tmp / "zvr-line";
    zvrsim_run run({"--model", "5400", "--serial", "54321", "--link", link});
    std::string device = run.first_line();
    ASSERT_TRUE(device.starts_with("/dev/")) << device;
    // The link is checked as soon as the path has been read, so the program must create it before
    // printing that line.
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), device);

    ASSERT_NO_FATAL_FAILURE(open_port(link));
    EXPECT_EQ(exchange(start_message(), 4), model_ack(0x1D));
    EXPECT_EQ(exchange(unlock("54321"), 8), ack_frame(" 1", "5"));
    // Closing and reopening the port leaves the line up.
    close_port();
    ASSERT_NO_FATAL_FAILURE(open_port(device));
    EXPECT_EQ(exchange(start_message(), 4), model_ack(0x1D));
    EXPECT_EQ(exchange(unlock("12345"), 6), nak_frame('5'));

    EXPECT_EQ(run.end(SIGTERM), 0);
    // symlink_status() looks at the link itself; a plain exists() would follow it and miss a
    // leftover link whose device is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(Zvrsim, ReplacesAnOldLink) {
    std::string link = tmp / "zvr-line";
    fs::create_symlink("/dev/null", link);
    zvrsim_run run({"--link", link});
    std::string device = run.first_line();
    EXPECT_EQ(fs::read_symlink(link), device);
    EXPECT_EQ(run.end(SIGINT), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

// On a pseudo-terminal, which carries no parity, these play a processor that
// hears the first start messages at the wrong parity.
TEST_F(Zvrsim, StartMessageFaults) {
    struct fault_case {
        std::vector<std::string> args;
        bytes first_answer;
    };
    const fault_case cases[] = {
        {{"--silent-start", "1"}, {}},
        {{"--nak-start", "A:1"}, nak_frame('A')},
    };
    for (const fault_case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = c.args;
        // Without delay or pacing, a first answer fits well inside the 300 ms window below.
        args.insert(args.end(), {"--latency", "0", "--no-pace"});
        zvrsim_run run(args);
        ASSERT_NO_FATAL_FAILURE(open_port(run.first_line()));
        // The silent case waits out the full 300 ms and must yield nothing; the other returns once
        // its 6 bytes are in.
        EXPECT_EQ(exchange(start_message(), 6, 300), c.first_answer);
        // The count of 1 is used up, so the second start message gets the normal acknowledgement.
        EXPECT_EQ(exchange(start_message(), 4), model_ack(0x1C));
        close_port();
        EXPECT_EQ(run.end(SIGTERM), 0);
    }
}

TEST_F(Zvrsim, CommandLine) {
    struct line_case {
        std::vector<std::string> args;
        int status;
        const char* named;  // in the message, or in the help text
    };
    const line_case cases[] = {
        {{"--help"}, 0, "--drop-after"},
        {{"--bogus"}, 2, "--bogus"},
        {{"--model", "1234"}, 2, "--model"},
        {{"--serial", "1234"}, 2, "--serial"},
        {{"--serial", "1234x"}, 2, "--serial"},
        {{"--latency"}, 2, "--latency"},
        {{"--latency", "-5"}, 2, "--latency"},
        {{"--no-pace=1"}, 2, "--no-pace"},
        {{"--nak", "AB"}, 2, "--nak"},
        {{"--split", "3"}, 2, "--split"},
        {{"--noise", "4G"}, 2, "--noise"},
        {{"--silence=0"}, 2, "--silence"},
        {{"--slow", "10:2:3"}, 2, "--slow"},
        {{"stray"}, 2, "stray"},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        zvrsim_run run(c.args);
        // Output stays in the pipes after the exit, so it can be read afterwards.
        EXPECT_EQ(run.wait_exit(), c.status);
        std::string out = run.rest_of(false);
        std::string err = run.rest_of(true);
        // Help goes to stdout and errors to stderr: "--latency" without a value must exit with 2
        // and name the option on stderr.
        EXPECT_NE((c.status == 0 ? out : err).find(c.named), std::string::npos) << out << err;
        if (c.status != 0) {
            EXPECT_EQ(out, "");
        }
    }
}

}  // namespace
}  // namespace sim
