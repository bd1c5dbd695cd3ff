// The comparison report's A-chain section: the AUX, PEC, non-sync and
// microphone input calibrations, a page each.
#include "app/project/compare/report_names.h"
#include "app/project/compare/report_page.h"
#include "app/shell/records/globals.h"

namespace {

// Compares the input calibrations of the staging record with the live ones, one page for each
// subsection. Each subsection calls heading, adds a counted line for each difference and ends with
// finish, which asks the user only if something was counted beyond the heading. This works because
// block and microphone numbers are added with a count of 0. A No in any subsection ends the whole
// report.
constexpr int heading_lines = 4;
constexpr std::size_t aux_gain_word = 3;  // the word of each AUX block the comparison reads

// Starts a subsection's page with its two heading lines.
void heading(report_run& r, const char* title, const std::string& columns) {
    report_clear(r);
    // The count of 4 is the title line, the column line and the blank line after each, so title
    // and columns must both end in two newlines.
    report_add(r, heading_lines, "%s%s", title, columns.c_str());
}

// Shows the subsection's page when it holds a difference, then empties it.
bool finish(report_run& r, const char* caption) {
    // A page still at 4 lines found no difference and is passed over without a question; one
    // difference makes it 5 and the page is shown.
    bool go_on = r.line_count <= heading_lines || report_question_page(r, caption);
    // Done in each case, so the next section starts on an empty page.
    report_clear(r);
    return go_on;
}

bool aux(report_run& r) {
    heading(r, "         AUX SW Input Calibrations\n\n",
            printed(" AUX    File Setting    %s  Setting\n\n", report_model_name()));
    // The second AUX block is compared on the ZVR-K7100 only.
    std::size_t blocks = g_model == model_k7100 ? 2 : 1;
    for (std::size_t b = 0; b < blocks; ++b) {
        // Counted as 0, because the number is printed whether or not the block differs; counting
        // it would make finish show a page without differences.
        report_add(r, 0, "      %1d\n", static_cast<int>(b + 1));
        word file = g_input_calibration_staging->aux[b][aux_gain_word], zvr = g_input_calibration->aux[b][aux_gain_word];
        if (file != zvr)
            report_add(r, 1, "               Gain: %s dB        Gain: %s dB\n", aux_gain_text(file, "%2.0f").c_str(),
                       aux_gain_text(zvr, "%2.0f").c_str());
    }
    return finish(r, "A-chain Parameters - AUX SW Input Calibrations");
}

bool pec(report_run& r) {
    // The model name can be fixed text here, since compare_calibrations calls this for the
    // ZVR-K7100 only.
    heading(r, "             PEC Input Calibrations\n\n", " PEC         File Setting            ZVR-K7100  Setting\n\n");
    for (std::size_t p = 0; p < 2; ++p) {
        report_add(r, 0, "   %1d\n", static_cast<int>(p + 1));
        const pec_calibration_block& file = g_input_calibration_staging->pec[p];
        const pec_calibration_block& zvr = g_input_calibration->pec[p];
        for (std::size_t s = 0; s < 2; ++s) {
            const char* side = report_pec_side_names[static_cast<int>(s)];
            // Remembered for the slit-loss line below, which prints the side's name only if the
            // gain line has not done so.
            bool gain_shown = file.gain[s] != zvr.gain[s];
            // Gains are held in tenths of a dB: 125 prints as 12.5.
            if (gain_shown)
                report_add(r, 1, "        %s    Gain: %5.1f dB         Gain: %5.1f dB\n", side, file.gain[s] / 10.0,
                           zvr.gain[s] / 10.0);
            // Goes on to the next side; the gain line, if there was one, is already on the page.
            if (file.slit_loss[s] == zvr.slit_loss[s]) continue;
            // The part common to both layouts, with its newline, so the two branches differ only
            // in what comes before it.
            std::string slit = printed("Slit-loss: %s KHz     Slit-loss: %s KHz\n", slit_loss_text(file.slit_loss[s], "%4.1f").c_str(),
                                       slit_loss_text(zvr.slit_loss[s], "%4.1f").c_str());
            if (gain_shown)
                report_add(r, 1, "               %s", slit.c_str());
            else
                report_add(r, 1, "        %s    %s", side, slit.c_str());
        }
    }
    return finish(r, "A-chain Parameters - PEC Input Calibrations");
}

bool non_sync(report_run& r) {
    heading(r, "                    Non-sync Input Calibration\n\n",
            "             File Setting            ZVR-K7100  Setting\n\n");
    // The setting is not a number of dB but an index into report_output_level_names, on both
    // sides.
    word file = g_input_calibration_staging->non_sync, zvr = g_input_calibration->non_sync;
    if (file != zvr)
        report_add(r, 1, "           Gain: %s               Gain: %s\n", report_output_level_names[file],
                   report_output_level_names[zvr]);
    return finish(r, "A-chain Parameters - Non-sync Input Calibrations");
}

// Mode 1 is line operation; the code here treats any other mode as non-line.
bool is_line(const microphone_calibration_block& m) { return m.mode == 1; }

// Has three cases: the modes differ, both are line, or both are non-line. Line operation compares
// line_index, a place in a table of gain names; non-line compares the phantom power and a gain in
// whole dB.
void microphone_block(report_run& r, const microphone_calibration_block& file, const microphone_calibration_block& zvr) {
    // When the modes differ, the gains have no common scale, so both sides are printed in full
    // without comparing them.
    if (file.mode != zvr.mode) {
        report_add(r, 1, "        Operation:    %s           Operation:    %s\n", report_mic_operation_names[file.mode],
                   report_mic_operation_names[zvr.mode]);
        // With the file on line, the processor is taken to be non-line, and the other way round in
        // the else branch. This holds as long as there are only two modes.
        if (is_line(file)) {
            // Phantom power is printed only for the non-line side, here in the processor's column,
            // which is why the text is indented so far.
            report_add(r, 1, zvr.phantom_power == 1 ? "                                              Phantom Power\n"
                                                    : "                                              Non-Phantom Power\n");
            report_add(r, 1, "        Gain: %s                   Gain: %d dB\n", report_mic_line_gain_names[file.line_index],
                       zvr.gain);
        } else {
            report_add(r, 1, file.phantom_power == 1 ? "        Phantom Power\n" : "        Non-Phantom Power\n");
            report_add(r, 1, "        Gain: %d dB                         Gain: %s\n", file.gain,
                       report_mic_line_gain_names[zvr.line_index]);
        }
    } else if (is_line(file)) {
        // With both on line, phantom_power and gain play no part, even if the records differ in
        // them.
        if (file.line_index == zvr.line_index) return;
        report_add(r, 2, "        Operation:    Line                  Operation:    Line\n"
                         "        Gain: %s                          Gain: %s\n",
                   report_mic_line_gain_names[file.line_index], report_mic_line_gain_names[zvr.line_index]);
    } else if (file.phantom_power != zvr.phantom_power || file.gain != zvr.gain) {
        // One difference is enough to print all three lines, so the page may also show an item
        // that is equal on both sides.
        report_add(r, 3, "        Operation:    Non-line              Operation:    Non-line\n"
                         "         %s                                 %s\n"
                         "        Gain: %d                                 Gain: %d\n",
                   report_phantom_names[file.phantom_power], report_phantom_names[zvr.phantom_power], file.gain, zvr.gain);
    }
}

bool microphones(report_run& r) {
    heading(r, "                          Microphone Input Calibration\n\n",
            "  MIC             File Setting            ZVR-K7100  Setting\n\n");
    for (std::size_t m = 0; m < 2; ++m) {
        // The number is printed for both microphones and counted as 0, so it does not make the
        // page count as different.
        report_add(r, 0, "   %1d\n", static_cast<int>(m + 1));
        microphone_block(r, g_input_calibration_staging->microphone[m], g_input_calibration->microphone[m]);
    }
    return finish(r, "A-chain Parameters - Microphone Input Calibrations");
}

}  // namespace

bool compare_calibrations(report_run& r) {
    // The AUX page is run on each model, and a No there ends the report.
    if (!aux(r)) return false;
    if (g_model != model_k7100) return true;
    // The && keeps the order of the pages and stops at the first No.
    return pec(r) && non_sync(r) && microphones(r);
}
