// The microphone speaker picture: the auditorium's speakers by their labels,
// five along the screen and four down each side, with sound-wave arcs from
// those that carry the microphone.
#include <cstring>
#include <vector>

#include "devlink/devlink.h"
#include "devlink/draw/gdi_tools.h"

using namespace win;
using namespace devlink::draw;

namespace {

enum speaker_bits : unsigned { L = 1, LC = 2, C = 4, RC = 8, R = 16, SL = 32, SR = 64 };
constexpr unsigned screen_speakers = L | LC | C | RC | R;

// The speakers that carry the microphone, by microphone type 0..4.
unsigned active_speakers(int type) {
    static constexpr unsigned by_type[] = {SL | SR, L | R, C, screen_speakers, screen_speakers | SL | SR};
    return type >= 0 && type < 5 ? by_type[type] : 0;
}

struct speaker {
    unsigned bit;
    const char* label;
    POINT label_at;
    POINT centre;         // of its arcs
    double first_angle;   // degrees, y growing downward
    double step;          // degrees between the arc's points
};

// In the picture's own coordinates: W x H, character cells of the DC's font.
std::vector<speaker> auditorium(int width, int height, const TEXTMETRIC& tm) {
    std::vector<speaker> all;
    static constexpr struct {
        unsigned bit;
        const char* label;
    } screen[] = {{L, "L"}, {LC, "LC"}, {C, "C"}, {RC, "RC"}, {R, "R"}};
    int one = tm.tmAveCharWidth;
    for (int k = 1; k <= 5; ++k) {
        int x = k * width / 6;
        const char* label = screen[k - 1].label;
        int shift = std::strlen(label) == 1 ? one / 2 : one;
        all.push_back({screen[k - 1].bit, label, {x - shift, 12}, {x, 32}, 45, 2.25});
    }
    for (int row = 2; row <= 5; ++row) {
        int y = row * height / 7;
        all.push_back({SL, "SL", {width / 11 - one, y}, {width / 12 + 10, y + tm.tmHeight / 2}, 45, -2.25});
        int right_x = 10 * width / 11 - one;
        all.push_back({SR, "SR", {right_x, y}, {right_x, y + tm.tmHeight / 2}, 135, 2.25});
    }
    return all;
}

// Arcs of radius 0, 10, ... 10 * count, 40 points each.
void draw_arcs(HDC dc, const speaker& s, int count) {
    for (int a = 0; a <= count; ++a) {
        POINT points[40];
        for (int i = 0; i < 40; ++i)
            points[i] = on_circle(s.centre.x, s.centre.y, 10.0 * a, -(s.first_angle + s.step * i));
        polyline(dc, points, 40);
    }
}

}  // namespace

void DRAW_MICROPHONE_SPEAKER(std::int16_t type, std::uint16_t hdc, const RECT* rect, std::int16_t highlight,
                             const std::int16_t* arcs) {
    kept_state keep(hdc);
    int width = rect->right - rect->left, height = rect->bottom - rect->top;
    clip_to(hdc, rect->left, rect->top, rect->right, rect->bottom);
    set_map_mode(hdc, MM_ANISOTROPIC);
    set_window_ext(hdc, width, height);
    set_viewport_ext(hdc, width, height);
    set_viewport_org(hdc, rect->left, rect->top);
    TEXTMETRIC tm;
    get_text_metrics(hdc, &tm);
    unsigned active = active_speakers(type);
    set_bk_mode(hdc, TRANSPARENT);
    selected arc_pen(hdc, pen(1, yellow));
    for (const speaker& s : auditorium(width, height, tm)) {
        bool carries = active & s.bit;
        COLORREF colour = carries ? (highlight ? red : yellow) : white;
        text_at(hdc, s.label_at.x, s.label_at.y, s.label, TA_LEFT | TA_TOP, colour);
        if (carries) draw_arcs(hdc, s, arcs ? *arcs : 0);
    }
}
