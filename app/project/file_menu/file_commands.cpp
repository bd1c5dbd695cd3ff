// The File menu's project commands. A project is attached while
// g_project_attached is 1; its file is held open only while it is read, and
// every save writes it anew beside the old one and renames it into place, so
// a failed save leaves the old file whole and the changes still unsaved.
#include "app/project/file_menu/file_commands.h"

#include <cstring>

#include "app/project/format/apply_settings.h"
#include "app/project/file_menu/comments_file.h"
#include "app/project/file_menu/directory_browser.h"
#include "app/project/file_menu/new_project_dialog.h"
#include "app/project/format/project_format.h"
#include "app/project/file_menu/project_info.h"
#include "app/project/format/project_reader.h"
#include "app/project/file_menu/project_window.h"
#include "app/project/format/project_writer.h"
#include "app/project/file_menu/saveas_options.h"
#include "app/resources/resources.h"
#include "app/shell/link/device_frames.h"
#include "app/shell/records/defaults.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "platform/commdlg/file_dialogs.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"

namespace {

// Carries out New, Open, Close, Save and Save As on the shared records. g_modified tells whether
// there are changes to save, g_project_attached whether Save has a file to go to, and the path in
// g_project_header which file that is. Open fills the records through load_opened_file and then
// attaches or detaches the project; Save, Save As, New and Close write through
// write_attached_project, which takes its target from the header, so the path must be set before
// it is called. A cancelled file dialog returns 1, while 0 stands for a refusal or a failure.
constexpr int question = win::MB_YESNO | win::MB_ICONQUESTION;

bool newer_model() { return g_model == model_k7100 || g_model == model_k5400; }
bool connected() { return g_port->port_id != -1; }

bool ask(win::HWND hwnd, const char* text, const char* caption) {
    return win::message_box(hwnd, text, caption, question) == win::IDYES;
}

void tell(win::HWND hwnd, const char* text, const char* caption) { win::message_box(hwnd, text, caption, win::MB_OK); }

// The status line kept while Open runs, and put back after it.
struct status_line {
    win::HWND hwnd;
    char kept[256] = "";
    // Nothing puts the text back when the object goes away, so open_project_file has to call
    // restore on each way out once loading has been shown.
    explicit status_line(win::HWND h) : hwnd(h) { win::get_dlg_item_text(hwnd, eq_id::status_line, kept, sizeof kept); }
    void loading() const { win::set_dlg_item_text(hwnd, eq_id::status_line, " Loading project data please wait..."); }
    void restore() const { win::set_dlg_item_text(hwnd, eq_id::status_line, kept); }
};

// Leaves g_modified and the header's texts alone, so imported data stays in the records after its
// project is detached.
void detach_project(win::HWND hwnd) {
    g_project_attached = 0;
    g_project_header->file_handle = -1;
    enable_project_items(hwnd, false);
    set_new_project_title(hwnd);
}

void attach_project(win::HWND hwnd) {
    g_project_attached = 1;
    enable_project_items(hwnd, true);
    set_attached_project_title(hwnd);
}

// ---- Open -----------------------------------------------------------------------------------

bool film_running() {
    if (!connected()) return false;
    // The stub gives 1, so for this model film_state alone decides.
    if (g_model == model_k4200) return older_model_status_stub() && g_system_info->film_state != 0;
    sense_system_status();
    // Bit 0x10 of the first status byte means running: 0x30 counts, 0x20 does not. A model that is
    // neither newer nor the K4200 ends up here with false.
    return newer_model() && (g_system_info->status[0] & 0x10) != 0;
}

// True means that the user has already been told why, so the caller just returns.
bool open_refused(win::HWND hwnd) {
    if (refused_while_oscillator_runs(hwnd, "Not able to open project file while signal oscillator is running",
                                      "Open Project File"))
        return true;
    if (!film_running()) return false;
    tell(hwnd, "Not able to open a project while film is running",
         g_model == model_k4200 ? "Open VRAX project" : "Open Project File");
    return true;
}

bool choose_file_to_open(win::HWND hwnd, char* path) {
    std::string filter = file_dialog_filter(newer_model() ? "ZVR-5400/7100 Files (*.zvr)|*.zvr|VRAX Files (*.vrx)|*.vrx|"
                                                   "WCN-6200 Files (*.wcn)|*.wcn|"
                                                 : "VRAX Files (*.vrx)|*.vrx|WCN Files (*.wcn)|*.wcn|");
    // The buffer goes in with the starting pattern and comes back with the chosen name.
    std::strcpy(path, g_model == model_k4200 ? "*.vrx" : g_model == model_wcn6200 ? "*.wcn" : "*.zvr");
    win::OPENFILENAME ofn = project_file_dialog(hwnd, filter, path, "Open Project Configuration", false);
    return win::get_open_file_name(&ofn);
}

bool is_wcn_path(const std::string& path) {
    std::string upper(path);
    // Characters above 127 can be negative as plain char, and toupper is undefined for those; the
    // cast prevents that.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(".WCN") != std::string::npos;
}

// Reads the file open at this handle into the records; false (the header
// put back as it was) when nothing was loaded.
bool load_opened_file(win::HFILE file, const std::string& path) {
    // Taken before the handle and path are set, because read_project_data is given no file of its
    // own and finds it through the header. On failure the whole header goes back, the former path
    // and handle included.
    project_header_record before = *g_project_header;
    g_project_header->file_handle = static_cast<word>(file);
    set_text(g_project_header->path, path);
    bool loaded = read_project_data(project_file_mode);
    win::_lclose(file);
    g_project_header->file_handle = -1;
    if (!loaded) *g_project_header = before;
    return loaded;
}

// What Open does once the file was loaded.
void take_loaded_file(win::HWND hwnd, const std::string& path) {
    // These two copies must come before empty_project_header below, which would otherwise clear
    // their source for a WCN file.
    g_comm_settings->serial_number = g_project_header->serial_number;
    g_comm_settings->site_modem_number = g_project_header->site_modem_number;
    // Worked out before the two flags are cleared; clearing them keeps this import from marking
    // the next Open as one.
    bool imported = g_k4200_file_read || g_wcn_file_read || is_wcn_path(path);
    g_k4200_file_read = 0;
    g_wcn_file_read = 0;
    if (is_wcn_path(path)) empty_project_header();
    win::send_message(hwnd, win::WM_COMMAND, cmd::refresh_display, 0);
    // An imported file is left detached so that Save does not write over it. After opening
    // OLD.WCN, for example, save_project_file finds no attached project and goes to Save As.
    if (imported)
        detach_project(hwnd);
    else
        attach_project(hwnd);
}

// ---- Save As ----------------------------------------------------------------------------------

bool choose_file_to_save(win::HWND hwnd, char* path) {
    const char* entries = g_model == model_k4200    ? "VRAX Files (*.vrx)|*.vrx|"
                          : g_model == model_wcn6200 ? "WCN Files (*.wcn)|*.wcn|"
                          : g_model == model_k5400   ? "ZVR-5400 Files (*.zvr)|*.zvr|"
                                                     : "ZVR-7100 Files (*.zvr)|*.zvr|";
    std::string filter = file_dialog_filter(entries);
    std::strcpy(path, ("*" + std::string(model_extension())).c_str());
    // choose_project_directory leaves the mode at 1. Without this reset the hook would end the
    // Save dialog as a directory chooser on OK.
    g_directory_chooser_mode = 0;
    win::OPENFILENAME ofn = project_file_dialog(hwnd, filter, path, "Save Project Configuration", true);
    return win::get_save_file_name(&ofn);
}

// SAVEAS_OPTIONS or PROJECT_INFO for the new project's information; true
// when the old project's comments go with it.
bool take_project_information(win::HWND hwnd, bool was_attached) {
    // With no project attached there is no old information to offer, so the choice is settled
    // without asking.
    int choice = was_attached ? win::dialog_box(g_instance, saveas_options_dialog_name, hwnd, SAVEAS_OPTIONS_PROC)
                              : saveas_options_id::vrax_only;
    if (choice != saveas_options_id::vrax_only) return true;
    if (was_attached) {
        // The path is already the new file's, set by save_project_as. It is carried across the
        // emptying because write_attached_project reads its target from there.
        std::string path(text_view(g_project_header->path));
        empty_project_header();
        set_text(g_project_header->path, path);
    }
    win::dialog_box(g_instance, project_info_dialog_name, hwnd, PROJECT_INFO_PROC);
    return false;
}

}  // namespace

