// The firmware upload against the substitute processor on the virtual clock:
// a whole upload, each answer the processor can give, files refused before
// anything is sent, Stop with Done and Start pressed during its wait, and
// the training run off line.
#include <gtest/gtest.h>

#include <functional>

#include "app/tests/firmware/block_answers.h"
#include "test/app/tests/firmware/upload_fixture.h"

namespace firmware_test {
namespace {

class firmware_upload_run : public upload_fixture {
protected:
    bool checked(int id) { return win::is_dlg_button_checked(upload_dialog(), id) == win::BST_CHECKED; }

    // Records of `blocks` blocks of five, from the start of a file.
    static std::vector<std::string> first_blocks(const std::vector<std::string>& records, std::size_t blocks) {
        return {records.begin(), records.begin() + static_cast<std::ptrdiff_t>(std::min(records.size(), 5 * blocks))};
    }

    // Counts the frames that start with byte 0x13, the processor reset. Empty frames are skipped
    // before their first byte is looked at.
    std::size_t resets_received() {
        std::size_t n = 0;
        for (const std::string& f : frames_received()) n += !f.empty() && f[0] == '\x13';
        return n;
    }
};

TEST_F(firmware_upload_run, both_files_reach_the_processor_which_re_boots_and_gets_every_setting) {
    // 12 records make three blocks (5, 5, 2) and 7 make two (5, 2), the 3u + 2u expected below.
    // Most tests here reuse these sizes.
    put_firmware(12, 7);
    connect();
    // The version the processor reports once it has re-booted. Finding 301 in g_firmware_number
    // shows that it was asked again after the upload.
    processor.state().upload.firmware_after = "301";
    std::string banner;
    run_upload([&] { when(sequence_running, [&] { banner = dialog_text(upload_id::banner); }); });
    // The whole banner scrolls: the text, its gap and the text again, to the width.
    EXPECT_EQ(banner.size(), 79u);
    EXPECT_NE(banner.find("Firmware: Do not power the ZVR processor off...     Sending"), std::string::npos) << banner;
    EXPECT_EQ(processor.state().upload.records[0], program);
    EXPECT_EQ(processor.state().upload.records[1], coefficients);
    EXPECT_EQ(blocks_received().size(), 3u + 2u);
    // One reset for each file.
    EXPECT_EQ(resets_received(), 2u);
    EXPECT_EQ(final_status, " System has re-booted and setup software has re-connected - Firmware Upload Successful");
    EXPECT_EQ(g_port->port_id, 0);
    EXPECT_EQ(g_firmware_number, 301);
    EXPECT_EQ(boxes_shown(), std::vector<std::string>{});
    // The snapshot goes away after a completed upload; the off-line run at the end of the tests
    // keeps it.
    EXPECT_FALSE(std::filesystem::exists(prefix.host("drive_c/FW/firm_up.tmp")));
}

// One way for the processor to answer and what must follow. blocks counts every block frame
// received, repeats included, and radio stays 0 when no error button is expected.
struct answer_case {
    const char* name;
    std::function<void(sim::loopback_processor&)> fault;
    std::size_t blocks;            // block frames the processor receives
    bool completed;                // both files taken
    std::vector<std::string> box_starts;  // the boxes shown, by their first words
    int radio = 0;                 // the error button left set
};

TEST_F(firmware_upload_run, each_answer_to_a_block) {
    using sim::block_answer_fault;
    // The returned function captures by value because it runs after this call has ended and its
    // parameters are gone.
    auto block_answer = [](std::string answer, unsigned block, unsigned times = 1) {
        return [=](sim::loopback_processor& p) {
            p.state().upload.faults.push_back(block_answer_fault{.answer = answer, .block = block, .times = times});
        };
    };
    // An undisturbed upload sends 5 blocks. E1 on block 2 strikes once in each file, giving 7; E5
    // twice in each gives 9; E3 on block 3 strikes only the program, as the coefficients have two
    // blocks, giving 6. A corrupt answer ends the upload at block 2, after 2 x 225 = 450 bytes.
    // The refused reset comes after the three program blocks.
    const answer_case cases[] = {
        {"flash 1 erase error, each file's block 2 sent again", block_answer("E1", 2), 7, true, {}, 412},
        {"data error twice", block_answer("E5", 2, 2), 9, true, {}, 416},
        {"error to the last block", block_answer("E3", 3), 6, true, {}, 414},
        {"corrupt file C", block_answer("C", 2), 2, false,
         {"Not able to upload the new firmware program code", "Number of bytes in file read: 450"}},
        {"corrupt file A", block_answer("A", 2), 2, false,
         {"Not able to upload the new firmware program code", "Number of bytes in file read: 450"}},
        {"ACK with bad check digits is no corrupt file",
         [](sim::loopback_processor& p) { p.add_fault({.what = sim::fault::kind::bad_check, .frames = 1}); }, 6, true,
         {}},
        {"bad check digits every time",
         [](sim::loopback_processor& p) { p.add_fault({.what = sim::fault::kind::bad_check, .frames = 1 + max_check_digit_repeats}); },
         1 + max_check_digit_repeats, false, {"Not able to upload the new ZVR firmware."}},
        {"refused program reset",
         [](sim::loopback_processor& p) { p.add_fault({.what = sim::fault::kind::nak, .frames = 1, .after = 3, .code = '5'}); },
         3, false, {"Not able to write program in ZVR - try again"}},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is emptied for each row, so boxes_shown holds the boxes of this case alone.
        win::journal::clear();
        put_firmware(12, 7);
        connect();
        // The fault is set only after connecting, so that it strikes the upload and not the frames
        // of the connection.
        c.fault(processor);
        int radio = 0;
        // The buttons are read in the second callback, while the dialog still exists.
        run_upload(nullptr, [&] {
            for (int id = upload_id::flash_error_first; id <= upload_id::flash_error_last; ++id)
                if (checked(id)) radio = id;
        });
        EXPECT_EQ(blocks_received().size(), c.blocks);
        // The coefficients go out only after the program has been taken and its reset accepted, so
        // their arrival stands for both files.
        EXPECT_EQ(processor.state().upload.records[1] == coefficients, c.completed);
        std::vector<std::string> boxes = boxes_shown();
        // A wrong count ends the whole test, not just this row, and keeps the index into
        // box_starts within range.
        ASSERT_EQ(boxes.size(), c.box_starts.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].rfind(c.box_starts[i], 0), 0u) << boxes[i];
        EXPECT_EQ(radio, c.radio);
        // Leftover faults and received records would spoil the next row. Some failures drop the
        // connection themselves, so it is closed only if a port is still open.
        processor.clear_faults();
        processor.state().upload = {};
        if (g_port->port_id >= 0) disconnect();
    }
}

TEST_F(firmware_upload_run, an_error_resends_the_identical_frame_and_the_reset_follows_the_taken_last_block) {
    put_firmware(12, 7);
    connect();
    // Block 3 is the program's last, so the frames run: 0 and 1 for the first two blocks, 2 and 3
    // for the 'Q' block and its repeat, 4 for the reset.
    processor.state().upload.faults.push_back({.answer = "E5", .block = 3});
    run_upload();
    auto frames = frames_received();
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[2], frames[3]);  // the 'Q' block twice
    // The type stands at index 3, behind the lead byte and the two length digits.
    EXPECT_EQ(frames[2][3], 'Q');
    EXPECT_EQ(frames[4][0], '\x13');  // then the program's reset
}

