// The settings file "zvr.ini": the file a save writes, byte for byte, and
// read back; damaged files and what the person is told of them; saves that
// fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/files/settings_file.h"
#include "devlink/devlink.h"
#include "test/app/shell/records/records_fixture.h"

namespace {

using records_test::check_byte;
using records_test::shell_files;
using shell_settings_file = shell_files;

// Checks saving and starting against file text built here from a set of plain values. A start goes
// through init_globals, which fills the global records and colours from the file, and
// save_settings_file writes them back. What the person is told is read from the message boxes in
// the journal, which the tests that start more than once clear so that a count belongs to one
// step. Most of the work is in the table of damaged files, where the port name, serial number and
// first colour tell how much of the file was used.
constexpr const char* settings = "drive_c/ZVR/zvr.ini";

// One complete set of file contents. The defaults have both flags set, so both optional lines are
// present, and a test changes just the members it is about.
struct settings_values {
    std::string identity = "ZVR site 7";
    std::string port = "COM3", baud = "9600", data = "8", stop = "1", parity = "EVEN", serial = "12345";
    int flag_a = 1;
    std::string site = "5551234";
    int flag_b = 1;
    std::string program = "QMODEM";
    std::array<win::COLORREF, 22> colours{};  // entries 5 to 26
    std::string colours_header = "[COLORS-6]";

