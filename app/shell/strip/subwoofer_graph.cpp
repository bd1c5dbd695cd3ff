// The parametric equaliser's response graph: its geometry, its drawing, and
// the painting of the graph panel through a memory bitmap, so that the panel
// changes in one copy and never shows a half-drawn graph.
#include "app/shell/strip/subwoofer_graph.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "app/shell/strip/subwoofer.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace {

// The plot area inside the frame, in graph units.
constexpr double plot_left = 100, plot_right = 952, plot_top = 75, plot_bottom = 775;
constexpr double band_line_end = 950;  // where each band's line comes back to 0 dB

// Three decades take 849 units, which puts 1000 Hz at 949, just inside plot_right.
constexpr double pixels_per_decade = 283;
// The 200 tenths from -10 to +10 dB take 700 units, exactly the height from plot_top to
// plot_bottom; change these three together.
constexpr double units_per_tenth_db = 3.5;

constexpr win::COLORREF white = win::RGB(255, 255, 255);
constexpr win::COLORREF black = win::RGB(0, 0, 0);
constexpr win::COLORREF grey = win::RGB(128, 128, 128);
constexpr win::COLORREF yellow = win::RGB(255, 255, 0);
// Bands 1, 2 and 3, as their bars are coloured.
constexpr win::COLORREF band_colours[peq_band_count] = {win::RGB(0, 255, 0), win::RGB(255, 0, 0), yellow};
constexpr int curve_pen_width = 3;
constexpr int font_points = 6;

// Graph units onto the rectangle being drawn in.
struct graph_scale {
    // Sizes are scaled from this rectangle and offset by its left and top, so the graph need not
    // start at the DC's origin.
    win::RECT rect;
    int x(double units) const {
        return rect.left + static_cast<int>(std::lround(units * (rect.right - rect.left) / peq_graph_units));
    }
    int y(double units) const {
        return rect.top + static_cast<int>(std::lround(units * (rect.bottom - rect.top) / peq_graph_units));
    }
};

// Draws with its own pen, and puts the DC's pen back afterwards.
class pen_scope {
public:
    // Members are initialised in the order they are declared, so pen_ must stay declared before
    // old_, which is the result of selecting it.
    pen_scope(win::HDC dc, int width, win::COLORREF colour)
        : dc_(dc), pen_(win::create_pen(win::PS_SOLID, width, colour)), old_(win::select_object(dc, pen_)) {}
    // The old pen goes back first because GDI does not delete a pen properly while it is selected
    // in a DC.
    ~pen_scope() {
        win::select_object(dc_, old_);
        win::delete_object(pen_);
    }
    // A copy would delete the same pen a second time.
    pen_scope(const pen_scope&) = delete;
    pen_scope& operator=(const pen_scope&) = delete;

private:
    win::HDC dc_;
    win::HPEN pen_;
    win::HGDIOBJ old_;
};

// GDI's line_to leaves out the end pixel itself.
void line(win::HDC dc, const graph_scale& s, double x1, double y1, double x2, double y2) {
    win::move_to(dc, s.x(x1), s.y(y1));
    win::line_to(dc, s.x(x2), s.y(y2));
}

// A text whose half width is taken as its length / 2 times half_char units,
// centred on x with its top at y.
void centred_text(win::HDC dc, const graph_scale& s, double x, double y, const char* text, double half_char) {
    // The half width is an estimate, not a measurement: "100" with half_char 15 starts 22.5 units
    // left of x, whatever the font makes of it.
    int length = static_cast<int>(std::strlen(text));
    win::text_out(dc, s.x(x - length / 2.0 * half_char), s.y(y), text, length);
}

void draw_frames(win::HDC dc, const graph_scale& s) {
    pen_scope pen(dc, 1, white);
    // Rectangles are filled with the selected brush, so this one also blanks the area. A stock
    // brush is not deleted, only swapped out again.
    win::HGDIOBJ old_brush = win::select_object(dc, win::get_stock_object(win::BLACK_BRUSH));
    win::rectangle(dc, s.x(0), s.y(0), s.x(peq_graph_units), s.y(peq_graph_units));
    win::rectangle(dc, s.x(plot_left), s.y(plot_top), s.x(plot_right), s.y(plot_bottom));
    win::select_object(dc, old_brush);
}

// Lines at 1, 2, .. 10 Hz, 10, 20, .. 100 Hz and 100, 200, .. 1000 Hz, and
// the decades labelled under theirs.
void draw_frequency_axis(win::HDC dc, const graph_scale& s) {
    pen_scope pen(dc, 1, white);
    double decade = 1;
    // Neighbouring decades share a line: k = 10 of one falls on k = 1 of the next and is drawn
    // twice. The labels come out as 10, 100 and 1000; the line at 1 Hz gets none.
    for (int d = 0; d <= 2; ++d, decade *= 10) {
        for (int k = 1; k <= 10; ++k) {
            double x = peq_graph_x(k * decade);
            line(dc, s, x, 765, x, plot_top);
        }
        char label[8];
        std::snprintf(label, sizeof label, "%d", static_cast<int>(decade * 10));
        centred_text(dc, s, peq_graph_x(decade * 10), 795, label, 15);
    }
}

