// Whole-file input and output for the program's small files: where a file
// named in WIN.INI lives, reading all of it into a work buffer from global
// memory, and replacing a file so that a crash never leaves half of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/files/file_io.h"

// name in the directory WIN.INI's [section] key names, or in the current
// directory when the key is missing or says "NOT_INSTALLED".
std::string installed_file_path(const char* section, const char* key, const char* name);

// Reads length bytes of an open file into buffer; false when it ends first
// or a read fails.
bool read_all(win::HFILE file, char* buffer, long length);

enum class file_image_result { read, not_opened, refused, no_buffer };

// Reads the whole file at a DOS path: not_opened when there is no file. A
// file that is there but cannot be read (a directory, a named pipe, no
// permission) gives refused, and a work buffer that cannot be allocated
// no_buffer; in both cases the person is told (a box with caption).
file_image_result read_file_image(const std::string& dos_path, const char* caption, std::string& image);

// Whether something is at a DOS path, a file or not.
bool path_present(const std::string& dos_path);

// A replacement of the file at a host path, written beside it and renamed
// into place once all of it is on disk.
struct file_replacement {
    std::string host;
    std::string temporary;
    int descriptor = -1;
};

// Creates the new file beside the old one (mode: for a file that is not
// there yet, or always when keep_mode is false); nothing when it cannot.
// keep_mode is for the person's own files: one that is not a plain file they
// may read and write (read-only, unreadable, a directory or a pipe) is kept
// as it is and nothing is created.
std::optional<file_replacement> begin_file_replacement(const std::string& host, unsigned mode, bool keep_mode);
// Writes bytes, syncs and renames the new file over the old one; on any
// failure the new file is removed and the old one is left as it was.
bool finish_file_replacement(file_replacement& replacement, std::string_view bytes);
