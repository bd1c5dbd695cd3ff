// The test preset the PEC dialogs make current while they are open: the last
// of presets 0 to 7 with the PEC noise reduction II input, else the last with
// noise reduction I, else the last with another optical input (PEC mono,
// with or without the Academy filter), else preset 4.
#pragma once

#include "app/shell/records/records.h"

extern word g_test_preset;

word choose_test_preset();
