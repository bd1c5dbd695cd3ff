// Taking an earlier installation's entries out of AUTOEXEC.BAT on drive C:
// (its directory in PATH lines, the lines that name it), after a backup.
#pragma once
#include <string>

// The file's new text: the directory is taken out of PATH lines as a whole
// ';'-separated element, and other lines naming it as a whole are dropped,
// both without regard to case; empty lines and leading blanks go.
std::string rewrite_autoexec(const std::string& text, const std::string& directory);

// Backs up c:\autoexec.bat to c:\autoexec.qc and rewrites it (through a new
// file beside it, renamed into place) for the directory of ZVRPATH, else
// C:\ZVR; a missing or empty file, or a failed write, is reported and the
// old file stays.
void remove_autoexec_entries();
