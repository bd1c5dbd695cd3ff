// The preset editor's input, matrix and fallback rules. A fallback's input is
// read from the table's record of that index, also for 8 (none): the ninth
// record's input is VRAX unless a project file set another.
#include "app/settings/presets/preset_rules.h"

#include <cstdio>

namespace {

using namespace preset_input;

// Decides which inputs, matrices and fallbacks a preset may have, and carries out the changes one
// choice brings to the others. The menu functions return entries with their greyed state, and an
// empty list means the pop-up does not open. The choose functions write straight into the table
// they are given, while redrawing and sending stay with the caller. Fallbacks form a chain in
// which a later place opens only on a suitable earlier one, so changing an early link may clear
// those behind it. The firmware number selects between rule sets, and the functions ending in 54k
// hold the two-preset editor's variants.
constexpr int academy_firmware = 283;    // PEC Academy-on from 2.83
constexpr int non_sync_firmware = 297;   // the non-sync variants from 2.97
constexpr int open_fallbacks_firmware = 282;  // from 2.82 any VRAX or AUX preset may stand in
constexpr word none = no_fallback;

bool is_non_sync_or_microphone(word input) { return input == non_sync || input == microphone; }

// Inputs that keep a VRAX preset's later fallbacks when it falls back to the edited preset.
bool keeps_vrax_chain(word input) { return input == aux_1 || input == aux_2 || is_optical_input(input); }

// Takes 0 to 8, so the table passed in must have nine records.
word input_of(const preset_record* presets, word preset) { return presets[preset].input; }

void append_line(std::string& text, const char* format, int preset) {
    char line[80];
    std::snprintf(line, sizeof line, format, preset + 1);
    text += line;
}

// Step 7 of an input choice for one other preset `i`.
void repair_fallbacks_of(preset_record* presets, int i, int edited, word input, word best, preset_marks& marks,
                         std::string& text) {
    preset_record& p = presets[i];
    const char* changed = "Fallback preset for preset %d has changed to optical\n";
    if ((p.input == aux_1 || p.input == aux_2) && p.fallback[0] == edited && !is_optical_input(input)) {
        p.fallback[0] = best;
        marks[i] = true;
        append_line(text, changed, i);
    }
    // Acts on every new input except AUX 1 and AUX 2. An optical input stays as first fallback but
    // ends the chain, so only the later places are cleared; with VRAX, non-sync or microphone the
    // first is replaced as well.
    if (p.input == vrax && p.fallback[0] == edited && (!keeps_vrax_chain(input) || is_optical_input(input))) {
        if (!keeps_vrax_chain(input)) p.fallback[0] = best;
        p.fallback[1] = p.fallback[2] = none;
        marks[i] = true;
        append_line(text, changed, i);
    }
    // Cannot follow the block above for the same preset: that one has already set the second
    // fallback to none, which never equals an edited index.
    if (p.input == vrax && p.fallback[1] == edited && !keeps_vrax_chain(input)) {
        p.fallback[1] = best;
        marks[i] = true;
        append_line(text, "Secondary fallback preset for preset %d has changed to optical\n", i);
    }
}

bool first_fallback_greyed(const preset_record* presets, int edited, word k, int firmware) {
    word e = presets[edited].input;
    word ik = input_of(presets, k);
    // From 2.82 a VRAX or AUX preset may be chosen, so the edited preset has to be excluded by its
    // index. The older rules below exclude it by its input: VRAX is greyed for a VRAX preset, and
    // an AUX preset may only take optical ones.
    if (firmware >= open_fallbacks_firmware) return k == edited || is_non_sync_or_microphone(ik);
    if (e == vrax) return ik == vrax || is_non_sync_or_microphone(ik);
    return !is_optical_input(ik);
}

bool second_fallback_opens(const preset_record* p, int edited, int firmware) {
    word e = p[edited].input;
    word f1 = p[edited].fallback[0];
    bool old = firmware < open_fallbacks_firmware;
    if (old ? e != vrax : !is_vrax_or_aux_input(e)) return false;
    // none must be tested before its input is looked up: the ninth record normally reads as VRAX
    // and would open the menu with no first fallback chosen.
    if (f1 == none || !is_vrax_or_aux_input(input_of(p, f1))) return false;
    // Before 2.82 only a VRAX preset whose first fallback is AUX gets a second one.
    return !old || input_of(p, f1) != vrax;
}

bool second_fallback_greyed(const preset_record* p, int edited, word k, int firmware) {
    word f1 = p[edited].fallback[0];
    word ik = input_of(p, k);
    // The older rule goes by input, not index: with an AUX 1 preset as first fallback, every AUX 1
    // preset is greyed, while AUX 2 and optical ones stay open.
    if (firmware < open_fallbacks_firmware)
        return ik == input_of(p, f1) || ik == vrax || is_non_sync_or_microphone(ik);
    return k == edited || k == f1 || is_non_sync_or_microphone(ik);
}

bool third_fallback_opens(const preset_record* p, int edited, int firmware) {
    const preset_record& e = p[edited];
    return firmware >= open_fallbacks_firmware && is_vrax_or_aux_input(e.input) && e.fallback[0] != none &&
           e.fallback[1] != none && is_vrax_or_aux_input(input_of(p, e.fallback[1]));
}

// The third place ends the chain, so VRAX and AUX presets are greyed and optical ones stay open.
// The edited preset is itself VRAX or AUX when this menu opens, so it is greyed too.
bool third_fallback_greyed(const preset_record* p, int edited, word k) {
    word ik = input_of(p, k);
    return ik == input_of(p, p[edited].fallback[1]) || is_vrax_or_aux_input(ik) || is_non_sync_or_microphone(ik);
}

// Whether a new first fallback k leaves the second and third without ground.
bool first_choice_clears_later(const preset_record* p, int edited, word k, int firmware) {
    const preset_record& e = p[edited];
    word ik = input_of(p, k);
    if (k == none) return true;
    if (firmware < open_fallbacks_firmware) {
        if (e.input != vrax) return false;
        // The later places survive only if the new first fallback is AUX and is not already the
        // second.
        return (ik != aux_1 && ik != aux_2) || e.fallback[1] == k;
    }
    if (!is_vrax_or_aux_input(e.input)) return false;
    // Also clears when the new first fallback repeats the input of a later one: with AUX 2 second,
    // choosing an AUX 2 preset as first empties both later places.
    return ik == pec_mono || ik == pec_nr_1 || ik == pec_nr_2 || ik == input_of(p, e.fallback[1]) ||
           ik == input_of(p, e.fallback[2]);
}

bool second_choice_clears_third(const preset_record* p, int edited, word k, int firmware) {
    if (k == none) return true;
    word ik = input_of(p, k);
    return firmware >= open_fallbacks_firmware && is_vrax_or_aux_input(p[edited].input) &&
           (ik == pec_mono || ik == pec_nr_1 || ik == pec_nr_2 || ik == non_sync_academy);
}

}  // namespace