    settings_values() {
        // Each entry gets its own value, so a skipped or shifted colour line shows up. Entry 0 is
        // RGB(10, 20, 30), which the file holds as the decimal number 10 + 20 * 256 + 30 * 65536 =
        // 1971210.
        for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = win::RGB(10 + i, 20 + i, 30 + i);
    }
};

// The file as the format gives it, made apart from the program's writer.
std::string settings_file(const settings_values& v) {
    std::string out;
    // Sum of the check bytes of the value lines. The identity line and the bracketed headers go
    // out through plain and are not counted.
    unsigned total = 0;
    auto plain = [&](const std::string& line) { out += line + "\n"; };
    auto value = [&](const std::string& line) {
        plain(line);
        total += check_byte(line);
    };
    plain(v.identity);
    plain("[COMM PORT]");
    for (const std::string& s : {v.port, v.baud, v.data, v.stop, v.parity, v.serial}) value(s);
    // The connection mode is written as 0 whatever the program holds, which is why the values have
    // no member for it.
    value("0");
    value(std::to_string(v.flag_a));
    // The flag decides whether the line exists, not whether it has text: flag 1 with an empty site
    // gives an empty line, flag 0 gives no line. The program name below follows the same rule.
    if (v.flag_a) value(v.site);
    value(std::to_string(v.flag_b));
    if (v.flag_b) value(v.program);
    plain(v.colours_header);
    // The old header has four colours in its first group and the new one six. With the old header
    // entries 4 and 5 are left out, and the sixteen from entry 6 on follow directly, so the
    // section has 20 lines instead of 22.
    std::size_t count = v.colours_header == "[COLORS]" ? 4 : 6;
    for (std::size_t i = 0; i < count; ++i) value(std::to_string(v.colours[i]));
    for (std::size_t i = 6; i < 22; ++i) value(std::to_string(v.colours[i]));
    // The total is the last line and has no line end after it; the damage helpers below rely on
    // that.
    return out + std::to_string(total);
}

// Puts the values straight into the global records, so init_globals must have run first. Entry i
// of the colours goes to g_colours[5 + i].
void put_values(const settings_values& v) {
    comm_settings_record& c = *g_comm_settings;
    set_text(g_settings_identity_line, v.identity);
    set_text(c.port_name, v.port);
    set_text(c.baud, v.baud);
    set_text(c.data_bits, v.data);
    set_text(c.stop_bits, v.stop);
    set_text(c.parity, v.parity);
    set_text(c.serial_number, v.serial);
    c.flag_a = static_cast<word>(v.flag_a);
    set_text(c.site_modem_number, v.site);
    c.flag_b = static_cast<word>(v.flag_b);
    set_text(c.dial_up_program, v.program);
    for (std::size_t i = 0; i < v.colours.size(); ++i) g_colours[5 + i] = v.colours[i];
}

// Compares the main fields after a start. Baud rate, data bits, stop bits and parity are not
// looked at here; the round trip test covers them by comparing the bytes of a second save.
void expect_values(const settings_values& v) {
    const comm_settings_record& c = *g_comm_settings;
    EXPECT_EQ(text_view(g_settings_identity_line), v.identity);
    EXPECT_EQ(text_view(c.port_name), v.port);
    EXPECT_EQ(text_view(c.serial_number), v.serial);
    EXPECT_EQ(c.flag_a, v.flag_a);
    // With the flag at 0 the file has no such line, so there is nothing the field could be held
    // to.
    if (v.flag_a) {
        EXPECT_EQ(text_view(c.site_modem_number), v.site);
    }
    EXPECT_EQ(c.flag_b, v.flag_b);
    if (v.flag_b) {
        EXPECT_EQ(text_view(c.dial_up_program), v.program);
    }
    for (std::size_t i = 0; i < v.colours.size(); ++i) EXPECT_EQ(g_colours[5 + i], v.colours[i]) << "colour " << 5 + i;
}

TEST_F(shell_settings_file, a_saved_file_has_the_format_and_reads_back_byte_for_byte) {
    struct optional_lines {
        int flag_a;
        const char* site;
        int flag_b;
        const char* program;
    };
    const optional_lines cases[] = {
        {0, "", 1, "QMODEM"},       // the usual: no site modem line
        {1, "5551234", 0, ""},      // no dial-up program line
        {0, "", 0, ""},             // neither
        {1, "", 1, " TERM 2"},      // an empty value and one with a blank in front
    };
    for (const optional_lines& c : cases) {
        SCOPED_TRACE(std::string("flags ") + std::to_string(c.flag_a) + std::to_string(c.flag_b));
        settings_values v;
        v.flag_a = c.flag_a;
        v.site = c.site;
        v.flag_b = c.flag_b;
        v.program = c.program;
        ASSERT_EQ(init_globals(), 1);
        put_values(v);
        // Set to 1 on purpose: the save must write 0 in the file and also bring both the record
        // and the link's own mode back to 0.
        g_comm_settings->connection_mode = 1;
        SET_CONNECTION_MODAL_FLAG(1);

        ASSERT_EQ(save_settings_file(), 1);
        const std::string written = read_file(settings);
        EXPECT_EQ(written, settings_file(v));
        EXPECT_EQ(g_comm_settings->connection_mode, 0);
        EXPECT_EQ(g_link_connection_mode, 0);

        // The records are released before the second start, so the values compared next have to
        // come from the file and not from what put_values left behind.
        release_records();
        win::journal::clear();
        ASSERT_EQ(init_globals(), 1);
        expect_values(v);
        EXPECT_TRUE(boxes().empty());
        // Saving what was just read must give the same bytes, which catches a field that is read
        // wrongly but not compared above.
        ASSERT_EQ(save_settings_file(), 1);
        EXPECT_EQ(read_file(settings), written);
    }
}

TEST_F(shell_settings_file, an_old_colour_section_is_read_and_written_back_with_six_colours) {
    settings_values v;
    v.colours_header = "[COLORS]";
    write_file(settings, settings_file(v));
    ASSERT_EQ(init_globals(), 1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(g_colours[colour_scroll_bar_in_use], v.colours[0]);
    EXPECT_EQ(g_colours[colour_highlight_in_use], v.colours[3]);
    EXPECT_EQ(g_colours[colour_alert], red_colour);  // not in the old section: start-up values

    ASSERT_EQ(save_settings_file(), 1);
    // The next save moves to the new header, so the expected file gains two lines: entries 4 and
    // 5, with the start-up red and yellow that the old section could not supply.
    settings_values six = v;
    six.colours_header = "[COLORS-6]";
    six.colours[4] = red_colour;
    six.colours[5] = win::RGB(255, 255, 0);
    EXPECT_EQ(read_file(settings), settings_file(six));
}

// What a start makes of a damaged or unusual file. Every case also saves,
// and the saved file then starts without a word.
TEST_F(shell_settings_file, damaged_files_are_repaired_or_replaced_by_defaults_as_their_damage_asks) {
    // The port name tells the outcomes apart: COM7 means the file's own port lines were kept, COM1
    // that they were repaired, and COM2 that the defaults were used.
    settings_values odd;  // port texts that the repair would change
    odd.port = "COM7";
    odd.baud = "19200";
    odd.data = "7";
    odd.stop = "2";
    odd.parity = "NONE";
    odd.serial = "54321";
    const std::string good = settings_file(odd);
    const std::string comm_end = "0\n1\n5551234\n1\nQMODEM\n";
    // Keeps the text up to and including the first occurrence of the mark. Cutting after "19200\n"
    // leaves the identity line, the section header, COM7 and the baud rate.
    auto cut_after = [&](const std::string& s, const std::string& mark) { return s.substr(0, s.find(mark) + mark.size()); };
    // Replaces the check line. The good file does not end in a line end, so its last '\n' is the
    // one in front of the total. An empty check leaves a file that stops after the last colour.
    auto with_check = [&](const std::string& check) { return good.substr(0, good.rfind('\n') + 1) + check; };
    std::string crlf;
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    // good with one piece changed and its check total put right, so that
    // only the damage itself can give it away.
    auto edit = [&](const std::string& from, const std::string& to, std::string s = "") {
        if (s.empty()) s = good;
        // Only the first occurrence is replaced, and the text must be there: if it is not found,
        // replace throws.
        s.replace(s.find(from), from.size(), to);
        std::vector<std::string> lines;
        std::istringstream in(s);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        unsigned total = 0;
        std::string out;
        // The last line is the old total, so the loop stops before it and a fresh one is put in
        // its place.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            // The same counting rule as in settings_file: the first line and lines that begin with
            // '[' are left out. Changing a header therefore leaves the total as it was.
            bool summed = i > 0 && lines[i].rfind('[', 0) != 0;
            total += summed ? check_byte(lines[i]) : 0;
            out += lines[i] + "\n";
        }
        return out + std::to_string(total);
    };
    // White is 16777215, all 24 low bits set. When a colour line is repeated, the last colour is
    // pushed to the place where the check total belongs, and the file must still be found damaged.
    settings_values white_last = odd;  // its last colour has every bit of any total set
    white_last.colours[21] = win::RGB(255, 255, 255);
    const std::string other_header = edit("[COLORS-6]", "[COLORS-9]");
    // The header and its line end are 11 characters, so substr(11) below gives just the line of
    // the first colour.
    const std::string first_colour = "[COLORS-6]\n" + std::to_string(odd.colours[0]) + "\n";
    // Built by count, because a literal "\0" turned into a string would be empty.
    const std::string nul(1, '\0');

    // The bytes to start from and what the start must make of them. With present false no file is
    // written, which is a different case from an empty file.
    struct damage {
        const char* name;
        bool present;
        std::string bytes;
        bool warned;     // the "Reading the *.INI file" warning
        const char* port;
        const char* serial;
        win::COLORREF colour_5;
    };
    const win::COLORREF read_colour = odd.colours[0], start_colour = green_colour;
    // Fields are taken by position, which explains the odd serial numbers. With COM7 repeated,
    // each later line moves down one place: the second COM7 stands as the baud rate, 19200 as the
    // data bits, 7 as the stop bits, 2 as the parity, and NONE as the serial number. The number
    // cases sit just past a limit or well over it: 70000 is above 65535, 16777216 is one more than
    // the largest colour, and 99999999999 does not fit in 32 bits.
    const damage cases[] = {
        {"bad check total", true, with_check("0"), true, "COM1", "54321", read_colour},
        {"check with every bit set", true, with_check("4294967295"), false, "COM7", "54321", read_colour},
        {"no check line", true, with_check(""), true, "COM1", "54321", read_colour},
        {"cut in the colours", true, cut_after(good, comm_end + "[COLORS-6]\n") + "1\n", true, "COM1", "54321", 1},
        {"cut in the port lines", true, cut_after(good, "19200\n"), true, "COM1", "00000", start_colour},
        {"no [COMM PORT] section", true, "ZVR\n" + good.substr(good.find("COM7")), false, "COM2", "00000", start_colour},
        {"a value line where the colour header should be", true, cut_after(good, comm_end) + "1\n2\n", true, "COM1",
         "54321", start_colour},
        {"another colour header", true, other_header, false, "COM7", "54321", start_colour},
        // A comm section that does not read as laid out, whatever its total
        // says: repaired and warned of, and the colours still read.
        {"a repeated comm line", true, edit("COM7\n", "COM7\nCOM7\n"), true, "COM1", "NONE", read_colour},
        {"a NUL in front of a value", true, edit("54321\n", nul + "54321\n"), true, "COM1", "", read_colour},
        {"a flag that is no number", true, edit(comm_end, "0\nx\n5551234\n1\nQMODEM\n"), true, "COM1", "54321",
         read_colour},
        {"a flag wider than a word", true, edit(comm_end, "0\n1\n5551234\n70000\nQMODEM\n"), true, "COM1", "54321",
         read_colour},
        // A damaged colour keeps its start-up value; the others are read.
        {"a colour wider than 32 bits", true, edit(first_colour, "[COLORS-6]\n99999999999\n"), true, "COM1", "54321",
         start_colour},
        {"a colour beyond blue, green and red", true, edit(first_colour, "[COLORS-6]\n16777216\n"), true, "COM1",
         "54321", start_colour},
        {"a NUL in a colour", true, edit(first_colour, "[COLORS-6]\n" + nul + first_colour.substr(11)), true, "COM1",
         "54321", start_colour},
        {"a repeated colour line", true,
         edit(first_colour, first_colour + first_colour.substr(11), settings_file(white_last)), true, "COM1", "54321",
         read_colour},
        {"a check total wider than 32 bits", true, with_check("99999999999"), true, "COM1", "54321", read_colour},
        {"CR LF line ends", true, crlf, false, "COM2", "00000", start_colour},
        {"an empty file", true, "", false, "COM2", "00000", start_colour},
        {"no file", false, "", false, "COM2", "00000", start_colour},
    };
    for (const damage& d : cases) {
        SCOPED_TRACE(d.name);
        // The save at the end of the previous case left a file here, which would spoil the case
        // that wants none.
        std::filesystem::remove(host(settings));
        if (d.present) write_file(settings, d.bytes);
        win::journal::clear();
        ASSERT_EQ(init_globals(), 1);

        const comm_settings_record& c = *g_comm_settings;
        EXPECT_EQ(text_view(c.port_name), d.port);
        EXPECT_EQ(text_view(c.serial_number), d.serial);
        EXPECT_EQ(g_colours[colour_scroll_bar], d.colour_5);
        if (d.warned) {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].fields[0], "Reading the *.INI file");
            // rfind with position 0 tests just the beginning of the text, so the rest of the
            // message is free to differ.
            EXPECT_EQ(boxes()[0].fields[1].rfind("WARNING: the initialization (*.INI) file is corrupted. ", 0), 0u);
            // A warned start puts all the port texts at fixed values, each different from the one
            // in the damaged file.
            EXPECT_EQ(text_view(c.baud), "9600");
            EXPECT_EQ(text_view(c.data_bits), "8");
            EXPECT_EQ(text_view(c.stop_bits), "1");
            EXPECT_EQ(text_view(c.parity), "EVEN");
        } else {
            EXPECT_TRUE(boxes().empty());
        }

