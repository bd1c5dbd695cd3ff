// Range checks and K4200/WCN-6200 conversions of a project just loaded into
// the staging records (and the live presets), with a numbered report of
// every change.
#pragma once

#include "app/shell/records/records.h"

// Puts every out-of-range value back into range; converts what ZVR-K4200 and
// WCN-6200 files need (g_k4200_file_read, g_wcn_file_read). Shows the report
// when it holds anything. Always returns 1: the load goes on.
word validate_project_data();
