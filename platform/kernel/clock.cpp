// The tick count, the date and the virtual clock.
#include "platform/kernel/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace win::clock {
namespace {

struct clock_state {
    bool virtual_mode = false;
    DWORD virtual_tick = 1000;
    DWORD virtual_base_tick = 1000;
    std::time_t virtual_base_time = 0;
    std::vector<source*> sources;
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
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        step_sources();
    }
}

void idle_wait(DWORD max_ms) {
    DWORD t = now();
    auto d = next_due();
    DWORD wait = max_ms;
    if (d) {
        std::int32_t until = static_cast<std::int32_t>(*d - t);
        wait = until <= 0 ? 0 : std::min<DWORD>(max_ms, static_cast<DWORD>(until));
    }
    if (wait == 0) {
        step_sources();
        return;
    }
    advance(wait);
}

}  // namespace win::clock

namespace win {

DWORD get_tick_count() {
    auto& st = clock::state();
    if (!st.virtual_mode) return clock::real_tick();
    DWORD t = st.virtual_tick;
    st.virtual_tick += 1;
    return t;
}

void idle_rest() {
    if (!clock::is_virtual()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
