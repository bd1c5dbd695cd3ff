// Master VRAX Settings: the bars' limits by model and firmware with their
// texts, what goes to the processor at a release, the change-over command
// the processor lacks, and the master mute held during VRAX reproduction.
#include <array>
#include <string>
#include <vector>

#include "app/settings/master/vrax_master.h"
#include "test/app/settings/master/master_fixture.h"

namespace {

using namespace vrax_master_id;
using master_test::step;

// Runs the VRAX master dialog against the simulated processor. Tests set the stored values, and
// play_vrax where the mute matters, before calling run, because the dialog opens inside it.
class vrax_master : public master_test::master_fixture {
protected:
    void run(std::vector<step> steps, win::DWORD first_ms = 20) {
        run_dialog(vrax_master_dialog_name, cmd::master_vrax, std::move(steps), first_ms);
    }
    // VRAX sound playing on the active preset, which is a VRAX preset.
    void play_vrax() {
        // Both conditions are needed for the mute: the processor reporting film state 2 and the
        // active preset having input 0. NoMuteWhenVraxIsNotPlaying sets just the second and
        // expects no mute.
        processor.state().program_frames.film_state = 2;
        g_presets[g_active_preset].input = 0;
    }
    int processor_mute() { return processor.state().regular.master_mute; }
};

enum class bar_kind { coarse, fine, change_over };

// Returns a reference so that the table test can write the start value and read the result through
// the same call. The fine values are two separate words, not an array, so any index but 0 selects
// the second.
word& stored(bar_kind kind, int i) {
    switch (kind) {
    case bar_kind::coarse: return g_system_setup->coarse_lip_sync[i];
    case bar_kind::fine: return i == 0 ? g_master->fine_lip_sync_1 : g_master->fine_lip_sync_2;
    case bar_kind::change_over: return g_system_options->change_over_delay[i];
    }
    // Not reached for the three kinds. It gives the function a return value on every path after
    // the switch.
    return g_master->gain;
}

// Relies on the control ids of a kind being consecutive, the first projector's bar followed by the
// second's. readout_of relies on the same for the read-outs.
int bar_of(bar_kind kind, int i) {
    int first = kind == bar_kind::coarse ? coarse_bar_first : kind == bar_kind::fine ? fine_bar_first : change_over_bar_first;
    return first + i;
}

int readout_of(bar_kind kind, int i) {
    int first = kind == bar_kind::coarse ? coarse_readout_first
                : kind == bar_kind::fine ? fine_readout_first
                                         : change_over_readout_first;
    return first + i;
}

// One gesture on one bar, with the model and firmware that decide the bar's limits.
struct gesture_case {
    const char* name;
    word model;
    word firmware;
    bar_kind kind;
    int projector;  // 0 or 1
    int start;
    int code;
    // Used by the thumb codes alone, and it runs against the value, with an origin that differs by
    // kind: coarse 15 gives 115 - 15 = 100, fine 40 gives -40, and change-over 150 gives 60.
    int thumb;
    // The stored value, which can differ from the read-out. Change-over is kept in tenths of a
    // second, so 71 reads 7.1, and coarse below firmware 2.50 reads 4 higher, so 32 reads 36.
    int value;
    const char* readout;
    const char* status;
};

constexpr const char* minimum_28 = " 28 Frames is the minimum coarse frame adjustment";
constexpr const char* minimum_32 = " 32 Frames is the minimum coarse frame adjustment";

// Each gesture on a dialog opened off line: the value kept, its read-out and the status line.
TEST_F(vrax_master, BarGesturesKeepTheirLimits) {
    using enum bar_kind;
    // The coarse minimum is what varies most: 32 below 2.50, 28 at 2.60 and 2.84, and 32 again at
    // 2.97 and on the ZVR-K5400. In the first row a step up from 28 gives 29, still under the
    // minimum, so 32 is kept.
    const gesture_case cases[] = {
        {"coarse minimum below 2.50, shown 4 on", model_k7100, 249, coarse, 0, 28, win::SB_LINEUP, 0, 32, " 36", minimum_32},
        {"28 frames from 2.50", model_k7100, 260, coarse, 1, 29, win::SB_LINEDOWN, 0, 28, " 28", ""},
        {"below 28 from 2.50", model_k7100, 260, coarse, 0, 28, win::SB_PAGEDOWN, 0, 28, " 28", minimum_28},
        {"32 where the send-all needs 32", model_k7100, 297, coarse, 0, 33, win::SB_BOTTOM, 0, 32, " 32", minimum_32},
        {"28 at 2.84", model_k7100, 284, coarse, 0, 33, win::SB_BOTTOM, 0, 28, " 28", minimum_28},
        {"32 on the ZVR-K5400", model_k5400, 260, coarse, 0, 40, win::SB_BOTTOM, 0, 32, " 32", minimum_32},
        {"coarse top", model_k7100, 260, coarse, 0, 40, win::SB_TOP, 0, 115, "115", ""},
        {"coarse thumb", model_k7100, 260, coarse, 1, 40, win::SB_THUMBTRACK, 15, 100, "100", ""},
        {"fine top", model_k7100, 297, fine, 0, 0, win::SB_TOP, 0, 99, " 99", ""},
        {"fine thumb", model_k7100, 297, fine, 1, 0, win::SB_THUMBPOSITION, 40, -40, "-40", ""},
        {"fine bottom held", model_k7100, 297, fine, 0, -99, win::SB_LINEDOWN, 0, -99, "-99", ""},
        {"change-over paged below 4.0", model_k7100, 297, change_over, 0, 45, win::SB_PAGEDOWN, 0, 40, "  4.0",
         " 4.0 seconds is minimum value..."},
        {"change-over paged above 10.0", model_k7100, 297, change_over, 1, 95, win::SB_PAGEUP, 0, 100, " 10.0",
         " 10.0 seconds is maximum value..."},
        {"change-over line step", model_k7100, 297, change_over, 0, 70, win::SB_LINEUP, 0, 71, "  7.1", ""},
        {"change-over thumb", model_k7100, 297, change_over, 0, 70, win::SB_THUMBTRACK, 150, 60, "  6.0", ""},
    };
    for (const gesture_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Model and firmware are set directly, without a connection, and before run, as the limits
        // under test depend on them.
        g_model = c.model;
        g_firmware_number = c.firmware;
        // The fine values go down to -99, so this needs word to be signed for the comparison with
        // c.value to hold.
        stored(c.kind, c.projector) = static_cast<word>(c.start);
        std::string readout, status_text;
        g_modified = 0;
        // No SB_ENDSCROLL follows: the value is already stored while the bar is being moved, and
        // the release matters only for sending.
        run({scroll(bar_of(c.kind, c.projector), c.code, c.thumb),
             [&](win::HWND dialog) {
                 readout = text_in(dialog, readout_of(c.kind, c.projector));
                 status_text = text_in(dialog, status);
             },
             press(done)});
        EXPECT_EQ(stored(c.kind, c.projector), c.value);
        EXPECT_EQ(readout, c.readout);
        EXPECT_EQ(status_text, c.status);
        // Expected in every row, even for the fine bar held at -99, where the gesture leaves the
        // value as it was.
        EXPECT_EQ(g_modified, 1);
    }
}

TEST_F(vrax_master, OnlyTheReleaseSendsAndEachBarSendsItsOwnCommand) {
    connect_to(sim::model::k7100, "297");
    g_system_setup->coarse_lip_sync = {40, 40};
    g_master->fine_lip_sync_1 = 0;
    g_system_options->change_over_delay = {70, 70};
    // Three pairs, in the order coarse, fine, change-over, each holding both projectors.
    std::array<std::array<int, 2>, 3> before_release{};
    run({scroll(coarse_bar_first + 1, win::SB_LINEUP), scroll(fine_bar_first, win::SB_TOP),
         scroll(change_over_bar_first, win::SB_PAGEUP),
         [&](win::HWND) {
             const sim::processor_state& p = processor.state();
             // Taken after all three bars have moved and before any is released, so it must still
             // show the processor's own starting values.
             before_release = {p.irregular.lip, p.regular.lip_sync, p.regular.change_over_delay};
         },
         scroll(coarse_bar_first + 1, win::SB_ENDSCROLL), scroll(fine_bar_first, win::SB_ENDSCROLL),
         scroll(change_over_bar_first, win::SB_ENDSCROLL), press(done)});
    EXPECT_EQ(before_release, (std::array<std::array<int, 2>, 3>{{{32, 32}, {0, 0}, {70, 70}}}));
    // The processor began at 32 and 32, and only the second bar moved, from 40 to 41. The first
    // also arrives as 40, so a coarse release sends both projectors' values.
    EXPECT_EQ(processor.state().irregular.lip, (std::array<int, 2>{40, 41}));
    EXPECT_EQ(processor.state().regular.lip_sync, (std::array<int, 2>{99, 0}));
    // A page is ten tenths, so one SB_PAGEUP takes 70 to 80, which is one second. The second
    // projector keeps its 70.
    EXPECT_EQ(processor.state().regular.change_over_delay, (std::array<int, 2>{80, 70}));
}

TEST_F(vrax_master, OpeningClearsTheLastLegacyMasterWord) {
    // Any value but 0 would do. It must be set before run, since no step touches it and the
    // clearing is expected from the opening alone.
    g_master->legacy_word_8 = 7;
    run({press(done)});
    EXPECT_EQ(g_master->legacy_word_8, 0);
}

TEST_F(vrax_master, AProcessorWithoutChangeOverTriggersSaysSo) {
    connect_to(sim::model::k7100, "249");
    std::string status_text;
    run({scroll(change_over_bar_first, win::SB_LINEUP), scroll(change_over_bar_first, win::SB_ENDSCROLL),
         [&](win::HWND dialog) { status_text = text_in(dialog, status); }, press(done)});
    EXPECT_EQ(status_text, " Change-over Triggers currently not implemented");
    // The new delay stays stored although the processor cannot take it.
    EXPECT_EQ(g_system_options->change_over_delay[0], 71);
}

TEST_F(vrax_master, ACoarseChangeDuringVraxMutesUntilTwoSecondsAfterTheLastRelease) {
    connect_to(sim::model::k7100, "297");
    play_vrax();
    std::vector<int> mutes;
    auto note_mute = [&](win::HWND) { mutes.push_back(processor_mute()); };
    auto release = [&](int code) {
        // Captures by copy because the returned step runs after release has returned, when a
        // reference to code would no longer be valid.
        return [=](win::HWND dialog) {
            scroll(coarse_bar_first, code)(dialog);
            scroll(coarse_bar_first, win::SB_ENDSCROLL)(dialog);
        };
    };
    // The third sample comes about 1.5 seconds after the second release but 3 seconds after the
    // first, so it reads 1 only if the second release starts the two seconds again. The last comes
    // about 2.5 seconds after the second release, when the mute must be gone.
    run({release(win::SB_LINEUP), note_mute, wait(1500), release(win::SB_LINEUP), note_mute, wait(1500), note_mute,
         wait(1000), note_mute, press(done)});
    EXPECT_EQ(mutes, (std::vector<int>{1, 1, 1, 0}));
    // The application's own mute word has to end at 0 along with the processor's.
    EXPECT_EQ(g_master->mute, 0);
    // Two steps up from 32, so both releases reached the processor while the mute was held.
    EXPECT_EQ(processor.state().irregular.lip[0], 34);
}

TEST_F(vrax_master, ClosingBeforeTheTwoSecondsUnmutesAtOnce) {
    connect_to(sim::model::k7100, "297");
    play_vrax();
    // Done follows the release with no wait step between, long before the two seconds are up, so
    // the unmute must come from closing the dialog.
    run({scroll(coarse_bar_first, win::SB_LINEUP), scroll(coarse_bar_first, win::SB_ENDSCROLL), press(done)});
    EXPECT_EQ(processor_mute(), 0);
    EXPECT_EQ(g_master->mute, 0);
}

// The processor refuses the mute: nothing is held, so nothing is toggled later.
TEST_F(vrax_master, ARefusedMuteIsNeverLiftedIntoAMute) {
    connect_to(sim::model::k7100, "297");
    play_vrax();
    std::vector<int> mutes;
    run({[&](win::HWND dialog) {
             // The status read passes; the mute after it is refused.
             processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .after = 1, .code = '6'});
             scroll(coarse_bar_first, win::SB_LINEUP)(dialog);
             scroll(coarse_bar_first, win::SB_ENDSCROLL)(dialog);
             processor.clear_faults();
         },
         wait(2500), [&](win::HWND) { mutes = {processor_mute(), g_master->mute}; }, press(done)});
    // Sampled 2.5 seconds after the release, past the moment when a held mute would be lifted.
    // Processor and application must both read 0.
    EXPECT_EQ(mutes, (std::vector<int>{0, 0}));
    // The refused mute does not stop the coarse value from being sent: one step up from 32.
    EXPECT_EQ(processor.state().irregular.lip[0], 33);
}

TEST_F(vrax_master, NoMuteWhenVraxIsNotPlaying) {
    connect_to(sim::model::k7100, "297");
    // Only half of what play_vrax sets: the preset is a VRAX one, but the processor's film state
    // is left alone.
    g_presets[g_active_preset].input = 0;
    std::vector<int> mutes;
    run({scroll(coarse_bar_first, win::SB_LINEUP), scroll(coarse_bar_first, win::SB_ENDSCROLL),
         [&](win::HWND) { mutes.push_back(processor_mute()); }, press(done)});
    EXPECT_EQ(mutes, (std::vector<int>{0}));
}

}  // namespace
