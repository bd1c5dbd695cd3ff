// The one handle table of the process: windows, menus, GDI objects, memory
// blocks and modules all get 16-bit handles from here. A stale or 0 handle
// finds nothing, so every call on it can fail quietly.
#pragma once

#include <memory>

#include "platform/types.h"

namespace win::detail {

enum class object_kind {
    window, menu, accelerators, dc, pen, brush, font, bitmap, region, icon, cursor, global_memory, module
};

struct object {
    virtual ~object() = default;
    virtual object_kind kind() const = 0;
    HANDLE handle = 0;
};

// Takes ownership and returns the new handle (never 0). Freed handle values are
// not reused until the table has gone round, so stale handles stay stale.
HANDLE add_object(std::unique_ptr<object> obj);
object* find_object(HANDLE h);
void remove_object(HANDLE h);
// How many objects of a kind are alive: what tests use to see that nothing leaks.
int count_objects(object_kind kind);

template <typename T>
T* lookup(HANDLE h) {
    object* o = find_object(h);
    return (o && o->kind() == T::static_kind) ? static_cast<T*>(o) : nullptr;
}

}  // namespace win::detail
