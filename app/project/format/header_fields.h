// What the New Project and Project Information dialogs share: their edits
// copied into the project header as they are typed, the Enter cycle through
// them, the date line, and the comments file started in Notepad.
#pragma once

#include <string>
#include <vector>

#include "app/shell/records/records.h"
#include "platform/types.h"

// An edit of a project dialog and the header field it fills.
struct header_edit {
    int id;
    char* field;
    int limit;          // characters kept
    int enter_limit;    // characters kept when read on Enter
    bool serial;        // also copied into the settings' serial number
};

// The row of an edit, or nullptr.
const header_edit* find_header_edit(const std::vector<header_edit>& edits, int id);
// Reads the edit into its header field, keeping at most limit characters.
void read_header_edit(win::HWND dialog, const header_edit& edit, int limit);
// Enter: the focused edit is read and the focus moves to the next in the
// table's order, from the last back to the first.
void enter_through_edits(win::HWND dialog, const std::vector<header_edit>& edits);

// Today as "Mon 03/04/1996" (day name, month, day, year).
std::string todays_date();
// Shows "Current Date: ..." in the dialog's date line.
void show_todays_date(win::HWND dialog, int id);
