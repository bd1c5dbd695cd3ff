// The analyser commands: one frame of two sets of 30 band levels, and the
// end of the processor's analyser mode.
#include <algorithm>

#include "devlink/commands/instrument_exchange.h"
#include "devlink/devlink.h"

namespace {

using namespace devlink;
using namespace devlink::instrument;

constexpr char frame_sub = '0';
// 6 opening bytes, two sets of 30 level bytes and 2 check digits: 6 + 60 + 2 = 68.
constexpr int frame_size = 68;
constexpr int bands = 30;
// The second set follows the first directly, 6 + 30 = 36, and ends at byte 65, just before the
// check digits.
constexpr int sets_at[2] = {6, 36};

constexpr char end_sub = 'P';

// The ZVR-K7100 sent its two sets the other way round before firmware 2.97.
bool sets_swapped() { return g_link_model == 2 && g_link_firmware < 297; }

}  // namespace

ZVR_EXPORT std::int16_t SENSE_RTA(std::uint8_t* first, std::uint8_t* second, std::int16_t port,
                                  const port_settings_record* settings, std::uint16_t status_window,
                                  std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer_buffer a;
    std::int16_t sent = ask(c, CMD_PROCESS, frame_sub, {}, a);
    // The lambda runs only for an acknowledged answer of at least 68 bytes, so its reads stay
    // inside the received frame and both arrays keep their old contents on any other result.
    return answered(sent, a, frame_sub, frame_size, [&](const answer_buffer& frame) {
        std::uint8_t* into[2] = {first, second};
        // Swapping the destinations instead of the data lets one loop serve both orders: for model
        // 2 at firmware 296 bytes 6-35 go to second, at 297 to first.
        if (sets_swapped()) std::swap(into[0], into[1]);
        for (int set = 0; set < 2; ++set)
            for (int band = 0; band < bands; ++band)
                into[set][band] = static_cast<std::uint8_t>(frame.byte(sets_at[set] + band));
        // No level byte is rejected, so a frame that gets this far gives 3.
        return true;
    });
}

ZVR_EXPORT std::int16_t END_RTA_MODE(std::int16_t port, const port_settings_record* settings,
                                     std::uint16_t status_window, std::uint16_t status_id,
                                     std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer_buffer a;
    std::int16_t sent = ask(c, CMD_PROCESS, end_sub, {}, a);
    return echoed(sent, a, end_sub);
}
