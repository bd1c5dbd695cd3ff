// Handlers the main dialog already calls whose work is still to be written:
// each does nothing yet and reports what a finished handler reports when it
// had nothing to do. A handler's own file replaces its line here.
#include "app/project/file_commands.h"
#include "app/settings/active_preset.h"
#include "app/settings/channel_copy.h"
#include "app/shell/channel_select.h"
#include "app/shell/channel_values.h"
#include "app/shell/connection.h"
#include "app/shell/main_display.h"
#include "app/shell/mutes.h"
#include "app/shell/subwoofer.h"
#include "app/tests/test_signal_routing.h"

#include "platform/user/constants.h"
#include "platform/user/message_box.h"

// Presets, test signal routing.
void set_active_preset(word, word, word) {}
word send_channel_parameters() { return 3; }
void restore_test_signal_routing(word, word) {}

// The File menu's commands say that they cannot be used yet, so that nobody
// takes a save for done (the exit's "Save recently changed data?" included).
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
