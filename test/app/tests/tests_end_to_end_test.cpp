// The test, calibration, monitor and preset dialogs end to end, in real time,
// as a technician meets them: connected through the connect dialog to the
// zvrsim program on a pseudo-terminal, each dialog opened from its menu item,
// showing what the processor reports, and one change in it heard by the
// processor (zvrsim's log of the frames it heard).
#include <functional>
#include <string>
#include <vector>

#include "app/settings/monitor/headphone_monitor.h"
#include "app/settings/presets/active_preset_dialog.h"
#include "app/settings/presets/preset_editor.h"
#include "app/tests/calibration/input_calibration.h"
#include "app/tests/chains/achain_tests.h"
#include "app/tests/chains/bchain_self_test.h"
#include "app/tests/performance/system_status.h"
#include "app/tests/signals/signal_generation.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "test/app/shell/link/pty_fixture.h"

namespace {

using win::testing::advance;
using win::testing::click;

// What a dialog shows in one control: its text, or with `box` its check mark.
struct shown {
    int id;
    std::string text;
};
shown box(int id, bool marked) { return {id, marked ? "[x]" : "[ ]"}; }

std::string reading(win::HWND dialog, const shown& s) {
    if (s.text == "[x]" || s.text == "[ ]")
        return win::is_dlg_button_checked(dialog, s.id) == win::BST_CHECKED ? "[x]" : "[ ]";
    char text[160] = "";
    win::get_dlg_item_text(dialog, s.id, text, sizeof text);
    return text;
}

using step = std::function<void(win::HWND)>;
step press(int id) {
    return [id](win::HWND dialog) { click(dialog, id); };
}
// A click on the up arrow of a vertical scroll bar.
step click_up_arrow(int bar) {
    return [=](win::HWND dialog) {
        win::HWND control = win::get_dlg_item(dialog, bar);
        win::RECT r{};
        win::get_client_rect(control, &r);
        win::testing::click_at(control, {(r.right - r.left) / 2, 2});
    };
}
step then(step first, step second) {
    return [=](win::HWND dialog) {
        first(dialog);
        second(dialog);
    };
}
step wait(win::DWORD ms) {
    return [ms](win::HWND) { advance(ms); };
}
// Waits, at most `most_ms`, until the control shows the text.
step wait_for(int id, std::string text, win::DWORD most_ms) {
    return [=](win::HWND dialog) {
        for (win::DWORD waited = 0; waited < most_ms && reading(dialog, {id, text}) != text; waited += 100) advance(100);
    };
}

// One dialog: opened from its menu item, what it shows once it has read the
// processor, one change and what it shows after it, the command the change
// sends (the command part of a frame: group, read or write digit, sub-command,
// the start of the parameters), and how it is closed.
struct dialog_row {
    const char* name;
    win::UINT item;
    const char* dialog;
    win::DWORD settle_ms;
    std::vector<shown> shows;
    step change;
    std::vector<shown> after;
    std::string sent;
    int close_id;
};

class tests_end_to_end : public link_test::pty_fixture {
protected:
    void connect_to(std::vector<std::string> options) {
        start_processor(std::move(options));
        connect_through_dialog("12345");
        ASSERT_EQ(g_connect_state, 1);
        win::set_active_window(g_main_dialog);
    }

    // The command part of each frame heard from the `from`-th on: without the
    // start byte, the two length digits and the two check digits.
    std::vector<std::string> heard_since(std::size_t from) const {
        std::vector<std::string> commands;
        std::vector<std::string> frames = logged("<-");
        for (std::size_t i = from; i < frames.size(); ++i) {
            const std::string& f = frames[i];
            if (f.starts_with("<02>") && f.size() > 8) commands.push_back(f.substr(6, f.size() - 8));
        }
        return commands;
    }
    bool heard_since(std::size_t from, const std::string& command) const {
        for (const std::string& c : heard_since(from))
            if (c.starts_with(command)) return true;
        return false;
    }

    // Chooses the menu item and, once the dialog is on the screen (it has
    // done what it does as it opens), runs `in_dialog` in it; true when the
    // item was there and the dialog opened.
    bool walk(win::UINT item, const char* dialog, const std::function<void(win::HWND)>& in_dialog) {
        bool opened = false;
        act_when_shown(dialog, [&](win::HWND d) {
            opened = true;
            in_dialog(d);
        });
        bool chosen = win::testing::choose_menu(g_main_dialog, item);
        win::testing::cancel_scheduled();
        return chosen && opened;
    }
    static void act_when_shown(const char* dialog, const std::function<void(win::HWND)>& act, int tries = 100) {
        win::testing::schedule(50, [=] {
            win::HWND d = win::testing::find_dialog(dialog);
            if (d && win::is_window_visible(d)) return act(d);
            if (tries > 0) act_when_shown(dialog, act, tries - 1);
        });
    }

