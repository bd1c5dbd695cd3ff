// The templates of the program's message boxes and warning windows.
#pragma once

#include "platform/types.h"

// The module the program's resources are registered in.
constexpr const char* zvr_module_name = "ZVR7100";

// Registers GENERAL_MESSAGE_DIALOG, GENERAL_MESSAGE_DIALOG_TWO and
// TEST_WARNING_MESSAGE in the program's module; called once at start.
void register_message_dialogs(win::HINSTANCE module);
