// ringpick in real time against the hayessim program on a pseudo-terminal,
// as the README runs it: COM1 leads to the stand-in's terminal, Config runs
// to its success box (the two fixed waits make it take some 20 s) and the
// program ends.
#include <cstdlib>

#include "ringpick_fixture.h"
#include "test/devlink/zvrsim_process.h"

namespace ringpick_test {
namespace {

class ringpick_pty : public ringpick_run {
protected:
    void SetUp() override {
        win::journal::clear();
        std::snprintf(g_comm_port.port, sizeof g_comm_port.port, "COM1");
    }
    void TearDown() override {
        unsetenv("ZVR_COM1");
        win::testing::cancel_scheduled();
    }
};

TEST_F(ringpick_pty, ConfiguresTheStandInAndEnds) {
    link_test::zvrsim_process modem_program({"--save", "AT&W"}, "hayessim");
    setenv("ZVR_COM1", modem_program.device_path().c_str(), 1);
    int code = run_config("AT&W");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(still_open);
    EXPECT_EQ(boxes(), (std::vector<box>{{"Configuring Modem", "Modem is now configured for AUTO answer"}}));
    EXPECT_EQ(g_serial_comm, -1);
}

}  // namespace
}  // namespace ringpick_test
