// The regular device commands: the table with one row for each command, and
// the exports, each a thin wrapper that calls the common path with its row.
#include "devlink/commands/regular_command.h"
#include "devlink/devlink.h"

using namespace devlink::regular;
using devlink::connection;

namespace {

// --- Field notation of the rows ------------------------------------------------

// Request fields, in the order they follow the sub-command.
constexpr request_field digit(std::uint8_t arg) { return {put::digit, arg}; }
// The sum of argument and `add` is what gets held to 0..255. With an `add` of 99, an argument of
// -99 goes out as 00, 0 as 63 and 156 as FF; anything above 156 is still sent as FF, so an
// out-of-range value is clamped and does not wrap.
constexpr request_field hex2(std::uint8_t arg, std::int16_t add = 0) { return {put::hex2, arg, add}; }
// Case matters for requests only, since the answer's hex fields are read in either case. The value
// 31 is written as 1f here and as 1F by hex2.
constexpr request_field hex2_lower(std::uint8_t arg) { return {put::hex2_lower, arg}; }
// Unlike hex2 this cuts the value and does not clamp it: 300 (0x12C) is written as 2C, where hex2
// would write FF, and -1 is written as FF, where hex2 would write 00.
constexpr request_field low_byte(std::uint8_t arg) { return {put::low_byte, arg}; }
// The 16 bits are written as they are, so a negative argument goes out in two's complement: -100
// becomes FF9C.
constexpr request_field hex4(std::uint8_t arg) { return {put::hex4, arg}; }
// 255 leaves as one raw byte and not as text, so the field is one byte long for every value, and
// 0xFF can't be mistaken for a digit.
constexpr request_field wake_up(std::uint8_t arg) { return {put::wake_up, arg}; }
// The members are set by position: the 0 fills `add`, which a text has no use for, and so lets
// `width` land in the right member. A shorter text gets its padding in front; a longer one is cut.
constexpr request_field text(std::uint8_t arg, std::uint8_t width) { return {put::text, arg, 0, width}; }
// Same layout as text, but the padding goes behind: "12" in a width of 4 is sent as "12" and two
// blanks.
constexpr request_field text_left(std::uint8_t arg, std::uint8_t width) { return {put::text_left, arg, 0, width}; }
// It takes no argument of the call, so it leaves the numbering of the other fields alone: the
// field after a blank still names its own argument.
constexpr request_field blank() { return {put::blank}; }

// The output keeps its value when the answer fails.
constexpr std::optional<std::int16_t> keep{};

// An answer field: where it is, how it is read, which output it goes to, what
// a failing answer writes there, and what is added to the value read.
constexpr answer_field at(std::uint8_t pos, get how, std::uint8_t out, std::optional<std::int16_t> fallback,
                          std::int16_t add = 0) {
    // `width` and `fallback_text` are not set here and keep 0 and null. Rows that need one of them
    // (route flags, texts and words) therefore spell out an answer_field. `fallback` has no
    // default in the parameter list, so each use of at() has to choose between a value and `keep`.
    return {.decode = how, .at = pos, .out = out, .add = add, .fallback = fallback};
}

// A refusal listed this way gives its result without a message box, even in a row whose own `box`
// is true, because that flag covers only wrong answers that end in -1. The result must not be 0,
// which would make the code count as unlisted.
constexpr refusal gives(std::int16_t result) { return {result, false}; }
// For a refusal that has to show the box before its own result is returned; the row's `box` flag
// does not do that for a listed code.
constexpr refusal box_then(std::int16_t result) { return {result, true}; }

// Group codes from 0x80 up do not fit a signed char. `group` is a std::uint8_t, so these constants
// and the plain character groups such as '@' can share one member.
constexpr std::uint8_t output_group = 0x8A;
constexpr std::uint8_t bchain_group = 0x8B;
constexpr std::uint8_t speaker_group = 0x8D;
constexpr std::uint8_t preset_group = 0x8E;

// --- The table -----------------------------------------------------------------

// Master group '@'.
constexpr command_row sense_master_gain{.group = '@', .sub = '0', .answer = {at(6, get::hex4, 0, 0)}, .accepted = 2};
// The accepted result is left at its default of 3, as in the other set rows. No refusal is listed,
// so a NAK counts as an answer of the wrong shape.
constexpr command_row set_master_gain{.group = '@', .read_write = '1', .sub = '0', .request = {hex4(0)}};
// The two values travel with an offset of 99, which is taken off after reading: 63 (99) gives 0
// and 00 gives -99. A failing answer writes 0, which is also a valid reading, so the caller must
// look at the result to tell the two apart.
constexpr command_row sense_master_lip{
    .group = '@', .sub = '1', .answer = {at(6, get::hex2, 0, 0, -99), at(8, get::hex2, 1, 0, -99)}, .accepted = 2};
// The `add` of 99 must stay the exact opposite of the -99 in sense_master_lip. If one changes
// alone, a value that is written and read back comes out shifted.
constexpr command_row set_master_lip{.group = '@', .read_write = '1', .sub = '1', .request = {hex2(0, 99), hex2(1, 99)}};
constexpr command_row sense_master_mute{.group = '@', .sub = '2', .answer = {at(6, get::digit, 0, 0)}, .accepted = 2};
constexpr command_row set_master_mute{.group = '@', .read_write = '1', .sub = '2', .request = {digit(0)}};
// hex1 also takes the letters, so A to F give 10 to 15, where `digit` would just subtract '0'.
// With `keep` the caller's word is untouched on failure and may hold an old value; only the result
// tells whether it is fresh.
constexpr command_row sense_headphone_position{
    .group = '@', .sub = '3', .answer = {at(6, get::hex1, 0, keep)}, .accepted = 2};
constexpr command_row set_headphone_position{.group = '@', .read_write = '1', .sub = '3', .request = {digit(0)}};
// A sense row without `accepted = 2`: a good answer returns 3 here, the same as for a set. Several
// other sense rows do this too, so callers can't test for 2 across the board, and adding the
// member would change what they get.
constexpr command_row sense_test_mode{.group = '@', .sub = '4', .answer = {at(6, get::hex1, 0, keep)}};
constexpr command_row set_test_mode{.group = '@', .read_write = '1', .sub = '4', .request = {digit(0)}};

// Output group 0x8A.
constexpr command_row sense_master_output_level{
    .group = output_group, .sub = 'B', .answer = {at(6, get::digit, 0, 0)}, .accepted = 2};
// NAK '6' is passed on as 21, so the caller can tell a refusal from a garbled answer. The other
// NAK codes are not listed in this row and end as wrong answers.
constexpr command_row set_master_output_level{
    .group = output_group, .read_write = '1', .sub = 'B', .request = {digit(0)}, .nak6 = gives(21)};
// The value starts at byte 8 and not at 6, because bytes 6 and 7 are the places of the two request
// digits. In general, the first data byte is 6 plus the length of the request fields when the
// group has a sub-command. Changing the request means moving the `at` positions too.
constexpr command_row sense_slit_loss_eq{
    .group = output_group, .sub = '2', .request = {digit(0), digit(1)}, .answer = {at(8, get::hex2, 0, keep)}};
constexpr command_row set_slit_loss_eq{.group = output_group,
                                       .read_write = '1',
                                       .sub = '2',
                                       .request = {digit(0), digit(1), hex2_lower(2)},
                                       .nak6 = gives(21)};
// The zeros are written for a wrong answer, which also shows the box. For the listed refusals 21
// and 17 `fallback_on_refusal` is off, so both outputs keep what the caller had in them and no box
// appears.
constexpr command_row sense_microphone_input{.group = output_group,
                                             .sub = '9',
                                             .request = {digit(0)},
                                             .answer = {at(7, get::hex1, 0, 0), at(8, get::hex1, 1, 0)},
                                             .nak6 = gives(21),
                                             .nak5 = gives(17),
                                             .box = true};
// Here both ways of failing show the box: NAK '6' through box_then, with the result 21, and
// anything unlisted through the row's `box`, with -1. The sense row stays silent on NAK '6'.
constexpr command_row set_microphone_input{.group = output_group,
                                           .read_write = '1',
                                           .sub = '9',
                                           .request = {digit(0), digit(1), digit(2)},
                                           .nak6 = box_then(21),
                                           .box = true};
// With `fallback_on_refusal` the 0 is written for the refusals 21, 17 and 7 as well as for a wrong
// answer. The caller's word is thus overwritten on a NAK too, unlike in sense_microphone_input.
constexpr command_row sense_pec_input{.group = output_group,
                                      .sub = 'A',
                                      .answer = {at(6, get::digit, 0, 0)},
                                      .nak6 = gives(21),
                                      .nak5 = gives(17),
                                      .nak1 = gives(7),
                                      .fallback_on_refusal = true};
// NAK '1' is listed for reading this value but not for setting it. Here that code counts as a
// wrong answer, while the sense row turns it into 7.
constexpr command_row set_pec_input{.group = output_group,
                                    .read_write = '1',
                                    .sub = 'A',
                                    .request = {digit(0)},
                                    .nak6 = gives(21),
                                    .nak5 = gives(17)};
// The processor reports the projector; the caller gets its calibration kind (projector + 2).
constexpr command_row sense_achain_current_self_test{.group = output_group,
                                                     .sub = '6',
                                                     .answer = {at(6, get::digit, 0, keep, 2), at(7, get::digit, 1, keep)},
                                                     .nak6 = gives(21),
                                                     .nak5 = gives(17)};
// The first digit is sent just as the caller gives it. The 2 that the sense row adds is not taken
// off here: a projector digit of 1 is read as 3, and passing that 3 on would send '3'.
constexpr command_row set_achain_current_self_test{.group = output_group,
                                                   .read_write = '1',
                                                   .sub = '6',
                                                   .request = {digit(0), digit(1)},
                                                   .nak6 = gives(21),
                                                   .nak5 = gives(17),
                                                   .nak1 = gives(7)};
constexpr command_row sense_vrax_sub_woofer_offset{.group = output_group,
                                                   .sub = 'C',
                                                   .answer = {at(6, get::digit, 0, keep)},
                                                   .nak6 = gives(21),
                                                   .nak5 = gives(17)};
// The set row lists NAK '1' as 7 and the sense row does not, so the same code from the device
// gives different results in the two directions.
constexpr command_row set_vrax_sub_woofer_offset{.group = output_group,
                                                 .read_write = '1',
                                                 .sub = 'C',
                                                 .request = {digit(0)},
                                                 .nak6 = gives(21),
                                                 .nak5 = gives(17),
                                                 .nak1 = gives(7)};

// Channel group 'A', equaliser 'C', monitor 'D', oscillator 'F', meter 'G'.
constexpr command_row sense_channel_mute{
    .group = 'A', .sub = '2', .request = {digit(0)}, .answer = {at(7, get::digit, 0, 0)}, .accepted = 2};
constexpr command_row set_channel_mute{.group = 'A', .read_write = '1', .sub = '2', .request = {digit(0), digit(1)}};
// Byte 6 holds the request's digit, so the two hex digits are read from byte 7. Argument 0 is the
// index chosen by channel_delay_index and may stand for a channel or a preset; the row does not
// know which.
constexpr command_row sense_channel_delay{
    .group = 'A', .sub = '1', .request = {digit(0)}, .answer = {at(7, get::hex2, 0, 0)}, .accepted = 2};
// The delay goes out as two hex digits, so 255 is the largest that can be sent, and a larger
// argument is held there without an error. NAK '6' returns 21 quietly; other wrong answers show
// the box first.
constexpr command_row set_channel_delay{.group = 'A',
                                        .read_write = '1',
                                        .sub = '1',
                                        .request = {digit(0), hex2(1)},
                                        .nak6 = gives(21),
                                        .box = true};
// NAK '6' leaves the switch as it was; any other wrong answer writes 0.
constexpr command_row sense_geq_switch{.group = 'C',
                                       .sub = '1',
                                       .request = {digit(0)},
                                       .answer = {at(7, get::hex1, 0, 0)},
                                       .accepted = 2,
                                       .nak6 = gives(-1)};
constexpr command_row set_geq_switch{.group = 'C', .read_write = '1', .sub = '1', .request = {digit(0), digit(1)}};
// 'D' '0' '0' is one request with one answer: the monitor controls are the two
// hex digits of the route mask's bits 16 to 23.
constexpr command_row sense_monitor_control{.group = 'D',
                                            .sub = '0',
                                            .answer = {at(6, get::hex1, 0, 0), at(7, get::hex1, 1, 0)},
                                            .accepted = 2,
                                            .nak1 = gives(9),
                                            .fallback_on_refusal = true,
                                            .box = true};
// NAK '1' gives 9 here, as in the change-over trigger rows, while the rows that list it elsewhere
// give 7. The number belongs to the row, so don't copy refusals between groups unchecked.
constexpr command_row set_monitor_control{.group = 'D',
                                          .read_write = '1',
                                          .sub = '0',
                                          .request = {digit(0), digit(1)},
                                          .nak1 = gives(9),
                                          .box = true};
// This sends the same request as sense_monitor_control and reads the answer further: bytes 6 and 7
// are bits 16 to 23, bytes 8 to 11 bits 0 to 15. The text 800001 sets words 23 and 0 to 1 and the
// other 22 to 0. Output 0 must be an array of 24 words.
constexpr command_row sense_headphone_monitor_configuration{.group = 'D',
                                                            .sub = '0',
                                                            .answer = {at(6, get::mask24, 0, keep)},
                                                            .nak6 = gives(21),
                                                            .nak5 = gives(17),
                                                            .nak1 = gives(7)};
// The high byte comes first, then the low 16 bits, the order mask24 reads them in. The wrapper
// splits the mask into these two arguments, so both places must agree on the cut at bit 16.
constexpr command_row set_headphone_monitor_configuration{.group = 'D',
                                                          .read_write = '1',
                                                          .sub = '0',
                                                          .request = {hex2(0), hex4(1)},
                                                          .nak6 = gives(21),
                                                          .nak5 = gives(17)};
// The routing digit picks one of the caller's nine routing words (eight
// channels and "all"); any other digit makes the answer a wrong one.
constexpr command_row sense_oscillator_control{
    .group = 'F',
    .sub = '0',
    .answer = {at(6, get::digit, 0, 1), at(7, get::digit, 1, 2),
               answer_field{.decode = get::route_flag, .at = 8, .out = 2, .width = 9, .fallback = 8}},
    .accepted = 2,
    .nak5 = gives(17),
    .fallback_on_refusal = true};
// The fields name arguments 1, 2, 0 because the export takes the routing first while the device
// wants it last. The resulting order (signal, level, routing) is that of bytes 6, 7 and 8 in the
// sense row.
constexpr command_row set_oscillator_control{.group = 'F',
                                             .read_write = '1',
                                             .sub = '0',
                                             .request = {digit(1), digit(2), digit(0)},
                                             .nak5 = gives(17),
                                             .box = true};
// With no sub-command the data begins at byte 5, one earlier than in the groups that have one, and
// by default two request bytes are compared with the answer in place of three.
constexpr command_row sense_meter_display{.group = 'G', .answer = {at(5, get::digit, 0, 0)}};
constexpr command_row set_meter_display{.group = 'G', .read_write = '1', .request = {digit(0)}};

// Set-up groups '#', '$', '!'.
constexpr command_row sense_change_over_trigger{.group = '#',
                                                .sub = 'h',
                                                .answer = {at(6, get::hex2, 0, 0), at(8, get::hex2, 1, 0)},
                                                .nak6 = gives(21),
                                                .nak1 = gives(9),
                                                .box = true};
constexpr command_row set_change_over_trigger{.group = '#',
                                              .read_write = '1',
                                              .sub = 'h',
                                              .request = {hex2(0), hex2(1)},
                                              .nak6 = gives(21),
                                              .nak1 = gives(9),
                                              .box = true};
// The second field has no fixed position, since the first may be shorter than its 6 characters: it
// ends at a blank, and blanks before the date are skipped. On failure the texts below are written,
// so the time buffer needs 7 bytes and the date buffer 11, the closing zeros included.
constexpr command_row sense_calender{
    .group = '$',
    .answer = {answer_field{.decode = get::word, .at = 5, .out = 0, .width = 6, .fallback_text = "00:00 "},
               answer_field{.decode = get::word, .at = after_previous, .out = 1, .width = 10,
                            .fallback_text = "00/00/0000"}},
    .accepted = 2};
// The request data is always 16 characters: 5 for the time, a blank and 10 for the date. A time of
// "9:30" is padded in front to five characters, which keeps the date in its place.
constexpr command_row set_calender{.group = '$', .read_write = '1', .request = {text(0, 5), blank(), text(1, 10)}};
// The request ends after the read/write character: no sub-command, no fields, and nothing to
// decode from the answer.
constexpr command_row set_lock{.group = '!', .read_write = '1'};

// B-chain group 0x8B.
constexpr command_row sense_bchain_self_test_tolerance{.group = bchain_group,
                                                       .sub = '1',
                                                       .answer = {at(6, get::hex2, 0, 3)},
                                                       .nak6 = gives(21),
                                                       .nak5 = gives(17),
                                                       .fallback_on_refusal = true,
                                                       .box = true};
// hex2 clamps, so a tolerance outside 0..255 is sent as the nearest limit. A wrong answer shows
// the box and gives -1; the two listed refusals do not show it.
constexpr command_row set_bchain_self_test_tolerance{.group = bchain_group,
                                                     .read_write = '1',
                                                     .sub = '1',
                                                     .request = {hex2(0)},
                                                     .nak6 = gives(21),
                                                     .nak5 = gives(17),
                                                     .box = true};
constexpr command_row start_bchain_theater_diagnostics{.group = bchain_group,
                                                       .read_write = '1',
                                                       .sub = '2',
                                                       .request = {digit(0), digit(1)},
                                                       .nak6 = gives(21),
                                                       .nak5 = gives(17),
                                                       .box = true};
constexpr command_row set_bchain_self_test_internal_footprint{.group = bchain_group,
                                                              .read_write = '1',
                                                              .sub = '3',
                                                              .request = {digit(0)},
                                                              .nak6 = gives(21),
                                                              .nak5 = gives(17),
                                                              .nak1 = gives(7)};
// The request carries the second argument before the first.
constexpr command_row sense_bchain_self_test_footprint{
    .group = bchain_group,
    .sub = '4',
    .request = {digit(1), digit(0)},
    .answer = {at(8, get::byte_hex2, 0, keep), at(10, get::byte_hex2, 1, keep)},
    .nak6 = gives(21),
    .nak5 = gives(17)};
// The bytes are raw 8-bit values, so low_byte is used and not hex2, which would turn a negative
// argument into 00. The request is five characters long: the index digit, then two hex digits for
// each byte.
constexpr command_row set_bchain_self_test_footprint{.group = bchain_group,
                                                     .read_write = '1',
                                                     .sub = '4',
                                                     .request = {digit(0), low_byte(1), low_byte(2)},
                                                     .nak6 = gives(21),
                                                     .nak5 = gives(17)};
constexpr command_row sense_hard_bypass_on_off{
    .group = bchain_group, .sub = '5', .answer = {at(6, get::digit, 0, 0)}, .accepted = 2};
constexpr command_row set_hard_bypass_on_off{.group = bchain_group, .read_write = '1', .sub = '5', .request = {digit(0)}};

// Speaker group 0x8D and preset group 0x8E.
constexpr command_row sense_microphone_speaker_config{.group = speaker_group,
                                                      .sub = '1',
                                                      .answer = {at(6, get::digit, 0, 0)},
                                                      .accepted = 2,
                                                      .nak1 = gives(7),
                                                      .fallback_on_refusal = true};
// NAK '6' is listed for setting only, NAK '1' for both directions. NAK '5' is in neither row and
// ends as a wrong answer.
constexpr command_row set_microphone_speaker_config{.group = speaker_group,
                                                    .read_write = '1',
                                                    .sub = '1',
                                                    .request = {digit(0)},
                                                    .nak6 = gives(21),
                                                    .nak1 = gives(7)};
// Besides repeating the request bytes, the answer has to be exactly 8 bytes long. A longer or
// shorter frame is a wrong answer even if byte 5 holds a digit, and the caller's preset then stays
// as it was.
constexpr command_row sense_current_preset{
    .group = preset_group, .answer = {at(5, get::digit, 0, keep)}, .accepted = 2, .exact_length = 8};
// The length check also applies to the acknowledgement of a set, although no data is read from it.
constexpr command_row set_current_preset{
    .group = preset_group, .read_write = '1', .request = {digit(0)}, .exact_length = 8};

// The single-value groups 0x91 to 0x99.
constexpr command_row sense_vrax_fader_automation_operation{.group = 0x91, .answer = {at(5, get::digit, 0, keep)}};
constexpr command_row set_vrax_fader_automation_operation{.group = 0x91, .read_write = '1', .request = {digit(0)}};
constexpr command_row enable_remote_fader_control{.group = 0x92, .read_write = '1', .request = {digit(0)}};
constexpr command_row enable_rt_60_control{.group = 0x93, .read_write = '1', .request = {digit(0)}};
constexpr command_row sense_wake_up_mode{.group = 0x94, .answer = {at(5, get::wake_up, 0, 255)}};
// The counterpart of the sense row: 255 goes out as the byte 0xFF and comes back as 255. Because
// that row also writes 255 when the answer fails, only the result separates a real 255 from a
// failed read.
constexpr command_row set_wake_up_mode{.group = 0x94, .read_write = '1', .request = {wake_up(0)}};
// A failing answer leaves 15 in the caller's word, not 0 and not the old value, so the output
// looks like a normal delay and the result has to be checked.
constexpr command_row sense_automation_delay{.group = 0x95, .answer = {at(5, get::hex2, 0, 15)}, .accepted = 2};
constexpr command_row set_automation_delay{.group = 0x95, .read_write = '1', .request = {hex2_lower(0)}};
constexpr command_row sense_non_sync_fade_in_out{.group = 0x97, .answer = {at(5, get::digit, 0, keep)}, .accepted = 2};
constexpr command_row set_non_sync_fade_in_out{.group = 0x97, .read_write = '1', .request = {digit(0)}};
// An accepted ACK does not prove that the texts were filled: with `any_ack` the result is the good
// one even when the echo does not match, and the data is then not taken. No fallback is given
// either, so the buffers keep their contents.
constexpr command_row sense_passwords{
    .group = 0x98,
    .answer = {answer_field{.decode = get::text, .at = 5, .out = 0, .width = 4},
               answer_field{.decode = get::text, .at = 9, .out = 1, .width = 4}},
    .any_ack = true};
// The two texts follow each other without a separator, so the fixed width of 4 is what marks where
// the second begins. The padding keeps that true for shorter texts, and a longer one is cut at 4
// characters.
constexpr command_row set_passwords{
    .group = 0x98, .read_write = '1', .request = {text_left(0, 4), text_left(1, 4)}, .any_ack = true};
constexpr command_row sense_remote_fader_on_off{.group = 0x99, .answer = {at(5, get::digit, 0, 0)}, .accepted = 2};
constexpr command_row set_remote_fader_on_off{.group = 0x99, .read_write = '1', .request = {digit(0)}};

// Performance (error) data.
constexpr command_row sense_linear_error_data{
    .group = 'p',
    .answer = {at(5, get::dec2, 0, keep), at(7, get::dec4, 1, keep), at(11, get::dec2, 2, keep),
               at(13, get::dec1, 3, keep), at(14, get::dec1, 4, keep), at(15, get::dec1, 5, keep),
               at(16, get::hex4, 6, keep), at(20, get::hex4, 7, keep), at(24, get::hex4, 8, keep),
               at(28, get::hex4, 9, keep), at(32, get::hex4, 10, keep), at(36, get::hex4, 11, keep),
               at(40, get::hex4, 12, keep), at(44, get::hex4, 13, keep)},
    .accepted = 2,
    .box = true};
// Outputs: P1 to P5, then P6[0..3] (5 to 8) and P7[0..3] (9 to 12).
constexpr command_row sense_extended_error_data{
    .group = 'x',
    .sub = '4',
    .answer = {at(6, get::hex4, 9, keep), at(10, get::hex4, 10, keep), at(14, get::hex4, 11, keep),
               at(18, get::hex4, 12, keep), at(22, get::hex4, 5, keep), at(26, get::hex4, 6, keep),
               at(30, get::hex4, 7, keep), at(34, get::hex4, 8, keep), at(38, get::dec1, 4, keep),
               at(39, get::dec1, 3, keep), at(40, get::dec2, 0, keep), at(42, get::dec4, 1, keep),
               at(46, get::dec2, 2, keep)},
    .accepted = 2,
    .echo = 2,
    .expected_bytes = 56};

// --- Helpers of the wrappers ---------------------------------------------------

// On the ZVR-K7100 below firmware 2.40 the delay belongs to the channel,
// later to the preset.
int channel_delay_index(std::int16_t channel, std::int16_t preset) {
    // Both conditions must hold for the channel to be used: model 2 with firmware 239 takes the
    // channel, firmware 240 the preset, and any other model the preset whatever its firmware. The
    // two globals are read on each call, so they must describe the connected device before a delay
    // command is sent.
    return g_link_model == 2 && g_link_firmware < 240 ? channel : preset;
}

// Must equal the number of bits mask24 decodes, and the number of words in the caller's arrays for
// both headphone exports.
constexpr int headphone_routes = 24;

// Bit i of the 24-bit route mask is set when route word i is not 0.
std::int32_t route_mask(const std::int16_t* routes) {
    // 32 bits are enough for the 24 routes, and the highest one used, bit 23, stays clear of the
    // sign bit. The mask is therefore never negative, and shifting it right by 16 leaves a plain
    // value of 0..255.
    std::int32_t mask = 0;
    for (int i = 0; i < headphone_routes; ++i)
        if (routes[i]) mask |= std::int32_t{1} << i;
    return mask;
}

}  // namespace

