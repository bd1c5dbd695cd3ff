// The common dialogs' scripted steps, run on a timer of the dialog's own that
// carries its procedure, so it reaches us directly and never passes through a
// program's hook procedure.
#include "platform/commdlg/dialog_script.h"

#include <algorithm>
#include <map>

#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr UINT step_timer = 0x7E20;

// The script each armed dialog takes its steps from.
std::map<HWND, dialog_script*>& armed() {
    static std::map<HWND, dialog_script*> m;
    return m;
}

void step_proc(HWND dialog, UINT, UINT, DWORD) {
    kill_timer(dialog, step_timer);
    auto it = armed().find(dialog);
    if (it != armed().end()) it->second->step(dialog);
}

pending_actions_probe& probe() {
    static pending_actions_probe p = nullptr;
    return p;
}

bool test_actions_pending() { return probe() && probe()(); }

bool still_open(HWND dialog) {
    window* w = find_window(dialog);
    return w && !w->dialog_ended;
}

}  // namespace

void dialog_script::add(dialog_action action, DWORD after_ms) {
    steps_.push_back(entry{std::move(action), after_ms});
}

void dialog_script::start(HWND dialog) {
    armed()[dialog] = this;
    arm(dialog);
}

void dialog_script::arm(HWND dialog) {
    if (steps_.empty() && current_backend()) return;  // a person answers
    DWORD after = steps_.empty() ? minimum_timer_period : steps_.front().after_ms;
    set_timer(dialog, step_timer, std::max<DWORD>(after, minimum_timer_period), step_proc);
}

void dialog_script::step(HWND dialog) {
    if (!still_open(dialog)) return;
    if (!steps_.empty()) {
        dialog_action action = std::move(steps_.front().action);
        steps_.pop_front();
        action(dialog);
    } else if (!test_actions_pending()) {
        // Nobody to ask: Cancel, as if pressed; the dialog ends even if it is not there.
        press_dialog_button(dialog, IDCANCEL);
        if (still_open(dialog)) end_dialog(dialog, 0);
    }
    if (still_open(dialog)) arm(dialog);
}

void set_pending_actions_probe(pending_actions_probe p) { probe() = p; }

dialog_script& color_dialog_script() {
    static dialog_script s;
    return s;
}

dialog_script& file_dialog_script() {
    static dialog_script s;
    return s;
}

void press_dialog_button(HWND dialog, int id) {
    HWND button = get_dlg_item(dialog, id);
    if (!is_window_visible(button) || !is_window_enabled(button)) return;
    set_focus(button);
    send_message(button, BM_CLICK, 0, 0);
}

void press_enter_in(HWND dialog, int id) {
    HWND control = get_dlg_item(dialog, id);
    if (!control) return;
    set_focus(control);
    MSG enter{control, WM_KEYDOWN, VK_RETURN, 0, 0, POINT{}};
    is_dialog_message(dialog, &enter);
}

}  // namespace win::detail
