// The cursor nudge: one pixel right and down, and back, as the desktop
// sees the pointer move.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devlink/devlink.h"
#include "platform/core/journal.h"
#include "platform/user/backend.h"
#include "platform/user/input.h"

using namespace win;

namespace {

// A backend that only notes where the layer moves the pointer.
struct pointer_watch : detail::backend {
    std::vector<std::pair<int, int>> moves;
    void window_shown(HWND, bool) override {}
    void window_moved(HWND) override {}
    void window_titled(HWND) override {}
    void window_destroyed(HWND) override {}
    void window_activated(HWND) override {}
    void surface_changed(HWND, const RECT&) override {}
    void wait_for_input(DWORD) override {}
    void beep() override {}
    void cursor_changed(int) override {}
    void cursor_moved(int x, int y) override { moves.emplace_back(x, y); }
    RECT screen_rect() override { return RECT{0, 0, 1024, 768}; }
};

TEST(MoveCursor, NudgesThePointerOnePixelAndBack) {
    journal::clear();
    set_cursor_pos(100, 200);
    pointer_watch watch;
    detail::set_backend(&watch);
    MOVE_CURSOR();
    detail::set_backend(nullptr);

    std::vector<std::pair<int, int>> expected{{101, 201}, {100, 200}};
    EXPECT_EQ(watch.moves, expected);
    POINT now;
    get_cursor_pos(&now);
    EXPECT_EQ(now.x, 100);
    EXPECT_EQ(now.y, 200);
    auto nudges = journal::entries_of("cursor_nudge");
    ASSERT_EQ(nudges.size(), 1u);
    EXPECT_EQ(nudges[0].fields, (std::vector<std::string>{"100", "200"}));
}

}  // namespace
