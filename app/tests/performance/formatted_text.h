// A printf-style text of up to 159 characters, for the lines these dialogs
// show and log.
#pragma once

#include <cstdio>
#include <string>

template <class... Args>
std::string formatted(const char* format, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
