// The processor's answers to the regular commands: each SET stores its values
// in the regular state and each SENSE reports them, in the layouts the PC
// reads. A value the processor does not take is refused with NAK '6', a
// command the model (or its firmware) lacks with NAK '1'.
//
// Parameters are read as the processor reads them: a d field is its byte
// minus '0' (so ':' is 10), hex fields take either case.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "sim/commands/command_families.h"
#include "sim/commands/film_run.h"
#include "sim/commands/setting_ranges.h"
#include "sim/commands/self_tests.h"

namespace sim {
namespace {

// Matches a command's group, direction and sub-command to a handler that reports or changes the
// processor's state. Commands of one value are rows of the value_commands table and share a pair
// of generic handlers; the others have functions of their own. A handler that takes values reads
// the fields in frame order, checks them and stores last, so a refused write leaves the settings
// as they were. Where the model or firmware lacks a command, NAK '1' is given before the
// parameters are looked at.
constexpr char out_of_range = '6';
constexpr char not_available = '1';

// --- Reading parameters and writing answers -------------------------------------

// Reads a frame's parameters field by field; a field that is missing or not
// of its kind spoils the reading.
class parameters {
public:
    explicit parameters(const command_frame& frame) : text_(frame.parameters()) {}
    // For commands without a sub-command, whose values start earlier in the body than parameters()
    // does.
    explicit parameters(std::string_view text) : text_(text) {}

