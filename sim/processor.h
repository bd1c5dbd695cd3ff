// The substitute processor, independent of how it is connected: bytes from
// the PC go in with the tick at which they arrived; the answer bytes come out
// when their time has come. The in-process loopback peer and the zvrsim
// program on a pseudo-terminal are its two front ends.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/comm/comm.h"
#include "sim/commands/command_table.h"
#include "sim/faults.h"
#include "sim/frame_parser.h"
#include "sim/line/output_schedule.h"
#include "sim/processor_state.h"

namespace sim {

struct processor_options {
    win::DWORD latency_ms = 20;  // from the end of a frame to the start of its answer
    bool paced = true;           // answers at the line's byte rate
    win::BYTE listen_parity = win::NOPARITY;
    std::optional<char> wrong_parity_nak;  // none: frames at another parity go unanswered
};

struct processor_counts {
    std::size_t frames = 0;           // every frame recognised, good or bad
    std::size_t answers = 0;
    std::size_t breaks = 0;
    std::size_t dropped_partial = 0;  // frames begun and dropped by a break or a pause
};

// A frame begun and not continued for this long is dropped.
constexpr win::DWORD partial_frame_timeout_ms = 500;

class processor {
public:
    explicit processor(processor_state state = {}, processor_options options = {});

    // The line.
    void receive(std::span<const BYTE> data, win::DWORD now);
    void line_break();
    void drop_input();  // a frame begun is lost
    void set_line(const win::comm::line_settings& line) { line_ = line; }
    const win::comm::line_settings& line() const { return line_; }
    // When advance_to has something to do.
    std::optional<win::DWORD> due_at() const;
    // Moves on to `now` and returns the answer bytes due by then.
    bytes advance_to(win::DWORD now);
    void drop_output() { output_.clear(); }

    processor_state& state() { return state_; }
    processor_options& options() { return options_; }
    command_table& commands() { return commands_; }
    void add_fault(const fault& f) { faults_.add(f); }
    void clear_faults() { faults_.clear(); }

    // What went over the line: each frame recognised, and each answer as it
    // was queued (with its noise and faults).
    const std::vector<bytes>& frames_received() const { return frames_; }
    const std::vector<bytes>& answers_sent() const { return answers_; }
    void forget_log();
    const processor_counts& counts() const { return counts_; }
    std::size_t noise_skipped() const { return parser_.noise_skipped(); }

private:
    void serve(const received_frame& frame, win::DWORD now);
    std::optional<bytes> answer(const received_frame& frame);
    std::optional<bytes> answer_command(const bytes& raw);

    processor_state state_;
    processor_options options_;
    command_table commands_ = standard_commands();
    win::comm::line_settings line_;
    frame_parser parser_;
    fault_set faults_;
    output_schedule output_;
    win::DWORD last_byte_ = 0;
    std::vector<bytes> frames_;
    std::vector<bytes> answers_;
    processor_counts counts_;
};

}  // namespace sim
