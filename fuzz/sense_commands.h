// The DEVLINK reads the answer fuzzer drives: each export that turns an
// answer's bytes into values, called with outputs of their own, and the
// range table of those outputs after a read that reports success. The
// library's model and firmware choose the answer layouts, so an input also
// picks one of a few of them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "devlink/devlink.h"
#include "fuzz/field_ranges.h"

namespace fuzz {

// The connection context every export takes last.
struct link_context {
    std::int16_t port = -1;
    port_settings_record settings{4, 1, 0, 0, 0, 1024, 256};  // 19200 baud 8N1
    std::int16_t status = 0;
    std::int16_t lost = 0;
};

// Every output of every read, zeroed for each call.
struct sense_outputs {
    std::array<std::int16_t, 16> words{};
    std::array<std::int16_t, 24> routes{};
    std::array<std::uint8_t, 2> bytes{};
    char serial[6]{}, firmware[5]{}, name[13]{}, time[7]{}, date[11]{}, first[5]{}, second[5]{};
    std::array<char, devlink::fader_automation_entries * devlink::fader_title_slot> titles{};
    std::array<std::int16_t, devlink::fader_automation_entries> reels{}, offsets{};
};

struct sense_command {
    const char* name;
    std::int16_t (*call)(link_context&, sense_outputs&);
    field_table (*rows)(const sense_outputs&);
};

std::span<const sense_command> sense_commands();

struct link_layout {
    std::int16_t model;     // g_link_model
    std::int16_t firmware;  // g_link_firmware
};

// The layouts the reads know (the ZVR-K7100 across its firmware steps, the
// ZVR-K5400, an older model); the first is the substitute processor's.
std::span<const link_layout> link_layouts();

// A read reports success with 2, or with 3 where its family does.
inline bool read_succeeded(std::int16_t result) { return result == 2 || result == 3; }

}  // namespace fuzz
