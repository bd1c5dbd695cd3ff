// The apply step: what each mode copies from staging into live, what stays,
// the test signal that a project never starts, the send to a connected
// processor, and the two refreshes of the main dialog.
#include "app/project/format/apply_settings.h"

#include "app/resources/resources.h"
#include "app/shell/records/defaults.h"
#include "test/app/app_fixture.h"

namespace {

// Stands in for the main dialog where a test counts its refreshes: each
// refresh notes the live master gain it would show.
std::vector<word> g_refresh_gains;

// Answers the refresh command by noting the gain at the moment it arrives, so the list gives both
// the number of refreshes and whether the copy into live had already happened.
win::BOOL counting_proc(win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
    if (msg == win::WM_COMMAND && wParam == cmd::refresh_display) {
        g_refresh_gains.push_back(g_master->gain);
        return win::TRUE;
    }
    return msg == win::WM_INITDIALOG;
}

// Gives each test live records at their defaults and a staging area full of other values. A value
// that moved and a value that stayed can then be told apart by comparison alone.
class apply_settings_test : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        set_default_system_parameters(2);
        reset_channel_records(2);
        // Staging is filled after the two default calls, so nothing they write can replace the
        // staged values.
        fill_staging();
        // The list is a global that outlives a test. Without this, refreshes counted by an earlier
        // test in the same run would be added to this one's.
        g_refresh_gains.clear();
    }

    // Every staged value differs from its live value.
    static void fill_staging() {
        *g_master_staging = master_record{150, 11, 12, 55, 1, 1, 1, 9};
        g_system_setup_staging->coarse_lip_sync = {40, 41};
        // These four words and the system info word below are staged only to show that the apply
        // step leaves them alone; the mode test expects the old live values in all modes.
        for (word* w : {&g_system_setup_staging->legacy_word, &g_system_setup_staging->legacy_offset_1,
                        &g_system_setup_staging->main_hold, &g_system_setup_staging->tbc_window})
            *w = 5;
        g_system_info_staging->legacy_word = 3;
        *g_oscillator_staging = oscillator_record{3, 0, {1, 1, 1, 1, 1, 1, 1, 1}, 1, {4, 5}};
        g_headphone_monitor_staging->routes.fill(1);
        for (int c = 0; c < channel_count; ++c) {
            channel_record& ch = g_channels_staging[c];
            // The trim differs per channel, 10 for channel 0, 11 for channel 1 and so on, so a
            // copy that mixed up the channels would show.
            ch.trim = static_cast<word>(10 + c);
            ch.delay = 20;
            ch.mute = 1;
            ch.geq_switch = 0;
            ch.hpf_index = 3;
            ch.lpf_index = 4;
            ch.geq_gain.fill(30);
            ch.peq_frequency = {5, 6, 7};
            ch.peq_gain = {-20, -30, -40};
            ch.peq_q = {2, 2, 2};
        }
    }

    // The main dialog replaced by one that counts refreshes.
    void count_refreshes() {
        win::dialog_template tpl;
        tpl.name = "COUNTER";
        counter_ = win::create_dialog_indirect_param(g_instance, tpl, 0, counting_proc, 0);
        // The real handle is kept before the swap because TearDown has to put it back.
        main_dialog_ = g_main_dialog;
        g_main_dialog = counter_;
    }

    void TearDown() override {
        // The counter exists only in tests that called count_refreshes. The real main dialog goes
        // back first, so that g_main_dialog does not name a destroyed window when the base fixture
        // tears down.
        if (counter_) {
            g_main_dialog = main_dialog_;
            win::destroy_window(counter_);
        }
        main_dialog_fixture::TearDown();
    }

    win::HWND counter_ = 0;
    win::HWND main_dialog_ = 0;
};

class apply_mode_test : public apply_settings_test, public ::testing::WithParamInterface<word> {};

