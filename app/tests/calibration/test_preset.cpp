// The choice of the PEC dialogs' test preset.
#include "app/tests/calibration/test_preset.h"

#include <utility>

#include "app/shell/records/globals.h"

word g_test_preset = 4;

namespace {

constexpr int scanned_presets = 8;
constexpr word pec_mono = 3, pec_nr_1 = 4, pec_nr_2 = 5, pec_mono_academy = 8;
constexpr word fallback_preset = 4;

// The last scanned preset whose input is one of the two given, or -1.
int last_with_input(word a, word b) {
    int found = -1;
    for (int p = 0; p < scanned_presets; ++p) {
        word input = g_presets[p].input;
        if (input == a || input == b) found = p;
    }
    return found;
}

}  // namespace

word choose_test_preset() {
    for (auto [a, b] : {std::pair{pec_nr_2, pec_nr_2}, {pec_nr_1, pec_nr_1}, {pec_mono, pec_mono_academy}})
        if (int p = last_with_input(a, b); p >= 0) return static_cast<word>(p);
    return fallback_preset;
}
