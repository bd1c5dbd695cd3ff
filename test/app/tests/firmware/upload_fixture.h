// What the firmware upload tests share: the main dialog with the processor on
// COM1, the firmware directory C:\FW with a program and a coefficient file,
// and the upload dialog run to its end with Start pressed (and confirmed)
// once the automatic choice has been made.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/firmware/firmware_upload.h"
#include "platform/kernel/files/directory.h"
#include "test/app/app_fixture.h"
#include "test/app/tests/firmware/hex_files.h"

namespace firmware_test {

using win::testing::schedule;

class upload_fixture : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        std::filesystem::create_directories(prefix.host("drive_c/FW"));
        ASSERT_EQ(win::_chdir("C:\\FW"), 0);
    }

    void put(const std::string& name, const std::string& text) { prefix.write_file("drive_c/FW/" + name, text); }

    // PROG.HEX and COEFF.HEX with the first records the automatic choice looks for.
    void put_firmware(int program_records, int coefficient_records) {
        program = with_first_record(hex_records(program_records, 1), ":100000001F1E8");
        coefficients = with_first_record(hex_records(coefficient_records, 2), ":100000009C367F3");
        put("PROG.HEX", join_lines(program));
        put("COEFF.HEX", join_lines(coefficients));
    }

    // Runs `action` as soon as `ready` holds, looking every 100 ms.
    static void when(std::function<bool()> ready, std::function<void()> action) {
        schedule(100, [ready, action] {
            if (ready()) action();
            else when(ready, action);
        });
    }

    static win::HWND upload_dialog() { return win::testing::find_dialog(download_dialog_name); }

    static bool upload_ended() {
        firmware_upload_record* r = firmware_upload();
        return r && !r->sequence_running && !r->uploading;
    }

    // Opens the dialog as Tools > Upload New Firmware does, closes the
    // instructions, arranges `during` (it runs inside the upload's waits),
    // presses Start (Yes), and once the upload has ended runs `at_end` and
    // presses Done.
    void run_upload(std::function<void()> during = nullptr, std::function<void()> at_end = nullptr) {
        schedule(1100, [] { win::testing::click(win::testing::find_dialog(firmware_message_dialog_name), win::IDOK); });
        schedule(1300, [this, during, at_end] {
            final_status.clear();
            if (during) during();
            win::testing::answer_next_message_box(win::IDYES);
            win::testing::click(upload_dialog(), upload_id::start);
            when(upload_ended, [this, at_end] {
                final_status = dialog_text(upload_id::status);
                if (at_end) at_end();
                win::testing::click(upload_dialog(), upload_id::done);
            });
        });
        win::send_message(g_main_dialog, win::WM_COMMAND, cmd::upload_firmware, 0);
        win::testing::cancel_scheduled();
    }

    // Opens the dialog, closes the instructions, runs `with_dialog` and presses Done.
    void with_upload_dialog(std::function<void(win::HWND)> with_dialog) {
        schedule(1100, [] { win::testing::click(win::testing::find_dialog(firmware_message_dialog_name), win::IDOK); });
        schedule(1300, [with_dialog] {
            with_dialog(upload_dialog());
            win::testing::click(upload_dialog(), upload_id::done);
        });
        win::send_message(g_main_dialog, win::WM_COMMAND, cmd::upload_firmware, 0);
        win::testing::cancel_scheduled();
    }

    static bool sequence_running() {
        firmware_upload_record* r = firmware_upload();
        return r && r->sequence_running;
    }

    static std::string dialog_text(int id) {
        char text[512] = "";
        win::get_dlg_item_text(upload_dialog(), id, text, sizeof text);
        return text;
    }

    // The firmware blocks the processor received (ETX frames), as text.
    std::vector<std::string> blocks_received() {
        std::vector<std::string> blocks;
        for (const std::string& f : frames_received())
            if (!f.empty() && f[0] == '\x03') blocks.push_back(f);
        return blocks;
    }

    // The texts of the boxes the upload itself showed, but for the question
    // that Start asks (the full send after it has boxes of its own).
    static std::vector<std::string> boxes_shown() {
        static const std::vector<std::string> captions = {"Uploading new ZVR Firmware", "Uploading New ZVR Firmware",
                                                          "Firmware Upload Has Failed", "Reconnect Error",
                                                          "Open New ZVR Program File", "Uploading Files to the ZVR"};
        std::vector<std::string> boxes;
        for (const auto& e : win::testing::message_boxes_shown())
            if (std::find(captions.begin(), captions.end(), e.fields.at(0)) != captions.end())
                boxes.push_back(e.fields.at(1));
        return boxes;
    }

    std::vector<std::string> program, coefficients;
    std::string final_status;
};

}  // namespace firmware_test
