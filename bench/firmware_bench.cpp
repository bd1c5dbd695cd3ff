// firmware_bench: a firmware upload in real time against the zvrsim program on
// a pseudo-terminal paced at 19200 baud, from Tools > Upload New Firmware:
// a program file of N blocks, then a small coefficient file, the resets, the
// re-boot and the re-connect with the full send.
//
// For the program file's blocks it prints the wall time over what they must
// take: the answers' wire time and the processor's delay before each answer,
// plus the fixed pauses and waits of the upload (2000 ms before each of
// blocks 1 to 6, 50 ms before each later one; the long-wait send of blocks 1
// to 6 paced at 10 ms a byte, then its first 500 ms wait). A pseudo-terminal
// carries the PC's bytes unpaced. The goal is 1.02 or less. And the CPU the
// program used meanwhile, as a share of one core (goal 1 % or less).
//
//   firmware_bench [blocks]      (5000 if not given)
//   firmware_bench --files DIR   writes PROG.HEX and COEFF.HEX into DIR, then ends
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/main_window/colours.h"
#include "app/tests/firmware/firmware_upload.h"
#include "bench/logged_zvrsim.h"
#include "bench/stopwatch.h"
#include "platform/kernel/files/directory.h"
#include "platform/testing/driver.h"
#include "platform/user/constants.h"
#include "platform/user/message_queue.h"
#include "platform/user/window.h"
#include "test/app/tests/firmware/hex_files.h"

namespace {

using bench::line_bytes_per_second;
using bench::logged_zvrsim;
using bench::stopwatch;

constexpr int latency_ms = 20;
constexpr int records_per_block = 5;

// A file of `blocks` full blocks and its end record, whose first record is
// the one its kind is known by.
std::string firmware_text(int blocks, const char* first_record, unsigned seed) {
    using namespace firmware_test;
    return join_lines(with_first_record(hex_records(blocks * records_per_block, seed), first_record));
}

void write_files(const std::filesystem::path& directory, int program_blocks) {
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "PROG.HEX", std::ios::binary) << firmware_text(program_blocks, ":100000001F1E8", 1);
    std::ofstream(directory / "COEFF.HEX", std::ios::binary) << firmware_text(3, ":100000009C367F3", 2);
}

std::string status_text() {
    char text[256] = "";
    win::get_dlg_item_text(win::testing::find_dialog(download_dialog_name), upload_id::status, text, sizeof text);
    return text;
}

struct program_stretch {
    bool seen = false;
    std::string last_status;
    double wall = 0, cpu = 0;
    logged_zvrsim::traffic traffic;
};

// Looks every 100 ms for the end of the program file's blocks, and for the
// end of the upload, which it closes with Done.
void watch(const stopwatch& clock, logged_zvrsim& zvrsim, program_stretch& stretch) {
    win::testing::schedule(100, [&] {
        firmware_upload_record* r = firmware_upload();
        if (!stretch.seen && status_text().starts_with(" Writing Program Code to RAM")) {
            stretch.seen = true;
            stretch.wall = clock.wall();
            stretch.cpu = clock.cpu();
            stretch.traffic = zvrsim.take_traffic();
        }
        if (r && !r->sequence_running && !r->uploading && r->block_number > 1) {
            stretch.last_status = status_text();
            win::testing::click(win::testing::find_dialog(download_dialog_name), upload_id::done);
            return;
        }
        watch(clock, zvrsim, stretch);
    });
}

// Closes the instructions once they show, then presses Start (Yes) once
// both files are chosen, and watches the upload.
void start_when_ready(logged_zvrsim& zvrsim, program_stretch& stretch) {
    win::testing::schedule(100, [&] {
        win::HWND instructions = win::testing::find_dialog(firmware_message_dialog_name);
        firmware_upload_record* r = firmware_upload();
        if (instructions && win::is_window_visible(instructions)) {
            win::testing::click(instructions, win::IDOK);
        } else if (r && r->chosen[0] && r->chosen[1]) {
            static stopwatch started;
            started = stopwatch{};
            zvrsim.take_traffic();
            watch(started, zvrsim, stretch);
            win::testing::answer_next_message_box(win::IDYES);
            win::testing::click(win::testing::find_dialog(download_dialog_name), upload_id::start);
            return;
        }
        start_when_ready(zvrsim, stretch);
    });
}

// The fixed pauses and waits of the program file's blocks, in seconds.
double fixed_waits(int blocks) {
    double waits = 0;
    for (int block = 1; block <= blocks; ++block) {
        if (block <= 6) {
            double frame_bytes = block == 1 ? 236 : 235;
            waits += 2.000 + frame_bytes * 0.010 + 0.500;
        } else {
            waits += 0.050;
        }
    }
    return waits;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--files") {
        write_files(argv[2], 40);
        return 0;
    }
    int blocks = argc > 1 ? std::atoi(argv[1]) : 5000;
    if (blocks < 7) {
        std::fprintf(stderr, "usage: firmware_bench [blocks, 7 or more] | --files DIR\n");
        return 2;
    }
    bench::program_prefix place;
    write_files(place.prefix.host("drive_c/FW"), blocks);
    logged_zvrsim zvrsim({"--unlocked", "--latency", std::to_string(latency_ms), "--verbose", "--reboot", "2000",
                          "--firmware-after", "298"});
    if (!bench::start_program(zvrsim.device_path()) || win::_chdir("C:\\FW") != 0) {
        std::fprintf(stderr, "firmware_bench: cannot start the program on %s\n", zvrsim.device_path().c_str());
        return 1;
    }
    // The serial number the resets and the re-connect carry: zvrsim's.
    set_text(g_comm_settings->serial_number, "12345");
    set_text(g_project_header->serial_number, "12345");
    zvrsim.take_traffic();
    program_stretch stretch;
    start_when_ready(zvrsim, stretch);
    win::send_message(g_main_dialog, win::WM_COMMAND, cmd::upload_firmware, 0);
    if (!stretch.seen || g_firmware_number != 298) {
        std::fprintf(stderr, "firmware_bench: the upload did not complete (firmware %d): %s\n", g_firmware_number,
                     stretch.last_status.c_str());
        return 1;
    }
    const logged_zvrsim::traffic& t = stretch.traffic;
    double answers = static_cast<double>(t.bytes_out) / line_bytes_per_second + t.answers * latency_ms / 1000.0;
    double waits = fixed_waits(blocks + 1);  // and the end record's 'Q' block
    double expected = answers + waits;
    std::printf("program file: %d blocks, %ld frames, %ld answers (%ld bytes)\n", blocks + 1, t.frames, t.answers,
                t.bytes_out);
    std::printf("  answers' wire time and delay %.3f s + fixed pauses and waits %.3f s = %.3f s; wall time %.3f s\n",
                answers, waits, expected, stretch.wall);
    std::printf("  wall time / expected: %.4f (goal 1.02 or less)\n", stretch.wall / expected);
    std::printf("  CPU while waiting: %.2f%% of one core (%.3f s CPU)\n", 100.0 * stretch.cpu / stretch.wall,
                stretch.cpu);
    bench::stop_program();
    return 0;
}