TEST_P(apply_mode_test, copies_the_channels_in_every_mode_and_the_system_values_unless_channels_only) {
    const word mode = GetParam();
    // The two channel modes copy channel records alone; the other two modes also copy system
    // values. Each system expectation below picks the staged or the earlier live value by this
    // flag.
    const bool system_copied = mode != apply_channel_copy && mode != apply_channel_reset;
    const master_record master_before = *g_master;
    const system_setup_record setup_before = *g_system_setup;
    const oscillator_record oscillator_before = *g_oscillator;
    const word info_before = g_system_info->legacy_word;
    const channel_record sub_before = g_channels[subwoofer_channel];
    const channel_record left_before = g_channels[0];
    // The selection is set to known values before the call because the last two checks require
    // that applying settings leaves it where the user had it.
    g_selected_channel = 3;
    g_selected_band = 28;

    apply_loaded_settings(mode);

    // Master words 0 to 4 and 7; 5 and 6 stay.
    EXPECT_EQ(g_master->gain, system_copied ? 150 : master_before.gain);
    EXPECT_EQ(g_master->fine_lip_sync_2, system_copied ? 12 : master_before.fine_lip_sync_2);
    EXPECT_EQ(g_master->legacy_change_over, system_copied ? 55 : master_before.legacy_change_over);
    EXPECT_EQ(g_master->mute, system_copied ? 1 : master_before.mute);
    EXPECT_EQ(g_master->legacy_word_8, system_copied ? 9 : master_before.legacy_word_8);
    EXPECT_EQ(g_master->legacy_flag, master_before.legacy_flag);
    EXPECT_EQ(g_master->legacy_word_7, master_before.legacy_word_7);
    // Setup: the coarse lip sync only.
    EXPECT_EQ(g_system_setup->coarse_lip_sync[1], system_copied ? 41 : setup_before.coarse_lip_sync[1]);
    EXPECT_EQ(g_system_setup->legacy_word, setup_before.legacy_word);
    EXPECT_EQ(g_system_setup->legacy_offset_1, setup_before.legacy_offset_1);
    EXPECT_EQ(g_system_setup->main_hold, setup_before.main_hold);
    EXPECT_EQ(g_system_setup->tbc_window, setup_before.tbc_window);
    EXPECT_EQ(g_system_info->legacy_word, info_before);
    // Oscillator and headphone routes.
    EXPECT_EQ(g_oscillator->signal_type, system_copied ? 3 : oscillator_before.signal_type);
    EXPECT_EQ(g_oscillator->routing[7], system_copied ? 1 : oscillator_before.routing[7]);
    EXPECT_EQ(g_oscillator->monitor[1], system_copied ? 5 : oscillator_before.monitor[1]);
    // The channel modes are compared with a literal 0 and not with a saved copy, so this check
    // relies on the live routes being 0 after SetUp.
    EXPECT_EQ(g_headphone_monitor->routes[23], system_copied ? 1 : 0);

    // Channels: the basics everywhere; the subwoofer's parametric bands but
    // never its graphic gains; the others' graphic gains but never their
    // parametric words.
    for (int c = 0; c < channel_count; ++c) {
        const channel_record& ch = g_channels[c];
        EXPECT_EQ(ch.trim, 10 + c);
        EXPECT_EQ(ch.delay, 20);
        EXPECT_EQ(ch.mute, 1);
        EXPECT_EQ(ch.geq_switch, 0);
        EXPECT_EQ(ch.hpf_index, 3);
        EXPECT_EQ(ch.lpf_index, 4);
    }
    EXPECT_EQ(g_channels[subwoofer_channel].geq_gain, sub_before.geq_gain);
    EXPECT_EQ(g_channels[subwoofer_channel].peq_gain, (std::array<word, 3>{-20, -30, -40}));
    EXPECT_EQ(g_channels[subwoofer_channel].peq_frequency, (std::array<word, 3>{5, 6, 7}));
    EXPECT_EQ(g_channels[0].geq_gain[27], 30);
    EXPECT_EQ(g_channels[0].peq_gain, left_before.peq_gain);
    EXPECT_EQ(g_channels[0].peq_frequency, left_before.peq_frequency);

    EXPECT_EQ(g_selected_channel, 3);
    EXPECT_EQ(g_selected_band, 28);
}

