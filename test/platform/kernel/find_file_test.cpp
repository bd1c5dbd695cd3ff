// Find-first/find-next: DOS wildcards, attributes, order, sizes, DOS date and
// time words, and a search that goes on while its finds are deleted.
#include <gtest/gtest.h>
#include <utime.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/file_io.h"
#include "platform/kernel/files/find_file.h"
#include "test/platform/kernel/kernel_fixture.h"

namespace {

using kernel_find_file = kernel_test;

struct wildcard_case {
    const char* pattern;
    const char* name;
    bool matches;
};

// The rows fix the cases where DOS differs from a plain glob: "*.*" and "name.*" also take names
// without a dot, and "*." takes only those. "?" may stand for nothing just before the dot, so
// "file?.txt" takes "file.txt", but in the middle of a name it needs a character, so "a?c" refuses
// "ac".
TEST(kernel_wildcards, match_as_dos_did) {
    const wildcard_case cases[] = {
        {"*.zvr", "show.zvr", true},      {"*.zvr", "SHOW.ZVR", true},     {"*.zvr", "show.zvr.txt", false},
        {"*.zvr", "zvr", false},          {"*.zvr", "a.b.zvr", true},      {"*.*", "README", true},
        {"*.*", "show.zvr", true},        {"*", "show.zvr", true},         {"*", "README", true},
        {"*.", "README", true},           {"*.", "show.zvr", false},       {"name.*", "NAME", true},
        {"name.*", "name.txt", true},     {"name.*", "names.txt", false},  {"?.zvr", "a.zvr", true},
        {"?.zvr", "ab.zvr", false},       {"file?.txt", "file.txt", true}, {"file?.txt", "file1.txt", true},
        {"file?.txt", "file12.txt", false}, {"a?c", "abc", true},          {"a?c", "ac", false},
        {"*.ex_", "zvr7100.ex_", true},   {"*.ex_", "zvr7100.exe", false}, {"zvr.ini", "ZVR.INI", true},
        {"zvr.ini", "zvr.in", false},     {"**.z*", "a.zvr", true},        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(win::detail::dos_wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

// The names a search finds, in order.
std::vector<std::string> find_all(const char* path, unsigned attrib) {
    // An empty list stands for no match and for a missing directory alike, since the result code
    // is dropped.
    std::vector<std::string> names;
    // f carries the search from one call to the next, so _dos_findnext must get the same f that
    // _dos_findfirst filled.
    win::find_t f;
    for (unsigned r = win::_dos_findfirst(path, attrib, &f); r == 0; r = win::_dos_findnext(&f))
        names.push_back(f.name);
    return names;
}

using names = std::vector<std::string>;

TEST_F(kernel_find_file, lists_matches_in_name_order_with_directories_and_hidden_ones_only_when_asked) {
    // Written out of order and in mixed case, so that the lists below show a sort that ignores
    // case: c.txt comes before README, which a sort by byte value would put first.
    for (const char* name : {"b.zvr", "A.ZVR", "c.txt", "README", ".hidden.zvr"})
        write_file(std::string("drive_c/ZVR/") + name, name);
    make_dir("drive_c/ZVR/SUB.ZVR");

    EXPECT_EQ(find_all("C:\\ZVR\\*.zvr", win::_A_NORMAL), (names{"A.ZVR", "b.zvr"}));
    EXPECT_EQ(find_all("c:\\zvr\\*.*", win::_A_NORMAL), (names{"A.ZVR", "b.zvr", "c.txt", "README"}));
    // The attribute adds directories to the plain files; it does not ask for directories alone.
    EXPECT_EQ(find_all("C:\\ZVR\\*.zvr", win::_A_SUBDIR), (names{"A.ZVR", "b.zvr", "SUB.ZVR"}));
    // A leading dot makes a host file hidden, and the dot sorts before the letters.
    EXPECT_EQ(find_all("C:\\ZVR\\*.zvr", win::_A_HIDDEN), (names{".hidden.zvr", "A.ZVR", "b.zvr"}));
    EXPECT_EQ(find_all("C:\\ZVR\\*.hlp", win::_A_NORMAL), names{});
    EXPECT_EQ(find_all("C:\\NODIR\\*.*", win::_A_NORMAL), names{});

    win::find_t f;
    ASSERT_EQ(win::_dos_findfirst("C:\\ZVR\\SUB.ZVR", win::_A_SUBDIR, &f), 0u);
    EXPECT_EQ(f.attrib, win::_A_SUBDIR);
    // The pattern has one match, so the next call ends the search, with ENOENT as the reason.
    EXPECT_NE(win::_dos_findnext(&f), 0u);
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(kernel_find_file, an_exact_name_gives_existence_and_size_from_the_directory_entry) {
    write_file("drive_c/FIRM/K7100.HEX", std::string(1234, 'x'));
    win::find_t f;
    ASSERT_EQ(win::_dos_findfirst("c:\\firm\\k7100.hex", win::_A_NORMAL, &f), 0u);
    EXPECT_STREQ(f.name, "K7100.HEX");
    EXPECT_EQ(f.size, 1234u);
    EXPECT_EQ(f.attrib, win::_A_NORMAL);
    EXPECT_NE(win::_dos_findfirst("C:\\FIRM\\K5400.HEX", win::_A_NORMAL, &f), 0u);
    // A path that ends in a backslash has no name to search for, so it finds nothing even though
    // the directory exists.
    EXPECT_NE(win::_dos_findfirst("C:\\FIRM\\", win::_A_NORMAL, &f), 0u);

    // Relative and drive-relative patterns start at the current directory.
    ASSERT_EQ(win::_chdir("C:\\FIRM"), 0);
    EXPECT_EQ(find_all("*.hex", win::_A_NORMAL), names{"K7100.HEX"});
    EXPECT_EQ(find_all("C:*.HEX", win::_A_NORMAL), names{"K7100.HEX"});
}

TEST_F(kernel_find_file, gives_dos_date_and_time_words) {
    write_file("drive_c/A.TXT", "");
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, while the DOS date counts years from 1980
    // and months from 1.
    local.tm_year = 2001 - 1900;
    local.tm_mon = 1;  // February
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 7;  // DOS keeps two-second steps
    // -1 lets mktime work out daylight saving for that date, so the local hour stays 4 in any time
    // zone.
    local.tm_isdst = -1;
    utimbuf times{std::mktime(&local), std::mktime(&local)};
    ASSERT_EQ(::utime(host("drive_c/A.TXT").c_str(), &times), 0);

    win::find_t f;
    ASSERT_EQ(win::_dos_findfirst("C:\\A.TXT", win::_A_NORMAL, &f), 0u);
    // The year stands from bit 9, the month from bit 5 and the day below: 2001 - 1980 = 21,
    // February is 2, the day is 3, which makes 10752 + 64 + 3 = 10819.
    EXPECT_EQ(f.wr_date, (21 << 9) | (2 << 5) | 3);
    // The hour stands from bit 11, the minute from bit 5 and half the seconds below: 7 seconds
    // become 3, which reads back as 6. The word is 8192 + 160 + 3 = 8355.
    EXPECT_EQ(f.wr_time, (4 << 11) | (5 << 5) | 3);
}

TEST_F(kernel_find_file, the_search_goes_on_while_its_finds_are_deleted) {
    for (const char* name : {"a.exe", "b.exe", "c.dll", "d.exe"}) write_file(std::string("drive_c/OLD/") + name, "");
    names deleted;
    win::find_t f;
    // Each find is removed before the next is asked for, so the search must not lose its place
    // when the directory shrinks. A skipped name would be missing from the list below.
    for (unsigned r = win::_dos_findfirst("C:\\OLD\\*.exe", win::_A_NORMAL, &f); r == 0; r = win::_dos_findnext(&f)) {
        deleted.push_back(f.name);
        EXPECT_EQ(win::remove((std::string("C:\\OLD\\") + f.name).c_str()), 0);
    }
    EXPECT_EQ(deleted, (names{"a.exe", "b.exe", "d.exe"}));
    // c.dll never matched, so it is the one file left.
    EXPECT_EQ(find_all("C:\\OLD\\*.*", win::_A_NORMAL), names{"c.dll"});
}

}  // namespace