// A line every 2 dB from -10 to +10 dB, each with a tick and its label.
void draw_gain_axis(win::HDC dc, const graph_scale& s) {
    // Gain counts in tenths of a dB, so -100 lies at y 775, 0 at 425 and 100 at 75.
    for (int gain = -100; gain <= 100; gain += 20) {
        double y = peq_graph_y(gain);
        {
            // The block ends the white pen's life before the grey one is selected, so each scope
            // puts back the pen it found.
            pen_scope pen(dc, 1, white);
            line(dc, s, 90, y, 110, y);
        }
        {
            pen_scope pen(dc, 1, grey);
            line(dc, s, 110, y, band_line_end, y);
        }
        char label[8];
        std::snprintf(label, sizeof label, "%3d", gain / 10);
        win::text_out(dc, s.x(20), s.y(y - 30), label, static_cast<int>(std::strlen(label)));
    }
}

// A band without a usable centre frequency or Q yields no points and is left out.
void draw_band(win::HDC dc, const graph_scale& s, int index, const peq_graph_setting::band& band) {
    std::vector<peq_graph_point> points = peq_band_line(band.frequency_index, band.gain, band.q_index);
    if (points.empty()) return;
    std::vector<win::POINT> device;
    device.reserve(points.size());
    for (const peq_graph_point& p : points) device.push_back({s.x(p.x), s.y(p.y)});
    pen_scope pen(dc, curve_pen_width, band_colours[index]);
    win::polyline(dc, device.data(), static_cast<int>(device.size()));
}

void label_band(win::HDC dc, const graph_scale& s, const peq_graph_setting::band& band) {
    // The label prints whole hertz, so a centre of 31.5 shows as 31, while a gain of -35 shows as
    // -3.5 dB.
    double centre = peq_centre_frequency(band.frequency_index);
    if (centre <= 0) return;
    char label[48];
    std::snprintf(label, sizeof label, "%3d Hz  -  %4.1f dB Gain", static_cast<int>(centre), band.gain / 10.0);
    centred_text(dc, s, peq_graph_x(centre), 855, label, 10);
}

// The bands in order, the selected one last so that it lies on top.
void draw_bands(win::HDC dc, const graph_scale& s, const peq_graph_setting& setting) {
    // With a selection outside the bands the loop draws all of them and no label is written.
    int selected = setting.selected_band;
    for (int i = 0; i < peq_band_count; ++i)
        if (i != selected) draw_band(dc, s, i, setting.bands[i]);
    if (selected >= 0 && selected < peq_band_count) {
        draw_band(dc, s, selected, setting.bands[selected]);
        label_band(dc, s, setting.bands[selected]);
    }
}

// The subwoofer low-pass frequency; an index outside the table has none and
// draws no marker.
void draw_lpf_marker(win::HDC dc, const graph_scale& s, int lpf_index) {
    int frequency = sub_lpf_frequency(lpf_index);
    // This guard also keeps zero and negative values away from the logarithm in peq_graph_x.
    if (frequency <= 0) return;
    double x = peq_graph_x(frequency);
    {
        pen_scope pen(dc, curve_pen_width, yellow);
        line(dc, s, x, plot_bottom, x, plot_top);
    }
    char label[32];
    std::snprintf(label, sizeof label, "Subwoofer LPF: %3d Hz", frequency);
    centred_text(dc, s, x, 905, label, 10);
}

// The caller owns the font and must delete it once it is no longer selected.
win::HFONT create_graph_font(win::HDC dc) {
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 6 points give -(6 * 96 / 72) = -8.
    int height = -(font_points * win::get_device_caps(dc, win::LOGPIXELSY) / 72);
    return win::create_font(height, 0, 0, 0, win::FW_NORMAL, 0, 0, 0, win::ANSI_CHARSET, win::OUT_DEFAULT_PRECIS,
                            win::CLIP_DEFAULT_PRECIS, win::DEFAULT_QUALITY, win::VARIABLE_PITCH | win::FF_SWISS,
                            "Arial");
}

}  // namespace

// Logarithmic scale: 1 Hz lies at 100, 10 Hz at 383 and 100 Hz at 666. The frequency must be above
// 0.
double peq_graph_x(double frequency_hz) { return plot_left + pixels_per_decade * std::log10(frequency_hz); }

// Takes tenths of a dB. Device y grows downward, so more gain means a smaller y: 60 gives 775 -
// 160 * 3.5 = 215.
double peq_graph_y(double gain) { return plot_bottom - (gain + 100) * units_per_tenth_db; }

// In hundredths of a decade on each side of the centre, so a higher index draws a narrower bump.
// The 0 for other indexes tells peq_band_line to draw nothing, and spares it a division by zero.
int peq_bump_half_width(int q_index) {
    constexpr int half_widths[] = {20, 15, 10};
    return q_index >= 0 && q_index < 3 ? half_widths[q_index] : 0;
}

