// The main program's own processor frames: the bytes each puts on the line,
// the values it takes from exact answers, the refusals and bad answers, the
// fields at the limits of their widths, and round trips through the
// substitute processor.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/link/device_frames.h"
#include "app/shell/messages/warning_window.h"
#include "app/shell/records/globals.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"
#include "test/devlink/commands/irregular_fixture.h"

namespace {

using irregular_test::acked;
using irregular_test::canned_peer;
using irregular_test::refusal;
using link_test::unlock_frame;
using link_test::with_check;

// A command frame as the processor's own code lays it out: STX, length, body, check digits.
std::string frame_of(const std::string& body) {
    // Two hex digits and the terminating null fill this buffer, so the length field holds at most
    // FF, which means a body of up to 250 characters.
    char length[3];
    // The length counts the whole frame: one byte of STX, two length digits, the body and two
    // check digits, hence the 5. The body "P0" gives 2 + 5 = 7, sent as "07".
    std::snprintf(length, sizeof length, "%02X", static_cast<unsigned>(body.size() + 5));
    return with_check("\x02" + std::string(length) + body);
}

// The records the frames read and fill, in place of the program's own.
struct frame_records {
    // The port starts closed, with port_id -1, until connect() puts the opened line's id here.
    port_state_record port{-1, {}, 220};
    system_info_record info{};
    input_calibration_record calibration{};
    command_buffer_record buffer{};
};

// Points the program's global record pointers at records owned by the fixture, so a test can fill
// and inspect them without touching the program's own. A test connects one of two far ends: proc,
// which plays the processor, or peer, which gives canned answers and keeps the frames it received.
class device_frames : public link_test::link_fixture {
public:
    // The saved_ members have initializers that run before this body, so they hold the old
    // pointers by the time the globals are redirected here.
    device_frames() {
        g_port = &records->port;
        g_system_info = &records->info;
        g_input_calibration = &records->calibration;
        g_command_buffer = &records->buffer;
        g_dialog_windows[0] = 0;
        // Firmware 2.97 is the default, so PEC gains use the coding in force from 2.30 on unless a
        // test sets another version. The "N/A" title is a marker: tests that expect no film data
        // check that it is still there.
        set_text(info().firmware, "297");
        set_text(info().film_title, "N/A");
    }
    // The frames write into program globals, so the pointers and the listed words are put back
    // here; otherwise one test's decoded status would carry over into the next.
    ~device_frames() override {
        g_port = saved_port;
        g_system_info = saved_info;
        g_input_calibration = saved_calibration;
        g_command_buffer = saved_buffer;
        g_dialog_windows[0] = saved_main_dialog;
        for (std::size_t i = 0; i < saved_words.size(); ++i) *words[i] = saved_words[i];
    }

    // Opens the line onto the far end, as the connect leaves the port state.
    void connect(win::comm::loopback_peer& far_end) {
        // The line has to be opened first, because port and settings are copied into the port
        // record as they stand after it. Before that, port is negative, which
        // FactoryPecGainReadsAsZero uses to tell whether it has connected yet.
        open(far_end);
        records->port.port_id = port;
        records->port.settings = settings;
    }
    void connect_processor() {
        connect(proc);
        // The unlock goes out before the test's own frames and must return 2. A failed ASSERT
        // leaves this helper, not the calling test.
        ASSERT_EQ(cmd_process(unlock_frame()), 2);
    }
    // Answers every frame with `answer`.
    void connect_canned(const std::string& answer) {
        // With a single answer set, every frame gets the same reply. Tests that need different
        // replies call connect(peer) once and replace peer.answers before each send.
        peer.answers = {answer};
        connect(peer);
    }

