// WinExec: Notepad becomes the person's text viewer, started without a shell.
#include "platform/kernel/program_start.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/journal.h"
#include "platform/kernel/files/ascii_case.h"
#include "platform/kernel/files/dos_path.h"

extern char** environ;

namespace win {
namespace {

constexpr UINT started = 33, file_not_found = 2, bad_format = 11;

bool is_notepad(std::string_view program) {
    auto cut = program.find_last_of("\\/:");
    std::string_view base = cut == std::string_view::npos ? program : program.substr(cut + 1);
    return detail::iequals(base, "notepad.exe") || detail::iequals(base, "notepad");
}

std::vector<std::string> viewer_command() {
    std::vector<std::string> words;
    const char* viewer = std::getenv("ZVR_TEXT_VIEWER");
    std::istringstream in(viewer ? viewer : "");
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) words.push_back("xdg-open");
    return words;
}

UINT spawn(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return rc == ENOENT ? file_not_found : bad_format;
    // Waited for on a thread of its own, so that it leaves no zombie and
    // nothing else in the process has to know about it.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return started;
}

}  // namespace

UINT win_exec(const char* cmdline, UINT /*show*/) {
    if (!cmdline) return bad_format;
    // The program name, then the rest of the line as Notepad's one file name.
    std::string line = detail::trim(cmdline);
    auto blank = line.find_first_of(" \t");
    std::string program = line.substr(0, blank);
    std::string file = blank == std::string::npos ? "" : detail::trim(std::string_view(line).substr(blank));
    if (!is_notepad(program)) return file_not_found;

    std::vector<std::string> command = viewer_command();
    std::string host;
    if (!file.empty()) {
        auto h = dos_to_host(file);
        if (!h) return bad_format;
        host = *h;
        command.push_back(host);
    }
    UINT result = spawn(std::move(command));
    if (result > 31) journal::record("exec", {cmdline, host});
    return result;
}

}  // namespace win
