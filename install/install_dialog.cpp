// INSTALL_PROC: the dialog's start, colours, progress bar, Help, the build
// button and the Change buttons; Install and Cancel are in install_copy.
#include "install/install_dialog.h"

#include <cstdio>
#include <cstring>

#include "install/directory_picker.h"
#include "install/install_resources.h"
#include "install/install_state.h"
#include "install/upgrade.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/find_file.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

using namespace win;

// Runs the installer's main dialog: INSTALL_PROC passes messages to helpers that share the run's
// data in g_install. init_dialog resets that record, makes the brushes the colour and bar code
// paint with, and posts IDC_DETECT, so the look for an earlier installation starts along the same
// path as a button press. A new source is checked by verify_source_files, which fills in the sizes
// and total; a new target clears target_ready. end_installer gives the brushes back.
extern HWND g_main_window;

namespace {

HBRUSH g_grey = 0, g_white = 0, g_red = 0;
// Has to agree with the controls init_dialog hides, or the first press would change nothing.
bool g_build_shown = false;

void make_brushes() {
    g_grey = create_solid_brush(RGB(192, 192, 192));
    g_white = create_solid_brush(RGB(255, 255, 255));
    g_red = create_solid_brush(RGB(255, 0, 0));
}

void free_brushes() {
    // Goes through pointers so each handle is zeroed once deleted; a second call then finds
    // nothing to delete.
    for (HBRUSH* b : {&g_grey, &g_white, &g_red}) {
        if (*b) delete_object(*b);
        *b = 0;
    }
}

// The order matters: the reset of g_install wipes all paths and lists, so the source path and the
// split list are filled in after it.
void init_dialog(HWND hwnd) {
    g_install_dialog = hwnd;
    set_dlg_item_text(hwnd, IDC_VERSION, "3.00");
    set_dlg_item_text(hwnd, IDC_BUILD, "3.000");
    set_dlg_item_text(hwnd, IDC_WELCOME, "Welcome to the ZVR-K5400/K7100 Setup Software");
    set_dlg_item_text(hwnd, IDC_BUILD_DATE, "  Apr  3 2001 14:36:52");
    for (int id : {IDC_BUILD_LABEL, IDC_DATE_LABEL, IDC_BUILD, IDC_BUILD_DATE}) show_window(get_dlg_item(hwnd, id), SW_HIDE);
    g_install = install_state{};
    char cwd[257];
    g_install.source_path = _getcwd(cwd, sizeof cwd) ? cwd : "A:\\";
    set_dlg_item_text(hwnd, IDC_TARGET, g_install.target_path.c_str());
    set_dlg_item_text(hwnd, IDC_SOURCE, g_install.source_path.c_str());
    make_brushes();
    g_install.sources = split_list(g_source_list_text);
    // Posted, not sent, so that detection runs from the message loop after WM_INITDIALOG has
    // returned.
    post_message(hwnd, WM_COMMAND, IDC_DETECT, 0);
}

// Sets the text colours and returns the brush for the control's background. The parent is compared
// too because id 102 is also a button in UPGRADE_OPTIONS. The brushes stay owned by this file.
LRESULT colour(WPARAM hdc, LPARAM lParam) {
    HWND control = LOWORD(lParam);
    if (get_dlg_ctrl_id(control) == IDC_STATUS && get_parent(control) == g_install_dialog) {
        set_text_color(hdc, g_install.alert ? RGB(255, 255, 255) : RGB(0, 0, 0));
        set_bk_color(hdc, g_install.alert ? RGB(255, 0, 0) : RGB(255, 255, 255));
        return g_install.alert ? g_red : g_white;
    }
    set_text_color(hdc, RGB(0, 0, 0));
    set_bk_color(hdc, RGB(192, 192, 192));
    return g_grey;
}

}  // namespace

// The bar: red up to the completed part, white after, and the percentage
// written character by character in the other colour.
void paint_progress(HWND dialog) {
    HWND bar = get_dlg_item(dialog, IDC_PROGRESS);
    RECT area;
    get_client_rect(bar, &area);
    HDC hdc = get_dc(bar);
    // Makes the bar 100 by 100 logical units whatever its pixel size, so a percentage serves
    // directly as an x coordinate.
    set_map_mode(hdc, MM_ANISOTROPIC);
    set_window_ext(hdc, 100, 100);
    set_viewport_ext(hdc, area.right, area.bottom);
    // Truncates, so 0.559 gives 55: red covers 0 to 55 and white 55 to 100. The characters of "55
    // %" start at 50, 53, 56 and 59; the first two are written white on red, the last two red on
    // white.
    int p = static_cast<int>(g_install.fraction * 100);
    RECT done{0, 0, p, 100}, rest{p, 0, 100, 100};
    fill_rect(hdc, &done, g_red);
    fill_rect(hdc, &rest, g_white);
    char text[16];
    std::snprintf(text, sizeof text, "%d %%", p);
    // Keeps the red and white fill visible behind the characters.
    set_bk_mode(hdc, TRANSPARENT);
    for (int i = 0; text[i]; ++i) {
        int x = 50 + 3 * i;
        set_text_color(hdc, x >= p ? RGB(255, 0, 0) : RGB(255, 255, 255));
        text_out(hdc, x, 30, &text[i], 1);
    }
    release_dc(bar, hdc);
}

