// Scroll bars: they move only when the program sets them; a person's gestures
// reach the parent as WM_HSCROLL/WM_VSCROLL with the Win16 packing and a
// signed position (negative ranges work), each gesture ends with
// SB_ENDSCROLL, and nothing ever comes as WM_COMMAND.
#include "controls_fixture.h"
#include "platform/user/message_box.h"

namespace controls_test {
namespace {

// Works a horizontal and a vertical bar by mouse, keys and program calls, then compares the logged
// scroll messages, the stored position and the pixels on the screen. A scroll message carries its
// code in wParam and the bar's handle in the high word of lParam, by which heard_from picks out
// one bar's messages. The dialog procedure logs a message before it calls the answer hook, so a
// test can both install a handler that reacts and check what was sent. Input helpers pump the
// queue themselves; after a program call or a clock step, a test pumps before it relies on queued
// work.
constexpr int bar_id = 181, vbar_id = 304;

class ScrollBar : public Controls {
protected:
    HWND bar = 0, vbar = 0;
    void SetUp() override {
        Controls::SetUp();
        open({dlg::scroll_bar(bar_id, 10, 10, 150, 10, SBS_HORZ), dlg::scroll_bar(vbar_id, 10, 30, 10, 100, SBS_VERT)});
        bar = item(bar_id);
        vbar = item(vbar_id);
    }
    int height(HWND h) const {
        RECT r;
        get_client_rect(h, &r);
        return r.bottom;
    }
    int width(HWND h) const {
        RECT r;
        get_client_rect(h, &r);
        return r.right;
    }
    // A bar's pixels as it paints itself alone, the dialog's paint done.
    std::vector<COLORREF> painted_alone(HWND h) {
        // Invalidates just the bar and lets the pump deliver its paint, so the pixels returned can
        // serve as the reference picture.
        invalidate_rect(h, nullptr, TRUE);
        pump();
        return pixels(h);
    }
};

TEST_F(ScrollBar, ClicksTellTheParentButTheBarStaysWhereTheProgramPutIt) {
    set_scroll_range(bar, SB_CTL, -100, 100, TRUE);
    // This puts the thumb at (-50 + 100) / 200, a quarter of the way along, which leaves free
    // shaft on both sides for the page clicks.
    set_scroll_pos(bar, SB_CTL, -50, TRUE);
    // The arrows are taken to be square, as long as the bar is high, so arrow + 3 lies three
    // pixels beyond the left one.
    int arrow = height(bar);
    struct {
        POINT offset;
        WORD code;
    } cases[] = {
        {{-3, 5}, SB_LINEDOWN},             // right arrow
        {{3, 5}, SB_LINEUP},                // left arrow
        {{arrow + 3, 5}, SB_PAGEUP},        // shaft left of the thumb (a quarter along)
        {{-arrow - 3, 5}, SB_PAGEDOWN},     // shaft right of it
    };
    for (const auto& c : cases) {
        log.clear();
        click(at(bar, c.offset));
        auto h = heard_from(WM_HSCROLL, bar);
        // Stops here on a wrong count, since both entries are read below.
        ASSERT_EQ(h.size(), 2u) << c.code;
        EXPECT_EQ(h[0].wParam, c.code);
        EXPECT_EQ(h[0].position(), -50);  // signed 16 bits in LOWORD, the bar in HIWORD
        EXPECT_EQ(h[1].wParam, SB_ENDSCROLL);
        // No handler is installed, so the message alone must leave the stored position as it was.
        EXPECT_EQ(get_scroll_pos(bar, SB_CTL), -50);
        EXPECT_EQ(commands(), 0);
    }
}

TEST_F(ScrollBar, AVerticalBarSendsWmVscrollWithItsNegativePosition) {
    set_scroll_range(vbar, SB_CTL, -11, 0, TRUE);
    set_scroll_pos(vbar, SB_CTL, -20, TRUE);  // clamped into the range
    EXPECT_EQ(get_scroll_pos(vbar, SB_CTL), -11);
    click(at(vbar, POINT{5, -3}));
    EXPECT_EQ(codes_from(WM_VSCROLL, vbar), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
    // -11 travels as 0xFFF5 in the low word, and position() turns it back into a signed number.
    EXPECT_EQ(heard_from(WM_VSCROLL, vbar)[0].position(), -11);
    EXPECT_TRUE(heard_from(WM_HSCROLL, vbar).empty());
}

TEST_F(ScrollBar, TheThumbFollowsADragAndGoesBackWhenTheProgramDoesNotMoveIt) {
    set_scroll_range(bar, SB_CTL, 0, 100, TRUE);
    set_scroll_pos(bar, SB_CTL, 50, TRUE);
    // Finishes the paint that is due, so the picture taken next is a settled one.
    pump();
    auto before = pixels(bar);
    POINT p = at(bar);  // the thumb of 50 in 0..100 sits in the middle
    press(p);
    move(POINT{p.x + 20, p.y});
    move(POINT{p.x + 40, p.y});
    EXPECT_NE(pixels(bar), before);  // drawn where the mouse has it
    release(POINT{p.x + 40, p.y});

    auto h = heard_from(WM_HSCROLL, bar);
    std::vector<WORD> codes;
    for (const heard& m : h) codes.push_back(m.wParam);
    // The press on the thumb sends nothing by itself. The two moves give a track code each, and
    // the release gives the final position and the end.
    EXPECT_EQ(codes, (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_GT(h[0].position(), 50);
    EXPECT_GT(h[1].position(), h[0].position());
    // The mouse is released where it last moved, so the final position equals the last tracked
    // one.
    EXPECT_EQ(h[2].position(), h[1].position());
    EXPECT_EQ(get_scroll_pos(bar, SB_CTL), 50);
    // Nobody set a new position, so the thumb is drawn at 50 again.
    EXPECT_EQ(pixels(bar), before);
}

TEST_F(ScrollBar, ADraggedThumbStaysWhereTheProgramSetsIt) {
    set_scroll_range(bar, SB_CTL, 0, 100, TRUE);
    set_scroll_pos(bar, SB_CTL, 50, TRUE);
    // Plays a program that ignores tracking and takes over the position once the thumb is dropped.
    // FALSE still leaves the message to the dialog.
    answer = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_HSCROLL && wParam == SB_THUMBPOSITION)
            set_scroll_pos(bar, SB_CTL, static_cast<std::int16_t>(LOWORD(lParam)), TRUE);
        return FALSE;
    };
    pump();
    auto before = pixels(bar);
    POINT p = at(bar);
    press(p);
    move(POINT{p.x - 30, p.y});
    release(POINT{p.x - 30, p.y});
    auto h = heard_from(WM_HSCROLL, bar);
    // One move gives SB_THUMBTRACK, then come SB_THUMBPOSITION and SB_ENDSCROLL; the entry at
    // index 1 is the drop.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[1].wParam, SB_THUMBPOSITION);
    EXPECT_LT(h[1].position(), 50);
    EXPECT_EQ(get_scroll_pos(bar, SB_CTL), h[1].position());
    EXPECT_NE(pixels(bar), before);
}

TEST_F(ScrollBar, AnArrowHeldDownRepeatsUntilReleased) {
    POINT down_arrow = at(bar, POINT{-3, 5});
    press(down_arrow);
    // Six steps add up to 900 ms of virtual time. The pump after each step lets the repeats that
    // have come due be delivered.
    for (int i = 0; i < 6; ++i) {
        clock::advance(150);
        pump();
    }
    release(down_arrow);
    auto codes = codes_from(WM_HSCROLL, bar);
    // At least three line codes and the end code; the exact number depends on the repeat timing,
    // so it is left open.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end() - 1, [](WORD c) { return c == SB_LINEDOWN; }));
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
}

TEST_F(ScrollBar, KeysOfAFocusedBarEndWithTheKeysRelease) {
    set_focus(bar);
    struct {
        int vk;
        WORD code;
    } cases[] = {{VK_RIGHT, SB_LINEDOWN}, {VK_LEFT, SB_LINEUP},   {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                 {VK_NEXT, SB_PAGEDOWN},  {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    // key() presses and releases: the press must give the code and the release SB_ENDSCROLL. The
    // horizontal bar takes VK_DOWN as well as VK_RIGHT for a line forward.
    for (const auto& c : cases) {
        log.clear();
        key(c.vk);
        EXPECT_EQ(codes_from(WM_HSCROLL, bar), (std::vector<WORD>{c.code, SB_ENDSCROLL})) << c.vk;
    }
    // The pump passes messages through is_dialog_message, which would use the arrow keys to move
    // the focus if the bar did not ask for them.
    EXPECT_EQ(send_message(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBar, BothArrowsDisabledStopsEveryGesture) {
    EXPECT_TRUE(enable_scroll_bar(bar, SB_CTL, ESB_DISABLE_BOTH));
    // With the focus on the bar the key does reach it, so the silence is due to the disabled
    // arrows.
    set_focus(bar);
    click(at(bar, POINT{-3, 5}));
    click(at(bar, POINT{3, 5}));
    click(at(bar));
    key(VK_RIGHT);
    // An empty log also means that no WM_LBUTTONDOWN was passed on to the dialog.
    EXPECT_TRUE(log.empty());
    enable_scroll_bar(bar, SB_CTL, ESB_ENABLE_BOTH);
    click(at(bar, POINT{-3, 5}));
    EXPECT_EQ(codes_from(WM_HSCROLL, bar), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBar, OneDisabledArrowIsInertAndDrawnGrey) {
    pump();
    auto before = pixels(bar);
    // No invalidation follows: the call itself has to bring about the redrawing.
    enable_scroll_bar(bar, SB_CTL, ESB_DISABLE_LTUP);
    pump();
    EXPECT_NE(pixels(bar), before);
    click(at(bar, POINT{3, 5}));
    EXPECT_TRUE(log.empty());
    click(at(bar, POINT{-3, 5}));
    EXPECT_EQ(codes_from(WM_HSCROLL, bar), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBar, AHandlerMayOpenAModalBoxOrCloseTheDialogMidGesture) {
    int boxes = 0;
    answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
        // The counter lets the box open for the first line message only.
        if (msg == WM_HSCROLL && wParam == SB_LINEDOWN && boxes++ == 0) {
            // The answer is set up before the call, because a modal box does not return until it
            // is answered.
            detail::script_message_box_answer(IDOK);
            message_box(dlg, "Clipping", "Warning", MB_OK);
        }
        if (msg == WM_HSCROLL && wParam == SB_THUMBPOSITION) destroy_window(dlg);
        return FALSE;
    };
    click(at(bar, POINT{-3, 5}));
    EXPECT_EQ(codes_from(WM_HSCROLL, bar), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(boxes, 1);

    log.clear();
    set_scroll_pos(bar, SB_CTL, 50, TRUE);
    POINT p = at(bar);  // on the thumb
    press(p);
    move(POINT{p.x + 20, p.y});
    release(POINT{p.x + 20, p.y});
    EXPECT_FALSE(is_window(dlg));
    // The handler destroys the dialog while the drop is being reported, so no SB_ENDSCROLL
    // follows. The mouse capture must be gone as well.
    EXPECT_EQ(codes_from(WM_HSCROLL, bar), (std::vector<WORD>{SB_THUMBTRACK, SB_THUMBPOSITION}));
    EXPECT_EQ(get_capture(), 0);
}

// A bar the program changes draws at once, and a paint of the dialog still
// due then (after a show, or the dialog's own invalidation) does not leave
// the dialog's background over it: the bar paints again after its parent.
TEST_F(ScrollBar, ABarChangedWhileItsDialogAwaitsPaintIsDrawnAfterIt) {
    set_scroll_range(bar, SB_CTL, 0, 10, FALSE);
    struct change {
        const char* what;
        std::function<void(HWND)> make;
    };
    const change changes[] = {
        {"position", [](HWND h) { set_scroll_pos(h, SB_CTL, 7, TRUE); }},
        {"range", [](HWND h) { set_scroll_range(h, SB_CTL, 0, 20, TRUE); }},
        {"arrows", [](HWND h) { enable_scroll_bar(h, SB_CTL, ESB_DISABLE_LTUP); }},
    };
    // Two ways to leave a paint due: invalidating the dialog, or hiding and showing the bar. The
    // pump between hide and show finishes the erasing of the bar's place first.
    const std::function<void()> invalidations[] = {
        [this] { invalidate_rect(dlg, nullptr, TRUE); },
        [this] {
            show_window(bar, SW_HIDE);
            pump();
            show_window(bar, SW_SHOW);
        },
    };
    for (const change& c : changes) {
        for (std::size_t i = 0; i < std::size(invalidations); ++i) {
            SCOPED_TRACE(::testing::Message() << c.what << ", invalidation " << i);
            // Brings the six combinations of change and invalidation to the same start: range
            // 0..10, position 0, both arrows enabled and nothing left to paint.
            set_scroll_range(bar, SB_CTL, 0, 10, FALSE);
            set_scroll_pos(bar, SB_CTL, 0, FALSE);
            enable_scroll_bar(bar, SB_CTL, ESB_ENABLE_BOTH);
            pump();
            invalidations[i]();
            c.make(bar);
            // Read before the pump, so it holds what the change drew directly.
            auto at_once = pixels(bar);
            pump();
            auto shown = pixels(bar);
            // Taken last, because it repaints the bar and would cover up a wrong picture in shown.
            auto reference = painted_alone(bar);
            EXPECT_EQ(shown, reference);
            if (i == 0) {
                EXPECT_EQ(at_once, reference);  // a hidden bar shows nothing drawn at once
            }
        }
    }
}

TEST_F(ScrollBar, MessagesAndWindowBarsKeepSignedState) {
    send_message(bar, SBM_SETRANGE, static_cast<WPARAM>(-100), 100);
    // Setting a position returns the previous one: 0 here, then -20 for the set_scroll_pos below.
    EXPECT_EQ(send_message(bar, SBM_SETPOS, static_cast<WPARAM>(-20), TRUE), 0);
    EXPECT_EQ(send_message(bar, SBM_GETPOS, 0, 0), -20);
    EXPECT_EQ(set_scroll_pos(bar, SB_CTL, 7, FALSE), -20);

    // A window's own bars are state only.
    set_scroll_range(dlg, SB_VERT, -5, 5, FALSE);
    // 9 is clamped to 5, the top of the range. The horizontal bar has its own state and stays at
    // 0.
    set_scroll_pos(dlg, SB_VERT, 9, FALSE);
    int lo = 0, hi = 0;
    get_scroll_range(dlg, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 5);
    EXPECT_EQ(get_scroll_pos(dlg, SB_VERT), 5);
    EXPECT_EQ(get_scroll_pos(dlg, SB_HORZ), 0);
    // SB_CTL on a window that is no scroll bar, and a stale handle, do nothing.
    EXPECT_EQ(set_scroll_pos(dlg, SB_CTL, 3, FALSE), 0);
    EXPECT_EQ(get_scroll_pos(0x7777, SB_CTL), 0);
}

}  // namespace
}  // namespace controls_test
