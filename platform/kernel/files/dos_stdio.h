// C stdio files on DOS paths. In text mode (no "b" in the mode) the stream
// reads and writes DOS text as the DOS run-time did: LF is written as CR LF,
// the CR of CR LF is dropped on reading, and a Ctrl-Z ends the text. So files
// keep the DOS format on disk while the program sees plain "\n" lines.
// "b" gives the bytes as they are.
#pragma once

#include <cstdio>

namespace win {

// A real FILE* for fgets, fprintf, fscanf, feof and fclose; nullptr (errno
// set) when the path is refused or the file cannot be opened. In text mode,
// fseek to the start or the end works; other positions count the file's bytes.
std::FILE* dos_fopen(const char* path, const char* mode);

}  // namespace win
