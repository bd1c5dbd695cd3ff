// The work record of a test or calibration dialog, and the dialog's busy
// flag. A handler that waits on the processor (an exchange, a timed wait)
// lets messages through; while it waits the dialog refuses Exit, Cancel, its
// buttons, its bars and its timers, so that nothing ends the dialog or starts
// a second exchange under the first. The record is freed only once the
// outermost handler has returned, whatever a nested one asked for.
#pragma once

#include "platform/types.h"
#include "platform/user/constants.h"

// Whether a dialog that waits refuses this message: commands (its buttons,
// Exit, Cancel), WM_CLOSE, scroll-bar messages and timers (a refused timer
// comes again). Painting and colours go on.
bool refused_while_waiting(win::UINT msg);

template <class T>
class dialog_work {
public:
    // A zero-filled record for the opening dialog; each dialog is open at most once.
    void allocate() {
        delete record_;
        record_ = new T{};
        free_pending_ = false;
    }
    // Frees the record now, or when the outermost handler returns.
    void release() {
        if (depth_ > 0) {
            free_pending_ = true;
            return;
        }
        delete record_;
        record_ = nullptr;
    }
    T* operator->() { return record_; }
    T& operator*() { return *record_; }
    bool allocated() const { return record_ != nullptr; }
    bool waiting() const { return waits_ > 0; }

    // Runs `exchange` (a wait on the processor) as the dialog's wait; its result.
    template <class F>
    auto during_wait(F&& exchange) {
        wait w(*this);
        return exchange();
    }

    // Held by the dialog procedure while it handles one message.
    class handler {
    public:
        explicit handler(dialog_work& w) : w_(w) { ++w_.depth_; }
        ~handler() {
            if (--w_.depth_ == 0 && w_.free_pending_) w_.release();
        }
        handler(const handler&) = delete;
        handler& operator=(const handler&) = delete;

    private:
        dialog_work& w_;
    };

    // Held while a handler waits on the processor.
    class wait {
    public:
        explicit wait(dialog_work& w) : w_(w) { ++w_.waits_; }
        ~wait() { --w_.waits_; }
        wait(const wait&) = delete;
        wait& operator=(const wait&) = delete;

    private:
        dialog_work& w_;
    };

    // The frame of the dialog's procedure: WM_INITDIALOG allocates the record
    // and calls `open`; while a handler waits the refused messages go no
    // further; WM_DESTROY releases the record; every other message goes to
    // `handle`, whose result is the procedure's.
    template <class Open, class Handle>
    win::BOOL dispatch(win::UINT msg, Open&& open, Handle&& handle) {
        handler h(*this);
        if (msg == win::WM_INITDIALOG) {
            allocate();
            open();
            return win::TRUE;
        }
        if (!record_) return win::FALSE;
        if (msg == win::WM_DESTROY) {
            release();
            return win::TRUE;
        }
        if (waiting() && refused_while_waiting(msg)) return win::TRUE;
        return handle();
    }

private:
    T* record_ = nullptr;
    int depth_ = 0;
    int waits_ = 0;
    bool free_pending_ = false;
};
