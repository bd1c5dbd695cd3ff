// Nominalize: the limits from the bands and the two caps, the bar's steps and
// thumb cut to 0.5 dB, crossing limits that keep every band where it is, and
// Execute through the dialog with a band the processor refuses.
#include "app/settings/channels/nominalize_dialog.h"
#include "test/app/settings/channels/channel_fixture.h"

namespace {

using namespace nominalize_id;
using channel_test::channel_fixture;

// Every band first gets rest, then the listed bands overwrite it, so the fill has to come before
// the loop. Gains are in tenths of a dB: 45 is +4.5 dB.
channel_record with_bands(std::initializer_list<std::pair<int, word>> set, word rest = 0) {
    channel_record ch{};
    ch.geq_gain.fill(rest);
    for (auto [band, gain] : set) ch.geq_gain[band] = gain;
    return ch;
}

// The upper limit is the smaller of the cap and 60 minus the highest band; the lower is -60 minus
// the lowest band. With 45 and -20 that gives 60 - 45 = 15 and -60 + 20 = -40. With all bands at
// -100 the room upwards is 160, which a cap of 120 cuts and a cap of 200 lets through.
TEST(nominalize_limits, follow_the_bands_and_the_cap) {
    struct limits_case {
        channel_record channel;
        int cap, upper, lower;
    };
    for (const limits_case& c : {
             limits_case{with_bands({}), 120, 60, -60},
             limits_case{with_bands({{3, 45}, {20, -20}}), 120, 15, -40},
             limits_case{with_bands({}, -100), 120, 120, 40},  // a ZVR-K4200 at -10 dB throughout
             limits_case{with_bands({}, -100), 200, 160, 40},  // after an Execute
             limits_case{with_bands({{0, 100}, {1, -100}}), 120, -40, 40},
         }) {
        nominalize_limits l = nominalize_limits_for(c.channel, c.cap);
        EXPECT_EQ(l.upper, c.upper);
        EXPECT_EQ(l.lower, c.lower);
        // Bands at 100 and -100 give an upper limit of -40 and a lower one of 40, the one case
        // here that counts as crossed.
        EXPECT_EQ(l.crossed(), c.upper < c.lower);
    }
}

// The thumb runs against the offset, so its sign is turned before the value is cut towards zero to
// a multiple of 5 and held within the limits: -40 becomes 40 and ends at 15.
TEST(nominalize_offset, steps_by_half_a_db_within_the_limits) {
    const nominalize_limits limits{15, -40};
    struct offset_case {
        win::WPARAM code;
        int thumb, before, after;
        bool changes;
    };
    for (const offset_case& c : {
             offset_case{win::SB_LINEUP, 0, 0, 5, true},
             offset_case{win::SB_LINEUP, 0, 15, 15, true},
             offset_case{win::SB_LINEDOWN, 0, -40, -40, true},
             offset_case{win::SB_THUMBTRACK, 17, 0, -15, true},     // -1.7 dB gives -1.5 dB
             offset_case{win::SB_THUMBPOSITION, -13, 0, 10, true},  // +1.3 dB gives +1.0 dB
             offset_case{win::SB_THUMBPOSITION, -40, 0, 15, true},
             offset_case{win::SB_TOP, 0, 0, 15, true},
             offset_case{win::SB_BOTTOM, 0, 0, -40, true},
             offset_case{win::SB_PAGEUP, 0, 5, 5, false},
             offset_case{win::SB_ENDSCROLL, 0, 5, 5, false},
         }) {
        int offset = c.before;
        // The result tells whether the scroll code is one that sets the offset, not whether the
        // offset moved: a line up at the limit of 15 still returns true.
        EXPECT_EQ(nominalize_offset_for(c.code, c.thumb, limits, offset), c.changes) << c.code;
        EXPECT_EQ(offset, c.after) << "code " << c.code << " thumb " << c.thumb;
    }
}

// Plain clamping would push the offset onto one of the crossed limits, for instance -40 for
// SB_TOP, and Execute would then shift the bands.
TEST(nominalize_offset, crossing_limits_keep_it_at_zero) {
    const nominalize_limits crossed{-40, 40};
    for (win::WPARAM code : {win::SB_LINEUP, win::SB_LINEDOWN, win::SB_TOP, win::SB_BOTTOM, win::SB_THUMBPOSITION}) {
        int offset = 0;
        nominalize_offset_for(code, 30, crossed, offset);
        EXPECT_EQ(offset, 0) << code;
    }
}

class nominalize : public channel_fixture {
protected:
    // The base set-up runs first, then channel 1 gets bands that leave room for +1.5 dB and -4.0
    // dB. Its other fields stay as the base left them.
    void SetUp() override {
        channel_fixture::SetUp();
        g_selected_channel = 1;
        g_channels[1].geq_gain = with_bands({{3, 45}, {20, -20}}).geq_gain;
    }
    void run_nominalize(std::vector<step> steps) {
        run_dialog(nominalize_dialog_name, cmd::nominalize, std::move(steps));
    }
    // This one-argument version hides the inherited scroll, hence the qualified call.
    static step scroll(win::WPARAM code) { return settings_dialog_fixture::scroll(bar, code); }
};

// The bar moves the offset; Execute adds it to every band and sends them,
// the refused band keeping its old gain; the limits follow the new bands.
TEST_F(nominalize, execute_moves_every_band_and_the_processor_keeps_them) {
    connect();
    // Added after connecting, so the count starts with the frames of Execute. Bands go out one
    // frame each from band 0: six pass and the seventh, band 6, is refused.
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .after = 6, .code = '6'});
    std::string limits_shown, offset_shown, limits_after;
    // The texts are read between the steps because the controls exist only while the dialog is
    // open. Two lines down make the offset -10, shown as -1.0.
    run_nominalize({[&](win::HWND d) { limits_shown = text_in(d, upper_text) + "/" + text_in(d, lower_text); },
                    scroll(win::SB_LINEDOWN), scroll(win::SB_LINEDOWN),
                    [&](win::HWND d) { offset_shown = text_in(d, offset_readout); }, press(execute),
                    [&](win::HWND d) { limits_after = text_in(d, upper_text) + "/" + text_in(d, lower_text); },
                    press(exit_button)});
    EXPECT_EQ(limits_shown, " 1.5/-4.0");
    EXPECT_EQ(offset_shown, "-1.0");
    EXPECT_EQ(g_channels[1].geq_gain[3], 35);
    EXPECT_EQ(g_channels[1].geq_gain[20], -30);
    // A refused band keeps its old 0 while the bands after it are still sent, so band 7 reaches
    // -10.
    EXPECT_EQ(g_channels[1].geq_gain[6], 0) << "refused";
    EXPECT_EQ(g_channels[1].geq_gain[7], -10);
    // The new extremes are 35 and -30, hence 60 - 35 = 25 and -60 + 30 = -30.
    EXPECT_EQ(limits_after, " 2.5/-3.0");
    EXPECT_EQ(g_modified, 1);
    expect_processor_holds(1);
}

