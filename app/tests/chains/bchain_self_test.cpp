// The B-chain self-test dialog. Timer 50 reads the processor's status a
// second after opening, then every 100 ms while a run goes on (with four
// beeps each time); once the processor no longer reports a run, the results
// follow two seconds later, with the footprints of the channel shown.
//
// Word 116 of the system options (the test-busy word, under which the bars
// do not move) is the dialog's own: set from an accepted start, or from a run
// the processor reports at opening, until the results are shown. A status
// read that fails ends the polling with a text, so that a processor that
// stops answering mid-run leaves the dialog free to close.
#include "app/tests/chains/bchain_self_test.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/records/globals.h"
#include "app/tests/dialog_controls.h"
#include "app/tests/dialog_work.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

using namespace bchain_id;

// Keeps the dialog's settings in the shared system options record. A handler changes the record,
// talks to the processor through main_link inside g_work's wait if a port is open, and show_all
// repaints the controls from the record, not from what the controls hold. Opening loads the
// tolerance and the reference footprints and arms the status timer. status_due and start_run
// re-arm that timer for as long as a run is reported, after which show_results reads the
// footprints and show_all paints them.
constexpr word accepted = 3;
// The status read is judged against this code, while the main_link exchanges are judged against
// accepted; the two success values must not be swapped.
constexpr word read_answered = 2;
constexpr word not_available = 7;
constexpr word not_in_service = 17;
constexpr word out_of_range = 21;
constexpr int tolerance_count = 7;
constexpr int lowest_level = -128;  // dB FS; the bars run 0..128 = minus the level
constexpr word reference_type = 0;
constexpr word actual_type = 1;
constexpr int help_context = 40;
constexpr win::UINT first_read_ms = 1000;
constexpr win::UINT running_read_ms = 100;

// Held apart from the options' bchain_channel because read_opening_state steps that word through
// all the channels, while the read-outs and the bars need one steady channel.
struct bchain_work {
    word channel_shown;
};

dialog_work<bchain_work> g_work;

system_options_record& options() { return *g_system_options; }

// Each channel owns two neighbouring entries, low frequency then high: channel 3 at the high
// frequency is entry 2 * 3 + 1 = 7. The result is a reference into the options' array, so writing
// through it edits the stored level.
std::int8_t& level_of(std::array<std::int8_t, 2 * channel_count>& levels, int channel, int frequency) {
    return levels[static_cast<std::size_t>(2 * channel + frequency)];
}

// Reads one footprint of a channel into the reference or the actual levels.
word read_footprint(word channel, word type) {
    options().bchain_footprint_type = type;
    auto& levels = type == reference_type ? options().bchain_reference : options().bchain_actual;
    // The two pointers go straight into the options' array, so an answer replaces the stored
    // levels, including a reference edited with the bars and not yet sent.
    return main_link(SENSE_BCHAIN_SELF_TEST_FOOTPRINT, channel, type,
                     reinterpret_cast<std::uint8_t*>(&level_of(levels, channel, 0)),
                     reinterpret_cast<std::uint8_t*>(&level_of(levels, channel, 1)));
}

// Leaves the options' footprint type at actual, the last one read.
void read_both_footprints(word channel) {
    read_footprint(channel, reference_type);
    read_footprint(channel, actual_type);
}

// The failure texts of the opening reads: "<what>...command not recognized" and the like.
void show_read_failure(win::HWND dialog, const char* what, word result) {
    // Sets a text without beeping. Any result other than the two named codes counts as a
    // communications error, and a later failure overwrites the text of an earlier one.
    std::string text = what;
    if (result == not_available)
        text += "...command not recognized";
    else if (result == not_in_service)
        text += "...not in service";
    else
        text += "...comm error";
    win::set_dlg_item_text(dialog, status, text.c_str());
}

// ---- Showing --------------------------------------------------------------------------

