// The start-up directory of a program run from its folder.
#include "platform/kernel/files/run_directory.h"

#include <filesystem>
#include <system_error>

#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_path.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// Looks for the running executable's folder under each mapped drive's host root, from A on, with
// links resolved on both sides so that two spellings of one folder still compare as related, and
// starts there or else in C:\.
fs::path canonical_or_self(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p : c;
}

}  // namespace

std::optional<std::string> dos_path_of_host(const std::string& host_dir) {
    fs::path dir = canonical_or_self(host_dir);
    for (int drive = 1; drive <= 26; ++drive) {
        std::optional<std::string> root = detail::drive_host_dir(drive);
        if (!root) continue;
        fs::path below = dir.lexically_relative(canonical_or_self(*root));
        // A first component of ".." means the folder lies outside this drive; a name such as
        // "..data" is another component and passes.
        if (below.empty() || *below.begin() == "..") continue;
        std::string dos = std::string(1, static_cast<char>('A' + drive - 1)) + ":";
        for (const fs::path& part : below)
            if (part != ".") dos += "\\" + part.string();
        // The drive's root itself gives ".", which leaves just "C:" and needs the backslash.
        return dos.size() == 2 ? dos + "\\" : dos;
    }
    return std::nullopt;
}

std::string start_in_run_directory() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    std::optional<std::string> dos = ec ? std::nullopt : dos_path_of_host(program.parent_path().string());
    if (!dos || !set_start_directory(dos->c_str())) set_start_directory("C:\\");
    return start_directory();
}

}  // namespace win
