// Undoing the test signal's routing: still to be written. Until then the
// channels' inputs are left as they are.
#include "app/tests/test_signal_routing.h"

void restore_test_signal_routing(word, word) {}
