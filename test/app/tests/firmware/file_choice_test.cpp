// Choosing the firmware files in the upload dialog: the automatic choice, the
// kind a first line names, the pop-up menu for an unknown file, file types.
#include <gtest/gtest.h>

#include "platform/user/controls/controls.h"
#include "platform/user/controls/controls_impl.h"
#include "test/app/tests/firmware/upload_fixture.h"

namespace firmware_test {
namespace {

class file_choice : public upload_fixture {
protected:
    // The index of a name in the file list 310, -1 when it is not there.
    static int list_index(win::HWND dialog, const std::string& name) {
        auto count = win::send_dlg_item_message(dialog, upload_id::file_list, win::LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so names put into the directory must stay under
            // 256 characters. The comparison below is exact, including case.
            char text[256] = "";
            win::send_dlg_item_message(dialog, upload_id::file_list, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                       reinterpret_cast<win::LPARAM>(text));
            if (name == text) return i;
        }
        return -1;
    }

    // A click on an entry of the multiple-selection type list: the caret
    // moves there and the dialog hears of it.
    static void click_type(win::HWND dialog, int index) {
        win::HWND list = win::get_dlg_item(dialog, upload_id::type_list);
        win::send_message(list, win::LB_SETCARETINDEX, static_cast<win::WPARAM>(index), 0);
        // Moving the caret by message raises no LBN_SELCHANGE of its own, so the notification is
        // sent by hand; without it the dialog would not react. Pumping afterwards lets the
        // reaction finish before the caller reads any text.
        win::detail::notify_parent(list, win::LBN_SELCHANGE);
        win::testing::pump_until_idle();
    }
};

TEST_F(file_choice, prog_and_coeff_hex_are_chosen_a_second_after_opening) {
    put_firmware(12, 7);
    std::string program_text, coefficient_text, estimate;
    // The texts are copied inside the callback, while the dialog is open, and compared only after
    // it has returned.
    with_upload_dialog([&](win::HWND) {
        program_text = dialog_text(upload_id::program_text);
        coefficient_text = dialog_text(upload_id::coefficient_text);
        estimate = dialog_text(upload_id::estimate);
    });
    EXPECT_EQ(program_text, "Program File: PROG.HEX");
    EXPECT_EQ(coefficient_text, "Coefficient File: COEFF.HEX");
    // The estimate follows the size of the program file alone; the coefficient file adds nothing
    // to it here.
    EXPECT_EQ(estimate, "of approx. " + std::to_string(block_estimate(firmware_file_size("PROG.HEX"))));
    EXPECT_TRUE(std::filesystem::exists(prefix.host("drive_c/FW/firm_up.tmp")));
}

TEST_F(file_choice, a_header_line_is_no_automatic_choice_but_a_pick_names_the_kind) {
    // With "PROGRAM CODE" in front, the record that marks a program is no longer on the first
    // line. The automatic choice therefore passes the file over, whereas a pick by hand also
    // accepts the header words.
    put("PROG.HEX", "PROGRAM CODE\r\n" + join_lines(hex_records(3)));
    std::string before, after;
    with_upload_dialog([&](win::HWND dialog) {
        before = dialog_text(upload_id::program_text);
        // The entry is looked up by name rather than by a fixed position, because the order
        // depends on which file types are switched on.
        win::testing::choose_list_entry(dialog, upload_id::file_list, list_index(dialog, "PROG.HEX"));
        win::testing::pump_until_idle();
        after = dialog_text(upload_id::program_text);
    });
    EXPECT_EQ(before, "Program Data: Not Selected");
    EXPECT_EQ(after, "Program File: PROG.HEX");
}

TEST_F(file_choice, a_file_without_marks_asks_its_kind_from_the_pop_up_menu) {
    put("NOTES.TXT", "hello\r\n");
    std::string status, coefficient_text;
    with_upload_dialog([&](win::HWND dialog) {
        click_type(dialog, all_files_type);  // All Files on
        // The menu choice is set up before the pick, since picking a file of unknown kind is what
        // brings the menu up.
        win::testing::choose_next_popup(upload_id::choose_coefficients);
        win::testing::choose_list_entry(dialog, upload_id::file_list, list_index(dialog, "NOTES.TXT"));
        win::testing::pump_until_idle();
        status = dialog_text(upload_id::status);
        coefficient_text = dialog_text(upload_id::coefficient_text);
    });
    EXPECT_EQ(status, " Select type of firmware file");
    EXPECT_EQ(coefficient_text, "Coefficient File: NOTES.TXT");
}

TEST_F(file_choice, other_cancelled_stays_off_and_a_type_change_resets_the_estimates) {
    // 300 records fill 60 blocks of five, so an estimate of 1 later on can only come from the
    // reset and not from a small file.
    put_firmware(300, 7);
    std::string estimate;
    // Both flags start at the value that fails the checks below, so a callback that never ran
    // cannot pass as success.
    bool other_on = true, asked = false;
    std::string other_pattern;
    with_upload_dialog([&](win::HWND dialog) {
        // The cancel is scheduled before the click on the type, because that click opens the
        // extension dialog and something has to answer it.
        schedule(50, [&] {
            asked = win::testing::find_dialog(extension_dialog_name) != 0;
            win::testing::click(win::testing::find_dialog(extension_dialog_name), win::IDCANCEL);
        });
        click_type(dialog, other_type);
        estimate = dialog_text(upload_id::estimate);
        other_on = firmware_upload()->types.types[other_type].enabled;
        other_pattern = firmware_upload()->types.types[other_type].pattern;
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(other_on);
    EXPECT_EQ(other_pattern, "*.*");
    // block_estimate gives 1 for a size of 0, so this is the text for no program file chosen.
    EXPECT_EQ(estimate, "of approx. 1");
}

}  // namespace
}  // namespace firmware_test
