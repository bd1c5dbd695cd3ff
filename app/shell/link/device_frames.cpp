// The main program's own processor frames: how each is laid out on the line,
// the exchange through CMD_PROCESS in the main dialog's connection context,
// and the decoding of the answers into the live records.
//
// Every field of a frame has a fixed width, and the frame's length field
// counts on it: a value that does not fit its field is clamped to the
// field's range (below 0 to 0, above to the largest value it holds), so a
// bad record word can never lengthen a frame or spill into the next field.
// Answers are read as strictly: each field must be whole and of hex digits
// and lie before the check digits, or the answer is not used.
#include "app/shell/link/device_frames.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/resources/resources.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "devlink/devlink.h"
#include "devlink/frame/answer_view.h"
#include "devlink/frame/frame_builder.h"

word g_bchain_test_running = 0;

namespace {

constexpr word result_read = 2;
constexpr word result_accepted = 3;
constexpr word result_failed = -1;

// ---- Fields ----------------------------------------------------------------------

int largest_in(int hex_digits) { return (1 << (4 * hex_digits)) - 1; }

// value in exactly `width` hex digits, clamped to what they hold.
void append_hex(std::string& out, int value, int width, bool lower_case = false) {
    const char* digits = lower_case ? "0123456789abcdef" : "0123456789ABCDEF";
    unsigned v = static_cast<unsigned>(std::clamp(value, 0, largest_in(width)));
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) out += digits[(v >> shift) & 0xF];
}

// A one-digit field: '0' plus the value, clamped to 0..9.
char digit(int value) { return static_cast<char>('0' + std::clamp(value, 0, 9)); }

// Consecutive hex fields (either case) of the given widths; none when one is
// not all hex digits.
template <std::size_t n>
std::optional<std::array<unsigned, n>> hex_fields(std::string_view text, const std::array<int, n>& widths) {
    std::array<unsigned, n> values{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t width = static_cast<std::size_t>(widths[i]);
        if (at + width > text.size()) return std::nullopt;
        std::optional<int> value = devlink::hex_value(text.substr(at, width));
        if (!value) return std::nullopt;
        values[i] = static_cast<unsigned>(*value);
        at += width;
    }
    return values;
}

template <std::size_t n>
std::size_t total_width(const std::array<int, n>& widths) {
    std::size_t total = 0;
    for (int w : widths) total += static_cast<std::size_t>(w);
    return total;
}

// A word as a 16-bit field carries it: four hex digits read back as a signed word.
word as_word(unsigned value) { return static_cast<word>(static_cast<std::uint16_t>(value)); }

// ---- Frames and the exchange -------------------------------------------------------

// Lays out the frame of the body (group, read/write, sub-command,
// parameters) in `area`, followed by a NUL. The length of the frame.
std::size_t lay_out_frame(std::span<char> area, std::string_view body) {
    std::string frame = devlink::framed(body);
    std::copy(frame.begin(), frame.end(), area.begin());
    area[frame.size()] = '\0';
    return frame.size();
}

// Sends the frame of `body` from `area` with CMD_PROCESS in the main dialog's
// connection context; the answer lands in the command buffer.
word exchange(std::string_view body, std::span<char> area) {
    std::size_t length = lay_out_frame(area, body);
    command_buffer_record& buffer = *g_command_buffer;
    return CMD_PROCESS(g_port->port_id, &g_port->settings, g_dialog_windows[0], eq_id::status_line,
                       &g_connection_status, &g_connection_lost, area.data(), static_cast<std::int16_t>(length + 1),
                       buffer.answer.data(), &buffer.answer_length);
}

// Frames other than the status read are built in the command buffer.
word exchange(std::string_view body) { return exchange(body, g_command_buffer->frame); }

// The answer CMD_PROCESS left in the command buffer.
class answer_frame {
public:
    answer_frame()
        : view_(g_command_buffer->answer.data(), std::min<int>(g_command_buffer->answer_length,
                                                                static_cast<int>(g_command_buffer->answer.size()))) {}

