// Command 200: finds an earlier installation, asks what to do with it and
// does the clean-up of the choice.
#include "install/upgrade.h"

#include <optional>
#include <string>

#include "install/autoexec_entries.h"
#include "install/install_dialog.h"
#include "install/install_resources.h"
#include "install/install_state.h"
#include "install/program_files.h"
#include "install/sender.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/profile.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

using namespace win;

// Two marks tell of an earlier installation: ZVRPATH in the DOS environment and the ZVRPATH key in
// WIN.INI. detect_earlier_installation reads both into the variables below first, since the
// options dialog and the clean-up steps work from them. It then tests the old directory, runs the
// modal dialog and passes the choice to run_choice, which turns an upgrade whose old directory is
// gone into a full installation. The choice and the target directory are kept in g_install.
extern HINSTANCE g_install_instance;

namespace {

// No value when the environment has no ZVRPATH; the AUTOEXEC.BAT steps run only when there is one.
std::optional<std::string> g_env_path;
// Holds NOT_INSTALLED, the default of the lookup, when WIN.INI has no such key.
std::string g_ini_path;

void init_options(HWND hwnd) {
    // The environment's directory is preferred. Without one, g_ini_path cannot be NOT_INSTALLED
    // here, as detect_earlier_installation returns before the dialog when both marks are absent.
    std::string shown = g_env_path.value_or(g_ini_path);
    set_dlg_item_text(hwnd, IDC_DETECTED,
                      "An existing ZVR-7100 setup software installation has been detected in directory: ");
    set_dlg_item_text(hwnd, IDC_OLD_DIRECTORY, shown.c_str());
    set_dlg_item_text(hwnd, IDC_DEINSTALL_TEXT,
                      "Remove the current ZVR-7100 software from the system and then exit.  Project files will not "
                      "be deleted.");
    set_dlg_item_text(hwnd, IDC_UPGRADE_TEXT,
                      "Only upgrade ZVR-7100 software that has changed from the previous installation. Setup files "
                      "(ZVR.INI) and project files will not be overwritten.");
    set_dlg_item_text(hwnd, IDC_FULL_TEXT,
                      "Treat upgrade as a new installation.  You will be prompted for an installation directory. "
                      "ZVR.INI will be overwritten.  Project files will be copied to the new directory.");
    set_dlg_item_text(hwnd, IDC_ABORT_TEXT,
                      "Exit software without installing or de-installing  the ZVR-7100 setup software.");
}

// Whether the directory can be made current; the current drive and
// directory are put back.
bool directory_exists(const std::string& directory) {
    int drive = _getdrive();
    char remembered[257] = {};
    _getcwd(remembered, sizeof remembered);
    // Clearing bit 0x20 upper-cases a letter: c (0x63) becomes C (0x43), which selects drive 3. An
    // empty path gives 0 and fails the range test before the drive is touched.
    char letter = directory.empty() ? 0 : static_cast<char>(directory[0] & ~0x20);
    bool ok = letter >= 'A' && letter <= 'Z' && _chdrive(letter - 'A' + 1) == 0 && _chdir(directory.c_str()) == 0;
    // Done after a failure too, because the drive may have changed before _chdir failed.
    _chdir(remembered);
    _chdrive(drive);
    return ok;
}

// Without a conversation with Program Manager the group is skipped and only the key is rewritten.
// The result of the wait is not looked at, so a timeout does not hold up the key either.
void remove_group_and_key(const char* status) {
    if (g_sender.server) {
        set_status(status);
        wait_for_group(SENDER_DELETE_GROUP, &sender_flags::group_deleted);
    }
    set_status(" Removing software from WIN.INI...");
    // This is the value detect_earlier_installation takes for no installation, so the key no
    // longer counts as a mark at the next start.
    write_profile_string("ZVR", "ZVRPATH", "NOT_INSTALLED");
}

void clean_autoexec(const char* status) {
    if (!g_env_path) return;
    set_status(status);
    remove_autoexec_entries();
}

void full_clean_up(bool exists) {
    if (exists) {
        set_status(" Removing non-project software files...");
        remove_program_files(g_install.sources);
    }
    clean_autoexec(" Removing software path in AUTOEXEC.BAT...");
    // When only the environment marked the installation, the group and the key are left alone;
    // deinstall makes no such test.
    if (g_ini_path != "NOT_INSTALLED") remove_group_and_key(" Removing previous software Group Icon from Windows");
    set_status(" Enter an installation directory and click the Install Software Button");
}

void deinstall(bool exists) {
    if (exists) {
        set_status(" Removing non-project software files...");
        remove_program_files(g_install.sources);
    }
    clean_autoexec(" Removing software path from AUTOEXEC.BAT...");
    remove_group_and_key(" Removing software Icon from Windows...");
    // Keeps the last status up for at least 1000 ms while idle_rest runs. The difference stays
    // right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100 it is 512.
    DWORD start = get_tick_count();
    while (static_cast<LONG>(get_tick_count() - start) < 1000) idle_rest();
    end_installer();
}

void upgrade_missing() {
    set_status(" Performing full upgrade due to missing software");
    message_box(g_install_dialog,
                "Previous version of software is missing.  A full upgrade will be performed.  Previous "
                "communication settings (i.e., comm port setting, etc.) and the ZVR-K4200 serial number will be "
                "lost.",
                "Previous Version of Software is Missing", MB_OK);
    g_install.choice = CHOICE_FULL;
}

void run_choice(bool exists) {
    if (g_install.choice == CHOICE_UPGRADE && !exists) upgrade_missing();
    // Tested afresh, not as an else, because upgrade_missing may just have changed the choice to
    // CHOICE_FULL. That case goes on to full_clean_up with exists false, so no program files are
    // removed.
    if (g_install.choice == CHOICE_UPGRADE) {
        if (g_env_path) {
            set_status(" Removing old software path from AUTOEXEC.BAT...");
            // Replaces the target that detect_earlier_installation took from WIN.INI when both
            // marks are present.
            g_install.target_path = *g_env_path;
            remove_autoexec_entries();
        }
        // An upgrade goes into the directory already in use, so the target can no longer be
        // changed.
        enable_window(get_dlg_item(g_install_dialog, IDC_CHANGE_TARGET), FALSE);
    } else if (g_install.choice == CHOICE_FULL) {
        full_clean_up(exists);
    } else if (g_install.choice == CHOICE_DEINSTALL) {
        deinstall(exists);
    }
}

}  // namespace

