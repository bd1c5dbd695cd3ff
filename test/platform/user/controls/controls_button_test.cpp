// Buttons: BN_CLICKED from a click, Space and BM_CLICK, never BN_DOUBLECLICKED;
// plain check boxes and radio buttons leave their check to the program, the
// AUTO styles change it themselves; BM_SETCHECK never enforces one of a group;
// owner-drawn buttons ask their parent to draw and are clickable without it.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives simulated mouse and keyboard input, and button messages, at one dialog that holds a
// button of each tested style, then checks two results: the commands the parent heard and the
// state the button reports. SetUp opens that dialog afresh for each test, so a check or a focus
// left by one test never reaches the next. Input goes in through helpers such as click, press and
// release, and the notifications come back from the log through heard_from, notifications and
// commands. Tests that need another answer from the parent or another layout set `answer` or call
// open again.
enum : int { push_id = 10, check_id = 11, auto_check_id = 12, three_id = 13, radio_a = 20, radio_b = 21,
             radio_c = 22, auto_a = 30, auto_b = 31, other_group = 32, group_id = 40, owner_id = 2124 };

class Button : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        // WS_GROUP divides the radios: A starts a group that B and C join, X starts one that Y
        // joins, and Z starts another. The group tests rely on this order, so a control put in
        // between can change which radios belong together.
        open({dlg::push_button("Push", push_id, 5, 5, 50, 14), dlg::check_box("Plain", check_id, 5, 25, 60, 10),
              dlg::auto_check_box("Auto", auto_check_id, 70, 25, 60, 10),
              dlg::control("Three", three_id, "BUTTON", BS_AUTO3STATE | WS_TABSTOP, 140, 25, 60, 10),
              dlg::radio_button("A", radio_a, 5, 40, 40, 10, WS_GROUP), dlg::radio_button("B", radio_b, 50, 40, 40, 10),
              dlg::radio_button("C", radio_c, 95, 40, 40, 10),
              dlg::control("X", auto_a, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 5, 60, 40, 10),
              dlg::control("Y", auto_b, "BUTTON", BS_AUTORADIOBUTTON, 50, 60, 40, 10),
              dlg::control("Z", other_group, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 95, 60, 40, 10),
              dlg::group_box("Frame", group_id, 150, 40, 80, 40),
              dlg::control("", owner_id, "BUTTON", BS_OWNERDRAW, 200, 5, 20, 14)});
    }
    // Gives 0 for unchecked, 1 for checked and 2 for indeterminate.
    UINT checked(int id) { return is_dlg_button_checked(dlg, id); }
};

TEST_F(Button, AClickSendsBnClickedWithTheWin16Packing) {
    click(item(push_id));
    auto h = heard_from(WM_COMMAND, item(push_id));
    ASSERT_EQ(h.size(), 1u);
    // In the Win16 form wParam is the id alone, while lParam carries the window in its low word
    // and the code in its high word.
    EXPECT_EQ(h[0].wParam, push_id);
    EXPECT_EQ(h[0].code(), BN_CLICKED);
    EXPECT_EQ(get_focus(), item(push_id));  // a push button takes the focus
}

