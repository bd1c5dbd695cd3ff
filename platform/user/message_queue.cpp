// The message queue: posted messages and input in arrival order, then paint,
// then timers, with re-posted messages held back one turn (see the header).
#include "platform/user/message_queue.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/kernel/clock.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {

// Feeds the program's message loop from one process-wide state: a queue of posted messages and
// input, a separate queue of translated characters, a round counter and a quit flag. get_message
// and peek_message let the backend put its events in, then ask take for one message in priority
// order. Paint and timer messages are not stored but made when nothing stored may be taken.
// post_message stamps each entry with the current round and with whether a window procedure is
// running, which is what lets take hold re-posts back. dispatch_message hands a message to the
// window's procedure through send_message, which calls it directly and keeps the nesting depth.
void flush_surfaces();
void paint_non_client(HWND hwnd);

namespace {

struct queued {
    MSG msg;
    bool deferred = false;  // posted during a dispatch
    unsigned round = 0;     // the turn it was posted in
};

struct queue_state {
    std::deque<queued> messages;
    std::deque<MSG> chars;  // from translate_message, taken before anything else
    unsigned round = 0;     // moves on each time paint and timers have had their turn
    // Above 0 while send_message or a timer procedure is running; post_message reads it to mark an
    // entry deferred.
    int depth = 0;
    // A flag and not a queue entry, so WM_QUIT comes out only after everything else that matches
    // has been taken.
    bool quit = false;
    int quit_code = 0;
    MSG current;            // the message last taken, for get_message_time/pos
    starved_hook starved = nullptr;
};

queue_state& q() {
    static queue_state s;
    return s;
}

// A zero hwnd means any window, and lo and hi both 0 mean any message; otherwise both ends of the
// range are included. The window must be the very one asked for, so messages of its children do
// not match.
bool matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && m.hwnd != hwnd) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

// Looks past characters the filter rejects and leaves them in place, so their order is kept for a
// later call.
bool take_char(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    for (auto it = q().chars.begin(); it != q().chars.end(); ++it) {
        if (!matches(*it, hwnd, lo, hi)) continue;
        *out = *it;
        if (remove) q().chars.erase(it);
        return true;
    }
    return false;
}

bool take_posted(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove, bool held_back_too = false) {
    auto& v = q().messages;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // An entry posted during a dispatch is held back until the round has moved past its own.
        // Posted in round 5, it is skipped while the round is 5 and may be taken from round 6 on.
        if (!held_back_too && it->deferred && it->round >= q().round) continue;
        if (!matches(it->msg, hwnd, lo, hi)) continue;
        *out = it->msg;
        if (remove) v.erase(it);
        return true;
    }
    return false;
}

// Has no remove flag because nothing is stored: the message is made from the window's needs_paint
// flag. It comes again on each call until begin_paint or validate_rect clears that flag, so a
// procedure that does neither keeps getting WM_PAINT.
bool take_paint(MSG* out, HWND hwnd, UINT lo, UINT hi) {
    if (!(lo == 0 && hi == 0) && !(WM_PAINT >= lo && WM_PAINT <= hi)) return false;
    HWND h = next_window_to_paint(hwnd);
    if (!h) return false;
    *out = MSG{};
    out->hwnd = h;
    out->message = WM_PAINT;
    out->time = clock::now();
    return true;
}

bool take_timer(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    if (!(lo == 0 && hi == 0) && !(WM_TIMER >= lo && WM_TIMER <= hi)) return false;
    // A mere look must not use the timer up, so it reports only that one is due: the window and
    // the timer id stay zero in the message.
    if (!remove) {
        if (!any_timer_due(hwnd)) return false;
        *out = MSG{};
        out->message = WM_TIMER;
        return true;
    }
    return take_due_timer(out, hwnd);
}

bool has_deferred() {
    for (const auto& m : q().messages)
        if (m.deferred && m.round >= q().round) return true;
    return false;
}

// One attempt to take a message, in priority order.
bool take(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    // Characters go first so that a WM_CHAR follows its key-down before any later input.
    if (take_char(out, hwnd, lo, hi, remove)) return true;
    if (take_posted(out, hwnd, lo, hi, remove)) return true;
    // Paint and timers have their turn now; what was re-posted before it may follow.
    bool deferred = has_deferred();
    // The check for held-back entries has to come before this step, since afterwards none of them
    // counts as held back. A message re-posted in round 5 is passed over above, the round becomes
    // 6, and paint and timers get their chance. If neither has anything, the same call takes the
    // message below; otherwise the next call finds it among the posted ones.
    if (remove) ++q().round;
    if (take_paint(out, hwnd, lo, hi)) return true;
    if (take_timer(out, hwnd, lo, hi, remove)) return true;
    // A look without removal leaves the round alone, so it has to ask for the held-back entries
    // explicitly.
    if (deferred && take_posted(out, hwnd, lo, hi, remove, !remove)) return true;
    // A range that starts at 0 lets WM_QUIT through whatever its upper end is.
    if (q().quit && (lo == 0 || (WM_QUIT >= lo && WM_QUIT <= hi))) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(q().quit_code);
        if (remove) q().quit = false;
        return true;
    }
    return false;
}

