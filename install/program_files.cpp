// remove_program_files: the earlier installation's own files, by name.
#include "install/program_files.h"

#include <strings.h>

#include "install/install_state.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files/file_io.h"
#include "platform/kernel/profile.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace {

// Finds the earlier installation's directory and deletes known file names from it, after a
// question if it is a drive's root. The source list is turned into installed names first, since
// "zvr7100.ex_" lies there as "zvr7100.exe".
bool same_name(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// True for "C:" and "C:\", false for "C:\ZVR", which is longer than three characters.
bool is_drive_root(const std::string& directory) { return directory.size() <= 3 && directory.find(':') == 1; }

void delete_present(const std::string& directory, const std::string& name) {
    std::string path = join_path(directory, name);
    if (win::_access(path.c_str(), 0) == 0) win::remove(path.c_str());
}

}  // namespace

std::string old_installation_directory() {
    // The environment wins; the profile is read only when the variable is absent.
    if (auto env = win::get_dos_environment("ZVRPATH")) return *env;
    char value[101] = {};
    win::get_profile_string("ZVR", "ZVRPATH", "NOT_INSTALLED", value, sizeof value);
    return value;
}

void remove_program_files(const std::vector<std::string>& list) {
    std::string directory = old_installation_directory();
    if (is_drive_root(directory)) {
        std::string text = "Remove the ZVR-7100 program files from " + directory + "? ";
        if (win::message_box(g_install_dialog, text.c_str(), "Removing non-project software files",
                             win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
            return;
    }
    for (const auto& name : list) {
        // Held back here because these two are deleted after the rest.
        if (same_name(name, "install.exe") || same_name(name, g_runtime_file)) continue;
        delete_present(directory, installed_name(name));
    }
    delete_present(directory, "ver200.bin");
    delete_present(directory, g_runtime_file);
    delete_present(directory, "install.exe");
}
