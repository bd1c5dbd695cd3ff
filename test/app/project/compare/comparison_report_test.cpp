// The comparison report on records set up in place: its pages, their texts,
// captions and line counts, the result, a No that stops it, and its rows.
#include <gtest/gtest.h>

#include "app/project/compare/report_rows.h"
#include "platform/kernel/global_memory.h"
#include "test/app/project/compare/compare_fixture.h"

namespace {

using compare_test::compare_fixture;
using compare_test::large_box;

// The leading line feed adds one to any count of line feeds in a page, so the row counts below
// take it off. Pages of the fader lists end with a slightly different text, with a blank after the
// line feed, and are checked without this constant.
constexpr const char* question = "\nDo you want to continue with the comparison?";

// Each test starts from file records (staging) set up from the live ones, so a difference it finds
// is one it made itself. The base SetUp has to run first, since the later steps work on the
// records it prepares.
class comparison_report : public compare_fixture {
protected:
    void SetUp() override {
        compare_fixture::SetUp();
        staging_from_live();
        // Both fader lists start empty, so a full comparison adds just one fader page to those a
        // test expects. The tests of the lists fill them again.
        g_fader_automation->count = 0;
        g_fader_automation_staging->count = 0;
        // This path is printed in the heading of the fader pages as the name of the file's side.
        set_text(g_project_header_copy->path, "C:\\ZVR\\SITE.ZVR");
        // Cleared last, so that pages() holds only what the comparison itself shows.
        win::journal::clear();
    }
    static std::string blanks(std::size_t n) { return std::string(n, ' '); }
};

TEST_F(comparison_report, rows_centre_their_values_and_cut_fader_texts) {
    std::string line = "       Input Type:";
    // Columns 40 and 71 are centres, and half the width is rounded down. VRAX is 4 wide and starts
    // at 40 - 2 = 38. The second value loses its leading blanks but keeps the two behind it, so it
    // is 7 wide and starts at 71 - 3 = 68.
    format_two_columns(line, "  VRAX  ", 40, "  AUX 1  ", 71);
    EXPECT_EQ(line, "       Input Type:" + blanks(38 - 18) + "VRAX" + blanks(68 - 42) + "AUX 1  \n");
    line = "Preset";
    // A blank first value leaves only padding, and an empty second one still fills the row up to
    // its centre: 6 letters and 65 blanks make 71.
    format_two_columns(line, "   ", 40, "", 71);
    EXPECT_EQ(line, "Preset" + blanks(65) + "\n");
    // The numbers are start column and greatest width for each title, then the column of the
    // arrow. Ten letters from column 2 end at 12, 28 blanks lead to the arrow at 40, and "Other"
    // is cut to 3 letters at 48. The old content of line is replaced, not added to.
    format_fader_row(line, "A very long title that goes on and on", 2, 10, "Other", 48, 3, 40, "<->");
    EXPECT_EQ(line, "  A very lon" + blanks(28) + "<->" + blanks(5) + "Oth\n");
    std::string one, two;
    // Fallbacks are stored from zero and shown from one, so 2 reads as 3; no_fallback reads as a
    // dash.
    format_fallback_pair(no_fallback, one, 2, two);
    EXPECT_EQ(one + "/" + two, "-/3");
}

// The same records on both sides: no page, every kind says so; a test
// signal on the processor is the one difference of kind 0.
TEST_F(comparison_report, equal_records_show_nothing_but_a_running_test_signal) {
    for (word kind : {compare_channels, compare_presets})
        EXPECT_EQ(compare_project_settings(kind), no_difference_shown) << kind;
    EXPECT_TRUE(pages().empty());
    // The page for two empty fader lists appears even without a difference, and it does not change
    // the result.
    EXPECT_EQ(compare_project_settings(compare_all), no_difference_shown);
    ASSERT_EQ(pages().size(), 1u);  // both fader lists empty
    EXPECT_EQ(pages()[0].caption, "Checking VRAX Fader Automation");
    win::journal::clear();
    // Both levels are equal here, yet a page must appear: the file's level is reported as OFF
    // whatever its record holds, against the 0 dB running on the processor.
    g_oscillator->level = 0;
    g_oscillator_staging->level = 0;
    EXPECT_EQ(compare_project_settings(compare_all), 1);
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(pages()[0].caption, "Project Comparison");
    EXPECT_EQ(pages()[0].text, std::string("Test signal level in project file is:   OFF\n"
                                           "Test signal level in ZVR-K7100:              0 dB\n\n") + question);
    // The comparison must leave the live level as it found it, or it would change the running
    // signal's record.
    EXPECT_EQ(g_oscillator->level, 0);
}

// 14 lines at the first check point and 17 at the second show no page; the
// lines stay and go out with the test signal's at the third. The hold time
// is compared only with the system right.
TEST_F(comparison_report, check_points_show_a_page_from_18_lines_and_the_hold_time_needs_the_right) {
    // Gains are positions in a level table, not decibels: 201 prints as 0.0 dB, and position 1 is
    // looked up in g_level_db for the expected text.
    g_master_staging->gain = 201;
    g_master->gain = 1;
    g_system_options_staging->output_level = 7;  // outside the names: shown as ---
    g_master_staging->fine_lip_sync_1 = 5;
    // Out of range, so the file's line says invalid while the processor's value is still printed.
    // The signal type 9 below is treated the same way.
    g_master_staging->fine_lip_sync_2 = 500;
    g_system_setup_staging->main_hold = 20;
    g_oscillator_staging->signal_type = 9;
    g_system_privilege = 1;
    EXPECT_EQ(compare_project_settings(compare_all), 1);
    std::vector<compare_test::page> shown = pages();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Project Comparison");
    char processor_gain[64];
    std::snprintf(processor_gain, sizeof processor_gain, "Master gain setting in ZVR-K7100:             %5.1f dB\n\n",
                  g_level_db[1]);
    EXPECT_EQ(shown[0].text,
              std::string("Master gain setting in project file is:    0.0 dB\n") + processor_gain +
                  "Master output reference level in project file is:  ---\n"
                  "Master output reference level in ZVR-K7100:  +4 dBu\n\n"
                  "Master lip sync for projector 1:\n  Setting in project file is:    5 msec\n"
                  "  Current (ZVR-K7100) setting:      -12 msec\n\n"
                  "Master lip sync for projector 2:\n  Setting in project file is invalid\n"
                  "  Current (ZVR-K7100) setting:       34 msec\n\n"
                  "Hold time of Main to Sub track in project file is:   20 Tirvas\n"
                  "Hold time of Main to Sub track in VRAX:               9 Tirvas\n\n"
                  "Test signal setting in project file is invalid\n"
                  "Test signal setting in ZVR-K7100:              100Hz Sin\n\n" +
                  question);
    win::journal::clear();
    // The other differences stay in place, so there is still a first page to search for the
    // missing hold time.
    g_system_privilege = 0;
    compare_project_settings(compare_all);
    EXPECT_EQ(pages()[0].text.find("Hold time"), std::string::npos);
}

TEST_F(comparison_report, a_subwoofer_differing_only_in_its_offset_shows_the_offset_alone) {
    g_input_calibration_staging->vrax_sub_offset = 3;
    EXPECT_EQ(compare_project_settings(compare_channels), 1);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].caption, "Sub Woofer Channel Comparison");
    EXPECT_EQ(pages()[0].text, std::string("\n           Project File Setting    ZVR-K7100  Setting\n\n"
                                           "VRAX Offset:        3 dB               8 dB\n") + question);
    // With a band too, the offset block follows the bands after a rule (two
    // bands above firmware 2.10).
    win::journal::clear();
    // Band gains are in tenths of a decibel, so 55 prints as 5.5dB. The offset changed above still
    // differs, which brings both blocks onto one page. Band 2 is equal and shows its number alone.
    g_channels_staging[subwoofer_channel].peq_gain[0] = 55;
    compare_project_settings(compare_channels);
    const std::string text = pages()[0].text;
    EXPECT_EQ(text.find(" EQ Band   Project File Setting    ZVR-K7100  Setting\n\n      1\n"
                        "               Gain:   5.5dB        Gain:  -2.5dB\n      2\n\n------"), 0u) << text;
    EXPECT_NE(text.find("VRAX Offset:"), std::string::npos);
}