// The connection context that ends every command, and the same values as the
// common path takes them.
#define CONTEXT \
    std::int16_t port, const port_settings_record* settings, std::uint16_t status_window, std::uint16_t status_id, \
        std::int16_t* link_status, std::int16_t* link_lost
// It picks up the parameters by name, so it works only in a function that ends its parameter list
// with CONTEXT. The values are given by position and must follow the member order of `connection`.
// The object is a temporary that lives until the call's full expression ends.
#define LINK \
    connection { port, settings, status_window, status_id, link_status, link_lost }

// --- Master group ----------------------------------------------------------------

ZVR_EXPORT std::int16_t SENSE_MASTER_GAIN(std::int16_t* gain, CONTEXT) {
    // The first braces are the arguments and the second the outputs; the numbers in a row's fields
    // are positions in these lists. The implicit constructors of `argument` and `output` choose
    // the kind from the C++ type, so a std::int16_t* becomes a word output. The order in the
    // braces must match the row.
    return run_regular_command(sense_master_gain, {}, {gain}, LINK);
}
ZVR_EXPORT std::int16_t SET_MASTER_GAIN(std::int16_t gain, CONTEXT) {
    return run_regular_command(set_master_gain, {gain}, {}, LINK);
}
// `lip` must point to two words; the row writes them as outputs 0 and 1.
ZVR_EXPORT std::int16_t SENSE_MASTER_LIP(std::int16_t* lip, CONTEXT) {
    return run_regular_command(sense_master_lip, {}, {lip, lip + 1}, LINK);
}
// The two words are only read, before the request is built, and each should lie in -99..156 to be
// sent unchanged.
ZVR_EXPORT std::int16_t SET_MASTER_LIP(std::int16_t* lip, CONTEXT) {
    return run_regular_command(set_master_lip, {lip[0], lip[1]}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_MASTER_MUTE(std::int16_t* mute, CONTEXT) {
    return run_regular_command(sense_master_mute, {}, {mute}, LINK);
}
ZVR_EXPORT std::int16_t SET_MASTER_MUTE(std::int16_t mute, CONTEXT) {
    return run_regular_command(set_master_mute, {mute}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_HEADPHONE_POSITION(std::int16_t* position, CONTEXT) {
    return run_regular_command(sense_headphone_position, {}, {position}, LINK);
}
ZVR_EXPORT std::int16_t SET_HEADPHONE_POSITION(std::int16_t position, CONTEXT) {
    return run_regular_command(set_headphone_position, {position}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_TEST_MODE(std::int16_t* mode, CONTEXT) {
    return run_regular_command(sense_test_mode, {}, {mode}, LINK);
}
ZVR_EXPORT std::int16_t SET_TEST_MODE(std::int16_t mode, CONTEXT) {
    return run_regular_command(set_test_mode, {mode}, {}, LINK);
}

// --- Output group ----------------------------------------------------------------

ZVR_EXPORT std::int16_t SENSE_MASTER_OUTPUT_LEVEL(std::int16_t* level, CONTEXT) {
    return run_regular_command(sense_master_output_level, {}, {level}, LINK);
}
ZVR_EXPORT std::int16_t SET_MASTER_OUTPUT_LEVEL(std::int16_t level, CONTEXT) {
    return run_regular_command(set_master_output_level, {level}, {}, LINK);
}
// Results: 3 for a good answer, with the value stored; otherwise the value keeps what the caller
// put there, since the row has no fallback.
ZVR_EXPORT std::int16_t SENSE_SLIT_LOSS_EQ(std::int16_t projector, std::int16_t side, std::int16_t* value, CONTEXT) {
    return run_regular_command(sense_slit_loss_eq, {projector, side}, {value}, LINK);
}
ZVR_EXPORT std::int16_t SET_SLIT_LOSS_EQ(std::int16_t projector, std::int16_t side, std::int16_t value, CONTEXT) {
    return run_regular_command(set_slit_loss_eq, {projector, side, value}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_MICROPHONE_INPUT(std::int16_t microphone, std::int16_t* mode, std::int16_t* phantom,
                                               CONTEXT) {
    return run_regular_command(sense_microphone_input, {microphone}, {mode, phantom}, LINK);
}
ZVR_EXPORT std::int16_t SET_MICROPHONE_INPUT(std::int16_t microphone, std::int16_t mode, std::int16_t phantom,
                                             CONTEXT) {
    return run_regular_command(set_microphone_input, {microphone, mode, phantom}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_PEC_INPUT(std::int16_t* input, CONTEXT) {
    return run_regular_command(sense_pec_input, {}, {input}, LINK);
}
ZVR_EXPORT std::int16_t SET_PEC_INPUT(std::int16_t input, CONTEXT) {
    return run_regular_command(set_pec_input, {input}, {}, LINK);
}
// `test` receives the device's digit plus 2, `second` the digit as it is. Neither is written when
// the answer fails.
ZVR_EXPORT std::int16_t SENSE_ACHAIN_CURRENT_SELF_TEST(std::int16_t* test, std::int16_t* second, CONTEXT) {
    return run_regular_command(sense_achain_current_self_test, {}, {test, second}, LINK);
}
// The third value is accepted and not sent. It still has its place in the parameter list, so
// callers must pass something there before the connection values.
ZVR_EXPORT std::int16_t SET_ACHAIN_CURRENT_SELF_TEST(std::int16_t projector, std::int16_t test_code,
                                                     std::int16_t /*unused*/, CONTEXT) {
    return run_regular_command(set_achain_current_self_test, {projector, test_code}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_VRAX_SUB_WOOFER_OFFSET(std::int16_t* offset, CONTEXT) {
    return run_regular_command(sense_vrax_sub_woofer_offset, {}, {offset}, LINK);
}
ZVR_EXPORT std::int16_t SET_VRAX_SUB_WOOFER_OFFSET(std::int16_t offset, CONTEXT) {
    return run_regular_command(set_vrax_sub_woofer_offset, {offset}, {}, LINK);
}

// --- Channel, equaliser, monitor, oscillator and meter groups ---------------------

ZVR_EXPORT std::int16_t SENSE_CHANNEL_MUTE(std::int16_t channel, std::int16_t* mute, CONTEXT) {
    return run_regular_command(sense_channel_mute, {channel}, {mute}, LINK);
}
ZVR_EXPORT std::int16_t SET_CHANNEL_MUTE(std::int16_t channel, std::int16_t mute, CONTEXT) {
    return run_regular_command(set_channel_mute, {channel, mute}, {}, LINK);
}
// Only one of `channel` and `preset` reaches the device, depending on model and firmware. Callers
// pass both and need not know which one counts.
ZVR_EXPORT std::int16_t SENSE_CHANNEL_DELAY(std::int16_t channel, std::int16_t preset, std::int16_t* delay, CONTEXT) {
    return run_regular_command(sense_channel_delay, {channel_delay_index(channel, preset)}, {delay}, LINK);
}
// It goes through the same choice of index as the sense call. If the two differed, a delay would
// be written to one slot and read back from another.
ZVR_EXPORT std::int16_t SET_CHANNEL_DELAY(std::int16_t channel, std::int16_t preset, std::int16_t delay, CONTEXT) {
    return run_regular_command(set_channel_delay, {channel_delay_index(channel, preset), delay}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_GEQ_SWITCH(std::int16_t channel, std::int16_t* on, CONTEXT) {
    return run_regular_command(sense_geq_switch, {channel}, {on}, LINK);
}
ZVR_EXPORT std::int16_t SET_GEQ_SWITCH(std::int16_t channel, std::int16_t on, CONTEXT) {
    return run_regular_command(set_geq_switch, {channel, on}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_MONITOR_CONTROL(std::int16_t* first, std::int16_t* second, CONTEXT) {
    return run_regular_command(sense_monitor_control, {}, {first, second}, LINK);
}
ZVR_EXPORT std::int16_t SET_MONITOR_CONTROL(std::int16_t first, std::int16_t second, CONTEXT) {
    return run_regular_command(set_monitor_control, {first, second}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_HEADPHONE_MONITOR_CONFIGURATION(std::int16_t* routes, CONTEXT) {
    return run_regular_command(sense_headphone_monitor_configuration, {}, {routes}, LINK);
}
// `routes` must hold 24 words. Any value other than 0 switches a route on, whereas the sense call
// gives back just 0 or 1.
ZVR_EXPORT std::int16_t SET_HEADPHONE_MONITOR_CONFIGURATION(std::int16_t* routes, CONTEXT) {
    std::int32_t mask = route_mask(routes);
    // With routes 0 and 17 set the mask is 0x020001; the arguments become 2 and 1 and are sent as
    // 02 and 0001.
    return run_regular_command(set_headphone_monitor_configuration, {mask >> 16, mask & 0xFFFF}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_OSCILLATOR_CONTROL(std::int16_t* signal, std::int16_t* level, std::int16_t* routing,
                                                 CONTEXT) {
    // `routing` must hold nine words. A routing digit of 3 sets routing[3] to 1, so clear the
    // array before the call if marks from an earlier one would confuse the caller.
    return run_regular_command(sense_oscillator_control, {}, {signal, level, routing}, LINK);
}
// A call with routing 3, signal 1 and level 2 sends the digits 1, 2, 3, because the row puts the
// routing last.
ZVR_EXPORT std::int16_t SET_OSCILLATOR_CONTROL(std::int16_t routing, std::int16_t signal, std::int16_t level,
                                               CONTEXT) {
    return run_regular_command(set_oscillator_control, {routing, signal, level}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_METER_DISPLAY(std::int16_t* display, CONTEXT) {
    return run_regular_command(sense_meter_display, {}, {display}, LINK);
}
ZVR_EXPORT std::int16_t SET_METER_DISPLAY(std::int16_t display, CONTEXT) {
    return run_regular_command(set_meter_display, {display}, {}, LINK);
}

// --- Set-up, B-chain, speaker, preset and single-value groups ----------------------

ZVR_EXPORT std::int16_t SENSE_CHANGE_OVER_TRIGGER(std::int16_t* delays, CONTEXT) {
    // `delays` points to two words. A wrong answer sets both to 0, while the refusals 21 and 9
    // leave them alone.
    return run_regular_command(sense_change_over_trigger, {}, {delays, delays + 1}, LINK);
}
ZVR_EXPORT std::int16_t SET_CHANGE_OVER_TRIGGER(std::int16_t* delays, CONTEXT) {
    return run_regular_command(set_change_over_trigger, {delays[0], delays[1]}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_CALENDER(char* time, char* date, CONTEXT) {
    return run_regular_command(sense_calender, {}, {time, date}, LINK);
}
// Both texts are passed as pointers and not copied into the argument list, so they have to stay
// valid until the call returns.
ZVR_EXPORT std::int16_t SET_CALENDER(const char* time, const char* date, CONTEXT) {
    return run_regular_command(set_calender, {time, date}, {}, LINK);
}
ZVR_EXPORT std::int16_t SET_LOCK(CONTEXT) { return run_regular_command(set_lock, {}, {}, LINK); }

ZVR_EXPORT std::int16_t SENSE_BCHAIN_SELF_TEST_TOLERANCE(std::int16_t* tolerance, CONTEXT) {
    return run_regular_command(sense_bchain_self_test_tolerance, {}, {tolerance}, LINK);
}
ZVR_EXPORT std::int16_t SET_BCHAIN_SELF_TEST_TOLERANCE(std::int16_t tolerance, CONTEXT) {
    return run_regular_command(set_bchain_self_test_tolerance, {tolerance}, {}, LINK);
}
ZVR_EXPORT std::int16_t START_BCHAIN_THEATER_DIAGNOSTICS(std::int16_t first, std::int16_t second, CONTEXT) {
    return run_regular_command(start_bchain_theater_diagnostics, {first, second}, {}, LINK);
}
ZVR_EXPORT std::int16_t SET_BCHAIN_SELF_TEST_INTERNAL_FOOTPRINT(std::int16_t value, CONTEXT) {
    return run_regular_command(set_bchain_self_test_internal_footprint, {value}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_BCHAIN_SELF_TEST_FOOTPRINT(std::int16_t first, std::int16_t second,
                                                         std::uint8_t* first_byte, std::uint8_t* second_byte,
                                                         CONTEXT) {
    // The row swaps the arguments: first 1 and second 2 are sent as the digits 2, 1. The outputs
    // are std::uint8_t pointers, which select the byte constructor of `output` as byte_hex2 needs;
    // a word pointer would not fit this row.
    return run_regular_command(sense_bchain_self_test_footprint, {first, second}, {first_byte, second_byte}, LINK);
}
ZVR_EXPORT std::int16_t SET_BCHAIN_SELF_TEST_FOOTPRINT(std::int16_t index, std::int16_t first_byte,
                                                       std::int16_t second_byte, CONTEXT) {
    // The arguments go out in the order given here, without the swap of the sense call. Only the
    // low 8 bits of each byte argument are used.
    return run_regular_command(set_bchain_self_test_footprint, {index, first_byte, second_byte}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_HARD_BYPASS_ON_OFF(std::int16_t* state, CONTEXT) {
    return run_regular_command(sense_hard_bypass_on_off, {}, {state}, LINK);
}
ZVR_EXPORT std::int16_t SET_HARD_BYPASS_ON_OFF(std::int16_t state, CONTEXT) {
    return run_regular_command(set_hard_bypass_on_off, {state}, {}, LINK);
}

ZVR_EXPORT std::int16_t SENSE_MICROPHONE_SPEAKER_CONFIG(std::int16_t* configuration, CONTEXT) {
    return run_regular_command(sense_microphone_speaker_config, {}, {configuration}, LINK);
}
ZVR_EXPORT std::int16_t SET_MICROPHONE_SPEAKER_CONFIG(std::int16_t configuration, CONTEXT) {
    return run_regular_command(set_microphone_speaker_config, {configuration}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_CURRENT_PRESET(std::int16_t* preset, CONTEXT) {
    return run_regular_command(sense_current_preset, {}, {preset}, LINK);
}
ZVR_EXPORT std::int16_t SET_CURRENT_PRESET(std::int16_t preset, CONTEXT) {
    return run_regular_command(set_current_preset, {preset}, {}, LINK);
}

ZVR_EXPORT std::int16_t SENSE_VRAX_FADER_AUTOMATION_OPERATION(std::int16_t* operation, CONTEXT) {
    return run_regular_command(sense_vrax_fader_automation_operation, {}, {operation}, LINK);
}
ZVR_EXPORT std::int16_t SET_VRAX_FADER_AUTOMATION_OPERATION(std::int16_t operation, CONTEXT) {
    return run_regular_command(set_vrax_fader_automation_operation, {operation}, {}, LINK);
}
// The same command as SET_VRAX_FADER_AUTOMATION_OPERATION, under its older name.
ZVR_EXPORT std::int16_t ENABLE_VRAX_FADER_AUTOMATION(std::int16_t flag, CONTEXT) {
    // It uses the same row as the newer name, so a change to that row affects both exports.
    return run_regular_command(set_vrax_fader_automation_operation, {flag}, {}, LINK);
}
ZVR_EXPORT std::int16_t ENABLE_REMOTE_FADER_CONTROL(std::int16_t flag, CONTEXT) {
    return run_regular_command(enable_remote_fader_control, {flag}, {}, LINK);
}
ZVR_EXPORT std::int16_t ENABLE_RT_60_CONTROL(std::int16_t flag, CONTEXT) {
    return run_regular_command(enable_rt_60_control, {flag}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_WAKE_UP_MODE(std::int16_t* mode, CONTEXT) {
    return run_regular_command(sense_wake_up_mode, {}, {mode}, LINK);
}
ZVR_EXPORT std::int16_t SET_WAKE_UP_MODE(std::int16_t mode, CONTEXT) {
    return run_regular_command(set_wake_up_mode, {mode}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_AUTOMATION_DELAY(std::int16_t* delay, CONTEXT) {
    return run_regular_command(sense_automation_delay, {}, {delay}, LINK);
}
ZVR_EXPORT std::int16_t SET_AUTOMATION_DELAY(std::int16_t delay, CONTEXT) {
    return run_regular_command(set_automation_delay, {delay}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_NON_SYNC_FADE_IN_OUT(std::int16_t* fade, CONTEXT) {
    return run_regular_command(sense_non_sync_fade_in_out, {}, {fade}, LINK);
}
ZVR_EXPORT std::int16_t SET_NON_SYNC_FADE_IN_OUT(std::int16_t fade, CONTEXT) {
    return run_regular_command(set_non_sync_fade_in_out, {fade}, {}, LINK);
}
// Each buffer needs 5 bytes: 4 characters and the closing zero. Clear them before the call, since
// a good result may come with nothing written.
ZVR_EXPORT std::int16_t SENSE_PASSWORDS(char* first, char* second, CONTEXT) {
    return run_regular_command(sense_passwords, {}, {first, second}, LINK);
}
ZVR_EXPORT std::int16_t SET_PASSWORDS(const char* first, const char* second, CONTEXT) {
    return run_regular_command(set_passwords, {first, second}, {}, LINK);
}
ZVR_EXPORT std::int16_t SENSE_REMOTE_FADER_ON_OFF(std::int16_t* state, CONTEXT) {
    return run_regular_command(sense_remote_fader_on_off, {}, {state}, LINK);
}
ZVR_EXPORT std::int16_t SET_REMOTE_FADER_ON_OFF(std::int16_t state, CONTEXT) {
    return run_regular_command(set_remote_fader_on_off, {state}, {}, LINK);
}

// --- Performance (error) data ----------------------------------------------------

ZVR_EXPORT std::int16_t SENSE_LINEAR_ERROR_DATA(std::int16_t* p1, std::int16_t* p2, std::int16_t* p3, std::int16_t* p4,
                                                std::int16_t* p5, std::int16_t* p6, std::int16_t* p7, std::int16_t* p8,
                                                std::int16_t* p9, std::int16_t* p10, std::int16_t* p11,
                                                std::int16_t* p12, std::int16_t* p13, std::int16_t* p14, CONTEXT) {
    // The list must follow p1 to p14, because the row names outputs 0 to 13 by position. The
    // fields lie end to end from byte 5 to byte 47: six decimal ones, then eight of four hex
    // digits. The digits 05 and 0123 at the start give p1 = 5 and p2 = 123. On failure none of the
    // fourteen words is written.
    return run_regular_command(sense_linear_error_data, {},
                               {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14}, LINK);
}
// p6 and p7 each point to four words; p1 to p5 are single ones. On a failing answer they all keep
// their values.
ZVR_EXPORT std::int16_t SENSE_EXTENDED_ERROR_DATA(std::int16_t* p1, std::int16_t* p2, std::int16_t* p3,
                                                  std::int16_t* p4, std::int16_t* p5, std::int16_t* p6,
                                                  std::int16_t* p7, CONTEXT) {
    // The frame's order is not that of the parameters: bytes 6 to 21 fill p7[0..3], bytes 22 to 37
    // p6[0..3], then come p5, p4, p1, p2 and p3. The row's output numbers undo this, so p6 + 1
    // must stay at position 6 and p7 at position 9. Inserting an item in this list would shift the
    // values after it.
    return run_regular_command(sense_extended_error_data, {},
                               {p1, p2, p3, p4, p5, p6, p6 + 1, p6 + 2, p6 + 3, p7, p7 + 1, p7 + 2, p7 + 3}, LINK);
}
