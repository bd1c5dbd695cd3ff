// A project file's text as both readers take it: the whole file in memory,
// line by line, and what its version line (line 13) says of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/shell/records/records.h"

inline constexpr int version_line_number = 13;

// The lines of a file image, each without its line feed and cut to the
// longest line a reader takes; nothing once the data has ended.
struct project_text_lines {
    std::string image;
    std::size_t position = 0;

    bool data_left() const { return position < image.size(); }
    std::optional<std::string_view> line();
    // Passes over lines up to and including this one (counted from 1 at the
    // start of the image) and returns it.
    std::optional<std::string_view> line_number(int number);
};

bool contains(std::string_view text, std::string_view part);

// What a version line says.
struct file_version {
    word model;            // the model of the file; the current one when the line names none
    float version = 0;     // the software version; 0 when the line names none
    int build = 0;         // the build number ("Build Number 2.056" is 2056); 0 when none
    bool names_model = false;  // the project name is the next line, not the version line itself
    bool older_vrax = false;   // a ZVR-K4200 (older VRAX) file without a build number
    bool wcn = false;          // a WCN-6200 file
};
file_version read_version_line(std::string_view line);