        // The save writes what the start settled on. The second start must be silent and show the
        // same port, so a repair is reported once and then stays.
        ASSERT_EQ(save_settings_file(), 1);
        release_records();
        win::journal::clear();
        ASSERT_EQ(init_globals(), 1);
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(text_view(g_comm_settings->port_name), d.port);
    }
}

// A settings file the program cannot read, or may not write, is the
// person's own: they are told, and no save replaces it with what the
// program holds.
TEST_F(shell_settings_file, a_file_that_cannot_be_read_or_written_is_told_of_and_kept) {
    const std::string saved = settings_file(settings_values{});
    struct kept_file {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get the path
        // and the bytes as arguments.
        void (*make)(const std::string& host, const std::string& bytes);
        bool readable;
    };
    const kept_file cases[] = {
        {"a named pipe", [](const std::string& h, const std::string&) { ASSERT_EQ(::mkfifo(h.c_str(), 0644), 0); },
         false},
        {"a directory", [](const std::string& h, const std::string&) { std::filesystem::create_directory(h); }, false},
        {"a read-only file",
         [](const std::string& h, const std::string& bytes) {
             // The contents go in first, since the file takes no more writing once its permissions
             // are cut down.
             std::ofstream(h, std::ios::binary) << bytes;
             std::filesystem::permissions(h, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
         },
         true},
    };
    for (const kept_file& k : cases) {
        SCOPED_TRACE(k.name);
        // remove_all, because the previous case may have left a directory.
        std::filesystem::remove_all(host(settings));
        k.make(host(settings), saved);
        win::journal::clear();
        ASSERT_EQ(init_globals(), 1);
        if (k.readable) {
            EXPECT_TRUE(boxes().empty());
            EXPECT_EQ(text_view(g_comm_settings->port_name), "COM3");
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].fields[0], "Reading the Initialization File");
            EXPECT_EQ(boxes()[0].fields[1], "C:\\ZVR\\zvr.ini cannot be read.  System defaults will be used. ");
            EXPECT_EQ(text_view(g_comm_settings->port_name), "COM2");
        }

        win::journal::clear();
        // Whether or not the start could read it, the save must report failure with exactly one
        // box.
        EXPECT_EQ(save_settings_file(), 0);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].fields[0], "Save Port Communications");
        // Looks at the type without opening anything, since opening a named pipe could block. A
        // regular file here would mean that the save had put its own in place of the pipe or
        // directory.
        auto kind = std::filesystem::symlink_status(host(settings)).type();
        if (k.readable) {
            EXPECT_EQ(read_file(settings), saved);
        } else {
            EXPECT_NE(kind, std::filesystem::file_type::regular);
        }
        release_records();
        std::filesystem::permissions(host(settings), std::filesystem::perms::owner_all);
    }
}

