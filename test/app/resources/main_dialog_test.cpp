// The main dialog "EQ" made from its template, headless: every control the
// program talks to is there and of the kind it expects, no id is used twice,
// the hidden service spots are at their dialog units, and the channel strip
// shows where the template puts it.
#include <QImage>
#include <map>
#include <set>
#include <string>

#include "app/resources/resources.h"
#include "platform/user/sys_color.h"
#include "resources_fixture.h"

using namespace win;
namespace drive = win::testing;

namespace {

// A class or style that kind_of does not sort gives other. No row of named_controls expects other,
// so such a control fails its check.
enum class kind { push, radio, check, group, owner, text, frame, horizontal_bar, vertical_bar, other };

// The class has to be settled before the style is read, because the low style bits mean different
// things for each class: 7 is a black frame on a static and a group box on a button. The names are
// compared exactly, in capitals.
kind kind_of(HWND control) {
    char cls[32];
    get_class_name(control, cls, sizeof cls);
    DWORD style = static_cast<DWORD>(get_window_long(control, GWL_STYLE));
    std::string name = cls;
    // Horizontal has no bit of its own, so a bar without SBS_VERT counts as horizontal.
    if (name == "SCROLLBAR") return style & SBS_VERT ? kind::vertical_bar : kind::horizontal_bar;
    if (name == "STATIC") {
        DWORD type = style & SS_TYPEMASK;
        if (type == SS_BLACKFRAME) return kind::frame;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ? kind::text : kind::other;
    }
    if (name != "BUTTON") return kind::other;
    // The mask drops the flags that share the style word with the button type. A default push
    // button counts as push, but the automatic radio and check types fall through to other, so a
    // template using them would fail where radio or check is expected.
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON: return kind::push;
    case BS_RADIOBUTTON: return kind::radio;
    case BS_CHECKBOX: return kind::check;
    case BS_GROUPBOX: return kind::group;
    case BS_OWNERDRAW: return kind::owner;
    default: return kind::other;
    }
}

// Runs of ids and what they must be. Statics and scroll bars never send
// commands, which matters where an id is also a command (103, 110, 181, 182).
struct control_run {
    int first;
    // A run covers first to first + count - 1: {139, 8} stands for the ids 139 to 146.
    int count;
    kind expected;
};
const control_run named_controls[] = {
    {139, 8, kind::push},       {147, 1, kind::push},          {6678, 1, kind::group},
    {1220, 8, kind::text},      {170, 2, kind::push},          {293, 1, kind::text},
    {4003, 1, kind::text},      {181, 1, kind::horizontal_bar}, {109, 1, kind::text},
    {1230, 1, kind::text},      {182, 1, kind::horizontal_bar}, {404, 1, kind::text},
    {405, 1, kind::frame},      {110, 1, kind::text},          {400, 1, kind::horizontal_bar},
    {401, 1, kind::text},       {402, 1, kind::frame},         {403, 1, kind::text},
    {4004, 1, kind::text},      {103, 1, kind::text},          {5432, 1, kind::text},
    {304, 28, kind::vertical_bar}, {337, 28, kind::text},      {8200, 28, kind::text},
    {8240, 28, kind::text},     {302, 1, kind::horizontal_bar}, {334, 1, kind::text},
    {8280, 1, kind::text},      {8282, 1, kind::frame},        {303, 1, kind::horizontal_bar},
    {335, 1, kind::text},       {8281, 1, kind::text},         {8283, 1, kind::frame},
    {4007, 1, kind::text},      {336, 1, kind::check},         {6677, 1, kind::group},
    {2120, 1, kind::group},     {2112, 8, kind::radio},        {2126, 2, kind::radio},
    {2121, 2, kind::text},      {2123, 1, kind::frame},        {2124, 2, kind::owner},
    {2128, 1, kind::owner},     {7020, 1, kind::text},         {7021, 1, kind::frame},
    {7022, 1, kind::text},      {7023, 6, kind::radio},        {7029, 2, kind::vertical_bar},
    {7031, 2, kind::text},      {7033, 1, kind::frame},        {7034, 6, kind::text},
    {7040, 3, kind::frame},     {7043, 4, kind::text},         {1600, 6, kind::text},
    {104, 1, kind::text},
};

