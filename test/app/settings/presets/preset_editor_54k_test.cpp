// The two-preset editor of the ZVR-K5400 and the older models: which models
// get it, the name field's warning, the fixed input, its one fallback, the
// bars that act only on the thumb or with the button held and send the
// low-pass at once, linked mode whatever the firmware, and Send's input
// mismatch box and relabelled main buttons.
#include "app/resources/resources.h"
#include "platform/user/input.h"
#include "test/app/settings/presets/preset_editor_fixture.h"

namespace {

using namespace preset_test;

class k5400_preset_editor : public preset_editor {
protected:
    void SetUp() override {
        // The base set-up puts all eight presets on VRAX, so it has to run before preset 2 is
        // moved to AUX 1.
        preset_editor::SetUp();
        g_model = model_k5400;
        g_presets[1].input = preset_input::aux_1;
        // The simulated left button starts released, because the bars of this editor treat a line
        // step differently while it is held.
        win::detail::set_async_key(win::VK_LBUTTON, false);
    }
    void connect_k5400(const char* firmware) {
        processor.state().model = sim::model::k5400;
        connect_at(firmware);
        // The processor's own record of preset 2 is put on AUX 1 as well, to agree with
        // g_presets[1] from SetUp.
        processor.state().irregular.presets[1].input = preset_input::aux_1;
    }
    int kept_low_pass(int preset) { return processor.state().irregular.presets[preset].sub_lpf; }
    static std::string main_text(int id) { return text_of(id); }
};

TEST_F(k5400_preset_editor, EveryModelButTheK7100OpensIt) {
    for (word model : {model_k5400, model_k4200, model_k7100}) {
        g_model = model;
        std::string opened;
        schedule(300, [&] {
            for (const char* editor : {preset_editor_54k_dialog_name, preset_editor_dialog_name}) {
                // Both dialog names are tried, so an unexpected editor is recorded and closed too.
                // Otherwise it would stay open and main_command() would not return.
                if (win::HWND dialog = find_dialog(editor)) {
                    opened = editor;
                    click(dialog, exit_button);
                }
            }
        });
        main_command(g_main_dialog, cmd::preset_configuration);
        EXPECT_EQ(opened, model == model_k7100 ? preset_editor_dialog_name : preset_editor_54k_dialog_name) << model;
    }
}

TEST_F(k5400_preset_editor, ANameFieldNotificationBeepsTenTimesAndWarns) {
    set_text(g_presets[0].name, "Feature");
    int beeps = 0;
    std::string status_text;
    run_editor({[&](win::HWND dialog) {
                    // Focus is first moved to Send so that the name field really gains it in the
                    // next step. The beep count is taken after this move, which leaves out beeps
                    // from opening the editor.
                    win::set_focus(win::get_dlg_item(dialog, send));
                    int before = win::testing::beeps_heard();
                    win::set_focus(win::get_dlg_item(dialog, name));  // clicking into the field
                    beeps = win::testing::beeps_heard() - before;
                    status_text = text_in(dialog, status);
                },
                press(exit_button)});
    EXPECT_EQ(beeps, 10);
    EXPECT_EQ(status_text, "WARNING: Name change may not match front panel label");
    // The notification by itself only warns; the stored name is unchanged.
    EXPECT_EQ(text_view(g_presets[0].name), "Feature");
}

TEST_F(k5400_preset_editor, TheInputCannotBeChanged) {
    std::string status_text;
    run_editor({press(input), [&](win::HWND dialog) { status_text = text_in(dialog, status); }, press(exit_button)});
    EXPECT_EQ(status_text, " Input type cannot be changed");
    EXPECT_EQ(g_presets[0].input, preset_input::vrax);
}

TEST_F(k5400_preset_editor, TheFallbackOfAVraxPresetIsChosenAlone) {
    g_presets[0].fallback = {no_fallback, 1, 0};
    // The pop-up's answer is queued before the editor runs. Entry 1 is preset 2, the one SetUp
    // puts on AUX 1.
    win::testing::choose_next_popup(fallback_choice_first + 1);
    run_editor({press(fallback_1), press(exit_button)});
    // Only the first slot changes, from none to 1. The later slots keep 1 and 0, whereas
    // choose_preset_fallback() may clear them for some choices.
    EXPECT_EQ(g_presets[0].fallback, (std::array<word, 3>{1, 1, 0}));
}

// The low-pass dragged with the mouse goes out at each step; arrow keys change nothing.
TEST_F(k5400_preset_editor, TheBarsActOnTheThumbOrWithTheButtonHeld) {
    connect_k5400("297");
    g_presets[0].sub_lpf_index = 2;
    std::vector<int> kept;
    auto keep = [&](win::HWND) { kept.push_back(kept_low_pass(0)); };
    // The thumb position is 6 minus the index, so position 2 means index 4. With the button held,
    // a line up then takes 4 to 5.
    run_editor({scroll(low_pass_bar, win::SB_LINEUP), keep, scroll(low_pass_bar, win::SB_THUMBTRACK, 6 - 4), keep,
                [](win::HWND) { win::detail::set_async_key(win::VK_LBUTTON, true); },
                scroll(low_pass_bar, win::SB_LINEUP), keep,
                [](win::HWND) { win::detail::set_async_key(win::VK_LBUTTON, false); },
                scroll(trim_bar, win::SB_LINEDOWN), press(exit_button)});
    // The first 6 is what the processor held before the editor opened: the line step without the
    // button sent neither the local 2 nor a 3. After that come the 4 of the drag and the 5 of the
    // held step.
    EXPECT_EQ(kept, (std::vector<int>{6, 4, 5}));
    EXPECT_EQ(g_presets[0].sub_lpf_index, 5);
    EXPECT_EQ(g_presets[0].trim, 0);
}

TEST_F(k5400_preset_editor, WithASignalRunningThePresetButtonsAreLinkedWhateverTheFirmware) {
    g_oscillator->level = 1;
    // Firmware 2.30 lies below the 2.52 from which the ZVR-K7100 editor links its buttons, yet
    // here the press still reaches the processor.
    connect_k5400("230");
    run_editor({press(preset_first + 1), press(exit_button)});
    EXPECT_EQ(g_active_preset, 1);
    EXPECT_EQ(processor.state().regular.current_preset, 1);
    g_oscillator->level = oscillator_level_off;
}

// A refused preset is named once, stays marked and goes out again at Exit.
TEST_F(k5400_preset_editor, ARefusedPresetShowsTheInputMismatchAndStaysMarked) {
    connect_k5400("297");
    // The trim thumb is offset by 25 and reversed: position -29 gives trim -25 + 29 = 4.
    run_editor({scroll(trim_bar, win::SB_THUMBPOSITION, -25 - 4),
                [this](win::HWND dialog) {
                    // The fault is added inside the script, after the editor's single read of the
                    // master gain, so it meets the Send and not that read.
                    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 3, .code = '6'});
                    click(dialog, send);
                    processor.clear_faults();
                },
                press(exit_button)});
    std::vector<std::string> boxes = box_texts();
    EXPECT_EQ(boxes, std::vector<std::string>{"Changing input type is not allowed"});
    EXPECT_EQ(win::testing::message_boxes_shown().front().fields.at(0), "Preset Input Mismatch");
    // The trim arrives only after the fault is cleared, which shows that Exit sent the marked
    // preset again. The single box above shows that this second send raised no complaint.
    EXPECT_EQ(kept_trim(0), 4);
}

TEST_F(k5400_preset_editor, ExitOffLineRelabelsTheMainButtonsAndKeepsTheEdits) {
    // There is no connect here, so Exit has to finish its work without a processor.
    run_editor({type_name("Feature"), press(exit_button)});
    EXPECT_EQ(text_view(g_presets[0].name), "Feature");
    EXPECT_EQ(main_text(eq_id::preset_button_54k_first), "1 - Feature");
    EXPECT_TRUE(processor.frames_received().empty());
}

TEST_F(k5400_preset_editor, AfterASendUndoEditSessionPutsBackOnlyItsTwoPresets) {
    connect_k5400("297");
    // Position -28 sets trim 3, which Send delivers. The undo then has to bring back the
    // processor's copy as well as the local one.
    run_editor({scroll(trim_bar, win::SB_THUMBPOSITION, -25 - 3), press(send), press(undo_session), press(exit_button)});
    EXPECT_EQ(kept_trim(0), 0);
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace
