// The first rows of retrieve-all: the processor's system information and
// what its firmware decides (the questions about firmware this program was
// not written for, the main window's filter and projector controls, the
// low-pass table and the Config menu; firmware_checks.h), the system setup
// with the setup times forced back, the master settings, the eight channels,
// the headphone monitor, the test oscillator (stopped when found running)
// and the status.
#include <algorithm>

#include "app/resources/resources.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/surround_delay.h"
#include "app/shell/records/tables.h"
#include "app/shell/transfer/firmware_checks.h"
#include "app/shell/transfer/retrieve_rows.h"
#include "app/shell/transfer/system_information.h"
#include "platform/user/constants.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"

using namespace win;

namespace retrieve {

namespace {

constexpr word read_answered = 2;

// ---- Firmware --------------------------------------------------------------------

// The processor serial number for which the person last answered Yes to the
// warning about newer firmware; kept for the whole run.
long g_last_confirmed_serial = -1;

void adjust_config_menu(int fw) {
    if (is_k7100() && fw < later_menu_from) {
        delete_config_items({cmd::non_sync_fade, unlisted_config_item, automation_delay_item});
        append_menu(config_menu(), MF_STRING, automation_delay_item, "Non-Sync Lock Automation Delay");
    } else if (is_k7100()) {
        delete_config_items({automation_delay_item});
    } else if (is_k5400()) {
        delete_config_items({cmd::non_sync_fade, automation_delay_item});
    }
}

// ---- System setup ------------------------------------------------------------------

// The setup times the program holds (from the setup timing file, or a
// project) and the text shown while one of them is put back.
struct setup_time {
    word system_setup_record::*field;
    const char* text;
};
constexpr setup_time setup_times[] = {
    {&system_setup_record::main_hold, "Setting main hold time to VRAX specifications"},
    {&system_setup_record::da_hold, "Setting D/A hold time to VRAX specifications"},
    {&system_setup_record::dcm_crossfade, "Setting DCM crossfader to VRAX specifications"},
    {&system_setup_record::acm_crossfade, "Setting ACM crossfader to VRAX specifications"},
    {&system_setup_record::tbc_window, "Setting TBC to VRAX specifications"},
};

// ---- Channels ----------------------------------------------------------------------

// Reads one value of every channel, one step each, showing text (with the
// channel's name) while it does; a result other than 2 is fatal.
template <class Read>
bool read_each_channel(run& r, const char* text, const char* failure, Read read) {
    for (word c = 0; c < channel_count; ++c) {
        show_step_text(r, text, channel_name_table[c]);
        if (read(c) != read_answered) return stop(r, failure);
        step(r);
    }
    return true;
}

constexpr const char* eq_failure = "Not able to sense EQ band settings...";

// The processors before 2.30 (but the ZVR-K5400) have three parametric
// bands on the subwoofer, later ones two.
int parametric_band_count() { return g_firmware_number < 230 && !is_k5400() ? 3 : 2; }

bool read_parametric_bands(run& r) {
    channel_record& sub = g_channels[subwoofer_channel];
    for (word b = 0; b < parametric_band_count(); ++b) {
        show_step_text(r, "Determining sweepable parametric EQ band % d for channel: %s", b,
                       channel_name_table[subwoofer_channel]);
        word unused = 0;
        if (main_link(SENSE_GEQ_GAIN, subwoofer_channel, 0, b, &unused, &sub.peq_frequency[b], &sub.peq_gain[b],
                      &sub.peq_q[b]) != read_answered)
            return stop(r, eq_failure);
    }
    return true;
}

bool read_graphic_bands(run& r, word c) {
    channel_record& channel = g_channels[c];
    for (word b = 0; b < geq_band_count; ++b) {
        show_step_text(r, "Determining gain for %s GEQ band for channel: %s", geq_band_label_table[b],
                       channel_name_table[c]);
        word unused[3] = {};
        if (main_link(SENSE_GEQ_GAIN, c, b, 0, &channel.geq_gain[b], &unused[0], &unused[1], &unused[2]) !=
            read_answered)
            return stop(r, eq_failure);
        step(r);
    }
    return true;
}

// ---- Oscillator --------------------------------------------------------------------

constexpr word all_channels = 8;

void stop_running_oscillator(HWND owner) {
    message_box(owner,
                "Test signal oscillator is active...\n\n"
                "Shutting signal oscillator off - check the following: \n\n"
                "    AUX1 for proper master fader offset\n"
                "    AUX1 for proper output matrix\n"
                "    VRAX Sub-woofer offset is correct\n"
                "    Currently active preset is correct\n",
                " Signal Oscillator is Running", MB_ICONEXCLAMATION | MB_OK);
    g_oscillator->level = oscillator_level_off;
    main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, oscillator_level_off);
}

}  // namespace