    void check_row(const dialog_row& row) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> before, after, wanted_before, wanted_after;
        for (const shown& s : row.shows) wanted_before.push_back(s.text);
        for (const shown& s : row.after) wanted_after.push_back(s.text);
        std::size_t heard = 0;
        bool opened = walk(row.item, row.dialog, [&](win::HWND d) {
            advance(row.settle_ms);
            for (const shown& s : row.shows) before.push_back(reading(d, s));
            heard = logged("<-").size();
            row.change(d);
            for (const shown& s : row.after) after.push_back(reading(d, s));
            click(d, row.close_id);
        });
        ASSERT_TRUE(opened);
        EXPECT_EQ(before, wanted_before);
        EXPECT_EQ(after, wanted_after);
        EXPECT_TRUE(heard_since(heard, row.sent)) << testing::PrintToString(heard_since(heard));
        EXPECT_EQ(win::testing::find_dialog(row.dialog), 0);
        EXPECT_EQ(g_idle, 1);
        EXPECT_EQ(g_connect_state, 1);
    }
};

// A ZVR-K7100 at zvrsim's default firmware, its selector away from PC Test
// Mode, its A-chain tests in spec, its B-chain run measuring near -22 dB FS.
TEST_F(tests_end_to_end, EachK7100DialogOpensFromItsMenuShowsTheProcessorAndSendsAChange) {
    connect_to({"--serial", "12345"});
    EXPECT_EQ(g_firmware_number, 297);
    using namespace achain_id;
    const dialog_row rows[] = {
        {"Test > Monitor Control", cmd::monitor_control, monitor_k7100_dialog_name, 600,
         {{monitor_id::status, " Position headphone selector on front panel to position 6..."},
          box(monitor_id::position_first, true)},
         wait(300),
         {box(monitor_id::position_first, true)},
         "@03",
         monitor_id::done},
        {"Test > A-chain > Level Test", cmd::achain_test_first, achain_level_test_name, 300, {},
         then(press(start), wait(2500)),
         {{status, " PEC inputs are calibrated..."}, {level_right_result, " -20"}, box(level_verdict, false)},
         "<8A>1600",
         exit_button},
        {"Test > A-chain > Phase Test", cmd::achain_test_first + 1, achain_phase_test_name, 300, {},
         then(press(start), wait(2500)),
         {{status, " Lt and Rt signals are in phase..."}, {phase_result, "   4"}, box(phase_verdict, false)},
         "<8A>1601",
         exit_button},
        {"Test > A-chain > Cross-talk Test", cmd::achain_test_first + 2, achain_cross_test_name, 300, {},
         then(press(start), wait(2500)),
         {{status, " Cross-talk is within specifications..."}, {cross_talk_result, " -45"},
          box(cross_talk_verdict, false)},
         "<8A>1602",
         exit_button},
        {"Test > A-chain > Slit-Loss EQ Test", cmd::achain_test_first + 3, achain_slit_loss_test_name, 300, {},
         then(press(start), wait(2500)),
         {{status, " Slit-loss EQ is in specifications..."}, {slit_loss_left_result, " -21"},
          box(slit_loss_verdict, false)},
         "<8A>1604",
         exit_button},
        {"Test > B-chain Self-test", cmd::bchain_self_test, bchain_self_test_name, 500, {},
         then(press(bchain_id::start), wait_for(bchain_id::status, " B-chain Self-test has completed...", 20000)),
         {{bchain_id::status, " B-chain Self-test has completed..."}, box(bchain_id::result_first, false)},
         "<8B>1210",
         bchain_id::exit_button},
        {"A-chain > AUX Inputs", cmd::aux_inputs, aux_calibration_name, 300, {box(aux_id::gain_first, true)},
         press(aux_id::gain_first + 6),
         {box(aux_id::gain_first + 6, true), box(aux_id::gain_first + 4, false)},
         "<8A>111",
         calibration_exit},
        {"A-chain > Non-sync Inputs", cmd::non_sync_inputs, non_sync_calibration_name, 300,
         {box(non_sync_id::gain_first + 1, true)},
         press(non_sync_id::gain_first + 2),
         {box(non_sync_id::gain_first + 2, true)},
         "<8D>10",
         calibration_exit},
        {"A-chain > Microphone Inputs", cmd::microphone_inputs, microphone_calibration_name, 500,
         {{microphone_id::status, " Set microphone input gains"}, box(microphone_id::phantom_first, false)},
         press(microphone_id::phantom_first),
         {box(microphone_id::phantom_first, true)},
         "<8A>1900",
         calibration_exit},
        {"Status", cmd::system_status, system_status_dialog_name, 1000,
         {{status_id::serial_number, "ZVR Serial Number: 12345"},
          {status_id::software_version, "ZVR Software Version: 297"}},
         then(press(status_id::collect), wait(1000)),  // collects again from the processor
         {{status_id::serial_number, "ZVR Serial Number: 12345"}},
         "",
         win::IDOK},
    };
    for (const dialog_row& row : rows) check_row(row);
}

