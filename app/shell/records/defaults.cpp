// Default values of the shared records, and the presets each model starts with.
#include "app/shell/records/defaults.h"

#include <cstdio>

#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "devlink/devlink.h"

namespace {

// Gives the shared records their start values. Some routines replace the whole record first,
// others assign single fields and leave the rest as they were, which matters when a record already
// holds data. The routines that take a set write through the global record pointers, so these must
// point at storage before the call. Several values depend on g_model, so the model has to be known
// first, and a later change of model does not update them.
bool is_zvr_model(int model) { return model == model_k7100 || model == model_k5400; }

// Both pointers are passed in, but just the selected one is dereferenced. Any set other than
// live_set selects staging.
template <class record_type>
record_type& chosen(int set, record_type* live, record_type* staging) {
    return set == live_set ? *live : *staging;
}

// Writes single fields and leaves the mute alone; reset_channel_records is the routine here that
// clears it.
void set_default_master(master_record& master) {
    master.gain = is_zvr_model(g_model) ? level_step_unity : 0;
    master.fine_lip_sync_1 = 0;
    master.fine_lip_sync_2 = 0;
    master.legacy_change_over = 70;
    master.legacy_flag = 0;
    master.legacy_word_7 = 2;
    master.legacy_word_8 = 0;
}

// Fields 1 to 5 and 11; the five setup times come from the setup timing file.
void set_default_system_setup(system_setup_record& setup) {
    // The start value depends on the model: 32 for the K7100 and K5400, 908 for any other. Both
    // entries of coarse_lip_sync get the same number.
    word coarse = is_zvr_model(g_model) ? 32 : 908;
    setup.legacy_word = 0;
    setup.legacy_offset_1 = -200;
    setup.legacy_offset_2 = -200;
    setup.coarse_lip_sync = {coarse, coarse};
    setup.last_word = 1;
}

void set_default_oscillator(oscillator_record& oscillator) {
    oscillator.signal_type = 0;
    // The off level is also a matter of model: the two ZVR models use oscillator_level_off, others
    // the plain value 3.
    oscillator.level = is_zvr_model(g_model) ? oscillator_level_off : 3;
    oscillator.routing.fill(0);
    oscillator.all_channels = 0;
    oscillator.monitor.fill(0);
}

// Replaces the whole record first, so settings not named below do not survive; the assignments
// must stay after that line.
void reset_channel(channel_record& channel, int index) {
    channel = channel_record{};
    channel.geq_switch = 1;
    channel.hpf_index = 1;
    // The subwoofer channel starts with low-pass index 6, the other channels with 7.
    channel.lpf_index = index == subwoofer_channel ? 6 : 7;
    // Each band starts on the frequency index equal to its own number: band 0 on 0, band 1 on 1
    // and so on.
    for (int k = 0; k < peq_band_count; ++k) channel.peq_frequency[k] = static_cast<word>(k);
}

// One row of a model's preset table. The initializers are positional, so the order of these fields
// must match the columns of both tables.
struct named_preset {
    const char* name;
    word input, fallback_1, fallback_2, matrix, eq_on, delay_on;
};

// A row's position is the index of the preset it fills: "  MIC 1" goes to presets[0] and "  VRAX"
// to presets[7]. Moving a row therefore renumbers the preset.
constexpr named_preset k7100_presets[] = {
    {"  MIC 1", 7, 8, 8, 8, 1, 0}, {"  NONS", 6, 8, 8, 10, 1, 0}, {"  MONO", 3, 8, 8, 9, 1, 0},
    {"  NR 1", 4, 8, 8, 5, 1, 1},  {"  NR 2", 5, 8, 8, 5, 1, 1},  {"  AUX 1", 1, 4, 8, 0, 1, 0},
    {"  AUX 2", 2, 4, 8, 0, 1, 0}, {"  VRAX", 0, 5, 6, 0, 1, 1},
};
// Here "  VRAX" comes first, so it is presets[0] on this model and not presets[7].
constexpr named_preset k5400_presets[] = {
    {"  VRAX", 0, 1, 8, 0, 1, 0},
    {"  AUX 1", 1, 8, 8, 0, 1, 1},
};

// The row count n is taken from the table, so the loop follows the table when rows are added;
// presets must have room for at least n records.
template <std::size_t n>
void apply_named_presets(preset_record* presets, const named_preset (&table)[n]) {
    for (std::size_t i = 0; i < n; ++i) {
        const named_preset& p = table[i];
        preset_record& preset = presets[i];
        set_text(preset.name, p.name);
        preset.input = p.input;
        // The table supplies two fallbacks; the third is set to no_fallback for every named
        // preset. sub_lpf_index is not written at all and keeps what the record held.
        preset.fallback = {p.fallback_1, p.fallback_2, no_fallback};
        preset.matrix = p.matrix;
        preset.eq_on = p.eq_on;
        preset.delay_on = p.delay_on;
        preset.trim = 0;
    }
}

// The order is that of the headphone positions: set_default_system_options copies label i to entry
// i.
constexpr const char* headphone_labels[headphone_position_count] = {
    "L+LC+C+SL/R+RC+C+SR", "Mic #2", "Center", "Lt/Rt", "Center Analog/Center Digital", "PC Test Mode"};

// Rows (from 1) and the columns (from 1) each has set.
struct headphone_rows {
    int first, last;
    std::array<int, 4> columns;  // 0: none
};
// Ranges may overlap, and their columns then add up: rows 1 to 4 get columns 1, 2, 4 and 5, while
// rows 5 to 10 also match the second entry and so get columns 1 to 6.
constexpr headphone_rows headphone_defaults[] = {
    {1, 10, {1, 2, 4, 5}}, {5, 10, {3, 6, 0, 0}}, {11, 18, {7, 0, 0, 0}},
    {19, 24, {8, 0, 0, 0}}, {25, 30, {9, 0, 0, 0}}, {31, 36, {10, 0, 0, 0}},
};

}  // namespace

