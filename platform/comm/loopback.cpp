// The in-process loopback line and the peer's side of it.
#include "platform/comm/loopback.h"

#include <array>

#include "platform/comm/dcb.h"
#include "platform/comm/port_map.h"

namespace win::comm::detail {
namespace {

// Deliberately never destroyed: a peer that outlives main may still detach.
std::array<loopback_line, port_count>& lines() {
    static auto* all = new std::array<loopback_line, port_count>();
    return *all;
}

// Only a view of the text; the line copies the bytes before send returns, so the text need not
// live longer than the call.
std::span<const BYTE> bytes_of(std::string_view text) {
    return {reinterpret_cast<const BYTE*>(text.data()), text.size()};
}

// The port's device when it is a loopback line: everything goes to the line.
class loopback_device final : public device {
public:
    // The line is open exactly as long as this device lives. It keeps the rx pointer, so the queue
    // must outlive the device.
    loopback_device(loopback_line& line, receive_queue* rx, const DCB& dcb) : line_(line) { line_.open(rx, dcb); }
    ~loopback_device() override { line_.close(); }

    int apply(const DCB& dcb) override {
        line_.apply(dcb);
        return 0;
    }
    // Reading input also drives the line: the peer gets its turn if it is due, then bytes whose
    // time has come enter the queue.
    void take_input() override { line_.step(clock::now()); }
    int write(const BYTE* data, int n) override {
        line_.from_program(data, n);
        // Reports all n bytes as taken even with no peer attached, when the line simply drops
        // them.
        return n;
    }
    std::size_t output_queued() override { return line_.output_held(); }
    void flush_output() override { line_.flush_held(); }
    void flush_input() override {}  // what the peer has not yet sent is still on its way
    int set_break(bool on) override {
        line_.set_break(on);
        return 0;
    }
    int set_control_line(control_line which, bool on) override {
        line_.set_control_line(which, on);
        return 0;
    }
    int hold_output(bool) override { return 0; }
    std::optional<modem_inputs> modem_status() override { return std::nullopt; }

private:
    loopback_line& line_;
};

}  // namespace

// at() throws for an index outside the array; a -1 from port_index becomes a huge size_t and is
// caught the same way.
loopback_line& line_of(int index) { return lines().at(static_cast<std::size_t>(index)); }

std::unique_ptr<device> open_loopback_device(int index, receive_queue* rx, const DCB& dcb) {
    return std::make_unique<loopback_device>(line_of(index), rx, dcb);
}

bool loopback_line::attach(loopback_peer* peer) {
    // A peer serves one line at a time and must be detached before it can join another. Attaching
    // it again to the same line succeeds without repeating any callbacks.
    if (!peer || (peer->line_ && peer->line_ != this)) return false;
    if (peer_ == peer) return true;
    detach();
    peer_ = peer;
    peer->line_ = this;
    clock::add_source(this);
    // The port may have been opened before the peer came, so a late peer is told the present state
    // at once.
    if (is_open()) tell_peer_line_up();
    return true;
}

void loopback_line::detach() {
    if (!peer_) return;
    // Both links are cut and the peer's waiting bytes dropped before on_close runs, so a callback
    // that uses the line finds it already detached.
    loopback_peer* old = peer_;
    peer_ = nullptr;
    old->line_ = nullptr;
    clock::remove_source(this);
    pending_.clear();
    paced_until_.reset();
    if (is_open()) old->on_close();
}

void loopback_line::tell_peer_line_up() {
    peer_->on_open(settings_);
    // peer_ is tested again before each call because the previous callback may have detached the
    // peer.
    if (peer_ && (dtr_ || rts_)) peer_->on_control_lines(dtr_, rts_);
    if (peer_ && break_) peer_->on_break(true);
}

void loopback_line::open(receive_queue* rx, const DCB& dcb) {
    rx_ = rx;
    settings_ = settings_of(dcb);
    break_ = false;
    dtr_ = !dcb.fDtrDisable;
    rts_ = !dcb.fRtsDisable;
    // Comes last, so a peer that sends from within on_open finds rx_ set and its bytes are
    // accepted.
    if (peer_) tell_peer_line_up();
}

void loopback_line::close() {
    // The peer sees the break end and the lines drop before on_close. What was held or pending is
    // then cleared, so the next open starts empty.
    if (break_) set_break(false);
    set_lines(false, false);
    rx_ = nullptr;
    held_.clear();
    holding_ = false;
    pending_.clear();
    paced_until_.reset();
    if (peer_) peer_->on_close();
}

void loopback_line::apply(const DCB& dcb) {
    settings_ = settings_of(dcb);
    if (peer_) peer_->on_settings(settings_);
    // Told after the new settings, and only if a line really changes, since set_lines returns
    // early on equal values.
    set_lines(!dcb.fDtrDisable, !dcb.fRtsDisable);
}

void loopback_line::set_lines(bool dtr, bool rts) {
    if (dtr == dtr_ && rts == rts_) return;
    dtr_ = dtr;
    rts_ = rts;
    if (peer_) peer_->on_control_lines(dtr_, rts_);
}

void loopback_line::set_control_line(control_line which, bool on) {
    // The line that was not named is passed its present state, so it stays as it is.
    set_lines(which == control_line::dtr ? on : dtr_, which == control_line::rts ? on : rts_);
}

void loopback_line::set_break(bool on) {
    if (on == break_) return;
    break_ = on;
    if (peer_) peer_->on_break(on);
}

// A line of fewer than 8 data bits carries only the low bits, both ways.
void loopback_line::from_program(const BYTE* data, int n) {
    if (!peer_ || n <= 0) return;
    std::vector<BYTE> bytes(data, data + n);
    // With 7 data bits the mask is 0x7F, so 0xC1 reaches the peer as 0x41.
    for (BYTE& b : bytes) b &= data_mask();
    if (holding_) {
        held_.insert(held_.end(), bytes.begin(), bytes.end());
        return;
    }
    peer_->on_bytes(bytes);
}

void loopback_line::hold(bool on) {
    holding_ = on;
    if (on || held_.empty()) return;
    std::vector<BYTE> released = std::move(held_);
    // A moved-from vector has no guaranteed contents. Clearing it before the callback keeps
    // released bytes from being counted as held or sent twice.
    held_.clear();
    if (peer_) peer_->on_bytes(released);
}

// Uses rx_ unchecked, so callers must first make sure the port is open, as from_peer and
// deliver_due do.
void loopback_line::deliver(std::span<const BYTE> bytes) {
    std::vector<BYTE> masked(bytes.begin(), bytes.end());
    for (BYTE& b : masked) b &= data_mask();
    rx_->push(masked.data(), masked.size());
}

void loopback_line::from_peer(std::span<const BYTE> bytes, std::optional<DWORD> not_before) {
    if (!is_open() || bytes.empty()) return;
    bool due_now = !not_before || clock::reached(clock::now(), *not_before);
    // Bytes skip the queue only when nothing waits in it; otherwise they would overtake bytes sent
    // earlier.
    if (pending_.empty() && due_now) {
        deliver(bytes);
        return;
    }
    pending_.push_back({std::vector<BYTE>(bytes.begin(), bytes.end()), not_before});
}

void loopback_line::paced_from_peer(std::span<const BYTE> bytes) {
    DWORD start = clock::now();
    // A burst sent while the previous one is still on the wire starts where that one ends.
    if (paced_until_ && !clock::reached(start, *paced_until_)) start = *paced_until_;
    // Each due time is counted from the start, so rounding does not add up. At 9600 baud with
    // 10-bit characters, three bytes from 1000 fall due at 1002, 1003 and 1004, where adding 2 ms
    // per byte would reach 1006.
    for (std::size_t i = 0; i < bytes.size(); ++i) from_peer(bytes.subspan(i, 1), start + settings_.ms_for(i + 1));
    paced_until_ = start + settings_.ms_for(bytes.size());
}

void loopback_line::deliver_due(DWORD now) {
    // Stops at the first entry that is not yet due, even if a later one is, which keeps the bytes
    // in the order they were sent.
    while (is_open() && !pending_.empty() && (!pending_.front().due || clock::reached(now, *pending_.front().due))) {
        pending front = std::move(pending_.front());
        pending_.pop_front();
        deliver(front.bytes);
    }
}

std::optional<DWORD> loopback_line::next_due() {
    std::optional<DWORD> due = peer_ ? peer_->next_due() : std::nullopt;
    if (!pending_.empty()) {
        DWORD now = clock::now();
        DWORD first = pending_.front().due.value_or(now);
        // Compares distances from now, which survives the wrap of the DWORD clock. With now
        // 0xFFFFFFF0, a peer due at 0xFFFFFFF8 is 8 ms away and bytes due at 0x10 are 32 ms away,
        // so the peer's time stands although 0x10 is the smaller number.
        if (!due || static_cast<std::int32_t>((first - now) - (*due - now)) < 0) due = first;
    }
    return due;
}

void loopback_line::step(DWORD now) {
    if (peer_) {
        auto due = peer_->next_due();
        // The peer goes first, so bytes it sends in this step can still be delivered by the call
        // below.
        if (due && clock::reached(now, *due)) peer_->step(now);
    }
    deliver_due(now);
}

}  // namespace win::comm::detail