    system_info_record& info() { return records->info; }
    input_calibration_record& calibration() { return records->calibration; }
    // The kind picks the value and its unit: 0 and 1 are aux[0] and aux[1], 2 and 3 are pec[0] and
    // pec[1], 4 is non_sync, 5 and 6 are microphone[0] and microphone[1]. The sub-index then picks
    // the gain within a PEC block or the entry within an AUX row.
    void select(word kind, word sub) {
        calibration().kind = kind;
        calibration().sub_index = sub;
    }
    // Here m is the array index, 0 for kind 5 and 1 for kind 6. Mode 0 makes the frames carry the
    // gain, mode 1 the line index.
    void set_microphone(int m, word mode, word gain, word line_index) {
        microphone_calibration_block& b = calibration().microphone[m];
        b.mode = mode;
        b.gain = gain;
        b.line_index = line_index;
    }
    // Takes the PEC kinds 2 and 3 alone, since kind - 2 indexes pec directly; kind 3 fills pec[1].
    void set_tolerances(word kind, std::array<word, 9> values) {
        select(kind, 0);
        calibration().pec[kind - 2].tolerance = values;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with a fresh set
    // of records.
    std::unique_ptr<frame_records> records = std::make_unique<frame_records>();
    sim::loopback_processor proc;
    canned_peer peer;

private:
    port_state_record* saved_port = g_port;
    system_info_record* saved_info = g_system_info;
    input_calibration_record* saved_calibration = g_input_calibration;
    command_buffer_record* saved_buffer = g_command_buffer;
    win::HWND saved_main_dialog = g_dialog_windows[0];
    // The globals outside the records that are saved and restored around a test. A further global
    // that the frames come to write belongs in this list too.
    std::vector<word*> words{&g_firmware_number,   &g_connection_status,        &g_connection_lost,
                             &g_remote_fader_control, &g_fader_automation_enabled, &g_bchain_test_running,
                             &g_status_flag_word};
    // Must stay declared after words: members are initialized in order of declaration and this
    // lambda reads words through this. The destructor pairs the two vectors by index.
    std::vector<word> saved_words = [this] {
        std::vector<word> values;
        for (word* w : words) values.push_back(*w);
        return values;
    }();
};

// ---- The bytes on the line -----------------------------------------------------------

struct wire_case {
    // Shown by SCOPED_TRACE, so a failure inside the shared loop tells which case it came from.
    const char* name;
    // Null when the frame needs no preparation; expect_frames tests for that before calling it.
    std::function<void(device_frames&)> setup;
    std::function<word()> send;
    std::string body;  // bytes 3 to n-3 of the frame expected
};

// Checks outgoing bytes only: the peer refuses each frame, and the frame it recorded is compared
// with one built by frame_of.
class device_frames_wire : public device_frames {
protected:
    // Each case's frame, refused so that it is sent once.
    void expect_frames(const std::vector<wire_case>& cases) {
        connect_canned(refusal('6'));
        for (const wire_case& c : cases) {
            SCOPED_TRACE(c.name);
            // Cases share one peer, so earlier frames are dropped for the count below to concern
            // this case alone. The records are not reset between cases, and what one setup writes
            // is still there for the next.
            peer.frames.clear();
            if (c.setup) c.setup(*this);
            // The result is ignored, as the refusal makes the send fail anyway; the frame on the
            // line is what counts.
            c.send();
            // Guards the access to frames[0]. A wrong count ends the helper, so the cases after it
            // are not run.
            ASSERT_EQ(peer.frames.size(), 1u);
            EXPECT_EQ(peer.frames[0], frame_of(c.body));
        }
    }
};

// The literals are split after the command byte because a hex escape takes in all the hex digits
// that follow: "\x6000" would be one escape, not 0x60 and "00". Calibration frames name kind and
// sub-index, so kind 3, sub-index 1 gives "31". Tolerance and result frames name the projector as
// kind - 2, so kind 3 gives "1".
TEST_F(device_frames_wire, EachFrameAsLaidOut) {
    expect_frames({
        {"status", nullptr, sense_system_status, "P0"},
        {"film user data", [](device_frames& f) { f.info().film_state = 1; }, sense_film_user_data, "\x60" "00"},
        {"sense calibration", [](device_frames& f) { f.select(3, 1); }, sense_input_calibration, "\x8A" "01" "31"},
        {"set tolerances", [](device_frames& f) { f.set_tolerances(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}); },
         set_achain_tolerances, "\x8A" "15" "1" "010203040506" "7" "0809"},
        {"sense tolerances", [](device_frames& f) { f.select(2, 0); }, sense_achain_tolerances, "\x8A" "05" "0"},
        {"sense results", [](device_frames& f) { f.select(3, 0); }, [] { return sense_achain_results(1); },
         "\x8A" "08" "11"},
    });
}

// From firmware 2.30 a PEC gain in tenths of a dB travels as (gain + 150) * 16 in five hex digits:
// 30 gives 180 * 16 = 2880, "00b40". Firmware 2.29 codes the same 3.0 dB as "00500". The small
// selector values are sent in the last digit.
TEST_F(device_frames_wire, InputCalibrationDataByKind) {
    auto pec_gain = [](const char* firmware, word gain) {
        // Captured by value because the returned lambda runs later, when the parameters of
        // pec_gain no longer exist.
        return [=](device_frames& f) {
            set_text(f.info().firmware, firmware);
            f.select(2, 0);
            f.calibration().pec[0].gain[0] = gain;
        };
    };
    expect_frames({
        {"PEC +3.0 dB, firmware 2.29", pec_gain("229", 30), set_input_calibration, "\x8A" "11" "20" "00500"},
        {"PEC +3.0 dB, firmware 2.30", pec_gain("230", 30), set_input_calibration, "\x8A" "11" "20" "00b40"},
        {"PEC Rt of projector 2",
         [](device_frames& f) {
             // The firmware is still 2.30 from the case before, so -15 is sent as (-15 + 150) * 16
             // = 2160, "00870". Placing this case after a 2.29 one would change the coding it
             // meets.
             f.select(3, 1);
             f.calibration().pec[1].gain[1] = -15;
         },
         set_input_calibration, "\x8A" "11" "31" "00870"},
        {"microphone 1 gain",
         [](device_frames& f) {
             // A microphone gain is in whole dB with an offset of 60: (-40 + 60) * 16 = 320,
             // "00140". The line index 7 is there to show that mode 0 leaves it out.
             f.select(5, 0);
             f.set_microphone(0, 0, -40, 7);
         },
         set_input_calibration, "\x8A" "11" "50" "00140"},
        {"microphone 2 at line level, index 2",
         [](device_frames& f) {
             // The reverse of the case above: with mode 1 the index 2 is sent and the gain of -40
             // must not appear.
             f.select(6, 0);
             f.set_microphone(1, 1, -40, 2);
         },
         set_input_calibration, "\x8A" "11" "60" "00002"},
        {"AUX 2, sub-index 3",
         [](device_frames& f) {
             f.select(1, 3);
             f.calibration().aux[1][3] = 2;
         },
         set_input_calibration, "\x8A" "11" "13" "00002"},
        {"non-sync",
         [](device_frames& f) {
             f.select(4, 0);
             f.calibration().non_sync = 3;
         },
         set_input_calibration, "\x8A" "11" "40" "00003"},
        {"a kind with no value", [](device_frames& f) { f.select(7, 0); }, set_input_calibration,
         "\x8A" "11" "70" "00000"},
    });
}

// Values beyond a field's width are clamped to it, so each frame keeps its length.
TEST_F(device_frames_wire, FieldsAtTheLimitsOfTheirWidths) {
    // No firmware is set here, so these gains use the fixture's 2.97 and its offset of 150.
    auto pec_gain = [](word gain) {
        return [=](device_frames& f) {
            f.select(2, 0);
            f.calibration().pec[0].gain[0] = gain;
        };
    };
    auto microphone_gain = [](word gain) {
        return [=](device_frames& f) {
            f.select(5, 0);
            f.set_microphone(0, 0, gain, 0);
        };
    };
    auto aux = [](word value) {
        return [=](device_frames& f) {
            // Sub-index 11 is the last AUX entry. It is sent as the single character '0' + 11,
            // which is ';', and not as a hex digit.
            f.select(0, 11);
            f.calibration().aux[0][11] = value;
        };
    };
    // Clamping happens after the offset: -151 + 150 is below zero and becomes 0, while 32767 + 150
    // = 32917, times 16, is 0x80950 and still fits five digits. Single digit values are held to 0
    // to 9. Tolerances are held to 0 to 255, except the seventh, which has one hex digit and stops
    // at 15, so 16 is sent as "F".
    expect_frames({
        {"PEC gain at the offset's floor", pec_gain(-150), set_input_calibration, "\x8A" "11" "20" "00000"},
        {"PEC gain below it", pec_gain(-151), set_input_calibration, "\x8A" "11" "20" "00000"},
        {"lowest PEC gain", pec_gain(-32768), set_input_calibration, "\x8A" "11" "20" "00000"},
        {"highest PEC gain", pec_gain(32767), set_input_calibration, "\x8A" "11" "20" "80950"},
        {"microphone gain below -60 dB", microphone_gain(-61), set_input_calibration, "\x8A" "11" "50" "00000"},
        {"digit 9, last AUX sub-index", aux(9), set_input_calibration, "\x8A" "11" "0;" "00009"},
        {"digit above 9", aux(10), set_input_calibration, "\x8A" "11" "0;" "00009"},
        {"digit below 0", aux(-1), set_input_calibration, "\x8A" "11" "0;" "00000"},
        {"tolerances at their largest",
         [](device_frames& f) { f.set_tolerances(2, {255, 255, 255, 255, 255, 255, 15, 255, 255}); },
         set_achain_tolerances, "\x8A" "15" "0" "FFFFFFFFFFFF" "F" "FFFF"},
        {"tolerances beyond their fields",
         [](device_frames& f) { f.set_tolerances(2, {256, -1, 4096, 0, -32768, 32767, 16, -1, 300}); },
         set_achain_tolerances, "\x8A" "15" "0" "FF00FF0000FF" "F" "00FF"},
    });
}

// A kind or sub-index that names no value of the record sends nothing.
TEST_F(device_frames_wire, SelectionsOutsideTheRecordSendNothing) {
    struct selection_case {
        const char* name;
        word kind;
        word sub;
        std::function<word()> send;
    };
    // Writing and reading differ for kind 7: set_input_calibration sends it with zero data, as
    // tested above, while sense_input_calibration turns it down. The upper limits are tried one
    // past the last good value, such as AUX sub-index 12 after 11.
    const selection_case cases[] = {
        {"PEC sub-index 2", 2, 2, set_input_calibration},
        {"AUX sub-index 12", 0, 12, set_input_calibration},
        {"negative sub-index", 4, -1, set_input_calibration},
        {"kind 10", 10, 0, set_input_calibration},
        {"negative kind", -1, 0, set_input_calibration},
        {"reading kind 7", 7, 0, sense_input_calibration},
        {"reading PEC sub-index 2", 3, 2, sense_input_calibration},
        {"tolerances of an AUX kind", 0, 0, set_achain_tolerances},
        {"tolerances of the microphone", 5, 0, sense_achain_tolerances},
        {"results of kind 4", 4, 0, [] { return sense_achain_results(1); }},
        {"results of test 10", 2, 0, [] { return sense_achain_results(10); }},
    };
    connect_canned(refusal('6'));
    for (const selection_case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.kind, c.sub);
        EXPECT_EQ(c.send(), -1);
    }
    // This is the check that proves nothing was sent. A refused frame also returns -1, so the
    // results in the loop cannot tell the two apart.
    EXPECT_TRUE(peer.frames.empty());
}

