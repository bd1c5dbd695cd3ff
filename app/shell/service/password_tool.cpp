// zvrpasswd: changes one service password from the terminal.
#include "app/shell/service/password_tool.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "app/shell/service/passwords.h"

namespace {

// Asks twice for a new service password and has it stored when both lines agree. The setting name
// is checked before the first prompt, so a wrong name ends the run before anything is typed. The
// terminal run wraps this exchange in an object that holds echo off and restores it on return,
// while the exchange itself knows only its two streams.
constexpr const char* setting_names =
    "system_privilege, oscope_privilege, rs422_operations, output_level, raw_data";

// Turns the terminal's echo off for as long as it lives (nothing when stdin is no terminal).
struct hidden_input {
    termios saved{};
    bool active = false;
    hidden_input() {
        if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved) != 0) return;
        // Only ECHO is cleared in the copy, so line editing still works while typing.
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed before the switch, so early keystrokes do not become
        // part of the password.
        active = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~hidden_input() {
        if (active) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
};

// sodium_memzero is used because a plain memset on a string about to die may be optimised away.
void forget(std::string& secret) { sodium_memzero(secret.data(), secret.size()); }

}  // namespace

int change_service_password(std::string_view setting, std::istream& in, std::ostream& out) {
    if (!is_service_password_setting(setting)) {
        out << "Unknown setting \"" << setting << "\"; the settings are " << setting_names << ".\n";
        return 1;
    }
    std::string first, second;
    out << "New password: " << std::flush;
    // At end of input the string stays empty; two empty lines agree, but set_service_password then
    // refuses them.
    std::getline(in, first);
    out << "\nType it again: " << std::flush;
    std::getline(in, second);
    out << "\n";
    int result = 0;
    if (first != second) {
        out << "The two passwords differ; nothing was changed.\n";
        result = 1;
    } else if (!set_service_password(setting, first)) {
        out << "Not changed: a password has 1 to " << max_password_length
            << " characters and no control characters, and the store must be writable.\n";
        result = 1;
    } else {
        out << "The password of " << setting << " was changed.\n";
    }
    forget(first);
    forget(second);
    return result;
}

int run_service_password_tool(int argc, const char* const* argv) {
    if (argc != 2) {
        std::cerr << "Usage: zvrpasswd SETTING\nSETTING is one of " << setting_names << ".\n";
        return 2;
    }
    // Must be a named object: a temporary would restore echo before the first prompt.
    hidden_input hide;
    return change_service_password(argv[1], std::cin, std::cout);
}
