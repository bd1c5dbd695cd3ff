// The conversion report of the project file reader, and the preset and model
// conversions made while the presets of a project file are loaded: inputs
// older firmware lacks, fallback chains the ZVR-K7100 does not allow, and the
// two-preset (ZVR-K5400) and eight-preset (ZVR-K7100) layouts.
#pragma once

#include <string>

#include "app/shell/records/records.h"

// What the reader changed on load, in paragraphs. The text grows as needed;
// a checkpoint shows it once it is long, so that each box stays readable.
class conversion_report {
public:
    // The box the report is shown in carries caption.
    explicit conversion_report(const char* caption = "Parameter Changes Due to Firmware Incompatibility")
        : caption_(caption) {}
    // Appends one printf-formatted piece.
    void append(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool holds_something() const { return !text_.empty(); }
    const std::string& text() const { return text_; }
    // Shows the report when it is longer than 2600 characters, then clears it.
    void checkpoint();
    // Shows the report when it holds something, in a box owned by the
    // window with the focus, then clears it.
    void show();
    void clear() { text_.clear(); }

private:
    const char* caption_;
    std::string text_;
};

// The reader's names of the channels (0..7) and of the input codes (0..11);
// outside its table an index reads as out_of_table_text.
const char* project_channel_name(int channel);
const char* project_input_name(int input);

// The optical preset the rules redirect fallbacks to, tracked while the
// presets are read: -1 before any of presets 0 to 7 with an optical input.
struct preset_conversion_state {
    word optical_preset = -1;
};

// Call after each preset line p (0..9) is read, on every model. Puts an
// input outside 0..11 to VRAX (with a line in the report) and a fallback
// outside 0..8 to NO FALLBACK, so that no rule reads outside the tables; then,
// on the ZVR-K7100, applies the per-preset input rules and tracks the optical
// preset.
void apply_preset_input_rules(int preset, preset_conversion_state& state, conversion_report& report);

// Call after all ten preset lines: the fallback and microphone routing rules
// (ZVR-K7100), the layout conversion between file_model and g_model, and the
// ZVR-K5400's preset button texts.
void convert_loaded_presets(word file_model, const preset_conversion_state& state, conversion_report& report);

// The model paragraph (reader step 24): appended when file_model and g_model
// are the ZVR-K5400 and ZVR-K7100, either way round.
void append_model_paragraph(word file_model, conversion_report& report);
