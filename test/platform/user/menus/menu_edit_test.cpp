// Menus built from resources and changed in code: finding items by command
// through the pop-ups or by position, and the quiet no-op on items that are
// not there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

// Holds one loaded menu tree. The members are public, so the table's functions further down can
// reach the handles through a reference to the fixture.
struct MenuEdit : ::testing::Test {
    HMENU bar = 0;
    HMENU file = 0;

    void SetUp() override {
        HINSTANCE module = register_module("MENUEDIT");
        // Tests rely on these positions. On the bar: File 0, Tools 1, Status 2. In File: Open 0,
        // Save 1, the separator 2, Recent 3, Exit 4.
        menu_template tpl{{
            menu::popup("&File", {menu::item("&Open\tCtrl+O", 101), menu::item("&Save", 102, MF_GRAYED),
                                  menu::separator(),
                                  menu::popup("&Recent", {menu::item("One", 111), menu::item("Two", 112)}),
                                  menu::item("E&xit", 103)}),
            menu::popup("&Tools", {menu::item("&Colors", 201, MF_CHECKED)}),
            menu::item("&Status", 300),
        }};
        register_menu(module, "Main", tpl);
        bar = load_menu(module, "MAIN");  // names match without regard to case
        // A handle into the tree that bar owns. It goes when bar is destroyed, so TearDown does
        // not destroy it separately.
        file = get_sub_menu(bar, 0);
    }
    void TearDown() override { destroy_menu(bar); }

    // Reads an item's text by command or, with MF_BYPOSITION, by position. The buffer is not
    // filled beforehand, so the empty string for a missing item depends on get_menu_string writing
    // a terminator even then. Texts of 64 characters or more would come back cut.
    std::string text(HMENU menu, UINT id_or_pos, UINT flags = MF_BYCOMMAND) const {
        char buf[64];
        get_menu_string(menu, id_or_pos, buf, sizeof buf, flags);
        return buf;
    }
};