    // An ACK that echoes `echo` from byte 3.
    bool acknowledges(std::string_view echo) const { return view_.starts_with(devlink::ack) && view_.echoes(echo); }
    // A NAK's refusal code; 0 for any other answer.
    char refusal() const { return view_.refusal().value_or('\0'); }
    // `count` bytes from `at`, when they lie before the check digits.
    std::optional<std::string_view> data(std::size_t at, std::size_t count) const {
        return view_.field(static_cast<int>(at), static_cast<int>(count));
    }
    template <std::size_t n>
    std::optional<std::array<unsigned, n>> hex_data(std::size_t at, const std::array<int, n>& widths) const {
        std::optional<std::string_view> text = data(at, total_width(widths));
        if (!text) return std::nullopt;
        return hex_fields(*text, widths);
    }

private:
    devlink::answer_view view_;
};

struct refusal_result {
    char code;
    word result;
};

// The result a refusal maps to, or -1 for any other answer.
word refused(const answer_frame& answer, std::span<const refusal_result> table) {
    for (const refusal_result& r : table) {
        if (answer.refusal() == r.code) return r.result;
    }
    return result_failed;
}

// ---- Status read ---------------------------------------------------------------------

constexpr std::array<int, 7> status_widths{2, 2, 2, 2, 2, 2, 2};  // b0 .. b6
constexpr std::size_t status_data_at = 5;  // the status group has no sub-command

// The film state of the flags byte: the highest of bits 0..3 that is set;
// none leaves the state as it was.
void store_film_state(unsigned flags) {
    for (int bit = 0; bit < 4; ++bit) {
        if (flags & (1u << bit)) g_system_info->film_state = static_cast<word>(bit);
    }
}

void store_status(const std::array<unsigned, 7>& b) {
    store_film_state(b[6]);
    g_remote_fader_control = static_cast<word>(b[6] & 0x10);
    g_fader_automation_enabled = 1;
    g_bchain_test_running = static_cast<word>(b[5] & 1);
    g_status_flag_word = static_cast<word>(b[5] & 2);
    for (std::size_t i = 0; i < 5; ++i) g_system_info->status[i] = static_cast<std::uint8_t>(b[4 - i]);
}

// ---- Film user data ----------------------------------------------------------------

constexpr std::size_t film_data_at = 14;  // bytes 6 to 13 are not used
// Title, version, date, recorder serial number and comments, back to back.
constexpr std::size_t film_data_size = 64 + 16 + 8 + 8 + 22;
static_assert(film_data_size + film_text_count ==
              sizeof(system_info_record::film_title) + sizeof(system_info_record::film_version) +
                  sizeof(system_info_record::film_date) + sizeof(system_info_record::film_recorder_serial) +
                  sizeof(system_info_record::film_comments));

template <std::size_t n>
void copy_film_text(text<n>& field, std::string_view& data) {
    std::copy_n(data.begin(), n - 1, field.begin());
    field[n - 1] = '\0';
    data.remove_prefix(n - 1);
}

// ---- Input calibration -------------------------------------------------------------

constexpr word kind_aux_2 = 1;
constexpr word kind_pec_1 = 2;
constexpr word kind_pec_2 = 3;
constexpr word kind_non_sync = 4;
constexpr word kind_microphone_1 = 5;
constexpr word kind_microphone_2 = 6;
constexpr word aux_sub_indexes = 12;
constexpr word pec_sub_indexes = 2;  // Lt, Rt
constexpr int microphone_gain_offset = 60;
constexpr std::size_t calibration_data_at = 8;

bool is_aux(word kind) { return kind >= 0 && kind <= kind_aux_2; }
bool is_pec(word kind) { return kind == kind_pec_1 || kind == kind_pec_2; }
bool is_microphone(word kind) { return kind == kind_microphone_1 || kind == kind_microphone_2; }
bool is_known_kind(word kind) { return kind >= 0 && kind <= kind_microphone_2; }

