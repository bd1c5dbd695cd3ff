// The colour chooser: swatches are owner-drawn buttons the dialog paints
// itself, the values are plain edits, and the right half (sample, values,
// "Add to Custom Colors") is shown when the dialog is opened fully.
#include "platform/commdlg/choose_color.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/commdlg/dialog_script.h"
#include "platform/core/journal.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

// Runs the modal colour dialog and hands the outcome back through the caller's CHOOSECOLOR.
// choose_color keeps the chooser state on its stack and passes its address to WM_INITDIALOG, where
// it is filed under the dialog window; chooser_proc looks it up there for each later message until
// WM_DESTROY removes it. Swatch clicks and typed values both end in chooser::current, from which
// the sample is painted and OK takes its result. Scripted answers work the same controls, so they
// pass through the same message handling as a person's input.
constexpr const char* caption = "Color";

// Layout in dialog units: the swatch grid on the left, the values on the right.
constexpr int columns = 8;
// A swatch is smaller than its cell, which leaves gaps of 3 units across and 2 down. The eighth
// column ends at 6 + 7 * 17 + 14 = 139, inside the narrow width.
constexpr int cell_cx = 17, cell_cy = 12, swatch_cx = 14, swatch_cy = 10;
constexpr int basic_y = 15, custom_y = 103;
constexpr int right_x = 154;
// right_x lies beyond the narrow width, so the right half needs the full one: its widest control
// ends at 154 + 108 = 262.
constexpr int narrow_cx = 148, full_cx = 268, dialog_cy = 170;

// The controls of the right half, hidden until the dialog is opened fully.
constexpr int color_sample_label = 0x0166, color_red_label = 0x0167, color_green_label = 0x0168,
              color_blue_label = 0x0169;
constexpr std::array<int, 9> right_half{color_sample_label, color_sample, color_red_label, color_red,
                                        color_green_label, color_green, color_blue_label, color_blue,
                                        color_add_custom};
// The order red, green, blue must match the arrays in show_values and read_values, which use the
// same index.
constexpr std::array<int, 3> value_edits{color_red, color_green, color_blue};

// One open chooser.
struct chooser {
    // The caller's block, not owned; after the start it is written only on OK.
    CHOOSECOLOR* cc = nullptr;
    COLORREF current = 0;
    // A working copy, so that Cancel leaves the caller's custom colours as they were.
    std::array<COLORREF, color_custom_count> custom{};
    int selected = 0;     // the swatch framed as showing the current colour, 0 for none
    int custom_slot = 0;  // the custom swatch "Add to Custom Colors" fills next
    // True while show_values fills the boxes, so the resulting EN_CHANGE is not taken for typing.
    bool setting_values = false;
};

// Holds plain pointers to choosers owned by choose_color; an entry must be gone before that call
// returns.
std::map<HWND, chooser*>& open_choosers() {
    static std::map<HWND, chooser*> m;
    return m;
}

bool is_basic(int id) { return id >= color_basic_first && id < color_basic_first + color_basic_count; }
bool is_custom(int id) { return id >= color_custom_first && id < color_custom_first + color_custom_count; }

COLORREF swatch_color(const chooser& c, int id) {
    if (is_basic(id)) return basic_color(id - color_basic_first);
    if (is_custom(id)) return c.custom[id - color_custom_first];
    // Reached for an id outside both swatch ranges.
    return c.current;
}

// The first swatch that shows the colour, 0 when none does.
int swatch_of(const chooser& c, COLORREF color) {
    // Basic swatches are searched first, so white picks the first grey although unset custom slots
    // are white too.
    for (int i = 0; i < color_basic_count; ++i)
        if (basic_color(i) == color) return color_basic_first + i;
    for (int i = 0; i < color_custom_count; ++i)
        if (c.custom[i] == color) return color_custom_first + i;
    return 0;
}

// A grid of swatches, one tab stop for the whole group (arrows move within it).
void add_swatches(dialog_template& t, int first_id, int count, int y) {
    for (int i = 0; i < count; ++i) {
        DWORD style = BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0);
        // Swatch 9, for example, falls in column 1 of row 1, at x = 6 + 17 = 23 and one cell
        // height below y.
        t.controls.push_back(dlg::control("", first_id + i, "BUTTON", style, 6 + (i % columns) * cell_cx,
                                          y + (i / columns) * cell_cy, swatch_cx, swatch_cy));
    }
}

