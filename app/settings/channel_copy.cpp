// Sending the eight channels after a copy or reset: still to be written.
// Until then it reports what a send that had nothing to do reports.
#include "app/settings/channel_copy.h"

word send_channel_parameters() { return 3; }
