// The conversion report of the project file reader, and the preset and model
// conversions made while a project's presets are loaded.
#include "app/project/format/load_conversions.h"

#include <cstdarg>
#include <cstdio>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/preset_layouts.h"
#include "app/shell/records/tables.h"
#include "app/shell/startup.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

// ---- The report ------------------------------------------------------------------

namespace {

// Brings the loaded presets in g_presets into line with the model and firmware, and collects a
// report for the user. Each preset first goes through apply_preset_input_rules, which bounds its
// input and fallbacks and, on the ZVR-K7100, notes an optical preset in the caller's state.
// convert_loaded_presets then uses that state to rewrite fallbacks, so it has to run after the
// last preset. Both write to the same conversion_report, which shows and empties itself at
// checkpoints once it is long.
constexpr std::size_t report_checkpoint_length = 2600;

constexpr text_table<8, 16> channel_names{{"Left", "Left Center", "Center", "Right Center", "Right", "Sub-woofer",
                                       "Left Surround", "Right Surround"}};

// The position is the input code stored in a preset, so the order has to match the input constants
// further down: entry 8 is PEC - Mono: Academy ON, the code of input_pec_academy.
constexpr text_table<12, 32> input_names{{"VRAX", "AUX 1", "AUX 2", "PEC - Academy (Mono)", "PEC - NR1", "PEC - NR2",
                                      "Non-sync - Mono: Academy OFF", "Microphone", "PEC - Mono: Academy ON",
                                      "Non-sync - Mono: Academy ON", "Non-sync - NR 1", "Non-sync - NR 2"}};
static_assert(channel_names.fits() && input_names.fits());

}  // namespace

// Formats in two passes, one to measure and one into the grown string, so a piece has no length
// limit of its own. A format error or an empty result leaves the text as it was.
void conversion_report::append(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and args stays
    // fresh for the real one.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        std::size_t start = text_.size();
        // Room for one byte more than the piece, because vsnprintf also writes a terminator. The
        // second resize cuts it off again; left in, it would end the text early when shown through
        // c_str().
        text_.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text_.data() + start, static_cast<std::size_t>(length) + 1, format, args);
        text_.resize(start + static_cast<std::size_t>(length));
    }
    va_end(args);
}

// The fallback rules call this after a preset's messages are complete, so a box does not break off
// inside a sentence. It can run past 2600 characters by what the last preset added.
void conversion_report::checkpoint() {
    if (text_.size() > report_checkpoint_length) show();
}

void conversion_report::show() {
    if (text_.empty()) return;
    win::message_box(win::get_focus(), text_.c_str(), caption_, win::MB_OK);
    // Cleared only after the box has had the text; a later call with nothing new returns above and
    // shows no empty box.
    text_.clear();
}

const char* project_channel_name(int channel) { return channel_names[channel]; }
const char* project_input_name(int input) { return input_names[input]; }

// ---- Preset rules --------------------------------------------------------------------

