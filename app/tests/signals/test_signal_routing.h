// Where the test signal goes. The processor's oscillator is heard only
// through the active preset, so while a test signal is in use that preset is
// rearranged to reach all eight outputs at nominal level without changing
// over to a fallback, and put back afterwards.
#pragma once

#include "app/shell/records/records.h"

// Rearranges the presets for the test signal. Below firmware 2.52 on a
// ZVR-K7100 (and only with a port open) an AUX 1 preset (else preset 6) is
// made active with matrix mode 1 and trim 0; otherwise the active preset's
// trim goes to 0 and a VRAX preset loses its fallbacks, in the records also
// off line. A second routing before a restore keeps the values first saved.
void route_test_signal(word firmware);

// Undoes the last routing once. A routing of the active preset (trim and
// fallbacks) is put back whatever firmware is passed, and only when one is in
// force; below firmware 2.52 on a ZVR-K7100 with a port open the subwoofer's
// offset, gain and filters are sent again, and the active preset before the
// routing is made current again.
void restore_test_signal_routing(word firmware, word model);

// Makes the processor apply every channel's mute again after a preset was
// re-sent while the oscillator runs: each mute sent inverted, then as it is.
void resend_channel_mutes();

// The start state: no routing in force.
void reset_test_signal_routing();
