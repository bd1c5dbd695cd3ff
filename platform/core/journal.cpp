// The journal of what a person would see or hear.
#include "platform/core/journal.h"

#include <cstdio>
#include <cstdlib>

namespace win::journal {
namespace {

// Built on first use, so recording works even while other files' statics are being initialised.
std::vector<entry>& store() {
    static std::vector<entry> s;
    return s;
}

}  // namespace

std::string entry::line() const {
    std::string s = kind;
    for (const auto& f : fields) s += " | " + f;
    return s;
}

void record(const std::string& kind, std::vector<std::string> fields) {
    store().push_back(entry{kind, std::move(fields)});
    // The variable is read on each call, so it can change mid-run; if the file cannot be opened,
    // the entry still stays in memory.
    if (const char* path = std::getenv("ZVR_JOURNAL"); path && *path) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", store().back().line().c_str());
            std::fclose(f);
        }
    }
}

// The live list, not a copy: a later record() or clear() can invalidate iterators into it.
const std::vector<entry>& entries() { return store(); }

std::vector<entry> entries_of(const std::string& kind) {
    std::vector<entry> out;
    for (const auto& e : store())
        if (e.kind == kind) out.push_back(e);
    return out;
}

void clear() { store().clear(); }

}  // namespace win::journal
