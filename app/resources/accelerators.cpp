// The accelerator table "ZVR": the keys of the channel strip. They are
// translated before the dialog's own keys, so they work wherever the focus is.
#include <vector>

#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

std::vector<ACCEL> accelerator_table() {
    std::vector<ACCEL> table;
    auto key = [&](int vk, UINT command, BYTE modifiers = 0) {
        table.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), static_cast<WORD>(vk), command});
    };
    // F1..F8 mute a channel; with Alt, that channel alone even in link-mute mode.
    for (int i = 0; i < eq_id::channel_count; ++i) {
        key(VK_F1 + i, cmd::channel_mute_first + i);
        key(VK_F1 + i, cmd::solo_mute_first + i, FALT);
    }
    key(VK_F9, cmd::master_mute);
    key(VK_F10, cmd::mute_all);
    key(VK_F12, cmd::channel_eq);
    key(VK_PRIOR, cmd::previous_channel);
    key(VK_NEXT, cmd::next_channel);
    key(VK_LEFT, cmd::previous_band);
    key(VK_RIGHT, cmd::next_band);
    key(VK_UP, cmd::key_up);
    key(VK_DOWN, cmd::key_down);
    key('L', cmd::select_trim);
    key('D', cmd::select_delay);
    key('L', cmd::link_mute, FALT);
    key('N', cmd::nominalize);
    // The Shift key on its own: it is held while its own key-down arrives,
    // so the entry asks for Shift, or it could never match.
    key(VK_SHIFT, cmd::shift_key, FSHIFT);
    return table;
}

}  // namespace

void register_main_accelerators(HINSTANCE module) {
    register_accelerators(module, resource_name::accelerators, accelerator_table());
}
