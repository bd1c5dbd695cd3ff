// Inside the menu module: the record behind a menu handle, finding items by
// command or position, the layout and drawing of menu items (shared by menu
// bars and pop-up windows), and the pop-up tracking the bar and
// track_popup_menu both use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/handles.h"
#include "platform/types.h"

namespace win::detail {

struct menu_item {
    std::string text;  // '&' marks the mnemonic; a '\t' starts the part shown at the right
    UINT id = 0;       // the command; pop-up items have none
    UINT flags = 0;    // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP, MF_MENUBREAK, ...
    HMENU popup = 0;

    bool is_popup() const;
    bool is_separator() const;
    bool is_enabled() const;  // neither greyed nor disabled
    char mnemonic() const;    // the letter after '&', upper case; 0 when none
};

struct menu_object : object {
    static constexpr object_kind static_kind = object_kind::menu;
    object_kind kind() const override { return static_kind; }
    std::vector<menu_item> items;
};

menu_object* find_menu(HMENU menu);

// One step from a menu down to an item of it.
struct menu_step {
    HMENU menu = 0;
    int index = 0;
};
// The way from a menu to the item with this command, searched through its
// pop-ups in order; empty when there is none.
std::vector<menu_step> path_to_command(HMENU menu, UINT id);
menu_item* item_at(const menu_step& step);
// Every item on the way can be chosen (the pop-ups that hold it too).
bool path_enabled(const std::vector<menu_step>& path);
// The first item after `after` (-1: from the start, wrapping round) whose
// mnemonic is c in any case, -1 when none; the item `step` places along from
// `from`, wrapping round, -1 in an empty menu.
int item_with_mnemonic(HMENU menu, char c, int after);
int neighbour_item(HMENU menu, int from, int step);

// What a person's choice of a command in the menu of a window sends before
// the command: WM_INITMENU, then WM_INITMENUPOPUP for each pop-up on the way.
// Returns the way to the command as it stands afterwards (the handlers may
// have changed the menu), empty when it is gone.
std::vector<menu_step> open_menus_to_command(HWND owner, HMENU menu, UINT id);

// Layout of items, in pixels of the menu font: a bar wraps onto more lines
// when its items do not fit the width; a pop-up stacks them, a MF_MENUBREAK
// item starting a new column.
struct menu_layout {
    std::vector<RECT> items;  // one per item, relative to the bar or the pop-up window
    SIZE size;
};
menu_layout layout_menu_bar(HMENU menu, int width);
menu_layout layout_popup(HMENU menu);
// Draws the items of a menu onto a DC at their layout; `selected` is highlighted.
void draw_menu_items(HDC hdc, HMENU menu, const menu_layout& layout, int selected, bool bar);
int item_at_point(const menu_layout& layout, POINT pt);  // -1 when none

// Where a menu bar in use goes on to: one of its items, to be highlighted
// (select), opened when it has a drop-down (follow: moving along the bar
// while one is open), or opened or chosen (act: a click, Enter, a mnemonic);
// or nowhere (leave).
enum class bar_intent { leave, select, follow, act };
struct bar_move {
    int index = -1;
    bar_intent how = bar_intent::leave;
    bool keyboard = false;  // a drop-down it opens has its first item selected
};

// Tracks a pop-up menu at a screen point until a choice or a dismissal and
// returns the chosen command (0: none). The pop-up windows are gone when it
// returns; nothing is posted. A menu opened from a menu bar names its window
// and item, so that the mouse and the keys can move on along the bar.
struct popup_origin {
    HWND bar_window = 0;
    int bar_index = -1;
    bool keyboard = false;  // first item selected; Escape goes back to the bar
};
struct popup_result {
    UINT command = 0;
    bar_move next;  // where the bar goes on (leave for a menu without one)
};
popup_result track_popup(HMENU menu, HWND owner, POINT screen_pt, UINT tpm_flags, popup_origin origin);

// The item of a window's menu bar under a point relative to the window (-1:
// none), where an item lies relative to the window, and the item drawn
// highlighted while its pop-up is open (-1: none).
int bar_item_at(HWND hwnd, POINT window_pt);
RECT bar_item_rect(HWND hwnd, int index);
void set_bar_highlight(HWND hwnd, int index);

}  // namespace win::detail
