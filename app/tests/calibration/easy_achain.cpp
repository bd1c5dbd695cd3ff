// EASY_ACHAIN_PROC and PLEASE_WAIT_PROC.
#include "app/tests/calibration/easy_achain.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/settings/presets/preset_send.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/strip/channel_select.h"
#include "app/tests/calibration/bar_steps.h"
#include "app/tests/calibration/pec_gain_limits.h"
#include "app/tests/calibration/slit_loss_table.h"
#include "app/tests/calibration/test_preset.h"
#include "app/tests/scope/scope_dialog_parts.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Runs a modal dialog that adjusts slit loss and input gain for the two channels of a selected
// PEC, sending each change as its bar moves. Opening switches the processor to a test preset, and
// exit sends that preset's configuration and returns to the earlier one. Scroll messages are first
// filtered for a real driver, then stored in the calibration record, sent and redrawn. One heap
// record holds the dialog's state; its busy and adjusting flags keep exchanges and scrolls from
// overlapping, and a timer replaces failure texts with a ready text.
constexpr UINT ready_timer = 1, pause_timer = 1;
constexpr int help_context = 46;
constexpr int scroll_colour_entry = 27;
constexpr std::int16_t not_in_service = 17;

// The working record, allocated zero filled at opening and freed at Exit.
struct easy_achain_record {
    std::int16_t status_ready;  // 3: a normal text; 0: a failure or busy text
    std::int16_t channel;
    // The preset that was active before the test preset took over; exit makes it active again.
    std::int16_t saved_preset;
    std::int16_t gain_max, gain_min;
    std::int16_t busy;       // a processor exchange of this dialog runs
    std::int16_t adjusting;  // a scroll message is being handled
    std::int16_t stray_scrolls;
    // key_scroll remembers that an arrow key was down at an earlier scroll message; key_released
    // holds for the single message that follows its release.
    std::int16_t key_scroll, key_released;
    HBRUSH scroll_brush;
};

// Exists only between WM_INITDIALOG and exit. r() dereferences it without a test, so the dialog
// procedure turns messages away while it is null.
std::unique_ptr<easy_achain_record> g_easy;
easy_achain_record& r() { return *g_easy; }
input_calibration_record& calibration() { return *g_input_calibration; }
// Follows selected_projector at each call, so the same expression means another block after
// select_projector. The mask keeps the index at 0 or 1.
pec_calibration_block& block() { return calibration().pec[calibration().selected_projector & 1]; }

void show_status(HWND dialog, const char* text, bool ready) {
    r().status_ready = static_cast<std::int16_t>(ready ? 3 : 0);
    set_dlg_item_text(dialog, easy_id::status, text);
}

void show_gain(HWND dialog, int channel) {
    show_gain_bar(dialog, easy_id::left_gain_bar + channel, easy_id::left_gain_read_out + channel, block().gain[channel]);
}

void show_slit_loss(HWND dialog, int channel) {
    // Mirrored so that the largest slit loss is at the top of the bar: a value of 0 stands at
    // position slit_loss_top.
    set_scroll_pos(get_dlg_item(dialog, easy_id::left_slit_bar + channel), SB_CTL,
                   slit_loss_top - block().slit_loss[channel], TRUE);
    char text[16];
    format_slit_loss(text, sizeof text, block().slit_loss[channel]);
    set_dlg_item_text(dialog, easy_id::left_slit_read_out + channel, text);
}

void refresh(HWND dialog) {
    for (int channel = 0; channel < 2; ++channel) {
        show_slit_loss(dialog, channel);
        show_gain(dialog, channel);
    }
}

void init_dialog(HWND dialog) {
    g_easy = std::make_unique<easy_achain_record>();
    int limit = pec_gain_limit(g_firmware_number);
    r().gain_max = static_cast<std::int16_t>(limit);
    r().gain_min = static_cast<std::int16_t>(-limit);
    // Asks the processor first, so that the preset saved below is the one it is really using.
    // Without a port the program's own value is kept.
    if (port_open()) main_link(SENSE_CURRENT_PRESET, &g_active_preset);
    g_test_preset = choose_test_preset();
    r().saved_preset = g_active_preset;
    g_active_preset = g_test_preset;
    if (port_open()) main_link(SET_CURRENT_PRESET, g_active_preset);
    for (int side = 0; side < 2; ++side) {
        set_scroll_range(get_dlg_item(dialog, easy_id::left_slit_bar + side), SB_CTL, 0, slit_loss_top, FALSE);
        set_scroll_range(get_dlg_item(dialog, easy_id::left_gain_bar + side), SB_CTL, -pec_gain_bar_limit,
                         pec_gain_bar_limit, FALSE);
    }
    check_radio_button(dialog, easy_id::pec_1, easy_id::pec_2, easy_id::pec_1 + (calibration().selected_projector & 1));
    select_projector(calibration().selected_projector);
    // set_input_calibration sends the value the record selects, so projector and channel (0, the
    // left) must be set before the call.
    calibration().sub_index = 0;
    show_status(dialog, "  ZVR-7100 is ready for PEC input gain calibration....", true);
    if (port_open() && set_input_calibration() != 3)
        show_status(dialog, "  Not able to place ZVR-7100 input calibration mode...", false);
    r().scroll_brush = create_solid_brush(g_colours[scroll_colour_entry]);
    refresh(dialog);
    // The first tick comes after a second, which leaves an opening failure text readable; on_timer
    // then re-arms at 100 ms.
    set_timer(dialog, ready_timer, 1000, nullptr);
}

