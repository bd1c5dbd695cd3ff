// Line and processor faults to inject, each for a number of frames or for
// ever, and what they do together to the answer of one frame.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "sim/frame_parser.h"

namespace sim {

struct fault {
    enum class kind {
        silence,    // no answer
        nak,        // refused with `code`, the frame left unserved
        bad_check,  // the answer's check digits are wrong
        split,      // the first `split_at` bytes, the rest `delay_ms` later
        slow,       // `delay_ms` between the answer's bytes
        noise,      // `noise`, or `random_count` random bytes, before the answer
        drop_link,  // nothing is heard or answered any more
    };
    kind what = kind::silence;
    std::optional<unsigned> frames{};  // frames it hits; none: every frame from then on
    unsigned after = 0;                // frames that pass untouched first
    bool start_messages_only = false;  // only start messages count and are hit
    char code = '1';
    std::size_t split_at = 0;
    win::DWORD delay_ms = 0;
    bytes noise{};
    std::size_t random_count = 0;
    std::uint32_t seed = 1;

    // The link goes down after `frames_first` frames have been served.
    static fault drop_after(unsigned frames_first) { return {.what = kind::drop_link, .after = frames_first}; }
};

// What the faults in force do to one frame.
struct fault_effect {
    bool link_down = false;
    bool silent = false;
    std::optional<char> nak;
    bool bad_check = false;
    bytes noise{};
    std::optional<std::size_t> split_at;
    win::DWORD split_delay_ms = 0;
    win::DWORD byte_gap_ms = 0;
};

class fault_set {
public:
    void add(const fault& f);
    void clear() { active_.clear(); }
    bool empty() const { return active_.empty(); }
    // Counts the frame against every fault and returns their joint effect.
    fault_effect next_frame(frame_kind kind);

private:
    struct active {
        fault injected;
        unsigned seen = 0;
        std::mt19937 random;
    };
    static void apply(active& a, fault_effect& effect);

    std::vector<active> active_;
};

}  // namespace sim
