// Reading and writing the settings file "zvr.ini".
//
// A value line is taken whole, from the start of the line up to its LF, so
// that an empty value or one that starts with a blank reads back exactly as it
// was written and sums as the writer summed it. Only the section headers may
// have white space in front of them, and the number lines blanks.
#include "app/shell/files/settings_file.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/shell/files/byte_checksum.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/records/defaults.h"
#include "app/shell/records/globals.h"
#include "devlink/devlink.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {

constexpr const char* settings_file_name = "zvr.ini";
constexpr std::string_view comm_header = "[COMM PORT]";
constexpr std::string_view old_colours_header = "[COLORS]";
constexpr std::string_view colours_header = "[COLORS-6]";
constexpr std::string_view k5400_token = "ZVR_54K";
constexpr std::string_view white_space = " \t\r\n\f\v";
constexpr int old_colour_count = 4;
constexpr int colour_count_6 = 6;

constexpr const char* corrupt_caption = "Reading the *.INI file";
constexpr const char* corrupt_text =
    "WARNING: the initialization (*.INI) file is corrupted. "
    "Communication settings will be reset to system "
    "defaults.  When connecting to the hardware, verify "
    "that the correct port and serial number is present. \n\n"
    "In addition, the original display colors may not appear. "
    "Use the CONFIG menu option to select new display colors.";

std::string settings_path() { return installed_file_path("ZVR", "ZVRPATH", settings_file_name); }

// ---- Reading --------------------------------------------------------------------------

// A number line as the writer prints it: blanks in front, then all of the
// rest a decimal number from low to high; false for anything else.
bool whole_number(std::string_view v, long long low, long long high, long long& out) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && error == std::errc() && end == v.data() + v.size() && out >= low && out <= high;
}

bool is_section_header(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }
bool is_colour_header(std::string_view line) { return line == colours_header || line == old_colours_header; }

// The file image from a position, with the running check total and whether a
// line read so far was damaged: a NUL in it (which adds nothing to the total
// but ends the value), or a number that is no number or wider than its field.
struct settings_cursor {
    std::string_view image;
    std::size_t position = 0;
    std::uint32_t total = 0;
    bool damaged = false;

    // The line from the position up to its LF; false when the file has ended.
    bool line(std::string_view& out) {
        if (position >= image.size()) return false;
        std::size_t end = image.find('\n', position);
        if (end == std::string_view::npos) end = image.size();
        out = image.substr(position, end - position);
        position = end + 1;
        return true;
    }
    bool header(std::string_view& out) {
        while (position < image.size() && white_space.find(image[position]) != std::string_view::npos) ++position;
        return line(out);
    }
    bool summed(std::string_view& out) {
        if (!line(out)) return false;
        total += calculate_byte_checksum(out);
        if (out.find('\0') != std::string_view::npos) damaged = true;
        return true;
    }
    template <std::size_t n>
    bool value(text<n>& field) {
        std::string_view v;
        if (!summed(v)) return false;
        set_text(field, v);
        return true;
    }
    // A flag: the lines after it depend on it, so a damaged one ends the reading.
    bool number(word& field) {
        std::string_view v;
        long long n = 0;
        if (!summed(v) || !whole_number(v, INT16_MIN, INT16_MAX, n)) {
            damaged = true;
            return false;
        }
        field = static_cast<word>(n);
        return true;
    }
    // A damaged colour keeps the colour it had; the lines after it still read.
    // A colour is its blue, green and red bytes: the program writes no other.
    bool colour(win::COLORREF& field) {
        std::string_view v;
        long long n = 0;
        if (!summed(v)) return false;
        if (whole_number(v, 0, 0xFFFFFF, n))
            field = static_cast<win::COLORREF>(n);
        else
            damaged = true;
        return true;
    }
    // Moves past the next colour section header; false when there is none.
    bool find_colour_header(std::string_view& out) {
        while (header(out))
            if (is_colour_header(out)) return true;
        return false;
    }
};

// Lines 3 to 11a into the comm settings record.
bool read_comm_lines(settings_cursor& c) {
    comm_settings_record& comm = *g_comm_settings;
    if (!(c.value(comm.port_name) && c.value(comm.baud) && c.value(comm.data_bits) && c.value(comm.stop_bits) &&
          c.value(comm.parity) && c.value(comm.serial_number) && c.number(comm.connection_mode)))
        return false;
    SET_CONNECTION_MODAL_FLAG(comm.connection_mode);
    if (!c.number(comm.flag_a) || (comm.flag_a && !c.value(comm.site_modem_number))) return false;
    return c.number(comm.flag_b) && (!comm.flag_b || c.value(comm.dial_up_program));
}

bool read_colours(settings_cursor& c, int first, int count) {
    for (int i = first; i < first + count; ++i)
        if (!c.colour(g_colours[i])) return false;
    return true;
}

// The colours after the header: whether all of them were there.
bool read_colour_section(settings_cursor& c, bool six) {
    bool complete = read_colours(c, colour_scroll_bar, six ? colour_count_6 : old_colour_count);
    g_colours[colour_scroll_bar_in_use] = g_colours[colour_scroll_bar];
    g_colours[colour_highlight_in_use] = g_colours[colour_highlight];
    if (six) {
        g_colours[colour_alert_in_use] = g_colours[colour_alert];
        g_colours[colour_warning_in_use] = g_colours[colour_warning];
    }
    separate_highlight_colour();
    return complete && read_colours(c, colour_custom_first, colour_custom_count);
}

