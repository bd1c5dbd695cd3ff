// The menus "ZVR" and "ZVR_54K": every item with its text and grey state,
// the items only one model has, the pop-ups the program finds by position,
// the items that only the program adds, and the menu on the main dialog
// answering a person's choice.
#include <string>

#include "platform/user/menus/menu.h"
#include "resources_fixture.h"

using namespace win;
namespace drive = win::testing;

namespace {

constexpr UINT missing = static_cast<UINT>(-1);

struct menu_row {
    UINT id;
    const char* k7100;  // the text in "ZVR", null when it has no such item
    const char* k5400;  // the text in "ZVR_54K", null when it has no such item
    bool greyed = false;
};
const menu_row rows[] = {
    {1050, "&New...", "&New..."},
    {1100, "&Open...", "&Open..."},
    {1150, "&Close", "&Close"},
    {1250, "&Save", "&Save", true},
    {1300, "Save &As...", "Save &As..."},
    {5, "&Project Info...", "&Project Info...", true},
    {1400, "E&xit", "E&xit"},
    {5100, "&Connect to ZVR-K7100...", "&Connect to ZVR-K5400..."},
    {5105, "&Set ZVR Date/Time...", "&Set ZVR Date/Time..."},
    {3511, "VRAX &Fader Automation", nullptr},
    {8765, "Non-Sync Fade In/Out Time", nullptr},
    {106, "&ScrollBar Color", "&ScrollBar Color"},
    {107, "&Button Colors", "&Button Colors"},
    {108, "&Window Background", "&Window Background"},
    {109, "Scrollbar &Highlight Color", "Scrollbar &Highlight Color"},
    {110, "&Alert Status Color", "&Alert Status Color"},
    {111, "&Warning Status Color", "&Warning Status Color"},
    {7655, "Change to &ZVR-K5400", "Change to &ZVR-K7100"},
    {3000, "&Master ZVR-K7100", "&Master ZVR-K5400"},
    {3001, "Master &VRAX", "Master &VRAX"},
    {3500, "&Preset Configuration...", "&Preset Configuration..."},
    {3510, "&Active Preset", "&Active Preset"},
    {4, "&Link Mute Channels to Channel Select", "&Link Mute Channels to Channel Select"},
    {2050, "&Copy Chan...", "&Copy Chan..."},
    {2100, "&Reset Chan...", "&Reset Chan..."},
    {6556, "&Nominalize EQ Bands...", "&Nominalize EQ Bands..."},
    {6555, "Compare &Project...", "Compare &Project..."},
    {104, "&Upload New Firmware to ZVR-K7100...", "&Upload New Firmware to ZVR-K5400..."},
    {105, "R&estore ZVR-K7100...", "R&estore ZVR-K5400..."},
    {7654, "Set New Passwords", nullptr},
    {101, "&Signal Generation...", "&Signal Generation..."},
    {102, "&Monitor Control...", "&Monitor Control..."},
    {103, "V&RAX Status...", "V&RAX Status..."},
    {3520, "&B-chain Self-test...", nullptr},
    {3550, "Level Test", nullptr},
    {3551, "Phase Test", nullptr},
    {3552, "Cross-talk Test", nullptr},
    {3553, "Slit-Loss EQ Test", nullptr},
    {3570, "&AUX Inputs", "&AUX Inputs"},
    {3571, "&PEC Inputs", nullptr},
    {3572, "&Non-sync Inputs", nullptr},
    {3573, "&Microphone Inputs", nullptr},
    {4000, "&Status", "&Status"},
    {7100, "&Keyboard Shortcuts", "&Keyboard Shortcuts"},
    {7150, "&Getting Started...", "&Getting Started..."},
    {7250, "&About...", "&About..."},
};

// Items that only the program adds at run time (serial number, automation
// delay), and ids that other code greys or deletes but no menu carries.
constexpr UINT never_in_the_templates[] = {7111, 3512, 5102, 5101, 9876};

std::string text_of(HMENU menu, UINT id) {
    char text[80];
    get_menu_string(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

bool top_level_has(HMENU menu, UINT id) {
    for (int i = 0; i < get_menu_item_count(menu); ++i)
        if (get_menu_item_id(menu, i) == id) return true;
    return false;
}

class Menus : public resources_test::resources_fixture {};

TEST_F(Menus, CarryEveryItemWithItsTextAndGreyState) {
    for (bool k7100 : {true, false}) {
        const char* name = k7100 ? resource_name::menu_k7100 : resource_name::menu_k5400;
        HMENU menu = load_menu(module, name);
        ASSERT_NE(menu, 0) << name;
        for (const menu_row& row : rows) {
            const char* text = k7100 ? row.k7100 : row.k5400;
            UINT state = get_menu_state(menu, row.id, MF_BYCOMMAND);
            if (!text) {
                EXPECT_EQ(state, missing) << name << " has " << row.id;
                continue;
            }
            ASSERT_NE(state, missing) << name << " lacks " << row.id;
            EXPECT_EQ(text_of(menu, row.id), text) << name << " " << row.id;
            EXPECT_EQ((state & MF_GRAYED) != 0, row.greyed) << name << " " << row.id;
        }
        for (UINT id : never_in_the_templates) EXPECT_EQ(get_menu_state(menu, id, MF_BYCOMMAND), missing) << id;
        destroy_menu(menu);
    }
}

// The program finds Config as the second pop-up and Tools as the fifth.
TEST_F(Menus, KeepConfigSecondAndToolsFifth) {
    for (const char* name : {resource_name::menu_k7100, resource_name::menu_k5400}) {
        HMENU menu = load_menu(module, name);
        HMENU config = get_sub_menu(menu, 1);
        HMENU tools = get_sub_menu(menu, 4);
        EXPECT_NE(get_menu_state(config, 7655, MF_BYCOMMAND), missing) << name;
        EXPECT_NE(get_menu_state(config, 5100, MF_BYCOMMAND), missing) << name;
        EXPECT_NE(get_menu_state(tools, 4, MF_BYCOMMAND), missing) << name;
        EXPECT_NE(get_menu_state(tools, 6556, MF_BYCOMMAND), missing) << name;
        EXPECT_TRUE(top_level_has(menu, 4000)) << name;
        destroy_menu(menu);
    }
    HMENU k5400 = load_menu(module, resource_name::menu_k5400);
    EXPECT_TRUE(top_level_has(k5400, 3570));
    destroy_menu(k5400);
}

// The main dialog comes with "ZVR"; a person's choice arrives as its command,
// a greyed item gives none, and the K5400 menu works the same once swapped in.
TEST_F(Menus, AnswerChoicesOnTheMainDialog) {
    HWND eq = open(resource_name::main_dialog);
    ASSERT_NE(eq, 0);
    EXPECT_EQ(text_of(get_menu(eq), 5100), "&Connect to ZVR-K7100...");
    EXPECT_TRUE(drive::choose_menu(eq, 1050));
    EXPECT_FALSE(drive::choose_menu(eq, 1250));
    EXPECT_TRUE(drive::choose_menu(eq, 3553));

    set_menu(eq, load_menu(module, resource_name::menu_k5400));
    draw_menu_bar(eq);
    EXPECT_TRUE(drive::choose_menu(eq, 3570));
    EXPECT_FALSE(drive::choose_menu(eq, 3553));
    EXPECT_EQ(resources_test::commands_seen(), (std::vector<UINT>{1050, 3553, 3570}));
}

}  // namespace
