// The File menu: New, Open, Close, Save and Save As of the project file.
#pragma once

#include <string>

#include "app/shell/records/records.h"
#include "platform/types.h"

// Each takes the main dialog and returns 1 when done (a cancel included) and
// 0 when refused or failed.
word create_new_project(win::HWND hwnd);
word open_project_file(win::HWND hwnd);
word close_project_file(win::HWND hwnd);
word save_project_file(win::HWND hwnd);
word save_project_as(win::HWND hwnd);

// The ZVR-K4200's status refresh before Open: 1, the processor not asked.
word older_model_status_stub();

// Writes the whole project file at the header's path and clears g_modified;
// on failure tells the person, keeps g_modified and returns 0.
word write_attached_project(win::HWND hwnd);

// Whether a project file could be written at a DOS path, found without
// touching a file that is there and without leaving a new one behind.
bool project_file_writable(const std::string& dos_path);

// "Project file: %s already exists.  Overwrite this file? " when the file is
// there; true when it is not there or the answer is Yes.
bool may_overwrite(win::HWND owner, const std::string& dos_path);

// The old oscillator refusal: true (after its box with this caption) while a
// test signal runs on the ZVR-K7100 and ZVR-K5400.
bool refused_while_oscillator_runs(win::HWND hwnd, const char* text, const char* caption);
