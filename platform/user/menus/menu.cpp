// Menus as objects of the handle table: building them from resources and in
// code, finding items by command (through the pop-ups) or by position, and
// changing, greying, checking and deleting items. An item that is not there
// makes every call a quiet no-op.
#include "platform/user/menus/menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/user/constants.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"

namespace win::menu {

// A null text becomes an empty string here, because std::string may not be built from a null
// pointer.
menu_item_template item(const char* text, UINT id, UINT flags) { return {text ? text : "", id, flags, {}}; }

menu_item_template separator() { return {"", 0, MF_SEPARATOR, {}}; }

// MF_POPUP is added here, so callers pass only extra flags such as MF_GRAYED. The id stays 0,
// since a pop-up is opened through its handle and never found by a command.
menu_item_template popup(const char* text, std::vector<menu_item_template> items, UINT flags) {
    return {text ? text : "", 0, static_cast<UINT>(flags | MF_POPUP), std::move(items)};
}

}  // namespace win::menu

namespace win::detail {

namespace {

// What an item keeps of the flags it is given; the rest say how to find it.
constexpr UINT item_flags =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK;

HMENU new_menu() { return add_object(std::make_unique<menu_object>()); }

// Turns call arguments into a stored item. The mask drops flags that only say how to find an item,
// such as MF_BYPOSITION. A separator returns early, with no text and id 0, even if MF_POPUP is set
// too.
menu_item make_item(UINT flags, UINT id_or_popup, const char* text) {
    menu_item it;
    it.flags = flags & item_flags;
    if (it.flags & MF_SEPARATOR) return it;
    it.text = text ? text : "";
    if (it.flags & MF_POPUP) it.popup = find_menu(id_or_popup) ? id_or_popup : 0;
    else it.id = id_or_popup;
    // A handle that names no menu leaves popup at 0. The flag is then cleared as well, so the item
    // stays as a plain one with id 0 and the two fields never disagree.
    if (!it.popup) it.flags &= ~MF_POPUP;
    return it;
}

void fill_from_template(HMENU menu, const std::vector<menu_item_template>& items) {
    for (const menu_item_template& t : items) {
        // A template item counts as a pop-up if it has the flag or merely has items of its own.
        bool popup = (t.flags & MF_POPUP) || !t.items.empty();
        // The pop-up must exist before append_menu runs, because make_item looks its handle up and
        // would otherwise store a plain item. From here on id holds either a command or a menu
        // handle.
        UINT id = popup ? create_popup_menu() : t.id;
        if (popup) fill_from_template(id, t.items);
        append_menu(menu, popup ? static_cast<UINT>(t.flags | MF_POPUP) : t.flags, id, t.text.c_str());
    }
}

// Where an item named by command or by position lies: its menu and index.
struct found {
    // The index means something only while menu is not null; a null menu is the "not found"
    // result.
    menu_object* menu = nullptr;
    int index = -1;
    // Points into the menu's vector, so it must not be kept across an insertion or removal of
    // items.
    menu_item* item() const { return menu ? &menu->items[index] : nullptr; }
};

// By position only the given menu is searched. By command the search goes through the pop-ups, so
// the menu returned may be a nested one, and callers must change that one rather than the menu
// they passed in.
found locate(HMENU menu, UINT id_or_position, UINT flags) {
    menu_object* m = find_menu(menu);
    if (!m) return {};
    if (flags & MF_BYPOSITION) {
        // The position is unsigned, so a caller's -1 arrives as a huge number and is rejected by
        // this one test.
        if (id_or_position >= m->items.size()) return {};
        return {m, static_cast<int>(id_or_position)};
    }
    std::vector<menu_step> path = path_to_command(menu, id_or_position);
    if (path.empty()) return {};
    return {find_menu(path.back().menu), path.back().index};
}

}  // namespace

bool menu_item::is_popup() const { return (flags & MF_POPUP) && popup; }
bool menu_item::is_separator() const { return (flags & MF_SEPARATOR) != 0; }
bool menu_item::is_enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }

// Gives the upper-case letter after the first single '&', or 0 if there is none. "E&xit" gives
// 'X'; "A&&B &C" skips the doubled pair and gives 'C'. The search ends at the tab, so key names
// are not looked at, and a '&' as the last character marks nothing.
char menu_item::mnemonic() const {
    for (std::size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;  // "&&" shows a plain '&'
    }
    return 0;
}

menu_object* find_menu(HMENU menu) { return lookup<menu_object>(menu); }

