// Install (104): the checks, the copy in 2048-byte blocks with the bar and
// the pump, WIN.INI, the group, the old project files and the expansion;
// the target check (106) and Cancel (2).
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "install/install_dialog.h"
#include "install/install_resources.h"
#include "install/install_state.h"
#include "install/message_pump.h"
#include "install/sender.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/find_file.h"
#include "platform/kernel/profile.h"
#include "platform/lz/lz_expand.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Carries an installation from the checks to the finished directory, and undoes it on Cancel.
// install_software sets the order: source_and_target_ready, copy_sources, the group, the old
// project files and expand_files, with their state shared in g_install. The main copy pumps
// messages after each block, so cancel_installation can run in the middle of it; it then just sets
// a flag, copy_blocks stops, and copy_sources calls the cancel again with copying off. The files
// that copy_blocks creates are listed in g_install.written, and that list is what the cancel
// deletes.
const char* const install_caption = "Installing QVTA software";

void warn(const std::string& text, const char* caption) {
    message_box(g_install_dialog, text.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
}

void enable_changes(bool on) {
    for (int id : {IDC_INSTALL, IDC_CHANGE_SOURCE, IDC_CHANGE_TARGET}) enable_window(get_dlg_item(g_install_dialog, id), on);
}

// Resetting each handle to HFILE_ERROR makes a repeated call harmless, as when abort_copy has
// closed the files and Cancel follows.
void close_copy_files() {
    for (HFILE* f : {&g_install.source_file, &g_install.target_file}) {
        if (*f != HFILE_ERROR) _lclose(*f);
        *f = HFILE_ERROR;
    }
}

// Installed programs and libraries get their run bits.
void make_runnable(const std::string& dos_path) {
    auto host = dos_to_host(dos_path);
    if (!host) return;
    std::error_code ignored;
    std::filesystem::permissions(*host, std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                            std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ignored);
}

// The name must be longer than the extension, so .exe alone does not count; the test also keeps
// the pointer at n - 4 inside the string.
bool runnable_name(const std::string& name) {
    size_t n = name.size();
    return n > 4 && (strcasecmp(name.c_str() + n - 4, ".exe") == 0 || strcasecmp(name.c_str() + n - 4, ".dll") == 0);
}

// Looks for .ini anywhere in the name, so both ZVR.INI and zvr.ini.bak count.
bool settings_name(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find(".ini") != std::string::npos;
}

// Compares the directories on disk and not their spelling, so two names of one directory match. A
// path that cannot be converted or looked up counts as different.
bool same_directory(const std::string& a, const std::string& b) {
    auto ha = dos_to_host(a), hb = dos_to_host(b);
    std::error_code e;
    return ha && hb && std::filesystem::equivalent(*ha, *hb, e);
}

// Copies one file in 2048-byte blocks, the bar and the pump after each.
// The failure text, empty on success.
enum class copy_result { done, cannot_read, cannot_write, cancelled };

// Needs g_install.buffer at 2048 bytes, which install_software sets up. Success closes both files;
// after another result they may still be open, and the caller has to see that they are closed.
copy_result copy_blocks(const std::string& from, const std::string& to, bool show_progress) {
    g_install.source_file = _lopen(from.c_str(), OF_READ);
    if (g_install.source_file == HFILE_ERROR) return copy_result::cannot_read;
    g_install.target_file = _lcreat(to.c_str(), 0);
    if (g_install.target_file == HFILE_ERROR) return copy_result::cannot_write;
    // Listed before the first block is written, so that a copy stopped halfway has its partial
    // file on the list.
    g_install.written.push_back(to);
    for (;;) {
        int n = _lread(g_install.source_file, g_install.buffer.data(), 2048);
        if (n < 0) return copy_result::cannot_read;
        if (n == 0) break;
        if (_lwrite(g_install.target_file, g_install.buffer.data(), n) != n) return copy_result::cannot_write;
        if (!show_progress) continue;
        g_install.copied += n;
        // With a total of 8192 the first full block gives 2048 / 8192 = 0.25; a total of 0 shows a
        // full bar and avoids the division.
        g_install.fraction = g_install.total ? static_cast<double>(g_install.copied) / g_install.total : 1.0;
        HWND bar = get_dlg_item(g_install_dialog, IDC_PROGRESS);
        invalidate_rect(bar, nullptr, TRUE);
        update_window(g_install_dialog);
        paint_progress(g_install_dialog);
        g_install.help_state = 1;
        // The pump can dispatch a click on Cancel, so the flag is tested right after it, between
        // two blocks.
        if (!handle_waiting_messages() || g_install.cancel_requested) return copy_result::cancelled;
    }
    close_copy_files();
    return copy_result::done;
}

// The stop after a failed copy: the dialog stays for Help and Cancel.
void abort_copy(copy_result why, const std::string& file) {
    // The files written so far stay listed here, and a later Cancel deletes them.
    close_copy_files();
    g_install.buffer.clear();
    g_install.alert = true;
    if (why == copy_result::cannot_read) {
        g_install.help_state = 4;
        set_status(" Installation Aborted - problem with source drive/directory");
        warn("Not able to read data from installation disk", install_caption);
    } else {
        g_install.help_state = 0;
        set_status(" Installation Aborted - not able to write the installation directory");
        warn("Not able to write " + file + " - the disk is probably full or write protected", install_caption);
    }
}

bool copy_sources() {
    for (size_t i = 0; i < g_install.sources.size(); ++i) {
        const std::string& name = g_install.sources[i];
        if (g_install.choice == CHOICE_UPGRADE && settings_name(name)) {
            // An upgrade skips settings files, so those in the target stay as they are. The size
            // is still added, which moves the bar on as if the file had been copied.
            g_install.copied += g_install.sizes[i];
            continue;
        }
        std::string text = "File being processed: " + name;
        set_dlg_item_text(g_install_dialog, IDC_FILE, text.c_str());
        set_status((" " + text).c_str());
        std::string target = join_path(g_install.target_path, name);
        copy_result r = copy_blocks(join_path(g_install.source_path, name), target, true);
        if (r == copy_result::cancelled) {
            // copying must be off before the call, or cancel_installation would set its flag again
            // and return without deleting anything.
            g_install.copying = false;
            cancel_installation();
            return false;
        }
        if (r != copy_result::done) {
            abort_copy(r, target);
            return false;
        }
        ++g_install.files_copied;
    }
    g_install.fraction = 1.0;
    invalidate_rect(get_dlg_item(g_install_dialog, IDC_PROGRESS), nullptr, TRUE);
    return true;
}

void make_group() {
    write_profile_string("ZVR", "ZVRPATH", g_install.target_path.c_str());
    set_status(" Installing Software Group Icon in Windows - please stand-by");
    // A failure here is only reported and the installation goes on, since the files are already
    // copied and the icon can be made by hand.
    if (wait_for_group(SENDER_CREATE_GROUP, &sender_flags::group_done)) return;
    std::string text = std::string("Not able to add Software Group Icon to Windows. ") +
                       "Use the Windows PROGRAM MANAGER to create the icon. " +
                       "See the Windows User Manual for details on how to " +
                       "create an application group and icon in Windows. ";
    warn(text, "DDE Communications with Windows Program Manager are Down");
}

void copy_project_files() {
    find_t found;
    std::string pattern = join_path(g_install.old_directory, "*.zvr");
    // Both find calls return 0 while they have a file to give. One that fails to copy is reported,
    // and the loop goes on with the next.
    for (unsigned r = _dos_findfirst(pattern.c_str(), _A_NORMAL, &found); r == 0; r = _dos_findnext(&found)) {
        std::string from = join_path(g_install.old_directory, found.name);
        set_status(("Copying " + from + " to new directory").c_str());
        // Without progress copy_blocks does not pump messages either, so this copy cannot be
        // cancelled halfway.
        if (copy_blocks(from, join_path(g_install.target_path, found.name), false) != copy_result::done) {
            close_copy_files();
            warn("Not able to copy " + from + " to the new directory", install_caption);
        }
    }
}

// Expands one compressed file; on failure the compressed file stays.
bool expand_file(const std::string& compressed, const std::string& expanded) {
    OFSTRUCT of_in, of_out;
    HFILE in = lz_open_file(compressed.c_str(), &of_in, OF_READ);
    HFILE out = lz_open_file(expanded.c_str(), &of_out, OF_CREATE);
    // A negative result means failure. Both files are closed before one of them is removed, and
    // the compressed file goes only after a good expansion.
    LONG result = lz_copy(in, out);
    if (in >= 0) lz_close(in);
    if (out >= 0) lz_close(out);
    if (result < 0) {
        win::remove(expanded.c_str());
        return false;
    }
    win::remove(compressed.c_str());
    return true;
}

void expand_files() {
    set_status(" Decompressing software");
    set_dlg_item_text(g_install_dialog, IDC_FILE, " Decompressing software");
    // Failed names gather here, each with a space before it, so that one warning after the loops
    // tells them all.
    std::string failed;
    for (const auto& ext : split_list(g_compressed_extensions)) {
        find_t found;
        std::string pattern = join_path(g_install.target_path, "*" + ext);
        for (unsigned r = _dos_findfirst(pattern.c_str(), _A_NORMAL, &found); r == 0; r = _dos_findnext(&found)) {
            std::string name = installed_name(found.name);
            std::string target = join_path(g_install.target_path, name);
            if (!expand_file(join_path(g_install.target_path, found.name), target)) failed += std::string(" ") + found.name;
            else if (runnable_name(name)) make_runnable(target);
        }
    }
    if (!failed.empty())
        warn("Not able to decompress" + failed + " - the compressed files are kept in " + g_install.target_path,
             install_caption);
}

// The target as typed in 101; a change after a check is checked again.
std::string typed_target() {
    // An upgrade keeps the path it has, so source_and_target_ready finds no change to check again.
    if (g_install.choice == CHOICE_UPGRADE) return g_install.target_path;
    char text[257] = {};
    get_dlg_item_text(g_install_dialog, IDC_TARGET, text, sizeof text);
    return text;
}

bool source_and_target_ready() {
    // Once the source has been verified, later attempts skip this step and use the file list and
    // total already filled in.
    if (!g_install.source_verified) {
        set_status(" Verifying the source installation disk");
        if (!verify_source_files(g_install_dialog, &g_install.source_verified, g_install.sources, &g_install.total)) {
            warn(g_install.source_path + " is missing one or more installation source files",
                 "Error with Installation Source Directory");
            return false;
        }
    }
    // A check holds just for the path it was made for: if C:\ZVR was checked and the field now
    // reads D:\ZVR, the flag is cleared and check_target runs on the new path.
    if (!g_install.target_ready || typed_target() != g_install.target_path) {
        g_install.target_ready = false;
        set_status(" Determining if specified target directory exists");
        check_target();
        if (!g_install.target_ready) {
            g_install.alert = true;
            set_status(" Not able to install software - no target directory");
            return false;
        }
    }
    // Copying a file onto itself would destroy it, because _lcreat empties the target before the
    // first block has been read.
    if (same_directory(g_install.source_path, g_install.target_path)) {
        g_install.alert = true;
        set_status(" Not able to install software - source and target are the same directory");
        warn("The installation directory " + g_install.target_path +
                 " is the source directory.  Choose another installation directory.",
             "Error with Installation Source Directory");
        return false;
    }
    return true;
}

}  // namespace

