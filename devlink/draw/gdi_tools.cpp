// The shared drawing helpers of the library.
#include "devlink/draw/gdi_tools.h"

#include "devlink/draw/artwork.h"
#include "platform/user/window.h"

using namespace win;

namespace devlink::draw {
namespace {

// The client-area DC of a dialog's control and the control's client size;
// dc() is 0 when the dialog has no such control.
class control_dc {
public:
    control_dc(HWND dialog, int id);
    ~control_dc();
    control_dc(const control_dc&) = delete;
    control_dc& operator=(const control_dc&) = delete;

    HDC dc() const { return dc_; }
    const RECT& client() const { return client_; }

private:
    HWND control_;
    HDC dc_ = 0;
    // Filled only when the control exists, so dc() has to be tested before client() is read.
    RECT client_;
};

control_dc::control_dc(HWND dialog, int id) : control_(get_dlg_item(dialog, id)) {
    if (!control_) return;  // get_dc(0) would be the whole screen
    dc_ = get_dc(control_);
    get_client_rect(control_, &client_);
}

control_dc::~control_dc() {
    if (dc_) release_dc(control_, dc_);
}

}  // namespace

// The initialisers run in the order the members are declared, and first_ comes last because it
// needs both the DC and the bitmap. If the size query fails, width and height stay 0 and area() is
// empty.
bitmap_dc::bitmap_dc(HDC like, const char* bitmap_name)
    : dc_(create_compatible_dc(like)), bitmap_(load_library_bitmap(bitmap_name)), first_(select_object(dc_, bitmap_)) {
    BITMAP info;
    if (get_object(bitmap_, sizeof info, &info)) {
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

bitmap_dc::~bitmap_dc() {
    // A bitmap can't be deleted while it is selected, so the DC's first bitmap goes back in before
    // anything is freed.
    select_object(dc_, first_);
    delete_dc(dc_);
    delete_object(bitmap_);
}

void draw_into_control(HWND dialog, int id, const char* bitmap_name, fit how,
                       const std::function<void(HDC, const RECT&)>& draw) {
    control_dc target(dialog, id);
    // Without the control the callback never runs, so results it would hand back, such as the
    // headphone panel's source boxes, stay as they were.
    if (!target.dc()) return;
    bitmap_dc picture(target.dc(), bitmap_name);
    draw(picture.dc(), picture.area());
    // A client rectangle starts at 0,0, so its right and bottom serve as width and height.
    if (how == fit::stretch)
        stretch_blt(target.dc(), 0, 0, target.client().right, target.client().bottom, picture.dc(), 0, 0,
                    picture.width(), picture.height(), SRCCOPY);
    else
        bit_blt(target.dc(), 0, 0, picture.width(), picture.height(), picture.dc(), 0, 0, SRCCOPY);
}

HPEN pen(int width, COLORREF colour) { return create_pen(PS_SOLID, width, colour); }
HBRUSH brush(COLORREF colour) { return create_solid_brush(colour); }
HBRUSH hollow_brush() { return get_stock_object(HOLLOW_BRUSH); }

HFONT point_font(HDC dc, int points) {
    // Adding 36, half of 72, rounds to the nearest pixel: 8 points at 96 dpi give (768 + 36) / 72
    // = 11. The negative sign asks for character height rather than cell height.
    int height = -(points * get_device_caps(dc, LOGPIXELSY) + 36) / 72;
    return create_font(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

void line(HDC dc, int x1, int y1, int x2, int y2) {
    move_to(dc, x1, y1);
    line_to(dc, x2, y2);
}

void text_at(HDC dc, int x, int y, std::string_view text, UINT align, COLORREF colour) {
    set_text_align(dc, align);
    set_text_color(dc, colour);
    text_out(dc, x, y, text.data(), static_cast<int>(text.size()));
}

void clip_to(HDC dc, int left, int top, int right, int bottom) {
    HRGN region = create_rect_rgn(left, top, right, bottom);
    // The DC takes a copy of the region, so the region can be deleted at once. The new clip
    // replaces the previous one.
    select_clip_rgn(dc, region);
    delete_object(region);
}

}  // namespace devlink::draw
