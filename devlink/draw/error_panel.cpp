// The performance data dialog's panel: its texts and check boxes, the error
// meter stretched into its picture control and the DCM/ACM indicator copied
// into its own.
#include <cstdio>

#include "devlink/devlink.h"
#include "devlink/draw/artwork.h"
#include "devlink/draw/gdi_tools.h"
#include "platform/user/dialog.h"
#include "platform/user/paint.h"

using namespace win;
using namespace devlink::draw;

namespace {

constexpr std::int16_t model_k7100 = 2, model_k5400 = 3;

// The format must hold exactly one int conversion. Its width is a minimum, so 7 with %04d gives
// 0007, and snprintf cuts a text longer than 15 characters to keep the terminator inside the
// buffer.
void set_number_text(HWND dialog, int id, const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    set_dlg_item_text(dialog, id, text);
}

void set_position_text(HWND dialog, int id, int feet, int frames) {
    char text[24];
    std::snprintf(text, sizeof text, "%04d:%02d", feet, frames);
    set_dlg_item_text(dialog, id, text);
}

bool draws_meter(bool reduced) { return g_link_model == model_k7100 || (g_link_model == model_k5400 && !reduced); }

}  // namespace

void UPDATE_ERROR_METER_DISPLAYS(std::uint16_t dialog, std::int16_t reduced, const COLORREF* colours,
                                 std::int16_t reel, std::int16_t feet, std::int16_t frames, std::int16_t dcm,
                                 std::int16_t acm, std::int16_t first_count, std::int16_t second_count,
                                 std::int16_t show, const std::int16_t* levels_b, const std::int16_t* levels_a,
                                 std::int16_t reel_id, std::int16_t position_id, std::int16_t dcm_check_id,
                                 std::int16_t acm_check_id, std::int16_t, std::int16_t first_count_id,
                                 std::int16_t second_count_id, std::int16_t meter_id, std::int16_t dcm_acm_id,
                                 std::int16_t) {
    set_number_text(dialog, reel_id, "%02d", reel);
    set_position_text(dialog, position_id, feet, frames);
    set_number_text(dialog, first_count_id, "%04d", first_count);
    set_number_text(dialog, second_count_id, "%04d", second_count);
    // Reduces the flags to 0 or 1, since a check state of 2 would mean the indeterminate state.
    check_dlg_button(dialog, dcm_check_id, dcm != 0);
    check_dlg_button(dialog, acm_check_id, acm != 0);
    if (draws_meter(reduced != 0)) {
        // Nothing is drawn between the two calls: the pair marks the dialog's update region as
        // painted, and the meter then goes through its control's own DC.
        PAINTSTRUCT paint;
        begin_paint(dialog, &paint);
        end_paint(dialog, &paint);
        auto meter = reduced ? NON_PRIV_UPDATE_LINEAR_ERROR_METER : UPDATE_LINEAR_ERROR_METER;
        // The meter first fills the whole picture black, so the bitmap contributes only its size,
        // which the rows are scaled to before the stretch.
        draw_into_control(dialog, meter_id, reduced ? bitmap_name::non_priv_error_meter : bitmap_name::error_meter,
                          fit::stretch, [&](HDC dc, const RECT& area) {
                              // Levels A come before levels B here, the reverse of this function's
                              // own parameters; swapping them would exchange the two columns.
                              meter(dc, colours, area, show, levels_a, acm, levels_b, dcm);
                          });
    }
    // Stands outside the model test. The marks are drawn over the picture without clearing it, and
    // copying keeps the film strip at its own size.
    if (!reduced)
        draw_into_control(dialog, dcm_acm_id, bitmap_name::error_dcm_acm, fit::copy,
                          [&](HDC dc, const RECT& area) { UPDATE_LINEAR_DCM_ACM(dc, area, dcm, acm); });
}
