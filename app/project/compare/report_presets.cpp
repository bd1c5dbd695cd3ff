// The comparison report's preset section: a page for each preset that
// differs, every row marked where the two sides differ.
#include <string_view>

#include "app/project/compare/report_names.h"
#include "app/project/compare/report_page.h"
#include "app/project/compare/report_rows.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"

namespace {

// Gives each preset that differs between the project file and the processor a page of its own.
// same_preset decides whether the page appears, and preset_page then prints all rows, equal ones
// included, with add_row marking the changed ones. For the microphone input the system-wide
// microphone routing takes the place of the preset's speaker matrix, so the two system option
// records have a part in both steps.
constexpr word microphone_input = 7;

std::string_view trimmed(std::string_view name) {
    std::size_t first = name.find_first_not_of(' ');
    // A blank name ends here, before npos could enter the length calculation below.
    if (first == std::string_view::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// The file's name counts as the processor's when it occurs within it.
bool same_name(const preset_record& file, const preset_record& zvr) {
    // The test works in one direction: "Film" in the file matches "Film A" in the processor, but
    // not the reverse. A blank file name matches any processor name, since an empty text is found
    // everywhere.
    return trimmed(text_view(zvr.name)).find(trimmed(text_view(file.name))) != std::string_view::npos;
}

// Each field compared here has its row in preset_page. A field added to one belongs in the other,
// or a page would appear with no row to explain it.
bool same_settings(const preset_record& f, const preset_record& z) {
    return f.input == z.input && f.fallback == z.fallback && f.eq_on == z.eq_on && f.delay_on == z.delay_on &&
           f.trim == z.trim && f.matrix == z.matrix && f.sub_lpf_index == z.sub_lpf_index && f.delay == z.delay;
}

bool same_routing() { return g_system_options_staging->microphone_routing == g_system_options->microphone_routing; }

bool same_preset(const preset_record& file, const preset_record& zvr) {
    // Asking only for the processor's input is enough: had just the file chosen the microphone,
    // the inputs would differ and same_settings would already be false.
    return same_name(file, zvr) && same_settings(file, zvr) && (zvr.input != microphone_input || same_routing());
}

bool matrix_changed(const preset_record& f, const preset_record& z) {
    bool f_mic = f.input == microphone_input, z_mic = z.input == microphone_input;
    if (f_mic && z_mic) return !same_routing();
    // With the microphone on one side only, the row counts as changed even for equal matrix
    // numbers, because the two texts come from different tables.
    return f_mic != z_mic || f.matrix != z.matrix;
}

// The options must come from the same side as the preset: staging for the file's, current for the
// processor's.
std::string matrix_text(const preset_record& p, const system_options_record& options) {
    return p.input == microphone_input ? mic_route_name_table[options.microphone_routing] : matrix_name_table[p.matrix];
}

std::string sub_lpf_text(word index) {
    if (!in_range(index, 0, static_cast<int>(sub_lpf_frequency_table.size()) - 1)) return out_of_table_text;
    return printed("%3d Hz", sub_lpf_frequency_table[static_cast<std::size_t>(index)]);
}

void add_row(report_run& r, const char* label, bool changed, const std::string& file, const std::string& zvr) {
    // Both prefixes are seven characters wide, so the labels line up whether marked or not.
    std::string line = std::string(changed ? "CHG -> " : "       ") + label;
    format_two_columns(line, file, file_column, zvr, processor_column);
    report_add(r, 1, "%s", line.c_str());
}

void yes_no_row(report_run& r, const char* label, word file, word zvr) {
    add_row(r, label, file != zvr, report_yes_no_names[file], report_yes_no_names[zvr]);
}

void preset_page(report_run& r, int p) {
    const preset_record& f = g_presets_staging[p];
    const preset_record& z = g_presets[p];
    report_add(r, 2, "                                   Preset Configurations\n\n");
    std::string header = "Preset";
    format_two_columns(header, "File Setting", file_column, printed("%s Setting", report_model_name()), processor_column);
    report_add(r, 2, "%s\n  %d\n", header.c_str(), p + 1);
    add_row(r, "Preset Name:", !same_name(f, z), std::string(text_view(f.name)), std::string(text_view(z.name)));
    add_row(r, "Input Type:", f.input != z.input, report_input_name(f.input), report_input_name(z.input));
    const char* fallback_labels[] = {"Fallback:", "2nd Fallback:", "3rd Fallback:"};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string file_text, zvr_text;
        // The texts count presets from 1, so a stored 3 shows as 4, while the mark is set from the
        // stored values.
        format_fallback_pair(f.fallback[i], file_text, z.fallback[i], zvr_text);
        add_row(r, fallback_labels[i], f.fallback[i] != z.fallback[i], file_text, zvr_text);
    }
    yes_no_row(r, "EQ Enabled (Yes/No):", f.eq_on, z.eq_on);
    yes_no_row(r, "Surround Enabled (Yes/No):", f.delay_on, z.delay_on);
    add_row(r, "Master fader offset:", f.trim != z.trim, printed("%3d dB", f.trim), printed("%3d dB", z.trim));
    add_row(r, "Speaker Matrix:", matrix_changed(f, z), matrix_text(f, *g_system_options_staging),
            matrix_text(z, *g_system_options));
    add_row(r, "SW LPF:", f.sub_lpf_index != z.sub_lpf_index, sub_lpf_text(f.sub_lpf_index), sub_lpf_text(z.sub_lpf_index));
    add_row(r, "Surround delay:", f.delay != z.delay, printed("%3d ms", f.delay), printed("%3d ms", z.delay));
}

}  // namespace

bool compare_presets_section(report_run& r) {
    // The ZVR-K7100 has eight presets to compare, the other models two.
    int presets = g_model == model_k7100 ? 8 : 2;
    for (int p = 0; p < presets; ++p) {
        if (same_preset(g_presets_staging[p], g_presets[p])) continue;
        r.difference = true;
        // Each page starts empty, so what an earlier section left unshown would be dropped here.
        report_clear(r);
        preset_page(r, p);
        // The page is shown whatever its line count, and a No skips the remaining presets.
        if (!report_dialog_page(r, continue_question)) return false;
    }
    return true;
}