// 18 counted lines make a page; the next band begins the next with its header.
TEST_F(comparison_report, equaliser_bands_page_at_18_lines_and_skip_gains_out_of_range) {
    // Five tenths, half a decibel, on each of the first 20 bands.
    for (std::size_t k = 0; k < 20; ++k) g_channels_staging[0].geq_gain[k] = static_cast<word>(g_channels[0].geq_gain[k] + 5);
    g_channels_staging[0].geq_gain[20] = 300;  // outside -10..+10 dB: passed over
    EXPECT_EQ(compare_project_settings(compare_channels), 1);
    std::vector<compare_test::page> shown = pages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(captions_of(shown), (std::vector<std::string>{"Left Channel Comparison - EQ Bands",
                                                            "Left Channel Comparison - EQ Bands"}));
    char first_row[80];
    std::snprintf(first_row, sizeof first_row, "31.5  Hz            %5.1f dB              %5.1f dB\n",
                  (g_channels[0].geq_gain[0] + 5) / 10.0, g_channels[0].geq_gain[0] / 10.0);
    EXPECT_EQ(shown[0].text.find(std::string(" EQ Band   Project File Setting    ZVR-K7100  Setting\n\n") + " " + first_row), 0u);
    // Takes off the two line feeds of the header and the one in the question. The header's two
    // count towards the limit of 18, which leaves 16 bands for the first page and 4 for the
    // second; a fifth row there would mean the band out of range was shown.
    auto rows = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n') - 3; };  // header and question
    EXPECT_EQ(rows(shown[0].text), 16);
    EXPECT_EQ(rows(shown[1].text), 4);
    EXPECT_EQ(shown[1].text.find(" EQ Band"), 0u);
}

