// The first two rows of send-all: the processor's system information, and
// what its firmware version decides before anything is sent (the firmware
// questions, the main window and the Config menu; firmware_checks.h).
#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/transfer/firmware_checks.h"
#include "app/shell/transfer/send_all_rows.h"
#include "app/shell/transfer/system_information.h"
#include "platform/user/input.h"

using namespace win;

namespace send_all {

namespace {

// The firmware number for which the person last answered Yes to the
// firmware-version warning; kept for the whole run.
long g_last_confirmed_firmware = -1;

void adjust_config_menu() {
    if (is_k5400() || (is_k7100() && firmware() < later_menu_from))
        delete_config_items({cmd::non_sync_fade, unlisted_config_item});
    else if (firmware() >= later_menu_from)
        delete_config_items({automation_delay_item});
}

}  // namespace

bool read_system_information(send_run& run) {
    show_step_text(run, "Retrieving system information for firmware...");
    word result = get_system_info();
    if (result == wrong_serial_number) {
        show_step_text(run, " Incorrect Hardware Serial Number...");
        show_wrong_serial_box(get_focus());
        // Nothing was sent and the processor will take nothing: the connect must not count.
        run.result = 0;
        return end_sending(run);
    }
    if (result != 2) {
        // Without the firmware version every later row would be chosen for a
        // stale one, and the presets could be cut down to suit it.
        run.result = 0;
        return stop_sending(run, "Error retrieving system information");
    }
    send_step(run);
    return true;
}

// The VRAX question is asked of the ZVR-K4200 only; a Yes to the
// newer-firmware question is remembered by the firmware number. A text that
// starts with no number leaves the firmware number as it was.
bool adjust_to_firmware(send_run& run) {
    const char* text = g_system_info->firmware.data();
    int fw = static_cast<int>(leading_number(text, 3, g_firmware_number));
    long number = leading_number(text, 5, g_firmware_number);
    if (!confirm_newer_firmware(get_focus(), fw, number, g_last_confirmed_firmware)) return end_sending(run);
    g_firmware_number = static_cast<word>(fw);
    show_filter_controls(fw, true);
    show_projector_choice(!is_k5400() && !(is_k7100() && fw <= projector_choice_above));
    if (is_k4200() && !confirm_old_vrax_firmware(get_focus(), fw)) return end_sending(run);
    send_step(run);
    adjust_config_menu();
    return true;
}

}  // namespace send_all