dialog_template make_template() {
    dialog_template t;
    t.name = "CHOOSE_COLOR";
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 16;
    t.y = 16;
    t.cx = narrow_cx;
    t.cy = dialog_cy;
    t.controls.push_back(dlg::ltext("&Basic Colors:", -1, 6, 4, 136, 9));
    add_swatches(t, color_basic_first, color_basic_count, basic_y);
    t.controls.push_back(dlg::ltext("&Custom Colors:", -1, 6, custom_y - 11, 136, 9));
    add_swatches(t, color_custom_first, color_custom_count, custom_y);
    t.controls.push_back(dlg::push_button("&Define Custom Colors >>", color_define_custom, 6, 132, 136, 14));
    t.controls.push_back(dlg::def_push_button("OK", IDOK, 6, 150, 44, 14));
    t.controls.push_back(dlg::push_button("Cancel", IDCANCEL, 56, 150, 44, 14));

    std::vector<control_template> right{
        dlg::ltext("Color", color_sample_label, right_x, 4, 60, 9),
        dlg::control("", color_sample, "BUTTON", BS_OWNERDRAW, right_x, 15, 60, 40),
        dlg::rtext("&Red:", color_red_label, right_x, 62, 30, 9),
        dlg::edit_text(color_red, right_x + 34, 60, 28, 12),
        dlg::rtext("&Green:", color_green_label, right_x, 78, 30, 9),
        dlg::edit_text(color_green, right_x + 34, 76, 28, 12),
        dlg::rtext("&Blue:", color_blue_label, right_x, 94, 30, 9),
        dlg::edit_text(color_blue, right_x + 34, 92, 28, 12),
        dlg::push_button("&Add to Custom Colors", color_add_custom, right_x, 132, 108, 14),
    };
    for (control_template& c : right) {
        // The controls exist from the start but hidden, so opening fully only has to show them,
        // and the value boxes can be filled before that.
        c.visible = false;
        t.controls.push_back(c);
    }
    return t;
}

void repaint(HWND dlg, int id) {
    // Id 0 stands for no swatch, so callers can pass the old selection without checking it.
    if (id) invalidate_rect(get_dlg_item(dlg, id), nullptr, TRUE);
}

// The value boxes show the current colour.
void show_values(HWND dlg, chooser& c) {
    // Without the flag, read_values would run after the first box, mix the new red with the old
    // green and blue, and drop the selection that select_swatch has just made.
    c.setting_values = true;
    const int values[] = {GetRValue(c.current), GetGValue(c.current), GetBValue(c.current)};
    for (std::size_t i = 0; i < value_edits.size(); ++i)
        set_dlg_item_int(dlg, value_edits[i], static_cast<UINT>(values[i]), FALSE);
    c.setting_values = false;
}

// The current colour from what is typed in the value boxes (out of range is 255, not a number 0).
void read_values(HWND dlg, chooser& c) {
    int v[3];
    for (std::size_t i = 0; i < value_edits.size(); ++i) {
        BOOL ok = FALSE;
        UINT n = get_dlg_item_int(dlg, value_edits[i], &ok, FALSE);
        // Typing 300 gives 255, and an empty box gives 0.
        v[i] = ok ? std::min<int>(n, 255) : 0;
    }
    c.current = RGB(v[0], v[1], v[2]);
    // A typed colour belongs to no swatch, so the selection is cleared; exchange returns the old
    // id, whose frame then gets painted away.
    repaint(dlg, std::exchange(c.selected, 0));
    repaint(dlg, color_sample);
}

void select_swatch(HWND dlg, chooser& c, int id) {
    // The old swatch is invalidated while its id is still known; the new one follows once the
    // state is complete.
    repaint(dlg, std::exchange(c.selected, id));
    c.current = swatch_color(c, id);
    // Clicking a custom swatch also makes it the one that the next "Add to Custom Colors"
    // overwrites.
    if (is_custom(id)) c.custom_slot = id - color_custom_first;
    show_values(dlg, c);
    repaint(dlg, id);
    repaint(dlg, color_sample);
}

void add_custom(HWND dlg, chooser& c) {
    c.custom[c.custom_slot] = c.current;
    // The filled slot becomes the selected swatch, so both the old and the new one need
    // repainting.
    repaint(dlg, std::exchange(c.selected, color_custom_first + c.custom_slot));
    repaint(dlg, c.selected);
    // Moves on so that repeated adds fill successive slots, and returns to the first after the
    // last.
    c.custom_slot = (c.custom_slot + 1) % color_custom_count;
}

