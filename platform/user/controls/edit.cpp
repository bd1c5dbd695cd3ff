// The EDIT class: single-line and multiline (CR LF between lines) edits with
// a caret and a selection, typing, deleting, password and case styles, a
// length limit, and copy and paste through the clipboard. Every change of the
// text, the program's included, tells the parent at once (EN_UPDATE, then
// EN_CHANGE). The text scrolls to keep the caret in view; a multiline edit
// without ES_AUTOHSCROLL wraps its lines at the edit's width.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/files/ascii_case.h"
#include "platform/user/constants.h"
#include "platform/user/controls/clipboard.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

// This is both the starting limit and the one EM_LIMITTEXT restores when given 0. It fits the
// signed 16-bit halves in which EM_SETSEL carries positions.
constexpr int default_limit = 30000;

// The text itself lives in the window record, and anchor and caret are character offsets into it.
// Code that shortens the text must therefore reset both before the next edit_view is built.
struct edit_state : control_base {
    int anchor = 0;  // where the selection started
    int caret = 0;   // where it ends, and where the caret is
    int limit = default_limit;
    bool modified = false;
    char password = 0;
    int scroll_x = 0;  // pixels the text is scrolled to the left
    int top_line = 0;  // first line shown
    bool focused = false;
    bool selecting = false;  // by the mouse
    int lo() const { return std::min(anchor, caret); }
    int hi() const { return std::max(anchor, caret); }
};

// Dereferences without a check, so hwnd must be a live window. edit_proc makes sure of that
// through state_of before it calls any handler.
window& record(HWND hwnd) { return *find_window(hwnd); }
bool is_multiline(const window& w) { return w.style & ES_MULTILINE; }

