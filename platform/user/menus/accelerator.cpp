// Accelerator tables: loaded from a module's resources into the handle table,
// and the translation of a key into the command of the entry it matches.
#include <map>

#include "platform/core/handles.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_impl.h"
#include "platform/user/message_queue.h"
#include "platform/user/resources.h"
#include "platform/user/window.h"

namespace win::detail {
namespace {

struct accelerator_object : object {
    static constexpr object_kind static_kind = object_kind::accelerators;
    object_kind kind() const override { return static_kind; }
    std::vector<ACCEL> table;
};

bool down(int vk) { return get_key_state(vk) < 0; }

// The modifiers an entry asks for must be exactly the ones held down with the
// key: an entry without FSHIFT does not fire with Shift down. A character
// entry gives its character with Shift or Control already applied, so only
// Alt is compared.
bool matches(const ACCEL& a, const MSG& msg) {
    bool virtkey = a.fVirt & FVIRTKEY;
    bool key_message = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool char_message = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (virtkey ? !key_message : !char_message) return false;
    if (a.key != msg.wParam) return false;
    bool alt_ok = static_cast<bool>(a.fVirt & FALT) == down(VK_MENU);
    if (!virtkey) return alt_ok;
    return alt_ok && static_cast<bool>(a.fVirt & FSHIFT) == down(VK_SHIFT) &&
           static_cast<bool>(a.fVirt & FCONTROL) == down(VK_CONTROL);
}

// The command of a matched entry. When it is also an item of the window's
// menu, the menu is "opened" first (WM_INITMENU, WM_INITMENUPOPUP), and a
// greyed or disabled item gives no command, as a person could not choose it.
void run_command(HWND hwnd, WORD cmd) {
    if (!is_window_enabled(hwnd)) return;
    HMENU menu = get_menu(hwnd);
    if (!path_to_command(menu, cmd).empty()) {
        std::vector<menu_step> path = open_menus_to_command(hwnd, menu, cmd);
        if (!path.empty() && !path_enabled(path)) return;
    }
    send_message(hwnd, WM_COMMAND, cmd, MAKELONG(0, 1));
}

}  // namespace
}  // namespace win::detail

namespace win {

HACCEL load_accelerators(HINSTANCE instance, resource_id name) {
    const std::vector<ACCEL>* table = detail::find_accelerator_table(instance, name);
    if (!table) return 0;
    // One handle per resource, as loading the same resource again gives the same one.
    static std::map<const std::vector<ACCEL>*, HACCEL> loaded;
    HACCEL& h = loaded[table];
    if (!detail::lookup<detail::accelerator_object>(h)) h = detail::add_object(std::make_unique<detail::accelerator_object>());
    detail::lookup<detail::accelerator_object>(h)->table = *table;  // as registered now
    return h;
}

int translate_accelerator(HWND hwnd, HACCEL accel, MSG* msg) {
    auto* a = detail::lookup<detail::accelerator_object>(accel);
    if (!a || !msg || !is_window(hwnd)) return 0;
    for (const ACCEL& entry : a->table) {
        if (!detail::matches(entry, *msg)) continue;
        detail::forget_menu_key();  // F10 taken here does not go on to select the menu bar
        detail::run_command(hwnd, entry.cmd);
        return 1;  // the key is used up, even when no command came of it
    }
    return 0;
}

}  // namespace win
