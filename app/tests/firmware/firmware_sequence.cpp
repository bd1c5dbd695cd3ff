// Sending the two firmware files: command 307 takes the program file then the
// coefficient file, command 315 sends the open file block by block with its
// pauses and waits, judges each answer, and ends the file with the reset;
// after the coefficient file come the re-boot wait, the re-connect and the
// full send. One flag marks the whole of 307, so that Stop only asks and
// nothing else starts or closes until the sequence has returned.
#include <cstdio>
#include <string>

#include "app/shell/link/connection.h"
#include "app/shell/link/disconnect.h"
#include "app/shell/link/main_link.h"
#include "app/shell/link/waits.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/transfer/send_all.h"
#include "app/tests/firmware/block_answers.h"
#include "app/tests/firmware/firmware_upload.h"
#include "devlink/devlink.h"
#include "msgpump/qvtamsg.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_stdio.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/paint.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

constexpr int program = 0, coefficients = 1;
// Result codes: accepted is compared with what the reset returns and stands in for it and for a
// block's send when offline; reconnected is what reconnect_processor returns on success.
constexpr int accepted = 3, reconnected = 4;
constexpr int long_wait_blocks = 6;
constexpr DWORD long_wait_ms = 500, reset_wait_ms = 1000;
constexpr DWORD first_blocks_pause_ms = 2000, coefficient_reset_wait_ms = 5000, reboot_wait_ms = 15000;
constexpr DWORD offline_block_ms = 100;
constexpr char upload_caption[] = "Uploading new ZVR Firmware";
constexpr UINT dial_up_item = 5101;  // the main dialog's menu item

bool online() { return g_port->port_id != -1; }

void status(HWND dialog, const std::string& text) { set_dlg_item_text(dialog, upload_id::status, text.c_str()); }

void show_number(HWND dialog, int id, const char* format, long value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    set_dlg_item_text(dialog, id, text);
}

void show_progress(HWND dialog, firmware_upload_record& r) {
    long estimate = r.block_estimate[r.file_index];
    show_number(dialog, upload_id::blocks_sent, "%4d", r.block_number - 1);
    // block_number is the block about to go, so one less has been sent. With an estimate of 200
    // and block 51 next this gives 50 / 200 = 25%. The estimate can be too low, hence the limit of
    // 100 below.
    r.percent = static_cast<float>((r.block_number - 1) / static_cast<double>(estimate) * 100.0);
    if (r.percent > 100.0f) r.percent = 100.0f;
    show_number(dialog, upload_id::percent, "%3d%%", static_cast<long>(r.percent));
    invalidate_rect(get_dlg_item(dialog, upload_id::progress_bar), nullptr, FALSE);
    set_dlg_item_text(dialog, upload_id::time_left, time_left_text(estimate, r.block_number).c_str());
}

// The pause before a block and the send it gets, by its number and file.
struct block_pacing {
    DWORD pause_ms;
    bool long_wait;
    const char* text;
};

// Blocks 1 to 6 of either file get the 2000 ms pause and the long wait. From block 7 on the pause
// is 50 ms for the program and 200 ms for the coefficients, and only the 'Q' block of the
// coefficient file still gets the long wait.
block_pacing pacing_of(const firmware_upload_record& r) {
    bool early = r.block_number <= long_wait_blocks;
    const char* what = r.file_index == program ? " Uploading Program Code..." : " Uploading Coefficient Parameters...";
    // Static because the returned struct only points to the characters. The text holds until the
    // next call, so a caller must not keep two pacings at once.
    static std::string text;
    text = std::string(what) + (early ? "adjusting timing...please stand-by..." : "do not interrupt the upload");
    DWORD pause = early ? first_blocks_pause_ms : r.file_index == program ? 50 : 200;
    bool long_wait = early || (r.block.type == 'Q' && r.file_index == coefficients);
    return {pause, long_wait, text.c_str()};
}

