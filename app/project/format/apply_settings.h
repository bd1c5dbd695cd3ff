// The step that ends every project load, restore, reset to defaults, channel
// copy and channel reset: the staging records go into the live ones, and a
// connected processor is sent the result.
#pragma once

#include "app/shell/records/records.h"

// Modes of apply_loaded_settings.
constexpr word apply_defaults_after_close = 2;
constexpr word apply_channel_copy = 9;
constexpr word apply_channel_reset = 10;
constexpr word apply_project_load = 14;

// Copies staging into live as the mode asks, sends it when connected, and
// refreshes the main dialog twice.
void apply_loaded_settings(word mode);
