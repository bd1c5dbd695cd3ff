// Retrieving every setting from the processor in-process: the live records
// then hold the processor's state (for a ZVR-K7100 at 2.97 and at 2.39 and
// for a ZVR-K5400), the setup times and automation switches are put back on
// the processor, a running oscillator is stopped, the firmware questions,
// and a link that fails part-way through.
#include <functional>
#include <string>
#include <vector>

#include "app/shell/records/tables.h"
#include "app/shell/transfer/retrieve_all.h"
#include "platform/gdi/gdi.h"
#include "platform/user/menus/menu.h"
#include "platform/user/timer.h"
#include "sim/faults.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::schedule;

// Each test seeds the simulated processor, connects, runs the retrieval dialog to its end and
// compares the program's globals, the processor's state and the commands sent. The seeding comes
// before retrieve(), because the dialog is modal and returns only when the retrieval is over: 1
// for a finished one, 0 for one that was broken off. Whatever must happen meanwhile, such as a
// click or an answer to a message box, has to be arranged beforehand.
class retrieve_all : public app_test::main_dialog_fixture {
protected:
    // As the connect dialog runs it: under the modal launcher, with the status poll at rest.
    int retrieve() {
        // A modal dialog runs its own message loop, which would go on delivering the main dialog's
        // timer messages, so the poll timer has to be stopped before the dialog opens.
        win::kill_timer(g_main_dialog, status_poll_timer);
        return win::dialog_box(g_instance, init_dialog_name, g_main_dialog, INIT_PROC);
    }

    void play_k5400() {
        processor.state().model = sim::model::k5400;
        // The simulated processor and the program each keep a model of their own, and the two must
        // agree. The hardware flag is derived from g_model, so it is changed after the assignment.
        g_model = model_k5400;
        CHANGE_HARDWARE_FLAG(g_model);
    }

    bool sent(const std::string& command) {
        // rfind with position 0 can match only at the start, so this is a prefix test: "A02" also
        // finds a longer command that begins with it. A test that expects false needs a prefix
        // long enough not to catch a neighbouring command.
        for (const std::string& c : commands_received())
            if (c.rfind(command, 0) == 0) return true;
        return false;
    }

    // Lets a table's next case connect afresh.
    void disconnect() {
        // A negative port id means that no port is open, so there is nothing to close. The
        // loopback is detached and leftover faults are cleared even then, or a fault meant for one
        // case could strike the next.
        if (g_port->port_id >= 0) win::close_comm(g_port->port_id);
        g_port->port_id = -1;
        win::comm::detach_loopback("COM1");
        processor.clear_faults();
    }

    bool visible(int id) { return win::is_window_visible(win::get_dlg_item(g_main_dialog, id)); }
};

// One value to check, with a name for the failure message. The actual value is copied when the
// table is built, so a table must be written after retrieve(), not before it.
struct field_case {
    const char* what;
    int actual;
    int expected;
};

// EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names each wrong
// field.
void expect_fields(const std::vector<field_case>& cases) {
    for (const field_case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(retrieve_all, K7100At297FillsTheLiveRecordsWithTheProcessorsState) {
    // A reference, not a copy: what is set here is what the processor answers with, and what the
    // program writes back can be read through it later.
    sim::processor_state& s = processor.state();
    s.regular.master_gain = 180;
    s.regular.lip_sync = {12, -7};
    s.regular.master_mute = 1;
    s.regular.channel_mute = {0, 1, 0, 0, 1, 0, 0, 0};
    s.regular.geq_switch[4] = 0;
    // One number carries several settings. The two top hex digits, 3 and 5, come back as monitor
    // words 11 and 12, and the final 1 as headphone route 0 switched on with route 1 off.
    s.regular.monitor_routes = 0x350001;
    s.regular.microphone_speaker_config = 2;
    s.regular.current_preset = 3;
    s.regular.output_level = 2;
    s.regular.sub_woofer_offset = 7;
    s.regular.headphone_position = 3;
    s.regular.pec_input = 1;
    s.regular.change_over_delay = {50, 60};
    s.regular.passwords = {"ABCD", "WXYZ"};
    s.regular.non_sync_fade = 3;
    s.regular.remote_fader = 1;
    s.regular.slit_loss = {{{41, 42}, {43, 44}}};
    s.regular.time = "09:30";
    s.regular.date = "03/15/1996";
    s.irregular.lip = {40, 36};
    s.irregular.channels[2].gain_step = 60;
    s.irregular.channels[3].hpf = '2';
    s.irregular.channels[0].geq_steps[3] = 24;
    s.irregular.channels[5].parametric[1] = {7, 24, 2};
    s.irregular.presets[1] = {"  Feature   ", 4, {2, 8, 8}, 0, 1, 3, 5, 2, 25};
    s.irregular.fader_list = {{std::string(62, 'A'), 2, -5}, {std::string(62, 'B'), 3, 4}};
    // The pair in the key picks the calibration: {2, 0} is read back below as the PEC 1 Lt gain,
    // {0, 3} as the line entry of AUX 1 and {4, 0} as the non-sync one. The gain is stored in
    // other units than the record's: 180 here is 30 there.
    s.program_frames.calibrations[{2, 0}] = {180, 0};
    s.program_frames.calibrations[{0, 3}] = {0, 2};
    s.program_frames.calibrations[{4, 0}] = {0, 3};
    s.program_frames.tolerances[1] = {3, 3, 2, 2, 2, 7, 1, 3, 3};
    connect();

    EXPECT_EQ(retrieve(), 1);

    const channel_record* ch = g_channels;
    const preset_record& p = g_presets[1];
    const input_calibration_record& cal = *g_input_calibration;
    // Several values change on the way from processor to record, so the expected number is not
    // always the seeded one: gain step 60 becomes trim 20, equalizer step 24 becomes gain 20, and
    // the high-pass character '2' becomes index 3. Channel 0 stays unmuted as a check that the
    // mutes of channels 1 and 4 have not slipped to a neighbour.
    expect_fields({
        {"master gain", g_master->gain, 180},
        {"fine lip sync 1", g_master->fine_lip_sync_1, 12},
        {"fine lip sync 2", g_master->fine_lip_sync_2, -7},
        {"master mute", g_master->mute, 1},
        {"coarse lip sync 1", g_system_setup->coarse_lip_sync[0], 40},
        {"coarse lip sync 2", g_system_setup->coarse_lip_sync[1], 36},
        {"mute of channel 1", ch[1].mute, 1},
        {"mute of channel 4", ch[4].mute, 1},
        {"mute of channel 0", ch[0].mute, 0},
        {"trim of channel 2", ch[2].trim, 20},
        {"high-pass of channel 3", ch[3].hpf_index, 3},
        {"band 3 of channel 0", ch[0].geq_gain[3], 20},
        {"parametric band 1 frequency", ch[5].peq_frequency[1], 7},
        {"parametric band 1 gain", ch[5].peq_gain[1], 20},
        {"parametric band 1 q", ch[5].peq_q[1], 2},
        {"EQ switch of channel 4", ch[4].geq_switch, 0},
        {"monitor word 11", g_oscillator->monitor[0], 3},
        {"monitor word 12", g_oscillator->monitor[1], 5},
        {"headphone route 0", g_headphone_monitor->routes[0], 1},
        {"headphone route 1", g_headphone_monitor->routes[1], 0},
        {"preset input", p.input, 4},
        {"preset fallback 1", p.fallback[0], 2},
        {"preset EQ on", p.eq_on, 0},
        {"preset trim", p.trim, 3},
        {"preset matrix", p.matrix, 5},
        {"preset sub low-pass", p.sub_lpf_index, 2},
        {"preset surround delay", p.delay, 25},
        {"microphone routing", g_system_options->microphone_routing, 2},
        {"active preset", g_active_preset, 3},
        {"fader entries", g_fader_automation->count, 2},
        {"fader reel 2", g_fader_automation->reels[1], 3},
        {"fader offset 1", g_fader_automation->offsets[0], -5},
        {"output level", g_system_options->output_level, 2},
        {"subwoofer offset", cal.vrax_sub_offset, 7},
        {"PEC 1 Lt gain", cal.pec[0].gain[0], 30},
        {"PEC 2 slit loss Rt", cal.pec[1].slit_loss[1], 44},
        {"PEC 2 tolerance 6", cal.pec[1].tolerance[5], 7},
        {"AUX 1 line", cal.aux[0][3], 2},
        {"non-sync", cal.non_sync, 3},
        {"PEC input", cal.selected_projector, 1},
        {"headphone position", g_system_options->headphone_position, 3},
        {"change-over 2", g_system_options->change_over_delay[1], 60},
        {"non-sync fade", g_non_sync_fade_time, 3},
        {"remote fader", g_remote_fader_switch, 1},
        {"firmware", g_firmware_number, 297},
        {"modified", g_modified, 1},
    });
    // The blanks around the name belong to it and must survive the retrieval untrimmed.
    EXPECT_EQ(std::string(text_view(p.name)), "  Feature   ");
    EXPECT_EQ(std::string(text_view(g_fader_automation->titles[1])), std::string(62, 'B'));
    EXPECT_EQ(std::string(text_view(g_projectionist_password)), "ABCD");
    EXPECT_EQ(std::string(text_view(g_maintenance_password)), "WXYZ");
    EXPECT_EQ(std::string(text_view(g_system_info->serial_number)), "12345");
    EXPECT_EQ(std::string(text_view(g_system_info->time)), "09:30");
    EXPECT_EQ(std::string(text_view(g_system_info->date)), "03/15/1996");
    // The expected text comes from the program's own level_db_text, so this checks that the
    // retrieved gain reached the display, not that the conversion to dB is right.
    EXPECT_EQ(text_of(eq_id::master_gain), level_db_text(180) + " dB");
    EXPECT_TRUE(box_texts().empty());
    // The later firmware keeps its filters in the presets: no high-pass bar, the start-up low-pass table.
    EXPECT_FALSE(visible(eq_id::high_pass_bar));
    EXPECT_EQ(lpf_frequency_table[1], 17000);
    EXPECT_TRUE(visible(eq_id::active_projector));
}

// The processor's setup times are put back to the program's own (here the
// start-up ones of the setup timing file), and its automation delay to 0.
TEST_F(retrieve_all, SetupTimesAndAutomationDelayArePutBackOnTheProcessor) {
    sim::processor_state& s = processor.state();
    s.irregular.lip = {40, 36};
    s.irregular.main_hold = 12;
    s.irregular.tbc_window = 5;
    s.regular.automation_delay = 20;
    // Remembered before the retrieval, since the same fields are compared after it. The test tells
    // something only while these differ from the 12 and 5 seeded above; a start-up value equal to
    // its seed would pass without any write to the processor.
    word own_main_hold = g_system_setup->main_hold;
    word own_tbc = g_system_setup->tbc_window;
    connect();

    EXPECT_EQ(retrieve(), 1);

    EXPECT_EQ(g_system_setup->main_hold, own_main_hold);
    EXPECT_EQ(g_system_setup->tbc_window, own_tbc);
    EXPECT_EQ(s.irregular.main_hold, own_main_hold);
    EXPECT_EQ(s.irregular.tbc_window, own_tbc);
    EXPECT_EQ(s.irregular.lip[0], 40);  // the processor's coarse lip sync stays
    EXPECT_EQ(g_automation_delay, 0);
    EXPECT_EQ(s.regular.automation_delay, 0);
}

TEST_F(retrieve_all, K7100At239ReadsSurroundDelaysPerChannelAndShowsBothFilters) {
    sim::processor_state& s = processor.state();
    s.firmware = "239";
    // The two surround channels get different delays so that the preset check below can tell them
    // apart: each of the eight presets must take the 30 of channel 6, not the 40 of channel 7.
    s.regular.channel_delay[6] = 30;
    s.regular.channel_delay[7] = 40;
    connect();

    EXPECT_EQ(retrieve(), 1);

    EXPECT_EQ(g_firmware_number, 239);
    EXPECT_EQ(g_channels[6].delay, 30);
    EXPECT_EQ(g_channels[7].delay, 40);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(g_presets[k].delay, 30) << "preset " << k;
    EXPECT_TRUE(visible(eq_id::high_pass_bar));
    EXPECT_TRUE(visible(eq_id::low_pass_bar));
    EXPECT_FALSE(visible(eq_id::preset_lpf_label));
    EXPECT_FALSE(visible(eq_id::active_projector));
    // The same index means another frequency at this firmware: entry 1 is 8200 here and 17000 at
    // 2.97, while 17000 has moved to entry 6. A stored low-pass index is therefore meaningful only
    // with the table of its firmware.
    EXPECT_EQ(lpf_frequency_table[1], 8200);
    EXPECT_EQ(lpf_frequency_table[6], 17000);
    // The buffer starts empty, so a menu item that is not found fails the comparison instead of
    // comparing stray bytes.
    char item[64] = "";
    win::get_menu_string(win::get_menu(g_main_dialog), 3512, item, sizeof item, win::MF_BYCOMMAND);
    EXPECT_STREQ(item, "Non-Sync Lock Automation Delay");
}

// Below firmware 2.30 the subwoofer has a third parametric band to read.
TEST_F(retrieve_all, TheThirdParametricBandIsReadBelow230) {
    struct band_case {
        const char* firmware;
        bool third_read;
    };
    for (band_case c : {band_case{"229", true}, {"239", false}, {"297", false}}) {
        SCOPED_TRACE(c.firmware);
        processor.state().firmware = c.firmware;
        processor.state().irregular.channels[5].parametric[2] = {9, 26, 1};
        // A marker that differs from the processor's 9: it is overwritten when the band is read
        // and remains 2 when it is not.
        g_channels[5].peq_frequency[2] = 2;
        connect();

        EXPECT_EQ(retrieve(), 1);

        // The last two digits are the channel and the band, 5 and 2, both counted from 0, so this
        // is the third band of channel 5.
        EXPECT_EQ(sent("C0052"), c.third_read);
        EXPECT_EQ(g_channels[5].peq_frequency[2], c.third_read ? 9 : 2);
        disconnect();
    }
}

TEST_F(retrieve_all, K5400ReadsTwoPresetsNoInputCalibrationsAndSwitchesAutomationOff) {
    play_k5400();
    sim::processor_state& s = processor.state();
    s.irregular.presets[0].name = "  VRAX      ";
    s.irregular.presets[1] = {"  AUX 1     ", 1, {8, 8, 8}, 1, 1, 0, 0, 6, 0};
    s.irregular.presets[2].input = 5;
    s.regular.fader_automation = 1;
    s.regular.automation_delay = 15;
    s.regular.hard_bypass = 1;
    connect();

    EXPECT_EQ(retrieve(), 1);

    // The literal is split because a hex escape takes in every hex digit that follows; written in
    // one piece, the digits 002 would become part of the character code.
    EXPECT_FALSE(sent("\x8D" "002"));  // only presets 0 and 1 are asked for
    EXPECT_TRUE(sent("\x8D" "001"));
    EXPECT_FALSE(sent("\x8A" "05"));   // no A-chain tolerances
    EXPECT_FALSE(sent("\x8A" "012"));  // no PEC, non-sync or microphone calibrations
    EXPECT_FALSE(sent("\x8A" "014"));
    EXPECT_FALSE(sent("\x8A" "015"));
    EXPECT_TRUE(sent("\x8A" "0103"));  // the AUX inputs are read
    // The button counts from 1, so preset 1 is labelled 2, followed by its name with the blanks
    // kept.
    EXPECT_EQ(text_of(eq_id::preset_button_54k_first + 1), "2 -   AUX 1     ");
    EXPECT_EQ(g_last_analog_preset, 1);
    EXPECT_EQ(g_last_vrax_preset, 0);
    // Automation was seeded as on with a delay of 15, so the zeros below show that both the
    // program and the processor were changed. The hard bypass is simply read and keeps its 1.
    EXPECT_EQ(g_fader_automation_enabled, 0);
    EXPECT_EQ(s.regular.fader_automation, 0);
    EXPECT_EQ(g_automation_delay, 0);
    EXPECT_EQ(s.regular.automation_delay, 0);
    EXPECT_EQ(g_hard_bypass, 1);
}

TEST_F(retrieve_all, ARunningOscillatorIsStoppedWithAWarning) {
    processor.state().regular.oscillator_level = 0;
    processor.state().regular.oscillator_signal = 2;
    connect();

    EXPECT_EQ(retrieve(), 1);

    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0].rfind("Test signal oscillator is active...", 0), 0u);
    // Stopping moves only the level, from 0 to 2; the chosen signal is left as it was.
    EXPECT_EQ(processor.state().regular.oscillator_level, 2);
    EXPECT_EQ(processor.state().regular.oscillator_signal, 2);
    EXPECT_EQ(g_oscillator->level, oscillator_level_off);
}

