// File calls: the _lopen family's results, stale handles, existence, remove
// and rename, and DOS text streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/dos_stdio.h"
#include "platform/kernel/files/file_io.h"
#include "test/platform/kernel/kernel_fixture.h"

namespace {

using kernel_file_io = kernel_test;
using win::HFILE;
using win::HFILE_ERROR;

// Each path fails for its own reason: a missing name, a missing directory, a directory in place of
// a file, and a path that climbs above the drive's root. HFILE_ERROR is also passed on as a
// handle, because programs may go on with the result of a failed open.
TEST_F(kernel_file_io, a_missing_file_gives_the_error_results) {
    make_dir("drive_c/DIR");
    char buf[4];
    EXPECT_EQ(win::_lopen("C:\\NONE.TXT", win::OF_READ), HFILE_ERROR);
    EXPECT_EQ(win::_lopen("C:\\NODIR\\NONE.TXT", win::OF_READWRITE), HFILE_ERROR);
    EXPECT_EQ(win::_lopen("C:\\DIR", win::OF_READ), HFILE_ERROR) << "a directory is not a file";
    EXPECT_EQ(win::_lopen("C:\\..\\x", win::OF_READ), HFILE_ERROR);
    EXPECT_EQ(win::_lcreat("C:\\NODIR\\NEW.TXT", 0), HFILE_ERROR);
    EXPECT_EQ(win::_lread(HFILE_ERROR, buf, sizeof buf), HFILE_ERROR);
    EXPECT_EQ(win::_lwrite(HFILE_ERROR, buf, sizeof buf), HFILE_ERROR);
    EXPECT_EQ(win::_llseek(HFILE_ERROR, 0, 2), HFILE_ERROR);
    EXPECT_EQ(win::_lclose(HFILE_ERROR), HFILE_ERROR);
    EXPECT_EQ(win::_access("C:\\NONE.TXT", 0), -1);
    EXPECT_EQ(win::remove("C:\\NONE.TXT"), -1);
    EXPECT_EQ(win::rename("C:\\NONE.TXT", "C:\\OTHER.TXT"), -1);
    EXPECT_EQ(win::dos_fopen("C:\\NONE.TXT", "r"), nullptr);
    // errno is read straight after dos_fopen, before another call can change it.
    EXPECT_EQ(errno, ENOENT);
}

// A named pipe opened as a file would wait for a writer for ever: it is
// refused at once, as a directory is, with the Win16 results.
TEST_F(kernel_file_io, a_named_pipe_is_refused_without_waiting) {
    make_dir("drive_c");
    // The pipe has no process at its other end, so a plain blocking open for reading or writing
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(host("drive_c/PIPE.INI").c_str(), 0666), 0);
    EXPECT_EQ(win::_lopen("C:\\PIPE.INI", win::OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(win::_lopen("C:\\PIPE.INI", win::OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(win::_lcreat("C:\\PIPE.INI", 0), HFILE_ERROR);
    // The modes cover text and binary reading, truncating and appending; the mode is printed so
    // that a failure names its case.
    for (const char* mode : {"r", "rb", "w", "a+"}) EXPECT_EQ(win::dos_fopen("C:\\PIPE.INI", mode), nullptr) << mode;
}

TEST_F(kernel_file_io, create_write_seek_read_and_close) {
    // The mixed case given here becomes the name on disk, which the later opens in other cases
    // must find.
    HFILE h = win::_lcreat("C:\\Data.Bin", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(win::_lwrite(h, "hello world", 11), 11);
    // Origin 2 counts from the end and the result is the new position, so offset 0 gives the 11
    // bytes just written.
    EXPECT_EQ(win::_llseek(h, 0, 2), 11);  // the length, as the programs take it
    EXPECT_EQ(win::_llseek(h, 6, 0), 6);
    // The position is 6, so this cuts "hello world" to "hello ". Going back 6 from there reaches
    // 0, and the read below gets 6 bytes although it asks for 20.
    EXPECT_EQ(win::_lwrite(h, "", 0), 0) << "a zero count cuts the file here";
    EXPECT_EQ(win::_llseek(h, -6, 1), 0);
    // Zero-filled because _lread adds no terminator, and EXPECT_STREQ needs one after the 6 bytes.
    char buf[20] = {};
    EXPECT_EQ(win::_lread(h, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "hello ");
    // At the end of the file a read gives 0, not HFILE_ERROR, so a caller can tell the end from a
    // failure.
    EXPECT_EQ(win::_lread(h, buf, sizeof buf), 0);
    // Origins are 0, 1 and 2. A bad one fails the call but leaves the handle open, as the close
    // below shows.
    EXPECT_EQ(win::_llseek(h, 0, 3), HFILE_ERROR);
    EXPECT_EQ(win::_lclose(h), 0);
    EXPECT_EQ(win::_lclose(h), HFILE_ERROR) << "closed once only";

    h = win::_lopen("c:\\data.bin", win::OF_READ | win::OF_SHARE_DENY_WRITE);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(win::_lwrite(h, "x", 1), HFILE_ERROR) << "opened for reading";
    EXPECT_EQ(win::_lclose(h), 0);

    h = win::_lcreat("C:\\DATA.BIN", 0);  // truncates the existing file, in its case
    // Length 0 shows that the 6 bytes left by the first part are gone.
    EXPECT_EQ(win::_llseek(h, 0, 2), 0);
    EXPECT_EQ(win::_lclose(h), 0);
    // Both names are checked because a host file system that minds case could hold the two side by
    // side.
    EXPECT_TRUE(std::filesystem::exists(host("drive_c/Data.Bin")));
    EXPECT_FALSE(std::filesystem::exists(host("drive_c/DATA.BIN")));
}

TEST_F(kernel_file_io, a_stale_handle_never_closes_a_descriptor_it_does_not_own) {
    HFILE h = win::_lcreat("C:\\X.TMP", 0);
    ASSERT_EQ(win::_lclose(h), 0);
    int other = ::open("/dev/null", O_RDONLY);  // takes the freed number, like a serial port would
    // POSIX open gives the lowest free number, so the closed handle's number comes back. This is
    // an ASSERT because without that reuse the checks below would prove nothing.
    ASSERT_EQ(other, h);
    EXPECT_EQ(win::_lclose(h), HFILE_ERROR);
    // Even a read of no bytes must fail, so the handle is checked before the count matters.
    EXPECT_EQ(win::_lread(h, nullptr, 0), HFILE_ERROR);
    // F_GETFD gives -1 once a descriptor is closed, so this shows that the refused _lclose did not
    // touch it.
    EXPECT_NE(::fcntl(other, F_GETFD), -1) << "still open";
    ::close(other);
}

TEST_F(kernel_file_io, existence_remove_and_rename_on_dos_paths) {
    // D: must exist, or the rename to it below would fail for lack of a drive and not for crossing
    // drives.
    map_drive('D', "d");
    write_file("drive_c/ZVR/SHOW.TXT", "comments");
    write_file("drive_c/ZVR/SHOW.BAK", "old");
    EXPECT_EQ(win::_access("c:\\zvr\\show.txt", 0), 0);
    EXPECT_EQ(win::_access("C:\\ZVR", 0), 0) << "directories exist too";
    // Mode 6 asks for reading (4) and writing (2) together.
    EXPECT_EQ(win::_access("C:\\ZVR\\SHOW.TXT", 6), 0);

    // SHOW.TXT still exists here. Once it is removed below, a rename to the same DOS name succeeds
    // and takes the new spelling, Show.txt.
    EXPECT_EQ(win::rename("C:\\ZVR\\show.bak", "C:\\ZVR\\SHOW.TXT"), -1) << "never over an existing name";
    EXPECT_EQ(win::rename("C:\\ZVR\\SHOW.BAK", "D:\\SHOW.BAK"), -1) << "not across drives";
    EXPECT_EQ(win::remove("C:\\ZVR"), -1) << "remove takes files only";
    EXPECT_EQ(win::remove("c:\\zvr\\show.txt"), 0);
    EXPECT_EQ(win::rename("C:\\ZVR\\show.bak", "C:\\ZVR\\Show.txt"), 0);
    EXPECT_EQ(read_file("drive_c/ZVR/Show.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(host("drive_c/ZVR/SHOW.BAK")));
}

TEST_F(kernel_file_io, text_mode_keeps_dos_line_ends_on_disk) {
    std::FILE* f = win::dos_fopen("C:\\LOG.TXT", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("one\ntwo\n", f);
    std::fprintf(f, "%d\n", 3);
    ASSERT_EQ(std::fclose(f), 0);
    EXPECT_EQ(read_file("drive_c/LOG.TXT"), "one\r\ntwo\r\n3\r\n");

    // Appending under another case reaches the same file; the new line gets its CR and the line
    // ends already there are not changed.
    f = win::dos_fopen("c:\\log.txt", "a");
    std::fputs("four\n", f);
    std::fclose(f);
    EXPECT_EQ(read_file("drive_c/LOG.TXT"), "one\r\ntwo\r\n3\r\nfour\r\n");

    f = win::dos_fopen("C:\\LOG.TXT", "rt");
    ASSERT_NE(f, nullptr);
    char line[80];
    // The brackets mark where each fgets result starts and ends, so a CR left in or a line split
    // in two would show in the comparison.
    std::string seen;
    while (std::fgets(line, sizeof line, f)) seen += std::string("[") + line + "]";
    EXPECT_EQ(seen, "[one\n][two\n][3\n][four\n]");
    EXPECT_TRUE(std::feof(f));
    // rewind must clear the end-of-file state and start the translated text again. The scan reads
    // "one", "two" and 3; both words go to the same buffer, so only n is checked.
    std::rewind(f);
    int n = 0;
    EXPECT_EQ(std::fscanf(f, " %79s %79s %d", line, line, &n), 3);
    EXPECT_EQ(n, 3);
    std::fclose(f);
}

TEST_F(kernel_file_io, text_reads_keep_a_lone_cr_and_stop_at_ctrl_z_while_binary_keeps_bytes) {
    // The literal is split after \x1a because a hex escape takes in every hex digit that follows,
    // and the "a" and "f" of "after" are hex digits.
    const std::string bytes = "a\rb\r\nc\r\n\x1a" "after";
    write_file("drive_c/FIRM.HEX", bytes);
    auto read_all = [](std::FILE* f) {
        std::string s;
        // c is an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
        std::fclose(f);
        return s;
    };
    EXPECT_EQ(read_all(win::dos_fopen("C:\\FIRM.HEX", "r")), "a\rb\nc\n");
    EXPECT_EQ(read_all(win::dos_fopen("C:\\FIRM.HEX", "rb")), bytes);

    std::FILE* f = win::dos_fopen("C:\\RAW.BIN", "wb");
    std::fputs("x\ny\n", f);
    std::fclose(f);
    // Binary mode adds no CR, unlike the "w" stream of the test above.
    EXPECT_EQ(read_file("drive_c/RAW.BIN"), "x\ny\n");
}

}  // namespace
