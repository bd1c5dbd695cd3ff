// The first two rows of send-all: the processor's system information, and
// what its firmware version decides before anything is sent: the questions
// about firmware this program was not written for, the main window's filter
// and projector controls, the low-pass table and the Config menu.
#include <cstdio>
#include <initializer_list>

#include "app/resources/resources.h"
#include "app/shell/globals.h"
#include "app/shell/main_link.h"
#include "app/shell/send_all_rows.h"
#include "app/shell/startup.h"
#include "app/shell/tables.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/window.h"

using namespace win;

namespace send_all {

namespace {

// The firmware number for which the person last answered Yes to the
// firmware-version warning; kept for the whole run.
long g_last_confirmed_firmware = -1;

constexpr int written_for_firmware = 300;
constexpr int oldest_vrax_firmware = 100;
constexpr word wrong_serial = 17;

constexpr UINT automation_delay_item = 3512;
constexpr UINT serial_number_item = 9876;

bool answered_yes(const char* text) {
    return message_box(get_focus(), text, "Firmware Incompatibility", MB_ICONQUESTION | MB_YESNO) == IDYES;
}

bool confirm_newer_firmware(int fw, long number) {
    if (fw <= written_for_firmware || number == g_last_confirmed_firmware) return true;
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
    if (!answered_yes(text)) return false;
    g_last_confirmed_firmware = number;
    return true;
}

bool confirm_old_vrax_firmware(int fw) {
    if (g_model != model_k4200 || fw >= oldest_vrax_firmware) return true;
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
    return answered_yes(text);
}

void show_controls(std::initializer_list<int> ids, bool show) {
    for (int id : ids) show_window(get_dlg_item(g_main_dialog, id), show ? SW_SHOW : SW_HIDE);
}

// Below 2.40 a ZVR-K7100 filters every channel itself, so the strip shows
// both filter bars; later ones keep the low-pass filter in the presets.
void adjust_main_window() {
    bool own_filters = is_k7100() && firmware() < 240;
    show_controls({eq_id::high_pass_label, eq_id::high_pass_frame, eq_id::high_pass_readout, eq_id::high_pass_bar},
                  own_filters);
    if (own_filters)
        show_controls({eq_id::low_pass_label, eq_id::low_pass_frame, eq_id::low_pass_readout, eq_id::low_pass_bar},
                      true);
    show_controls({eq_id::preset_lpf_label}, !own_filters);
    reset_lpf_frequency_table(g_model, firmware());
    bool projector_choice = !is_k5400() && !(is_k7100() && firmware() <= 282);
    show_controls({eq_id::active_pec_label, eq_id::active_projector, eq_id::active_projector_frame}, projector_choice);
}

void adjust_config_menu() {
    HMENU config = get_sub_menu(get_menu(g_main_dialog), 1);
    if (is_k5400() || (is_k7100() && firmware() < 252)) {
        delete_menu(config, cmd::non_sync_fade, MF_BYCOMMAND);
        delete_menu(config, serial_number_item, MF_BYCOMMAND);
    } else if (firmware() >= 252) {
        delete_menu(config, automation_delay_item, MF_BYCOMMAND);
    }
}

}  // namespace

bool read_system_information(send_run& run) {
    show_step_text(run, "Retrieving system information for firmware...");
    system_info_record& info = *g_system_info;
    word result = main_link(GET_SYSTEM_INFO, info.serial_number.data(), info.firmware.data(), &info.hours[0],
                            &info.hours[1], &info.hours[2], &info.hours[3]);
    if (result == wrong_serial) {
        show_step_text(run, " Incorrect Hardware Serial Number...");
        char text[300];
        std::snprintf(text, sizeof text,
                      "Not able to establish communications with %s number %s. "
                      "Try reconnecting using a differenct serial number. ",
                      "ZVR", g_comm_settings->serial_number.data());
        message_box(get_focus(), text, "Incorrect Serial Number", MB_ICONEXCLAMATION | MB_OK);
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

bool adjust_to_firmware(send_run& run) {
    int fw = g_firmware_number;
    long number = fw;
    std::sscanf(g_system_info->firmware.data(), "%3d", &fw);
    std::sscanf(g_system_info->firmware.data(), "%5ld", &number);
    if (!confirm_newer_firmware(fw, number)) return end_sending(run);
    g_firmware_number = static_cast<word>(fw);
    adjust_main_window();
    if (!confirm_old_vrax_firmware(fw)) return end_sending(run);
    send_step(run);
    adjust_config_menu();
    return true;
}

}  // namespace send_all