namespace {

constexpr word input_vrax = 0;
constexpr word input_aux_1 = 1;
constexpr word input_aux_2 = 2;
constexpr word input_pec_mono = 3;
constexpr word input_non_sync_mono = 6;
constexpr word input_microphone = 7;
constexpr word input_pec_academy = 8;
constexpr word input_non_sync_academy = 9;
constexpr word input_non_sync_nr_2 = 11;
constexpr word last_input = input_non_sync_nr_2;

// The fallback rules cover presets 0 to 7 only, while g_presets has further records, among them
// the one that no_fallback names.
constexpr int k7100_preset_count = 8;

// Codes 3, 4, 5 and 8, the PEC inputs. Codes 6 and 7, non-sync and microphone, lie between them
// and are left out.
bool is_optical(word input) { return (input >= 3 && input <= 5) || input == input_pec_academy; }
bool is_aux(word input) { return input == input_aux_1 || input == input_aux_2; }
// What a VRAX preset may fall back to: AUX or optical.
bool is_vrax_fallback_input(word input) { return is_aux(input) || is_optical(input); }

// The input of the preset a fallback names; no_fallback names the ninth record.
word input_of(word preset) { return g_presets[preset].input; }
// The preset has to be within 0 to no_fallback, as bound_fallbacks leaves it.
const char* input_name_of(word preset) { return project_input_name(input_of(preset)); }

// A fallback that names no preset record reads as NO FALLBACK, so that no
// rule looks outside the table.
void bound_fallbacks(preset_record& preset) {
    for (word& f : preset.fallback)
        if (f < 0 || f > no_fallback) f = no_fallback;
}

// Presets count from 0 in the records and from 1 in the text, so index 2 is reported as preset 3.
// Callers report before they overwrite the record, while it still holds the old code.
void append_input_change(conversion_report& report, int preset, word old_input, word new_input) {
    report.append("Preset %d with input: %s \nis being changed to input: %s.\n", preset + 1,
                  project_input_name(old_input), project_input_name(new_input));
}

// An input no processor has (a damaged file) becomes VRAX, and the report
// says so: kept, it would be refused when the presets are next sent.
void bound_input(int p, conversion_report& report) {
    preset_record& preset = g_presets[p];
    if (preset.input >= input_vrax && preset.input <= last_input) return;
    append_input_change(report, p, preset.input, input_vrax);
    report.append("\n");
    preset.input = input_vrax;
}

// Inputs that older firmware does not have.
void replace_missing_inputs(int p, conversion_report& report) {
    preset_record& preset = g_presets[p];
    // Code 8 becomes 3, which is optical too, so the preset still counts when track_optical_preset
    // looks at it afterwards.
    if (g_firmware_number <= 282 && preset.input == input_pec_academy) {
        append_input_change(report, p, preset.input, input_pec_mono);
        preset.input = input_pec_mono;
        report.append("For V2.82A or earlier firmware, no such input type as: ");
        report.append(" PEC - Mono: Academy ON \n\n");
    }
    // Codes 9 to 11 all become 6. That lies outside the tested range, so a second run would change
    // nothing and add no text.
    if (g_firmware_number <= 296 && preset.input >= input_non_sync_academy && preset.input <= last_input) {
        append_input_change(report, p, preset.input, input_non_sync_mono);
        preset.input = input_non_sync_mono;
        report.append("For V2.97 or earlier firmware, no such input type as: ");
        report.append(" Non-sync - Mono: Academy ON \n");
        report.append(" Non-sync - NR 1\n");
        report.append(" Non-sync - NR 2\n\n");
    }
}

// The optical preset with the highest input code; PEC Academy (8) only
// while no other optical preset has been seen. Only the ZVR-K7100's eight
// presets count: the rules make it a fallback, which names a preset 0 to 7.
void track_optical_preset(int p, preset_conversion_state& state) {
    word input = g_presets[p].input;
    if (p >= k7100_preset_count || !is_optical(input)) return;
    // With inputs 3, 8 and 5 in presets 0 to 2, preset 0 is taken as the first, 8 is passed over,
    // and 5 > 3 then moves the choice to preset 2. An 8 that comes first stays, since no other
    // optical code is higher. On equal codes the earlier preset stays.
    if (state.optical_preset < 0 ||
        (input > input_of(state.optical_preset) && input != input_pec_academy))
        state.optical_preset = static_cast<word>(p);
}

void switch_on_surround_delay(int p, conversion_report& report) {
    preset_record& preset = g_presets[p];
    if (preset.delay == 0 || preset.delay_on != 0) return;
    preset.delay_on = 1;
    report.append("The surround delay ON/OFF switch for preset %d is being set to ON.  ", p + 1);
    report.append("When the surround delay is non-zero (i.e., > 0 ms), the ON/OFF ");
    report.append("switch is automatically set to ON\n\n");
}

// "Preset 3 has fallback structure: X --> Y (preset n)\n ".
void append_fallback_structure(conversion_report& report, int p, word fallback) {
    // Callers pass a fallback that is set; no_fallback would be printed as a preset number like
    // the others.
    report.append("Preset %d has fallback structure: %s --> %s (preset %d)\n ", p + 1,
                  project_input_name(g_presets[p].input), input_name_of(fallback), fallback + 1);
}

// Before firmware 2.83 an AUX preset falls back to an optical preset or to none.
void aux_fallback_rule(int p, word optical, conversion_report& report) {
    preset_record& preset = g_presets[p];
    word f1 = preset.fallback[0];
    // Goes on only for firmware 282 or lower, an AUX input and a primary fallback that names a
    // non-optical preset. The secondary is not looked at here: apply_fallback_rules clears it for
    // the same presets.
    if (g_firmware_number > 282 || !is_aux(preset.input) || f1 == no_fallback || is_optical(input_of(f1))) return;
    report.append("Preset %d (with %s input) is assigned fallback preset %d (with %s input).", p + 1,
                  project_input_name(preset.input), f1 + 1, input_name_of(f1));
    report.append("  AUX inputs have either optical fall back presets or ");
    if (optical < 0) {
        preset.fallback[0] = no_fallback;
        report.append("NO FALLBACK presets.  No optical presets were ");
        report.append("identified in the project file.  ");
        report.append("The fallback preset for preset %d has been changed to NO FALLBACK\n\n", p + 1);
    } else {
        preset.fallback[0] = optical;
        report.append("NO FALLBACK presets.  An optical preset was ");
        report.append("identified in the project file.  ");
        report.append("The fallback preset for preset %d has been changed to preset %d (with %s input)\n\n", p + 1,
                      optical + 1, input_name_of(optical));
        report.append("Please use the CONFIG pull-down menu to modify preset configurations.\n\n");
    }
}

// Optical, non-sync and microphone presets have no fallback. The text names
// the fallback that is set (the primary, else the secondary).
void no_fallback_rule(int p, conversion_report& report) {
    preset_record& preset = g_presets[p];
    // Codes 0 to 2 are VRAX and the two AUX inputs, which may have fallbacks; every higher code is
    // handled here.
    if (preset.input <= input_aux_2) return;
    if (preset.fallback[0] == no_fallback && preset.fallback[1] == no_fallback) return;
    append_fallback_structure(report, p, preset.fallback[0] != no_fallback ? preset.fallback[0] : preset.fallback[1]);
    report.append("  This preset should not have a fallback preset.  Both primary\n");
    report.append("  and secondary fallback presets have been set to NO FALLBACK\n\n");
    preset.fallback[0] = no_fallback;
    preset.fallback[1] = no_fallback;
}

// Having no fallback counts as allowed. vrax_fallback_rule relies on this: a preset with only a
// secondary passes the test of its primary and reaches the branch that drops the secondary.
bool vrax_fallback_allowed(word fallback) {
    return fallback == no_fallback || is_vrax_fallback_input(input_of(fallback));
}

// f2 is passed in as a saved value because the record is already overwritten when the text is
// printed.
void drop_secondary(int p, word f2, conversion_report& report) {
    g_presets[p].fallback[1] = no_fallback;
    report.append("The Secondary fallback preset for preset %d has been changed from preset %d to NO FALLBACK\n\n",
                  p + 1, f2 + 1);
}

// A VRAX preset falls back to AUX or optical presets, two of different types.
void vrax_fallback_rule(int p, word optical, conversion_report& report) {
    preset_record& preset = g_presets[p];
    if (preset.input != input_vrax) return;
    word f1 = preset.fallback[0];
    word f2 = preset.fallback[1];
    if (f1 == no_fallback && f2 == no_fallback) return;
    if (vrax_fallback_allowed(f1)) {
        // Dropped here: a secondary of a kind that is not allowed, or one that repeats the
        // primary. The case of both being unset has returned above, so f1 == f2 means a real
        // preset named twice, such as 3 and 3.
        if ((f1 != no_fallback && f2 != no_fallback && !vrax_fallback_allowed(f2)) || f1 == f2) {
            report.append("Preset %d has fallback structure: %s --> %s (preset %d) --> %s (preset %d)\n ", p + 1,
                          project_input_name(preset.input), input_name_of(f1), f1 + 1, input_name_of(f2), f2 + 1);
            drop_secondary(p, f2, report);
        } else if (f1 == no_fallback) {
            // A secondary without a primary: dropped without a word.
            preset.fallback[1] = no_fallback;
        } else if (f2 != no_fallback && input_of(f2) == input_of(f1)) {
            // Two different presets can share an input: with presets 1 and 4 both on AUX 1, the
            // secondary offers no other type of source.
            report.append("For VRAX presets, the primary and secondary fallbacks cannot be ");
            report.append("the same type (e.g., AUX1 and AUX1, etc.).  ");
            drop_secondary(p, f2, report);
        }
        return;
    }
    // From here the primary names a preset that is neither AUX nor optical. It is redirected to
    // the tracked optical preset, or cleared when there is none.
    append_fallback_structure(report, p, f1);
    if (optical < 0) {
        preset.fallback[0] = no_fallback;
        report.append("  VRAX presets can have AUX, Optical, or NO preset for a\n");
        report.append("  fallback preset.  An optical preset was not located in\n");
        report.append("  the current preset configuration.  The fallback preset for\n");
        report.append("  preset %d has been changed to NO FALLBACK\n\n", p + 1);
    } else {
        preset.fallback[0] = optical;
        report.append("  The fallback preset for VRAX preset %d has been changed\n", p + 1);
        report.append("   from preset %d to preset %d (%s).\n\n", f1 + 1, optical + 1, input_name_of(optical));
    }
    // f2 has not been checked on this path; clearing it keeps the pair valid whatever the new
    // primary is, and keeps both from naming the same preset.
    preset.fallback[1] = no_fallback;
}

void apply_fallback_rules(word optical, conversion_report& report) {
    bool microphone_preset = false;
    // The three rules test separate inputs: AUX, codes above 2, and VRAX. At most one of them
    // changes a given preset, and none changes an input, so the lookups through fallbacks see the
    // same inputs for the whole loop.
    for (int p = 0; p < k7100_preset_count; ++p) {
        if (g_presets[p].input == input_microphone) microphone_preset = true;
        aux_fallback_rule(p, optical, report);
        no_fallback_rule(p, report);
        // Up to firmware 282 an AUX preset keeps at most its primary fallback. The secondary is
        // cleared without a line in the report.
        if (g_firmware_number <= 282 && is_aux(g_presets[p].input)) g_presets[p].fallback[1] = no_fallback;
        vrax_fallback_rule(p, optical, report);
        report.checkpoint();
    }
    if (!microphone_preset && g_system_options->microphone_routing != 0) {
        g_system_options->microphone_routing = 0;
        report.append("There are no presets with a microphone input.  The microphone\n");
        report.append("speaker configuration (i.e., where mic output is routed) will be\n");
        report.append("set to the system default (no option).\n\n");
    }
    report.checkpoint();
}

// ---- Layouts ---------------------------------------------------------------------------

}  // namespace

