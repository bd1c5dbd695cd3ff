// What the processor keeps for the commands whose frames follow no common
// pattern: its hour counters, system setup times, fader automation list,
// preset configurations, channel gains, filters and equaliser steps, and
// the restart that a reset frame begins.
//
// Values are kept as the processor holds them: gains and equaliser gains as
// the step values that travel on the line, filters as the digits received.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace sim {

struct preset_configuration {
    std::string name = "            ";  // 12 characters, as received
    int input = 0;
    std::array<int, 3> fallbacks = {8, 8, 8};  // 8: none
    int eq_on = 1;
    int delay_on = 1;
    int trim = 0;  // dB
    int matrix = 0;
    int sub_lpf = 6;
    int delay = 0;  // ms
};

struct fader_entry {
    std::string title;  // 62 bytes, as received
    int reel = 0;
    int offset = 0;  // gain offset, dB
};

struct parametric_band {
    int frequency = 0;   // index 0..11
    int gain_step = 20;  // (gain + 100) / 5: 0 dB
    int q = 0;           // index 0..2
};

struct channel_settings {
    int gain_step = 50;  // as SET_CHANNEL_GAIN sends it
    char hpf = '0';      // filter digits as received
    char lpf = '6';
    std::array<int, 28> geq_steps = [] {
        std::array<int, 28> steps{};
        steps.fill(20);  // 0 dB
        return steps;
    }();
    std::array<parametric_band, 3> parametric = {{{0, 20, 0}, {1, 20, 0}, {2, 20, 0}}};
};

constexpr std::size_t fader_list_capacity = 100;

struct irregular_state {
    // In the order the system information reports them: an hours word that
    // is not shown, hours on, hours of film, hours of VRAX reproduction.
    std::array<long, 4> counters = {7, 1234, 456, 78};

    // Coarse lip sync of the two projectors, then the five setup times.
    std::array<int, 2> lip = {32, 32};
    int main_hold = 8;
    int da_hold = 8;
    int dcm_crossfade = 35;
    int acm_crossfade = 35;
    int tbc_window = 3;

    std::vector<fader_entry> fader_list;
    std::array<preset_configuration, 10> presets = [] {
        std::array<preset_configuration, 10> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i].name = "  Preset " + std::to_string(i + 1) + "   ";
        for (auto& p : all) p.name.resize(12, ' ');
        return all;
    }();
    std::array<channel_settings, 8> channels{};
    int rs232c_active = 1;

    // DIP switch 7: only while it is down does the processor take a new
    // serial number (into RAM); it restarts with the one in its ROM, which
    // is the number it started with until one is moved there.
    bool serial_switch_down = true;
    std::optional<std::string> rom_serial;  // none: the number it started with

    // A reset frame makes the processor restart: it hears nothing for this
    // long, and wants the unlock frame again afterwards.
    win::DWORD restart_ms = 5000;
    std::optional<win::DWORD> restart_ends;

    bool restarting(win::DWORD now) const {
        return restart_ends && static_cast<std::int32_t>(now - *restart_ends) < 0;
    }
};

}  // namespace sim
