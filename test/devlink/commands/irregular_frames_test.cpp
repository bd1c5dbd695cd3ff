// Every irregular command against a far end with canned answers: the bytes on
// the wire, the result, and the values decoded into the caller's variables;
// then the refusals and wrong-shape answers with the values they leave.
#include <cstring>
#include <functional>
#include <sstream>

#include "test/devlink/commands/irregular_fixture.h"

namespace {

using irregular_test::acked;
using irregular_test::canned_peer;
using irregular_test::irregular_fixture;
using irregular_test::refusal;
using link_test::text_of;
using link_test::with_check;

// The caller's values, space-separated, for comparing in one line.
template <typename... Values>
std::string join(const Values&... values) {
    // The fold streams each value followed by a blank, in argument order, so the last blank is
    // taken off again before returning. A character array prints only up to its zero, which means
    // bytes behind the terminator never show here and need a check of their own.
    std::ostringstream out;
    ((out << values << ' '), ...);
    std::string text = out.str();
    // The guard covers a call with no values, where the text is empty and pop_back would be
    // undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

// What one run of a command gives back: the export's return value and the caller's variables as
// one line of text. Runs with nothing to show leave the text empty, and the table's expected text
// is then empty too.
struct outcome {
    int result;
    std::string decoded;
};

// One row of the tables: the link state to set up, the far end's script, the call to make, and
// what must come of it. The run is a closure because the exports differ in their arguments; it
// returns the outcome rather than checking it, so that check() can compare every row alike.
struct wire_case {
    const char* name;
    std::int16_t model;
    std::int16_t firmware;
    // Used up one per frame received, except that the last one is repeated for further frames. A
    // single refusal therefore answers all the resends of a command, and a single empty string
    // keeps the far end silent throughout.
    std::vector<std::string> answers;
    std::function<outcome()> run;
    // Compared as a whole, so the list fixes the number of sends as well as the bytes. An empty
    // list means that the command must return without writing a frame.
    std::vector<std::string> frames;  // on the wire, in order
    int result;
    std::string decoded;
};

// Runs the table rows one after another on a fresh connection each. The fader arrays belong to the
// fixture and not to a row, so they keep their contents from row to row within a test; a row that
// reads an element has to set it first or have the command fill it.
class irregular_frames : public irregular_fixture {
protected:
    // Sets up the far end and the model, runs the row and compares the three results. The
    // comparisons are EXPECTs because an ASSERT would return at the first mismatch and skip the
    // closing steps at the end.
    void check(const wire_case& c) {
        SCOPED_TRACE(c.name);
        canned_peer peer;
        peer.answers.assign(c.answers.begin(), c.answers.end());
        open(peer);
        use(c.model, c.firmware);
        win::journal::clear();
        outcome o = c.run();
        EXPECT_EQ(peer.frames, c.frames);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.decoded, c.decoded);
        // The peer is a local object, so the port is closed and the loopback detached before it
        // goes out of scope; otherwise COM1 would still refer to a destroyed peer when the next
        // row opens it.
        win::close_comm(port);
        port = -1;
        win::comm::detach_loopback("COM1");
    }

    // A 62-byte fader title: the text, its zero, then what the slot held before.
    static std::string title_bytes(const std::string& text) {
        // The filler is '#' and not zero so that a copy which stops at the terminator can be told
        // from one that carries the whole slot. For "REEL ONE" that gives 8 characters, a zero and
        // 53 fillers. A text above 61 characters would lose its terminator in the resize.
        std::string slot = text + '\0';
        slot.resize(62, '#');
        return slot;
    }

    char titles[devlink::fader_automation_entries][devlink::fader_title_slot] = {};
    std::int16_t reels[devlink::fader_automation_entries] = {};
    std::int16_t offsets[devlink::fader_automation_entries] = {};
};

TEST_F(irregular_frames, EachCommandOnTheWire) {
    const std::string title = title_bytes("REEL ONE");
    // Already complete with length and check digits: 1 + 2 + 6 + 2 = 11 bytes, hence "0B". The row
    // that sends it expects exactly these bytes on the wire, with no second length or check added
    // around them.
    const std::string caller_frame = with_check("\x02" "0B" "P1" "AB" "CD");
    // The literals are split field by field, and after a hex escape the split is required: "\x22"
    // "0" is two characters, while written together the escape would take the 0 as a further
    // digit. Results in this table are 2 for reads that decoded their answer and 3 for writes that
    // were acknowledged.
    const wire_case cases[] = {
        {"GET_SYSTEM_INFO", 2, 297,
         {acked("\x22" "0" "54321" "252 " "     7" "  1234" "   456" "    78")},
         [&] {
             // The first two counters change places between wire and caller: the answer has 7
             // before 1234, and 1234 lands in the first variable. The firmware text loses its
             // padding blank, and the global firmware number moves from 297 to the 252 just read,
             // which is why it is joined at the end.
             char serial[6] = "?", firmware[5] = "?";
             std::int16_t w[4] = {};
             int r = call(GET_SYSTEM_INFO, serial, firmware, &w[0], &w[1], &w[2], &w[3]);
             return outcome{r, join(serial, firmware, w[0], w[1], w[2], w[3], g_link_firmware)};
         },
         {with_check("\x02" "07" "\x22" "0")}, 2, "54321 252 1234 7 456 78 252"},
        {"SET_SERIAL_NUMBER", 2, 297, {acked("~11")},
         [&] { return outcome{call(SET_SERIAL_NUMBER, "54321"), ""}; },
         {with_check("\x02" "0D" "~11" "54321")}, 3, ""},
        {"MOVE_SN_TO_ROM", 2, 297, {acked("~10")}, [&] { return outcome{call(MOVE_SN_TO_ROM), ""}; },
         {with_check("\x02" "08" "~10")}, 3, ""},
        {"SENSE_SYSTEM_SETUP", 3, 297, {acked("#0" "0020" "0021" "08" "09" "23" "24" "3")},
         [&] {
             // The fields are hexadecimal with fixed widths: 0020 is 32, 23 is 35. Neighbouring
             // fields carry different values so that two swapped variables would show up.
             std::int16_t lip[2] = {}, w[5] = {};
             int r = call(SENSE_SYSTEM_SETUP, lip, &w[0], &w[1], &w[2], &w[3], &w[4]);
             return outcome{r, join(lip[0], lip[1], w[0], w[1], w[2], w[3], w[4])};
         },
         {with_check("\x02" "07" "#0")}, 2, "32 33 8 9 35 36 3"},
        {"SENSE_SYSTEM_SETUP, ZVR-K7100 at 2.41: lip sync four lower", 2, 241,
         {acked("#0" "0020" "0021" "08" "09" "23" "24" "3")},
         [&] {
             // The same answer as in the row before, with only model and firmware changed: 0020 is
             // 32 on the wire and reaches the caller as 28. The write for this model adds the 4
             // back, so both directions have to be changed together.
             std::int16_t lip[2] = {}, w[5] = {};
             int r = call(SENSE_SYSTEM_SETUP, lip, &w[0], &w[1], &w[2], &w[3], &w[4]);
             return outcome{r, join(lip[0], lip[1])};
         },
         {with_check("\x02" "07" "#0")}, 2, "28 29"},
        {"SET_SYSTEM_SETUP", 3, 297, {acked("#1")},
         [&] {
             const std::int16_t lip[2] = {32, 33};
             return outcome{call(SET_SYSTEM_SETUP, lip, 8, 9, 35, 36, 3), ""};
         },
         {with_check("\x02" "18" "#1" "0020" "0021" "08" "09" "23" "24" "3")}, 3, ""},
        {"SET_SYSTEM_SETUP, ZVR-K7100 at 2.41: lip sync four higher", 2, 241, {acked("#1")},
         [&] {
             // 32 + 4 = 36 goes out as 0024 and 33 + 4 = 37 as 0025; the other five fields are the
             // same as without the shift.
             const std::int16_t lip[2] = {32, 33};
             return outcome{call(SET_SYSTEM_SETUP, lip, 8, 9, 35, 36, 3), ""};
         },
         {with_check("\x02" "18" "#1" "0024" "0025" "08" "09" "23" "24" "3")}, 3, ""},
        {"CLEAR_FADER_AUTOMATION", 2, 297, {acked("\x90" "1")},
         [&] { return outcome{call(CLEAR_FADER_AUTOMATION), ""}; }, {with_check("\x02" "07" "\x90" "1")}, 3, ""},
        {"SENSE_VRAX_FADER_AUTOMATION", 2, 297, {acked("\x8F" "0" "05" + title + "0a" + "2d")},
         [&] {
             // The request names entry 3 and the answer fills element 3 of each array. The reel is
             // plain hexadecimal, 0a for 10, while the offset is sent 35 higher so that negative
             // ones fit two digits: 2d is 45, and 45 - 35 = 10.
             std::int16_t count = 0;
             int r = call(SENSE_VRAX_FADER_AUTOMATION, &count, &titles[0][0], reels, offsets, std::int16_t{3});
             // Joining the title shows only "REEL ONE", so the bytes behind its zero are compared
             // here: all 62 from the wire, fillers included, and a zero as the 63rd.
             bool slot_whole = std::string(titles[3], 63) == title + '\0';
             return outcome{r, join(count, titles[3], slot_whole, reels[3], offsets[3])};
         },
         {with_check("\x02" "09" "\x8F" "0" "03")}, 2, "5 REEL ONE 1 10 10"},
        {"SENSE_VRAX_FADER_AUTOMATION, empty list", 2, 297, {acked("\x8F" "0" "00")},
         [&] {
             // Values that differ from the expected ones are put in first. The count must become
             // 0, while the reel keeps its 4, because an answer with no entries has no entry data
             // to store.
             std::int16_t count = 9;
             reels[0] = 4;
             int r = call(SENSE_VRAX_FADER_AUTOMATION, &count, &titles[0][0], reels, offsets, std::int16_t{0});
             return outcome{r, join(count, reels[0])};
         },
         {with_check("\x02" "09" "\x8F" "0" "00")}, 2, "0 4"},
        {"SET_VRAX_FADER_AUTOMATION: the slot's bytes as they are", 2, 297, {acked("\x8F" "1")},
         [&] {
             // memcpy with the full length, since the title holds a zero in its middle and a
             // string copy would leave the fillers behind. The offset -5 then goes out as -5 + 35
             // = 30, or 1e. The entry's index does not appear in the frame.
             std::memcpy(titles[1], title.data(), 62);
             reels[1] = 12;
             offsets[1] = -5;
             return outcome{call(SET_VRAX_FADER_AUTOMATION, &titles[0][0], reels, offsets, std::int16_t{1}), ""};
         },
         {with_check("\x02" "49" "\x8F" "1" + title + "0c" + "1e")}, 3, ""},
        {"SENSE_PRESET_CONFIGURATION", 3, 252,
         {acked("\x8D" "00" "4" "  MAIN      " "3" "125" "1" "0" "0026" "A" "4" "1e")},
         [&] {
             // The name comes back with its padding, so it is bracketed to make the blanks
             // visible, and 13 characters are needed for 12 and the zero. The surround delay is
             // sent 35 higher: 0026 is 38, which gives 3. The A after it reads as 10 and the final
             // 1e as 30.
             char name[13] = {};
             std::int16_t v[10] = {};
             int r = call(SENSE_PRESET_CONFIGURATION, std::int16_t{4}, name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                          &v[6], &v[7], &v[8], &v[9]);
             return outcome{r, join("[" + std::string(name) + "]", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                    v[8], v[9])};
         },
         {with_check("\x02" "09" "\x8D" "00" "4")}, 2, "[  MAIN      ] 3 1 2 5 1 0 3 10 4 30"},
        {"SET_PRESET_CONFIGURATION", 3, 252, {acked("\x8D" "10")},
         [&] {
             // The name is changed in the caller's own buffer, so it must be writable and have
             // room for the padding. The blanks around MAIN are replaced by 4 on each side to fill
             // 12 characters on the wire; the caller is left with the leading 4 only.
             char name[13] = "  MAIN  ";
             int r = call(SET_PRESET_CONFIGURATION, std::int16_t{4}, name, 3, 1, 2, 5, 1, 0, 3, 10, 4, 30);
             return outcome{r, "[" + std::string(name) + "]"};
         },
         {with_check("\x02" "23" "\x8D" "10" "4" "    MAIN    " "3" "125" "1" "0" "0026" "A" "4" "1e")}, 3,
         "[    MAIN]"},
        {"SENSE_CHANNEL_GAIN, coarse steps", 2, 220, {acked("A00" "2" "0011")},
         [&] {
             // Gains do not survive a round trip exactly. A write of -15 goes out as 0011 in
             // coarse steps and 002A in fine ones, and reading those same digits back gives -14
             // and -16.
             std::int16_t gain = 99;
             int r = call(SENSE_CHANNEL_GAIN, std::int16_t{2}, &gain);
             return outcome{r, join(gain)};
         },
         {with_check("\x02" "09" "A00" "2")}, 2, "-14"},
        {"SENSE_CHANNEL_GAIN, fine steps", 3, 220, {acked("A00" "2" "002A")},
         [&] {
             std::int16_t gain = 99;
             int r = call(SENSE_CHANNEL_GAIN, std::int16_t{2}, &gain);
             return outcome{r, join(gain)};
         },
         {with_check("\x02" "09" "A00" "2")}, 2, "-16"},
        {"SET_CHANNEL_GAIN, coarse steps", 2, 220, {acked("A10")},
         [&] { return outcome{call(SET_CHANNEL_GAIN, std::int16_t{2}, std::int16_t{-15}), ""}; },
         {with_check("\x02" "0D" "A10" "2" "0011")}, 3, ""},
        {"SET_CHANNEL_GAIN, fine steps", 3, 220, {acked("A10")},
         [&] { return outcome{call(SET_CHANNEL_GAIN, std::int16_t{2}, std::int16_t{-15}), ""}; },
         {with_check("\x02" "0D" "A10" "2" "002A")}, 3, ""},
        {"SENSE_CHANNEL_FILTERS, older encoding", 2, 220, {acked("B00" "1" "25")},
         [&] {
             // The high-pass digit is one below the caller's index in both encodings, so 2 reads
             // as 3. The low-pass digit depends on the encoding: 5 reads as 6 here and as 5 in the
             // newer one, which is why the same answer is used for both rows.
             std::int16_t hpf = 0, lpf = 0;
             int r = call(SENSE_CHANNEL_FILTERS, std::int16_t{1}, &hpf, &lpf);
             return outcome{r, join(hpf, lpf)};
         },
         {with_check("\x02" "09" "B00" "1")}, 2, "3 6"},
        {"SENSE_CHANNEL_FILTERS", 3, 297, {acked("B00" "1" "25")},
         [&] {
             std::int16_t hpf = 0, lpf = 0;
             int r = call(SENSE_CHANNEL_FILTERS, std::int16_t{1}, &hpf, &lpf);
             return outcome{r, join(hpf, lpf)};
         },
         {with_check("\x02" "09" "B00" "1")}, 2, "3 5"},
        {"SET_CHANNEL_FILTERS, older encoding", 2, 220, {acked("B10")},
         [&] { return outcome{call(SET_CHANNEL_FILTERS, std::int16_t{1}, std::int16_t{3}, std::int16_t{7}), ""}; },
         {with_check("\x02" "0B" "B10" "1" "2" "0")}, 3, ""},
        {"SET_CHANNEL_FILTERS, older encoding, subwoofer", 2, 220, {acked("B10")},
         [&] { return outcome{call(SET_CHANNEL_FILTERS, std::int16_t{5}, std::int16_t{3}, std::int16_t{7}), ""}; },
         {with_check("\x02" "0B" "B10" "5" "0" "5")}, 3, ""},
        {"SET_CHANNEL_FILTERS", 3, 297, {acked("B10")},
         [&] { return outcome{call(SET_CHANNEL_FILTERS, std::int16_t{1}, std::int16_t{3}, std::int16_t{7}), ""}; },
         {with_check("\x02" "0B" "B10" "1" "2" "7")}, 3, ""},
        {"SET_CHANNEL_FILTERS, ZVR-K7100 from 2.30: only the subwoofer is sent", 2, 240, {acked("B10")},
         [&] { return outcome{call(SET_CHANNEL_FILTERS, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}), ""}; },
         {}, 3, ""},
        {"SENSE_GEQ_GAIN, inner band limited", 2, 297, {acked("C00" "0" ":" "28" "00")},
         [&] {
             // A gain on the wire is the caller's value divided by 5, plus 20: 28 is 40, and (40 -
             // 20) * 5 = 100. On this inner band the result is held to 60, while the next row's
             // outer band returns the full 100. Band 10 is sent as ':', the character ten after
             // '0'. The three parametric variables keep their 9.
             std::int16_t gain = 99, f = 9, g = 9, q = 9;
             int r = call(SENSE_GEQ_GAIN, std::int16_t{0}, std::int16_t{10}, std::int16_t{1}, &gain, &f, &g, &q);
             return outcome{r, join(gain, f, g, q)};
         },
         {with_check("\x02" "0A" "C00" "0" ":")}, 2, "60 9 9 9"},
        {"SENSE_GEQ_GAIN, outer band not limited", 2, 297, {acked("C00" "0" "2" "28" "00")},
         [&] {
             std::int16_t gain = 99, f = 9, g = 9, q = 9;
             int r = call(SENSE_GEQ_GAIN, std::int16_t{0}, std::int16_t{2}, std::int16_t{1}, &gain, &f, &g, &q);
             return outcome{r, join(gain)};
         },
         {with_check("\x02" "0A" "C00" "0" "2")}, 2, "100"},
        {"SENSE_GEQ_GAIN, subwoofer parametric band", 2, 297, {acked("C00" "5" "7" "1E" "2" "1")},
         [&] {
             // On channel 5 the request carries the parametric band, 1, and the graphic band 10 is
             // ignored. The answer fills frequency 7, gain (30 - 20) * 5 = 50 and Q 2, and the
             // graphic gain keeps its 99.
             std::int16_t gain = 99, f = 9, g = 9, q = 9;
             int r = call(SENSE_GEQ_GAIN, std::int16_t{5}, std::int16_t{10}, std::int16_t{1}, &gain, &f, &g, &q);
             return outcome{r, join(gain, f, g, q)};
         },
         {with_check("\x02" "0A" "C00" "5" "1")}, 2, "99 7 50 2"},
        {"SET_GEQ_GAIN", 2, 297, {acked("C10")},
         [&] { return outcome{call(SET_GEQ_GAIN, 0, 3, 1, -25, 7, 50, 2), ""}; },
         {with_check("\x02" "0E" "C10" "0" "3" "0F" "00")}, 3, ""},
        {"SET_GEQ_GAIN, subwoofer parametric band", 2, 297, {acked("C10")},
         [&] { return outcome{call(SET_GEQ_GAIN, 5, 3, 1, -25, 7, 50, 2), ""}; },
         {with_check("\x02" "0E" "C10" "5" "7" "1E" "2" "1")}, 3, ""},
        {"SET_RESET_CODE", 2, 297, {acked("a" "1" "1")},
         [&] { return outcome{call(SET_RESET_CODE, 100, std::int16_t{1}, "12345"), ""}; },
         {with_check("\x13" "0C" "a" "1" "12345")}, 3, ""},
        {"SEND_ZVR_MESSAGE", 2, 297, {acked("P1" "OK")},
         [&] {
             // The reply is the far end's answer as it came, framing included, so it is compared
             // by length: 4 bytes of body and 5 of framing make 9.
             char reply[256] = {};
             int r = call(SEND_ZVR_MESSAGE, std::int16_t{0}, 0, caller_frame.c_str(),
                          static_cast<std::int16_t>(caller_frame.size()), reply);
             return outcome{r, std::string(reply, 9)};
         },
         {caller_frame}, 3, acked("P1" "OK")},
        {"SEND_ZVR_MESSAGE, long wait", 2, 297, {acked("P1" "OK")},
         [&] {
             char reply[256] = {};
             int r = call(SEND_ZVR_MESSAGE, std::int16_t{1}, 100, caller_frame.c_str(),
                          static_cast<std::int16_t>(caller_frame.size()), reply);
             return outcome{r, std::string(reply, 9)};
         },
         {caller_frame}, 3, acked("P1" "OK")},
        {"STOP_COMM", 2, 297, {text_of(sim::short_ack())}, [&] { return outcome{call(STOP_COMM), ""}; },
         {with_check("\x04" "VRAX")}, 3, ""},
        {"SENSE_RS_232C_ACTIVE", 2, 297, {acked("\xA1" "05" "1")},
         [&] {
             // Request and answer differ in layout: the request has six zeros before the command
             // bytes, the answer starts with the command bytes at once. An answer that does have
             // zeros in front is refused in the next test.
             std::int16_t state = 0;
             int r = call(SENSE_RS_232C_ACTIVE, &state);
             return outcome{r, join(state)};
         },
         {with_check("\x02" "0E" "000000" "\xA1" "05")}, 2, "1"},
    };
    // Rows run in table order on one fixture, and each row's name is in the trace, so a failure
    // can be told from its neighbours.
    for (const wire_case& c : cases) check(c);
}