TEST_F(Button, APressReleasedOutsideIsNoClick) {
    HWND b = item(push_id);
    press(at(b));
    EXPECT_TRUE(send_message(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Leaving the button while the mouse is held lifts it again, so the release at the same
    // outside point finds nothing pushed and sends no command.
    move(at(b, POINT{-1, 30}));
    EXPECT_FALSE(send_message(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    release(at(b, POINT{-1, 30}));
    EXPECT_EQ(commands(), 0);
}

TEST_F(Button, ADoubleClickIsTwoClicksAndNeverBnDoubleClicked) {
    HWND b = item(radio_a);
    press(at(b));
    release(at(b));
    // The second press of a double click arrives as this message and not as another button-down.
    // The button has to take it as a press, or the release after it would give no second click.
    mouse(WM_LBUTTONDBLCLK, at(b));
    release(at(b));
    EXPECT_EQ(notifications(b), (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(Button, PlainCheckBoxesAndRadiosLeaveTheirCheckToTheProgram) {
    click(item(check_id));
    click(item(radio_b));
    EXPECT_EQ(notifications(item(check_id)), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(notifications(item(radio_b)), std::vector<WORD>{BN_CLICKED});
    // Nobody answers the notifications here, so both checks stay as they were.
    EXPECT_EQ(checked(check_id), 0u);
    EXPECT_EQ(checked(radio_b), 0u);
}

TEST_F(Button, AutoStylesChangeTheirOwnCheck) {
    click(item(auto_check_id));
    EXPECT_EQ(checked(auto_check_id), 1u);
    click(item(auto_check_id));
    EXPECT_EQ(checked(auto_check_id), 0u);
    // The three-state box goes round from unchecked: 0 to 1, 1 to 2, and 2 back to 0.
    for (UINT expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        click(item(three_id));
        EXPECT_EQ(checked(three_id), expected);
    }
    // Changing its own check does not replace the notification: two clicks still give two
    // commands.
    EXPECT_EQ(notifications(item(auto_check_id)).size(), 2u);
}

TEST_F(Button, AnAutoRadioChecksItselfAndUnchecksOnlyItsOwnGroup) {
    // X and Z both start checked. The click on Y must clear X, and Z shows whether the clearing
    // stopped at the next WS_GROUP.
    check_dlg_button(dlg, auto_a, 1);
    check_dlg_button(dlg, other_group, 1);
    click(item(auto_b));
    EXPECT_EQ(checked(auto_a), 0u);
    EXPECT_EQ(checked(auto_b), 1u);
    EXPECT_EQ(checked(other_group), 1u);
    EXPECT_EQ(notifications(item(auto_b)), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Button, AClickReachesARadioInsideAnEarlierGroupBox) {
    // Group boxes come first in templates, around the buttons they frame.
    open({dlg::group_box("Frame", group_id, 5, 5, 100, 40),
          dlg::control("In", auto_a, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, 15, 20, 40, 10)});
    // The frame covers the radio and comes before it in the template, so the click has to pass
    // through the frame. In the dialog of SetUp the frame covers no other button and would not
    // show this.
    click(item(auto_a));
    EXPECT_EQ(checked(auto_a), 1u);
    EXPECT_EQ(notifications(item(auto_a)), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Button, BmSetCheckNeverEnforcesOneOfAGroup) {
    for (int id : {radio_a, radio_b, radio_c, auto_a, auto_b}) check_dlg_button(dlg, id, 1);
    // Read back only after all five are set, since a later check could have cleared an earlier
    // one.
    for (int id : {radio_a, radio_b, radio_c, auto_a, auto_b}) EXPECT_EQ(checked(id), 1u) << id;
    // This call does enforce one of a group: it clears the ids from radio_a to radio_c and checks
    // radio_b alone.
    check_radio_button(dlg, radio_a, radio_c, radio_b);
    EXPECT_EQ(checked(radio_a), 0u);
    EXPECT_EQ(checked(radio_b), 1u);
    // A two-state box has no third state; push buttons have no check at all.
    check_dlg_button(dlg, check_id, BST_INDETERMINATE);
    // The value 2 is stored as 1 by the plain box, while the three-state box below keeps it as 2.
    EXPECT_EQ(checked(check_id), 1u);
    check_dlg_button(dlg, three_id, BST_INDETERMINATE);
    EXPECT_EQ(checked(three_id), 2u);
    check_dlg_button(dlg, push_id, 1);
    EXPECT_EQ(checked(push_id), 0u);
    EXPECT_EQ(commands(), 0);
}

TEST_F(Button, SpaceAndBmClickClickTheButton) {
    set_focus(item(auto_check_id));
    key_down(VK_SPACE);
    EXPECT_EQ(commands(), 0);  // on the release
    key_up(VK_SPACE);
    EXPECT_EQ(checked(auto_check_id), 1u);
    // The message clicks a button that does not hold the focus at that moment; the check box does.
    send_message(item(push_id), BM_CLICK, 0, 0);
    EXPECT_EQ(notifications(item(auto_check_id)), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(notifications(item(push_id)), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Button, ARightPressReachesTheButtonAndDoesNothing) {
    HWND b = item(push_id);
    // Only queues the press, so that the test can stand in for the program's loop: it takes the
    // message out, sees that it is addressed to the button and not to the dialog, and dispatches
    // it.
    detail::input_mouse(WM_RBUTTONDOWN, at(b));
    MSG m;
    ASSERT_TRUE(peek_message(&m, 0, 0, 0, PM_REMOVE));  // what the program's loop sees
    EXPECT_EQ(m.hwnd, b);
    EXPECT_EQ(m.message, WM_RBUTTONDOWN);
    dispatch_message(&m);
    mouse(WM_RBUTTONUP, at(b));
    EXPECT_EQ(commands(), 0);
    EXPECT_FALSE(send_message(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(Button, DialogCodesTellTheDialogManagerWhatEachButtonIs) {
    struct {
        int id;
        LRESULT code;
    } cases[] = {{push_id, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {radio_a, DLGC_BUTTON | DLGC_RADIOBUTTON},
                 {auto_a, DLGC_BUTTON | DLGC_RADIOBUTTON},      {check_id, DLGC_BUTTON},
                 {group_id, DLGC_STATIC}};
    for (const auto& c : cases) EXPECT_EQ(send_dlg_item_message(dlg, c.id, WM_GETDLGCODE, 0, 0), c.code) << c.id;
    // The dialog code follows the current style, so a button made the default one reports that
    // from then on.
    send_dlg_item_message(dlg, push_id, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(send_dlg_item_message(dlg, push_id, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

TEST_F(Button, AGroupBoxIsNeverClicked) {
    click(at(item(group_id), POINT{3, -3}));
    EXPECT_EQ(commands(), 0);
    // BM_CLICK needs no mouse position, so this covers the way around hit testing that the click
    // above cannot.
    send_message(item(group_id), BM_CLICK, 0, 0);
    EXPECT_EQ(commands(), 0);
}

TEST_F(Button, AnOwnerDrawnButtonNobodyDrawsShowsTheBackgroundAndIsClickable) {
    HWND b = item(owner_id);
    invalidate_rect(b, nullptr, TRUE);
    pump();
    // An assertion, because back() on an empty log is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().msg, static_cast<UINT>(WM_DRAWITEM));
    // ASSERT_EQ ends the test at the first wrong pixel instead of reporting each one.
    for (COLORREF c : pixels(b)) ASSERT_EQ(c, get_sys_color(COLOR_BTNFACE));
    log.clear();
    click(b);
    EXPECT_EQ(notifications(b), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Button, AnOwnerDrawnButtonTellsItsParentWhatToDraw) {
    std::vector<DRAWITEMSTRUCT> seen;
    answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) {
        // Copies the structure, because the pointer is only good while the message is being
        // handled.
        if (msg == WM_DRAWITEM) seen.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return FALSE;
    };
    HWND b = item(owner_id);
    press(at(b));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().CtlType, ODT_BUTTON);
    EXPECT_EQ(seen.back().CtlID, static_cast<UINT>(owner_id));
    EXPECT_EQ(seen.back().hwndItem, b);
    // The button is still held down here, so the latest request must show it both selected and
    // focused.
    EXPECT_TRUE(seen.back().itemState & ODS_SELECTED);
    EXPECT_TRUE(seen.back().itemState & ODS_FOCUS);
    RECT rc;
    get_client_rect(b, &rc);
    EXPECT_EQ(seen.back().rcItem.right, rc.right);
    release(at(b));
}

}  // namespace
}  // namespace controls_test
