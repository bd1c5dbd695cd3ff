// The switch between the two current processor models: the menus, title,
// preset buttons and preset table of the main dialog, the settings-file
// token that makes the next start use the same model, and the model DEVLINK
// works with.
#pragma once

#include "platform/types.h"

// Dresses the main dialog and the presets for g_model (3: the ZVR-K5400;
// any other value: the ZVR-K7100).
void apply_hardware_model(win::HWND hwnd);

// Command 7655: switches to the other model, unless a processor is connected
// (nothing happens) or a project file is open (refused with an explanation).
void switch_hardware_model(win::HWND hwnd);

// The main dialog's matrix line 1604 and preset line 1605 for the active preset.
void show_active_preset_lines(win::HWND hwnd);
