// Timers on the layer's clock.
#include "platform/user/timer.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

// Keeps one process-wide list of timers, keyed by window and id, and turns the ones that have run
// out into WM_TIMER messages. set_timer arms an entry; take_due_timer picks the earliest overdue
// one, fills in the message and arms it again. The list is also a clock source, so the clock can
// ask when the next timer falls due. Due times are compared by signed difference, which keeps
// their order right when the tick count wraps.
struct timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT period = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
};

// The timers also tell the clock when they are next due, so a wait in
// virtual time can jump straight to them.
struct timer_list : clock::source {
    std::vector<timer> timers;
    UINT next_free_id = 0x7000;

    timer_list() { clock::add_source(this); }
    ~timer_list() override { clock::remove_source(this); }

    std::optional<DWORD> next_due() override {
        std::optional<DWORD> best;
        DWORD now = clock::now();
        // Due 0x10 against a best of 0xFFFFFFF0 differs by +32, so the time before the wrap stays
        // the earlier one.
        for (const timer& t : timers)
            if (!best || static_cast<std::int32_t>((t.due - now) - (*best - now)) < 0) best = t.due;
        return best;
    }
    void step(DWORD) override {}

    std::vector<timer>::iterator find(HWND hwnd, UINT id) {
        return std::find_if(timers.begin(), timers.end(),
                            [&](const timer& t) { return t.hwnd == hwnd && t.id == id; });
    }
};

timer_list& list() {
    static timer_list l;
    return l;
}

// A filter of 0 accepts timers of every window. On equal due times the one nearer the front of the
// list wins; end() means nothing is due.
std::vector<timer>::iterator first_due(HWND filter) {
    DWORD now = clock::now();
    auto& v = list().timers;
    auto best = v.end();
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (filter && it->hwnd != filter) continue;
        if (!clock::reached(now, it->due)) continue;
        if (best == v.end() || static_cast<std::int32_t>(it->due - best->due) < 0) best = it;
    }
    return best;
}

}  // namespace

bool take_due_timer(MSG* out, HWND filter) {
    auto it = first_due(filter);
    if (it == list().timers.end()) return false;
    DWORD now = clock::now();
    *out = MSG{};
    out->hwnd = it->hwnd;
    out->message = WM_TIMER;
    out->wParam = static_cast<WPARAM>(it->id);
    out->lParam = reinterpret_cast<LPARAM>(it->proc);
    out->time = now;
    // With period 50 and due 1000, a timer taken at 1180 is next due at 1230.
    it->due = now + it->period;  // coalesced: one WM_TIMER however late we are
    return true;
}

bool any_timer_due(HWND filter) { return first_due(filter) != list().timers.end(); }

void kill_timers_of(HWND hwnd) {
    auto& v = list().timers;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const timer& t) { return t.hwnd == hwnd; }), v.end());
}

bool has_timer(HWND hwnd, UINT id) { return list().find(hwnd, id) != list().timers.end(); }

}  // namespace win::detail

namespace win {

UINT set_timer(HWND hwnd, UINT id, UINT elapse_ms, TIMERPROC proc) {
    auto& l = detail::list();
    if (hwnd && !detail::find_window(hwnd)) return 0;
    // Without a window the caller's id is ignored and a fresh one handed out; the caller needs the
    // returned id to kill the timer.
    if (!hwnd) id = l.next_free_id++;
    UINT period = std::max<UINT>(elapse_ms, detail::minimum_timer_period);
    auto it = l.find(hwnd, id);
    if (it == l.timers.end()) {
        l.timers.push_back(detail::timer{hwnd, id, 0, 0, nullptr});
        // push_back may move the entries, so the iterator is taken afresh.
        it = l.timers.end() - 1;
    }
    it->period = period;
    it->due = clock::now() + period;
    it->proc = proc;
    // Zero means failure, so a window's timer with id 0 reports 1, though it stays stored under 0.
    return id ? id : 1;
}

BOOL kill_timer(HWND hwnd, UINT id) {
    auto& l = detail::list();
    auto it = l.find(hwnd, id);
    if (it == l.timers.end()) return FALSE;
    l.timers.erase(it);
    return TRUE;
}

}  // namespace win
