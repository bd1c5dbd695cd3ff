// The performance data dialogs' button "Open Error File" / "Close Error File"
// and the text beside it that names the log.
#include <string>

#include "app/tests/performance/performance_dialog.h"
#include "app/tests/performance/performance_record.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"

namespace {

// Opens and closes the performance log from one button and keeps the button's caption and the text
// beside it in step with the log's state. The write functions do nothing while the log is closed,
// so callers need not test for it. When a write fails, they switch the display back to closed and
// tell the user.
constexpr char file_caption[] = "Performance Data Error File";

void show_closed(win::HWND dialog, const performance_record& r) {
    win::set_dlg_item_text(dialog, performance_id::error_file, "Open Error File");
    win::set_dlg_item_text(dialog, performance_id::file_text,
                           r.privileged ? "Error File: no file opened" : "Error Output File: no file opened");
}

void open_error_file(win::HWND dialog, performance_record& r) {
    bool created = false;
    // On failure the function returns with the display untouched, so the button still offers to
    // open the file.
    if (!open_log(r.log, win::get_local_time(), created)) {
        std::string text = "Not able to open the error file " + r.log.name + " - no data is written";
        win::message_box(dialog, text.c_str(), file_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
        return;
    }
    std::string shown = "Test File: " + r.log.name + (created ? " (created)" : " (appended)");
    win::set_dlg_item_text(dialog, performance_id::file_text, shown.c_str());
    win::set_dlg_item_text(dialog, performance_id::error_file, "Close Error File");
    // Written last, after the display shows the file as open: if the header fails,
    // report_write_failure sets the display back to closed, and nothing after it overwrites that.
    write_error_file(dialog, r, log_opening_header(r.format));
}

void report_write_failure(win::HWND dialog, performance_record& r) {
    // The display is corrected before the message box, which holds up this function until the user
    // answers.
    show_closed(dialog, r);
    std::string text = "Not able to write to the error file " + r.log.name + " - the file is closed";
    win::message_box(dialog, text.c_str(), file_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}

}  // namespace

void toggle_error_file(win::HWND dialog, performance_record& r) {
    if (!log_is_open(r.log)) {
        open_error_file(dialog, r);
        return;
    }
    close_log(r.log);
    show_closed(dialog, r);
}

void write_error_file(win::HWND dialog, performance_record& r, const std::string& text) {
    if (log_is_open(r.log) && !write_log(r.log, text)) report_write_failure(dialog, r);
}

void write_error_file_line(win::HWND dialog, performance_record& r, const log_figures& figures) {
    if (log_is_open(r.log) && !write_log_line(r.log, r.format, figures, r.simulating))
        report_write_failure(dialog, r);
}
