// What the PEC dialogs share: the slit-loss frequencies and the choice of
// the test preset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/tests/calibration/slit_loss_table.h"
#include "app/tests/calibration/test_preset.h"
#include "test/app/app_fixture.h"

namespace {

TEST(slit_loss_table, forty_equal_ratio_steps_from_8_to_20_khz) {
    for (int k = 0; k < slit_loss_steps; ++k)
        EXPECT_NEAR(slit_loss_khz[k], std::round(80.0 * std::pow(2.5, k / 40.0)) / 10.0, 1e-4) << k;
    char text[16];
    format_slit_loss(text, sizeof text, 0);
    EXPECT_EQ(std::string(text), "  8.0");
    format_slit_loss(text, sizeof text, 40);
    EXPECT_EQ(std::string(text), " 20.0");
    format_slit_loss(text, sizeof text, 41);  // out of the table: its top
    EXPECT_EQ(std::string(text), " 20.0");
}

using test_preset_choice = app_test::main_dialog_fixture;

TEST_F(test_preset_choice, noise_reduction_two_then_one_then_another_optical_input_then_four) {
    struct row {
        std::vector<std::pair<int, word>> inputs;  // preset, input; the others VRAX
        word expected;
    } rows[] = {
        {{{2, 4}, {6, 5}}, 6},
        {{{2, 4}, {3, 4}}, 3},
        {{{1, 3}, {5, 8}}, 5},
        {{{1, 3}, {5, 4}}, 5},
        {{}, 4},
        {{{8, 5}}, 4},  // only presets 0 to 7 count
    };
    for (const row& r : rows) {
        for (int p = 0; p < preset_count; ++p) g_presets[p].input = 0;
        for (auto [preset, input] : r.inputs) g_presets[preset].input = input;
        EXPECT_EQ(choose_test_preset(), r.expected);
    }
}

}  // namespace