word older_model_status_stub() { return 1; }

bool refused_while_oscillator_runs(win::HWND hwnd, const char* text, const char* caption) {
    // Models other than the two newer ones are not held back, whatever the oscillator level says.
    if (!newer_model() || g_oscillator->level == oscillator_level_off) return false;
    tell(hwnd, text, caption);
    return true;
}

bool project_file_writable(const std::string& dos_path) {
    // Opening for writing leaves an existing file's contents as they are, so this probe changes
    // nothing in it.
    win::HFILE file = win::_lopen(dos_path.c_str(), win::OF_WRITE);
    if (file != win::HFILE_ERROR) return win::_lclose(file) == 0;
    // A file that exists but cannot be opened, such as a read-only one, must not reach _lcreat,
    // which would try to empty it.
    if (win::_access(dos_path.c_str(), 0) == 0) return false;
    file = win::_lcreat(dos_path.c_str(), win::ATTR_NORMAL);
    if (file == win::HFILE_ERROR) return false;
    win::_lclose(file);
    // The probe made this file itself, so it is removed again and a save given up later leaves no
    // empty project behind.
    win::remove(dos_path.c_str());
    return true;
}

bool may_overwrite(win::HWND owner, const std::string& dos_path) {
    // Mode 0 asks just whether the file exists; a result other than 0 means there is nothing to
    // overwrite.
    if (win::_access(dos_path.c_str(), 0) != 0) return true;
    std::string text = "Project file: " + dos_path + " already exists.  Overwrite this file? ";
    return ask(owner, text.c_str(), "Project File Exists");
}