// The index is used unchecked and must lie within the label table. Text that is not a number reads
// as 0, which callers treat as no centre.
double peq_centre_frequency(int frequency_index) {
    // The labels are the frequencies ("31.5"); a label outside the table reads 0.
    return std::atof(peq_frequency_label_table[frequency_index]);
}

// Builds a flat 0 dB line with half a sine wave as the bump, a drawing shape rather than a
// computed filter response. The result has 2h + 1 bump points and two end points, so Q index 2 (h
// = 10) gives 23.
std::vector<peq_graph_point> peq_band_line(int frequency_index, int gain, int q_index) {
    double centre = peq_centre_frequency(frequency_index);
    int h = peq_bump_half_width(q_index);
    if (centre <= 0 || h == 0) return {};
    std::vector<peq_graph_point> points;
    points.push_back({plot_left, peq_graph_y(0)});
    // Steps are equal in log frequency, so the bump is symmetrical on the axis. The sine is 0 at i
    // = -h and i = h and 1 at i = 0, where the full gain is reached. With h = 10 and gain 60, i =
    // -5 gives about 42.4, or y 276.5.
    for (int i = -h; i <= h; ++i) {
        double x = plot_left + pixels_per_decade * (std::log10(centre) + i / 100.0);
        double shape = std::sin(std::numbers::pi * (i + h) / (2.0 * h));
        points.push_back({x, peq_graph_y(gain * shape)});
    }
    points.push_back({band_line_end, peq_graph_y(0)});
    return points;
}

// Copies the values out of the records, so the drawing code depends only on the setting it is
// handed.
peq_graph_setting live_peq_graph_setting() {
    const channel_record& sub = g_channels[subwoofer_channel];
    peq_graph_setting setting;
    for (int i = 0; i < peq_band_count; ++i)
        setting.bands[i] = {sub.peq_frequency[i], sub.peq_gain[i], sub.peq_q[i]};
    setting.selected_band = g_selected_peq_band;
    // The index is tested, not clamped as in strip::active_preset, so an unknown preset shows no
    // low-pass marker instead of another preset's.
    bool preset_known = g_active_preset >= 0 && g_active_preset < preset_count;
    setting.lpf_index = preset_known ? g_presets[g_active_preset].sub_lpf_index : -1;
    return setting;
}

void draw_peq_graph(win::HDC dc, const win::RECT& rect, const peq_graph_setting& setting) {
    graph_scale s{rect};
    // Saves the DC's font, colours and background mode, which restore_dc puts back in one go.
    int saved = win::save_dc(dc);
    win::HFONT font = create_graph_font(dc);
    win::select_object(dc, font);
    win::set_text_color(dc, white);
    win::set_bk_color(dc, black);
    // Text leaves its background unpainted, so grid lines and curves behind a label stay visible.
    win::set_bk_mode(dc, win::TRANSPARENT);
    // The frames come first because their black fill would cover anything drawn earlier; the
    // curves then lie over the grid.
    draw_frames(dc, s);
    draw_frequency_axis(dc, s);
    draw_gain_axis(dc, s);
    draw_bands(dc, s, setting);
    draw_lpf_marker(dc, s, setting.lpf_index);
    // Restoring deselects the graph font, so it has to come before the font is deleted.
    win::restore_dc(dc, saved);
    win::delete_object(font);
}

void draw_subwoofer_peq_graph(win::HDC dc, const win::RECT& rect) { draw_peq_graph(dc, rect, live_peq_graph_setting()); }

void paint_subwoofer_peq_panel(win::HWND hwnd) {
    win::HWND panel = win::get_dlg_item(hwnd, eq_id::peq_graph);
    // Leaves before begin_paint, so no paint is left open when the dialog has no graph panel.
    if (!panel) return;
    win::PAINTSTRUCT ps;
    // This clears the dialog's own update region; the drawing itself goes through the panel's DC
    // below.
    win::begin_paint(hwnd, &ps);
    win::RECT r;
    // A client rectangle starts at 0, 0, so right and bottom serve as width and height in the
    // copy.
    win::get_client_rect(panel, &r);
    win::HDC panel_dc = win::get_dc(panel);
    win::HDC memory = win::create_compatible_dc(panel_dc);
    win::HBITMAP bitmap = win::load_bitmap(g_instance, resource_name::black_bitmap);
    // A new memory DC holds only a one-pixel bitmap, so a real one must be selected before
    // drawing. The loaded bitmap's size limits how much of the graph can be kept.
    win::HGDIOBJ old_bitmap = win::select_object(memory, bitmap);
    draw_subwoofer_peq_graph(memory, r);
    win::bit_blt(panel_dc, 0, 0, r.right, r.bottom, memory, 0, 0, win::SRCCOPY);
    // The bitmap must be out of the DC before it is deleted, and the DC obtained with get_dc is
    // released, not deleted.
    win::select_object(memory, old_bitmap);
    win::delete_object(bitmap);
    win::delete_dc(memory);
    win::release_dc(panel, panel_dc);
    win::end_paint(hwnd, &ps);
}
