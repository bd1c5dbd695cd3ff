// The "sender" window: the installer's side of the DDE conversation with
// Program Manager, which makes (300) and removes (301) the program group.
#pragma once
#include <array>
#include <string>

#include "platform/types.h"

constexpr win::UINT SENDER_CREATE_GROUP = 300, SENDER_DELETE_GROUP = 301;

struct sender_flags {
    win::HWND server = 0;  // Program Manager's window; 0 = no conversation
    bool initiating = false;
    bool create_pending = false;
    bool delete_pending = false;
    bool group_done = false;
    bool group_deleted = false;
};
extern sender_flags g_sender;
extern win::HWND g_sender_window;

win::LRESULT SENDERPROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The item commands for an installation path (upper-cased in place first).
// A command longer than 100 characters (a long path) gets a block of its size.
std::array<std::string, 4> item_commands(char* path);

// Sends 300 or 301 while a conversation exists and handles messages until
// the flag is set, or the wait for Program Manager's acknowledgement has
// lasted wait_ms. Whether it was set.
bool wait_for_group(win::UINT message, bool sender_flags::* flag);
extern win::DWORD g_group_wait_ms;  // 5000
