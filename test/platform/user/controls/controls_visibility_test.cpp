// Showing and hiding controls: a template can start one hidden, and hiding
// controls repaints every control the parent erases around them.
#include "controls_fixture.h"

namespace controls_test {
namespace {

TEST_F(Controls, ATemplateControlCanStartHidden) {
    control_template hidden = dlg::ltext("later", 2, 60, 5, 40, 10);
    hidden.visible = false;
    open({dlg::ltext("now", 1, 5, 5, 40, 10), hidden});
    EXPECT_TRUE(is_window_visible(item(1)));
    EXPECT_FALSE(is_window_visible(item(2)));
}

TEST_F(Controls, HidingTwoControlsRepaintsTheOneBetweenThem) {
    open({dlg::control("", 1, "STATIC", SS_BLACKRECT, 5, 5, 20, 10),
          dlg::control("", 2, "STATIC", SS_BLACKRECT, 60, 5, 20, 10),
          dlg::control("", 3, "STATIC", SS_BLACKRECT, 120, 5, 20, 10)});
    ASSERT_EQ(pixel(item(2), 3, 3), RGB(0, 0, 0));
    show_window(item(1), SW_HIDE);
    show_window(item(3), SW_HIDE);
    pump();
    // The dialog erased the box around both; the middle one must have painted again.
    EXPECT_EQ(pixel(item(2), 3, 3), RGB(0, 0, 0));
}

}  // namespace
}  // namespace controls_test
