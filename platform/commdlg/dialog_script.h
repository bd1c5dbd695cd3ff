// Scripted answers for the layer's common dialogs (the colour chooser, Open
// and Save). A test queues steps in advance; whichever dialog of that kind is
// open takes them in order, each after its delay, from a timer inside the
// dialog's own modal loop, so other windows' timers and posted messages keep
// flowing under it. A step acts as a person would (types, clicks); while the
// dialog stays open it takes the next step. With no step left and nobody to
// ask (no backend), the dialog is cancelled, unless a test still has actions
// of its own to come (the driver's scheduled actions), which may answer it.
#pragma once

#include <deque>
#include <functional>

#include "platform/types.h"

namespace win::detail {

using dialog_action = std::function<void(HWND dialog)>;

class dialog_script {
public:
    void add(dialog_action action, DWORD after_ms);
    void clear() { steps_.clear(); }
    int left() const { return static_cast<int>(steps_.size()); }

    // Called by a dialog once it is set up: arms its first step.
    void start(HWND dialog);
    // The timer's turn: runs the next step (or cancels), then arms the one after.
    void step(HWND dialog);

private:
    struct entry {
        dialog_action action;
        DWORD after_ms = 0;
    };
    std::deque<entry> steps_;
    void arm(HWND dialog);
};

// How the layer asks whether a test has actions of its own still to come.
using pending_actions_probe = bool (*)();
void set_pending_actions_probe(pending_actions_probe probe);

dialog_script& color_dialog_script();
dialog_script& file_dialog_script();

// A person's press of a dialog's button: the focus moves to it and it is
// clicked. Nothing happens when the button is hidden or disabled.
void press_dialog_button(HWND dialog, int id);
// A person's Enter key with the focus in the given control of the dialog.
void press_enter_in(HWND dialog, int id);

}  // namespace win::detail
