// The working state of an open performance data dialog, made at its opening
// and freed when it ends, and the pieces of the dialog that share it: the
// polling loop, the training simulator, the meters and lamps.
#pragma once

#include <array>
#include <vector>

#include "app/shell/records/records.h"
#include "app/tests/performance/performance_log.h"
#include "platform/types.h"

inline constexpr int meter_colour_count = 11;
inline constexpr int lamp_count = 6;
inline constexpr word error_value_on = 11136;  // a simulated error value that is present

struct performance_record {
    bool privileged = false;  // LINEAR_ERROR_DIALOG
    bool has_lamps = false;   // NON_PRIV_LINEAR_ERROR_DIALOG_54K
    word polling = 0;         // the loop goes on while set
    bool loop_running = false;  // the loop of command 102 is under way: the dialog cannot end
    bool simulating = false;    // the last pass made its data up
    bool waiting = false;       // a pass is waiting for the processor
    std::vector<int> requests;  // buttons pressed meanwhile, served after the pass
    word previous_reel = 0, previous_feet = 0, previous_frames = 0;
    word changed = 0;  // footage has moved since polling started: the meters show levels
    word p_count = 0, s_count = 0;
    std::array<word, 4> first{};   // P-track error values (s1..s4 in the raw log)
    std::array<word, 4> second{};  // S-track error values (p1..p4 in the raw log)
    std::array<win::COLORREF, meter_colour_count> colours{};
    win::DWORD last_status = 0, last_film_data = 0, last_step = 0, last_meter = 0;
    word frame_counter = 0;
    std::array<bool, 2> burst{};  // by track
    std::array<win::DWORD, 2> burst_start{};
    performance_log log;
    log_format format;
    std::array<word, lamp_count> lamps{};  // non-zero: lit
    std::array<word, 2> lamp_state{};      // by track: 0 green, 1 yellow, 2 red
    std::array<win::HBRUSH, 4> brushes{};  // the lamps' green, yellow and red, and dark
};

// One pass of the simulator for both tracks, when its time has come: error
// values and DCM flags, and the film moved on by four frames. True when it ran.
bool run_simulator_step(performance_record& r, system_info_record& info, win::DWORD now);

// The meters and the panel's figures, drawn by the library from the record.
void draw_error_meters(win::HWND dialog, const performance_record& r);
// ZVR-K5400: the lamps of both tracks from the error values just read.
void set_track_lamps(win::HWND dialog, performance_record& r);
// The lamps' colours for WM_CTLCOLOR; FALSE for any other control.
win::BOOL lamp_colours(const performance_record& r, win::HDC hdc, win::HWND control);
void make_lamp_brushes(performance_record& r);
void delete_lamp_brushes(performance_record& r);

// Command 102: polls until the polling flag is cleared; `serve` runs the
// buttons pressed while a pass waited for the processor.
void run_poll_loop(win::HWND dialog, performance_record& r, void (*serve)(win::HWND, performance_record&, int));

// Button 112: opens the log (writing its opening header) or closes it.
void toggle_error_file(win::HWND dialog, performance_record& r);
// Writes to the log; when that fails the person is told and the log shows
// as closed.
void write_error_file(win::HWND dialog, performance_record& r, const std::string& text);
void write_error_file_line(win::HWND dialog, performance_record& r, const log_figures& figures);
