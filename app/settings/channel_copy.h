// Channel copy, reset and send: the COPYCHANDLG and RESET_CHANNELS dialogs and
// the send of all eight channels after either.
#pragma once

#include "app/shell/records/records.h"

// Sends the eight live channels to the processor. Returns 3 when every
// command was accepted, else the first failing result (-1: declined).
word send_channel_parameters();
