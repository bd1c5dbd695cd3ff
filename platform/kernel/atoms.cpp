// The global atom table.
#include "platform/kernel/atoms.h"

#include <strings.h>

#include <cstring>
#include <map>
#include <string>

namespace win {
namespace {

// Keeps one table of names and counts for the process. Adding finds the name's entry or makes one,
// then raises its count; deleting lowers the count and erases the entry at zero.
struct atom_entry {
    std::string name;
    int count = 0;
};

std::map<ATOM, atom_entry>& table() {
    static std::map<ATOM, atom_entry> t;
    return t;
}

}  // namespace

ATOM global_find_atom(const char* name) {
    if (!name) return 0;
    for (const auto& [atom, entry] : table())
        if (strcasecmp(entry.name.c_str(), name) == 0) return atom;
    return 0;
}

ATOM global_add_atom(const char* name) {
    if (!name || !*name) return 0;
    ATOM atom = global_find_atom(name);
    if (!atom) {
        // Takes the lowest free atom, so deleted ones are used again.
        atom = 0xC000;
        while (table().count(atom)) ++atom;
        // The first add's spelling is the one kept.
        table()[atom].name = name;
    }
    ++table()[atom].count;
    return atom;
}

ATOM global_delete_atom(ATOM atom) {
    auto it = table().find(atom);
    if (it == table().end()) return atom;
    if (--it->second.count == 0) table().erase(it);
    return 0;
}

UINT global_get_atom_name(ATOM atom, char* buffer, int size) {
    auto it = table().find(atom);
    if (it == table().end() || !buffer || size <= 0) return 0;
    // strncpy leaves a cut name unterminated, hence the zero set below: "Hello" with size 4 gives
    // "Hel" and 3.
    std::strncpy(buffer, it->second.name.c_str(), size - 1);
    buffer[size - 1] = '\0';
    return static_cast<UINT>(std::strlen(buffer));
}

}  // namespace win
