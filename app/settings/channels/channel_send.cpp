// send_channel_parameters: the system information first (the right serial
// number, firmware this program can talk to), then channel after channel,
// stopping at the first command the processor does not take.
#include "app/settings/channels/channel_send.h"

#include <algorithm>
#include <cstdio>

#include "app/shell/link/main_link.h"
#include "app/shell/main_window/main_window_feedback.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/transfer/firmware_checks.h"
#include "app/shell/transfer/system_information.h"
#include "app/tests/signals/test_signal_routing.h"
#include "msgpump/qvtamsg.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

// Pushes the live channel records to the processor command by command, with one channel_send
// record carrying the status window, the firmware number and the result from step to step. The
// entry function runs processor_ready first, then send_channel for one channel at a time, which
// picks the graphic or the parametric bands. Every main_link result goes through took, and a false
// from it is handed up by each caller until the channel loop ends. The band loops move the global
// selections as they go, so these are saved before the channels are sent and put back afterwards.
constexpr word accepted = 3;
constexpr word answered = 2;
constexpr word declined = -1;
constexpr word all_channels = 8;
constexpr int oldest_firmware = 100;
constexpr int own_filters_below = 240;   // the ZVR-K7100 filters and delays by channel
constexpr int two_sub_bands_from = 230;  // the ZVR-K7100's Subwoofer has two parametric bands
constexpr int oscillator_resend_below = 260;

constexpr char status_window_text[] = "02|Copying Channel Information - Status Message|Retrieving System Status... ";

// One send: its status window (0 when none could be opened), the firmware
// number the system information gave, and the first refusal met.
struct channel_send {
    win::HWND status = 0;
    int firmware = 0;
    // Starts as accepted and changes only on a refusal, so a send in which some commands gave 2
    // still returns 3.
    word result = accepted;

    // False (and the result kept) when r ends the send.
    bool took(word r) {
        if (r == answered || r == accepted) return true;
        result = r;
        return false;
    }
};

template <class... Args>
void show_progress(const channel_send& s, const char* format, Args... args) {
    // With no status window the progress is dropped and the send carries on.
    if (!s.status) return;
    char text[120];
    std::snprintf(text, sizeof text, format, args...);
    // The text is a local buffer, so it has to be sent: send_message returns only after the window
    // has handled it, while a posted message would arrive with a dead pointer.
    win::send_message(s.status, win::WM_COMMAND, warning_update_command, reinterpret_cast<win::LPARAM>(text));
}

void close_status_window(channel_send& s) {
    // The window may already have been closed by other means, hence the is_window test. Clearing
    // the handle turns later show_progress calls into no-ops.
    if (s.status && win::is_window(s.status)) win::send_message(s.status, win::WM_CLOSE, 0, 0);
    s.status = 0;
}

bool firmware_asked_about() { return g_model == model_k4200 || g_model == model_k7100; }

// The number is in hundredths: 95 is shown as 0.95 and brings up the question, 100 passes without
// it. Models outside firmware_asked_about are not asked, and any answer but Yes ends the send.
bool go_on_with_old_firmware(int fw) {
    if (!firmware_asked_about() || fw >= oldest_firmware) return true;
    char text[600];
    std::snprintf(text, sizeof text,
                  "Decoder firmware version %3.2f is incompatiable with "
                  "the current setup software version (%s).  Contact "
                  "your QVTA sales office to obtain the latest "
                  "versions of the decoder firmware and setup software. "
                  "If you wish to continue, there may be some "
                  "compatability problems.  Do you want to "
                  "continue?",
                  fw / 100.0, "Version 3.00");
    return win::message_box(win::get_focus(), text, "Firmware Incompatibility", win::MB_ICONQUESTION | win::MB_YESNO) ==
           win::IDYES;
}

// The system information: false when the send must not go on.
bool processor_ready(channel_send& s) {
    word r = get_system_info();
    if (r == wrong_serial_number) {
        show_status_notice(" Incorrect Hardware Serial Number...");
        show_wrong_serial_box(win::get_focus());
        s.result = r;
        return false;
    }
    // Here took stores the refusal itself. The result is set by hand only for the wrong serial
    // number and the declined question, which are decided outside it.
    if (!s.took(r)) return false;
    s.firmware = static_cast<int>(leading_number(g_system_info->firmware.data(), 3, 0));
    if (go_on_with_old_firmware(s.firmware)) return true;
    s.result = declined;
    return false;
}

bool k7100_below(const channel_send& s, int fw) { return g_model == model_k7100 && s.firmware < fw; }

int subwoofer_band_count(const channel_send& s) {
    // A ZVR-K7100 with firmware 229 gets peq_band_count bands, with 230 it gets two.
    bool two = g_model == model_k5400 || (g_model == model_k7100 && s.firmware >= two_sub_bands_from);
    return two ? 2 : peq_band_count;
}