// ---- Rows 1 and 2 and what the firmware decides ------------------------------------------

bool read_system_information(run& r) {
    show_step_text(r, "Collecting System Information");
    word result = get_system_info();
    if (result == wrong_serial_number) {
        show_status_notice(" Incorrect ZVR Serial Number...");
        show_wrong_serial_box(r.dialog);
        return end_failed(r);
    }
    // A time-out has shown its own text through the connection context.
    if (result != read_answered) return end_failed(r);
    step(r);
    return true;
}

// The VRAX question is asked of every model but the ZVR-K5400; a Yes to the
// newer-firmware question is remembered by the processor's serial number. A
// firmware text that starts with no number ("N/A") reads as firmware 0.
bool check_firmware(run& r) {
    int fw = static_cast<int>(leading_number(g_system_info->firmware.data(), 3, 0));
    long serial = leading_number(g_system_info->serial_number.data(), 5, 0);
    if (!confirm_newer_firmware(r.dialog, fw, serial, g_last_confirmed_serial)) return end_failed(r);
    g_firmware_number = static_cast<word>(fw);
    if (!is_k5400() && !confirm_old_vrax_firmware(r.dialog, fw)) return end_failed(r);
    show_filter_controls(fw, false);
    show_projector_choice(fw > projector_choice_above);
    adjust_config_menu(fw);
    return true;
}

// The processor's setup times are put back to the program's own, and the
// whole setup (with the processor's coarse lip sync) is sent again.
bool read_system_setup(run& r) {
    show_step_text(r, "Determining System Setup Parameters");
    if (is_k7100() || is_k5400()) {
        system_setup_record& setup = *g_system_setup;
        const system_setup_record own = setup;
        if (main_link(SENSE_SYSTEM_SETUP, setup.coarse_lip_sync.data(), &setup.main_hold, &setup.da_hold,
                      &setup.dcm_crossfade, &setup.acm_crossfade, &setup.tbc_window) != read_answered)
            return stop(r, "Not able to sense system setup parameters...");
        for (const setup_time& t : setup_times) {
            if (setup.*t.field == own.*t.field) continue;
            show_step_text(r, t.text);
            setup.*t.field = own.*t.field;
        }
        main_link(SET_SYSTEM_SETUP, setup.coarse_lip_sync.data(), setup.main_hold, setup.da_hold, setup.dcm_crossfade,
                  setup.acm_crossfade, setup.tbc_window);
    }
    step(r);
    return true;
}

// ---- Rows 3 to 8: clock and master settings, mutes and trims -------------------------------

bool read_calendar(run& r) {
    show_step_text(r, "Determining VRAX date and time");
    // The processor's texts go through buffers of their own and are cut to the record's fields.
    char time[16] = "";
    char date[16] = "";
    if (main_link(SENSE_CALENDER, time, date) != read_answered) return stop(r, "Not able to sense VRAX date and time...");
    set_text(g_system_info->time, time);
    set_text(g_system_info->date, date);
    step(r);
    return true;
}

bool read_master_gain(run& r) {
    show_step_text(r, "Determining master gain");
    if (main_link(SENSE_MASTER_GAIN, &g_master->gain) != read_answered) return stop(r, "Not able to sense master gain...");
    show_master_gain();
    step(r);
    return true;
}

bool read_master_lip_sync(run& r) {
    show_step_text(r, "Determining master lip sync");
    word lip[2] = {g_master->fine_lip_sync_1, g_master->fine_lip_sync_2};
    if (main_link(SENSE_MASTER_LIP, lip) != read_answered) return stop(r, "Not able to determine master lip sync...");
    g_master->fine_lip_sync_1 = lip[0];
    g_master->fine_lip_sync_2 = lip[1];
    step(r);
    return true;
}

