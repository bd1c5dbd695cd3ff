// Damaged, foreign and other models' project files: what the reader does
// with each, and that none of them makes it read past a line or a table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/kernel/global_memory.h"
#include "test/app/project/project_file_fixture.h"

namespace {

using project_test::project_file;
using project_test::project_lines;

constexpr const char* validation_caption = "Data Conversion due to Firmware Incompatibility";
constexpr const char* report_caption = "Parameter Changes Due to Firmware Incompatibility";
constexpr const char* overwrite_caption = "Reading Project Configuration";
constexpr const char* question_caption = "Reading project data";

constexpr word unread = 9;  // what every record word holds before the read

struct damage_case {
    const char* name;
    std::function<void(project_lines&)> damage;
    bool put_totals_right;
    int questions;  // Yes answers the read needs
    bool validated;
    std::function<void()> check;
};

class project_file_damage : public project_file {
protected:
    // The file written for the records, damaged, and read into scrambled
    // records. The master gain is out of range in the file, so it shows
    // whether the validation ran (it sets the gain to 255).
    void run(const damage_case& c) {
        SCOPED_TRACE(c.name);
        fill_live_records();
        g_master->gain = 300;
        project_lines f = written();
        c.damage(f);
        if (c.put_totals_right) f.put_totals_right();
        put_file(f);
        scramble_records(unread);
        win::journal::clear();
        EXPECT_TRUE(load(project_file_mode, c.questions));
        std::vector<std::string> shown = captions();
        bool validated = std::find(shown.begin(), shown.end(), validation_caption) != shown.end();
        EXPECT_EQ(validated, c.validated);
        if (c.validated)
            EXPECT_LE(g_master->gain, 255);
        else
            EXPECT_EQ(g_master->gain, 300);
        if (c.check) c.check();
        win::detail::clear_message_box_script();
    }
};

std::string cut(std::string line, std::size_t n) { return line.substr(0, n); }

TEST_F(project_file_damage, each_damage_is_read_without_harm_and_validated_when_the_total_fails) {
    const damage_case cases[] = {
        {"intact", [](project_lines&) {}, false, 1, false, nullptr},
        {"a wrong total", [](project_lines& f) { f.lines.back() = std::to_string(std::stoul(f.lines.back()) + 1); },
         false, 1, true, nullptr},
        // A total with every bit set covers any sum; only an equal one verifies.
        {"a total with more bits set", [](project_lines& f) { f.lines.back() = "4294967295"; }, false, 1, true, nullptr},
        {"truncated after the first total",
         [](project_lines& f) { f.lines.resize(f.t1 + 1); }, false, 1, true,
         [] {
             EXPECT_EQ(g_input_calibration->aux[0][0], unread);
             EXPECT_EQ(text_view(g_presets[0].name), "scrambled");
             EXPECT_EQ(g_fader_automation->count, 0);
         }},
        {"cut in the middle of a channel line, without its line feed",
         [](project_lines& f) {
             f.lines.resize(21 + 8);
             f.lines.back() = cut(f.lines.back(), 30);
             f.final_line_feed = false;
         },
         false, 1, true,
         [] {
             EXPECT_EQ(g_channels_staging[2].geq_gain[0], -50);
             EXPECT_EQ(g_channels_staging[2].geq_gain[1], unread);  // "  -" of it is there
             EXPECT_EQ(g_channels_staging[3].trim, unread);
         }},
        // A short line gives only the numbers it holds; the total is right, so
        // nothing is validated and the rest of the file reads as it should.
        {"a short channel line",
         [](project_lines& f) { f.lines[21 + 5 + 2] = cut(f.lines[21 + 5 + 2], 28); }, true, 1, false,
         [] {
             EXPECT_EQ(g_channels_staging[2].trim, -40);
             EXPECT_EQ(g_channels_staging[2].geq_gain[0], -50);
             EXPECT_EQ(g_channels_staging[2].geq_gain[1], unread);
             EXPECT_EQ(g_channels_staging[3].trim, -30);
             EXPECT_EQ(g_fader_automation->count, 3);
         }},
        // A NUL adds nothing to the total but ends the numbers of its line.
        {"a NUL in a channel line",
         [](project_lines& f) { f.lines[21 + 5 + 2].insert(4, 1, '\0'); }, true, 1, true,
         [] {
             EXPECT_EQ(g_channels_staging[2].trim, -40);
             EXPECT_EQ(g_channels_staging[2].delay, unread);
             EXPECT_EQ(g_channels_staging[3].trim, -30);
         }},
        {"a short preset line",
         [](project_lines& f) { f.lines[f.first_preset()] = "MIC"; }, true, 1, false,
         [] {
             EXPECT_EQ(text_view(g_presets[0].name), "MIC         ");
             EXPECT_EQ(text_view(g_presets[1].name), "  NONS      ");
         }},
        // Cut to fit its field; the fields after it in the record keep theirs.
        {"a header line longer than any field",
         [](project_lines& f) {
             f.lines[13] = std::string(400, 'N');
             f.lines[18] = "1234567890";
         },
         true, 1, true,
         [] {
             EXPECT_EQ(text_view(g_project_header->name), std::string(49, 'N'));
             EXPECT_EQ(text_view(g_project_header->path), "");
             EXPECT_EQ(text_view(g_project_header->technician), "J. Smith");
             EXPECT_EQ(text_view(g_project_header->serial_number), "12345");
             EXPECT_EQ(text_view(g_project_header->site_modem_number), "555-0100");
         }},
        {"indexes out of range in a preset",
         [](project_lines& f) {
             std::string& line = f.lines[f.first_preset() + 2];
             line.replace(13, 5, "40 12");  // input 40, fallback 1 12
         },
         true, 1, false,
         [] {
             const preset_record& p = g_presets[2];
             EXPECT_EQ(p.input, 0);  // VRAX: no processor has input 40
             for (word fb : p.fallback) {
                 EXPECT_GE(fb, 0);
                 EXPECT_LE(fb, 8);
             }
         }},
        // Every entry line the count names is taken, only the first hundred kept.
        {"a fader count above the list's size",
         [](project_lines& f) { f.lines[f.active_preset() + 2] = "150"; }, true, 1, true,
         [] { EXPECT_EQ(g_fader_automation->count, 100); }},
        {"a negative fader count",
         [](project_lines& f) {
             f.lines[f.active_preset() + 2] = "-01";
             f.lines.erase(f.lines.begin() + static_cast<long>(f.active_preset()) + 3,
                           f.lines.begin() + static_cast<long>(f.active_preset()) + 6);
         },
         true, 1, false,
         [] {
             EXPECT_EQ(g_fader_automation->count, 0);
             EXPECT_EQ(g_non_sync_fade_time, 12);
         }},
        // Without any model text line 13 is the project name, and every line
        // after it is one line early.
        {"a version line that names no model",
         [](project_lines& f) { f.lines[12] = "Some other text"; }, false, 2, true,
         [] {
             EXPECT_EQ(text_view(g_project_header->name), "Some other text");
             EXPECT_EQ(text_view(g_project_header->technician), "Grand Hall");
         }},
        // No total at all is no verified total.
        {"a file of another kind",
         [](project_lines& f) { f.lines = {"hello", "world"}; }, false, 2, true,
         [] { EXPECT_EQ(text_view(g_project_header->name), "Grand Hall"); }},
    };
    for (const damage_case& c : cases) run(c);
}

TEST_F(project_file_damage, an_empty_file_is_reported_and_nothing_is_loaded) {
    prefix.write_file(project_test::project_host, "");
    scramble_records(unread);
    EXPECT_FALSE(read_project_file(project_test::project_dos, project_file_mode));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Project file is corrupted - not able to load"});
    EXPECT_EQ(captions(), std::vector<std::string>{"Reading the Project FIle"});
    EXPECT_EQ(g_master->gain, unread);
    EXPECT_EQ(g_master_staging->gain, unread);
}

TEST_F(project_file_damage, a_missing_file_is_not_read) {
    EXPECT_FALSE(read_project_file("C:\\ZVR\\NONE.ZVR", project_file_mode));
    EXPECT_FALSE(read_project_file("recover.tmp", project_body_mode));
    EXPECT_TRUE(captions().empty());
}

// A named pipe would hold the program until something wrote into it.
TEST_F(project_file_damage, a_named_pipe_is_refused_with_a_word) {
    ASSERT_EQ(::mkfifo(prefix.host(project_test::project_host).c_str(), 0644), 0);
    EXPECT_FALSE(read_project_file(project_test::project_dos, project_file_mode));
    EXPECT_EQ(box_texts(), std::vector<std::string>{"C:\\ZVR\\SITE.ZVR cannot be read - not able to load"});
    EXPECT_EQ(captions(), std::vector<std::string>{"Reading the Project FIle"});
}

// A number wider than a word (99999 in five columns) is clamped as it is
// read, so that what a save writes of it reads back as itself.
TEST_F(project_file_damage, numbers_beyond_a_word_are_clamped_and_a_save_reads_back_as_itself) {
    fill_live_records();
    project_lines f = written();
    const std::size_t preset_trim_column = 34;
    f.lines[f.t2 + 1].replace(0, 5, "99999");  // AUX 1's first calibration word
    f.lines[f.first_preset()].replace(preset_trim_column, 5, "99999");
    f.lines[f.lines.size() - 3] = "4294967296";  // the fade time, read without a width
    f.put_totals_right();
    put_file(f);
    ASSERT_TRUE(load());
    EXPECT_EQ(g_input_calibration->aux[0][0], 32767);
    EXPECT_EQ(g_presets[0].trim, 32767);
    EXPECT_EQ(g_non_sync_fade_time, 32767);

    const std::string saved = project_data_text(project_file_mode);
    prefix.write_file(project_test::project_host, saved);
    ASSERT_TRUE(load());
    EXPECT_EQ(project_data_text(project_file_mode), saved);
}

TEST_F(project_file_damage, no_memory_for_the_file_ends_the_read_silently) {
    put_file(written());
    win::detail::fail_next_global_allocs(1);
    EXPECT_FALSE(read_project_file(project_test::project_dos, project_file_mode));
    win::detail::fail_next_global_allocs(0);
    EXPECT_TRUE(captions().empty());
}

TEST_F(project_file_damage, a_no_to_the_overwrite_question_keeps_all_but_the_header) {
    fill_live_records();
    put_file(written());
    scramble_records(unread);
    set_text(g_project_header->name, "before");
    win::testing::answer_next_message_box(win::IDNO);
    EXPECT_FALSE(read_project_file(project_test::project_dos, project_file_mode));
    EXPECT_EQ(captions(), std::vector<std::string>{overwrite_caption});
    EXPECT_EQ(text_view(g_project_header->name), "Grand Hall");
    EXPECT_EQ(g_master->gain, unread);
    EXPECT_EQ(g_master_staging->gain, unread);
    EXPECT_EQ(text_view(g_presets[0].name), "scrambled");
    EXPECT_EQ(g_project_header->file_handle, -1);
}

// ---- Other models' files -----------------------------------------------------------------

TEST_F(project_file_damage, a_k5400_file_on_a_k7100_is_converted_and_reported) {
    g_model = model_k5400;
    fill_live_records();
    put_file(written());
    g_model = model_k7100;
    ASSERT_TRUE(load());
    std::vector<std::string> shown = captions();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], report_caption);
    EXPECT_EQ(box_texts()[1].rfind("*****Project file contains ZVR-K5400 parameters.", 0), 0u);
    for (int p = 2; p < 8; ++p) EXPECT_EQ(text_view(g_presets[p].name), "  NR 2") << p;
}

