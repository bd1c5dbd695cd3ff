// Ports on host serial devices and pseudo-terminals.
#include "platform/comm/termios_device.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/comm/dcb.h"
#include "platform/kernel/real_wait.h"

namespace win::comm::detail {
namespace {

tcflag_t size_flag(BYTE byte_size) {
    switch (byte_size) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

tcflag_t parity_flags(BYTE parity) {
    switch (parity) {
    case ODDPARITY: return PARENB | PARODD;
    case EVENPARITY: return PARENB;
    case MARKPARITY: return PARENB | CMSPAR | PARODD;
    case SPACEPARITY: return PARENB | CMSPAR;
    default: return 0;
    }
}

// Raw bytes both ways; the program's own settings on top. Received parity is
// not checked and a received break gives no byte, so no stray bytes land in
// the program's frames. HUPCL drops DTR on close, as closing the port did.
void fill_termios(const DCB& dcb, termios* t) {
    cfmakeraw(t);
    t->c_iflag |= IGNBRK;
    if (dcb.fOutX) t->c_iflag |= IXON;
    if (dcb.fInX) t->c_iflag |= IXOFF;
    t->c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t->c_cflag |= CREAD | CLOCAL | HUPCL | size_flag(dcb.ByteSize) | parity_flags(dcb.Parity);
    // Termios has no 1.5 stop bits; a UART gives two for any word above 5 bits.
    if (dcb.StopBits != ONESTOPBIT) t->c_cflag |= CSTOPB;
    if (dcb.fOutxCtsFlow || dcb.fRtsflow) t->c_cflag |= CRTSCTS;
    t->c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    t->c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    t->c_cc[VMIN] = 0;
    t->c_cc[VTIME] = 0;
    speed_t speed = *termios_speed(dcb.BaudRate);
    cfsetispeed(t, speed);
    cfsetospeed(t, speed);
}

// A line without modem lines (a pseudo-terminal) refuses modem ioctls with
// these; that is no failure of the line.
bool no_modem_lines(int err) { return err == ENOTTY || err == EINVAL; }

// The line's input ends the layer's real-time waits, and is taken as it comes.
class termios_device final : public device, public real_wait::watched {
public:
    termios_device(int fd, receive_queue* rx) : fd_(fd), rx_(rx) { real_wait::watch(this); }
    ~termios_device() override {
        real_wait::unwatch(this);
        // The exclusive mode outlives our descriptor while another (the far
        // end's) stays open, and would turn away our own next open.
        ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }

    int fd() const override { return fd_; }

    int apply(const DCB& dcb) override {
        termios t{};
        if (tcgetattr(fd_, &t) != 0) return IE_HARDWARE;
        fill_termios(dcb, &t);
        // tcsetattr succeeds when any part took, except that the C library
        // calls it invalid when a pseudo-terminal drops the data bits or the
        // parity, which it does not carry; the rate is the part that can fail.
        if (tcsetattr(fd_, TCSANOW, &t) != 0 && errno != EINVAL) return IE_HARDWARE;
        termios now{};
        if (tcgetattr(fd_, &now) != 0 || cfgetospeed(&now) != cfgetospeed(&t)) return IE_BAUDRATE;
        set_control_line(control_line::dtr, !dcb.fDtrDisable);
        set_control_line(control_line::rts, !dcb.fRtsDisable);
        return 0;
    }

    void take_input() override {
        BYTE buf[4096];
        for (;;) {
            ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return;  // nothing more, or the far end hung up
            rx_->push(buf, static_cast<std::size_t>(n));
        }
    }

    int write(const BYTE* data, int n) override {
        ssize_t done = ::write(fd_, data, static_cast<std::size_t>(n));
        if (done >= 0) return static_cast<int>(done);
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }

    std::size_t output_queued() override {
        int n = 0;
        return ioctl(fd_, TIOCOUTQ, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
    }

    void flush_output() override { tcflush(fd_, TCOFLUSH); }
    void flush_input() override { tcflush(fd_, TCIFLUSH); }

    int set_break(bool on) override { return ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0 ? 0 : -1; }

    int set_control_line(control_line which, bool on) override {
        int bits = which == control_line::dtr ? TIOCM_DTR : TIOCM_RTS;
        if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits) == 0 || no_modem_lines(errno)) return 0;
        return -1;
    }

    int hold_output(bool hold) override { return tcflow(fd_, hold ? TCOOFF : TCOON) == 0 ? 0 : -1; }

    std::optional<modem_inputs> modem_status() override {
        int bits = 0;
        if (ioctl(fd_, TIOCMGET, &bits) != 0) return std::nullopt;
        return modem_inputs{(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_CD) != 0};
    }

private:
    int fd_;
    receive_queue* rx_;
};

// Keeps other programs off the line: TIOCEXCL turns away later opens (except
// root's), the lock turns away anyone who asks for it, root included.
int lock(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? IE_HARDWARE : IE_NOPEN;
    ioctl(fd, TIOCEXCL);
    return 0;
}

}  // namespace

std::unique_ptr<device> open_termios_device(const std::string& path, receive_queue* rx, const DCB& dcb,
                                            int* error) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A line another program holds is busy; any other failure means there is no usable device.
        *error = errno == EBUSY ? IE_HARDWARE : IE_NOPEN;
        return nullptr;
    }
    if (!isatty(fd)) {
        ::close(fd);
        *error = IE_NOPEN;
        return nullptr;
    }
    if (int e = lock(fd)) {
        ::close(fd);
        *error = e;
        return nullptr;
    }
    auto dev = std::make_unique<termios_device>(fd, rx);
    if (int e = dev->apply(dcb)) {
        *error = e;
        return nullptr;
    }
    // Bytes that waited on the line before the port was opened are not ours.
    dev->flush_input();
    *error = 0;
    return dev;
}

}  // namespace win::comm::detail
