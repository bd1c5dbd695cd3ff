// ringpick: the hidden main window, the modeless ANSWER_DIALOG where the
// technician picks the modem's port and types its save command, and the
// Config sequence that prepares the modem to answer calls by itself.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "ringpick/port_settings.h"

namespace answer_id {
constexpr int com1 = 101;  // radios 101..104: COM1..COM4
constexpr int com4 = 104;
constexpr int port_text = 105;
constexpr int config = 106;
constexpr int save_command = 107;
constexpr int status_line = 108;
constexpr int help = 4;
}  // namespace answer_id

constexpr char ringpick_module_name[] = "RINGPICK";
constexpr char answer_dialog_name[] = "ANSWER_DIALOG";
constexpr int save_command_length = 18;

// The settings texts of which only the port is used: it picks the port at start.
struct comm_port_record {
    char port[8];
    char baud[8];
    char data_bits[4];
    char stop_bits[4];
    char parity[8];
};

extern std::int16_t g_serial_comm;  // the open port, -1 when none
extern win::HWND g_hwnd;            // the hidden main window
extern win::HWND g_hWndDlg;         // ANSWER_DIALOG
extern comm_port_record g_comm_port;
extern port_settings_record g_port_settings;
extern char g_save_command[save_command_length + 2];  // room for the CR and the NUL

// What starting the program does before WINMAIN: its start-up directory, its
// module and ANSWER_DIALOG. Returns the module, the instance for WINMAIN.
win::HINSTANCE prepare_ringpick();
void register_answer_dialog(win::HINSTANCE module);

// 0 at once when another instance runs; else the final quit message's code.
int WINMAIN(win::HINSTANCE instance, win::HINSTANCE previous, const char* command_line, int show);
win::LRESULT WNDPROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL ANSWER_PROC(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The Config sequence (command 106), run to its end without pumping messages.
void configure_modem(win::HWND dialog);
// ReadString on the open port: 1 when bytes came, else -1.
int read_modem_response(char* buffer, std::int16_t* count);
// "ATH0" and up to 5 s for its "OK"; nothing it meets counts as a failure.
void hangup_modem();
