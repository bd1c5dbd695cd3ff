// The Open and Save dialogs on real files below a temporary prefix: what they
// list, the names they take (and refuse), moving through directories and
// drives (which moves the process's current directory), the overwrite
// question, the hook procedure in front of the dialog, and the journal.
#include "platform/commdlg/file_dialogs.h"

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/kernel/files/directory.h"
#include "platform/user/controls/controls_impl.h"
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "test/platform/commdlg/commdlg_fixture.h"

using namespace win;
namespace drive = win::testing;

namespace {

using strings = std::vector<std::string>;

// Runs get_open_file_name and get_save_file_name on real files, with a person's part played from
// inside the dialog's own loop. Since the call returns only when the dialog ends, each test
// arranges its actions first, either as a lambda given to in_dialog or as scripted answers. Those
// actions read and work the controls and must also end the dialog. Afterwards the test checks the
// buffers that ofn points to, the current directory and the journal entry. The hook's record and
// its answer are static, so SetUp resets them between tests.
class file_dialogs_test : public commdlg_test {
protected:
    // This buffer goes both ways: the dialog takes its first pattern from it and writes the chosen
    // path back into it. A test that opens the dialog again may have to put the pattern back.
    char file[256] = "*.zvr";
    char file_title[64] = "";
    OPENFILENAME ofn;

    void SetUp() override {
        commdlg_test::SetUp();
        // The tree has two files that match the default pattern, one that does not, and one
        // subdirectory with a match of its own. It must exist before the _chdir below can enter
        // C:\ZVR.
        for (const char* f : {"ZVR/A.ZVR", "ZVR/B.ZVR", "ZVR/NOTES.TXT", "ZVR/PROJ/C.ZVR"})
            temp->write_file(std::string("drive_c/") + f, "data");
        _chdir("C:\\ZVR");
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        // Labels and patterns alternate, each ended by a NUL, and an empty string ends the list.
        // The literal's own closing NUL provides that last one. nFilterIndex counts the pairs from
        // 1.
        ofn.lpstrFilter = "ZVR Files (*.zvr)\0*.zvr\0All Files (*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = file_title;
        ofn.nMaxFileTitle = sizeof file_title;
        // in_dialog finds the window by this exact caption, so a test that changes the title has
        // to work through scripted answers.
        ofn.lpstrTitle = "Open Project Configuration";
        hook_heard.clear();
        hook_answer = nullptr;
    }

    // Runs a person's actions inside the open dialog.
    static void in_dialog(std::function<void(HWND)> action) {
        // The delay gives the dialog time to open before the action looks for it. The action is
        // captured by value because it runs after in_dialog has returned.
        drive::schedule(20, [action] {
            HWND dlg = drive::find_top_level("Open Project Configuration");
            ASSERT_NE(dlg, 0);
            action(dlg);
        });
    }

