// browse_for_directory, its hook and child filter, and PATHNAME_DIALOG.
#include "install/directory_picker.h"

#include <cstring>
#include <vector>

#include "install/install_resources.h"
#include "install/install_state.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

// Runs the Open dialog as a directory chooser and, on top of it, a small dialog that names a new
// directory. The current directory of the process is the shared state: browsing moves it, and the
// hook reads it back as the choice, so code that changes it in between must restore it.
// change_directory_with_picker sets the mode, which decides through mode_path whether the source
// or the target path is written. The hook closes the picker by posting IDABORT, with 1 in lParam
// for taken and 0 for cancelled.
extern HINSTANCE g_install_instance;

int g_picker_mode = 1;

namespace {

std::string g_backup;        // the mode's path when the picker opened
std::string g_new_name;      // filled by PATHNAME_DIALOG
HWND g_open_dialog = 0;
bool g_name_alert = false;
HBRUSH g_name_brushes[3] = {};  // light grey, white, red

// Returned by reference, so the hook and the wrapper write straight into g_install; the mode must
// not change while a picker is open.
std::string& mode_path() { return g_picker_mode ? g_install.target_path : g_install.source_path; }

std::string current_directory() {
    char cwd[257] = {};
    return _getcwd(cwd, sizeof cwd) ? cwd : "";
}

// Posted, not sent, so the dialog closes after the hook has returned from the current message.
void end_taken(HWND hwnd) { post_message(hwnd, WM_COMMAND, IDABORT, 1); }

// Create Dir: the new sub-directory below the directory shown, made and
// taken; an unusable one leaves the path as it was and the picker open.
void create_directory(HWND hwnd) {
    if (!dialog_box(g_install_instance, "PATHNAME_DIALOG", hwnd, GET_DIRECTORY_PROC)) return;
    std::string remembered = current_directory();
    // The name was repaired already: a point in the directories above is kept.
    std::string name = g_new_name.substr(0, g_new_name.find('.'));
    std::string path = join_path(remembered, name);
    g_install.target_path = path;
    if (_chdir(path.c_str()) == 0) return end_taken(hwnd);
    std::string question = "Directory: " + path + " does not exist.  " + "Create the directory? ";
    if (message_box(hwnd, question.c_str(), "Directory Does Not Exist", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (make_directory_path(path, 4) && _chdir(path.c_str()) == 0) return end_taken(hwnd);
        message_box(hwnd, "Not able to create directory...check for write protect", "Directory Creation Failure",
                    MB_OK);
    }
    // Reached after a No and after a failed creation. The current directory must go back as well
    // as the path, since a later OK takes whatever directory is current.
    _chdir(remembered.c_str());
    g_install.target_path = g_backup;
}

UINT hook_command(HWND hwnd, WPARAM id, LPARAM lParam) {
    if (id == IDOK) {
        // Enter in another control also arrives as IDOK; unless the OK button has the focus, the
        // message is left to the dialog itself.
        if (get_focus() != get_dlg_item(hwnd, IDOK)) return 0;
        mode_path() = current_directory();
        end_taken(hwnd);
        return 1;
    }
    if (id == IDCANCEL) {
        mode_path() = g_backup;
        post_message(hwnd, WM_COMMAND, IDABORT, 0);
        return 0;
    }
    // lst1 is the file list, where a double click would pick a file and close the dialog, so it is
    // swallowed here.
    if (id == lst1 && HIWORD(lParam) == LBN_DBLCLK) return 1;
    if (id == pshHelp && g_picker_mode) {
        create_directory(hwnd);
        return 1;
    }
    return 0;
}

void set_name_message(HWND hwnd, const char* text, bool alert) {
    g_name_alert = alert;
    set_dlg_item_text(hwnd, IDC_NAME_MESSAGE, text);
}

// Judges the text as typed; the repair waits until OK. An empty field gets the first-letter
// warning too, and the result path then shows just the current directory.
void on_name_changed(HWND hwnd) {
    char text[257] = {};
    get_dlg_item_text(hwnd, IDC_NEW_NAME, text, sizeof text);
    const char* warning = sub_directory_warning(text);
    if (*warning) {
        message_beep(0);
        message_beep(0);
        set_name_message(hwnd, warning, true);
    } else {
        set_name_message(hwnd, " Enter sub-directory name (do not exceed 8 characters)", false);
    }
    std::string path = current_directory();
    if (*text) path = join_path(path, text);
    set_dlg_item_text(hwnd, IDC_RESULT_PATH, path.c_str());
}

void free_name_brushes() {
    for (HBRUSH& b : g_name_brushes) {
        if (b) delete_object(b);
        b = 0;
    }
}

// OK, Cancel and the close box all end here, so the brushes made at WM_INITDIALOG are freed and a
// cancelled name is not left over.
BOOL end_name_dialog(HWND hwnd, bool taken) {
    if (!taken) g_new_name.clear();
    free_name_brushes();
    end_dialog(hwnd, taken ? 1 : 0);
    return TRUE;
}

// The result of WM_CTLCOLOR is the brush that fills the control. It must match the text background
// set here, or the letters would stand on boxes of another colour.
BOOL name_colour(HDC hdc, LPARAM lParam) {
    bool message = get_dlg_ctrl_id(LOWORD(lParam)) == IDC_NAME_MESSAGE;
    bool red = message && g_name_alert;
    set_text_color(hdc, red ? RGB(255, 255, 255) : RGB(0, 0, 0));
    set_bk_color(hdc, red ? RGB(255, 0, 0) : message ? RGB(255, 255, 255) : RGB(192, 192, 192));
    return g_name_brushes[red ? 2 : message ? 1 : 0];
}

}  // namespace

const char* sub_directory_warning(const std::string& name) {
    if (name.size() > 8) return " Sub-directory name cannot exceed 8 characters in length";
    if (name.find('.') != std::string::npos) return " Sub-directory name cannot contain periods - use underscore";
    // Setting bit 0x20 folds capitals onto small letters: 'A' (0x41) becomes 0x61, while '@'
    // (0x40) becomes 0x60 and '[' (0x5B) becomes 0x7B, both just outside a to z.
    char first = name.empty() ? 0 : static_cast<char>(name[0] | 0x20);
    if (first < 'a' || first > 'z') return " Sub-directory name must start with a letter (A-Z or a-z)";
    return "";
}

// The name must not be empty, which the dialog checks before the call. For example 2nd.reels is
// cut to 2nd.reel, then becomes 2nd_reel and And_reel: a bad first character is replaced, so the
// length does not grow.
std::string repaired_sub_directory(std::string name) {
    name = name.substr(0, 8);
    for (char& c : name)
        if (c == '.') c = '_';
    char first = static_cast<char>(name[0] | 0x20);
    if (first < 'a' || first > 'z') name[0] = 'A';
    return name;
}

int browse_for_directory(HWND window) {
    const char* filter = g_picker_mode ? "ZVR-7100 Files (*.zvr)|*.zvr|All Files (*.*)|*.*|"
                                       : "All Files (*.*)|*.*|Executable Files (*.exe)|*.exe|";
    // The dialog wants NUL-separated pairs closed by an extra NUL. The copy takes in the string's
    // own terminator, so turning the last bar into a NUL leaves two in a row.
    std::vector<char> filters(filter, filter + std::strlen(filter) + 1);
    for (char& c : filters)
        if (c == '|') c = '\0';
    char file[257] = {};
    std::strcpy(file, g_picker_mode ? "*.zvr" : "*.*");
    // A copy, because lpstrInitialDir points into it while the hook may assign to the path itself.
    std::string start = mode_path();
    OPENFILENAME ofn;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = window;
    ofn.lpstrFilter = filters.data();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = start.c_str();
    ofn.lpstrTitle = g_picker_mode ? "Enter Directory to Store ZVR-71K Program"
                                   : "Enter Directory where ZVR-71K Installation Files are Located";
    ofn.Flags = OFN_SHOWHELP | OFN_ENABLEHOOK;
    ofn.lpfnHook = TRAP_INPUT;
    return get_open_file_name(&ofn) ? 1 : 0;
}

UINT TRAP_INPUT(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        g_backup = mode_path();
        // Hiding the controls waits for this one-shot timer, so that it happens after the dialog
        // has been set up.
        set_timer(hwnd, 2222, 10, nullptr);
        set_window_text(get_dlg_item(hwnd, stc3), "File to &Locate");
        set_window_text(get_dlg_item(hwnd, -1), "Directories");
        if (g_picker_mode) set_window_text(get_dlg_item(hwnd, pshHelp), "Create Dir");
        return 1;
    case WM_TIMER:
        if (wParam != 2222) return 0;
        kill_timer(hwnd, 2222);
        g_open_dialog = hwnd;
        if (!enum_child_windows(hwnd, TRAP_CHILD_WINDOWS, 0))
            message_box(hwnd, "Error enumerating child windows", "Directory Browser", MB_OK);
        return 1;
    case WM_COMMAND:
        return hook_command(hwnd, wParam, lParam);
    }
    return 0;
}

