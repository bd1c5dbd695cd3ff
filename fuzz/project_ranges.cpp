// The range tables of the records a project load fills. Records that exist
// twice are checked in the staging copy the reader fills (the apply step
// copies from there), the others in their one copy.
#include "fuzz/project_ranges.h"

#include <string>

#include "app/project/format/project_reader.h"
#include "app/shell/records/globals.h"
#include "fuzz/field_ranges.h"

namespace fuzz {
namespace {

// Turns each loaded record into rows of name, value and allowed range, and passes them to
// check_fields, which aborts on the first row outside its range. check_project_records is the way
// in and runs after a successful load. Its flag goes to the builders that have a second, narrower
// range for repaired loads; the other builders use one range on both paths. The constants give the
// range of a column by its width in characters.
const range five = columns(5);
// Four characters hold -999..9999, one digit being lost to the minus sign. Five would reach 99999,
// so columns cuts that range to -9999..32767.
const range four = columns(4);
const range three = columns(3);
const range two = columns(2);
// With a width of 1 the loop in columns does not run and the power stays 1, which gives 0..9: a
// negative value fails here.
const range digit = columns(1);

// A field the repair holds to a range: the column's range, or once the
// repair ran, the repair's.
struct repair_rows {
    // Fixed for a whole table, so all of its rows are judged as coming from the same kind of load.
    bool repaired;
    field_table rows;

