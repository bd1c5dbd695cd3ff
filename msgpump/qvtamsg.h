// QVTAMSG: the message pump every wait of the system calls, so that the
// windows keep painting and answering while the one thread waits.
#pragma once

#include <cstdint>

#include "platform/export.h"

// Takes at most one waiting message of the task, translates and dispatches it,
// and returns the low word of what its window procedure returned; 0 at once
// when nothing is waiting. No dialog keyboard handling, no accelerators: a
// WM_QUIT taken here is dispatched like any other message and is gone.
ZVR_EXPORT std::int16_t CHECK_MESSAGE();