TEST_F(firmware_upload_run, silence_drops_the_connection_at_once) {
    put_firmware(12, 7);
    connect();
    // The first frame is still answered and silence starts with the second. Only two blocks
    // arrive, so an unanswered block is not repeated, unlike one refused with an error digit.
    processor.add_fault({.what = sim::fault::kind::silence, .after = 1});
    run_upload();
    EXPECT_EQ(blocks_received().size(), 2u);
    ASSERT_EQ(boxes_shown().size(), 1u);
    EXPECT_EQ(boxes_shown()[0].rfind("ZVR decoder is not responding", 0), 0u);
    EXPECT_EQ(g_port->port_id, -1);
    EXPECT_EQ(text_of(eq_id::connection_field), "Disconnected");
    EXPECT_EQ(text_of(eq_id::status_line), "Not Connected to the ZVR");
}

// damage takes the records by value, so each row spoils its own copy and the fixture's
// coefficients stay intact for the next.
struct damaged_case {
    const char* name;
    std::function<std::string(std::vector<std::string>)> damage;
    std::string expected;  // in the box
};

TEST_F(firmware_upload_run, damaged_files_are_refused_before_any_byte_is_sent) {
    const damaged_case cases[] = {
        {"bad checksum", [](auto r) { r[2].back() = r[2].back() == '0' ? '1' : '0'; return join_lines(r); },
         "line 3: record checksum wrong"},
        {"stray line", [](auto r) { r.insert(r.begin() + 4, "END"); return join_lines(r); },
         "line 5: not an Intel HEX record"},
        {"record too long", [](auto r) { r[1] = hex_record(0x10, std::vector<unsigned>(18, 1)); return join_lines(r); },
         "line 2: record too long for a block"},
        {"missing end record", [](auto r) { r.pop_back(); return join_lines(r); }, "no end-of-file record"},
    };
    for (const damaged_case& c : cases) {
        SCOPED_TRACE(c.name);
        win::journal::clear();
        put_firmware(12, 7);
        // Only the coefficient file is damaged, although the program is sent first. That no frame
        // arrives shows both files are checked before the first block goes out.
        put("COEFF.HEX", c.damage(coefficients));
        connect();
        run_upload();
        EXPECT_TRUE(frames_received().empty());
        ASSERT_EQ(boxes_shown().size(), 1u);
        EXPECT_NE(boxes_shown()[0].find("COEFF.HEX"), std::string::npos) << boxes_shown()[0];
        EXPECT_NE(boxes_shown()[0].find(c.expected), std::string::npos) << boxes_shown()[0];
        disconnect();
    }
}

