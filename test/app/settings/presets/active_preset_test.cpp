// Making a preset active: the processor's log in order with the test signal
// running and not, a refused preset, the main dialog's read-outs, and the
// Active Preset dialog with the test before it opens.
#include <string>
#include <vector>

#include "app/settings/presets/active_preset.h"
#include "app/settings/presets/active_preset_dialog.h"
#include "app/shell/main_window/main_commands.h"
#include "platform/user/controls/controls.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::schedule;

// Commands as the processor logs them: group byte, digit, sub-command, values.
const std::string offset_0 = "\x8a" "1C0";
// The literal is split after the group byte because a hex escape takes in every hex digit that
// follows. In one piece, the digits 1C6 would join the escape and make a single out-of-range
// character.
const std::string offset_6 = "\x8a" "1C6";
const std::string mute_on = "@121";
const std::string mute_off = "@120";
// The last digit is the zero-based preset, so preset 4 goes out as 3.
const std::string current_preset_4 = "\x8e" "13";

class active_preset : public app_test::main_dialog_fixture {
protected:
    void connect_at(sim::model model, const char* firmware) {
        // Model and firmware have to be set before connect(), so that the connection is made to a
        // processor that already has them.
        processor.state().model = model;
        processor.state().firmware = firmware;
        connect();
    }
    // Presets 1 and 2 on VRAX, the others on AUX 1; preset 1 active.
    void vrax_then_aux() {
        // Input 0 is VRAX and 1 is AUX 1, so going from preset 1 to preset 4 leaves VRAX while
        // going to preset 2 does not.
        for (int k = 0; k < preset_count; ++k) g_presets[k].input = k < 2 ? 0 : 1;
        g_active_preset = 0;
        g_input_calibration->vrax_sub_offset = 6;
    }
    static bool checked(win::HWND dialog, int id) { return win::is_dlg_button_checked(dialog, id) == win::BST_CHECKED; }
};

TEST_F(active_preset, LeavingVraxWithTheSignalOnLiftsTheOffsetAroundThePresetChange) {
    vrax_then_aux();
    g_oscillator->level = 1;
    connect_at(sim::model::k7100, "297");
    g_presets[3].trim = 4;
    // The preset is the button's id minus the first id of its row, here index 3. It starts with
    // trim 4, so the zero expected below shows that the routing replaced it.
    set_active_preset(0, 2112 + 3, 2112);
    std::vector<std::string> c = commands_received();
    // Seven commands are compared as text and the eighth by its effect. The size is asserted
    // because pop_back() on an empty vector is undefined.
    ASSERT_EQ(c.size(), 8u);
    c.pop_back();  // the routing of the new preset, below
    // The offset drops to 0 before the preset command and returns to 6 after it, and each offset
    // command is followed by a mute and an unmute.
    EXPECT_EQ(c, (std::vector<std::string>{offset_0, mute_on, mute_off, current_preset_4, offset_6, mute_on, mute_off}));
    EXPECT_EQ(g_presets[3].trim, 0);
    EXPECT_EQ(processor.state().irregular.presets[3].trim, 0);
    EXPECT_EQ(processor.state().regular.master_mute, 0);
    EXPECT_EQ(g_modified, 1);

    // The next change takes the routing back from preset 4 first.
    set_active_preset(0, 2112 + 2, 2112);
    EXPECT_EQ(g_presets[3].trim, 4);
    EXPECT_EQ(g_presets[2].trim, 0);
}

TEST_F(active_preset, WithTheSignalOffOnlyTheCurrentPresetIsSent) {
    vrax_then_aux();
    connect_at(sim::model::k7100, "297");
    set_active_preset(0, 2112 + 3, 2112);
    EXPECT_EQ(commands_received(), std::vector<std::string>{current_preset_4});
    EXPECT_EQ(processor.state().regular.current_preset, 3);
    EXPECT_TRUE(checked(g_main_dialog, 2115));
    EXPECT_FALSE(checked(g_main_dialog, 2112));
    // Searching backwards from position 0 can match only at the start, so the preset name after
    // the dash does not matter.
    EXPECT_EQ(text_of(eq_id::preset_line).rfind(" Preset: 4 - ", 0), 0u);
}

TEST_F(active_preset, ARefusedPresetStaysChosenAndIsReported) {
    vrax_then_aux();
    connect_at(sim::model::k7100, "297");
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .code = '7'});
    set_active_preset(0, 2112 + 3, 2112);
    processor.clear_faults();
    EXPECT_EQ(g_active_preset, 3);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Not able to set active preset in ZVR-K7100"});
}

TEST_F(active_preset, LinkedTheNewPresetIsRoutedForTheSignal) {
    vrax_then_aux();
    g_presets[1].trim = 3;
    set_active_preset(1, 4000 + 1, 4000);
    EXPECT_EQ(g_active_preset, 1);
    EXPECT_EQ(g_presets[1].trim, 0);
    EXPECT_EQ(g_presets[1].fallback, (std::array<word, 3>{no_fallback, no_fallback, no_fallback}));
}

TEST_F(active_preset, BelowTwoFortyTheSubwooferShowsItsOwnLowPass) {
    vrax_then_aux();
    g_firmware_number = 239;
    g_selected_channel = subwoofer_channel;
    // The channel holds 2 and the preset 5, so the bar's position tells which of them was read at
    // 239 and at 240.
    g_channels[subwoofer_channel].lpf_index = 2;
    g_presets[3].sub_lpf_index = 5;
    set_active_preset(0, 2112 + 3, 2112);
    EXPECT_EQ(win::get_scroll_pos(win::get_dlg_item(g_main_dialog, eq_id::low_pass_bar), win::SB_CTL), 2);
    g_firmware_number = 240;
    set_active_preset(0, 2112 + 3, 2112);
    EXPECT_EQ(win::get_scroll_pos(win::get_dlg_item(g_main_dialog, eq_id::low_pass_bar), win::SB_CTL), 5);
}

TEST_F(active_preset, TheK5400DialogShowsTwoPresetsAndTheSecondChecksItsMainButton) {
    g_model = model_k5400;
    bool two_shown = false;
    // The command returns only once the dialog has closed, so the clicks are scheduled before it
    // is called.
    schedule(20, [&] {
        win::HWND dialog = win::testing::find_dialog(active_preset_54k_dialog_name);
        two_shown = win::is_window_visible(win::get_dlg_item(dialog, 2113)) && !win::get_dlg_item(dialog, 2114);
        win::testing::click(dialog, 2113);
        win::testing::click(dialog, active_preset_id::done);
    });
    main_command(g_main_dialog, cmd::active_preset);
    EXPECT_TRUE(two_shown);
    EXPECT_EQ(g_active_preset, 1);
    EXPECT_TRUE(checked(g_main_dialog, 2127));
    EXPECT_FALSE(checked(g_main_dialog, 2126));
}

TEST_F(active_preset, TheDialogIsRefusedBelowTwoFiftyTwoWhileTheSignalRuns) {
    g_firmware_number = 251;
    g_oscillator->level = 1;
    // The counter runs on between calls, so the test compares the difference. No click is
    // scheduled, as no dialog is expected to open and wait for one.
    int beeps = win::testing::beeps_heard();
    main_command(g_main_dialog, cmd::active_preset);
    EXPECT_EQ(win::testing::beeps_heard() - beeps, 3);
    EXPECT_EQ(text_of(eq_id::status_line), "Not able to select preset while test signal is generated");
}

}  // namespace
