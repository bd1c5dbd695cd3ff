// Reading the setup timing file. Line 1 must hold exactly four bytes, none of
// them 0, before its LF: a shorter or longer line is treated as damaged rather
// than read past its end.
#include "app/shell/files/timing_file.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/shell/files/byte_checksum.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/records/defaults.h"
#include "app/shell/records/globals.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {

// Loads four timing values into g_system_setup at start-up, or the default times when the file
// gives none. read_timing_file fetches the bytes and settles the cases that yield no image.
// read_timing_image then checks the line against its stored check value before store_timing_bytes
// touches the setup, so no value from a damaged file gets there.
constexpr const char* timing_file_name = "ver200.bin";
constexpr std::size_t timing_byte_count = 4;
constexpr word fixed_acm_crossfade = 35;

constexpr const char* corrupt_text =
    "ver200.bin is corrupted.  System defaults will be used. "
    "Contact your sales representative for "
    "a new binary file. ";

bool valid_timing_line(std::string_view line) {
    return line.size() == timing_byte_count && line.find('\0') == std::string_view::npos;
}

// Line 2 (white space in front skipped) as a decimal number; false when it holds none.
bool stored_check(std::string_view rest, long& value) {
    // strtol needs a NUL-terminated string, which a view into the image is not. It stops at the
    // first character that is not a digit, so "517\r\n" gives 517.
    std::string line(rest);
    char* end = nullptr;
    value = std::strtol(line.c_str(), &end, 10);
    return end != line.c_str();
}

void store_timing_bytes(std::string_view line) {
    system_setup_record& setup = *g_system_setup;
    // Going through unsigned char keeps a byte of 200 at 200; where char is signed it would arrive
    // as -56.
    auto byte = [&](std::size_t i) { return static_cast<word>(static_cast<unsigned char>(line[i])); };
    setup.main_hold = byte(0);
    setup.da_hold = byte(1);
    setup.dcm_crossfade = byte(2);
    setup.acm_crossfade = fixed_acm_crossfade;
    setup.tbc_window = byte(3);
}

void read_timing_image(std::string_view image) {
    std::size_t lf = image.find('\n');
    std::string_view line = image.substr(0, lf);
    long stored = 0;
    bool good = lf != std::string_view::npos && valid_timing_line(line) &&
                stored_check(image.substr(lf + 1), stored) && stored == static_cast<long>(calculate_byte_checksum(line));
    if (good) {
        store_timing_bytes(line);
        return;
    }
    set_default_setup_times(*g_system_setup);
    win::message_box(win::get_focus(), corrupt_text, "Corrupted Binary File", win::MB_OK);
}

}  // namespace

word read_timing_file() {
    std::string image;
    switch (read_file_image(installed_file_path("VRAX", "VRAXPATH", timing_file_name), "Reading the Binary Settings file",
                            image)) {
    case file_image_result::no_buffer: return -1;
    case file_image_result::not_opened:
    // A refused file has already been reported by read_file_image, so no second box is shown.
    case file_image_result::refused: set_default_setup_times(*g_system_setup); return 1;
    case file_image_result::read: read_timing_image(image); return 1;
    }
    return 1;
}
