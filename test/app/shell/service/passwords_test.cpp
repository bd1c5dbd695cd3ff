// The service passwords: their defaults, the whole typed text compared (never
// a part of it), letter case by the request's flag, changing a password, and
// no password in the clear anywhere in the prefix.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/shell/files/settings_file.h"
#include "app/shell/service/password_tool.h"
#include "app/shell/service/passwords.h"
#include "platform/kernel/files/ascii_case.h"
#include "test/app/shell/records/records_fixture.h"

namespace {

using records_test::shell_files;
using shell_passwords = shell_files;

// Checks typed texts against the default and the changed passwords, takes request texts apart into
// title, setting and letter-case flag, and searches files and journal for passwords left readable.
// Most tests ask check_service_password, whose answer for a setting comes from its stored entry
// or, where none was stored, from the default. The tests count on starting from the defaults, so a
// change made by one must not reach the next. The name held here is that of the store file, which
// one test examines for its permissions and another overwrites with a damaged entry.
const std::string store = "service_passwords";

TEST_F(shell_passwords, the_defaults_grant_only_the_whole_password) {
    struct attempt {
        const char* setting;
        const char* typed;
        const char* flag;
        bool granted;
    };
    // The flags "n" and "" fold letter case, while "Y" and "yes" both compare it exactly:
    // "peb_lumo" fails under either, though it differs from the password in case alone. The blank
    // at the end of "PEB_LUMO " counts as well, so typed text must not be trimmed before it is
    // compared.
    const attempt cases[] = {
        {system_privilege_password, "BRIM_OXAL", "n", true},
        {system_privilege_password, "brim_Oxal", "n", true},     // letter case folded
        {system_privilege_password, "xBRIM_OXALx", "n", false},  // a longer text containing it
        {system_privilege_password, "BRIM_OXA", "n", false},
        {system_privilege_password, "", "n", false},
        {oscope_privilege_password, "TEZA_MURKIN", "n", true},
        {rs422_operations_password, "qx_719_folwa", "", true},
        {output_level_password, "KELP_TARN", "n", true},
        {raw_data_password, "PEB_LUMO", "Y", true},
        {raw_data_password, "peb_lumo", "Y", false},  // case-sensitive
        {raw_data_password, "peb_lumo", "yes", false},
        {raw_data_password, "PEB_LUMO ", "Y", false},
        {system_privilege_password, "TEZA_MURKIN", "n", false},  // another setting's password
        {"no_such_setting", "BRIM_OXAL", "n", false},
    };
    for (const attempt& a : cases)
        EXPECT_EQ(check_service_password(a.setting, a.typed, a.flag), a.granted)
            << a.setting << " \"" << a.typed << "\" flag \"" << a.flag << "\"";
}

TEST_F(shell_passwords, request_texts_name_their_setting_and_carry_no_password) {
    const std::pair<const char*, bool> requests[] = {
        {system_privilege_request, false}, {oscope_privilege_request, false}, {rs422_operations_request, false},
        {output_level_request, false},     {raw_data_request, true},
    };
    // A request text has the form title|setting|flag. Only the raw data request carries a flag
    // that asks for exact case.
    for (auto [text, case_sensitive] : requests) {
        SCOPED_TRACE(text);
        password_request r = parse_password_request(text);
        EXPECT_TRUE(is_service_password_setting(r.setting));
        EXPECT_TRUE(r.has_flag);
        EXPECT_EQ(is_case_sensitive_flag(r.flag), case_sensitive);
        // The text is folded to upper case before the search, so these words must be in upper case
        // themselves; one written otherwise could never be found and its check would pass for
        // nothing.
        for (const char* secret : {"BRIM_OXAL", "TEZA_MURKIN", "QX_719_FOLWA", "KELP_TARN", "PEB_LUMO"})
            EXPECT_EQ(win::detail::to_upper(text).find(secret), std::string::npos);
    }
    EXPECT_EQ(parse_password_request("System Privileges|system_privilege|n").title, "System Privileges");

    // Missing parts are no error: without a flag has_flag stays false, and without a setting the
    // setting is an empty string.
    password_request no_flag = parse_password_request("Title|raw_data");
    EXPECT_EQ(no_flag.setting, "raw_data");
    EXPECT_FALSE(no_flag.has_flag);
    password_request title_only = parse_password_request("Title");
    EXPECT_EQ(title_only.title, "Title");
    EXPECT_EQ(title_only.setting, "");
}

TEST_F(shell_passwords, a_changed_password_replaces_the_default_in_a_store_only_its_owner_reads) {
    // Stored in mixed case so that one entry has to answer both comparisons: "NIGHT_SHIFT" passes
    // with "n" and fails with "Y".
    ASSERT_TRUE(set_service_password(system_privilege_password, "Night_Shift"));

    EXPECT_FALSE(check_service_password(system_privilege_password, "BRIM_OXAL", "n"));
    EXPECT_TRUE(check_service_password(system_privilege_password, "NIGHT_SHIFT", "n"));
    EXPECT_TRUE(check_service_password(system_privilege_password, "Night_Shift", "Y"));
    EXPECT_FALSE(check_service_password(system_privilege_password, "NIGHT_SHIFT", "Y"));
    EXPECT_TRUE(check_service_password(oscope_privilege_password, "TEZA_MURKIN", "n"));  // the others keep theirs

    struct stat st;
    ASSERT_EQ(stat(host(store).c_str(), &st), 0);
    // The mask leaves the nine permission bits; 0600 means read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Changed through the technician's tool.
    std::istringstream typed("Day_Shift\nDay_Shift\n");
    std::ostringstream said;
    // The tool reads the new password twice, one line each, and returns 0 when the two agree.
    EXPECT_EQ(change_service_password(system_privilege_password, typed, said), 0);
    EXPECT_TRUE(check_service_password(system_privilege_password, "day_shift", "n"));
    std::istringstream differ("one\ntwo\n");
    // The lines differ, so the tool returns 1 and the password set just before stays in force.
    EXPECT_EQ(change_service_password(system_privilege_password, differ, said), 1);
    EXPECT_TRUE(check_service_password(system_privilege_password, "day_shift", "n"));
}

TEST_F(shell_passwords, unusable_new_passwords_are_refused_and_change_nothing) {
    // Refused are the empty text, one of 30 characters, and texts holding a tab or a line feed.
    for (const std::string& refused : {std::string(), std::string(30, 'A'), std::string("TAB\tBED"), std::string("LF\n")})
        EXPECT_FALSE(set_service_password(system_privilege_password, refused)) << refused.size() << " characters";
    EXPECT_FALSE(set_service_password("no_such_setting", "GOOD_ONE"));
    // 29 characters is the longest length accepted, one less than the 30 refused above.
    EXPECT_TRUE(set_service_password(raw_data_password, std::string(29, 'Z')));
    // The store now has an entry for raw_data only, so this also shows that a setting without an
    // entry keeps its default while others have one.
    EXPECT_TRUE(check_service_password(system_privilege_password, "BRIM_OXAL", "n"));
}

TEST_F(shell_passwords, a_damaged_entry_refuses_every_password_rather_than_restore_the_default) {
    // A line of the store is the setting's name, a blank and its entry.
    write_file(store, "system_privilege not-a-hash\n");
    // An unreadable entry must not count as a missing one: the default would then return after
    // someone had replaced it.
    EXPECT_FALSE(check_service_password(system_privilege_password, "BRIM_OXAL", "n"));
    // The entry's own text is not accepted as the password either.
    EXPECT_FALSE(check_service_password(system_privilege_password, "not-a-hash", "Y"));
    EXPECT_TRUE(check_service_password(oscope_privilege_password, "TEZA_MURKIN", "n"));
}

TEST_F(shell_passwords, no_password_is_found_in_the_clear_in_any_file_of_the_prefix) {
    // Creates the program's files first, so that the search below has something to read.
    ASSERT_EQ(init_globals(), 1);
    ASSERT_EQ(save_settings_file(), 1);
    ASSERT_TRUE(set_service_password(output_level_password, "Fresh_Secret_7"));
    // The results of these two checks don't matter here; they run so that anything a check writes
    // is there to be searched.
    check_service_password(output_level_password, "Fresh_Secret_7", "n");
    check_service_password(system_privilege_password, "BRIM_OXAL", "n");

    const char* secrets[] = {"BRIM_OXAL", "TEZA_MURKIN", "QX_719_FOLWA", "KELP_TARN", "PEB_LUMO", "FRESH_SECRET_7"};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix.path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // read_file takes a path relative to the prefix. Folding the content finds a password in
        // whatever letter case it was written.
        std::string content = win::detail::to_upper(read_file(entry.path().lexically_relative(prefix.path()).string()));
        for (const char* secret : secrets) EXPECT_EQ(content.find(secret), std::string::npos) << entry.path() << ": " << secret;
    }
    // Without this count the test would pass on an empty directory.
    EXPECT_GE(files, 3);  // WIN.INI, zvr.ini and the password store at least
    for (const win::journal::entry& e : win::journal::entries())
        for (const char* secret : secrets) EXPECT_EQ(win::detail::to_upper(e.line()).find(secret), std::string::npos);
}

}  // namespace
