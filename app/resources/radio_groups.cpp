// A group box with a column of radio buttons, as the test and calibration
// templates lay out their choices.
#include "app/resources/registration.h"
#include "platform/user/constants.h"

void add_radio_column(win::dialog_template& t, const char* caption, const char* const* texts, int count,
                      int first_id, int x, int y, int cx) {
    t.controls.push_back(win::dlg::group_box(caption, -1, x, y, cx, 14 + 11 * count));
    for (int i = 0; i < count; ++i)
        t.controls.push_back(win::dlg::radio_button(texts[i], first_id + i, x + 6, y + 12 + 11 * i, cx - 10, 10,
                                                    i == 0 ? win::WS_GROUP | win::WS_TABSTOP : 0));
}
