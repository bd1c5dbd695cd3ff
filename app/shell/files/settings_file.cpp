// Reading and writing the settings file "zvr.ini".
//
// A value line is taken whole, from the start of the line up to its LF, so
// that an empty value or one that starts with a blank reads back exactly as it
// was written and sums as the writer summed it. Only the two section headers
// may have white space in front of them.
#include "app/shell/files/settings_file.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/shell/files/byte_checksum.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/records/defaults.h"
#include "app/shell/records/globals.h"
#include "devlink/devlink.h"
#include "platform/kernel/dos_path.h"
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

// The file image from a position, with the running check total.
struct settings_cursor {
    std::string_view image;
    std::size_t position = 0;
    std::uint32_t total = 0;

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
        return true;
    }
    template <std::size_t n>
    bool value(text<n>& field) {
        std::string_view v;
        if (!summed(v)) return false;
        set_text(field, v);
        return true;
    }
    bool number(word& field) {
        std::string_view v;
        if (!summed(v)) return false;
        field = static_cast<word>(std::strtol(std::string(v).c_str(), nullptr, 10));
        return true;
    }
    bool colour(win::COLORREF& field) {
        std::string_view v;
        if (!summed(v)) return false;
        field = static_cast<win::COLORREF>(std::strtoul(std::string(v).c_str(), nullptr, 10));
        return true;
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

// The stored total passes when it has every bit of the computed one set.
bool check_passes(settings_cursor& c) {
    std::string_view stored_line;
    if (!c.line(stored_line)) return false;
    unsigned long long stored = std::strtoull(std::string(stored_line).c_str(), nullptr, 10);
    auto stored_32 = static_cast<std::uint32_t>(stored > 0xFFFFFFFFull ? 0xFFFFFFFFull : stored);
    return (stored_32 & c.total) == c.total;
}

// Everything after "[COMM PORT]". A file that ends early counts as corrupted;
// a section header other than the two colour headers ends the reading
// without a check.
void read_settings_body(std::string_view image, std::size_t position) {
    settings_cursor c{image, position};
    std::string_view header;
    if (!read_comm_lines(c) || !c.header(header)) {
        settings_file_corrupt();
        return;
    }
    if (header != colours_header && header != old_colours_header) return;
    if (!read_colour_section(c, header == colours_header) || !check_passes(c)) settings_file_corrupt();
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
    case file_image_result::not_opened: set_default_comm_settings(*g_comm_settings); return 1;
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