bool is_optical_input(word input) {
    return input == pec_mono || input == pec_nr_1 || input == pec_nr_2 || input == pec_academy;
}

bool is_vrax_or_aux_input(word input) { return input == vrax || input == aux_1 || input == aux_2; }

bool non_sync_warning_applies(word input, int firmware) { return input == non_sync && firmware < non_sync_firmware; }

// Never returns null: an input without a name at this firmware gives a single blank. The strings
// are literals, so the caller frees nothing.
const char* preset_input_name(word input, int firmware) {
    bool academy = firmware >= academy_firmware;
    bool variants = firmware >= non_sync_firmware;
    switch (input) {
    case vrax: return "VRAX";
    case aux_1: return "AUX 1";
    case aux_2: return "AUX 2";
    case pec_mono: return academy ? "PEC - Mono: Academy OFF" : "PEC - Academy (Mono)";
    case pec_nr_1: return "PEC - NR 1";
    case pec_nr_2: return "PEC - NR 2";
    case non_sync: return variants ? "Non-sync (Mono - Academy OFF)" : "Non-sync";
    case microphone: return "Microphone #1";
    case pec_academy: return academy ? "PEC - Mono: Academy ON" : " ";
    case non_sync_academy: return variants ? "Non-sync (Mono - Academy ON)" : " ";
    case non_sync_nr_1: return variants ? "Non-sync NR 1" : " ";
    case non_sync_nr_2: return variants ? "Non-sync NR 2" : " ";
    }
    return " ";
}

