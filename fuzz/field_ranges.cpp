// Checking loaded fields against their ranges.
#include "fuzz/field_ranges.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

range columns(int width) {
    long power = 1;
    for (int i = 1; i < width; ++i) power *= 10;
    // One column holds no minus sign; the blank or zero padding adds none.
    return {-(power - 1), std::min(power * 10 - 1, any_word.high)};
}

void check_fields(const char* record, const field_table& rows) {
    for (const field_row& row : rows) {
        if (row.value >= row.allowed.low && row.value <= row.allowed.high) continue;
        std::fprintf(stderr, "fuzz: %s: %s = %ld, outside %ld..%ld after a read that reported success\n", record,
                     row.name.c_str(), row.value, row.allowed.low, row.allowed.high);
        std::abort();
    }
}

std::string nth(const char* name, int index) { return std::string(name) + "[" + std::to_string(index) + "]"; }

}  // namespace fuzz
