// Where a program run from a folder (rather than from a Program Manager item)
// starts: the DOS path of the folder its file is in, when the drive map holds
// that folder, else C:\.
#pragma once

#include <optional>
#include <string>

namespace win {

// The DOS path of a host directory ("A:\", "C:\ZVR"), when a mapped drive holds it.
std::optional<std::string> dos_path_of_host(const std::string& host_dir);
// Makes the run-from folder the program's start-up directory (see
// set_start_directory); returns that directory.
std::string start_in_run_directory();

}  // namespace win
