// The needle level meter and the error meters, read back from their pixels:
// where the needle points for a few levels, the "Calibrated" face, which
// segments light for which error classes, the DCM/ACM marks, and the
// performance data panel on each model.
#include <array>
#include <cmath>
#include <string>

#include "test/devlink/draw/draw_fixture.h"

namespace {

using namespace draw_test;
using draw_test::PrintTo;
using win::RECT;

// --- The needle level meter -----------------------------------------------------

constexpr int calibrated = -1;

// A row gives the input pair and the face it must produce. position counts degrees clockwise from
// the left end of the scale, so the tests turn it into an angle as 120 - position; calibrated (-1)
// is no position and has to be tested for before that sum.
struct level_case {
    const char* name;
    std::int16_t type, value;
    int position;  // 0..60 along the scale, or calibrated
};

class LevelMeter : public ::testing::TestWithParam<level_case> {};

// A 200 x 120 meter: the needle turns about (100, 120) from 120 degrees
// (position 0) to 60 degrees (position 60); its radius is 90.
bool needle_points_at(const picture& p, double degrees) {
    // The probe sits 60 pixels from the pivot, inside the needle's 90, and the sine is subtracted
    // because y grows downward. Position 30 means 90 degrees and probes (100, 60); position 60
    // means 60 degrees and probes (130, 68).
    double a = degrees * M_PI / 180.0;
    return p.near(static_cast<int>(std::lround(100 + 60 * std::cos(a))),
                  static_cast<int>(std::lround(120 - 60 * std::sin(a))), red);
}

TEST_P(LevelMeter, NeedlePointsAtTheLevelOrTheFaceSaysCalibrated) {
    const level_case& c = GetParam();
    picture p(200, 120);
    DRAW_LEVEL_METER(p.dc, p.area(), c.type, 0, c.value);
    // The calibrated face has no needle, so these rows return before the needle checks, where -1
    // would pass for an angle of 121 degrees.
    if (c.position == calibrated) {
        EXPECT_EQ(p.count(red), 0) << "no needle on the calibrated face";
        EXPECT_TRUE(p.near(11, 60, yellow)) << "the outer ellipse";
        return;
    }
    EXPECT_FALSE(p.near(11, 60, yellow));
    EXPECT_TRUE(needle_points_at(p, 120 - c.position));
    // Ten degrees at radius 60 is a shift of about 10 pixels, far more than the one pixel near()
    // allows, so these two checks fail if the needle is well off its angle or red covers the whole
    // area.
    EXPECT_FALSE(needle_points_at(p, 120 - c.position + 10));
    EXPECT_FALSE(needle_points_at(p, 120 - c.position - 10));
}

// For types 2 and 3 the expected positions fit 60 * ln(value) / ln(127) cut to a whole number: 12
// gives 30.8, hence 30, and 64 gives 51.5, hence 51. For types 0 and 1 they fit value / 10 + 40,
// so -100 gives 30. Values past either end are held at 0 or 60. The name field becomes part of the
// test name, so it may hold only letters, digits and underscores, and must be unique in the suite.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelMeter,
    ::testing::Values(level_case{"log_127_is_full_scale", 2, 127, 60}, level_case{"log_1_is_the_bottom", 2, 1, 0},
                      level_case{"log_13_is_the_calibration_point", 2, 13, calibrated},
                      level_case{"log_12_just_below_it", 2, 12, 30}, level_case{"log_type_3_alike", 3, 64, 51},
                      level_case{"log_0_is_the_bottom", 2, 0, 0},
                      level_case{"log_negative_rests_at_the_bottom", 2, -5, 0},
                      level_case{"log_beyond_127_rests_at_the_top", 2, 5000, 60},
                      level_case{"db_plus_20_is_full_scale", 0, 200, 60},
                      level_case{"db_minus_40_is_the_bottom", 0, -400, 0},
                      level_case{"db_minus_9_9_is_calibrated", 0, -99, calibrated},
                      level_case{"db_minus_9_0_is_calibrated", 0, -90, calibrated},
                      level_case{"db_minus_10_just_below_it", 0, -100, 30},
                      level_case{"db_beyond_the_scale_rests_at_its_ends", 1, 900, 60},
                      level_case{"db_below_the_scale_rests_at_the_bottom", 1, -2000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The error meters -----------------------------------------------------------

constexpr std::array<COLORREF, 11> row_colours = {
    RGB(20, 100, 250), RGB(40, 100, 230), RGB(60, 100, 210), RGB(80, 100, 190), RGB(100, 100, 170), RGB(120, 100, 150),
    RGB(140, 100, 130), RGB(160, 100, 110), RGB(180, 100, 90), RGB(200, 100, 70), RGB(220, 100, 50)};

// levels_a drives the right column and levels_b the left, which is why top_right comes before
// top_left. The index into a levels array is the error class; any nonzero count there makes the
// class present. On the full meter classes 1, 2 and 3 reach rows 1, 5 and 10; on the reduced one
// classes 2 and 3 reach rows 2 and 3. Row 0 is lit even with no errors.
struct meter_case {
    const char* name;
    bool reduced;
    std::int16_t show;
    std::array<std::int16_t, 4> levels_a, levels_b;
    int top_right, top_left;  // the highest lit row of each column
};

class ErrorMeter : public ::testing::TestWithParam<meter_case> {};

// The colour at the middle of the segment of row r in column c, on a meter
// of the library's size, 139 x 213.
COLORREF segment(const picture& p, bool reduced, int r, int c) {
    // Positions are percentages of the meter's size, with row 0 at the bottom and column 0 on the
    // left. Full row 10 lies at 89.5 - 80 = 9.5 %, which is y = 20; reduced row 3 lies at 92 - 78
    // = 14 %, which is y = 29. The columns fall at x = 45 and x = 94.
    double y = reduced ? 92 - 26 * r : 89.5 - 8 * r;
    return p.at(static_cast<int>((33 + 35 * c) * 139 / 100.0), static_cast<int>(y * 213 / 100.0));
}

COLORREF colour_of_row(bool reduced, int r) {
    // The reduced meter has four rows but takes the same eleven-colour table, and its top row uses
    // the last entry, not the fourth.
    static constexpr int reduced_rows[] = {0, 1, 2, 10};
    return row_colours[reduced ? reduced_rows[r] : r];
}

TEST_P(ErrorMeter, SegmentsLightUpToTheWorstClassPresent) {
    const meter_case& c = GetParam();
    picture p(139, 213);
    // A picture starts out black, the same as the meter's field, so it is whitened first;
    // otherwise the black at (2, 2) would prove nothing about the fill.
    win::pat_blt(p.dc, 0, 0, 139, 213, win::WHITENESS);
    auto draw = c.reduced ? NON_PRIV_UPDATE_LINEAR_ERROR_METER : UPDATE_LINEAR_ERROR_METER;
    draw(p.dc, row_colours.data(), p.area(), c.show, c.levels_a.data(), 1, c.levels_b.data(), 1);
    // Reordered to left, right so that the column number used by segment() indexes it directly.
    const int top[2] = {c.top_left, c.top_right};
    for (int column = 0; column < 2; ++column)
        for (int r = 0; r < (c.reduced ? 4 : 11); ++r)
            EXPECT_EQ(segment(p, c.reduced, r, column), r <= top[column] ? colour_of_row(c.reduced, r) : black)
                << "row " << r << ", column " << column;
    EXPECT_GT(p.count(white), 0) << "the ticks";
    EXPECT_EQ(p.at(2, 2), black) << "the field is filled";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ErrorMeter,
    ::testing::Values(meter_case{"class_2_of_a_on_the_right", false, 1, {0, 0, 5, 0}, {0, 0, 0, 0}, 5, 0},
                      meter_case{"worst_class_of_b_on_the_left", false, 1, {0, 0, 0, 0}, {0, 1, 0, 1}, 0, 10},
                      meter_case{"class_1_both_sides", false, 1, {0, 1, 0, 0}, {0, 2, 0, 0}, 1, 1},
                      meter_case{"entry_0_is_no_class", false, 1, {9, 0, 0, 0}, {9, 0, 0, 0}, 0, 0},
                      meter_case{"nothing_without_the_show_flag", false, 0, {0, 1, 1, 1}, {0, 1, 1, 1}, 0, 0},
                      meter_case{"reduced_class_3_lights_all_four", true, 1, {0, 0, 0, 1}, {0, 0, 0, 0}, 3, 0},
                      meter_case{"reduced_class_2_on_the_left", true, 1, {0, 0, 0, 0}, {0, 0, 7, 0}, 0, 2},
                      meter_case{"reduced_without_the_show_flag", true, 0, {0, 0, 0, 1}, {0, 0, 0, 1}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DcmAcm, EachFlagMarksItsTrack) {
    for (int dcm = 0; dcm < 2; ++dcm)
        for (int acm = 0; acm < 2; ++acm) {
            // A fresh picture for each of the four combinations keeps a mark from an earlier pass
            // from being read as this one's.
            picture p(477, 178);
            UPDATE_LINEAR_DCM_ACM(p.dc, p.area(), dcm, acm);
            EXPECT_EQ(p.at(429, 59), dcm ? yellow : black) << "dcm " << dcm << " acm " << acm;
            EXPECT_EQ(p.at(429, 114), acm ? yellow : black) << "dcm " << dcm << " acm " << acm;
            EXPECT_EQ(p.at(380, 59), black) << "the mark starts at 81.75 %";
        }
}

// Every drawing export gives the caller's DC back as it was and frees all it made.
TEST(MeterDrawing, LeavesTheCallersDcAndNoObjectsBehind) {
    picture p(200, 213);
    win::set_text_color(p.dc, green);
    win::set_bk_mode(p.dc, win::TRANSPARENT);
    std::array<std::int16_t, 4> levels = {0, 1, 1, 1};
    // Taken after the picture exists, so its own DC and bitmap are in both counts and only what
    // the exports leave behind can differ.
    auto before = gdi_objects_alive();
    DRAW_LEVEL_METER(p.dc, p.area(), 2, 0, 60);
    // With type 2, 60 draws the needle and 13 the calibrated face, so both drawing paths are
    // covered.
    DRAW_LEVEL_METER(p.dc, p.area(), 2, 0, 13);
    UPDATE_LINEAR_ERROR_METER(p.dc, row_colours.data(), p.area(), 1, levels.data(), 0, levels.data(), 0);
    NON_PRIV_UPDATE_LINEAR_ERROR_METER(p.dc, row_colours.data(), p.area(), 1, levels.data(), 0, levels.data(), 0);
    UPDATE_LINEAR_DCM_ACM(p.dc, p.area(), 1, 1);
    EXPECT_EQ(gdi_objects_alive(), before);
    EXPECT_EQ(win::get_text_color(p.dc), green);
    RECT clip;
    win::get_clip_box(p.dc, &clip);
    EXPECT_EQ(clip.bottom, 213) << "no clip left behind";
}

// --- The performance data panel -------------------------------------------------

namespace ids {
constexpr int meter = 100, position = 103, reel = 104, dcm = 105, acm = 106, acm_button = 107, dcm_acm = 108,
              first_count = 109, second_count = 110, lamp = 117;
}

// The table's rule: the film strip is drawn on each model when not reduced and never when reduced;
// the meter is drawn on model 2 in both forms, on model 3 only in full, and on models 0 and 1 not
// at all.
struct panel_case {
    const char* name;
    std::int16_t model, reduced;
    bool meter, film_strip;
};

// dialog_test is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ErrorPanel : public draw_test::dialog_test, public ::testing::WithParamInterface<panel_case> {
protected:
    void SetUp() override {
        using namespace win::dlg;
        // No control is made for acm_button or lamp, though update() passes both ids. The two
        // picture controls are white rectangles, so one that the export leaves alone reads back
        // white, distinct from the meter's black field.
        open({ltext("", ids::reel, 5, 5, 30, 10), ltext("", ids::position, 40, 5, 60, 10),
              ltext("", ids::first_count, 110, 5, 40, 10), ltext("", ids::second_count, 160, 5, 40, 10),
              auto_check_box("P Track", ids::dcm, 5, 20, 50, 10), auto_check_box("S Track", ids::acm, 60, 20, 50, 10),
              control("", ids::meter, "STATIC", win::SS_WHITERECT, 5, 40, 60, 100),
              control("", ids::dcm_acm, "STATIC", win::SS_WHITERECT, 75, 40, 320, 130)});
    }

    std::string text(int id) const {
        char buffer[32] = {};
        win::get_dlg_item_text(dialog, id, buffer, sizeof buffer);
        return buffer;
    }

    void update(std::int16_t reduced, std::int16_t dcm, std::int16_t acm) {
        // The export takes levels_b before levels_a, the reverse of the meter exports. Only class
        // 3 of levels_a is set, so the right column must light to its top.
        std::array<std::int16_t, 4> levels_b = {0, 0, 0, 0}, levels_a = {0, 0, 0, 1};
        UPDATE_ERROR_METER_DISPLAYS(dialog, reduced, row_colours.data(), 7, 123, 4, dcm, acm, 1, 25, 1,
                                    levels_b.data(), levels_a.data(), ids::reel, ids::position, ids::dcm, ids::acm,
                                    ids::acm_button, ids::first_count, ids::second_count, ids::meter, ids::dcm_acm,
                                    ids::lamp);
    }
};

TEST_P(ErrorPanel, TextsAndBoxesAlwaysPicturesByModel) {
    const panel_case& c = GetParam();
    // The model is a global of the library; the base fixture's destructor puts the old value back,
    // even when a check fails.
    g_link_model = c.model;
    auto before = gdi_objects_alive();
    update(c.reduced, 1, 0);
    EXPECT_EQ(gdi_objects_alive(), before);
    EXPECT_EQ(text(ids::reel), "07");
    EXPECT_EQ(text(ids::position), "0123:04");
    EXPECT_EQ(text(ids::first_count), "0001");
    EXPECT_EQ(text(ids::second_count), "0025");
    EXPECT_EQ(win::is_dlg_button_checked(dialog, ids::dcm), 1u);
    EXPECT_EQ(win::is_dlg_button_checked(dialog, ids::acm), 0u);

    // The top segment of the right column is lit (class 3 of levels A) on the
    // full meter, and the top one of the reduced meter.
    RECT meter = client_of(ids::meter);
    // The same row centres as in segment(): 14 % for reduced row 3 and 9.5 % for full row 10. They
    // are scaled by the client area because dialog units give no fixed pixel size.
    double top_row_y = c.reduced ? 0.14 : 0.095;
    COLORREF top_right = pixel(ids::meter, meter.right * 68 / 100, static_cast<int>(meter.bottom * top_row_y));
    EXPECT_EQ(top_right, c.meter ? row_colours[10] : white);
    EXPECT_EQ(pixel(ids::meter, 1, 1), c.meter ? black : white);
    // The two points probed on the 477 x 178 picture in the DcmAcm test. dcm is 1 and acm 0 here,
    // so just the first may be yellow, and only where the strip is drawn.
    EXPECT_EQ(pixel(ids::dcm_acm, 429, 59), c.film_strip ? yellow : white) << "the DCM mark";
    EXPECT_NE(pixel(ids::dcm_acm, 429, 114), yellow) << "no ACM mark";
}

INSTANTIATE_TEST_SUITE_P(
    Models, ErrorPanel,
    ::testing::Values(panel_case{"k7100_full", 2, 0, true, true}, panel_case{"k7100_reduced", 2, 1, true, false},
                      panel_case{"k5400_full", 3, 0, true, true}, panel_case{"k5400_reduced", 3, 1, false, false},
                      panel_case{"older_model_full", 0, 0, false, true},
                      panel_case{"older_model_reduced", 1, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
