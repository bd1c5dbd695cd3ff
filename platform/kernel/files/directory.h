// The DOS run-time's directory calls on DOS paths: the current drive, the
// current directory of each drive, making and removing directories, and the
// start-up step that puts a program in the directory it starts in.
// Results are DOS-style: 0 on success, -1 on failure (with errno set).
#pragma once

#include <string>

#include "platform/types.h"

namespace win {

// "C:\ZVR" (the current drive and its directory), or nullptr when it does
// not fit in size bytes.
char* _getcwd(char* buffer, int size);
// Changes the current directory of the path's drive (not the current drive).
int _chdir(const char* path);
int _getdrive();           // 1 = A
int _chdrive(int drive);   // 1 = A; fails for a drive that is not mapped
// The current directory of a drive (0 = the current one, 1 = A) without the
// drive and the leading backslash ("ZVR", "" at the root).
int getcurdir(int drive, char* buffer, int size);
int _mkdir(const char* path);  // one level; the parent must exist
int _rmdir(const char* path);  // empty directories only; not a root or a current directory

// What starting a program does before its first line runs (a Program
// Manager item's working directory, or the folder a program was run from):
// creates C:\ and C:\WINDOWS as needed, then makes the directory the current
// drive and directory and the program's start-up directory. Each program
// says which directory that is; the layer knows no program's own settings.
// When the directory does not exist, C:\ becomes both and the result is FALSE.
BOOL set_start_directory(const char* dos_path);
// The program's start-up directory as a full DOS path ("C:\ZVR"); "C:\"
// until a start-up directory is set.
std::string start_directory();

}  // namespace win

namespace win::detail {

// Creates C:\ and C:\WINDOWS when they are missing (WIN.INI lives there).
void make_windows_directory();

}  // namespace win::detail