word write_attached_project(win::HWND hwnd) {
    // Checks neither g_project_attached nor g_modified, which lets Save As write the new file
    // before the project is attached.
    std::string path(text_view(g_project_header->path));
    if (write_project_file(path, project_file_mode)) {
        // Cleared on success alone, so after a failed write Save still sees the changes.
        g_modified = 0;
        return 1;
    }
    std::string text = "Project file: " + path + " could not be written.  The changes are not saved.";
    win::message_box(hwnd, text.c_str(), "Save Project Configuration", win::MB_OK | win::MB_ICONEXCLAMATION);
    return 0;
}

word create_new_project(win::HWND hwnd) {
    // Answering No skips the save and goes on; a save that was asked for and returned 0 stops the
    // command.
    if (g_modified == 1 && ask(hwnd, "Save Changes to Opened File?", "Create New Project") && !save_project_file(hwnd))
        return 0;
    if (g_project_attached) {
        if (!ask(hwnd,
                 "You cannot create a new project with a opened "
                 "project.  Do you want to close the project?",
                 "Create New Project"))
            return 1;
        close_project_file(hwnd);
    }
    win::dialog_box(g_instance, new_project_dialog_name, hwnd, NEW_PROJECT_PROC);
    // The dialog's own result is not used: the attached flag tells whether a project was set up.
    if (!g_project_attached) return 1;
    enable_project_items(hwnd, true);
    // The file is written at once, so the attached path has a file behind it. If that fails the
    // project stays attached and 0 is returned.
    word written = write_attached_project(hwnd);
    set_attached_project_title(hwnd);
    return written;
}

