// The colour chooser: answered from a script inside its own loop while the
// owner's timers fire, a person's clicks on swatches and typing in the value
// boxes, custom colours written back only on OK, the full and narrow forms,
// and the journal.
#include "platform/commdlg/choose_color.h"

#include <array>

#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "test/platform/commdlg/commdlg_fixture.h"

using namespace win;
namespace drive = win::testing;

namespace {

class choose_color_test : public commdlg_test {
protected:
    std::array<COLORREF, 16> custom{};
    CHOOSECOLOR cc;

    void SetUp() override {
        commdlg_test::SetUp();
        for (int i = 0; i < 16; ++i) custom[i] = RGB(i, i, i);
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = owner;
        cc.rgbResult = RGB(10, 20, 30);
        cc.lpCustColors = custom.data();
        cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    }

    // Runs the action inside the open chooser, then presses its button.
    void then_press(DWORD after_ms, std::function<void(HWND)> action, int button) {
        drive::schedule(after_ms, [action, button] {
            HWND dlg = drive::find_dialog("CHOOSE_COLOR");
            ASSERT_NE(dlg, 0);
            action(dlg);
            drive::click(dlg, button);
        });
    }

    static int edit_value(HWND dlg, int id) { return static_cast<int>(get_dlg_item_int(dlg, id, nullptr, FALSE)); }
};

TEST_F(choose_color_test, a_scripted_colour_is_chosen_inside_the_loop_while_the_owner_ticks) {
    drive::answer_next_color_dialog(RGB(200, 100, 50), 500);
    EXPECT_EQ(choose_color(&cc), TRUE);
    EXPECT_EQ(cc.rgbResult, RGB(200, 100, 50));
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(ticks_while_disabled, ticks);
    EXPECT_TRUE(is_window_enabled(owner));
    EXPECT_EQ(dialog_entry(), (std::vector<std::string>{"color", "Color", "1", "RGB(200,100,50)"}));
}

TEST_F(choose_color_test, cancel_changes_nothing_even_after_a_custom_colour_was_added) {
    then_press(
        20,
        [](HWND dlg) {
            drive::click(dlg, detail::color_basic_first + 8);  // bright red
            drive::click(dlg, detail::color_add_custom);
        },
        IDCANCEL);
    auto before = custom;
    EXPECT_EQ(choose_color(&cc), FALSE);
    EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
    EXPECT_EQ(custom, before);
    EXPECT_EQ(dialog_entry(), (std::vector<std::string>{"color", "Color", "0", ""}));
}

TEST_F(choose_color_test, a_clicked_swatch_is_the_colour_and_added_custom_colours_are_written_back_on_ok) {
    then_press(
        20,
        [](HWND dlg) {
            drive::click(dlg, detail::color_custom_first + 3);  // the slot the next add fills
            EXPECT_EQ(edit_value(dlg, detail::color_red), 3);
            drive::click(dlg, detail::color_basic_first + 13);  // bright blue
            EXPECT_EQ(edit_value(dlg, detail::color_blue), 255);
            drive::click(dlg, detail::color_add_custom);
            EXPECT_EQ(centre_pixel(get_dlg_item(dlg, detail::color_sample)), detail::basic_color(13));
        },
        IDOK);
    EXPECT_EQ(choose_color(&cc), TRUE);
    EXPECT_EQ(cc.rgbResult, detail::basic_color(13));
    EXPECT_EQ(custom[3], detail::basic_color(13));
    EXPECT_EQ(custom[4], RGB(4, 4, 4));
}

// What is typed into a value box: a number up to 255 as it is, above it 255, anything else 0.
TEST_F(choose_color_test, typed_values_make_the_colour) {
    struct typed {
        const char* red;
        int expected;
    };
    for (typed t : {typed{"77", 77}, typed{"300", 255}, typed{"", 0}, typed{"x", 0}}) {
        SCOPED_TRACE(t.red);
        journal::clear();
        then_press(20, [t](HWND dlg) { set_dlg_item_text(dlg, detail::color_red, t.red); }, IDOK);
        ASSERT_EQ(choose_color(&cc), TRUE);
        EXPECT_EQ(cc.rgbResult, RGB(t.expected, 20, 30));
    }
}

TEST_F(choose_color_test, the_values_are_hidden_until_the_person_asks_for_them) {
    cc.Flags = 0;  // nor CC_RGBINIT: the chooser starts at black
    then_press(
        20,
        [](HWND dlg) {
            HWND red = get_dlg_item(dlg, detail::color_red);
            EXPECT_FALSE(is_window_visible(red));
            RECT narrow;
            get_window_rect(dlg, &narrow);
            drive::click(dlg, detail::color_define_custom);
            EXPECT_TRUE(is_window_visible(red));
            EXPECT_FALSE(is_window_enabled(get_dlg_item(dlg, detail::color_define_custom)));
            RECT wide;
            get_window_rect(dlg, &wide);
            EXPECT_GT(wide.right - wide.left, narrow.right - narrow.left);
            EXPECT_EQ(get_focus(), red);
            send_message(red, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
            drive::type_text(red, "9");
        },
        IDOK);
    EXPECT_EQ(choose_color(&cc), TRUE);
    EXPECT_EQ(cc.rgbResult, RGB(9, 0, 0));
}

TEST_F(choose_color_test, nobody_to_ask_cancels) {
    EXPECT_EQ(choose_color(&cc), FALSE);
    EXPECT_EQ(dialog_entry()[2], "0");
}

}  // namespace
