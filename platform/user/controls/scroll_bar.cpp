// The scroll-bar control (SBS_HORZ/SBS_VERT), the scroll-bar calls, and the
// geometry and gestures it shares with the list box's own bar. A bar never
// moves itself: a person's gestures only tell the parent (WM_HSCROLL or
// WM_VSCROLL, Win16 packing with a signed 16-bit position), and the program
// moves the bar by setting its position.
#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

// Computes scroll-bar layouts and runs mouse gestures that last over several messages.
// layout_scroll turns a rectangle, range and position into arrows, shaft and thumb, and pressing,
// dragging and painting work from that same layout. scroll_press opens a gesture, scroll_drag and
// scroll_repeat carry it on and scroll_release ends it, reporting through the caller's
// scroll_sink; the control's sink is tell_parent. The public calls find the stored range and
// position through info_of and clamp the position to the range. A report may destroy the window,
// so the gesture and state must not be used after one without an is_window check.
constexpr UINT first_repeat_ms = 400, next_repeat_ms = 100;

// info holds the position the program has set; gesture holds the one a drag has reached. They may
// differ until the program accepts the drag.
struct scroll_bar_state : control_base {
    scroll_info info;
    scroll_gesture gesture;
    bool focused = false;
};

scroll_bar_state* bar_state(HWND hwnd) {
    window* w = find_window(hwnd);
    // SB_CTL can come with a handle to another kind of window. The procedure is compared first, so
    // that its state is not read as a scroll bar's.
    if (!w || !w->cls || w->cls->proc != scroll_bar_proc) return nullptr;
    return state_of<scroll_bar_state>(hwnd);
}

// SB_CTL means the control itself, SB_HORZ and SB_VERT the bars kept with another control's state.
// The result is null for a window without such state and for other codes, and the public calls
// test for that.
scroll_info* info_of(HWND hwnd, int bar) {
    if (bar == SB_CTL) {
        scroll_bar_state* s = bar_state(hwnd);
        return s ? &s->info : nullptr;
    }
    control_base* b = state_of<control_base>(hwnd);
    if (!b) return nullptr;
    if (bar == SB_HORZ) return &b->horz;
    if (bar == SB_VERT) return &b->vert;
    return nullptr;
}

// The range may be given backwards, while std::clamp needs its bounds in order: with min 10 and
// max 0, a position of 20 becomes 10.
int clamp_pos(const scroll_info& info, int pos) {
    return std::clamp(pos, std::min(info.min, info.max), std::max(info.min, info.max));
}

// Along the bar: y for a vertical bar, x for a horizontal one.
int along(const scroll_layout& l, POINT pt) { return l.vertical ? pt.y : pt.x; }
int start_of(const scroll_layout& l, const RECT& r) { return l.vertical ? r.top : r.left; }
int length_of(const scroll_layout& l, const RECT& r) { return l.vertical ? r.bottom - r.top : r.right - r.left; }

scroll_part hit(const scroll_layout& l, POINT pt) {
    if (pt_in_rect(&l.up, pt)) return scroll_part::line_up;
    if (pt_in_rect(&l.down, pt)) return scroll_part::line_down;
    if (!pt_in_rect(&l.shaft, pt)) return scroll_part::none;
    if (l.has_thumb && pt_in_rect(&l.thumb, pt)) return scroll_part::thumb;
    // Without a thumb the shaft is split in the middle, so both halves still page.
    int split = l.has_thumb ? start_of(l, l.thumb) : start_of(l, l.shaft) + length_of(l, l.shaft) / 2;
    return along(l, pt) < split ? scroll_part::page_up : scroll_part::page_down;
}

