// Fault bookkeeping.
#include "sim/faults.h"

#include <algorithm>

namespace sim {

// Each fault gets its own generator, so its random noise repeats for the same seed whatever other
// faults are in force.
void fault_set::add(const fault& f) { active_.push_back({f, 0, std::mt19937(f.seed)}); }

// Faults hitting the same frame add up; where two set the same value the one added later wins,
// while noise is appended.
void fault_set::apply(active& a, fault_effect& effect) {
    const fault& f = a.injected;
    switch (f.what) {
    case fault::kind::silence: effect.silent = true; break;
    case fault::kind::nak: effect.nak = f.code; break;
    case fault::kind::bad_check: effect.bad_check = true; break;
    case fault::kind::split:
        effect.split_at = f.split_at;
        effect.split_delay_ms = f.delay_ms;
        break;
    case fault::kind::slow: effect.byte_gap_ms = f.delay_ms; break;
    case fault::kind::noise: {
        effect.noise.insert(effect.noise.end(), f.noise.begin(), f.noise.end());
        std::uniform_int_distribution<int> any_byte(0, 255);
        for (std::size_t i = 0; i < f.random_count; ++i) effect.noise.push_back(static_cast<BYTE>(any_byte(a.random)));
        break;
    }
    case fault::kind::drop_link: effect.link_down = true; break;
    }
}

fault_effect fault_set::next_frame(frame_kind kind) {
    fault_effect effect;
    for (active& a : active_) {
        if (a.injected.start_messages_only && kind != frame_kind::start_message) continue;
        ++a.seen;
        // With after 2 and frames 3, the third to fifth counted frames are hit; without frames,
        // every one from the third.
        bool hit = a.seen > a.injected.after && (!a.injected.frames || a.seen <= a.injected.after + *a.injected.frames);
        if (hit) apply(a, effect);
    }
    // Runs after the loop, so a fault's last hit still counts; one without frames stays until
    // clear().
    std::erase_if(active_, [](const active& a) { return a.injected.frames && a.seen >= a.injected.after + *a.injected.frames; });
    return effect;
}

}  // namespace sim
