// What the processor keeps for the regular commands: every value their SET
// commands write, which the matching SENSE commands return, and the
// performance figures the error-data commands report. Start values are those
// of a processor fresh from the factory, with no film running.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sim {

constexpr int channel_count = 8;
constexpr int projector_count = 2;

struct regular_state {
    // Master group.
    int master_gain = 201;                // level step; 201 = 0.0 dB
    std::array<int, 2> lip_sync{0, 0};    // fine lip sync of projectors 1 and 2, ms
    int master_mute = 0;
    int headphone_position = 0;           // front-panel headphone selector
    int test_mode = 1;                    // 0: test mode on

    // Outputs, PEC, microphones and A-chain.
    int output_level = 0;                 // output reference level
    std::array<std::array<int, 2>, projector_count> slit_loss{{{40, 40}, {40, 40}}};  // [projector][side]
    std::array<int, 2> microphone_mode{0, 0};
    std::array<int, 2> microphone_phantom{0, 0};
    int pec_input = 0;                    // the projector whose PEC is in use
    std::array<int, 2> achain_test{0, 0}; // projector and test code of the last A-chain test
    int sub_woofer_offset = 10;           // dB

    // Channels.
    std::array<int, channel_count> channel_mute{};
    std::array<int, channel_count> channel_delay{};  // ms; by channel (ZVR-K7100 below 2.40)
    std::array<int, 8> preset_delay{};               // ms; by preset (later firmware)
    std::array<int, channel_count> geq_switch{1, 1, 1, 1, 1, 1, 1, 1};

    // Headphone monitor: 24 routes; bits 16 to 23 are also the two monitor
    // control digits (bits 20-23 the first, 16-19 the second).
    std::uint32_t monitor_routes = 0;

    // Test oscillator.
    int oscillator_signal = 0;
    int oscillator_level = 2;             // 2: off
    int oscillator_routing = 8;           // channel 0..7, or 8: all
    int meter_display = 0;

    // Set-up.
    std::array<int, 2> change_over_delay{70, 70};  // tenths of a second
    std::string time = "12:00";
    std::string date = "01/01/1995";

    // B-chain.
    int bchain_tolerance = 3;             // dB
    int diagnostics_start = 0;
    int diagnostics_clear_reference = 0;
    int internal_footprint = 0;
    // Per channel the low- and high-frequency level, dB FS as a signed byte.
    std::array<std::array<std::uint8_t, 2>, channel_count> reference_footprint{
        {{236, 236}, {236, 236}, {236, 236}, {236, 236}, {236, 236}, {236, 236}, {236, 236}, {236, 236}}};
    std::array<std::array<std::uint8_t, 2>, channel_count> actual_footprint{
        {{234, 233}, {235, 234}, {236, 235}, {235, 234}, {234, 233}, {238, 240}, {232, 231}, {232, 231}}};
    int hard_bypass = 0;

    // Speakers, presets and the single values.
    int microphone_speaker_config = 0;
    int current_preset = 0;
    int fader_automation = 0;             // VRAX fader automation on
    int remote_fader_control = 0;
    int rt_60_control = 0;
    int wake_up_mode = 0;                 // 255 is a mode of its own
    int automation_delay = 0;             // seconds
    int non_sync_fade = 0;                // seconds
    std::array<std::string, 2> passwords{"KWOD", "ZIRF"};  // projectionist, maintenance
    int remote_fader = 0;

    // Performance data of the film running (none: reel 0 at the start).
    int reel = 0;
    int feet = 0;
    int frames = 0;
    std::array<int, 3> dcm_flags{0, 0, 0};  // P track, S track, and the third flag
    std::array<int, 8> error_values{};      // the P-track group of four, then the S-track group
};

}  // namespace sim
