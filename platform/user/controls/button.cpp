// The BUTTON class: push and default push buttons, check boxes (two- and
// three-state), radio buttons, group boxes and owner-drawn buttons.
// A click (mouse released inside, Space released, BM_CLICK) sends BN_CLICKED
// to the parent. There is no BN_DOUBLECLICKED: the programs dispatch
// WM_COMMAND by id alone, so a double click is two clicks. Only the AUTO
// styles change their own check; BM_SETCHECK never touches the rest of a group.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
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

// Holds what one button window remembers between messages; button_proc fetches it by window handle
// for each message and passes it down. The style is not cached here but read from the window.
struct button_state : control_base {
    // Stays within 0 to 2: set_check stores what it is given, so its callers do the limiting. The
    // modulo step in click and the combined value of BM_GETSTATE rely on that range.
    int check = BST_UNCHECKED;
    bool pushed = false;      // drawn pushed in
    bool focused = false;
    // Stays true while the pointer is dragged off the button, when pushed goes false, so dragging
    // back pushes it in again.
    bool tracking = false;    // pressed by the mouse, which it holds
    bool space_down = false;  // pressed by the Space key
};

// Several styles share one way of painting; kind_of folds them together, and code that needs the
// exact style asks type_of instead.
enum class kind { push, check, radio, group, owner };

// Looks the style up afresh on each call because BM_SETSTYLE can change it at run time. A handle
// with no window counts as a plain push button, so callers need no null check.
DWORD type_of(HWND hwnd) {
    window* w = find_window(hwnd);
    return w ? (w->style & BS_TYPEMASK) : BS_PUSHBUTTON;
}

kind kind_of(DWORD type) {
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return kind::check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return kind::radio;
    case BS_GROUPBOX: return kind::group;
    case BS_OWNERDRAW: return kind::owner;
    // Takes in both push styles and any type value not listed above.
    default: return kind::push;
    }
}

