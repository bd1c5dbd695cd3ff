// System information (which also tells the library the processor's firmware
// version), the serial-number pair and the system setup times.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "devlink/commands/irregular_exchange.h"
#include "devlink/devlink.h"
#include "devlink/port/notice.h"

namespace {

using namespace devlink;
using namespace devlink::irregular;

// --- System information --------------------------------------------------------

// The answer's fields after its first five bytes: serial, firmware text and
// four hour counters.
struct system_info {
    char serial[6] = {};
    char firmware[5] = {};
    long counters[4] = {};
    int firmware_number = 0;
};

std::int16_t to_word(long value) {
    return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
}

// The fields are read as blank-separated texts and numbers, as wide as the
// answer lays them out at most; the check digits are left out so that they
// can never be taken for a counter.
bool read_system_info(const answer& a, system_info& info) {
    auto data = a.text(5, a.frame_length() - 7);
    if (!a.echoes("\x22" "0") || !data) return false;
    std::string fields(*data);
    int got = std::sscanf(fields.c_str(), "%5s%4s%6ld%6ld%6ld%6ld", info.serial, info.firmware, &info.counters[0],
                          &info.counters[1], &info.counters[2], &info.counters[3]);
    // The firmware text must be a number: it chooses the layouts from now on.
    return got == 6 && std::sscanf(info.firmware, "%d", &info.firmware_number) == 1;
}

// --- Serial number -----------------------------------------------------------------

constexpr const char* serial_advice =
    "that the DIP-SW No. 7 on the PCB-17 board is in the down  "
    "position and try again. ";

std::int16_t serial_failure(const char* first_piece, const char* caption) {
    std::string text = std::string(first_piece) + serial_advice;
    warn(text.c_str(), caption);
    return -1;
}

// --- System setup ------------------------------------------------------------------

// On the ZVR-K7100 before firmware 2.42 the processor counts coarse lip sync
// four frames higher.
int lip_offset() { return g_link_model == 2 && g_link_firmware <= 241 ? 4 : 0; }

// A read that is not answered reports not in service as -1 and everything
// else as not available. A write reports each refusal as one (not in
// service as 17, never as an accepted write) and every other answer as not
// available.
constexpr refusal_results setup_read_refusals = {.not_in_service = -1, .otherwise = 7};
constexpr refusal_results setup_write_refusals = {.not_in_service = 17, .out_of_range = 21, .otherwise = 7};

}  // namespace

ZVR_EXPORT std::int16_t GET_SYSTEM_INFO(char* serial, char* firmware, std::int16_t* counter1, std::int16_t* counter2,
                                        std::int16_t* counter3, std::int16_t* counter4, std::int16_t port,
                                        const port_settings_record* settings, std::uint16_t status_window,
                                        std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("\x22" "0"));
    if (a.sent != 2) return a.sent;
    system_info info;
    if (!read_system_info(a, info)) return refused(a, {.not_in_service = 17});
    std::strcpy(serial, info.serial);
    std::strcpy(firmware, info.firmware);
    // The answer's first counter is the hours word that is not shown, its
    // second the hours the unit has been on.
    *counter2 = to_word(info.counters[0]);
    *counter1 = to_word(info.counters[1]);
    *counter3 = to_word(info.counters[2]);
    *counter4 = to_word(info.counters[3]);
    g_link_firmware = to_word(info.firmware_number);
    return 2;
}

ZVR_EXPORT std::int16_t SET_SERIAL_NUMBER(const char* serial, std::int16_t port, const port_settings_record* settings,
                                          std::uint16_t status_window, std::uint16_t status_id,
                                          std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("~11").raw(std::string_view(serial, strnlen(serial, 5))));
    if (a.sent != 2) return a.sent;
    if (a.is_ack()) return 3;
    return serial_failure("Not able to set the new Serial number in RAM.  Verify ", "Setting a New ZVR Serial Number");
}

ZVR_EXPORT std::int16_t MOVE_SN_TO_ROM(std::int16_t port, const port_settings_record* settings,
                                       std::uint16_t status_window, std::uint16_t status_id,
                                       std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("~10"));
    if (a.sent != 2) return a.sent;
    if (a.echoes("~10")) return 3;
    return serial_failure("Not able to move the new Serial number to ROM.  Verify ",
                          "Moving New ZVR Serial Number to ROM");
}

ZVR_EXPORT std::int16_t SENSE_SYSTEM_SETUP(std::int16_t* lip, std::int16_t* main_hold, std::int16_t* da_hold,
                                           std::int16_t* dcm_crossfade, std::int16_t* acm_crossfade,
                                           std::int16_t* tbc_window, std::int16_t port,
                                           const port_settings_record* settings, std::uint16_t status_window,
                                           std::uint16_t status_id, std::int16_t* link_status,
                                           std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    answer a = send(c, request("#0"));
    if (a.sent != 2) return a.sent;
    std::int16_t* words[] = {&lip[0], &lip[1], main_hold, da_hold, dcm_crossfade, acm_crossfade, tbc_window};
    const std::array<std::optional<int>, 7> fields = {a.hex(5, 4),  a.hex(9, 4),  a.hex(13, 2), a.hex(15, 2),
                                                      a.hex(17, 2), a.hex(19, 2), a.hex(21, 1)};
    bool whole = a.echoes("#0") && std::all_of(fields.begin(), fields.end(), [](auto f) { return f.has_value(); });
    if (!whole) {
        lip[0] = lip[1] = 32;
        for (int i = 2; i < 7; ++i) *words[i] = 1;
        return refused(a, setup_read_refusals);
    }
    for (int i = 0; i < 7; ++i) *words[i] = static_cast<std::int16_t>(*fields[i]);
    lip[0] = static_cast<std::int16_t>(lip[0] - lip_offset());
    lip[1] = static_cast<std::int16_t>(lip[1] - lip_offset());
    return 2;
}

ZVR_EXPORT std::int16_t SET_SYSTEM_SETUP(const std::int16_t* lip, std::int16_t main_hold, std::int16_t da_hold,
                                         std::int16_t dcm_crossfade, std::int16_t acm_crossfade,
                                         std::int16_t tbc_window, std::int16_t port,
                                         const port_settings_record* settings, std::uint16_t status_window,
                                         std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost) {
    connection c{port, settings, status_window, status_id, link_status, link_lost};
    request r("#1");
    r.hex(lip[0] + lip_offset(), 4).hex(lip[1] + lip_offset(), 4);
    r.hex(main_hold, 2).hex(da_hold, 2).hex(dcm_crossfade, 2).hex(acm_crossfade, 2).hex(tbc_window, 1);
    answer a = send(c, r);
    if (a.sent != 2) return a.sent;
    return a.echoes("#1") ? 3 : refused(a, setup_write_refusals);
}
