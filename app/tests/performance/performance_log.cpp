// The performance log's texts and its file.
#include "app/tests/performance/performance_log.h"

#include <cstdint>

#include "app/tests/performance/formatted_text.h"

namespace {

// Builds the log's headers and lines from a format and one set of figures, and keeps the file they
// go to. open_log sets the write position and clears the line count and source flag;
// write_log_line then joins mark, header and data line into one text for write_log. A file handle
// of HFILE_ERROR is the closed state they share: a write that falls short sets it, and later
// writes return false until open_log succeeds again.
constexpr char plain_columns[] = "\n\n Footage     P DCM   S DCM\n\n";
constexpr char raw_columns[] = "\n\n  Footage     P DCM   S DCM         s1...s4                  p1...p4\n\n";
// One spelling of the mode line, at the log's opening and at every repeat.
constexpr char all_data_mode[] = "\n\n           All Error Data Collected from the ZVR-7100 is Reported\n";
constexpr char dcm_only_mode[] = "\n\n           Only DCM/ACM Data Reported\n";
constexpr char track_columns[] =
    " Footage     P DCM   S DCM                P-Track                                S-Track\n"
    "                              1st      2nd      6th      11th        1st      2nd      6th      11th\n\n";

constexpr word model_k7100 = 2;

std::string privileged_header(const log_format& f) {
    return std::string(f.all_data ? all_data_mode : dcm_only_mode) + track_columns;
}

// Error values are counts: shown as the 16-bit words they travel as.
unsigned count(word value) { return static_cast<std::uint16_t>(value); }

}  // namespace

std::string log_opening_header(const log_format& f) { return f.privileged ? privileged_header(f) : plain_columns; }

std::string log_repeated_header(const log_format& f) {
    if (f.privileged) return privileged_header(f);
    return f.raw ? raw_columns : plain_columns;
}

bool log_line_wanted(const log_format& f, const log_figures& d) {
    // Each kind of dialog heeds its own flag only: raw changes nothing in a privileged log,
    // all_data nothing in the others.
    bool always = f.privileged ? f.all_data : f.raw;
    return always || d.p_dcm != 0 || d.s_dcm != 0;
}

std::string log_data_line(const log_format& f, const log_figures& d) {
    const auto& a = d.first;
    const auto& b = d.second;
    // Foot 12, frame 4 starts the line as " 0012:04". Error values pass through count(), so one
    // holding -1 prints as 0065535, without a sign.
    if (f.privileged)
        return formatted(" %04d:%02d       %d       %d    %07u  %07u  %07u   %07u    %07u  %07u  %07u   %07u\n", d.feet,
                         d.frames, d.p_dcm, d.s_dcm, count(a[0]), count(a[1]), count(a[2]), count(a[3]), count(b[0]),
                         count(b[1]), count(b[2]), count(b[3]));
    if (f.raw)
        return formatted(" %04d:%02d       %d       %d  %05u %05u %05u %05u   %05u %05u %05u %05u\n", d.feet, d.frames,
                         d.p_dcm, d.s_dcm, count(a[0]), count(a[1]), count(a[2]), count(a[3]), count(b[0]),
                         count(b[1]), count(b[2]), count(b[3]));
    return formatted(" %04d:%02d       %d       %d\n", d.feet, d.frames, d.p_dcm, d.s_dcm);
}

std::string log_film_block(word model, std::string_view title, word reel, std::string_view date) {
    std::string block = model == model_k7100 ? "\n\n     ZVR Hardware: ZVR-K7100\n\n" : "\n\n     ZVR Hardware: ZVR-K5400\n\n";
    block += "\n\n  Film Title: " + std::string(title) + "\n";
    block += formatted("  Reel: %d\n", reel);
    block += "  Film Date: " + std::string(date) + "\n";
    // The block ends in column titles and so serves as a header itself; the polling loop sets the
    // line count to 0 after writing it.
    return block + plain_columns;
}

std::string log_simulated_mark() {
    return "\n ---- Simulated data from here on: no processor is answering ----\n";
}

std::string log_measured_mark() { return "\n ---- Measured data from here on ----\n"; }

std::string log_file_name(const std::tm& now) { return formatted("qc_%02d_%02d.err", now.tm_hour, now.tm_min); }

bool open_log(performance_log& log, const std::tm& now, bool& created) {
    // The name is made only while empty, so reopening at a later minute goes on with the same
    // file.
    if (log.name.empty()) log.name = log_file_name(now);
    // Mode 0 asks only whether the file exists. The answer must come first, because _lcreat would
    // empty a file already there.
    created = win::_access(log.name.c_str(), 0) != 0;
    log.file = created ? win::_lcreat(log.name.c_str(), win::ATTR_NORMAL) : win::_lopen(log.name.c_str(), win::OF_WRITE);
    if (log.file == win::HFILE_ERROR) return false;
    // _lopen leaves the position at the start; without this move to the end (origin 2) new text
    // would overwrite old lines.
    if (!created && win::_llseek(log.file, 0, 2) < 0) {
        close_log(log);
        return false;
    }
    log.lines = 0;
    log.simulated = false;
    return true;
}

void close_log(performance_log& log) {
    if (log.file != win::HFILE_ERROR) win::_lclose(log.file);
    log.file = win::HFILE_ERROR;
}

bool write_log(performance_log& log, const std::string& text) {
    if (!log_is_open(log)) return false;
    auto size = static_cast<unsigned>(text.size());
    if (win::_lwrite(log.file, text.data(), size) == static_cast<int>(size)) return true;
    close_log(log);
    return false;
}

bool write_log_line(performance_log& log, const log_format& f, const log_figures& figures, bool simulated) {
    std::string text;
    if (simulated != log.simulated) text += simulated ? log_simulated_mark() : log_measured_mark();
    log.simulated = simulated;
    // After 40 lines the count is 40, so the 41st gets the header and the count restarts at 1.
    // Marks are not counted.
    if (log.lines >= log_lines_per_header) {
        text += log_repeated_header(f);
        log.lines = 0;
    }
    ++log.lines;
    return write_log(log, text + log_data_line(f, figures));
}
