// zvrsim's front panel: the headphone selector it starts at, and the test
// mode that its "PC Test Mode" position puts the processor in.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "sim/command_line.h"

namespace sim::test {
namespace {

TEST(front_panel, TheHeadphoneSelectorOption) {
    struct row {
        std::string_view arg;
        int position, test_mode;
        bool good;
    } rows[] = {
        {"--headphone-selector=2", 2, 1, true},
        {"--headphone-selector=5", 5, 0, true},
        {"--headphone-selector=6", 0, 0, false},
        {"--headphone-selector=x", 0, 0, false},
    };
    for (const row& r : rows) {
        std::vector<std::string_view> args = {r.arg};
        command_line_result result = parse_command_line(args);
        EXPECT_EQ(result.error.empty(), r.good) << r.arg;
        if (!r.good) continue;
        EXPECT_EQ(result.config.state.regular.headphone_position, r.position) << r.arg;
        EXPECT_EQ(result.config.state.regular.test_mode, r.test_mode) << r.arg;
    }
}

}  // namespace
}  // namespace sim::test
