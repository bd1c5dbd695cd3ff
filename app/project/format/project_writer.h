// The project file writer: a whole project file (header and body) or the
// body alone (the recovery snapshot), from the live records.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell/records/records.h"

constexpr word project_file_mode = 7;  // header and body
constexpr word project_body_mode = 8;  // the body alone

// The text a write puts in the file, every line ended with a line feed.
// Empty header fields are written as "No Project Name" and "N/A"; the header
// record keeps what it holds.
std::string project_data_text(word mode);

// Writes the file open at the project header's file handle, one write per
// line, and closes it; the handle field is -1 afterwards. False when a write
// or the close failed (the file is then short; the caller reports it).
bool write_project_data(word mode);

// Writes the file at a DOS path: the text goes into a new file beside it,
// every write checked, and the new file is renamed into place once all of it
// is on disk. False when anything failed: the old file is then left whole and
// nothing is shown (callers report). The header's file handle is not used.
bool write_project_file(const std::string& dos_path, word mode);
