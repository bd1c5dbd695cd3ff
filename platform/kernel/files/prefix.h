// The prefix: the one host directory under which everything of ours lives
// (ZVR_PREFIX, default ~/.zvr). drive_c/ in it is drive C:.
#pragma once

#include <string>

namespace win {

// Host path of the prefix, without a trailing slash, for what a program keeps
// beside the drives rather than on them. Read from the environment at each
// call, so tests can point it at a fresh directory.
std::string prefix_directory();

}  // namespace win