// Shows the right half and widens the dialog to hold it.
void open_fully(HWND dlg) {
    for (int id : right_half) show_window(get_dlg_item(dlg, id), SW_SHOW);
    // Only the difference of 120 dialog units is converted to pixels and added to the window's
    // width, so borders and caption need no accounting.
    RECT extra{0, 0, full_cx - narrow_cx, 0};
    map_dialog_rect(dlg, &extra);
    RECT r;
    get_window_rect(dlg, &r);
    move_window(dlg, r.left, r.top, r.right - r.left + extra.right, r.bottom - r.top, TRUE);
    // There is nothing more to open, and a second press would widen the dialog again.
    enable_window(get_dlg_item(dlg, color_define_custom), FALSE);
}

void fill(HDC dc, RECT r, COLORREF color) {
    HBRUSH b = create_solid_brush(color);
    fill_rect(dc, &r, b);
    // The brush belongs to this call and would leak if it were not deleted; stock brushes
    // elsewhere are not deleted.
    delete_object(b);
}

// A swatch: its colour in a grey frame, two black frames around it when it is
// the selected one, a highlight frame when it has the focus.
void draw_swatch(const chooser& c, const DRAWITEMSTRUCT& d) {
    RECT r = d.rcItem;
    HBRUSH black = static_cast<HBRUSH>(get_stock_object(BLACK_BRUSH));
    if (static_cast<int>(d.CtlID) == c.selected) {
        frame_rect(d.hDC, &r, black);
        inflate_rect(&r, -1, -1);
        frame_rect(d.hDC, &r, black);
        inflate_rect(&r, -1, -1);
    } else {
        if (d.itemState & ODS_FOCUS) frame_rect(d.hDC, &r, sys_color_brush(COLOR_HIGHLIGHT));
        // Takes the same two pixels off each side as the two black frames do, so the coloured area
        // keeps its size when the selection changes.
        inflate_rect(&r, -2, -2);
    }
    frame_rect(d.hDC, &r, static_cast<HBRUSH>(get_stock_object(GRAY_BRUSH)));
    inflate_rect(&r, -1, -1);
    fill(d.hDC, r, swatch_color(c, static_cast<int>(d.CtlID)));
}

void draw_sample(const chooser& c, const DRAWITEMSTRUCT& d) {
    RECT r = d.rcItem;
    frame_rect(d.hDC, &r, static_cast<HBRUSH>(get_stock_object(BLACK_BRUSH)));
    inflate_rect(&r, -1, -1);
    fill(d.hDC, r, c.current);
}

BOOL init_chooser(HWND dlg, chooser* c) {
    // Registered first, because the calls below can send messages back to chooser_proc, which
    // ignores a dialog it cannot find here.
    open_choosers()[dlg] = c;
    c->selected = swatch_of(*c, c->current);
    // Starts at the custom swatch that shows the initial colour, if that is the selected one, and
    // otherwise at the first slot.
    c->custom_slot = is_custom(c->selected) ? c->selected - color_custom_first : 0;
    show_values(dlg, *c);
    if (c->cc->Flags & CC_FULLOPEN) open_fully(dlg);
    if (c->cc->Flags & CC_PREVENTFULLOPEN) enable_window(get_dlg_item(dlg, color_define_custom), FALSE);
    // Started last, so a scripted answer meets a dialog that already shows its initial colour.
    color_dialog_script().start(dlg);
    return TRUE;
}

void on_command(HWND dlg, chooser& c, int id, WORD code) {
    // Handled before the clicks, since the value boxes report every change of text with this code.
    if (code == EN_CHANGE) {
        if (!c.setting_values) read_values(dlg, c);
        return;
    }
    if (code != BN_CLICKED) return;
    if (is_basic(id) || is_custom(id)) select_swatch(dlg, c, id);
    else if (id == color_add_custom) add_custom(dlg, c);
    else if (id == color_define_custom) {
        open_fully(dlg);
        // Puts the focus on an enabled control, as open_fully has just disabled the button that
        // was pressed.
        set_focus(get_dlg_item(dlg, color_red));
    } else if (id == IDOK) {
        // Written before the dialog ends, because choose_color reads rgbResult for the journal
        // once the dialog returns.
        c.cc->rgbResult = c.current;
        if (c.cc->lpCustColors) std::copy(c.custom.begin(), c.custom.end(), c.cc->lpCustColors);
        end_dialog(dlg, TRUE);
    } else if (id == IDCANCEL) {
        end_dialog(dlg, FALSE);
    }
}

