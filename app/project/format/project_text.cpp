// Taking a project file's image line by line, and reading its version line.
#include "app/project/format/project_text.h"

#include <algorithm>
#include <charconv>

#include "app/project/format/project_format.h"
#include "app/shell/records/globals.h"

namespace {

constexpr std::size_t longest_line = 300;
constexpr std::size_t zvr_version_column = 43;   // the text after "Build Number "
constexpr std::size_t vrax_version_column = 32;  // the version word of older VRAX files
constexpr std::size_t vrax_version_length = 4;

// The file's number at a column as scanf's "%f" takes it; 0 when none.
float version_at(std::string_view line, std::size_t column, std::size_t length = std::string_view::npos) {
    if (column > line.size()) return 0;
    std::string_view text = line.substr(column - 1, length);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The build number in a version text: its digits with the first '.' taken out.
int build_of(std::string_view version_text) {
    std::string digits(version_text);
    if (auto dot = digits.find('.'); dot != std::string::npos) digits.erase(dot, 1);
    word build = 0;
    std::size_t pos = 0;
    scan_number(digits, pos, 0, build);
    return build;
}

}  // namespace

std::optional<std::string_view> project_text_lines::line() {
    if (!data_left()) return std::nullopt;
    std::size_t end = image.find('\n', position);
    if (end == std::string::npos) end = image.size();
    std::string_view text = std::string_view(image).substr(position, std::min(end - position, longest_line));
    position = end + 1;
    return text;
}

std::optional<std::string_view> project_text_lines::line_number(int number) {
    position = 0;
    for (int i = 1; i < number; ++i) line();
    return line();
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

file_version read_version_line(std::string_view line) {
    file_version v{g_model};
    v.wcn = contains(line, "(WCN)");
    // This program's own ZVR-K4200 files carry a build number; older VRAX files do not.
    bool own_vrax_file = !v.wcn && contains(line, vrax_version_text) && contains(line, build_number_text);
    v.older_vrax = !v.wcn && !own_vrax_file && contains(line, "VRAX software version:");
    v.names_model =
        contains(line, vrax_version_text) || contains(line, k7100_version_text) || contains(line, k5400_version_text);
    if (!v.names_model) return v;
    if (contains(line, k7100_version_text) || contains(line, k5400_version_text)) {
        v.model = contains(line, k7100_version_text) ? model_k7100 : model_k5400;
        v.version = version_at(line, zvr_version_column);
        v.build = build_of(line.substr(std::min(line.size(), zvr_version_column - 1)));
    } else if (own_vrax_file) {
        std::size_t after = line.find(build_number_text) + std::string_view(build_number_text).size();
        v.model = model_k4200;
        v.version = version_at(line, after + 1);
        v.build = build_of(line.substr(after));
    } else {
        v.version = version_at(line, vrax_version_column, vrax_version_length);
    }
    return v;
}
