// DOS find-first/find-next over a directory on a DOS path, with DOS wildcards
// ("*", "?", "*.zvr"; "*.*" also matches names without a dot), attributes,
// sizes and the DOS date and time words.
//
// Entries come in name order, without regard to case. Each call lists the
// directory afresh and continues after the last name returned, so a search
// needs no closing and survives the program deleting what it found.
// Host names starting with "." are hidden; a file without write permission is
// read-only. "." and ".." are not reported.
#pragma once

#include "platform/types.h"

namespace win {

constexpr unsigned _A_NORMAL = 0x00, _A_RDONLY = 0x01, _A_HIDDEN = 0x02, _A_SYSTEM = 0x04, _A_VOLID = 0x08,
                   _A_SUBDIR = 0x10, _A_ARCH = 0x20;

// Shaped like the DOS run-time's find_t, with room for host names (up to 255
// bytes) and the search's own state in place of DOS's reserved bytes.
struct find_t {
    BYTE attrib = 0;
    WORD wr_time = 0;  // hours << 11 | minutes << 5 | seconds / 2
    WORD wr_date = 0;  // (year - 1980) << 9 | month << 5 | day
    DWORD size = 0;
    char name[256] = {};

    // The search: host directory, pattern and attributes asked for.
    char search_dir[4096] = {};
    char search_pattern[256] = {};
    unsigned search_attrib = 0;
};

// 0 when an entry was found; 2 (file not found) or 18 (no more files) with
// errno set to ENOENT otherwise. Normal and read-only files always match;
// hidden, system and directory entries only when attrib asks for them.
unsigned _dos_findfirst(const char* path, unsigned attrib, find_t* result);
unsigned _dos_findnext(find_t* result);

}  // namespace win

namespace win::detail {

// Whether a name matches a DOS wildcard pattern, without regard to case.
// A pattern with a dot matches the name's part before its last dot and the
// extension after it separately, so "*.*" and "name.*" match names without a
// dot and "*." matches only those; a pattern without a dot is matched against
// the whole name, so "*" matches every name. "*" is any run of characters,
// "?" one character, or none at the end of a part ("FILE?.TXT" matches
// "FILE.TXT").
bool dos_wildcard_match(const char* pattern, const char* name);

}  // namespace win::detail
