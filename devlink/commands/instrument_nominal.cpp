// The nominal input level: read from the processor, or made up by the
// training simulator.
#include <algorithm>
#include <cmath>
#include <string>

#include "devlink/commands/instrument_exchange.h"
#include "devlink/devlink.h"
#include "devlink/frame/check_digits.h"
#include "platform/kernel/random.h"

namespace {

using namespace devlink;
using namespace devlink::instrument;

// The answer echoes the input and channel digits at 6-7; the level is four
// hex digits at 8-11.
constexpr char level_sub = '3';
constexpr int level_size = 14;
constexpr int digits_at = 6;
constexpr int level_at = 8;

bool take_level(const answer_buffer& a, const std::string& asked, std::int16_t* level) {
    if (a.bytes[digits_at] != asked[0] || a.bytes[digits_at + 1] != asked[1]) return false;
    int high = hex_pair(a.bytes[level_at], a.bytes[level_at + 1]);
    int low = hex_pair(a.bytes[level_at + 2], a.bytes[level_at + 3]);
    if (high < 0 || low < 0) return false;
    *level = static_cast<std::int16_t>(high << 8 | low);
    return true;
}

// A level word from a value that may lie beyond 16 bits: kept at the end of
// the range rather than wrapped round to the other sign.
std::int16_t level_word(long value) { return static_cast<std::int16_t>(std::clamp<long>(value, -32768, 32767)); }

}  // namespace

ZVR_EXPORT std::int16_t SENSE_NOMINAL_INPUT_LEVEL(std::int16_t input, std::int16_t channel, std::int16_t* level,
                                                  std::int16_t port, const port_settings_record* settings,
                                                  std::uint16_t status_window, std::uint16_t status_id,
                                                  std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    std::string asked{digit(input), digit(channel)};
    answer_buffer a;
    std::int16_t sent = ask(c, CMD_PROCESS, level_sub, asked, a);
    return answered(sent, a, level_sub, level_size,
                    [&](const answer_buffer& answer) { return take_level(answer, asked, level); });
}

ZVR_EXPORT std::int16_t SENSE_SIMULATED_NOMINAL_INPUT_LEVEL(std::int16_t input, std::int16_t /*channel*/,
                                                            std::int16_t setting, std::int16_t* level) {
    long d;
    if (input == 2 || input == 3)
        d = -173 - static_cast<long>(std::trunc((20 - setting) * 2.0));
    else if (input == 5 || input == 6)
        d = -173 - static_cast<long>(std::trunc((-40 - setting) * 10.0));
    else
        d = win::rand() * 640L / 32768 - 400;
    *level = level_word(d);
    return 3;
}