// A fatal row leaves its text in the main status line and ends the dialog
// with 0; nothing after it is asked for.
TEST_F(retrieve_all, AFailingReadEndsTheRetrievalWithZero) {
    struct failure_case {
        sim::fault fault;
        const char* status;
        const char* not_asked;  // a later command that must not go out
    };
    // The counts depend on the order of the retrieval's frames. With five let through, the sixth
    // is lost; with seven, the eighth; the last case lets fourteen pass and has the next one
    // refused rather than dropped. A frame added or moved early in the retrieval shifts these
    // numbers and the texts that go with them.
    const failure_case cases[] = {
        // system info, setup read and write, calendar, master gain: the lip sync is the sixth frame.
        {sim::fault::drop_after(5), "Not able to determine master lip sync...", "A02"},
        {sim::fault::drop_after(7), "Not able to sense channel mute status...", "@02"},
        {{.what = sim::fault::kind::nak, .frames = 1, .after = 14, .code = '6'},
         "Not able to sense master mute status...", "A00"},
    };
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.status);
        connect();
        processor.add_fault(c.fault);

        EXPECT_EQ(retrieve(), 0);

        EXPECT_EQ(text_of(eq_id::status_line), c.status);
        EXPECT_FALSE(sent(c.not_asked));
        disconnect();
    }
}

