// The dialog manager: dialogs from templates, modal loops, dialog keyboard
// handling and the dialog-item helpers.
#include "platform/user/dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::dlg {
namespace {

// Builds dialogs from templates and runs them. The script-like helpers fill control_template
// records, and create_dialog_indirect_param turns a dialog_template into a window, scaling dialog
// units by the size of the dialog's font. The modal calls wrap that in a nested message loop that
// runs until end_dialog marks the window as ended. Messages go through dialog_window_proc to the
// program's procedure, and on to def_dlg_proc when it returns 0. The base units, saved focus,
// result and ended flag live in the window record, which is looked up by handle.
control_template make(const char* cls, const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    // A std::string cannot be built from a null pointer, so null text becomes an empty string. The
    // visible member is not listed and keeps its default of true; a caller who wants a hidden
    // control clears it on the returned record.
    return control_template{cls, text ? text : "", id, x, y, cx, cy, style};
}

}  // namespace

// WS_GROUP makes a label start a new group, which also ends the arrow-key group of the controls
// before it. The style argument is ORed in, so a caller can add bits but cannot remove the
// defaults.
control_template ltext(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("STATIC", text, id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}
control_template ctext(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("STATIC", text, id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}
control_template rtext(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("STATIC", text, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}
control_template push_button(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("BUTTON", text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | style);
}
control_template def_push_button(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("BUTTON", text, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | style);
}
control_template check_box(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("BUTTON", text, id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | style);
}
control_template auto_check_box(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("BUTTON", text, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | style);
}
// Neither WS_TABSTOP nor WS_GROUP is set here: a button that should be reached by Tab, or that
// should begin an arrow-key group, needs them in the style argument.
control_template radio_button(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("BUTTON", text, id, x, y, cx, cy, BS_RADIOBUTTON | style);
}
control_template group_box(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
    return make("BUTTON", text, id, x, y, cx, cy, BS_GROUPBOX | style);
}
control_template edit_text(int id, int x, int y, int cx, int cy, DWORD style) {
    return make("EDIT", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | style);
}
control_template list_box(int id, int x, int y, int cx, int cy, DWORD style) {
    return make("LISTBOX", "", id, x, y, cx, cy, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | style);
}
control_template combo_box(int id, int x, int y, int cx, int cy, DWORD style) {
    return make("COMBOBOX", "", id, x, y, cx, cy, WS_TABSTOP | style);
}
control_template scroll_bar(int id, int x, int y, int cx, int cy, DWORD style) {
    return make("SCROLLBAR", "", id, x, y, cx, cy, style);
}
// The argument order differs from the other helpers: class and style come before the position. No
// default style is added.
control_template control(const char* text, int id, const char* class_name, DWORD style, int x, int y, int cx,
                         int cy) {
    return make(class_name, text, id, x, y, cx, cy, style);
}

}  // namespace win::dlg

namespace win::detail {

LRESULT dialog_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// create_dialog_indirect_param creates its windows by this class name, so the class has to be
// registered first. CS_DBLCLKS lets double clicks reach a dialog as such; input_mouse turns them
// into plain presses for classes without it.
void register_dialog_class() { register_builtin_class("#32770", dialog_window_proc, CS_DBLCLKS); }

namespace {

// The negative height asks for a character height rather than a cell height. Adding 36, half of
// 72, rounds points to pixels at 96 per inch: 8 points give -(768 + 36) / 72 = -11.
HFONT dialog_font(const dialog_template& tpl) {
    int height = -(tpl.font_points * 96 + 36) / 72;
    return create_font(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, tpl.font_name.c_str());
}

// Measures the font in a memory DC: the average letter width and the full text height become the
// base units. The old font is selected back before the DC is deleted.
void base_units_of(HFONT font, int& bx, int& by) {
    HDC dc = create_compatible_dc(0);
    HGDIOBJ old = select_object(dc, font);
    static const char sample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE s;
    get_text_extent_point(dc, sample, 52, &s);
    TEXTMETRIC tm;
    get_text_metrics(dc, &tm);
    select_object(dc, old);
    delete_dc(dc);
    // Halves the width per letter pair with rounding: an extent of 338 gives 338 / 26 = 13, then
    // 14 / 2 = 7. The minimum of 1 keeps a failed or tiny measurement from collapsing every size
    // to zero.
    bx = std::max(1, (s.cx / 26 + 1) / 2);
    by = std::max(1, tm.tmHeight);
}

// A horizontal dialog unit is a quarter of bx and a vertical one an eighth of by. The size is
// scaled apart from the position, so equal controls get equal pixel sizes wherever they stand.
// With bx 6 and by 13, (7, 7, 50, 14) gives left 10, top 11, right 10 + 75 = 85 and bottom 11 + 22
// = 33.
RECT to_pixels(int bx, int by, int x, int y, int cx, int cy) {
    int l = x * bx / 4, t = y * by / 8;
    return RECT{l, t, l + cx * bx / 4, t + cy * by / 8};
}

// Takes the first direct child, in child order, that is a visible and enabled tab stop, or 0 when
// there is none. Creation, activation and WM_SETFOCUS use it to choose a starting control.
HWND first_tab_stop(HWND dialog) {
    window* w = find_window(dialog);
    if (!w) return 0;
    for (HWND c : w->children) {
        window* cw = find_window(c);
        if (cw && (cw->style & WS_TABSTOP) && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED)) return c;
    }
    return 0;
}

// The type bits are masked off and compared as a whole, because check boxes, radio buttons and
// group boxes share the BUTTON class and differ only in that field.
bool is_push_button(HWND h) {
    window* w = find_window(h);
    if (!w || w->cls->name != "BUTTON") return false;
    DWORD type = w->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Enter: the focused push button, else the default push button, else IDOK.
void press_enter(HWND dialog) {
    HWND target = 0;
    HWND f = get_focus();
    if (f && is_child(dialog, f) && is_push_button(f)) target = f;
    if (!target) {
        window* w = find_window(dialog);
        for (HWND c : w->children) {
            window* cw = find_window(c);
            if (cw && cw->cls->name == "BUTTON" && (cw->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
                (cw->style & WS_VISIBLE)) {
                target = c;
                break;
            }
        }
    }
    // A disabled default button swallows Enter with a beep. Falling through to IDOK here would run
    // the command that the dialog has just disabled.
    if (target && !is_window_enabled(target)) {
        message_beep(0);
        return;
    }
    // With no button found, the command still goes out as IDOK with a zero handle, so a dialog
    // without push buttons can be confirmed by Enter.
    int id = target ? get_dlg_ctrl_id(target) : IDOK;
    send_message(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(target, BN_CLICKED));
}

// Sends IDCANCEL as though the button had been clicked, whether or not the dialog has such a
// control. WM_CLOSE takes the same path, so a dialog procedure handles Escape and closing in one
// place.
void press_escape(HWND dialog) {
    HWND cancel = get_dlg_item(dialog, IDCANCEL);
    send_message(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

// Returns true when the key has been used up, even if the focus had nowhere to go. False sends the
// message back to is_dialog_message for normal translation and dispatch.
bool handle_dialog_key(HWND dialog, const MSG* msg) {
    int vk = msg->wParam;
    if (vk != VK_TAB && vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP &&
        vk != VK_DOWN)
        return false;
    // The control that received the key is asked first which keys it wants for itself, so an edit
    // or list can keep its arrows, Tab or everything.
    LRESULT code = send_message(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (code & DLGC_WANTALLKEYS) return false;
    switch (vk) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB) return false;
        // get_key_state sets the high bit of a short for a key that is down, so a negative value
        // means Shift is held and the search runs backwards.
        HWND next = get_next_dlg_tab_item(dialog, get_focus(), get_key_state(VK_SHIFT) < 0);
        if (!next) return true;
        set_focus(next);
        // An edit reached by Tab has its whole text selected, ready to be typed over.
        if (send_message(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            send_message(next, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        return true;
    }
    case VK_RETURN: press_enter(dialog); return true;
    case VK_ESCAPE: press_escape(dialog); return true;
    default: {
        if (code & DLGC_WANTARROWS) return false;
        // Left and Up step backwards, Right and Down forwards, within the group of the focused
        // control.
        HWND next = get_next_dlg_group_item(dialog, get_focus(), vk == VK_LEFT || vk == VK_UP);
        if (next) set_focus(next);
        return true;
    }
    }
}

// Reads base_x and base_y from the dialog's window record, so they must be stored before this
// runs. Controls are created in template order.
void create_controls(HWND dialog, HINSTANCE instance, const dialog_template& tpl, HFONT font) {
    window* w = find_window(dialog);
    for (const control_template& c : tpl.controls) {
        RECT r = to_pixels(w->base_x, w->base_y, c.x, c.y, c.cx, c.cy);
        HWND h = create_window(c.class_name.c_str(), c.text.c_str(), WS_CHILD | (c.visible ? WS_VISIBLE : 0) | c.style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, dialog, static_cast<HMENU>(c.id), instance,
                               nullptr);
        // An unknown class costs the dialog that one control: the failure is reported and the rest
        // are still created.
        if (!h) {
            std::fprintf(stderr, "platform: dialog %s: no control class %s\n", tpl.name.c_str(), c.class_name.c_str());
            continue;
        }
        send_message(h, WM_SETFONT, font, 0);
    }
}

}  // namespace

// A nonzero answer from the program's procedure is returned as the message result, which is how it
// can hand back a brush for WM_CTLCOLOR. While dlg_proc is still unset, during creation,
// everything goes to def_dlg_proc.
LRESULT dialog_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    window* w = find_window(hwnd);
    if (!w) return 0;
    if (DLGPROC proc = w->dlg_proc) {
        BOOL r = proc(hwnd, msg, wParam, lParam);
        if (r) return r;
    }
    return def_dlg_proc(hwnd, msg, wParam, lParam);
}

}  // namespace win::detail

namespace win {

using detail::find_window;
using detail::window;

LRESULT def_dlg_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    window* w = find_window(dialog);
    if (!w) return 0;
    switch (msg) {
    case WM_ERASEBKGND: {
        HDC hdc = static_cast<HDC>(wParam);
        // The dialog is asked through its own procedure first, so a program can colour the
        // background; the standard dialog colour is used when no brush comes back.
        HBRUSH b = static_cast<HBRUSH>(send_message(dialog, WM_CTLCOLOR, hdc, MAKELONG(dialog, CTLCOLOR_DLG)));
        if (!b) b = detail::control_color(dialog, hdc, CTLCOLOR_DLG);
        RECT rc;
        get_client_rect(dialog, &rc);
        fill_rect(hdc, &rc, b);
        return 1;
    }
    case WM_CLOSE:
        detail::press_escape(dialog);
        return 0;
    case WM_ACTIVATE:
        // On losing activation the focused control is remembered, so that coming back to the
        // dialog restores it instead of starting again at the first tab stop.
        if (wParam == WA_INACTIVE) {
            HWND f = get_focus();
            if (f && is_child(dialog, f)) w->saved_focus = f;
        } else {
            HWND f = is_window(w->saved_focus) ? w->saved_focus : detail::first_tab_stop(dialog);
            // The focus is moved only when it lies outside the dialog, so a control that already
            // has it is left alone. set_active_window has recorded the dialog as active by now, so
            // set_focus does not activate it a second time.
            if (f && !is_child(dialog, get_focus())) set_focus(f);
        }
        return 0;
    case WM_SETFOCUS:
        // The dialog hands focus it receives itself on to a control; without a tab stop it keeps
        // the focus.
        if (HWND f = detail::first_tab_stop(dialog)) set_focus(f);
        return 0;
    default:
        return def_window_proc(dialog, msg, wParam, lParam);
    }
}

HWND create_dialog_indirect_param(HINSTANCE instance, const dialog_template& tpl, HWND owner, DLGPROC proc,
                                  LPARAM param) {
    HFONT font = detail::dialog_font(tpl);
    int bx, by;
    detail::base_units_of(font, bx, by);
    RECT r = detail::to_pixels(bx, by, tpl.x, tpl.y, tpl.cx, tpl.cy);
    POINT origin{0, 0};
    // Template positions are relative to the client area of the owner's top-level window; without
    // an owner they count from the screen origin.
    if (owner) client_to_screen(detail::top_level_of(owner), &origin);
    HMENU menu = tpl.menu.empty() ? 0 : load_menu(instance, tpl.menu.c_str());
    // The window is created hidden even if the template says WS_VISIBLE, so that controls and
    // WM_INITDIALOG are done before it is shown.
    HWND hwnd = create_window("#32770", tpl.caption.c_str(), (tpl.style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP,
                              origin.x + r.left, origin.y + r.top, r.right - r.left, r.bottom - r.top, owner, menu,
                              instance, nullptr);
    window* w = find_window(hwnd);
    if (!w) return 0;
    w->base_x = bx;
    w->base_y = by;
    w->font = font;
    w->template_name = tpl.name;
    // The menu bar takes its height out of the window, so the window grows by that amount to leave
    // the client area the size the template asks for.
    if (w->menu_height) move_window(hwnd, w->rect.left, w->rect.top, r.right - r.left, r.bottom - r.top + w->menu_height, FALSE);
    detail::create_controls(hwnd, instance, tpl, font);
    // Set only after the controls exist, so the procedure does not see the messages of creation
    // and can look up its controls from WM_INITDIALOG on.
    w->dlg_proc = proc;
    HWND first = detail::first_tab_stop(hwnd);
    // A nonzero answer asks for the default focus; zero means the procedure has placed the focus
    // itself. It may also have destroyed the control or the dialog, hence the is_window checks
    // here and below.
    if (send_message(hwnd, WM_INITDIALOG, first, param) && first && is_window(first)) set_focus(first);
    if ((tpl.style & WS_VISIBLE) && is_window(hwnd)) show_window(hwnd, SW_SHOW);
    return is_window(hwnd) ? hwnd : 0;
}

HWND create_dialog_param(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc, LPARAM param) {
    const dialog_template* tpl = detail::find_dialog_template(instance, name);
    return tpl ? create_dialog_indirect_param(instance, *tpl, owner, proc, param) : 0;
}

HWND create_dialog(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc) {
    return create_dialog_param(instance, name, owner, proc, 0);
}

int dialog_box_indirect_param(HINSTANCE instance, const dialog_template& tpl, HWND owner, DLGPROC proc,
                              LPARAM param) {
    HWND owner_top = detail::top_level_of(owner);
    // Remembers whether the owner was enabled. In nested dialogs an owner already disabled by an
    // outer one must stay disabled when the inner one closes.
    bool reenable = owner_top && is_window_enabled(owner_top);
    if (owner_top) enable_window(owner_top, FALSE);
    dialog_template modal = tpl;
    // Showing is left to this function, because WM_INITDIALOG may already call end_dialog; such a
    // dialog is not shown, skips the loop and returns its result.
    modal.style &= ~WS_VISIBLE;
    HWND dlg = create_dialog_indirect_param(instance, modal, owner, proc, param);
    // Remains -1 if the dialog could not be created or was destroyed before its result could be
    // read.
    int result = -1;
    if (window* w = find_window(dlg)) {
        w->modal = true;
        if (!w->dialog_ended) show_window(dlg, SW_SHOW);
        // The end takes effect only here, once the dispatch that asked for it has returned.
        while ((w = find_window(dlg)) && !w->dialog_ended) {
            MSG m;
            if (!get_message(&m, 0, 0, 0)) {
                // WM_QUIT is posted again with its exit code, so the loop outside this one sees it
                // and ends as well.
                post_quit_message(m.wParam);
                break;
            }
            if (!is_dialog_message(dlg, &m)) {
                translate_message(&m);
                dispatch_message(&m);
            }
        }
        // The record is looked up again, as in the loop condition, because any dispatched message
        // may have destroyed the window.
        if ((w = find_window(dlg))) result = w->dialog_result;
    }
    // The owner is enabled before the dialog is destroyed, since set_focus refuses a window whose
    // top level is disabled. It may itself have gone during the loop.
    if (reenable && is_window(owner_top)) enable_window(owner_top, TRUE);
    destroy_window(dlg);
    return result;
}

int dialog_box_param(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc, LPARAM param) {
    const dialog_template* tpl = detail::find_dialog_template(instance, name);
    if (!tpl) {
        std::fprintf(stderr, "platform: no dialog template %s\n", name.is_number() ? "#" : name.name.c_str());
        return -1;
    }
    return dialog_box_indirect_param(instance, *tpl, owner, proc, param);
}

int dialog_box(HINSTANCE instance, resource_id name, HWND owner, DLGPROC proc) {
    return dialog_box_param(instance, name, owner, proc, 0);
}

// For a modal dialog this just records the end; the loop in dialog_box_indirect_param notices it
// and destroys the window. A modeless one is hidden, and its destruction is left to the program.
void end_dialog(HWND dialog, int result) {
    window* w = find_window(dialog);
    if (!w) return;
    w->dialog_result = result;  // the last result given wins
    w->dialog_ended = true;
    if (!w->modal) show_window(dialog, SW_HIDE);
}

// TRUE means the message has been handled or dispatched here, so the caller must not dispatch it
// again. Messages for windows outside the dialog give FALSE and are left untouched.
BOOL is_dialog_message(HWND dialog, MSG* msg) {
    if (!msg || !find_window(dialog)) return FALSE;
    if (msg->hwnd != dialog && !is_child(dialog, msg->hwnd)) return FALSE;
    if (msg->message == WM_KEYDOWN && detail::handle_dialog_key(dialog, msg)) return TRUE;
    translate_message(msg);
    dispatch_message(msg);
    return TRUE;
}

// Walks the children once around from the given control and returns the first that is visible,
// enabled and eligible. The last step lands on the start itself, so a lone tab stop finds itself;
// 0 means none qualifies.
static HWND step_through(HWND dialog, HWND from, bool previous, bool (*eligible)(detail::window*)) {
    window* w = find_window(dialog);
    if (!w || w->children.empty()) return 0;
    const auto& kids = w->children;
    int n = static_cast<int>(kids.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (kids[i] == from) start = i;
    for (int k = 1; k <= n; ++k) {
        // If the start is not a direct child, the walk begins at the first child, or at the last
        // when going back. Adding n keeps the index from being negative: of 4 children, one step
        // back from 0 is -1 % 4 + 4 = 3.
        int i = start < 0 ? (previous ? n - k : k - 1) : ((start + (previous ? -k : k)) % n + n) % n;
        window* c = find_window(kids[i]);
        if (c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && eligible(c)) return kids[i];
    }
    return 0;
}

HWND get_next_dlg_tab_item(HWND dialog, HWND control, BOOL previous) {
    return step_through(dialog, control, previous, [](window* c) { return (c->style & WS_TABSTOP) != 0; });
}

HWND get_next_dlg_group_item(HWND dialog, HWND control, BOOL previous) {
    // The group runs from a WS_GROUP control up to the next one.
    window* d = find_window(dialog);
    if (!d) return 0;
    const auto& kids = d->children;
    int n = static_cast<int>(kids.size()), at = -1;
    for (int i = 0; i < n; ++i)
        if (kids[i] == control) at = i;
    // A control that is not a direct child belongs to no group.
    if (at < 0) return 0;
    int first = at;
    while (first > 0) {
        window* c = find_window(kids[first]);
        if (c && (c->style & WS_GROUP)) break;
        --first;
    }
    int last = at + 1;
    while (last < n) {
        window* c = find_window(kids[last]);
        if (c && (c->style & WS_GROUP)) break;
        ++last;
    }
    // last is exclusive. With groups starting at 1 and 4 and the control at 3, first is 1 and size
    // is 3; one step forward wraps to 1 + (2 + 1) % 3 = 1.
    int size = last - first;
    // Stops short of a full circle, so the control itself is returned below when no other member
    // can take the focus.
    for (int k = 1; k < size; ++k) {
        int i = first + ((at - first + (previous ? -k : k)) % size + size) % size;
        window* c = find_window(kids[i]);
        if (c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) return kids[i];
    }
    return control;
}

// Converts in place with the units of this dialog's font; a null rectangle or unknown dialog
// changes nothing.
void map_dialog_rect(HWND dialog, RECT* rect) {
    window* w = find_window(dialog);
    if (!w || !rect) return;
    *rect = detail::to_pixels(w->base_x, w->base_y, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top);
}

// A fixed pair, width in the low word and height in the high word. It does not follow a dialog's
// font, so use map_dialog_rect for positions inside a particular dialog.
DWORD get_dialog_base_units() { return static_cast<DWORD>(MAKELONG(8, 16)); }

void set_dlg_item_text(HWND dialog, int id, const char* text) { set_window_text(get_dlg_item(dialog, id), text); }

int get_dlg_item_text(HWND dialog, int id, char* buffer, int size) {
    return get_window_text(get_dlg_item(dialog, id), buffer, size);
}

void set_dlg_item_int(HWND dialog, int id, UINT value, BOOL is_signed) {
    char buf[16];
    // Signed values are cut to 16 bits first, so 0xFFFF is written as -1.
    if (is_signed) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
    else std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(value));
    set_dlg_item_text(dialog, id, buf);
}

UINT get_dlg_item_int(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
    char buf[32];
    get_dlg_item_text(dialog, id, buf, sizeof buf);
    char* end = nullptr;
    long v = std::strtol(buf, &end, 10);
    // The whole text must be a number within 16 bits. Empty text leaves end at buf, "12x" stops at
    // the x, and a number too big for strtol comes back clamped and fails the range test.
    bool ok = end != buf && *end == '\0' && (is_signed ? (v >= -32768 && v <= 32767) : (v >= 0 && v <= 65535));
    // Failure also returns 0, so translated is the way to tell it from a real zero.
    if (translated) *translated = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(v) : 0;
}

LRESULT send_dlg_item_message(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    return send_message(get_dlg_item(dialog, id), msg, wParam, lParam);
}

void check_dlg_button(HWND dialog, int id, UINT check) { send_dlg_item_message(dialog, id, BM_SETCHECK, check, 0); }

// Both ends of the range are included, and the ids must be consecutive. A check_id outside the
// range clears every button.
void check_radio_button(HWND dialog, int first_id, int last_id, int check_id) {
    for (int id = first_id; id <= last_id; ++id) check_dlg_button(dialog, id, id == check_id ? 1 : 0);
}

UINT is_dlg_button_checked(HWND dialog, int id) {
    return static_cast<UINT>(send_dlg_item_message(dialog, id, BM_GETCHECK, 0, 0));
}

}  // namespace win