std::vector<menu_entry> input_menu(int firmware) {
    int last = firmware >= non_sync_firmware ? non_sync_nr_2 : pec_academy;
    std::vector<menu_entry> entries;
    // The codes run without gaps from 0, so the loop counter is the input itself. Academy stays in
    // the list below 2.83, but greyed.
    for (int k = 0; k <= last; ++k)
        entries.push_back({static_cast<word>(k), k == pec_academy && firmware < academy_firmware});
    return entries;
}

std::vector<word> matrix_menu(word input) {
    int first = 0, last = 4;
    // Empty because a microphone preset's matrix button opens the speaker dialog instead. The
    // tests below narrow or widen the default 0..4, which is what VRAX keeps: AUX gets 0..9,
    // optical 5..9 and non-sync 5..15.
    if (input == microphone) return {};
    if (input == aux_1 || input == aux_2) last = 9;
    if (is_optical_input(input)) first = 5, last = 9;
    if (input == non_sync || input >= non_sync_academy) first = 5, last = 15;
    std::vector<word> entries;
    for (int m = first; m <= last; ++m) entries.push_back(static_cast<word>(m));
    return entries;
}

// Apart from the microphone's 8, each default lies within the range matrix_menu offers for that
// input, for example 5 for NR and 10 for non-sync.
word default_matrix(word input) {
    if (is_vrax_or_aux_input(input)) return 0;
    if (input == pec_mono || input == pec_academy) return 9;
    if (input == pec_nr_1 || input == pec_nr_2) return 5;
    if (input == microphone) return 8;
    return 10;
}

std::vector<menu_entry> fallback_menu(const preset_record* presets, int edited, int which, int firmware) {
    bool opens = which == 0   ? is_vrax_or_aux_input(presets[edited].input)
                 : which == 1 ? second_fallback_opens(presets, edited, firmware)
                              : third_fallback_opens(presets, edited, firmware);
    if (!opens) return {};
    std::vector<menu_entry> entries;
    for (word k = 0; k < edited_presets; ++k) {
        bool greyed = which == 0   ? first_fallback_greyed(presets, edited, k, firmware)
                      : which == 1 ? second_fallback_greyed(presets, edited, k, firmware)
                                   : third_fallback_greyed(presets, edited, k);
        entries.push_back({k, greyed});
    }
    // "No fallback" comes last and can always be chosen, so a menu that opens has at least one
    // usable entry.
    entries.push_back({none, false});
    return entries;
}

word best_optical_preset(const preset_record* presets) {
    word best = none;
    for (word k = 0; k < edited_presets; ++k) {
        if (!is_optical_input(presets[k].input)) continue;
        // The highest input code wins, and on a tie the lowest index, since the comparison is
        // strict: if presets 2 and 5 share the highest code, 2 is kept. Testing none first keeps
        // the ninth record out of the comparison.
        if (best == none || presets[k].input > presets[best].input) best = k;
    }
    return best;
}

