// Device commands: the commands whose frames follow no common pattern.
// System information, serial number, system setup, the fader automation
// list, preset configurations, channel gain, filters and equaliser gains
// (whose layouts change with the library's model and firmware), the reset,
// stop and RS-232C frames and the caller-built message.
//
// Every export takes its own values first and the connection context last:
// port id, port settings, status window and control id, link status word and
// link-lost flag. Results: 3 write accepted, 2 read answered, 17 not in
// service, 21 out of range, 7 not available, -1 an answer of the wrong shape;
// 5, 6 and -1 of the send routine pass through with nothing written. A value
// that its single-character field cannot carry is never sent: the export
// returns -1 (SET_CHANNEL_FILTERS 21) with nothing written.
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"

namespace devlink {

// The caller's fader automation table: 100 entries, each title slot 63 bytes
// (62 characters and a zero).
constexpr int fader_automation_entries = 100;
constexpr int fader_title_slot = 63;

}  // namespace devlink

// --- System information and serial number -----------------------------------

// serial: 5 characters and a zero; firmware: 4 characters and a zero. The four
// counters in the caller's record order (hours on, the hours word not shown,
// film hours, VRAX hours). Sets g_link_firmware from the firmware text.
ZVR_EXPORT std::int16_t GET_SYSTEM_INFO(char* serial, char* firmware, std::int16_t* counter1, std::int16_t* counter2,
                                        std::int16_t* counter3, std::int16_t* counter4, std::int16_t port,
                                        const port_settings_record* settings, std::uint16_t status_window,
                                        std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost);
// serial: exactly five characters.
ZVR_EXPORT std::int16_t SET_SERIAL_NUMBER(const char* serial, std::int16_t port, const port_settings_record* settings,
                                          std::uint16_t status_window, std::uint16_t status_id,
                                          std::int16_t* link_status, std::int16_t* link_lost);
ZVR_EXPORT std::int16_t MOVE_SN_TO_ROM(std::int16_t port, const port_settings_record* settings,
                                       std::uint16_t status_window, std::uint16_t status_id,
                                       std::int16_t* link_status, std::int16_t* link_lost);

// --- System setup ---------------------------------------------------------------

// lip: the two coarse lip-sync words (projectors 1 and 2), then the five
// setup times of the system setup record.
ZVR_EXPORT std::int16_t SENSE_SYSTEM_SETUP(std::int16_t* lip, std::int16_t* main_hold, std::int16_t* da_hold,
                                           std::int16_t* dcm_crossfade, std::int16_t* acm_crossfade,
                                           std::int16_t* tbc_window, std::int16_t port,
                                           const port_settings_record* settings, std::uint16_t status_window,
                                           std::uint16_t status_id, std::int16_t* link_status,
                                           std::int16_t* link_lost);
ZVR_EXPORT std::int16_t SET_SYSTEM_SETUP(const std::int16_t* lip, std::int16_t main_hold, std::int16_t da_hold,
                                         std::int16_t dcm_crossfade, std::int16_t acm_crossfade,
                                         std::int16_t tbc_window, std::int16_t port,
                                         const port_settings_record* settings, std::uint16_t status_window,
                                         std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost);

// --- Fader automation list ------------------------------------------------------

ZVR_EXPORT std::int16_t CLEAR_FADER_AUTOMATION(std::int16_t port, const port_settings_record* settings,
                                               std::uint16_t status_window, std::uint16_t status_id,
                                               std::int16_t* link_status, std::int16_t* link_lost);
// titles, reels, offsets: the table's three arrays; index: the entry.
ZVR_EXPORT std::int16_t SENSE_VRAX_FADER_AUTOMATION(std::int16_t* count, char* titles, std::int16_t* reels,
                                                    std::int16_t* offsets, std::int16_t index, std::int16_t port,
                                                    const port_settings_record* settings,
                                                    std::uint16_t status_window, std::uint16_t status_id,
                                                    std::int16_t* link_status, std::int16_t* link_lost);
ZVR_EXPORT std::int16_t SET_VRAX_FADER_AUTOMATION(const char* titles, const std::int16_t* reels,
                                                  const std::int16_t* offsets, std::int16_t index, std::int16_t port,
                                                  const port_settings_record* settings, std::uint16_t status_window,
                                                  std::uint16_t status_id, std::int16_t* link_status,
                                                  std::int16_t* link_lost);

// --- Preset configuration -------------------------------------------------------

// name: 12 characters and a zero.
ZVR_EXPORT std::int16_t SENSE_PRESET_CONFIGURATION(std::int16_t preset, char* name, std::int16_t* input,
                                                   std::int16_t* fallback1, std::int16_t* fallback2,
                                                   std::int16_t* fallback3, std::int16_t* eq_on,
                                                   std::int16_t* delay_on, std::int16_t* trim, std::int16_t* matrix,
                                                   std::int16_t* sub_lpf, std::int16_t* delay, std::int16_t port,
                                                   const port_settings_record* settings, std::uint16_t status_window,
                                                   std::uint16_t status_id, std::int16_t* link_status,
                                                   std::int16_t* link_lost);
