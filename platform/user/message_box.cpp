// Message boxes: a modal dialog of the layer built for each box from its style
// (icon, text, buttons), laid out to fit its text and centred over its owner.
// A scripted answer, or the default button when nobody can answer (no
// backend), is given by a timer inside the box's own modal loop. And beeps.
#include "platform/user/message_box.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/gdi/draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/user/backend.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_impl.h"

namespace win::detail {
namespace {

constexpr int text_id = 0xFFFF;  // the static that holds the text
constexpr UINT answer_timer = 0x7E10;
constexpr int icon_size = 32;

struct scripted_answer {
    int answer = 0;
    DWORD after_ms = 0;
};

std::deque<scripted_answer>& script() {
    static std::deque<scripted_answer> s;
    return s;
}

// The buttons of each box type (MB_OK ... MB_RETRYCANCEL), in order.
const std::array<std::vector<int>, 6> button_sets{{
    {IDOK},
    {IDOK, IDCANCEL},
    {IDABORT, IDRETRY, IDIGNORE},
    {IDYES, IDNO, IDCANCEL},
    {IDYES, IDNO},
    {IDRETRY, IDCANCEL},
}};

const char* button_text(int id) {
    static const char* const texts[] = {"", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No"};
    return id > 0 && id <= IDNO ? texts[id] : "";
}

// The stock icon of MB_ICONHAND ... MB_ICONASTERISK, 0 for none.
int icon_of(UINT style) {
    static const int icons[] = {0, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    UINT i = (style & MB_ICONMASK) >> 4;
    return i < std::size(icons) ? icons[i] : 0;
}

std::string hex_style(UINT style) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(style));
    return buf;
}

// One open box.
struct box {
    std::string text, caption;
    UINT style = 0;
    HWND owner = 0;
    std::vector<int> buttons;
    int default_button = IDOK;
    HICON icon = 0;
    POINT icon_at;
    std::optional<scripted_answer> answer;  // given by itself after a while

