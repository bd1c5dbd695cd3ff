// ZVR_SYSTEM_DATE_PROC and the reading of what is typed into it. A time or
// date that is not one is refused with a message and the dialog stays open;
// the processor is sent only texts of the shape it keeps.
#include "app/settings/processor/clock_dialog.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "app/shell/link/main_link.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/messages/message_colours.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "platform/help/win_help.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

using namespace clock_id;

// The one main_link result that set_clock takes as success; any other value puts the old time and
// date back.
constexpr word accepted = 3;
constexpr win::UINT selection_timer = 2;
constexpr int help_context = 6;
constexpr int window_brush_entry = 6;
constexpr int typed_size = 24;  // more than either field takes, so that a longer entry is seen
constexpr char caption[] = "Set ZVR Calender";

// A number of one or two digits ("7", "07") in range, else none.
std::optional<int> small_number(std::string_view digits, int lowest, int highest) {
    // An empty part, such as the hours of ":30", is refused here. The two-digit limit comes before
    // the loop, so n can't pass 99.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        // The cast is needed because isdigit is undefined for negative char values, which accented
        // characters can have. Signs and inner spaces are refused as well.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}

// Returns a narrower view of the caller's text, not a copy, so that text must outlive the result.
// Only spaces are removed, and a text of nothing but spaces becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The month indexes the table as month - 1, so it must already be 1 to 12; clock_date_entry checks
// it first. For February, 2000 gives 29 days because it divides by 400, while 1900 gives 28.
int days_in_month(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string typed_text(win::HWND dialog, int id) {
    char text[typed_size] = "";
    win::get_dlg_item_text(dialog, id, text, sizeof text);
    return text;
}

// The date edit shows the month first while the record keeps the day first. accept_entries makes
// the same conversion when it looks for changes, so the two must stay alike.
void show_stored(win::HWND dialog) {
    win::set_dlg_item_text(dialog, time_edit, g_system_info->time.data());
    win::set_dlg_item_text(dialog, date_edit, month_first(text_view(g_system_info->date)).c_str());
}

void init_clock(win::HWND dialog) {
    center_window(win::get_parent(dialog), dialog, 0);
    show_stored(dialog);
    // With no callback the timer arrives as WM_TIMER in ZVR_SYSTEM_DATE_PROC, which adjusts the
    // selection in the time edit once the dialog has started.
    win::set_timer(dialog, selection_timer, 55, nullptr);
}

// Fills the two edits from the computer's clock and stores nothing: the values take effect only
// through OK, with the same checks as typed ones. The date is written month first for that reason.
void use_current_time(win::HWND dialog) {
    std::tm now = win::get_local_time();
    char time[16], date[40];
    std::snprintf(time, sizeof time, "%02d:%02d", now.tm_hour, now.tm_min);
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    std::snprintf(date, sizeof date, "%02d/%02d/%4d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900);
    win::set_dlg_item_text(dialog, time_edit, time);
    win::set_dlg_item_text(dialog, date_edit, date);
    win::set_focus(win::get_dlg_item(dialog, time_edit));
}

// The focus moves after the message box closes, so the user lands in the entry that was refused.
// The caller returns without ending the dialog.
void refuse(win::HWND dialog, int id, const char* text) {
    win::message_box(dialog, text, caption, win::MB_ICONEXCLAMATION | win::MB_OK);
    win::set_focus(win::get_dlg_item(dialog, id));
}

// The new clock into the records and, with a port open, the processor; a
// refusal puts the old texts back.
void set_clock(const std::string& time, const std::string& date) {
    system_info_record& info = *g_system_info;
    // Copies are taken before the records are overwritten, because main_link is given the records'
    // own buffers and a refusal must be able to restore both texts together.
    const auto old_time = info.time;
    const auto old_date = info.date;
    set_text(info.time, time);
    set_text(info.date, date);
    // The port test comes first, so without a port nothing is sent and the new texts simply stay
    // in the records.
    if (g_port->port_id == -1 || main_link(SET_CALENDER, info.time.data(), info.date.data()) == accepted) return;
    win::message_box(win::get_focus(), "Not able to set the ZVR Date and Time ... try again later",
                     "Error Setting Data and Time", win::MB_OK);
    info.time = old_time;
    info.date = old_date;
}

void accept_entries(win::HWND dialog) {
    std::string time = typed_text(dialog, time_edit), date = typed_text(dialog, date_edit);
    // Compared with the texts exactly as show_stored displays them. A stored value that would not
    // pass as a typed one can therefore be left alone and closed with OK without a complaint.
    bool unchanged = time == text_view(g_system_info->time) && date == month_first(text_view(g_system_info->date));
    if (!unchanged) {
        std::optional<std::string> t = clock_time_entry(time), d = clock_date_entry(date);
        // The time is judged first, so when both entries are wrong only the time is reported.
        // Returning here keeps the dialog open.
        if (!t) return refuse(dialog, time_edit, "The time must be typed as HH:MM, from 00:00 to 23:59");
        if (!d) return refuse(dialog, date_edit, "The date must be typed as MM/DD/YYYY and be a day of the calendar");
        // Compares the normalised forms: "7:05" typed over a stored "07:05" counts as an edit
        // above but gives the same text here, so nothing is sent.
        if (*t != text_view(g_system_info->time) || *d != text_view(g_system_info->date)) set_clock(*t, *d);
    }
    win::end_dialog(dialog, 1);
}

win::BOOL clock_command(win::HWND dialog, win::WPARAM id) {
    switch (id) {
    case ok: accept_entries(dialog); break;
    case current_time: use_current_time(dialog); break;
    case win::IDCANCEL: win::end_dialog(dialog, 0); break;
    case help: win::win_help(dialog, "zvr.hlp", win::HELP_CONTEXT, help_context); break;
    default: break;
    }
    return win::TRUE;
}

}  // namespace

std::optional<std::string> clock_time_entry(std::string_view typed) {
    typed = trimmed(typed);
    std::size_t colon = typed.find(':');
    // The colon and exactly two minute digits must remain. "7:05" has size 4 and its colon at 1,
    // leaving 3; "7:5" leaves 2 and is refused, and "1:2:30" leaves 5.
    if (colon == std::string_view::npos || typed.size() - colon != 3) return std::nullopt;
    std::optional<int> hours = small_number(typed.substr(0, colon), 0, 23);
    std::optional<int> minutes = small_number(typed.substr(colon + 1), 0, 59);
    if (!hours || !minutes) return std::nullopt;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", *hours, *minutes);
    return std::string(text);
}

std::optional<std::string> clock_date_entry(std::string_view typed) {
    typed = trimmed(typed);
    std::size_t first = typed.find('/');
    // Without a first slash, second becomes npos too, so the next test covers both no slash and a
    // single one.
    std::size_t second = first == std::string_view::npos ? first : typed.find('/', first + 1);
    // The second slash and four year digits make 5: in "3/9/2024" the size is 8 and the second
    // slash is at 3.
    if (second == std::string_view::npos || typed.size() - second != 5) return std::nullopt;
    std::optional<int> month = small_number(typed.substr(0, first), 1, 12);
    // small_number takes two digits at most, so the year is read in halves. The first half must be
    // 19 or 20, which allows 1900 to 2099.
    std::optional<int> year_high = small_number(typed.substr(second + 1, 2), 19, 20);
    std::optional<int> year_low = small_number(typed.substr(second + 3, 2), 0, 99);
    if (!month || !year_high || !year_low) return std::nullopt;
    int year = *year_high * 100 + *year_low;
    // The day comes last because its upper limit depends on the month and year: "2/29/2024" gives
    // "29/02/2024", while "2/29/2023" is refused.
    std::optional<int> day = small_number(typed.substr(first + 1, second - first - 1), 1, days_in_month(*month, year));
    if (!day) return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", *day, *month, year);
    return std::string(text);
}

std::string month_first(std::string_view stored) {
    // The length is tested first so that the slash positions and the substrings below lie inside
    // the text. The digits themselves are not checked.
    if (stored.size() != 10 || stored[2] != '/' || stored[5] != '/') return std::string(stored);
    return std::string(stored.substr(3, 2)) + "/" + std::string(stored.substr(0, 2)) + "/" +
           std::string(stored.substr(6, 4));
}

win::BOOL ZVR_SYSTEM_DATE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_clock(dialog); return win::TRUE;
    case win::WM_TIMER:
        if (wParam != selection_timer) return win::TRUE;
        // A Windows timer repeats until it is killed, so this makes it fire once; otherwise the
        // selection would be changed again while the user types.
        win::kill_timer(dialog, selection_timer);
        win::send_dlg_item_message(dialog, time_edit, win::EM_SETSEL, 0, win::MAKELONG(0xFFFF, 0));
        return win::TRUE;
    case win::WM_CTLCOLOR: return black_on_dialog_colours(wParam, lParam, g_colours[colour_window], window_brush_entry);
    // Closing the window takes the same path as Cancel: the posted command reaches clock_command,
    // which ends the dialog with 0.
    case win::WM_CLOSE: win::post_message(dialog, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND: return clock_command(dialog, wParam);
    }
    return win::FALSE;
}
