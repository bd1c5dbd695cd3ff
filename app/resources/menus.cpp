// The main dialog's two menus: "ZVR" for the ZVR-K7100 and "ZVR_54K" for
// the ZVR-K5400, which lacks the K7100's fader automation, fade time,
// password and B-chain items and has its AUX input calibration on the menu
// bar instead of an A-chain menu. Config must stay the second pop-up and
// Tools the fifth: the program finds them by position. Items the program
// adds itself (the serial number item, the automation delay item) are not
// here.
#include <string>

#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

using item_list = std::vector<menu_item_template>;

// What differs between the two menus, passed down to the builders that need it. The struct owns no
// text: its pointers must outlive the building of the menu, which the string literals in
// register_main_menus do.
struct model_menu {
    const char* name;   // the resource name
    const char* model;  // "ZVR-K7100" or "ZVR-K5400"
    const char* other;  // the model the switch item changes to
    // Set by hand and not derived from the model name, so the two must be kept in agreement.
    bool k7100;         // has the items only the ZVR-K7100 menu carries
};

// Puts the model name between two pieces: "&Connect to " and "..." give "&Connect to
// ZVR-K7100...". The result is a temporary, so a pointer taken from it with c_str() is valid only
// until the end of the full expression and must not be kept in a variable.
std::string with_model(const char* before, const model_menu& m, const char* after = "") {
    return std::string(before) + m.model + after;
}

// Save and Project Info start greyed and cannot be chosen until the program enables them. The
// letter after each & is the item's access key, and the seven used here are all different; a
// repeated one would no longer pick its item directly.
menu_item_template file_menu() {
    return menu::popup("&File", {
                                    menu::item("&New...", cmd::new_project),
                                    menu::item("&Open...", cmd::open_project),
                                    menu::item("&Close", cmd::close_project),
                                    menu::item("&Save", cmd::save_project, MF_GRAYED),
                                    menu::item("Save &As...", cmd::save_project_as),
                                    menu::separator(),
                                    menu::item("&Project Info...", cmd::project_info, MF_GRAYED),
                                    menu::separator(),
                                    menu::item("E&xit", cmd::exit),
                                });
}

menu_item_template colour_menu() {
    static constexpr const char* texts[] = {"&ScrollBar Color",           "&Button Colors",
                                            "&Window Background",         "Scrollbar &Highlight Color",
                                            "&Alert Status Color",        "&Warning Status Color"};
    item_list items;
    // The command is the text's index added to colour_first, so "&Warning Status Color", at index
    // 5, gets colour_first + 5. Reordering the texts would attach them to other colours, and the
    // limit of 6 must follow the length of the array.
    for (UINT i = 0; i < 6; ++i) items.push_back(menu::item(texts[i], cmd::colour_first + i));
    return menu::popup("C&hange Display Colors...", items);
}

menu_item_template config_menu(const model_menu& m) {
    item_list items{
        menu::item(with_model("&Connect to ", m, "...").c_str(), cmd::connect),
        menu::item("&Set ZVR Date/Time...", cmd::set_date_time),
    };
    // These two items push down what follows: the colour pop-up is at position 5, counted from 0,
    // on the ZVR-K7100 but at 3 on the ZVR-K5400. A fixed position inside this menu therefore does
    // not suit both models.
    if (m.k7100) {
        items.push_back(menu::item("VRAX &Fader Automation", cmd::fader_automation));
        items.push_back(menu::item("Non-Sync Fade In/Out Time", cmd::non_sync_fade));
    }
    items.push_back(menu::separator());
    items.push_back(colour_menu());
    items.push_back(menu::separator());
    // Names the other model, which is why with_model does not serve here. The & lands before the
    // model name, so the access key is Z in both menus.
    items.push_back(menu::item((std::string("Change to &") + m.other).c_str(), cmd::change_model));
    return menu::popup("&Config", items);
}

menu_item_template master_menu(const model_menu& m) {
    return menu::popup("&Master", {
                                      menu::item(with_model("&Master ", m).c_str(), cmd::master_model),
                                      menu::item("Master &VRAX", cmd::master_vrax),
                                  });
}

menu_item_template presets_menu() {
    return menu::popup("&Presets", {
                                       menu::item("&Preset Configuration...", cmd::preset_configuration),
                                       menu::item("&Active Preset", cmd::active_preset),
                                   });
}

