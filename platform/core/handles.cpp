// The process-wide handle table.
#include "platform/core/handles.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace win::detail {
namespace {

struct handle_table {
    std::vector<std::unique_ptr<object>> slots = std::vector<std::unique_ptr<object>>(65536);
    unsigned next = 1;
};

handle_table& table() {
    static handle_table t;
    return t;
}

}  // namespace

// 0 is no handle and 0xFFFF is HWND_BROADCAST (and (HANDLE)-1): neither is
// ever given to an object, or a message to that window would go to all.
constexpr unsigned last_handle = 0xFFFE;

HANDLE add_object(std::unique_ptr<object> obj) {
    handle_table& t = table();
    for (unsigned tries = 0; tries < last_handle; ++tries) {
        unsigned h = t.next;
        t.next = t.next >= last_handle ? 1 : t.next + 1;
        if (!t.slots[h]) {
            obj->handle = static_cast<HANDLE>(h);
            t.slots[h] = std::move(obj);
            return static_cast<HANDLE>(h);
        }
    }
    std::fputs("platform: handle table full\n", stderr);
    std::abort();
}

object* find_object(HANDLE h) {
    return h ? table().slots[h].get() : nullptr;
}

void remove_object(HANDLE h) {
    if (h) table().slots[h].reset();
}

int count_objects(object_kind kind) {
    int n = 0;
    for (const auto& slot : table().slots)
        if (slot && slot->kind() == kind) ++n;
    return n;
}

}  // namespace win::detail