namespace {

void show_help(HWND hwnd) {
    std::string text;
    if (g_install.help_state == 1) {
        text = std::string("Files from the installation disk/directory are currently ") +
               "being copied to the destination directory.  The " +
               "status box indicates the current file being copied " +
               "and the percentage of the installation completed. ";
    } else if (g_install.help_state == 4) {
        text = g_install.source_path + " does not contain the installation software. " +
               "Specify the correct drive/directory where the software resides " + "and try again.";
    } else {
        text = std::string("Welcome to the QVTA software installation.  ") +
               "Select a destination directory (default is " + "C:\\ZVR" +
               ") and the disk drive/directory containing the " + "ZVR-7100" +
               " Program Upload installation software (default is A:).  " + "Click the INSTALL button to " +
               "start the installation process.  Clicking the " + "CANCEL button during the installation process " +
               "will terminate the installation.  If the " + "installation is prematurely terminated, all files " +
               "copied to the destination directory will be " + "removed.";
    }
    message_box(hwnd, text.c_str(), "QVTA Software Installation", MB_OK | MB_ICONINFORMATION);
    // Showing a text uses the state up: the next Help gives the welcome text unless the state has
    // been set again.
    g_install.help_state = 0;
}

void toggle_build_info(HWND hwnd) {
    g_build_shown = !g_build_shown;
    for (int id : {IDC_BUILD_LABEL, IDC_DATE_LABEL, IDC_BUILD, IDC_BUILD_DATE})
        show_window(get_dlg_item(hwnd, id), g_build_shown ? SW_SHOWNORMAL : SW_HIDE);
}

void change_source(HWND hwnd) {
    // A cancelled choice leaves the earlier path and its verification result as they were.
    if (!change_directory_with_picker(0)) return;
    set_dlg_item_text(hwnd, IDC_SOURCE, g_install.source_path.c_str());
    set_status(" Verifying the source installation disk");
    if (!verify_source_files(hwnd, &g_install.source_verified, g_install.sources, &g_install.total)) {
        std::string text = g_install.source_path + " is missing some or all files to be installed";
        message_box(hwnd, text.c_str(), "Installation Source Directory Failure", MB_OK);
    }
}

void change_target(HWND hwnd) {
    // The earlier check was for another directory, so its result can't be kept for the new one.
    if (change_directory_with_picker(1)) g_install.target_ready = false;
    set_dlg_item_text(hwnd, IDC_TARGET, g_install.target_path.c_str());
}

BOOL on_command(HWND hwnd, int id) {
    switch (id) {
    case IDC_INSTALL: install_software(); return TRUE;
    case IDC_TARGET_CHECK: check_target(); return TRUE;
    case IDC_DETECT: detect_earlier_installation(); return TRUE;
    case IDC_CHANGE_SOURCE: change_source(hwnd); return TRUE;
    case IDC_CHANGE_TARGET: change_target(hwnd); return TRUE;
    case IDC_HELP: show_help(hwnd); return TRUE;
    case IDC_BUILD_BUTTON: toggle_build_info(hwnd); return TRUE;
    case IDCANCEL: cancel_installation(); return TRUE;
    }
    // Ids without a case, such as those of the two path fields, are left to the default handling.
    return FALSE;
}

}  // namespace

void set_status(const char* text) {
    if (g_install_dialog) set_dlg_item_text(g_install_dialog, IDC_STATUS, text);
}

void end_installer() {
    free_brushes();
    if (g_main_window) destroy_window(g_main_window);
}

// Tests the directory first, then looks up the listed files in turn and stops at the first one
// missing. The results are cleared at the start and set only at the end, so an early return leaves
// verified and total at 0, even though some sizes may already be stored.
int verify_source_files(HWND, BOOL* verified, const std::vector<std::string>& list, DWORD* total) {
    *verified = 0;
    *total = 0;
    if (list.empty()) return 0;
    int drive = _getdrive();
    char remembered[257] = {};
    _getcwd(remembered, sizeof remembered);
    // Entering the directory is the test for its existence. The current directory and drive belong
    // to the whole process, so both are put back before the result is looked at.
    bool usable = _chdir(g_install.source_path.c_str()) == 0;
    _chdir(remembered);
    _chdrive(drive);
    if (!usable) return 0;
    DWORD sum = 0;
    // The second bound keeps the index inside the nine entries of sizes; sizes[i] belongs to
    // list[i].
    for (size_t i = 0; i < list.size() && i < g_install.sizes.size(); ++i) {
        find_t found;
        if (_dos_findfirst(join_path(g_install.source_path, list[i]).c_str(), _A_NORMAL, &found) != 0) return 0;
        g_install.sizes[i] = found.size;
        sum += found.size;
    }
    *total = sum;
    *verified = 1;
    return 1;
}

BOOL INSTALL_PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        init_dialog(hwnd);
        return TRUE;
    case WM_CTLCOLOR:
        // For this message a dialog procedure returns the brush itself, not a handled flag.
        return static_cast<BOOL>(colour(wParam, lParam));
    case WM_PAINT:
        paint_progress(hwnd);
        // FALSE lets the dialog's default painting go on as well.
        return FALSE;
    case WM_DRAWITEM:
        return TRUE;  // the build button is an invisible hot spot
    case WM_COMMAND:
        return on_command(hwnd, wParam);
    }
    return FALSE;
}
