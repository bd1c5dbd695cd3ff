// Row formatting of the comparison report.
#include "app/project/compare/report_rows.h"

#include <algorithm>

namespace {

// Builds the report's aligned lines by writing texts over a row of blanks and cutting the row
// right after the last value. format_two_columns keeps the label already in the line and centres
// its values, while format_fader_row starts afresh and aligns to the left. Both write through
// put_at, in an order that lets later texts cover earlier ones.
constexpr std::size_t row_width = 99;

std::string_view without_leading_blanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    // Without this test substr would get npos as its start and throw.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view without_blanks(std::string_view text) {
    text = without_leading_blanks(text);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Copies text into line from column on, the line growing where it must.
void put_at(std::string& line, std::size_t column, std::string_view text) {
    // The line must reach past the text first, as replace throws for a start beyond the end.
    // Replacing equal lengths keeps later columns in place.
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
}

// The column a value centred on column starts at (halving toward zero).
std::size_t centred_start(int column, std::string_view value) {
    // Five characters centred on 40 start at 38. The size is cast to int so that a long value
    // gives a negative start, which becomes 0, and does not wrap.
    return static_cast<std::size_t>(std::max(0, column - static_cast<int>(value.size()) / 2));
}

}  // namespace

void format_two_columns(std::string& line, std::string_view value1, int column1, std::string_view value2, int column2) {
    if (line.size() < row_width) line.resize(row_width, ' ');
    value1 = without_blanks(value1);
    put_at(line, centred_start(column1, value1), value1);
    value2 = without_leading_blanks(value2);
    // Trailing blanks of value2 count in its width: "ABC" with two blanks after it starts at 69
    // for column 71.
    std::size_t start = centred_start(column2, value2);
    put_at(line, start, value2);
    line.resize(start + value2.size());
    line += '\n';
}

void format_fallback_pair(word fallback1, std::string& text1, word fallback2, std::string& text2) {
    // The test comes before the addition, so no_fallback never shows as a number.
    auto text = [](word fallback) { return fallback == no_fallback ? std::string("-") : std::to_string(fallback + 1); };
    text1 = text(fallback1);
    text2 = text(fallback2);
}

void format_fader_row(std::string& line, std::string_view text1, int column1, int width1, std::string_view text2,
                      int column2, int width2, int marker_column, std::string_view marker) {
    // assign discards the previous row, so callers can reuse one string.
    line.assign(row_width, ' ');
    put_at(line, static_cast<std::size_t>(marker_column), marker);
    put_at(line, static_cast<std::size_t>(column1), text1.substr(0, static_cast<std::size_t>(width1)));
    text2 = text2.substr(0, static_cast<std::size_t>(width2));
    put_at(line, static_cast<std::size_t>(column2), text2);
    line.resize(static_cast<std::size_t>(column2) + text2.size());
    line += '\n';
}
