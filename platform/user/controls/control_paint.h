// Drawing shared by the built-in controls: the paint session that asks the
// parent for colours, a DC for measuring text, and the pieces of the
// grey-faced look (bevels, arrows, focus rectangles, check marks, scroll bars).
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/paint.h"

namespace win::detail {

// WM_SETFONT's font, else the system font.
HFONT control_font(HWND hwnd);

// One WM_PAINT of a control: begin_paint, the control's font, the colours its
// parent gives for the kind (text and background set on the DC, brush kept),
// and grey text when the control is disabled. A part of another control (a
// combo box's drop-down list) asks on behalf of that control.
// Made with draw_now, it draws at once through a DC of the window instead (a
// scroll bar the program moves), and the update region stays as it is, so a
// paint still due (after the parent's own) draws the control again.
struct draw_now_t {};
inline constexpr draw_now_t draw_now{};

class control_paint {
public:
    control_paint(HWND hwnd, std::optional<WORD> ctlcolor_kind, HWND colors_for = 0);
    control_paint(HWND hwnd, draw_now_t, std::optional<WORD> ctlcolor_kind);
    ~control_paint();
    control_paint(const control_paint&) = delete;
    control_paint& operator=(const control_paint&) = delete;

    HDC hdc() const { return ps_.hdc; }
    HBRUSH brush() const { return brush_; }
    const RECT& client() const { return client_; }
    bool enabled() const { return enabled_; }

private:
    void prepare(std::optional<WORD> ctlcolor_kind, HWND colors_for);

    HWND hwnd_;
    bool now_ = false;
    PAINTSTRUCT ps_;
    HBRUSH brush_ = 0;
    RECT client_;
    HGDIOBJ old_font_ = 0;
    bool enabled_ = true;
};

// A memory DC with a control's font, for measuring text outside painting.
class measure_dc {
public:
    explicit measure_dc(HWND hwnd);
    ~measure_dc();
    measure_dc(const measure_dc&) = delete;
    measure_dc& operator=(const measure_dc&) = delete;

    HDC hdc() const { return hdc_; }
    int width(const std::string& s, std::size_t from = 0, std::size_t count = std::string::npos) const;
    int line_height() const;

private:
    HDC hdc_;
    HGDIOBJ old_font_;
};

// Height of a line of text in the DC's font.
int text_height(HDC hdc);

void fill_sys(HDC hdc, const RECT& r, int color_index);
void frame_sys(HDC hdc, const RECT& r, int color_index);
// A raised face with the Windows 3.1 bevel, or pushed in.
void draw_face(HDC hdc, const RECT& r, bool pushed, int depth = 1);
// The dotted rectangle around what has the focus.
void draw_focus_rect(HDC hdc, const RECT& r);

enum class arrow_dir { up, down, left, right };
// A solid triangle centred in r: black, or grey when disabled.
void draw_arrow(HDC hdc, const RECT& r, arrow_dir dir, bool enabled);
// The mark of a check box: a cross for checked, grey for indeterminate.
void draw_check_mark(HDC hdc, const RECT& box, int check);
// A filled disc inside r (radio buttons).
void draw_disc(HDC hdc, const RECT& r, COLORREF color);

// A whole scroll bar: arrows, shaft (with the given brush) and thumb.
void paint_scroll(HDC hdc, const scroll_layout& l, HBRUSH shaft, UINT disabled_arrows, bool enabled, bool focus);

}  // namespace win::detail