int send_block(HWND dialog, firmware_upload_record& r, const block_pacing& p, char* answer, std::size_t size) {
    // The caller's buffer arrives uninitialised. Clearing it makes the bytes that an answer does
    // not fill read as zero when the whole buffer is judged.
    std::fill(answer, answer + size, '\0');
    return SEND_ZVR_MESSAGE(static_cast<std::int16_t>(p.long_wait), p.long_wait ? long_wait_ms : 1000,
                            r.block.frame.data(), static_cast<std::int16_t>(r.block.frame.size()), answer,
                            g_port->port_id, &g_port->settings, dialog, upload_id::status, &g_connection_status,
                            &g_connection_lost);
}

void close_firmware_file(firmware_upload_record& r) {
    if (r.firmware_file) std::fclose(r.firmware_file);
    // The null pointer lets the failure, stop and end paths close the file and send_open_file
    // close it again without harm.
    r.firmware_file = nullptr;
}

// The re-connect after a stop or a failure, with its status texts.
word reconnect_with_status(HWND dialog, const char* connected, const char* not_connected) {
    HCURSOR cursor = set_cursor(load_cursor(0, IDC_WAIT));
    status(dialog, " Re-connecting to the ZVR decoder...please stand-by...");
    word result = reconnect_processor(cursor);
    // A null connected text leaves the status alone; report_failure uses this and shows a message
    // box of its own instead.
    if (connected) status(dialog, result == reconnected ? connected : not_connected);
    set_cursor(cursor);
    return result;
}

constexpr char rebooted[] = " System has re-booted and setup software has re-connected";
constexpr char rebooted_not_connected[] = " System has re-booted, however, setup software not connected";

// The processor stopped answering in the middle of a file: the port is
// dropped at once, as a lost link.
void drop_connection() {
    close_program_port();
    // The globals, the shown link status and the menu change together with the port, so the main
    // dialog does not go on showing a link.
    g_connection_status = 1;
    g_connect_state = 0;
    show_link_status(g_main_dialog, 1, "Disconnected");
    show_connect_menu_item(g_main_dialog, false);
    enable_menu_item(get_menu(g_main_dialog), dial_up_item, MF_BYCOMMAND | MF_ENABLED);
}

// Tells the user what happened, ends the sending of this file and then deals with the link: a
// silent processor loses the port, while the other failures try a re-connect. The texts depend on
// the outcome, and the corrupt one also reports the record characters read so far.
void report_failure(HWND dialog, firmware_upload_record& r, block_outcome outcome) {
    const bool prog = r.file_index == program;
    if (outcome == block_outcome::corrupt) {
        std::string text = std::string("Not able to upload the new firmware ") + (prog ? "program" : "coefficient") +
                           " code - the " + (prog ? "program" : "coefficient") +
                           " file is corrupted and the ZVR processor is not able to process the data.  Use another " +
                           (prog ? "program" : "coefficient") + " file.";
        message_box(dialog, text.c_str(), upload_caption, MB_ICONEXCLAMATION);
        char bytes[64];
        std::snprintf(bytes, sizeof bytes, "Number of bytes in file read: %ld", r.bytes_read);
        message_box(dialog, bytes, "Firmware Upload Has Failed", MB_OK);
    } else if (outcome == block_outcome::no_answer) {
        message_box(dialog,
                    "ZVR decoder is not responding...either the connnection between the laptop and the ZVR decoder "
                    "has failed (i.e., check the connection) or a power outage has occurred.  If connection failed, "
                    "re-connect to the ZVR decoder and attempt uploading files again. If power outage occurred, "
                    "firmware upload via PC will not be possible.  Contact Orvo Theatre Equipment Company for assistence",
                    upload_caption, MB_ICONEXCLAMATION);
    } else {
        message_box(dialog,
                    "Not able to upload the new ZVR firmware. After software re-connects to the ZVR decoder, try "
                    "uploading firmware again.\n\n       DO NOT POWER OFF THE ZVR DECODER!!!!\n\nIf ZVR decoder is "
                    "powered off, firmware will be lost and the ZVR decoder will not be functional.",
                    upload_caption, MB_ICONEXCLAMATION);
    }
    // With failed set and the reset flags cleared, send_open_file takes its failure branch and
    // sends no reset. This is done before the link is touched, so an early return below leaves the
    // same state behind.
    r.reset_allowed = r.last_block_built = r.keep_sending = false;
    r.failed = true;
    close_firmware_file(r);
    // Offline there is no link to restore. uploading may still be set on this return and the next;
    // send_open_file clears it when it sees failed.
    if (!online()) return;
    if (outcome == block_outcome::no_answer) {
        drop_connection();
        return;
    }
    r.uploading = false;
    if (reconnect_with_status(dialog, nullptr, nullptr) != reconnected)
        message_box(dialog, " Not able to automatically reconnect to the ZVR decoder", "Reconnect Error", MB_OK);
}