BOOL TRAP_CHILD_WINDOWS(HWND child, LPARAM) {
    static const int kept[] = {cmb2, lst2, stc4, stc1, -1, IDOK, IDCANCEL, lst1, stc2, cmb1, stc3, edt1};
    // The cast to 16 bits lets an identifier reported as 0xFFFF compare equal to the -1 in the
    // list.
    int id = static_cast<short>(get_dlg_ctrl_id(child));
    bool keep = g_picker_mode && id == pshHelp;
    for (int k : kept) keep = keep || id == k;
    if (!keep) show_window(child, SW_HIDE);
    return TRUE;
}

BOOL GET_DIRECTORY_PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        g_name_alert = false;
        g_new_name.clear();
        set_dlg_item_text(hwnd, IDC_NEW_NAME, "");
        g_name_brushes[0] = create_solid_brush(RGB(192, 192, 192));
        g_name_brushes[1] = create_solid_brush(RGB(255, 255, 255));
        g_name_brushes[2] = create_solid_brush(RGB(255, 0, 0));
        std::string here = current_directory();
        set_dlg_item_text(hwnd, IDC_CURRENT_DIR, here.c_str());
        set_dlg_item_text(hwnd, IDC_RESULT_PATH, here.c_str());
        set_timer(hwnd, 1, 100, nullptr);
        return TRUE;
    }
    case WM_TIMER:
        kill_timer(hwnd, 1);
        set_focus(get_dlg_item(hwnd, IDC_NEW_NAME));
        return TRUE;
    case WM_CTLCOLOR:
        return name_colour(wParam, lParam);
    case WM_CLOSE:
        return end_name_dialog(hwnd, false);
    case WM_COMMAND:
        if (wParam == IDC_NEW_NAME) {
            on_name_changed(hwnd);
        } else if (wParam == IDOK) {
            char text[101] = {};
            get_dlg_item_text(hwnd, IDC_NEW_NAME, text, sizeof text);
            if (!*text) return end_name_dialog(hwnd, false);
            g_new_name = repaired_sub_directory(text);
            return end_name_dialog(hwnd, true);
        } else if (wParam == IDCANCEL) {
            return end_name_dialog(hwnd, false);
        }
        return TRUE;
    }
    return FALSE;
}

bool change_directory_with_picker(int mode) {
    g_picker_mode = mode;
    int drive = _getdrive();
    std::string remembered = current_directory();
    std::string& path = mode_path();
    if (!path.empty()) {
        // Clearing bit 0x20 makes the drive letter a capital, and _chdrive counts from 1 for A, so
        // a path starting with c gives drive 3.
        char letter = static_cast<char>(path[0] & ~0x20);
        if (letter >= 'A' && letter <= 'Z') _chdrive(letter - 'A' + 1);
        _chdir(path.c_str());
    }
    bool taken = browse_for_directory(g_install_dialog) != 0;
    if (!(taken && mode)) {
        _chdrive(drive);
        _chdir(remembered.c_str());
    }
    // upcase_path works in place on a C string, so the path goes through a writable, terminated
    // copy.
    std::vector<char> text(path.begin(), path.end());
    text.push_back('\0');
    upcase_path(text.data());
    path = text.data();
    return taken;
}
