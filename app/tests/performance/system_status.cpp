// SYSTEM_STATUS_PROC: one guarded collection from the processor, then every
// line shown from the shared records, which keep the values of the last
// collection after the dialog has closed.
#include "app/tests/performance/system_status.h"

#include <cctype>
#include <cstdio>

#include "app/shell/link/device_frames.h"
#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/tests/performance/formatted_text.h"
#include "platform/help/win_help.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

// Fills the status dialog in two stages: a collection writes the processor's answers into the
// shared records, then show_all formats every line from them, whether or not a collection has just
// run. This flag is 0 while a collection is under way; it holds off a second one and makes
// command() swallow the buttons that would close the dialog. The timer renews only the PC's date
// and time and asks the processor nothing.
word g_status_collection_idle = 1;

namespace {

using namespace status_id;

constexpr win::UINT clock_every_ms = 6000;
constexpr int help_context = 14;
constexpr int window_brush_entry = 6;

void show(win::HWND dialog, int id, const std::string& text) { win::set_dlg_item_text(dialog, id, text.c_str()); }

bool is_day_first_date(std::string_view d) {
    // The length is tested first, which keeps the fixed positions below in range. Only the shape
    // is checked: 99/99/2001 passes too.
    if (d.size() != 10 || d[2] != '/' || d[5] != '/') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(d[i]))) return false;
    return true;
}

// Everything the processor is asked, each result left unlooked-at: a failed
// command leaves its fields as they were.
void collect_from_processor() {
    system_info_record& info = *g_system_info;
    // Must be cleared before the first exchange and set again after the last; an early return in
    // between would leave the dialog refusing to close.
    g_status_collection_idle = 0;
    main_link(GET_SYSTEM_INFO, info.serial_number.data(), info.firmware.data(), &info.hours[0], &info.hours[1],
              &info.hours[2], &info.hours[3]);
    main_link(SENSE_CALENDER, info.time.data(), info.date.data());
    main_link(SENSE_LINEAR_ERROR_DATA, &info.reel, &info.feet, &info.frames, &info.p_dcm_flag, &info.s_dcm_flag,
              &info.third_digit, &info.error_counters[0], &info.error_counters[1], &info.error_counters[2],
              &info.error_counters[3], &info.error_counters[4], &info.error_counters[5], &info.error_counters[6],
              &info.error_counters[7]);
    // The position is copied because the performance dialogs' polling and simulator keep changing
    // reel, feet and frames in the same record; the film lines show the copies, as they stood at
    // this collection.
    info.reel_shown = info.reel;
    info.feet_shown = info.feet;
    info.frames_shown = info.frames;
    sense_system_status();
    sense_film_user_data();
    main_link(SENSE_HEADPHONE_POSITION, &g_system_options->headphone_position);
    g_status_collection_idle = 1;
}

// A status bit that is clear leaves its box unchecked and disabled; ids the
// template lacks are passed over.
void show_status_boxes(win::HWND dialog) {
    for (int i = 0; i < status_box_count; ++i) {
        win::HWND box = win::get_dlg_item(dialog, status_box_first + i);
        if (!box) continue;
        // Box i shows bit i % 8 of byte i / 8: box 10 (id 448) is bit 2 of byte 1, and the last,
        // 28, is bit 4 of byte 3.
        bool set = (g_system_info->status[static_cast<std::size_t>(i / 8)] >> (i % 8)) & 1;
        win::check_dlg_button(dialog, status_box_first + i, set ? win::BST_CHECKED : win::BST_UNCHECKED);
        win::enable_window(box, set);
    }
}

void show_pc_clock(win::HWND dialog) {
    // One reading serves both lines, so date and time agree even at midnight.
    std::tm now = win::get_local_time();
    show(dialog, pc_date, pc_date_text(now));
    show(dialog, pc_time, pc_time_text(now));
}

std::string headphone_label() {
    word position = g_system_options->headphone_position;
    // The position indexes the label table, so a value outside it gives an empty label.
    if (position < 0 || position >= headphone_position_count) return "";
    return std::string(text_view(g_system_options->headphone_labels[static_cast<std::size_t>(position)]));
}

const char* enabled_text(word flag) { return flag ? "enabled" : "disabled"; }

void show_film(win::HWND dialog, const system_info_record& info) {
    show(dialog, film_title, formatted("Film Title: %s", info.film_title.data()));
    show(dialog, film_version, formatted("Film Version: %s", info.film_version.data()));
    show(dialog, film_date, film_date_text(text_view(info.film_date)));
    show(dialog, recorder_serial, formatted("Recorder serial: %s", info.film_recorder_serial.data()));
    // The 20 is a least width: shorter comments are padded on the left, longer ones are not cut.
    show(dialog, film_comments, formatted("Film Comments: %20s", info.film_comments.data()));
    show(dialog, film_reel, formatted("Film Reel: %d", info.reel_shown));
    show(dialog, film_footage, formatted("Film Footage: %4d-%2d", info.feet_shown, info.frames_shown));
}

