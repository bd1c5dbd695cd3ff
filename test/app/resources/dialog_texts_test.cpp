// Long texts of the dialog templates fit their controls in the dialog's own
// font: a static's word-wrapped in its box, a radio button's on one line
// beside its disc.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/presets/preset_editor.h"
#include "app/tests/signals/signal_generation.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_queue.h"
#include "test/app/resources/resources_fixture.h"

namespace {

using namespace win;

constexpr int disc_and_gap = 13 + 4;  // what a radio button draws before its text

class DialogTexts : public resources_test::resources_fixture {};

TEST_F(DialogTexts, LongTextsFitTheirControls) {
    struct row {
        const char* dialog;
        int id;
        bool radio;
    };
    const row rows[] = {
        {preset_editor_dialog_name, preset_editor_id::highlight_note, false},
        {preset_editor_54k_dialog_name, preset_editor_id::highlight_note, false},
        {preset_editor_dialog_name, preset_editor_id::non_sync_warning, false},
        {signal_generation_dialog_name, signal_id::manual, true},
        {signal_generation_dialog_name, signal_id::cycle, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.dialog) + " " + std::to_string(r.id));
        HWND dialog = open(r.dialog);
        ASSERT_NE(dialog, 0);
        HWND control = get_dlg_item(dialog, r.id);
        ASSERT_NE(control, 0);
        char text[400] = "";
        get_window_text(control, text, sizeof text);
        RECT box{};
        get_client_rect(control, &box);
        if (r.radio) box.right -= disc_and_gap;
        RECT needed = box;
        HDC dc = get_dc(control);
        HGDIOBJ old = select_object(dc, static_cast<HGDIOBJ>(send_message(control, WM_GETFONT, 0, 0)));
        draw_text(dc, text, -1, &needed, DT_CALCRECT | (r.radio ? DT_SINGLELINE : DT_WORDBREAK));
        select_object(dc, old);
        release_dc(control, dc);
        EXPECT_LE(needed.bottom - needed.top, box.bottom - box.top) << text;
        EXPECT_LE(needed.right - needed.left, box.right - box.left) << text;
    }
}

}  // namespace
