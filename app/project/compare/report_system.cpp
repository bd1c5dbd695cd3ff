// The comparison report's system and master section: master gain, output
// reference, lip sync, change-over triggers, hold and crossfade times, the
// test signal, the headphone routes and the master mute.
#include "app/project/compare/report_names.h"
#include "app/project/compare/report_page.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"

namespace {

// Compares the system and master settings in a fixed order and collects a text for each difference
// on the shared page. The items only add to the page; the checks between them show it once it
// holds 18 lines, and a No there ends the section at once. Values from the staging records are the
// project file's, the others the processor's. The model and the system privilege decide which
// items take part, and whatever is left below 18 lines is shown at the end.
constexpr int check_point_lines = 18;
constexpr const char* project_caption = "Project comparison";
constexpr const char* vrax_caption = "VRAX Project comparison";
constexpr const char* signal_caption = "Project Comparison";

bool not_wcn() { return g_model != model_wcn6200; }

// The step is checked before it is used as an index, and one outside the table reads as
// level_db_off.
double level_db(word step) { return in_range(step, 0, level_step_count - 1) ? g_level_db[step] : level_db_off; }

void master_gain(report_run& r) {
    word file = g_master_staging->gain, zvr = g_master->gain;
    // The processor's line is left empty when the file's gain is outside 0 to 255, so only the
    // invalid message appears.
    add_item(r, file != zvr, in_range(file, 0, 255), 3,
             printed("Master gain setting in project file is:  %5.1f dB\n", level_db(file)),
             "Master gain setting in project file is invalid\n",
             in_range(file, 0, 255) ? printed("Master gain setting in %s:             %5.1f dB\n\n", report_model_name(), level_db(zvr)) : "");
}

void output_level(report_run& r) {
    word file = g_system_options_staging->output_level, zvr = g_system_options->output_level;
    // The item is passed as valid for any file value, so it has no invalid text and a code outside
    // the table shows as the table's own placeholder.
    add_item(r, file != zvr, true, 3,
             printed("Master output reference level in project file is:  %s\n", report_output_level_names[file]), "",
             printed("Master output reference level in %s:  %s\n\n", report_model_name(), report_output_level_names[zvr]));
}

void lip_sync(report_run& r) {
    const word file[2] = {g_master_staging->fine_lip_sync_1, g_master_staging->fine_lip_sync_2};
    const word zvr[2] = {g_master->fine_lip_sync_1, g_master->fine_lip_sync_2};
    // The four lines counted are the projector's title, the file's line, the processor's line and
    // the blank one after it.
    for (int n = 0; n < 2; ++n)
        add_item(r, file[n] != zvr[n], in_range(file[n], -99, 99), 4,
                 printed("Master lip sync for projector %1d:\n  Setting in project file is:  %3d msec\n", n + 1, file[n]),
                 printed("Master lip sync for projector %1d:\n  Setting in project file is invalid\n", n + 1),
                 printed("  Current (%s) setting:      %3d msec\n\n", report_model_name(), zvr[n]));
}

void physical_sync(report_run& r) {
    for (std::size_t n = 0; n < 2; ++n) {
        word file = g_system_setup_staging->coarse_lip_sync[n], zvr = g_system_setup->coarse_lip_sync[n];
        if (file == zvr) continue;
        // The title counts 0 because the 4 given with either text below already includes it.
        report_add(r, 0, "Master physical sync for projector %1d:\n", static_cast<int>(n + 1));
        if (in_range(file, 1, 5000))
            report_add(r, 4, "  Delay in project file is:  %5.1f Frames\n  Current delay in %s:     %5.1f Frames\n\n",
                       static_cast<double>(file), report_model_name(), static_cast<double>(zvr));
        else
            report_add(r, 4, "   Setting in project file is invalid\n   Current (%s) setting:    %5.1f Frames\n\n",
                       report_model_name(), static_cast<double>(zvr));
    }
}

void change_over(report_run& r) {
    for (std::size_t n = 0; n < 2; ++n) {
        word file = g_system_options_staging->change_over_delay[n], zvr = g_system_options->change_over_delay[n];
        int projector = static_cast<int>(n + 1);
        // The delay is stored in tenths of a second: the valid range 40 to 100 means 4.0 to 10.0
        // seconds, and 55 prints as 5.5.
        add_item(r, file != zvr, in_range(file, 40, 100), 4,
                 printed("Change-over trigger delay for projector %1d:\n  Setting in project file is:  %4.1f seconds\n",
                         projector, file / 10.0),
                 printed("Change-over trigger delay for projector %1d:\n  Setting in project file is invalid\n", projector),
                 printed("  Current (%s) setting:      %4.1f seconds\n\n", report_model_name(), zvr / 10.0));
    }
}

// A hold, crossfade or window time of the system setup, shown as the VRAX's.
struct setup_time {
    // A pointer to the member lets one function read the same field from the file's record and
    // from the processor's.
    word system_setup_record::*field;
    // Only the upper limit varies; the lower one is 1 for every entry, so a stored 0 is invalid.
    int high;
    const char* file_format;  // with "%s" for the value's own format
    const char* invalid;
    const char* processor_format;
    const char* value_format;
};

void setup_time_item(report_run& r, const setup_time& t) {
    word file = g_system_setup_staging->*t.field, zvr = g_system_setup->*t.field;
    // The value is formatted first and then set into the sentence as a string: 12 with "%3d"
    // becomes " 12". That lets entries differ in number width while sharing this code.
    add_item(r, file != zvr, in_range(file, 1, t.high), 3, printed(t.file_format, printed(t.value_format, file).c_str()),
             t.invalid, printed(t.processor_format, printed(t.value_format, zvr).c_str()));
}

// This entry stands apart from the table below because it applies to other models and needs the
// system privilege.
constexpr setup_time main_hold{&system_setup_record::main_hold, 255,
                               "Hold time of Main to Sub track in project file is:  %s Tirvas\n",
                               "Hold time of Main to Sub track in project file is invalid\n",
                               "Hold time of Main to Sub track in VRAX:             %s Tirvas\n\n", "%3d"};
// compare_times goes through these in order with a check after each, so the order here is the
// order in the report.
constexpr setup_time vrax_times[] = {
    {&system_setup_record::da_hold, 255, "Hold time of Digital to Analog in project file is:  %s Tirvas\n",
     "Hold time of Digital to Analog in project file is invalid\n",
     "Hold time of Digital to Analog in VRAX:             %s Tirvas\n\n", "%3d"},
    {&system_setup_record::dcm_crossfade, 150, "Crossfade time in project file is:   %s msec\n",
     "Crossfade time in project file is invalid\n", "Crossfade time in VRAX:              %s msec\n\n", "%3d"},
    {&system_setup_record::tbc_window, 8, "TBC window size in project file is:   %s Tirvas\n",
     "TBC window size in project file is invalid\n", "TBC window size in VRAX:              %s Tirvas\n\n", "%1d"},
};

void test_signal(report_run& r) {
    word file = g_oscillator_staging->signal_type, zvr = g_oscillator->signal_type;
    // All three texts are built before add_item chooses among them, so the name table is read even
    // for a file value outside 0 to 3.
    add_item(r, file != zvr, in_range(file, 0, 3), 3,
             printed("Test signal setting in project file is:   %s\n", report_test_signal_names[file]),
             "Test signal setting in project file is invalid\n",
             printed("Test signal setting in %s:              %s\n\n", report_model_name(), report_test_signal_names[zvr]));
}

void test_signal_level(report_run& r) {
    word file = g_oscillator_staging->level, zvr = g_oscillator->level;
    add_item(r, file != zvr, true, 3, printed("Test signal level in project file is:   %s\n", report_signal_level_names[file]),
             "", printed("Test signal level in %s:              %s\n\n", report_model_name(), report_signal_level_names[zvr]));
}

void headphone_route(report_run& r, std::size_t flag) {
    word file = g_headphone_monitor_staging->routes[flag], zvr = g_headphone_monitor->routes[flag];
    // Equal routes leave before the name is looked up, as the loop comes here for every route.
    if (file == zvr) return;
    const char* name = report_headphone_route_name(static_cast<int>(flag));
    if (!in_range(file, 0, 1)) {
        // This message does not name the route, and the processor's setting is left out.
        report_add(r, 2, "Test monitor position in project file is invalid\n");
        return;
    }
    // The 3 counted here also covers the processor's line below, which adds 0. Any processor value
    // other than 1 reads as not monitored.
    report_add(r, 3, file == 1 ? "In project file, following channel is monitored: %s\n"
                               : "In project file, following channel is not monitored:   %s\n", name);
    report_add(r, 0, zvr == 1 ? "In %s, following channel is monitored: %s\n" : "In %s, following channel is not monitored:   %s\n",
               report_model_name(), name);
}

void master_mute(report_run& r) {
    word file = g_master_staging->mute, zvr = g_master->mute;
    add_item(r, file != zvr, in_range(file, 0, 1), 3,
             printed("Master channel setting in project file is:   %s\n", report_mute_names[file]),
             "Master mute channel setting in project file is invalid\n",
             printed("Master channel setting in the %s:              %s\n\n", report_model_name(), report_mute_names[zvr]));
}

// Gives all check points of the section the same limit, so only the caption varies.
bool check(report_run& r, const char* caption) { return report_check_point(r, check_point_lines, caption); }

bool compare_times(report_run& r) {
    // Without the system privilege the main hold time is passed over silently, even when it
    // differs.
    if (not_wcn() && g_system_privilege) setup_time_item(r, main_hold);
    // The WCN-6200 has no check here, so its change-over lines wait for the one after the test
    // signal.
    if (not_wcn() && !check(r, vrax_caption)) return false;
    if (g_model != model_k4200) return true;
    for (const setup_time& t : vrax_times) {
        setup_time_item(r, t);
        // Checking after each item keeps pages short: one at 17 lines can grow to 20 at most
        // before it is shown.
        if (!check(r, vrax_caption)) return false;
    }
    return true;
}

}  // namespace

bool compare_system_and_master(report_run& r) {
    master_gain(r);
    output_level(r);
    // The WCN-6200 is not compared for lip sync and physical sync.
    if (not_wcn()) {
        lip_sync(r);
        physical_sync(r);
    }
    // Six differences can come before this check: two of 3 lines and four of 4, or 22 lines. A
    // page may therefore pass 18, which is a threshold and not a maximum.
    if (!check(r, project_caption)) return false;
    change_over(r);
    if (!compare_times(r)) return false;
    test_signal(r);
    if (!check(r, signal_caption)) return false;
    // The file's side is set to off first, so the next item compares the processor's level with
    // oscillator_level_off. The staging record keeps this value afterwards.
    g_oscillator_staging->level = oscillator_level_off;
    test_signal_level(r);
    if (!check(r, signal_caption)) return false;
    for (std::size_t flag = 0; flag < headphone_route_count; ++flag) {
        headphone_route(r, flag);
        // Checked after each route, since many differing routes at 3 lines apiece would otherwise
        // pile up on one page.
        if (!check(r, vrax_caption)) return false;
    }
    master_mute(r);
    // The rest is shown whatever its length, but an empty page counts as a Yes without a box.
    return page_empty(r) || report_question_page(r, signal_caption);
}