menu_item_template tools_menu(const model_menu& m) {
    item_list items{
        menu::item("&Link Mute Channels to Channel Select", cmd::link_mute),
        menu::separator(),
        menu::item("&Copy Chan...", cmd::copy_channel),
        menu::item("&Reset Chan...", cmd::reset_channel),
        menu::item("&Nominalize EQ Bands...", cmd::nominalize),
        menu::separator(),
        menu::item("Compare &Project...", cmd::compare_project),
        menu::separator(),
        menu::item(with_model("&Upload New Firmware to ", m, "...").c_str(), cmd::upload_firmware),
        menu::item(with_model("R&estore ", m, "...").c_str(), cmd::restore),
    };
    // Added at the end so that the ten entries before it, separators included, keep the same
    // positions for both models.
    if (m.k7100) items.push_back(menu::item("Set New Passwords", cmd::set_passwords));
    return menu::popup("&Tools", items);
}

menu_item_template test_menu(const model_menu& m) {
    item_list items{
        menu::item("&Signal Generation...", cmd::signal_generation),
        menu::item("&Monitor Control...", cmd::monitor_control),
        menu::item("V&RAX Status...", cmd::vrax_status),
    };
    // The self-tests follow the three shared items, so those do not move. The A-chain tests are a
    // nested pop-up whose commands count up from achain_test_first in the order of the texts,
    // ending with "Slit-Loss EQ Test" at + 3.
    if (m.k7100) {
        static constexpr const char* achain_tests[] = {"Level Test", "Phase Test", "Cross-talk Test",
                                                       "Slit-Loss EQ Test"};
        item_list tests;
        for (UINT i = 0; i < 4; ++i) tests.push_back(menu::item(achain_tests[i], cmd::achain_test_first + i));
        items.push_back(menu::separator());
        items.push_back(menu::item("&B-chain Self-test...", cmd::bchain_self_test));
        items.push_back(menu::popup("&A-chain Self-test...", tests));
    }
    return menu::popup("T&est", items);
}

// The input calibrations: a menu of four on the ZVR-K7100, the AUX inputs
// alone, straight on the menu bar, on the ZVR-K5400.
menu_item_template calibration_menu(const model_menu& m) {
    // A plain item on the menu bar sends its command as soon as it is chosen, with no pop-up, and
    // GetSubMenu returns null for its position. It uses the same command as the pop-up's first
    // item, so one handler covers both models.
    if (!m.k7100) return menu::item("&AUX Inputs", cmd::aux_inputs);
    return menu::popup("&A-chain", {
                                       menu::item("&AUX Inputs", cmd::aux_inputs),
                                       menu::item("&PEC Inputs", cmd::pec_inputs),
                                       menu::item("&Non-sync Inputs", cmd::non_sync_inputs),
                                       menu::item("&Microphone Inputs", cmd::microphone_inputs),
                                   });
}

menu_item_template help_menu() {
    return menu::popup("&Help", {
                                    menu::item("&Keyboard Shortcuts", cmd::keyboard_help),
                                    menu::item("&Getting Started...", cmd::getting_started),
                                    menu::separator(),
                                    menu::item("&About...", cmd::about),
                                });
}

// Both models fill the same nine places on the bar, so positions agree between them: counted from
// 0, Config is 1, Tools is 4 and the calibration entry is 6. A new entry must go after Tools to
// leave the first two where they are looked up. The access keys on the bar are also distinct; Test
// uses E because Tools has T.
menu_template main_menu(const model_menu& m) {
    return menu_template{{
        file_menu(),
        config_menu(m),
        master_menu(m),
        presets_menu(),
        tools_menu(m),
        test_menu(m),
        calibration_menu(m),
        menu::item("&Status", cmd::system_status),
        help_menu(),
    }};
}

}  // namespace

void register_main_menus(HINSTANCE module) {
    // The rows mirror each other: each one's other model is the model of the opposite row. Both
    // menus are registered under their own names, so either can be loaded when the model changes.
    static constexpr model_menu menus[] = {
        {resource_name::menu_k7100, "ZVR-K7100", "ZVR-K5400", true},
        {resource_name::menu_k5400, "ZVR-K5400", "ZVR-K7100", false},
    };
    for (const model_menu& m : menus) register_menu(module, m.name, main_menu(m));
}
