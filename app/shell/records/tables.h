// The fixed tables the program shows processor values through: names of
// status texts, test signals, film states, channels, equaliser bands,
// parametric frequencies, days, output matrices and microphone routes; the
// filter frequencies; the decibel value of every master-gain level step.
//
// Indexes come from records that files and the processor fill, so every
// look-up here checks its index first: a name outside its table reads as
// out_of_table_text, a filter frequency outside its table as 0 (shown "OFF"),
// a level step outside 1..255 as "OFF" (0 and below) or out_of_table_text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a person sees for an index that names no entry.
inline constexpr const char* out_of_table_text = "---";

// A table of texts in fixed-size slots (slot_size bytes with the NUL).
template <std::size_t count, std::size_t slot_size>
struct text_table {
    std::array<const char*, count> texts;

    constexpr int size() const { return static_cast<int>(count); }
    constexpr const char* operator[](int index) const {
        return index >= 0 && index < size() ? texts[static_cast<std::size_t>(index)] : out_of_table_text;
    }
    // Every text fits its slot.
    constexpr bool fits() const {
        for (const char* t : texts)
            if (std::string_view(t).size() >= slot_size) return false;
        return true;
    }
};

extern const text_table<4, 60> status_text_table;
extern const text_table<4, 14> test_signal_name_table;
// Slots of 22 bytes, so that "System is in ACM Mode" fits with its NUL.
extern const text_table<4, 22> film_state_name_table;
extern const text_table<8, 16> channel_name_table;
extern const text_table<28, 6> geq_band_label_table;
extern const text_table<12, 6> peq_frequency_label_table;
extern const text_table<7, 4> day_name_table;
extern const text_table<16, 32> matrix_name_table;
extern const text_table<5, 40> mic_route_name_table;

// Project file extensions by model, and the connect dialog's template.
inline constexpr const char* zvr_file_extension = ".zvr";   // ZVR-K7100 and ZVR-K5400
inline constexpr const char* vrax_file_extension = ".vrx";  // ZVR-K4200
inline constexpr const char* existing_project_template = "EXISTING_PROJECT";
const char* project_file_extension(int model);

// ---- Filter frequencies (Hz) ------------------------------------------------

// Indexed by a channel's high-pass index 1..7 (1 = off, 0 Hz); entry 0 unused.
extern const std::array<std::int16_t, 8> hpf_frequency_table;
// Indexed by a channel's low-pass index 1..7; entry 0 unused. Rewritten from
// the processor's firmware version by reset_lpf_frequency_table.
extern std::array<std::int16_t, 8> lpf_frequency_table;
// Indexed by a subwoofer low-pass index 0..6: a preset's, and the Subwoofer
// channel's own (which the ZVR-K7100 below firmware 2.40 filters by); the
// bar, the read-outs, the sends and the project files all count it so.
extern const std::array<std::int16_t, 7> sub_lpf_frequency_table;
constexpr std::int16_t sub_lpf_80_hz = 0;  // the processor's default
constexpr std::int16_t sub_lpf_330_hz = 6; // the highest position

// The low-pass table for a processor: the ZVR-K7100 below firmware 2.40 has
// its own order, every other processor the start-up one.
void reset_lpf_frequency_table(int model, int firmware);

// Frequencies by index; 0 (off) for an index outside the table.
int hpf_frequency(int index);
int lpf_frequency(int index);
int sub_lpf_frequency(int index);
// The read-out texts: "%3d Hz" (high-pass, subwoofer low-pass) and
// "%5.1f kHz" (low-pass), "OFF" for 0 Hz and for an index outside the table.
std::string hpf_text(int index);
std::string lpf_text(int index);
std::string sub_lpf_text(int index);

// ---- Master-gain level steps ----------------------------------------------------

constexpr int level_step_count = 256;
constexpr int level_step_unity = 201;   // 0.0 dB
constexpr float level_db_off = -999.0f;  // step 0

// Fills the 256 entries at table with the dB value of each level step.
void init_level_db_table(float* table);
// "%5.1f" of a step's dB value; "OFF" for step 0 and below, out_of_table_text above 255.
std::string level_db_text(int step);
