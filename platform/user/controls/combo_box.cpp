// The COMBOBOX class: a list with a selection field (CBS_DROPDOWNLIST), with
// an edit (CBS_DROPDOWN), or with an edit over a list that is always shown
// (CBS_SIMPLE). It is built from our own EDIT and LISTBOX: the drop-down list
// is a pop-up window placed under the combo box, shown while the combo box
// holds the mouse, and closed by a choice, Enter, Escape or a click elsewhere.
// CBN_SELCHANGE comes only from a person's choice.
#include <algorithm>
#include <string>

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

// Turns the messages of one combo box window into work for its two parts, the edit and the list.
// The items and the selection live in the list alone; combo_state adds the window handles and a
// few flags, so the list must exist before most other messages are handled. combo_box_proc sends
// input to the key, mouse and focus functions, and these meet in drop_down, close_up and select,
// which also notify the parent. The remaining messages are looked up in a table and passed to the
// list under their LB_ numbers. The parent may destroy the window during a notification, so the
// state is checked for life before it is used again.
constexpr int edit_id = 1001, list_id = 1000;

// Declared early because create installs it on the edit, while its body needs helpers that come
// later.
LRESULT combo_edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

struct combo_state : control_base {
    HWND edit = 0;  // CBS_DROPDOWN and CBS_SIMPLE
    HWND list = 0;  // a child for CBS_SIMPLE, else a pop-up
    bool dropped = false;
    bool focused = false;
    int full_height = 0;   // as created: the field and the list below it
    // -1 when nothing was selected; setting that index in the list clears its selection again.
    int sel_at_open = -1;  // what Escape goes back to
    // True while the combo box itself writes to the edit, so that the EN_UPDATE and EN_CHANGE this
    // causes are not passed on as a person's typing.
    bool setting_edit = false;
};

// Dereferences without a check, so the caller must know that the window still exists.
window& record(HWND hwnd) { return *find_window(hwnd); }

// The type is in the two lowest style bits. A style that names none of the three types counts as
// CBS_SIMPLE.
DWORD type_of(HWND hwnd) {
    DWORD type = record(hwnd).style & 3;
    return type ? type : CBS_SIMPLE;
}

// Compares the procedure of the window's class, not the window's own, so a combo box whose
// procedure was replaced is still recognised. The check must come first, because state_of would
// otherwise read another class's state as a combo_state.
combo_state* combo_of(HWND hwnd) {
    window* w = find_window(hwnd);
    if (!w || !w->cls || w->cls->proc != combo_box_proc) return nullptr;
    return state_of<combo_state>(hwnd);
}

// The line height of the control's own font plus 6 pixels for borders and margins: a 16-pixel line
// gives a 22-pixel field.
int field_height(HWND hwnd) { return measure_dc(hwnd).line_height() + 6; }

LRESULT to_list(const combo_state& s, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return send_message(s.list, msg, wParam, lParam);
}

// Negative when nothing is selected.
int current(const combo_state& s) { return static_cast<int>(to_list(s, LB_GETCURSEL)); }

