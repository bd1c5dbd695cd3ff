// zvrsim's options, one table for parsing and for the help text.
#include "sim/command_line.h"

#include <charconv>
#include <optional>

#include "sim/commands/film_run.h"

namespace sim {
namespace {

using value = std::optional<std::string_view>;
// Applies an option's value; the error text, or empty.
using setter = std::string (*)(zvrsim_config&, value);

// Tells parse_command_line how to find the value. An optional value is taken only from the = form,
// so in "--silence 3" the 3 is read as the next argument and refused as unexpected.
enum class needs { nothing, value, optional_value };

// One row serves both parsing and help. For a row with needs::value, the parser calls apply only
// with a value present, which is why those setters dereference it without a check;
// needs::optional_value gives no such promise.
struct option_def {
    std::string_view name;
    needs takes;
    std::string_view value_help;
    std::string_view help;
    setter apply;
};

// Upper limit of the options that take milliseconds. Several error texts spell out 60000, so they
// have to change along with it.
constexpr win::DWORD max_ms = 60000;

// Accepts plain decimal digits that fill the whole text and lie within low..high, both included.
// Empty text, a sign, a blank, "12x" or a number too big for unsigned gives nullopt.
std::optional<unsigned> number(std::string_view text, unsigned low, unsigned high) {
    unsigned n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return std::nullopt;
    return n;
}

// Splits at each colon and keeps empty fields: "5::2" gives "5", "" and "2". Even empty text
// yields one field, so callers may read parts[0] unchecked. The views point into the argument's
// characters and own nothing.
std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        auto colon = text.find(':');
        // Without a colon the count is npos and substr takes all that is left, so the last field
        // is stored before the return.
        out.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos) return out;
        text.remove_prefix(colon + 1);
    }
}

std::string bad(std::string_view what, std::string_view text) {
    return "'" + std::string(text) + "' is not " + std::string(what);
}

// The fault's own fields, then an optional frame count: absent means for ever.
std::string add_fault(zvrsim_config& c, fault f, std::vector<std::string_view> parts, std::size_t own) {
    // own is the number of fields the fault itself uses, and one more may follow. For a split with
    // own = 2, "4:200:3" has 3 as its frame count, and a fourth field is an error.
    if (parts.size() > own + 1) return "too many fields";
    if (parts.size() == own + 1) {
        auto frames = number(parts[own], 1, 1000000);
        if (!frames) return bad("a frame count", parts[own]);
        // When the count is absent this is skipped and frames keeps the default of the fault type.
        f.frames = *frames;
    }
    // Faults add up in command-line order, and a repeated option adds another one. The noise seed
    // is not set here; the parser fills it in once all options are read.
    c.faults.push_back(std::move(f));
    return {};
}

// Options with no fields of their own take the count as an optional value.
std::string counted_fault(zvrsim_config& c, fault::kind kind, value v) {
    // The value is not split at colons: it becomes the single field behind zero own fields, so
    // "2:3" fails as a frame count.
    std::vector<std::string_view> parts;
    if (v) parts.push_back(*v);
    return add_fault(c, fault{.what = kind}, parts, 0);
}

// Shared by nak and nak-start, which differ only in start_only. With "5:3" the code is the
// character '5' and the fault lasts 3 frames. A colon cannot be the code, since it separates the
// fields and leaves the first one empty.
std::string nak_fault(zvrsim_config& c, value v, bool start_only) {
    auto parts = fields(*v);
    if (parts[0].size() != 1 || parts[0][0] < 0x21 || parts[0][0] > 0x7E) return bad("one printable character", parts[0]);
    return add_fault(c, fault{.what = fault::kind::nak, .start_messages_only = start_only, .code = parts[0][0]}, parts, 1);
}

// Two digits make one byte, so "414243" gives 0x41, 0x42, 0x43. Empty text, an odd number of
// digits, a pair that parse_hex2 refuses, or more than max_frame bytes gives nullopt.
std::optional<bytes> hex_bytes(std::string_view text) {
    if (text.empty() || text.size() % 2 || text.size() > 2 * max_frame) return std::nullopt;
    bytes out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto b = parse_hex2(static_cast<BYTE>(text[i]), static_cast<BYTE>(text[i + 1]));
        if (!b) return std::nullopt;
        out.push_back(*b);
    }
    return out;
}

// Accepts "C", "A", or "E" followed by a single decimal digit.
bool is_block_answer(std::string_view a) {
    return a == "C" || a == "A" || (a.size() == 2 && a[0] == 'E' && a[1] >= '0' && a[1] <= '9');
}

