// The ZVR-K7100 preset editor driven by hand: Send sends only the presets
// changed, a refused preset stays marked and goes out at Exit, both undo
// levels, the name rule, the delay below 2.40, the immediate low-pass send,
// and the linked preset buttons while a test signal runs.
#include "test/app/settings/presets/preset_editor_fixture.h"

namespace {

using namespace preset_test;

TEST_F(preset_editor, SendSendsOnlyThePresetsChanged) {
    connect_at("297");
    // A line up on the trim bar adds 1, so preset 3 goes from 0 to 1 and is marked as changed by
    // the editor.
    run_editor({press(preset_first + 2), scroll(trim_bar, win::SB_LINEUP),
                [](win::HWND) { g_presets[5].trim = 9; },  // a change the editor did not make
                press(send), press(exit_button)});
    EXPECT_EQ(g_presets[2].trim, 1);
    EXPECT_EQ(kept_trim(2), 1);
    // Preset 6 keeps 0 in the processor although the local table says 9: what is sent follows the
    // editor's marks, not a comparison of the two tables.
    EXPECT_EQ(kept_trim(5), 0);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(preset_editor, ARefusedPresetStaysMarkedAndGoesOutAtExit) {
    connect_at("297");
    // Starting at -1 keeps a step that never ran from passing as the expected 0.
    int after_send = -1;
    run_editor({press(preset_first + 1), scroll(trim_bar, win::SB_LINEUP),
                [this, &after_send](win::HWND dialog) {
                    // The refusal covers only this Send. Clearing the faults before the next step
                    // lets Exit deliver the same preset, so the processor's trim is 0 after Send
                    // and 1 at the end.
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
    // Trims are signed numbers kept in an unsigned word, so -3 is cast on the way in and read back
    // through int16_t.
    g_presets[0].trim = static_cast<word>(-3);
    // Three steps take the trim from -3 through -2 and -1 to 0. One undo has to return to -3 and
    // not to -1, because consecutive steps on the same bar count as one modification.
    run_editor({scroll(trim_bar, win::SB_LINEUP), scroll(trim_bar, win::SB_LINEUP), scroll(trim_bar, win::SB_LINEUP),
                [](win::HWND) { EXPECT_EQ(g_presets[0].trim, 0); }, press(undo_last), press(exit_button)});
    EXPECT_EQ(static_cast<std::int16_t>(g_presets[0].trim), -3);
}

TEST_F(preset_editor, UndoEditSessionPutsEveryPresetBack) {
    set_text(g_presets[0].name, "Feature");
    // Two different presets are edited, and preset 4 is the one selected when the undo is pressed.
    // Preset 1 must still get its name back.
    run_editor({type_name("Trailer"), press(preset_first + 3), scroll(trim_bar, win::SB_TOP), press(undo_session),
                press(exit_button)});
    EXPECT_EQ(text_view(g_presets[0].name), "Feature");
    EXPECT_EQ(g_presets[3].trim, 0);
}

TEST_F(preset_editor, AfterASendUndoEditSessionPutsTheProcessorBackToo) {
    connect_at("297");
    // Send has already put trim 1 in the processor, so restoring the local table alone would leave
    // kept_trim(0) at 1.
    run_editor({scroll(trim_bar, win::SB_LINEUP), press(send), press(undo_session), press(exit_button)});
    EXPECT_EQ(g_presets[0].trim, 0);
    EXPECT_EQ(kept_trim(0), 0);
}

TEST_F(preset_editor, ANameKeepsTwelveCharactersWithoutLeadingBlanks) {
    std::string status;
    // The status id is qualified because the local string of the same name hides it.
    run_editor({type_name("   ABCDEFGHIJKLMNOPQ"), [&](win::HWND dialog) { status = text_in(dialog, preset_editor_id::status); },
                press(preset_first + 1), type_name("    "), press(exit_button)});
    // The three leading blanks go before the length is counted. Cutting to twelve first would have
    // left only the nine letters up to I.
    EXPECT_EQ(text_view(g_presets[0].name), "ABCDEFGHIJKL");
    EXPECT_EQ(status, "Number of characters in preset name exceeds 12");
    // A name made of blanks alone becomes empty.
    EXPECT_EQ(text_view(g_presets[1].name), "");
}

TEST_F(preset_editor, BelowTwoFortyTheDelayGoesToEveryPresetAndBothSurroundChannels) {
    // The firmware number is set directly, with no connection, because only the local tables are
    // checked.
    g_firmware_number = 239;
    run_editor({scroll(delay_bar, win::SB_LINEUP), scroll(delay_bar, win::SB_LINEUP), press(exit_button)});
    // Two line steps give a delay of 2, which is copied to all eight presets although only preset
    // 1 was being edited.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(g_presets[k].delay, 2) << k;
    EXPECT_EQ(g_channels[6].delay, 2);
    EXPECT_EQ(g_channels[7].delay, 2);
    // No step pressed the delay button: moving the bar is enough to leave the delay switched on.
    EXPECT_EQ(g_presets[0].delay_on, 1);
}

TEST_F(preset_editor, TurningSurroundDelayOffClearsTheDelay) {
    g_presets[0].delay_on = 1;
    g_presets[0].delay = 30;
    std::string shown;
    // The button toggles, so pressing it while the delay is on turns it off. The stored 30 is
    // dropped, and the read-out shows zero padded to three characters.
    run_editor({press(delay_on), [&](win::HWND dialog) { shown = text_in(dialog, delay_readout); },
                press(exit_button)});
    EXPECT_EQ(g_presets[0].delay, 0);
    EXPECT_EQ(shown, "  0");
}

TEST_F(preset_editor, FromTwoFiftyTwoTheLowPassIsSentWhenTheBarIsReleased) {
    connect_at("297");
    g_presets[0].sub_lpf_index = 2;
    int before_exit = -1;
    // The line step changes the index from 2 to 3, and the end-of-scroll message that follows a
    // release triggers the send.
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
    // The count is taken after connecting, so beeps made by the connection are not included in the
    // four.
    int beeps = win::testing::beeps_heard();
    bool locked = false;
    // The name field is checked before any button is pressed: editing is locked from the moment
    // the editor opens with the signal running.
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
    // 2.51 is the last firmware before linking, so the same signal and button press as in the test
    // above give the opposite result.
    connect_at("251");
    bool notes_hidden = false;
    std::string edited_line_text;
    run_editor({[&](win::HWND dialog) {
                    notes_hidden = !win::is_window_visible(win::get_dlg_item(dialog, linked_note_first));
                },
                press(preset_first + 2),
                [&](win::HWND dialog) { edited_line_text = text_in(dialog, edited_line); }, press(exit_button)});
    EXPECT_TRUE(notes_hidden);
    // Index 2 is being edited, shown to the user as Preset 3, while preset 1 remains the active
    // one.
    EXPECT_EQ(g_active_preset, 0);
    EXPECT_EQ(edited_line_text.rfind("Preset Selected: Preset 3", 0), 0u);
    g_oscillator->level = oscillator_level_off;
}

TEST_F(preset_editor, TheMasterGainReadOutKeepsTheStoredGainUnlessTheReadSucceeds) {
    connect_at("297");
    // The local 150 differs from the processor's gain, so the final value shows whether the read
    // was taken over.
    g_master->gain = 150;
    processor.state().regular.master_gain = level_step_unity;
    std::string shown;
    run_editor({[&](win::HWND dialog) { shown = text_in(dialog, master_gain); }, press(exit_button)});
    EXPECT_EQ(g_master->gain, level_step_unity);
    EXPECT_EQ(shown, level_db_text(level_step_unity));

    g_master->gain = 150;
    // With the processor silent the read gets no answer, and the local 150 has to survive the
    // second opening.
    processor.add_fault(sim::fault{.what = sim::fault::kind::silence});
    run_editor({press(exit_button)});
    processor.clear_faults();
    EXPECT_EQ(g_master->gain, 150);
}

TEST_F(preset_editor, TheNonSyncWarningShowsUpToTwoNinetySix) {
    g_presets[0].input = preset_input::non_sync;
    for (word firmware : {296, 297}) {
        g_firmware_number = firmware;
        // The flag is reset in each pass, so the result for 2.96 cannot carry over to 2.97.
        bool shown = false;
        run_editor({[&](win::HWND dialog) {
                        shown = win::is_window_visible(win::get_dlg_item(dialog, non_sync_warning)) != 0;
                    },
                    press(exit_button)});
        EXPECT_EQ(shown, firmware == 296);
    }
}

TEST_F(preset_editor, AnAuxPresetBelowTwoEightyAllowsOneFallback) {
    // 2.79 is the last firmware before 2.80, and the second button then shows a refusal in place
    // of a preset.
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
    // The matrix is not chosen by hand: 5 is the default matrix of PEC NR 1.
    EXPECT_EQ(g_presets[0].matrix, 5);
}

// Preset 4 leaves the optical inputs while preset 6 falls back to it: preset 6
// falls back to the best optical preset instead, the person is told, and
// Send takes the repaired preset to the processor too.
TEST_F(preset_editor, AnInputChangeRepairsTheOtherPresetsFallbacksAndSaysSo) {
    connect_at("297");
    g_presets[1].input = preset_input::pec_mono;
    g_presets[3].input = preset_input::pec_nr_1;
    g_presets[5].input = preset_input::aux_1;
    // Index 3 is preset 4, whose input is about to change. Preset 2 on PEC mono is then the only
    // optical preset left to fall back to.
    g_presets[5].fallback[0] = 3;
    int beeps = win::testing::beeps_heard();
    win::testing::choose_next_popup(input_choice_first + preset_input::aux_2);
    run_editor({press(preset_first + 3), press(input), press(send), press(exit_button)});
    // The size is asserted because the next lines index the first box.
    ASSERT_EQ(win::testing::message_boxes_shown().size(), 1u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Fallback Preset Modifications");
    EXPECT_EQ(box_texts()[0],
              "Fallback preset for preset 6 has changed to optical\n"
              "\nCheck for potential fallback (ACM) preset input conflicts");
    EXPECT_EQ(win::testing::beeps_heard() - beeps, 3 + 1);  // and the box's own
    EXPECT_EQ(g_presets[5].fallback[0], 1);
    // Preset 6 was not edited directly. It reaches the processor because the repair marks it along
    // with preset 4.
    EXPECT_EQ(processor.state().irregular.presets[5].fallbacks[0], 1);
    EXPECT_EQ(processor.state().irregular.presets[3].input, preset_input::aux_2);
}

}  // namespace
