// The comparison report: every difference between the project file just read
// into the staging records (the file side) and the live records (the side of
// the processor), page by page, each page asking whether to go on.
#pragma once

#include "app/shell/records/records.h"

// What to compare.
enum compare_kind : word {
    compare_all = 0,
    compare_channels = 1,
    compare_presets = 2,
    compare_fader_automation = 3,
};

// The result when no difference was shown; any other result is 1 (a
// difference shown, the report stopped by a No, or no memory for it).
constexpr int no_difference_shown = 20;

// Runs the report of a kind. It changes no live record; the file side's
// test-signal level is set to off first (kind 0), so that a test signal
// running on the processor shows as a difference.
int compare_project_settings(word kind);
