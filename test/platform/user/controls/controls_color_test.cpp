// Colours: every control asks its parent through WM_CTLCOLOR (Win16 form) and
// paints with the brush and text colour it gets, or with the default colours
// when the parent answers 0.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Opens dialogs with a single control, lets the parent answer WM_CTLCOLOR or stay silent, and
// reads single pixels back to see which colour was used. The table of cases drives the first two
// tests, once with a brush and once without. answer_with_brush has to come before open when the
// first paint should already use the brush; the last test calls it afterwards on purpose.
constexpr COLORREF program_color = RGB(200, 30, 40), program_text = RGB(255, 255, 0);

// One control, the colour kind it asks for, and a point that shows its background.
struct colour_case {
    const char* name;
    control_template tpl;
    WORD kind;
    POINT probe;  // from the top left; negative from the right and bottom
    int default_color;
};

// Each probe avoids what else the control draws. The check box is read near its right end, past
// the label, and the scroll bar 30 from the right, clear of the arrow.
const colour_case cases[] = {
    {"static", dlg::ltext("", 1, 10, 10, 80, 10), CTLCOLOR_STATIC, {2, 2}, COLOR_BTNFACE},
    {"check box", dlg::check_box("Check", 1, 10, 10, 80, 10), CTLCOLOR_BTN, {-2, 2}, COLOR_BTNFACE},
    {"edit", dlg::edit_text(1, 10, 10, 80, 12), CTLCOLOR_EDIT, {-4, 4}, COLOR_WINDOW},
    {"list box", dlg::list_box(1, 10, 10, 80, 40), CTLCOLOR_LISTBOX, {4, -4}, COLOR_WINDOW},
    {"scroll bar shaft", dlg::scroll_bar(1, 10, 10, 100, 10), CTLCOLOR_SCROLLBAR, {-30, 5}, COLOR_SCROLLBAR},
};

class Colours : public Controls {
protected:
    HBRUSH brush = 0;
    std::vector<LPARAM> requests;
    void SetUp() override {
        Controls::SetUp();
        brush = create_solid_brush(program_color);
    }
    void TearDown() override {
        // The base goes first, so nothing it does while tearing down can meet a deleted brush.
        Controls::TearDown();
        delete_object(brush);
    }
    void answer_with_brush(WORD kind) {
        // The kind is captured by value because the answer is called long after this function has
        // returned. Each request is recorded, but only the wanted kind gets the brush; the others
        // get 0 and keep their defaults.
        answer = [this, kind](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> BOOL {
            if (msg != WM_CTLCOLOR) return FALSE;
            requests.push_back(lParam);
            if (HIWORD(lParam) != kind || !wParam) return FALSE;
            set_text_color(static_cast<HDC>(wParam), program_text);
            // The brush fills the area, while the background colour fills the cells behind the
            // text, so both are set alike.
            set_bk_color(static_cast<HDC>(wParam), program_color);
            return brush;
        };
    }
    COLORREF probe(HWND control, POINT offset) {
        RECT rc;
        get_client_rect(control, &rc);
        // A negative offset counts back from the edge: in a client area 160 wide, -30 reads column
        // 130.
        return pixel(control, offset.x >= 0 ? offset.x : rc.right + offset.x,
                      offset.y >= 0 ? offset.y : rc.bottom + offset.y);
    }
};

TEST_F(Colours, EachControlPaintsWithTheBrushItsParentReturns) {
    for (const colour_case& c : cases) {
        answer_with_brush(c.kind);
        // Drops the requests of the previous control, which had the same id.
        requests.clear();
        open({c.tpl});
        HWND control = item(1);
        EXPECT_EQ(probe(control, c.probe), program_color) << c.name;
        bool asked = false;
        // The right pixel alone would not prove that this control asked for itself and with its
        // own kind.
        for (LPARAM r : requests) asked = asked || (LOWORD(r) == control && HIWORD(r) == c.kind);
        EXPECT_TRUE(asked) << c.name;
    }
}

TEST_F(Colours, AParentThatAnswersZeroGetsTheDefaultColours) {
    for (const colour_case& c : cases) {
        open({c.tpl});
        EXPECT_EQ(probe(item(1), c.probe), get_sys_color(c.default_color)) << c.name;
    }
}

TEST_F(Colours, TextIsDrawnInTheParentsTextColour) {
    answer_with_brush(CTLCOLOR_STATIC);
    open({dlg::ltext("WWWW", 1, 10, 10, 80, 10)});
    EXPECT_TRUE(shows(item(1), program_text));
    EXPECT_FALSE(shows(item(1), get_sys_color(COLOR_WINDOWTEXT)));
}

TEST_F(Colours, PushButtonsKeepTheirFaceAndShowTheBrushOnlyAtTheCorners) {
    answer_with_brush(CTLCOLOR_BTN);
    open({dlg::push_button("Push", 1, 10, 10, 50, 14)});
    HWND b = item(1);
    // The corner pixel lies outside the button's outline; the second probe is on the face.
    EXPECT_EQ(probe(b, {0, 0}), program_color);
    EXPECT_EQ(probe(b, {4, -5}), get_sys_color(COLOR_BTNFACE));
}

TEST_F(Colours, AChangedAnswerShowsOnTheNextPaint) {
    open({dlg::scroll_bar(1, 10, 10, 100, 10)});
    HWND bar = item(1);
    EXPECT_EQ(probe(bar, {-30, 5}), get_sys_color(COLOR_SCROLLBAR));
    answer_with_brush(CTLCOLOR_SCROLLBAR);
    // The position does not change, yet the bar must repaint and ask its parent again.
    set_scroll_pos(bar, SB_CTL, get_scroll_pos(bar, SB_CTL), TRUE);  // the programs' way to recolour a bar
    EXPECT_EQ(probe(bar, {-30, 5}), program_color);
}

}  // namespace
}  // namespace controls_test
