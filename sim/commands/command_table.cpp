// Command lookup.
#include "sim/commands/command_table.h"

namespace sim {

// Stores handlers by key and finds the one for a frame. Adding a key again replaces its entry, so
// families that override another must be added after it.
void command_table::add(const command_key& key, command_handler handler, bool allowed_locked) {
    entries_[key] = entry{std::move(handler), allowed_locked};
}

const command_table::entry* command_table::find(const command_frame& frame) const {
    command_key key{frame.start(), frame.group(), frame.read_write(), frame.sub()};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // No entry for this exact sub-command: try the group's catch-all, whose key has no sub.
        key.sub.reset();
        it = entries_.find(key);
    }
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace sim
