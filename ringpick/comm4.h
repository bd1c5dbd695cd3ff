// The modem port's byte routines: a text out, whatever has come in.
#pragma once

#include <cstdint>

#include "ringpick/port_settings.h"

// The most ReadString takes at once (the receive queue's size); its buffer
// holds this many bytes and the NUL behind them.
constexpr int read_chunk_size = 256;

// How long a write waits for the transmit queue to empty: a line held by flow
// control for longer counts as a failed write.
constexpr std::int32_t transmit_drain_limit_ms = 2000;

// Writes the NUL-terminated text (at most the record's transmit queue size of
// it) and waits until it is out: 1, or -1 after a box.
int WriteString(int port, const port_settings_record* settings, const char* text);
// The bytes queued (at most read_chunk_size), NUL-terminated, their number
// in *count: 1 when bytes came; -1 when none had (quietly) or the read failed
// (after a box).
int ReadString(int port, char* buffer, std::int16_t* count);