// ANSWER:BLOCK[:TIMES] or, for every K-th block, ANSWER:K[:TIMES].
std::string block_answer(zvrsim_config& c, value v, bool every) {
    // With every false, "E2:5:3" stores answer E2, block 5 and 3 times; with every true the 5 goes
    // into the interval instead.
    auto parts = fields(*v);
    if (parts.size() < 2 || parts.size() > 3 || !is_block_answer(parts[0])) return bad("ANSWER:BLOCK[:TIMES]", *v);
    // Block 0 is allowed because it stands for any block, while an interval has to be at least 1.
    auto block = number(parts[1], every ? 1 : 0, 0xFFFF);
    // A missing count becomes 1, unlike the frame faults, which last for ever without one. An
    // empty optional here therefore means only that the third field was bad.
    auto times = parts.size() == 3 ? number(parts[2], 1, 1000000) : std::optional<unsigned>(1);
    if (!block || !times) return bad("ANSWER:BLOCK[:TIMES]", *v);
    block_answer_fault f{.answer = std::string(parts[0]), .times = *times};
    (every ? f.every : f.block) = *block;
    // These go to the upload state's own list, not to c.faults, so the seeding at the end of
    // parsing does not touch them.
    c.state.upload.faults.push_back(f);
    return {};
}

// Row order is the order of the help text, and a name must appear once because the lookup stops at
// the first match. The lambdas capture nothing, which lets them convert to the plain function
// pointer in setter.
const option_def options[] = {
    {"model", needs::value, "4200|7100|5400", "the model it answers the start message with (7100)",
     [](zvrsim_config& c, value v) -> std::string {
         auto m = model_from_number(*v);
         if (!m) return bad("4200, 7100 or 5400", *v);
         c.state.model = *m;
         return {};
     }},
    {"serial", needs::value, "NNNNN", "its serial number, five digits (12345)",
     [](zvrsim_config& c, value v) -> std::string {
         // Checked as text and not through number(), so leading zeros count as digits and are
         // kept: "00042" is accepted as it stands.
         if (v->size() != 5 || v->find_first_not_of("0123456789") != std::string_view::npos)
             return bad("five digits", *v);
         c.state.serial = *v;
         return {};
     }},
    {"firmware", needs::value, "TEXT", "its firmware version times 100 (297)",
     [](zvrsim_config& c, value v) -> std::string {
         if (v->empty()) return bad("a version text", *v);
         c.state.firmware = *v;
         return {};
     }},
    {"headphone-selector", needs::value, "0..5",
     "the front panel's headphone selector (0); at 5, PC Test Mode, the processor is in test mode",
     [](zvrsim_config& c, value v) -> std::string {
         auto position = number(*v, 0, 5);
         if (!position) return bad("a position of 0 to 5", *v);
         c.state.regular.headphone_position = static_cast<int>(*position);
         // The flag is inverted: 0 means test mode is on. Position 5 stores 0, and positions 0 to
         // 4 store 1.
         c.state.regular.test_mode = *position == 5 ? 0 : 1;
         return {};
     }},
    {"firmware-after", needs::value, "TEXT", "the firmware it reports after a whole upload's re-boot",
     [](zvrsim_config& c, value v) -> std::string {
         if (v->empty()) return bad("a version text", *v);
         c.state.upload.firmware_after = std::string(*v);
         return {};
     }},
    {"tone", needs::value, "C:HZ:PEAK", "the PEC test tone on channel C, 0 left or 1 right (1000 Hz, peak 40)",
     [](zvrsim_config& c, value v) -> std::string {
         auto parts = fields(*v);
         if (parts.size() != 3) return bad("channel:frequency:peak", *v);
         auto channel = number(parts[0], 0, 1);
         auto hz = number(parts[1], 1, 20000);
         auto peak = number(parts[2], 0, 127);
         // All three fields are checked before any is stored. The range 0..1 also keeps the
         // channel a valid index: "1:440:100" sets signal[1] to 440 Hz with peak 100.
         if (!channel || !hz || !peak) return bad("channel 0..1, 1..20000 Hz and a peak of 0..127", *v);
         c.state.instrument.signal[*channel].frequency_hz = *hz;
         c.state.instrument.signal[*channel].peak = static_cast<int>(*peak);
         return {};
     }},
    {"pec-out-of-service", needs::value, "P", "the PEC of projector P (0 or 1) is out of service",
     [](zvrsim_config& c, value v) -> std::string {
         auto projector = number(*v, 0, 1);
         if (!projector) return bad("0 or 1", *v);
         // Clears one projector only; giving the option twice, with 0 and with 1, takes both out
         // of service.
         c.state.instrument.pec_in_service[*projector] = false;
         return {};
     }},
    {"reboot", needs::value, "MS", "milliseconds it is silent re-booting after an upload (10000)",
     [](zvrsim_config& c, value v) -> std::string {
         auto ms = number(*v, 0, max_ms);
         if (!ms) return bad("a time of 0 to 60000 ms", *v);
         c.state.upload.reboot_ms = *ms;
         return {};
     }},
    {"block-answer", needs::value, "E1..E5|C|A:B[:N]", "answer firmware block B (0: any) so, N times",
     [](zvrsim_config& c, value v) { return block_answer(c, v, false); }},
    {"block-answer-every", needs::value, "E1..E5|C|A:K[:N]", "answer every K-th firmware block so, N times",
     [](zvrsim_config& c, value v) { return block_answer(c, v, true); }},
    {"latency", needs::value, "MS", "milliseconds before an answer starts (20)",
     [](zvrsim_config& c, value v) -> std::string {
         auto ms = number(*v, 0, max_ms);
         if (!ms) return bad("a time of 0 to 60000 ms", *v);
         c.options.latency_ms = *ms;
         return {};
     }},
    {"no-pace", needs::nothing, "", "send answers at once, not at 19200 baud",
     [](zvrsim_config& c, value) -> std::string {
         c.options.paced = false;
         return {};
     }},
    {"unlocked", needs::nothing, "", "serve commands without the unlock frame",
     [](zvrsim_config& c, value) -> std::string {
         c.state.unlocked = true;
         return {};
     }},
    {"film-running", needs::nothing, "", "a film runs: its footage and DCMs move at each error-data read",
     [](zvrsim_config& c, value) -> std::string {
         // Acts on the state during parsing: the film is marked running and the position set to
         // reel 1, 0 feet, 0 frames.
         start_film(c.state);
         return {};
     }},
    {"link", needs::value, "PATH", "also make PATH a symbolic link to the device",
     [](zvrsim_config& c, value v) -> std::string {
         if (v->empty()) return bad("a path", *v);
         c.link = *v;
         return {};
     }},
    {"silence", needs::optional_value, "N", "answer nothing (to the next N frames)",
     [](zvrsim_config& c, value v) { return counted_fault(c, fault::kind::silence, v); }},
    {"bad-check", needs::optional_value, "N", "answer with wrong check digits (to the next N frames)",
     [](zvrsim_config& c, value v) { return counted_fault(c, fault::kind::bad_check, v); }},
    {"nak", needs::value, "C[:N]", "refuse with NAK code C (the next N frames)",
     [](zvrsim_config& c, value v) { return nak_fault(c, v, false); }},
    {"split", needs::value, "K:D[:N]", "send K bytes of an answer, the rest D ms later",
     [](zvrsim_config& c, value v) -> std::string {
         auto parts = fields(*v);
         auto k = number(parts[0], 0, max_frame);
         // The size test keeps parts[1] from being read when there is no colon; the missing delay
         // then falls into the same error as a bad one.
         auto d = parts.size() > 1 ? number(parts[1], 0, max_ms) : std::nullopt;
         if (!k || !d) return bad("K:D (bytes, then ms)", *v);
         return add_fault(c, fault{.what = fault::kind::split, .split_at = *k, .delay_ms = *d}, parts, 2);
     }},
    {"slow", needs::value, "D[:N]", "D ms between the bytes of an answer",
     [](zvrsim_config& c, value v) -> std::string {
         auto parts = fields(*v);
         auto d = number(parts[0], 1, max_ms);
         // Zero is refused here, though the delay of split may be 0.
         if (!d) return bad("a time of 1 to 60000 ms", parts[0]);
         return add_fault(c, fault{.what = fault::kind::slow, .delay_ms = *d}, parts, 1);
     }},
    {"noise", needs::value, "HEX[:N]", "send these bytes (hex, 414243) before an answer",
     [](zvrsim_config& c, value v) -> std::string {
         auto parts = fields(*v);
         auto noise = hex_bytes(parts[0]);
         if (!noise) return bad("hex bytes", parts[0]);
         return add_fault(c, fault{.what = fault::kind::noise, .noise = *noise}, parts, 1);
     }},
    {"random-noise", needs::value, "COUNT[:N]", "send COUNT random bytes before an answer",
     [](zvrsim_config& c, value v) -> std::string {
         auto parts = fields(*v);
         auto count = number(parts[0], 1, max_frame);
         // The text names 255 while the check uses max_frame, so the two have to be kept in step.
         if (!count) return bad("a byte count of 1 to 255", parts[0]);
         // Same kind of fault as noise, but it carries a count in place of given bytes.
         return add_fault(c, fault{.what = fault::kind::noise, .random_count = *count}, parts, 1);
     }},
    {"seed", needs::value, "S", "seed of the random noise (1)",
     [](zvrsim_config& c, value v) -> std::string {
         auto seed = number(*v, 0, 0xFFFFFFFFu);
         if (!seed) return bad("a number", *v);
         // Only remembered here, so --seed works before or after the noise options it is meant
         // for.
         c.noise_seed = *seed;
         return {};
     }},
    {"drop-after", needs::value, "N", "go dead after serving N frames",
     [](zvrsim_config& c, value v) -> std::string {
         auto n = number(*v, 0, 1000000);
         if (!n) return bad("a frame count", *v);
         // N counts the frames served before the fault sets in, not how long it lasts, so it does
         // not pass through add_fault.
         c.faults.push_back(fault::drop_after(*n));
         return {};
     }},
    {"silent-start", needs::value, "N", "answer nothing to the first N start messages (wrong parity)",
     [](zvrsim_config& c, value v) -> std::string {
         auto n = number(*v, 1, 1000000);
         if (!n) return bad("a count", *v);
         // The count is required here, so this silence always ends, and it is limited to start
         // messages; plain silence may go without a count.
         c.faults.push_back({.what = fault::kind::silence, .frames = *n, .start_messages_only = true});
         return {};
     }},
    {"nak-start", needs::value, "C[:N]", "refuse start messages with NAK code C (wrong parity)",
     [](zvrsim_config& c, value v) { return nak_fault(c, v, true); }},
    {"verbose", needs::nothing, "", "log frames and answers to stderr",
     [](zvrsim_config& c, value) -> std::string {
         c.verbose = true;
         return {};
     }},
    {"help", needs::nothing, "", "show this text",
     [](zvrsim_config& c, value) -> std::string {
         c.help = true;
         return {};
     }},
};