bool read_channel_mutes(run& r) {
    return read_each_channel(r, "Determining mute status for channel: %s", "Not able to sense channel mute status...",
                             [](word c) { return main_link(SENSE_CHANNEL_MUTE, c, &g_channels[c].mute); });
}

bool read_master_mute(run& r) {
    show_step_text(r, "Determining master mute status");
    if (main_link(SENSE_MASTER_MUTE, &g_master->mute) != read_answered)
        return stop(r, "Not able to sense master mute status...");
    step(r);
    refresh_main_dialog();
    return true;
}

bool read_channel_trims(run& r) {
    return read_each_channel(r, "Determining trim level for channel: %s", "Not able to sense channel trim...",
                             [](word c) { return main_link(SENSE_CHANNEL_GAIN, c, &g_channels[c].trim); });
}

// ---- Rows 9 to 13: surround delays, filters and equalisers ------------------------------------

// Read only where the processor keeps one delay per surround channel; later
// processors keep it in the presets, which row 18 reads.
bool read_surround_delays(run& r) {
    struct surround {
        word channel;
        const char* text;
        const char* failure;
    };
    constexpr surround surrounds[] = {
        {6, "Determining left surround channel delay", "Not able to determine left surround delay"},
        {7, "Determining right surround channel delay", "Not able to sense right surround delay..."},
    };
    for (const surround& s : surrounds) {
        show_step_text(r, s.text);
        if (surround_delay_kept_per_channel()) {
            word delay = g_channels[s.channel].delay;
            if (main_link(SENSE_CHANNEL_DELAY, s.channel, g_active_preset, &delay) != read_answered)
                return stop(r, s.failure);
            g_channels[s.channel].delay = delay;  // each surround channel's own, as the processor holds it
        }
        step(r);
    }
    return true;
}

bool read_channel_filters(run& r) {
    return read_each_channel(r, "Filter settings for channel: %s", "Not able to sense filter settings...", [](word c) {
        return main_link(SENSE_CHANNEL_FILTERS, c, &g_channels[c].hpf_index, &g_channels[c].lpf_index);
    });
}

// The subwoofer's parametric bands take no steps; each graphic band one.
bool read_equalisers(run& r) {
    for (word c = 0; c < channel_count; ++c) {
        bool read = c == subwoofer_channel ? read_parametric_bands(r) : read_graphic_bands(r, c);
        if (!read) return false;
    }
    return true;
}

bool read_eq_switches(run& r) {
    return read_each_channel(r, "Determining EQ mode for channel: %s", "Not able to sense EQ mode...",
                             [](word c) { return main_link(SENSE_GEQ_SWITCH, c, &g_channels[c].geq_switch); });
}

// ---- Rows 14 to 17: headphone monitor, oscillator, status and film data -----------------------

bool read_monitor_controls(run& r) {
    show_step_text(r, "Determining the headphone monitor controls");
    if (main_link(SENSE_MONITOR_CONTROL, &g_oscillator->monitor[0], &g_oscillator->monitor[1]) != read_answered)
        return stop(r, "Not able to sense headphone monitor controls...");
    step(r);
    return true;
}

// The processor names one route (a channel, or all); the record keeps a flag
// per channel and one for all, so the flags are cleared before it is read.
bool read_oscillator(run& r) {
    show_step_text(r, "Determining oscillator controls");
    oscillator_record& osc = *g_oscillator;
    word routes[channel_count + 1] = {};
    if (main_link(SENSE_OSCILLATOR_CONTROL, &osc.signal_type, &osc.level, routes) != read_answered)
        show_status_notice("Not able to sense oscillator controls...");
    std::copy_n(routes, channel_count, osc.routing.begin());
    osc.all_channels = routes[channel_count];
    if (osc.level != oscillator_level_off) stop_running_oscillator(r.dialog);
    step(r);
    return true;
}

bool read_alarm_status(run& r) {
    show_step_text(r, "Determining the ZVR system alarm status");
    if (is_k4200() && sense_system_status() != read_answered) return stop(r, "Not able to sense ZVR alarm status");
    step(r);
    return true;
}

bool read_film_user_data(run& r) {
    show_step_text(r, "Determining the film user data (if film running)");
    sense_film_user_data();
    step(r);
    return true;
}

}  // namespace retrieve
