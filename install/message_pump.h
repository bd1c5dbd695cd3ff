// The installer's nested pump: the copy loop and the waits for Program
// Manager handle every waiting message between their steps.
#pragma once

// Handles the messages waiting now (the installer dialog's first), then
// rests once when there were none. False when the quit message came: it is
// put back for the outer loop and the caller should stop waiting.
bool handle_waiting_messages();