bool three_state(DWORD type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

// Passes FALSE for erasing because the painters fill the background they need themselves, which
// avoids a flash between erase and paint.
void repaint(HWND hwnd) { invalidate_rect(hwnd, nullptr, FALSE); }

void set_check(HWND hwnd, button_state& s, int check) {
    if (s.check == check) return;
    s.check = check;
    repaint(hwnd);
}

// The group of a control: from the nearest WS_GROUP control at or before it
// up to the next WS_GROUP control.
std::vector<HWND> group_of(HWND hwnd) {
    window* w = find_window(hwnd);
    window* parent = w ? find_window(w->parent) : nullptr;
    // Without a parent there are no siblings to search, so the control is a group of its own.
    if (!parent) return {hwnd};
    const auto& kids = parent->children;
    auto at = std::find(kids.begin(), kids.end(), hwnd);
    auto has_group = [](HWND h) {
        window* c = find_window(h);
        return c && (c->style & WS_GROUP);
    };
    // Starts on the control itself, so one that carries WS_GROUP begins its own group. With
    // children A(group), B, C, D(group) and C given, first walks back to A; with no WS_GROUP
    // before it, the walk stops at the first child.
    auto first = at;
    while (first != kids.begin() && !has_group(*first)) --first;
    // Starts one past the control, or its own WS_GROUP would end the group at once. In the same
    // example last stops at D, giving A, B, C.
    auto last = at + 1;
    while (last != kids.end() && !has_group(*last)) ++last;
    // Returns a copy of the handles, so the caller can send messages while looping even if the
    // parent's child list changes.
    return std::vector<HWND>(first, last);
}

// Clears the other automatic radio buttons by message, since each keeps its check in its own
// state, and only then sets this one. Other controls in the group, manual radio buttons among
// them, are passed over.
void check_radio_in_group(HWND hwnd, button_state& s) {
    for (HWND other : group_of(hwnd)) {
        if (other != hwnd && type_of(other) == BS_AUTORADIOBUTTON) send_message(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    set_check(hwnd, s, BST_CHECKED);
}

// Changes the check first and notifies last, so a parent that reads the check while handling
// BN_CLICKED gets the new value. The handler may destroy the button, so neither this function nor
// its callers touch s after the notification; keep it that way.
void click(HWND hwnd, button_state& s) {
    switch (type_of(hwnd)) {
    case BS_AUTOCHECKBOX: set_check(hwnd, s, s.check ? BST_UNCHECKED : BST_CHECKED); break;
    // Steps 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
    case BS_AUTO3STATE: set_check(hwnd, s, (s.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON: check_radio_in_group(hwnd, s); break;
    default: break;
    }
    notify_parent(hwnd, BN_CLICKED);
}

// Does nothing when the look is unchanged, so a stream of mouse moves or repeated key-downs causes
// no repainting.
void set_pushed(HWND hwnd, button_state& s, bool pushed) {
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    repaint(hwnd);
}

// --- Painting ---

std::string text_of(HWND hwnd) {
    window* w = find_window(hwnd);
    return w ? w->text : std::string();
}

// The rectangle the text takes when drawn with format inside r.
RECT text_rect(HDC hdc, const std::string& text, const RECT& r, UINT format) {
    RECT calc = r;
    // Measures only and draws nothing. Just the width and height are used; the position is worked
    // out below from format, so a text 40 wide in a rectangle from 0 to 100 starts at 30 when
    // centred.
    draw_text(hdc, text.c_str(), -1, &calc, format | DT_CALCRECT);
    int w = calc.right - calc.left, h = calc.bottom - calc.top;
    int left = r.left, top = r.top;
    if (format & DT_CENTER) left = r.left + (r.right - r.left - w) / 2;
    if (format & DT_VCENTER) top = r.top + (r.bottom - r.top - h) / 2;
    return RECT{left, top, left + w, top + h};
}

// A black frame without its corner pixels, so the button looks rounded.
void rounded_frame(HDC hdc, const RECT& r) {
    fill_sys(hdc, RECT{r.left + 1, r.top, r.right - 1, r.top + 1}, COLOR_WINDOWFRAME);
    fill_sys(hdc, RECT{r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, COLOR_WINDOWFRAME);
    fill_sys(hdc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, COLOR_WINDOWFRAME);
    fill_sys(hdc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, COLOR_WINDOWFRAME);
}

// Works from the outside in, shrinking r after each frame, so a default button's face is one pixel
// smaller on every side than a plain one's.
void paint_push(HWND hwnd, const button_state& s, control_paint& p) {
    HDC hdc = p.hdc();
    RECT r = p.client();
    fill_rect(hdc, &r, p.brush());  // shows only at the corners
    rounded_frame(hdc, r);
    inflate_rect(&r, -1, -1);
    if (type_of(hwnd) == BS_DEFPUSHBUTTON) {
        frame_sys(hdc, r, COLOR_WINDOWFRAME);
        inflate_rect(&r, -1, -1);
    }
    draw_face(hdc, r, s.pushed, 2);
    // Push buttons keep the face's own colours, as in Windows 3.1.
    set_text_color(hdc, get_sys_color(p.enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    set_bk_mode(hdc, TRANSPARENT);
    // Moves r itself, so the text and the focus rectangle measured from it below shift together.
    if (s.pushed) offset_rect(&r, 1, 1);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    std::string text = text_of(hwnd);
    draw_text(hdc, text.c_str(), -1, &r, format);
    if (s.focused && !text.empty()) {
        // Uses the same r and format as the drawing above; if they differed, the focus rectangle
        // would not sit around the text.
        RECT f = text_rect(hdc, text, r, format);
        inflate_rect(&f, 2, 1);
        draw_focus_rect(hdc, f);
    }
}

void paint_check_or_radio(HWND hwnd, const button_state& s, control_paint& p, bool radio) {
    HDC hdc = p.hdc();
    RECT r = p.client();
    fill_rect(hdc, &r, p.brush());
    // The box is 13 pixels at most and shrinks with a lower control. In a control 20 high it
    // starts at (20 - 13) / 2 = 3; in one 10 high it is 10 pixels and starts at 0.
    int size = std::min(13, r.bottom - r.top);
    bool left_text = find_window(hwnd)->style & BS_LEFTTEXT;
    int top = r.top + (r.bottom - r.top - size) / 2;
    int left = left_text ? r.right - size : r.left;
    RECT box{left, top, left + size, top + size};
    int inside = s.pushed ? COLOR_BTNFACE : COLOR_WINDOW;  // greyed while pressed
    if (radio) {
        // Discs are laid over each other from large to small: a 13-pixel one in the frame colour,
        // an 11-pixel one that leaves a one-pixel ring, and a 7-pixel dot when checked.
        draw_disc(hdc, box, get_sys_color(COLOR_WINDOWFRAME));
        RECT in = box;
        inflate_rect(&in, -1, -1);
        draw_disc(hdc, in, get_sys_color(inside));
        if (s.check) {
            inflate_rect(&in, -2, -2);
            draw_disc(hdc, in, get_sys_color(COLOR_WINDOWTEXT));
        }
    } else {
        fill_sys(hdc, box, inside);
        frame_sys(hdc, box, COLOR_WINDOWFRAME);
        draw_check_mark(hdc, box, s.check);
    }
    // The label takes the rest of the width on the other side of the box, with a gap of 4 pixels.
    RECT label = left_text ? RECT{r.left, r.top, box.left - 4, r.bottom} : RECT{box.right + 4, r.top, r.right, r.bottom};
    set_bk_mode(hdc, TRANSPARENT);
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    std::string text = text_of(hwnd);
    draw_text(hdc, text.c_str(), -1, &label, format);
    if (s.focused && !text.empty()) {
        RECT f = text_rect(hdc, text, label, format);
        inflate_rect(&f, 1, 0);
        draw_focus_rect(hdc, f);
    }
}

void paint_group(HWND hwnd, control_paint& p) {
    HDC hdc = p.hdc();
    RECT r = p.client();
    int h = text_height(hdc);
    // The top edge runs through the middle of the caption line: with text 16 high it lies 8 below
    // the top. An empty caption leaves this frame unbroken.
    frame_sys(hdc, RECT{r.left, r.top + h / 2, r.right, r.bottom}, COLOR_WINDOWFRAME);
    std::string text = text_of(hwnd);
    if (text.empty()) return;
    // Only the text's own cell is filled, as the box lies over other controls.
    RECT label = text_rect(hdc, text, RECT{r.left + 8, r.top, r.right - 8, r.top + h}, DT_LEFT | DT_SINGLELINE);
    // Widens the cleared cell by 2 pixels on each side to leave a gap between frame and text; the
    // opposite call below restores the rectangle so the text does not move.
    inflate_rect(&label, 2, 0);
    fill_rect(hdc, &label, p.brush());
    set_bk_mode(hdc, TRANSPARENT);
    inflate_rect(&label, -2, 0);
    draw_text(hdc, text.c_str(), -1, &label, DT_LEFT | DT_SINGLELINE);
}

// The parent draws an owner-drawn button; one that does not leaves only the background.
void paint_owner(HWND hwnd, const button_state& s, control_paint& p) {
    fill_rect(p.hdc(), &p.client(), p.brush());
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(get_dlg_ctrl_id(hwnd));
    // This is the action for every repaint, focus and pressed changes included, so the parent has
    // to draw the whole item each time and take the look from itemState.
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (p.enabled() ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = p.hdc();
    dis.rcItem = p.client();
    // The parent gets a pointer to a local struct, valid only until this call returns.
    send_message(get_parent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void paint(HWND hwnd, const button_state& s) {
    control_paint p(hwnd, CTLCOLOR_BTN);
    switch (kind_of(type_of(hwnd))) {
    case kind::push: paint_push(hwnd, s, p); break;
    case kind::check: paint_check_or_radio(hwnd, s, p, false); break;
    case kind::radio: paint_check_or_radio(hwnd, s, p, true); break;
    case kind::group: paint_group(hwnd, p); break;
    case kind::owner: paint_owner(hwnd, s, p); break;
    }
}

// --- Input ---

bool inside(HWND hwnd, LPARAM lParam) {
    RECT rc;
    get_client_rect(hwnd, &rc);
    POINT pt = point_of(lParam);
    return pt_in_rect(&rc, pt);
}

// Follows a press from button down to button up. A double-click message starts a press just as a
// plain one does, so the second click of a quick pair is not lost.
LRESULT mouse(HWND hwnd, button_state& s, UINT msg, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        set_focus(hwnd);
        // Setting the focus runs other windows' handlers, which may destroy this button, so s must
        // not be used before this check.
        if (!is_window(hwnd)) return 0;
        s.tracking = true;
        set_capture(hwnd);
        set_pushed(hwnd, s, true);
        return 0;
    case WM_MOUSEMOVE:
        if (s.tracking) set_pushed(hwnd, s, inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!s.tracking) return 0;
        // All press state is cleared before click runs, so the parent's handler, which may open a
        // dialog, finds the button up and the mouse free. The capture is released only if this
        // button still has it.
        s.tracking = false;
        if (get_capture() == hwnd) release_capture();
        set_pushed(hwnd, s, false);
        if (inside(hwnd, lParam)) click(hwnd, s);
        return 0;
    }
    default: return 0;
    }
}

LRESULT key(HWND hwnd, button_state& s, UINT msg, int vk) {
    if (vk != VK_SPACE) return 0;
    if (msg == WM_KEYDOWN) {
        s.space_down = true;
        // Further key-downs while Space is held change nothing here, so holding it gives one
        // click, on release.
        set_pushed(hwnd, s, true);
    } else if (s.space_down) {
        s.space_down = false;
        set_pushed(hwnd, s, false);
        click(hwnd, s);
    }
    return 0;
}

// Tells the dialog manager how to treat the control. The two push styles answer differently so
// that it can tell the current default button from one that could become it; a group box answers
// as static text.
LRESULT dlg_code(DWORD type) {
    switch (type) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT button_message(HWND hwnd, button_state& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    DWORD type = type_of(hwnd);
    bool checkable = kind_of(type) == kind::check || kind_of(type) == kind::radio;
    switch (msg) {
    case BM_GETCHECK: return checkable ? s.check : 0;
    case BM_SETCHECK:
        // Keeps check in range: a three-state button given 5 stores 2, while a two-state one
        // stores 1 for any non-zero value.
        if (checkable) set_check(hwnd, s, three_state(type) ? std::min<int>(wParam, BST_INDETERMINATE) : (wParam ? 1 : 0));
        return 0;
    case BM_GETSTATE: return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    case BM_SETSTATE: set_pushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE: {
        window* w = find_window(hwnd);
        // Replaces the low 16 bits, which hold the button style, and keeps the high window-style
        // bits such as WS_GROUP: 0x50010000 with wParam 1 becomes 0x50010001.
        w->style = (w->style & 0xFFFF0000u) | wParam;
        if (LOWORD(lParam)) repaint(hwnd);
        return 0;
    }
    // Goes straight to click, without taking the focus or showing the button pushed in.
    case BM_CLICK:
        if (kind_of(type) != kind::group) click(hwnd, s);
        return 0;
    default: return 0;
    }
}

}  // namespace

// Sends each message to the painting, mouse, key or BM_ helpers. A window without button state
// gets default handling only.
LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    button_state* s = state_of<button_state>(hwnd);
    if (!s) return def_window_proc(hwnd, msg, wParam, lParam);
    bool group = type_of(hwnd) == BS_GROUPBOX;
    switch (msg) {
    case WM_PAINT: paint(hwnd, *s); return 0;
    // The transparent answer lets the mouse reach the controls that a group box surrounds.
    case WM_NCHITTEST: return group ? HTTRANSPARENT : HTCLIENT;
    case WM_GETDLGCODE: return dlg_code(type_of(hwnd));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return group ? 0 : mouse(hwnd, *s, msg, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP: return group ? 0 : key(hwnd, *s, msg, wParam);
    case WM_SETFOCUS:
        s->focused = true;
        repaint(hwnd);
        return 0;
    // Losing the focus abandons a press in progress: with tracking and space_down cleared, the
    // later mouse or Space release does not click. The fields are set directly because the single
    // repaint below covers both the focus and the pushed look.
    case WM_KILLFOCUS:
        s->focused = false;
        s->space_down = false;
        if (s->tracking && get_capture() == hwnd) release_capture();
        s->tracking = false;
        s->pushed = false;
        repaint(hwnd);
        return 0;
    case BM_GETCHECK:
    case BM_SETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_CLICK: return button_message(hwnd, *s, msg, wParam, lParam);
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win::detail
