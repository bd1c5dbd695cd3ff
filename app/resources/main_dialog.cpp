// The main dialog "EQ": the channel strip across the top (a mute button per
// channel, the master mute), the selected channel's trim and surround delay
// (the subwoofer offset in the same place), the 28 graphic-equaliser bars in
// a row (the subwoofer's parametric view in the same place), the filters,
// the channel's equaliser switch and the presets below them, and the status
// lines along the bottom. Positions are in dialog units; the three hidden
// service spots sit where the technicians know to find them.
#include <array>
#include <string>
#include <vector>

#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;

namespace {

using control_list = std::vector<control_template>;

// A control that starts hidden; the program shows it when the model needs it.
control_template hidden(control_template c) {
    c.visible = false;
    return c;
}

constexpr int dialog_width = 364;
constexpr int dialog_height = 276;

control_template frame(int id, int x, int y, int cx, int cy) {
    return dlg::control("", id, "STATIC", SS_BLACKFRAME, x, y, cx, cy);
}
control_template horizontal_bar(int id, int x, int y, int cx, int cy) {
    return dlg::scroll_bar(id, x, y, cx, cy, SBS_HORZ);
}
control_template vertical_bar(int id, int x, int y, int cx, int cy) {
    return dlg::scroll_bar(id, x, y, cx, cy, SBS_VERT);
}
// The first button of a run starts its group, for the dialog's arrow keys.
DWORD group_start(int index) { return index == 0 ? WS_GROUP : 0; }

// Eight channel columns: name, mute button, the test signal's label.
void add_channel_strip(control_list& c) {
    static constexpr std::array<const char*, eq_id::channel_count> names = {
        "Left", "Left Ctr", "Center", "Right Ctr", "Right", "Subwoofer", "Left Surr", "Right Surr"};
    for (int i = 0; i < eq_id::channel_count; ++i) {
        int x = 6 + 38 * i;
        c.push_back(dlg::ctext(names[i], -1, x - 2, 3, 38, 8));
        c.push_back(dlg::push_button("ON", eq_id::channel_mute_first + i, x, 12, 34, 14));
        c.push_back(dlg::ctext("Noise", eq_id::noise_tone_label_first + i, x, 28, 34, 8));
    }
    c.push_back(dlg::group_box("Master", eq_id::master_group, 314, 0, 46, 38));
    c.push_back(dlg::push_button("ON", eq_id::master_mute, 318, 12, 38, 14));
}

// Left: the level trim. Middle: channel selection and the active PEC
// projector. Right: the surround delay, and the subwoofer offset over it.
void add_channel_controls(control_list& c) {
    c.push_back(dlg::ltext("Channel Level Trim", eq_id::trim_label, 4, 42, 140, 8));
    c.push_back(horizontal_bar(eq_id::trim_bar, 4, 52, 100, 10));
    c.push_back(dlg::rtext("0.0 dB", eq_id::trim_readout, 106, 53, 40, 8));
    c.push_back(dlg::ltext("", eq_id::clipping_warning, 4, 63, 110, 8));

    c.push_back(dlg::push_button("Prev", eq_id::previous_channel, 150, 40, 28, 14));
    c.push_back(dlg::ctext("Left", eq_id::channel_title, 180, 43, 58, 10));
    c.push_back(dlg::push_button("Next", eq_id::next_channel, 240, 40, 28, 14));
    c.push_back(dlg::rtext("Active PEC:", eq_id::active_pec_label, 150, 58, 44, 8));
    c.push_back(frame(eq_id::active_projector_frame, 196, 56, 56, 12));
    c.push_back(dlg::ctext("Projector 1", eq_id::active_projector, 198, 58, 52, 8));

    c.push_back(frame(eq_id::surround_delay_frame, 270, 40, 90, 28));
    c.push_back(dlg::ltext("Surround Delay", eq_id::surround_delay_label, 274, 42, 82, 8));
    c.push_back(horizontal_bar(eq_id::surround_delay_bar, 274, 52, 58, 10));
    c.push_back(dlg::rtext("0 ms", eq_id::surround_delay_readout, 334, 53, 24, 8));
    c.push_back(frame(eq_id::sub_offset_frame, 270, 40, 90, 28));
    c.push_back(dlg::ltext("VRAX Subwoofer Offset", eq_id::sub_offset_label, 274, 42, 82, 8));
    c.push_back(horizontal_bar(eq_id::sub_offset_bar, 274, 52, 58, 10));
    c.push_back(dlg::rtext("10 dB", eq_id::sub_offset_readout, 334, 53, 24, 8));
    c.push_back(hidden(dlg::ltext("", eq_id::sub_offset_spare, 274, 62, 84, 5)));

    // The note comes first so that the read-out line, which normally shows,
    // is drawn over it while both are visible.
    c.push_back(hidden(dlg::ltext("", eq_id::sub_offset_note, 22, 74, 312, 9)));
    c.push_back(dlg::ltext(" ", eq_id::status_text, 22, 74, 312, 9));
}

// 28 columns of 12 units. The labels and read-outs are wider than a column,
// so even and odd bands take turns in two rows.
void add_graphic_equaliser(control_list& c) {
    static constexpr std::array<const char*, eq_id::band_count> labels = {
        "31.5", "40",    "50",   "63",   "80",   "100",   "125",  "160",  "200",  "250",
        "315",  "400",   "500",  "630",  "800",  "1K",    "1.25K", "1.6K", "2.0K", "2.5K",
        "3.15K", "4.0K", "5.0K", "6.3K", "8.0K", "10.0K", "12.5K", "16.0K"};
    for (int n = 0; n < eq_id::band_count; ++n) {
        int x = 14 + 12 * n;
        int stagger = n % 2 ? 8 : 0;
        c.push_back(dlg::ctext(labels[n], eq_id::band_label_first + n, x - 6, 86 + stagger, 24, 8));
        c.push_back(vertical_bar(eq_id::band_bar_first + n, x + 2, 103, 8, 72));
        c.push_back(dlg::ctext(std::to_string(n + 1).c_str(), eq_id::band_number_first + n, x, 176, 12, 8));
        c.push_back(dlg::ctext("0.0", eq_id::band_readout_first + n, x - 6, 185 + stagger, 24, 8));
    }
}

// The subwoofer's view over the same area: the response graph, the
// frequency and gain bars with their scales, and the band and Q buttons.
void add_subwoofer_peq(control_list& c) {
    using namespace eq_id;
    c.push_back(dlg::ltext("Subwoofer Parametric EQ", peq_title, 16, 86, 120, 8));
    c.push_back(frame(peq_graph_frame, 15, 95, 182, 106));
    c.push_back(dlg::ltext("", peq_graph, 16, 96, 180, 104));

    struct bar_column {
        int x, caption, top, bar, bottom, readout_frame, readout, unit;
        const char *caption_text, *top_text, *bottom_text, *readout_text, *unit_text;
    };
    static constexpr bar_column columns[] = {
        {206, peq_frequency_caption, peq_frequency_top, peq_frequency_bar, peq_frequency_bottom,
         peq_frequency_readout_frame, peq_frequency_readout, peq_frequency_unit, "Freq", "200", "10", "10", "Hz"},
        {242, peq_gain_caption, peq_gain_top, peq_gain_bar, peq_gain_bottom, peq_gain_readout_frame,
         peq_gain_readout, peq_gain_unit, "Gain", "+10", "-10", "0.0", "dB"},
    };
    for (const bar_column& b : columns) {
        c.push_back(dlg::ctext(b.caption_text, b.caption, b.x, 86, 28, 8));
        c.push_back(dlg::ctext(b.top_text, b.top, b.x, 95, 28, 8));
        c.push_back(vertical_bar(b.bar, b.x + 10, 104, 8, 64));
        c.push_back(dlg::ctext(b.bottom_text, b.bottom, b.x, 169, 28, 8));
        c.push_back(frame(b.readout_frame, b.x - 2, 180, 34, 12));
        c.push_back(dlg::rtext(b.readout_text, b.readout, b.x, 182, 18, 8));
        c.push_back(dlg::ltext(b.unit_text, b.unit, b.x + 19, 182, 12, 8));
    }

    struct button_column {
        int x, caption, frame, first;
        const char* caption_text;
        std::array<const char*, 3> texts;
    };
    static constexpr button_column buttons[] = {
        {280, peq_band_caption, peq_band_frame, peq_band_button_first, "Band", {"1", "2", "3"}},
        {318, peq_q_caption, peq_q_frame, peq_q_button_first, "Q", {"0.5", "3.0", "6.0"}},
    };
    for (const button_column& b : buttons) {
        c.push_back(dlg::ctext(b.caption_text, b.caption, b.x, 86, 32, 8));
        c.push_back(frame(b.frame, b.x, 95, 32, 44));
        for (int k = 0; k < 3; ++k)
            c.push_back(dlg::radio_button(b.texts[k], b.first + k, b.x + 4, 99 + 12 * k, 26, 10, group_start(k)));
    }
}

// Below the bars: the two filters, the channel's equaliser switch, the
// presets (eight for the ZVR-K7100, two wider ones for the ZVR-K5400) and
// the master gain.
void add_filters_and_presets(control_list& c) {
    using namespace eq_id;
    c.push_back(frame(high_pass_frame, 4, 206, 66, 26));
    c.push_back(dlg::ltext("High Pass", high_pass_label, 8, 209, 34, 8));
    c.push_back(dlg::rtext("OUT", high_pass_readout, 42, 209, 24, 8));
    c.push_back(horizontal_bar(high_pass_bar, 8, 219, 58, 10));

    c.push_back(frame(low_pass_frame, 72, 206, 106, 26));
    c.push_back(dlg::ltext("Low Pass", low_pass_label, 76, 209, 32, 8));
    c.push_back(dlg::ctext("Preset", preset_lpf_label, 110, 209, 28, 8));
    c.push_back(dlg::rtext("OUT", low_pass_readout, 146, 209, 28, 8));
    c.push_back(horizontal_bar(low_pass_bar, 76, 219, 98, 10));

    c.push_back(dlg::group_box("Channel EQ", channel_eq_group, 182, 206, 44, 26));
    c.push_back(dlg::check_box("ON", channel_eq_switch, 190, 217, 30, 10));

    c.push_back(dlg::group_box("Presets", preset_group, 258, 202, 104, 44));
    for (int i = 0; i < 8; ++i) {
        std::string text = std::to_string(i + 1);
        c.push_back(dlg::radio_button(text.c_str(), preset_button_first + i, 262 + 24 * (i % 4), 212 + 10 * (i / 4),
                                      22, 10, group_start(i)));
    }
    for (int i = 0; i < 2; ++i) {
        std::string text = std::to_string(i + 1) + " - ";
        // The ZVR-K5400's two presets show only on that model.
        c.push_back(hidden(dlg::radio_button(text.c_str(), preset_button_54k_first + i, 262 + 48 * i, 232, 48, 10,
                                             group_start(i))));
    }

    c.push_back(dlg::ltext("Master Gain:", -1, 4, 237, 46, 8));
    c.push_back(dlg::ltext("OFF dB", master_gain, 52, 236, 44, 10));
}

void add_status_lines(control_list& c) {
    using namespace eq_id;
    c.push_back(dlg::ltext(" Matrix: ", matrix_line, 4, 250, 176, 10));
    c.push_back(dlg::ltext(" Preset: ", preset_line, 182, 250, 178, 10));
    c.push_back(dlg::ctext("Disconnected", connection_field, 4, 262, 56, 10));
    c.push_back(dlg::ltext("Not Connected to the ZVR", status_line, 62, 262, 210, 10));
    c.push_back(dlg::ctext("Test OFF", test_signal_field, 274, 262, 40, 10));
    c.push_back(dlg::ctext("Unlinked", link_field, 316, 262, 44, 10));
}

// Owner-drawn buttons that the dialog never draws: only the background shows.
void add_privilege_spots(control_list& c) {
    struct spot {
        int id, x, y, cx, cy;
    };
    static constexpr spot spots[] = {
        {eq_id::system_privilege_spot, 230, 213, 26, 14},  // right of the Channel EQ box
        {eq_id::oscope_privilege_spot, 338, 69, 21, 15},   // right edge, below the surround delay read-out
        {eq_id::rs422_spot, 4, 72, 13, 11},                // left edge, below the trim bar
    };
    for (const spot& s : spots) c.push_back(dlg::control("", s.id, "BUTTON", BS_OWNERDRAW, s.x, s.y, s.cx, s.cy));
}

dialog_template main_dialog_template() {
    dialog_template t;
    t.name = resource_name::main_dialog;
    t.caption = "GEQ Common Dialog";
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    t.x = 8;
    t.y = 8;
    t.cx = dialog_width;
    t.cy = dialog_height;
    t.font_name = "Helv";
    t.font_points = 8;
    t.menu = resource_name::menu_k7100;
    add_channel_strip(t.controls);
    add_channel_controls(t.controls);
    add_graphic_equaliser(t.controls);
    add_subwoofer_peq(t.controls);
    add_filters_and_presets(t.controls);
    add_status_lines(t.controls);
    add_privilege_spots(t.controls);
    return t;
}

}  // namespace

void register_main_dialog(HINSTANCE module) { register_dialog(module, main_dialog_template()); }
