// Port names and the port map.
#include "platform/comm/port_map.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/kernel/files/prefix.h"

namespace win::comm::detail {
namespace {

// Translates port names to indexes and finds the host device configured for each port.
// mapped_device asks the environment first and falls back to the ports file, whose keys go through
// the same port_index as names from callers, so both accept the same spellings. Nothing is cached,
// so a changed setting takes effect at the next lookup.
bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The first "COMn=device" line for the port; blank lines and lines starting
// with ';' or '#' are skipped.
std::string device_from_ports_file(int index) {
    std::ifstream in(win::prefix_directory() + "/ports");
    std::string line;
    while (std::getline(in, line)) {
        std::string_view l = trim(line);
        if (l.empty() || l.front() == ';' || l.front() == '#') continue;
        auto eq = l.find('=');
        if (eq == std::string_view::npos) continue;
        // Returns a copy, since l only views the line buffer. A key such as "com2:" matches index
        // 1.
        if (port_index(trim(l.substr(0, eq))) == index) return std::string(trim(l.substr(eq + 1)));
    }
    return {};
}

}  // namespace

int port_index(std::string_view name) {
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    // One colon at most has been removed, so "COM1::" and "COM10" both fail on length; "COM0"
    // fails on its digit below.
    if (name.size() != 4 || !equal_nocase(name.substr(0, 3), "COM")) return -1;
    char digit = name[3];
    return digit >= '1' && digit <= '9' ? digit - '1' : -1;
}

std::string mapped_device(int index) {
    std::string var = "ZVR_COM" + std::to_string(index + 1);
    // A variable that is set but empty counts as not set, and the file is consulted.
    if (const char* e = std::getenv(var.c_str()); e && *e) return e;
    return device_from_ports_file(index);
}

bool is_loopback_device(std::string_view device) { return equal_nocase(device, "loopback"); }

}  // namespace win::comm::detail