void show_frequency(win::HWND dialog, int frequency, int bar, int reference_id, int actual_id) {
    int channel = g_work->channel_shown;
    int reference = level_of(options().bchain_reference, channel, frequency);
    // The bar's position is minus the level, so the top of the bar is 0 dB FS: a reference of -20
    // puts the thumb at 20.
    win::set_scroll_pos(win::get_dlg_item(dialog, bar), win::SB_CTL, -reference, win::TRUE);
    show_number(dialog, reference_id, "%4d", reference);
    show_number(dialog, actual_id, "%4d", level_of(options().bchain_actual, channel, frequency));
}

// Safe to repeat at any time as far as the link goes: it sends nothing and only copies the record
// to the controls. The start button's mark is cleared here too, so it never stays checked after a
// click has been handled.
void show_all(win::HWND dialog) {
    for (int i = 0; i < tolerance_count; ++i) enable_item(dialog, tolerance_first + i, true);
    check_one_of(dialog, tolerance_first, tolerance_count, options().bchain_tolerance);
    check_one_of(dialog, channel_first, channel_count, options().bchain_channel);
    check_item(dialog, clear_reference, options().bchain_clear_reference != 0);
    show_frequency(dialog, 0, low_bar, reference_low, actual_low);
    show_frequency(dialog, 1, high_bar, reference_high, actual_high);
    check_item(dialog, start, false);
}

// Each status-bit box enabled and checked while its bit is set, else cleared and greyed.
void show_status_boxes(win::HWND dialog) {
    for (int i = 0; i < status_box_count; ++i) {
        // Box 10, for example, takes bit 2 of status byte 1, since 10 / 8 = 1 and 10 % 8 = 2.
        bool set = (g_system_info->status[i / 8] & (1 << (i % 8))) != 0;
        check_item(dialog, status_box_first + i, set);
        enable_item(dialog, status_box_first + i, set);
    }
}

// ---- Opening --------------------------------------------------------------------------

void read_opening_state(win::HWND dialog) {
    // The status is sensed before the running flag is copied, so that a run already under way at
    // opening marks the dialog busy.
    sense_system_status();
    options().bchain_start = g_bchain_test_running;
    options().bchain_busy = g_bchain_test_running;
    word result = main_link(SENSE_BCHAIN_SELF_TEST_TOLERANCE, &options().bchain_tolerance);
    if (result != accepted) show_read_failure(dialog, " Sensing B-chain self-test tolerances", result);
    // Only the reference footprints are read here; the actual ones wait for a channel choice or
    // the end of a run. The loop leaves bchain_channel at the last channel, and open_self_test
    // puts the remembered one back.
    for (word c = 0; c < channel_count; ++c) {
        options().bchain_channel = c;
        result = read_footprint(c, reference_type);
        if (result != accepted) show_read_failure(dialog, " Sensing B-chain self-test footprint", result);
    }
}

void open_self_test(win::HWND dialog) {
    // The range 0 to 128 must be set before show_all places the thumbs.
    for (int bar : {low_bar, high_bar}) win::set_scroll_range(win::get_dlg_item(dialog, bar), win::SB_CTL, 0, -lowest_level, win::FALSE);
    // The stored channel is used as an index into the level arrays, so it is first forced into 0
    // to channel_count - 1.
    word remembered = std::clamp<word>(options().bchain_channel, 0, channel_count - 1);
    options().bchain_footprint_type = reference_type;
    options().bchain_clear_reference = 0;
    options().bchain_busy = 0;
    g_work->channel_shown = remembered;
    if (port_open()) g_work.during_wait([dialog] { read_opening_state(dialog); });
    // Restored before show_all, which checks the channel button from this word.
    options().bchain_channel = remembered;
    show_all(dialog);
    win::set_timer(dialog, bchain_status_timer, first_read_ms, nullptr);
}

// ---- The run --------------------------------------------------------------------------

void show_results(win::HWND dialog) {
    // The boxes are filled from the status that status_due has just sensed, and the busy word is
    // cleared so that the bars move again. The caller repaints afterwards, once the footprints are
    // in.
    show_status_boxes(dialog);
    options().bchain_busy = 0;
    win::set_dlg_item_text(dialog, status, " B-chain Self-test has completed...");
    read_both_footprints(options().bchain_channel);
}

