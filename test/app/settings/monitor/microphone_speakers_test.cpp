// The microphone speaker dialog, opened from a microphone preset's Matrix
// button in either preset editor: a choice goes to the processor at once, a
// processor with no microphone preset sends the routing back to 0, and the
// dialog refuses its buttons while it waits on the processor.
#include "app/settings/monitor/microphone_speakers.h"
#include "app/shell/records/tables.h"
#include "test/app/settings/presets/preset_editor_fixture.h"

namespace {

using namespace preset_test;
namespace mic = microphone_speaker_id;

class microphone_speakers : public preset_editor {
protected:
    void SetUp() override {
        preset_editor::SetUp();
        g_presets[0].input = preset_input::microphone;
        g_system_options->microphone_routing = 4;
    }
    // A step of the editor that schedules `in_dialog` in the speaker dialog, then opens it with Matrix.
    static step through_matrix(std::function<void(win::HWND)> in_dialog) {
        return [in_dialog](win::HWND editor) {
            schedule(50, [in_dialog] { in_dialog(find_dialog(microphone_speaker_dialog_name)); });
            click(editor, matrix);
        };
    }
    static bool checked(win::HWND dialog, int id) { return win::is_dlg_button_checked(dialog, id) == win::BST_CHECKED; }
};

TEST_F(microphone_speakers, AChoiceIsSentAtOnceAndTheEditorShowsIt) {
    connect_at("297");
    bool opened_on_stored = false;
    std::string matrix_label;
    run_editor({through_matrix([&](win::HWND dialog) {
                    opened_on_stored = checked(dialog, mic::routing_first + 4);
                    click(dialog, mic::routing_first + 1);
                    click(dialog, mic::exit_button);
                }),
                [&](win::HWND editor) { matrix_label = text_in(editor, matrix); }, press(exit_button)});
    EXPECT_TRUE(opened_on_stored);
    EXPECT_EQ(g_system_options->microphone_routing, 1);
    EXPECT_EQ(processor.state().regular.microphone_speaker_config, 1);
    EXPECT_EQ(matrix_label, mic_route_name_table[1]);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(microphone_speakers, WithoutAMicrophonePresetTheRoutingFallsBackToTheFirst) {
    connect_at("297");
    bool first_checked = false;
    run_editor({through_matrix([&](win::HWND dialog) {
                    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 3, .code = '1'});
                    click(dialog, mic::routing_first + 2);
                    first_checked = checked(dialog, mic::routing_first) && !checked(dialog, mic::routing_first + 2);
                    click(dialog, mic::exit_button);
                }),
                press(exit_button)});
    EXPECT_EQ(g_system_options->microphone_routing, 0);
    EXPECT_TRUE(first_checked);
    ASSERT_EQ(win::testing::message_boxes_shown().size(), 1u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Missing Mic Input");
    EXPECT_EQ(box_texts()[0],
              "Not able to set mic output.  There are no presets with a microphone input.  To configure microphone "
              "output at least one preset must have a mic input. ");
}

// Exit pressed while the choice waits on a silent processor is refused: the
// dialog is still there when the exchange is over, and closes when asked again.
TEST_F(microphone_speakers, ExitWhileTheChoiceWaitsIsRefused) {
    connect_at("297");
    bool open_after_wait = false;
    run_editor({through_matrix([&](win::HWND dialog) {
                    processor.add_fault(sim::fault{.what = sim::fault::kind::silence, .frames = 1});
                    schedule(300, [dialog] { click(dialog, mic::exit_button); });
                    click(dialog, mic::routing_first + 3);
                    open_after_wait = find_dialog(microphone_speaker_dialog_name) == dialog;
                    click(dialog, mic::exit_button);
                }),
                press(exit_button)});
    EXPECT_TRUE(open_after_wait);
    EXPECT_EQ(processor.state().regular.microphone_speaker_config, 3);
}

TEST_F(microphone_speakers, TheTwoPresetEditorOpensItToo) {
    g_model = model_k5400;
    bool opened = false;
    run_editor({through_matrix([&](win::HWND dialog) {
                    opened = dialog != 0;
                    click(dialog, mic::routing_first);
                    click(dialog, mic::exit_button);
                }),
                press(exit_button)});
    EXPECT_TRUE(opened);
    EXPECT_EQ(g_system_options->microphone_routing, 0);
}

}  // namespace
