// The headphone monitor panel, its knob and the microphone speaker picture,
// read back from their pixels: the boxes handed back for hit-testing and what
// is painted in them, the lines of routed sources, the model's exceptions,
// the knob's angles, and which speakers carry the microphone.
#include <array>
#include <cmath>
#include <string>

#include "test/devlink/draw/draw_fixture.h"

namespace {

using namespace draw_test;
using draw_test::PrintTo;
using win::RECT;

// --- The headphone panel --------------------------------------------------------

constexpr int panel_width = 480, panel_height = 320, row = panel_height / 20;
// With integer division these are 480 / 3 - 1 and 2 * 480 / 3 - 1. The box edges are compared with
// them exactly, so a change in the panel's rounding by one pixel shows up as a failure.
constexpr int left_column = 159, right_column = 319;  // a third and two thirds of the width

// Sources 0 to 7 and 16 to 19 stand on the left, 8 to 15 and 20 to 23 on the right, twelve a side.
// Both sampling helpers rely on this split to choose the mirrored side of a box.
bool in_left_column(int s) { return s < 8 || (s >= 16 && s < 20); }

// A point inside the box away from its label (labels sit against the
// column, at the box's top).
COLORREF box_colour(const picture& p, const RECT& box, int source) {
    // The outer edge is the one away from the column. The right edge of a RECT is exclusive, so
    // right - 3 lies two pixels in from the last painted column, just as left + 2 lies two in from
    // the first.
    int x = in_left_column(source) ? box.left + 2 : box.right - 3;
    return p.at(x, box.bottom - 2);
}
// Where the line of a routed source starts, just outside the box's inner edge.
COLORREF line_start(const picture& p, const RECT& box, int source) {
    // The inner edge faces the symbol: the right edge of a left-hand box, the left edge of a
    // right-hand one. Two pixels beyond it the box's own fill can no longer be read by mistake,
    // and 5 below the top is still within the 16-pixel row.
    return p.at(in_left_column(source) ? box.right + 2 : box.left - 2, box.top + 5);
}

// Keeps the model global from leaking between tests: it is read when the fixture is built and
// written back when it is destroyed, also after a failed assertion.
class HeadphonePanel : public ::testing::Test {
protected:
    ~HeadphonePanel() override { g_link_model = kept_model_; }

    void draw(std::int16_t model, std::int16_t selected) {
        // The panel call takes no model argument, so the global has to be set before drawing.
        g_link_model = model;
        RECT all = p.area();
        // Fills the boxes and paints in one call. The boxes are all zero until then, so a test has
        // to draw before it indexes them or samples a pixel through them.
        DRAW_MONITOR_HEADPHONE_SELECTION(p.dc, &all, boxes.data(), selected, routes.data());
    }

