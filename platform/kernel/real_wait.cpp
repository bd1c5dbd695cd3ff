// The real-time wait: poll(2) on the watched descriptors, or the backend's loop.
#include "platform/kernel/real_wait.h"

#include <poll.h>

#include <algorithm>
#include <vector>

namespace win::real_wait {
namespace {

struct wait_state {
    std::vector<watched*> watched_now;
    blocker backend_block;
};

wait_state& state() {
    static wait_state s;
    return s;
}

bool is_watched(watched* w) {
    auto& v = state().watched_now;
    return std::find(v.begin(), v.end(), w) != v.end();
}

// Takes the input of each descriptor that turned readable; a hung-up line
// gives what it still held and is dropped.
void serve_ready(const std::vector<watched*>& ws, const std::vector<pollfd>& fds) {
    for (std::size_t i = 0; i < fds.size(); ++i) {
        short ready = fds[i].revents;
        if (!ready || !is_watched(ws[i])) continue;
        if (ready & (POLLIN | POLLHUP | POLLERR)) ws[i]->take_input();
        if (ready & (POLLHUP | POLLERR | POLLNVAL)) unwatch(ws[i]);
    }
}

}  // namespace

void watch(watched* w) {
    if (!is_watched(w)) state().watched_now.push_back(w);
}

void unwatch(watched* w) {
    auto& v = state().watched_now;
    v.erase(std::remove(v.begin(), v.end(), w), v.end());
}

std::vector<int> descriptors() {
    std::vector<int> fds;
    for (watched* w : state().watched_now) fds.push_back(w->fd());
    return fds;
}

void set_blocker(blocker b) { state().backend_block = std::move(b); }

void block(DWORD max_ms) {
    std::vector<watched*> ws = state().watched_now;
    std::vector<pollfd> fds;
    for (watched* w : ws) fds.push_back(pollfd{w->fd(), POLLIN, 0});
    int timeout = static_cast<int>(max_ms);
    if (state().backend_block) {
        if (!state().backend_block(descriptors(), max_ms)) return;
        timeout = 0;  // only to see which descriptors it woke for
    }
    if (::poll(fds.data(), fds.size(), timeout) > 0) serve_ready(ws, fds);
}

}  // namespace win::real_wait