// Kind and sub-index travel as one digit each; the sub-index must also name
// one of the kind's words where the kind has several.
bool is_sendable_selection(word kind, word sub) {
    if (kind < 0 || kind > 9 || sub < 0) return false;
    if (is_aux(kind)) return sub < aux_sub_indexes;
    if (is_pec(kind)) return sub < pec_sub_indexes;
    return sub <= 9;
}

// '0' plus each, as the processor reads them: AUX sub-indexes 10 and 11 go as ':' and ';'.
std::string selection_digits(const input_calibration_record& c) {
    return {static_cast<char>('0' + c.kind), static_cast<char>('0' + c.sub_index)};
}

// The firmware number the calibration frames go by: the system information's
// firmware text read as a number, or the program's own when it holds none.
int firmware_from_text() {
    std::string firmware(text_view(g_system_info->firmware));
    char* end = nullptr;
    long number = std::strtol(firmware.c_str(), &end, 10);
    return end == firmware.c_str() ? g_firmware_number : static_cast<int>(number);
}

int pec_gain_offset() { return firmware_from_text() >= 230 ? 150 : 50; }

// The record word a calibration kind sends and reads, and how it travels:
// four hex digits with an offset (bytes 8 to 11) or one digit (byte 12).
struct calibration_value {
    word* value;
    bool four_digits;
    int offset;
};

// None for a kind that names no value.
std::optional<calibration_value> selected_calibration(input_calibration_record& c) {
    if (is_aux(c.kind)) return calibration_value{&c.aux[c.kind][c.sub_index], false, 0};
    if (is_pec(c.kind)) return calibration_value{&c.pec[c.kind - kind_pec_1].gain[c.sub_index], true, pec_gain_offset()};
    if (c.kind == kind_non_sync) return calibration_value{&c.non_sync, false, 0};
    if (is_microphone(c.kind)) {
        microphone_calibration_block& m = c.microphone[c.kind - kind_microphone_1];
        if (m.mode == 0) return calibration_value{&m.gain, true, microphone_gain_offset};
        return calibration_value{&m.line_index, false, 0};
    }
    return std::nullopt;
}

std::string calibration_data(input_calibration_record& c) {
    std::string data = "00000";
    std::optional<calibration_value> v = selected_calibration(c);
    if (!v) return data;
    if (!v->four_digits) {
        data[4] = digit(*v->value);
        return data;
    }
    data.clear();
    append_hex(data, *v->value + v->offset, 4, true);
    return data + '0';
}

// Reads the value from the answer's data field into its record word.
bool store_calibration(const answer_frame& answer, const calibration_value& v) {
    if (v.four_digits) {
        auto gain = answer.hex_data(calibration_data_at, std::array<int, 1>{4});
        if (!gain) return false;
        *v.value = as_word((*gain)[0] - static_cast<unsigned>(v.offset));
        return true;
    }
    auto setting = answer.hex_data(calibration_data_at + 4, std::array<int, 1>{1});
    if (!setting) return false;
    *v.value = static_cast<word>((*setting)[0]);
    return true;
}

// ---- A-chain tolerances and results -------------------------------------------------

constexpr std::array<int, 9> tolerance_widths{2, 2, 2, 2, 2, 2, 1, 2, 2};
constexpr std::array<int, 9> result_widths{4, 4, 4, 4, 4, 2, 1, 4, 4};
constexpr std::size_t tolerances_at = 7;
constexpr std::size_t results_at = 8;

// The PEC block of the projector the calibration kind names; none for a kind
// that is not a PEC input.
pec_calibration_block* selected_projector() {
    input_calibration_record& c = *g_input_calibration;
    return is_pec(c.kind) ? &c.pec[c.kind - kind_pec_1] : nullptr;
}

char projector_digit() { return static_cast<char>('0' + (g_input_calibration->kind - kind_pec_1)); }

template <std::size_t n>
void store_words(std::array<word, n>& words, const std::array<unsigned, n>& values) {
    std::transform(values.begin(), values.end(), words.begin(), as_word);
}

}  // namespace

