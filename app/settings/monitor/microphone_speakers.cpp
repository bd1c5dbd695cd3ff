// MICROPHONE_SPEAKER_CONFIG_PROC. The picture's arcs pulse on timer 100:
// four frames of arcs, each shown in both colours of the phase flag. While
// the choice goes to the processor the dialog refuses its buttons, so that
// nothing ends it under the exchange.
#include "app/settings/monitor/microphone_speakers.h"

#include "app/resources/resources.h"
#include "app/settings/monitor/grey_dialog.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/gdi/gdi.h"
#include "platform/help/win_help.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace microphone_speaker_id;

namespace {

constexpr win::UINT animation_timer = 100;
constexpr int frame_count = 4;
constexpr int help_context = 35;
// The one reply send_routing acts on; any other result leaves the chosen routing in place without
// a message.
constexpr std::int16_t no_microphone_preset = 7;

// One dialog at a time: the picture's animation and the exchange in progress.
struct microphone_dialog_state {
    std::int16_t phase = 1;
    std::int16_t frame = 0;
    // True only during the main_link call in send_routing. Commands that arrive in that time are
    // swallowed by command(), apart from the redraw.
    bool busy = false;
} g_mic;

void check_routing(win::HWND dialog) {
    // The stored routing is the offset from the first radio: routing 2 checks 1112 + 2 = 1114 and
    // clears the others in 1112..1116.
    win::check_radio_button(dialog, routing_first, routing_first + routing_count - 1,
                            routing_first + g_system_options->microphone_routing);
}

void open_dialog(win::HWND dialog) {
    // The state outlives the dialog, so each opening has to put phase, frame and busy back before
    // the first tick draws.
    g_mic = {};
    check_routing(dialog);
    win::set_dlg_item_text(dialog, status, " Select a microphone speaker configuration");
    win::set_timer(dialog, animation_timer, 100, nullptr);
}

// The picture drawn over the black field in a memory DC, then stretched over the control.
void redraw(win::HWND dialog) {
    win::HWND control = win::get_dlg_item(dialog, picture);
    win::HDC screen = win::get_dc(control);
    win::HDC memory = win::create_compatible_dc(screen);
    win::HBITMAP field = win::load_bitmap(g_instance, resource_name::black_mic_speaker_bitmap);
    win::HGDIOBJ first = win::select_object(memory, field);
    win::BITMAP size{};
    win::get_object(field, sizeof size, &size);
    win::RECT area{0, 0, size.bmWidth, size.bmHeight};
    // The drawing works in the bitmap's own pixels and the stretch below fits it to the control.
    // The frame goes in by address, so the advance that follows starts from whatever value the
    // drawing leaves there.
    DRAW_MICROPHONE_SPEAKER(g_system_options->microphone_routing, memory, &area, g_mic.phase, &g_mic.frame);
    g_mic.frame = static_cast<std::int16_t>((g_mic.frame + 1) % frame_count);
    win::RECT client{};
    win::get_client_rect(control, &client);
    win::stretch_blt(screen, 0, 0, client.right, client.bottom, memory, 0, 0, size.bmWidth, size.bmHeight, win::SRCCOPY);
    // The bitmap must be out of the memory DC before it is deleted, hence the first object goes
    // back in. The control's DC was borrowed with get_dc, so it is released and not deleted.
    win::select_object(memory, first);
    win::delete_dc(memory);
    win::delete_object(field);
    win::release_dc(control, screen);
}

void send_routing(win::HWND dialog) {
    // Off line the choice simply stays in the options record.
    if (g_port->port_id == -1) return;
    g_mic.busy = true;
    std::int16_t result = main_link(SET_MICROPHONE_SPEAKER_CONFIG, g_system_options->microphone_routing);
    g_mic.busy = false;
    if (result != no_microphone_preset) return;
    // The fallback is routing 0, not the routing held before the click: choosing 3 while 2 was in
    // force ends at 0.
    g_system_options->microphone_routing = 0;
    check_routing(dialog);  // the radios show what is kept
    win::message_box(dialog,
                     "Not able to set mic output.  There are no presets with a microphone input.  To configure "
                     "microphone output at least one preset must have a mic input. ",
                     "Missing Mic Input", win::MB_OK);
}

void choose_routing(win::HWND dialog, int id) {
    // Radio 1114 stores 1114 - 1112 = 2. This comes first because both the redraw and send_routing
    // read the routing from the options record. The messages are sent, not posted, so the picture
    // already shows the new choice when the exchange starts.
    g_system_options->microphone_routing = static_cast<word>(id - routing_first);
    win::send_message(dialog, win::WM_COMMAND, redraw_command, 0);
    win::send_message(dialog, win::WM_COMMAND, send_command, 0);
    g_modified = 1;
}

void end(win::HWND dialog, int result) {
    win::kill_timer(dialog, animation_timer);
    win::end_dialog(dialog, result);
}

win::BOOL command(win::HWND dialog, int id) {
    // Tested ahead of the busy flag, so the picture can still be redrawn while the processor is
    // being waited for.
    if (id == redraw_command) {
        redraw(dialog);
        return win::TRUE;
    }
    if (g_mic.busy) {
        // Waiting on the processor: a radio pressed meanwhile shows the routing still in force.
        check_routing(dialog);
        return win::TRUE;
    }
    if (id >= routing_first && id < routing_first + routing_count) {
        choose_routing(dialog, id);
    } else if (id == send_command) {
        send_routing(dialog);
    } else if (id == exit_button) {
        end(dialog, 1);
    } else if (id == win::IDCANCEL) {
        end(dialog, 0);
    } else if (id == help) {
        win::win_help(dialog, g_help_file, win::HELP_CONTEXT, help_context);
    } else {
        return win::FALSE;
    }
    return win::TRUE;
}

void animate(win::HWND dialog) {
    // The timer is stopped for the drawing and started again afterwards, so the 100 ms count from
    // the end of one drawing, however long it took. The phase flips after the redraw, which makes
    // the first picture use phase 1.
    win::kill_timer(dialog, animation_timer);
    redraw(dialog);
    g_mic.phase = g_mic.phase ? 0 : 1;
    win::set_timer(dialog, animation_timer, 100, nullptr);
}

}  // namespace

win::BOOL MICROPHONE_SPEAKER_CONFIG_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG:
        open_dialog(dialog);
        return win::TRUE;
    case win::WM_COMMAND:
        return command(dialog, static_cast<int>(wParam));
    case win::WM_TIMER:
        if (wParam == animation_timer) animate(dialog);
        return win::TRUE;
    }
    // Messages not handled above go to the shared grey dialog handling, which may replace this
    // FALSE with its own answer.
    win::BOOL result = win::FALSE;
    grey_dialog_message(dialog, msg, wParam, lParam, &result);
    return result;
}