// An 'E' answer, or one whose check digits were bad: the same block again.
void prepare_repeat(HWND dialog, firmware_upload_record& r, const block_answer& a) {
    // Equal numbers make send_one_block reuse the stored frame. Building it anew would read the
    // following records from the file and lose these.
    r.block_number = r.last_built_block;
    // Bad check digits are repeated without a word to the user; only an error reported by the
    // processor is shown. A button of 0 means that the error has none to check.
    if (a.outcome == block_outcome::send_again) {
        if (int button = flash_error_button(a.error))
            check_radio_button(dialog, upload_id::flash_error_first, upload_id::flash_error_last, button);
        status(dialog, flash_error_text(a.error));
        enable_window(get_dlg_item(dialog, upload_id::start), TRUE);
    }
}

// One pass of the block loop; false when the block failed.
bool send_one_block(HWND dialog, firmware_upload_record& r) {
    r.failed = false;
    show_progress(dialog, r);
    // A new number means the previous block was accepted, or that the file has just begun with
    // last_built_block at -1. A repeat skips this part, so its bytes are not counted twice and its
    // repeat counter is kept.
    if (r.block_number != r.last_built_block) {
        r.block = build_firmware_block(r.firmware_file, r.file_index, r.block_number);
        r.bytes_read += r.block.record_bytes;
        r.last_built_block = r.block_number;
        r.check_digit_repeats = 0;
        // Set on building, before the answer arrives, so that a stop while the last block is still
        // being repeated can lead to the reset.
        if (r.block.last) r.last_block_built = r.reset_allowed = true;
    }
    if (!online()) wait_ms(offline_block_ms, false);
    block_pacing p = pacing_of(r);
    // The status text and the pause come before the send, so the user can read during the wait
    // what is going on.
    status(dialog, p.text);
    CHECK_MESSAGE();
    wait_ms(p.pause_ms, true);
    // Four beeps announce the last block of a file, and again each time it is repeated. The value
    // -1 asks for the plain beep.
    if (r.block.type == 'Q')
        for (int beep = 0; beep < 4; ++beep) message_beep(static_cast<UINT>(-1));
    MOVE_CURSOR();
    CHECK_MESSAGE();
    char answer[1000];
    // Offline, nothing is sent and the result is taken as accepted.
    int result = online() ? send_block(dialog, r, p, answer, sizeof answer) : accepted;
    block_answer a = judge_block_answer(result, answer, sizeof answer);
    // The counter goes up only for bad check digits, since the first test guards the increment.
    // Once it passes the limit the outcome becomes failed, and the chain below reports it like any
    // other failure.
    if (a.outcome == block_outcome::bad_check_digits && ++r.check_digit_repeats > max_check_digit_repeats)
        a.outcome = block_outcome::failed;
    // Only an accepted block moves the number on, and this is what makes the next pass build a new
    // frame.
    if (a.outcome == block_outcome::accepted)
        ++r.block_number;
    else if (a.outcome == block_outcome::send_again || a.outcome == block_outcome::bad_check_digits)
        prepare_repeat(dialog, r, a);
    else
        report_failure(dialog, r, a.outcome);
    CHECK_MESSAGE();
    if (r.failed) return false;
    // The accepted 'Q' block ends the loop through keep_sending and leaves uploading set, which
    // send_open_file needs to tell a finished file from a stopped one. block_number is already one
    // past the last block.
    if (a.outcome == block_outcome::accepted && r.block.type == 'Q') {
        r.reset_allowed = true;
        r.keep_sending = false;
    }
    return true;
}

