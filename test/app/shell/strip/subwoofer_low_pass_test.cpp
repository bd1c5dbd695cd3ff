// The Subwoofer's own low-pass index, which the ZVR-K7100 below firmware 2.40
// filters by, counted one way everywhere: a position 0..6 of the subwoofer
// frequency table, from the bar to the frame sent, the refresh, the project
// file written and the file read back, validated or not.
#include <gtest/gtest.h>

#include "app/project/format/project_validation.h"
#include "app/shell/records/tables.h"
#include "test/app/project/project_file_fixture.h"
#include "test/app/shell/strip/strip_fixture.h"

namespace {

using namespace win;
using project_test::project_dos;
using project_test::project_host;
using project_test::project_lines;

class subwoofer_low_pass_test : public strip_test::strip_fixture {
protected:
    word& own_index() { return g_channels[subwoofer_channel].lpf_index; }
    char processor_digit() { return processor.state().irregular.channels[subwoofer_channel].lpf; }

    // Reads the project file back after the index was moved away; a file
    // whose total is spoilt goes through validation as well.
    void read_back(bool spoil_total) {
        if (spoil_total) {
            project_lines p = project_lines::of(prefix.read_file(project_host), true);
            p.lines.back() = std::to_string(std::stoul(p.lines.back()) + 1);
            prefix.write_file(project_host, p.text());
        }
        own_index() = 3;
        journal::clear();
        win::testing::answer_next_message_box(IDYES);  // the overwrite question
        ASSERT_TRUE(read_project_file(project_dos, project_file_mode));
    }
};

TEST_F(subwoofer_low_pass_test, EveryPositionTravelsFromTheBarToTheProcessorAndTheFileAndBack) {
    connect_as(model_k7100, 239);
    g_selected_channel = subwoofer_channel;
    for (word at = 0; at <= sub_lpf_330_hz; ++at) {
        for (bool spoil_total : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "position " << at << (spoil_total ? ", validated" : ""));
            std::string hertz = sub_lpf_text(at);
            own_index() = at == 0 ? 1 : 0;
            hscroll(eq_id::low_pass_bar, SB_THUMBPOSITION, at);
            hscroll(eq_id::low_pass_bar, SB_ENDSCROLL);
            EXPECT_EQ(own_index(), at);
            EXPECT_EQ(text_of(eq_id::low_pass_readout), hertz);
            EXPECT_EQ(processor_digit(), '0' + at);

            ASSERT_TRUE(write_project_file(project_dos, project_file_mode));
            read_back(spoil_total);
            EXPECT_EQ(own_index(), at);
            for (const std::string& text : box_texts()) EXPECT_EQ(text.find("LPF"), std::string::npos) << text;

            command(500);  // the refresh shows what the bar showed
            EXPECT_EQ(position(eq_id::low_pass_bar), at);
            EXPECT_EQ(text_of(eq_id::low_pass_readout), hertz);
        }
    }
}

}  // namespace