TEST_F(MenuEdit, LoadsTheTemplateWithItsPopupsTextsAndStates) {
    ASSERT_NE(bar, 0);
    // Asking for the module by the same name again gives access to its menus; a menu name it does
    // not have loads as 0.
    EXPECT_EQ(load_menu(register_module("MENUEDIT"), "nothing"), 0);
    EXPECT_EQ(get_menu_item_count(bar), 3);
    EXPECT_EQ(get_menu_item_count(file), 5);
    EXPECT_EQ(get_menu_item_id(bar, 2), 300);
    EXPECT_EQ(get_menu_item_id(bar, 0), static_cast<UINT>(-1));  // a pop-up has no command
    EXPECT_EQ(get_sub_menu(bar, 2), 0);
    EXPECT_EQ(text(bar, 101), "&Open\tCtrl+O");
    // Three items take positions 0 to 2, so 3 is the first position past the end.
    EXPECT_EQ(text(bar, 3, MF_BYPOSITION), "");
    // Neither 102 nor 201 is on the bar itself: the search by command goes down into File and
    // Tools.
    EXPECT_EQ(get_menu_state(bar, 102, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(get_menu_state(bar, 201, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_EQ(get_menu_state(file, 2, MF_BYPOSITION), MF_SEPARATOR);
    // A pop-up's state carries its item count in the high byte.
    EXPECT_EQ(get_menu_state(file, 3, MF_BYPOSITION), (2 << 8) | MF_POPUP);
    // With no buffer the call reports the length alone: "&Open" is 5, the tab 1 and "Ctrl+O" 6,
    // which makes 12 without the terminator.
    EXPECT_EQ(get_menu_string(bar, 101, nullptr, 0, MF_BYCOMMAND), 12);
    char small[5];
    // Five bytes leave room for four characters and the terminator, and the return value counts
    // the four that were copied.
    EXPECT_EQ(get_menu_string(bar, 101, small, sizeof small, MF_BYCOMMAND), 4);
    EXPECT_STREQ(small, "&Ope");
}

// One change, what it returns, and what the menu looks like after it.
struct edit_case {
    const char* name;
    // Returns long so that one column can hold a BOOL, a count or a previous state. The fixture is
    // const here, yet the menus can still be changed, since it holds only their handles.
    std::function<long(const MenuEdit&)> change;
    long result;
    std::function<void(const MenuEdit&)> check;
};

// Probes three things that a stray change would probably disturb: the length of File, the grey
// state of Save and the plain state of Open. Rows that restore the menu after changing it use this
// too.
void nothing_changed(const MenuEdit& t) {
    EXPECT_EQ(get_menu_item_count(t.file), 5);
    EXPECT_EQ(get_menu_state(t.bar, 102, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(get_menu_state(t.bar, 101, MF_BYCOMMAND), 0);
}

TEST_F(MenuEdit, ChangesAsATable) {
    // In the row for a missing check, the cast through int turns an unsigned 0xFFFFFFFF into -1
    // even where long has 64 bits; converted directly it would be 4294967295 there.
    const edit_case cases[] = {
        {"grey a missing command", [](auto& t) { return enable_menu_item(t.bar, 999, MF_GRAYED); }, -1,
         nothing_changed},
        {"grey past the last position",
         [](auto& t) { return enable_menu_item(t.file, 5, MF_BYPOSITION | MF_GRAYED); }, -1, nothing_changed},
        {"check a missing command",
         [](auto& t) { return static_cast<long>(static_cast<int>(check_menu_item(t.bar, 999, MF_CHECKED))); }, -1,
         nothing_changed},
        {"delete a missing command", [](auto& t) { return delete_menu(t.bar, 999, MF_BYCOMMAND); }, FALSE,
         nothing_changed},
        {"modify a missing command", [](auto& t) { return modify_menu(t.bar, 999, MF_STRING, 999, "x"); }, FALSE,
         nothing_changed},
        {"calls on a destroyed menu",
         [](auto&) {
             HMENU gone = create_popup_menu();
             destroy_menu(gone);
             // Three results in one sum: -1 for the state, -1 for the count and FALSE, which is 0,
             // for the append. That gives the -2 expected below.
             return enable_menu_item(gone, 0, MF_BYPOSITION) + get_menu_item_count(gone) +
                    append_menu(gone, MF_STRING, 1, "x");
         },
         -2, nothing_changed},
        {"enable gives the previous state",
         [](auto& t) { return enable_menu_item(t.bar, 102, MF_ENABLED); }, MF_GRAYED,
         [](auto& t) { EXPECT_EQ(get_menu_state(t.bar, 102, MF_BYCOMMAND), 0); }},
        {"grey a command in a nested pop-up, found from the bar",
         [](auto& t) { return enable_menu_item(t.bar, 112, MF_GRAYED); }, 0,
         [](auto& t) {
             // Position 3 in File is Recent, and position 1 in Recent is "Two", command 112.
             EXPECT_EQ(get_menu_state(get_sub_menu(t.file, 3), 1, MF_BYPOSITION), MF_GRAYED);
         }},
        {"uncheck gives the previous check", [](auto& t) { return check_menu_item(t.bar, 201, MF_UNCHECKED); },
         MF_CHECKED, [](auto& t) { EXPECT_EQ(get_menu_state(t.bar, 201, MF_BYCOMMAND), 0); }},
        {"modify a text by command",
         [](auto& t) { return modify_menu(t.bar, 101, MF_BYCOMMAND | MF_STRING, 101, "&Load"); }, TRUE,
         [](auto& t) {
             // The new text is found under the same command, and the item has kept its place at
             // position 0.
             EXPECT_EQ(t.text(t.bar, 101), "&Load");
             EXPECT_EQ(get_menu_item_id(t.file, 0), 101);
         }},
        {"delete by position",
         [](auto& t) { return delete_menu(t.file, 0, MF_BYPOSITION); }, TRUE,
         [](auto& t) {
             // Five items less one leaves four, and Save moves up from position 1 to 0.
             EXPECT_EQ(get_menu_item_count(t.file), 4);
             EXPECT_EQ(get_menu_item_id(t.file, 0), 102);
         }},
        {"append two separators and a command, then delete the last three by position",
         [](auto& t) {
             append_menu(t.file, MF_SEPARATOR, 0, nullptr);
             append_menu(t.file, MF_SEPARATOR, 0, nullptr);
             append_menu(t.file, MF_STRING, 7111, "Set new ZVR Serial Number");
             // File starts with 5 items, so the three new ones take positions 5, 6 and 7, with the
             // command last.
             EXPECT_EQ(get_menu_item_id(t.file, 7), 7111);
             // The count is read afresh on each pass because it shrinks: the deletions hit 7, then
             // 6, then 5.
             for (int i = 0; i < 3; ++i) delete_menu(t.file, get_menu_item_count(t.file) - 1, MF_BYPOSITION);
             return get_menu_item_count(t.file);
         },
         5, nothing_changed},
        {"insert before a command", [](auto& t) { return insert_menu(t.bar, 103, MF_BYCOMMAND, 104, "&Print"); },
         TRUE, [](auto& t) { EXPECT_EQ(get_menu_item_id(t.file, 4), 104); }},
        {"insert past the end appends",
         [](auto& t) { return insert_menu(t.file, static_cast<UINT>(-1), MF_BYPOSITION, 105, "Last"); }, TRUE,
         [](auto& t) { EXPECT_EQ(get_menu_item_id(t.file, 5), 105); }},
        {"deleting a pop-up item destroys its pop-up",
         [](auto& t) {
             // The handle has to be taken before the deletion, as afterwards File no longer leads
             // to it. A count of -1 then shows that the pop-up itself is gone.
             HMENU recent = get_sub_menu(t.file, 3);
             delete_menu(t.file, 3, MF_BYPOSITION);
             return get_menu_item_count(recent);
         },
         -1, [](auto& t) { EXPECT_EQ(get_menu_state(t.bar, 111, MF_BYCOMMAND), static_cast<UINT>(-1)); }},
        {"removing a pop-up item keeps its pop-up",
         [](auto& t) {
             HMENU recent = get_sub_menu(t.file, 3);
             // Unlike delete_menu, this only unlinks the pop-up. Nothing owns it afterwards, so
             // the row reads its count and then destroys it.
             remove_menu(t.file, 3, MF_BYPOSITION);
             long n = get_menu_item_count(recent);
             destroy_menu(recent);
             return n;
         },
         2, [](auto& t) { EXPECT_EQ(get_menu_item_count(t.file), 4); }},
        {"append a pop-up built in code",
         [](auto& t) {
             HMENU extra = create_popup_menu();
             append_menu(extra, MF_STRING, 401, "Deep");
             // The pop-up's handle travels in the argument that otherwise carries the command. It
             // lands at position 3, after Status, and from then on belongs to the bar.
             return append_menu(t.bar, MF_POPUP, extra, "&Extra");
         },
         TRUE, [](auto& t) { EXPECT_EQ(get_menu_item_id(get_sub_menu(t.bar, 3), 0), 401); }},
    };
    for (const edit_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a freshly loaded menu, so the rows do not depend on their order. The first
        // pass discards the menu that the framework's own SetUp loaded, and the framework's
        // TearDown destroys the last one.
        TearDown();
        SetUp();
        // The change has to run before its check. Both use non-fatal expectations, so a failing
        // row, named by the trace, does not stop the rows after it.
        EXPECT_EQ(c.change(*this), c.result);
        c.check(*this);
    }
}

}  // namespace