// Runs when the upload was stopped before the last block was accepted, but a reset is allowed. The
// reset goes out first, with the file index, while the link is still up; the re-connect follows
// once the user has closed the message.
void reset_after_stop(HWND dialog, firmware_upload_record& r) {
    main_link(SET_RESET_CODE, static_cast<std::int32_t>(reset_wait_ms), static_cast<std::int16_t>(r.file_index),
              g_comm_settings->serial_number.data());
    r.reset_allowed = r.last_block_built = r.keep_sending = false;
    r.failed = true;
    close_firmware_file(r);
    message_box(dialog, "Not able to upload the new ZVR firmware \n\n       DO NOT POWER OFF THE ZVR DECODER!!!!",
                upload_caption, MB_ICONEXCLAMATION);
    reconnect_with_status(dialog, rebooted, rebooted_not_connected);
}

void stop_banner(HWND dialog) {
    kill_timer(dialog, upload_id::banner_timer);
    show_window(get_dlg_item(dialog, upload_id::banner), SW_HIDE);
}

// After the coefficient file's reset: the re-boot wait with a star each
// second, the re-connect, the full send, and the snapshot removed.
void reboot_and_reconnect(HWND dialog, firmware_upload_record& r) {
    std::string text = " Waiting for ZVR decoder to re-boot...please stand by";
    status(dialog, text);
    // The wait of 15000 ms in steps of 1000 ms adds about fifteen stars. The callback changes the
    // text by reference, so each step shows the whole line with one star more.
    wait_with_steps(reboot_wait_ms, true, 1000, [&] {
        text += '*';
        status(dialog, text);
    });
    status(dialog, "Re-connecting to the ZVR decoder...please stand by...");
    HCURSOR cursor = set_cursor(load_cursor(0, IDC_WAIT));
    // Both texts call the upload successful: at this point only the re-connect can still go wrong.
    // The text is kept until the work below is done, so that it is the last status shown.
    std::string result;
    if (reconnect_processor(cursor) == reconnected) {
        result = " System has re-booted and setup software has re-connected - Firmware Upload Successful";
        // The dialog is modal, so the clean-up below waits until it has closed.
        dialog_box(g_instance, init_firmware_dialog_name, dialog, INIT_FIRMWARE_PROC);
    } else {
        result = " System has re-booted, however, setup software not connected - Firware Upload Successful";
    }
    set_cursor(cursor);
    // A file name without a path is looked up in the current directory, so the change back to the
    // starting directory must come before the removal.
    _chdir(r.start_dir.c_str());
    win::remove(firmware_snapshot_name);
    status(dialog, result);
    stop_banner(dialog);
}

// Entered only after a file whose 'Q' block was accepted. The program file ends with a reset
// alone; the coefficient file waits 5 seconds before its reset and then goes through the re-boot
// and the re-connect.
void end_of_file(HWND dialog, firmware_upload_record& r) {
    HCURSOR cursor = set_cursor(load_cursor(0, IDC_WAIT));
    if (r.file_index == program) {
        status(dialog, " Writing Program Code to RAM...please stand by...");
    } else {
        status(dialog, " Writing Coefficient Data to RAM...please stand by...");
        wait_ms(coefficient_reset_wait_ms, true);
    }
    // Offline the reset counts as accepted, so the program file does not end in the error below.
    int reset = online() ? main_link(SET_RESET_CODE, static_cast<std::int32_t>(reset_wait_ms),
                                     static_cast<std::int16_t>(r.file_index), g_comm_settings->serial_number.data())
                         : accepted;
    // The result is judged for the program file only. Clearing uploading keeps send_both_files
    // from going on to the coefficient file.
    if (r.file_index == program && reset != accepted) {
        message_box(dialog, "Not able to write program in ZVR - try again", "Uploading New ZVR Firmware",
                    MB_ICONEXCLAMATION);
        if (online()) reconnect_with_status(dialog, rebooted, rebooted_not_connected);
        r.uploading = false;
    } else if (r.file_index == coefficients && online()) {
        reboot_and_reconnect(dialog, r);
    }
    r.last_block_built = false;
    set_cursor(cursor);
    close_firmware_file(r);
    // block_number stands one past the last accepted block, so one less is the number sent.
    show_number(dialog, upload_id::blocks_sent, "Blocks Transferred: %7d", r.block_number - 1);
    // The estimate comes from the file size and need not match the real count, so the display
    // might otherwise stop short of 100%.
    if (r.file_index == coefficients) {
        set_dlg_item_text(dialog, upload_id::percent, "100%");
        r.percent = 100;
    }
    set_dlg_item_text(dialog, upload_id::time_left, "00:00");
}

