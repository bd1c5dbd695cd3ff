// The project dialogs' edits into the project header, the Enter cycle and
// the date line.
#include "app/project/format/header_fields.h"

#include <cstdio>
#include <cstring>

#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "platform/kernel/clock.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/window.h"

// Copies dialog edits into the project header and moves the focus through them, driven by a table
// of rows that pair a control id with a destination field; it also formats today's date.
const header_edit* find_header_edit(const std::vector<header_edit>& edits, int id) {
    for (const header_edit& e : edits)
        if (e.id == id) return &e;
    return nullptr;
}

void read_header_edit(win::HWND dialog, const header_edit& edit, int limit) {
    // The extra byte holds the terminator. The copy below does no size check, so edit.field needs
    // room for limit + 1 characters.
    std::vector<char> buffer(static_cast<std::size_t>(limit) + 1, '\0');
    win::get_dlg_item_text(dialog, edit.id, buffer.data(), limit + 1);
    std::strcpy(edit.field, buffer.data());
    if (edit.serial) set_text(g_comm_settings->serial_number, buffer.data());
}

void enter_through_edits(win::HWND dialog, const std::vector<header_edit>& edits) {
    int focused = win::get_dlg_ctrl_id(win::get_focus());
    for (std::size_t i = 0; i < edits.size(); ++i) {
        if (edits[i].id != focused) continue;
        read_header_edit(dialog, edits[i], edits[i].enter_limit);
        // The modulo wraps: with three rows, Enter in row 2 goes to (2 + 1) % 3 = row 0.
        win::set_focus(win::get_dlg_item(dialog, edits[(i + 1) % edits.size()].id));
        return;
    }
}

std::string todays_date() {
    std::tm now = win::get_local_time();
    char text[40];
    // tm_mon counts from 0 and tm_year from 1900: March 1996 arrives as 2 and 96.
    std::snprintf(text, sizeof text, "%s %02d/%02d/%4d", day_name_table[now.tm_wday], now.tm_mon + 1, now.tm_mday,
                  now.tm_year + 1900);
    return text;
}

void show_todays_date(win::HWND dialog, int id) {
    win::set_dlg_item_text(dialog, id, ("Current Date: " + todays_date()).c_str());
}
