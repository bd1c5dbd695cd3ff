// The setup timing file "ver200.bin" (read only), in the directory WIN.INI's
// [VRAX] VRAXPATH names: line 1 holds four raw bytes b0 b1 b2 b3 (1 to 255),
// line 2 the decimal check byte of line 1. They give the live system setup's
// main hold (b0), D/A hold (b1), DCM crossfade (b2) and TBC window (b3); the
// ACM crossfade is always 35.
#pragma once

#include "app/shell/records/records.h"

// Reads the file into g_system_setup (at start-up, after the settings file).
// A missing file gives the defaults silently; a damaged one the defaults and
// a warning. 1, or -1 when the work buffer cannot be allocated (the person
// has been told).
word read_timing_file();
