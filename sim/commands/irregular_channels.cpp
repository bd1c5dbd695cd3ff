// The processor's channel gains, filters and equaliser steps. It keeps what
// it is sent as it travels (step values, filter digits) and answers with it.
#include <string>

#include "sim/commands/irregular_fields.h"

namespace sim {
namespace {

constexpr int subwoofer = 5;
constexpr int highest_channel = 7;
// Bands travel as one character counted from '0', so band 27 arrives as 'K'.
constexpr int highest_band = 27;

// The ZVR-K7100 before firmware 2.30 has three parametric bands on the
// subwoofer, the others two.
int parametric_bands(const processor_state& state) {
    // Versions compare as hundredths: 2.29 is 229 and gives three bands, 2.30 is 230 and gives
    // two. The k5400 has two whatever its version.
    return state.model != model::k5400 && firmware_number(state) < 230 ? 3 : 2;
}

// The index is not checked here. Callers must have seen whole() succeed first, because the reader
// hands back an out-of-range digit as it is.
channel_settings& channel_of(processor_state& state, int channel) {
    return state.irregular.channels[static_cast<std::size_t>(channel)];
}

// --- Gain --------------------------------------------------------------------------

reply sense_gain(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int channel = in.digit(0, highest_channel);
    if (!in.whole()) return reply::nak('6');
    // Channel 3 at step 256 answers "30100".
    return reply::ack(digit_field(channel) + hex_field(channel_of(state, channel).gain_step, 4));
}

// The step is kept as sent, with no range of its own beyond four hex digits. Nothing is written
// until the whole frame has been read, so a refused frame leaves the old gain.
reply set_gain(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int channel = in.digit(0, highest_channel);
    int step = in.hex(4);
    if (!in.whole()) return reply::nak('6');
    channel_of(state, channel).gain_step = step;
    return reply::ack();
}

// --- Filters -----------------------------------------------------------------------

reply sense_filters(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int channel = in.digit(0, highest_channel);
    if (!in.whole()) return reply::nak('6');
    const channel_settings& c = channel_of(state, channel);
    // The braces make a string of these three characters; the filters are kept as digit characters
    // and go out unchanged.
    return reply::ack(std::string{digit_field(channel), c.hpf, c.lpf});
}

// Both digits are checked before either is stored, so a refusal never leaves one filter new and
// the other old.
reply set_filters(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int channel = in.digit(0, highest_channel);
    int hpf = in.digit(0, 9);
    int lpf = in.digit(0, 9);
    if (!in.whole()) return reply::nak('6');
    channel_of(state, channel).hpf = digit_field(hpf);
    channel_of(state, channel).lpf = digit_field(lpf);
    return reply::ack();
}

// --- Equaliser ---------------------------------------------------------------------

// The subwoofer's band: frequency index, gain step, Q index and band number,
// the same five characters for the write and the answer.
std::string parametric_fields(const parametric_band& b, int band) {
    // The band number comes last here, but first in a graphic band's fields; set_equaliser reads
    // each in the same order.
    return std::string(1, digit_field(b.frequency)) + hex_field(b.gain_step, 2) + digit_field(b.q) + digit_field(band);
}

// A graphic band: band number, gain step and two zeros.
std::string graphic_fields(int step, int band) { return digit_field(band) + hex_field(step, 2) + "00"; }

reply sense_equaliser(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int channel = in.digit(0, highest_channel);
    bool parametric = channel == subwoofer;
    // The channel must be read first, as it decides how many bands are allowed. If it was bad, the
    // reader has already failed and the limit chosen here no longer matters.
    int band = in.digit(0, parametric ? parametric_bands(state) - 1 : highest_band);
    if (!in.whole()) return reply::nak('6');
    const channel_settings& c = channel_of(state, channel);
    std::string fields = parametric ? parametric_fields(c.parametric[static_cast<std::size_t>(band)], band)
                                    : graphic_fields(c.geq_steps[static_cast<std::size_t>(band)], band);
    return reply::ack(digit_field(channel) + fields);
}

reply set_equaliser(const command_frame& frame, processor_state& state) {
    field_reader in(frame.parameters());
    int channel = in.digit(0, highest_channel);
    // A missing channel digit reads as 0 and an out-of-range one is not 5, so both fall through to
    // the graphic branch and are refused there.
    if (channel == subwoofer) {
        parametric_band b;
        // Indexes above 9 carry on through the character set: 10 travels as ':' and 11 as ';', the
        // same characters digit_field writes back.
        b.frequency = in.digit(0, 11);
        b.gain_step = in.hex(2);
        b.q = in.digit(0, 2);
        int band = in.digit(0, parametric_bands(state) - 1);
        if (!in.whole()) return reply::nak('6');
        // The band is filled in a local copy and stored whole, so a frame that fails at its last
        // field changes nothing.
        channel_of(state, channel).parametric[static_cast<std::size_t>(band)] = b;
        return reply::ack();
    }
    int band = in.digit(0, highest_band);
    int step = in.hex(2);
    // These two characters must be read before whole() is asked, since they are part of the frame;
    // the comparison is kept apart because bytes() accepts other characters.
    bool zeros = in.bytes(2) == "00";
    if (!in.whole() || !zeros) return reply::nak('6');
    channel_of(state, channel).geq_steps[static_cast<std::size_t>(band)] = step;
    return reply::ack();
}

}  // namespace

// Each group pairs a read ('0') with a write ('1') on the same channel_settings, so a read answers
// with what the last accepted write left.
void add_irregular_channel_commands(command_table& table) {
    table.add({.group = 'A', .read_write = '0', .sub = '0'}, sense_gain);
    table.add({.group = 'A', .read_write = '1', .sub = '0'}, set_gain);
    table.add({.group = 'B', .read_write = '0', .sub = '0'}, sense_filters);
    table.add({.group = 'B', .read_write = '1', .sub = '0'}, set_filters);
    table.add({.group = 'C', .read_write = '0', .sub = '0'}, sense_equaliser);
    table.add({.group = 'C', .read_write = '1', .sub = '0'}, set_equaliser);
}

}  // namespace sim