// Callers pass arrows and page areas; the thumb has its own codes, sent directly by the drag and
// the release.
WORD code_of(scroll_part part) {
    switch (part) {
    case scroll_part::line_up: return SB_LINEUP;
    case scroll_part::line_down: return SB_LINEDOWN;
    case scroll_part::page_up: return SB_PAGEUP;
    case scroll_part::page_down: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

// Disabling an arrow affects that arrow alone: the shaft and the thumb still respond.
bool arrow_disabled(scroll_part part, const scroll_info& info) {
    return (part == scroll_part::line_up && (info.disabled & ESB_DISABLE_LTUP)) ||
           (part == scroll_part::line_down && (info.disabled & ESB_DISABLE_RTDN));
}

// The position the thumb stands for when its leading edge is at the mouse less the grab.
int track_position(const scroll_layout& l, const scroll_info& info, POINT pt, int grab) {
    // The distance the thumb can travel. The test below keeps a full shaft or an empty range from
    // dividing by zero.
    int span = length_of(l, l.shaft) - length_of(l, l.thumb);
    if (span <= 0 || info.max <= info.min) return info.min;
    int offset = std::clamp(along(l, pt) - grab - start_of(l, l.shaft), 0, span);
    // The inverse of layout_scroll. With a travel of 52 pixels and a range of 0 to 100, an offset
    // of 26 gives 50. Working in double avoids integer overflow in the product, and rounding picks
    // the nearest position.
    return info.min + static_cast<int>(std::lround(static_cast<double>(offset) * (info.max - info.min) / span));
}

// The gesture goes on only while the button is held and the bar has the mouse.
bool still_held(const scroll_gesture& g, HWND hwnd) {
    // Asks for the button's state now rather than as of the message being handled, since a handler
    // may have used up the release in between.
    return g.part != scroll_part::none && is_window(hwnd) && get_async_key_state(VK_LBUTTON) < 0;
}

}  // namespace

int scroll_bar_width() { return 16; }

// A vertical bar 16 wide and 100 high gets arrows of 16, a shaft of 68 and a thumb of 16, which
// leaves 52 to travel. Position 50 of 0 to 100 puts the thumb 26 below the start of the shaft, at
// 42. The position is a parameter so that a drag can be drawn without changing info.
scroll_layout layout_scroll(const RECT& bar, bool vertical, const scroll_info& info, int pos) {
    scroll_layout l;
    l.vertical = vertical;
    l.whole = bar;
    int length = length_of(l, bar);
    int across = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // Arrows are square until the bar is too short for two of them, then share its length: a
    // length of 20 gives two of 10 and an empty shaft.
    int arrow = std::max(0, std::min(across, length / 2));
    if (vertical) {
        l.up = RECT{bar.left, bar.top, bar.right, bar.top + arrow};
        l.down = RECT{bar.left, bar.bottom - arrow, bar.right, bar.bottom};
        l.shaft = RECT{bar.left, l.up.bottom, bar.right, l.down.top};
    } else {
        l.up = RECT{bar.left, bar.top, bar.left + arrow, bar.bottom};
        l.down = RECT{bar.right - arrow, bar.top, bar.right, bar.bottom};
        l.shaft = RECT{l.up.right, bar.top, l.down.left, bar.bottom};
    }
    int shaft = length_of(l, l.shaft);
    int thumb = std::min(across, shaft);
    // No thumb for an empty range or when fewer than 4 pixels are left for it. This also
    // guarantees a divisor above zero below.
    l.has_thumb = info.max > info.min && thumb >= 4;
    if (!l.has_thumb) return l;
    int p = clamp_pos(info, pos) - info.min;
    // Multiplied before dividing to keep the fraction, in long long so that a wide range does not
    // overflow. The last position lands exactly at the end of the shaft.
    int offset = static_cast<int>(static_cast<long long>(p) * (shaft - thumb) / (info.max - info.min));
    int first = start_of(l, l.shaft) + offset;
    l.thumb = vertical ? RECT{bar.left, first, bar.right, first + thumb} : RECT{first, bar.top, first + thumb, bar.bottom};
    return l;
}

bool scroll_press(scroll_gesture& g, HWND hwnd, const RECT& bar, bool vertical, const scroll_info& info,
                  POINT pt, const scroll_sink& report) {
    // The result says whether the press fell on the bar, not whether a gesture began: a disabled
    // arrow returns true without starting one.
    scroll_layout l = layout_scroll(bar, vertical, info, info.pos);
    scroll_part part = hit(l, pt);
    if (part == scroll_part::none) return false;
    if (arrow_disabled(part, info)) return true;
    // Recorded before capture and report, so that messages handled during the report find the
    // gesture already under way.
    g.part = part;
    g.mouse = pt;
    set_capture(hwnd);
    if (part == scroll_part::thumb) {
        // Where inside the thumb it was taken. Subtracting this during the drag keeps the thumb
        // from jumping its edge to the mouse.
        g.grab = along(l, pt) - start_of(l, l.thumb);
        // Starts at the present position, so a press without movement does not report a track.
        g.track_pos = info.pos;
    } else {
        // Armed before the report: if the gesture ends inside the handler, scroll_release can stop
        // this timer, whereas one armed afterwards would run on. The longer first wait lets a
        // short click count as one step.
        set_timer(hwnd, scroll_repeat_timer, first_repeat_ms, nullptr);
        report(code_of(part), info.pos);
        if (!is_window(hwnd)) return true;  // the parent's handler may close the dialog
    }
    // The button may be up by now (a quick click, or a box the handler opened took the release).
    if (g.part == part && !still_held(g, hwnd)) scroll_release(g, hwnd, report);
    return true;
}

void scroll_drag(scroll_gesture& g, HWND hwnd, const RECT& bar, bool vertical, const scroll_info& info,
                 POINT pt, const scroll_sink& report) {
    if (g.part == scroll_part::none) return;
    // Kept for arrows and pages as well, since scroll_repeat tests this point at its next tick.
    g.mouse = pt;
    if (g.part != scroll_part::thumb) return;
    scroll_layout l = layout_scroll(bar, vertical, info, info.pos);
    int pos = track_position(l, info, pt, g.grab);
    // Several pixels can stand for one position; only a change of position is reported.
    if (pos == g.track_pos) return;
    g.track_pos = pos;
    // Requested before the report, after which the window may be gone. The repaint draws the thumb
    // at track_pos even if the program leaves its position unchanged.
    invalidate_rect(hwnd, &bar, FALSE);
    report(SB_THUMBTRACK, pos);
}

void scroll_release(scroll_gesture& g, HWND hwnd, const scroll_sink& report) {
    // Makes a second call harmless, such as a button-up that arrives after the gesture was ended
    // elsewhere.
    if (g.part == scroll_part::none) return;
    scroll_part part = g.part;
    g.part = scroll_part::none;  // ended before the parent hears of it, as its handler may pump
    kill_timer(hwnd, scroll_repeat_timer);
    if (get_capture() == hwnd) release_capture();
    invalidate_rect(hwnd, nullptr, FALSE);  // a thumb the program did not move goes back
    int pos = g.track_pos;  // g goes with the window if the parent's handler destroys it
    if (part == scroll_part::thumb) report(SB_THUMBPOSITION, pos);
    // A thumb drag ends with two reports, the final position and then the end. The handler of the
    // first may have destroyed the window, so the second depends on a check.
    if (is_window(hwnd)) report(SB_ENDSCROLL, pos);
}

void scroll_repeat(scroll_gesture& g, HWND hwnd, const RECT& bar, bool vertical, const scroll_info& info,
                   const scroll_sink& report) {
    // A dragged thumb reports on mouse moves, not by time, so a tick in this state is left over
    // and stops the timer.
    if (g.part == scroll_part::none || g.part == scroll_part::thumb) {
        kill_timer(hwnd, scroll_repeat_timer);
        return;
    }
    // Covers a release that never reached this window, for instance because another window took
    // the capture.
    if (!still_held(g, hwnd) || get_capture() != hwnd) {
        scroll_release(g, hwnd, report);
        return;
    }
    // Setting the same timer again replaces the first wait of 400 ms by the repeat interval of 100
    // ms.
    set_timer(hwnd, scroll_repeat_timer, next_repeat_ms, nullptr);
    // Repeats while the mouse stays on the part; a page stops once the thumb reaches the mouse.
    scroll_layout l = layout_scroll(bar, vertical, info, info.pos);
    // With the mouse off the part the timer keeps running without reports, so the repeat resumes
    // when it returns. Nothing is used after the report, as the window may be gone.
    if (hit(l, g.mouse) == g.part) report(code_of(g.part), info.pos);
}

namespace {

bool is_vertical(HWND hwnd) {
    window* w = find_window(hwnd);
    return w && (w->style & SBS_VERT);
}

// What a person's gesture tells the parent. Only the thumb messages carry a
// position of the gesture's own; the others carry the bar's.
void tell_parent(HWND hwnd, WORD code, int track_pos) {
    // Looked up again from the handle on each report, so a report for a window that has been
    // destroyed is dropped.
    scroll_bar_state* s = bar_state(hwnd);
    if (!s) return;
    int pos = (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) ? track_pos : s->info.pos;
    UINT msg = is_vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL;
    // The position is cut to 16 bits in the low word, with the bar's handle in the high word: -5
    // travels as 0xFFFB and must be sign-extended by the receiver.
    send_message(get_parent(hwnd), msg, code, MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(pos)), hwnd));
}