    // Makes no range check: a byte below '0' gives a negative number, and a missing byte gives 0 -
    // 48 = -48 with the reading marked as failed. Callers check the range themselves.
    int digit() { return byte() - '0'; }
    int byte() {
        if (pos_ >= text_.size()) return fail();
        // The cast keeps bytes from 0x80 up positive where char is signed; 0xFF has to arrive as
        // 255 for the wake-up coding.
        return static_cast<unsigned char>(text_[pos_++]);
    }
    // A wrong character fails the reading although the field has already been stepped over. The 0
    // returned then looks like a real value, so the result counts only once complete() has been
    // asked.
    int hex(std::size_t width) {
        std::string_view s = chars(width);
        if (s.size() < width) return fail();
        int v = 0;
        for (char c : s) {
            int d = hex_value(c);
            if (d < 0) return fail();
            v = v * 16 + d;
        }
        return v;
    }
    std::string_view chars(std::size_t n) {
        if (pos_ + n > text_.size()) {
            fail();
            return {};
        }
        // The result is a view into the frame's own text; what is to be kept after the handler
        // returns must be copied.
        std::string_view s = text_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    // The length of the whole text, not of what is still unread.
    std::size_t size() const { return text_.size(); }
    // Every field read, and nothing left over.
    bool complete() const { return ok_ && pos_ == text_.size(); }

private:
    static int hex_value(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }
    // Failure sticks: nothing sets ok_ back to true. This lets a handler read all its fields in a
    // row and ask complete() once at the end.
    int fail() {
        ok_ = false;
        return 0;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// The reverse of parameters::digit(), also beyond 9: 10 goes out as ':'.
std::string digit(int v) { return std::string(1, static_cast<char>('0' + v)); }

// The mask keeps the low 4 * width bits, so the text never grows past its field: -1 in two digits
// is "FF". The width must stay at 7 or less, since the buffer holds seven digits and the
// terminator, and a shift by 32 bits is undefined.
std::string hex(int v, int width) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", width, static_cast<unsigned>(v) & ((1u << (4 * width)) - 1));
    return text;
}

// Pads with zeros on the left, 7 in four places being "0007". A number too long for its field is
// cut to its leading characters, so the fields after it stay in place.
std::string decimal(int v, int width) {
    char text[12];
    std::snprintf(text, sizeof text, "%0*d", width, v);
    return std::string(text).substr(0, static_cast<std::size_t>(width));
}

bool within(int v, int low, int high) { return v >= low && v <= high; }

bool is_k7100(const processor_state& s) { return s.model == model::k7100; }
// A function of its own so that the table can point to it as a lacks_read or lacks_write test.
bool not_k7100(const processor_state& s) { return !is_k7100(s); }
bool is_k5400(const processor_state& s) { return s.model == model::k5400; }
int preset_count(const processor_state& s) { return is_k5400(s) ? 2 : 8; }

// --- The commands of one value -----------------------------------------------------

enum class coding { digit, hex1, hex2, hex4, wake_up };

int read_value(parameters& p, coding c) {
    switch (c) {
    case coding::digit: return p.digit();
    case coding::hex1: return p.hex(1);
    case coding::hex2: return p.hex(2);
    case coding::hex4: return p.hex(4);
    // One byte with two meanings: 0xFF stands for itself as 255, any other byte is a d field.
    // report_value() undoes this.
    case coding::wake_up: {
        int b = p.byte();
        return b == 0xFF ? 255 : b - '0';
    }
    }
    return 0;
}

std::string report_value(int v, coding c) {
    switch (c) {
    case coding::digit: return digit(v);
    case coding::hex1: return hex(v, 1);
    case coding::hex2: return hex(v, 2);
    case coding::hex4: return hex(v, 4);
    // Without this case 255 would go through digit() as 48 + 255 = 303, which cut to a byte is
    // '/'.
    case coding::wake_up: return v == 255 ? std::string(1, '\xFF') : digit(v);
    }
    return {};
}

// A command pair whose SET writes one value and whose SENSE reports it.
struct value_command {
    char group;
    // Empty when the group has no sub-command; the SET then looks for its value one byte earlier.
    std::optional<char> sub;
    // Points to a member, not to an object, so one row works on whichever state the handler is
    // given.
    int regular_state::*value;
    // The two codings may differ. The headphone position 10 is written as ':' but reported as 'A'.
    coding written;   // how the SET carries it
    coding reported;  // how the SENSE answers it
    // When false, no read handler is entered in the table for this row.
    bool sensed = true;
    bool (*in_range)(int value, const processor_state&) = nullptr;  // none: any value is taken
    // These two tests say that a model or firmware does not have the read or the write; null means
    // that every processor has it.
    bool (*lacks_read)(const processor_state&) = nullptr;
    bool (*lacks_write)(const processor_state&) = nullptr;
};

bool output_level_exists(int v, const processor_state& s) { return within(v, 0, is_k7100(s) ? 2 : 3); }
bool is_projector(int v, const processor_state&) { return within(v, 0, projector_count - 1); }
// Whole dB, up to 10, or 20 on the ZVR-K5400 and from firmware 2.62.
bool sub_offset_in_range(int v, const processor_state& s) {
    // The offset still travels as one d character, so 20 is the byte 48 + 20 = 68, 'D'. Firmware
    // numbers are the version times a hundred, hence 261 for the last one with the lower limit.
    return within(v, 0, is_k5400(s) || firmware_number(s) > 261 ? 20 : 10);
}
bool tolerance_in_range(int v, const processor_state&) { return within(v, 0, 6); }
bool is_speaker_layout(int v, const processor_state&) { return within(v, 0, 4); }
bool preset_exists(int v, const processor_state& s) { return within(v, 0, preset_count(s) - 1); }
// The field has four hex digits and could carry 65535; "00FF" is the highest taken and "0100" is
// refused.
bool is_level_step(int v, const processor_state&) { return within(v, 0, 255); }
bool is_switch(int v, const processor_state&) { return within(v, 0, 1); }
// This and the next function only add the unused state argument that in_range calls for.
bool automation_delay_taken(int v, const processor_state&) { return automation_delay_in_range(v); }
bool non_sync_fade_taken(int v, const processor_state&) { return non_sync_fade_in_range(v); }

// The cast gives the group byte the same char value as the frame's text, also where char is
// signed.
constexpr auto out = static_cast<char>(0x8A);

// Rows are filled by position, in the order of value_command's members. Trailing members may be
// left out and keep their defaults, so a new member belongs at the end of the struct or every row
// shifts.
const value_command value_commands[] = {
    {'@', '0', &regular_state::master_gain, coding::hex4, coding::hex4, true, is_level_step},
    {'@', '2', &regular_state::master_mute, coding::digit, coding::digit},
    {'@', '3', &regular_state::headphone_position, coding::digit, coding::hex1},
    {'@', '4', &regular_state::test_mode, coding::digit, coding::hex1},
    {out, 'B', &regular_state::output_level, coding::digit, coding::digit, true, output_level_exists},
    {out, 'A', &regular_state::pec_input, coding::digit, coding::digit, true, is_projector, is_k5400},
    {out, 'C', &regular_state::sub_woofer_offset, coding::digit, coding::digit, true, sub_offset_in_range},
    {'G', std::nullopt, &regular_state::meter_display, coding::digit, coding::digit},
    {static_cast<char>(0x8B), '1', &regular_state::bchain_tolerance, coding::hex2, coding::hex2, true,
     tolerance_in_range},
    {static_cast<char>(0x8B), '3', &regular_state::internal_footprint, coding::digit, coding::digit, false, nullptr,
     nullptr, not_k7100},
    {static_cast<char>(0x8B), '5', &regular_state::hard_bypass, coding::digit, coding::digit, true, is_switch},
    {static_cast<char>(0x8D), '1', &regular_state::microphone_speaker_config, coding::digit, coding::digit, true,
     is_speaker_layout, not_k7100, not_k7100},
    {static_cast<char>(0x8E), std::nullopt, &regular_state::current_preset, coding::digit, coding::digit, true,
     preset_exists},
    {static_cast<char>(0x91), std::nullopt, &regular_state::fader_automation, coding::digit, coding::digit, true, is_switch},
    {static_cast<char>(0x92), std::nullopt, &regular_state::remote_fader_control, coding::digit, coding::digit, false},
    {static_cast<char>(0x93), std::nullopt, &regular_state::rt_60_control, coding::digit, coding::digit, false},
    {static_cast<char>(0x94), std::nullopt, &regular_state::wake_up_mode, coding::wake_up, coding::wake_up},
    {static_cast<char>(0x95), std::nullopt, &regular_state::automation_delay, coding::hex2, coding::hex2, true,
     automation_delay_taken},
    {static_cast<char>(0x97), std::nullopt, &regular_state::non_sync_fade, coding::digit, coding::digit, true,
     non_sync_fade_taken},
    {static_cast<char>(0x99), std::nullopt, &regular_state::remote_fader, coding::digit, coding::digit, true, is_switch},
};

void add_value_command(command_table& table, const value_command& c) {
    if (c.sensed) {
        // The handler captures its own copy of the row, so it does not depend on the reference
        // passed in here.
        table.add({.group = c.group, .read_write = '0', .sub = c.sub}, [c](const command_frame&, processor_state& s) {
            if (c.lacks_read && c.lacks_read(s)) return reply::nak(not_available);
            return reply::ack(report_value(s.regular.*c.value, c.reported));
        });
    }
    table.add({.group = c.group, .read_write = '1', .sub = c.sub}, [c](const command_frame& f, processor_state& s) {
        if (c.lacks_write && c.lacks_write(s)) return reply::nak(not_available);
        // Without a sub-command the value is byte 5, where the sub-command would be.
        parameters p(c.sub ? f.parameters() : std::string_view(f.body).substr(2));
        int v = read_value(p, c.written);
        // complete() is needed besides the range test because a failed hex field reads as 0, which
        // many ranges accept. A row without a range test takes any value that was read in full.
        if (!p.complete() || (c.in_range && !c.in_range(v, s))) return reply::nak(out_of_range);
        s.regular.*c.value = v;
        return reply::ack();
    });
}

// --- Master, output and channel groups -------------------------------------------

reply sense_master_lip(const command_frame&, processor_state& s) {
    // Adding 99 keeps the field free of signs: -99 goes out as "00", 0 as "63" and 99 as "C6".
    return reply::ack(hex(s.regular.lip_sync[0] + 99, 2) + hex(s.regular.lip_sync[1] + 99, 2));
}

reply set_master_lip(const command_frame& f, processor_state& s) {
    parameters p(f);
    // The two declarators are evaluated in order, so first takes the first field. Merging the
    // reads into the arguments of one call would lose that order.
    int first = p.hex(2) - 99, second = p.hex(2) - 99;
    // Two hex digits reach 255, which would be 156 here, so anything above "C6" is refused. A
    // missing field reads as -99, which is in range; only complete() catches it.
    if (!p.complete() || !within(first, -99, 99) || !within(second, -99, 99)) return reply::nak(out_of_range);
    s.regular.lip_sync = {first, second};
    return reply::ack();
}

// Projector and side, as the request carries them.
struct slit_loss_place {
    int projector, side;
    // Has to hold before the pair is used as indexes into slit_loss.
    bool valid() const { return within(projector, 0, projector_count - 1) && within(side, 0, 1); }
};

reply sense_slit_loss_eq(const command_frame& f, processor_state& s) {
    parameters p(f);
    // Braces evaluate their elements from left to right, so the projector is the first byte and
    // the side the second.
    slit_loss_place at{p.digit(), p.digit()};
    if (!p.complete() || !at.valid()) return reply::nak(out_of_range);
    // The answer repeats the two place characters as they came, followed by the value.
    return reply::ack(std::string(f.parameters()) + hex(s.regular.slit_loss[at.projector][at.side], 2));
}

reply set_slit_loss_eq(const command_frame& f, processor_state& s) {
    parameters p(f);
    slit_loss_place at{p.digit(), p.digit()};
    int value = p.hex(2);
    if (!p.complete() || !at.valid()) return reply::nak(out_of_range);
    s.regular.slit_loss[at.projector][at.side] = value;
    return reply::ack();
}

bool is_microphone(int m) { return within(m, 0, 1); }

reply sense_microphone_input(const command_frame& f, processor_state& s) {
    parameters p(f);
    int m = p.digit();
    if (!p.complete() || !is_microphone(m)) return reply::nak(out_of_range);
    // Mode and phantom are written as d characters but reported in hex: mode 12 arrives as '<' and
    // leaves as 'C'.
    return reply::ack(digit(m) + hex(s.regular.microphone_mode[m], 1) + hex(s.regular.microphone_phantom[m], 1));
}

reply set_microphone_input(const command_frame& f, processor_state& s) {
    parameters p(f);
    int m = p.digit(), mode = p.digit(), phantom = p.digit();
    // The upper limit of 15 is what the single hex digit of the read can carry; a larger mode
    // would be cut by the mask in hex().
    if (!p.complete() || !is_microphone(m) || !within(mode, 0, 15) || !within(phantom, 0, 1))
        return reply::nak(out_of_range);
    s.regular.microphone_mode[m] = mode;
    s.regular.microphone_phantom[m] = phantom;
    return reply::ack();
}

// The processor reports the projector and the test code it was last given.
reply sense_achain_self_test(const command_frame&, processor_state& s) {
    return reply::ack(digit(s.regular.achain_test[0]) + digit(s.regular.achain_test[1]));
}

reply set_achain_self_test(const command_frame& f, processor_state& s) {
    // Only the write is refused on other models; the read answers on each of them.
    if (not_k7100(s)) return reply::nak(not_available);
    parameters p(f);
    int projector = p.digit(), code = p.digit();
    if (!p.complete() || !is_projector(projector, s) || !within(code, 0, 9)) return reply::nak(out_of_range);
    s.regular.achain_test = {projector, code};
    // Runs before the acknowledgement is returned, and only with a projector and code that have
    // passed the checks.
    run_achain_self_test(s, projector, code);
    return reply::ack();
}

// Uses up its byte even when it is no channel, so the fields after it are still read from the
// right place. A missing byte gives -48 and so no channel either.
std::optional<int> channel_at(parameters& p) {
    int c = p.digit();
    if (!within(c, 0, channel_count - 1)) return std::nullopt;
    return c;
}

reply sense_channel_mute(const command_frame& f, processor_state& s) {
    parameters p(f);
    auto c = channel_at(p);
    // The channel may be dereferenced only after this test; the handlers below rely on the same
    // order.
    if (!p.complete() || !c) return reply::nak(out_of_range);
    return reply::ack(digit(*c) + digit(s.regular.channel_mute[*c]));
}

reply set_channel_mute(const command_frame& f, processor_state& s) {
    parameters p(f);
    auto c = channel_at(p);
    int mute = p.digit();
    if (!p.complete() || !c) return reply::nak(out_of_range);
    s.regular.channel_mute[*c] = mute;
    return reply::ack();
}

// The ZVR-K7100 below firmware 2.40 keeps a delay per channel, later
// processors one per preset; the index is the one or the other.
int* delay_slot(processor_state& s, int index) {
    // A K7100 at 2.30 uses channel_delay, at 2.40 preset_delay. The two arrays are separate, so a
    // value set under one scheme is not seen under the other.
    bool by_channel = is_k7100(s) && firmware_number(s) < 240;
    if (by_channel) return within(index, 0, channel_count - 1) ? &s.regular.channel_delay[index] : nullptr;
    // Null tells the caller that the index does not exist. Otherwise the pointer leads into the
    // state itself, and writing through it is the store.
    return within(index, 0, preset_count(s) - 1) ? &s.regular.preset_delay[index] : nullptr;
}

reply sense_channel_delay(const command_frame& f, processor_state& s) {
    parameters p(f);
    int index = p.digit();
    int* slot = delay_slot(s, index);
    if (!p.complete() || !slot) return reply::nak(out_of_range);
    return reply::ack(digit(index) + hex(*slot, 2));
}

reply set_channel_delay(const command_frame& f, processor_state& s) {
    parameters p(f);
    int index = p.digit(), delay = p.hex(2);
    // May be asked before complete(): a missing index is -48 and gives null, and nothing is
    // written until both tests have passed.
    int* slot = delay_slot(s, index);
    if (!p.complete() || !slot) return reply::nak(out_of_range);
    *slot = delay;
    return reply::ack();
}

reply sense_geq_switch(const command_frame& f, processor_state& s) {
    parameters p(f);
    auto c = channel_at(p);
    if (!p.complete() || !c) return reply::nak(out_of_range);
    return reply::ack(digit(*c) + hex(s.regular.geq_switch[*c], 1));
}

reply set_geq_switch(const command_frame& f, processor_state& s) {
    parameters p(f);
    auto c = channel_at(p);
    int on = p.digit();
    // Written as one d character and reported as one hex digit, so 15 is the most that survives
    // the round trip.
    if (!p.complete() || !c || !within(on, 0, 15)) return reply::nak(out_of_range);
    s.regular.geq_switch[*c] = on;
    return reply::ack();
}

// --- Monitor and oscillator ----------------------------------------------------------

// One answer serves both monitor reads: the route mask, bits 16-23 first.
reply sense_monitor(const command_frame&, processor_state& s) {
    std::uint32_t m = s.regular.monitor_routes;
    // A mask of 0x120034 is sent as "12" and "0034". Bits above 23 are cut off by the width of the
    // first field.
    return reply::ack(hex(static_cast<int>(m >> 16), 2) + hex(static_cast<int>(m & 0xFFFF), 4));
}

// Two digits set the monitor controls (bits 16-23), six hex digits the whole
// route mask.
reply set_monitor(const command_frame& f, processor_state& s) {
    parameters p(f);
    // The length alone tells the two forms apart. With exactly two bytes both digit() calls
    // succeed, so this branch needs no complete().
    if (p.size() == 2) {
        int first = p.digit(), second = p.digit();
        if (!within(first, 0, 15) || !within(second, 0, 15)) return reply::nak(out_of_range);
        // The digits become the high and low half of one byte: 1 and 2 make 0x12, moved up to
        // 0x120000.
        std::uint32_t controls = static_cast<std::uint32_t>(first << 4 | second) << 16;
        // The low 16 bits hold the remaining routes and must outlive a write that sets only the
        // controls.
        s.regular.monitor_routes = (s.regular.monitor_routes & 0xFFFF) | controls;
        return reply::ack();
    }
    // Any length other than two or six characters ends here and fails complete().
    int high = p.hex(2), low = p.hex(4);
    if (!p.complete()) return reply::nak(out_of_range);
    s.regular.monitor_routes = static_cast<std::uint32_t>(high) << 16 | static_cast<std::uint32_t>(low);
    return reply::ack();
}

reply sense_oscillator(const command_frame&, processor_state& s) {
    const regular_state& r = s.regular;
    return reply::ack(digit(r.oscillator_signal) + digit(r.oscillator_level) + digit(r.oscillator_routing));
}

reply set_oscillator(const command_frame& f, processor_state& s) {
    parameters p(f);
    int signal = p.digit(), level = p.digit(), routing = p.digit();
    // The routing stops at 8, one short of the other two.
    if (!p.complete() || !within(signal, 0, 9) || !within(level, 0, 9) || !within(routing, 0, 8))
        return reply::nak(out_of_range);
    s.regular.oscillator_signal = signal;
    s.regular.oscillator_level = level;
    s.regular.oscillator_routing = routing;
    return reply::ack();
}

// --- Set-up -----------------------------------------------------------------------

// Change-over triggers came with firmware 2.50 (the ZVR-K5400 always has them).
bool lacks_change_over(const processor_state& s) { return !is_k5400(s) && firmware_number(s) < 250; }

reply sense_change_over(const command_frame&, processor_state& s) {
    if (lacks_change_over(s)) return reply::nak(not_available);
    // In tenths of a second as well: 4.0 s is 40 and goes out as "28", 10.0 s as "64".
    return reply::ack(hex(s.regular.change_over_delay[0], 2) + hex(s.regular.change_over_delay[1], 2));
}

reply set_change_over(const command_frame& f, processor_state& s) {
    if (lacks_change_over(s)) return reply::nak(not_available);
    parameters p(f);
    int first = p.hex(2), second = p.hex(2);
    // Tenths of a second, 4.0 to 10.0.
    if (!p.complete() || !within(first, 40, 100) || !within(second, 40, 100)) return reply::nak(out_of_range);
    s.regular.change_over_delay = {first, second};
    return reply::ack();
}

// Removes blanks at both ends only; a text of nothing but blanks becomes empty.
std::string trimmed(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(start, end - start + 1));
}

reply sense_calendar(const command_frame&, processor_state& s) {
    return reply::ack(s.regular.time + " " + s.regular.date);
}

// Time in 5 characters, a blank, the date in 10.
reply set_calendar(const command_frame& f, processor_state& s) {
    // There is no sub-command, so the text starts after the group and the read/write byte. The
    // body must have at least those two, or substr() throws.
    parameters p(std::string_view(f.body).substr(2));
    std::string_view time = p.chars(5);
    int gap = p.byte();
    std::string_view date = p.chars(10);
    // The checks see the trimmed texts, the same ones that are stored, so a shorter time or date
    // may be filled up with blanks on either side.
    if (!p.complete() || gap != ' ' || !is_clock_time(trimmed(time)) || !is_clock_date(trimmed(date)))
        return reply::nak(out_of_range);
    s.regular.time = trimmed(time);
    s.regular.date = trimmed(date);
    return reply::ack();
}

// The lock is the unlock undone: commands are refused until the next unlock.
reply set_lock(const command_frame&, processor_state& s) {
    s.unlocked = false;
    return reply::ack();
}

// --- B-chain ----------------------------------------------------------------------

// A run started with "clear reference" takes its levels as the new reference.
reply start_diagnostics(const command_frame& f, processor_state& s) {
    parameters p(f);
    int start = p.digit(), clear = p.digit();
    if (!p.complete() || !within(start, 0, 1) || !within(clear, 0, 1)) return reply::nak(out_of_range);
    s.regular.diagnostics_start = start;
    s.regular.diagnostics_clear_reference = clear;
    // Called for start 0 as well as 1, after both digits have been stored.
    start_bchain_run(s, start, clear != 0);
    return reply::ack();
}

// Type 0 the reference footprint, 1 the levels the last test measured.
reply sense_footprint(const command_frame& f, processor_state& s) {
    parameters p(f);
    int type = p.digit();
    auto c = channel_at(p);
    if (!p.complete() || !within(type, 0, 1) || !c) return reply::nak(out_of_range);
    // Both arms name stored arrays, so the reference looks straight into the state. The channel is
    // known to be valid here.
    const auto& levels = type == 0 ? s.regular.reference_footprint[*c] : s.regular.actual_footprint[*c];
    return reply::ack(std::string(f.parameters()) + hex(levels[0], 2) + hex(levels[1], 2));
}

reply set_footprint(const command_frame& f, processor_state& s) {
    parameters p(f);
    auto c = channel_at(p);
    int low = p.hex(2), high = p.hex(2);
    if (!p.complete() || !c) return reply::nak(out_of_range);
    // Two hex digits never exceed 255, so the casts lose nothing. Only the reference is written;
    // the measured levels stay as they are.
    s.regular.reference_footprint[*c] = {static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(high)};
    return reply::ack();
}

// --- Passwords and performance data ------------------------------------------------

reply sense_passwords(const command_frame&, processor_state& s) {
    return reply::ack(s.regular.passwords[0] + s.regular.passwords[1]);
}

reply set_passwords(const command_frame& f, processor_state& s) {
    parameters p(std::string_view(f.body).substr(2));
    std::string_view first = p.chars(4), second = p.chars(4);
    if (!p.complete()) return reply::nak(out_of_range);
    // The views point into the frame, so the passwords are copied into strings of their own. Any
    // four characters are taken, blanks included.
    s.regular.passwords = {std::string(first), std::string(second)};
    return reply::ack();
}

// The caller must keep from + count within error_values; there is no check here. Each value takes
// four digits, the low 16 bits.
std::string hex_values(const regular_state& r, int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += hex(r.error_values[i], 4);
    return text;
}

// Reel, feet, frames, the three flags, the eight error values.
reply sense_linear_error_data(const command_frame&, processor_state& s) {
    const regular_state& r = s.regular;
    // With the three flags and eight values the answer is 8 + 3 + 32 = 43 characters.
    std::string data = decimal(r.reel, 2) + decimal(r.feet, 4) + decimal(r.frames, 2);
    for (int flag : r.dcm_flags) data += digit(flag);
    return reply::ack(data + hex_values(r, 0, 8));
}

// The S-track group, the P-track group, the S and P flags, reel, feet and
// frames; then six reserved characters that make the 56 bytes the PC waits for.
// A running film moves on at each read.
reply sense_extended_error_data(const command_frame&, processor_state& s) {
    // Comes before anything is read, so the answer shows the film after its move. The linear read
    // above does not move the film.
    advance_film(s);
    const regular_state& r = s.regular;
    // The order is the reverse of the linear answer: values 4 to 7 come before 0 to 3, and flag 1
    // before flag 0. This makes 32 + 2 + 8 = 42 characters before the reserved ones.
    std::string data = hex_values(r, 4, 4) + hex_values(r, 0, 4) + digit(r.dcm_flags[1]) + digit(r.dcm_flags[0]) +
                       decimal(r.reel, 2) + decimal(r.feet, 4) + decimal(r.frames, 2);
    return reply::ack(data + "000000");
}

void add(command_table& table, char group, char read_write, std::optional<char> sub, command_handler handler) {
    table.add({.group = group, .read_write = read_write, .sub = sub}, std::move(handler));
}

}  // namespace

void add_regular_commands(command_table& table) {
    // Each row gives a write handler and, unless sensed is false, a read handler. The lines below
    // add the commands that carry several values, an index or a layout of their own.
    for (const value_command& c : value_commands) add_value_command(table, c);

    add(table, '@', '0', '1', sense_master_lip);
    add(table, '@', '1', '1', set_master_lip);
    add(table, out, '0', '2', sense_slit_loss_eq);
    add(table, out, '1', '2', set_slit_loss_eq);
    add(table, out, '0', '9', sense_microphone_input);
    add(table, out, '1', '9', set_microphone_input);
    add(table, out, '0', '6', sense_achain_self_test);
    add(table, out, '1', '6', set_achain_self_test);
    add(table, 'A', '0', '2', sense_channel_mute);
    add(table, 'A', '1', '2', set_channel_mute);
    add(table, 'A', '0', '1', sense_channel_delay);
    add(table, 'A', '1', '1', set_channel_delay);
    add(table, 'C', '0', '1', sense_geq_switch);
    add(table, 'C', '1', '1', set_geq_switch);
    add(table, 'D', '0', '0', sense_monitor);
    add(table, 'D', '1', '0', set_monitor);
    add(table, 'F', '0', '0', sense_oscillator);
    add(table, 'F', '1', '0', set_oscillator);
    add(table, '#', '0', 'h', sense_change_over);
    add(table, '#', '1', 'h', set_change_over);
    add(table, '$', '0', std::nullopt, sense_calendar);
    add(table, '$', '1', std::nullopt, set_calendar);
    // Has no read counterpart, and neither does starting the diagnostics below.
    add(table, '!', '1', std::nullopt, set_lock);
    const auto bchain = static_cast<char>(0x8B);
    add(table, bchain, '1', '2', start_diagnostics);
    add(table, bchain, '0', '4', sense_footprint);
    add(table, bchain, '1', '4', set_footprint);
    const auto passwords = static_cast<char>(0x98);
    add(table, passwords, '0', std::nullopt, sense_passwords);
    add(table, passwords, '1', std::nullopt, set_passwords);
    // The two error data commands can only be read; their values are not set through this table.
    add(table, 'p', '0', std::nullopt, sense_linear_error_data);
    add(table, 'x', '0', '4', sense_extended_error_data);
}

}  // namespace sim
