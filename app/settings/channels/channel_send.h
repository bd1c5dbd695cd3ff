// Sending all eight channels to the processor after a channel copy or reset:
// gain, the Subwoofer's offset, delay, equaliser switch, filters and every
// equaliser band, in a fixed order, with its progress in the status window
// of warning slot 2.
#pragma once

#include "app/shell/records/records.h"

// Sends the eight live channels. Returns 3 when every command was accepted,
// 17 when the processor reports a wrong serial number, -1 when the person
// declines the firmware question, otherwise the first result of a command
// that is neither 2 nor 3 (the channels before it are sent, later ones not).
word send_channel_parameters();