namespace win::comm {

loopback_peer::~loopback_peer() {
    // Leaves the line without a pointer to a destroyed peer, and takes it off the clock's sources.
    if (line_) line_->detach();
}

void loopback_peer::send(std::span<const BYTE> bytes, std::optional<DWORD> not_before) {
    if (line_) line_->from_peer(bytes, not_before);
}

void loopback_peer::send(std::string_view text, std::optional<DWORD> not_before) {
    send(detail::bytes_of(text), not_before);
}

void loopback_peer::send_paced(std::span<const BYTE> bytes) {
    if (line_) line_->paced_from_peer(bytes);
}

void loopback_peer::send_paced(std::string_view text) { send_paced(detail::bytes_of(text)); }

void loopback_peer::hold_output(bool on) {
    if (line_) line_->hold(on);
}

bool loopback_peer::port_open() const { return line_ && line_->is_open(); }
line_settings loopback_peer::settings() const { return line_ ? line_->settings() : line_settings{}; }
bool loopback_peer::break_on() const { return line_ && line_->break_on(); }

bool attach_loopback(const std::string& port_name, loopback_peer* peer) {
    int index = detail::port_index(port_name);
    return index >= 0 && detail::line_of(index).attach(peer);
}

void detach_loopback(const std::string& port_name) {
    int index = detail::port_index(port_name);
    if (index >= 0) detail::line_of(index).detach();
}

}  // namespace win::comm