// Command 315: the open file, block by block.
void send_open_file(HWND dialog, firmware_upload_record& r) {
    r.last_block_built = false;
    r.keep_sending = true;
    r.percent = 0;
    show_number(dialog, upload_id::estimate, "of approx. %ld", r.block_estimate[r.file_index]);
    invalidate_rect(get_dlg_item(dialog, upload_id::progress_bar), nullptr, TRUE);
    // The loop ends when uploading is cleared, when the 'Q' block is accepted or when a block
    // fails. uploading is tested only between passes, so a stop takes effect after the block in
    // hand is finished.
    while (r.uploading && r.keep_sending)
        if (!send_one_block(dialog, r)) break;
    // The order matters. A failure has already been reported and must not lead to a reset. A stop
    // with keep_sending still set means that the last block was not accepted. The last branch is
    // the finished file. A stop that meets none of these, such as one before a reset is allowed,
    // only closes the file.
    if (r.failed) {
        r.uploading = false;
    } else if (!r.uploading && r.keep_sending && r.reset_allowed && online()) {
        reset_after_stop(dialog, r);
    } else if (r.uploading && r.reset_allowed && r.last_block_built) {
        end_of_file(dialog, r);
    }
    close_firmware_file(r);
}

// Runs after success, failure and stop alike, so the dialog can be left or a new upload started.
void enable_controls(HWND dialog) {
    for (int id : {upload_id::done, upload_id::select_directory, upload_id::help, upload_id::file_list,
                   upload_id::type_list, upload_id::start})
        enable_window(get_dlg_item(dialog, id), TRUE);
    set_dlg_item_text(dialog, upload_id::done, "EXIT");
    set_dlg_item_text(dialog, upload_id::start, "Start");
}

const char* const banners[] = {"Sending Program Firmware: Do not power the ZVR processor off...",
                               "Sending Firmware Coefficients: Do not power the ZVR processor off..."};

}  // namespace

// The caller must have set uploading, or no file is sent. The record's own file_index is the loop
// variable, because the functions called here pick their texts, estimates and reset by it. Any
// step that clears uploading ends the sequence.
void send_both_files(HWND dialog, firmware_upload_record& r) {
    r.sequence_running = true;
    for (r.file_index = program; r.file_index <= coefficients && r.uploading; ++r.file_index) {
        r.banner = banners[r.file_index];
        r.firmware_file = dos_fopen(r.names[r.file_index].c_str(), "r");
        if (!r.firmware_file) {
            message_box(dialog, "Error opening specified file", "Open New ZVR Program File", MB_OK);
            r.uploading = false;
            break;
        }
        r.block_number = 1;
        // No block has the number -1, so block 1 is built from the new file even if the file
        // before it also ended on block 1.
        r.last_built_block = -1;
        r.bytes_read = 0;
        set_dlg_item_text(dialog, upload_id::file_name, r.names[r.file_index].c_str());
        check_dlg_button(dialog, upload_id::uploading_first + r.file_index, BST_CHECKED);
        send_open_file(dialog, r);
        // Leaves before the finished mark is set, and file_index stays on the file that did not
        // get through.
        if (!r.uploading) break;
        check_dlg_button(dialog, upload_id::finished_first + r.file_index, BST_CHECKED);
    }
    // After both files the loop leaves file_index at 2, one past the coefficient file. It is
    // brought back to 1 so that later use of it as an index stays within the two files.
    r.file_index = r.file_index > coefficients ? coefficients : r.file_index;
    r.uploading = false;
    // Cleared before the controls are enabled, so that they do not come back while the sequence
    // still counts as running.
    r.sequence_running = false;
    enable_controls(dialog);
}
