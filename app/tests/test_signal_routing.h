// Where the test signal goes: routed to the chosen channels, and back.
#pragma once

#include "app/shell/records/records.h"

// Puts the channels' inputs back after the test signal.
void restore_test_signal_routing(word firmware, word model);
