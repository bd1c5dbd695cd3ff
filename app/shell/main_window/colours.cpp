// Start-up colours and the brush table.
#include "app/shell/main_window/colours.h"

#include <array>

#include "app/shell/records/globals.h"
#include "platform/gdi/gdi.h"
#include "platform/user/constants.h"
#include "platform/user/sys_color.h"

namespace {

// Works in two stages: g_colours holds the colour values and g_brushes holds solid brushes made
// from them. set_default_colours comes first, because it reads the system colours that
// restore_system_colours later puts back and fills the entries create_brushes looks up. A brush
// keeps the colour it was made with, so a changed entry shows only after delete_brushes and
// create_brushes have run again.
constexpr win::COLORREF yellow = win::RGB(255, 255, 0);
constexpr win::COLORREF light_grey = win::RGB(192, 192, 192);
constexpr win::COLORREF white = win::RGB(255, 255, 255);
constexpr win::COLORREF black = win::RGB(0, 0, 0);
constexpr win::COLORREF blue = win::RGB(0, 0, 255);
constexpr win::COLORREF cyan = win::RGB(0, 255, 255);

constexpr std::array<int, 3> saved_system_colours{win::COLOR_SCROLLBAR, win::COLOR_BTNFACE, win::COLOR_WINDOW};

// A brush is either a fixed colour or an entry of the colour table.
struct brush_source {
    win::COLORREF fixed;
    int entry;  // -1: the fixed colour
};
// Positions are the indexes painting code uses in g_brushes, so rows cannot be reordered. Position
// 6, for example, has entry 7 and takes g_colours[7], the window background.
constexpr std::array<brush_source, brush_count> brush_sources{{
    {white, -1}, {0, colour_alert_in_use}, {0, colour_warning_in_use}, {green_colour, -1}, {blue, -1},
    {cyan, -1}, {0, colour_window}, {0, colour_buttons}, {black, -1}, {light_grey, -1}, {red_colour, -1},
    {green_colour, -1}, {yellow, -1},
}};

}  // namespace

void set_default_colours() {
    for (std::size_t i = 0; i < saved_system_colours.size(); ++i) g_colours[i] = win::get_sys_color(saved_system_colours[i]);
    g_colours[colour_alert_in_use] = red_colour;
    g_colours[colour_warning_in_use] = yellow;
    g_colours[colour_scroll_bar] = green_colour;
    g_colours[colour_buttons] = light_grey;
    g_colours[colour_window] = white;
    g_colours[colour_highlight] = red_colour;
    g_colours[colour_alert] = red_colour;
    g_colours[colour_warning] = yellow;
    for (int i = 0; i < colour_custom_count; ++i) g_colours[colour_custom_first + i] = white;
    g_colours[colour_scroll_bar_in_use] = green_colour;
    g_colours[colour_highlight_in_use] = red_colour;
}

void separate_highlight_colour() {
    if (g_colours[colour_highlight_in_use] != g_colours[colour_scroll_bar_in_use]) return;
    g_colours[colour_highlight_in_use] = g_colours[colour_scroll_bar_in_use] == red_colour ? green_colour : red_colour;
}

void create_brushes() {
    for (std::size_t i = 0; i < brush_sources.size(); ++i) {
        const brush_source& s = brush_sources[i];
        // Overwrites the slot without freeing what it held, so a filled table goes through
        // delete_brushes first.
        g_brushes[i] = win::create_solid_brush(s.entry < 0 ? s.fixed : g_colours[s.entry]);
    }
}

void delete_brushes() {
    for (win::HBRUSH& brush : g_brushes) {
        if (brush) win::delete_object(brush);
        brush = 0;
    }
}

void restore_system_colours() {
    // The index array and g_colours run in parallel; the count of 3 keeps the call to entries 0 to
    // 2.
    win::set_sys_colors(static_cast<int>(saved_system_colours.size()), saved_system_colours.data(), g_colours);
}