void note_taken(const MSG& m) {
    q().current = m;
    note_message_taken(m);
}

// One attempt to take a message; a message found is something the program
// will act on, so its next empty poll does not wait.
bool take_noted(MSG* out, HWND hwnd, UINT lo, UINT hi, bool remove) {
    if (!take(out, hwnd, lo, hi, remove)) return false;
    clock::note_activity();
    return true;
}

// Lets the backend's own events in (input), waiting at most max_ms for something to happen.
void poll_backend(DWORD max_ms) {
    // Surfaces are flushed before any waiting starts. Without a backend a wait of 0 returns at
    // once.
    flush_surfaces();
    if (backend* b = current_backend()) b->wait_for_input(max_ms);
    else if (max_ms) clock::idle_wait(max_ms);
}

// Nothing is queued: wait for whatever comes next.
void wait_for_something() {
    // Virtual time never sleeps: the clock jumps to the next due time. With now at 1000 and the
    // next due at 1050 it advances by 50; for a time already reached it advances by 1, so the loop
    // in get_message still makes progress.
    if (clock::is_virtual()) {
        poll_backend(0);
        if (!queue_idle()) return;
        if (clock::next_due()) {
            DWORD now = clock::now();
            std::int32_t until = static_cast<std::int32_t>(*clock::next_due() - now);
            clock::advance(until > 0 ? static_cast<DWORD>(until) : 1);
            return;
        }
        if (q().starved && q().starved()) return;
        std::fputs("platform: the program waits for input in virtual time and nothing can come\n", stderr);
        std::abort();
    }
    // In real time one wait lasts at most 50 ms, and less if something is due sooner: due in 20 ms
    // gives 20, already due gives 0. get_message then tries again.
    DWORD wait = 50;
    if (auto due = clock::next_due()) {
        std::int32_t until = static_cast<std::int32_t>(*due - clock::now());
        wait = until <= 0 ? 0 : std::min<DWORD>(wait, static_cast<DWORD>(until));
    }
    poll_backend(wait ? wait : 0);
    if (!wait) clock::step_sources();
}

}  // namespace

// Input is not marked deferred, even when it arrives during a dispatch, so it is not held back a
// round.
void queue_input(const MSG& msg) {
    queued e;
    e.msg = msg;
    auto& v = q().messages;
    // Mouse moves are coalesced, as only the newest position matters.
    if (msg.message == WM_MOUSEMOVE && !v.empty() && v.back().msg.message == WM_MOUSEMOVE &&
        v.back().msg.hwnd == msg.hwnd) {
        // Only the last entry is replaced, so a click between two moves keeps both moves and their
        // order around it.
        v.back() = e;
        return;
    }
    v.push_back(e);
}

// Held-back messages count as waiting too. The timer check is the kind that does not use the timer
// up.
bool queue_idle() {
    MSG m;
    if (!q().chars.empty() || !q().messages.empty() || q().quit) return false;
    if (next_window_to_paint(0)) return false;
    return !take_timer(&m, 0, 0, 0, false);
}

int dispatch_depth() { return q().depth; }

// Translated characters are dropped as well, or a WM_CHAR could outlive the window its key-down
// was meant for.
void drop_messages_of(HWND hwnd) {
    auto& v = q().messages;
    for (auto it = v.begin(); it != v.end();) it = it->msg.hwnd == hwnd ? v.erase(it) : it + 1;
    auto& c = q().chars;
    for (auto it = c.begin(); it != c.end();) it = it->hwnd == hwnd ? c.erase(it) : it + 1;
}

void set_starved_hook(starved_hook hook) { q().starved = hook; }

}  // namespace win::detail

