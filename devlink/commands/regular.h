// Device commands: the regular family. Each export builds its command's
// frame, sends it with CMD_PROCESS, checks that the answer acknowledges that
// very command and converts its data into the caller's variables.
//
// A command's own values come first (16-bit values, or pointers to 16-bit
// result words, bytes or texts), the connection context last. Results: 3 a
// write accepted (and some reads), 2 a read answered, 21 refused as out of
// range, 17 not in service, 7 not available (9 for the monitor and
// change-over commands), -1 an answer of the wrong shape; 5, 6 and -1 of the
// send routine (1 of CMD_PROCESS_ERROR_DATA) are passed on with nothing
// written.
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"

#define ZVR_REGULAR_CONTEXT \
    std::int16_t port, const port_settings_record* settings, std::uint16_t status_window, std::uint16_t status_id, \
        std::int16_t* link_status, std::int16_t* link_lost

// Master group '@'.
ZVR_EXPORT std::int16_t SENSE_MASTER_GAIN(std::int16_t* gain, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MASTER_GAIN(std::int16_t gain, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_MASTER_LIP(std::int16_t* lip, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MASTER_LIP(std::int16_t* lip, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_MASTER_MUTE(std::int16_t* mute, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MASTER_MUTE(std::int16_t mute, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_HEADPHONE_POSITION(std::int16_t* position, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_HEADPHONE_POSITION(std::int16_t position, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_TEST_MODE(std::int16_t* mode, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_TEST_MODE(std::int16_t mode, ZVR_REGULAR_CONTEXT);

// Output group 0x8A: output level, slit-loss equaliser, microphones, PEC, A-chain, subwoofer offset.
ZVR_EXPORT std::int16_t SENSE_MASTER_OUTPUT_LEVEL(std::int16_t* level, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MASTER_OUTPUT_LEVEL(std::int16_t level, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_SLIT_LOSS_EQ(std::int16_t projector, std::int16_t side, std::int16_t* value,
                                           ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_SLIT_LOSS_EQ(std::int16_t projector, std::int16_t side, std::int16_t value,
                                         ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_MICROPHONE_INPUT(std::int16_t microphone, std::int16_t* mode, std::int16_t* phantom,
                                               ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MICROPHONE_INPUT(std::int16_t microphone, std::int16_t mode, std::int16_t phantom,
                                             ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_PEC_INPUT(std::int16_t* input, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_PEC_INPUT(std::int16_t input, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_ACHAIN_CURRENT_SELF_TEST(std::int16_t* test, std::int16_t* second, ZVR_REGULAR_CONTEXT);
// The A-chain self-test of test_code (0 level, 1 phase, 2 cross-talk, 4 slit-loss) on projector 0 or 1.
ZVR_EXPORT std::int16_t SET_ACHAIN_CURRENT_SELF_TEST(std::int16_t projector, std::int16_t test_code, std::int16_t unused,
                                                     ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_VRAX_SUB_WOOFER_OFFSET(std::int16_t* offset, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_VRAX_SUB_WOOFER_OFFSET(std::int16_t offset, ZVR_REGULAR_CONTEXT);

// Channel group 'A', equaliser 'C', monitor 'D', oscillator 'F', meter 'G'. The channel delay's
// index is the channel on the ZVR-K7100 below firmware 2.40, else the preset.
ZVR_EXPORT std::int16_t SENSE_CHANNEL_MUTE(std::int16_t channel, std::int16_t* mute, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_CHANNEL_MUTE(std::int16_t channel, std::int16_t mute, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_CHANNEL_DELAY(std::int16_t channel, std::int16_t preset, std::int16_t* delay,
                                            ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_CHANNEL_DELAY(std::int16_t channel, std::int16_t preset, std::int16_t delay,
                                          ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_GEQ_SWITCH(std::int16_t channel, std::int16_t* on, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_GEQ_SWITCH(std::int16_t channel, std::int16_t on, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_MONITOR_CONTROL(std::int16_t* first, std::int16_t* second, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MONITOR_CONTROL(std::int16_t first, std::int16_t second, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_HEADPHONE_MONITOR_CONFIGURATION(std::int16_t* routes, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_HEADPHONE_MONITOR_CONFIGURATION(std::int16_t* routes, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_OSCILLATOR_CONTROL(std::int16_t* signal, std::int16_t* level, std::int16_t* routing,
                                                 ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_OSCILLATOR_CONTROL(std::int16_t routing, std::int16_t signal, std::int16_t level,
                                               ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_METER_DISPLAY(std::int16_t* display, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_METER_DISPLAY(std::int16_t display, ZVR_REGULAR_CONTEXT);

// Set-up groups '#', '$', '!', B-chain 0x8B, speaker 0x8D, preset 0x8E and the single-value groups
// 0x91 to 0x99. Texts: time 6 characters and a zero, date 10 and a zero, passwords 4 and a zero.
ZVR_EXPORT std::int16_t SENSE_CHANGE_OVER_TRIGGER(std::int16_t* delays, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_CHANGE_OVER_TRIGGER(std::int16_t* delays, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_CALENDER(char* time, char* date, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_CALENDER(const char* time, const char* date, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_LOCK(ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_BCHAIN_SELF_TEST_TOLERANCE(std::int16_t* tolerance, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_BCHAIN_SELF_TEST_TOLERANCE(std::int16_t tolerance, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t START_BCHAIN_THEATER_DIAGNOSTICS(std::int16_t first, std::int16_t second, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_BCHAIN_SELF_TEST_INTERNAL_FOOTPRINT(std::int16_t value, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_BCHAIN_SELF_TEST_FOOTPRINT(std::int16_t first, std::int16_t second,
                                                         std::uint8_t* first_byte, std::uint8_t* second_byte,
                                                         ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_BCHAIN_SELF_TEST_FOOTPRINT(std::int16_t index, std::int16_t first_byte,
                                                       std::int16_t second_byte, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_HARD_BYPASS_ON_OFF(std::int16_t* state, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_HARD_BYPASS_ON_OFF(std::int16_t state, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_MICROPHONE_SPEAKER_CONFIG(std::int16_t* configuration, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_MICROPHONE_SPEAKER_CONFIG(std::int16_t configuration, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_CURRENT_PRESET(std::int16_t* preset, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_CURRENT_PRESET(std::int16_t preset, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_VRAX_FADER_AUTOMATION_OPERATION(std::int16_t* operation, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_VRAX_FADER_AUTOMATION_OPERATION(std::int16_t operation, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t ENABLE_VRAX_FADER_AUTOMATION(std::int16_t flag, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t ENABLE_REMOTE_FADER_CONTROL(std::int16_t flag, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t ENABLE_RT_60_CONTROL(std::int16_t flag, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_WAKE_UP_MODE(std::int16_t* mode, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_WAKE_UP_MODE(std::int16_t mode, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_AUTOMATION_DELAY(std::int16_t* delay, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_AUTOMATION_DELAY(std::int16_t delay, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_NON_SYNC_FADE_IN_OUT(std::int16_t* fade, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_NON_SYNC_FADE_IN_OUT(std::int16_t fade, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_PASSWORDS(char* first, char* second, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_PASSWORDS(const char* first, const char* second, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_REMOTE_FADER_ON_OFF(std::int16_t* state, ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SET_REMOTE_FADER_ON_OFF(std::int16_t state, ZVR_REGULAR_CONTEXT);

// Performance (error) data: P1 to P3 reel, feet and frames, then flags and error counters;
// SENSE_EXTENDED_ERROR_DATA's P6 and P7 point to four words each.
ZVR_EXPORT std::int16_t SENSE_LINEAR_ERROR_DATA(std::int16_t* p1, std::int16_t* p2, std::int16_t* p3, std::int16_t* p4,
                                                std::int16_t* p5, std::int16_t* p6, std::int16_t* p7, std::int16_t* p8,
                                                std::int16_t* p9, std::int16_t* p10, std::int16_t* p11,
                                                std::int16_t* p12, std::int16_t* p13, std::int16_t* p14,
                                                ZVR_REGULAR_CONTEXT);
ZVR_EXPORT std::int16_t SENSE_EXTENDED_ERROR_DATA(std::int16_t* p1, std::int16_t* p2, std::int16_t* p3,
                                                  std::int16_t* p4, std::int16_t* p5, std::int16_t* p6,
                                                  std::int16_t* p7, ZVR_REGULAR_CONTEXT);

#undef ZVR_REGULAR_CONTEXT
