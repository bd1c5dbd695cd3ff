// The AUTOEXEC.BAT clean-up: the line rules and the file handling around them.
#include "install/autoexec_entries.h"

#include <filesystem>
#include <optional>

#include "install/install_state.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace {

// Reads AUTOEXEC.BAT whole into memory, edits it as text, and puts the result back through a
// second file and a rename. On the text side, rewrite_autoexec splits the lines and passes each to
// rewrite_line, which asks find_element where the directory stands and answers with the kept,
// shortened or dropped line. The file side hands back failures as empty or false values, which
// remove_autoexec_entries turns into message boxes. The old file is changed by the final rename
// alone, so a step that fails before it leaves the file as it was.
const char* const autoexec_caption = "Removing Application software from the AUTOEXEC.BAT file";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where text holds word from, without regard to case; npos when not.
size_t find_nocase(const std::string& text, const std::string& word, size_t from = 0) {
    for (size_t i = from; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && lower(text[i + k]) == lower(word[k])) ++k;
        if (k == word.size()) return i;
    }
    return std::string::npos;
}

bool element_edge(char c) { return c == ';' || c == '=' || c == ' ' || c == '\t' || c == '"'; }

// Where the line names the directory as a whole element (or, with below,
// also a path under it); npos when not.
size_t find_element(const std::string& line, const std::string& directory, bool below) {
    // A hit inside a longer name does not end the search, which resumes one character on: in
    // PATH=C:\ZVR2;C:\ZVR the hit at 5 is passed over and the one at 13 is returned.
    for (size_t at = find_nocase(line, directory); at != std::string::npos;
         at = find_nocase(line, directory, at + 1)) {
        size_t end = at + directory.size();
        bool starts = at == 0 || element_edge(line[at - 1]);
        bool ends = end == line.size() || element_edge(line[end]) || (below && line[end] == '\\');
        if (starts && ends) return at;
    }
    return std::string::npos;
}

// One line without its line feed (and without a carriage return, which
// goes back on at the end) to what is written back; nothing to drop it.
std::optional<std::string> rewrite_line(const std::string& line, const std::string& directory) {
    std::string head = line.substr(0, 10);
    // In SET ZVRPATH=C:\ZVR the first ten characters are SET ZVRPAT, which lack the word PATH, so
    // that line is dropped and not edited.
    bool path_line = find_nocase(head, "PATH") != std::string::npos &&
                     find_nocase(head, directory) == std::string::npos;
    // On a PATH line an element such as C:\ZVR\BIN stays; on other lines a path below the
    // directory counts too, so C:\ZVR\RUN.EXE is dropped.
    size_t at = find_element(line, directory, !path_line);
    if (at == std::string::npos) return line;
    if (!path_line) return std::nullopt;
    // The element goes together with the semicolon after it: PATH=C:\ZVR;C:\DOS has its match at 5
    // and the semicolon at 11, which leaves PATH=C:\DOS.
    size_t semicolon = line.find(';', at + directory.size());
    return line.substr(0, at) + (semicolon == std::string::npos ? "" : line.substr(semicolon + 1));
}

std::optional<std::string> read_whole(const char* path) {
    win::HFILE file = win::_lopen(path, win::OF_READ);
    if (file == win::HFILE_ERROR) return std::nullopt;
    std::string text;
    char block[2048];
    int n;
    while ((n = win::_lread(file, block, sizeof block)) > 0) text.append(block, n);
    win::_lclose(file);
    // The last value of n tells the end of the file (0) from a read error (negative); a partly
    // read text must not be taken for the whole file.
    if (n < 0) return std::nullopt;
    return text;
}

bool write_whole(const char* path, const std::string& text) {
    win::HFILE file = win::_lcreat(path, 0);
    if (file == win::HFILE_ERROR) return false;
    // An empty text needs no write, as _lcreat has already left an empty file. The close stands
    // first in the return so that it also happens after a short write.
    bool whole = text.empty() || win::_lwrite(file, text.data(), static_cast<unsigned>(text.size())) ==
                                     static_cast<int>(text.size());
    return win::_lclose(file) == 0 && whole;
}

// Puts the new file in place of the old in one step.
bool replace_file(const char* from, const char* to) {
    auto host_from = win::dos_to_host(from), host_to = win::dos_to_host(to);
    if (!host_from || !host_to) return false;
    std::error_code error;
    std::filesystem::rename(*host_from, *host_to, error);
    return !error;
}

void tell_missing() {
    std::string text = std::string("Not able to locate the AUTOEXEC.BAT file. ") +
                       "Exit the software, locate the AUTOEXEC.BAT file and " + "remove all lines containing " +
                       "ZVRPATH" + " and remove the " + "ZVR-7100" + " directory from the PATH variable. Once the " +
                       "AUTOEXEC.BAT file has been updated, reboot the system. ";
    win::message_box(g_install_dialog, text.c_str(), autoexec_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
}

}  // namespace

std::string rewrite_autoexec(const std::string& text, const std::string& directory) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        pos = text.find_first_not_of(" \t\r\n", pos);
        if (pos == std::string::npos) break;
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        // A kept line gets back the ending it had, and a last line without a line feed gains one.
        if (auto kept = rewrite_line(line, directory)) out += *kept + (cr ? "\r\n" : "\n");
    }
    return out;
}

void remove_autoexec_entries() {
    const char* bat = "c:\\autoexec.bat";
    auto text = read_whole(bat);
    if (!text) return tell_missing();
    if (text->empty()) {
        win::message_box(g_install_dialog, "AUTOEXEC.BAT contains no data - check the validity of the file",
                         "Problem with the AUTOEXEC.BAT file", win::MB_OK);
        return;
    }
    std::string directory = win::get_dos_environment("ZVRPATH").value_or("C:\\ZVR");
    const char* fresh = "c:\\autoexec.$$$";
    // The operands run left to right and stop at the first failure: the backup must be written
    // before the new file, and the new file must be complete before it replaces the old.
    if (!write_whole("c:\\autoexec.qc", *text) || !write_whole(fresh, rewrite_autoexec(*text, directory)) ||
        !replace_file(fresh, bat)) {
        win::remove(fresh);
        win::message_box(g_install_dialog, "Not able to rewrite the AUTOEXEC.BAT file - it is left unchanged",
                         autoexec_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
    }
}
