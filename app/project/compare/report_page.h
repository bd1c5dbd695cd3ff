// The work state of one comparison report, shared by its sections: the page
// being collected, its line count (the report's own count of lines, not the
// line feeds), and whether a difference was shown.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "app/shell/records/records.h"

inline constexpr std::size_t report_page_size = 8192;
inline constexpr int file_column = 40;       // the file side's values in the preset rows
inline constexpr int processor_column = 71;  // the processor's
// What every page asks after its text; the fader listing's has a blank more.
inline constexpr const char* continue_question = "\nDo you want to continue with the comparison?";
inline constexpr const char* fader_continue_question = "\n Do you want to continue with the comparison?";

struct report_run {
    std::array<char, report_page_size> page;
    std::size_t length;
    word line_count;
    bool difference;
    bool band_header;  // the page holds the equaliser listing's band header
    std::array<word, fader_entry_count> processor_match;  // the file entry each processor entry matches, or -1
    std::array<word, fader_entry_count> file_matched;     // 1 for a file entry some processor entry matched
};

// Appends printf text to the page and counts `lines` lines for it. Text that
// would not fit the page is cut.
void report_add(report_run& r, int lines, const char* format, ...) __attribute__((format(printf, 3, 4)));
// printf text as a string.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One compared item: nothing when the two sides agree; else the file's line
// (or its invalid form when the file's value lies outside the item's range)
// and the processor's line, `lines` counted.
void add_item(report_run& r, bool differ, bool valid, int lines, const std::string& file_line,
              const std::string& invalid_line, const std::string& processor_line);
inline bool in_range(word value, int low, int high) { return value >= low && value <= high; }

// Empties the page and sets the line count to 0.
void report_clear(report_run& r);
bool page_empty(const report_run& r);

// Shows the page in a question box with this caption; a page shown sets the
// difference flag. False for No; on Yes the page is emptied.
bool report_question_page(report_run& r, const char* caption);
// The same at a check point: only when the line count has reached `lines`.
bool report_check_point(report_run& r, int lines, const char* caption);
// Shows the page in the large Yes/No box, this question appended; false for
// No or closing. On Yes the page is emptied.
bool report_dialog_page(report_run& r, const char* question);

// The sections, each false when the person stopped the report.
bool compare_system_and_master(report_run& r);
bool compare_channels_section(report_run& r);
bool compare_calibrations(report_run& r);
bool compare_presets_section(report_run& r);
bool compare_fader_section(report_run& r);
