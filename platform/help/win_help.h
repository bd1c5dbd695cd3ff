// Help requests, as WinHelp took them: by help file and command. Every request
// is journaled as "help" with the file, the command's name and its data.
// HELP_QUIT is journaled and nothing more. Any other request looks for the
// help file as a DOS path from the current directory, then (a bare name) in
// the program's start-up directory; a file found opens in the person's viewer
// through the program start (no shell), and a missing one is reported in a
// message box of the help's own ("Help"), every time it is asked for.
#pragma once

#include "platform/types.h"

namespace win {

constexpr UINT HELP_CONTEXT = 0x0001, HELP_QUIT = 0x0002, HELP_INDEX = 0x0003, HELP_CONTENTS = 0x0003,
               HELP_HELPONHELP = 0x0004;

// TRUE when the help was opened (or, for HELP_QUIT, always); FALSE when the
// help file is missing or cannot be opened.
BOOL win_help(HWND hwnd, const char* file, UINT command, DWORD data);

}  // namespace win