void install_software() {
    // The pump in copy_blocks can deliver another Install command while a copy is running; it is
    // ignored here.
    if (g_install.copying) return;
    HCURSOR previous = set_cursor(load_cursor(0, IDC_WAIT));
    g_install.help_state = 0;
    g_install.copied = 0;
    g_install.alert = false;
    if (!source_and_target_ready()) {
        set_cursor(previous);
        return;
    }
    enable_changes(false);
    g_install.buffer.assign(2048, 0);
    // Where a source changes its name on expansion, a file already in the target under the final
    // name is deleted first; sources that keep their name are overwritten by the copy itself.
    for (const auto& name : g_install.sources)
        if (installed_name(name) != name) win::remove(join_path(g_install.target_path, installed_name(name)).c_str());
    g_install.copying = true;
    bool copied = copy_sources();
    g_install.copying = false;
    if (!copied) return;
    // Programs copied under their final names get their run bits here; those that are expanded get
    // them in expand_files.
    for (const auto& name : g_install.sources)
        if (runnable_name(name)) make_runnable(join_path(g_install.target_path, name));
    if (g_install.choice != CHOICE_UPGRADE) {
        set_status(" Adding software linkage to WIN.INI");
        make_group();
    }
    // NONE as the old directory leaves nothing to bring over. The second test is needed because a
    // project file copied onto itself would be emptied.
    if (g_install.choice == CHOICE_FULL && g_install.old_directory != "NONE" &&
        !same_directory(g_install.old_directory, g_install.target_path))
        copy_project_files();
    expand_files();
    // The buffer is released this late because copying the project files still reads into it.
    g_install.buffer.clear();
    set_cursor(previous);
    end_installer();
}

