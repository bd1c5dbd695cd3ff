// Check digits, the library's state setters and the check-digit warning.
#include "platform/user/resources.h"
#include "test/devlink/link_fixture.h"

namespace {

using link_test::link_fixture;

// The count is given separately from the bytes, so the routine is told how far to add and does not
// depend on a terminating zero.
struct checksum_case {
    const char* bytes;
    int count;
    int value;
};

// The value is what is missing from the sum's low byte to 0x100, cut to one byte again. For the
// first case 0x10C leaves 0x0C, and 0x100 - 0x0C = 0xF4.
TEST(check_digits, ValueMakesTheSumZeroModulo256) {
    // The literals are split after the start byte because a \x escape takes in every hex digit
    // that follows it.
    const checksum_case cases[] = {
        {"\x02" "08@02", 6, 0xF4},        // sum 0x10C
        {"\x02" "09@121", 7, 0xC1},       // the master mute frame
        {"\x06\x1c", 2, 0xDE},
        {"", 0, 0},                        // nothing to check: 0x100 & 0xFF
        {"\x80\x80", 2, 0},                // a sum of exactly 0x100
        {"\xff", 1, 1},                    // bytes above 0x7F count as unsigned
    };
    for (const auto& c : cases) EXPECT_EQ(CALCULATECHECKSUM(c.bytes, static_cast<std::int16_t>(c.count)), c.value) << c.bytes;
}

TEST(link_state, StartsAsTheLibraryIsLoadedAndTheSettersStoreTheirValues) {
    // These two expect the values from loading, so a test in the same process that changes them
    // has to put them back.
    EXPECT_EQ(g_link_firmware, 297);
    EXPECT_EQ(g_link_byte_time, 100);
    // Kept so that the global can be restored through the setter itself, as is done with the
    // connection mode below.
    std::int16_t model = g_link_model;
    // This setter also returns the value, so both the result and the global are checked.
    EXPECT_EQ(CHANGE_HARDWARE_FLAG(3), 3);
    EXPECT_EQ(g_link_model, 3);
    CHANGE_HARDWARE_FLAG(model);
    std::int16_t mode = g_link_connection_mode;
    SET_CONNECTION_MODAL_FLAG(1);
    EXPECT_EQ(g_link_connection_mode, 1);
    SET_CONNECTION_MODAL_FLAG(mode);
    EXPECT_NE(win::get_module_handle("DEVLINK"), 0);
}

class corrupt_error : public link_fixture {};

// Mode 0 gives the cable wording and the other modes tried, 1 and -1, the modem wording. The texts
// are compared letter for letter, spelling and spacing included.
TEST_F(corrupt_error, WordingFollowsTheConnectionMode) {
    const std::string cable =
        "CHECKSUM ERROR:  The PC calculated checksum does not match the checksum supplied in the ACK returned by the "
        "ZVR-7100. If this problem presists, then disconnect from the ZVR-7100,verify the integrity of the NULL Modem "
        "cable connection and try again.";
    const std::string modem =
        "Communications to and/or from the ZVR are corrupted.  Check the cable connections between the computer and "
        "the modem.  In addition, check the modem for proper operation.  Once the problem has been corrected, "
        "re-establish communications with the ZVR (i.e., use the CONFIG menu option).";
    const std::pair<std::int16_t, std::string> cases[] = {{0, cable}, {1, modem}, {-1, modem}};
    for (const auto& [mode, text] : cases) {
        // Without this the boxes of the earlier modes would still be in the journal and the
        // single-element comparison would fail.
        win::journal::clear();
        SET_CONNECTION_MODAL_FLAG(mode);
        DISPLAY_CORRUPT_ERROR();
        ASSERT_EQ(box_texts(), std::vector<std::string>{text}) << mode;
        EXPECT_EQ(box_captions(), std::vector<std::string>{"CHECKSUM Error"});
        EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(2), "0x0030");
    }
}

}  // namespace
