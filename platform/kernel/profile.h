// Profile strings: WIN.INI (C:\WINDOWS\WIN.INI) and named initialisation
// files, with the Windows 3.1 rules: section and key names match without
// regard to case, a missing key gives the default, a write replaces the value
// in place or adds the key at the end of its section (the section at the end
// of the file) and keeps every other line. Files keep DOS line ends (CR LF).
// A write goes to a new file beside the old one, which is then renamed into
// place, so a failed write leaves the old file whole; the result says so.
#pragma once

#include "platform/types.h"

namespace win {

// Copies the value (or the default, without its trailing blanks) into buffer,
// cut to size - 1 characters; returns the number of characters copied.
int get_profile_string(const char* app, const char* key, const char* def, char* buffer, int size);
// The value's leading decimal digits as a 16-bit UINT; 0 for a value that
// does not start with one (a negative one included); the default when the
// key is missing.
UINT get_profile_int(const char* app, const char* key, int def);
// A null key deletes the section, a null value deletes the key.
BOOL write_profile_string(const char* app, const char* key, const char* value);

// The same on a named file: a DOS path, or a bare name in the Windows
// directory (C:\WINDOWS).
int get_private_profile_string(const char* app, const char* key, const char* def, char* buffer, int size,
                               const char* file);
UINT get_private_profile_int(const char* app, const char* key, int def, const char* file);
BOOL write_private_profile_string(const char* app, const char* key, const char* value, const char* file);

}  // namespace win
