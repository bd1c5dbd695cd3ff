// The templates of the program's message boxes and warning windows.
#pragma once

#include "app/resources/resources.h"
#include "platform/types.h"

// Registers GENERAL_MESSAGE_DIALOG, GENERAL_MESSAGE_DIALOG_TWO and
// TEST_WARNING_MESSAGE in the program's module; called once at start.
void register_message_dialogs(win::HINSTANCE module);
