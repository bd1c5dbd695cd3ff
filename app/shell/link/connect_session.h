// What the connect dialog and the connect sequence share while the dialog is
// open: the texts it holds, the cursor the sequence put aside, the presets as
// they were when it opened, and the helpers both sides call.
#pragma once

#include <string>

#include "app/shell/records/records.h"
#include "platform/types.h"
#include "platform/user/constants.h"

inline constexpr int attempts_per_connect = 5;
inline constexpr const char* attempt_text_start = "Attempting to connect - please stand-by";

struct connect_session {
    std::string port_text = "COM1";
    std::string serial_text;
    std::string attempt_text = attempt_text_start;
    win::HCURSOR saved_cursor = 0;
    preset_table presets_at_open{};  // for the conversion before a send (see convert_presets)
};
extern connect_session g_connect_session;

// A message box of the connect sequence, by default with the exclamation icon.
int connect_box(win::HWND owner, const char* text, const char* caption,
                win::UINT style = win::MB_OK | win::MB_ICONEXCLAMATION);
// The serial number typed: checked (false after the "Invalid Serial Number"
// box), then kept in the settings and the project header.
bool read_serial(win::HWND dialog);
void keep_serial();
// The dialog's Connect button: the whole sequence on the line.
void connect_pressed(win::HWND dialog);
