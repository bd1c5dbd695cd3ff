// Device commands: oscilloscope, analyser and training simulator commands.
//
// A waveform block carries 61 (time step, amplitude) pairs for each of two
// channels; they are appended to the caller's capture: two index words (the
// next free position of each channel, 0..2000), and a time-step and an
// amplitude array of 2 x 2000 words each (channel 1 from word 2000 on). An
// analyser frame carries two sets of 30 band levels, one byte each.
//
// Results: 3 done, 21 out of range, 17 not in service, 7 not available, -1 an
// answer of the wrong shape (nothing is stored then); 5, 6 and -1 from the
// send routine pass through with nothing stored. The simulator exports make
// no exchange and always give 3.
#pragma once

#include <cstdint>

#include "devlink/port/port_settings.h"
#include "platform/export.h"

// One waveform block into the capture, then each channel's frequency in Hz
// estimated from its last 60 samples into frequencies[0..1]. status gets the
// block's status byte (the processor's packet count).
ZVR_EXPORT std::int16_t SENSE_SIGNAL_DATA(std::int16_t channel, std::int16_t setting, std::int16_t* status,
                                          std::int16_t* index, std::int16_t* times, std::int16_t* amplitudes,
                                          float* frequencies, std::int16_t port,
                                          const port_settings_record* settings, std::uint16_t status_window,
                                          std::uint16_t status_id, std::int16_t* link_status,
                                          std::int16_t* link_lost);
// The same without the frequency estimate; frequencies is not used.
ZVR_EXPORT std::int16_t SENSE_RAW_SIGNAL_DATA(std::int16_t channel, std::int16_t setting, std::int16_t* status,
                                              std::int16_t* index, std::int16_t* times, std::int16_t* amplitudes,
                                              float* frequencies, std::int16_t port,
                                              const port_settings_record* settings, std::uint16_t status_window,
                                              std::uint16_t status_id, std::int16_t* link_status,
                                              std::int16_t* link_lost);
ZVR_EXPORT std::int16_t END_OSCOPE_MODE(std::int16_t channel, std::int16_t setting, std::int16_t port,
                                        const port_settings_record* settings, std::uint16_t status_window,
                                        std::uint16_t status_id, std::int16_t* link_status,
                                        std::int16_t* link_lost);

// The training simulator's waveform block, made without any exchange: type 0
// sine, 1 square, 2 sine with random spikes on channel 1, other: bursts that
// alternate between the channels. levels are the two channels' level words.
// A call with setting 0 starts the simulated signal again.
ZVR_EXPORT std::int16_t SENSE_SIMULATED_SIGNAL_DATA(std::int16_t type, std::int16_t channel, std::int16_t setting,
                                                    std::int16_t* status, std::int16_t* index, std::int16_t* times,
                                                    std::int16_t* amplitudes, std::int16_t* levels,
                                                    float* frequencies);

// One analyser frame into two arrays of 30 band levels.
ZVR_EXPORT std::int16_t SENSE_RTA(std::uint8_t* first, std::uint8_t* second, std::int16_t port,
                                  const port_settings_record* settings, std::uint16_t status_window,
                                  std::uint16_t status_id, std::int16_t* link_status, std::int16_t* link_lost);
ZVR_EXPORT std::int16_t END_RTA_MODE(std::int16_t port, const port_settings_record* settings,
                                     std::uint16_t status_window, std::uint16_t status_id,
                                     std::int16_t* link_status, std::int16_t* link_lost);

ZVR_EXPORT std::int16_t SENSE_NOMINAL_INPUT_LEVEL(std::int16_t input, std::int16_t channel, std::int16_t* level,
                                                  std::int16_t port, const port_settings_record* settings,
                                                  std::uint16_t status_window, std::uint16_t status_id,
                                                  std::int16_t* link_status, std::int16_t* link_lost);
// The training simulator's nominal level, made without any exchange.
ZVR_EXPORT std::int16_t SENSE_SIMULATED_NOMINAL_INPUT_LEVEL(std::int16_t input, std::int16_t channel,
                                                            std::int16_t setting, std::int16_t* level);
