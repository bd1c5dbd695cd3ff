// zvrsim's end of the line: a new pseudo-terminal in raw mode. It keeps a
// descriptor of the terminal's own side open, so that the program on the
// other side may close and reopen the port without hanging the line up.
#pragma once

#include <string>

namespace sim {

class pseudo_terminal {
public:
    pseudo_terminal();  // throws std::system_error
    ~pseudo_terminal();
    pseudo_terminal(const pseudo_terminal&) = delete;
    pseudo_terminal& operator=(const pseudo_terminal&) = delete;

    int fd() const { return master_; }  // non-blocking, the processor's side
    const std::string& device_path() const { return path_; }

private:
    int master_ = -1;
    int kept_ = -1;
    std::string path_;
};

}  // namespace sim
