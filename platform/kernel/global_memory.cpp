// Global memory blocks in the handle table.
#include "platform/kernel/global_memory.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/core/handles.h"

namespace win {
namespace {

// Keeps each block as an object in the handle table: global_alloc adds it, lock, unlock and size
// look it up by handle, and global_free removes it. A handle that names no block gets a plain
// failure value. Locks are only counted and do not hold a block: global_free ignores the count, so
// pointers from global_lock end with it.
constexpr DWORD largest_block = 0x1000000;
constexpr unsigned char unset_byte = 0xCC;

struct global_block : detail::object {
    static constexpr detail::object_kind static_kind = detail::object_kind::global_memory;
    detail::object_kind kind() const override { return static_kind; }
    std::unique_ptr<unsigned char[]> data;
    DWORD size = 0;
    int locks = 0;
};

int g_failing_allocs = 0;

}  // namespace

HGLOBAL global_alloc(UINT flags, DWORD size) {
    // This comes before the size check, so a call with a bad size also uses up an injected
    // failure.
    if (g_failing_allocs > 0) {
        --g_failing_allocs;
        return 0;
    }
    if (size == 0 || size > largest_block) return 0;
    auto block = std::make_unique<global_block>();
    block->data.reset(new (std::nothrow) unsigned char[size]);
    if (!block->data) return 0;
    std::memset(block->data.get(), (flags & GMEM_ZEROINIT) ? 0 : unset_byte, size);
    block->size = size;
    return detail::add_object(std::move(block));
}

void* global_lock(HGLOBAL handle) {
    global_block* b = detail::lookup<global_block>(handle);
    if (!b) return nullptr;
    ++b->locks;
    return b->data.get();
}

BOOL global_unlock(HGLOBAL handle) {
    global_block* b = detail::lookup<global_block>(handle);
    if (!b) return FALSE;
    if (b->locks > 0) --b->locks;
    // After two locks the first unlock gives TRUE and the second FALSE; further ones leave the
    // count at 0.
    return b->locks != 0;
}

HGLOBAL global_free(HGLOBAL handle) {
    if (!detail::lookup<global_block>(handle)) return handle;
    detail::remove_object(handle);
    return 0;
}

DWORD global_size(HGLOBAL handle) {
    global_block* b = detail::lookup<global_block>(handle);
    return b ? b->size : 0;
}

}  // namespace win

namespace win::detail {

void fail_next_global_allocs(int count) { g_failing_allocs = count > 0 ? count : 0; }

}  // namespace win::detail
