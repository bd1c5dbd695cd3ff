// The service rights as a technician meets them: a click on a hidden spot,
// the password typed into the prompt, the right granted or refused, and the
// next click taking it away again; and the switch between the two models.
#include <string>

#include "app/project/format/project_format.h"
#include "app/shell/main_window/hardware_model.h"
#include "app/shell/service/service_rights.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/timer.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::answer_next_message_box;
using win::testing::find_dialog;
using win::testing::schedule;

// Clicks the hidden spots of the main dialog and plays a person's answers to the prompt that
// opens. A click returns only once the prompt has closed, so typing, reading the title and
// answering message boxes must be scheduled before it. Each right is a global word, 1 when granted
// and 0 when not, and the system right also changes the Tools menu. The model switch is driven by
// a command message in the same way, and its tests look at the presets, titles, buttons and
// identity line it rewrites.
class service_rights : public app_test::main_dialog_fixture {
protected:
    // Types into the prompt once it is up and presses Enter (or Escape).
    static void type_into_prompt(const std::string& typed, bool cancel = false, win::DWORD after_ms = 10) {
        // The text is captured by value because the action runs after this function has returned.
        schedule(after_ms, [typed, cancel] {
            win::HWND prompt = find_dialog(password_prompt_template);
            // Without a prompt the assertion ends only this scheduled action, not the test that
            // scheduled it.
            ASSERT_NE(prompt, 0);
            win::HWND edit = win::get_dlg_item(prompt, password_edit_id);
            win::set_focus(edit);
            win::testing::type_text(edit, typed);
            win::testing::press_key(cancel ? win::VK_ESCAPE : win::VK_RETURN);
        });
    }
    static void click_spot(int id) { win::send_message(g_main_dialog, win::WM_COMMAND, id, 0); }
    // Submenus count from 0, so 4 is the fifth entry of the menu bar.
    static win::HMENU tools() { return win::get_sub_menu(win::get_menu(g_main_dialog), 4); }
    static win::UINT last_tools_item() {
        // Positions count from 0, which makes the last item's position one less than the count.
        return win::get_menu_item_id(tools(), win::get_menu_item_count(tools()) - 1);
    }
};

struct right_case {
    const char* name;
    int spot;
    // Points at the global word that the spot toggles, which lets one test body serve every right.
    word* right;
    const char* password;
    const char* title;
};

class each_right : public service_rights, public ::testing::WithParamInterface<right_case> {};

TEST_P(each_right, GrantedByItsPasswordInAnyCaseAndTakenAwayByTheNextClick) {
    const right_case& c = GetParam();
    std::string title;
    // Due at 5 ms, before the typing at 10 ms closes the prompt and takes its title away.
    // Capturing by reference works because the click below doesn't return until the prompt is
    // gone.
    schedule(5, [&] {
        char buf[80] = "";
        win::get_window_text(find_dialog(password_prompt_template), buf, sizeof buf);
        title = buf;
    });
    std::string lower = c.password;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    type_into_prompt(lower);
    click_spot(c.spot);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(*c.right, 1);
    // Nothing is scheduled for this click: giving up a right asks for no password and opens no
    // prompt.
    click_spot(c.spot);
    EXPECT_EQ(*c.right, 0);
    EXPECT_TRUE(win::detail::has_timer(g_main_dialog, notice_clear_timer));
    // Moves the clock far enough for the notice timer to fire; the status text then becomes a
    // single blank, not an empty string.
    win::testing::advance(1100);
    EXPECT_EQ(text_of(eq_id::status_text), " ");
}

TEST_P(each_right, RefusedForAWrongPasswordAndForALongerTextContainingIt) {
    const right_case& c = GetParam();
    for (std::string typed : {std::string("WRONG"), std::string("x") + c.password + "x"}) {
        // Each round expects exactly one box, so the box of the round before must be forgotten
        // first.
        win::journal::clear();
        type_into_prompt(typed);
        // The order in time is typing at 10 ms, the box answered at 20 ms and Escape at 40 ms. All
        // three must be waiting before the click, which otherwise would not come back.
        answer_next_message_box(win::IDOK, 20);
        type_into_prompt("", true, 40);  // the prompt stayed open: cancel it
        click_spot(c.spot);
        EXPECT_EQ(*c.right, 0) << typed;
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Invalid password"}) << typed;
    }
}

