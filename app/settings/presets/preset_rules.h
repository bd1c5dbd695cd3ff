// What the ZVR-K7100 preset editor offers and what a choice changes: the
// input, matrix and fallback pop-ups with their greyed entries by firmware,
// the matrix and fallbacks an input brings, the repair of other presets whose
// fallback no longer fits, and the check of the AUX presets' first fallbacks
// before a send. The processor changes over to a preset's fallback when its
// own source fails, so not every combination is sound. Plain functions of the
// preset table and the firmware number (version times 100), apart from the
// dialog.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/shell/records/records.h"

constexpr int edited_presets = 8;  // presets 1 to 8 take part in the rules

// Input codes of preset_record.
namespace preset_input {
inline constexpr word vrax = 0;
inline constexpr word aux_1 = 1;
inline constexpr word aux_2 = 2;
inline constexpr word pec_mono = 3;
inline constexpr word pec_nr_1 = 4;
inline constexpr word pec_nr_2 = 5;
inline constexpr word non_sync = 6;
inline constexpr word microphone = 7;
inline constexpr word pec_academy = 8;
inline constexpr word non_sync_academy = 9;
inline constexpr word non_sync_nr_1 = 10;
inline constexpr word non_sync_nr_2 = 11;
inline constexpr int count = 12;
}  // namespace preset_input

bool is_optical_input(word input);          // 3, 4, 5, 8
bool is_vrax_or_aux_input(word input);      // 0, 1, 2

// The blinking warning that editing a non-sync preset drops the noise
// reduction set on the front panel: up to 2.96, which had no non-sync NR inputs.
bool non_sync_warning_applies(word input, int firmware);

// The name of input slot `input` as the editor shows it with this firmware.
const char* preset_input_name(word input, int firmware);

// One entry of a pop-up: the value it chooses and whether it is greyed.
struct menu_entry {
    word value;
    bool greyed;
};

// The input menu: inputs 0 to 8 up to 2.96 (8 greyed up to 2.82), 0 to 11 later.
std::vector<menu_entry> input_menu(int firmware);
// The matrix menu of an input: the matrix_name_table entries offered (none
// for a microphone preset, whose Matrix button opens the speaker routing).
std::vector<word> matrix_menu(word input);
// The matrix an input starts with.
word default_matrix(word input);

// Fallback pop-up `which` (0, 1 or 2) of preset `edited`: presets 0 to 7,
// greyed by the rules; empty when the menu does not open.
std::vector<menu_entry> fallback_menu(const preset_record* presets, int edited, int which, int firmware);

// Among presets 0..7 on an optical input the one with the highest input code
// (the lowest preset between equal codes); 8 (none) when no preset is optical.
word best_optical_preset(const preset_record* presets);

// Presets the rules changed, by index.
using preset_marks = std::array<bool, edited_presets>;

// Input `input` chosen for preset `edited`: its input, matrix and own
// fallbacks, then the other presets whose fallback named it repaired and
// marked. Returns the text of the "Fallback Preset Modifications" box (a line
// per change and the closing advice), empty when no other preset changed.
std::string choose_preset_input(preset_record* presets, int edited, word input, preset_marks& marks);

// Fallback `preset` (8: none) chosen in pop-up `which` of preset `edited`,
// with the later fallbacks cleared where they no longer fit.
void choose_preset_fallback(preset_record* presets, int edited, int which, word preset, int firmware);

// The AUX presets' first fallbacks before a send: the text of the first
// preset that fails, empty when all pass.
std::string check_aux_fallbacks(const preset_record* presets, int firmware);

// The two-preset ZVR-K5400, whose processor fixes each preset's input: its
// names of the inputs, its matrix menu, and its one fallback menu, which only
// a VRAX preset opens and which offers only an AUX 1 preset.
const char* preset_input_name_54k(word input, int firmware);
std::vector<word> matrix_menu_54k(word input);
std::vector<menu_entry> fallback_menu_54k(const preset_record* presets, int edited);
