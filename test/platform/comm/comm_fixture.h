// What the comm tests share: a fresh prefix and a clean port map per test,
// every port closed afterwards, and real pseudo-terminals whose master side
// plays the far end of the line.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"

namespace comm_test {

// A pseudo-terminal: the program opens the slave by its path; the master is
// the far end.
struct pty {
    int master = -1;
    int slave = -1;  // kept open so the line stays up and its termios can be read
    std::string path;

    pty() {
        char name[128];
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty failed";
        path = name;
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~pty() {
        close_master();
        if (slave >= 0) ::close(slave);
    }
    pty(const pty&) = delete;
    pty& operator=(const pty&) = delete;

    void close_master() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What reaches the far end, waiting up to max_ms for n bytes (a guard,
    // not a timing).
    std::string receive(std::size_t n, int max_ms = 2000) const {
        std::string got;
        for (int waited = 0; got.size() < n && waited < max_ms; waited += 10) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buf[256];
            ssize_t r = ::read(master, buf, sizeof buf);
            if (r > 0) got.append(buf, static_cast<std::size_t>(r));
        }
        return got;
    }
};

class comm_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zvr-comm-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        prefix_ = tmpl;
        setenv("ZVR_PREFIX", prefix_.c_str(), 1);
        for (int n = 1; n <= 9; ++n) unsetenv(var(n).c_str());
    }
    void TearDown() override {
        for (int id = 0; id < 9; ++id) win::close_comm(id);
        for (int n = 1; n <= 9; ++n) unsetenv(var(n).c_str());
        win::clock::use_virtual(false);
        std::filesystem::remove_all(prefix_);
    }

    static std::string var(int n) { return "ZVR_COM" + std::to_string(n); }
    static void map_env(int n, const std::string& device) { setenv(var(n).c_str(), device.c_str(), 1); }
    void write_ports_file(const std::string& text) const { std::ofstream(prefix_ + "/ports") << text; }

    // Polls the port until it holds at least n bytes (bounded, for the pty's delivery).
    static win::COMSTAT wait_for_queue(int id, unsigned n) {
        win::COMSTAT st;
        for (int tries = 0; tries < 5000; ++tries) {
            win::get_comm_error(id, &st);
            if (st.cbInQue >= n) break;
        }
        return st;
    }

    std::string prefix_;
};

}  // namespace comm_test
