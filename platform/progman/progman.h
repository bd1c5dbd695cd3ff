// Program Manager over DDE: the DDE messages, and a stand-in Program
// Manager that answers the conversation ("PROGMAN", "PROGMAN") and turns
// its commands into desktop menu entries under the XDG data directory:
//   [CreateGroup(name)]   applications/<group>/ and desktop-directories/<group>.directory
//   [AddItem(path,title)] applications/<group>/<file>.desktop, Exec on the host path
//   [DeleteGroup(name)]   removes them again
// ([ShowGroup] is accepted). Every EXECUTE it receives is carried out, also
// one that arrives after the client ended the conversation, and journaled
// as "progman" with the command text.
//
// ZVR_PROGMAN chooses it: "off" (no Program Manager), "mute" (it answers the
// initiate but never acknowledges a command), anything else the stand-in.
#pragma once
#include <string>

#include "platform/types.h"

namespace win {

constexpr UINT WM_DDE_INITIATE = 0x03E0, WM_DDE_TERMINATE = 0x03E1, WM_DDE_ACK = 0x03E4, WM_DDE_EXECUTE = 0x03E8;
constexpr WORD DDE_FACK = 0x8000;

// What the shell does before a program runs: starts the stand-in (its hidden
// window) unless configured off. The window, or 0.
HWND start_program_manager();

}  // namespace win

namespace win::detail {
// The host directory the menu entries go to: $XDG_DATA_HOME, else ~/.local/share.
std::string xdg_data_home();
// A command string carried out as the stand-in does.
void progman_execute(const std::string& commands);
}  // namespace win::detail
