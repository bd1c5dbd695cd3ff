// The test driver: drives a program through the layer as a person would,
// headless or with the Qt backend. Input goes in where a backend's would
// (detail::input_mouse / input_key) and is pumped as the program's own loop
// would pump it; actions can be scheduled to run inside whatever loop is
// running when they come due, so a test can act inside a modal dialog.
#pragma once

#include <QImage>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/types.h"

namespace win::testing {

// Virtual time from here on (see platform/kernel/clock.h), with the driver's
// scheduled actions standing by for a loop that would otherwise starve.
void use_virtual_time(DWORD start_tick = 1000, std::time_t start_time = 946728000 /* 2000-01-01 12:00 */);

// A fresh, empty ZVR_PREFIX for the lifetime of the object; the directory and
// everything in it are removed and the old ZVR_PREFIX is put back afterwards.
class temp_prefix {
public:
    temp_prefix();
    ~temp_prefix();
    temp_prefix(const temp_prefix&) = delete;
    temp_prefix& operator=(const temp_prefix&) = delete;
    const std::string& path() const { return path_; }
    // Host paths below the prefix ("drive_c/ZVR/zvr.ini"), and whole files there.
    std::string host(const std::string& below) const { return path_ + "/" + below; }
    void write_file(const std::string& below, const std::string& bytes) const;  // makes the directories
    std::string read_file(const std::string& below) const;                      // empty when missing

private:
    std::string path_;
    std::optional<std::string> old_;
};

// Finding windows: the newest visible-or-not top-level window with this caption,
// or made from this dialog template (names match without regard to case); 0 if none.
HWND find_top_level(const std::string& caption);
HWND find_dialog(const std::string& template_name);

// The mouse: press and release at the centre of a dialog's control, or at a
// point in a window's client area; then pump. Throws std::invalid_argument
// when the dialog has no such control.
void click(HWND dialog, int id);
void right_click(HWND dialog, int id);
void double_click(HWND dialog, int id);
void click_at(HWND hwnd, POINT client_pt, bool right_button = false);

// The keyboard (US layout). type_text gives the control the focus and types
// each character as its key strokes; press_key presses one key with the given
// modifiers held. Both pump, translating as the program's loop does. type_text
// throws std::invalid_argument for a character no key types.
void type_text(HWND control, const std::string& text);
void press_key(int vk, bool shift = false, bool ctrl = false, bool alt = false);
// The same strokes queued without pumping, for a program's own message loop
// to take (its accelerator keys come first there).
void queue_key(int vk, bool shift = false, bool ctrl = false, bool alt = false);

// Chooses an entry of a list box (or combo box) by index as a click on it
// would: the selection moves and the owner hears of it when the list notifies.
void choose_list_entry(HWND dialog, int id, int index);

// Menus: a window's menu command as a person's choice (false when the item is
// not there or greyed); the command the next tracked pop-up menu returns.
bool choose_menu(HWND hwnd, UINT id);
void choose_next_popup(UINT id);

// The next message box is answered with this button after its own loop has run
// for after_ms.
void answer_next_message_box(int answer, DWORD after_ms = 10);

// The common dialogs' answers, each given after the dialog's own loop has run
// for after_ms. Answers are taken in order by whichever dialog of the kind is
// open; a dialog that is still open after one takes the next. One with none
// left is cancelled once no scheduled action (below) is still to come, so a
// test may also act on an open dialog itself with schedule().
// The colour chooser: this colour typed into its red, green and blue boxes,
// then OK; or Cancel.
void answer_next_color_dialog(COLORREF color, DWORD after_ms = 10);
void cancel_next_color_dialog(DWORD after_ms = 10);
// The Open and Save dialogs: the text typed into the file name box and Enter
// pressed there (a file name ends the dialog; a directory or a pattern changes
// what it lists); a press of one of its buttons (IDOK, IDCANCEL, or one a
// program's hook procedure handles); or Cancel.
void answer_next_file_dialog(const std::string& typed, DWORD after_ms = 10);
void press_in_next_file_dialog(int id, DWORD after_ms = 10);
void cancel_next_file_dialog(DWORD after_ms = 10);

// Runs the action after_ms from now (at least the timer minimum), from inside
// whatever loop is running then: the program's own, a modal dialog's, a
// message box's.
void schedule(DWORD after_ms, std::function<void()> action);
// Scheduled actions that have not run yet.
int scheduled_left();
// Drops every scheduled action that has not run.
void cancel_scheduled();

// Takes and dispatches messages (through is_dialog_message for dialogs) until
// nothing is queued, due or waiting to be painted. Returns false when it met
// WM_QUIT, which it keeps for take_quit_code().
bool pump_until_idle();
// Lets ms of the clock pass while pumping, so timers fire as they come due.
void advance(DWORD ms);
// The exit code of the WM_QUIT that pumping met, if it met one (cleared by reading).
std::optional<int> take_quit_code();

// The pixels of a window's top-level window as a person would see them now
// (pending paint done first), and the same saved as a PNG file.
QImage grab(HWND hwnd);
bool save_png(HWND hwnd, const std::string& file);

// What the journal says a person saw and heard.
std::vector<journal::entry> message_boxes_shown();
int beeps_heard();

}  // namespace win::testing