void check_target() {
    g_install.target_path = typed_target();
    const std::string& target = g_install.target_path;
    // Clearing bit 0x20 turns d (0x64) into D (0x44), which gives drive 4; an empty path gives 0
    // and leaves the drive alone.
    char letter = target.empty() ? 0 : static_cast<char>(target[0] & ~0x20);
    if (letter >= 'A' && letter <= 'Z') _chdrive(letter - 'A' + 1);
    // Mode 0 asks just whether the path exists. The target counts as ready once it has also been
    // entered, which makes it the current directory.
    if (_access(target.c_str(), 0) == 0) {
        if (_chdir(target.c_str()) != 0)
            warn("Not able to locate directory - disk is probably full", "Locating installation directory");
        else
            g_install.target_ready = true;
        return;
    }
    std::string question = " Directory " + target + " does not exist, create it? ";
    if (message_box(g_install_dialog, question.c_str(), "Directory Creation", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Set before the attempt, so that a cancel also removes a directory that was made but could
    // not be entered.
    g_install.target_created = true;
    if (!make_directory_path(target, 3) || _chdir(target.c_str()) != 0)
        warn("Not able to locate new directory - disk is probably full", "Creating installation directory");
    else
        g_install.target_ready = true;
}

void cancel_installation() {
    if (g_install.copying) {
        g_install.cancel_requested = true;  // the copy stops before its next block and comes back here
        return;
    }
    close_copy_files();
    g_install.buffer.clear();
    for (const auto& file : g_install.written) win::remove(file.c_str());
    g_install.written.clear();
    if (g_install.target_created) {
        std::string target = g_install.target_path;
        // The target may be the current directory, which DOS does not remove, so the root is
        // entered first: the first three characters of C:\ZVR are C:\. _rmdir takes away an empty
        // directory only, so one that still holds other files stays.
        _chdir(target.substr(0, 3).c_str());
        _rmdir(target.c_str());
    }
    end_installer();
}
