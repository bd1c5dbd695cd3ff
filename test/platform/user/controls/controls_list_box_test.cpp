// List boxes: the LB_ messages the programs use (sorted adding, finding with
// its wrap, item data, top index, multiple selection), and notifications only
// for a person's choice.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Drives four list boxes in one dialog, both by messages sent straight to them and by simulated
// clicks and keys. A test checks the replies, the state of the list and the WM_COMMAND messages
// that the dialog procedure put in the shared log. The fixture opens the dialog before a test
// starts, and open empties the log, so what is counted later comes from the test's own steps.
// Messages sent by the program are expected to add no commands, while a person's input may.
constexpr int list_id = 1115, sorted_id = 310, multi_id = 313, quiet_id = 1116;

class ListBox : public Controls {
protected:
    HWND list = 0;
    void SetUp() override {
        // Must come first: it switches to the virtual clock and clears the answer hook before the
        // dialog is created.
        Controls::SetUp();
        // The order of the template matters: the first list takes the focus when the dialog opens,
        // which APersonsChoiceIsNotified relies on. The last one is given its style bits directly,
        // without LBS_NOTIFY.
        open({dlg::list_box(list_id, 10, 10, 80, 60), dlg::list_box(sorted_id, 100, 10, 80, 60, LBS_SORT),
              dlg::list_box(multi_id, 10, 80, 80, 60, LBS_MULTIPLESEL),
              dlg::control("", quiet_id, "LISTBOX", WS_BORDER | WS_VSCROLL, 100, 80, 80, 60)});
        list = item(list_id);
    }
    void add(HWND h, std::initializer_list<const char*> texts) {
        for (const char* t : texts) send_message(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    std::string text_at(HWND h, int i) {
        // Zero-filled, so a call that writes nothing reads back as an empty string. It holds 63
        // characters and the terminator.
        char buf[64] = {};
        send_message(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    int find(UINT msg, int from, const char* text) {
        return static_cast<int>(send_message(list, msg, static_cast<WPARAM>(from), reinterpret_cast<LPARAM>(text)));
    }
};

TEST_F(ListBox, SortedAddingAndTheProgramsOwnIndexes) {
    HWND sorted = item(sorted_id);
    add(sorted, {"delta", "", "Bravo", "alpha", "charlie"});
    std::vector<std::string> texts;
    for (int i = 0; i < 5; ++i) texts.push_back(text_at(sorted, i));
    // Sorting ignores case: in byte order "Bravo" would come before "alpha". The empty string goes
    // first.
    EXPECT_EQ(texts, (std::vector<std::string>{"", "alpha", "Bravo", "charlie", "delta"}));

    add(list, {"b", "a"});
    // The list goes from b, a to b, mid, a. Index -1 then appends at 3, and 9 is refused because
    // it lies past the four items.
    EXPECT_EQ(send_message(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("mid")), 1);
    EXPECT_EQ(send_message(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("end")), 3);
    EXPECT_EQ(send_message(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(text_at(list, 0), "b");
    EXPECT_EQ(text_at(list, 1), "mid");
    EXPECT_EQ(send_message(list, LB_GETTEXTLEN, 3, 0), 3);
    EXPECT_EQ(send_message(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
    // A deletion returns the number of items left, here 4 - 1 = 3.
    EXPECT_EQ(send_message(list, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(send_message(list, LB_GETCOUNT, 0, 0), 3);
    send_message(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(send_message(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBox, FindingIsCaseBlindFromAnIndexAndWrapsRound) {
    add(list, {"Reel 1", "reel 2", "Title", "REEL 3"});
    struct {
        UINT msg;
        // The search begins at the item after this one, so -1 begins at item 0. From 3, the last
        // item, it wraps to 0; the exact search from 0 goes right round and finds item 0 itself
        // last.
        int from;
        const char* text;
        int found;
    } cases[] = {
        {LB_FINDSTRING, -1, "reel", 0},     {LB_FINDSTRING, 0, "reel", 1},     {LB_FINDSTRING, 1, "REEL", 3},
        {LB_FINDSTRING, 3, "reel", 0},      {LB_FINDSTRING, -1, "ti", 2},      {LB_FINDSTRING, -1, "x", LB_ERR},
        {LB_FINDSTRINGEXACT, -1, "reel", LB_ERR}, {LB_FINDSTRINGEXACT, -1, "TITLE", 2},
        {LB_FINDSTRINGEXACT, 0, "reel 1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(find(c.msg, c.from, c.text), c.found) << c.text << " from " << c.from;
}

TEST_F(ListBox, TheProgramsSelectionIsNotNotified) {
    add(list, {"a", "b", "c"});
    EXPECT_EQ(send_message(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), 1);
    // Matches "c" despite the capital and moves the selection from 1 to 2.
    EXPECT_EQ(send_message(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("C")), 2);
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(send_message(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);  // clears, as it should
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(send_message(list, LB_GETSEL, 0, 0) == 0);
    EXPECT_EQ(commands(), 0);
}

TEST_F(ListBox, APersonsChoiceIsNotified) {
    add(list, {"a", "b", "c", "d"});
    // The list already has the focus, so the click below brings no LBN_SETFOCUS into the expected
    // codes.
    ASSERT_EQ(get_focus(), list);  // the dialog's first tab stop
    RECT r;
    get_window_rect(list, &r);
    click(POINT{r.left + 10, r.top + 3});  // the first row
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), 0);
    key(VK_DOWN);
    key(VK_END);
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), 3);
    key(VK_END);  // no move, no news
    mouse(WM_LBUTTONDBLCLK, POINT{r.left + 10, r.top + 3});
    release(POINT{r.left + 10, r.top + 3});
    // The selection goes to 0 by the click, 1 by Down, 3 by End and back to 0 by the double click:
    // four changes, then LBN_DBLCLK.
    EXPECT_EQ(notifications(list),
              (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBox, WithoutLbsNotifyOnlyTheFocusIsTold) {
    HWND quiet = item(quiet_id);
    add(quiet, {"a", "b"});
    click(at(quiet, POINT{10, 3}));
    key(VK_DOWN);
    EXPECT_EQ(send_message(quiet, LB_GETCURSEL, 0, 0), 1);
    // The click takes the focus from the first list. The two selection changes, to 0 and then to
    // 1, are not reported.
    EXPECT_EQ(notifications(quiet), std::vector<WORD>{LBN_SETFOCUS});
}

TEST_F(ListBox, ItemDataAndTheTopIndex) {
    // Thirty items overfill the list, so it can scroll; the valid indexes are 0 to 29.
    for (int i = 0; i < 30; ++i) add(list, {"item"});
    EXPECT_EQ(send_message(list, LB_SETITEMDATA, 7, 0x12345678), 0);
    EXPECT_EQ(send_message(list, LB_GETITEMDATA, 7, 0), 0x12345678);
    EXPECT_EQ(send_message(list, LB_GETITEMDATA, 30, 0), LB_ERR);
    EXPECT_EQ(send_message(list, LB_SETTOPINDEX, 5, 0), 0);
    EXPECT_EQ(send_message(list, LB_GETTOPINDEX, 0, 0), 5);
    send_message(list, LB_SETCURSEL, 29, 0);  // brought into view
    // The exact top index depends on how many rows fit, so the test asks just that the list moved
    // down from 5.
    EXPECT_GT(send_message(list, LB_GETTOPINDEX, 0, 0), 5);
    // Back to 0, so that one click on the arrow at the bar's lower end gives a top index of 1.
    send_message(list, LB_SETTOPINDEX, 0, 0);
    // The list's own bar scrolls it without telling anyone.
    click(at(list, POINT{-4, -4}));
    EXPECT_EQ(send_message(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(commands(), 0);
}

TEST_F(ListBox, MultipleSelection) {
    HWND multi = item(multi_id);
    add(multi, {"a", "b", "c"});
    // LB_SETSEL takes the on/off flag in wParam and the index in lParam.
    EXPECT_EQ(send_message(multi, LB_SETSEL, TRUE, 0), 0);
    EXPECT_EQ(send_message(multi, LB_SETSEL, TRUE, 2), 0);
    EXPECT_EQ(send_message(multi, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(send_message(multi, LB_SETCURSEL, 1, 0), LB_ERR);  // not for these
    int sel[4] = {};
    EXPECT_EQ(send_message(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(sel)), 2);
    // The first entry would be 0 even if nothing had been written, so the second one shows that
    // the indexes were copied.
    EXPECT_EQ(sel[1], 2);
    send_message(multi, LB_SETSEL, FALSE, MAKELONG(0xFFFF, 0));  // -1: every item
    EXPECT_EQ(send_message(multi, LB_GETSELCOUNT, 0, 0), 0);
    EXPECT_EQ(commands(), 0);
    click(at(multi, POINT{10, 3}));  // a click toggles
    EXPECT_GT(send_message(multi, LB_GETSEL, 0, 0), 0);
    click(at(multi, POINT{10, 3}));
    EXPECT_EQ(send_message(multi, LB_GETSEL, 0, 0), 0);
    // Only the first click changes the focus; both clicks change the selection, on and then off.
    EXPECT_EQ(notifications(multi), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBox, DeletingKeepsTheSelectionOnItsItem) {
    add(list, {"a", "b", "c"});
    send_message(list, LB_SETCURSEL, 2, 0);
    // The selected "c" moves from index 2 to 1 and stays selected. Deleting that item itself
    // leaves no selection.
    send_message(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), 1);
    send_message(list, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(send_message(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

}  // namespace
}  // namespace controls_test
