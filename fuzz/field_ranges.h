// The check every fuzz target makes after a read that reports success: each
// loaded field against what its file column or frame field can hold and
// what the program accepts. A record's fields are given as one table of
// rows; a row outside its range ends the process with its name and value,
// which libFuzzer reports as a finding with the input that caused it.
#pragma once

#include <string>
#include <vector>

namespace fuzz {

struct range {
    long low;
    long high;
};

// What a decimal column of this many characters holds as a 16-bit word: the
// writer prints it in that width and the reader takes it back as itself.
range columns(int width);

// The whole 16-bit word: any value is a valid one.
inline constexpr range any_word{-32768, 32767};

struct field_row {
    std::string name;
    long value;
    range allowed;
};
using field_table = std::vector<field_row>;

// Aborts on the first row outside its range, naming the record and the row.
void check_fields(const char* record, const field_table& rows);

// name[index], for the rows of arrays and tables.
std::string nth(const char* name, int index);

}  // namespace fuzz
