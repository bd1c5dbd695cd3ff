// Start-up and release of the shared records.
#pragma once

#include "app/shell/records/records.h"

// Creates every shared record once from global memory and gives it its
// start-up values, builds the level table, reads the settings file and the
// setup timing file, creates the brushes and hands the model to DEVLINK.
// 1 = ready; -1 = a record or a file's work buffer could not be allocated
// (nothing is left allocated then).
word init_globals();

// Unlocks and frees every record init_globals created; the pointers become null.
void free_global_records();
