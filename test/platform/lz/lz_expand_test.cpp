// LZ expansion: files compressed by the distribution's mscompress come back
// byte for byte; a plain file is copied; damaged and cut-off files and a
// failed write give negative results.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/lz/lz_expand.h"
#include "test/platform/kernel/kernel_fixture.h"

namespace {

// The tests share one route: a file is written under drive_c, packed by the external mscompress or
// by szdd_literal, unpacked through the layer by expand(), and read back from the host side for
// comparison.
class lz_expand : public kernel_test {
protected:
    // Compresses drive_c/<name> into drive_c/<name>_ with mscompress.
    void compress(const std::string& name) const {
        // The compressor runs as a child process without a shell, so the path goes over as one
        // argument and needs no quoting.
        pid_t pid = fork();
        if (pid == 0) {
            execlp("mscompress", "mscompress", host("drive_c/" + name).c_str(), static_cast<char*>(nullptr));
            // execlp returns only when it fails. _exit ends the child at once, without the exit
            // handlers and buffered output it copied from the test process, and 127 makes the
            // status check below fail.
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "mscompress failed";
    }

    // Expands C:\<from> into C:\<to>; the LZ result.
    long expand(const std::string& from, const std::string& to) const {
        // Neither handle is checked here: a failed source open gives a negative value, and lz_copy
        // hands that back as its result, as the last test expects.
        win::OFSTRUCT of_in, of_out;
        win::HFILE in = win::lz_open_file(("C:\\" + from).c_str(), &of_in, win::OF_READ);
        win::HFILE out = win::lz_open_file(("C:\\" + to).c_str(), &of_out, win::OF_CREATE);
        long result = win::lz_copy(in, out);
        win::lz_close(in);
        win::lz_close(out);
        return result;
    }

    // The fixed seed gives the same bytes for a size on each run. A run is 0 to 39 copies of one
    // letter, so the loop can overshoot the size by up to 38 bytes and resize() trims it; size 0
    // gives an empty string.
    static std::string sample(size_t size) {
        std::mt19937 gen(7);
        std::string s;
        // Runs and noise, so both matches and literals occur.
        while (s.size() < size) {
            if (gen() % 2) s.append(gen() % 40, "ABCD"[gen() % 4]);
            else s.push_back(static_cast<char>(gen()));
        }
        s.resize(size);
        return s;
    }
};

// The distribution's compressor for files of 16 bytes and more (it
// mishandles shorter ones), an all-literal file for every size.
TEST_F(lz_expand, compressed_files_come_back_byte_for_byte) {
    // 15 and 16 lie on both sides of mscompress's limit, 4095 and 4096 at the format's 4096-byte
    // window, and 70000 is more than a 16-bit count can hold.
    for (size_t size : {0u, 1u, 15u, 16u, 4095u, 4096u, 70000u}) {
        SCOPED_TRACE(size);
        std::string bytes = sample(size);
        write_file("drive_c/LIT.BI_", win::detail::szdd_literal(bytes));
        EXPECT_EQ(expand("LIT.BI_", "OUT.BIN"), static_cast<long>(size));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing up to 70000 bytes.
        EXPECT_TRUE(read_file("drive_c/OUT.BIN") == bytes);
        if (size < 16) continue;
        write_file("drive_c/DATA.BIN", bytes);
        compress("DATA.BIN");
        EXPECT_EQ(expand("DATA.BIN_", "OUT.BIN"), static_cast<long>(size));
        EXPECT_TRUE(read_file("drive_c/OUT.BIN") == bytes);
        // Without this, the packed file of one size would still lie there when the next is
        // compressed.
        std::filesystem::remove(host("drive_c/DATA.BIN_"));
    }
}

TEST_F(lz_expand, a_file_without_the_signature_is_copied_unchanged) {
    write_file("drive_c/PLAIN.TXT", "plain text, not compressed\r\n");
    // 26 characters plus CR and LF.
    EXPECT_EQ(expand("PLAIN.TXT", "OUT.TXT"), 28);
    EXPECT_EQ(read_file("drive_c/OUT.TXT"), "plain text, not compressed\r\n");
}

TEST_F(lz_expand, damaged_or_cut_off_files_are_errors_and_stay) {
    // The cuts keep the 8 signature bytes, since a file without them would be copied as plain.
    // Nine bytes end right after the mode byte at offset 8, which the third case replaces.
    write_file("drive_c/DATA.BIN", sample(20000));
    compress("DATA.BIN");
    std::string whole = read_file("drive_c/DATA.BIN_");
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut in the stream", whole.substr(0, whole.size() / 2)},
        {"cut in the header", whole.substr(0, 9)},
        {"unknown mode", whole.substr(0, 8) + "Z" + whole.substr(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("drive_c/BAD.BI_", c.bytes);
        EXPECT_LT(expand("BAD.BI_", "OUT.BIN"), 0);
        EXPECT_EQ(read_file("drive_c/BAD.BI_"), c.bytes);
    }
}

TEST_F(lz_expand, bad_handles_and_a_failed_write_are_errors) {
    win::OFSTRUCT of;
    EXPECT_EQ(win::lz_open_file("C:\\NONE.BI_", &of, win::OF_READ), win::LZERROR_BADINHANDLE);
    EXPECT_EQ(win::lz_open_file("C:\\NODIR\\X.BIN", &of, win::OF_CREATE), win::LZERROR_BADOUTHANDLE);
    EXPECT_EQ(win::lz_copy(win::LZERROR_BADINHANDLE, 5), win::LZERROR_BADINHANDLE);

    write_file("drive_c/DATA.BIN", sample(5000));
    compress("DATA.BIN");
    // The source is good and holds 5000 bytes to write, so the copy gets as far as the write
    // before it fails.
    win::HFILE in = win::lz_open_file("C:\\DATA.BIN_", &of, win::OF_READ);
    win::HFILE out = win::lz_open_file("C:\\DATA.BIN_", &of, win::OF_READ);  // not writable
    EXPECT_EQ(win::lz_copy(in, out), win::LZERROR_WRITE);
    win::lz_close(in);
    win::lz_close(out);
}

}  // namespace