    static strings items(HWND dlg, int id) {
        char cls[16];
        get_class_name(get_dlg_item(dlg, id), cls, sizeof cls);
        // List boxes and combo boxes use different messages for the same two questions, so the
        // class name decides which pair is sent.
        bool combo = std::strcmp(cls, "COMBOBOX") == 0 || std::strcmp(cls, "ComboBox") == 0;
        strings out;
        int n = static_cast<int>(send_dlg_item_message(dlg, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[260];
            send_dlg_item_message(dlg, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                                  reinterpret_cast<LPARAM>(buf));
            out.push_back(buf);
        }
        return out;
    }

    static std::string text(HWND dlg, int id) {
        char buf[260];
        get_dlg_item_text(dlg, id, buf, sizeof buf);
        return buf;
    }

    // Types over the whole text of a control, as a person selecting it first would.
    static void type_over(HWND dlg, int id, const std::string& s) {
        HWND control = get_dlg_item(dlg, id);
        set_focus(control);
        // The Win16 form packs the selection into lParam, start in the low word and end in the
        // high word. 0 to 0xFFFF covers the whole text, so the typing replaces it.
        send_message(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
        drive::type_text(control, s);
    }

    // Enter goes in as a key and not as a click on OK, so the focus stays in the edit. The dialog
    // and the hook test both depend on where the focus is.
    static void enter(HWND dlg, int id, const std::string& s) {
        type_over(dlg, id, s);
        drive::press_key(VK_RETURN);
    }

    static std::string cwd() {
        char buf[260];
        return _getcwd(buf, sizeof buf) ? buf : "";
    }

    // The hook procedure: records what it hears, answers as the test says.
    static inline std::vector<MSG> hook_heard;
    // When this is empty the hook answers 0, which leaves every message to the dialog.
    static inline std::function<UINT(HWND, UINT, WPARAM, LPARAM)> hook_answer;
    // lpfnHook is a plain function pointer and cannot carry captures, so this static function
    // forwards to hook_answer. It records before it answers, so messages that the answer then
    // keeps from the dialog are counted too.
    static UINT hook(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        hook_heard.push_back(MSG{dlg, msg, wParam, lParam, 0, {}});
        return hook_answer ? hook_answer(dlg, msg, wParam, lParam) : 0;
    }
    // For WM_COMMAND wParam is the control's id and for WM_TIMER the timer's id, so the pair
    // identifies one button or one timer.
    static int heard(UINT msg, WPARAM wParam) {
        int n = 0;
        for (const MSG& m : hook_heard) n += m.message == msg && m.wParam == wParam;
        return n;
    }
};

TEST_F(file_dialogs_test, it_shows_the_current_directory_in_its_stock_controls) {
    in_dialog([](HWND dlg) {
        EXPECT_EQ(items(dlg, lst1), (strings{"A.ZVR", "B.ZVR"}));
        // The directory list holds the path from the root down to the current directory, followed
        // by its subdirectories. ZVR is the current one, hence the selection at index 1.
        EXPECT_EQ(items(dlg, lst2), (strings{"C:\\", "ZVR", "PROJ"}));
        EXPECT_EQ(send_dlg_item_message(dlg, lst2, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(text(dlg, stc1), "C:\\ZVR");
        EXPECT_EQ(text(dlg, edt1), "*.zvr");
        EXPECT_EQ(items(dlg, cmb1), (strings{"ZVR Files (*.zvr)", "All Files (*.*)"}));
        EXPECT_EQ(items(dlg, cmb2), (strings{"C:"}));
        EXPECT_EQ(text(dlg, -1), "&Directories:");  // the first control without an id
        for (int id : {stc2, stc3, stc4}) EXPECT_TRUE(is_window_visible(get_dlg_item(dlg, id)));
        EXPECT_FALSE(is_window_visible(get_dlg_item(dlg, pshHelp)));  // no OFN_SHOWHELP
        EXPECT_TRUE(is_window_visible(get_dlg_item(dlg, chx1)));
        EXPECT_EQ(get_focus(), get_dlg_item(dlg, edt1));
        drive::click(dlg, IDCANCEL);
    });
    EXPECT_EQ(get_open_file_name(&ofn), FALSE);
    EXPECT_STREQ(file, "*.zvr");
    EXPECT_EQ(ticks_while_disabled, ticks);
    EXPECT_TRUE(is_window_enabled(owner));
    // The fields are the kind of dialog, its caption, the result, the chosen path, which is empty
    // after a cancel, and the current directory at the end.
    EXPECT_EQ(dialog_entry(), (strings{"open", "Open Project Configuration", "0", "", "C:\\ZVR"}));
}

TEST_F(file_dialogs_test, a_typed_name_is_taken_with_its_full_path) {
    struct take {
        const char* typed;
        const char* def_ext;
        const char* path;
        UINT offset, extension;
    };
    // Offsets count from the start of the path. In C:\ZVR\A.ZVR the name begins at 7 and the
    // extension, past its dot, at 9; a name without an extension gives 0. Names found on disk come
    // back in the disk's spelling, while "new" keeps the typed one and gains the default
    // extension.
    for (take t : {take{"a.zvr", nullptr, "C:\\ZVR\\A.ZVR", 7, 9},
                   take{"PROJ\\c.zvr", nullptr, "C:\\ZVR\\PROJ\\C.ZVR", 12, 14},
                   take{"new", "zvr", "C:\\ZVR\\new.zvr", 7, 11},
                   take{"C:\\NOTES", nullptr, "C:\\NOTES", 3, 0}}) {
        SCOPED_TRACE(t.typed);
        journal::clear();
        // The previous round left a full path in the buffer, so the pattern is put back before the
        // dialog opens again.
        std::strcpy(file, "*.zvr");
        ofn.lpstrDefExt = t.def_ext;
        drive::answer_next_file_dialog(t.typed);
        ASSERT_EQ(get_open_file_name(&ofn), TRUE);
        EXPECT_STREQ(file, t.path);
        EXPECT_EQ(ofn.nFileOffset, t.offset);
        EXPECT_EQ(ofn.nFileExtension, t.extension);
        EXPECT_STREQ(file_title, t.path + t.offset);
        // The directory is still C:\ZVR even after PROJ\c.zvr: taking a file through a path does
        // not move there, unlike entering a directory or a pattern with one.
        EXPECT_EQ(dialog_entry(), (strings{"open", "Open Project Configuration", "1", t.path, "C:\\ZVR"}));
    }
}

TEST_F(file_dialogs_test, moving_through_directories_moves_the_current_directory_and_leaves_it_there) {
    in_dialog([](HWND dlg) {
        // A name that turns out to be a directory is entered and the dialog stays open, with the
        // pattern back in the edit for the next name.
        enter(dlg, edt1, "PROJ");
        EXPECT_EQ(cwd(), "C:\\ZVR\\PROJ");
        EXPECT_EQ(text(dlg, stc1), "C:\\ZVR\\PROJ");
        EXPECT_EQ(text(dlg, edt1), "*.zvr");
        EXPECT_EQ(items(dlg, lst1), (strings{"C.ZVR"}));
        EXPECT_EQ(items(dlg, lst2), (strings{"C:\\", "ZVR", "PROJ"}));
        EXPECT_EQ(send_dlg_item_message(dlg, lst2, LB_GETCURSEL, 0, 0), 2);

        // OK with the focus in the directory list opens the entry chosen there.
        drive::choose_list_entry(dlg, lst2, 0);
        drive::press_key(VK_RETURN);
        EXPECT_EQ(cwd(), "C:\\");
        EXPECT_EQ(items(dlg, lst2), (strings{"C:\\", "ZVR"}));

        // A double click there does the same.
        drive::choose_list_entry(dlg, lst2, 1);
        // choose_list_entry leaves the entry selected but not opened, so the double click is sent
        // as its own notification. Pumping lets the dialog finish its work before the directory is
        // checked.
        detail::notify_parent(get_dlg_item(dlg, lst2), LBN_DBLCLK);
        drive::pump_until_idle();
        EXPECT_EQ(cwd(), "C:\\ZVR");

        // The first name only moves into PROJ. The second is then looked up there, and taking it
        // ends the dialog.
        enter(dlg, edt1, "proj");
        enter(dlg, edt1, "c.zvr");
    });
    ASSERT_EQ(get_open_file_name(&ofn), TRUE);
    EXPECT_STREQ(file, "C:\\ZVR\\PROJ\\C.ZVR");
    EXPECT_EQ(cwd(), "C:\\ZVR\\PROJ");
}

TEST_F(file_dialogs_test, a_pattern_or_a_file_type_changes_what_is_listed) {
    in_dialog([](HWND dlg) {
        enter(dlg, edt1, "*.txt");
        EXPECT_EQ(items(dlg, lst1), (strings{"NOTES.TXT"}));
        // Combo entries count from 0, so 1 is the second file type. Choosing it replaces the typed
        // *.txt with the type's own pattern.
        drive::choose_list_entry(dlg, cmb1, 1);
        EXPECT_EQ(text(dlg, edt1), "*.*");
        EXPECT_EQ(items(dlg, lst1), (strings{"A.ZVR", "B.ZVR", "NOTES.TXT"}));
        // A directory in front of a pattern does both things: the dialog moves there and lists
        // with the new pattern.
        enter(dlg, edt1, "PROJ\\*.zvr");
        EXPECT_EQ(cwd(), "C:\\ZVR\\PROJ");
        EXPECT_EQ(items(dlg, lst1), (strings{"C.ZVR"}));
        drive::click(dlg, IDCANCEL);
    });
    EXPECT_EQ(get_open_file_name(&ofn), FALSE);
}

TEST_F(file_dialogs_test, a_file_chosen_in_the_list_is_typed_for_the_person_and_a_double_click_takes_it) {
    in_dialog([](HWND dlg) {
        drive::choose_list_entry(dlg, lst1, 1);
        // A single selection only fills the edit; it is the double click that takes the name and
        // closes the dialog.
        EXPECT_EQ(text(dlg, edt1), "B.ZVR");
        detail::notify_parent(get_dlg_item(dlg, lst1), LBN_DBLCLK);
        drive::pump_until_idle();
    });
    ASSERT_EQ(get_open_file_name(&ofn), TRUE);
    EXPECT_STREQ(file, "C:\\ZVR\\B.ZVR");
}

// What the flags refuse is told in a box captioned as the dialog, which stays open.
TEST_F(file_dialogs_test, names_that_must_exist_are_refused_when_they_do_not) {
    struct refusal {
        DWORD flags;
        const char* typed;
        const char* told;
    };
    // The last row shows that OFN_FILEMUSTEXIST checks the path as well, and that a missing
    // directory is reported in place of the missing file.
    for (refusal r : {refusal{OFN_FILEMUSTEXIST, "missing.zvr",
                              "missing.zvr\nFile not found.\nPlease verify the correct filename was given."},
                      refusal{OFN_PATHMUSTEXIST, "NOWHERE\\x.zvr",
                              "NOWHERE\\X.ZVR\nPath does not exist.\nPlease verify the correct path was given."},
                      refusal{OFN_FILEMUSTEXIST, "NOWHERE\\x.zvr",
                              "NOWHERE\\X.ZVR\nPath does not exist.\nPlease verify the correct path was given."}}) {
        SCOPED_TRACE(r.typed);
        // The boxes shown are counted from the journal, so without this the second row would find
        // two.
        journal::clear();
        ofn.Flags = r.flags;
        // The three answers are used in turn: the name is refused, the box is dismissed, and the
        // dialog, still open, is cancelled. The fixture's TearDown fails the test if a scripted
        // answer is left over, which would mean that the dialog had closed too early.
        drive::answer_next_file_dialog(r.typed);
        drive::answer_next_message_box(IDOK);
        drive::cancel_next_file_dialog();
        EXPECT_EQ(get_open_file_name(&ofn), FALSE);
        auto boxes = drive::message_boxes_shown();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].fields[0], "Open Project Configuration");
        EXPECT_EQ(boxes[0].fields[1], r.told);
    }
    // Without the flags the name is taken as it is.
    ofn.Flags = 0;
    drive::answer_next_file_dialog("NOWHERE\\x.zvr");
    EXPECT_EQ(get_open_file_name(&ofn), TRUE);
    EXPECT_STREQ(file, "C:\\ZVR\\NOWHERE\\x.zvr");
}

TEST_F(file_dialogs_test, save_asks_before_replacing_a_file) {
    // Without a title of its own the dialog uses its default caption, which the message box
    // repeats as "Save As".
    ofn.lpstrTitle = nullptr;
    ofn.Flags = OFN_OVERWRITEPROMPT;
    // No returns to the open dialog, so the name has to be given again before Yes can accept it.
    // That makes two boxes for one call.
    drive::answer_next_file_dialog("a.zvr");
    drive::answer_next_message_box(IDNO);
    drive::answer_next_file_dialog("a.zvr");
    drive::answer_next_message_box(IDYES);
    ASSERT_EQ(get_save_file_name(&ofn), TRUE);
    EXPECT_STREQ(file, "C:\\ZVR\\A.ZVR");
    auto boxes = drive::message_boxes_shown();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].fields[0], "Save As");
    EXPECT_EQ(boxes[0].fields[1], "C:\\ZVR\\A.ZVR already exists.\nDo you want to replace it?");

