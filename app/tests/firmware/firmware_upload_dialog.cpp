// DOWNLOAD_DIALOG's procedure: opening (the working record, the file choice,
// the upload snapshot), the timers, Start and Stop, Done, the progress bar;
// and the instructions dialog FIRMWARE_UP_MESSAGE_DIALOG.
#include <memory>
#include <vector>

#include "app/project/format/project_writer.h"
#include "app/shell/messages/window_placement.h"
#include "app/shell/records/globals.h"
#include "app/shell/startup.h"
#include "app/shell/strip/marquee.h"
#include "app/tests/firmware/firmware_upload.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_stdio.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/menus/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/resources.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"

using namespace win;

namespace {

// Runs the upload dialog on a single record, g_upload, which open_dialog creates and close_dialog
// frees. Opening arms a timer whose tick shows the instructions, makes the automatic file choice
// and sets the status line. Start checks the choice and both files and asks for confirmation;
// begin_upload then posts the send command back to the dialog, so the sending runs from command()
// like a button press. While sequence_running is set, command() acts on nothing but Start, which
// by then means Stop.
std::unique_ptr<firmware_upload_record> g_upload;

constexpr int banner_width = 80;
constexpr UINT help_string_k7100 = 8, help_string_k5400 = 9;

constexpr int window_colour_entry = 7, window_brush_entry = 6;

void status(HWND dialog, const char* text) { set_dlg_item_text(dialog, upload_id::status, text); }

// The snapshot of every setting, in the directory the dialog opened in.
void write_upload_snapshot(firmware_upload_record& r) {
    char directory[256] = "";
    _getcwd(directory, sizeof directory);
    r.start_dir = directory;
    // start_dir has to be filled before this call, since the snapshot's path is built from it.
    write_project_file(firmware_path(r.start_dir, firmware_snapshot_name), project_file_mode);
}

void open_dialog(HWND dialog) {
    center_window(g_main_dialog, dialog, 0);
    g_upload = std::make_unique<firmware_upload_record>();
    status(dialog, "Select files to upload to processor...");
    set_up_file_choice(dialog, *g_upload);
    write_upload_snapshot(*g_upload);
    // A dialog is shown only after WM_INITDIALOG returns, so the instructions wait for this timer;
    // opened from here they would come up before their parent.
    set_timer(dialog, upload_id::message_timer, 1000, nullptr);
}

// The order of the tests matters: a missing connection hides the state of the choice, and the
// single-file cases are reached only when the other file is still to be chosen.
const char* choice_status(const firmware_upload_record& r) {
    if (g_port->port_id == -1) return " Not connected the processor...";
    if (r.chosen[0] && r.chosen[1]) return "Select START to begin uploading new firmware";
    if (r.chosen[0]) return "Select a coefficient file";
    if (r.chosen[1]) return "Select a program file";
    return "Select both program and coefficient files";
}

void show_banner(HWND dialog, firmware_upload_record& r) {
    // Twice the text and the gap, so that the whole banner scrolls.
    std::vector<char> rotated(2 * r.banner.size() + 6, '\0');
    // Rotation works on a fresh copy, so r.banner stays whole and only marquee_position carries
    // over between ticks. The 63 characters of the program banner give a buffer of 2 * 63 + 6 =
    // 132 bytes, zero beyond the copied text.
    r.banner.copy(rotated.data(), r.banner.size());
    rotate_marquee_text(rotated.data(), rotated.size(), banner_width, &r.marquee_position);
    set_dlg_item_text(dialog, upload_id::banner, rotated.data());
}

void timer(HWND dialog, WPARAM id) {
    firmware_upload_record& r = *g_upload;
    if (id == upload_id::banner_timer) {
        show_banner(dialog, r);
        return;
    }
    if (id != upload_id::message_timer) return;
    // Killed before the instructions open, because that modal dialog dispatches messages itself: a
    // timer still running would fire again under it and open a second copy. This makes the timer a
    // single shot.
    kill_timer(dialog, upload_id::message_timer);
    dialog_box(g_instance, firmware_message_dialog_name, dialog, FIRMWARE_UP_MESSAGE_PROC);
    choose_files_automatically(dialog, r);
    status(dialog, choice_status(r));
}

// Both files are opened and checked whole before anything is sent.
bool files_fit_for_upload(HWND dialog, const firmware_upload_record& r) {
    for (const std::string& name : r.names) {
        std::FILE* file = dos_fopen(name.c_str(), "r");
        if (!file) {
            message_box(dialog, "Error opening specified file", "Open New ZVR Program File", MB_OK);
            return false;
        }
        hex_file_check check = check_hex_file(file);
        // Closed before the result is looked at, so that neither the refusal below nor the next
        // turn of the loop leaves a file open.
        std::fclose(file);
        if (check.ok) continue;
        std::string text = "The file " + name + " is not a firmware file that can be uploaded: ";
        text += check.line ? "line " + std::to_string(check.line) + ": " + check.reason : check.reason;
        message_box(dialog, text.c_str(), "Uploading Files to the ZVR", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

constexpr char start_question[] =
    "Uploading firmware requires approximately 25 minutes. There can be no interruptions during this period. "
    " If there is the possibility of interruption (i.e., power outage, etc.,), DO NOT UPLOAD firmware!!!!\n\n"
    " **** You will not be able to stop the uploading process once it starts!!!!!\n\n"
    " **** Do not power the decoder off.  If you do\n"
    "      the existing firmware in the unit will be erased\n"
    "      and firmware upload via the PC will not be possible.\n"
    "      IF POWER IS TURNED OFF during a firmware upload, \n"
    "      contact Orvo Theatre Equipment for assistence.\n\n"
    " \n\nDo you want to contine the Upload?";

void begin_upload(HWND dialog, firmware_upload_record& r) {
    status(dialog, "Uploading selected files...");
    // Set before the command is posted: until the sequence starts, sequence_running is still false
    // and this flag alone keeps close_dialog from freeing the record.
    r.uploading = true;
    for (int id : {upload_id::done, upload_id::select_directory, upload_id::help, upload_id::file_list,
                   upload_id::type_list})
        enable_window(get_dlg_item(dialog, id), FALSE);
    r.keep_sending = true;
    r.block_number = 1;
    r.percent = 0;
    set_dlg_item_text(dialog, upload_id::start, "Stop");
    // The button already reads Stop but stays disabled here. A click before the posted command
    // runs would find sequence_running false and be taken for a second Start.
    enable_window(get_dlg_item(dialog, upload_id::start), FALSE);
    r.banner = "Sending Program Firmware: Do not power the ZVR processor off...";
    r.marquee_position = 0;
    show_banner(dialog, r);
    show_window(get_dlg_item(dialog, upload_id::banner), SW_SHOW);
    set_timer(dialog, upload_id::banner_timer, 100, nullptr);
    // Posted, not called, so that the click on Start is fully handled before the long sequence
    // begins.
    post_message(dialog, WM_COMMAND, upload_id::send_both, 0);
}

// Start, or Stop while uploading: Stop only asks the running sequence to end.
void start_or_stop(HWND dialog, firmware_upload_record& r) {
    // Tested first, so that during a run the button can never reach the file checks or the
    // question again. Clearing uploading leaves the record and the controls to the sequence, which
    // is still using them.
    if (r.sequence_running) {
        r.uploading = false;
        return;
    }
    if (!(r.chosen[0] && r.chosen[1])) {
        message_box(dialog, r.chosen[0] ? "Select a coefficient file to upload" : "Select a program file to upload",
                    "Uploading Files to the ZVR", MB_OK);
        status(dialog, "Select files to Upload...");
        return;
    }
    // The files are checked before the question is asked, so the user is not asked to confirm an
    // upload that cannot start.
    if (!files_fit_for_upload(dialog, r)) return;
    if (message_box(dialog, start_question, "Uploading Firmware", MB_YESNO) != IDYES) return;
    begin_upload(dialog, r);
}

void close_dialog(HWND dialog) {
    firmware_upload_record& r = *g_upload;
    // Both flags are needed: uploading covers the time between Start and the posted command,
    // sequence_running the time after Stop while the sequence is still returning.
    if (r.uploading || r.sequence_running) return;
    kill_timer(dialog, upload_id::banner_timer);
    kill_timer(dialog, upload_id::message_timer);
    if (r.kind_menu) destroy_menu(r.kind_menu);
    if (r.banner_brush) delete_object(r.banner_brush);
    // r refers into the record and must not be used after this; firmware_upload() gives null from
    // here on.
    g_upload.reset();
    end_dialog(dialog, 0);
}

// The notification code is in the high word of lParam. Everything but these three codes counts as
// a pick; a double-click is left out because its first click has already reported the selection.
bool is_pick(LPARAM lParam) {
    WORD code = HIWORD(lParam);
    return code != LBN_DBLCLK && code != LBN_SETFOCUS && code != LBN_KILLFOCUS;
}

void command(HWND dialog, WPARAM id, LPARAM lParam) {
    firmware_upload_record& r = *g_upload;
    // Nothing but Stop reaches a running sequence.
    bool refused = r.sequence_running && id != upload_id::start;
    switch (id) {
    case upload_id::start: start_or_stop(dialog, r); break;
    case upload_id::send_both:
        // A second send command that arrives while the first is still running is dropped here, so
        // sequences never nest.
        if (!r.sequence_running) send_both_files(dialog, r);
        break;
    case upload_id::done: close_dialog(dialog); break;
    case upload_id::help:
        if (!refused) dialog_box(g_instance, firmware_message_dialog_name, dialog, FIRMWARE_UP_MESSAGE_PROC);
        break;
    case upload_id::select_directory:
        if (!refused) select_firmware_directory(dialog, r);
        break;
    case upload_id::file_list:
        if (!refused && is_pick(lParam)) pick_from_file_list(dialog, r);
        break;
    case upload_id::type_list:
        if (!refused && is_pick(lParam)) switch_file_type(dialog, r);
        break;
    case upload_id::choose_program:
    case upload_id::choose_coefficients:
        // The two ids are consecutive, so the difference is the file index: 410 gives 0 for the
        // program, 411 gives 1 for the coefficients.
        if (!refused) choose_file(dialog, r, static_cast<int>(id - upload_id::choose_program));
        break;
    default: break;
    }
}

// Red up to the percent of the current file, white beyond.
void paint_progress(HWND dialog) {
    PAINTSTRUCT ps;
    begin_paint(dialog, &ps);
    // The pair only marks the dialog as painted, without which WM_PAINT would keep coming. The
    // drawing itself goes to the bar control through its own device context.
    end_paint(dialog, &ps);
    HWND bar = get_dlg_item(dialog, upload_id::progress_bar);
    RECT all;
    get_client_rect(bar, &all);
    RECT done = all;
    // The width is cut to whole pixels: a bar 250 wide at 37.5 percent gives 93.75, so 93 pixels
    // are red. At 0 the red rectangle is empty.
    done.right = all.left + static_cast<int>((all.right - all.left) * g_upload->percent / 100.0f);
    HDC hdc = get_dc(bar);
    HBRUSH white = create_solid_brush(RGB(255, 255, 255)), red = create_solid_brush(RGB(255, 0, 0));
    fill_rect(hdc, &all, white);
    fill_rect(hdc, &done, red);
    delete_object(white);
    delete_object(red);
    release_dc(bar, hdc);
}

}  // namespace

firmware_upload_record* firmware_upload() { return g_upload.get(); }

BOOL answer_upload_colours(HDC hdc, LPARAM lParam) {
    WORD kind = HIWORD(lParam);
    if (kind == CTLCOLOR_STATIC && g_upload && get_dlg_ctrl_id(LOWORD(lParam)) == upload_id::banner) {
        // Made once and kept, since the system goes on using the brush after this returns;
        // close_dialog deletes it.
        if (!g_upload->banner_brush) g_upload->banner_brush = create_solid_brush(RGB(255, 0, 0));
        set_text_color(hdc, RGB(255, 255, 255));
        set_bk_color(hdc, RGB(255, 0, 0));
        return static_cast<BOOL>(g_upload->banner_brush);
    }
    // Other kinds, such as list boxes and edit fields, get FALSE and so keep their default
    // colours.
    if (kind != CTLCOLOR_BTN && kind != CTLCOLOR_DLG && kind != CTLCOLOR_STATIC) return FALSE;
    set_text_color(hdc, RGB(0, 0, 0));
    set_bk_color(hdc, g_colours[window_colour_entry]);
    return static_cast<BOOL>(g_brushes.at(window_brush_entry));
}

BOOL FIRMWARE_UPLOAD_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: open_dialog(dialog); return TRUE;
    case WM_TIMER: timer(dialog, wParam); return TRUE;
    case WM_COMMAND: command(dialog, wParam, lParam); return TRUE;
    case WM_CLOSE: post_message(dialog, WM_COMMAND, upload_id::done, 0); return TRUE;
    case WM_PAINT: paint_progress(dialog); return TRUE;
    case WM_CTLCOLOR: return answer_upload_colours(static_cast<HDC>(wParam), lParam);
    default: return FALSE;
    }
}

BOOL FIRMWARE_UP_MESSAGE_PROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: {
        center_window(get_parent(dialog), dialog, 0);
        char name[64] = "";
        // The string table holds only the name of the text resource, which is looked up next.
        // Every model other than the K7100 gets the K5400 text, and if no resource has that name
        // the control is left as it is.
        load_string(g_instance, g_model == model_k7100 ? help_string_k7100 : help_string_k5400, name, sizeof name);
        if (const std::string* text = find_text_resource(g_instance, name))
            set_dlg_item_text(dialog, upload_id::message_text, text->c_str());
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) end_dialog(dialog, 1);
        return TRUE;
    case WM_CLOSE: end_dialog(dialog, 1); return TRUE;
    case WM_CTLCOLOR: return answer_upload_colours(static_cast<HDC>(wParam), lParam);
    default: return FALSE;
    }
}