// The stored total passes when it has every bit of the computed one set. It
// is the file's last line ("%ld", read as unsigned 32 bits): anything after
// it but white space means a line too many above it.
bool check_passes(settings_cursor& c) {
    std::string_view stored_line;
    long long stored = 0;
    if (!c.line(stored_line) || !whole_number(stored_line, INT32_MIN, UINT32_MAX, stored)) return false;
    if (c.position < c.image.size() &&
        c.image.substr(c.position).find_first_not_of(white_space) != std::string_view::npos)
        return false;
    auto stored_32 = static_cast<std::uint32_t>(stored);
    return (stored_32 & c.total) == c.total;
}

// Everything after "[COMM PORT]". The comm section must read as laid out and
// be followed by a section header; when it is not (a line too many or too
// few, a damaged flag, a NUL) the file is corrupted, and the colours are
// still taken from their own section. A section header other than the two
// colour headers ends the reading without a check.
void read_settings_body(std::string_view image, std::size_t position) {
    settings_cursor c{image, position};
    std::string_view header;
    if (!read_comm_lines(c) || c.damaged || !c.header(header) || !is_section_header(header)) {
        settings_cursor colours{image, position};
        if (colours.find_colour_header(header)) read_colour_section(colours, header == colours_header);
        settings_file_corrupt();
        return;
    }
    if (!is_colour_header(header)) return;
    if (!read_colour_section(c, header == colours_header) || c.damaged || !check_passes(c)) settings_file_corrupt();
}

void read_settings_image(std::string_view image) {
    settings_cursor c{image};
    std::string_view identity, header;
    c.line(identity);
    set_text(g_settings_identity_line, identity);
    if (text_view(g_settings_identity_line).find(k5400_token) != std::string_view::npos) g_model = model_k5400;
    if (!c.header(header) || header != comm_header) {
        set_default_comm_settings(*g_comm_settings);
        return;
    }
    read_settings_body(image, c.position);
}

// ---- Writing ---------------------------------------------------------------------------

struct settings_writer {
    std::string out;
    std::uint32_t total = 0;

    void plain(std::string_view line) {
        out += line;
        out += '\n';
    }
    void value(std::string_view line) {
        plain(line);
        total += calculate_byte_checksum(line);
    }
    void number(long n) { value(std::to_string(n)); }
};

std::string settings_file_text() {
    const comm_settings_record& comm = *g_comm_settings;
    settings_writer w;
    w.plain(text_view(g_settings_identity_line));
    w.plain(comm_header);
    for (std::string_view v : {text_view(comm.port_name), text_view(comm.baud), text_view(comm.data_bits),
                               text_view(comm.stop_bits), text_view(comm.parity), text_view(comm.serial_number)})
        w.value(v);
    w.number(comm.connection_mode);
    w.number(comm.flag_a);
    if (comm.flag_a) w.value(text_view(comm.site_modem_number));
    w.number(comm.flag_b);
    if (comm.flag_b) w.value(text_view(comm.dial_up_program));
    w.plain(colours_header);
    for (int i = colour_scroll_bar; i < colour_custom_first + colour_custom_count; ++i)
        w.value(std::to_string(static_cast<unsigned long>(g_colours[i])));
    w.out += std::to_string(static_cast<std::int32_t>(w.total));
    return w.out;
}

word save_failed() {
    win::message_box(win::get_focus(), "Not able to save communication configuration to disk",
                     "Save Port Communications", win::MB_ICONEXCLAMATION | win::MB_OK);
    return 0;
}

// ---- Repair ------------------------------------------------------------------------------

template <std::size_t n>
bool repair(text<n>& field, std::initializer_list<std::string_view> valid, std::string_view fallback) {
    for (std::string_view v : valid)
        if (text_view(field) == v) return false;
    set_text(field, fallback);
    return true;
}

}  // namespace

word read_settings_file() {
    std::string image;
    switch (read_file_image(settings_path(), "Reading the Initialization File", image)) {
    case file_image_result::no_buffer: return -1;
    case file_image_result::not_opened:
    case file_image_result::refused: set_default_comm_settings(*g_comm_settings); return 1;
    case file_image_result::read: read_settings_image(image); return 1;
    }
    return 1;
}

word save_settings_file() {
    auto host = win::dos_to_host(settings_path());
    auto replacement = host ? begin_file_replacement(*host, 0644, true) : std::nullopt;
    if (!replacement) return save_failed();
    g_comm_settings->connection_mode = 0;
    SET_CONNECTION_MODAL_FLAG(0);
    if (!finish_file_replacement(*replacement, settings_file_text())) return save_failed();
    return 1;
}

word settings_file_corrupt() {
    comm_settings_record& comm = *g_comm_settings;
    bool changed = repair(comm.port_name, {"COM1", "COM2", "COM3", "COM4"}, "COM1");
    changed = repair(comm.baud, {"9600"}, "9600") || changed;
    changed = repair(comm.stop_bits, {"1"}, "1") || changed;
    changed = repair(comm.data_bits, {"8"}, "8") || changed;
    changed = repair(comm.parity, {"EVEN"}, "EVEN") || changed;
    win::message_box(win::get_focus(), corrupt_text, corrupt_caption, win::MB_ICONEXCLAMATION | win::MB_OK);
    return changed ? 255 : 1;
}
