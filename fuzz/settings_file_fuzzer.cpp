// Fuzz target of the settings file: the input is zvr.ini, read as at
// start-up. Every read counts as a success (the program goes on with what it
// read or repaired): the colours must be colours, and after the repair and
// its warning the port texts must be the ones the repair keeps. The comm
// section's flags are whole words: zero or not is all that counts, and any
// word the file holds is written back as itself.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "app/shell/files/settings_file.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/records/globals.h"
#include "fuzz/field_ranges.h"
#include "fuzz/fuzz_platform.h"

namespace {

constexpr long largest_colour = 0xFFFFFF;  // a COLORREF's blue, green and red bytes

// 1 when the text is one of the values, as a row that must be 1.
template <std::size_t n>
fuzz::field_row one_of(const char* name, const text<n>& field, std::initializer_list<std::string_view> values) {
    long found = 0;
    for (std::string_view v : values) found |= text_view(field) == v;
    return {name, found, {1, 1}};
}

fuzz::field_table repaired_comm_rows(const comm_settings_record& comm) {
    return {one_of("port_name", comm.port_name, {"COM1", "COM2", "COM3", "COM4"}),
            one_of("baud", comm.baud, {"9600"}), one_of("data_bits", comm.data_bits, {"8"}),
            one_of("stop_bits", comm.stop_bits, {"1"}), one_of("parity", comm.parity, {"EVEN"})};
}

fuzz::field_table colour_rows() {
    fuzz::field_table t;
    for (int i = 0; i < colour_count; ++i)
        t.push_back({fuzz::nth("g_colours", i), static_cast<long>(g_colours[i]), {0, largest_colour}});
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_program program;
    fuzz::put_file("zvr.ini", data, size);
    int boxes_before = fuzz::boxes_shown();
    if (read_settings_file() == 1) {
        if (fuzz::boxes_shown() > boxes_before) fuzz::check_fields("comm settings (repaired)", repaired_comm_rows(*g_comm_settings));
        fuzz::check_fields("colours", colour_rows());
    }
    fuzz::remove_file("zvr.ini");  // the next start-up reads none
    return 0;
}
