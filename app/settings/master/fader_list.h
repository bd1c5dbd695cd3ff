// The fader automation list as the dialog shows and changes it: the lines of
// its three lists, the demonstration entries shown off line, deleting one
// entry, and sending the whole list to the processor.
#pragma once

#include <string>

#include "app/shell/records/records.h"

constexpr int fader_offset_lowest = -35, fader_offset_highest = 10;  // dB

// The title line of an entry: its title, or "    *****Analog Trailer*****"
// for a title of blanks only.
std::string fader_title_line(const fader_automation_table& table, int entry);
std::string fader_reel_line(const fader_automation_table& table, int entry);    // "%2d"
std::string fader_offset_line(const fader_automation_table& table, int entry);  // "%3d"

// Fills an empty list with the 13 demonstration entries; the changed flag stays.
void add_demonstration_entries(fader_automation_table& table);

// Removes entry `index` (0 <= index < count), moving the later entries up.
// Returns the entry to select afterwards: the same index, the new last entry
// when the last was removed, or -1 when the list is now empty.
int remove_fader_entry(fader_automation_table& table, int index);

// Whether any entry has reel number 0.
bool has_zero_reel(const fader_automation_table& table);

// What a send did.
enum class fader_send_result {
    sent,           // the processor took the clear and every entry sent
    clear_refused,  // nothing was sent
    entry_refused,  // the processor holds only part of the list
};

// Clears the processor's list, then sends the entries in order, leaving out
// those with reel 0 when skip_zero_reels is set. The changed flag is cleared
// only when everything sent was taken.
fader_send_result send_fader_list(fader_automation_table& table, bool skip_zero_reels);