void set_default_system_parameters(int set) {
    // These two records are written for the live set alone; a staging call leaves both their live
    // and staging copies untouched.
    if (set == live_set) {
        set_default_headphone_table(*g_headphone_monitor);
        g_system_options->change_over_delay = {70, 70};
    }
    chosen(set, g_system_info, g_system_info_staging).legacy_word = 0;
    set_default_master(chosen(set, g_master, g_master_staging));
    set_default_system_setup(chosen(set, g_system_setup, g_system_setup_staging));
    set_default_oscillator(chosen(set, g_oscillator, g_oscillator_staging));
}

void reset_channel_records(int set) {
    chosen(set, g_master, g_master_staging).mute = 0;
    channel_record* channels = set == live_set ? g_channels : g_channels_staging;
    for (int c = 0; c < channel_count; ++c) reset_channel(channels[c], c);
}

// Replaces each record completely, so it has to run before set_model_presets when both are used;
// the other way round it would wipe the model's names.
void set_generic_presets(preset_record* presets) {
    for (int k = 0; k < preset_count; ++k) {
        preset_record& preset = presets[k];
        preset = preset_record{};
        char name[16];
        // Names count from 1 while the index counts from 0. The longest, "Preset 10", takes 10
        // bytes with its null and fits the buffer.
        std::snprintf(name, sizeof name, "Preset %d", k + 1);
        set_text(preset.name, name);
        preset.fallback = {no_fallback, no_fallback, no_fallback};
        preset.eq_on = 1;
        preset.delay_on = 1;
        preset.sub_lpf_index = 6;
    }
}

void set_model_presets(preset_record* presets, int model) {
    if (model == model_k5400) apply_named_presets(presets, k5400_presets);
    else apply_named_presets(presets, k7100_presets);
}

