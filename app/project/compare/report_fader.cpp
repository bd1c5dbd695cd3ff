// The comparison report's fader automation section: the two lists side by
// side, each processor entry with the file entry whose title it holds, and
// the entries either side lacks.
#include <algorithm>
#include <string_view>

#include "app/project/compare/report_page.h"
#include "app/project/compare/report_rows.h"
#include "app/project/format/project_format.h"
#include "app/shell/records/globals.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {

// Lists the processor's fader table against the project file's staging copy and pages the result
// through the dialog. Two empty tables end in a message box, one empty table leads to a plain
// listing of the other, and two filled ones are matched by title first and then printed in two
// passes. The matches are kept in the report_run, so the second pass can pick out the file entries
// that no processor entry claimed. A false from the dialog passes up through every step and stops
// the report.
constexpr int page_lines = 17;
constexpr int marker_column = 40;
// The left text takes columns 2 to 36, a marker of three characters 40 to 42 and the right text 48
// to 82, so the three never overlap. A 62-column title is cut to its first 35 characters here.
constexpr int left_column = 2, right_column = 48, side_width = 35;
constexpr std::size_t trailer_gap = 36;  // blanks in a row that make a title an analog trailer

// A count below 0 reads as 0 and one above fader_entry_count as fader_entry_count. The loops rely
// on this to stay inside the match arrays of report_run.
int entries(const fader_automation_table& list) { return std::clamp<int>(list.count, 0, fader_entry_count); }

// A title as the file and the processor hold it: 62 columns, blank-padded.
std::string title_of(const fader_automation_table& list, int i) {
    return padded_text(text_view(list.titles[static_cast<std::size_t>(i)]), fader_title_width);
}

// The padding is no part of a title: a blank title, or one with a gap of 36
// blanks inside it, is an analog trailer.
std::string shown_title(const fader_automation_table& list, int i) {
    std::string title = title_of(list, i);
    std::string_view text(title);
    // For a title of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves an empty text.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    // The gap is looked for in the shortened text. In the padded one a normal title of 26
    // characters would already be followed by 36 blanks and pass for a trailer.
    bool trailer = text.empty() || text.find(std::string(trailer_gap, ' ')) != std::string_view::npos;
    return trailer ? "*****Analog Trailer*****" : title;
}

// The file compared, as the compare reader put it in the header copy.
std::string path() { return std::string(text_view(g_project_header_copy->path)); }

// Adds a row, the heading first on a page just begun; a full page is shown.
bool add_row(report_run& r, const std::string& heading, int heading_lines, const std::string& row) {
    // A line count of 0 marks a new page, since a Yes in the dialog empties it. With 17 lines to a
    // page, a heading of 9 leaves room for 8 rows and one of 7 for 10.
    if (r.line_count == 0) report_add(r, heading_lines, "%s", heading.c_str());
    // The row goes through "%s" because a title may hold a percent sign.
    report_add(r, 1, "%s", row.c_str());
    return r.line_count < page_lines || report_dialog_page(r, fader_continue_question);
}

// When the last row has just filled a page, that page was already shown and the count is 0 again,
// so no empty box follows.
bool show_rest(report_run& r) { return r.line_count == 0 || report_dialog_page(r, fader_continue_question); }

// One list alone: its titles and gain offsets.
bool one_list(report_run& r, const fader_automation_table& list, const std::string& heading) {
    // One side being empty is a difference in itself, whatever the rows say.
    r.difference = true;
    std::string row;
    for (int i = 0; i < entries(list); ++i) {
        // The title starts at column 2 and the gain offset at column 65. The empty marker writes
        // nothing.
        format_fader_row(row, shown_title(list, i), 2, 60, printed("%d dB", list.offsets[static_cast<std::size_t>(i)]), 65,
                         5, 0, "");
        if (!add_row(r, heading, 9, row)) return false;
    }
    return show_rest(r);
}

