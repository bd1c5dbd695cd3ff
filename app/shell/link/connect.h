// Connecting to the processor: command 5100, the "Project File is Open"
// question, the connect dialog with its port, model and serial number, and
// the connect sequence on the line (break, start message, model
// acknowledgement, unlock), handing over to retrieving or sending every
// setting; and the RS-422 path.
#pragma once

#include "app/shell/records/records.h"
#include "platform/types.h"

inline constexpr char existing_project_dialog_name[] = "EXISTING_PROJECT";
inline constexpr char connect_dialog_name[] = "DIALOG_SERIAL_54K_71K";

namespace existing_project_id {
inline constexpr int send = 2000;
inline constexpr int get = 2001;
inline constexpr int abort = 2002;
}  // namespace existing_project_id

namespace connect_id {
inline constexpr int port_text = 421;
inline constexpr int port_first = 426;  // 426..429, COM1..COM4
inline constexpr int model_k7100 = 452;
inline constexpr int model_k5400 = 453;
inline constexpr int model_group = 454;
inline constexpr int serial = 406;
inline constexpr int save_config = 405;
inline constexpr int test_config = 430;
inline constexpr int connect = 431;
inline constexpr int help = 998;
}  // namespace connect_id

extern word g_send_on_connect;   // 1: send the computer's settings after the unlock, 0: retrieve
extern word g_model_converted;   // the model changed while the connect dialog was open
extern word g_connect_attempts;  // automatic attempts left

// "Project File is Open": 1 connect (g_send_on_connect says how), 0 not.
win::BOOL EXISTING_PROJECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
// The connect dialog: 1 connected with the settings sent or retrieved, 0 not.
win::BOOL CONNECT_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
// The RS-422 line: no start message or unlock, straight to the retrieve. 1 connected.
word connect_rs422(win::HWND dialog);

// A serial number as the connect dialog reads it ("%5ld"): the number when
// it lies from 10000 to 99999.
bool valid_serial_number(const char* text, long* number);
