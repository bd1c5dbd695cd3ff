// Global memory blocks behind 16-bit handles from the one handle table, as
// GlobalAlloc and its companions gave them. A block not asked to be zeroed
// starts filled with 0xCC, so a program that relies on zeros it did not ask
// for shows it in tests. Blocks never move: a lock gives the same address
// each time.
#pragma once

#include "platform/types.h"

namespace win {

constexpr UINT GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_NOCOMPACT = 0x0010, GMEM_NODISCARD = 0x0020,
               GMEM_ZEROINIT = 0x0040, GMEM_MODIFY = 0x0080, GMEM_DISCARDABLE = 0x0100,
               GMEM_NOT_BANKED = 0x1000, GMEM_SHARE = 0x2000, GMEM_DDESHARE = 0x2000, GMEM_NOTIFY = 0x4000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// 0 when the block cannot be had: a size of 0 or above 16 MB, or an injected failure.
HGLOBAL global_alloc(UINT flags, DWORD size);
void* global_lock(HGLOBAL block);    // nullptr for a stale or 0 handle
BOOL global_unlock(HGLOBAL block);   // whether the block is still locked
HGLOBAL global_free(HGLOBAL block);  // 0 when freed, the handle when it was not a block
DWORD global_size(HGLOBAL block);    // the size asked for; 0 for a stale handle

}  // namespace win

namespace win::detail {

// Tests: the next `count` calls of global_alloc fail (0 clears it).
void fail_next_global_allocs(int count);

}  // namespace win::detail