    picture p{panel_width, panel_height};
    std::array<RECT, 24> boxes{};
    // Zero means not routed. A test sets the entries it needs before draw() and the rest stay
    // unrouted.
    std::array<std::int16_t, 24> routes{};

private:
    // Initialised with the fixture, before a test body can call draw() and change the global.
    std::int16_t kept_model_ = g_link_model;
};

TEST_F(HeadphonePanel, BoxesHandedBackStandInTwoColumnsAroundTheSymbol) {
    draw(2, -1);
    // Box 0 is the yardstick for the others. A width above 5 also keeps the sampling points left +
    // 2 and right - 3 inside a box.
    int width = boxes[0].right - boxes[0].left;
    EXPECT_GT(width, 5);
    struct expected_box {
        int source, top_rows;
        bool left;
    };
    // The first and last source of each of the four groups, with the row their top stands at.
    // Source 7 at row 10 gives a top of 10 * 16 = 160 and a bottom of 176.
    for (expected_box e : {expected_box{0, 3, true}, {7, 10, true}, {8, 3, false}, {15, 10, false}, {16, 14, true},
                           {19, 17, true}, {20, 14, false}, {23, 17, false}}) {
        const RECT& b = boxes[e.source];
        EXPECT_EQ(b.top, e.top_rows * row) << "source " << e.source;
        EXPECT_EQ(b.bottom, b.top + row) << "source " << e.source;
        EXPECT_EQ(b.right - b.left, width) << "source " << e.source;
        // Only the inner edge is tied to a column: a left-hand box ends at 159, a right-hand one
        // begins at 319, and the symbol has the space between them.
        EXPECT_EQ(e.left ? b.right : b.left, e.left ? left_column : right_column) << "source " << e.source;
    }
}

// One source under one model, with the box colour and the line expected for it. A selected value
// of -1 selects no source.
struct route_case {
    const char* name;
    std::int16_t model, source, selected;
    bool routed;
    COLORREF box;
    bool line;
};

// HeadphonePanel is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HeadphoneRoutes : public HeadphonePanel, public ::testing::WithParamInterface<route_case> {};

TEST_P(HeadphoneRoutes, BoxAndLineShowTheRouteAndTheSelection) {
    const route_case& c = GetParam();
    // Must come before draw(), which hands the array to the panel.
    routes[c.source] = c.routed ? 1 : 0;
    draw(c.model, c.selected);
    EXPECT_EQ(box_colour(p, boxes[c.source], c.source), c.box);
    // Where no line is expected the same point has to show the black background, so a stray line
    // fails as surely as a missing one.
    EXPECT_EQ(line_start(p, boxes[c.source], c.source), c.line ? green : black);
}

// Selection decides the box and the route decides the line: source 9, both routed and selected,
// has a navy box and still its green line. Under model 3 sources 19 and 23 stay black without a
// line although their route is set, while source 20 in the same group as 23 is drawn as usual. The
// names become part of the test names, so they have to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Sources, HeadphoneRoutes,
    ::testing::Values(route_case{"routed_digital_left", 2, 0, -1, true, maroon, true},
                      route_case{"routed_digital_right", 2, 9, -1, true, maroon, true},
                      route_case{"not_routed", 2, 4, -1, false, black, false},
                      route_case{"selected_only", 2, 5, 5, false, navy, false},
                      route_case{"routed_and_selected", 2, 9, 9, true, navy, true},
                      route_case{"k7100_microphone_left", 2, 19, -1, true, maroon, true},
                      route_case{"k7100_microphone_right", 2, 23, -1, true, maroon, true},
                      route_case{"k5400_no_fourth_analogue_left", 3, 19, -1, true, black, false},
                      route_case{"k5400_no_fourth_analogue_right", 3, 23, -1, true, black, false},
                      route_case{"k5400_aux_routed", 3, 20, -1, true, maroon, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadphonePanel, HeadingsAndLabelsAreWritten) {
    draw(2, -1);
    // Text is only checked for being there at all: counting pixels of its colour keeps the test
    // independent of the font's exact shapes.
    EXPECT_GT(p.count(yellow), 0) << "the four headings";
    EXPECT_GT(p.count(white), 0) << "labels and bevel";
    EXPECT_EQ(p.at(0, panel_height / 2), RGB(128, 128, 128)) << "the bevel's left side";
    EXPECT_EQ(p.at(panel_width - 1, panel_height / 2), white) << "its right side";
}

// --- The knob ---------------------------------------------------------------------

struct knob_case {
    const char* name;
    std::int16_t position;
    // Counted counter-clockwise from the right. Each position turns the pointer 30 degrees
    // clockwise from 165, so position 3 gives 165 - 90 = 75.
    double degrees;
};

class Knob : public ::testing::TestWithParam<knob_case> {};

// On 100 x 100 the pointer turns about (50, 45) with a length of 22.
bool pointer_at(const picture& p, double degrees) {
    // Samples at radius 16, well along the pointer but short of its tip. The sine is subtracted
    // because y grows downwards on the screen: 165 degrees gives (35, 41), left of the centre and
    // a little above it.
    double a = degrees * M_PI / 180.0;
    return p.near(static_cast<int>(std::lround(50 + 16 * std::cos(a))),
                  static_cast<int>(std::lround(45 - 16 * std::sin(a))), red);
}

TEST_P(Knob, PointsAtItsPosition) {
    picture p(100, 100);
    RECT all = p.area();
    DRAW_HEADPHONE_KNOB_POSITION(p.dc, &all, GetParam().position);
    EXPECT_TRUE(pointer_at(p, GetParam().degrees));
    // Neighbouring positions are 30 degrees apart, about 8 pixels at this radius, so these two
    // checks catch a pointer that is one position off as well as one drawn twice.
    EXPECT_FALSE(pointer_at(p, GetParam().degrees + 30));
    EXPECT_FALSE(pointer_at(p, GetParam().degrees - 30));
}

INSTANTIATE_TEST_SUITE_P(Positions, Knob,
                         ::testing::Values(knob_case{"position_0_up_left", 0, 165}, knob_case{"position_3", 3, 75},
                                           knob_case{"position_5_pc_test_mode", 5, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The microphone speaker picture -------------------------------------------------

enum speaker { L, LC, C, RC, R, SL, SR };

// The flags in carries follow the order of enum speaker, because the test indexes them with the
// enumerator's value. Reordering one means reordering the other.
struct mic_case {
    const char* name;
    std::int16_t type, highlight;
    std::array<bool, 7> carries;  // L, LC, C, RC, R, SL, SR
};

// where() works out each speaker's place from the picture size and the font, and label_has() and
// arc_at() sample the pixels around it.
class MicrophoneSpeaker : public ::testing::TestWithParam<mic_case> {
protected:
    // Tall enough that the side speakers' arcs stay clear of the screen's.
    static constexpr int width = 320, height = 480;

    // Where each speaker's label starts and its first arcs' centre.
    struct place {
        // The label point is the top left corner of the area searched for text; the centre is the
        // point the arc radii are measured from.
        int label_x, label_y, centre_x, centre_y;
        // Unlike the knob's angles these grow clockwise, since arc_at() adds the sine to a y that
        // grows downwards.
        int towards;  // the direction its arcs open: 0 right, 90 down, 180 left
    };
    place where(speaker s) const {
        win::TEXTMETRIC tm;
        win::get_text_metrics(p.dc, &tm);
        // The character width comes from the font in the picture's own device context, so the
        // places move with the font. For a height of 480, y is 960 / 7 = 137.
        int one = tm.tmAveCharWidth, y = 2 * height / 7;
        // On a width of 320 the left surround's arcs are centred at x = 26 + 10 = 36 and open
        // inwards to the right.
        if (s == SL) return {width / 11 - one, y, width / 12 + 10, y + tm.tmHeight / 2, 0};
        if (s == SR) return {10 * width / 11 - one, y, 10 * width / 11 - one, y + tm.tmHeight / 2, 180};
        // Divides the width into sixths, so L, LC, C, RC and R stand at 53, 106, 160, 213 and 266.
        int x = (s + 1) * width / 6;
        // A label is centred on x: two letters begin a whole character width to the left, a single
        // letter half a width.
        return {x - (s == LC || s == RC ? one : one / 2), 12, x, 32, 90};
    }
    // One pixel of the colour within 16 x 16 is enough, as the glyphs cover only part of that
    // square.
    bool label_has(speaker s, COLORREF colour) const {
        place at = where(s);
        for (int y = at.label_y; y < at.label_y + 16; ++y)
            for (int x = at.label_x; x < at.label_x + 16; ++x)
                if (p.at(x, y) == colour) return true;
        return false;
    }
    bool arc_at(speaker s, int radius) const {
        place at = where(s);
        // For the centre speaker a radius of 30 gives (160, 62), straight below the arcs' centre
        // at (160, 32).
        double a = at.towards * M_PI / 180.0;
        // Looks for yellow whatever the highlight is, since highlighting turns the label red but
        // leaves the arcs yellow.
        return p.near(static_cast<int>(std::lround(at.centre_x + radius * std::cos(a))),
                      static_cast<int>(std::lround(at.centre_y + radius * std::sin(a))), yellow);
    }

    picture p{width, height};
};

TEST_P(MicrophoneSpeaker, TheSpeakersThatCarryTheMicrophoneSendArcs) {
    const mic_case& c = GetParam();
    // Arcs stand 10 pixels apart, so a count of 3 puts the outermost at radius 30, and radius 40
    // has to stay empty.
    std::int16_t arcs = 3;
    RECT all = p.area();
    DRAW_MICROPHONE_SPEAKER(c.type, p.dc, &all, c.highlight, &arcs);
    COLORREF active = c.highlight ? red : yellow;
    for (int s = L; s <= SR; ++s) {
        auto sp = static_cast<speaker>(s);
        // A speaker without the microphone keeps a white label even when the highlight is on.
        EXPECT_TRUE(label_has(sp, c.carries[s] ? active : white)) << "label of speaker " << s;
        EXPECT_EQ(arc_at(sp, 30), c.carries[s]) << "outermost arc of speaker " << s;
        EXPECT_FALSE(arc_at(sp, 40)) << "one arc too many at speaker " << s;
    }
}

// Types 0 to 4 choose the speakers, and the highlight varies between them so that both label
// colours occur. Type 9 stands for values outside that range: the picture is still drawn with
// white labels, but without arcs.
INSTANTIATE_TEST_SUITE_P(
    Types, MicrophoneSpeaker,
    ::testing::Values(mic_case{"surrounds", 0, 0, {false, false, false, false, false, true, true}},
                      mic_case{"left_and_right", 1, 1, {true, false, false, false, true, false, false}},
                      mic_case{"centre_only", 2, 0, {false, false, true, false, false, false, false}},
                      mic_case{"screen_speakers", 3, 1, {true, true, true, true, true, false, false}},
                      mic_case{"all_channels", 4, 0, {true, true, true, true, true, true, true}},
                      mic_case{"unknown_type_none", 9, 0, {false, false, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MicrophoneSpeakerArcs, FourArcsAtEachOfTheFourSidePositions) {
    picture p(320, 240);
    std::int16_t arcs = 3;
    RECT all = p.area();
    DRAW_MICROPHONE_SPEAKER(4, p.dc, &all, 0, &arcs);
    win::TEXTMETRIC tm;
    win::get_text_metrics(p.dc, &tm);
    // Hides the panel's constant of the same name. Rows 2 to 5 of sevenths of 240 lie at 68, 102,
    // 137 and 171, each moved down by half the text height.
    for (int row = 2; row <= 5; ++row) {
        int y = row * 240 / 7 + tm.tmHeight / 2;
        for (int radius : {10, 20, 30}) {
            // The centre is at 26 + 10 = 36, so the arcs cross this height at x = 46, 56 and 66.
            EXPECT_TRUE(p.near(320 / 12 + 10 + radius, y, yellow)) << "left, row " << row << ", radius " << radius;
            // The right side is the mirror image: its arcs open to the left, so the radius is
            // subtracted from the centre.
            EXPECT_TRUE(p.near(10 * 320 / 11 - tm.tmAveCharWidth - radius, y, yellow))
                << "right, row " << row << ", radius " << radius;
        }
    }
}

// --- Into the dialog's controls -------------------------------------------------------

class MonitorControls : public draw_test::dialog_test {
protected:
    static constexpr int knob_id = 1207, routes_id = 1208;
    void SetUp() override {
        using namespace win::dlg;
        // Both controls paint themselves white, which lets the test tell an untouched part of a
        // control from one the drawing reached. Their sizes are in dialog units, so pixel sizes
        // are read back with client_of().
        open({control("", knob_id, "STATIC", win::SS_WHITERECT, 5, 5, 60, 60),
              control("", routes_id, "STATIC", win::SS_WHITERECT, 70, 5, 320, 250)});
    }
};

TEST_F(MonitorControls, RoutesCopiedAtTheFieldsSizeWithTheirBoxesAndKnobStretched) {
    g_link_model = 2;
    std::array<RECT, 24> boxes{};
    std::array<std::int16_t, 24> routes{};
    routes[3] = 1;
    // Taken before both drawing calls and compared after them, so any device context, bitmap or
    // brush that one of them leaves behind is noticed.
    auto before = gdi_objects_alive();
    DRAW_MONITOR_HEADPHONE_SIGNAL_ROUTES(dialog, routes_id, boxes.data(), -1, routes.data());
    DRAW_MONITOR_HEADPHONE_KNOB_POSITION(dialog, knob_id, 2);
    EXPECT_EQ(gdi_objects_alive(), before);

    RECT control = client_of(routes_id);
    // The check just beyond the field only means something if the control is wider than 480
    // pixels, so the test stops here otherwise.
    ASSERT_GT(control.right, panel_width);
    // Source 3 is in the left column, so this is the same spot box_colour() would sample. It works
    // without scaling because the routes are copied pixel for pixel.
    EXPECT_EQ(pixel(routes_id, boxes[3].left + 2, boxes[3].bottom - 2), maroon) << "the box handed back";
    EXPECT_EQ(pixel(routes_id, panel_width - 1, 0), white) << "the panel's bevel";
    EXPECT_EQ(pixel(routes_id, panel_width + 1, 0), white) << "the control beyond the field";

    // Position 2 points at 105 degrees: on the knob's 100 x 100 face from
    // (50, 45), stretched over the control.
    RECT knob = client_of(knob_id);
    double a = 105 * M_PI / 180.0;
    // The face point is about (45.9, 29.5), and being on a 100 x 100 face its coordinates serve as
    // percentages of the control's size.
    int x = static_cast<int>((50 + 16 * std::cos(a)) * knob.right / 100);
    int y = static_cast<int>((45 - 16 * std::sin(a)) * knob.bottom / 100);
    bool red_near = false;
    // Stretching and the cut to whole pixels can shift the pointer slightly, so the eight
    // neighbours count as well.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) red_near |= pixel(knob_id, x + dx, y + dy) == red;
    EXPECT_TRUE(red_near);
    // A corner still white would be the control's own background, meaning the face was not
    // stretched to its edges.
    EXPECT_NE(pixel(knob_id, 1, 1), white) << "the face over the whole control";
}

}  // namespace
