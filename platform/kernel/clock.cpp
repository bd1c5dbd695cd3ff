// The tick count, the date and the virtual clock.
#include "platform/kernel/clock.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/kernel/real_wait.h"

namespace win::clock {
namespace {

struct clock_state {
    bool virtual_mode = false;
    DWORD virtual_tick = 1000;
    DWORD virtual_base_tick = 1000;
    std::time_t virtual_base_time = 0;
    std::vector<source*> sources;
    bool active = false;  // something happened since the last poll that found nothing
    std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();
};

clock_state& state() {
    static clock_state s;
    return s;
}

DWORD real_tick() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                    state().real_start).count();
    // Start well away from 0 so that code which treats 0 as "never" still works.
    return static_cast<DWORD>(ms + 100000);
}

}  // namespace

void add_source(source* s) { state().sources.push_back(s); }

void remove_source(source* s) {
    auto& v = state().sources;
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}

void use_virtual(bool on, DWORD start_tick, std::time_t start_time) {
    clock_state& st = state();
    st.virtual_mode = on;
    st.virtual_tick = st.virtual_base_tick = start_tick;
    st.virtual_base_time = start_time;
}

bool is_virtual() { return state().virtual_mode; }

DWORD now() { return state().virtual_mode ? state().virtual_tick : real_tick(); }

void step_sources() {
    DWORD t = now();
    // A source may add or remove sources while it steps.
    std::vector<source*> copy = state().sources;
    for (source* s : copy) {
        auto& v = state().sources;
        if (std::find(v.begin(), v.end(), s) != v.end()) s->step(t);
    }
}

std::optional<DWORD> next_due() {
    std::optional<DWORD> best;
    DWORD t = now();
    for (source* s : state().sources) {
        auto d = s->next_due();
        if (!d) continue;
        if (!best || static_cast<std::int32_t>((*d - t) - (*best - t)) < 0) best = d;
    }
    return best;
}

void advance(DWORD ms) {
    clock_state& st = state();
    if (st.virtual_mode) {
        // Step through every due point on the way, so sources see time pass in order.
        DWORD target = st.virtual_tick + ms;
        for (;;) {
            auto d = next_due();
            if (d && static_cast<std::int32_t>(*d - st.virtual_tick) > 0 &&
                static_cast<std::int32_t>(target - *d) >= 0) {
                st.virtual_tick = *d;
            } else {
                st.virtual_tick = target;
            }
            step_sources();
            if (st.virtual_tick == target) break;
        }
    } else {
        DWORD target = real_tick() + ms;
        for (DWORD t = real_tick(); !reached(t, target); t = real_tick()) real_wait::block(target - t);
        step_sources();
    }
}

DWORD until_next_due(DWORD max_ms) {
    auto d = next_due();
    if (!d) return max_ms;
    std::int32_t until = static_cast<std::int32_t>(*d - now());
    return until <= 0 ? 0 : std::min<DWORD>(max_ms, static_cast<DWORD>(until));
}

void idle_wait(DWORD max_ms) {
    DWORD wait = until_next_due(max_ms);
    if (wait == 0) {
        step_sources();
        return;
    }
    if (is_virtual()) {
        advance(wait);
        return;
    }
    real_wait::block(wait);
    step_sources();
    // The program has waited: it looks round (at its clock, say) before its
    // next empty poll waits again.
    note_activity();
}

void note_activity() { state().active = true; }

bool poll_found_nothing() { return !std::exchange(state().active, false); }

}  // namespace win::clock

namespace win {

DWORD get_tick_count() {
    auto& st = clock::state();
    if (!st.virtual_mode) return clock::real_tick();
    DWORD t = st.virtual_tick;
    st.virtual_tick += 1;
    return t;
}

void idle_rest(DWORD max_ms) {
    if (clock::is_virtual() || max_ms == 0) return;
    clock::step_sources();
    // A timer due already is not waited for: a loop that rests does not serve it.
    DWORD longest = std::min(max_ms, clock::rest_bound_ms);
    DWORD wait = clock::until_next_due(longest);
    real_wait::block(wait ? wait : longest);
    clock::step_sources();
    clock::note_activity();  // as after any wait
}

std::time_t get_time() {
    auto& st = clock::state();
    if (!st.virtual_mode) return std::time(nullptr);
    return st.virtual_base_time + static_cast<std::int32_t>(st.virtual_tick - st.virtual_base_tick) / 1000;
}

std::tm get_local_time() {
    std::time_t t = get_time();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace win