// Refusals and answers of the wrong shape: the result, how often the frame
// went out, the values left in the caller's variables, the boxes shown.
TEST_F(irregular_frames, RefusalsAndWrongShapes) {
    // The three refusals are handled differently: code 1 makes the system setup commands send the
    // frame three times, while codes 5 and 6 end the command after one send.
    const std::string nak1 = refusal('1'), nak5 = refusal('5'), nak6 = refusal('6');
    // The 9s tell three endings apart: values decoded, defaults stored (32 32 1 1 1 1 1) and
    // nothing touched. A refusal or a malformed answer stores the defaults; silence leaves the 9s.
    auto setup_sense = [&] {
        std::int16_t lip[2] = {9, 9}, w[5] = {9, 9, 9, 9, 9};
        int r = call(SENSE_SYSTEM_SETUP, lip, &w[0], &w[1], &w[2], &w[3], &w[4]);
        return outcome{r, join(lip[0], lip[1], w[0], w[1], w[2], w[3], w[4])};
    };
    auto setup_set = [&] {
        const std::int16_t lip[2] = {32, 32};
        return outcome{call(SET_SYSTEM_SETUP, lip, 8, 8, 35, 35, 3), ""};
    };
    // The global firmware number is joined as well, since a failed read must leave it at the 297
    // the row set and not only spare the caller's variables.
    auto system_info = [&] {
        char serial[6] = "old", firmware[5] = "old";
        std::int16_t w[4] = {9, 9, 9, 9};
        int r = call(GET_SYSTEM_INFO, serial, firmware, &w[0], &w[1], &w[2], &w[3]);
        return outcome{r, join(serial, firmware, w[0], w[1], w[2], w[3], g_link_firmware)};
    };
    auto filters_sense = [&] {
        std::int16_t hpf = 9, lpf = 9;
        int r = call(SENSE_CHANNEL_FILTERS, std::int16_t{1}, &hpf, &lpf);
        return outcome{r, join(hpf, lpf)};
    };
    // On channel 5 with the newer encoding, high-pass 1 goes out as 0 and low-pass 4 as 4, as in
    // the expected write frame below.
    auto filters_set = [&] {
        return outcome{call(SET_CHANNEL_FILTERS, std::int16_t{5}, std::int16_t{1}, std::int16_t{4}), ""};
    };
    auto gain_sense = [&] {
        std::int16_t gain = 9;
        int r = call(SENSE_CHANNEL_GAIN, std::int16_t{1}, &gain);
        return outcome{r, join(gain)};
    };
    // Makes a run for the given channel. The channel is captured by value because the parameter is
    // gone once this outer lambda returns, while the returned one is called later, from check().
    auto geq_sense = [&](std::int16_t channel) {
        return [&, channel] {
            // Which variables a failure clears depends on the channel: a graphic channel gets gain
            // 0 and keeps the other three, the subwoofer keeps the gain and gets zeros in
            // frequency, parametric gain and Q.
            std::int16_t gain = 9, f = 9, g = 9, q = 9;
            int r = call(SENSE_GEQ_GAIN, channel, std::int16_t{4}, std::int16_t{1}, &gain, &f, &g, &q);
            return outcome{r, join(gain, f, g, q)};
        };
    };
    // Only the input, the first and third fallbacks and the last field are joined with the name;
    // that is enough to see whether a rejected answer wrote anything, since a rejected one has to
    // leave them all at 9.
    auto preset_sense = [&] {
        char name[13] = "old";
        std::int16_t v[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        int r = call(SENSE_PRESET_CONFIGURATION, std::int16_t{1}, name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                     &v[6], &v[7], &v[8], &v[9]);
        return outcome{r, join(name, v[0], v[1], v[3], v[9])};
    };
    auto fader_sense = [&] {
        std::int16_t count = 9;
        // Set on each run because the array outlives the row, and a value stored by an earlier one
        // would otherwise be mistaken for this one's.
        reels[1] = 9;
        int r = call(SENSE_VRAX_FADER_AUTOMATION, &count, &titles[0][0], reels, offsets, std::int16_t{1});
        return outcome{r, join(count, reels[1])};
    };
    auto rs232c = [&] {
        std::int16_t state = 9;
        int r = call(SENSE_RS_232C_ACTIVE, &state);
        return outcome{r, join(state)};
    };
    const std::string gain_frame = with_check("\x02" "09" "A00" "1");
    const std::string setup_frame = with_check("\x02" "07" "#0");
    const std::string setup_write = with_check("\x02" "18" "#1" "0020" "0020" "08" "08" "23" "23" "3");
    const std::string info_frame = with_check("\x02" "07" "\x22" "0");
    const std::string filters_frame = with_check("\x02" "09" "B00" "1");
    const std::string filters_write = with_check("\x02" "0B" "B10" "5" "0" "4");
    const std::string preset_frame = with_check("\x02" "09" "\x8D" "00" "1");
    const std::string fader_frame = with_check("\x02" "09" "\x8F" "0" "01");
    const std::string rs232c_frame = with_check("\x02" "0E" "000000" "\xA1" "05");
    // The body of a good preset answer, 30 characters. The row that cuts it to 25 ends inside the
    // 0023 field; acked() works out length and check digits for the shortened body, so the frame
    // itself is valid and only the missing fields can cause the refusal.
    const std::string full_preset = "\x8D" "00" "1" "  NAME      " "0" "888" "1" "1" "0023" "0" "6" "00";
    auto thrice = [](const std::string& f) { return std::vector<std::string>{f, f, f}; };

    // The same refusal does not mean the same result everywhere: code 5 gives 17 from the setup
    // write and from system information, but -1 from the setup read, the filter write and the
    // reset code. Silence gives 5, after three sends of the setup read but a single send of the
    // reset code, which also sets the link-lost flag.
    const wire_case cases[] = {
        // System setup: the write reports every refusal as one, never as
        // success; the read gives -1 for not in service and 7 for the rest.
        {"SET_SYSTEM_SETUP, NAK 5", 3, 297, {nak5}, setup_set, {setup_write}, 17, ""},
        {"SET_SYSTEM_SETUP, NAK 6", 3, 297, {nak6}, setup_set, {setup_write}, 21, ""},
        {"SET_SYSTEM_SETUP, NAK 1", 3, 297, {nak1}, setup_set, thrice(setup_write), 7, ""},
        {"SET_SYSTEM_SETUP, wrong echo", 3, 297, {acked("#0")}, setup_set, {setup_write}, 7, ""},
        {"SENSE_SYSTEM_SETUP, NAK 5: the defaults", 3, 297, {nak5}, setup_sense, {setup_frame}, -1,
         "32 32 1 1 1 1 1"},
        {"SENSE_SYSTEM_SETUP, NAK 6", 3, 297, {nak6}, setup_sense, {setup_frame}, 7, "32 32 1 1 1 1 1"},
        {"SENSE_SYSTEM_SETUP, NAK 1", 3, 297, {nak1}, setup_sense, thrice(setup_frame), 7, "32 32 1 1 1 1 1"},
        {"SENSE_SYSTEM_SETUP, a field that is not hex", 3, 297, {acked("#0" "0020" "0021" "08" "09" "23" "2G" "3")},
         setup_sense, {setup_frame}, 7, "32 32 1 1 1 1 1"},
        {"SENSE_SYSTEM_SETUP, short answer", 3, 297, {acked("#0" "0020" "0021")}, setup_sense, {setup_frame}, 7,
         "32 32 1 1 1 1 1"},
        {"SENSE_SYSTEM_SETUP, silence: nothing written", 3, 297, {""}, setup_sense, thrice(setup_frame), 5,
         "9 9 9 9 9 9 9"},
        // System information: nothing written unless every field is there.
        {"GET_SYSTEM_INFO, NAK 5", 2, 297, {nak5}, system_info, {info_frame}, 17, "old old 9 9 9 9 297"},
        {"GET_SYSTEM_INFO, NAK 6", 2, 297, {nak6}, system_info, {info_frame}, -1, "old old 9 9 9 9 297"},
        {"GET_SYSTEM_INFO, a counter missing", 2, 297, {acked("\x22" "0" "54321" "252 " "     7" "  1234" "   456")},
         system_info, {info_frame}, -1, "old old 9 9 9 9 297"},
        {"GET_SYSTEM_INFO, a firmware text that is no number", 2, 297,
         {acked("\x22" "0" "54321" "X.YZ" "     7" "  1234" "   456" "    78")}, system_info, {info_frame}, -1,
         "old old 9 9 9 9 297"},
        {"GET_SYSTEM_INFO, counters beyond a word are held to it", 2, 297,
         {acked("\x22" "0" "54321" "252 " "999999" " 40000" "-99999" "    78")}, system_info, {info_frame}, 2,
         "54321 252 32767 32767 -32768 78 252"},
        // Filters: the corrupt-answer warning and the defaults.
        {"SENSE_CHANNEL_FILTERS, NAK 6", 3, 297, {nak6}, filters_sense, {filters_frame}, -1, "0 7"},
        {"SENSE_CHANNEL_FILTERS, high-pass digit beyond the table", 3, 297, {acked("B00" "1" "75")}, filters_sense,
         {filters_frame}, -1, "0 7"},
        {"SENSE_CHANNEL_FILTERS, low-pass digit beyond the table", 3, 297, {acked("B00" "1" "08")}, filters_sense,
         {filters_frame}, -1, "0 7"},
        {"SET_CHANNEL_FILTERS, NAK 6", 3, 297, {nak6}, filters_set, {filters_write}, 21, ""},
        {"SET_CHANNEL_FILTERS, NAK 5", 3, 297, {nak5}, filters_set, {filters_write}, -1, ""},
        // Reads with their defaults.
        {"SENSE_CHANNEL_GAIN, wrong echo", 3, 297, {acked("A01" "1" "0032")}, gain_sense, {gain_frame}, -1, "0"},
        {"SENSE_CHANNEL_GAIN, NAK 6", 3, 297, {nak6}, gain_sense, {gain_frame}, -1, "0"},
        {"SENSE_GEQ_GAIN, subwoofer, Q index beyond its three", 3, 297, {acked("C00" "5" "7" "1E" "3" "1")},
         geq_sense(5), {with_check("\x02" "0A" "C00" "5" "1")}, -1, "9 0 0 0"},
        {"SENSE_GEQ_GAIN, wrong answer", 3, 297, {nak6}, geq_sense(0), {with_check("\x02" "0A" "C00" "0" "4")}, -1,
         "0 9 9 9"},
        {"SENSE_RS_232C_ACTIVE, echo at the wrong place", 3, 297, {acked("000" "\xA1" "05" "1")}, rs232c,
         {rs232c_frame}, -1, "0"},
        // Reads that leave everything as it was.
        {"SENSE_PRESET_CONFIGURATION, answer cut short", 3, 297, {acked(full_preset.substr(0, 25))}, preset_sense,
         {preset_frame}, -1, "old 9 9 9 9"},
        {"SENSE_PRESET_CONFIGURATION, fallback beyond the presets", 3, 297,
         {acked("\x8D" "00" "1" "  NAME      " "0" "898" "1" "1" "0023" "0" "6" "00")}, preset_sense,
         {preset_frame}, -1, "old 9 9 9 9"},
        {"SENSE_PRESET_CONFIGURATION, whole", 3, 297, {acked(full_preset)}, preset_sense, {preset_frame}, 2,
         "  NAME       0 8 8 0"},
        {"SENSE_VRAX_FADER_AUTOMATION, more entries than the table holds", 2, 297,
         {acked("\x8F" "0" "65" + std::string(62, 'T') + "01" "23")}, fader_sense, {fader_frame}, -1, "9 9"},
        {"SENSE_VRAX_FADER_AUTOMATION, entry missing", 2, 297, {acked("\x8F" "0" "05")}, fader_sense,
         {fader_frame}, -1, "9 9"},
        {"SENSE_VRAX_FADER_AUTOMATION, index beyond the table: nothing sent", 2, 297, {acked("\x8F" "0" "00")},
         [&] {
             // Index 100 is rejected before anything is written to the port, so the canned answer
             // is never used and the count keeps its 9.
             std::int16_t count = 9;
             int r = call(SENSE_VRAX_FADER_AUTOMATION, &count, &titles[0][0], reels, offsets, std::int16_t{100});
             return outcome{r, join(count)};
         },
         {}, -1, "9"},
        {"CLEAR_FADER_AUTOMATION, an answer with data", 2, 297, {acked("\x90" "1" "0")},
         [&] { return outcome{call(CLEAR_FADER_AUTOMATION), ""}; }, {with_check("\x02" "07" "\x90" "1")}, -1, ""},
        {"SET_RESET_CODE, refused", 2, 297, {nak5},
         [&] { return outcome{call(SET_RESET_CODE, 100, std::int16_t{0}, "12345"), ""}; },
         {with_check("\x13" "0C" "a" "0" "12345")}, -1, ""},
        {"SET_RESET_CODE, silence", 2, 297, {""},
         [&] { return outcome{call(SET_RESET_CODE, 100, std::int16_t{0}, "12345"), join(link_lost)}; },
         {with_check("\x13" "0C" "a" "0" "12345")}, 5, "1"},
        {"SEND_ZVR_MESSAGE, refusal", 2, 297, {nak6},
         [&] {
             // The refusal is both reported and handed over: the result is -1, and the reply still
             // holds the 6 bytes of the refusal frame for the caller to look at.
             char reply[256] = {};
             const std::string f = with_check("\x02" "07" "P1");
             int r = call(SEND_ZVR_MESSAGE, std::int16_t{0}, 0, f.c_str(), static_cast<std::int16_t>(f.size()), reply);
             return outcome{r, std::string(reply, 6)};
         },
         {with_check("\x02" "07" "P1")}, -1, nak6},
        {"STOP_COMM, a long acknowledgement", 2, 297, {acked("\x04")},
         [&] { return outcome{call(STOP_COMM), ""}; }, {with_check("\x04" "VRAX")}, -1, ""},
    };
    for (const wire_case& c : cases) check(c);
}

// The serial-number commands tell the person why a refusal may have come.
TEST_F(irregular_frames, SerialNumberRefusalsShowTheirBox) {
    // The one refusal serves both commands, as the last canned answer is repeated. The boxes are
    // then expected in the order of the calls.
    canned_peer peer;
    peer.answers = {refusal('5')};
    open(peer);
    EXPECT_EQ(call(SET_SERIAL_NUMBER, "54321"), -1);
    EXPECT_EQ(call(MOVE_SN_TO_ROM), -1);
    EXPECT_EQ(box_captions(), (std::vector<std::string>{"Setting a New ZVR Serial Number",
                                                        "Moving New ZVR Serial Number to ROM"}));
    // Shared by both texts and compared exactly, so the two blanks before "position" and the one
    // at the end are part of the expected wording.
    const std::string advice =
        "that the DIP-SW No. 7 on the PCB-17 board is in the down  position and try again. ";
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Not able to set the new Serial number in RAM.  Verify " + advice,
                                                     "Not able to move the new Serial number to ROM.  Verify " + advice}));
}

