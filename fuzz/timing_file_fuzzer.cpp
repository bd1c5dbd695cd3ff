// Fuzz target of the setup timing file: the input is ver200.bin, read as at
// start-up. After the read (the file's bytes or the defaults) each setup
// time is one a raw byte of line 1 can give, 1..255, and the ACM crossfade
// is its fixed 35.
#include <cstddef>
#include <cstdint>

#include "app/shell/files/timing_file.h"
#include "app/shell/records/globals.h"
#include "fuzz/field_ranges.h"
#include "fuzz/fuzz_platform.h"

namespace {

fuzz::field_table setup_time_rows(const system_setup_record& s) {
    constexpr fuzz::range byte_time{1, 255};
    return {{"main_hold", s.main_hold, byte_time},
            {"da_hold", s.da_hold, byte_time},
            {"dcm_crossfade", s.dcm_crossfade, byte_time},
            {"acm_crossfade", s.acm_crossfade, {35, 35}},
            {"tbc_window", s.tbc_window, byte_time}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_program program;
    fuzz::put_file("ver200.bin", data, size);
    if (read_timing_file() == 1) fuzz::check_fields("system setup", setup_time_rows(*g_system_setup));
    fuzz::remove_file("ver200.bin");  // the next start-up reads none
    return 0;
}