// Depth-first search in item order, so the first of several items with the same id wins. Steps run
// from the outermost menu inwards: the third item of the pop-up at position 1 gives {menu, 1},
// {popup, 2}. An empty path means not found.
std::vector<menu_step> path_to_command(HMENU menu, UINT id) {
    menu_object* m = find_menu(menu);
    if (!m) return {};
    for (int i = 0; i < static_cast<int>(m->items.size()); ++i) {
        const menu_item& it = m->items[i];
        if (it.is_popup()) {
            std::vector<menu_step> inner = path_to_command(it.popup, id);
            if (!inner.empty()) {
                inner.insert(inner.begin(), menu_step{menu, i});
                return inner;
            }
        } else if (!it.is_separator() && it.id == id) {
            return {menu_step{menu, i}};
        }
    }
    return {};
}

menu_item* item_at(const menu_step& step) {
    menu_object* m = find_menu(step.menu);
    if (!m || step.index < 0 || step.index >= static_cast<int>(m->items.size())) return nullptr;
    return &m->items[step.index];
}

// Each step must be enabled, so a greyed pop-up blocks the commands inside it. The empty path is
// refused first, because all_of over nothing would be true.
bool path_enabled(const std::vector<menu_step>& path) {
    if (path.empty()) return false;
    return std::all_of(path.begin(), path.end(), [](const menu_step& s) {
        menu_item* it = item_at(s);
        return it && it->is_enabled();
    });
}

// Searches in a circle from the item after the given one and tries that one last: with 4 items and
// after 2 the order is 3, 0, 1, 2. Repeated presses thus step through items sharing a letter, and
// after -1 starts at item 0.
int item_with_mnemonic(HMENU menu, char c, int after) {
    menu_object* m = find_menu(menu);
    char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A zero character must be refused, since items without a mnemonic also report 0 and would
    // match.
    if (!m || !wanted) return -1;
    int n = static_cast<int>(m->items.size());
    for (int k = 1; k <= n; ++k) {
        int i = ((after + k) % n + n) % n;
        if (!m->items[i].is_separator() && m->items[i].mnemonic() == wanted) return i;
    }
    return -1;
}

int neighbour_item(HMENU menu, int from, int step) {
    int n = get_menu_item_count(menu);
    // In C++ the remainder of a negative number is negative, hence the added n: from 0 by -1 among
    // 5 items is -1, then 4. Separators are not skipped. A missing or empty menu gives -1.
    return n > 0 ? ((from + step) % n + n) % n : -1;
}

// Sends the owner the messages that opening the menus by hand would cause: WM_INITMENU once, then
// WM_INITMENUPOPUP for each pop-up on the way, outermost first. The last step is the command
// itself and gets none.
std::vector<menu_step> open_menus_to_command(HWND owner, HMENU menu, UINT id) {
    std::vector<menu_step> path = path_to_command(menu, id);
    if (path.empty()) return path;
    send_message(owner, WM_INITMENU, menu, 0);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // The handlers may have changed the menus, so each step is looked up again instead of
        // keeping a pointer across send_message.
        menu_item* it = item_at(path[i]);
        if (!it || !it->is_popup()) break;
        send_message(owner, WM_INITMENUPOPUP, it->popup, MAKELONG(static_cast<WORD>(path[i].index), 0));
    }
    // Searched afresh, as a handler may have moved or deleted the item; the result can be empty
    // although the first search succeeded.
    return path_to_command(menu, id);
}

// Judges the items as they stand now, without sending the init messages that might change them.
bool menu_command_enabled(HMENU menu, UINT id) { return path_enabled(path_to_command(menu, id)); }

}  // namespace win::detail