// An older VRAX file: asked about, read only to the second total, its gains
// in whole dB three columns apart, its coarse lip sync in milliseconds and
// its master gain in tenths of a dB; always validated.
TEST_F(project_file_damage, an_older_vrax_file_is_read_in_its_own_layout) {
    fill_live_records();
    project_lines f = written();
    f.lines[12] = "VRAX software version: Version 3.00";
    f.lines[21] = "  -65     0     0     0     2";  // master gain -6.5 dB
    std::string channel = "  -4   0   0   1   7   1";
    for (int k = 0; k < 28; ++k) channel += k == 15 ? "  4" : "  0";
    for (int c = 0; c < 8; ++c) f.lines[26 + static_cast<std::size_t>(c)] = channel;
    f.lines[f.t1 + 1] = " 1500    34    71     1";  // coarse lip sync 2, then master words
    f.put_totals_right();
    put_file(f);
    scramble_records(unread);
    g_system_setup_staging->coarse_lip_sync = {unread, unread};
    ASSERT_TRUE(load(project_file_mode, 2));

    EXPECT_EQ(captions().at(0), question_caption);
    EXPECT_EQ(box_texts().at(0).rfind("WARNING:  Project is a VRAX ZVR-K4200 project file.", 0), 0u);
    EXPECT_EQ(g_k4200_file_read, 1);
    EXPECT_EQ(g_channels_staging[0].geq_gain[15], 40);
    EXPECT_EQ(g_channels_staging[0].geq_gain[16], 0);
    EXPECT_EQ(g_system_setup_staging->coarse_lip_sync[1], 36);  // 1500 ms at 24 frames a second
    EXPECT_EQ(g_input_calibration->aux[0][0], unread);          // nothing after the second total
    EXPECT_EQ(text_view(g_presets[0].name), "scrambled");
    float db = g_level_db[g_master->gain];
    EXPECT_GE(db, -6.5f);
    EXPECT_LT(g_level_db[g_master->gain - 1], -6.5f);
}

TEST_F(project_file_damage, a_no_to_the_older_model_question_reads_nothing) {
    fill_live_records();
    project_lines f = written();
    f.lines[12] = "VRAX software version: Version 3.00 (WCN)";
    put_file(f);
    scramble_records(unread);
    win::testing::answer_next_message_box(win::IDNO);
    EXPECT_FALSE(read_project_file(project_test::project_dos, project_file_mode));
    EXPECT_EQ(box_texts().at(0).rfind("WARNING:  Project is a WCN-6200 project file.", 0), 0u);
    EXPECT_EQ(captions().size(), 1u);
    EXPECT_EQ(g_wcn_file_read, 0);
    EXPECT_EQ(g_master_staging->gain, unread);
}

}  // namespace