TEST_F(shell_settings_file, a_save_into_a_directory_that_cannot_be_written_says_so) {
    // A plain file stands where the path names a directory, so nothing can be created beneath it.
    write_file("drive_c/BLOCKED", "a file where the directory should be");
    win::write_profile_string("ZVR", "ZVRPATH", "C:\\BLOCKED");
    ASSERT_EQ(init_globals(), 1);

    EXPECT_EQ(save_settings_file(), 0);
    // The journal is not cleared after the start, so a single box also shows that the start itself
    // said nothing.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].fields[0], "Save Port Communications");
    EXPECT_EQ(boxes()[0].fields[1], "Not able to save communication configuration to disk");
}

// A disk that fills up in the middle of the save: the old file stays as it was.
TEST_F(shell_settings_file, a_save_that_fails_half_way_leaves_the_old_file_whole) {
    const std::string old = settings_file(settings_values{});
    write_file(settings, old);
    ASSERT_EQ(init_globals(), 1);
    // The records must differ from the file, or a save that did get through would leave the same
    // bytes and go unnoticed.
    set_text(g_comm_settings->serial_number, "99999");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that the save can handle.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Sixteen bytes cover the identity line, 11 with its line end, and five characters of the
    // next, so the save breaks off early. Only the soft limit is lowered, so it can be raised
    // again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit and the signal handler are back, so that a
    // failed check is not itself held to 16 bytes of output.
    word result = save_settings_file();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old_handler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(read_file(settings), old);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].fields[0], "Save Port Communications");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(host("drive_c/ZVR"))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);  // no half-written file left beside it
}

}  // namespace