// The last argument turns each case's name into the test's suffix; googletest wants these unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    spots, each_right,
    ::testing::Values(right_case{"system", eq_id::system_privilege_spot, &g_system_privilege, "BRIM_OXAL",
                                 "System Privileges"},
                      right_case{"oscope", eq_id::oscope_privilege_spot, &g_oscope_privilege, "TEZA_MURKIN",
                                 "Oscope Privileges"},
                      right_case{"rs422", eq_id::rs422_spot, &g_rs422_mode, "QX_719_FOLWA", "RS-422 Operations"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(service_rights, SystemPrivilegeAddsTheSerialNumberItemAndTakesItAwayAgain) {
    int items_before = win::get_menu_item_count(tools());
    type_into_prompt("BRIM_OXAL");
    click_spot(eq_id::system_privilege_spot);
    EXPECT_EQ(last_tools_item(), serial_number_item);
    // The right adds three items, of which the serial number item is the last; taking it away must
    // remove all three.
    EXPECT_EQ(win::get_menu_item_count(tools()), items_before + 3);
    click_spot(eq_id::system_privilege_spot);
    EXPECT_EQ(win::get_menu_item_count(tools()), items_before);
    EXPECT_NE(last_tools_item(), serial_number_item);
}

TEST_F(service_rights, SpotsThatDoNothing) {
    connect();
    click_spot(eq_id::rs422_spot);  // while connected
    // Set directly, since the switch command is ignored while connected.
    g_model = model_k5400;
    click_spot(eq_id::oscope_privilege_spot);  // on the ZVR-K5400
    EXPECT_EQ(find_dialog(password_prompt_template), 0);
    EXPECT_EQ(g_rs422_mode, 0);
    EXPECT_EQ(g_oscope_privilege, 0);
}

// ---- The model switch ------------------------------------------------------------

class model_switch : public service_rights {
protected:
    // Sent, not posted, so the switch is complete when this returns.
    static void switch_model() { win::send_message(g_main_dialog, win::WM_COMMAND, cmd::change_model, 0); }
    static std::string preset_name(int i) { return std::string(text_view(g_presets[i].name)); }
};

TEST_F(model_switch, ToTheK5400FoldsThePresetsAndBackLeavesPecPresets) {
    set_text(g_settings_identity_line, "ZVR Setup Configuration");
    // Input 0 marks a VRAX preset. With 5 everywhere the switch finds nothing to borrow and must
    // fill the first two places with its own "  VRAX" and "  AUX".
    for (int i = 0; i < 8; ++i) g_presets[i].input = 5;  // no VRAX and no AUX preset
    switch_model();
    EXPECT_EQ(g_model, model_k5400);
    EXPECT_EQ(preset_name(0), "  VRAX");
    EXPECT_EQ(preset_name(1), "  AUX");
    EXPECT_EQ(g_presets[0].fallback[0], 1);
    // The button joins the number, " - " and the name, whose two leading blanks are kept.
    EXPECT_EQ(text_of(eq_id::preset_button_54k_first), "1 -   VRAX");
    // The models have separate rows of preset buttons, and the row of the model not in use is
    // hidden.
    EXPECT_FALSE(win::is_window_visible(win::get_dlg_item(g_main_dialog, eq_id::preset_button_first)));
    // The suffix marks the K5400 in the settings identity line; the switch back has to remove it
    // again.
    EXPECT_EQ(std::string(text_view(g_settings_identity_line)), "ZVR Setup Configuration ZVR_54K");
    char title[100];
    win::get_window_text(g_main_dialog, title, sizeof title);
    EXPECT_STREQ(title, "ZVR-K5400 System Setup - Project Title: New Project");

    switch_model();
    EXPECT_EQ(g_model, model_k7100);
    EXPECT_EQ(preset_name(0), "  VRAX");
    // The way back does not bring back the former presets: 0 keeps the name it got from the fold,
    // and 2 to 7 become "  NR 2".
    for (int i = 2; i < 8; ++i) EXPECT_EQ(preset_name(i), "  NR 2") << i;
    EXPECT_EQ(std::string(text_view(g_settings_identity_line)), "ZVR Setup Configuration");
    EXPECT_TRUE(win::is_window_visible(win::get_dlg_item(g_main_dialog, eq_id::preset_button_first)));
}

TEST_F(model_switch, TheFirstVraxAndAuxPresetsLendTheirSettings) {
    // The search goes upward from preset 0 and stops at the first match, so 3 wins over 4 and its
    // name and matrix arrive in place 0.
    g_presets[3].input = 0;
    set_text(g_presets[3].name, "My VRAX");
    g_presets[3].matrix = 4;
    g_presets[4].input = 0;  // a later one is not taken
    set_text(g_presets[4].name, "Second");
    switch_model();
    EXPECT_EQ(preset_name(0), "My VRAX");
    EXPECT_EQ(g_presets[0].matrix, 4);
    EXPECT_EQ(g_presets[0].input, 0);
}

TEST_F(model_switch, RefusedWithAProjectOpenAndIgnoredWhileConnected) {
    g_project_attached = 1;
    switch_model();  // the explanation closes itself after six seconds
    EXPECT_EQ(g_model, model_k7100);
    EXPECT_EQ(text_of(eq_id::status_line), " Can't change hardware while project file is opened...");
    // Closes the project again so that the connection alone is the reason for the second refusal.
    g_project_attached = 0;
    connect();
    switch_model();
    EXPECT_EQ(g_model, model_k7100);
}

TEST_F(model_switch, KeepsTheSerialNumberItemOfAGrantedPrivilege) {
    type_into_prompt("BRIM_OXAL");
    click_spot(eq_id::system_privilege_spot);
    switch_model();
    // Whatever the switch does to the menu, the item that came with the right must still be there,
    // and still be last.
    EXPECT_EQ(last_tools_item(), serial_number_item);
}

}  // namespace
