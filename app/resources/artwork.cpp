// The program's pictures: the icon "ZVRPgmIcon" (a loudspeaker sending sound
// waves, over three equaliser bars) and the black fields that the displays
// draw over, at the sizes the displays expect. Each is drawn with the GDI into
// a memory bitmap and handed to the module as its resource.
#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

constexpr int icon_size = 32;
constexpr int icon_corner = 10;  // the diameter of the rounded corners

// A memory DC holding a bitmap of its own, for the time of one drawing.
class canvas {
public:
    canvas(int width, int height, bool monochrome) : dc_(create_compatible_dc(0)) {
        HDC like = monochrome ? dc_ : get_dc(0);  // a new memory DC holds a monochrome bitmap
        bitmap_ = create_compatible_bitmap(like, width, height);
        if (!monochrome) release_dc(0, like);
        first_ = select_object(dc_, bitmap_);
    }
    ~canvas() {
        select_object(dc_, first_);
        delete_dc(dc_);
        delete_object(bitmap_);
    }
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }

private:
    HDC dc_;
    HBITMAP bitmap_ = 0;
    HGDIOBJ first_ = 0;
};

// Selects a pen and a brush into a DC for one drawing step, and deletes
// them afterwards; a stock object stands for "none".
class drawing_tools {
public:
    drawing_tools(HDC dc, HPEN pen, HBRUSH brush)
        : dc_(dc), pen_(pen), brush_(brush), old_pen_(select_object(dc, pen)), old_brush_(select_object(dc, brush)) {}
    ~drawing_tools() {
        select_object(dc_, old_pen_);
        select_object(dc_, old_brush_);
        delete_object(pen_);  // stock objects stay
        delete_object(brush_);
    }
    drawing_tools(const drawing_tools&) = delete;
    drawing_tools& operator=(const drawing_tools&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ old_pen_, old_brush_;
};

HPEN no_pen() { return get_stock_object(NULL_PEN); }
HBRUSH no_brush() { return get_stock_object(NULL_BRUSH); }

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    RECT r{left, top, right, bottom};
    HBRUSH brush = create_solid_brush(colour);
    fill_rect(dc, &r, brush);
    delete_object(brush);
}

void draw_face(HDC dc) {
    drawing_tools tools(dc, create_pen(PS_SOLID, 1, RGB(0, 0, 0)), create_solid_brush(RGB(20, 40, 110)));
    round_rect(dc, 0, 0, icon_size, icon_size, icon_corner, icon_corner);
}

void draw_speaker(HDC dc) {
    fill(dc, 5, 10, 10, 18, RGB(255, 255, 255));
    drawing_tools tools(dc, no_pen(), create_solid_brush(RGB(255, 255, 255)));
    static constexpr POINT cone[] = {{10, 10}, {16, 5}, {16, 23}, {10, 18}};
    polygon(dc, cone, 4);
}

// Three quarter circles round the cone's mouth, opening to the right.
void draw_waves(HDC dc) {
    drawing_tools tools(dc, create_pen(PS_SOLID, 2, RGB(255, 220, 0)), no_brush());
    constexpr int cx = 16, cy = 14;
    for (int i = 0; i < 3; ++i) {
        int r = 4 + 4 * i;
        arc(dc, cx - r, cy - r, cx + r, cy + r, cx + r, cy + r, cx + r, cy - r);
    }
}

void draw_equaliser_bars(HDC dc) {
    static constexpr int heights[] = {3, 5, 2};
    for (int i = 0; i < 3; ++i) fill(dc, 6 + 8 * i, 29 - heights[i], 11 + 8 * i, 29, RGB(0, 200, 120));
}

// The icon's outline: black inside the rounded field, white (see-through) outside it.
void draw_icon_mask(HDC dc) {
    fill(dc, 0, 0, icon_size, icon_size, RGB(255, 255, 255));
    drawing_tools tools(dc, get_stock_object(BLACK_PEN), get_stock_object(BLACK_BRUSH));
    round_rect(dc, 0, 0, icon_size, icon_size, icon_corner, icon_corner);
}

void register_program_icon(HINSTANCE module) {
    canvas picture(icon_size, icon_size, false);
    canvas mask(icon_size, icon_size, true);
    fill(picture.dc(), 0, 0, icon_size, icon_size, RGB(0, 0, 0));
    draw_face(picture.dc());
    draw_speaker(picture.dc());
    draw_waves(picture.dc());
    draw_equaliser_bars(picture.dc());
    draw_icon_mask(mask.dc());
    register_icon(module, resource_name::program_icon, picture.bitmap(), mask.bitmap());
}

void register_black_field(HINSTANCE module, const char* name, int width, int height) {
    canvas field(width, height, false);
    pat_blt(field.dc(), 0, 0, width, height, BLACKNESS);
    register_bitmap(module, name, field.bitmap());
}

}  // namespace

void register_artwork(HINSTANCE module) {
    register_program_icon(module);
    struct field {
        const char* name;
        int width, height;
    };
    static constexpr field fields[] = {
        {resource_name::black_bitmap, 640, 480},         // full redraws and the level meters
        {resource_name::black_oscope_bitmap, 362, 259},  // repaint of a stopped oscilloscope
        {resource_name::black_rta_bitmap, 452, 266},     // quick repaint of the analyser
        {resource_name::black_mic_speaker_bitmap, 320, 240},
    };
    for (const field& f : fields) register_black_field(module, f.name, f.width, f.height);
}
