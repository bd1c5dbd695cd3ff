// A pipe whose read end the layer's real-time wait watches, standing for a
// port's line in tests: each take reads all there is.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/real_wait.h"

namespace kernel_test {

class watched_pipe : public win::real_wait::watched {
public:
    watched_pipe() {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_NONBLOCK), 0);
        read_end_ = fds[0];
        write_end_ = fds[1];
        win::real_wait::watch(this);
    }
    ~watched_pipe() override {
        win::real_wait::unwatch(this);
        ::close(read_end_);
        close_write_end();
    }

    int fd() const override { return read_end_; }
    void take_input() override {
        ++takes;
        char buf[64];
        for (ssize_t n; (n = ::read(read_end_, buf, sizeof buf)) > 0;) taken.append(buf, static_cast<std::size_t>(n));
    }

    void send(const std::string& s) const { EXPECT_EQ(::write(write_end_, s.data(), s.size()), ssize_t(s.size())); }
    void close_write_end() {
        if (write_end_ >= 0) ::close(write_end_);
        write_end_ = -1;
    }

    int takes = 0;
    std::string taken;

private:
    int read_end_ = -1;
    int write_end_ = -1;
};

}  // namespace kernel_test
