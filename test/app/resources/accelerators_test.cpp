// The accelerator table "ZVR": each key pressed on the main dialog gives its
// command, whichever control has the focus, with the messages pumped as the
// program's loop pumps them (accelerators before the dialog's own keys).
#include <string>
#include <vector>

#include "platform/qt/key_strokes.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_queue.h"
#include "resources_fixture.h"

using namespace win;

namespace {

class Accelerators : public resources_test::resources_fixture {
protected:
    void SetUp() override {
        eq = open(resource_name::main_dialog);
        ASSERT_NE(eq, 0);
        table = load_accelerators(module, resource_name::accelerators);
        ASSERT_NE(table, 0);
    }

    void pump() {
        MSG m;
        while (peek_message(&m, 0, 0, 0, PM_REMOVE)) {
            if (translate_accelerator(eq, table, &m)) continue;
            if (is_dialog_message(eq, &m)) continue;
            translate_message(&m);
            dispatch_message(&m);
        }
    }
    void key(int vk, bool down, bool alt_held) {
        detail::input_key(keyboard::key_message(vk, down, alt_held), vk);
        pump();
    }
    // The commands one key stroke gives, modifiers going down first and up last.
    std::vector<UINT> press(int vk, bool alt = false, bool shift = false) {
        resources_test::commands_seen().clear();
        if (shift && vk != VK_SHIFT) key(VK_SHIFT, true, false);
        if (alt) key(VK_MENU, true, false);
        key(vk, true, alt);
        key(vk, false, alt);
        if (alt) key(VK_MENU, false, false);
        if (shift && vk != VK_SHIFT) key(VK_SHIFT, false, false);
        return resources_test::commands_seen();
    }

    HWND eq = 0;
    HACCEL table = 0;
};

TEST_F(Accelerators, EachKeyGivesItsCommand) {
    struct key_row {
        const char* name;
        int vk;
        bool alt;
        UINT command;
    };
    std::vector<key_row> rows = {
        {"F9", VK_F9, false, 147},          {"F10", VK_F10, false, 148},     {"F12", VK_F12, false, 336},
        {"PageUp", VK_PRIOR, false, 170},   {"PageDown", VK_NEXT, false, 171}, {"Left", VK_LEFT, false, 173},
        {"Right", VK_RIGHT, false, 172},    {"Up", VK_UP, false, 174},       {"Down", VK_DOWN, false, 175},
        {"L", 'L', false, 181},             {"D", 'D', false, 182},          {"Alt+L", 'L', true, 4},
        {"N", 'N', false, 6556},            {"Shift", VK_SHIFT, false, 176},
    };
    for (int i = 0; i < 8; ++i) {
        rows.push_back({"F1..F8", VK_F1 + i, false, static_cast<UINT>(139 + i)});
        rows.push_back({"Alt+F1..F8", VK_F1 + i, true, static_cast<UINT>(1111 + i)});
    }
    for (const key_row& r : rows)
        EXPECT_EQ(press(r.vk, r.alt), std::vector<UINT>{r.command}) << r.name << " " << r.vk;
}

// The keys belong to the strip, not to the control that has the focus: an
// arrow on a band bar still moves the band selection, and a modifier the
// table does not ask for gives only the Shift key's own entry.
TEST_F(Accelerators, ActWhereverTheFocusIs) {
    set_focus(get_dlg_item(eq, eq_id::band_bar_first + 3));
    EXPECT_EQ(press(VK_RIGHT), std::vector<UINT>{172});
    set_focus(get_dlg_item(eq, eq_id::channel_mute_first + 5));
    EXPECT_EQ(press(VK_F3), std::vector<UINT>{141});
    EXPECT_EQ(press('L', false, true), std::vector<UINT>{176});
}

}  // namespace
