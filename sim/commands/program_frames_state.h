// What the processor keeps for the frames the main program lays out itself:
// the status it reports, the film user data of the film running, the input
// calibrations, and the A-chain self-test tolerances and results. Start
// values are those of a processor fresh from the factory, with no film
// running.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

namespace sim {

// An input calibration as the processor keeps it: the four hex digits of its
// data field (a gain with its offset) and the digit after them (a setting).
struct input_calibration {
    int gain = 0;
    int setting = 0;
};

constexpr int achain_value_count = 9;
using achain_values = std::array<int, achain_value_count>;

struct program_frames_state {
    // The status frame. The film state (0..3) travels as one bit of the
    // flags byte; the five status bytes are sent in this order, and the PC
    // keeps them the other way round (the last one, with the film-running
    // bit 0x10 and the A-chain verdicts, becomes its byte 22).
    int film_state = 0;
    bool bchain_test_running = false;
    bool status_flag = false;
    std::array<int, 5> status_bytes{};

    // Title, version, date, recorder serial number and comments, sent blank-
    // filled to their widths of 64, 16, 8, 8 and 22 characters.
    std::array<std::string, 5> film_texts{"Demonstration Reel", "1.0", "01/01/95", "00000001", ""};

    // By calibration kind (0/1 AUX, 2/3 PEC, 4 non-sync, 5/6 microphone) and
    // sub-index; one not written yet reads as its factory value.
    std::map<std::pair<int, int>, input_calibration> calibrations;

    // By projector.
    std::array<achain_values, 2> tolerances{{{2, 2, 1, 1, 1, 6, 1, 2, 2}, {2, 2, 1, 1, 1, 6, 1, 2, 2}}};
    // Of the last self-test on each projector: levels in dB FS, the phase in
    // degrees, cross-talk in dB, then slit-loss levels in dB FS.
    std::array<achain_values, 2> results{{{-20, -20, 4, -45, -45, 99, 1, -21, -21},
                                          {-20, -21, 6, -44, -46, 99, 1, -22, -21}}};
};

}  // namespace sim