std::string item_text(const combo_state& s, int i) {
    LRESULT n = to_list(s, LB_GETTEXTLEN, static_cast<WPARAM>(i));
    if (n < 0) return std::string();
    // One char more than the text, for the terminating zero that LB_GETTEXT writes; the resize
    // below takes it off again.
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    to_list(s, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// --- Layout ---

RECT button_rect(HWND hwnd) {
    RECT rc;
    get_client_rect(hwnd, &rc);
    // Measured by the field and not by the client area, so the button keeps its height whatever
    // the window's.
    return RECT{rc.right - scroll_bar_width(), 0, rc.right, field_height(hwnd)};
}

// Lays out the child windows only. The pop-up list is left alone here, since drop_down places it
// anew on each opening.
void place_parts(HWND hwnd, const combo_state& s) {
    RECT rc;
    get_client_rect(hwnd, &rc);
    int field = field_height(hwnd);
    bool simple = type_of(hwnd) == CBS_SIMPLE;
    int edit_right = simple ? rc.right : rc.right - scroll_bar_width();
    if (s.edit) move_window(s.edit, 0, 0, edit_right, field, TRUE);
    // The list gets what is left under the field, and zero height rather than a negative one when
    // the window is shorter than its field.
    if (simple) move_window(s.list, 0, field, rc.right, std::max(0, static_cast<int>(rc.bottom) - field), TRUE);
}

// A combo box with a drop-down list is as tall as its field; the rest of its
// template height is for the list.
void fit_height(HWND hwnd, const combo_state& s) {
    window& w = record(hwnd);
    int height = type_of(hwnd) == CBS_SIMPLE ? s.full_height : field_height(hwnd);
    move_window(hwnd, w.rect.left, w.rect.top, w.rect.right - w.rect.left, height, TRUE);
    // Called directly so that the parts follow a new font even when the window's own size stays
    // the same.
    place_parts(hwnd, s);
}

LRESULT create(HWND hwnd, combo_state& s) {
    window& w = record(hwnd);
    DWORD type = type_of(hwnd);
    // Must be read before fit_height shrinks the window, as this is the only record of the room
    // meant for the list. Created 100 high with a 22-pixel field, the combo box leaves 78 for the
    // list.
    s.full_height = w.rect.bottom - w.rect.top;
    DWORD sort = (w.style & CBS_SORT) ? LBS_SORT : 0;
    if (type != CBS_DROPDOWNLIST) {
        s.edit = create_window("EDIT", w.text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 1, 1,
                               hwnd, static_cast<HMENU>(edit_id), w.instance, nullptr);
        // Replaced only after creation, so the edit has already handled its creation messages with
        // its own procedure.
        if (window* e = find_window(s.edit)) e->proc = combo_edit_proc;
    }
    if (type == CBS_SIMPLE) {
        s.list = create_window("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | sort, 0, 0,
                               1, 1, hwnd, static_cast<HMENU>(list_id), w.instance, nullptr);
    } else {
        // A pop-up is not clipped to the combo box or its parent. It has no LBS_NOTIFY and no id;
        // it is tied to its combo box by attach_list_to_combo, and a choice arrives through
        // combo_list_chosen.
        s.list = create_window("LISTBOX", "", WS_POPUP | WS_BORDER | WS_VSCROLL | sort, 0, 0, 1, 1, hwnd, 0,
                               w.instance, nullptr);
        attach_list_to_combo(s.list, hwnd);
    }
    // -1 from WM_CREATE makes the creation of the combo box fail.
    if (!s.list) return -1;
    fit_height(hwnd, s);
    return 0;
}

// --- The selection and the text ---

// The combo box's text follows the selection; an edit shows it selected.
void show_selection_text(HWND hwnd, combo_state& s) {
    int i = current(s);
    std::string text = i >= 0 ? item_text(s, i) : std::string();
    // Written straight into the window record, where paint finds it. No selection gives an empty
    // text.
    record(hwnd).text = text;
    if (s.edit) {
        s.setting_edit = true;
        set_window_text(s.edit, text.c_str());
        // The start is in the low word and the end in the high word, so this selects from 0 to the
        // end of the text.
        send_message(s.edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        s.setting_edit = false;
    }
    invalidate_rect(hwnd, nullptr, FALSE);
}

// The text is brought up to date before the parent is told, so a handler of CBN_SELCHANGE that
// reads it gets the new choice.
void select(HWND hwnd, combo_state& s, int i, bool by_person) {
    to_list(s, LB_SETCURSEL, static_cast<WPARAM>(i));
    show_selection_text(hwnd, s);
    if (by_person) notify_parent(hwnd, CBN_SELCHANGE);
}

// --- Dropping down and closing ---

void drop_down(HWND hwnd, combo_state& s) {
    if (s.dropped || type_of(hwnd) == CBS_SIMPLE) return;
    notify_parent(hwnd, CBN_DROPDOWN);  // the program may fill the list now
    // The parent's handler may have destroyed the combo box, and s with it.
    if (!is_window(hwnd)) return;
    // Read after CBN_DROPDOWN, since filling the list there can change the selection.
    s.sel_at_open = current(s);
    RECT r;
    get_window_rect(hwnd, &r);
    int item_h = measure_dc(s.list).line_height();
    int count = static_cast<int>(to_list(s, LB_GETCOUNT));
    // Never less than one item, which also keeps the upper bound of the clamp from falling below
    // its lower one. With 16-pixel items, a full height of 100 and a 22-pixel field, the room is
    // 78: 3 items make a list 50 high, 10 items are cut to 78, and an empty list still gets 18.
    int room = std::max(item_h + 2, s.full_height - (r.bottom - r.top));
    int height = std::clamp(count * item_h + 2, item_h + 2, room);
    move_window(s.list, r.left, r.bottom, r.right - r.left, height, FALSE);
    to_list(s, LB_SETTOPINDEX, 0);
    if (s.sel_at_open >= 0) to_list(s, LB_SETCURSEL, static_cast<WPARAM>(s.sel_at_open));  // and into view
    // Shown without activation, so the keyboard focus stays with the combo box or its edit.
    show_window(s.list, SW_SHOWNA);
    s.dropped = true;
    // From here mouse messages come to the combo box wherever the pointer is, which is how a click
    // elsewhere can close the list.
    set_capture(hwnd);
    invalidate_rect(hwnd, nullptr, FALSE);
}

// keep leaves selection and text as they are, cancel puts back the selection from the opening, and
// choose selects the given index and reports it.
enum class closing { keep, cancel, choose };

void close_up(HWND hwnd, combo_state& s, closing how, int chosen = -1) {
    if (!s.dropped) return;
    // Cleared before anything else, so that a nested call, from a focus change or the parent's
    // handler, finds the list closed and returns at once.
    s.dropped = false;
    show_window(s.list, SW_HIDE);
    // A capture that some other window has taken meanwhile is left alone.
    if (get_capture() == hwnd || get_capture() == s.list) release_capture();
    invalidate_rect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, CBN_CLOSEUP);
    // CBN_CLOSEUP goes out before CBN_SELCHANGE, and its handler may destroy the window.
    if (!is_window(hwnd)) return;
    if (how == closing::choose) select(hwnd, s, chosen, true);
    else if (how == closing::cancel) to_list(s, LB_SETCURSEL, static_cast<WPARAM>(s.sel_at_open));
}

// --- Keys ---

// The index a movement key leads to from i, or -1 when it is not one.
int key_target(const combo_state& s, int vk, int i) {
    // Results are held within the list, so with 5 items Page Down from 2 gives 4, not 10. With no
    // selection i is -1: Down and Up both lead to 0, and Page Down to 7 if there are that many
    // items.
    int count = static_cast<int>(to_list(s, LB_GETCOUNT));
    if (count == 0) return -1;
    switch (vk) {
    case VK_UP: return std::max(0, i - 1);
    case VK_DOWN: return std::min(count - 1, i + 1);
    case VK_PRIOR: return std::max(0, i - 8);
    case VK_NEXT: return std::min(count - 1, i + 8);
    case VK_HOME: return 0;
    case VK_END: return count - 1;
    default: return -1;
    }
}

LRESULT key_down(HWND hwnd, combo_state& s, int vk, bool alt) {
    // F4, or Alt with Up or Down, toggles the list. Alt+Up therefore opens a closed list too.
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (s.dropped) close_up(hwnd, s, closing::keep);
        else drop_down(hwnd, s);
        return 0;
    }
    if (s.dropped && vk == VK_RETURN) {
        close_up(hwnd, s, closing::choose, current(s));
        return 0;
    }
    if (s.dropped && vk == VK_ESCAPE) {
        close_up(hwnd, s, closing::cancel);
        return 0;
    }
    bool droplist = type_of(hwnd) == CBS_DROPDOWNLIST;
    if (!droplist && !s.dropped && (vk == VK_HOME || vk == VK_END)) return 0;  // the edit's own keys
    int cur = current(s);
    int target = key_target(s, vk, cur);
    // At either end of the list nothing moves, and the parent hears nothing.
    if (target < 0 || target == cur) return 0;
    // While the list is open only its highlight moves; the text and CBN_SELCHANGE wait for the
    // choice.
    if (s.dropped) to_list(s, LB_SETCURSEL, static_cast<WPARAM>(target));  // chosen with Enter
    else select(hwnd, s, target, true);
    return 0;
}

// A letter chooses the next item that starts with it.
LRESULT char_typed(HWND hwnd, combo_state& s, char c) {
    // Leaves out control characters and the space. The cast keeps letters above 127 from comparing
    // as negative numbers.
    if (type_of(hwnd) != CBS_DROPDOWNLIST || static_cast<unsigned char>(c) <= ' ') return 0;
    char prefix[2] = {c, 0};
    int cur = current(s);
    // The search starts after the current item and wraps round, so with Apple, Bread and Avocado
    // the letter A goes from 0 to 2 and then back to 0. Without a selection it starts at the top.
    int i = static_cast<int>(to_list(s, LB_FINDSTRING, static_cast<WPARAM>(cur), reinterpret_cast<LPARAM>(prefix)));
    if (i < 0 || i == cur) return 0;
    if (s.dropped) to_list(s, LB_SETCURSEL, static_cast<WPARAM>(i));
    else select(hwnd, s, i, true);
    return 0;
}

// --- Mouse ---

// While dropped the combo box holds the mouse and hands the list what is over it.
void forward_to_list(HWND hwnd, const combo_state& s, UINT msg, WPARAM wParam, POINT pt) {
    // Goes through screen coordinates because the pop-up has its own origin. pt is a copy, so the
    // caller's point is unchanged.
    client_to_screen(hwnd, &pt);
    screen_to_client(s.list, &pt);
    send_message(s.list, msg, wParam, MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

bool over_list(HWND hwnd, const combo_state& s, POINT pt) {
    client_to_screen(hwnd, &pt);
    RECT r;
    get_window_rect(s.list, &r);
    return pt_in_rect(&r, pt);
}

LRESULT mouse(HWND hwnd, combo_state& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    POINT pt = point_of(lParam);
    bool down = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    if (s.dropped) {
        // A press on the field or the button is outside the list too, so it closes the list;
        // returning here keeps the same press from opening it again. Moves and releases go to the
        // list even from outside it.
        if (down && !over_list(hwnd, s, pt)) close_up(hwnd, s, closing::cancel);
        else forward_to_list(hwnd, s, msg, wParam, pt);
        return 0;
    }
    if (!down) return 0;
    set_focus(hwnd);
    // Moving the focus sends notifications, and a handler may have destroyed the window.
    if (!is_window(hwnd)) return 0;
    RECT button = button_rect(hwnd);
    DWORD type = type_of(hwnd);
    // Without an edit the whole field opens the list; with one only the button does, since the
    // rest belongs to the edit.
    if (type == CBS_DROPDOWNLIST || (type == CBS_DROPDOWN && pt_in_rect(&button, pt))) drop_down(hwnd, s);
    return 0;
}

// --- Painting ---

void paint(HWND hwnd, const combo_state& s) {
    control_paint p(hwnd, CTLCOLOR_EDIT);
    HDC hdc = p.hdc();
    fill_rect(hdc, &p.client(), p.brush());
    DWORD type = type_of(hwnd);
    if (type == CBS_SIMPLE) return;
    RECT button = button_rect(hwnd);
    frame_sys(hdc, button, COLOR_WINDOWFRAME);
    RECT face = button;
    inflate_rect(&face, -1, -1);
    draw_face(hdc, face, s.dropped, 1);
    draw_arrow(hdc, face, arrow_dir::down, p.enabled());
    if (type != CBS_DROPDOWNLIST) return;
    RECT field{0, 0, button.left, button.bottom};
    frame_sys(hdc, field, COLOR_WINDOWFRAME);
    inflate_rect(&field, -2, -2);
    // While the list is open it shows the highlight itself, so the field goes without.
    bool highlight = s.focused && !s.dropped;
    if (highlight) {
        fill_sys(hdc, field, COLOR_HIGHLIGHT);
        set_text_color(hdc, get_sys_color(COLOR_HIGHLIGHTTEXT));
    }
    // Lets the highlight drawn beneath show between the letters.
    set_bk_mode(hdc, TRANSPARENT);
    RECT text = field;
    text.left += 1;
    draw_text(hdc, record(hwnd).text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (highlight) draw_focus_rect(hdc, field);
}

// --- Messages ---

// The CB_ messages that are the list's own, and whether the text follows.
struct list_mapping {
    // Parameters and results pass through unchanged, so only a message whose LB_ twin takes the
    // same ones can be in this table.
    UINT cb, lb;
    bool text_follows;
};
constexpr list_mapping list_mappings[] = {
    {CB_ADDSTRING, LB_ADDSTRING, false},          {CB_INSERTSTRING, LB_INSERTSTRING, false},
    {CB_DELETESTRING, LB_DELETESTRING, false},    {CB_GETCOUNT, LB_GETCOUNT, false},
    {CB_GETCURSEL, LB_GETCURSEL, false},          {CB_SETCURSEL, LB_SETCURSEL, true},
    {CB_GETLBTEXT, LB_GETTEXT, false},            {CB_GETLBTEXTLEN, LB_GETTEXTLEN, false},
    {CB_RESETCONTENT, LB_RESETCONTENT, true},     {CB_FINDSTRING, LB_FINDSTRING, false},
    {CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT, false}, {CB_SELECTSTRING, LB_SELECTSTRING, true},
    {CB_GETITEMDATA, LB_GETITEMDATA, false},      {CB_SETITEMDATA, LB_SETITEMDATA, false},
};

const list_mapping* mapping_of(UINT msg) {
    for (const list_mapping& m : list_mappings)
        if (m.cb == msg) return &m;
    return nullptr;
}

// With an edit any text is accepted. Without one the text must equal that of an item, which is
// then selected, and CB_ERR is returned if there is none. Neither way is reported as a person's
// choice.
LRESULT set_text(HWND hwnd, combo_state& s, const char* text) {
    if (s.edit) {
        s.setting_edit = true;
        set_window_text(s.edit, text);
        s.setting_edit = false;
        return TRUE;
    }
    int i = static_cast<int>(to_list(s, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    if (i < 0) return CB_ERR;
    select(hwnd, s, i, false);
    return TRUE;
}

// What the edit and the simple list tell their combo box.
LRESULT part_command(HWND hwnd, combo_state& s, WPARAM id, LPARAM lParam) {
    // The notification code is in the high word of lParam; the part's id is the whole of wParam.
    WORD code = HIWORD(lParam);
    if (id == edit_id) {
        switch (code) {
        case EN_CHANGE: {
            std::string text(static_cast<std::size_t>(get_window_text_length(s.edit)) + 1, '\0');
            text.resize(static_cast<std::size_t>(get_window_text(s.edit, text.data(), static_cast<int>(text.size()))));
            // Copied for changes made by the combo box as well, so the record always follows the
            // edit; only the notification below depends on who made the change.
            record(hwnd).text = text;
            if (!s.setting_edit) notify_parent(hwnd, CBN_EDITCHANGE);
            break;
        }
        case EN_UPDATE:
            if (!s.setting_edit) notify_parent(hwnd, CBN_EDITUPDATE);
            break;
        case EN_SETFOCUS: notify_parent(hwnd, CBN_SETFOCUS); break;
        case EN_KILLFOCUS:
            // The list must not stay open, nor the mouse captured, once the person has left the
            // edit.
            close_up(hwnd, s, closing::keep);
            notify_parent(hwnd, CBN_KILLFOCUS);
            break;
        default: break;
        }
    } else if (id == list_id && code == LBN_SELCHANGE) {
        show_selection_text(hwnd, s);
        notify_parent(hwnd, CBN_SELCHANGE);
    } else if (id == list_id && code == LBN_DBLCLK) {
        notify_parent(hwnd, CBN_DBLCLK);
    }
    return 0;
}

void focus_changed(HWND hwnd, combo_state& s, bool focused) {
    if (focused && s.edit) {
        set_focus(s.edit);  // the edit tells of the focus
        return;
    }
    // With an edit, the combo box loses the focus merely by handing it on. The parent is told
    // through EN_SETFOCUS and EN_KILLFOCUS instead, so it does not hear of it twice.
    if (s.edit) return;
    if (!focused) close_up(hwnd, s, closing::keep);
    s.focused = focused;
    invalidate_rect(hwnd, nullptr, FALSE);
    notify_parent(hwnd, focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

LRESULT combo_message(HWND hwnd, combo_state& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (const list_mapping* m = mapping_of(msg)) {
        // The list acts first, so that the text shown afterwards is that of the new selection.
        LRESULT r = to_list(s, m->lb, wParam, lParam);
        // A selection field shows nothing once its item is gone; an edit keeps its text.
        if (m->text_follows || (msg == CB_DELETESTRING && !s.edit)) show_selection_text(hwnd, s);
        return r;
    }
    switch (msg) {
    case CB_SHOWDROPDOWN:
        if (wParam) drop_down(hwnd, s);
        else close_up(hwnd, s, closing::keep);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_LIMITTEXT:
        if (!s.edit) return CB_ERR;
        send_message(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    default: return def_window_proc(hwnd, msg, wParam, lParam);
    }
}

// The edit of a combo box passes the keys that work the list to the combo box.
LRESULT combo_edit_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND combo = get_parent(hwnd);
    combo_state* s = combo_of(combo);
    if (!s) return edit_proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Home and End are missing because they move the caret in the edit. Enter and Escape count
        // only while the list is open; otherwise they keep their usual meaning.
        bool list_key = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR || wParam == VK_NEXT ||
                        wParam == VK_F4 || (s->dropped && (wParam == VK_RETURN || wParam == VK_ESCAPE));
        if (list_key) return send_message(combo, msg, wParam, lParam);
        break;
    }
    // While the list is open a dialog must not take Enter or Escape as its default or cancel
    // button.
    case WM_GETDLGCODE: return edit_proc(hwnd, msg, wParam, lParam) | (s->dropped ? DLGC_WANTALLKEYS : 0);
    default: break;
    }
    return edit_proc(hwnd, msg, wParam, lParam);
}

}  // namespace

void combo_list_chosen(HWND combo, int index) {
    // Has no effect unless the list is open, since close_up returns at once when it is not.
    if (combo_state* s = combo_of(combo)) close_up(combo, *s, closing::choose, index);
}

LRESULT combo_box_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    combo_state* s = combo_of(hwnd);
    if (!s) return def_window_proc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return create(hwnd, *s);
    case WM_DESTROY:
        // A pop-up is not destroyed along with the children, so it has to go here; the list of
        // CBS_SIMPLE is a child and goes by itself.
        if (type_of(hwnd) != CBS_SIMPLE) destroy_window(s->list);
        return 0;
    case WM_SETFONT:
        def_window_proc(hwnd, msg, wParam, lParam);
        if (s->edit) send_message(s->edit, WM_SETFONT, wParam, lParam);
        send_message(s->list, WM_SETFONT, wParam, lParam);
        // Comes last because the field height is measured with the new font, which must be set by
        // then.
        fit_height(hwnd, *s);
        return 0;
    case WM_SIZE: place_parts(hwnd, *s); return 0;
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_SETTEXT: return set_text(hwnd, *s, reinterpret_cast<const char*>(lParam));
    case WM_COMMAND: return part_command(hwnd, *s, wParam, lParam);
    case WM_KEYDOWN: return key_down(hwnd, *s, wParam, false);
    case WM_SYSKEYDOWN: return key_down(hwnd, *s, wParam, true);
    case WM_CHAR: return char_typed(hwnd, *s, static_cast<char>(wParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return mouse(hwnd, *s, msg, wParam, lParam);
    case WM_SETFOCUS: focus_changed(hwnd, *s, true); return 0;
    case WM_KILLFOCUS: focus_changed(hwnd, *s, false); return 0;
    case WM_ENABLE:
        // A disabled combo box gets no more input to close its list with, so the list is closed
        // and the mouse released now.
        if (!wParam) close_up(hwnd, *s, closing::keep);
        if (s->edit) enable_window(s->edit, wParam ? TRUE : FALSE);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->dropped ? DLGC_WANTALLKEYS : 0);
    default: return combo_message(hwnd, *s, msg, wParam, lParam);
    }
}

}  // namespace win::detail
