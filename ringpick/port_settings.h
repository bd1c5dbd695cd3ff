// ringpick's description of the modem's port: line settings as indexes into
// the port layer's tables, and the driver's queue sizes.
#pragma once

#include <cstddef>
#include <cstdint>

struct port_settings_record {
    std::int16_t baud_index;        // 0..4: 1200, 2400, 4800, 9600, 19200
    std::uint8_t byte_size_index;   // 0: 7 bits, 1: 8 bits
    std::uint8_t stop_bits_index;   // 0: 1, 1: 1.5, 2: 2
    std::uint8_t port_index;        // 0..3: COM1..COM4
    std::uint8_t parity_index;      // 0: NONE, 1: ODD, 2: EVEN
    std::int16_t receive_queue_size;
    std::int16_t transmit_queue_size;
};

static_assert(sizeof(port_settings_record) == 10);
static_assert(offsetof(port_settings_record, port_index) == 4);
static_assert(offsetof(port_settings_record, receive_queue_size) == 6);