// Both pairs of arrow keys work whichever way the bar lies. SB_ENDSCROLL here stands for a key
// that does not scroll, which key() filters out.
WORD key_code(int vk) {
    switch (vk) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return SB_ENDSCROLL;
    }
}

void draw_bar(const control_paint& p, HWND hwnd, const scroll_bar_state& s) {
    // The thumb follows the mouse during a drag although info.pos still holds the program's value.
    int pos = s.gesture.part == scroll_part::thumb ? s.gesture.track_pos : s.info.pos;
    scroll_layout l = layout_scroll(p.client(), is_vertical(hwnd), s.info, pos);
    paint_scroll(p.hdc(), l, p.brush(), s.info.disabled, p.enabled(), s.focused);
}

// The temporary control_paint lives until the end of the full expression, so drawing is finished
// before its destructor runs.
void paint_bar(HWND hwnd, const scroll_bar_state& s) { draw_bar(control_paint(hwnd, CTLCOLOR_SCROLLBAR), hwnd, s); }

// A bar the program changes draws itself at once and leaves its update
// region alone: a paint still due after its parent's draws it again, so the
// parent's background never ends up over it.
void redraw(HWND hwnd) {
    scroll_bar_state* s = bar_state(hwnd);
    if (!s || !is_window_visible(hwnd)) return;
    draw_bar(control_paint(hwnd, draw_now, CTLCOLOR_SCROLLBAR), hwnd, *s);
}

