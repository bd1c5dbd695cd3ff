// The journal: everything a person would see or hear (message boxes and their
// answers, beeps, help requests, programs started, status texts) is recorded
// here so that tests can read it. With ZVR_JOURNAL set to a file name, each
// entry is also appended to that file as one line.
#pragma once

#include <string>
#include <vector>

namespace win::journal {

struct entry {
    std::string kind;                 // "message_box", "beep", "help", "exec", "status", ...
    std::vector<std::string> fields;  // kind-specific, in a fixed order
    std::string line() const;         // kind and fields joined by " | "
};

void record(const std::string& kind, std::vector<std::string> fields);
const std::vector<entry>& entries();
std::vector<entry> entries_of(const std::string& kind);
void clear();

}  // namespace win::journal
