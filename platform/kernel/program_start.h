// Starting programs, as WinExec did. The only program the system starts is
// Notepad on a text file: "notepad.exe <file>" (any case, with or without a
// path) opens the person's text viewer on the host file the DOS path names.
// The viewer is the program named by ZVR_TEXT_VIEWER (its words split into
// arguments, no shell involved), else xdg-open; the file is one argument.
// It is never waited for, and is reaped when it ends. Each start is journaled
// as "exec" with the command line and the host path.
#pragma once

#include "platform/types.h"

namespace win {

// Above 31 when started; 2 when the program (or the viewer) is not found,
// 11 when the command line or its file path is not usable.
UINT win_exec(const char* cmdline, UINT show);

}  // namespace win