void on_timer(HWND dialog) {
    kill_timer(dialog, ready_timer);
    // Only texts shown as not ready are replaced, and not during an exchange; a normal text stays
    // until something else is written.
    if (!r().busy && r().status_ready != 3) show_status(dialog, " ZVR-7100 is ready for adjustments.", true);
    set_timer(dialog, ready_timer, 100, nullptr);
}

void choose_pec(HWND dialog, int id) {
    if (r().busy) {
        show_status(dialog, " ZVR-7100 is busy...wait one second", false);
        // Puts the mark back on the projector still in use, since the choice was turned down.
        check_radio_button(dialog, easy_id::pec_1, easy_id::pec_2, easy_id::pec_1 + (calibration().selected_projector & 1));
        return;
    }
    select_projector(id - easy_id::pec_1);
    show_status(dialog, " Setting PEC...", true);
    if (port_open()) {
        r().busy = 1;
        std::int16_t result = main_link(SET_PEC_INPUT, static_cast<std::int16_t>(calibration().selected_projector));
        r().busy = 0;
        if (result == not_in_service) {
            // Written without show_status, so status_ready keeps the 3 set above and the timer
            // does not replace this text.
            set_dlg_item_text(dialog, easy_id::status, " PEC is not in service");
            return;
        }
    }
    refresh(dialog);
}

void send_slit_loss() {
    if (!port_open()) return;
    r().busy = 1;
    int channel = calibration().sub_index & 1;
    main_link(SET_SLIT_LOSS_EQ, static_cast<std::int16_t>(calibration().selected_projector),
              static_cast<std::int16_t>(channel), block().slit_loss[channel]);
    r().busy = 0;
}

// A negative state means the high bit is set, that is, the key is down at this moment.
bool arrow_key_held() { return get_async_key_state(VK_UP) < 0 || get_async_key_state(VK_DOWN) < 0; }

// Drops a scroll message that nobody drives; the second such message in a
// row brings four beeps and the one-second pause box.
bool scroll_accepted(HWND dialog, WPARAM code) {
    // With an arrow key held, key_scroll becomes 1 and the message passes. The first message after
    // release finds it still 1, clears it and passes as key_released; the next one needs the mouse
    // or a thumb code.
    r().key_released = 0;
    if (arrow_key_held()) {
        r().key_scroll = 1;
    } else if (r().key_scroll) {
        r().key_scroll = 0;
        r().key_released = 1;
    }
    if (r().key_scroll || r().key_released || code == SB_THUMBPOSITION || code == SB_THUMBTRACK) return true;
    if (is_left_button_down() == 1) {
        r().stray_scrolls = 0;
        return true;
    }
    // The first stray message is dropped silently. Only a held left button or the pause box clears
    // the count; key and thumb messages leave it alone.
    if (++r().stray_scrolls >= 2) {
        r().stray_scrolls = 0;
        warning_beeps(4);
        dialog_box(g_instance, please_wait_dialog_name, dialog, PLEASE_WAIT_PROC);
    }
    return false;
}

// Other codes leave the value, which is still stored and sent.
int stepped(WPARAM code, int value, int top, int bottom, int thumb) {
    return stepped_value(code, value, top, bottom, thumb).value_or(value);
}

void scroll_slit_loss(HWND dialog, int channel, WPARAM code, int position) {
    set_dlg_item_text(dialog, easy_id::status, " Adjusting slit-loss EQ...");
    // The thumb position is mirrored back: position 0 gives slit_loss_top, and position
    // slit_loss_top gives 0.
    int value = stepped(code, block().slit_loss[channel], slit_loss_top, 0, slit_loss_top - position);
    block().slit_loss[channel] = static_cast<word>(std::clamp(value, 0, slit_loss_top));
    calibration().sub_index = static_cast<word>(channel);
    // send_message returns only after send_slit_loss has run, and that reads the value and channel
    // from the record, so both are stored first.
    send_message(dialog, WM_COMMAND, easy_id::send_slit_loss, 0);
    show_slit_loss(dialog, channel);
}