class MainDialog : public resources_test::resources_fixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests use eq without
    // checking it. The fixture's open notes the window and its destructor destroys it.
    void SetUp() override {
        eq = open(resource_name::main_dialog);
        ASSERT_NE(eq, 0);
    }

    // A rectangle in dialog units as pixels of the dialog's client area.
    RECT pixels(int x, int y, int cx, int cy) {
        // The mapping works on edges, not on a size, so x + cx and y + cy are formed first: the
        // spot 230, 213, 26, 14 goes in as 230, 213, 256, 227.
        RECT r{x, y, x + cx, y + cy};
        map_dialog_rect(eq, &r);
        return r;
    }
    // The window rectangle comes in screen coordinates. Taking off the screen position of the
    // client area's corner makes it comparable with what pixels returns.
    RECT client_rect_of(HWND c) {
        RECT r;
        get_window_rect(c, &r);
        POINT origin{0, 0};
        client_to_screen(eq, &origin);
        offset_rect(&r, -origin.x, -origin.y);
        return r;
    }

    std::vector<HWND> children() {
        std::vector<HWND> found;
        // The callback captures nothing, so that it can be passed as a plain function; the vector
        // reaches it through the LPARAM. Returning TRUE keeps the enumeration going.
        enum_child_windows(
            eq,
            [](HWND c, LPARAM list) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(c);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    HWND eq = 0;
};

TEST_F(MainDialog, HasEveryControlTheProgramUsesOfTheRightKind) {
    char caption[64];
    get_window_text(eq, caption, sizeof caption);
    EXPECT_STREQ(caption, "GEQ Common Dialog");
    for (const control_run& run : named_controls)
        for (int id = run.first; id < run.first + run.count; ++id) {
            HWND c = get_dlg_item(eq, id);
            // A missing control ends the test here, before kind_of would be given a null window; a
            // wrong kind is reported and the loop goes on.
            ASSERT_NE(c, 0) << "control " << id;
            EXPECT_EQ(kind_of(c), run.expected) << "control " << id;
        }
}

// A second control with the same id would never be reached: the first wins.
TEST_F(MainDialog, UsesEachIdOnceAndKeepsEveryControlInside) {
    RECT client;
    get_client_rect(eq, &client);
    std::map<int, int> uses;
    for (HWND c : children()) {
        // Ids are read as signed 16-bit values, so 65535 becomes -1. That is the id of controls
        // that need none, and many may share it, so it is left out of the count.
        int id = static_cast<std::int16_t>(get_dlg_ctrl_id(c));
        if (id != -1) ++uses[id];
        RECT r = client_rect_of(c), inside;
        // The intersection with the client area equals the control's own rectangle only when no
        // side sticks out.
        intersect_rect(&inside, &r, &client);
        EXPECT_TRUE(inside.left == r.left && inside.top == r.top && inside.right == r.right &&
                    inside.bottom == r.bottom)
            << "control " << id << " reaches outside the dialog";
    }
    for (auto [id, n] : uses) EXPECT_EQ(n, 1) << "control " << id;
}

TEST_F(MainDialog, HiddenSpotsSitAtTheirDialogUnits) {
    struct spot {
        int id, x, y, cx, cy;
    };
    for (spot s : {spot{2124, 230, 213, 26, 14}, spot{2125, 338, 69, 21, 15}, spot{2128, 4, 72, 13, 11}}) {
        // Both rectangles are in client pixels, and the expected one goes through the dialog's own
        // unit mapping, so the check does not depend on the pixel size of its font.
        RECT want = pixels(s.x, s.y, s.cx, s.cy);
        RECT got = client_rect_of(get_dlg_item(eq, s.id));
        EXPECT_EQ(got.left, want.left) << s.id;
        EXPECT_EQ(got.top, want.top) << s.id;
        EXPECT_EQ(got.right, want.right) << s.id;
        EXPECT_EQ(got.bottom, want.bottom) << s.id;
    }
}

// The strip of mute buttons across the top, as a person sees it: each
// button's frame where the template puts it, the background just outside.
TEST_F(MainDialog, ShowsTheChannelStripAcrossTheTop) {
    QImage image = drive::grab(eq);
    RECT client;
    get_client_rect(eq, &client);
    // A client rectangle starts at 0, so client.bottom is its height and the rest of the image is
    // the menu bar. colour_at adds this offset, which lets the probes below use client
    // coordinates.
    int menu_bar = image.height() - client.bottom;  // the surface holds the menu bar above the client area
    ASSERT_GT(menu_bar, 0);
    auto colour_at = [&](int x, int y) { return image.pixel(x, menu_bar + y); };
    COLORREF frame_colour = get_sys_color(COLOR_WINDOWFRAME);
    // COLORREF and QRgb keep red and blue in opposite places, so the colour is rebuilt from its
    // parts. qRgb also sets full alpha.
    QRgb frame = qRgb(GetRValue(frame_colour), GetGValue(frame_colour), GetBValue(frame_colour));

    struct button_place {
        int id, x, cx;
    };
    std::vector<button_place> strip;
    // Buttons 34 units wide every 38 units leave gaps of 4: the first spans 6 to 40, the second 44
    // to 78. The master button is wider and off this spacing, so it gets its own entry.
    for (int i = 0; i < eq_id::channel_count; ++i) strip.push_back({eq_id::channel_mute_first + i, 6 + 38 * i, 34});
    strip.push_back({eq_id::master_mute, 318, 38});
    for (const button_place& b : strip) {
        RECT r = pixels(b.x, 12, b.cx, 14);
        int middle = (r.top + r.bottom) / 2;
        // The right edge of a rectangle is exclusive, so the last frame pixel is at r.right - 1.
        // The outside probes at r.left - 2 and r.right + 1 each skip the one pixel that touches
        // the button.
        EXPECT_EQ(colour_at(r.left, middle), frame) << "left edge of " << b.id;
        EXPECT_EQ(colour_at(r.right - 1, middle), frame) << "right edge of " << b.id;
        EXPECT_NE(colour_at(r.left - 2, middle), frame) << "left of " << b.id;
        EXPECT_NE(colour_at(r.right + 1, middle), frame) << "right of " << b.id;
        EXPECT_EQ(colour_at((r.left + r.right) / 2, r.top), frame) << "top edge of " << b.id;
    }
}

}  // namespace
