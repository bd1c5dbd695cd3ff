// The firmware upload against the substitute processor on the virtual clock.
#include <gtest/gtest.h>

#include "test/app/tests/firmware/upload_fixture.h"

namespace firmware_test {
namespace {

class firmware_upload_run : public upload_fixture {};

TEST_F(firmware_upload_run, both_files_reach_the_processor_which_re_boots_and_gets_every_setting) {
    put_firmware(12, 7);
    connect();
    processor.state().upload.firmware_after = "301";
    run_upload();
    EXPECT_EQ(processor.state().upload.records[0], program);
    EXPECT_EQ(processor.state().upload.records[1], coefficients);
    EXPECT_EQ(blocks_received().size(), 3u + 2u);
    EXPECT_EQ(final_status, " System has re-booted and setup software has re-connected - Firmware Upload Successful");
    EXPECT_EQ(g_port->port_id, 0);
    EXPECT_EQ(g_firmware_number, 301);
    EXPECT_FALSE(std::filesystem::exists(prefix.host("drive_c/FW/firm_up.tmp")));
}

}  // namespace
}  // namespace firmware_test