namespace win {

using detail::q;

// Does not block while messages are there. When the first try finds nothing, a program polling in
// real time may be rested for a bounded time, and then one more try decides the result. Only a
// removed message becomes the current one for get_message_time and get_message_pos.
BOOL peek_message(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
    MSG m;
    bool rm = (remove & PM_REMOVE) != 0;
    detail::poll_backend(0);
    if (!detail::take_noted(&m, hwnd, lo, hi, rm)) {
        // A program that polls in a loop sleeps in real time until something can happen.
        if (!clock::is_virtual() && clock::poll_found_nothing()) detail::poll_backend(clock::rest_bound_ms);
        if (!detail::take_noted(&m, hwnd, lo, hi, rm)) return FALSE;
    }
    if (rm) detail::note_taken(m);
    if (msg) *msg = m;
    return TRUE;
}

BOOL get_message(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
    MSG m;
    detail::poll_backend(0);
    while (!detail::take_noted(&m, hwnd, lo, hi, true)) detail::wait_for_something();
    detail::note_taken(m);
    if (msg) *msg = m;
    return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL post_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero window is allowed and makes a message for no window; a handle that names no window is
    // refused.
    if (hwnd && !detail::find_window(hwnd)) return FALSE;
    detail::queued e;
    e.msg = MSG{hwnd, message, wParam, lParam, clock::now(), POINT{}};
    get_cursor_pos(&e.msg.pt);
    e.deferred = q().depth > 0;
    e.round = q().round;
    q().messages.push_back(e);
    return TRUE;
}

LRESULT send_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : detail::top_level_windows()) send_message(top, message, wParam, lParam);
        return 0;
    }
    detail::window* w = detail::find_window(hwnd);
    if (!w || !w->proc) return 0;
    // The procedure is copied out first and the window is not touched after the call, as the
    // procedure may destroy it.
    WNDPROC proc = w->proc;
    ++q().depth;
    LRESULT r = proc(hwnd, message, wParam, lParam);
    --q().depth;
    return r;
}

void post_quit_message(int exit_code) {
    // A second call before WM_QUIT is taken just replaces the exit code.
    q().quit = true;
    q().quit_code = exit_code;
}

// US keyboard layout: the character a key gives, unshifted and shifted.
static char key_char(int vk, bool shift, bool caps) {
    if (vk >= 'A' && vk <= 'Z') {
        // Shift and Caps Lock cancel out: either one alone gives a capital, both together a small
        // letter. Digits and punctuation below ignore Caps Lock.
        bool upper = shift != caps;
        return static_cast<char>(upper ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk);
    struct entry {
        int vk;
        char plain, shifted;
    };
    static const entry table[] = {
        {VK_SPACE, ' ', ' '}, {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'}, {VK_TAB, '\t', '\t'},
        {VK_ESCAPE, 27, 27},  {0xBA, ';', ':'},        {0xBB, '=', '+'},      {0xBC, ',', '<'},
        {0xBD, '-', '_'},     {0xBE, '.', '>'},        {0xBF, '/', '?'},      {0xC0, '`', '~'},
        {0xDB, '[', '{'},     {0xDC, '\\', '|'},       {0xDD, ']', '}'},      {0xDE, '\'', '"'},
    };
    for (const entry& e : table)
        if (e.vk == vk) return shift ? e.shifted : e.plain;
    return 0;
}

// Queues the character behind a key-down and leaves the key message itself unchanged. Returns
// FALSE for other messages and for keys that give no character.
BOOL translate_message(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    bool shift = get_key_state(VK_SHIFT) < 0;
    bool caps = (get_key_state(VK_CAPITAL) & 1) != 0;
    char c = key_char(msg->wParam, shift, caps);
    if (!c) return FALSE;
    // Control with a letter gives the codes 1 to 26, so Ctrl+C gives 3 with or without Shift. With
    // other keys it gives no character.
    if (get_key_state(VK_CONTROL) < 0) {
        if (msg->wParam >= 'A' && msg->wParam <= 'Z') c = static_cast<char>(msg->wParam - 'A' + 1);
        else return FALSE;
    }
    MSG ch = *msg;
    ch.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    ch.wParam = static_cast<WPARAM>(static_cast<unsigned char>(c));
    q().chars.push_back(ch);
    return TRUE;
}

LRESULT dispatch_message(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // The window may have gone between taking the timer message and dispatching it; its
        // procedure is then not called.
        if (msg->hwnd && !detail::find_window(msg->hwnd)) return 0;
        ++q().depth;
        proc(msg->hwnd, WM_TIMER, msg->wParam, clock::now());
        --q().depth;
        return 0;
    }
    if (msg->message == WM_PAINT) detail::paint_non_client(msg->hwnd);
    return send_message(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD get_message_time() { return q().current.time; }

DWORD get_message_pos() {
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(q().current.pt.x), static_cast<WORD>(q().current.pt.y)));
}

}  // namespace win
