// The project file as the writer lays it out: the header, the fixed columns
// of the body lines, the check totals; and writes that fail.
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/project/format/project_format.h"
#include "platform/kernel/files/file_io.h"
#include "test/app/project/project_file_fixture.h"

namespace {

using project_test::check_byte;
using project_test::project_file;
using project_test::project_lines;
using project_test::split_lines;

using project_file_writer = project_file;

TEST_F(project_file_writer, the_header_has_the_banner_the_model_line_and_stand_ins_for_empty_fields) {
    struct model_line {
        word model;
        const char* line;
    };
    const model_line cases[] = {
        {model_k7100, "ZVR-K7100 software version : Build Number 3.000"},
        {model_k5400, "ZVR-K5400 software version : Build Number 3.000"},
        // The older VRAX layout's version word stays at column 32; the build
        // number tells this program's files from those.
        {model_k4200, "VRAX software version: Version 3.00 Build Number 3.000"},
    };
    set_text(g_project_header->technician, "");
    set_text(g_project_header->serial_number, "");
    set_text(g_project_header->theater, "Odeon 4");
    for (const model_line& c : cases) {
        g_model = c.model;
        std::vector<std::string> lines = split_lines(project_data_text(project_file_mode));
        // Stops the test before the fixed indexes below could run past a shorter text.
        ASSERT_EQ(lines.size(), 71u);
        EXPECT_EQ(lines[12], c.line);
        if (c.model == model_k4200) {
            // Offset 31 counted from 0 is column 32, just after "VRAX software version: Version ".
            EXPECT_EQ(lines[12].substr(31, 4), "3.00");
        }
        EXPECT_EQ(lines[0], std::string(52, '*'));
        EXPECT_EQ(lines[11], std::string(52, '*'));
        // Indexes 0 to 11 are the banner, 12 the model line, 13 to 19 the seven header fields and
        // 20 the end mark, so the body starts at 21.
        for (int i : {1, 3, 4, 5, 7, 8, 10}) EXPECT_EQ(lines[i].size(), 52u) << i;
        EXPECT_EQ(lines[2].size(), 63u);
        EXPECT_EQ(lines[6].size(), 63u);
        EXPECT_EQ(lines[9].size(), 56u);
        EXPECT_EQ(lines[13], "No Project Name");
        EXPECT_EQ(lines[14], "N/A");  // technician
        EXPECT_EQ(lines[16], "Odeon 4");
        EXPECT_EQ(lines[18], "N/A");  // serial number
        EXPECT_EQ(lines[20], "**********************END OF HEADER***************************");
    }
    // The record keeps its empty fields: an empty serial number must not
    // become "N/A" on its way to the processor.
    EXPECT_EQ(text_view(g_project_header->name), "");
    EXPECT_EQ(text_view(g_project_header->serial_number), "");
    EXPECT_EQ(text_view(g_project_header->technician), "");
}

TEST_F(project_file_writer, body_lines_keep_their_columns) {
    channel_record& left = g_channels[0];
    // Clears the whole record first, so the delay and the 28 gains are known to be 0 in the line
    // expected below.
    left = channel_record{};
    left.trim = -100;
    left.mute = 1;
    left.hpf_index = 1;
    left.lpf_index = 7;
    left.geq_switch = 1;
    preset_record& p = g_presets[0];
    set_text(p.name, "VRAX");
    p.input = 0;
    p.fallback = {5, 6, 8};
    p.matrix = 12;
    p.eq_on = 1;
    p.delay_on = 1;
    p.trim = -3;
    p.spare = 0;
    p.delay = 42;
    p.sub_lpf_index = 6;
    // Exactly 12 characters, the full width of the name field: the blank after it is the separator
    // and must still be there.
    set_text(g_presets[1].name, "TWELVE CHARS");
    g_input_calibration->aux[0][0] = -200;  // word 3
    g_fader_automation->count = 0;

    // The second argument says whether the text has the 21 header lines; it has to match the mode
    // the text was made with.
    project_lines f = project_lines::of(project_data_text(project_file_mode), true);
    // Columns are four wide: six settings take 24 and the 28 gains 112, which makes the 136
    // checked below. A value of four characters such as -100 leaves no blank before it.
    std::string channel = "-100   0   1   1   7   1";
    for (int k = 0; k < 28; ++k) channel += "   0";
    // Five body lines come before the channels, so channel 0 is at 21 + 5.
    EXPECT_EQ(f.lines[21 + 5], channel);
    EXPECT_EQ(channel.size(), 136u);
    EXPECT_EQ(f.lines[f.t2 + 1].substr(0, 6), "-0200 ");
    // Six words of six columns each, five for the number and one for a blank; the blank after the
    // last one is kept.
    EXPECT_EQ(f.lines[f.t2 + 1].size(), 36u);
    // After the name come the input, three fallbacks, matrix, two switches, trim, spare, the
    // subwoofer filter index and last the delay. A minus sign takes one of the five places: -3
    // gives -0003, 42 gives 00042.
    EXPECT_EQ(f.lines[f.first_preset()], "VRAX         00 05 06 08 12 01 01 -0003 00000 06 00042");
    EXPECT_EQ(f.lines[f.first_preset() + 1].substr(0, 13), "TWELVE CHARS ");
    EXPECT_EQ(f.lines[f.active_preset() + 2], "000");
    // With a count of 0 there are no entry lines, so this line moves up to directly after the
    // count. Its 48 columns are 24 routes of two columns each.
    EXPECT_EQ(f.lines[f.active_preset() + 3].size(), 48u);  // the headphone routes follow at once
    EXPECT_EQ(f.lines[f.t1 + 2], std::string(81, '0'));
}

// Known records give known lines, each field in its place (the lines made
// here by hand from the format, apart from the writer's tables).
TEST_F(project_file_writer, known_records_give_known_number_lines) {
    fill_live_records();
    project_lines f = project_lines::of(project_data_text(project_file_mode), true);
    // b1 is the first body line, after the header; b20 is the first line after the second total.
    const std::size_t b1 = 21, b20 = f.t2 + 1;
    EXPECT_EQ(f.lines[b1], "  180   -12     1     1     1");
    EXPECT_EQ(f.lines[b1 + 1], "    1  -150  -100    40     9    10    36     4");
    EXPECT_EQ(f.lines[b1 + 2], "    3");
    EXPECT_EQ(f.lines[b1 + 3], "    1     1     7    20");
    EXPECT_EQ(f.lines[b1 + 4], "    1    0    1    1    0    0    1    0    1");
    std::string left = " -60   0   0   1   7   0";
    // The gains follow the formula the filled records are expected to hold: k = 0 gives -60, k =
    // 17 gives 59, and k = 18 wraps round to -55.
    for (int k = 0; k < 28; ++k) {
        char gain[8];
        std::snprintf(gain, sizeof gain, "%4d", (k * 7) % 121 - 60);
        left += gain;
    }
    EXPECT_EQ(f.lines[b1 + 5], left);
    EXPECT_EQ(f.lines[f.t1 + 1], "   41    34     5    71");
    EXPECT_EQ(f.lines[b20], "-0167 -0156 -0145 -0134 -0123 -0112 ");
    EXPECT_EQ(f.lines[b20 + 1], "-0035 -0024 -0013 -0002 00009 00020 ");
    for (int p = 0; p < 2; ++p) {
        int b = 27 + 25 * p;
        std::string pec;
        char v[16];
        // The file's order is not the record's: for the first block words 27, 31, 28 and 32 come
        // first, then 33 to 50 in sequence. Each word is expected to hold three times its number,
        // so a swapped pair shows: word 31 gives "00093 ".
        for (int n : {b, b + 4, b + 1, b + 5}) {
            std::snprintf(v, sizeof v, "%05d ", n * 3);
            pec += v;
        }
        for (int n = b + 6; n <= b + 23; ++n) {
            std::snprintf(v, sizeof v, "%05d ", n * 3);
            pec += v;
        }
        EXPECT_EQ(f.lines[b20 + 2 + static_cast<std::size_t>(p)], pec);
    }
    EXPECT_EQ(f.lines[b20 + 4], "00012");
    EXPECT_EQ(f.lines[b20 + 5], "-0081 -0082 -0087 -0088 1 0 1 0");
    EXPECT_EQ(f.lines[b20 + 6], "00008");
    EXPECT_EQ(f.lines[b20 + 7], "00055 00095");
    EXPECT_EQ(f.lines[b20 + 8], "00002");
    EXPECT_EQ(f.lines[b20 + 9], "00003");
    EXPECT_EQ(f.lines[b20 + 10], "00008 -0025 00001 00009 00000 00002 00010 00025 00003 ");
    EXPECT_EQ(f.lines[b20 + 11], "1 1 254 7 1234");
    // The count at a + 2 is 3, so the entries take a + 3 to a + 5 and the routes follow at a + 6.
    // The lines after them move with the count.
    std::size_t a = f.active_preset();
    EXPECT_EQ(f.lines[a], "3");
    EXPECT_EQ(f.lines[a + 1], "1");
    EXPECT_EQ(f.lines[a + 2], "003");
    EXPECT_EQ(f.lines[a + 6], " 1 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1 0 0 1 0 0");
    EXPECT_EQ(f.lines[a + 7], "012");
    EXPECT_EQ(f.lines[a + 8], "001");
}

TEST_F(project_file_writer, fader_entries_have_their_titles_in_62_columns) {
    fader_automation_table& list = *g_fader_automation;
    list.count = 2;
    set_text(list.titles[0], "Feature");
    list.reels[0] = 3;
    list.offsets[0] = -12;
    // Bytes after the NUL are not written.
    set_text(list.titles[1], "Trailer");
    // "Trailer" ends with its NUL at index 7, so this byte lies beyond the text. Blanks are
    // expected in its column.
    list.titles[1][9] = 'X';
    list.reels[1] = 12;
    list.offsets[1] = 150;
    project_lines f = project_lines::of(project_data_text(project_body_mode), false);
    EXPECT_EQ(f.lines[f.active_preset() + 2], "002");
    // Title in 62 columns, then a blank and the reel in two digits with a leading zero, then a
    // blank and the offset in three columns.
    EXPECT_EQ(f.lines[f.active_preset() + 3], "Feature" + std::string(55, ' ') + " 03 -12");
    EXPECT_EQ(f.lines[f.active_preset() + 4], "Trailer" + std::string(55, ' ') + " 12 150");
}

// Each total is the sum of the check bytes of the summed lines before it.
TEST_F(project_file_writer, the_totals_sum_every_line_but_the_banner_version_end_and_totals) {
    fill_live_records();
    for (word mode : {project_file_mode, project_body_mode}) {
        SCOPED_TRACE(mode);
        project_lines f = project_lines::of(project_data_text(mode), mode == project_file_mode);
        project_lines recounted = f;
        // The fixture adds up the totals afresh on a copy. If all lines are still equal, the
        // writer's own totals were right.
        recounted.put_totals_right();
        EXPECT_EQ(f.lines, recounted.lines);
        unsigned long t1 = std::stoul(f.lines[f.t1]), t2 = std::stoul(f.lines[f.t2]), t3 = std::stoul(f.lines.back());
        // The totals keep running through the file and never start again, so none is smaller than
        // the one before. The last check rules out totals that are all zero.
        EXPECT_LE(t1, t2);
        EXPECT_LE(t2, t3);
        EXPECT_GT(t1, 0u);
    }
    // The body of a snapshot is the body of a project file; only the totals differ.
    auto whole = split_lines(project_data_text(project_file_mode));
    auto body = split_lines(project_data_text(project_body_mode));
    // The header's 21 lines are the whole difference in length; the ASSERT also guards the indexes
    // below.
    ASSERT_EQ(whole.size(), body.size() + 21);
    EXPECT_EQ(body[0], whole[21]);
    EXPECT_EQ(body[body.size() - 2], whole[whole.size() - 2]);
    EXPECT_EQ(std::stoul(whole.back()) - std::stoul(body.back()),
              [&] {
                  unsigned sum = 0;
                  for (int i = 13; i < 20; ++i) sum += check_byte(whole[static_cast<std::size_t>(i)]);
                  return sum;
              }());
}

TEST_F(project_file_writer, the_handle_in_the_header_is_written_and_closed) {
    win::HFILE file = win::_lcreat(project_test::project_dos, win::ATTR_NORMAL);
    ASSERT_NE(file, win::HFILE_ERROR);
    // write_project_data takes its file from the header record, not as an argument, so the open
    // handle is placed there first.
    g_project_header->file_handle = static_cast<word>(file);
    EXPECT_TRUE(write_project_data(project_file_mode));
    // The write owns the handle from here: it closes the file and puts -1 in the record, on
    // failure too, as the second call below shows.
    EXPECT_EQ(g_project_header->file_handle, -1);
    EXPECT_EQ(win::_lclose(file), win::HFILE_ERROR);  // already closed
    EXPECT_EQ(prefix.read_file(project_test::project_host), project_data_text(project_file_mode));

    g_project_header->file_handle = static_cast<word>(file);  // stale now: every write fails
    EXPECT_FALSE(write_project_data(project_body_mode));
    EXPECT_EQ(g_project_header->file_handle, -1);
}

// Counts the entries directly in dir, subdirectories included but not entered. Comparing the count
// shows whether a failed save left another file behind.
int files_in(const std::string& dir) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST_F(project_file_writer, a_write_that_fails_half_way_leaves_the_old_file_whole) {
    const std::string old = "the old project\n";
    prefix.write_file(project_test::project_host, old);
    const int files = files_in(prefix.host("drive_c/ZVR"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write return an error that the writer can handle.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again. 100 bytes end within the
    // second banner line, so the write fails after it has begun.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = write_project_file(project_test::project_dos, project_file_mode);
    // Limit and handler are put back before the first EXPECT, so that the result checks and the
    // test's own output don't run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(prefix.read_file(project_test::project_host), old);
    EXPECT_EQ(files_in(prefix.host("drive_c/ZVR")), files);  // no half-written file left beside it
    // The failure is told by the return value alone; showing a message is left to the caller.
    EXPECT_TRUE(win::testing::message_boxes_shown().empty());
}

TEST_F(project_file_writer, a_save_into_a_directory_that_cannot_be_written_leaves_the_old_file_whole) {
    const std::string old = "the old project\n";
    prefix.write_file("drive_c/LOCKED/SITE.ZVR", old);
    const std::string dir = prefix.host("drive_c/LOCKED");
    bool protectable = project_test::protect_directory(dir);
    // The save is tried only if the directory could really be protected; otherwise written is
    // false without meaning anything, and the test is skipped below.
    bool written = protectable && write_project_file("C:\\LOCKED\\SITE.ZVR", project_file_mode);
    // Comes before the skip and the checks, so no way out of the test leaves the directory locked.
    project_test::unprotect_directory(dir);
    if (!protectable) GTEST_SKIP() << "this system lets every directory be written";
    EXPECT_FALSE(written);
    EXPECT_EQ(prefix.read_file("drive_c/LOCKED/SITE.ZVR"), old);
    EXPECT_EQ(files_in(dir), 1);
}

// The DOS read-only attribute is the person's word that the file stays.
TEST_F(project_file_writer, a_read_only_project_file_is_not_replaced) {
    const std::string old = "the old project\n";
    prefix.write_file(project_test::project_host, old);
    const std::string host = prefix.host(project_test::project_host);
    // Only the file loses its write permission; the directory stays writable. The host would
    // therefore still let a new file be renamed over it, and the refusal has to come from the
    // program.
    std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    bool written = write_project_file(project_test::project_dos, project_file_mode);
    // Made writable again before the checks, so that a failing one doesn't leave a read-only file
    // behind.
    std::filesystem::permissions(host, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(written);
    EXPECT_EQ(prefix.read_file(project_test::project_host), old);
    EXPECT_EQ(files_in(prefix.host("drive_c/ZVR")), 1);
}

TEST_F(project_file_writer, a_save_into_a_missing_directory_fails) {
    EXPECT_FALSE(write_project_file("C:\\NOWHERE\\SITE.ZVR", project_file_mode));
    EXPECT_FALSE(write_project_file("Q:\\SITE.ZVR", project_file_mode));  // no such drive
    // The same save into an existing directory succeeds, which shows that the path caused the
    // failures above and that they don't hinder a later save.
    EXPECT_TRUE(write_project_file(project_test::project_dos, project_file_mode));
    EXPECT_EQ(prefix.read_file(project_test::project_host), project_data_text(project_file_mode));
}

}  // namespace
