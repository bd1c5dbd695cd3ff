// Edits: every change of the text, the program's own included, tells the
// parent at once; typing, deleting and selecting with keys and mouse; the
// Win16 packing of EM_SETSEL; the limit; the case, password and read-only
// styles; multiline edits and Enter.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Types, clicks and sends messages to single-line and multiline edits in one dialog, then compares
// the text, the selection and the notifications the parent received. SetUp leaves the focus in the
// single-line edit with an empty log, so typing can start at once. selection and set_sel hide how
// the two ends are packed. Many tests are chains in which each step starts from the text and caret
// the last one left, so steps cannot be moved or dropped alone.
constexpr int edit_id = 406, multi_id = 470, want_return_id = 471, ok_id = IDOK;

class Edit : public Controls {
protected:
    HWND edit = 0;
    void SetUp() override {
        Controls::SetUp();
        open({dlg::edit_text(edit_id, 10, 10, 100, 12), dlg::edit_text(multi_id, 10, 30, 100, 40, ES_MULTILINE),
              dlg::edit_text(want_return_id, 120, 30, 100, 40, ES_MULTILINE | ES_WANTRETURN),
              dlg::def_push_button("OK", ok_id, 120, 10, 40, 14)});
        edit = item(edit_id);
        set_focus(edit);
        // Clears the log after the focus change, whose EN_SETFOCUS would otherwise stand before
        // the notifications under test.
        log.clear();
    }
    std::pair<int, int> selection(HWND h) {
        LRESULT r = send_message(h, EM_GETSEL, 0, 0);
        // The start is in the low word and the end in the high word. Equal values mean that
        // nothing is selected and give the caret.
        return {LOWORD(r), HIWORD(r)};
    }
    void set_sel(HWND h, int start, int end) {
        // In the Win16 form both ends travel in lParam, so each is cut to 16 bits and -1 arrives
        // as 0xFFFF.
        send_message(h, EM_SETSEL, 0, MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
};

TEST_F(Edit, SettingTheTextTellsTheParentBeforeItReturns) {
    set_dlg_item_text(dlg, edit_id, "12345");
    EXPECT_EQ(notifications(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));  // no pump in between
    EXPECT_EQ(text_of(edit), "12345");
    // Text set by the program does not count as modified, whereas typed text does.
    EXPECT_FALSE(send_message(edit, EM_GETMODIFY, 0, 0));
    log.clear();
    set_dlg_item_text(dlg, edit_id, "12345");  // the same text again
    // The edit does not compare old and new text: setting the same text notifies again.
    EXPECT_EQ(notifications(edit), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(Edit, TypingChangesTheTextAndTellsEachTime) {
    type("ab1");
    EXPECT_EQ(text_of(edit), "ab1");
    EXPECT_EQ(notifications(edit),
              (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(send_message(edit, EM_GETMODIFY, 0, 0));
    send_message(edit, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(send_message(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(Edit, KeysMoveSelectAndDelete) {
    struct step {
        const char* what;
        std::function<void()> act;
        const char* text;
        std::pair<int, int> sel;
    };
    // The steps run in order on one text. From "abcd" with the caret at 4, Left goes to 3,
    // Backspace removes the c and leaves the caret at 2, and Delete then removes the d after it.
    std::vector<step> steps = {
        {"type", [&] { type("abcd"); }, "abcd", {4, 4}},
        {"left", [&] { key(VK_LEFT); }, "abcd", {3, 3}},
        {"backspace", [&] { key(VK_BACK); }, "abd", {2, 2}},
        {"delete", [&] { key(VK_DELETE); }, "ab", {2, 2}},
        {"home", [&] { key(VK_HOME); }, "ab", {0, 0}},
        {"shift end", [&] { shift_key(VK_END); }, "ab", {0, 2}},
        {"type over", [&] { type("x"); }, "x", {1, 1}},
        {"backspace at 0", [&] { key(VK_HOME); key(VK_BACK); }, "x", {0, 0}},
        {"shift right", [&] { shift_key(VK_RIGHT); }, "x", {0, 1}},
        {"delete selection", [&] { key(VK_DELETE); }, "", {0, 0}},
    };
    for (const step& s : steps) {
        s.act();
        EXPECT_EQ(text_of(edit), s.text) << s.what;
        EXPECT_EQ(selection(edit), s.sel) << s.what;
    }
}

TEST_F(Edit, EmSetSelUsesTheWin16Packing) {
    set_dlg_item_text(dlg, edit_id, "abcdef");
    set_sel(edit, 1, 3);
    EXPECT_EQ(selection(edit), std::make_pair(1, 3));
    // The caret was at 3, the end of the selection from 1 to 3, so both ends become 3.
    set_sel(edit, -1, 0);  // no selection, the caret stays
    EXPECT_EQ(selection(edit), std::make_pair(3, 3));
    set_sel(edit, 0, -1);  // all of it
    EXPECT_EQ(selection(edit), std::make_pair(0, 6));
    // An end past the text is cut to its length, 6. The replacement below therefore swaps "cdef"
    // for "XY" and leaves the caret behind it at 4.
    set_sel(edit, 2, 99);
    EXPECT_EQ(selection(edit), std::make_pair(2, 6));
    send_message(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XY"));
    EXPECT_EQ(text_of(edit), "abXY");
    EXPECT_EQ(selection(edit), std::make_pair(4, 4));
}

TEST_F(Edit, TheLimitStopsTypingWithEnMaxtext) {
    send_message(edit, EM_LIMITTEXT, 3, 0);
    type("abcd");
    EXPECT_EQ(text_of(edit), "abc");
    // The fourth letter is refused and the refusal is the last thing told.
    EXPECT_EQ(notifications(edit).back(), EN_MAXTEXT);
    // Replacing a selection is within the limit.
    set_sel(edit, 0, 1);
    // The text is full, but the selected "a" makes room for the new letter, so the length stays 3.
    type("z");
    EXPECT_EQ(text_of(edit), "zbc");
}

TEST_F(Edit, CaseAndPasswordStylesAndReadOnly) {
    open({dlg::edit_text(1, 10, 10, 100, 12, ES_UPPERCASE), dlg::edit_text(2, 10, 30, 100, 12, ES_PASSWORD),
          dlg::edit_text(3, 10, 50, 100, 12, ES_READONLY), dlg::edit_text(4, 120, 30, 100, 12)});
    set_focus(item(1));
    type("ab");
    EXPECT_EQ(text_of(item(1)), "AB");
    set_dlg_item_text(dlg, 1, "mixed Case");
    EXPECT_EQ(text_of(item(1)), "MIXED CASE");

    set_focus(item(2));
    type("kwod");
    EXPECT_EQ(text_of(item(2)), "kwod");  // read as typed
    // A plain edit of the same size with four real stars serves as the picture to compare with.
    set_dlg_item_text(dlg, 4, "****");
    // Takes the focus away from the password edit, so that no caret spoils the comparison, and
    // puts it in the read-only edit for the typing below.
    set_focus(item(3));
    pump();
    EXPECT_EQ(pixels(item(2)), pixels(item(4)));  // shown as stars

    log.clear();
    type("x");
    key(VK_DELETE);
    EXPECT_EQ(text_of(item(3)), "");
    EXPECT_TRUE(notifications(item(3)).empty());
    send_message(item(3), EM_SETREADONLY, FALSE, 0);
    type("x");
    EXPECT_EQ(text_of(item(3)), "x");
}

TEST_F(Edit, ClicksPlaceTheCaretAndDragsSelect) {
    set_dlg_item_text(dlg, edit_id, "abcdef");
    click(at(edit, POINT{-3, 5}));  // right of the text
    EXPECT_EQ(selection(edit), std::make_pair(6, 6));
    press(at(edit, POINT{3, 5}));  // before the first letter
    move(at(edit, POINT{-3, 5}));
    release(at(edit, POINT{-3, 5}));
    // The press sets the fixed end at 0 and the drag carries the other end to 6.
    EXPECT_EQ(selection(edit), std::make_pair(0, 6));
}

TEST_F(Edit, ClicksAboveOrBelowTheLinesGoToTheFirstOrLast) {
    HWND multi = item(multi_id);
    set_window_text(multi, "ab\r\ncd");
    click(at(multi, POINT{-3, -2}));
    // The line break counts as two characters, so the end of "ab\r\ncd" is 6.
    EXPECT_EQ(selection(multi), std::make_pair(6, 6));
    click(at(multi, POINT{2, 0}));
    EXPECT_EQ(selection(multi), std::make_pair(0, 0));
}

TEST_F(Edit, FocusChangesAreNotified) {
    set_focus(item(multi_id));
    EXPECT_EQ(notifications(edit), std::vector<WORD>{EN_KILLFOCUS});
    EXPECT_EQ(notifications(item(multi_id)), std::vector<WORD>{EN_SETFOCUS});
}

TEST_F(Edit, EnterGoesToTheDialogUnlessAMultilineEditWantsIt) {
    HWND multi = item(multi_id), wants = item(want_return_id);
    set_focus(multi);
    key(VK_RETURN);
    // Without ES_WANTRETURN the key never becomes text; the dialog turns it into the default
    // button's command.
    EXPECT_EQ(heard_from(WM_COMMAND, item(ok_id)).size(), 1u);  // the default button's command
    EXPECT_EQ(text_of(multi), "");

    set_focus(wants);
    type("ab");
    key(VK_RETURN);
    type("c");
    EXPECT_EQ(text_of(wants), "ab\r\nc");
    // Still the one command from before, so this Enter stayed in the edit.
    EXPECT_EQ(heard_from(WM_COMMAND, item(ok_id)).size(), 1u);
    EXPECT_EQ(send_message(wants, EM_GETLINECOUNT, 0, 0), 2);
    key(VK_UP);
    // The caret was at 5, one letter into the second line, so Up keeps that column and lands at 1.
    EXPECT_EQ(selection(wants), std::make_pair(1, 1));  // above the caret, on the first line
    key(VK_END);
    key(VK_RIGHT);  // over the line break in one step
    EXPECT_EQ(selection(wants), std::make_pair(4, 4));
    // End went to 2 and Right stepped over both characters of the break to 4. Backspace removes
    // them together, as half a break would spoil the lines.
    key(VK_BACK);
    EXPECT_EQ(text_of(wants), "abc");
}

TEST_F(Edit, AMultilineEditWrapsLongLines) {
    HWND multi = item(multi_id);
    set_window_text(multi, "one two three four five six seven eight nine ten eleven twelve");
    // The text has no line break of its own, so the extra lines come from wrapping alone.
    EXPECT_GT(send_message(multi, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(send_message(edit, EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(Edit, CopyCutAndPasteGoThroughTheClipboard) {
    auto ctrl_key = [&](int vk) {
        key_down(VK_CONTROL);
        key(vk);
        key_up(VK_CONTROL);
    };
    type("abc");
    shift_key(VK_HOME);
    ctrl_key('C');
    // Drops the selection and puts the caret at the end, so the paste adds to the text instead of
    // replacing it.
    key(VK_END);
    ctrl_key('V');
    EXPECT_EQ(text_of(edit), "abcabc");
    set_sel(edit, 0, 2);
    ctrl_key('X');
    EXPECT_EQ(text_of(edit), "cabc");
    // An empty cut must also leave the clipboard alone. It still holds "ab", which the paste below
    // puts before "cabc".
    ctrl_key('X');  // nothing selected: nothing cut
    EXPECT_EQ(text_of(edit), "cabc");
    ctrl_key('V');
    EXPECT_EQ(text_of(edit), "abcabc");
}

TEST_F(Edit, DialogCodeWantsCharsArrowsAndSelection) {
    LRESULT code = send_message(edit, WM_GETDLGCODE, 0, 0);
    // Compared as a whole: a further flag such as DLGC_WANTALLKEYS would claim Enter from the
    // dialog.
    EXPECT_EQ(code, DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

}  // namespace
}  // namespace controls_test
