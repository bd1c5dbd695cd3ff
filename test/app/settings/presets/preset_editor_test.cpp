// The ZVR-K7100 preset editor driven by hand: Send sends only the presets
// changed, a refused preset stays marked and goes out at Exit, both undo
// levels, the name rule, the delay below 2.40, the immediate low-pass send,
// and the linked preset buttons while a test signal runs.
#include <functional>
#include <string>
#include <vector>

#include "app/settings/presets/preset_editor.h"
#include "app/settings/presets/preset_rules.h"
#include "app/shell/main_window/main_commands.h"
#include "app/shell/records/tables.h"
#include "platform/user/controls/controls.h"
#include "test/app/app_fixture.h"

namespace {

using namespace preset_editor_id;
using step = app_test::dialog_script::step;
using win::testing::click;
using win::testing::find_dialog;
using win::testing::schedule;

class preset_editor : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        for (int k = 0; k < 8; ++k) {
            g_presets[k].input = preset_input::vrax;
            g_presets[k].fallback = {no_fallback, no_fallback, no_fallback};
            g_presets[k].trim = 0;
        }
    }
    void connect_at(const char* firmware) {
        processor.state().firmware = firmware;
        connect();
        for (int k = 0; k < 8; ++k) processor.state().irregular.presets[k].trim = 0;
    }
    // Opens the editor with command 3500 and runs `steps` in it; the first once the
    // editor has read the master gain, which it does once, 100 ms after opening.
    void run_editor(std::vector<step> steps) {
        script_.start(preset_editor_dialog_name, std::move(steps), 300);
        main_command(g_main_dialog, cmd::preset_configuration);
    }
    static step press(int id) { return app_test::dialog_script::press(id); }
    static step scroll(int bar, int code, int position = 0) {
        return [=](win::HWND dialog) {
            win::HWND control = win::get_dlg_item(dialog, bar);
            win::send_message(dialog, win::WM_VSCROLL, static_cast<win::WPARAM>(code), win::MAKELONG(position, control));
        };
    }
    static step type_name(const std::string& text) {
        return [text](win::HWND dialog) { win::set_dlg_item_text(dialog, name, text.c_str()); };
    }
    static std::string text_in(win::HWND dialog, int id) {
        char text[120] = "";
        win::get_dlg_item_text(dialog, id, text, sizeof text);
        return text;
    }
    int kept_trim(int preset) { return processor.state().irregular.presets[preset].trim; }

    app_test::dialog_script script_;
};

TEST_F(preset_editor, SendSendsOnlyThePresetsChanged) {
    connect_at("297");
    run_editor({press(preset_first + 2), scroll(trim_bar, win::SB_LINEUP),
                [](win::HWND) { g_presets[5].trim = 9; },  // a change the editor did not make
                press(send), press(exit_button)});
    EXPECT_EQ(g_presets[2].trim, 1);
    EXPECT_EQ(kept_trim(2), 1);
    EXPECT_EQ(kept_trim(5), 0);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(preset_editor, ARefusedPresetStaysMarkedAndGoesOutAtExit) {
    connect_at("297");
    int after_send = -1;
    run_editor({press(preset_first + 1), scroll(trim_bar, win::SB_LINEUP),
                [this, &after_send](win::HWND dialog) {
                    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 3, .code = '5'});
                    click(dialog, send);
                    processor.clear_faults();
                    after_send = kept_trim(1);
                },
                press(exit_button)});
    EXPECT_EQ(after_send, 0);
    EXPECT_EQ(kept_trim(1), 1);
}

TEST_F(preset_editor, UndoLastModTakesBackARunOfStepsOnOneBar) {
    g_presets[0].trim = static_cast<word>(-3);
    run_editor({scroll(trim_bar, win::SB_LINEUP), scroll(trim_bar, win::SB_LINEUP), scroll(trim_bar, win::SB_LINEUP),
                [](win::HWND) { EXPECT_EQ(g_presets[0].trim, 0); }, press(undo_last), press(exit_button)});
    EXPECT_EQ(static_cast<std::int16_t>(g_presets[0].trim), -3);
}

TEST_F(preset_editor, UndoEditSessionPutsEveryPresetBack) {
    set_text(g_presets[0].name, "Feature");
    run_editor({type_name("Trailer"), press(preset_first + 3), scroll(trim_bar, win::SB_TOP), press(undo_session),
                press(exit_button)});
    EXPECT_EQ(text_view(g_presets[0].name), "Feature");
    EXPECT_EQ(g_presets[3].trim, 0);
}

TEST_F(preset_editor, AfterASendUndoEditSessionPutsTheProcessorBackToo) {
    connect_at("297");
    run_editor({scroll(trim_bar, win::SB_LINEUP), press(send), press(undo_session), press(exit_button)});
    EXPECT_EQ(g_presets[0].trim, 0);
    EXPECT_EQ(kept_trim(0), 0);
}

TEST_F(preset_editor, ANameKeepsTwelveCharactersWithoutLeadingBlanks) {
    std::string status;
    run_editor({type_name("   ABCDEFGHIJKLMNOPQ"), [&](win::HWND dialog) { status = text_in(dialog, preset_editor_id::status); },
                press(preset_first + 1), type_name("    "), press(exit_button)});
    EXPECT_EQ(text_view(g_presets[0].name), "ABCDEFGHIJKL");
    EXPECT_EQ(status, "Number of characters in preset name exceeds 12");
    EXPECT_EQ(text_view(g_presets[1].name), "");
}

