// What the processor keeps for oscilloscope, analyser and training simulator
// commands: the test signal on the two PEC channels (left total, right
// total) that its captures and analyser frames show, and the modes the
// captures put it in.
#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace sim {

// The signal on one PEC channel: a sine of a set frequency and peak (full
// scale 127) at 0 dB of input gain, sampled at 44.1 kHz; the input
// calibration gain the PC sets for the channel scales it.
struct pec_signal {
    double frequency_hz = 1000.0;
    int peak = 40;
    double phase = 0.0;  // radians, added to the capture's own
};

struct instrument_state {
    std::array<pec_signal, 2> signal{};  // left total, right total
    // The packet count each waveform block reports: the packets of one capture.
    int packets_per_capture = 17;
    // Random phase of each new capture and the analyser's flicker come from here.
    std::mt19937 random{1};
    double capture_phase = 0.0;  // chosen when packet 0 is asked for
    // The nominal level of each input 0..9 and channel, as four hex digits carry it.
    std::array<std::array<std::int16_t, 2>, 10> nominal_level = [] {
        std::array<std::array<std::int16_t, 2>, 10> levels{};
        for (auto& input : levels) input = {-173, -173};
        return levels;
    }();
    // A projector whose PEC is out of service refuses to be selected (NAK '5').
    std::array<bool, 2> pec_in_service{true, true};
    bool oscope_mode = false;  // since a waveform block, until its end
    bool rta_mode = false;     // since an analyser frame, until its end
};

}  // namespace sim
