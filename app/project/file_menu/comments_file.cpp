// The comments file's header rewrite, its backup and its copy on Save As.
#include "app/project/file_menu/comments_file.h"

#include <cstring>

#include "app/project/file_menu/project_window.h"
#include "app/shell/records/globals.h"
#include "platform/kernel/files/file_io.h"

// Rewrites the header of a project's comments file while keeping the free text under it, or copies
// another project's file whole. A rewrite reads the old file into memory, writes those bytes to a
// .tmp name made from the project path, then writes the new header from g_project_header followed
// by the text that stood below the old marker. The names used go back to the caller through
// 100-character buffers.
char g_comments_file_name[100] = "";
char g_comments_backup_name[100] = "NO FILE";

namespace {

// Must contain the shorter marker that free_text looks for. Otherwise a rewrite would take the
// whole old file for free text and put a second header above it.
constexpr const char* end_of_header = "**********************END OF HEADER***************************";

void hand_back(char* out, const std::string& name) {
    // A null buffer means that the caller does not want the name.
    if (!out) return;
    std::strncpy(out, name.c_str(), 99);
    // strncpy adds no terminator when the name has 99 characters or more, so a longer name is cut
    // here.
    out[99] = '\0';
}

// The old text below its header line; the whole text when it has none.
std::string free_text(const std::string& old) {
    std::size_t mark = old.find("***END OF HEADER***");
    if (mark == std::string::npos) return old;
    std::size_t line_end = old.find("\r\n", mark);
    return line_end == std::string::npos ? std::string() : old.substr(line_end + 2);
}

}  // namespace

bool read_text_file(const std::string& dos_path, std::string& bytes) {
    win::HFILE file = win::_lopen(dos_path.c_str(), win::OF_READ);
    if (file == win::HFILE_ERROR) return false;
    bytes.clear();
    char chunk[4096];
    int got = 0;
    while ((got = win::_lread(file, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(got));
    win::_lclose(file);
    // _lread gives 0 at the end of the file and -1 on an error. A read that breaks off therefore
    // returns false, though bytes then holds the part already read.
    return got == 0;
}

bool write_text_file(const std::string& dos_path, const std::string& bytes) {
    win::HFILE file = win::_lcreat(dos_path.c_str(), win::ATTR_NORMAL);
    if (file == win::HFILE_ERROR) return false;
    bool written = bytes.empty() || win::_lwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                                        static_cast<int>(bytes.size());
    // The close stands first in the test so that the handle is released after a short write too.
    return win::_lclose(file) == 0 && written;
}

std::string comments_header_text() {
    const project_header_record& h = *g_project_header;
    std::string text;
    auto line = [&text](const char* label, std::string_view value) { text += label + std::string(value) + "\r\n"; };
    line("Project Name: ", text_view(h.name));
    line("Technician: ", text_view(h.technician));
    line("Start Date: ", text_view(h.start_date));
    line("Theater: ", text_view(h.theater));
    line("Screen Number: ", text_view(h.screen_number));
    line("ZVR Serial Number: ", text_view(h.serial_number));
    line("Site Modem Number: ", text_view(h.site_modem_number));
    text += std::string(end_of_header) + "\r\n";
    return text;
}

bool update_comments_file_header(const char* project_path, char* comments_name, char* backup_name,
                                 const char* source_path, int mode) {
    std::string comments = comments_file_name(project_path);
    std::string backup = with_extension(project_path, ".tmp");
    hand_back(comments_name, comments);
    std::string old;
    if (mode == comments_copy_mode) {
        if (!read_text_file(source_path ? source_path : "", old)) old.clear();
        return write_text_file(comments, old);
    }
    bool had_file = read_text_file(comments, old);
    // The backup name is set once the backup is written, so until then the caller's buffer keeps
    // its former text.
    if (had_file && write_text_file(backup, old)) hand_back(backup_name, backup);
    return write_text_file(comments, comments_header_text() + (had_file ? free_text(old) : std::string()));
}
