// Sending one preset's configuration to the processor as the live records
// hold it, on the main dialog's link.
#pragma once

#include "app/shell/records/records.h"

// SET_PRESET_CONFIGURATION of live preset `index`; the device result. The
// command centres the name it is given, so it gets a copy: the record keeps its own.
word send_preset_configuration(int index);
