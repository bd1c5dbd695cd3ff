// The processor's system information, the first thing both the retrieve and
// the send ask for: the command that reads it into the live record, and the
// box for a processor that did not take the serial number of the settings.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

// GET_SYSTEM_INFO's answer when the serial number of the settings is not the
// processor's.
inline constexpr word wrong_serial_number = 17;

// GET_SYSTEM_INFO into g_system_info: serial number, firmware text and the
// four counters. Returns the command's result (2 when answered).
word get_system_info();

// "Not able to establish communications with ZVR number <serial>. ...",
// caption "Incorrect Serial Number", owned by owner.
void show_wrong_serial_box(win::HWND owner);
