// The library's bitmaps: the two error meter faces, the film strip behind the
// DCM/ACM indicator, the headphone panel's black field, the headphone symbol
// and the monitor knob's face. Each is drawn once into a memory bitmap and
// handed to the DEVLINK module as its resource.
#include "devlink/draw/artwork.h"

#include "devlink/draw/gdi_tools.h"
#include "devlink/frame/link_state.h"
#include "platform/user/resources.h"

using namespace win;

namespace devlink::draw {
namespace {

constexpr COLORREF olive = RGB(128, 128, 0), light_grey = RGB(192, 192, 192), dark_grey = RGB(64, 64, 64);

// A black colour bitmap in a memory DC of its own, registered as a resource
// of the library when the drawing on it is done.
class picture {
public:
    picture(const char* name, int width, int height) : name_(name), dc_(create_compatible_dc(0)) {
        HDC screen = get_dc(0);
        bitmap_ = create_compatible_bitmap(screen, width, height);
        release_dc(0, screen);
        first_ = select_object(dc_, bitmap_);
        pat_blt(dc_, 0, 0, width, height, BLACKNESS);
    }
    ~picture() {
        select_object(dc_, first_);
        register_bitmap(devlink::instance(), name_, bitmap_);
        delete_dc(dc_);
        delete_object(bitmap_);
    }
    picture(const picture&) = delete;
    picture& operator=(const picture&) = delete;

    HDC dc() const { return dc_; }

private:
    const char* name_;
    HDC dc_;
    HBITMAP bitmap_ = 0;
    HGDIOBJ first_ = 0;
};

void outline(HDC dc, int left, int top, int right, int bottom, int width, COLORREF colour, COLORREF fill) {
    selected p(dc, pen(width, colour));
    selected b(dc, fill == CLR_INVALID ? hollow_brush() : brush(fill));
    rectangle(dc, left, top, right, bottom);
}

void draw_error_meter_face(HDC dc, int width, int height) {
    outline(dc, 0, 0, width, height, 2, grey, CLR_INVALID);
    selected p(dc, pen(1, white));
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 11; ++r) {
            int y = (94 - 8 * r) * height / 100;
            line(dc, (23 + 35 * c) * width / 100, y, (43 + 35 * c) * width / 100, y);
        }
}

void draw_arrow_left(HDC dc, int from_x, int to_x, int y) {
    selected p(dc, pen(2, white));
    line(dc, from_x, y, to_x, y);
    line(dc, to_x, y, to_x + 8, y - 5);
    line(dc, to_x, y, to_x + 8, y + 5);
}

// A strip of film running left, its picture side on top and its sound side
// below, with the five error-correction blocks between them.
void draw_film_strip(HDC dc) {
    constexpr int width = 477, strip_top = 40, strip_bottom = 140;
    draw_arrow_left(dc, 110, 20, 14);
    selected font(dc, point_font(dc, 8));
    set_bk_mode(dc, TRANSPARENT);
    text_at(dc, 118, 6, "Film Motion", TA_LEFT | TA_TOP, white);
    outline(dc, 0, strip_top, width, strip_bottom, 1, light_grey, light_grey);
    for (int x = 6; x + 10 < width; x += 24) {
        outline(dc, x, strip_top + 4, x + 10, strip_top + 10, 1, black, black);
        outline(dc, x, strip_bottom - 10, x + 10, strip_bottom - 4, 1, black, black);
    }
    {
        selected track(dc, pen(1, dark_grey));
        line(dc, 0, 59, width, 59);
        line(dc, 0, 114, width, 114);
    }
    text_at(dc, 10, 62, "Picture Side (P-Side)", TA_LEFT | TA_TOP, black);
    text_at(dc, 10, 98, "Sound Side (S-side)", TA_LEFT | TA_TOP, black);
    for (int i = 0; i < 5; ++i) {
        int left = 20 + 73 * i;
        outline(dc, left, 79, left + 66, 96, 1, black, white);
        text_at(dc, left + 33, 81, "ECC Block", TA_CENTER | TA_TOP, black);
    }
}

void draw_headphone_symbol(HDC dc) {
    {
        selected band(dc, pen(6, light_grey));
        arc(dc, 15, 10, 85, 80, 85, 45, 15, 45);
    }
    outline(dc, 8, 45, 28, 82, 1, white, grey);
    outline(dc, 72, 45, 92, 82, 1, white, grey);
}

// The knob's dial: six marks where its pointer stops (the drawing's
// centre is 55 pixels above the bottom).
void draw_knob_face(HDC dc) {
    constexpr int cx = 50, cy = 45;
    {
        selected p(dc, pen(1, grey));
        selected b(dc, brush(dark_grey));
        ellipse(dc, cx - 30, cy - 30, cx + 30, cy + 30);
    }
    selected p(dc, pen(2, white));
    for (int position = 0; position < 6; ++position) {
        POINT inner = on_circle(cx, cy, 32, 165 - 30 * position), outer = on_circle(cx, cy, 38, 165 - 30 * position);
        line(dc, inner.x, inner.y, outer.x, outer.y);
    }
}

void register_artwork() {
    {
        picture p(bitmap_name::error_meter, 139, 213);
        draw_error_meter_face(p.dc(), 139, 213);
    }
    {
        picture p(bitmap_name::non_priv_error_meter, 139, 213);
        outline(p.dc(), 0, 0, 139, 213, 2, olive, CLR_INVALID);
    }
    {
        picture p(bitmap_name::error_dcm_acm, 477, 178);
        draw_film_strip(p.dc());
    }
    { picture p(bitmap_name::large_black, 480, 320); }
    { picture p(bitmap_name::black_xy, 300, 300); }
    { picture p(bitmap_name::black_rta, 452, 266); }
    {
        picture p(bitmap_name::headphone_symbol, 100, 90);
        draw_headphone_symbol(p.dc());
    }
    {
        picture p(bitmap_name::monitor_position, 100, 100);
        draw_knob_face(p.dc());
    }
}

}  // namespace

HBITMAP load_library_bitmap(const char* name) {
    static const bool registered = (register_artwork(), true);
    (void)registered;
    return load_bitmap(devlink::instance(), name);
}

}  // namespace devlink::draw
