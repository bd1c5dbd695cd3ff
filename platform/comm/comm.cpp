// The comm calls: the table of open ports and the Win16 results of each call.
#include "platform/comm/comm.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/comm/dcb.h"
#include "platform/comm/device.h"
#include "platform/comm/loopback.h"
#include "platform/comm/port_map.h"
#include "platform/comm/termios_device.h"
#include "platform/kernel/clock.h"

namespace win {
namespace {

using namespace comm::detail;

struct port {
    port(int rx_size, int tx_size) : rx(static_cast<std::size_t>(rx_size)), tx_size(tx_size) {}

    receive_queue rx;  // before dev: the device fills it until it is gone
    int tx_size;
    std::unique_ptr<device> dev;
    DCB dcb;
    int errors = 0;                      // CE_ bits not yet reported
    unsigned long dropped_reported = 0;  // rx.dropped at the last GetCommError
    unsigned long polled = 0;            // rx.received at the last poll
    unsigned long rx_events_cleared = 0; // rx.received when EV_RXCHAR was last cleared
};

std::array<std::unique_ptr<port>, port_count>& ports() {
    static std::array<std::unique_ptr<port>, port_count> table;
    return table;
}

port* lookup(int id) { return id >= 0 && id < port_count ? ports()[static_cast<std::size_t>(id)].get() : nullptr; }

// A poll takes whatever has arrived. In real time, when nothing came since
// the last poll on the port and the program is polling in a loop, it first
// sleeps until something can happen (a byte on any port, input, a timer).
void poll_input(port& p, bool may_wait) {
    p.dev->take_input();
    if (may_wait && p.rx.received == p.polled && !clock::is_virtual() && clock::poll_found_nothing()) {
        clock::idle_wait(clock::rest_bound_ms);
        p.dev->take_input();
    }
    p.polled = p.rx.received;
}

// Whether one of this program's open ports already runs on the device at path.
bool line_open_here(const std::string& path) {
    for (int id = 0; id < port_count; ++id)
        if (lookup(id) && mapped_device(id) == path) return true;
    return false;
}

std::unique_ptr<device> open_device(int index, port& p, int* error) {
    *error = 0;
    if (line_of(index).attached()) return open_loopback_device(index, &p.rx, p.dcb);
    std::string path = mapped_device(index);
    if (path.empty()) {
        *error = IE_BADID;
        return nullptr;
    }
    if (is_loopback_device(path)) return open_loopback_device(index, &p.rx, p.dcb);
    if (line_open_here(path)) {
        *error = IE_OPEN;
        return nullptr;
    }
    return open_termios_device(path, &p.rx, p.dcb, error);
}

// Transmission waits only on the signals the block asks it to watch, so a
// line without modem signals never holds a program that waits for a zero
// status byte.
BYTE hold_flags(port& p) {
    // Without flow control nothing can hold the line: spare the device the question.
    if (!p.dcb.fOutxCtsFlow && !p.dcb.fOutxDsrFlow && !p.dcb.RlsTimeout) return 0;
    auto in = p.dev->modem_status();
    if (!in) return 0;
    BYTE flags = 0;
    if (p.dcb.fOutxCtsFlow && !in->cts) flags |= CSTF_CTSHOLD;
    if (p.dcb.fOutxDsrFlow && !in->dsr) flags |= CSTF_DSRHOLD;
    if (p.dcb.RlsTimeout && !in->rlsd) flags |= CSTF_RLSDHOLD;
    return flags;
}

UINT as_count(std::size_t n) { return static_cast<UINT>(std::min<std::size_t>(n, 0xFFFF)); }

int set_break(int id, bool on) {
    port* p = lookup(id);
    return p ? p->dev->set_break(on) : -1;
}

}  // namespace

int open_comm(const std::string& name, int rx_queue, int tx_queue) {
    int index = port_index(name);
    if (index < 0) return IE_BADID;
    if (lookup(index)) return IE_OPEN;
    if (rx_queue <= 0 || tx_queue <= 0) return IE_MEMORY;
    auto p = std::make_unique<port>(rx_queue, tx_queue);
    p->dcb.Id = static_cast<BYTE>(index);
    int error = 0;
    p->dev = open_device(index, *p, &error);
    if (!p->dev) return error;
    ports()[static_cast<std::size_t>(index)] = std::move(p);
    return index;
}

int close_comm(int id) {
    if (!lookup(id)) return -1;
    ports()[static_cast<std::size_t>(id)].reset();
    return 0;
}

int set_comm_state(const DCB* dcb) {
    if (!dcb) return IE_DEFAULT;
    if (dcb->Id >= port_count) return IE_BADID;
    port* p = lookup(dcb->Id);
    if (!p) return IE_NOPEN;
    if (int e = check_dcb(*dcb)) return e;
    if (int e = p->dev->apply(*dcb)) return e;
    p->dcb = *dcb;
    return 0;
}

int get_comm_state(int id, DCB* dcb) {
    port* p = lookup(id);
    if (!p || !dcb) return -1;
    *dcb = p->dcb;
    return 0;
}

int read_comm(int id, void* buffer, int n) {
    port* p = lookup(id);
    if (!p || n < 0 || (!buffer && n > 0)) return -1;
    poll_input(*p, p->rx.bytes.empty());
    return static_cast<int>(p->rx.take(static_cast<BYTE*>(buffer), static_cast<std::size_t>(n)));
}

int write_comm(int id, const void* buffer, int n) {
    port* p = lookup(id);
    if (!p || n < 0 || (!buffer && n > 0)) return -1;
    int wanted = std::min(n, p->tx_size);
    if (wanted == 0) return 0;
    int taken = p->dev->write(static_cast<const BYTE*>(buffer), wanted);
    if (taken < 0) return -1;
    if (taken < wanted) p->errors |= CE_TXFULL;
    return taken;
}

int transmit_comm_char(int id, char c) {
    port* p = lookup(id);
    if (!p) return -1;
    BYTE b = static_cast<BYTE>(c);
    int taken = p->dev->write(&b, 1);
    if (taken == 1) return 0;
    if (taken == 0) p->errors |= CE_TXFULL;
    return -1;
}

int get_comm_error(int id, COMSTAT* stat) {
    port* p = lookup(id);
    if (!p) {
        if (stat) *stat = COMSTAT{};
        return CE_MODE;
    }
    poll_input(*p, true);
    int errors = p->errors;
    p->errors = 0;
    if (p->rx.dropped != p->dropped_reported) errors |= CE_RXOVER;
    p->dropped_reported = p->rx.dropped;
    if (stat) *stat = COMSTAT{hold_flags(*p), as_count(p->rx.bytes.size()), as_count(p->dev->output_queued())};
    return errors;
}

UINT get_comm_event_mask(int id, int clear) {
    port* p = lookup(id);
    if (!p) return 0;
    p->dev->take_input();
    UINT events = p->rx.received != p->rx_events_cleared ? EV_RXCHAR : 0;
    if (clear & EV_RXCHAR) p->rx_events_cleared = p->rx.received;
    return events;
}

int flush_comm(int id, int queue) {
    port* p = lookup(id);
    if (!p || (queue != 0 && queue != 1)) return -1;
    if (queue == 0) {
        p->dev->flush_output();
    } else {
        p->dev->take_input();
        p->dev->flush_input();
        p->rx.bytes.clear();
    }
    return 0;
}

int set_comm_break(int id) { return set_break(id, true); }
int clear_comm_break(int id) { return set_break(id, false); }

LONG escape_comm_function(int id, int function) {
    port* p = lookup(id);
    if (!p) return -1;
    switch (function) {
    case SETXOFF: return p->dev->hold_output(true);
    case SETXON: return p->dev->hold_output(false);
    case SETRTS: return p->dev->set_control_line(control_line::rts, true);
    case CLRRTS: return p->dev->set_control_line(control_line::rts, false);
    case SETDTR: return p->dev->set_control_line(control_line::dtr, true);
    case CLRDTR: return p->dev->set_control_line(control_line::dtr, false);
    case RESETDEV: return 0;  // nothing to reset on a serial port
    case GETMAXCOM: return port_count - 1;
    default: return -1;
    }
}

}  // namespace win