// The length never changes, so offsets stay valid. Upper case wins when both styles are set.
std::string with_case(const window& w, std::string s) {
    for (char& c : s) {
        if (w.style & ES_UPPERCASE) c = ascii_upper(c);
        else if ((w.style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// A line as shown: [start, end) of the text, the line break after it left out.
struct line {
    // For "ab\r\ncd" the lines are {0,2} and {4,6}. Where a line was only wrapped, the end of one
    // line equals the start of the next.
    int start;
    int end;
};

// How the text lies in the edit now: the measuring DC, the lines, the area
// the text is drawn in.
class edit_view {
public:
    // The view is a snapshot: lines and shown text are computed once here, so build a new view
    // after the text, style or size changes. lay_out comes last because wrapping measures the
    // shown text against the area's width.
    edit_view(HWND hwnd, const edit_state& s) : m_(hwnd), w_(record(hwnd)) {
        shown_ = w_.text;
        // The mask has one character for each character of the text, so an offset means the same
        // in both strings. Multiline edits are not masked.
        if (s.password && !is_multiline(w_)) shown_.assign(shown_.size(), s.password);
        get_client_rect(hwnd, &area_);
        // The margin is 2 pixels at the sides and 1 above and below, plus the border: a bordered
        // edit loses 3 and 2 pixels on each side.
        int border = (w_.style & WS_BORDER) ? 1 : 0;
        inflate_rect(&area_, -(border + 2), -(border + 1));
        line_h_ = m_.line_height();
        lay_out();
    }

    const std::string& shown() const { return shown_; }
    const RECT& area() const { return area_; }
    int line_height() const { return line_h_; }
    const std::vector<line>& lines() const { return lines_; }
    const measure_dc& measure() const { return m_; }
    // A line that only partly fits is not counted. The minimum of 1 keeps paging and scrolling
    // moving in an edit lower than one line.
    int visible_lines() const { return std::max(1, (area_.bottom - area_.top) / line_h_); }
    int width() const { return std::max(1, static_cast<int>(area_.right - area_.left)); }

    int line_of(int pos) const {
        int i = 0;
        while (i + 1 < static_cast<int>(lines_.size()) && lines_[i + 1].start <= pos) ++i;
        return i;
    }
    // Where a line starts across the area, by the alignment style, when it fits.
    int indent(int li) const {
        int free = width() - line_width(li);
        // Text wider than the area starts at its left edge whatever the alignment, so that
        // scroll_x can reach all of it from 0.
        if (free <= 0) return 0;
        if (w_.style & ES_CENTER) return free / 2;
        if (w_.style & ES_RIGHT) return free;
        return 0;
    }
    // The result is measured from the left of the area before scrolling; callers subtract scroll_x
    // themselves. The clamp puts a position inside a line break at the end of its line.
    int x_of(int pos) const {
        const line& l = lines_[line_of(pos)];
        return indent(line_of(pos)) + m_.width(shown_, l.start, std::clamp(pos, l.start, l.end) - l.start);
    }
    // The text position nearest to x on a line.
    int pos_at(int li, int x) const {
        // Callers may pass a line above the first or below the last, as dragging and paging do;
        // they get the nearest real line.
        li = std::clamp(li, 0, static_cast<int>(lines_.size()) - 1);
        const line& l = lines_[li];
        x -= indent(li);
        int lo = l.start, hi = l.end;
        while (lo < hi) {  // the first position at or right of x
            int mid = (lo + hi) / 2;
            if (m_.width(shown_, l.start, mid - l.start) < x) lo = mid + 1;
            else hi = mid;
        }
        // The search stops at the character edge at or right of x, so the edge before it may be
        // closer. With characters 10 pixels wide and x = 14 it finds 2 (20 pixels), and since 4 <
        // 6 it steps back to 1; at x = 15 it stays at 2.
        if (lo > l.start) {
            int right = m_.width(shown_, l.start, lo - l.start);
            int left = m_.width(shown_, l.start, lo - 1 - l.start);
            if (x - left < right - x) --lo;
        }
        return lo;
    }

private:
    int line_width(int li) const { return m_.width(shown_, lines_[li].start, lines_[li].end - lines_[li].start); }

    // The most characters from start that fit the width (at least one).
    int fitting(int start, int end) const {
        // Starting at start + 1 accepts one character even when it is wider than the area, which
        // guarantees that wrap moves forward.
        int lo = start + 1, hi = end;
        while (lo < hi) {
            // Rounds up because lo = mid must make progress; rounding down would loop forever once
            // hi is lo + 1.
            int mid = (lo + hi + 1) / 2;
            if (m_.width(shown_, start, mid - start) <= width()) lo = mid;
            else hi = mid - 1;
        }
        return lo;
    }

    // Breaks after the last space that fits, leaving the space on the upper line, or inside the
    // word when there is none. With 10-pixel characters and a width of 50, "aaa bbb" fits 5
    // characters, the space is at 3, and the lines are {0,4} and {4,7}.
    void wrap(int start, int end) {
        while (m_.width(shown_, start, end - start) > width()) {
            int fit = fitting(start, end);
            std::size_t space = shown_.rfind(' ', fit - 1);
            // rfind searches back through the whole text, so a space found before start belongs to
            // an earlier line and must not count.
            int brk = (space != std::string::npos && static_cast<int>(space) >= start) ? static_cast<int>(space) + 1 : fit;
            // Happens when the last character alone is too wide; going on would add an empty line
            // after it.
            if (brk >= end) break;
            lines_.push_back({start, brk});
            start = brk;
        }
        lines_.push_back({start, end});
    }

    void lay_out() {
        int n = static_cast<int>(shown_.size());
        if (!is_multiline(w_)) {
            lines_.push_back({0, n});
            return;
        }
        bool wraps = !(w_.style & ES_AUTOHSCROLL);
        int pos = 0;
        // Runs at least once, so even empty text has a line for the caret. "ab\r\n" gives {0,2}
        // and {4,4}: a break at the end opens an empty last line.
        for (;;) {
            std::size_t nl = shown_.find('\n', pos);
            int hard = nl == std::string::npos ? n : static_cast<int>(nl);
            // A line feed without a CR also ends a line. The hard > pos test keeps an empty line
            // from looking at the character before its own start.
            int end = (hard > pos && shown_[hard - 1] == '\r') ? hard - 1 : hard;
            if (wraps) wrap(pos, end);
            else lines_.push_back({pos, end});
            if (hard >= n) break;
            pos = hard + 1;
        }
    }

    measure_dc m_;
    const window& w_;
    std::string shown_;
    RECT area_;
    int line_h_ = 1;
    std::vector<line> lines_;
};

// --- Positions: a CR LF pair is one step ---

int next_pos(const std::string& t, int pos) {
    // At the end of the text the position is returned unchanged, which delete_step relies on to do
    // nothing there.
    if (pos >= static_cast<int>(t.size())) return pos;
    return (t[pos] == '\r' && pos + 1 < static_cast<int>(t.size()) && t[pos + 1] == '\n') ? pos + 2 : pos + 1;
}

int prev_pos(const std::string& t, int pos) {
    if (pos <= 0) return 0;
    return (pos >= 2 && t[pos - 2] == '\r' && t[pos - 1] == '\n') ? pos - 2 : pos - 1;
}

// Only blanks and line breaks separate words, so punctuation is selected together with the word it
// touches.
bool is_word_char(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

void scroll_to_caret(HWND hwnd, edit_state& s) {
    edit_view v(hwnd, s);
    int li = v.line_of(s.caret);
    if (li < s.top_line) s.top_line = li;
    if (li >= s.top_line + v.visible_lines()) s.top_line = li - v.visible_lines() + 1;
    int x = v.x_of(s.caret), w = v.width();
    // Jumps a quarter of the width past the caret, so that typing or moving on does not scroll at
    // every character. With a width of 200 and scroll_x at 0, a caret at 250 sets scroll_x to 100
    // and appears at 150.
    if (x < s.scroll_x) s.scroll_x = std::max(0, x - w / 4);
    if (x >= s.scroll_x + w) s.scroll_x = x - w + w / 4;
}

// Scrolling comes first so that the next paint uses the final offsets. No erase is requested
// because paint fills the whole client area itself.
void changed_view(HWND hwnd, edit_state& s) {
    scroll_to_caret(hwnd, s);
    invalidate_rect(hwnd, nullptr, FALSE);
}

// The parent's handlers run inside these calls and may ask for the text or selection, so callers
// settle their state first and call this last.
void tell_change(HWND hwnd) {
    notify_parent(hwnd, EN_UPDATE);
    notify_parent(hwnd, EN_CHANGE);
}

// Replaces the selection within the limit; false when nothing changed.
bool replace_selection(HWND hwnd, edit_state& s, std::string insert) {
    window& w = record(hwnd);
    insert = with_case(w, std::move(insert));
    int lo = s.lo(), hi = s.hi();
    // The selected characters are about to go, so they count as free: limit 10, text 8 and
    // selection 3 leave room for 5. The result is held at 0 because the text may already be over
    // the limit, which set_text does not check.
    int room = std::max(0, s.limit - (static_cast<int>(w.text.size()) - (hi - lo)));
    if (static_cast<int>(insert.size()) > room) {
        insert.resize(room);
        notify_parent(hwnd, EN_MAXTEXT);
        // When nothing of the insertion fits, the selection is kept rather than deleted.
        if (insert.empty()) return false;
    }
    // An empty insertion passes the limit test above, so deleting works even when the text is over
    // the limit.
    if (insert.empty() && lo == hi) return false;
    w.text.replace(lo, hi - lo, insert);
    // The selection collapses behind the inserted text before changed_view lays out the new text;
    // the old offsets could lie past its end.
    s.anchor = s.caret = lo + static_cast<int>(insert.size());
    s.modified = true;
    changed_view(hwnd, s);
    tell_change(hwnd);
    return true;
}

// With nothing selected, it first selects the neighbouring character, or a whole CR LF pair, and
// then deletes like any selection. At either end of the text the selection stays empty and nothing
// is changed or notified.
void delete_step(HWND hwnd, edit_state& s, bool forward) {
    if (s.anchor == s.caret) {
        const std::string& t = record(hwnd).text;
        s.anchor = forward ? next_pos(t, s.caret) : prev_pos(t, s.caret);
    }
    replace_selection(hwnd, s, std::string());
}

// --- Clipboard ---

void copy_selection(HWND hwnd, const edit_state& s) {
    // Masked text never reaches the clipboard, and an empty selection leaves the clipboard as it
    // is.
    if (s.password || s.lo() == s.hi()) return;
    set_clipboard_text(record(hwnd).text.substr(s.lo(), s.hi() - s.lo()));
}

void paste(HWND hwnd, edit_state& s) {
    std::string text = clipboard_text();
    // A single-line edit takes only the part before the first line break: "one\r\ntwo" pastes as
    // "one".
    if (!is_multiline(record(hwnd))) text = text.substr(0, text.find_first_of("\r\n"));
    replace_selection(hwnd, s, text);
}

// --- Typing and keys ---

bool read_only(HWND hwnd) { return record(hwnd).style & ES_READONLY; }

// Ctrl+C, Ctrl+X and Ctrl+V come as control characters.
constexpr char copy_char = 3, cut_char = 24, paste_char = 22;

void type_char(HWND hwnd, edit_state& s, char c) {
    // Copying comes before the read-only test so that a read-only edit can still be copied from.
    // For a cut, the selection must also be copied before the switch below deletes it.
    if (c == copy_char || c == cut_char) copy_selection(hwnd, s);
    if (read_only(hwnd)) return;
    switch (c) {
    case cut_char:
        if (s.lo() != s.hi()) replace_selection(hwnd, s, std::string());
        break;
    case paste_char: paste(hwnd, s); break;
    case '\b': delete_step(hwnd, s, false); break;
    case '\r':
        if (is_multiline(record(hwnd))) replace_selection(hwnd, s, "\r\n");
        break;
    default:
        // The unsigned cast lets characters from 0x80 up through, which would be negative as a
        // signed char; the remaining control characters are dropped.
        if (static_cast<unsigned char>(c) >= ' ') replace_selection(hwnd, s, std::string(1, c));
    }
}

// The caret's new place for a movement key, or -1 when the key does not move it.
int moved_caret(HWND hwnd, const edit_state& s, int vk, bool ctrl) {
    const std::string& t = record(hwnd).text;
    bool multi = is_multiline(record(hwnd));
    // A single line has nowhere to go up or down, so these keys step one character instead.
    if (!multi && vk == VK_UP) vk = VK_LEFT;
    if (!multi && vk == VK_DOWN) vk = VK_RIGHT;
    edit_view v(hwnd, s);
    int li = v.line_of(s.caret);
    // Keeps the caret's horizontal place as nearly as the target line allows. That place is taken
    // from the current caret each time, so the original column is not regained after passing
    // through a shorter line.
    auto to_line = [&](int target) {
        target = std::clamp(target, 0, static_cast<int>(v.lines().size()) - 1);
        return v.pos_at(target, v.x_of(s.caret));
    };
    switch (vk) {
    case VK_LEFT: return prev_pos(t, s.caret);
    case VK_RIGHT: return next_pos(t, s.caret);
    case VK_HOME: return ctrl ? 0 : v.lines()[li].start;
    case VK_END: return ctrl ? static_cast<int>(t.size()) : v.lines()[li].end;
    case VK_UP: return to_line(li - 1);
    case VK_DOWN: return to_line(li + 1);
    case VK_PRIOR: return multi ? to_line(li - v.visible_lines()) : -1;
    case VK_NEXT: return multi ? to_line(li + v.visible_lines()) : -1;
    default: return -1;
    }
}

LRESULT key_down(HWND hwnd, edit_state& s, int vk) {
    bool shift = get_key_state(VK_SHIFT) < 0, ctrl = get_key_state(VK_CONTROL) < 0;
    if (vk == VK_DELETE) {
        // Shift+Delete is a cut, so the copy must precede the deletion. Ctrl+Insert and
        // Shift+Insert below are the matching copy and paste keys.
        if (shift) copy_selection(hwnd, s);
        if (!read_only(hwnd)) delete_step(hwnd, s, true);
        return 0;
    }
    if (vk == VK_INSERT) {
        if (ctrl) copy_selection(hwnd, s);
        else if (shift && !read_only(hwnd)) paste(hwnd, s);
        return 0;
    }
    int pos = moved_caret(hwnd, s, vk, ctrl);
    if (pos < 0) return 0;
    s.caret = pos;
    // With Shift the anchor stays behind and the selection grows or shrinks; without it the
    // selection collapses at the new caret.
    if (!shift) s.anchor = pos;
    changed_view(hwnd, s);
    return 0;
}

// --- Mouse ---

int pos_at_point(HWND hwnd, const edit_state& s, LPARAM lParam) {
    edit_view v(hwnd, s);
    POINT pt = point_of(lParam);
    int li = s.top_line + (pt.y - v.area().top) / v.line_height();
    // Integer division rounds toward zero, so a point 5 pixels above the area would count as the
    // top line. Naming the line above instead lets a drag past the top edge scroll the text up.
    if (pt.y < v.area().top) li = s.top_line - 1;
    return v.pos_at(li, pt.x - v.area().left + s.scroll_x);
}

// Extends from pos in both directions: in "one two", position 5 gives 4 to 7. Among blanks, with
// no word on either side, the selection is empty.
void select_word(HWND hwnd, edit_state& s, int pos) {
    const std::string& t = record(hwnd).text;
    int lo = pos, hi = pos;
    while (lo > 0 && is_word_char(t[lo - 1])) --lo;
    while (hi < static_cast<int>(t.size()) && is_word_char(t[hi])) ++hi;
    s.anchor = lo;
    s.caret = hi;
}

LRESULT mouse(HWND hwnd, edit_state& s, UINT msg, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        set_focus(hwnd);
        // Changing the focus notifies the parents, whose handlers may destroy this window and s
        // with it, so s must not be touched before this test.
        if (!is_window(hwnd)) return 0;
        int pos = pos_at_point(hwnd, s, lParam);
        if (msg == WM_LBUTTONDBLCLK) {
            select_word(hwnd, s, pos);
        } else {
            s.caret = pos;
            if (get_key_state(VK_SHIFT) >= 0) s.anchor = pos;
            s.selecting = true;
            // The capture brings in moves and the button release from outside the edit, so a drag
            // can go past its edges and still end properly.
            set_capture(hwnd);
        }
        changed_view(hwnd, s);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (!s.selecting) return 0;
        s.caret = pos_at_point(hwnd, s, lParam);
        changed_view(hwnd, s);
        return 0;
    case WM_LBUTTONUP:
        // The capture may have passed to another window meanwhile, and that one must not lose it.
        if (s.selecting && get_capture() == hwnd) release_capture();
        s.selecting = false;
        return 0;
    default: return 0;
    }
}

// --- Painting ---

void paint(HWND hwnd, const edit_state& s) {
    control_paint p(hwnd, CTLCOLOR_EDIT);
    HDC hdc = p.hdc();
    fill_rect(hdc, &p.client(), p.brush());
    const window& w = record(hwnd);
    if (w.style & WS_BORDER) frame_sys(hdc, p.client(), COLOR_WINDOWFRAME);
    edit_view v(hwnd, s);
    const RECT& area = v.area();
    // The clip is set after the background and frame, which need the whole client area; from here
    // on scrolled text cannot run over the border or margin.
    intersect_clip_rect(hdc, area.left, area.top, area.right, area.bottom);
    bool show_sel = (s.focused || (w.style & ES_NOHIDESEL)) && s.lo() != s.hi();
    // Saved now because drawing selected text replaces the colour the parent chose.
    COLORREF text_color = get_text_color(hdc);
    const auto& lines = v.lines();
    // One line more than fits is drawn, so that a partly visible line at the bottom is not left
    // blank.
    int last = std::min(static_cast<int>(lines.size()), s.top_line + v.visible_lines() + 1);
    for (int li = s.top_line; li < last; ++li) {
        const line& l = lines[li];
        int y = area.top + (li - s.top_line) * v.line_height();
        int x0 = area.left - s.scroll_x + v.indent(li);
        // Before, inside and after the selection.
        int cuts[] = {l.start, std::clamp(show_sel ? s.lo() : l.end, l.start, l.end),
                      std::clamp(show_sel ? s.hi() : l.end, l.start, l.end), l.end};
        // For a line from 0 to 10 and a selection from 3 to 6 the cuts are 0, 3, 6, 10. With the
        // selection hidden they are 0, 10, 10, 10, so only the first part is drawn.
        for (int part = 0; part < 3; ++part) {
            int from = cuts[part], to = cuts[part + 1];
            if (from >= to) continue;
            bool selected = part == 1;
            set_bk_mode(hdc, selected ? OPAQUE : TRANSPARENT);
            set_bk_color(hdc, get_sys_color(COLOR_HIGHLIGHT));
            set_text_color(hdc, selected ? get_sys_color(COLOR_HIGHLIGHTTEXT) : text_color);
            int x = x0 + v.measure().width(v.shown(), l.start, from - l.start);
            text_out(hdc, x, y, v.shown().c_str() + from, to - from);
        }
    }
    // The caret is an inverted column one pixel wide. It comes after the text, and since each
    // paint starts by refilling the background, an earlier caret cannot cancel it out.
    if (s.focused) {
        int li = v.line_of(s.caret);
        int x = area.left - s.scroll_x + v.x_of(s.caret);
        int y = area.top + (li - s.top_line) * v.line_height();
        RECT caret{x, y, x + 1, y + v.line_height()};
        invert_rect(hdc, &caret);
    }
}

// --- Messages ---

LRESULT set_text(HWND hwnd, edit_state& s, const char* text) {
    // A null pointer counts as empty text. The caret, scroll offsets and modified flag all start
    // over, because the old values refer to text that is gone.
    window& w = record(hwnd);
    w.text = with_case(w, text ? text : "");
    s.anchor = s.caret = 0;
    s.scroll_x = 0;
    s.top_line = 0;
    s.modified = false;
    invalidate_rect(hwnd, nullptr, FALSE);
    tell_change(hwnd);
    return TRUE;
}

// Win16 packing: lParam = MAKELONG(start, end); start -1 removes the
// selection, end -1 means the end of the text.
void set_sel(HWND hwnd, edit_state& s, LPARAM lParam) {
    // MAKELONG(0, -1) selects everything with the caret at the end. A start greater than the end
    // is kept as given, since lo() and hi() put the two in order.
    int size = static_cast<int>(record(hwnd).text.size());
    int start = static_cast<std::int16_t>(LOWORD(lParam)), end = static_cast<std::int16_t>(HIWORD(lParam));
    if (start == -1) {
        s.anchor = s.caret;
    } else {
        s.anchor = std::clamp(start, 0, size);
        s.caret = end < 0 ? size : std::min(end, size);
    }
    changed_view(hwnd, s);
}

LRESULT dlg_code(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    const window& w = record(hwnd);
    auto* m = reinterpret_cast<const MSG*>(lParam);
    // Enter is claimed only when the query is about that very key press and a multiline edit has
    // ES_WANTRETURN; otherwise the dialog keeps it. lParam may be null when no particular message
    // is asked about.
    bool enter = m && m->message == WM_KEYDOWN && wParam == VK_RETURN;
    if (enter && is_multiline(w) && (w.style & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT edit_message(HWND hwnd, edit_state& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    window& w = record(hwnd);
    switch (msg) {
    case EM_GETSEL: return MAKELONG(static_cast<WORD>(s.lo()), static_cast<WORD>(s.hi()));
    case EM_SETSEL: set_sel(hwnd, s, lParam); return 0;
    // Replaces text even in a read-only edit, because read_only is tested only in the keyboard
    // paths.
    case EM_REPLACESEL: replace_selection(hwnd, s, lParam ? reinterpret_cast<const char*>(lParam) : ""); return 0;
    case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(edit_view(hwnd, s).lines().size());
    // A lower limit does not cut the text already there; it only restricts later insertions.
    case EM_LIMITTEXT: s.limit = wParam ? wParam : default_limit; return 0;
    case EM_SETREADONLY:
        if (wParam) w.style |= ES_READONLY;
        else w.style &= ~ES_READONLY;
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // Zero turns masking off. The stored text stays unmasked throughout, as only edit_view
        // substitutes the character.
        s.password = static_cast<char>(wParam);
        invalidate_rect(hwnd, nullptr, FALSE);
        return 0;
    default: return 0;
    }
}

void focus_changed(HWND hwnd, edit_state& s, bool focused) {
    s.focused = focused;
    // Must run before selecting is cleared, since that flag tells whether the capture was taken
    // for a drag here.
    if (!focused && s.selecting && get_capture() == hwnd) release_capture();
    if (!focused) s.selecting = false;
    invalidate_rect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

}  // namespace

LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The first message creates the state. A null result means a stale handle or state of another
    // kind, so nothing below may run.
    edit_state* s = state_of<edit_state>(hwnd);
    if (!s) return def_window_proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: {
        window& w = record(hwnd);
        if (w.style & ES_PASSWORD) s->password = '*';
        // Text given at creation has not gone through set_text, so the case styles are applied
        // here, without notifying the parent.
        w.text = with_case(w, w.text);
        return 0;
    }
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_SETTEXT: return set_text(hwnd, *s, reinterpret_cast<const char*>(lParam));
    case WM_CHAR: type_char(hwnd, *s, static_cast<char>(wParam)); return 0;
    case WM_KEYDOWN: return key_down(hwnd, *s, wParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return mouse(hwnd, *s, msg, lParam);
    case WM_SETFOCUS: focus_changed(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: focus_changed(hwnd, *s, false); return 0;
    case WM_GETDLGCODE: return dlg_code(hwnd, wParam, lParam);
    // These cases must match those of edit_message: a message added only there would go to
    // def_window_proc instead.
    case EM_GETSEL:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_GETMODIFY:
    case EM_SETMODIFY:
    case EM_GETLINECOUNT:
    case EM_LIMITTEXT:
    case EM_SETREADONLY:
    case EM_SETPASSWORDCHAR: return edit_message(hwnd, *s, msg, wParam, lParam);
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win::detail
