// Opening the pseudo-terminal.
#include "sim/line/pseudo_terminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace sim {
namespace {

// Opens both sides of a pseudo-terminal, makes it raw and holds the two descriptors until
// destruction. A step that fails ends here, where errno is put into the exception before clean-up
// can change it.
[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

pseudo_terminal::pseudo_terminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) fail("posix_openpt");
    try {
        if (grantpt(master_) != 0) fail("grantpt");
        if (unlockpt(master_) != 0) fail("unlockpt");
        char name[128];
        if (ptsname_r(master_, name, sizeof name) != 0) fail("ptsname");
        path_ = name;
        kept_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (kept_ < 0) fail(name);
        termios t{};
        if (tcgetattr(kept_, &t) != 0) fail("tcgetattr");
        // Without raw mode the terminal would echo bytes back and translate line ends.
        cfmakeraw(&t);
        if (tcsetattr(kept_, TCSANOW, &t) != 0) fail("tcsetattr");
    } catch (...) {
        // No destructor runs when a constructor throws, so the descriptors are closed here; kept_
        // is still -1 if its open was not reached.
        if (kept_ >= 0) ::close(kept_);
        ::close(master_);
        throw;
    }
}

pseudo_terminal::~pseudo_terminal() {
    ::close(kept_);
    ::close(master_);
}

}  // namespace sim