// The order counts. Bounding comes first so that later steps can index the tables, and inputs are
// replaced before tracking so that the optical preset is chosen by its final code. Models other
// than the ZVR-K7100 get the bounding only, and an index outside the preset table is ignored.
void apply_preset_input_rules(int preset, preset_conversion_state& state, conversion_report& report) {
    if (preset < 0 || preset >= preset_count) return;
    bound_input(preset, report);
    bound_fallbacks(g_presets[preset]);
    if (g_model != model_k7100) return;
    replace_missing_inputs(preset, report);
    track_optical_preset(preset, state);
    switch_on_surround_delay(preset, report);
}

void convert_loaded_presets(word file_model, const preset_conversion_state& state, conversion_report& report) {
    // Decided by g_model, not by the file: a ZVR-K5400 file loaded for a ZVR-K7100 passes through
    // these rules too, before make_nr2_presets runs.
    if (g_model == model_k7100) apply_fallback_rules(state.optical_preset, report);
    // The file's last VRAX and last AUX 1 preset become the two presets.
    if (file_model == model_k7100 && g_model == model_k5400) fold_into_two_presets(g_presets, preset_pick::last);
    if (file_model == model_k5400 && g_model == model_k7100) make_nr2_presets();
    // Depends on the current model alone, so the labels are also set when the file comes from the
    // same model.
    if (g_model == model_k5400) label_k5400_preset_buttons(g_main_dialog);
}

// Adds text only and converts nothing. Equal models, or a pair with any other model in it, leave
// the report unchanged.
void append_model_paragraph(word file_model, conversion_report& report) {
    if (file_model == model_k5400 && g_model == model_k7100) {
        report.append("*****Project file contains ZVR-K5400 parameters.  The ZVR-K5400 ");
        report.append("contains 2 presets (VRAX and AUX).  The remaining 6 preset configurations ");
        report.append("will be set to PEC inputs.  Use the Preset pull-down menu ");
        report.append("to properly configure the preset configurations\n\n");
    } else if (file_model == model_k7100 && g_model == model_k5400) {
        report.append("******Project file contains ZVR-K7100 parameters.  The ZVR-K7100 ");
        report.append("has 8 preset configurations while the ZVR-K5400 contains 2 preset ");
        report.append("configurations.  The software will attempt to locate the VRAX and AUX 1 ");
        report.append("presets in the ZVR-K7100 project file and use them for the ZVR-K5400. ");
        report.append("If the software is unsuccessful in locating the VRAX and AUX presets, ");
        report.append("Factory defaults will be used for the 2 preset ");
        report.append("configurations.  Use the Preset pull-down menu to properly configure ");
        report.append("the preset configurations\n\n");
    }
}
