// The name, frequency and level tables: values at their edges, and indexes
// outside a table read as something a person understands.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/shell/records/tables.h"

namespace {

// Checks the lookup tables and their text functions at the first and last entries and just beyond
// them. An index outside a table must give a fixed text or "OFF", not a read past the end. The
// low-pass table is shared state that reset_lpf_frequency_table refills for a model and firmware,
// so each test that reads it calls that first and does not depend on test order.
TEST(shell_tables, the_level_table_holds_the_nearest_float_of_each_step) {
    std::array<float, level_step_count> table{};
    init_level_db_table(table.data());

    // The first step of every row of sixteen, so a shifted row shows.
    const float row_starts[16] = {-999.0f, -58.3f, -44.5f, -36.6f, -31.4f, -26.2f, -21.0f, -16.2f,
                                  -11.5f,  -8.2f,  -5.5f,  -3.3f,  -1.2f,  1.2f,   3.9f,   6.9f};
    // Row 13, for example, starts at step 208 with 1.2. The comparison is exact, so a value
    // computed to within rounding error would not do.
    for (int row = 0; row < 16; ++row) EXPECT_EQ(table[row * 16], row_starts[row]) << "step " << row * 16;
    EXPECT_EQ(table[38], -39.8f);
    EXPECT_EQ(table[133], -10.0f);
    EXPECT_EQ(table[level_step_unity], 0.0f);
    EXPECT_EQ(table[255], 10.0f);
    // Neighbouring steps may share a value, but a step never lowers the level.
    EXPECT_EQ(table[1], table[2]);
    EXPECT_EQ(table[3], table[6]);
    // Starting at 2 compares steps 1 and 2 first and leaves out the -999 of step 0.
    for (int step = 2; step < level_step_count; ++step) EXPECT_LE(table[step - 1], table[step]) << "step " << step;
}

TEST(shell_tables, a_level_step_reads_as_off_below_one_and_as_out_of_table_above_255) {
    // 0 and 1, and 255 and 256, are the pairs on either side of the limits. Numbers are padded to
    // five characters, as in "  0.0".
    const std::pair<int, const char*> cases[] = {
        {0, "OFF"}, {-3, "OFF"}, {1, "-78.3"}, {200, " -0.1"}, {201, "  0.0"}, {255, " 10.0"}, {256, "---"},
    };
    for (auto [step, text] : cases) EXPECT_EQ(level_db_text(step), text) << "step " << step;
}

TEST(shell_tables, filter_indexes_read_as_their_frequencies_and_as_off_outside_the_tables) {
    reset_lpf_frequency_table(2, 297);
    struct filter_case {
        int index;
        const char *hpf, *lpf, *sub_lpf;
    };
    // The tables differ at their ends: index 0 is off for two of them but 80 Hz for the subwoofer,
    // and index 7 is off only for the subwoofer.
    const filter_case cases[] = {
        {-1, "OFF", "OFF", "OFF"},
        {0, "OFF", "OFF", " 80 Hz"},
        {1, "OFF", " 17.0 kHz", "100 Hz"},
        {2, " 47 Hz", " 17.0 kHz", "125 Hz"},
        {6, "180 Hz", "  8.2 kHz", "330 Hz"},
        {7, "220 Hz", "  8.2 kHz", "OFF"},
        {8, "OFF", "OFF", "OFF"},
    };
    for (const filter_case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        EXPECT_EQ(hpf_text(c.index), c.hpf);
        EXPECT_EQ(lpf_text(c.index), c.lpf);
        EXPECT_EQ(sub_lpf_text(c.index), c.sub_lpf);
    }
    // Index 1 here and index 7 below lie inside their tables; their stored 0 is what reads as
    // "OFF".
    EXPECT_EQ(hpf_frequency(1), 0);
    EXPECT_EQ(sub_lpf_frequency(7), 0);
}

TEST(shell_tables, the_low_pass_table_follows_the_processor) {
    // 239 and 240 are the two sides of the limit for model 2. Below it the order is reversed:
    // index 1 gives 8200 and index 6 gives 17000.
    reset_lpf_frequency_table(2, 239);
    EXPECT_EQ(lpf_frequency(1), 8200);
    EXPECT_EQ(lpf_frequency(6), 17000);
    EXPECT_EQ(lpf_text(7), "OFF");  // 0 Hz on these processors

    for (auto [model, firmware] : {std::pair{2, 240}, {3, 100}, {0, 100}}) {
        reset_lpf_frequency_table(model, firmware);
        EXPECT_EQ(lpf_frequency(1), 17000);
        EXPECT_EQ(lpf_frequency(7), 8200);
    }
}

TEST(shell_tables, names_come_by_index_and_an_index_outside_reads_as_out_of_table) {
    EXPECT_STREQ(channel_name_table[5], "Subwoofer");
    EXPECT_STREQ(channel_name_table[7], "Right Surround");
    EXPECT_STREQ(matrix_name_table[0], "Mode  1: VRAX 8 channel");
    EXPECT_STREQ(matrix_name_table[15], "Mode 16: LRS");
    EXPECT_STREQ(mic_route_name_table[4], "Router  5: All (L,LC,C,RC,R,SL,SR)");
    EXPECT_STREQ(film_state_name_table[3], "System is in ACM Mode");
    EXPECT_STREQ(geq_band_label_table[27], "16.0K");
    EXPECT_STREQ(peq_frequency_label_table[11], "200");
    EXPECT_STREQ(day_name_table[0], "Sun");
    EXPECT_STREQ(status_text_table[1], "Not Connected to the ZVR");
    EXPECT_STREQ(test_signal_name_table[3], "10 KHz");
    // Index 15 is "Mode 16", so 16 is the first one outside. The tables check the index
    // themselves; a plain array in their place would read foreign memory here.
    for (int outside : {-1, 16, 32767}) EXPECT_STREQ(matrix_name_table[outside], out_of_table_text);
    EXPECT_STREQ(channel_name_table[8], out_of_table_text);
    EXPECT_STREQ(film_state_name_table[4], out_of_table_text);

    EXPECT_STREQ(project_file_extension(2), ".zvr");
    EXPECT_STREQ(project_file_extension(3), ".zvr");
    EXPECT_STREQ(project_file_extension(0), ".vrx");
}

}  // namespace
