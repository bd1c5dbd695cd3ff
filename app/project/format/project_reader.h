// The project file reader: a project file or a recovery snapshot into the
// records, with the handling of older files and of other models' files, the
// conversion report, the check-total test and the apply step.
#pragma once

#include <string>

#include "app/shell/records/records.h"

// 1 after a ZVR-K4200 (older VRAX) or a WCN-6200 project file was recognised;
// both are set to 0 at the start of every read and outlive it.
extern word g_k4200_file_read;
extern word g_wcn_file_read;

// Reads the file open at the project header's file handle (mode 7 a project
// file, mode 8 a recovery snapshot) and applies it; the handle is left open.
// True when the file was loaded and applied; false when nothing was applied:
// an empty file (after its box), no memory, or a No to one of the questions.
// After a No in mode 7 the header lines read so far stay in the header.
bool read_project_data(word mode);

// Opens the file at a DOS path for reading, puts its handle into the project
// header's file handle for the read, reads it as read_project_data does,
// closes it and puts the previous handle value back. False when it cannot be
// opened (nothing shown for a missing file, a box for one that is there, a
// directory or a named pipe) or nothing was applied.
bool read_project_file(const std::string& dos_path, word mode);