namespace win {

using detail::find_menu;
using detail::locate;
using detail::menu_item;

HMENU create_menu() { return detail::new_menu(); }
HMENU create_popup_menu() { return detail::new_menu(); }

// Each call builds a separate menu from the template, so later changes to it do not reach the
// resource or other loaded copies.
HMENU load_menu(HINSTANCE instance, resource_id name) {
    const menu_template* tpl = detail::find_menu_template(instance, name);
    if (!tpl) return 0;
    HMENU menu = create_menu();
    detail::fill_from_template(menu, tpl->items);
    return menu;
}

BOOL destroy_menu(HMENU menu) {
    detail::menu_object* m = find_menu(menu);
    if (!m) return FALSE;
    // The items are moved out first because remove_object ends the life of the menu that holds
    // them. Removing the menu before its pop-ups also stops the recursion if a pop-up leads back
    // to it.
    std::vector<menu_item> items = std::move(m->items);
    detail::remove_object(menu);
    for (const menu_item& it : items)
        if (it.is_popup()) destroy_menu(it.popup);
    return TRUE;
}

HMENU get_sub_menu(HMENU menu, int position) {
    if (position < 0) return 0;
    menu_item* it = locate(menu, static_cast<UINT>(position), MF_BYPOSITION).item();
    return it && it->is_popup() ? it->popup : 0;
}

int get_menu_item_count(HMENU menu) {
    detail::menu_object* m = find_menu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT get_menu_item_id(HMENU menu, int position) {
    menu_item* it = position < 0 ? nullptr : locate(menu, static_cast<UINT>(position), MF_BYPOSITION).item();
    // Pop-ups give -1, the same as a missing item; a separator gives 0.
    return it && !it->is_popup() ? it->id : static_cast<UINT>(-1);
}

UINT get_menu_state(HMENU menu, UINT id_or_position, UINT flags) {
    menu_item* it = locate(menu, id_or_position, flags).item();
    if (!it) return static_cast<UINT>(-1);
    // A pop-up's state carries its item count in the high byte.
    if (it->is_popup()) return static_cast<UINT>((get_menu_item_count(it->popup) << 8) | (it->flags & 0xFF));
    return it->flags;
}

// Copies at most size - 1 characters and always terminates a usable buffer: "Open" with size 3
// gives "Op" and returns 2. Without a buffer the full length is returned, not counting the
// terminator. A missing item leaves an empty string.
int get_menu_string(HMENU menu, UINT id_or_position, char* buffer, int size, UINT flags) {
    if (buffer && size > 0) buffer[0] = '\0';
    menu_item* it = locate(menu, id_or_position, flags).item();
    if (!it) return 0;
    if (!buffer || size <= 0) return static_cast<int>(it->text.size());
    std::size_t n = std::min<std::size_t>(it->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

BOOL append_menu(HMENU menu, UINT flags, UINT id_or_popup, const char* text) {
    detail::menu_object* m = find_menu(menu);
    if (!m) return FALSE;
    m->items.push_back(detail::make_item(flags, id_or_popup, text));
    return TRUE;
}

BOOL insert_menu(HMENU menu, UINT id_or_position, UINT flags, UINT id_or_popup, const char* text) {
    detail::menu_object* m = find_menu(menu);
    if (!m) return FALSE;
    // By position, a position past the end (or -1) appends, as Windows does.
    if ((flags & MF_BYPOSITION) && id_or_position >= m->items.size()) return append_menu(menu, flags, id_or_popup, text);
    // Inserts before the item found, in whichever pop-up holds it. Unlike a position past the end,
    // an unknown command fails instead of appending.
    auto at = locate(menu, id_or_position, flags);
    if (!at.menu) return FALSE;
    at.menu->items.insert(at.menu->items.begin() + at.index, detail::make_item(flags, id_or_popup, text));
    return TRUE;
}

BOOL modify_menu(HMENU menu, UINT id_or_position, UINT flags, UINT id_or_popup, const char* text) {
    menu_item* it = locate(menu, id_or_position, flags).item();
    if (!it) return FALSE;
    // Read before the item is overwritten. Passing the same pop-up again keeps it alive. The flags
    // are replaced as a whole, so a check mark or greying not passed again is lost.
    HMENU old_popup = it->is_popup() ? it->popup : 0;
    *it = detail::make_item(flags, id_or_popup, text);
    // The pop-up the item no longer opens is gone with it, as in Windows.
    if (old_popup && old_popup != it->popup) destroy_menu(old_popup);
    return TRUE;
}

static BOOL take_out(HMENU menu, UINT id_or_position, UINT flags, bool destroy_popup) {
    auto at = locate(menu, id_or_position, flags);
    if (!at.menu) return FALSE;
    // Copied before the erase, which would otherwise take the pop-up's handle with it.
    menu_item removed = at.menu->items[at.index];
    at.menu->items.erase(at.menu->items.begin() + at.index);
    if (destroy_popup && removed.is_popup()) destroy_menu(removed.popup);
    return TRUE;
}

BOOL delete_menu(HMENU menu, UINT id_or_position, UINT flags) { return take_out(menu, id_or_position, flags, true); }

// The pop-up survives and its handle stays usable, so destroying it is left to the caller.
BOOL remove_menu(HMENU menu, UINT id_or_position, UINT flags) { return take_out(menu, id_or_position, flags, false); }

BOOL enable_menu_item(HMENU menu, UINT id_or_position, UINT flags) {
    menu_item* it = locate(menu, id_or_position, flags).item();
    if (!it) return -1;
    constexpr UINT state = MF_GRAYED | MF_DISABLED;
    BOOL previous = it->flags & state;
    // Only the two state bits change; with neither in flags the item becomes enabled. A previous
    // state of 0 therefore means enabled, distinct from -1 for no item.
    it->flags = static_cast<UINT>((it->flags & ~state) | (flags & state));
    return previous;
}

DWORD check_menu_item(HMENU menu, UINT id_or_position, UINT flags) {
    menu_item* it = locate(menu, id_or_position, flags).item();
    if (!it) return static_cast<DWORD>(-1);
    DWORD previous = it->flags & MF_CHECKED;
    it->flags = static_cast<UINT>((it->flags & ~MF_CHECKED) | (flags & MF_CHECKED));
    return previous;
}

}  // namespace win