// ---- Exact answers ----------------------------------------------------------------

class device_frames_answers : public device_frames {};

// The five status bytes arrive in the reverse of their order in the record, so the first, 01, ends
// up in status[4] and the fifth, 1a, in status[0]. The last byte holds the flags: 0x16 is 0x10 for
// the remote fader control plus 6, which means film state 2.
TEST_F(device_frames_answers, StatusDecoded) {
    connect_canned(acked("P0" "01" "02" "04" "08" "1a" "03" "16"));
    EXPECT_EQ(sense_system_status(), 2);
    EXPECT_EQ(info().status, (std::array<std::uint8_t, 5>{0x1A, 0x08, 0x04, 0x02, 0x01}));
    EXPECT_EQ(info().film_state, 2);
    EXPECT_EQ(g_remote_fader_control, 0x10);
    EXPECT_EQ(g_fader_automation_enabled, 1);
    EXPECT_EQ(g_bchain_test_running, 1);
    EXPECT_EQ(g_status_flag_word, 2);
}

TEST_F(device_frames_answers, FilmStateFromTheFlagsByte) {
    struct flags_case {
        const char* flags;
        word film_state;  // from 3
        word remote;
    };
    // The low four bits are matched as a whole: 1 gives state 0, 2 gives state 1 and 6 gives state
    // 2. Other patterns, such as 0F, 09 and 00, leave the state as it was. Bit 0x10 is separate
    // and is kept as 0x10, not turned into 1.
    const flags_case cases[] = {
        {"06", 2, 0}, {"01", 0, 0}, {"0F", 3, 0}, {"09", 3, 0}, {"12", 1, 0x10}, {"10", 3, 0x10}, {"00", 3, 0},
    };
    connect(peer);
    for (const flags_case& c : cases) {
        SCOPED_TRACE(c.flags);
        peer.answers = {acked("P0" "0000000000" "00" + std::string(c.flags))};
        // None of the flags decode to 3, so finding 3 afterwards shows the state was left alone.
        info().film_state = 3;
        EXPECT_EQ(sense_system_status(), 2);
        EXPECT_EQ(info().film_state, c.film_state);
        EXPECT_EQ(g_remote_fader_control, c.remote);
    }
}

