// How the processor serves a frame: lock, command table, parity and faults.
#include "sim/processor.h"

#include "platform/kernel/clock.h"
#include "sim/commands/firmware_blocks.h"

namespace sim {

using win::DWORD;

namespace {

// Takes bytes with their ticks, has the parser cut them into frames, and serves each frame through
// the faults and the command table into the output queue. A front end asks due_at when to call
// advance_to, which releases answer bytes and drops a stalled frame. This function picks the
// earlier of those two deadlines; the signed difference keeps the order right when the tick count
// wraps, as 0xFFFFFFF0 minus 0x10 is -32 and so comes first.
std::optional<DWORD> earliest(std::optional<DWORD> a, std::optional<DWORD> b) {
    if (!a) return b;
    if (!b) return a;
    return static_cast<std::int32_t>(*a - *b) <= 0 ? a : b;
}

// An ack or nak gets its framing and check digits here, while raw data goes out just as the
// handler wrote it.
std::optional<bytes> reply_frame(const reply& r, const std::string& body) {
    switch (r.what) {
    case reply::kind::ack: return ack_frame(body, r.data);
    case reply::kind::nak: return nak_frame(r.code);
    case reply::kind::raw: return to_bytes(r.data);
    case reply::kind::none: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

processor::processor(processor_state state, processor_options options)
    : state_(std::move(state)), options_(options) {
    // The line the processor listens on, until a front end tells otherwise.
    line_.baud = 19200;
    line_.byte_size = 8;
    // Starts equal to the listening parity, or answer would treat frames as garbage before the
    // first set_line.
    line_.parity = options_.listen_parity;
    line_.stop_bits = win::ONESTOPBIT;
}

void processor::receive(std::span<const BYTE> data, DWORD now) {
    if (data.empty()) return;
    // Empty input has returned by now, so it can't put off the time-out of a frame begun.
    last_byte_ = now;
    for (const received_frame& frame : parser_.feed(data)) serve(frame, now);
}

void processor::line_break() {
    ++counts_.breaks;
    drop_input();
}

void processor::drop_input() {
    if (parser_.in_frame()) ++counts_.dropped_partial;
    parser_.reset();
}

std::optional<DWORD> processor::due_at() const {
    std::optional<DWORD> partial;
    // A last byte at tick 1000 gives 1500. Reporting it gets advance_to called even when no answer
    // is queued.
    if (parser_.in_frame()) partial = last_byte_ + partial_frame_timeout_ms;
    return earliest(output_.next_due(), partial);
}

bytes processor::advance_to(DWORD now) {
    // receive doesn't test this deadline; a stalled frame is dropped here.
    if (parser_.in_frame() && win::clock::reached(now, last_byte_ + partial_frame_timeout_ms)) drop_input();
    return output_.take_due(now);
}

void processor::forget_log() {
    // The counts are kept; just the logged bytes go.
    frames_.clear();
    answers_.clear();
}

void processor::serve(const received_frame& frame, DWORD now) {
    fault_effect effect = faults_.next_frame(frame.kind);
    frames_.push_back(frame.raw);
    ++counts_.frames;
    if (effect.link_down) return;
    if (state_.irregular.restarting(now)) return;  // silent while it restarts after a reset

    // A forced NAK takes the place of answer, so the command is not carried out. A silent fault
    // lets answer run and then discards its reply.
    std::optional<bytes> out = effect.nak ? nak_frame(*effect.nak) : answer(frame);
    if (effect.silent) out.reset();
    if (out && effect.bad_check) spoil_check_digits(*out);

    bytes all = effect.noise;
    if (out) all.insert(all.end(), out->begin(), out->end());
    if (all.empty()) return;
    answers_.push_back(all);
    ++counts_.answers;

    answer_timing timing{options_.paced, line_, effect.byte_gap_ms, std::nullopt, effect.split_delay_ms};
    // Noise goes out first, so the position is moved past it: with 3 noise bytes, a split at 2
    // pauses before index 5.
    if (effect.split_at) timing.split_at = effect.noise.size() + *effect.split_at;
    output_.add(all, now + options_.latency_ms, timing);
}

std::optional<bytes> processor::answer(const received_frame& frame) {
    // At another parity the processor hears garbage.
    if (line_.parity != options_.listen_parity) {
        if (options_.wrong_parity_nak) return nak_frame(*options_.wrong_parity_nak);
        return std::nullopt;
    }
    switch (frame.kind) {
    case frame_kind::start_message: return model_ack(static_cast<BYTE>(state_.model));
    case frame_kind::stop: return check_digits_ok(frame.raw) ? short_ack() : nak_frame('4');
    case frame_kind::command: return answer_command(frame.raw);
    case frame_kind::firmware_block: return answer_firmware_block(frame.raw, state_);
    }
    return std::nullopt;
}

std::optional<bytes> processor::answer_command(const bytes& raw) {
    if (!check_digits_ok(raw)) return nak_frame('4');
    // Leaves out the control byte and two length digits in front and the two check digits behind:
    // of an 8-byte frame, bytes 3 to 5 remain.
    command_frame frame{raw, std::string(raw.begin() + 3, raw.end() - 2)};
    const command_table::entry* entry = commands_.find(frame);
    // Tested before the unknown-command case, so while locked an unknown command gets '5', not
    // '1'.
    if (!state_.unlocked && !(entry && entry->allowed_locked)) return nak_frame('5');
    if (!entry) return nak_frame('1');
    return reply_frame(entry->handler(frame, state_), frame.body);
}

}  // namespace sim
