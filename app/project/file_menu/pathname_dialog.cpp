// PATHNAME_DIALOG: the name of a new sub-directory, checked as it is typed
// (eight characters a part, no periods, a letter first) with the reason
// shown white on red, and the resulting path beside it.
#include <cctype>
#include <cstring>
#include <string>

#include "app/project/file_menu/directory_browser.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

namespace {

namespace id = pathname_id;
// Identifies the one-shot timer that init_pathname starts and the first WM_TIMER kills.
constexpr win::UINT focus_timer = 1;

// Shared by the handlers while the dialog is up: name_changed sets error, colours() reads it to
// pick the hint's colours, and the brushes live from init_pathname until accept() or cancel().
struct pathname_state {
    bool error = false;
    win::HBRUSH grey = 0, white = 0, red = 0;
} state;

std::string current_path() {
    char directory[256] = "";
    win::_getcwd(directory, sizeof directory);
    return directory;
}

// Each handle is set to 0 once its brush is deleted, so no stale handle is left for colours() to
// return or for a second call to delete.
void free_brushes() {
    for (win::HBRUSH* brush : {&state.grey, &state.white, &state.red}) {
        win::delete_object(*brush);
        *brush = 0;
    }
}

void init_pathname(win::HWND hwnd) {
    state.error = false;
    win::set_dlg_item_text(hwnd, id::name, "");
    g_new_subdirectory_name[0] = '\0';
    state.grey = win::create_solid_brush(win::RGB(192, 192, 192));
    state.white = win::create_solid_brush(win::RGB(255, 255, 255));
    state.red = win::create_solid_brush(win::RGB(255, 0, 0));
    win::set_dlg_item_text(hwnd, id::current_path, current_path().c_str());
    win::set_dlg_item_text(hwnd, id::resulting_path, current_path().c_str());
    // The dialog manager sets the focus itself once WM_INITDIALOG returns TRUE. The timer fires
    // 100 ms later, so moving the focus to the name edit then is not undone by it.
    win::set_timer(hwnd, focus_timer, 100, nullptr);
}

// Why the name cannot be used, or nullptr. An empty name is no fault: it
// means the current directory (OK then cancels).
const char* name_fault(const std::string& name) {
    if (name.empty()) return nullptr;
    std::size_t part = 0;
    for (char c : name) {
        // part counts the characters since the last backslash, so the limit holds for each
        // directory in the name: "SCREENS\LEFT" counts to 7, restarts and ends at 4, while
        // "SUBWOOFER" fails at its ninth character.
        part = c == '\\' ? 0 : part + 1;
        if (part > 8) return " Sub-directory name cannot exceed 8 characters in length";
    }
    // One fault is reported at a time, length first, then periods, then the first letter: "1.5" is
    // told about its period, and about the digit only once the period is gone.
    if (name.find('.') != std::string::npos) return " Sub-directory name cannot contain periods - use underscore";
    if (!std::isalpha(static_cast<unsigned char>(name[0])))
        return " Sub-directory name must start with a letter (A-Z or a-z)";
    return nullptr;
}

void name_changed(win::HWND hwnd) {
    char typed[256] = "";
    win::get_dlg_item_text(hwnd, id::name, typed, sizeof typed);
    const char* fault = name_fault(typed);
    // Must be set before the hint's text changes below, since that repaints the hint and colours()
    // then reads state.error.
    state.error = fault != nullptr;
    if (fault) {
        win::message_beep(0);
        win::message_beep(0);
    }
    win::set_dlg_item_text(hwnd, id::hint, fault ? fault : " Enter sub-directory name (do not exceed 8 characters)");
    // The backslash is added only when something has been typed, so an empty name shows the
    // current directory alone; "HALL" in C:\ZVR shows C:\ZVR\HALL.
    std::string result = current_path() + (typed[0] ? "\\" : "") + typed;
    win::set_dlg_item_text(hwnd, id::resulting_path, result.c_str());
}

void accept(win::HWND hwnd) {
    win::get_dlg_item_text(hwnd, id::name, g_new_subdirectory_name, 100);
    // An empty name is turned into a Cancel, so the dialog ends with 0 and the brushes are freed
    // by cancel().
    if (!g_new_subdirectory_name[0]) {
        win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0);
        return;
    }
    // Periods and a wrong first character are mended here, not refused: "v1.2" becomes "v1_2", and
    // "2ndhall" becomes "Andhall", its first character replaced and not prefixed.
    for (char* c = g_new_subdirectory_name; *c; ++c)
        if (*c == '.') *c = '_';
    if (!std::isalpha(static_cast<unsigned char>(g_new_subdirectory_name[0]))) g_new_subdirectory_name[0] = 'A';
    free_brushes();
    win::end_dialog(hwnd, 1);
}

void cancel(win::HWND hwnd) {
    g_new_subdirectory_name[0] = '\0';
    free_brushes();
    win::end_dialog(hwnd, 0);
}

// Answers WM_CTLCOLOR, whose lParam carries the control's window in its low word and the kind of
// control in its high word. The background colour lies behind the text and the returned brush
// fills the rest, so the two must match or the text would stand in a box of another colour. Kinds
// other than the dialog and static controls keep their default colours.
win::BOOL colours(win::WPARAM wParam, win::LPARAM lParam) {
    auto hdc = static_cast<win::HDC>(wParam);
    int kind = win::HIWORD(lParam);
    if (kind == win::CTLCOLOR_DLG) return static_cast<win::BOOL>(state.grey);
    if (kind != win::CTLCOLOR_STATIC) return win::FALSE;
    bool hint = win::get_dlg_ctrl_id(static_cast<win::HWND>(win::LOWORD(lParam))) == id::hint;
    bool alarm = hint && state.error;
    win::set_text_color(hdc, alarm ? win::RGB(255, 255, 255) : win::RGB(0, 0, 0));
    win::set_bk_color(hdc, alarm ? win::RGB(255, 0, 0) : hint ? win::RGB(255, 255, 255) : win::RGB(192, 192, 192));
    return static_cast<win::BOOL>(alarm ? state.red : hint ? state.white : state.grey);
}

}  // namespace

win::BOOL GET_DIRECTORY_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_INITDIALOG: init_pathname(hwnd); return win::TRUE;
    case win::WM_TIMER:
        win::kill_timer(hwnd, focus_timer);
        win::set_focus(win::get_dlg_item(hwnd, id::name));
        return win::TRUE;
    case win::WM_CTLCOLOR: return colours(wParam, lParam);
    case win::WM_CLOSE: win::post_message(hwnd, win::WM_COMMAND, win::IDCANCEL, 0); return win::TRUE;
    case win::WM_COMMAND:
        // The edit sends other notifications under the same id; only a change of text is checked,
        // and the rest fall through to FALSE.
        if (wParam == id::name && win::HIWORD(lParam) == win::EN_CHANGE) name_changed(hwnd);
        else if (wParam == win::IDOK) accept(hwnd);
        else if (wParam == win::IDCANCEL) cancel(hwnd);
        else return win::FALSE;
        return win::TRUE;
    default: return win::FALSE;
    }
}
