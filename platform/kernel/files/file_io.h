// File calls on DOS paths with the Win16 results: the _lopen family (a file
// handle or HFILE_ERROR), and the DOS run-time's _access, remove and rename
// (0 or -1, with errno set).
//
// A handle is only ever one this family opened: a call on any other value,
// a closed handle included, fails without touching the host descriptor of
// that number, so a stale handle cannot close the serial port.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/types.h"

namespace win {

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

// _lopen modes; the sharing bits are accepted and have no effect.
constexpr int OF_READ = 0x0000, OF_WRITE = 0x0001, OF_READWRITE = 0x0002;
constexpr int OF_SHARE_COMPAT = 0x0000, OF_SHARE_EXCLUSIVE = 0x0010, OF_SHARE_DENY_WRITE = 0x0020,
              OF_SHARE_DENY_READ = 0x0030, OF_SHARE_DENY_NONE = 0x0040;

// _lcreat attributes: 1 makes the new file read-only (this handle may still
// write it); hidden and system have no meaning on the host and are ignored.
constexpr int ATTR_NORMAL = 0, ATTR_READONLY = 1;

HFILE _lopen(const char* path, int mode);
// Creates the file or truncates it; the handle reads and writes.
HFILE _lcreat(const char* path, int attribute);
// Bytes read (0 at the end), or HFILE_ERROR.
int _lread(HFILE file, void* buffer, unsigned count);
// Bytes written (fewer when the disk is full), or HFILE_ERROR. A count of 0
// cuts the file at the current position, as DOS did.
int _lwrite(HFILE file, const void* buffer, unsigned count);
// Origin 0 from the start, 1 from here, 2 from the end; the new position.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);  // 0 or HFILE_ERROR

// _access modes: 0 exists, 2 writable, 4 readable, 6 both. Directories exist too.
int _access(const char* path, int mode);
int remove(const char* path);                            // files only
int rename(const char* old_path, const char* new_path);  // same drive; never over an existing name

namespace detail {
// A host descriptor for a plain file, opened with open(2)'s flags; -1 with
// errno EACCES for a directory, a named pipe or a device, as DOS opens none
// of them as a file.
int open_regular_file(const std::string& host, int flags, mode_t mode);
}  // namespace detail

}  // namespace win
