// Menus (menu bars on windows and dialogs, pop-up menus) and accelerators.
// Greying or deleting an item that is not there is a quiet no-op. The choice
// made in a tracked pop-up menu is posted, after track_popup_menu returns.
// Menu bars work with the mouse and, after the accelerators, the keyboard.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace win {

// A menu resource: items with their flags; a pop-up holds its own items.
struct menu_item_template {
    std::string text;  // '&' marks the mnemonic; "\t" separates a key name shown at the right
    UINT id = 0;
    UINT flags = 0;  // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MF_MENUBREAK, ...
    std::vector<menu_item_template> items;
};
struct menu_template {
    std::vector<menu_item_template> items;
};

namespace menu {
menu_item_template item(const char* text, UINT id, UINT flags = 0);
menu_item_template separator();
menu_item_template popup(const char* text, std::vector<menu_item_template> items, UINT flags = 0);
}  // namespace menu

struct ACCEL {
    BYTE fVirt = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    WORD key = 0;    // a virtual key with FVIRTKEY, else a character
    WORD cmd = 0;
};

HMENU load_menu(HINSTANCE instance, resource_id name);
HMENU create_menu();
HMENU create_popup_menu();
BOOL destroy_menu(HMENU menu);
HMENU get_menu(HWND hwnd);
BOOL set_menu(HWND hwnd, HMENU menu);  // the old menu is not destroyed
void draw_menu_bar(HWND hwnd);
HMENU get_sub_menu(HMENU menu, int position);
int get_menu_item_count(HMENU menu);
UINT get_menu_item_id(HMENU menu, int position);
UINT get_menu_state(HMENU menu, UINT id_or_position, UINT flags);
int get_menu_string(HMENU menu, UINT id_or_position, char* buffer, int size, UINT flags);
BOOL append_menu(HMENU menu, UINT flags, UINT id_or_popup, const char* text);
BOOL insert_menu(HMENU menu, UINT id_or_position, UINT flags, UINT id_or_popup, const char* text);
BOOL modify_menu(HMENU menu, UINT id_or_position, UINT flags, UINT id_or_popup, const char* text);
BOOL delete_menu(HMENU menu, UINT id_or_position, UINT flags);
BOOL remove_menu(HMENU menu, UINT id_or_position, UINT flags);
BOOL enable_menu_item(HMENU menu, UINT id_or_position, UINT flags);  // returns the previous state, -1 if none
DWORD check_menu_item(HMENU menu, UINT id_or_position, UINT flags);
BOOL track_popup_menu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

HACCEL load_accelerators(HINSTANCE instance, resource_id name);
int translate_accelerator(HWND hwnd, HACCEL accel, MSG* msg);

}  // namespace win

namespace win::detail {

// The menu bar of a top-level window: its height in pixels at the window's
// width, drawing it onto the window's surface, and a press on it (at a screen
// point), which comes back as WM_SYSCOMMAND SC_MOUSEMENU in its turn.
int menu_bar_height(HWND hwnd);
void draw_menu_bar_on_surface(HWND hwnd);
void menu_bar_click(HWND hwnd, POINT screen_pt);
// The default window procedure's WM_SYSKEYUP, WM_SYSCHAR and WM_SYSCOMMAND:
// Alt or F10 let go alone, or Alt with a key that types a character, ask the
// top-level window for SC_KEYMENU, whichever of its windows has the focus;
// SC_KEYMENU and SC_MOUSEMENU put its menu bar in use until a choice or a
// dismissal, from the keyboard (lParam the mnemonic typed with Alt; 0 selects
// the bar's first item) or from a press (lParam the screen point).
LRESULT default_menu_message(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The item of a menu (searched through its pop-ups) that has this command, for
// the test driver: false when there is none or it is greyed or disabled.
bool menu_command_enabled(HMENU menu, UINT id);
// A person's choice in a menu of a window: the same WM_INITMENU/WM_INITMENUPOPUP
// and WM_COMMAND sequence a click would give; false if the item is not there or greyed.
bool choose_menu_command(HWND hwnd, UINT id);
// The pop-up menu's choice a test has scripted (0 dismisses the menu), taken
// by the next tracked pop-up from inside its loop; a greyed or missing item
// dismisses it. Without a script and without a backend (nobody to choose),
// a tracked menu closes at once with no choice.
void script_popup_choice(UINT id);

}  // namespace win::detail