INSTANTIATE_TEST_SUITE_P(modes, apply_mode_test,
                         ::testing::Values(apply_defaults_after_close, apply_channel_copy, apply_channel_reset,
                                           apply_project_load));

// Both entries must be the staged gain 150. A refresh sent before the master record was copied
// would have noted the old live gain instead.
TEST_F(apply_settings_test, not_connected_sends_nothing_and_refreshes_twice_after_copying) {
    count_refreshes();
    apply_loaded_settings(apply_project_load);
    EXPECT_EQ(g_refresh_gains, (std::vector<word>{150, 150}));
    EXPECT_TRUE(frames_received().empty());
    EXPECT_TRUE(box_texts().empty());
}

// Only the count is checked here: a channel reset does not copy the master gain, so the noted
// values are the live defaults and say nothing about order.
TEST_F(apply_settings_test, channel_modes_refresh_twice_too) {
    count_refreshes();
    apply_loaded_settings(apply_channel_reset);
    EXPECT_EQ(g_refresh_gains.size(), 2u);
}

TEST_F(apply_settings_test, a_loaded_test_signal_never_starts) {
    struct level_case {
        word model, staged, live_before, live_after;
    };
    // The staged level has no effect in any row. A live level other than 0 stays, as 2 and 1 do,
    // while a live 0 is replaced by 2 on the K5400 and by 3 on the K4200.
    for (const level_case& c : {level_case{model_k7100, 0, 2, 2}, level_case{model_k5400, 1, 0, 2},
                                level_case{model_k7100, 2, 1, 1}, level_case{model_k4200, 2, 0, 3},
                                level_case{model_k4200, 3, 1, 1}}) {
        g_model = c.model;
        g_oscillator_staging->level = c.staged;
        g_oscillator->level = c.live_before;
        apply_loaded_settings(apply_project_load);
        EXPECT_EQ(g_oscillator->level, c.live_after) << "model " << c.model << ", staged " << c.staged;
    }
}

TEST_F(apply_settings_test, change_over_delays_return_to_the_default_after_close_and_stay_after_a_load) {
    struct delay_case {
        word model, mode, expected;
    };
    // The staged 70 reaches both delays only after a close on the K7100 and K5400. The K4200 keeps
    // its 45 in that same mode, and so does the K7100 after a load or a channel copy.
    for (const delay_case& c : {delay_case{model_k7100, apply_defaults_after_close, 70},
                                delay_case{model_k5400, apply_defaults_after_close, 70},
                                delay_case{model_k4200, apply_defaults_after_close, 45},
                                delay_case{model_k7100, apply_project_load, 45},
                                delay_case{model_k7100, apply_channel_copy, 45}}) {
        g_model = c.model;
        g_master_staging->legacy_change_over = 70;
        // Set again in each pass, since an earlier row may have left 70 here and a later row
        // expecting 45 would then fail.
        g_system_options->change_over_delay = {45, 45};
        apply_loaded_settings(c.mode);
        EXPECT_EQ(g_system_options->change_over_delay, (std::array<word, 2>{c.expected, c.expected}))
            << "model " << c.model << ", mode " << c.mode;
    }
}

TEST_F(apply_settings_test, connected_a_load_sends_every_setting) {
    connect();
    apply_loaded_settings(apply_project_load);
    EXPECT_FALSE(frames_received().empty());
    // Frames alone show that something was sent; the gain held by the processor shows that the
    // staged 150 went through live and arrived.
    EXPECT_EQ(processor.state().regular.master_gain, 150);
}

}  // namespace
