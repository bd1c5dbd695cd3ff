// Statics: they let the mouse through to their parent, never send
// WM_COMMAND, and repaint (asking for their colours again) whenever their
// text is set, even to the same text.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// Shows a text, a black frame and a grey rectangle in one dialog, and checks how they treat
// clicks, text changes and colours. The answer hook counts the WM_CTLCOLOR requests made for the
// text, and that count stands for its repaints. The shapes are judged by single pixels instead.
constexpr int text_id = 103, frame_id = 100, rect_id = 101;

class Static : public Controls {
protected:
    int static_color_requests = 0;
    void SetUp() override {
        Controls::SetUp();
        // Installed after Controls::SetUp, which empties the hook. FALSE leaves the choice of
        // colours to the dialog.
        answer = [this](HWND, UINT msg, WPARAM, LPARAM lParam) {
            if (msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_STATIC && LOWORD(lParam) == item(text_id))
                ++static_color_requests;
            return FALSE;
        };
        open({dlg::ltext("Read-out", text_id, 10, 10, 80, 10),
              dlg::control("", frame_id, "STATIC", SS_BLACKFRAME, 10, 30, 60, 30),
              dlg::control("", rect_id, "STATIC", SS_GRAYRECT, 80, 30, 60, 30)});
        // Opening the dialog has already painted the text, so the count starts afresh here.
        static_color_requests = 0;
    }
};

TEST_F(Static, ClicksGoToTheParentAndNeverBecomeCommands) {
    for (int id : {text_id, frame_id, rect_id}) {
        log.clear();
        click(item(id));
        EXPECT_EQ(commands(), 0) << id;
        // One entry for a whole click, since the dialog procedure does not log the button's
        // release.
        ASSERT_EQ(log.size(), 1u) << id;
        EXPECT_EQ(log[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));  // the dialog's own
    }
    EXPECT_EQ(send_message(item(text_id), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(send_message(item(text_id), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(Static, SettingTheSameTextRepaintsIt) {
    set_dlg_item_text(dlg, text_id, "Read-out");
    pump();
    EXPECT_EQ(static_color_requests, 1);
    set_dlg_item_text(dlg, text_id, "Read-out");
    pump();
    EXPECT_EQ(static_color_requests, 2);
    EXPECT_EQ(text_of(item(text_id)), "Read-out");
}

TEST_F(Static, ShapesTakeTheirColourFromTheStyle) {
    pump();
    EXPECT_EQ(pixel(item(frame_id), 0, 0), get_sys_color(COLOR_WINDOWFRAME));
    EXPECT_EQ(pixel(item(frame_id), 10, 10), get_sys_color(COLOR_BTNFACE));  // a frame's inside is the dialog's
    EXPECT_EQ(pixel(item(rect_id), 10, 10), get_sys_color(COLOR_BTNSHADOW));
    // The shapes are not counted, so 0 means that the text was not painted again.
    EXPECT_EQ(static_color_requests, 0);
}

TEST_F(Static, ADisabledTextIsGrey) {
    set_dlg_item_text(dlg, text_id, "WWWWWW");
    pump();
    EXPECT_TRUE(shows(item(text_id), get_sys_color(COLOR_WINDOWTEXT)));
    // The text is not set again here; the change of state alone must repaint it in grey.
    enable_window(item(text_id), FALSE);
    pump();
    EXPECT_FALSE(shows(item(text_id), get_sys_color(COLOR_WINDOWTEXT)));
    EXPECT_TRUE(shows(item(text_id), get_sys_color(COLOR_GRAYTEXT)));
}

}  // namespace
}  // namespace controls_test
