// The main dialog's connection context reaches the substitute processor: a
// command sent through it is answered and its link state lands in the
// program's words.
#include "app/shell/link/main_link.h"
#include "test/app/app_fixture.h"

namespace {

using main_link_test = app_test::main_dialog_fixture;

TEST_F(main_link_test, CommandGoesOutOnTheProgramsPortAndIsAnswered) {
    connect();
    EXPECT_EQ(main_link(SET_CHANNEL_MUTE, std::int16_t{2}, std::int16_t{1}), 3);
    EXPECT_EQ(g_connection_status, 0);
    EXPECT_EQ(g_connection_lost, 0);
    ASSERT_EQ(processor.frames_received().size(), 1u);
}

TEST_F(main_link_test, SilenceMarksTheLinkLost) {
    connect();
    processor.add_fault(sim::fault{.what = sim::fault::kind::drop_link});
    EXPECT_NE(main_link(SET_CHANNEL_MUTE, std::int16_t{2}, std::int16_t{1}), 3);
    EXPECT_EQ(g_connection_lost, 1);
}

}  // namespace