TEST_F(comparison_report, a_no_ends_the_report_at_once) {
    g_channels_staging[1].trim = 40;
    // A second differing channel is needed: without it, one page would appear whatever the answer.
    g_channels_staging[2].trim = 40;
    win::testing::answer_next_message_box(win::IDNO);
    EXPECT_EQ(compare_project_settings(compare_channels), 1);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].caption, "Left Center Channel Comparison");
    EXPECT_EQ(pages()[0].text, std::string("Channel level trim in project file is:     4.0 dB\n"
                                           "Channel level trim in the ZVR-K7100:               -5.0 dB\n\n") + question);
}

// A file name found within the processor's counts as the same; any other
// difference gives the preset a page of its own with the rows marked.
TEST_F(comparison_report, presets_compare_names_within_names_and_mark_what_differs) {
    // The file's name is compared without its outer blanks: NEW is found within NEW FILM, so the
    // two count as equal.
    set_text(g_presets[0].name, "NEW FILM");
    set_text(g_presets_staging[0].name, "  NEW     ");
    EXPECT_EQ(compare_project_settings(compare_presets), no_difference_shown);
    g_presets_staging[2].trim = 5;
    EXPECT_EQ(compare_project_settings(compare_presets), 1);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].caption, large_box);
    const std::string text = pages()[0].text;
    // The headings are centred like the values: 12 letters at 40 start at 34 and end at 46, 17
    // letters at 71 start at 63. Preset index 2 is shown as 3.
    std::string header = "Preset" + blanks(34 - 6) + "File Setting" + blanks(63 - 46) + "ZVR-K7100 Setting\n\n  3\n";
    EXPECT_EQ(text.find("                                   Preset Configurations\n\n" + header), 0u) << text;
    // The mark and its label take 27 columns; "5 dB" starts at 38 and ends at 42, and "-2 dB"
    // starts at 69. An equal row has seven blanks in place of the mark, which keeps the labels in
    // line.
    EXPECT_NE(text.find("\nCHG -> Master fader offset:" + blanks(38 - 27) + "5 dB" + blanks(69 - 42) + "-2 dB\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("\n       Input Type:"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::strlen(question)), question);
}

TEST_F(comparison_report, a_fader_list_on_one_side_only_is_listed_8_rows_a_page) {
    fader_automation_table& list = *g_fader_automation;
    list.count = 30;
    for (std::size_t i = 0; i < 30; ++i) {
        set_text(list.titles[i], "Feature reel " + std::to_string(i + 1));
        list.offsets[i] = static_cast<word>(i);
    }
    set_text(list.titles[4], "");  // a blank title is an analog trailer
    EXPECT_EQ(compare_project_settings(compare_fader_automation), 1);
    std::vector<compare_test::page> shown = pages();
    ASSERT_EQ(shown.size(), 4u);
    std::string heading = "                                   VRAX Fader Automation\n\n"
                          " VRAX Fader Automation table in the ZVR-K7100 contains 30 film elements\n"
                          " VRAX Fader Automation table in C:\\ZVR\\SITE.ZVR is empty\n\n"
                          "                       Film Elements in the ZVR-K7100\n\n"
                          "        Title                                             Volume Gain Offset\n\n";
    std::string first_row = "  Feature reel 1" + blanks(65 - 16) + "0 dB\n";
    EXPECT_EQ(shown[0].text.find(heading + first_row), 0u) << shown[0].text;
    EXPECT_NE(shown[0].text.find("  *****Analog Trailer*****"), std::string::npos);
    // The whole heading is repeated on each page. It holds 9 line feeds and the question one more,
    // hence the 10 taken off; 30 titles then fall into pages of 8, 8, 8 and 6.
    for (std::size_t p = 0; p < 4; ++p) {
        const std::string& t = shown[p].text;
        EXPECT_EQ(t.find(heading), 0u);
        EXPECT_EQ(std::count(t.begin(), t.end(), '\n') - 10, p < 3 ? 8 : 6) << p;  // heading and question
        EXPECT_EQ(t.substr(t.size() - 46), "\n Do you want to continue with the comparison?");
    }
}

TEST_F(comparison_report, fader_lists_match_by_title_and_show_what_either_lacks) {
    // Sets the count and titles only; the offsets keep their values.
    auto put = [](fader_automation_table& list, std::vector<std::string> titles) {
        list.count = static_cast<word>(titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i) set_text(list.titles[i], titles[i]);
    };
    put(*g_fader_automation, {"Feature", "Trailer"});
    // The same titles in the other order: position does not matter, so the page shows pairs and
    // the result reports no difference.
    put(*g_fader_automation_staging, {"Trailer", "Feature"});
    EXPECT_EQ(compare_project_settings(compare_fader_automation), no_difference_shown);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_NE(pages()[0].text.find("  Feature" + blanks(31) + "<->" + blanks(5) + "Feature"), std::string::npos);
    win::journal::clear();
    put(*g_fader_automation_staging, {"Feature", "Short"});
    EXPECT_EQ(compare_project_settings(compare_fader_automation), 1);
    const std::string text = pages()[0].text;
    // The arrow tells which side has the title: --> for one only on the processor, <-- for one
    // only in the file. It stays at column 40, with the right-hand text at 48, whatever the length
    // of the left one.
    EXPECT_NE(text.find("  Trailer" + blanks(31) + "-->" + blanks(5) + "NO MATCH IN PROJECT\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  NO MATCH IN ZVR-71K" + blanks(19) + "<--" + blanks(5) + "Short"), std::string::npos) << text;
}

TEST_F(comparison_report, without_memory_for_its_work_the_report_does_not_run) {
    g_channels_staging[1].trim = 40;
    win::detail::fail_next_global_allocs(1);
    // The result is 1, the same as for a difference, so only the message tells the two apart. The
    // changed trim would have given a channel page had the comparison run.
    EXPECT_EQ(compare_project_settings(compare_channels), 1);
    // Takes back any failure still pending, so that it cannot reach a later test.
    win::detail::fail_next_global_allocs(0);
    ASSERT_EQ(pages().size(), 1u);
    EXPECT_EQ(pages()[0].text, "Not able to allocate memory to compare the project data - reboot");
}

}  // namespace
