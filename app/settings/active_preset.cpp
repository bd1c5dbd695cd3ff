// Making a preset active: still to be written. Until then nothing changes on
// the processor or in the records.
#include "app/settings/active_preset.h"

void set_active_preset(word, word, word) {}
