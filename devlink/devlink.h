// DEVLINK, the device link library: every export, with C linkage. 16-bit
// values are std::int16_t (window handles std::uint16_t), 32-bit values
// std::int32_t, results std::int16_t.
//
// The send routines take the connection context first: port id, the port's
// settings, the window and control id that show status texts, and the
// addresses of the link status word (0 answered with good check digits, 13
// time-out, 14 check-digit error or "please stand-by") and of the link-lost
// flag (0 after an answer, 1 after a time-out).
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"

// --- Library state, set when the library is loaded ---------------------------

ZVR_EXPORT std::int16_t g_link_model;            // 2 ZVR-K7100, 3 ZVR-K5400, other: older models
ZVR_EXPORT std::int16_t g_link_firmware;         // processor firmware version times 100
ZVR_EXPORT std::int16_t g_link_connection_mode;  // 0 cable, other: modem link
ZVR_EXPORT std::int16_t g_link_byte_time;        // ms allowed per missing answer byte

ZVR_EXPORT std::int16_t CHANGE_HARDWARE_FLAG(std::int16_t model);  // returns the model
ZVR_EXPORT void SET_CONNECTION_MODAL_FLAG(std::int16_t flag);
ZVR_EXPORT void SET_STATUS_POINTER(std::int16_t index);  // kept; nothing depends on it
ZVR_EXPORT void SET_ABORT_FLAG(std::int16_t flag);       // no effect
ZVR_EXPORT void DISPLAY_CORRUPT_ERROR();

// --- Serial port layer ---------------------------------------------------------

// Opens, configures and empties the port; the port id or -1.
ZVR_EXPORT std::int16_t INITCOMMPORT(const port_settings_record* settings);
// Hands all count bytes to the driver: 1, or -1 (with a message box).
ZVR_EXPORT std::int16_t WRITESTRING(std::int16_t port, const port_settings_record* settings, const char* buffer,
                                    std::int32_t count);
// The same, one byte every 10 ms.
ZVR_EXPORT std::int16_t WRITESTRINGSPECIAL(std::int16_t port, const port_settings_record* settings,
                                           const char* buffer, std::int32_t count);
// One answer frame into buffer (256 bytes or more, zero-terminated), its
// length into *length: 1 a whole frame, -1 none (yet), -2 read error, -10 a
// started frame was not completed in time.
ZVR_EXPORT std::int16_t READSTRING(std::int16_t port, char* buffer, std::int16_t* length);
ZVR_EXPORT std::int16_t READSTRINGFAST(std::int16_t port, char* buffer, std::int16_t* length);
// Everything queued once at least expected bytes are: 1, or -1.
ZVR_EXPORT std::int16_t READPORTSPECIAL(std::int16_t port, std::int16_t expected, char* buffer,
                                        std::int16_t* length);

// --- Frames and send-and-wait --------------------------------------------------

// The check value of count bytes: added to their sum it gives 0 modulo 256.
ZVR_EXPORT std::int16_t CALCULATECHECKSUM(const char* buffer, std::int16_t count);

// frame_size counts the frame's terminating zero; answer holds 256 bytes or
// more. Results: 2 an answer is in the buffer, 5 time-out, 6 an ACK whose
// check digits fail, -1 the port failed; the expected-count routines return 1
// when nothing usable came back.
ZVR_EXPORT std::int16_t CMD_PROCESS(std::int16_t port, const port_settings_record* settings,
                                    std::uint16_t status_window, std::uint16_t status_id,
                                    std::int16_t* link_status, std::int16_t* link_lost, const char* frame,
                                    std::int16_t frame_size, char* answer, std::int16_t* answer_length);
ZVR_EXPORT std::int16_t CMD_PROCESS_LONG_WAIT(std::int16_t port, const port_settings_record* settings,
                                              std::uint16_t status_window, std::uint16_t status_id,
                                              std::int16_t* link_status, std::int16_t* link_lost,
                                              std::int32_t wait_ms, const char* frame, std::int16_t frame_size,
                                              char* answer, std::int16_t* answer_length);
ZVR_EXPORT std::int16_t CMD_PROCESS_SIGNAL_DATA(std::int16_t port, const port_settings_record* settings,
                                                std::uint16_t status_window, std::uint16_t status_id,
                                                std::int16_t* link_status, std::int16_t* link_lost,
                                                const char* frame, std::int16_t frame_size, char* answer,
                                                std::int16_t* answer_length);
ZVR_EXPORT std::int16_t CMD_PROCESS_ERROR_DATA(std::int16_t port, const port_settings_record* settings,
                                               std::uint16_t status_window, std::uint16_t status_id,
                                               std::int16_t* link_status, std::int16_t* link_lost,
                                               const char* frame, std::int16_t frame_size, std::int16_t expected,
                                               char* answer, std::int16_t* answer_length);
ZVR_EXPORT std::int16_t CMD_PROCESS_EXPECTED_BYTES(std::int16_t port, const port_settings_record* settings,
                                                   std::uint16_t status_window, std::uint16_t status_id,
                                                   std::int16_t* link_status, std::int16_t* link_lost,
                                                   std::int32_t* spin, const char* frame, std::int16_t frame_size,
                                                   std::int16_t expected, char* answer,
                                                   std::int16_t* answer_length);

// The device commands, by family.
#include "devlink/commands/instrument.h"
#include "devlink/commands/irregular.h"
#include "devlink/commands/regular.h"
#include "devlink/ui/warning.h"
// Instrument drawing into the caller's windows.
#include "devlink/draw/displays.h"
#include "devlink/draw/meters.h"
#include "devlink/draw/monitor.h"