// A filter answer of the wrong shape shows the corrupt-answer warning; a
// refusal that the write knows (out of range) does not.
TEST_F(irregular_frames, FilterAnswersOfTheWrongShapeWarn) {
    canned_peer peer;
    // One answer per call, in order. The first and third echo the wrong command digits, B01 for
    // B00 and B11 for B10, though their check digits are right. The refusal must not cause a
    // resend, or the resend would use up the third answer.
    peer.answers = {acked("B01" "1" "25"), refusal('6'), acked("B11")};
    open(peer);
    use(3, 297);
    std::int16_t hpf = 9, lpf = 9;
    EXPECT_EQ(call(SENSE_CHANNEL_FILTERS, std::int16_t{1}, &hpf, &lpf), -1);
    EXPECT_EQ(call(SET_CHANNEL_FILTERS, std::int16_t{1}, std::int16_t{2}, std::int16_t{3}), 21);
    EXPECT_EQ(call(SET_CHANNEL_FILTERS, std::int16_t{1}, std::int16_t{2}, std::int16_t{3}), -1);
    // Two boxes for three calls: the middle one returned 21 without a warning.
    EXPECT_EQ(box_captions(), (std::vector<std::string>{"CHECKSUM Error", "CHECKSUM Error"}));
}

}  // namespace