    // The range is chosen here, when the row is added; check_fields sees only the result.
    void add(std::string name, long value, range column, range after_repair) {
        rows.push_back({std::move(name), value, repaired ? after_repair : column});
    }
    // For fields with no narrower range after a repair: the column's range applies whether or not
    // it ran.
    void add(std::string name, long value, range column) { rows.push_back({std::move(name), value, column}); }
};

field_table master_rows(const master_record& m, bool repaired) {
    repair_rows t{repaired, {}};
    // A gain of 300 shows the two paths: it passes as a five-character column, but aborts once the
    // repair ran, because 300 is above 255.
    t.add("gain", m.gain, five, {0, 255});
    t.add("fine_lip_sync_1", m.fine_lip_sync_1, five, {-99, 99});
    t.add("fine_lip_sync_2", m.fine_lip_sync_2, five, {-99, 99});
    t.add("legacy_change_over", m.legacy_change_over, five);
    t.add("mute", m.mute, five, {0, 1});
    t.add("legacy_flag", m.legacy_flag, five, {0, 1});
    t.add("legacy_word_7", m.legacy_word_7, five, {0, 2});
    t.add("legacy_word_8", m.legacy_word_8, five);
    return t.rows;
}

// The repair sets the four setup times the file carries to fixed values.
field_table setup_rows(const system_setup_record& s, bool repaired) {
    repair_rows t{repaired, {}};
    t.add("legacy_word", s.legacy_word, five, {0, 1});
    t.add("legacy_offset_1", s.legacy_offset_1, five, {-200, 40});
    t.add("legacy_offset_2", s.legacy_offset_2, five, {-200, 0});
    for (int n = 0; n < 2; ++n) t.add(nth("coarse_lip_sync", n), s.coarse_lip_sync[n], five, {28, 115});
    // Equal ends admit a single value: after a repair a main_hold of 9 aborts, while without one
    // it passes as a column value.
    t.add("main_hold", s.main_hold, five, {8, 8});
    t.add("da_hold", s.da_hold, five, {8, 8});
    t.add("dcm_crossfade", s.dcm_crossfade, five, {35, 35});
    t.add("tbc_window", s.tbc_window, five, {3, 3});
    return t.rows;
}

field_table oscillator_rows(const oscillator_record& o, bool repaired) {
    repair_rows t{repaired, {}};
    t.add("signal_type", o.signal_type, five, {0, 3});
    t.add("level", o.level, five, {0, 3});
    for (int i = 0; i < 8; ++i) t.add(nth("routing", i), o.routing[i], five, {0, 1});
    t.add("all_channels", o.all_channels, five, {0, 1});
    // The two monitor words have different limits after a repair, so they are written out instead
    // of looped over.
    t.add("monitor[0]", o.monitor[0], five, {0, 9});
    t.add("monitor[1]", o.monitor[1], five, {0, 35});
    return t.rows;
}

// Bands 100 Hz to 10 kHz (5..25) reach +-6.0 dB, the others +-10.0 dB.
range geq_limit(int band) { return band >= 5 && band <= 25 ? range{-60, 60} : range{-100, 100}; }

// The Subwoofer's own low-pass is a position of the frequency table; a
// ZVR-K4200 file keeps that model's own 1..7.
range subwoofer_lpf_range() { return g_k4200_file_read ? range{1, 7} : range{0, 6}; }

// The index c is needed besides the record because the delay and low-pass limits depend on which
// channel this is.
field_table channel_rows(const channel_record& ch, int c, bool repaired) {
    repair_rows t{repaired, {}};
    t.add("trim", ch.trim, four, {-100, 100});
    // After a repair, channels from 6 up must have a delay of 0..99. The lower channels keep the
    // column's -99..999 on both paths.
    if (c >= 6)
        t.add("delay", ch.delay, three, {0, 99});
    else
        t.add("delay", ch.delay, three);
    t.add("mute", ch.mute, three, {0, 1});
    t.add("geq_switch", ch.geq_switch, three, {0, 1});
    t.add("hpf_index", ch.hpf_index, three, {1, 7});
    // The subwoofer's range depends on g_k4200_file_read, so that flag must still describe the
    // load being checked when this runs.
    t.add("lpf_index", ch.lpf_index, three, c == subwoofer_channel ? subwoofer_lpf_range() : range{2, 7});
    // After a repair the limit changes with the band: a gain of 80 passes in band 4, where 100 is
    // allowed, and aborts in band 5, where 60 is the most.
    for (int k = 0; k < geq_band_count; ++k) t.add(nth("geq_gain", k), ch.geq_gain[k], four, geq_limit(k));
    for (int k = 0; k < peq_band_count; ++k) {
        t.add(nth("peq_frequency", k), ch.peq_frequency[k], five);
        t.add(nth("peq_gain", k), ch.peq_gain[k], five);
        t.add(nth("peq_q", k), ch.peq_q[k], five);
    }
    return t.rows;
}

field_table headphone_rows(const headphone_monitor_record& h) {
    field_table t;
    for (int i = 0; i < headphone_route_count; ++i) t.push_back({nth("routes", i), h.routes[i], digit});
    return t;
}

field_table calibration_rows(const input_calibration_record& cal) {
    field_table t;
    // The reported index is flat, with side 1 starting at 12: aux[1][3] appears in the message as
    // aux[15].
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 6; ++i) t.push_back({nth("aux", side * 12 + i), cal.aux[side][i], five});
    for (int b = 0; b < 2; ++b) {
        const pec_calibration_block& pec = cal.pec[b];
        // Used as a prefix, so that a failing row names both the block and the element, as in
        // pec[1].gain[0].
        std::string block = nth("pec", b);
        for (int i = 0; i < 2; ++i) {
            t.push_back({block + nth(".gain", i), pec.gain[i], five});
            t.push_back({block + nth(".slit_loss", i), pec.slit_loss[i], five});
        }
        for (int i = 0; i < 9; ++i) {
            t.push_back({block + nth(".tolerance", i), pec.tolerance[i], five});
            t.push_back({block + nth(".result", i), pec.result[i], five});
        }
    }
    t.push_back({"non_sync", cal.non_sync, five});
    for (int m = 0; m < 2; ++m) {
        const microphone_calibration_block& mic = cal.microphone[m];
        std::string block = nth("microphone", m);
        t.push_back({block + ".mode", mic.mode, digit});
        t.push_back({block + ".phantom_power", mic.phantom_power, digit});
        t.push_back({block + ".gain", mic.gain, five});
        t.push_back({block + ".line_index", mic.line_index, five});
    }
    t.push_back({"vrax_sub_offset", cal.vrax_sub_offset, five});
    return t;
}

// The reader always holds the change-over delays to 4.0..10.0 seconds.
field_table options_rows(const system_options_record& o) {
    // The delays are in tenths of a second, so 4.0 seconds is 40.
    return {{"change_over_delay[0]", o.change_over_delay[0], {40, 100}},
            {"change_over_delay[1]", o.change_over_delay[1], {40, 100}},
            {"output_level", o.output_level, five},
            {"microphone_routing", o.microphone_routing, five}};
}

// g_model narrows the active preset: for model_k5400 only 0 and 1 pass, otherwise 0..9. The model
// must therefore be the one in force after the load.
field_table single_word_rows() {
    return {{"g_remote_fader_switch", g_remote_fader_switch, digit},
            {"g_status_flag_word", g_status_flag_word, digit},
            {"g_spare_word_1", g_spare_word_1, three},
            {"g_spare_word_2", g_spare_word_2, digit},
            {"g_automation_delay", g_automation_delay, four},
            {"g_active_preset", g_active_preset, g_model == model_k5400 ? range{0, 1} : digit},
            {"g_fader_automation_enabled", g_fader_automation_enabled, digit},
            // Lines of one number, read without a width: any word reads back as itself.
            {"g_non_sync_fade_time", g_non_sync_fade_time, any_word},
            {"g_hard_bypass", g_hard_bypass, any_word}};
}

// The count is held to the table; the reels and offsets of the entries it counts.
field_table fader_rows(const fader_automation_table& f) {
    field_table t{{"count", f.count, {0, fader_entry_count}}};
    // These rows are built before check_fields has judged the count, so the loop stops at the
    // table's end by itself. A count beyond the table is then reported by its own row instead of
    // reading past the arrays; a negative one adds no entries.
    for (int i = 0; i < f.count && i < fader_entry_count; ++i) {
        t.push_back({nth("reels", i), f.reels[i], two});
        t.push_back({nth("offsets", i), f.offsets[i], three});
    }
    return t;
}

// Inputs and fallbacks are always held to the tables the rules read.
field_table preset_rows(const preset_record& p) {
    field_table t{{"input", p.input, {0, 11}}};
    // The upper end is no_fallback itself, so a preset without a fallback passes.
    for (int i = 0; i < 3; ++i) t.push_back({nth("fallback", i), p.fallback[i], {0, no_fallback}});
    t.push_back({"matrix", p.matrix, two});
    t.push_back({"eq_on", p.eq_on, two});
    t.push_back({"delay_on", p.delay_on, two});
    t.push_back({"trim", p.trim, five});
    t.push_back({"spare", p.spare, five});
    t.push_back({"delay", p.delay, five});
    t.push_back({"sub_lpf_index", p.sub_lpf_index, two});
    return t;
}

}  // namespace

