// The VRAX fader automation list: clearing it, and reading or writing one
// entry (title, reel, gain offset) of the caller's table.
#include <cstring>

#include "devlink/commands/irregular_exchange.h"
#include "devlink/devlink.h"

namespace {

using namespace devlink;
using namespace devlink::irregular;

constexpr int title_width = fader_title_slot - 1;
// The gain offset travels raised by this, so that it is never negative.
constexpr int offset_bias = 35;

// The entry index chooses a slot of the caller's table: one beyond it would be
// read or written outside the table.
bool in_table(int index) { return index >= 0 && index < fader_automation_entries; }

}  // namespace

ZVR_EXPORT std::int16_t CLEAR_FADER_AUTOMATION(std::int16_t port, const port_settings_record* settings,
                                               std::uint16_t status_window, std::uint16_t status_id,
                                               std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("\x90" "1"));
    if (a.sent != 2) return a.sent;
    // The acknowledgement carries no data at all.
    return a.echoes("\x90" "1") && a.frame_length() == 7 ? 3 : -1;
}

ZVR_EXPORT std::int16_t SENSE_VRAX_FADER_AUTOMATION(std::int16_t* count, char* titles, std::int16_t* reels,
                                                    std::int16_t* offsets, std::int16_t index, std::int16_t port,
                                                    const port_settings_record* settings,
                                                    std::uint16_t status_window, std::uint16_t status_id,
                                                    std::int16_t* link_status, std::int16_t* link_lost) {
    if (!in_table(index)) return -1;
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("\x8F" "0").hex(index, 2, true));
    if (a.sent != 2) return a.sent;
    auto entries = a.hex(5, 2);
    if (!a.echoes("\x8F" "0") || !entries) return -1;
    if (*entries == 0) {
        *count = 0;
        return 2;
    }
    // The caller walks the list up to the count: more entries than its table
    // holds would take it past the end.
    auto title = a.text(7, title_width);
    auto reel = a.hex(69, 2);
    auto offset = a.hex(71, 2);
    if (*entries > fader_automation_entries || !title || !reel || !offset) return -1;
    *count = static_cast<std::int16_t>(*entries);
    char* slot = titles + index * fader_title_slot;
    std::memcpy(slot, title->data(), title_width);
    slot[title_width] = '\0';
    reels[index] = static_cast<std::int16_t>(*reel);
    offsets[index] = static_cast<std::int16_t>(*offset - offset_bias);
    return 2;
}

ZVR_EXPORT std::int16_t SET_VRAX_FADER_AUTOMATION(const char* titles, const std::int16_t* reels,
                                                  const std::int16_t* offsets, std::int16_t index, std::int16_t port,
                                                  const port_settings_record* settings, std::uint16_t status_window,
                                                  std::uint16_t status_id, std::int16_t* link_status,
                                                  std::int16_t* link_lost) {
    if (!in_table(index)) return -1;
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    // The title goes out as the slot holds it, whatever follows the text's end.
    request r("\x8F" "1");
    r.raw(std::string_view(titles + index * fader_title_slot, title_width));
    r.hex(reels[index], 2, true).hex(offsets[index] + offset_bias, 2, true);
    answer a = send(c, r);
    if (a.sent != 2) return a.sent;
    return a.echoes("\x8F" "1") ? 3 : -1;
}