    bool has_button(int id) const { return std::find(buttons.begin(), buttons.end(), id) != buttons.end(); }
};

std::map<HWND, box*>& open_boxes() {
    static std::map<HWND, box*> m;
    return m;
}

dialog_template make_template(const box& b) {
    dialog_template t;
    t.name = "MESSAGEBOX";
    t.caption = b.caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 100;  // laid out again to fit the text once the font is known
    t.cy = 50;
    t.controls.push_back(dlg::ltext(b.text.c_str(), text_id, 0, 0, 10, 10, SS_NOPREFIX));
    for (int id : b.buttons) {
        auto make = id == b.default_button ? dlg::def_push_button : dlg::push_button;
        t.controls.push_back(make(button_text(id), id, 0, 0, 40, 14, 0));
    }
    return t;
}

SIZE dialog_units(HWND dlg, int x, int y) {
    RECT r{0, 0, x, y};
    map_dialog_rect(dlg, &r);
    return SIZE{r.right, r.bottom};
}

// Width and height of a text in the dialog's font, wrapped at max_width.
SIZE measure(HWND dlg, const char* text, int max_width, UINT format) {
    HDC dc = create_compatible_dc(0);
    HGDIOBJ old = select_object(dc, static_cast<HFONT>(send_message(dlg, WM_GETFONT, 0, 0)));
    RECT r{0, 0, max_width, 0};
    draw_text(dc, text, -1, &r, DT_CALCRECT | format);
    select_object(dc, old);
    delete_dc(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void move_item(HWND dlg, int id, int x, int y, SIZE size) {
    move_window(get_dlg_item(dlg, id), x, y, size.cx, size.cy, FALSE);
}

// The icon at the top left, the text beside it (wrapped at about five
// eighths of the screen, as tall as the screen allows), the buttons centred
// in a row below, and the box centred over its owner, on the screen.
void lay_out(HWND dlg, box& b) {
    RECT screen = screen_area();
    int screen_w = screen.right - screen.left, screen_h = screen.bottom - screen.top;
    SIZE margin = dialog_units(dlg, 8, 8);
    SIZE button = dialog_units(dlg, 40, 14);
    int icon_w = b.icon ? icon_size + margin.cx : 0;
    int icon_h = b.icon ? icon_size : 0;

    int max_text_w = std::max(screen_w * 5 / 8 - icon_w, 8 * margin.cx);
    SIZE text = measure(dlg, b.text.c_str(), max_text_w, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    int max_text_h = screen_h - button.cy - 6 * margin.cy;  // leaves room for the caption and the frame
    text.cy = std::clamp(text.cy, 1, std::max(1, max_text_h));

    for (int id : b.buttons)
        button.cx = std::max(button.cx, measure(dlg, button_text(id), 0, DT_SINGLELINE).cx + 2 * margin.cx);
    int n = static_cast<int>(b.buttons.size());
    int row_w = n * button.cx + (n - 1) * margin.cx;

    int top_h = std::max(icon_h, text.cy);
    int width = std::max(icon_w + text.cx, row_w) + 2 * margin.cx;
    int height = top_h + button.cy + 3 * margin.cy;

    b.icon_at = POINT{margin.cx, margin.cy + (top_h - icon_h) / 2};
    move_item(dlg, text_id, margin.cx + icon_w, margin.cy + (top_h - text.cy) / 2, text);
    int x = (width - row_w) / 2, y = 2 * margin.cy + top_h;
    for (int id : b.buttons) {
        move_item(dlg, id, x, y, button);
        x += button.cx + margin.cx;
    }

    RECT over = screen;
    if (b.owner) get_window_rect(top_level_of(b.owner), &over);
    int left = std::clamp((over.left + over.right - width) / 2, static_cast<int>(screen.left),
                          std::max(static_cast<int>(screen.left), static_cast<int>(screen.right) - width));
    int top = std::clamp((over.top + over.bottom - height) / 2, static_cast<int>(screen.top),
                         std::max(static_cast<int>(screen.top), static_cast<int>(screen.bottom) - height));
    move_window(dlg, left, top, width, height, FALSE);
}

BOOL init_box(HWND dlg, box* b) {
    open_boxes()[dlg] = b;
    lay_out(dlg, *b);
    journal::record("message_box_shown", {b->caption, b->text, hex_style(b->style)});
    message_beep(b->style & MB_ICONMASK);
    if (b->answer) set_timer(dlg, answer_timer, std::max<DWORD>(b->answer->after_ms, minimum_timer_period), nullptr);
    // The default button takes the focus when the box is shown and activated.
    if (window* w = find_window(dlg)) w->saved_focus = get_dlg_item(dlg, b->default_button);
    return FALSE;
}

// The answer is given as a person gives it: a click on its button.
void give_answer(HWND dlg, box& b) {
    kill_timer(dlg, answer_timer);
    int answer = b.answer->answer;
    if (b.has_button(answer)) send_message(get_dlg_item(dlg, answer), BM_CLICK, 0, 0);
    else end_dialog(dlg, answer);
}

void on_command(HWND dlg, const box& b, int id, WORD code) {
    if (code != BN_CLICKED) return;
    if (b.has_button(id)) end_dialog(dlg, id);
    // Escape (IDCANCEL) also closes a box whose only button is OK.
    else if (id == IDCANCEL && b.buttons.size() == 1 && b.buttons[0] == IDOK) end_dialog(dlg, IDOK);
}

void paint_icon(HWND dlg, const box& b) {
    PAINTSTRUCT ps;
    HDC dc = begin_paint(dlg, &ps);
    if (b.icon) draw_icon(dc, b.icon_at.x, b.icon_at.y, b.icon);
    end_paint(dlg, &ps);
}

// The owner colours its boxes, as WM_CTLCOLOR with CTLCOLOR_MSGBOX asks it to.
BOOL owner_color(const box& b, HWND dlg, WPARAM hdc, WORD kind) {
    if (!b.owner || (kind != CTLCOLOR_DLG && kind != CTLCOLOR_STATIC)) return FALSE;
    return static_cast<BOOL>(send_message(top_level_of(b.owner), WM_CTLCOLOR, hdc, MAKELONG(dlg, CTLCOLOR_MSGBOX)));
}

BOOL box_proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return init_box(dlg, reinterpret_cast<box*>(lParam));
    auto it = open_boxes().find(dlg);
    if (it == open_boxes().end()) return FALSE;
    box& b = *it->second;
    switch (msg) {
    case WM_TIMER:
        if (wParam != answer_timer || !b.answer) return FALSE;
        give_answer(dlg, b);
        return TRUE;
    case WM_COMMAND: on_command(dlg, b, wParam, HIWORD(lParam)); return TRUE;
    case WM_PAINT: paint_icon(dlg, b); return TRUE;
    case WM_CTLCOLOR: return owner_color(b, dlg, wParam, HIWORD(lParam));
    case WM_DESTROY: open_boxes().erase(dlg); return FALSE;
    default: return FALSE;
    }
}

// The answer the box gives by itself: the script's next, else the default
// button when there is nobody to ask; with a person there, none.
std::optional<scripted_answer> own_answer(const box& b) {
    if (!script().empty()) {
        scripted_answer a = script().front();
        script().pop_front();
        return a;
    }
    if (!current_backend()) return scripted_answer{b.default_button, minimum_timer_period};
    return std::nullopt;
}

}  // namespace

void script_message_box_answer(int answer, DWORD after_ms) { script().push_back(scripted_answer{answer, after_ms}); }
void clear_message_box_script() { script().clear(); }
int scripted_answers_left() { return static_cast<int>(script().size()); }

RECT screen_area() {
    HDC screen = get_dc(0);
    RECT r{0, 0, get_device_caps(screen, HORZRES), get_device_caps(screen, VERTRES)};
    release_dc(0, screen);
    return r;
}

}  // namespace win::detail

namespace win {

int message_box(HWND owner, const char* text, const char* caption, UINT style) {
    detail::box b;
    b.text = text ? text : "";
    b.caption = caption ? caption : "Error";
    b.style = style;
    b.owner = is_window(owner) ? owner : 0;
    UINT type = style & MB_TYPEMASK;
    b.buttons = type < detail::button_sets.size() ? detail::button_sets[type] : detail::button_sets[0];
    // MB_DEFBUTTONn beyond the buttons there are falls back to the first.
    std::size_t def = (style & MB_DEFMASK) >> 8;
    b.default_button = b.buttons[def < b.buttons.size() ? def : 0];
    // The stock icons are drawn with Qt's text on first use, which needs the application object.
    detail::ensure_gui_application();
    if (int icon = detail::icon_of(style)) b.icon = load_icon(0, icon);
    b.answer = detail::own_answer(b);
    int answer = dialog_box_indirect_param(0, detail::make_template(b), b.owner, detail::box_proc,
                                           reinterpret_cast<LPARAM>(&b));
    if (answer < 0) answer = 0;  // the box could not be shown, or was destroyed
    journal::record("message_box", {b.caption, b.text, detail::hex_style(style), std::to_string(answer)});
    return answer;
}

BOOL message_beep(UINT type) {
    // Recorded as Win16 callers write it: MessageBeep(-1) is "-1".
    journal::record("beep", {std::to_string(static_cast<std::int16_t>(type))});
    if (auto* b = detail::current_backend()) b->beep();
    return TRUE;
}

}  // namespace win