// Each table is checked before the next one is built, so when several fields are bad, the first in
// this order is the one reported.
void check_project_records(bool repaired) {
    check_fields("master (staging)", master_rows(*g_master_staging, repaired));
    check_fields("system setup (staging)", setup_rows(*g_system_setup_staging, repaired));
    check_fields("system info (staging)",
                 {{"legacy_word", g_system_info_staging->legacy_word, repaired ? range{0, 4} : five}});
    check_fields("oscillator (staging)", oscillator_rows(*g_oscillator_staging, repaired));
    // The temporary string from nth lives until the call ends, so check_fields may use its pointer
    // but must not keep it.
    for (int c = 0; c < channel_count; ++c)
        check_fields(nth("channel (staging)", c).c_str(), channel_rows(g_channels_staging[c], c, repaired));
    check_fields("headphone monitor (staging)", headphone_rows(*g_headphone_monitor_staging));
    check_fields("input calibration", calibration_rows(*g_input_calibration));
    check_fields("system options", options_rows(*g_system_options));
    check_fields("single words", single_word_rows());
    check_fields("fader automation", fader_rows(*g_fader_automation));
    for (int p = 0; p < preset_count; ++p) check_fields(nth("preset", p).c_str(), preset_rows(g_presets[p]));
}

}  // namespace fuzz