    // A new name, or no OFN_OVERWRITEPROMPT, asks nothing.
    journal::clear();
    drive::answer_next_file_dialog("d.zvr");
    EXPECT_EQ(get_save_file_name(&ofn), TRUE);
    ofn.Flags = 0;
    // b.zvr does exist, so the silence here comes from the missing flag, while d.zvr above asked
    // nothing because it was new.
    drive::answer_next_file_dialog("b.zvr");
    EXPECT_EQ(get_save_file_name(&ofn), TRUE);
    EXPECT_TRUE(drive::message_boxes_shown().empty());
}

TEST_F(file_dialogs_test, a_path_longer_than_the_buffer_is_not_taken) {
    ofn.nMaxFile = 12;  // "C:\ZVR\A.ZVR" needs 13 with its NUL
    drive::answer_next_file_dialog("a.zvr");
    // The path is refused as a whole and not cut to fit, so the caller's buffer still holds its
    // pattern.
    EXPECT_EQ(get_open_file_name(&ofn), FALSE);
    EXPECT_STREQ(file, "*.zvr");
}

TEST_F(file_dialogs_test, the_drives_are_the_mapped_ones_and_choosing_one_goes_there) {
    std::filesystem::create_directories(temp->host("disk"));
    temp->write_file("disk/SETUP.EXE", "exe");
    // Each line of this file maps a drive letter to a host directory. The stream is a temporary,
    // so it is closed and its text written out before the dialog looks for drives.
    std::ofstream(temp->host("drives")) << "A=" << temp->host("disk") << "\n";
    ofn.nFilterIndex = 2;
    file[0] = '\0';  // no pattern of its own: the file type's
    in_dialog([](HWND dlg) {
        EXPECT_EQ(text(dlg, edt1), "*.*");
        EXPECT_EQ(items(dlg, cmb2), (strings{"A:", "C:"}));
        // Choosing a drive moves the process to it, and the file and directory lists follow. A:
        // has no subdirectories, so only its root is listed.
        drive::choose_list_entry(dlg, cmb2, 0);
        EXPECT_EQ(cwd(), "A:\\");
        EXPECT_EQ(items(dlg, lst1), (strings{"SETUP.EXE"}));
        EXPECT_EQ(items(dlg, lst2), (strings{"A:\\"}));
        enter(dlg, edt1, "setup.exe");
    });
    ASSERT_EQ(get_open_file_name(&ofn), TRUE);
    EXPECT_STREQ(file, "A:\\SETUP.EXE");
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(file_dialogs_test, nobody_to_ask_cancels) {
    // With no person and no script the call returns as if cancelled and does not wait forever.
    EXPECT_EQ(get_save_file_name(&ofn), FALSE);
    EXPECT_EQ(dialog_entry(), (strings{"save", "Open Project Configuration", "0", "", "C:\\ZVR"}));
}

// A directory chooser as the programs make one: the hook relabels at
// WM_INITDIALOG, hears its own timer, lets Enter in the edit move to a
// directory, and takes OK pressed on the button itself by posting IDABORT.
TEST_F(file_dialogs_test, the_hook_hears_every_message_first_and_can_end_the_dialog_with_a_result) {
    ofn.Flags = OFN_ENABLEHOOK | OFN_SHOWHELP;
    ofn.lCustData = 77;
    ofn.lpfnHook = hook;
    // The lambda below captures nothing, so the brush it returns needs static storage.
    static HBRUSH red;
    red = create_solid_brush(RGB(255, 0, 0));
    hook_answer = [](HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) -> UINT {
        switch (msg) {
        case WM_INITDIALOG:
            EXPECT_EQ(reinterpret_cast<OPENFILENAME*>(lParam)->lCustData, 77);
            set_dlg_item_text(dlg, stc3, "Project Files");
            set_dlg_item_text(dlg, pshHelp, "Create Dir");
            set_timer(dlg, 2222, 10, nullptr);
            return 1;
        case WM_TIMER:
            // The timer is stopped at its first tick, which is why exactly one WM_TIMER is
            // expected below.
            kill_timer(dlg, 2222);
            return 1;
        // lParam carries the kind of control in its high word. A brush returned here paints the
        // dialog's background, and 0 leaves the colours of the other controls to the dialog.
        case WM_CTLCOLOR: return HIWORD(lParam) == CTLCOLOR_DLG ? red : 0;
        case WM_COMMAND:
            // Enter in the edit and a press of the button both arrive as WM_COMMAND with IDOK;
            // only the focus tells them apart. Returning 1 keeps the second from the dialog, and
            // the posted IDABORT then ends it with TRUE and no file.
            if (wParam == IDOK && get_focus() == get_dlg_item(dlg, IDOK)) {
                post_message(dlg, WM_COMMAND, IDABORT, 1);
                return 1;
            }
            return 0;
        default: return 0;
        }
    };
    drive::answer_next_file_dialog("PROJ");  // Enter in the edit: left to the dialog
    // By 100 ms the hook has handled WM_INITDIALOG, and the press of OK, set for 200, has not come
    // yet, so the changed dialog can still be inspected.
    drive::schedule(100, [this] {
        HWND dlg = drive::find_dialog("FILE_OPEN");
        EXPECT_EQ(text(dlg, stc3), "Project Files");
        EXPECT_EQ(text(dlg, pshHelp), "Create Dir");
        RECT rc;
        get_client_rect(dlg, &rc);
        EXPECT_EQ(pixel(dlg, 2, rc.bottom - 3), RGB(255, 0, 0));  // the hook's brush got through
    });
    drive::press_in_next_file_dialog(IDOK, 200);
    ASSERT_EQ(get_open_file_name(&ofn), TRUE);
    // The dialog paints with this brush for as long as it is open, so it is deleted only after the
    // call has returned.
    delete_object(red);

    ASSERT_FALSE(hook_heard.empty());
    EXPECT_EQ(hook_heard.front().message, WM_INITDIALOG);
    EXPECT_EQ(heard(WM_TIMER, 2222), 1);
    // One IDOK is the Enter that moved into PROJ, the other the press of the button.
    EXPECT_EQ(heard(WM_COMMAND, IDOK), 2);
    EXPECT_EQ(heard(WM_COMMAND, IDABORT), 1);
    EXPECT_STREQ(file, "*.zvr");  // no file was taken
    EXPECT_EQ(cwd(), "C:\\ZVR\\PROJ");
    EXPECT_EQ(dialog_entry(), (strings{"open", "Open Project Configuration", "1", "", "C:\\ZVR\\PROJ"}));
}

// Save As with "Create Dir": the hook makes the directory, adds it to the
// list, selects the current directory and sends the list's double click, so
// the dialog lists the directory again from the disk.
TEST_F(file_dialogs_test, a_double_click_sent_by_the_hook_lists_the_directory_again) {
    ofn.Flags = OFN_ENABLEHOOK | OFN_SHOWHELP;
    ofn.lpfnHook = hook;
    hook_answer = [](HWND dlg, UINT msg, WPARAM wParam, LPARAM) -> UINT {
        if (msg != WM_COMMAND || wParam != pshHelp) return 0;
        _mkdir("NEWDIR");
        send_dlg_item_message(dlg, lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("NEWDIR"));
        // A start of -1 searches from the top of the list. Selecting the current directory means
        // that the double click opens the place the dialog is already in.
        send_dlg_item_message(dlg, lst2, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ZVR"));
        HWND list = get_dlg_item(dlg, lst2);
        // In the Win16 layout lParam holds the list's window in the low word and the notification
        // code in the high word.
        send_message(dlg, WM_COMMAND, lst2, MAKELONG(list, LBN_DBLCLK));
        return 1;
    };
    in_dialog([](HWND dlg) {
        drive::click(dlg, pshHelp);
        // NEWDIR appears once and in sorted place among the subdirectories, so the list was read
        // from the disk again and the entry added by hand is gone.
        EXPECT_EQ(items(dlg, lst2), (strings{"C:\\", "ZVR", "NEWDIR", "PROJ"}));
        EXPECT_EQ(cwd(), "C:\\ZVR");
        drive::click(dlg, IDCANCEL);
    });
    EXPECT_EQ(get_save_file_name(&ofn), FALSE);
}

}  // namespace