// name: rewritten in place, trimmed and centred, before it is sent.
ZVR_EXPORT std::int16_t SET_PRESET_CONFIGURATION(std::int16_t preset, char* name, std::int16_t input,
                                                 std::int16_t fallback1, std::int16_t fallback2,
                                                 std::int16_t fallback3, std::int16_t eq_on, std::int16_t delay_on,
                                                 std::int16_t trim, std::int16_t matrix, std::int16_t sub_lpf,
                                                 std::int16_t delay, std::int16_t port,
                                                 const port_settings_record* settings, std::uint16_t status_window,
                                                 std::uint16_t status_id, std::int16_t* link_status,
                                                 std::int16_t* link_lost);

// --- Channel gain, filters and equaliser gains ----------------------------------

// gain in tenths of a dB.
ZVR_EXPORT std::int16_t SENSE_CHANNEL_GAIN(std::int16_t channel, std::int16_t* gain, std::int16_t port,
                                           const port_settings_record* settings, std::uint16_t status_window,
                                           std::uint16_t status_id, std::int16_t* link_status,
                                           std::int16_t* link_lost);
ZVR_EXPORT std::int16_t SET_CHANNEL_GAIN(std::int16_t channel, std::int16_t gain, std::int16_t port,
                                         const port_settings_record* settings, std::uint16_t status_window,
                                         std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost);
// hpf, lpf: filter indexes.
ZVR_EXPORT std::int16_t SENSE_CHANNEL_FILTERS(std::int16_t channel, std::int16_t* hpf, std::int16_t* lpf,
                                              std::int16_t port, const port_settings_record* settings,
                                              std::uint16_t status_window, std::uint16_t status_id,
                                              std::int16_t* link_status, std::int16_t* link_lost);
ZVR_EXPORT std::int16_t SET_CHANNEL_FILTERS(std::int16_t channel, std::int16_t hpf, std::int16_t lpf,
                                            std::int16_t port, const port_settings_record* settings,
                                            std::uint16_t status_window, std::uint16_t status_id,
                                            std::int16_t* link_status, std::int16_t* link_lost);
// The subwoofer (channel 5) carries a parametric band (frequency index, gain,
// Q index); the other channels a graphic-equaliser band's gain.
ZVR_EXPORT std::int16_t SENSE_GEQ_GAIN(std::int16_t channel, std::int16_t band, std::int16_t peq_band,
                                       std::int16_t* gain, std::int16_t* peq_frequency, std::int16_t* peq_gain,
                                       std::int16_t* peq_q, std::int16_t port, const port_settings_record* settings,
                                       std::uint16_t status_window, std::uint16_t status_id,
                                       std::int16_t* link_status, std::int16_t* link_lost);
ZVR_EXPORT std::int16_t SET_GEQ_GAIN(std::int16_t channel, std::int16_t band, std::int16_t peq_band,
                                     std::int16_t gain, std::int16_t peq_frequency, std::int16_t peq_gain,
                                     std::int16_t peq_q, std::int16_t port, const port_settings_record* settings,
                                     std::uint16_t status_window, std::uint16_t status_id, std::int16_t* link_status,
                                     std::int16_t* link_lost);

// --- Reset, caller-built message, stop frame, RS-232C query ---------------------

// wait: ms per answer cycle; file: 0 program, 1 coefficients; serial: five
// characters. Makes the processor restart.
ZVR_EXPORT std::int16_t SET_RESET_CODE(std::int32_t wait, std::int16_t file, const char* serial, std::int16_t port,
                                       const port_settings_record* settings, std::uint16_t status_window,
                                       std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost);
// frame: complete, with its own start byte, length and check digits; length
// without the zero; answer: 256 bytes or more. long_wait chooses the
// long-wait send with the given wait.
ZVR_EXPORT std::int16_t SEND_ZVR_MESSAGE(std::int16_t long_wait, std::int32_t wait, const char* frame,
                                         std::int16_t length, char* answer, std::int16_t port,
                                         const port_settings_record* settings, std::uint16_t status_window,
                                         std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost);
ZVR_EXPORT std::int16_t STOP_COMM(std::int16_t port, const port_settings_record* settings,
                                  std::uint16_t status_window, std::uint16_t status_id, std::int16_t* link_status,
                                  std::int16_t* link_lost);
ZVR_EXPORT std::int16_t SENSE_RS_232C_ACTIVE(std::int16_t* state, std::int16_t port,
                                             const port_settings_record* settings, std::uint16_t status_window,
                                             std::uint16_t status_id, std::int16_t* link_status,
                                             std::int16_t* link_lost);