// Signal generation on one channel and then cycling, the active preset and
// the preset editor, on a ZVR-K7100 at zvrsim's default firmware: pink noise,
// the oscillator off, on every channel; preset 1 current.
TEST_F(tests_end_to_end, SignalsAndPresetsOnAK7100) {
    connect_to({"--serial", "12345"});
    using namespace signal_id;
    namespace editor = preset_editor_id;
    const dialog_row rows[] = {
        {"Presets > Preset Configuration", cmd::preset_configuration, preset_editor_dialog_name, 500,
         {{editor::name, "  Preset 1  "}, {editor::master_gain, "  0.0"}, {editor::trim_readout, "  0"}},
         then(click_up_arrow(editor::trim_bar), press(editor::send)),
         {{editor::trim_readout, "  1"}},
         "<8D>100  Preset 1  08881100240600",
         editor::exit_button},
        {"Presets > Active Preset", cmd::active_preset, active_preset_dialog_name, 300,
         {box(active_preset_id::preset_first, true)},
         press(active_preset_id::preset_first + 3),
         {box(active_preset_id::preset_first + 3, true)},
         "<8E>13",
         active_preset_id::done},
        {"Test > Signal Generation", cmd::signal_generation, signal_generation_dialog_name, 300,
         {box(signal_first, true), box(level_first + 2, true), box(channel_first, true), box(channel_first + 7, true)},
         then(then(press(signal_first + 2), press(all_off)), then(press(channel_first + 1), press(level_first + 1))),
         {box(channel_first + 1, true), box(signal_first + 2, true)},
         "F10211",
         exit_button},
    };
    for (const dialog_row& row : rows) check_row(row);

    // Cycling started from the dialog steps the channels on the main dialog's clock.
    ASSERT_TRUE(walk(cmd::signal_generation, signal_generation_dialog_name,
                     then(press(cycle), press(exit_button))));
    std::size_t heard = logged("<-").size();
    std::vector<std::string> steps;
    for (int waited = 0; waited < 30000 && steps.size() < 2; waited += 200) {
        advance(200);
        steps.clear();
        for (const std::string& c : heard_since(heard))
            if (c.starts_with("A12")) steps.push_back(c);  // the channel mutes
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"A1201", "A1210"}));  // channel 1 muted, channel 2 on
    EXPECT_EQ(text_of(eq_id::link_field), "Cycled");
}

// The ZVR-K5400's own preset editor and its two-preset Active Preset dialog.
TEST_F(tests_end_to_end, PresetsOnAK5400) {
    connect_to({"--model", "5400", "--serial", "12345"});
    ASSERT_EQ(g_model, model_k5400);
    namespace editor = preset_editor_id;
    const dialog_row rows[] = {
        {"Presets > Preset Configuration", cmd::preset_configuration, preset_editor_54k_dialog_name, 500,
         {{editor::name, "  Preset 1  "}, {editor::trim_readout, "  0"}},
         then(click_up_arrow(editor::trim_bar), press(editor::send)),
         {{editor::trim_readout, "  1"}},
         "<8D>100  Preset 1  08881100240600",
         editor::exit_button},
        {"Presets > Active Preset", cmd::active_preset, active_preset_54k_dialog_name, 300,
         {box(active_preset_id::preset_first, true)},
         press(active_preset_id::preset_first + 1),
         {box(active_preset_id::preset_first + 1, true)},
         "<8E>11",
         active_preset_id::done},
    };
    for (const dialog_row& row : rows) check_row(row);
}

}  // namespace
