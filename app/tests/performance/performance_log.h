// The performance log "qc_HH_MM.err": a text file of the DCMs (and, on
// request, the error values) the performance data dialog collects, one line
// per footage change, under a column header that is repeated every 40 data
// lines. The texts are built here; the dialog decides when to write them.
#pragma once

#include <array>
#include <ctime>
#include <string>

#include "app/shell/records/records.h"
#include "platform/kernel/files/file_io.h"

// Which lines a log gets and how they look.
struct log_format {
    bool privileged = false;  // the privileged dialog: every error value, eight digits wide
    bool raw = false;         // non-privileged raw mode: a line at every footage change, with the values
    bool all_data = false;    // privileged: a line at every footage change, DCM or not
};

// One data line's figures.
struct log_figures {
    word feet = 0;
    word frames = 0;
    word p_dcm = 0;
    word s_dcm = 0;
    std::array<word, 4> first{};   // P track (s1..s4 in the raw log)
    std::array<word, 4> second{};  // S track (p1..p4 in the raw log)
};

inline constexpr int log_lines_per_header = 40;

// What the file holds: the header written when the log is opened, and the one
// repeated before the 41st data line since the last header.
std::string log_opening_header(const log_format& f);
std::string log_repeated_header(const log_format& f);
// Whether a footage change gets a line: always in raw and all-data mode,
// else only with a DCM on either track.
bool log_line_wanted(const log_format& f, const log_figures& figures);
std::string log_data_line(const log_format& f, const log_figures& figures);
// What is known of the film, written when the processor reports its title.
std::string log_film_block(word model, std::string_view title, word reel, std::string_view date);
// The marks put where the data start to come from the simulator (no
// processor answering), and where measured data come back.
std::string log_simulated_mark();
std::string log_measured_mark();

// "qc_HH_MM.err" of the PC's clock.
std::string log_file_name(const std::tm& now);

// The log of one dialog: its file, the name made at its first opening, the
// data lines since the last header, and whether the lines now going in are
// marked as simulated.
struct performance_log {
    win::HFILE file = win::HFILE_ERROR;
    std::string name;
    int lines = 0;
    bool simulated = false;
};

inline bool log_is_open(const performance_log& log) { return log.file != win::HFILE_ERROR; }

// Opens the log for writing at its end. The first opening in a dialog names
// it from the clock and creates it, unless a file of that name is already
// there (it is then continued, never emptied); later openings continue it.
// `created` says which. False when the file cannot be had (the log stays closed).
bool open_log(performance_log& log, const std::tm& now, bool& created);
void close_log(performance_log& log);
// Writes text at the end of the log. False when not all of it could be
// written; the log is closed then.
bool write_log(performance_log& log, const std::string& text);
// A data line, with the column header first when 40 lines have gone in since
// the last one and a mark first when the source of the data has changed.
bool write_log_line(performance_log& log, const log_format& f, const log_figures& figures, bool simulated);