TEST_F(preset_editor, BelowTwoFortyTheDelayGoesToEveryPresetAndBothSurroundChannels) {
    g_firmware_number = 239;
    run_editor({scroll(delay_bar, win::SB_LINEUP), scroll(delay_bar, win::SB_LINEUP), press(exit_button)});
    for (int k = 0; k < 8; ++k) EXPECT_EQ(g_presets[k].delay, 2) << k;
    EXPECT_EQ(g_channels[6].delay, 2);
    EXPECT_EQ(g_channels[7].delay, 2);
    EXPECT_EQ(g_presets[0].delay_on, 1);
}

TEST_F(preset_editor, TurningSurroundDelayOffClearsTheDelay) {
    g_presets[0].delay_on = 1;
    g_presets[0].delay = 30;
    std::string shown;
    run_editor({press(delay_on), [&](win::HWND dialog) { shown = text_in(dialog, delay_readout); },
                press(exit_button)});
    EXPECT_EQ(g_presets[0].delay, 0);
    EXPECT_EQ(shown, "  0");
}

TEST_F(preset_editor, FromTwoFiftyTwoTheLowPassIsSentWhenTheBarIsReleased) {
    connect_at("297");
    g_presets[0].sub_lpf_index = 2;
    int before_exit = -1;
    run_editor({scroll(low_pass_bar, win::SB_LINEUP), scroll(low_pass_bar, win::SB_ENDSCROLL),
                [&](win::HWND) { before_exit = processor.state().irregular.presets[0].sub_lpf; },
                press(exit_button)});
    EXPECT_EQ(g_presets[0].sub_lpf_index, 3);
    EXPECT_EQ(before_exit, 3);
}

TEST_F(preset_editor, ExitOffLineKeepsTheEditsAndSendsNothing) {
    run_editor({scroll(trim_bar, win::SB_LINEUP), press(exit_button)});
    EXPECT_EQ(g_presets[0].trim, 1);
    EXPECT_TRUE(processor.frames_received().empty());
}

TEST_F(preset_editor, WithASignalRunningFromTwoFiftyTwoThePresetButtonsAreLinked) {
    g_oscillator->level = 1;
    connect_at("297");
    int beeps = win::testing::beeps_heard();
    bool locked = false;
    run_editor({[&](win::HWND dialog) { locked = !win::is_window_enabled(win::get_dlg_item(dialog, name)); },
                press(preset_first + 2), press(exit_button)});
    EXPECT_TRUE(locked);
    EXPECT_EQ(g_active_preset, 2);
    EXPECT_EQ(processor.state().regular.current_preset, 2);
    EXPECT_EQ(win::testing::beeps_heard() - beeps, 4);
    g_oscillator->level = oscillator_level_off;
}

TEST_F(preset_editor, BelowTwoFiftyTwoAPresetButtonOnlyChoosesThePresetToEdit) {
    g_oscillator->level = 1;
    connect_at("251");
    bool notes_hidden = false;
    std::string edited_line_text;
    run_editor({[&](win::HWND dialog) {
                    notes_hidden = !win::is_window_visible(win::get_dlg_item(dialog, linked_note_first));
                },
                press(preset_first + 2),
                [&](win::HWND dialog) { edited_line_text = text_in(dialog, edited_line); }, press(exit_button)});
    EXPECT_TRUE(notes_hidden);
    EXPECT_EQ(g_active_preset, 0);
    EXPECT_EQ(edited_line_text.rfind("Preset Selected: Preset 3", 0), 0u);
    g_oscillator->level = oscillator_level_off;
}

TEST_F(preset_editor, TheMasterGainReadOutKeepsTheStoredGainUnlessTheReadSucceeds) {
    connect_at("297");
    g_master->gain = 150;
    processor.state().regular.master_gain = level_step_unity;
    std::string shown;
    run_editor({[&](win::HWND dialog) { shown = text_in(dialog, master_gain); }, press(exit_button)});
    EXPECT_EQ(g_master->gain, level_step_unity);
    EXPECT_EQ(shown, level_db_text(level_step_unity));

    g_master->gain = 150;
    processor.add_fault(sim::fault{.what = sim::fault::kind::silence});
    run_editor({press(exit_button)});
    processor.clear_faults();
    EXPECT_EQ(g_master->gain, 150);
}

TEST_F(preset_editor, TheNonSyncWarningShowsUpToTwoNinetySix) {
    g_presets[0].input = preset_input::non_sync;
    for (word firmware : {296, 297}) {
        g_firmware_number = firmware;
        bool shown = false;
        run_editor({[&](win::HWND dialog) {
                        shown = win::is_window_visible(win::get_dlg_item(dialog, non_sync_warning)) != 0;
                    },
                    press(exit_button)});
        EXPECT_EQ(shown, firmware == 296);
    }
}

TEST_F(preset_editor, AnAuxPresetBelowTwoEightyAllowsOneFallback) {
    g_firmware_number = 279;
    g_presets[0].input = preset_input::aux_1;
    std::string second;
    run_editor({[&](win::HWND dialog) { second = text_in(dialog, fallback_2); }, press(exit_button)});
    EXPECT_EQ(second, "Not Allowed");
}

TEST_F(preset_editor, AnInputChosenFromItsPopUpBringsItsMatrix) {
    win::testing::choose_next_popup(input_choice_first + preset_input::pec_nr_1);
    run_editor({press(input), press(exit_button)});
    EXPECT_EQ(g_presets[0].input, preset_input::pec_nr_1);
    EXPECT_EQ(g_presets[0].matrix, 5);
}

}  // namespace
