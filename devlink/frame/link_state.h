// The library's own module, registered when the library is loaded; its
// dialog and bitmaps are looked up in it. The link state itself (model,
// firmware, connection mode, byte time) is exported: see devlink/devlink.h.
#pragma once

#include "platform/types.h"

namespace devlink {

win::HINSTANCE instance();

}  // namespace devlink