LRESULT mouse(HWND hwnd, scroll_bar_state& s, UINT msg, LPARAM lParam) {
    POINT pt = point_of(lParam);
    RECT bar;
    get_client_rect(hwnd, &bar);
    bool vertical = is_vertical(hwnd);
    // Captures the handle and not s, so it stays usable if the window is destroyed between two
    // reports.
    auto report = [hwnd](WORD code, int pos) { tell_parent(hwnd, code, pos); };
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Both arrows disabled means the whole bar is; with one disabled the press goes on to
        // scroll_press.
        if ((s.info.disabled & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return 0;
        if (find_window(hwnd)->style & WS_TABSTOP) set_focus(hwnd);
        // Taking the focus runs other handlers, which may have destroyed the window and s.
        if (!is_window(hwnd)) return 0;
        scroll_press(s.gesture, hwnd, bar, vertical, s.info, pt, report);
        return 0;
    case WM_MOUSEMOVE: scroll_drag(s.gesture, hwnd, bar, vertical, s.info, pt, report); return 0;
    case WM_LBUTTONUP: scroll_release(s.gesture, hwnd, report); return 0;
    default: return 0;
    }
}

LRESULT key(HWND hwnd, scroll_bar_state& s, UINT msg, int vk) {
    WORD code = key_code(vk);
    // Keys for other purposes and a fully disabled bar send nothing. The 0 passed below is a
    // filler: tell_parent puts the bar's own position with these codes.
    if (code == SB_ENDSCROLL || (s.info.disabled & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH) return 0;
    // The end of a keyboard gesture is the key's release.
    tell_parent(hwnd, msg == WM_KEYDOWN ? code : SB_ENDSCROLL, 0);
    return 0;
}

}  // namespace

LRESULT scroll_bar_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    scroll_bar_state* s = bar_state(hwnd);
    if (!s) return def_window_proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: paint_bar(hwnd, *s); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return mouse(hwnd, *s, msg, lParam);
    case WM_TIMER:
        if (wParam == scroll_repeat_timer) {
            RECT bar;
            // Measured anew at each tick, as the bar may have been resized while the button is
            // held.
            get_client_rect(hwnd, &bar);
            scroll_repeat(s->gesture, hwnd, bar, is_vertical(hwnd), s->info,
                          [hwnd](WORD code, int pos) { tell_parent(hwnd, code, pos); });
        }
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: return key(hwnd, *s, msg, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = msg == WM_SETFOCUS;
        // The focus flag changes how the bar is drawn, hence the repaint.
        invalidate_rect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case SBM_SETPOS: return set_scroll_pos(hwnd, SB_CTL, static_cast<std::int16_t>(wParam), lParam != 0);
    case SBM_GETPOS: return s->info.pos;
    case SBM_SETRANGE:
        set_scroll_range(hwnd, SB_CTL, static_cast<std::int16_t>(wParam), static_cast<int>(lParam), FALSE);
        return 0;
    case SBM_GETRANGE:
        // Each end is cut to 16 bits to fit the packed result; get_scroll_range returns them in
        // full.
        return MAKELONG(static_cast<WORD>(s->info.min), static_cast<WORD>(s->info.max));
    case SBM_ENABLE_ARROWS: return enable_scroll_bar(hwnd, SB_CTL, wParam);
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win::detail

namespace win {

using detail::info_of;

// Returns the position held before, or 0 where there is no such bar. For SB_HORZ and SB_VERT the
// value is stored without drawing, whatever redraw says.
int set_scroll_pos(HWND hwnd, int bar, int pos, BOOL redraw) {
    detail::scroll_info* info = info_of(hwnd, bar);
    if (!info) return 0;
    int old = info->pos;
    info->pos = detail::clamp_pos(*info, pos);
    if (bar == SB_CTL && redraw) detail::redraw(hwnd);
    return old;
}

int get_scroll_pos(HWND hwnd, int bar) {
    detail::scroll_info* info = info_of(hwnd, bar);
    return info ? info->pos : 0;
}

void set_scroll_range(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw) {
    detail::scroll_info* info = info_of(hwnd, bar);
    if (!info) return;
    info->min = min_pos;
    info->max = max_pos;
    // After both ends are stored, so the old position is held to the new range: 80 in 0 to 100
    // becomes 50 when the range shrinks to 0 to 50.
    info->pos = detail::clamp_pos(*info, info->pos);
    if (bar == SB_CTL && redraw) detail::redraw(hwnd);
}

// Either pointer may be null. Where there is no such bar, zeros are written instead of leaving the
// caller's variables unset.
void get_scroll_range(HWND hwnd, int bar, int* min_pos, int* max_pos) {
    detail::scroll_info* info = info_of(hwnd, bar);
    if (min_pos) *min_pos = info ? info->min : 0;
    if (max_pos) *max_pos = info ? info->max : 0;
}

BOOL enable_scroll_bar(HWND hwnd, int bar, UINT arrows) {
    if (bar == SB_BOTH) {
        // Both results are stored before they are combined; calling inside the || would skip the
        // vertical bar whenever the horizontal one changed.
        BOOL h = enable_scroll_bar(hwnd, SB_HORZ, arrows);
        BOOL v = enable_scroll_bar(hwnd, SB_VERT, arrows);
        return h || v;
    }
    detail::scroll_info* info = info_of(hwnd, bar);
    // FALSE also means that the arrows already were in the requested state, in which case nothing
    // is redrawn.
    if (!info || info->disabled == (arrows & ESB_DISABLE_BOTH)) return FALSE;
    // Replaces the earlier flags instead of adding to them, so 0 enables both arrows again.
    info->disabled = arrows & ESB_DISABLE_BOTH;
    if (bar == SB_CTL) detail::redraw(hwnd);
    return TRUE;
}

void show_scroll_bar(HWND hwnd, int bar, BOOL show) {
    // The control is a window of its own and is really shown or hidden. For the other bars this
    // function just records the flag.
    if (bar == SB_CTL) {
        show_window(hwnd, show ? SW_SHOW : SW_HIDE);
        return;
    }
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != b && bar != SB_BOTH) continue;
        if (detail::scroll_info* info = info_of(hwnd, b)) info->hidden = !show;
    }
}

}  // namespace win
