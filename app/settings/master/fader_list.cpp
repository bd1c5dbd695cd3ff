// The fader automation list's lines, demonstration entries, deletion and send.
#include "app/settings/master/fader_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/settings/master/master_dialog_parts.h"
#include "app/shell/link/main_link.h"

namespace {

// Turns entries of the fader automation table into display lines, edits the table and sends it to
// the processor. An entry is one index across the parallel arrays of titles, reels and offsets, so
// each change has to treat all three alike. Only the first count slots are in use, and changed
// marks a table that still has to be sent.
constexpr word accepted = 3;
constexpr std::size_t analog_trailer_blanks = 62;

struct demonstration_entry {
    const char* title;
    word reel, offset;
};

constexpr std::array<demonstration_entry, 13> demonstration_entries{{
    {"Coming Attractions - Summer", 1, 3},
    {"The Long Harbour - Feature", 6, -11},
    {"House Lights Intermission", 3, -35},
    {"Mountain Road Trailer", 2, -4},
    {"The Long Harbour - Finale", 8, 3},
    {"Snack Bar Advertisement", 4, -2},
    {"Theatre Policy Trailer", 1, -12},
    {"The Long Harbour - Reel 6", 6, -3},
    {"Closing Credits", 7, 6},
    {"Local Business Slide", 2, -3},
    {"Feature Presentation Logo", 1, -1},
    {"Digital Sound Trailer", 1, -3},
    {"The Long Harbour - Reel 5", 5, 1},
}};

}  // namespace

std::string fader_title_line(const fader_automation_table& table, int entry) {
    std::string_view title = text_view(table.titles[entry]);
    // The length test matters because an empty title also has no non-blank character. An empty
    // title or one of 61 blanks is shown as it stands.
    bool blanks_only = title.size() >= analog_trailer_blanks &&
                       title.find_first_not_of(' ') == std::string_view::npos;
    return blanks_only ? "    *****Analog Trailer*****" : std::string(title);
}

std::string fader_reel_line(const fader_automation_table& table, int entry) {
    return formatted("%2d", table.reels[entry]);
}

std::string fader_offset_line(const fader_automation_table& table, int entry) {
    return formatted("%3d", table.offsets[entry]);
}

void add_demonstration_entries(fader_automation_table& table) {
    // Writing starts at index 0, so existing entries would be overwritten; the caller checks that
    // the list is empty.
    table.count = static_cast<word>(demonstration_entries.size());
    for (std::size_t i = 0; i < demonstration_entries.size(); ++i) {
        set_text(table.titles[i], demonstration_entries[i].title);
        table.reels[i] = demonstration_entries[i].reel;
        table.offsets[i] = demonstration_entries[i].offset;
    }
}

int remove_fader_entry(fader_automation_table& table, int index) {
    int count = table.count;
    if (index < 0 || index >= count) return count > 0 ? 0 : -1;
    // With 5 entries, removing index 1 moves 2, 3 and 4 down to 1, 2 and 3. The old last slot
    // keeps its data but lies beyond count.
    for (int i = index; i + 1 < count; ++i) {
        table.titles[i] = table.titles[i + 1];
        table.reels[i] = table.reels[i + 1];
        table.offsets[i] = table.offsets[i + 1];
    }
    table.count = static_cast<word>(--count);
    table.changed = 1;
    // Removing index 4 of 5 gives min(4, 3) = 3, and removing the only entry gives min(0, -1) =
    // -1.
    return std::min(index, count - 1);
}

bool has_zero_reel(const fader_automation_table& table) {
    // The search stops at count because slots beyond it may still hold removed entries.
    return std::any_of(table.reels.begin(), table.reels.begin() + table.count, [](word reel) { return reel == 0; });
}

fader_send_result send_fader_list(fader_automation_table& table, bool skip_zero_reels) {
    if (main_link(CLEAR_FADER_AUTOMATION) != accepted) return fader_send_result::clear_refused;
    bool all_taken = true;
    for (int i = 0; i < table.count; ++i) {
        // A skipped entry does not count as refused, so the changed mark can be cleared while the
        // table still holds it.
        if (skip_zero_reels && table.reels[i] == 0) continue;
        word result = main_link(SET_VRAX_FADER_AUTOMATION, table.titles[0].data(), table.reels.data(),
                                table.offsets.data(), static_cast<std::int16_t>(i));
        // One refusal does not stop the loop: later entries are still sent, and the refusal is
        // remembered.
        all_taken = all_taken && result == accepted;
    }
    if (all_taken) table.changed = 0;
    return all_taken ? fader_send_result::sent : fader_send_result::entry_refused;
}