// False when the processor refused the gain.
bool scroll_gain(HWND dialog, int channel, WPARAM code, int position) {
    set_dlg_item_text(dialog, easy_id::status, " Calibrating input gain...");
    int value = stepped(code, block().gain[channel], r().gain_max, r().gain_min, -position);
    // The bar's range is a fixed constant while these limits come from the firmware number, so the
    // thumb's value has to be held to them here.
    block().gain[channel] = static_cast<word>(std::clamp<int>(value, r().gain_min, r().gain_max));
    calibration().sub_index = static_cast<word>(channel);
    if (port_open()) {
        r().busy = 1;
        word result = set_input_calibration();
        r().busy = 0;
        if (result != 3) return false;
    }
    show_gain(dialog, channel);
    return true;
}

void on_scroll(HWND dialog, WPARAM code, LPARAM lParam) {
    if (!scroll_accepted(dialog, code)) return;
    // Tested after scroll_accepted, so that key releases and stray messages are tracked even while
    // a scroll or exchange is under way.
    if (r().busy || r().adjusting) return;
    int id = get_dlg_ctrl_id(scroll_bar_of(lParam));
    int position = scroll_thumb_of(lParam);
    r().adjusting = 1;
    // The scroll functions write the status text directly; marking it normal here keeps the timer
    // from replacing it.
    r().status_ready = 3;
    bool done = true;
    // The difference of the ids is the channel, 0 or 1, so the right bar's id must directly follow
    // the left's.
    if (id == easy_id::left_slit_bar || id == easy_id::right_slit_bar)
        scroll_slit_loss(dialog, id - easy_id::left_slit_bar, code, position);
    else if (id == easy_id::left_gain_bar || id == easy_id::right_gain_bar)
        done = scroll_gain(dialog, id - easy_id::left_gain_bar, code, position);
    if (done) g_modified = 1;
    r().adjusting = 0;
}

void exit_dialog(HWND dialog) {
    // An exchange in progress still clears r().busy when it returns, so the record must not be
    // freed under it; the exit request is ignored.
    if (r().busy) return;
    r().busy = 1;  // nothing else starts while the processor is put back
    kill_timer(dialog, ready_timer);
    // Sent while g_active_preset still names the test preset; the saved number replaces it only
    // afterwards.
    if (port_open()) send_preset_configuration(g_active_preset);
    g_active_preset = r().saved_preset;
    if (port_open()) main_link(SET_CURRENT_PRESET, g_active_preset);
    // The record holds the only handle to the brush, so the brush goes first.
    delete_object(r().scroll_brush);
    g_easy.reset();
    end_dialog(dialog, 1);
}

BOOL colours(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // The high word of lParam tells the control type; the brush returned for a scroll bar paints
    // its background.
    if (HIWORD(lParam) == CTLCOLOR_SCROLLBAR) {
        set_text_color(static_cast<HDC>(wParam), black_colour);
        set_bk_color(static_cast<HDC>(wParam), g_colours[scroll_colour_entry]);
        return static_cast<BOOL>(r().scroll_brush);
    }
    return scope_dialog_colours(dialog, wParam, lParam, easy_id::status, r().status_ready == 3);
}

}  // namespace

BOOL EASY_ACHAIN_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        init_dialog(dialog);
        return TRUE;
    }
    if (!g_easy) return FALSE;
    switch (message) {
    case WM_TIMER: on_timer(dialog); return TRUE;
    case WM_VSCROLL: on_scroll(dialog, wParam, lParam); return TRUE;
    case WM_CTLCOLOR: return colours(dialog, wParam, lParam);
    // Closing goes through the Exit command, so the presets, timer and brush are dealt with in one
    // place.
    case WM_CLOSE: post_message(dialog, WM_COMMAND, easy_id::exit, 0); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case easy_id::exit: exit_dialog(dialog); return TRUE;
        case easy_id::help: win_help(dialog, g_help_file, HELP_CONTEXT, help_context); return TRUE;
        case easy_id::pec_1:
        case easy_id::pec_2: choose_pec(dialog, static_cast<int>(wParam)); return TRUE;
        case easy_id::refresh: refresh(dialog); return TRUE;
        case easy_id::send_slit_loss: send_slit_loss(); return TRUE;
        }
    }
    return FALSE;
}

// Holds mouse and keyboard input off for one second, then closes itself. The timer, a close
// request and the buttons all end in the same command branch, which must run because it turns
// input on again. Killing the timer there covers a close before the second is over.
BOOL PLEASE_WAIT_PROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        enable_hardware_input(FALSE);
        set_timer(dialog, pause_timer, 1000, nullptr);
        return TRUE;
    case WM_TIMER:
        kill_timer(dialog, pause_timer);
        post_message(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_CLOSE: post_message(dialog, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_COMMAND:
        if (wParam != IDOK && wParam != IDCANCEL) return FALSE;
        enable_hardware_input(TRUE);
        kill_timer(dialog, pause_timer);
        end_dialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}