TEST_F(firmware_upload_run, a_file_gone_before_start_ends_it_with_nothing_sent_and_nothing_finished) {
    put_firmware(12, 7);
    connect();
    // The removal has to fall between the automatic choice, a second after opening, and the press
    // of Start, so that the dialog holds the name of a file that no longer exists.
    schedule(1200, [this] { std::filesystem::remove(prefix.host("drive_c/FW/PROG.HEX")); });
    run_upload();
    EXPECT_TRUE(frames_received().empty());
    EXPECT_EQ(boxes_shown(), (std::vector<std::string>{"Error opening specified file"}));
}

// Stop only asks: Done and Start pressed while the stopped sequence still
// waits neither close the dialog nor begin a second upload.
TEST_F(firmware_upload_run, done_and_start_during_the_wait_after_stop_are_refused) {
    put_firmware(12, 7);
    connect();
    // With 1000 refusals of block 2 the sequence keeps repeating it and cannot finish by itself
    // before Stop is pressed.
    processor.state().upload.faults.push_back({.answer = "E2", .block = 2, .times = 1000});
    bool open_after_done = false;
    run_upload([&] {
        // Waits until the sequence runs and the Start button is enabled again, because by then the
        // same button acts as Stop.
        when([] { return sequence_running() && win::is_window_enabled(win::get_dlg_item(upload_dialog(), upload_id::start)); }, [&] {
            win::HWND d = upload_dialog();
            win::testing::click(d, upload_id::start);  // Stop
            win::testing::answer_next_message_box(win::IDYES);
            // The commands are sent straight to the dialog instead of clicked, so they reach its
            // handler even if the buttons are disabled.
            win::send_message(d, win::WM_COMMAND, upload_id::done, 0);
            win::send_message(d, win::WM_COMMAND, upload_id::start, 0);
            // Noted at once, while the stopped sequence is still waiting; later the dialog may
            // close properly and would prove nothing.
            open_after_done = firmware_upload() != nullptr && win::is_window(d);
        });
    });
    EXPECT_TRUE(open_after_done);
    EXPECT_EQ(resets_received(), 1u);  // the program file's, after the stop
    ASSERT_EQ(boxes_shown().size(), 1u);  // no second question from the refused Start
    EXPECT_EQ(boxes_shown()[0].rfind("Not able to upload the new ZVR firmware ", 0), 0u);
    // One sequence: block 1 once, then block 2 again and again, nothing of the coefficients.
    auto blocks = blocks_received();
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), blocks[0]), 1);
    EXPECT_TRUE(processor.state().upload.records[1].empty());
}

TEST_F(firmware_upload_run, off_line_the_training_run_sends_nothing_and_keeps_the_snapshot) {
    // There is no connect() here, and that alone makes this the training run.
    put_firmware(12, 7);
    bool both_finished = false;
    // Both boxes must be read while the dialog is open, one for each file.
    run_upload(nullptr, [&] { both_finished = checked(upload_id::finished_first) && checked(upload_id::finished_first + 1); });
    EXPECT_TRUE(both_finished);
    EXPECT_EQ(final_status, " Writing Coefficient Data to RAM...please stand by...");
    EXPECT_EQ(boxes_shown(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(prefix.host("drive_c/FW/firm_up.tmp")));
}

}  // namespace
}  // namespace firmware_test