TEST_F(retrieve_all, AWrongSerialNumberEndsTheRetrievalWithABox) {
    connect();
    // A refusal with code '5' brings the serial number message, unlike the code '6' above, which
    // gave the text of the row that failed.
    processor.add_fault({.what = sim::fault::kind::nak, .frames = 1, .code = '5'});

    EXPECT_EQ(retrieve(), 0);

    EXPECT_EQ(text_of(eq_id::status_line), " Incorrect ZVR Serial Number...");
    ASSERT_EQ(box_texts().size(), 1u);
    // The number in the box is the one from the communication settings, which the person chose,
    // not one read from the processor.
    EXPECT_EQ(box_texts()[0], "Not able to establish communications with ZVR number " +
                                  std::string(text_view(g_comm_settings->serial_number)) +
                                  ". Try reconnecting using a differenct serial number. ");
}

// Newer firmware than the program knows is asked about once per processor.
TEST_F(retrieve_all, NewerFirmwareIsAskedAboutOncePerSerialNumber) {
    processor.state().firmware = "301";
    connect();
    // The answer is queued first because the question appears inside retrieve(), which does not
    // return until it is answered. A No is not remembered, so the second retrieval asks again; the
    // Yes is, which is why three retrievals give two boxes.
    win::testing::answer_next_message_box(win::IDNO);
    EXPECT_EQ(retrieve(), 0);
    win::testing::answer_next_message_box(win::IDYES);
    EXPECT_EQ(retrieve(), 1);
    EXPECT_EQ(g_firmware_number, 301);
    EXPECT_EQ(retrieve(), 1);  // the same processor: no question
    EXPECT_EQ(box_texts().size(), 2u);

    processor.state().serial = "54321";
    win::testing::answer_next_message_box(win::IDYES);
    EXPECT_EQ(retrieve(), 1);
    ASSERT_EQ(box_texts().size(), 3u);
    EXPECT_EQ(box_texts()[2].rfind("Firmware version is 3.01.  Software was written for firmware version 3.00.", 0),
              0u);
}