std::string choose_preset_input(preset_record* presets, int edited, word input, preset_marks& marks) {
    preset_record& p = presets[edited];
    p.input = input;
    marks[edited] = true;
    p.matrix = default_matrix(input);
    // Looked up after the new input is stored, so the edited preset counts with what it is now. A
    // preset just made VRAX or AUX is not optical and so cannot become its own fallback.
    word best = best_optical_preset(presets);
    p.fallback = {is_vrax_or_aux_input(input) ? best : none, none, none};
    std::string text;
    for (int i = 0; i < edited_presets; ++i)
        if (i != edited) repair_fallbacks_of(presets, i, edited, input, best, marks, text);
    // An empty text tells the caller that no other preset was changed, so the closing hint is
    // added only to a real list.
    if (!text.empty()) text += "\nCheck for potential fallback (ACM) preset input conflicts";
    return text;
}

void choose_preset_fallback(preset_record* presets, int edited, int which, word preset, int firmware) {
    preset_record& p = presets[edited];
    if (which == 0) {
        bool clear = first_choice_clears_later(presets, edited, preset, firmware);
        p.fallback[0] = preset;
        if (clear) p.fallback[1] = p.fallback[2] = none;
    } else if (which == 1) {
        bool clear = second_choice_clears_third(presets, edited, preset, firmware);
        p.fallback[1] = preset;
        if (clear) p.fallback[2] = none;
    } else {
        p.fallback[2] = preset;
    }
}

// Reports only the first faulty preset, numbered from 1; an empty result lets Send go on. Take an
// AUX preset without a fallback, whose lookup reads the ninth record, normally VRAX: firmware 249
// refuses it, 250 accepts it through the test for none, and 275 accepts it because VRAX is
// allowed.
std::string check_aux_fallbacks(const preset_record* presets, int firmware) {
    for (int k = 0; k < edited_presets; ++k) {
        const preset_record& p = presets[k];
        if (p.input != aux_1 && p.input != aux_2) continue;
        word f = p.fallback[0];
        word j = input_of(presets, f);
        const char* fault = nullptr;
        if (firmware < 250 && !is_optical_input(j))
            fault = "Preset %d must have optical fallback";
        else if (firmware >= 250 && firmware < 275 && !is_optical_input(j) && f != none)
            fault = "Preset %d must have either optical or no fallback";
        else if (firmware >= 275 && is_non_sync_or_microphone(j))
            fault = "Preset %d must have either VRAX, optical,AUX, or no fallback";
        if (!fault) continue;
        char text[100];
        std::snprintf(text, sizeof text, fault, k + 1);
        return text;
    }
    return {};
}

const char* preset_input_name_54k(word input, int firmware) {
    bool academy = firmware >= academy_firmware;
    switch (input) {
    case pec_mono: return academy ? "PEC - Mono: Academy OFF" : "PEC - Academy (Mono)";
    case pec_nr_1: return "PEC - NR I";
    case pec_nr_2: return "PEC - NR II";
    case non_sync: return "Non-sync";
    case non_sync_academy:
    case non_sync_nr_1:
    case non_sync_nr_2: return " ";
    }
    // Only VRAX, the AUX inputs, the microphone and the Academy input reach the shared names; the
    // cases above differ in spelling or stay blank at any firmware.
    return preset_input_name(input, firmware);
}

std::vector<word> matrix_menu_54k(word input) {
    int first = 5, last = 9;
    if (input == microphone) return {};
    if (input == vrax) first = 0, last = 4;
    if (input == aux_1 || input == aux_2) first = 0;
    if (input == non_sync) last = 15;
    std::vector<word> entries;
    for (int m = first; m <= last; ++m) entries.push_back(static_cast<word>(m));
    return entries;
}

// Only a VRAX preset has a fallback here, and only the other preset can serve, provided it is AUX
// 1. With preset 0 edited and preset 1 on AUX 1, entry 0 is greyed, entry 1 is open and "no
// fallback" follows.
std::vector<menu_entry> fallback_menu_54k(const preset_record* presets, int edited) {
    if (presets[edited].input != vrax) return {};
    std::vector<menu_entry> entries;
    for (word k = 0; k < 2; ++k) entries.push_back({k, k == edited || presets[k].input != aux_1});
    entries.push_back({none, false});
    return entries;
}