void status_due(win::HWND dialog) {
    // A window timer keeps firing until it is killed. Killing it first makes each tick a single
    // shot, so a new read comes only from the branch that arms the timer again.
    win::kill_timer(dialog, bchain_status_timer);
    if (!port_open()) return;
    // Covers the rest of the function, the two-second pause included: commands, bars, timers and
    // closing are refused until the results are shown, so the channel cannot change between
    // reading and painting.
    dialog_work<bchain_work>::wait wait(g_work);
    if (sense_system_status() != read_answered) {
        warning_beeps(4);
        win::set_dlg_item_text(dialog, status, " Not able to read the B-chain self-test status...try again");
        return;
    }
    if (g_bchain_test_running) {
        warning_beeps(4);
        win::set_timer(dialog, bchain_status_timer, running_read_ms, nullptr);
        return;
    }
    wait_ms(bchain_results_wait_ms, true);
    show_results(dialog);
    // If the window was destroyed during the wait, the record still exists here, because its
    // release is put off until the outermost handler returns.
    show_all(dialog);
}

void start_run(win::HWND dialog) {
    // Set before the exchange because the lambda sends this word, together with the
    // clear-reference choice, from the options.
    options().bchain_start = 1;
    g_modified = 1;
    if (port_open()) {
        word result = g_work.during_wait([] {
            return main_link(START_BCHAIN_THEATER_DIAGNOSTICS, options().bchain_start,
                             options().bchain_clear_reference);
        });
        if (result == accepted) {
            // Only an accepted start marks the dialog busy and begins the polling; a refusal
            // leaves the busy word as it was.
            options().bchain_busy = 1;
            win::set_dlg_item_text(dialog, status, " Self-test is underway - please stand-by");
            win::set_timer(dialog, bchain_status_timer, running_read_ms, nullptr);
        } else {
            warning_beeps(3);
            win::set_dlg_item_text(dialog, status, " Not able to start/stop B-chain self-test...try again");
        }
    }
    show_all(dialog);
}

// ---- Settings -------------------------------------------------------------------------

void choose_tolerance(win::HWND dialog, int id) {
    // The button's offset is the value sent: id 1115 gives 3. The choice is stored and shown
    // before the exchange, and a refusal changes only the status text, not the stored choice.
    options().bchain_tolerance = static_cast<word>(id - tolerance_first);
    g_modified = 1;
    show_all(dialog);
    if (!port_open()) return;
    word result = g_work.during_wait([] { return main_link(SET_BCHAIN_SELF_TEST_TOLERANCE, options().bchain_tolerance); });
    if (result == accepted) {
        win::set_dlg_item_text(dialog, status, " Successful in setting B-chain self-test tolerance");
    } else {
        warning_beeps(3);
        win::set_dlg_item_text(dialog, status, " Not able to set self-test tolerance...try again");
    }
}

void choose_channel(win::HWND dialog, int id) {
    word channel = static_cast<word>(id - channel_first);
    // Both channel words move together: bchain_channel is used for the exchanges and the button
    // mark, channel_shown for the read-outs and the bars.
    options().bchain_channel = channel;
    g_work->channel_shown = channel;
    g_modified = 1;
    if (port_open()) g_work.during_wait([channel] { read_both_footprints(channel); });
    show_all(dialog);
}

const char* reference_failure_text(word result) {
    switch (result) {
    case out_of_range: return " Out of range error received...try again";
    case not_in_service: return " Unit is not in service...wait until film is not running";
    case not_available: return " Command currently not implemented in ZVR-7100";
    default: return " Communications failure...try again";
    }
}

void set_new_reference(win::HWND dialog) {
    if (port_open()) {
        word channel = options().bchain_channel;
        word result = g_work.during_wait([channel] {
            // Brace initialisation allows no narrowing, so a negative level keeps its sign when
            // widened: -20 is passed as -20.
            return main_link(SET_BCHAIN_SELF_TEST_FOOTPRINT, channel,
                             word{level_of(options().bchain_reference, channel, 0)},
                             word{level_of(options().bchain_reference, channel, 1)});
        });
        if (result == accepted) {
            win::set_dlg_item_text(dialog, status, " Successful in downloading user defined footprint");
        } else {
            warning_beeps(4);
            win::set_dlg_item_text(dialog, status, reference_failure_text(result));
        }
    }
    show_all(dialog);
}