void show_all(win::HWND dialog) {
    const system_info_record& info = *g_system_info;
    show(dialog, system_state, formatted("ZVR System Status: %s", film_state_name_table[info.film_state]));
    show_status_boxes(dialog);
    show(dialog, serial_number, formatted("ZVR Serial Number: %s", info.serial_number.data()));
    show(dialog, software_version, formatted("ZVR Software Version: %s", info.firmware.data()));
    show(dialog, hours_on, formatted("Hours ZVR on: %d", info.hours[0]));
    show(dialog, hours_film, formatted("Hours Film running: %d", info.hours[2]));
    show(dialog, hours_vrax, formatted("Hours VRAX reproduced: %d", info.hours[3]));
    show_pc_clock(dialog);
    show(dialog, processor_date, "ZVR Current Date: " + processor_date_text(text_view(info.date)));
    show(dialog, processor_time, formatted("ZVR Current Time: %s", info.time.data()));
    show_film(dialog, info);
    show(dialog, fader_automation, formatted("VRAX Fader Automation: %s", enabled_text(g_fader_automation_enabled)));
    show(dialog, remote_fader, formatted("Remote Fader Control: %s", enabled_text(g_remote_fader_control)));
    show(dialog, headphone, "Hphone: " + headphone_label());
}

void collect_and_show(win::HWND dialog) {
    // With no port open, or a collection already under way, the records are shown as they stand.
    if (g_port->port_id != -1 && g_status_collection_idle) collect_from_processor();
    show_all(dialog);
}

void open_dialog(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    // Set before collecting, since a 0 left here would make collect_and_show skip the opening
    // collection.
    g_status_collection_idle = 1;
    if (g_model == model_k5400)
        for (int id : {status_box_first + 27, status_box_first + 28, headphone, fader_automation})
            win::show_window(win::get_dlg_item(dialog, id), win::SW_HIDE);
    collect_and_show(dialog);
    // Started after the first collection, so no clock tick of this dialog falls within it.
    win::set_timer(dialog, clock_timer, clock_every_ms, nullptr);
}

void tick(win::HWND dialog) {
    // Stopping and restarting the timer makes the next six seconds count from the end of this
    // redraw.
    win::kill_timer(dialog, clock_timer);
    show_pc_clock(dialog);
    win::set_timer(dialog, clock_timer, clock_every_ms, nullptr);
}

// While a collection waits for the processor only another Collect is
// taken, and it only redraws.
win::BOOL command(win::HWND dialog, int id) {
    bool waiting = !g_status_collection_idle;
    // Ending the dialog here would leave collect_and_show to write into a closed window once the
    // collection returns. TRUE reports the button as handled, though nothing is done.
    if (waiting && (id == win::IDOK || id == win::IDCANCEL || id == help)) return win::TRUE;
    switch (id) {
    case collect: collect_and_show(dialog); break;
    case win::IDOK:
    case win::IDCANCEL:
        win::kill_timer(dialog, clock_timer);
        win::end_dialog(dialog, 0);
        break;
    case help: win::win_help(dialog, "zvr.hlp", win::HELP_CONTEXT, help_context); break;
    default: return win::FALSE;
    }
    return win::TRUE;
}

}  // namespace

std::string processor_date_text(std::string_view d) {
    if (!is_day_first_date(d)) return std::string(d);
    // Day and month change places: 27/01/2001 becomes 01/27/2001.
    return std::string(d.substr(3, 2)) + "/" + std::string(d.substr(0, 2)) + "/" + std::string(d.substr(6, 4));
}

std::string film_date_text(std::string_view stored) {
    std::string date(stored);
    char prefix[7] = "";
    int year = 0;
    // The tests run in order, so the date is parsed only when it has neither three blanks nor N/A.
    // Up to six characters go to the prefix, whose seventh place holds the closing null, and two
    // digits to the year: 01/27/95 gives "01/27/" and 95.
    bool as_stored = date.find("   ") != std::string::npos || date.find("N/A") != std::string::npos ||
                     std::sscanf(date.c_str(), "%6s%2d", prefix, &year) != 2;
    if (as_stored) return "Film Date: " + date;
    // The condition covers the whole range test: 95 becomes 1995, 1 becomes 2001 and 90 becomes
    // 2090.
    year += year >= 91 && year <= 99 ? 1900 : 2000;
    return formatted("Film Date: %s%4d", prefix, year);
}

std::string pc_date_text(const std::tm& now) {
    // std::tm counts months from 0 and years from 1900, so April 2001 arrives as 3 and 101.
    return formatted("Current Date: %s %02d/%02d/%04d", day_name_table[now.tm_wday], now.tm_mon + 1, now.tm_mday,
                     now.tm_year + 1900);
}

std::string pc_time_text(const std::tm& now) { return formatted("Current Time: %02d:%02d", now.tm_hour, now.tm_min); }

win::BOOL SYSTEM_STATUS_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: open_dialog(dialog); return win::TRUE;
    case win::WM_TIMER:
        if (wParam == clock_timer) tick(dialog);
        return win::TRUE;
    // Closing by the window's own means is posted as Cancel, so it meets the same waiting check
    // and timer clean-up in command().
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return command(dialog, static_cast<int>(wParam));
    case win::WM_CTLCOLOR:
        return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], window_brush_entry);
    }
    return win::FALSE;
}