BOOL UPGRADE_OPTIONS_PROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        init_options(hwnd);
        return TRUE;
    case WM_CLOSE:
        // Closing the window takes the same route as Cancel and so ends as CHOICE_ABORT.
        post_message(hwnd, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        // The button ids are the choice values themselves, so wParam serves directly as the
        // dialog's result. Other ids leave the dialog open.
        if (wParam == CHOICE_DEINSTALL || wParam == CHOICE_UPGRADE || wParam == CHOICE_FULL) end_dialog(hwnd, wParam);
        else if (wParam == IDCANCEL) end_dialog(hwnd, CHOICE_ABORT);
        return TRUE;
    }
    return FALSE;
}

void detect_earlier_installation() {
    g_env_path = get_dos_environment("ZVRPATH");
    // Room for 100 characters and the terminator.
    char value[101] = {};
    get_profile_string("ZVR", "ZVRPATH", "NOT_INSTALLED", value, sizeof value);
    g_ini_path = value;
    if (!g_env_path && g_ini_path == "NOT_INSTALLED") return;
    // With only the environment's mark, its directory is the old one.
    g_install.old_directory = g_ini_path == "NOT_INSTALLED" ? *g_env_path : g_ini_path;
    g_install.target_path = g_install.old_directory;
    bool exists = directory_exists(g_install.old_directory);
    g_install.choice = dialog_box(g_install_instance, "UPGRADE_OPTIONS", g_install_dialog, UPGRADE_OPTIONS_PROC);
    // Leaves before run_choice, so an abort removes nothing.
    if (g_install.choice == CHOICE_ABORT) return end_installer();
    set_dlg_item_text(g_install_dialog, IDC_TARGET, g_install.target_path.c_str());
    HCURSOR previous = set_cursor(load_cursor(0, IDC_WAIT));
    run_choice(exists);
    set_cursor(previous);
}
