// What a port needs of the line behind it (a termios device or the loopback),
// and the driver's receive queue that the line fills.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>

#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"

namespace win::comm::detail {

// Holds at most its size, as the driver's queue did: bytes that arrive when
// it is full are dropped and counted, which GetCommError reports.
struct receive_queue {
    explicit receive_queue(std::size_t size) : capacity(size) {}

    void push(const BYTE* data, std::size_t n) {
        std::size_t room = capacity - bytes.size();
        std::size_t kept = std::min(n, room);
        bytes.insert(bytes.end(), data, data + kept);
        received += n;
        dropped += n - kept;
        if (n) clock::note_activity();
    }
    std::size_t take(BYTE* out, std::size_t n) {
        n = std::min(n, bytes.size());
        std::copy_n(bytes.begin(), n, out);
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }

    std::size_t capacity;
    std::deque<BYTE> bytes;
    unsigned long received = 0;  // every byte that arrived, kept or not
    unsigned long dropped = 0;
};

// Modem status inputs, on lines that have them.
struct modem_inputs {
    bool cts = false;
    bool dsr = false;
    bool rlsd = false;
};

enum class control_line { dtr, rts };

class device {
public:
    virtual ~device() = default;
    virtual int apply(const DCB& dcb) = 0;                 // 0 or an IE_ code
    virtual void take_input() = 0;                         // moves arrived bytes into the queue
    virtual int write(const BYTE* data, int n) = 0;        // bytes taken, or -1 on a line failure
    virtual std::size_t output_queued() = 0;
    virtual void flush_output() = 0;
    virtual void flush_input() = 0;                        // what the line still holds
    virtual int set_break(bool on) = 0;                    // 0 or -1
    virtual int set_control_line(control_line which, bool on) = 0;
    virtual int hold_output(bool hold) = 0;                // as if XOFF / XON came in
    virtual std::optional<modem_inputs> modem_status() = 0;  // none: the line has no modem signals
};

}  // namespace win::comm::detail