void set_default_comm_settings(comm_settings_record& comm) {
    set_text(comm.port_name, "COM2");
    set_text(comm.baud, "9600");
    set_text(comm.data_bits, "8");
    set_text(comm.stop_bits, "1");
    set_text(comm.parity, "EVEN");
    set_text(comm.serial_number, "00000");
    comm.connection_mode = 0;
    // Repeats the mode just stored in the record so that the two agree. The call acts beyond the
    // record passed in, whichever record that is.
    SET_CONNECTION_MODAL_FLAG(0);
    set_text(comm.dial_up[0], "QMODEM");
    set_text(comm.dial_up[1], "");
    set_text(comm.dial_up[2], "");
    comm.flag_b = 1;
    set_text(comm.dial_up_program, "QMODEM");
    set_text(comm.site_modem_number, "");
    comm.flag_a = 0;
}

void set_default_setup_times(system_setup_record& setup) {
    setup.main_hold = 8;
    setup.da_hold = 8;
    setup.dcm_crossfade = 35;
    setup.acm_crossfade = 35;
    setup.tbc_window = 3;
}

void set_default_port_state(port_state_record& port) {
    // -1 means that no port is open: the exit code tests for this value before it talks to the
    // processor or closes the port.
    port.port_id = -1;
    port.settings = port_settings_record{3, 1, 0, 1, 0, 256, 256};
    port.spare = 220;
}

void set_default_project_header(project_header_record& header) {
    header = project_header_record{};
    // Set after the record is replaced, which would otherwise overwrite the handle.
    header.file_handle = -1;
    set_text(header.serial_number, "00000");
}

void set_default_system_info(system_info_record& info) {
    info = system_info_record{};
    set_text(info.time, "N/A");
    set_text(info.date, "N/A");
    set_text(info.serial_number, "N/A");
    set_text(info.firmware, "291");
    set_text(info.film_title, "N/A");
    set_text(info.film_version, "N/A");
    set_text(info.film_date, "N/A");
    set_text(info.film_recorder_serial, "N/A");
    set_text(info.film_comments, "N/A");
}

void set_default_channel_options(channel_option_record& options) { options.options = {1, 0, 0, 0, 0, 0}; }

void set_default_input_calibration(input_calibration_record& calibration) {
    calibration.selected_projector = 0;
    calibration.kind = 0;
    calibration.sub_index = 3;
    // Every block gets the same start values, so no projector begins with results of its own.
    for (pec_calibration_block& pec : calibration.pec) {
        pec.slit_loss = {40, 40};
        pec.tolerance = {2, 2, 1, 1, 1, 6, 1, 2, 2};
        pec.result = {0, 0, 0, 0, 0, 99, 1, 0, 0};
        pec.test_code = 0;
    }
    calibration.non_sync = 1;
    calibration.word_78 = 0;
    for (microphone_calibration_block& microphone : calibration.microphone) microphone.gain = -50;
    calibration.oscope_zoom = {128, 100};
    calibration.vrax_sub_offset = 10;
    calibration.word_8099 = 10;
}

void set_default_system_options(system_options_record& options) {
    // The same pair that set_default_system_parameters writes for the live set; change both
    // together.
    options.change_over_delay = {70, 70};
    options.headphone_position = 0;
    for (int i = 0; i < headphone_position_count; ++i) set_text(options.headphone_labels[i], headphone_labels[i]);
    options.test_mode = 1;
    options.microphone_routing = 0;
    options.bchain_channel = 0;
    options.bchain_tolerance = 3;
    options.bchain_word = 0;
    options.bchain_clear_reference = 1;
    options.bchain_start = 0;
    options.bchain_footprint_type = 0;
    options.bchain_busy = 0;
    options.bchain_reference.fill(-20);
    options.bchain_actual.fill(0);
    options.output_level = 1;
}

void set_default_headphone_table(headphone_monitor_record& monitor) {
    // Cleared first, because the loop below only ever writes ones and would leave old entries
    // standing.
    for (auto& row : monitor.table) row.fill(0);
    // Rows and columns count from 1 in the defaults and from 0 in the table, and column 0 is
    // skipped as a filler. Row 11 with column 7 sets table[10][6].
    for (const headphone_rows& rows : headphone_defaults)
        for (int r = rows.first; r <= rows.last; ++r)
            for (int column : rows.columns)
                if (column) monitor.table[r - 1][column - 1] = 1;
}
