// The firmware upload's templates: DOWNLOAD_DIALOG, its instructions dialog
// FIRMWARE_UP_MESSAGE_DIALOG with the two instruction texts and the strings
// that name them, and EXTENSION_DIALOG for a user's file name extension.
#include "app/resources/registration.h"
#include "app/resources/resources.h"
#include "app/tests/firmware/firmware_upload.h"
#include "platform/user/constants.h"
#include "platform/user/dialog.h"
#include "platform/user/resources.h"

using namespace win;
using namespace upload_id;

namespace {

// Builds the three firmware upload dialogs and registers them together with the instruction texts.
// The main dialog is put together from three lists, for the files, the state buttons and the
// progress read-outs, which are appended in that order after a hidden banner. The instructions
// come from one function that takes the model name, and a numbered string resource gives the name
// under which each text is registered.
constexpr DWORD group = WS_GROUP | WS_TABSTOP;

// The file list uses LBS_STANDARD, which sorts its entries and allows one selection. The type list
// has LBS_MULTIPLESEL instead, so several types can be chosen at once, and they stay in the order
// they are added.
std::vector<control_template> file_controls() {
    return {
        dlg::push_button("Select Directory", select_directory, 8, 26, 70, 14),
        dlg::ltext("Directory:", -1, 84, 29, 36, 8),
        dlg::ltext("", directory, 122, 29, 200, 8),
        dlg::ltext("Firmware files:", -1, 8, 46, 80, 8),
        dlg::list_box(file_list, 8, 56, 150, 84, LBS_STANDARD | WS_TABSTOP),
        dlg::ltext("File types:", -1, 166, 46, 80, 8),
        dlg::list_box(type_list, 166, 56, 100, 44, LBS_NOTIFY | LBS_MULTIPLESEL | WS_BORDER | WS_TABSTOP),
        dlg::ltext("Program Data: Not Selected", program_text, 8, 146, 160, 8),
        dlg::ltext("Coefficient Data: Not Selected", coefficient_text, 8, 156, 160, 8),
    };
}

// Makes a grid of three steps by two kinds, then a column of error buttons. The two rows line up
// with the program and coefficient texts of file_controls at y = 146 and 156.
std::vector<control_template> state_buttons() {
    std::vector<control_template> c;
    const char* labels[] = {"Selected", "Uploading", "Finished Upload"};
    // Ids run through both kinds before the next step: step 2 with kind 1 gets selected_first + 5
    // at x = 280, y = 156. Swapping the loops would keep the ids but change the order in the
    // dialog. WS_GROUP goes to the first of the six alone.
    for (int step = 0; step < 3; ++step)
        for (int kind = 0; kind < 2; ++kind)
            c.push_back(dlg::radio_button(labels[step], selected_first + 2 * step + kind, 176 + 52 * step,
                                          146 + 10 * kind, 50, 10, kind == 0 && step == 0 ? WS_GROUP : 0));
    const char* errors[] = {"Flash #1 Erase Error", "Flash #1 Write Error", "Flash #2 Erase Error",
                            "Flash #2 Write Error", "Data Error"};
    // The first error button carries WS_GROUP, which ends the group of state buttons before it.
    // The ids follow the order of the errors, so Data Error is flash_error_first + 4.
    for (int e = 0; e < 5; ++e)
        c.push_back(dlg::radio_button(errors[e], flash_error_first + e, 276, 56 + 10 * e, 90, 10, e == 0 ? WS_GROUP : 0));
    return c;
}

// The bar is a static control with a black frame, so it draws just an outline 250 units wide. The
// numbers have controls of their own, apart from their captions, and start with placeholder
// values. The status line does not wrap, so a text that is too long is cut off at the edge.
std::vector<control_template> progress_controls() {
    return {
        dlg::control("", progress_bar, "STATIC", SS_BLACKFRAME, 8, 172, 250, 10),
        dlg::ltext("0%", percent, 262, 173, 24, 8),
        dlg::ltext("File:", -1, 8, 188, 20, 8),
        dlg::ltext("None", file_name, 30, 188, 100, 8),
        dlg::ltext("Blocks Transferred:", -1, 8, 198, 70, 8),
        dlg::ltext("N/A", blocks_sent, 80, 198, 90, 8),
        dlg::ltext("of approx. 0000", estimate, 172, 198, 80, 8),
        dlg::ltext("Blocks Re-transmitted:", -1, 8, 208, 80, 8),
        dlg::ltext("0", retransmitted, 90, 208, 30, 8),
        dlg::ltext("Est. Time to completion:", -1, 8, 218, 90, 8),
        dlg::ltext("0", time_left, 100, 218, 40, 8),
        dlg::ltext("(min:secs)", -1, 142, 218, 40, 8),
        dlg::ltext("", status, 8, 232, 358, 10, SS_LEFTNOWORDWRAP),
    };
}

dialog_template download_dialog() {
    dialog_template t = modal_dialog(download_dialog_name, "ZVR Firmware Upload", 374, 266);
    t.font_name = "small fonts";
    t.font_points = 7;
    t.controls = {dlg::ctext("", banner, 8, 6, 358, 12, 0)};
    // back() is the banner just while it is the sole control, so this must come before the loop
    // that appends the rest. Clearing WS_VISIBLE makes it start hidden.
    t.controls.back().style &= ~WS_VISIBLE;
    // The order here is the order of the controls in the dialog, and so also the order in which
    // Tab reaches them.
    for (auto part : {file_controls(), state_buttons(), progress_controls()})
        t.controls.insert(t.controls.end(), part.begin(), part.end());
    // Start, Done and Help each open a group of their own, so Tab moves between them and the arrow
    // keys do not.
    t.controls.push_back(dlg::def_push_button("Start", start, 8, 246, 50, 14, group));
    t.controls.push_back(dlg::push_button("Done", done, 66, 246, 50, 14, group));
    t.controls.push_back(dlg::push_button("Help", help, 124, 246, 50, 14, group));
    return t;
}

// The text has an id of its own, so it can be replaced while the dialog is open. Exit is given
// IDOK and is the default button, so Enter closes in the same way as a click.
dialog_template message_dialog() {
    dialog_template t = modal_dialog(firmware_message_dialog_name, "Firmware Uploading", 260, 180);
    t.controls = {
        dlg::ltext("Uploading firmware to the ZVR-7100 requires two firmware files (PROG.HEX and COEFF.HEX).  To "
                   "upload new firmware, use the following procedure.",
                   message_text, 8, 8, 244, 144),
        dlg::def_push_button("Exit", IDOK, 105, 158, 50, 14),
    };
    return t;
}

// OK and Cancel use the standard ids, so Enter and Escape reach the dialog as the same commands as
// the two buttons.
dialog_template extension_dialog() {
    dialog_template t = modal_dialog(extension_dialog_name, "User Defined Filename Extension", 160, 56);
    t.controls = {
        dlg::ltext("Extension:", -1, 8, 12, 40, 8),
        dlg::edit_text(extension_edit, 50, 10, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::def_push_button("OK", IDOK, 24, 34, 50, 14),
        dlg::push_button("Cancel", IDCANCEL, 86, 34, 50, 14),
    };
    return t;
}

// Builds the text for one model. The first literal is wrapped in std::string because two plain
// character pointers cannot be added. Lines end in \r\n, as Windows edit controls need both
// characters for a break. The model must not be null.
std::string instructions(const char* model) {
    return std::string("Uploading firmware to the ") + model +
           " requires two firmware files, a program file and a coefficient file.\r\n\r\n"
           "1. Connect to the processor.\r\n"
           "2. Choose the directory that holds the files with \"Select Directory\".\r\n"
           "3. PROG.HEX and COEFF.HEX are chosen by themselves; other files can be chosen from the list, and "
           "their kind set from the menu that pops up.\r\n"
           "4. Press Start.\r\n"
           "5. The program file goes first, then the coefficient file.\r\n"
           "6. Do not power the processor off while the files are sent.\r\n"
           "7. The processor re-boots and the software disconnects.\r\n"
           "8. The software re-connects and sends the saved parameters back.";
}

}  // namespace

void register_firmware_dialogs(HINSTANCE module) {
    register_dialog(module, download_dialog());
    register_dialog(module, message_dialog());
    register_dialog(module, extension_dialog());
    // The string's value must match the name given to register_text below letter for letter, since
    // it is what links number 8 to the ZVR-K7100 text and number 9 to the ZVR-K5400 one.
    register_string(module, 8, "firmupldhelp_71k");
    register_string(module, 9, "firmupldhelp_54k");
    register_text(module, "firmupldhelp_71k", instructions("ZVR-K7100"));
    register_text(module, "firmupldhelp_54k", instructions("ZVR-K5400"));
}
