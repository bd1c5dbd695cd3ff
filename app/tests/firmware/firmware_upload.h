// The firmware upload dialog DOWNLOAD_DIALOG (command 104): choosing the
// program and coefficient files, sending them to the processor's flash as
// numbered blocks, the reset after each file, the re-boot wait, the
// re-connect and the full send; off line the same run as a training
// simulation. Also its instructions dialog FIRMWARE_UP_MESSAGE_DIALOG.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "app/tests/firmware/firmware_files.h"
#include "platform/types.h"

inline constexpr char download_dialog_name[] = "DOWNLOAD_DIALOG";
inline constexpr char firmware_message_dialog_name[] = "FIRMWARE_UP_MESSAGE_DIALOG";
inline constexpr char extension_dialog_name[] = "EXTENSION_DIALOG";
inline constexpr char firmware_snapshot_name[] = "firm_up.tmp";

namespace upload_id {
inline constexpr int done = 2, start = 303, select_directory = 304, help = 998;
inline constexpr int progress_bar = 300, percent = 301, blocks_sent = 305, time_left = 306, estimate = 308;
inline constexpr int retransmitted = 309, file_list = 310, directory = 311, file_name = 312, type_list = 313;
inline constexpr int status = 314, banner = 417;
inline constexpr int program_text = 400, coefficient_text = 401;
inline constexpr int selected_first = 402;   // 402 program, 403 coefficients; then 404/405, 406/407
inline constexpr int uploading_first = 404;
inline constexpr int finished_first = 406;
inline constexpr int flash_error_first = 412, flash_error_last = 416;
inline constexpr int send_both = 307, send_one = 315;
inline constexpr int choose_program = 410, choose_coefficients = 411;
inline constexpr int message_text = 100, extension_edit = 1130;
inline constexpr win::UINT message_timer = 2, banner_timer = 3;
}  // namespace upload_id

// The dialog's working record, from WM_INITDIALOG until Done.
struct firmware_upload_record {
    int file_index = 0;
    int block_number = 1;
    int last_built_block = -1;
    firmware_block block;  // the frame of last_built_block
    bool uploading = false;       // from Start until the upload ends; Stop clears it
    bool sequence_running = false;  // command 307 has not returned yet
    bool keep_sending = false;
    bool failed = false;
    bool reset_allowed = true;
    bool last_block_built = false;
    int check_digit_repeats = 0;
    long bytes_read = 0;
    std::array<long, 2> file_size{};
    std::array<long, 2> block_estimate{1, 1};
    float percent = 0;
    std::string start_dir;
    std::string banner;
    std::uint16_t marquee_position = 0;
    std::FILE* firmware_file = nullptr;
    // The choice of files (Part of the same dialog).
    firmware_file_type_list types;
    std::array<bool, 2> chosen{};
    std::array<std::string, 2> names;
    std::string picked;  // the name a list pick or the automatic choice is about
    win::HMENU kind_menu = 0;
    win::HBRUSH banner_brush = 0;  // made at the banner's first colouring
};

// The record of the open dialog, or null.
firmware_upload_record* firmware_upload();

// WM_CTLCOLOR of the upload dialog and its two small dialogs: black on the
// window colour, the banner white on red.
win::BOOL answer_upload_colours(win::HDC hdc, win::LPARAM lParam);

win::BOOL FIRMWARE_UPLOAD_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL FIRMWARE_UP_MESSAGE_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
win::BOOL EXTENSION_PROC(win::HWND dialog, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// The pieces of the dialog, by file:
// firmware_sequence.cpp: commands 307 and 315.
void send_both_files(win::HWND dialog, firmware_upload_record& r);
// firmware_choice.cpp: the file choice.
void set_up_file_choice(win::HWND dialog, firmware_upload_record& r);
void choose_file(win::HWND dialog, firmware_upload_record& r, int kind);
void choose_files_automatically(win::HWND dialog, firmware_upload_record& r);
void pick_from_file_list(win::HWND dialog, firmware_upload_record& r);
void switch_file_type(win::HWND dialog, firmware_upload_record& r);
void select_firmware_directory(win::HWND dialog, firmware_upload_record& r);
void show_estimate(win::HWND dialog, const firmware_upload_record& r);
