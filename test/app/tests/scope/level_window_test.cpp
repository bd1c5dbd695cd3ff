// The analyser's level window: zooming by firmware, the Up and Down buttons
// and the scroll bar of older firmware with its clamps.
#include "app/tests/scope/level_window.h"

#include <gtest/gtest.h>

#include "platform/user/constants.h"

namespace {

std::pair<int, int> span(const level_window& w) { return {w.bottom, w.top}; }

TEST(level_window, attenuations_zoom_by_halving_the_top_down_to_10) {
    level_window w = initial_level_window(297);
    EXPECT_EQ(span(w), std::pair(0, 64));
    for (int expected : {32, 16, 10, 10}) {
        zoom_in(w, 297);
        EXPECT_EQ(w.top, expected);
    }
    move_window_down(w);
    EXPECT_EQ(span(w), std::pair(1, 11));
    for (int i = 0; i < 100; ++i) move_window_down(w);
    EXPECT_EQ(span(w), std::pair(54, 64));  // stops when the top reaches 64
    for (int i = 0; i < 100; ++i) move_window_up(w);
    EXPECT_EQ(span(w), std::pair(0, 10));
    zoom_out(w, 297);
    zoom_out(w, 297);
    zoom_out(w, 297);
    EXPECT_EQ(w.top, 64);
}

TEST(level_window, levels_zoom_about_the_middle) {
    level_window w = initial_level_window(296);
    EXPECT_EQ(span(w), std::pair(0, 255));
    zoom_in(w, 296);
    EXPECT_EQ(span(w), std::pair(64, 190));
    EXPECT_EQ(w.centre, 127);
    zoom_out(w, 296);
    EXPECT_EQ(span(w), std::pair(128, 255));
    EXPECT_EQ(w.centre, 191);
    level_window narrow{3, 1, 2};
    zoom_in(narrow, 296);  // (3 - 1) / 2 is not above 1
    EXPECT_EQ(span(narrow), std::pair(1, 3));
}

TEST(level_window, the_scroll_bar_moves_the_window_within_0_to_255) {
    struct row {
        win::WPARAM code;
        int position;
        std::pair<int, int> expected;
    } rows[] = {
        {win::SB_LINEUP, 0, {65, 191}},
        {win::SB_PAGEDOWN, 0, {63, 189}},
        {win::SB_TOP, 0, {129, 255}},
        {win::SB_BOTTOM, 0, {0, 126}},
        {win::SB_THUMBTRACK, 55, {129, 255}},  // centre 200: the top would be 263
        {win::SB_THUMBPOSITION, 250, {0, 126}},  // centre 5: bottom would be below 0
        {win::SB_ENDSCROLL, 0, {64, 190}},
    };
    for (const row& r : rows) {
        level_window w{190, 64, 127};
        scroll_window(w, r.code, r.position);
        EXPECT_EQ(span(w), r.expected) << r.code;
        EXPECT_EQ(w.centre, (w.top + w.bottom) / 2);
    }
}

}  // namespace
