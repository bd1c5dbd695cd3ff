// The comparison report's channel section: for each channel its trim, delay,
// mute and filters, then its equaliser bands, or on the Subwoofer its
// parametric bands and the VRAX subwoofer offset.
#include "app/project/compare/report_names.h"
#include "app/project/compare/report_page.h"
#include "app/shell/records/globals.h"

namespace {

// Walks the channels one at a time and shows up to two kinds of page for each: first the basic
// items, then the equaliser bands or, for the Subwoofer, its parametric bands and offset. Gains
// and trims are whole numbers in tenths of a dB. Each part expects an empty page and leaves one
// behind when the user goes on, because both page_empty and the line counts are used to tell
// whether anything differed. A No returns false at once and ends the report.
constexpr int eq_page_lines = 18;
// The column line of band_header and the blank line after it. The Subwoofer code takes a page with
// just this count as one without differences, so the two must agree.
constexpr int sub_band_header_lines = 2;
constexpr const char* band_header = " EQ Band   Project File Setting    %s  Setting\n\n";

std::string channel_caption(int c, const char* after = "") {
    return printed("%s Channel Comparison%s", report_channel_names[c], after);
}

void trim(report_run& r, int c) {
    word file = g_channels_staging[c].trim, zvr = g_channels[c].trim;
    if (file == zvr) return;
    const char* what = c == subwoofer_channel ? "Analog" : "Channel";
    // Only the file's value is checked. The limits are tenths of a dB, so -100 to 100 is -10.0 to
    // 10.0 dB, and 25 prints as 2.5. Outside them the number is not shown, only that it is
    // invalid.
    if (in_range(file, -100, 100))
        report_add(r, 3, "%s level trim in project file is:   %5.1f dB\n%s level trim in the %s:              %5.1f dB\n\n",
                   what, file * 0.1, what, report_model_name(), zvr * 0.1);
    else
        report_add(r, 3, "Channel level trim setting in project file is invalid\nChannel level trim setting in the %s:      %5.1f dB\n\n",
                   report_model_name(), zvr * 0.1);
}

void delay(report_run& r, int c) {
    word file = g_channels_staging[c].delay, zvr = g_channels[c].delay;
    if (file == zvr) return;
    // Delays are whole milliseconds, so unlike the trims they are printed without scaling.
    if (in_range(file, 0, 99))
        report_add(r, 3, "Channel delay trim in project file is:   %3d msec\nChannel delay trim in the %s:              %3d msec\n\n",
                   file, report_model_name(), zvr);
    else
        report_add(r, 3, "Channel delay trim setting in project file is invalid\nChannel delay trim setting in %s:      %3d msec\n\n",
                   report_model_name(), zvr);
}

// An item shown by name: "<what> in project file is:   %s" and "<what> in the
// %s:              %s", or "<what> setting in project file is invalid".
template <std::size_t n, std::size_t size>
void named_item(report_run& r, word file, word zvr, int low, int high, const text_table<n, size>& names,
                const char* what, const char* invalid_what) {
    // The count of 3 is the file's line, the processor's line and the blank line after them.
    add_item(r, file != zvr, in_range(file, low, high), 3, printed("%s in project file is:   %s\n", what, names[file]),
             printed("%s in project file is invalid\n", invalid_what),
             printed("%s in the %s:              %s\n\n", what, report_model_name(), names[zvr]));
}

void basic_items(report_run& r, int c) {
    const channel_record& file = g_channels_staging[c];
    const channel_record& zvr = g_channels[c];
    trim(r, c);
    delay(r, c);
    named_item(r, file.mute, zvr.mute, 0, 1, report_mute_names, "Channel setting", "Channel mute setting");
    named_item(r, file.hpf_index, zvr.hpf_index, 1, 7, report_hpf_names, "Channel high pass filter",
               "Channel high pass filter setting");
    // The low pass filter is compared on the Subwoofer for two models and on the other channels
    // for the ZVR-K4200 only. The index range differs as well: from 1 on the Subwoofer, from 2
    // elsewhere.
    const char* lpf = "Channel low pass filter";
    const char* lpf_invalid = "Channel low pass filter setting";
    if (c == subwoofer_channel && (g_model == model_k4200 || g_model == model_wcn6200))
        named_item(r, file.lpf_index, zvr.lpf_index, 1, 7, report_sub_lpf_names, lpf, lpf_invalid);
    else if (c != subwoofer_channel && g_model == model_k4200)
        named_item(r, file.lpf_index, zvr.lpf_index, 2, 7, report_main_lpf_names, lpf, lpf_invalid);
}

bool equaliser_bands(report_run& r, int c) {
    std::string caption = channel_caption(c, " - EQ Bands");
    for (std::size_t k = 0; k < geq_band_count; ++k) {
        word file = g_channels_staging[c].geq_gain[k], zvr = g_channels[c].geq_gain[k];
        // A gain outside -10.0 to 10.0 dB in the file is passed over without a word, whereas an
        // invalid trim or delay is reported.
        if (!in_range(file, -100, 100) || file == zvr) continue;
        // The header is added with the first differing band, so a channel without differences
        // keeps an empty page. After a page break report_clear resets the flag and the header is
        // printed again.
        if (!r.band_header) report_add(r, 2, band_header, report_model_name());
        r.band_header = true;
        report_add(r, 1, "%9s            %5.1f dB              %5.1f dB\n", report_geq_band_labels[static_cast<int>(k)],
                   file / 10.0, zvr / 10.0);
        // The header takes 2 of the 18 lines, so the page is shown after its 16th differing band,
        // and a 17th starts a new one.
        if (!report_check_point(r, eq_page_lines, caption.c_str())) return false;
    }
    // Shows what is left. If the last difference had just filled a page, that page is already
    // cleared and no second question follows.
    return page_empty(r) || report_question_page(r, caption.c_str());
}

// The bands the Subwoofer has: two on the ZVR-K5400 and on the ZVR-K7100 above firmware 2.10.
std::size_t sub_band_count() {
    // The firmware number is the version times 100: 210 is 2.10 and still has peq_band_count
    // bands, 211 has two.
    bool two = g_model == model_k5400 || (g_model == model_k7100 && g_firmware_number > 210);
    return two ? 2 : peq_band_count;
}

void sub_bands(report_run& r) {
    const channel_record& file = g_channels_staging[subwoofer_channel];
    const channel_record& zvr = g_channels[subwoofer_channel];
    // Added whether or not a band differs, so this page is not empty afterwards; the callers look
    // at line_count instead.
    report_add(r, sub_band_header_lines, band_header, report_model_name());
    for (std::size_t k = 0; k < sub_band_count(); ++k) {
        // Counted as 0, so that the band numbers alone do not make the page count as different.
        report_add(r, 0, "      %1d\n", static_cast<int>(k + 1));
        if (file.peq_frequency[k] != zvr.peq_frequency[k])
            report_add(r, 1, "               Freq: %sHz        Freq: %sHz\n",
                       peq_frequency_text(file.peq_frequency[k], "%4.1f").c_str(),
                       peq_frequency_text(zvr.peq_frequency[k], "%4.1f").c_str());
        if (file.peq_gain[k] != zvr.peq_gain[k])
            report_add(r, 1, "               Gain: %5.1fdB        Gain: %5.1fdB\n", file.peq_gain[k] / 10.0, zvr.peq_gain[k] / 10.0);
        if (file.peq_q[k] != zvr.peq_q[k])
            report_add(r, 1, "               Q: %s                 Q: %s\n", peq_q_text(file.peq_q[k], "%5.1f").c_str(),
                       peq_q_text(zvr.peq_q[k], "%5.1f").c_str());
    }
}

void sub_offset(report_run& r) {
    word file = g_input_calibration_staging->vrax_sub_offset, zvr = g_input_calibration->vrax_sub_offset;
    if (file == zvr) return;
    // A count of 2 means that no band differed, so the header and bare band numbers are dropped
    // and the offset stands alone. Otherwise a ruled line sets it apart from the bands.
    if (r.line_count == sub_band_header_lines)
        report_clear(r);
    else
        report_add(r, 0, "\n-----------------------------------------------------------------------\n");
    // These 3 lines are what gets the page shown: after a clear the count is 3, which is above the
    // 2 that subwoofer() tests for. The offset line itself can therefore count as 0.
    report_add(r, 3, "\n           Project File Setting    %s  Setting\n\n", report_model_name());
    report_add(r, 0, "VRAX Offset:       %2d dB              %2d dB\n", file, zvr);
}

bool subwoofer(report_run& r) {
    // The bands must come first, because sub_offset reads line_count to learn whether any of them
    // differed.
    sub_bands(r);
    sub_offset(r);
    // At 2 lines or fewer there is only the header and the band numbers, and the page is dropped
    // without a question.
    bool go_on = r.line_count <= sub_band_header_lines ||
                 report_question_page(r, channel_caption(subwoofer_channel).c_str());
    report_clear(r);
    return go_on;
}

}  // namespace

bool compare_channels_section(report_run& r) {
    for (int c = 0; c < channel_count; ++c) {
        basic_items(r, c);
        // The basic items get a page of their own, shown only if one of them differed. It has to
        // be gone before the bands, which count their lines from zero.
        if (!page_empty(r) && !report_question_page(r, channel_caption(c).c_str())) return false;
        report_clear(r);
        // The Subwoofer has parametric bands in place of the equaliser bands of the other
        // channels.
        bool go_on = c == subwoofer_channel ? subwoofer(r) : equaliser_bands(r, c);
        if (!go_on) return false;
    }
    return true;
}
