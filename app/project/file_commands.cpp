// The File menu's project commands say that they cannot be used yet, so that
// nobody takes a save for done (the exit's "Save recently changed data?"
// included).
#include "app/project/file_commands.h"

#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace {
void not_available(win::HWND hwnd, const char* caption) {
    win::message_box(hwnd, "Project files cannot be created, opened or saved in this version of the program.",
                     caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}
}  // namespace

void create_new_project(win::HWND hwnd) { not_available(hwnd, "New Project"); }
void open_project_file(win::HWND hwnd) { not_available(hwnd, "Open Project"); }
void close_project_file(win::HWND hwnd) { not_available(hwnd, "Close Project"); }
void save_project_file(win::HWND hwnd) { not_available(hwnd, "Save Project"); }
void save_project_as(win::HWND hwnd) { not_available(hwnd, "Save Project As"); }