// Bands at +10 and -10 dB leave no offset that keeps both within 6 dB.
TEST_F(nominalize, crossing_limits_disable_the_bar_and_leave_the_bands) {
    g_channels[1].geq_gain = with_bands({{0, 100}, {1, -100}}).geq_gain;
    const channel_record before = g_channels[1];
    // The offset stays 0 through both scrolls, so Execute has nothing to add.
    run_nominalize({scroll(win::SB_BOTTOM), scroll(win::SB_LINEUP), press(execute), press(exit_button)});
    EXPECT_EQ(g_channels[1].geq_gain, before.geq_gain);
}

// The ZVR-K4200's Subwoofer has a graphic equaliser of its own.
TEST_F(nominalize, the_k4200_subwoofer_can_be_nominalized) {
    g_model = model_k4200;
    g_selected_channel = subwoofer_channel;
    g_channels[subwoofer_channel].geq_gain.fill(20);
    // Bands at 20 leave 60 - 20 = 40 upwards; SB_TOP takes all of it and Execute brings them to
    // 60.
    run_nominalize({scroll(win::SB_TOP), press(execute), press(exit_button)});
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(g_channels[subwoofer_channel].geq_gain[0], 60);
}

TEST_F(nominalize, the_subwoofer_is_refused_on_the_later_models) {
    g_selected_channel = subwoofer_channel;
    g_channels[subwoofer_channel].geq_gain.fill(20);
    // A way out should the dialog open after all: without this click its modal loop would hold the
    // test instead of letting the checks below fail.
    win::testing::schedule(500, [] {
        if (win::HWND d = win::testing::find_dialog(nominalize_dialog_name)) win::testing::click(d, exit_button);
    });
    main_command(g_main_dialog, cmd::nominalize);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"This function is not available for the subwoofer channel"});
    EXPECT_EQ(win::testing::find_dialog(nominalize_dialog_name), 0);
    EXPECT_EQ(g_channels[subwoofer_channel].geq_gain[0], 20);
    EXPECT_EQ(g_idle, 1);
}

}  // namespace