// Matches the full name exactly, with no abbreviations; null when no row has it.
const option_def* find_option(std::string_view name) {
    for (const option_def& o : options)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

// --name VALUE or --name=VALUE; an optional value only as --name=VALUE.
command_line_result parse_command_line(std::span<const std::string_view> args) {
    // Setters write straight into this result, so a later option overrides an earlier one for the
    // same field. Every error return hands back a fresh default config instead of the half-filled
    // one.
    command_line_result result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with("--")) return {{}, "unexpected argument '" + std::string(arg) + "'"};
        std::string_view name = arg.substr(2);
        value v;
        if (auto eq = name.find('='); eq != std::string_view::npos) {
            // The value must be cut out before name is shortened. Only the first = divides, so
            // "--link=a=b" gives the value "a=b", and "--link=" gives an empty value that still
            // counts as present.
            v = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const option_def* o = find_option(name);
        std::string option = "--" + std::string(name);
        if (!o) return {{}, "unknown option " + option};
        if (o->takes == needs::nothing && v) return {{}, option + " takes no value"};
        if (o->takes == needs::value && !v) {
            if (i + 1 >= args.size()) return {{}, option + " needs a value"};
            // Takes the next argument whatever it looks like, even one starting with "--", and
            // steps i past it so that it is not parsed as an option.
            v = args[++i];
        }
        if (std::string error = o->apply(result.config, v); !error.empty()) return {{}, option + ": " + error};
    }
    // Runs after the loop so that the last --seed reaches every fault in the list, wherever it
    // stood on the line.
    for (fault& f : result.config.faults) f.seed = result.config.noise_seed;
    return result;
}

std::string usage() {
    std::string text =
        "usage: zvrsim [options]\n"
        "Plays a ZVR processor on a new pseudo-terminal and prints the terminal's path.\n"
        "A fault hits every frame unless a frame count N is given.\n\n";
    for (const option_def& o : options) {
        std::string left = "  --" + std::string(o.name);
        if (o.takes == needs::value) left += " " + std::string(o.value_help);
        if (o.takes == needs::optional_value) left += "[=" + std::string(o.value_help) + "]";
        // Pads to column 28, but leaves at least two blanks after a long entry: "
        // --headphone-selector 0..5" is 27 characters, so its help starts at 29 and sticks out a
        // little.
        left.resize(std::max<std::size_t>(left.size() + 2, 28), ' ');
        text += left + std::string(o.help) + "\n";
    }
    return text;
}

}  // namespace sim
