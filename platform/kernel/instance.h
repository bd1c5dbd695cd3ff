// Whether another copy of a program is running, as the loader tells WinMain
// through its previous instance: the first copy of a module holds a lock in
// the prefix (<prefix>/<module>.instance) until it ends.
#pragma once

#include "platform/types.h"

namespace win {

// 0 when this is the only running copy of the module (which then holds the
// lock for the rest of the process); else a handle standing for the other.
HINSTANCE previous_instance(const char* module_name);

}  // namespace win