BOOL chooser_proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) return init_chooser(dlg, reinterpret_cast<chooser*>(lParam));
    auto it = open_choosers().find(dlg);
    // Messages that arrive before WM_INITDIALOG or after WM_DESTROY have no chooser and get
    // default handling.
    if (it == open_choosers().end()) return FALSE;
    chooser& c = *it->second;
    switch (msg) {
    // The control id fills wParam, and the notification code is the high word of lParam.
    case WM_COMMAND: on_command(dlg, c, wParam, HIWORD(lParam)); return TRUE;
    case WM_DRAWITEM: {
        const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (static_cast<int>(d.CtlID) == color_sample) draw_sample(c, d);
        else draw_swatch(c, d);
        return TRUE;
    }
    // Drops the pointer before the chooser on choose_color's stack goes away; FALSE leaves the
    // default handling in place.
    case WM_DESTROY: open_choosers().erase(dlg); return FALSE;
    default: return FALSE;
    }
}

std::string color_text(COLORREF color) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return buf;
}

// The colour typed into the value boxes, as a person gives it, then OK.
void type_color(HWND dlg, COLORREF color) {
    // Visible boxes mean the dialog is already fully open, when the button is disabled and not
    // needed.
    if (!is_window_visible(get_dlg_item(dlg, color_red))) press_dialog_button(dlg, color_define_custom);
    // setting_values is false here, so each change notification goes through read_values, and
    // current holds the whole colour once the third box is set.
    set_dlg_item_int(dlg, color_red, static_cast<UINT>(GetRValue(color)), FALSE);
    set_dlg_item_int(dlg, color_green, static_cast<UINT>(GetGValue(color)), FALSE);
    set_dlg_item_int(dlg, color_blue, static_cast<UINT>(GetBValue(color)), FALSE);
    press_dialog_button(dlg, IDOK);
}

}  // namespace

// Eight hues across (red, orange, yellow, green, cyan, blue, violet, magenta),
// from pale to dark down the rows, and a row of greys from white to black.
COLORREF basic_color(int index) {
    // Built once, at the first call, and shared by every later lookup.
    static const std::array<COLORREF, color_basic_count> table = [] {
        std::array<COLORREF, color_basic_count> t{};
        const int hues[columns] = {0, 30, 60, 120, 180, 240, 270, 300};
        const int shades[5][2] = {{96, 255}, {255, 255}, {255, 192}, {255, 128}, {255, 64}};  // saturation, value
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < columns; ++col) {
                QColor q = QColor::fromHsv(hues[col], shades[row][0], shades[row][1]);
                t[row * columns + col] = RGB(q.red(), q.green(), q.blue());
            }
        for (int col = 0; col < columns; ++col) {
            // Seven equal steps from white to black: column 1 gives 255 - 36 = 219, and column 7
            // gives 0.
            int grey = 255 - col * 255 / (columns - 1);
            t[5 * columns + col] = RGB(grey, grey, grey);
        }
        return t;
    }();
    // An index outside the table gives 0, which is black.
    return index >= 0 && index < color_basic_count ? table[index] : 0;
}

void script_color_answer(COLORREF color, DWORD after_ms) {
    // The colour is captured by value because the answer runs later, after this call has returned.
    color_dialog_script().add([color](HWND dlg) { type_color(dlg, color); }, after_ms);
}

void script_color_cancel(DWORD after_ms) {
    color_dialog_script().add([](HWND dlg) { press_dialog_button(dlg, IDCANCEL); }, after_ms);
}

}  // namespace win::detail

namespace win {

BOOL choose_color(CHOOSECOLOR* cc) {
    if (!cc) return FALSE;
    detail::chooser c;
    c.cc = cc;
    // rgbResult counts as input only with CC_RGBINIT; otherwise the dialog starts at black.
    c.current = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0);
    // Slots are white unless the caller supplies an array, which must then hold color_custom_count
    // entries for reading and for writing back on OK.
    c.custom.fill(RGB(255, 255, 255));
    if (cc->lpCustColors) std::copy(cc->lpCustColors, cc->lpCustColors + detail::color_custom_count, c.custom.begin());
    // A handle that is no longer a window is replaced by no owner.
    HWND owner = is_window(cc->hwndOwner) ? cc->hwndOwner : 0;
    // Passing the address of a local works because this call returns only after the dialog has
    // closed.
    int result = dialog_box_indirect_param(0, detail::make_template(), owner, detail::chooser_proc,
                                           reinterpret_cast<LPARAM>(&c));
    // Only TRUE counts as a choice, so any other result, such as a failure code, is treated like
    // Cancel.
    BOOL chosen = result == TRUE ? TRUE : FALSE;
    // Cancelled dialogs are recorded too, with an empty colour text.
    journal::record("common_dialog", {"color", detail::caption, std::to_string(chosen),
                                      chosen ? detail::color_text(cc->rgbResult) : ""});
    return chosen;
}

}  // namespace win
