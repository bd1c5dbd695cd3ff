// The comparison report's run: its work state, its pages and the sections a
// kind takes, in their order.
#include "app/project/compare/comparison_report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/project/compare/report_page.h"
#include "app/shell/messages/message_boxes.h"
#include "app/shell/records/globals.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {

// Runs the sections of a comparison over one report_run, which gathers text into a page and counts
// its lines. Sections add text with report_add, then show the page through one of the page
// functions, which empty it when the user goes on. A No comes back as false and travels up through
// the sections to end the run. The difference flag outlives the pages and decides the final
// result.
void append(report_run& r, const char* format, va_list args) {
    std::size_t room = r.page.size() - r.length;
    int n = std::vsnprintf(r.page.data() + r.length, room, format, args);
    if (n > 0) r.length += std::min(static_cast<std::size_t>(n), room - 1);
}

// The page with the question after it.
std::string page_with(const report_run& r, const char* ask) { return std::string(r.page.data(), r.length) + ask; }

// The default second kind of -1 equals none of the compare_kind values, so a section with one kind
// needs no second argument.
bool runs_section(word kind, word first, word second = -1) { return kind == first || kind == second; }

int run_sections(report_run& r, word kind) {
    // Once a section returns false, the tests below skip all the later ones.
    bool go_on = true;
    if (kind == compare_all) go_on = compare_system_and_master(r);
    if (go_on && runs_section(kind, compare_all, compare_channels)) go_on = compare_channels_section(r);
    if (go_on && kind == compare_all) go_on = compare_calibrations(r);
    if (go_on && runs_section(kind, compare_all, compare_presets)) go_on = compare_presets_section(r);
    if (go_on && runs_section(kind, compare_all, compare_fader_automation) && g_model == model_k7100)
        go_on = compare_fader_section(r);
    // A run stopped by a No also gives 1, so the caller does not claim that the settings are
    // equal.
    return go_on && !r.difference ? no_difference_shown : 1;
}

}  // namespace

std::string printed(const char* format, ...) {
    // Holds 511 characters and the NUL; longer text is cut.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The line count is the caller's word and is not taken from the text. Passing 0 adds text that
// should not count as a difference, such as a block number.
void report_add(report_run& r, int lines, const char* format, ...) {
    va_list args;
    va_start(args, format);
    append(r, format, args);
    va_end(args);
    r.line_count = static_cast<word>(r.line_count + lines);
}

void add_item(report_run& r, bool differ, bool valid, int lines, const std::string& file_line,
              const std::string& invalid_line, const std::string& processor_line) {
    if (!differ) return;
    // The finished lines go in as arguments, not as the format, so a percent sign in them stays
    // plain text.
    report_add(r, lines, "%s%s", (valid ? file_line : invalid_line).c_str(), processor_line.c_str());
}

void report_clear(report_run& r) {
    r.length = 0;
    r.page[0] = '\0';
    r.line_count = 0;
    // Cleared so that the next page prints its column header again. The difference flag is left
    // alone, as it belongs to the whole run.
    r.band_header = false;
}

// Goes by the text and not by line_count, so a page holding only lines counted as 0 is not empty.
bool page_empty(const report_run& r) { return r.length == 0; }

bool report_question_page(report_run& r, const char* caption) {
    r.difference = true;
    std::string text = page_with(r, continue_question);
    int answer = win::message_box(win::get_focus(), text.c_str(), caption, win::MB_YESNO | win::MB_ICONQUESTION);
    // On a No the page is left as it is.
    if (answer != win::IDYES) return false;
    report_clear(r);
    return true;
}

bool report_check_point(report_run& r, int lines, const char* caption) {
    // With lines at 18, a page of 17 just returns true and keeps filling; at 18 it is shown and,
    // on a Yes, emptied.
    return r.line_count < lines || report_question_page(r, caption);
}

// Unlike report_question_page, this leaves r.difference as it is.
bool report_dialog_page(report_run& r, const char* ask) {
    std::string text = page_with(r, ask);
    if (show_general_message(win::get_focus(), text.c_str()) != 1) return false;
    report_clear(r);
    return true;
}

int compare_project_settings(word kind) {
    // GHND fills the block with zeros, and that is the start state: no text, no lines, no
    // difference. No constructor runs, so a new field in report_run must be valid when all its
    // bytes are zero.
    win::HGLOBAL block = win::global_alloc(win::GHND, sizeof(report_run));
    if (!block) {
        win::message_box(win::get_focus(), "Not able to allocate memory to compare the project data - reboot",
                         "Project Comparison", win::MB_OK);
        return 1;
    }
    auto* r = static_cast<report_run*>(win::global_lock(block));
    int result = run_sections(*r, kind);
    win::global_unlock(block);
    win::global_free(block);
    return result;
}