// The text makes seven lines, blank ones included, and both_lists passes that 7 to add_row. A line
// added here must be added there too.
std::string heading_of_both(const char* first_line, int zvr_count, int file_count) {
    return printed("%s\n\n VRAX Fader Automation table in the ZVR-K7100 contains %d film elements\n"
                   " VRAX Fader Automation table in the selected project file contains %d film elements\n\n"
                   "        ZVR-7100                                    Project File\n\n",
                   first_line, zvr_count, file_count);
}

void match_entries(report_run& r, const fader_automation_table& zvr, const fader_automation_table& file) {
    // The flags may still hold an earlier comparison's result. processor_match needs no clearing,
    // as each entry in use is written below.
    r.file_matched.fill(0);
    for (int i = 0; i < entries(zvr); ++i) {
        word match = -1;
        std::string title = title_of(zvr, i);
        for (int j = 0; j < entries(file); ++j)
            if (title.find(title_of(file, j)) != std::string::npos) match = static_cast<word>(j);
        r.processor_match[static_cast<std::size_t>(i)] = match;
        if (match >= 0) r.file_matched[static_cast<std::size_t>(match)] = 1;
    }
}

bool both_lists(report_run& r, const fader_automation_table& zvr, const fader_automation_table& file) {
    match_entries(r, zvr, file);
    std::string heading = heading_of_both("                                     VRAX Fader Automation", entries(zvr), entries(file));
    std::string row;
    // The first pass keeps the processor's order and shows pairs as well as entries the file
    // lacks.
    for (int i = 0; i < entries(zvr); ++i) {
        word match = r.processor_match[static_cast<std::size_t>(i)];
        if (match >= 0) {
            format_fader_row(row, shown_title(zvr, i), left_column, side_width, shown_title(file, match), right_column,
                             side_width, marker_column, "<->");
        } else {
            r.difference = true;
            format_fader_row(row, shown_title(zvr, i), left_column, side_width, "NO MATCH IN PROJECT", right_column,
                             side_width, marker_column, "-->");
        }
        if (!add_row(r, heading, 7, row)) return false;
    }
    // The new heading appears only when the next page begins. Until then the second pass adds its
    // rows below those of the first.
    heading = heading_of_both("                                      VRAX Fader Automation", entries(zvr), entries(file));
    for (int j = 0; j < entries(file); ++j) {
        // Matched file entries were already printed beside their processor entry.
        if (r.file_matched[static_cast<std::size_t>(j)]) continue;
        r.difference = true;
        format_fader_row(row, "NO MATCH IN ZVR-71K", left_column, side_width, shown_title(file, j), right_column,
                         side_width, marker_column, "<--");
        if (!add_row(r, heading, 7, row)) return false;
    }
    return show_rest(r);
}

}  // namespace

bool compare_fader_section(report_run& r) {
    const fader_automation_table& zvr = *g_fader_automation;
    const fader_automation_table& file = *g_fader_automation_staging;
    // Text still on the page from an earlier section would be lost here, so it has to be shown
    // before this call.
    report_clear(r);
    // This case comes first, because the next test alone would send two empty tables to one_list,
    // which sets the difference flag.
    if (entries(zvr) == 0 && entries(file) == 0) {
        win::message_box(win::get_focus(), "The VRAX Fader Automation tables for the project and the ZVR-7100 are empty",
                         "Checking VRAX Fader Automation", win::MB_OK);
        return true;
    }
    if (entries(file) == 0)
        return one_list(r, zvr,
                        printed("                                   VRAX Fader Automation\n\n"
                                " VRAX Fader Automation table in the ZVR-K7100 contains %d film elements\n"
                                " VRAX Fader Automation table in %s is empty\n\n"
                                "                       Film Elements in the ZVR-K7100\n\n"
                                "        Title                                             Volume Gain Offset\n\n",
                                entries(zvr), path().c_str()));
    if (entries(zvr) == 0)
        return one_list(r, file,
                        printed("                             VRAX Fader Automation\n\n"
                                " VRAX Fader Automation table in the ZVR-K7100 is empty\n"
                                " VRAX Fader Automation table in the selected project file contains %d film elements\n\n"
                                "            Film Elements in the Selected Project File: %s\n\n"
                                "        Title                                             Volume Gain Offset\n\n",
                                entries(file), path().c_str()));
    return both_lists(r, zvr, file);
}