// Closing the dialog while it reads only marks it to end with 1; everything
// is still read. A read that fails after that still ends it with 0.
TEST_F(retrieve_all, ClosingWhileReadingLetsTheReadingFinish) {
    processor.state().regular.current_preset = 5;
    connect();
    // Posted rather than sent, so the close waits in the queue until the dialog's reading next
    // handles messages. The delay must end while the reading is still going on, or the test no
    // longer covers its case.
    schedule(300, [] { win::post_message(win::testing::find_dialog(init_dialog_name), win::WM_CLOSE, 0, 0); });
    EXPECT_EQ(retrieve(), 1);
    EXPECT_EQ(g_active_preset, 5);
    EXPECT_TRUE(sent("\x99" "0"));  // the last row was reached

    processor.add_fault(sim::fault::drop_after(20));
    schedule(300, [] { win::post_message(win::testing::find_dialog(init_dialog_name), win::WM_CLOSE, 0, 0); });
    EXPECT_EQ(retrieve(), 0);
}

// Once every row has run the bar stands full, until the dialog ends.
TEST_F(retrieve_all, TheBarIsFullAtTheEnd) {
    connect();
    // Black until the pixel has been taken, so a bar that was never looked at fails the final
    // comparison.
    win::COLORREF right_end = 0;
    std::function<void()> look;
    // Declared before it is assigned so that the lambda can name itself and schedule its next
    // look. It captures by reference, which holds because retrieve() keeps this function's locals
    // alive while the dialog runs.
    look = [&] {
        win::HWND dialog = win::testing::find_dialog(init_dialog_name);
        if (!dialog) return;
        std::string step(64, '\0');
        win::get_dlg_item_text(dialog, retrieve_id::step_text, step.data(), 64);
        // The step text alone would be too early, as it already shows while the last row is being
        // read. The snapshot is written at the end of the retrieval, so a file with content means
        // the rows are done.
        if (step.rfind("Determining Remote Fader", 0) == 0 && prefix.read_file("drive_c/ZVR/recover.tmp").size()) {
            win::testing::grab(dialog);
            win::HWND bar = win::get_dlg_item(dialog, retrieve_id::progress_bar);
            win::RECT r;
            win::get_client_rect(bar, &r);
            win::HDC hdc = win::get_dc(bar);
            // The right edge of a client rectangle lies one past the last pixel, so this is the
            // third column from the end, which is red only when the bar is filled nearly to its
            // full width.
            right_end = win::get_pixel(hdc, r.right - 3, r.bottom / 2);
            win::release_dc(bar, hdc);
            return;
        }
        schedule(50, look);
    };
    schedule(50, look);
    EXPECT_EQ(retrieve(), 1);
    EXPECT_EQ(right_end, win::RGB(255, 0, 0));
}

}  // namespace
