// Combo boxes: the CB_ messages mirror the list box's and the program's
// selection is silent; a person's choice (mouse or keys) gives CBN_SELCHANGE;
// the drop-down list is a pop-up under the combo box that closes on a choice,
// Enter, Escape or a click elsewhere; the edit of CBS_DROPDOWN and CBS_SIMPLE.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Puts the three combo box styles in one dialog, fills them with the same three items and works
// them by messages, mouse and keys. The tests compare the selection, the text and the exact order
// of notifications, since a choice in a dropped list counts only once the list closes. shown_list
// finds the pop-up on the screen and row turns an item number into a point in it, so row may be
// called only while a list is shown.
constexpr int drop_list_id = 1137, drop_down_id = 1136, simple_id = 1138;

class ComboBox : public Controls {
protected:
    HWND combo = 0;
    void SetUp() override {
        Controls::SetUp();
        // The drop-down list combo comes first and so has the focus when the dialog opens, which
        // the key test relies on.
        open({dlg::combo_box(drop_list_id, 10, 10, 80, 60, CBS_DROPDOWNLIST),
              dlg::combo_box(drop_down_id, 100, 10, 80, 60, CBS_DROPDOWN),
              dlg::combo_box(simple_id, 10, 80, 80, 60, CBS_SIMPLE),
              dlg::def_push_button("OK", IDOK, 190, 10, 40, 14)});
        combo = item(drop_list_id);
        for (int id : {drop_list_id, drop_down_id, simple_id}) add(item(id), {"A:", "C:", "D:"});
        // Leaves only what the test itself causes in the log.
        log.clear();
    }
    void add(HWND h, std::initializer_list<const char*> texts) {
        for (const char* t : texts) send_message(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    LRESULT cursel(HWND h) { return send_message(h, CB_GETCURSEL, 0, 0); }
    // The drop-down list on the screen, if one is shown.
    static HWND shown_list() {
        // The dropped list is a top-level window and not a child of the combo, so it is found by
        // class. A hidden list does not count as shown.
        for (HWND t : detail::top_level_windows()) {
            char cls[16];
            get_class_name(t, cls, sizeof cls);
            if (std::string(cls) == "LISTBOX" && is_window_visible(t)) return t;
        }
        return 0;
    }
    // The middle of row i of the shown list, which holds `count` rows.
    static POINT row(int i, int count) {
        RECT r;
        get_window_rect(shown_list(), &r);
        // Takes off a border of one pixel above and below. With a list 50 high and 3 rows, h is 16
        // and the middle of row 1 is at 1 + 16 + 8 = 25 from the top. A wrong count would give
        // points in other rows.
        int h = (r.bottom - r.top - 2) / count;
        return POINT{r.left + 10, r.top + 1 + i * h + h / 2};
    }
};

TEST_F(ComboBox, TheProgramsSelectionIsSilentAndTheTextFollowsIt) {
    EXPECT_EQ(send_message(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(cursel(combo), CB_ERR);
    EXPECT_EQ(send_message(combo, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(text_of(combo), "C:");
    // A start of -1 searches from the first item. The match is by prefix and ignores case, so "d"
    // finds "D:" at index 2; the exact search below needs the whole text.
    EXPECT_EQ(send_message(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("d")), 2);
    EXPECT_EQ(text_of(combo), "D:");
    EXPECT_EQ(send_message(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a:")), 0);
    char buf[8];
    // The result is the length without the closing zero.
    EXPECT_EQ(send_message(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf)), 2);
    EXPECT_STREQ(buf, "A:");
    send_message(combo, CB_SETITEMDATA, 2, 42);
    EXPECT_EQ(send_message(combo, CB_GETITEMDATA, 2, 0), 42);
    send_message(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(text_of(combo), "");
    EXPECT_EQ(commands(), 0);
}

TEST_F(ComboBox, AClickDropsTheListUnderTheComboAndAChoiceClosesIt) {
    click(combo);
    EXPECT_EQ(notifications(combo), std::vector<WORD>{CBN_DROPDOWN});
    HWND list = shown_list();
    ASSERT_NE(list, 0);
    RECT c, l;
    get_window_rect(combo, &c);
    get_window_rect(list, &l);
    EXPECT_EQ(l.top, c.bottom);
    EXPECT_EQ(l.left, c.left);
    EXPECT_TRUE(send_message(combo, CB_GETDROPPEDSTATE, 0, 0));

    move(row(2, 3));
    EXPECT_EQ(notifications(combo), std::vector<WORD>{CBN_DROPDOWN});  // following the mouse is no choice
    click(row(2, 3));
    // The list closes first and the choice is told after it, so a program that handles
    // CBN_SELCHANGE finds the list gone.
    EXPECT_EQ(notifications(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(shown_list(), 0);
    EXPECT_EQ(cursel(combo), 2);
    EXPECT_EQ(text_of(combo), "D:");
}

TEST_F(ComboBox, AClickElsewhereClosesTheListAndIsSpent) {
    send_message(combo, CB_SETCURSEL, 0, 0);
    click(combo);
    // Highlights row 1, so that the unchanged selection at the end shows that the highlight was
    // dropped with the list.
    move(row(1, 3));
    click(item(IDOK));
    EXPECT_EQ(shown_list(), 0);
    EXPECT_EQ(notifications(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP}));
    // The click that closes the list is used up: the button under it hears nothing.
    EXPECT_TRUE(heard_from(WM_COMMAND, item(IDOK)).empty());
    EXPECT_EQ(cursel(combo), 0);
}

TEST_F(ComboBox, KeysChangeTheSelectionAndWorkTheDroppedList) {
    ASSERT_EQ(get_focus(), combo);
    key(VK_DOWN);  // from no selection to the first item
    EXPECT_EQ(cursel(combo), 0);
    key(VK_UP);  // no further
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_UP);
    EXPECT_EQ(cursel(combo), 1);
    // Five keys give four notifications: to 0, no move, to 1, to 2, back to 1. The key that cannot
    // move stays silent.
    EXPECT_EQ(notifications(combo), std::vector<WORD>(4, CBN_SELCHANGE));

    log.clear();
    key(VK_F4);
    // Moves from 1 to 2 inside the open list, which is not yet a choice and so sends nothing until
    // Enter.
    key(VK_DOWN);
    EXPECT_EQ(notifications(combo), std::vector<WORD>{CBN_DROPDOWN});
    key(VK_RETURN);  // the list's, not the default button's
    EXPECT_EQ(cursel(combo), 2);
    EXPECT_EQ(notifications(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_TRUE(heard_from(WM_COMMAND, item(IDOK)).empty());

    log.clear();
    key(VK_F4);
    key(VK_UP);
    key(VK_ESCAPE);
    // Up had moved to item 1, and Escape brings back item 2, the selection from before the list
    // opened.
    EXPECT_EQ(cursel(combo), 2);
    EXPECT_EQ(notifications(combo), (std::vector<WORD>{CBN_DROPDOWN, CBN_CLOSEUP}));
    // Both commands are the combo's own; an Escape that reached the dialog would have added a
    // cancel command.
    EXPECT_EQ(commands(), 2);  // the escape was the list's too
}

TEST_F(ComboBox, TheEditOfADropDownComboIsItsText) {
    HWND drop_down = item(drop_down_id);
    set_focus(drop_down);
    // The combo passes the focus on to its child edit.
    HWND edit = get_focus();
    EXPECT_TRUE(is_child(drop_down, edit));
    type("ab");
    EXPECT_EQ(text_of(drop_down), "ab");
    auto codes = notifications(drop_down);
    // Counted, not compared as a whole, because other notifications may stand between the two.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 2);
    EXPECT_EQ(codes.front(), CBN_SETFOCUS);

    log.clear();
    send_message(drop_down, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(text_of(drop_down), "C:");
    EXPECT_EQ(text_of(edit), "C:");
    EXPECT_EQ(commands(), 0);
    key(VK_DOWN);  // from the edit, the list's key
    EXPECT_EQ(text_of(drop_down), "D:");
    EXPECT_EQ(notifications(drop_down), std::vector<WORD>{CBN_SELCHANGE});

    // The text need not match an item; it goes to the edit as it is.
    set_window_text(drop_down, "E:");
    EXPECT_EQ(text_of(edit), "E:");
}

TEST_F(ComboBox, OnlyTheButtonOfADropDownComboDropsIt) {
    HWND drop_down = item(drop_down_id);
    // This point is in the edit; the next one counts from the right and meets the button.
    click(at(drop_down, POINT{5, 5}));
    EXPECT_EQ(shown_list(), 0);
    click(at(drop_down, POINT{-4, 5}));
    EXPECT_NE(shown_list(), 0);
    send_message(drop_down, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(shown_list(), 0);
}

TEST_F(ComboBox, ASimpleComboShowsItsListAndAClickChooses) {
    HWND simple = item(simple_id);
    EXPECT_EQ(shown_list(), 0);  // its list is a child
    RECT r;
    get_window_rect(simple, &r);
    HWND edit = get_dlg_item(simple, 1001);
    ASSERT_NE(edit, 0);
    RECT e;
    get_window_rect(edit, &e);
    int field = e.bottom - e.top;
    // The list starts right below the edit, so the height of the edit plus 3 falls in the first
    // row.
    click(POINT{r.left + 10, r.top + field + 3});
    EXPECT_EQ(cursel(simple), 0);
    EXPECT_EQ(text_of(simple), "A:");
    auto codes = notifications(simple);
    // Counted alone, since the click also brings notifications about the focus.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELCHANGE), 1);
}

}  // namespace
}  // namespace controls_test
