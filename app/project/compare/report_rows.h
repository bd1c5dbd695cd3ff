// The aligned rows of the comparison report: a label with two values centred
// on two columns, the fallback texts of a preset, and the fixed-column rows of
// the fader automation listing. Columns count from 0.
#pragma once

#include <string>
#include <string_view>

#include "app/shell/records/records.h"

// Completes a row whose label is already in line: value1 without its blanks
// centred on column1, value2 without its leading blanks centred on column2,
// the line ended right after it with "\n".
void format_two_columns(std::string& line, std::string_view value1, int column1, std::string_view value2, int column2);

// The two fallback texts: "-" for no fallback, else the preset number from 1.
void format_fallback_pair(word fallback1, std::string& text1, word fallback2, std::string& text2);

// One row of 99 blanks with the marker at marker_column, at most width1
// characters of text1 at column1 and at most width2 of text2 at column2, the
// line ended after text2 with "\n".
void format_fader_row(std::string& line, std::string_view text1, int column1, int width1, std::string_view text2,
                      int column2, int width2, int marker_column, std::string_view marker);