word open_project_file(win::HWND hwnd) {
    if (open_refused(hwnd)) return 0;
    if (g_modified == 1) {
        if (ask(hwnd, "Save the data prior to opening the project?", "Open Project"))
            save_project_file(hwnd);
        else
            g_modified = 0;
    }
    status_line status(hwnd);
    status.loading();
    char path[256];
    if (!choose_file_to_open(hwnd, path)) {
        status.restore();
        return 1;
    }
    win::HFILE file = win::_lopen(path, win::OF_READ);
    if (file == win::HFILE_ERROR) {
        tell(hwnd, "Error opening specified file - try again", "Open Project Configuration");
        // Posted, so the command starts again after this call has returned instead of nesting
        // inside it. The user thus gets the dialog back until a file opens or the dialog is
        // cancelled.
        win::post_message(hwnd, win::WM_COMMAND, cmd::open_project, 0);
        status.restore();
        return 0;
    }
    status.loading();
    // load_opened_file has closed the file and put the header back by now, and the attached state
    // was not touched.
    if (!load_opened_file(file, path)) {
        status.restore();
        return 1;
    }
    take_loaded_file(hwnd, path);
    // Comes after the refresh sent by take_loaded_file, so freshly loaded data starts out as
    // unchanged.
    g_modified = 0;
    status.restore();
    return 1;
}

word close_project_file(win::HWND hwnd) {
    if (g_project_attached) {
        // The tests run in order: no changes or a No goes straight on to closing, and just a
        // wanted write that fails keeps the project open.
        if (g_modified && ask(hwnd, "Save current data to opened project file?", "Close Project File") &&
            !write_attached_project(hwnd))
            return 0;
        g_k4200_file_read = 0;
        empty_project_header();
        g_project_attached = 0;
    } else if (g_modified) {
        save_project_as(hwnd);
    }
    // Runs after both branches, since a Save As just above attaches the project it wrote.
    detach_project(hwnd);
    // The offer is made with a live connection alone, as the defaults are then also applied
    // through apply_loaded_settings.
    if (connected() && !g_connection_lost &&
        ask(hwnd, "Initialize B-chain AND VRAX settings to system defaults?", "Close Project File")) {
        win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
        reset_channel_records(2);
        set_default_system_parameters(2);
        // Must follow the two resets, so that the records hold the defaults when they are applied.
        apply_loaded_settings(apply_defaults_after_close);
        win::set_cursor(previous);
    }
    g_project_header->file_handle = -1;
    return 1;
}

word save_project_file(win::HWND hwnd) {
    if (refused_while_oscillator_runs(hwnd, "Not able to save project file while signal oscillator is running",
                                      "Save Project File"))
        return 0;
    // Tested before g_modified, so imported data, which counts as unchanged, can still be saved
    // through Save As.
    if (!g_project_attached) return save_project_as(hwnd) != 0 ? 1 : 0;
    if (g_modified) return write_attached_project(hwnd);
    tell(hwnd, "There is no data to save", "Save Project Configuration");
    return 1;
}

word save_project_as(win::HWND hwnd) {
    if (refused_while_oscillator_runs(hwnd, "Not able to save project file while signal oscillator is running",
                                      "Save As Project File"))
        return 0;
    char chosen[256];
    if (!choose_file_to_save(hwnd, chosen)) return 1;
    // The checks and the write below use this name with the model's extension, not the one the
    // dialog returned.
    std::string path = with_extension(chosen, model_extension());
    if (!may_overwrite(hwnd, path)) return 1;
    // Tried before the header is touched, so a target that cannot be written leaves the current
    // project as it was.
    if (!project_file_writable(path)) {
        tell(hwnd, "Error opening specified file", "Save Project Configuration");
        return 0;
    }
    // Kept whole because the steps below replace the path and may empty or edit the other fields;
    // a failed write puts it back.
    project_header_record old_header = *g_project_header;
    bool was_attached = g_project_attached != 0;
    // Needed to find the old project's comments file, as the header carries the new path by then.
    std::string old_path(text_view(old_header.path));
    set_text(g_project_header->path, path);
    bool copy_comments = take_project_information(hwnd, was_attached);
    if (!write_attached_project(hwnd)) {
        *g_project_header = old_header;
        return 0;
    }
    // Done after the write, so a failed save copies no comments. The null pointer fits copy mode,
    // which hands back no backup name.
    if (copy_comments && was_attached)
        update_comments_file_header(path.c_str(), g_comments_file_name, nullptr, comments_file_name(old_path).c_str(),
                                    comments_copy_mode);
    attach_project(hwnd);
    return 1;
}