// SET_GEQ_GAIN carries a graphic band and a parametric band of the channel at once.
word send_band(word channel, word band, word peq_band) {
    const channel_record& ch = g_channels[channel];
    // Only the array indexes are clamped: a band of -1 reads the gain of band 0, while the command
    // itself still carries -1.
    auto b = static_cast<std::size_t>(std::clamp<int>(band, 0, geq_band_count - 1));
    auto p = static_cast<std::size_t>(std::clamp<int>(peq_band, 0, peq_band_count - 1));
    return main_link(SET_GEQ_GAIN, channel, band, peq_band, ch.geq_gain[b], ch.peq_frequency[p], ch.peq_gain[p],
                     ch.peq_q[p]);
}

bool send_graphic_bands(channel_send& s, word channel) {
    for (word band = 0; band < geq_band_count; ++band) {
        // The selection stays on the last band sent, and send_parametric_bands later takes its
        // graphic band from it.
        g_selected_band = band;
        show_progress(s, "Setting %sHz band trim level for %s channel", geq_band_label_table[band],
                      channel_name_table[channel]);
        if (!s.took(send_band(channel, band, g_selected_peq_band))) return false;
    }
    CHECK_MESSAGE();
    return true;
}

// While a test signal runs, older ZVR-K7100 firmware needs it and the mutes
// again after each parametric band.
bool restart_test_signal(channel_send& s) {
    // Firmware 259 goes on to the resend, 260 does not. The number tested is the global one, not
    // the one kept in this send's record.
    if (g_model != model_k7100 || g_firmware_number >= oscillator_resend_below) return true;
    if (g_oscillator->level == oscillator_level_off) return true;
    if (!s.took(main_link(SET_OSCILLATOR_CONTROL, all_channels, g_oscillator->signal_type, g_oscillator->level)))
        return false;
    resend_channel_mutes();
    return true;
}

bool send_parametric_bands(channel_send& s, word channel) {
    show_progress(s, "Setting parametric EQ values for channel: %s", channel_name_table[channel]);
    for (word band = 0; band < subwoofer_band_count(s); ++band) {
        g_selected_peq_band = band;
        // The graphic half of the command is filled from g_selected_band, so the Subwoofer's gain
        // for that one band goes out with each parametric band.
        if (!s.took(send_band(channel, g_selected_band, band))) return false;
        CHECK_MESSAGE();
        if (!restart_test_signal(s)) return false;
    }
    return true;
}

bool send_channel(channel_send& s, word channel) {
    const channel_record& ch = g_channels[channel];
    const char* name = channel_name_table[channel];
    bool own_filters = k7100_below(s, own_filters_below);
    // A refusal further down leaves this selection on the failed channel; send_channel_parameters
    // puts the earlier one back.
    g_selected_channel = channel;
    show_progress(s, "Setting gain level for channel: %s", name);
    if (!s.took(main_link(SET_CHANNEL_GAIN, channel, ch.trim))) return false;
    CHECK_MESSAGE();
    if (channel == subwoofer_channel) {
        show_progress(s, "Setting VRAX offset level for channel: %s", name);
        if (!s.took(main_link(SET_VRAX_SUB_WOOFER_OFFSET, g_input_calibration->vrax_sub_offset))) return false;
        CHECK_MESSAGE();
    }
    // On a ZVR-K7100, firmware 239 gets the delay here and the filters after the equaliser switch;
    // 240 gets neither, and nor do the other models.
    if (own_filters) {
        if (!s.took(main_link(SET_CHANNEL_DELAY, channel, g_active_preset, ch.delay))) return false;
        CHECK_MESSAGE();
    }
    show_progress(s, "Setting Graphic EQ On/Off switch for channel: %s", name);
    if (!s.took(main_link(SET_GEQ_SWITCH, channel, ch.geq_switch))) return false;
    CHECK_MESSAGE();
    if (own_filters) {
        if (!s.took(main_link(SET_CHANNEL_FILTERS, channel, ch.hpf_index, ch.lpf_index))) return false;
        CHECK_MESSAGE();
    }
    bool bands_sent = channel == subwoofer_channel ? send_parametric_bands(s, channel) : send_graphic_bands(s, channel);
    if (!bands_sent) return false;
    CHECK_MESSAGE();
    return true;
}

}  // namespace

word send_channel_parameters() {
    channel_send s;
    s.status = open_warning_window(win::get_focus(), status_window_text);
    // A failure here comes before any selection has been changed, so closing the window is all the
    // tidying needed.
    if (!processor_ready(s)) {
        close_status_window(s);
        return s.result;
    }
    const word channel = g_selected_channel, band = g_selected_band, peq_band = g_selected_peq_band;
    // The send sits in the loop condition: a refusal at channel 3 leaves 0 to 2 sent, 3 possibly
    // sent in part and 4 onwards not sent.
    for (word c = 0; c < channel_count && send_channel(s, c); ++c) {
    }
    close_status_window(s);
    g_selected_channel = channel;
    g_selected_band = band;
    g_selected_peq_band = peq_band;
    return s.result;
}