// A bar moves the reference level of its frequency for the channel shown;
// nothing is sent until "Set New Reference".
void scroll_reference(win::HWND dialog, win::WPARAM code, win::LPARAM lParam) {
    // During a run the bars are ignored and nothing is repainted.
    if (options().bchain_busy != 0) return;
    int bar = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::HIWORD(lParam)));
    if (bar != low_bar && bar != high_bar) return;
    std::int8_t& level = level_of(options().bchain_reference, g_work->channel_shown, bar == low_bar ? 0 : 1);
    int value = level;
    switch (code) {
    case win::SB_LINEUP:
    // Up means towards 0 dB FS, so the level rises while the bar's position falls. Line and page
    // steps are both 1 dB.
    case win::SB_PAGEUP: ++value; break;
    case win::SB_LINEDOWN:
    case win::SB_PAGEDOWN: --value; break;
    case win::SB_THUMBPOSITION:
    // The thumb's position arrives in the low word and is negated: position 35 becomes level -35.
    case win::SB_THUMBTRACK: value = -static_cast<std::int16_t>(win::LOWORD(lParam)); break;
    case win::SB_TOP: value = 0; break;
    case win::SB_BOTTOM: value = lowest_level; break;
    // Other codes, such as the end of a scroll, return before the level or the modified flag is
    // touched.
    default: return;
    }
    // Clamping to -128 to 0 happens in int, before the cast, so a step past either end stays at
    // that end instead of wrapping in the 8-bit level.
    level = static_cast<std::int8_t>(std::clamp(value, lowest_level, 0));
    show_all(dialog);
    g_modified = 1;
}

// The upper end is excluded: seven tolerance buttons from 1112 take in 1118 but not 1119.
bool in(int id, int first, int count) { return id >= first && id < first + count; }

// Ends with 1 for Exit and 0 for Cancel or WM_CLOSE. The work record stays until WM_DESTROY
// reaches dispatch.
void close_self_test(win::HWND dialog, int result) {
    win::kill_timer(dialog, bchain_status_timer);
    win::end_dialog(dialog, result);
}

void bchain_command(win::HWND dialog, int id) {
    // The two button groups are tested first as ranges; the switch then handles the single ids,
    // which lie outside both.
    if (in(id, tolerance_first, tolerance_count)) return choose_tolerance(dialog, id);
    if (in(id, channel_first, channel_count)) return choose_channel(dialog, id);
    switch (id) {
    case refresh: show_all(dialog); break;
    case clear_reference:
        options().bchain_clear_reference = options().bchain_clear_reference ? 0 : 1;
        g_modified = 1;
        show_all(dialog);
        break;
    case set_reference: set_new_reference(dialog); break;
    case start: start_run(dialog); break;
    case exit_button: close_self_test(dialog, 1); break;
    case win::IDCANCEL: close_self_test(dialog, 0); break;
    case help: show_help(dialog, help_context); break;
    default: break;
    }
}

}  // namespace

win::BOOL BCHAIN_SELF_TEST_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    // dispatch deals with opening, destruction and the messages refused during a wait, so the
    // switch below can count on an allocated record and no exchange in progress.
    return g_work.dispatch(msg, [dialog] { open_self_test(dialog); }, [&]() -> win::BOOL {
        switch (msg) {
        case win::WM_CTLCOLOR: return grey_dialog_colours(wParam, lParam);
        case win::WM_TIMER:
            if (wParam == bchain_status_timer) status_due(dialog);
            return win::TRUE;
        case win::WM_VSCROLL: scroll_reference(dialog, wParam, lParam); return win::TRUE;
        case win::WM_CLOSE: close_self_test(dialog, 0); return win::TRUE;
        case win::WM_COMMAND: bchain_command(dialog, static_cast<int>(wParam)); return win::TRUE;
        }
        return win::FALSE;
    });
}
