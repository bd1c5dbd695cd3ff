// The fixed waits of the link's sequences: a busy wait on the tick count,
// letting messages through (pump) or keeping the user interface still.
#pragma once

#include "platform/types.h"

void wait_ms(win::DWORD ms, bool pump);
