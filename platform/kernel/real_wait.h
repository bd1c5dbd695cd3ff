// The one place where the layer sleeps in real time. A wait ends as soon as
// something can happen: input on a watched descriptor (an open port's line),
// input from the backend, or the wait's own end. Without a backend it sleeps
// in poll(2); a backend with an event loop of its own blocks there instead,
// watching the same descriptors.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/types.h"

namespace win::real_wait {

// A descriptor whose input ends a wait. When the wait finds it readable it
// calls take_input, so bytes nobody reads yet cannot keep later waits awake.
struct watched {
    virtual ~watched() = default;
    virtual int fd() const = 0;
    virtual void take_input() = 0;
};

void watch(watched* w);
void unwatch(watched* w);
// The descriptors watched now.
std::vector<int> descriptors();

// Blocks in the backend's own event loop until it has input, one of fds is
// readable (true), or max_ms has passed. Empty: poll(2) alone.
using blocker = std::function<bool(std::span<const int> fds, DWORD max_ms)>;
void set_blocker(blocker b);

// Sleeps at most max_ms, less when a watched descriptor turns readable (its
// input is then taken) or the backend has input. A descriptor that reports
// its line hung up is watched no longer: it would be "readable" for ever.
void block(DWORD max_ms);

}  // namespace win::real_wait
