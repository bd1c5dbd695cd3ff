// WriteString and ReadString. Neither pumps messages.
#include "ringpick/comm4.h"

#include <algorithm>
#include <cstring>

#include "platform/comm/comm.h"
#include "platform/kernel/clock.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {

constexpr char port_caption[] = "PORT COMMUNICATIONS";

void clear_events(int port) { win::get_comm_event_mask(port, 0xFFFF); }

int port_failure(int port, const char* text) {
    clear_events(port);
    win::message_box(win::get_focus(), text, port_caption, win::MB_OK | win::MB_ICONEXCLAMATION);
    return -1;
}

bool transmit_queue_emptied(int port) {
    win::DWORD start = win::get_tick_count();
    for (;;) {
        win::COMSTAT stat;
        win::get_comm_error(port, &stat);
        if (stat.cbOutQue == 0) return true;
        if (static_cast<std::int32_t>(win::get_tick_count() - start) >= transmit_drain_limit_ms) return false;
        win::idle_rest();
    }
}

}  // namespace

// A text that did not go out whole is a failed write too: the modem would
// take the part that went as a command of its own.
int WriteString(int port, const port_settings_record* settings, const char* text) {
    int length = static_cast<int>(std::strlen(text));
    int wanted = std::min(length, static_cast<int>(settings->transmit_queue_size));
    win::flush_comm(port, 0);
    int written = win::write_comm(port, text, wanted);
    if (written != wanted || !transmit_queue_emptied(port))
        return port_failure(port, "Message was not sent down over the port");
    return 1;
}

// Bytes that arrive after the read stay queued for the next one.
int ReadString(int port, char* buffer, std::int16_t* count) {
    *count = 0;
    win::COMSTAT stat;
    win::get_comm_error(port, &stat);
    if (stat.cbInQue == 0) {
        clear_events(port);
        return -1;
    }
    int wanted = std::min(static_cast<int>(stat.cbInQue), read_chunk_size);
    int got = win::read_comm(port, buffer, wanted);
    if (got <= 0) {
        win::flush_comm(port, 1);
        win::get_comm_error(port, &stat);
        return port_failure(port, "Not able to read data from port");
    }
    buffer[got] = '\0';
    *count = static_cast<std::int16_t>(got);
    return 1;
}
