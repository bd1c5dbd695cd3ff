// The layout of the project file, shared by its writer and its reader: the
// fixed texts, the header fields in their order, and the body's number lines
// as tables of fields (how the writer prints each number, how wide the reader
// takes it and which record word it lives in). The writer prints a table from
// the live records; the reader fills the same words from a line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/shell/records/records.h"

// ---- Fixed texts ---------------------------------------------------------------------

inline constexpr int banner_line_count = 12;
extern const std::array<const char*, banner_line_count> banner_lines;
inline constexpr const char* end_of_header_line = "**********************END OF HEADER***************************";

// Version lines (line 13) by model, and the texts the reader recognises them by.
inline constexpr const char* k7100_version_text = "ZVR-K7100 software version";
inline constexpr const char* k5400_version_text = "ZVR-K5400 software version";
inline constexpr const char* vrax_version_text = "VRAX software version";
inline constexpr const char* build_number_text = "Build Number ";
inline constexpr const char* current_build_text = "Build Number 3.000";
inline constexpr int current_build = 3000;
// The version line this program writes for a model.
std::string version_line(word model);

inline constexpr int filler_line_count = 5;
inline constexpr int filler_line_length = 81;

// The first builds whose files hold a line, as both readers take them.
inline constexpr int sub_offset_line_from = 2024;
inline constexpr int active_preset_line_from = 2027;
inline constexpr int headphone_line_from = 2036;
inline constexpr word old_sub_offset = 6;  // what older files mean without the offset line
inline constexpr float extension_from_version = 1.5f;  // later versions hold the extension block

// Fixed widths of the texts in the body lines.
inline constexpr int preset_name_width = 12;
inline constexpr int fader_title_width = 62;

// A text cut at its first NUL and at width, then padded with blanks to width.
std::string padded_text(std::string_view text, int width);

// ---- Header fields -----------------------------------------------------------------------

// The seven header values of lines 14 to 20, in file order.
struct header_field {
    std::string_view (*get)(const project_header_record&);
    void (*set)(project_header_record&, std::string_view);  // cut to fit the field
    const char* stand_in;  // what the file says for an empty field
};
extern const std::array<header_field, 7> header_fields;

// ---- Number lines --------------------------------------------------------------------------

// The record a number of the body lives in. The full reader reads the records
// that exist twice into the staging copy and the others (calibrations,
// options, the fader list, the single words) into the live one; the compare
// reader reads every record into its staging copy (record_copy below).
enum class field_home : std::uint8_t {
    master,
    system_setup,
    system_info,
    oscillator,
    channel,  // the channel a line is about
    calibration,
    options,
    headphone,
    fader_list,  // the fader automation list's words (its count)
    single,  // a process-wide word
};

struct number_field {
    const char* format;  // the writer's printf piece for this number, its blanks included
    int read_width;      // characters the reader takes for it; 0: all the digits there are
    bool at_column;      // the reader takes it from its own column, not after the one before
    field_home home;
    int index;            // word index in its record
    word* single = nullptr;  // for field_home::single
    int scale = 1;           // the reader multiplies what the file holds by it
};
using number_line = std::span<const number_field>;

// Which copy of the records a line is read into or printed from.
enum class record_copy : std::uint8_t {
    live,     // the live copies: what the writer prints
    load,     // the staging copy of the records that exist twice, the live one of the others
    staging,  // the staging copy of every record; process-wide words are taken into nothing
};

// The word a field names in that copy; channel is the channel record of a
// field_home::channel field.
word& field_word(const number_field& field, record_copy copy, int channel = 0);

// One number as scanf's "%<width>d" takes it from pos (width 0: no limit),
// clamped to a 16-bit word; false, and pos unmoved, when none is there.
bool scan_number(std::string_view line, std::size_t& pos, int width, word& out);

// The line the writer prints from the live records.
std::string format_number_line(number_line line, int channel = 0);
// Takes the numbers of a line into their words; a number that is not there
// (a short or damaged line) leaves its word as it was. Returns how many were taken.
int scan_number_line(std::string_view line, number_line fields, record_copy copy, int channel = 0);

// The body's number lines, in file order.
extern const number_line master_line;           // master gain, fine lip sync 1, mute, two legacy words
extern const number_line setup_line;            // system setup words 0..3, 5, 6, 7, 9
extern const number_line system_info_line;      // the system information legacy word
extern const number_line oscillator_line;       // signal type, level, two monitor words
extern const number_line routing_line;          // the nine test-signal routing flags
// A channel line: trim, delay, mute, filters, equaliser switch, then the 28
// equaliser gains from column 25, 4 columns each.
extern const number_line channel_line;
// The same line as ZVR-K4200 files hold it: the gains 3 columns each, in dB.
extern const number_line k4200_channel_line;
extern const number_line extension_line;        // coarse lip sync 2, fine lip sync 2, two master words
extern const std::array<number_line, 2> aux_calibration_lines;
extern const std::array<number_line, 2> pec_calibration_lines;
extern const number_line non_sync_line;
extern const number_line microphone_line;
extern const number_line sub_offset_line;
extern const number_line change_over_line;
extern const number_line output_level_line;
extern const number_line microphone_routing_line;
extern const number_line sub_peq_line;          // the subwoofer's three parametric bands
extern const number_line single_words_line;     // remote fader, status flag, spare words, automation delay
extern const number_line active_preset_line;
extern const number_line fader_enabled_line;
extern const number_line fader_count_line;
extern const number_line headphone_line;        // the 24 route flags
extern const number_line fade_line;
extern const number_line bypass_line;

// ---- Preset and fader lines ------------------------------------------------------------------

// One number of a preset line: its word and its width (" %0<width>d" when
// written, " %<width>d" when read).
struct preset_field {
    word& (*of)(preset_record&);
    int width;
};
// The numbers after the name as a build wrote them: below 2041 seven (no
// second and third fallback, no low-pass index, no delay), up to 2057 ten (no
// third fallback), from 2058 all eleven.
std::span<const preset_field> preset_fields_of_build(int build);

std::string format_preset_line(const preset_record& preset);
std::string format_fader_line(int entry);

// A preset line as a build wrote it, into a preset record: the name from the
// line's first 12 characters (blanks for those the line lacks), then the
// numbers up to the first that is not there.
void take_preset_line(std::string_view line, int build, preset_record& preset);
// The entry lines of a fader list whose count was just read: every line the
// count names is taken from next_line, the first fader_entry_count of them
// kept (the title from its first 62 characters, then the reel and the gain
// offset), and the count cut to what is kept (a negative count is 0).
void take_fader_lines(fader_automation_table& list, const std::function<std::optional<std::string_view>()>& next_line);

// ---- Check totals ---------------------------------------------------------------------------

// A total line: the 32-bit total in decimal.
std::string total_line(std::uint32_t total);

// ---- The project attached -----------------------------------------------------------------------

// 1 while a project file is attached (File Save writes it at the header's
// path). Kept apart from the header's file handle, which holds a handle only
// while a file is open for reading or writing and is -1 otherwise.
extern word g_project_attached;
