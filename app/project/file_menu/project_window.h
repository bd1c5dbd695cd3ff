// What the project commands share about the main dialog and the project's
// paths: the window title by model, the greying of Save and Project Info,
// the model's extension and help file, and the names made from a path.
#pragma once

#include <string>

#include "app/shell/records/records.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/types.h"

// The model's title with this project title in it.
void set_project_title(win::HWND hwnd, const std::string& title);
// The model's "New Project" title.
void set_new_project_title(win::HWND hwnd);
// The title for the attached project: its name, or the file name part of the
// path when the name is empty or "No Project Name".
void set_attached_project_title(win::HWND hwnd);

// Enables (or greys) File > Save and File > Project Info.
void enable_project_items(win::HWND hwnd, bool enable);

// ".vrx", ".wcn" or ".zvr" for the current model.
const char* model_extension();
// "vrax.hlp", "wcn.hlp" or "zvr.hlp" for the current model.
const char* model_help_file();

// The text after a path's last backslash.
std::string file_name_part(const std::string& path);
// The path with the extension of its last component (if any) replaced by
// extension: a point in a directory name is left alone.
std::string with_extension(const std::string& path, const std::string& extension);
// The comments file of a project path: its extension replaced by ".txt".
std::string comments_file_name(const std::string& project_path);

// Empties the header's texts: name, path, the text after the path, start
// date, technician, theater, screen number, serial and site modem number.
void empty_project_header();

// A common file dialog's set-up for the project commands: the owner, the
// filter ('|' already turned into NULs), a 256-character path buffer and the
// caption; hooked adds the Help button and PROJECT_DIRECTORY_HOOK.
win::OPENFILENAME project_file_dialog(win::HWND owner, const std::string& filter, char* path, const char* title,
                                      bool hooked);
// A filter written with '|' between its entries, as the dialog takes it.
std::string file_dialog_filter(const char* entries);

// Starts the person's text viewer on a file ("notepad.exe" and the path as
// one argument); a failure is told in a box with this caption.
void open_in_notepad(win::HWND hwnd, const std::string& file, const char* caption);
