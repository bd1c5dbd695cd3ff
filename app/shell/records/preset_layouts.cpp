// Folding the preset table between the two layouts.
#include "app/shell/records/preset_layouts.h"

#include <cstdio>
#include <string_view>

#include "app/resources/resources.h"
#include "app/shell/records/globals.h"
#include "platform/user/dialog.h"

namespace {

// Folds a set of eight presets into a VRAX and an AUX preset, turns presets 3 to 8 into NR 2
// presets, and labels the two preset buttons. Folding starts from a default preset and overwrites
// its settings with those of a preset that has the same input. The results go into the live table
// g_presets, which the labels are read from.
constexpr word vrax_input = 0;
constexpr word aux_input = 1;
constexpr word pec_nr2_input = 5;
constexpr int k7100_presets = 8;

preset_record folded_default(const char* name, word input, word first_fallback, word delay_on) {
    preset_record p{};
    set_text(p.name, name);
    p.input = input;
    p.fallback = {first_fallback, no_fallback, no_fallback};
    p.eq_on = 1;
    p.delay_on = delay_on;
    p.sub_lpf_index = 7;
    return p;
}

// What a preset hands on to the folded one (not its input or fallbacks).
void take_settings(preset_record& to, const preset_record& from) {
    to.name = from.name;
    to.matrix = from.matrix;
    to.eq_on = from.eq_on;
    to.delay_on = from.delay_on;
    to.trim = from.trim;
    to.delay = from.delay;
    to.sub_lpf_index = from.sub_lpf_index;
}

// Only the first match in search order counts: picking last starts at index 7 - 0 = 7 and runs
// down to 0. Without a match, folded keeps its defaults.
void fold(preset_record& folded, const preset_record* from, preset_pick pick) {
    for (int i = 0; i < k7100_presets; ++i) {
        int k = pick == preset_pick::first ? i : k7100_presets - 1 - i;
        if (from[k].input != folded.input) continue;
        take_settings(folded, from[k]);
        return;
    }
}

}  // namespace

void fold_into_two_presets(const preset_record* from, preset_pick pick) {
    // Both results are built in locals before the table is written, so from may point at g_presets
    // itself. The VRAX preset falls back to index 1, the AUX preset.
    preset_record vrax = folded_default("  VRAX", vrax_input, 1, 0);
    preset_record aux = folded_default("  AUX", aux_input, no_fallback, 1);
    fold(vrax, from, pick);
    fold(aux, from, pick);
    vrax.spare = g_presets[0].spare;
    aux.spare = g_presets[1].spare;
    g_presets[0] = vrax;
    g_presets[1] = aux;
    g_last_vrax_preset = 0;
}

void make_nr2_presets() {
    // Covers indexes 2 to 7; the table's last two entries stay untouched.
    for (int i = 2; i < k7100_presets; ++i) {
        preset_record& p = g_presets[i];
        set_text(p.name, "  NR 2");
        p.input = pec_nr2_input;
        p.fallback = {no_fallback, no_fallback, no_fallback};
        p.matrix = 5;
        p.eq_on = 1;
        p.delay_on = 1;
        p.trim = 0;
    }
}

void label_k5400_preset_buttons(win::HWND hwnd) {
    for (int i = 0; i < 2; ++i) {
        char label[32];
        std::string_view name = text_view(g_presets[i].name);
        // The view carries no terminating NUL, so its length is passed as the precision.
        std::snprintf(label, sizeof label, "%1d - %.*s", i + 1, static_cast<int>(name.size()), name.data());
        win::set_dlg_item_text(hwnd, eq_id::preset_button_54k_first + i, label);
    }
}
