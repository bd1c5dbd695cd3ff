// The firmware questions and the main window's adjustments to the firmware,
// shared by the retrieve and the send.
#include "app/shell/transfer/firmware_checks.h"

#include <cstdio>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/processor_features.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Compares a firmware version, held as an integer in hundredths (240 is 2.40), with fixed
// thresholds and turns the result into questions for the person or changes to the main dialog. The
// two confirm functions return true when no question is needed or the person answers Yes. The
// control and menu helpers work through g_main_dialog, so that dialog must exist before they run.
// The version is passed in by the caller; nothing here asks the processor for it.
constexpr int written_for_firmware = 300;
constexpr int oldest_vrax_firmware = 100;
constexpr int per_channel_filters_below = 240;
constexpr int config_menu_position = 1;

bool answered_yes(HWND owner, const char* text) {
    return message_box(owner, text, "Firmware Incompatibility", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void show_controls(std::initializer_list<int> ids, bool show) {
    for (int id : ids) show_window(get_dlg_item(g_main_dialog, id), show ? SW_SHOW : SW_HIDE);
}

}  // namespace

// The width is built into the format at run time: digits 3 gives "%3ld", so "28215" yields 282. As
// usual with sscanf, leading white space is skipped and a sign counts towards the width.
long leading_number(const char* text, int digits, long when_none) {
    char format[8];
    std::snprintf(format, sizeof format, "%%%dld", digits);
    long value = 0;
    // sscanf returns 0 when the text starts with no number and EOF when it is empty; comparing
    // with 1 sends both to when_none.
    return std::sscanf(text, format, &value) == 1 ? value : when_none;
}

bool confirm_newer_firmware(HWND owner, int fw, long key, long& last_confirmed) {
    // Version 300 itself passes without a question; 301 is the first to ask, unless its key
    // already had a Yes.
    if (fw <= written_for_firmware || key == last_confirmed) return true;
    char text[600];
    std::snprintf(text, sizeof text,
                  "Firmware version is %4.2f.  Software was written for "
                  "firmware version %4.2f.  Contact "
                  "your QVTA sales office to obtain the latest "
                  "versions of the ZVR firmware and software. "
                  "If you wish to continue, there may be some "
                  "compatability problems.  Do you want to "
                  "continue?\n\n"
                  "NOTE: Continuing may affect the playback capability of the hardware\n",
                  fw / 100.0, written_for_firmware / 100.0);
    if (!answered_yes(owner, text)) return false;
    // Reached only after a Yes. A No leaves the remembered key alone, so the next attempt asks
    // again.
    last_confirmed = key;
    return true;
}

bool confirm_old_vrax_firmware(HWND owner, int fw) {
    if (fw >= oldest_vrax_firmware) return true;
    char text[600];
    std::snprintf(text, sizeof text,
                  "VRAX firmware version %3.2f is incompatiable with "
                  "the current VRAX software version (%s).  Contact "
                  "your VRAX sales office to obtain the latest "
                  "versions of the VRAX firmware and software. "
                  "If you wish to continue, there may be some "
                  "compatability problems.  Do you want to "
                  "continue?",
                  fw / 100.0, "Version 3.00");
    return answered_yes(owner, text);
}

void show_filter_controls(int fw, bool label_without_bars) {
    bool own_filters = is_k7100() && fw < per_channel_filters_below;
    // The high-pass controls are set either way, shown or hidden. The low-pass ones below are only
    // ever shown here; when own_filters is false they stay as they were.
    show_controls({eq_id::high_pass_label, eq_id::high_pass_frame, eq_id::high_pass_readout, eq_id::high_pass_bar},
                  own_filters);
    if (own_filters)
        show_controls({eq_id::low_pass_label, eq_id::low_pass_frame, eq_id::low_pass_readout, eq_id::low_pass_bar},
                      true);
    // With own filters the label is hidden; without them it is shown if label_without_bars is set,
    // and otherwise left untouched.
    if (own_filters || label_without_bars) show_controls({eq_id::preset_lpf_label}, !own_filters);
    reset_lpf_frequency_table(g_model, fw);
}

void show_projector_choice(bool show) {
    show_controls({eq_id::active_pec_label, eq_id::active_projector, eq_id::active_projector_frame}, show);
}

// Menu positions count from 0, so this is the second pop-up of the menu bar; inserting a menu
// before it would break the lookup.
HMENU config_menu() { return get_sub_menu(get_menu(g_main_dialog), config_menu_position); }

void delete_config_items(std::initializer_list<UINT> items) {
    HMENU config = config_menu();
    for (UINT item : items) delete_menu(config, item, MF_BYCOMMAND);
}