word sense_system_status() {
    std::array<char, 8> frame{};
    word result = exchange("P0", frame);
    if (result != result_read) return result;
    answer_frame answer;
    auto b = answer.acknowledges("P0") ? answer.hex_data(status_data_at, status_widths) : std::nullopt;
    if (!b) {
        g_system_info->status[0] = 0;
        g_system_info->status[1] = 0;
        return result_failed;
    }
    store_status(*b);
    return result_read;
}

word sense_film_user_data() {
    if (g_system_info->film_state == 0) return result_read;
    constexpr std::string_view command = "\x60" "00";
    word result = exchange(command);
    if (result != result_read) return result;
    answer_frame answer;
    auto data = answer.acknowledges(command) ? answer.data(film_data_at, film_data_size) : std::nullopt;
    if (!data) return result_failed;
    system_info_record& info = *g_system_info;
    copy_film_text(info.film_title, *data);
    copy_film_text(info.film_version, *data);
    copy_film_text(info.film_date, *data);
    copy_film_text(info.film_recorder_serial, *data);
    copy_film_text(info.film_comments, *data);
    return result_read;
}

word set_input_calibration() {
    input_calibration_record& c = *g_input_calibration;
    if (!is_sendable_selection(c.kind, c.sub_index)) return result_failed;
    constexpr std::string_view command = "\x8A" "11";
    word result = exchange(std::string(command) + selection_digits(c) + calibration_data(c));
    if (result != result_read) return result;
    return answer_frame().acknowledges(command) ? result_accepted : result_failed;
}

word sense_input_calibration() {
    input_calibration_record& c = *g_input_calibration;
    if (!is_known_kind(c.kind) || !is_sendable_selection(c.kind, c.sub_index)) return result_failed;
    std::string command = "\x8A" "01" + selection_digits(c);
    word result = exchange(command);
    if (result != result_read) return result;
    answer_frame answer;
    std::optional<calibration_value> v = selected_calibration(c);
    if (!answer.acknowledges(command) || !store_calibration(answer, *v)) return result_failed;
    return result_accepted;
}

word set_achain_tolerances() {
    pec_calibration_block* pec = selected_projector();
    if (!pec) return result_failed;
    std::string body = "\x8A" "15";
    body += projector_digit();
    for (std::size_t i = 0; i < tolerance_widths.size(); ++i) append_hex(body, pec->tolerance[i], tolerance_widths[i]);
    word result = exchange(body);
    if (result != result_read) return result;
    answer_frame answer;
    if (answer.acknowledges("\x8A" "15")) return result_accepted;
    static constexpr refusal_result refusals[] = {{'1', 7}, {'5', 17}, {'6', 21}};
    return refused(answer, refusals);
}

word sense_achain_tolerances() {
    pec_calibration_block* pec = selected_projector();
    if (!pec) return result_failed;
    constexpr std::string_view command = "\x8A" "05";
    word result = exchange(std::string(command) + projector_digit());
    if (result != result_read) return result;
    answer_frame answer;
    auto values = answer.acknowledges(command) ? answer.hex_data(tolerances_at, tolerance_widths) : std::nullopt;
    if (!values) return result_failed;
    store_words(pec->tolerance, *values);
    return result_read;
}

word sense_achain_results(word test) {
    pec_calibration_block* pec = selected_projector();
    if (!pec || test < 0 || test > 9) return result_failed;
    constexpr std::string_view command = "\x8A" "08";
    word result = exchange(std::string(command) + digit(test) + projector_digit());
    if (result != result_read) return result;
    answer_frame answer;
    if (!answer.acknowledges(command)) {
        static constexpr refusal_result refusals[] = {{'5', 17}, {'6', 21}};
        return refused(answer, refusals);
    }
    auto values = answer.hex_data(results_at, result_widths);
    if (!values) return result_failed;
    store_words(pec->result, *values);
    return result_accepted;
}
