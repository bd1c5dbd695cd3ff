// The channel strip's values: trim, filters, surround delay and the graphic
// equaliser of the selected channel, each sent when its gesture ends, and
// the channel's equaliser switch.
#pragma once

#include <string>

#include "app/shell/records/records.h"
#include "platform/types.h"

// The scroll state the main dialog hands to every scroll handler: each
// handler clears it and sets it to 1 when its message stored a value.
extern word g_scroll_state;

// Re-entry flags, one per send path: set while that path's processor command
// waits (the wait lets messages through), so that a second send does not start.
extern word g_trim_send_busy;
extern word g_filter_send_busy;
extern word g_geq_send_busy;
// The surround delay at the first message of a delay gesture, -1 between gestures.
extern word g_delay_drag_start;

// The value handlers main_hscroll calls with the message's code, its thumb
// position and its scroll bar: 1 when the gesture has ended (every high-pass
// message), else 0.
word trim_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state);
word highpass_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state);
word lowpass_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state);
word surround_delay_scroll(win::HWND hwnd, win::WPARAM code, int thumb, win::HWND control, word& state);
// WM_VSCROLL of the main dialog: 1 when the gesture has ended, else 0.
word geq_band_scroll(win::HWND hwnd, win::WPARAM code, win::LPARAM lParam, word& state);
// Sends the selected channel's trim as value, unless no port is open or a
// trim send (busy) is running.
void send_channel_trim(word value, word& busy);
// Command 336 and F12: 1 when the processor took the switch, 0 when it refused.
word toggle_channel_eq(win::HWND hwnd);

// The read-outs the selection and the values share.
// The trim bar's caption: "Channel Level Trim", on the Subwoofer "Analog
// Subwoofer Level Trim" (ZVR-K7100) or "Subwoofer Level Trim".
const char* trim_caption();
// "%5.1f dB" in 109 and "<trim caption>: <value>" in 103.
void show_trim_readout(win::HWND hwnd, word trim);
// "%4d ms" in 110 and "Surround Delay Trim: <value>" in 103.
void show_delay_readout(win::HWND hwnd, word delay);
// "High Pass Filter: <frequency>" in 334 and 103.
void show_hpf_readout(win::HWND hwnd, word index);
// The low-pass read-out of a channel's filter index: the Subwoofer's counts
// positions of sub_lpf_frequency_table (0..6), every other channel's indexes
// of lpf_frequency_table (1..7); "OFF" for an index outside its table.
std::string low_pass_text(word channel, word index);
// The band line of 103 for a band 0..27 and a gain in tenths of a dB.
std::string band_readout_text(word band, word gain);
// That line for the selected channel's own gain of the band.
void show_band_readout(win::HWND hwnd, word band);