// An answer that is not the status clears status bytes 22 and 23 only.
TEST_F(device_frames_answers, WrongStatusAnswerClearsTwoStatusBytes) {
    const std::string answers[] = {
        refusal('6'),
        acked("Q0" "01020408100316"),
        acked("P0" "0102040810031"),      // a digit short
        acked("P0" "0102040810 316"),     // not hex
    };
    connect(peer);
    for (const std::string& a : answers) {
        SCOPED_TRACE(sim::printable(sim::to_bytes(a)));
        peer.answers = {a};
        // Filled with FF so that the two cleared bytes stand out from the three that must be kept.
        info().status = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        info().film_state = 1;
        EXPECT_EQ(sense_system_status(), -1);
        EXPECT_EQ(info().status, (std::array<std::uint8_t, 5>{0, 0, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(info().film_state, 1);
    }
}

// CMD_PROCESS's own failures come back as they are, and nothing is decoded.
TEST_F(device_frames_answers, LinkFailuresReturnedUnchanged) {
    std::string bad_check = acked("P0" "01020408100316");
    // Swaps the last check digit for a different one whatever it was, so the answer is wrong in
    // its check digits alone.
    bad_check.back() = bad_check.back() == '0' ? '1' : '0';
    struct failure_case {
        const char* name;
        std::string answer;
        word result;
    };
    const failure_case cases[] = {{"silence", "", 5}, {"wrong check digits", bad_check, 6}};
    connect(peer);
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.answers = {c.answer};
        // Here even the first two bytes must survive, unlike after a wrong answer: a link failure
        // returns before any of the status handling.
        info().status = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        EXPECT_EQ(sense_system_status(), c.result);
        EXPECT_EQ(info().status, (std::array<std::uint8_t, 5>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        // A second frame function is tried with the same answer, as it has its own mapping of
        // refusals that must not swallow the link's codes.
        select(2, 0);
        EXPECT_EQ(set_achain_tolerances(), c.result);
    }
}

// The film user data answer: eight bytes passed over, then the five texts.
std::string film_data_answer(const std::string& echo = "\x60" "00") {
    // The text fields have fixed widths: title 64, version 16 with "V2.1" padded by 12 spaces,
    // date 8, recorder serial 8 and comments 22. The closing "!" marks the last comment character,
    // so a decoder that stops one short is caught.
    return acked(echo + "12345678" + std::string(64, 'T') + std::string("V2.1").append(12, ' ') + "12/31/99" +
                 "SN000042" + std::string(21, 'c') + "!");
}

TEST_F(device_frames_answers, FilmUserDataDecoded) {
    connect_canned(film_data_answer());
    // Any state other than 0 would do here; with 0 the frame is not sent, as the next test shows.
    info().film_state = 2;
    EXPECT_EQ(sense_film_user_data(), 2);
    EXPECT_EQ(text_view(info().film_title), std::string(64, 'T'));
    EXPECT_EQ(text_view(info().film_version), "V2.1            ");
    EXPECT_EQ(text_view(info().film_date), "12/31/99");
    EXPECT_EQ(text_view(info().film_recorder_serial), "SN000042");
    EXPECT_EQ(text_view(info().film_comments), std::string(21, 'c') + "!");
}

TEST_F(device_frames_answers, FilmUserDataNotAskedWhileTheFilmStateIs0) {
    connect_canned(film_data_answer());
    // A full answer stands ready, so the untouched title and the empty frame list both show that
    // the processor was not asked. The result is still 2, the same as after a successful read.
    info().film_state = 0;
    EXPECT_EQ(sense_film_user_data(), 2);
    EXPECT_TRUE(peer.frames.empty());
    EXPECT_EQ(text_view(info().film_title), "N/A");
}

// A wrong answer is a failure, and the texts stay as they were.
TEST_F(device_frames_answers, WrongFilmUserDataAnswerFails) {
    // Kept whole so that the last case can cut it down: three characters go from the front, and
    // from the end the two check digits and the "!". Framing the rest again gives it a correct
    // length and check digits, so only the missing character can make it fail.
    std::string full = film_data_answer();
    const std::string answers[] = {
        refusal('6'),
        film_data_answer("\x60" "01"),
        acked("\x60" "00" "12345678" "A short title"),
        acked(full.substr(3, full.size() - 6)),  // the comments' last character missing
    };
    connect(peer);
    info().film_state = 1;
    set_text(info().film_comments, "kept");
    for (const std::string& a : answers) {
        SCOPED_TRACE(sim::printable(sim::to_bytes(a)));
        peer.answers = {a};
        EXPECT_EQ(sense_film_user_data(), -1);
        EXPECT_EQ(text_view(info().film_title), "N/A");
        EXPECT_EQ(text_view(info().film_comments), "kept");
    }
}

TEST_F(device_frames_answers, InputCalibrationDecodedByKind) {
    struct decode_case {
        const char* name;
        const char* firmware;
        word kind, sub, microphone_mode;
        const char* data;
        std::function<word(device_frames&)> value;
        word expected;
    };
    // Decoding undoes the write. 0xb40 / 16 = 180, less 150 is 30. The lowest hex digit of a gain
    // is dropped: 0x14A / 16 gives 20, less 60 is -40, and 0000F gives -150. Selector values are
    // read from the last digit alone, so FFFF2 is 2 and 0000b is 11.
    const decode_case cases[] = {
        {"PEC +3.0 dB, firmware 2.30", "230", 3, 1, 0, "00b40", [](device_frames& f) { return f.calibration().pec[1].gain[1]; }, 30},
        {"PEC +3.0 dB, firmware 2.29", "229", 2, 0, 0, "00500", [](device_frames& f) { return f.calibration().pec[0].gain[0]; }, 30},
        {"PEC below the offset", "297", 2, 1, 0, "0000F", [](device_frames& f) { return f.calibration().pec[0].gain[1]; }, -150},
        {"microphone gain", "297", 5, 0, 0, "0014A", [](device_frames& f) { return f.calibration().microphone[0].gain; }, -40},
        {"microphone line index", "297", 6, 0, 1, "FFFF2", [](device_frames& f) { return f.calibration().microphone[1].line_index; }, 2},
        {"non-sync", "297", 4, 0, 0, "0000b", [](device_frames& f) { return f.calibration().non_sync; }, 11},
        {"AUX 1, sub-index 3", "297", 0, 3, 0, "00003", [](device_frames& f) { return f.calibration().aux[0][3]; }, 3},
    };
    connect(peer);
    for (const decode_case& c : cases) {
        SCOPED_TRACE(c.name);
        set_text(info().firmware, c.firmware);
        select(c.kind, c.sub);
        // The mode decides how the microphone data is read, so it must be set before the answer is
        // decoded. Kinds other than 5 and 6 do not use it.
        calibration().microphone[c.kind == 6 ? 1 : 0].mode = c.microphone_mode;
        std::string selection{static_cast<char>('0' + c.kind), static_cast<char>('0' + c.sub)};
        peer.answers = {acked("\x8A" "01" + selection + c.data)};
        EXPECT_EQ(sense_input_calibration(), 3);
        EXPECT_EQ(c.value(*this), c.expected);
    }
}

TEST_F(device_frames_answers, WrongInputCalibrationAnswerLeavesTheRecord) {
    // The answer must echo the read command with the same kind and sub-index, followed by exactly
    // five hex digits. "0xb40" is included because a C number parser such as strtol in base 16
    // would accept the 0x prefix.
    const std::string answers[] = {
        acked("\x8A" "01" "21" "00b40"),  // another sub-index
        acked("\x8A" "11" "20" "00b40"),  // the write's echo
        acked("\x8A" "01" "20" "0xb4" "0"),
        acked("\x8A" "01" "20" "00b"),
        refusal('5'),
    };
    connect(peer);
    select(2, 0);
    // A value that none of the answers hold, so any decoding that slips through shows up.
    calibration().pec[0].gain[0] = 17;
    for (const std::string& a : answers) {
        SCOPED_TRACE(sim::printable(sim::to_bytes(a)));
        peer.answers = {a};
        EXPECT_EQ(sense_input_calibration(), -1);
        EXPECT_EQ(calibration().pec[0].gain[0], 17);
    }
    peer.answers = {refusal('6')};
    EXPECT_EQ(set_input_calibration(), -1);
    // A write is confirmed by the bare command echo, with no selection or data after it.
    peer.answers = {acked("\x8A" "11")};
    EXPECT_EQ(set_input_calibration(), 3);
}

TEST_F(device_frames_answers, AchainTolerancesAndResultsDecoded) {
    connect(peer);
    select(3, 0);
    peer.answers = {acked("\x8A" "05" "1" "0102030405ff" "a" "0B0C")};
    EXPECT_EQ(sense_achain_tolerances(), 2);
    EXPECT_EQ(calibration().pec[1].tolerance, (std::array<word, 9>{1, 2, 3, 4, 5, 255, 10, 11, 12}));
    // Results are five signed words of four digits, a two-digit byte, a single digit and two more
    // signed words. FFEC is -20, 63 is 99 and 8000 is -32768. Hex digits are taken in either case.
    peer.answers = {acked("\x8A" "08" "11" "FFEC" "ffeb" "0004" "FFD3" "FFD2" "63" "1" "7FFF" "8000")};
    EXPECT_EQ(sense_achain_results(1), 3);
    EXPECT_EQ(calibration().pec[1].result, (std::array<word, 9>{-20, -21, 4, -45, -46, 99, 1, 32767, -32768}));
    // Kind 3 stands for the second projector, so the first one's results must still be zero.
    EXPECT_EQ(calibration().pec[0].result, (std::array<word, 9>{}));

    peer.answers = {acked("\x8A" "05" "1" "0102030405ff" "a" "0B")};  // a field short
    EXPECT_EQ(sense_achain_tolerances(), -1);
    EXPECT_EQ(calibration().pec[1].tolerance[0], 1);
    peer.answers = {acked("\x8A" "08" "11" "FFEC" "ffeb" "0004" "FFD3" "FFD2" "63" "1" "7FFF" "80G0")};
    EXPECT_EQ(sense_achain_results(1), -1);
    EXPECT_EQ(calibration().pec[1].result[7], 32767);
}

TEST_F(device_frames_answers, AchainRefusals) {
    struct refusal_case {
        std::string answer;
        word set_tolerances, sense_tolerances, sense_results;
    };
    // The three functions treat the same refusal differently. Setting tolerances maps codes 1, 5
    // and 6 to 7, 17 and 21; reading results maps 5 and 6 alone; reading tolerances gives -1 for
    // each of them. The last answer echoes a command that none of the three sent.
    const refusal_case cases[] = {
        {refusal('1'), 7, -1, -1},
        {refusal('5'), 17, -1, 17},
        {refusal('6'), 21, -1, 21},
        {refusal('2'), -1, -1, -1},
        {acked("\x8A" "06"), -1, -1, -1},
    };
    connect(peer);
    select(2, 0);
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(sim::printable(sim::to_bytes(c.answer)));
        peer.answers = {c.answer};
        EXPECT_EQ(set_achain_tolerances(), c.set_tolerances);
        EXPECT_EQ(sense_achain_tolerances(), c.sense_tolerances);
        EXPECT_EQ(sense_achain_results(1), c.sense_results);
    }
}

// ---- Through the substitute processor ------------------------------------------------

class device_frames_processor : public device_frames {};

TEST_F(device_frames_processor, StatusAsTheProcessorReportsIt) {
    sim::program_frames_state& s = proc.state().program_frames;
    s.film_state = 2;
    s.bchain_test_running = true;
    // Listed in the order sent, so the record is expected to hold them reversed.
    s.status_bytes = {0x01, 0x00, 0x04, 0x80, 0x50};
    proc.state().regular.remote_fader_control = 1;
    connect_processor();
    EXPECT_EQ(sense_system_status(), 2);
    EXPECT_EQ(info().film_state, 2);
    EXPECT_EQ(info().status, (std::array<std::uint8_t, 5>{0x50, 0x80, 0x04, 0x00, 0x01}));
    EXPECT_EQ(g_remote_fader_control, 0x10);
    EXPECT_EQ(g_bchain_test_running, 1);
    EXPECT_EQ(g_status_flag_word, 0);
    EXPECT_EQ(g_connection_status, 0);
}

TEST_F(device_frames_processor, StatusTextsGoToTheMainDialogsStatusLine) {
    win::dialog_template tpl;
    tpl.name = "EQ_STATUS";
    tpl.cx = 200;
    tpl.cy = 50;
    tpl.controls = {win::dlg::ltext("", 1601, 4, 4, 190, 10)};
    // The fixture leaves the main dialog handle at 0, so the test makes a small window with just
    // the control 1601 that receives the text.
    g_dialog_windows[0] = win::create_dialog_indirect_param(0, tpl, 0, nullptr, 0);
    ASSERT_NE(g_dialog_windows[0], 0);
    connect_processor();
    EXPECT_EQ(sense_system_status(), 2);
    char text[64] = {};
    win::get_dlg_item_text(g_dialog_windows[0], 1601, text, sizeof text);
    EXPECT_STREQ(text, "Connected to the hardware...");
    // Destroyed while the handle is still in the global; the fixture's destructor then puts the
    // saved handle back.
    win::destroy_window(g_dialog_windows[0]);
}

TEST_F(device_frames_processor, FilmUserDataAsTheProcessorSendsIt) {
    proc.state().program_frames.film_texts = {"Reel One", "2.0", "06/15/96", "R-000777", "Stereo print"};
    connect_processor();
    info().film_state = 1;
    EXPECT_EQ(sense_film_user_data(), 2);
    // The processor pads each text with spaces to its field and the decoder keeps them: 8
    // characters plus 56 fill the title's 64, and below 12 plus 10 fill the comments' 22.
    EXPECT_EQ(text_view(info().film_title), "Reel One" + std::string(56, ' '));
    EXPECT_EQ(text_view(info().film_date), "06/15/96");
    EXPECT_EQ(text_view(info().film_recorder_serial), "R-000777");
    EXPECT_EQ(text_view(info().film_comments), "Stereo print" + std::string(10, ' '));
}

// Each kind's value written, changed in the record, and read back.
TEST_F(device_frames_processor, InputCalibrationRoundTrip) {
    struct round_trip_case {
        const char* name;
        const char* firmware;
        word kind, sub, microphone_mode;
        // Returns a reference so that one accessor both sets and reads the field. The lambdas
        // spell out word& because a deduced return type would be a copy.
        std::function<word&(device_frames&)> value;
        word written;
    };
    const round_trip_case cases[] = {
        {"PEC Lt, firmware 2.97", "297", 2, 0, 0, [](device_frames& f) -> word& { return f.calibration().pec[0].gain[0]; }, -75},
        {"PEC Rt, firmware 2.29", "229", 3, 1, 0, [](device_frames& f) -> word& { return f.calibration().pec[1].gain[1]; }, 45},
        {"microphone 1 gain", "297", 5, 0, 0, [](device_frames& f) -> word& { return f.calibration().microphone[0].gain; }, -20},
        {"microphone 2 line index", "297", 6, 0, 1, [](device_frames& f) -> word& { return f.calibration().microphone[1].line_index; }, 3},
        {"non-sync", "297", 4, 0, 0, [](device_frames& f) -> word& { return f.calibration().non_sync; }, 9},
        {"AUX 2, sub-index 3", "297", 1, 3, 0, [](device_frames& f) -> word& { return f.calibration().aux[1][3]; }, 2},
        {"AUX 1, sub-index 11", "297", 0, 11, 0, [](device_frames& f) -> word& { return f.calibration().aux[0][11]; }, 1},
    };
    connect_processor();
    for (const round_trip_case& c : cases) {
        SCOPED_TRACE(c.name);
        set_text(info().firmware, c.firmware);
        select(c.kind, c.sub);
        calibration().microphone[c.kind == 6 ? 1 : 0].mode = c.microphone_mode;
        c.value(*this) = c.written;
        EXPECT_EQ(set_input_calibration(), 3);
        // Cleared between write and read, and no case writes 0, so the value compared below must
        // have come back from the processor.
        c.value(*this) = 0;
        EXPECT_EQ(sense_input_calibration(), 3);
        EXPECT_EQ(c.value(*this), c.written);
    }
}

// A fresh processor's PEC gain reads as 0 dB on either side of firmware 2.30.
TEST_F(device_frames_processor, FactoryPecGainReadsAsZero) {
    for (const char* firmware : {"229", "297"}) {
        SCOPED_TRACE(firmware);
        // The processor and the record must agree on the firmware, since each side picks the PEC
        // coding by it.
        proc.state().firmware = firmware;
        set_text(info().firmware, firmware);
        // Connects on the first pass only; the second reuses the open line with the changed
        // firmware.
        if (port < 0) connect_processor();
        select(2, 1);
        // Any value but 0 would do, so that the 0 found afterwards is known to have been read.
        calibration().pec[0].gain[1] = 99;
        EXPECT_EQ(sense_input_calibration(), 3);
        EXPECT_EQ(calibration().pec[0].gain[1], 0);
    }
}

TEST_F(device_frames_processor, AchainTolerancesRoundTripAndResults) {
    connect_processor();
    select(3, 0);
    // Uses both ends of the ranges, 0 and 255 for the two-digit fields and 15 for the seventh, so
    // nothing is clamped and the values must return exactly.
    const std::array<word, 9> written{255, 0, 3, 2, 1, 6, 15, 0, 255};
    calibration().pec[1].tolerance = written;
    EXPECT_EQ(set_achain_tolerances(), 3);
    calibration().pec[1].tolerance = {};
    EXPECT_EQ(sense_achain_tolerances(), 2);
    EXPECT_EQ(calibration().pec[1].tolerance, written);
    // The write went to the second projector, so the processor's values for the first must be
    // unchanged.
    EXPECT_EQ(proc.state().program_frames.tolerances[0], (sim::achain_values{2, 2, 1, 1, 1, 6, 1, 2, 2}));

    EXPECT_EQ(sense_achain_results(1), 3);
    EXPECT_EQ(calibration().pec[1].result, (std::array<word, 9>{-20, -21, 6, -44, -46, 99, 1, -22, -21}));
}

TEST_F(device_frames_processor, ProcessorRefusesMalformedFrames) {
    connect_processor();
    // frame_of gives these a correct length and check digits, so the refusal is for their content.
    // The second is the very frame that set_input_calibration sends for kind 7.
    const std::string frames[] = {
        frame_of("\x8A" "11" "20" "00g40"),  // not hex
        frame_of("\x8A" "11" "70" "00000"),  // no such kind
        frame_of("\x8A" "11" "20" "0000"),   // data a digit short
        frame_of("\x8A" "15" "2" "010203040506" "7" "0809"),  // no such projector
        frame_of("\x8A" "08" "1"),
    };
    for (const std::string& f : frames) {
        SCOPED_TRACE(sim::printable(sim::to_bytes(f)));
        // A refusal is still a completed exchange for cmd_process, which returns 2 as it does for
        // the unlock; the refusal has to be read from the answer text.
        EXPECT_EQ(cmd_process(f), 2);
        EXPECT_EQ(answer_text(), refusal('6'));
    }
}

}  // namespace
