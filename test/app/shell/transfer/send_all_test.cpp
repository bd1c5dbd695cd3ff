// Sending all settings to the substitute processor: what goes over the line
// for each model and firmware, the preset passes, the values changed to suit
// older firmware, the fatal stops, the firmware questions, the main window,
// and closing the dialog while the sending runs.
#include "app/shell/transfer/send_all.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/records/tables.h"
#include "platform/user/menus/menu.h"
#include "test/app/app_fixture.h"

namespace {

// What a command frame's body starts with, by command: its group byte, then
// its read/write byte and sub-command. The first match wins.
struct wire_name {
    // The first byte of the body. Several rows share a group, so it narrows the search but does
    // not settle the name.
    char group;
    // What must follow the group byte, matched as a prefix: the read/write character and, where
    // the row needs it, a sub-command. A row with just "1" takes a write with any sub-command.
    const char* rest;
    // The key under which the frame is counted. The expected tables below spell it the same way,
    // letter case included, because the maps compare the strings exactly.
    const char* name;
};
// Order matters where one row's prefix begins another's: for group '#', the row "1h" has to stand
// before "1". A body starting "#1h" would otherwise be named SET_SYSTEM_SETUP, and the change-over
// trigger would be counted as a second system setup.
const wire_name wire_names[] = {
    {'\x22', "0", "GET_SYSTEM_INFO"},
    {'\x99', "0", "SENSE_REMOTE_FADER_ON_OFF"},
    {'\x99', "1", "SET_REMOTE_FADER_ON_OFF"},
    {'@', "10", "SET_MASTER_GAIN"},
    {'@', "11", "SET_MASTER_LIP"},
    {'@', "12", "SET_MASTER_MUTE"},
    {'#', "1h", "SET_CHANGE_OVER_TRIGGER"},
    {'#', "1", "SET_SYSTEM_SETUP"},
    {'F', "10", "SET_OSCILLATOR_CONTROL"},
    {'D', "10", "SET_HEADPHONE_MONITOR_CONFIGURATION"},
    {'A', "10", "SET_CHANNEL_GAIN"},
    {'A', "11", "SET_CHANNEL_DELAY"},
    {'A', "12", "SET_CHANNEL_MUTE"},
    {'B', "10", "SET_CHANNEL_FILTERS"},
    {'C', "10", "SET_GEQ_GAIN"},
    {'C', "11", "SET_GEQ_SWITCH"},
    {'\x8A', "19", "SET_MICROPHONE_INPUT"},
    {'\x8A', "11", "set_input_calibration"},
    {'\x8A', "12", "SET_SLIT_LOSS_EQ"},
    {'\x8A', "1B", "SET_MASTER_OUTPUT_LEVEL"},
    {'\x8A', "1C", "SET_VRAX_SUB_WOOFER_OFFSET"},
    {'\x8B', "15", "SET_HARD_BYPASS_ON_OFF"},
    {'\x8D', "10", "SET_PRESET_CONFIGURATION"},
    {'\x8D', "11", "SET_MICROPHONE_SPEAKER_CONFIG"},
    {'\x8E', "1", "SET_CURRENT_PRESET"},
    {'\x8F', "1", "SET_VRAX_FADER_AUTOMATION"},
    {'\x91', "1", "SET_VRAX_FADER_AUTOMATION_OPERATION"},
    {'\x97', "1", "SET_NON_SYNC_FADE_IN_OUT"},
};

// Tries the rows from the top and compares the group byte first, then the prefix after it. An
// empty body matches no row.
std::string name_of(const std::string& body) {
    for (const wire_name& w : wire_names)
        if (!body.empty() && body[0] == w.group && std::string_view(body).substr(1).starts_with(w.rest)) return w.name;
    // An unlisted command keeps its whole body in the name. It then becomes a key that no expected
    // table holds, so the comparison fails and prints the frame.
    return "other: " + body;
}

using command_counts = std::map<std::string, int>;

// Length of the name field in a preset frame, needed to find the fallbacks that follow it.
constexpr int preset_name_size = 12;

// A box with this caption whose text holds part_of_text was shown.
bool box_shown(const std::string& caption, const std::string& part_of_text = "") {
    // The caption must be equal, while the text need only contain the part. With the default empty
    // part any box with the caption counts, since an empty string is found in every text. Boxes
    // stay in the journal until it is cleared, so a test that sends twice clears it in between.
    for (const auto& e : win::testing::message_boxes_shown())
        if (e.fields.at(0) == caption && e.fields.at(1).find(part_of_text) != std::string::npos) return true;
    return false;
}

// Base of all the suites here. Tests set up state after connect_to, run send_all to its end, and
// then read what the simulated processor received and what it now holds.
class send_all_test : public app_test::main_dialog_fixture {
protected:
    // The processor as the model and firmware given, connected.
    void connect_to(word model, const char* firmware) {
        // A model outside these three makes at() throw, so the test fails at once instead of
        // running against the wrong processor.
        static const std::map<word, sim::model> sim_models = {
            {model_k4200, sim::model::k4200}, {model_k7100, sim::model::k7100}, {model_k5400, sim::model::k5400}};
        // The simulated processor and the application's g_model are given the same model before
        // connect(), so both ends agree from the first frame on.
        processor.state().model = sim_models.at(model);
        processor.state().firmware = firmware;
        g_model = model;
        CHANGE_HARDWARE_FLAG(model);
        connect();
    }

    // Opens the dialog from the main dialog as its callers do, with the busy
    // flag held so that the status poll stays out; the dialog's result.
    int send_all() {
        // The dialog is modal: dialog_box returns after it has ended, so anything that must happen
        // during the sending, such as a close or a box's answer, has to be scheduled before this
        // call. The flag is set to 1 afterwards whatever it was before.
        g_idle = 0;
        int result = win::dialog_box(g_instance, init_firmware_dialog_name, g_main_dialog, INIT_FIRMWARE_PROC);
        g_idle = 1;
        return result;
    }

    // Names in order of arrival, refused commands included. That lets the stop tests look at the
    // last entry to see where the sending ended.
    std::vector<std::string> names_sent() {
        std::vector<std::string> names;
        for (const std::string& body : commands_received()) names.push_back(name_of(body));
        return names;
    }

    // A command that was not received has no entry at all, not an entry of 0. Expected tables must
    // follow the same rule to compare equal.
    command_counts counts_sent() {
        command_counts counts;
        for (const std::string& name : names_sent()) ++counts[name];
        return counts;
    }

    // Whole bodies of one command in order of arrival, for tests that look at the bytes and not
    // just the number of frames.
    std::vector<std::string> bodies_of(const std::string& name) {
        std::vector<std::string> bodies;
        for (const std::string& body : commands_received())
            if (name_of(body) == name) bodies.push_back(body);
        return bodies;
    }

    // Looks at the main dialog's controls, not at those of the sending dialog.
    static bool main_control_visible(int id) { return win::is_window_visible(win::get_dlg_item(g_main_dialog, id)); }

public:
    // What the cases of the tables below set up and look at.
    sim::processor_state& sim_state() { return processor.state(); }
    // These forwarders are public because the lambdas in the case tables are not members of the
    // fixture and reach it through a reference.
    void add_fault(const sim::fault& f) { processor.add_fault(f); }
    // Refuses one command with a NAK code.
    void refuse(sim::command_key key, char code) {
        // The handler runs later, when the frame arrives, so it holds its own copy of the code. It
        // answers without touching the processor's state, so a refused value is not stored there.
        processor.commands().add(
            key, [code](const sim::command_frame&, sim::processor_state&) { return sim::reply::nak(code); });
    }
};

// ---- What goes over the line -------------------------------------------------------

struct exchange_case {
    const char* name;
    word model;
    const char* firmware;
    // With film running the active preset is not sent, which takes one frame off the count.
    bool film_running;
    command_counts expected;
};

// The base table, from which two other rows are derived with with(). Names left out count as much
// as those listed: a SET_CHANNEL_DELAY or SET_CHANNEL_FILTERS frame at this firmware would make
// the comparison fail. The 16 preset frames are eight presets sent twice.
command_counts counts_k7100_297() {
    return {{"GET_SYSTEM_INFO", 1},
            {"SENSE_REMOTE_FADER_ON_OFF", 1},
            {"SET_REMOTE_FADER_ON_OFF", 3},  // off and back around the gain, then at the end
            {"SET_MASTER_GAIN", 1},
            {"SET_MASTER_LIP", 1},
            {"SET_SYSTEM_SETUP", 1},
            {"SET_OSCILLATOR_CONTROL", 1},
            {"SET_HEADPHONE_MONITOR_CONFIGURATION", 1},
            {"SET_MASTER_MUTE", 1},
            {"SET_CHANNEL_GAIN", 8},
            {"SET_CHANNEL_MUTE", 8},
            {"SET_GEQ_SWITCH", 8},
            {"SET_GEQ_GAIN", 7 * 28 + 2},
            {"SET_MICROPHONE_INPUT", 2},
            {"set_input_calibration", 9},
            {"SET_SLIT_LOSS_EQ", 4},
            {"SET_VRAX_SUB_WOOFER_OFFSET", 1},
            {"SET_CURRENT_PRESET", 1},
            {"SET_PRESET_CONFIGURATION", 16},
            {"SET_MICROPHONE_SPEAKER_CONFIG", 1},
            {"SET_MASTER_OUTPUT_LEVEL", 1},
            {"SET_CHANGE_OVER_TRIGGER", 1},
            {"SET_VRAX_FADER_AUTOMATION_OPERATION", 1},
            {"SET_NON_SYNC_FADE_IN_OUT", 1}};
}

// Adds the changes to a copy of the table, so the caller's table is left alone. A name not yet
// there starts from 0: adding SET_CHANNEL_FILTERS with 1 gives a new entry of 1.
command_counts with(command_counts counts, const command_counts& changes) {
    for (const auto& [name, n] : changes) {
        counts[name] += n;
        // An entry that reaches 0 must go, because counts_sent() never holds one.
        // SET_CURRENT_PRESET at 1 with a change of -1 is erased, not kept as 0.
        if (counts[name] == 0) counts.erase(name);
    }
    return counts;
}

// Against the 297 table, seven frames fall away: four for the remote fader and one each for the
// change-over trigger, the automation operation and the non-sync fade. Eighteen come in: eight
// channel delays, nine filters and one more GEQ gain. So 271 - 7 + 18 = 282.
command_counts counts_k7100_229() {
    return {{"GET_SYSTEM_INFO", 1},
            {"SET_MASTER_GAIN", 1},
            {"SET_MASTER_LIP", 1},
            {"SET_SYSTEM_SETUP", 1},
            {"SET_OSCILLATOR_CONTROL", 1},
            {"SET_HEADPHONE_MONITOR_CONFIGURATION", 1},
            {"SET_MASTER_MUTE", 1},
            {"SET_CHANNEL_GAIN", 8},
            {"SET_CHANNEL_DELAY", 8},
            {"SET_CHANNEL_MUTE", 8},
            {"SET_GEQ_SWITCH", 8},
            {"SET_CHANNEL_FILTERS", 8 + 1},  // every channel, and the Subwoofer again after the presets
            {"SET_GEQ_GAIN", 7 * 28 + 3},
            {"SET_MICROPHONE_INPUT", 2},
            {"set_input_calibration", 9},
            {"SET_SLIT_LOSS_EQ", 4},
            {"SET_VRAX_SUB_WOOFER_OFFSET", 1},
            {"SET_CURRENT_PRESET", 1},
            {"SET_PRESET_CONFIGURATION", 16},
            {"SET_MICROPHONE_SPEAKER_CONFIG", 1},
            {"SET_MASTER_OUTPUT_LEVEL", 1}};
}

// Against the K7100 at 297, this model gets no microphone input, slit loss, microphone routing or
// non-sync fade frames, two input calibrations instead of nine, and four preset frames instead of
// sixteen. It gets one hard bypass frame in addition: 271 - 8 - 7 - 12 + 1 = 245.
command_counts counts_k5400() {
    return {{"GET_SYSTEM_INFO", 1},
            {"SENSE_REMOTE_FADER_ON_OFF", 1},
            {"SET_REMOTE_FADER_ON_OFF", 3},
            {"SET_MASTER_GAIN", 1},
            {"SET_MASTER_LIP", 1},
            {"SET_SYSTEM_SETUP", 1},
            {"SET_OSCILLATOR_CONTROL", 1},
            {"SET_HEADPHONE_MONITOR_CONFIGURATION", 1},
            {"SET_MASTER_MUTE", 1},
            {"SET_CHANNEL_GAIN", 8},
            {"SET_CHANNEL_MUTE", 8},
            {"SET_GEQ_SWITCH", 8},
            {"SET_GEQ_GAIN", 7 * 28 + 2},
            {"set_input_calibration", 2},
            {"SET_VRAX_SUB_WOOFER_OFFSET", 1},
            {"SET_CURRENT_PRESET", 1},
            {"SET_PRESET_CONFIGURATION", 4},
            {"SET_MASTER_OUTPUT_LEVEL", 1},
            {"SET_CHANGE_OVER_TRIGGER", 1},
            {"SET_VRAX_FADER_AUTOMATION_OPERATION", 1},
            {"SET_HARD_BYPASS_ON_OFF", 1}};
}

// Sums the frames over all names, for tests that need the size of a complete sending and not its
// make-up.
int total(const command_counts& counts) {
    int n = 0;
    for (const auto& [name, count] : counts) n += count;
    return n;
}

// Runs one test body over the rows, each on a fresh fixture, so no row sees frames or settings
// from another.
class send_all_exchanges : public send_all_test, public ::testing::WithParamInterface<exchange_case> {};

TEST_P(send_all_exchanges, CountAsTheRowsSay) {
    const exchange_case& c = GetParam();
    connect_to(c.model, c.firmware);
    g_system_info->film_state = c.film_running ? 1 : 0;
    EXPECT_EQ(send_all(), 1);
    // Comparing whole maps catches a missing command, an extra one, a wrong number and an unknown
    // frame in a single check.
    EXPECT_EQ(counts_sent(), c.expected);
    EXPECT_EQ(g_connection_status, 0);
    EXPECT_FALSE(send_all_buffer_held());
}

// The 252 row is the 297 table plus one filter frame, and the film row is the same table less the
// active preset. They come to 272 and 270 frames.
INSTANTIATE_TEST_SUITE_P(ByModel, send_all_exchanges,
                         ::testing::Values(exchange_case{"K7100_297", model_k7100, "297", false, counts_k7100_297()},
                                           exchange_case{"K7100_297_film_running", model_k7100, "297", true,
                                                         with(counts_k7100_297(), {{"SET_CURRENT_PRESET", -1}})},
                                           exchange_case{"K7100_252", model_k7100, "252", false,
                                                         with(counts_k7100_297(), {{"SET_CHANNEL_FILTERS", 1}})},
                                           exchange_case{"K7100_229", model_k7100, "229", false, counts_k7100_229()},
                                           exchange_case{"K5400", model_k5400, "297", false, counts_k5400()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The totals the rows add up to.
TEST(send_all_totals, AreThoseOfTheRows) {
    // Other tests use these totals as plain numbers to tell that a sending was complete, so a
    // change to a table has to be carried over to them too.
    EXPECT_EQ(total(counts_k7100_297()), 271);
    EXPECT_EQ(total(counts_k7100_229()), 282);
    EXPECT_EQ(total(counts_k5400()), 245);
}

// Every preset goes first without fallbacks, in order, then again with its own.
TEST_F(send_all_test, PresetsGoTwiceFirstWithoutFallbacks) {
    // The first preset points forward to presets 6 to 8, which have not been sent when it goes
    // out. The last points back to preset 1 and leaves its other two places at 8, the value for no
    // fallback, one past the highest index of 7.
    connect_to(model_k7100, "297");
    g_presets[0].fallback = {5, 6, 7};  // fallbacks to presets sent later
    g_presets[7].fallback = {0, 8, 8};
    ASSERT_EQ(send_all(), 1);
    std::vector<std::string> bodies = bodies_of("SET_PRESET_CONFIGURATION");
    ASSERT_EQ(bodies.size(), 16u);
    // Group, read/write and sub-command take bytes 0 to 2, so the index digit is at 3. After that
    // digit come the twelve bytes of the name and one byte more, which puts the three fallback
    // digits at 3 + 1 + 12 + 1 = 17.
    constexpr std::size_t index_at = 3, fallbacks_at = 3 + 1 + preset_name_size + 1;
    // The first pass fills bodies 0 to 7 and the second 8 to 15, so body k and body k + 8 belong
    // to the same preset.
    for (int k = 0; k < 8; ++k) {
        const std::string& first = bodies[static_cast<std::size_t>(k)];
        const std::string& second = bodies[static_cast<std::size_t>(k + 8)];
        EXPECT_EQ(first[index_at], '0' + k);
        EXPECT_EQ(second[index_at], '0' + k);
        EXPECT_EQ(first.substr(fallbacks_at, 3), "888") << "preset " << k + 1;
        // Builds the digits from the application's preset: {5, 6, 7} gives "567" and {0, 8, 8}
        // gives "088".
        std::string own;
        for (word f : g_presets[k].fallback) own += static_cast<char>('0' + f);
        EXPECT_EQ(second.substr(fallbacks_at, 3), own) << "preset " << k + 1;
        // The second pass has to be what remains in the processor. Had the passes gone in the
        // other order, an 8 would be left here.
        EXPECT_EQ(processor.state().irregular.presets[static_cast<std::size_t>(k)].fallbacks[0],
                  g_presets[k].fallback[0]);
    }
    // Between the active preset and the microphone routing.
    std::vector<std::string> names = names_sent();
    // The search cannot come up empty, since 16 preset frames were asserted above. Stepping 16 on
    // also shows that both passes are unbroken: with another command among them, that place would
    // still hold a preset frame.
    auto first_preset = std::find(names.begin(), names.end(), "SET_PRESET_CONFIGURATION");
    EXPECT_EQ(*(first_preset - 1), "SET_CURRENT_PRESET");
    EXPECT_EQ(*(first_preset + 16), "SET_MICROPHONE_SPEAKER_CONFIG");
}

// ---- Values changed to suit the processor ---------------------------------------------

struct adaptation_case {
    const char* name;
    word model;
    const char* firmware;
    // Runs after connecting and before the sending, so it changes settings that are about to go
    // out.
    std::function<void(send_all_test&)> before;
    // Runs after the sending and can look at the application's values, the processor's state and
    // the boxes shown.
    std::function<void(send_all_test&)> check;
};

// Rows mostly come in pairs around a firmware limit or a model difference, one where the value is
// changed and one where it is kept.
class send_all_adaptations : public send_all_test, public ::testing::WithParamInterface<adaptation_case> {};

TEST_P(send_all_adaptations, AreMadeAndReported) {
    const adaptation_case& c = GetParam();
    connect_to(c.model, c.firmware);
    c.before(*this);
    // An adapted value does not stop the sending or change the dialog's result, even in the row
    // where the processor refuses a filter.
    EXPECT_EQ(send_all(), 1);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    ToTheFirmware, send_all_adaptations,
    ::testing::ValuesIn(std::vector<adaptation_case>{
        {"PecGainsLimitedBelow230", model_k7100, "229",
         [](send_all_test&) {
             // Gains are held in tenths of a dB: 75 is +7.5 dB and is cut to 50, or +5.0 dB. One
             // positive and one negative value, on different channels and PECs, cover both ends of
             // the range.
             g_input_calibration->pec[0].gain[0] = 75;
             g_input_calibration->pec[1].gain[1] = -75;
         },
         [](send_all_test&) {
             // The limit is written back to the application's own settings, not just applied to
             // the frame.
             EXPECT_EQ(g_input_calibration->pec[0].gain[0], 50);
             EXPECT_EQ(g_input_calibration->pec[1].gain[1], -50);
             EXPECT_TRUE(
                 box_shown("Parameters Changed",
                           "Sending data to pre-version 2.30 firmware\n\n"
                           "Left channel input calibration gain for PEC 1 changed \n  from +  7.5 to +5.0 dB\n\n"
                           "Right channel input calibration gain for PEC 2 changed \n  from  -7.5 dB to -5.0 dB\n\n"
                           "Changes necessary due to ZVR-7100 firmware version  2.29 "
                           "limitations (i.e., gain ranges from -5.0 dB to +5.0 dB)\n\n"));
         }},
        {"PecGainsKeptFrom230", model_k7100, "230", [](send_all_test&) { g_input_calibration->pec[0].gain[0] = 75; },
         [](send_all_test&) {
             // 230 is the first firmware with the wider range, so 75 stays and no report appears.
             EXPECT_EQ(g_input_calibration->pec[0].gain[0], 75);
             EXPECT_FALSE(box_shown("Parameters Changed"));
         }},
        {"PecMonoAcademyReplacedUpTo282", model_k7100, "282", [](send_all_test&) { g_presets[2].input = 8; },
         [](send_all_test& f) {
             // The application and the processor must both end up with the replacement. The array
             // index 2 appears in the box as preset 3.
             EXPECT_EQ(g_presets[2].input, 3);
             EXPECT_EQ(f.sim_state().irregular.presets[2].input, 3);
             EXPECT_TRUE(box_shown("Preset Modification", "In preset 3, input: PEC - MONO Academy ON\n"));
         }},
        {"PecMonoAcademyKeptFrom283", model_k7100, "283", [](send_all_test&) { g_presets[2].input = 8; },
         [](send_all_test&) {
             EXPECT_EQ(g_presets[2].input, 8);
             EXPECT_FALSE(box_shown("Preset Modification"));
         }},
        {"NonSyncVariantsReplacedBelow297", model_k7100, "296",
         [](send_all_test&) {
             // Two different inputs, 10 and 9, both become 6, and each preset gets its own report
             // with the name of the input it had.
             g_presets[1].input = 10;
             g_presets[4].input = 9;
         },
         [](send_all_test& f) {
             EXPECT_EQ(g_presets[1].input, 6);
             EXPECT_EQ(g_presets[4].input, 6);
             EXPECT_EQ(f.sim_state().irregular.presets[1].input, 6);
             EXPECT_TRUE(box_shown("Preset Modification", "In preset 2, input: Non-sync NR 1\nis being replaced"));
             EXPECT_TRUE(box_shown("Preset Modification", "In preset 5, input: Non-sync (Mono-Academy ON)\n"));
         }},
        {"NonSyncVariantsKeptAt297", model_k7100, "297", [](send_all_test&) { g_presets[1].input = 11; },
         [](send_all_test& f) {
             EXPECT_EQ(g_presets[1].input, 11);
             EXPECT_EQ(f.sim_state().irregular.presets[1].input, 11);
         }},
        {"CoarseLipSyncRaisedTo32OnK5400", model_k5400, "297",
         [](send_all_test&) {
             // One value below the minimum and one above it: 20 is raised to 32, while 40 stays as
             // it is.
             g_system_setup->coarse_lip_sync = {20, 40};
         },
         [](send_all_test& f) {
             EXPECT_EQ(g_system_setup->coarse_lip_sync[0], 32);
             EXPECT_EQ(g_system_setup->coarse_lip_sync[1], 40);
             EXPECT_EQ(f.sim_state().irregular.lip[0], 32);
         }},
        {"CoarseLipSyncKeptOnK7100At284", model_k7100, "284",
         [](send_all_test&) {
             g_system_setup->coarse_lip_sync = {20, 20};
         },
         [](send_all_test& f) { EXPECT_EQ(f.sim_state().irregular.lip[0], 20); }},
        {"OutputReference8dBuBecomes10OnK7100", model_k7100, "297",
         [](send_all_test&) { g_system_options->output_level = 3; },
         [](send_all_test& f) {
             // The replacement changes the user's settings, so the modified flag must be raised
             // with it.
             EXPECT_EQ(g_system_options->output_level, 1);
             EXPECT_EQ(f.sim_state().regular.output_level, 1);
             EXPECT_EQ(g_modified, 1);
         }},
        {"OutputReference8dBuKeptOnK5400", model_k5400, "297",
         [](send_all_test&) { g_system_options->output_level = 3; },
         [](send_all_test& f) { EXPECT_EQ(f.sim_state().regular.output_level, 3); }},
        {"FaderAutomationOffOnK5400", model_k5400, "297",
         [](send_all_test& f) {
             // Switched on at both ends beforehand, so the 0 found in the processor afterwards can
             // only have come from the sending.
             g_fader_automation_enabled = 1;
             f.sim_state().regular.fader_automation = 1;
         },
         [](send_all_test& f) {
             EXPECT_EQ(g_fader_automation_enabled, 0);
             EXPECT_EQ(f.sim_state().regular.fader_automation, 0);
         }},
        {"SurroundDelaysPerChannelBelow240", model_k7100, "239",
         [](send_all_test&) {
             // The two delays differ so that the check can tell which one the presets take: both
             // go to their own channels, but each preset receives channel 6's 25.
             g_channels[6].delay = 25;
             g_channels[7].delay = 30;
         },
         [](send_all_test& f) {
             EXPECT_EQ(f.sim_state().regular.channel_delay[6], 25);
             EXPECT_EQ(f.sim_state().regular.channel_delay[7], 30);
             for (int k = 0; k < preset_count; ++k) EXPECT_EQ(g_presets[k].delay, 25) << "preset " << k + 1;
             EXPECT_TRUE(box_shown("Surround Delays", "Reset Surround Delays using Preset Config"));
         }},
        {"RefusedSubwooferFilterFallsBackTo80Hz", model_k7100, "250",
         [](send_all_test& f) {
             // Index 6 is the 330Hz named in the box. The refusal makes the application fall back
             // in its own settings, and the sending carries on.
             g_channels[subwoofer_channel].lpf_index = 6;
             f.refuse({.group = 'B', .read_write = '1', .sub = '0'}, '6');
         },
         [](send_all_test&) {
             EXPECT_EQ(g_channels[subwoofer_channel].lpf_index, sub_lpf_80_hz);
             EXPECT_TRUE(box_shown("Subwoofer Low Pass Filter",
                                   "Error setting Subwoofer LPF to 330Hz.  System default of 80Hz used"));
         }},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The step text of the remote fader's read is on screen while the read
// waits (here for an answer that does not come at the first try).
TEST_F(send_all_test, TheRemoteFaderReadShowsItsStepText) {
    connect_to(model_k7100, "297");
    processor.add_fault({.what = sim::fault::kind::silence, .frames = 1, .after = 1});  // the frame after GET_SYSTEM_INFO
    // A set, because the same text is usually sampled many times while a step waits. It is enough
    // that the text was seen once.
    std::set<std::string> seen;
    // The function schedules itself again by name, which is why it is a std::function held in a
    // variable and captured by reference.
    std::function<void()> sample = [&] {
        // Before the dialog opens and after it ends there is nothing to read, but the sampling
        // goes on all the same.
        if (win::HWND dialog = win::testing::find_dialog(init_firmware_dialog_name)) {
            char text[100] = "";
            win::get_dlg_item_text(dialog, send_id::step_text, text, sizeof text);
            seen.insert(text);
        }
        win::testing::schedule(50, sample);
    };
    win::testing::schedule(50, sample);
    ASSERT_EQ(send_all(), 1);
    // One more sample is still pending at this point, and it refers to this test's local
    // variables. It has to be dropped before they go out of scope.
    win::testing::cancel_scheduled();
    EXPECT_EQ(seen.count("Determining Remote Fader On/Off Status"), 1u);
}

// A test signal left running is switched off, on all channels.
TEST_F(send_all_test, TestSignalIsSwitchedOff) {
    connect_to(model_k7100, "297");
    // The signal is on at both ends, so the off values checked below show that a command reached
    // the processor and that the application's setting followed.
    g_oscillator->level = 0;
    processor.state().regular.oscillator_level = 0;
    ASSERT_EQ(send_all(), 1);
    EXPECT_EQ(g_oscillator->level, oscillator_level_off);
    EXPECT_EQ(processor.state().regular.oscillator_level, 2);
    EXPECT_EQ(processor.state().regular.oscillator_routing, 8);
}

// ---- Fatal stops -------------------------------------------------------------------

struct stop_case {
    const char* name;
    std::function<void(send_all_test&)> fault;
    const char* box_text;
    // The command that fails, which must also be the last one received.
    const char* last_command;
    // A refusal is still an answer, so the link counts as good. Just the row where answers stop
    // coming expects the lost flag and the status line's message.
    bool link_lost;
};

class send_all_stops : public send_all_test, public ::testing::WithParamInterface<stop_case> {};

TEST_P(send_all_stops, AtTheFailingCommandAndKeepTheConnection) {
    const stop_case& c = GetParam();
    connect_to(model_k7100, "297");
    // Values other than 0, so that a selection moved by the sending's walk through channels and
    // bands and not put back would show.
    g_selected_channel = 3;
    g_selected_band = 12;
    c.fault(*this);
    // A fatal stop still ends the dialog with 1. The result 0 is kept for a processor that did not
    // give its system information.
    EXPECT_EQ(send_all(), 1);
    std::vector<std::string> names = names_sent();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), c.last_command);
    // In a complete sending these commands come after the channels, so a single one of them would
    // mean that the sending went on past the failure.
    for (const char* later : {"set_input_calibration", "SET_PRESET_CONFIGURATION", "SET_MASTER_OUTPUT_LEVEL"})
        EXPECT_EQ(std::count(names.begin(), names.end(), later), 0) << later;
    EXPECT_TRUE(box_shown("Initializing Firmware", c.box_text));
    EXPECT_EQ(g_connection_lost, c.link_lost ? 1 : 0);
    if (c.link_lost) {
        EXPECT_EQ(text_of(eq_id::status_line), "Communications time out - check RS-232c cable");
    }
    EXPECT_GE(g_port->port_id, 0);  // the connection stays open
    EXPECT_EQ(g_selected_channel, 3);
    EXPECT_EQ(g_selected_band, 12);
    EXPECT_FALSE(send_all_buffer_held());
}

// The ten frames before the channels are the system information, the fader's read, the fader off
// and back on, and the six master and system commands from gain to mute. With four more for
// channel 0, 14 frames get through and the next GEQ band is the first one lost.
INSTANTIATE_TEST_SUITE_P(
    Fatal, send_all_stops,
    ::testing::ValuesIn(std::vector<stop_case>{
        {"RefusedChannelMute", [](send_all_test& f) { f.refuse({.group = 'A', .read_write = '1', .sub = '2'}, '1'); },
         "Error setting channel mute status - not all settings reached the processor.  "
         "Please disconnect and then reconnect",
         "SET_CHANNEL_MUTE", false},
        // Ten frames before the channels, then channel 0's trim, mute, switch and one band.
        {"LinkLostInFirstChannelsBands", [](send_all_test& f) { f.add_fault(sim::fault::drop_after(14)); },
         "Error setting GEQ bands - not all settings reached the processor.  Please disconnect and then reconnect",
         "SET_GEQ_GAIN", true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// A processor that does not give its system information takes nothing: the
// dialog ends with 0, so that a connect does not count as made.
struct refusal_case {
    const char* name;
    std::function<void(send_all_test&)> fault;
    const char* caption;
    const char* text;
};

// Both rows fail at the very first question, one by a refusal and one by silence.
class send_all_refusals : public send_all_test, public ::testing::WithParamInterface<refusal_case> {};

TEST_P(send_all_refusals, SendNothingAndEndWith0) {
    const refusal_case& c = GetParam();
    connect_to(model_k7100, "297");
    c.fault(*this);
    EXPECT_EQ(send_all(), 0);
    std::vector<std::string> names = names_sent();
    // The question may be repeated, so the number of frames is left open. What matters is that no
    // other command is among them.
    EXPECT_EQ(names, std::vector<std::string>(names.size(), "GET_SYSTEM_INFO"));
    EXPECT_TRUE(box_shown(c.caption, c.text)) << ::testing::PrintToString(box_texts());
    EXPECT_FALSE(send_all_buffer_held());
}

INSTANTIATE_TEST_SUITE_P(SystemInformation, send_all_refusals,
                         ::testing::ValuesIn(std::vector<refusal_case>{
                             {"WrongSerialNumber",
                              [](send_all_test& f) {
                                  // The box quotes the serial number from the application's
                                  // settings, so a known one is put there first. NAK code '5' is
                                  // what leads to the serial number message instead of the general
                                  // one.
                                  set_text(g_comm_settings->serial_number, "54321");
                                  f.refuse({.group = '\x22', .read_write = '0'}, '5');
                              },
                              "Incorrect Serial Number",
                              "Not able to establish communications with ZVR number 54321. "
                              "Try reconnecting using a differenct serial number. "},
                             {"NoAnswer", [](send_all_test& f) { f.add_fault({.what = sim::fault::kind::silence}); },
                              "Initializing Firmware",
                              "Error retrieving system information - not all settings reached the processor."},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed while the system information is being asked for, the dialog still
// ends with the refusal's 0 and not with the close's 1.
TEST_F(send_all_test, ClosedDuringARefusedSystemInformationEndsWith0) {
    connect_to(model_k7100, "297");
    refuse({.group = '\x22', .read_write = '0'}, '5');
    // The answer takes 500 ms and the close comes at 300, so the close arrives while the dialog is
    // still waiting and the refusal follows it.
    processor.options().latency_ms = 500;
    win::testing::schedule(300, [] {
        win::post_message(win::testing::find_dialog(init_firmware_dialog_name), win::WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(send_all(), 0);
    EXPECT_TRUE(box_shown("Incorrect Serial Number"));
    EXPECT_FALSE(send_all_buffer_held());
}

// ---- Firmware questions ---------------------------------------------------------------

TEST_F(send_all_test, NewerFirmwareIsAskedAboutOncePerVersion) {
    connect_to(model_k7100, "305");
    // The box opens inside send_all(), so its answer has to be lined up beforehand.
    win::testing::answer_next_message_box(win::IDYES);
    ASSERT_EQ(send_all(), 1);
    EXPECT_TRUE(box_shown("Firmware Incompatibility",
                          "Firmware version is 3.05.  Software was written for "
                          "firmware version 3.00.  Contact "));
    EXPECT_EQ(g_firmware_number, 305);
    // After a Yes, newer firmware is sent the same number of frames as 297.
    EXPECT_EQ(total(counts_sent()), 271);

    // Both logs are emptied, or the first sending's box and frames would be found again. No answer
    // is lined up this time, as no question is expected.
    win::journal::clear();
    processor.forget_log();
    ASSERT_EQ(send_all(), 1);
    EXPECT_FALSE(box_shown("Firmware Incompatibility"));

    // Another version is asked about again; No sends nothing more.
    win::journal::clear();
    processor.forget_log();
    processor.state().firmware = "306";
    win::testing::answer_next_message_box(win::IDNO);
    // Declining is the user's choice and not a failed connection, so the result is 1 although just
    // the question about the system was sent.
    EXPECT_EQ(send_all(), 1);
    EXPECT_TRUE(box_shown("Firmware Incompatibility", "Firmware version is 3.06."));
    EXPECT_EQ(names_sent(), std::vector<std::string>{"GET_SYSTEM_INFO"});
}

// Version 090 reads as 0.90 in the box. As with newer firmware, No ends the dialog with 1 after
// the first command.
TEST_F(send_all_test, OldVraxFirmwareAnsweredNoSendsNothing) {
    connect_to(model_k4200, "090");
    win::testing::answer_next_message_box(win::IDNO);
    EXPECT_EQ(send_all(), 1);
    EXPECT_TRUE(box_shown("Firmware Incompatibility",
                          "VRAX firmware version 0.90 is incompatiable with the current VRAX software version "
                          "(Version 3.00)."));
    EXPECT_EQ(names_sent(), std::vector<std::string>{"GET_SYSTEM_INFO"});
}

// ---- The main window by firmware ----------------------------------------------------------

struct window_case {
    const char* name;
    word model;
    const char* firmware;
    // Whether the high and low pass controls, the active projector's controls and the non-sync
    // fade menu item are there after the sending.
    bool filter_bars, projector_choice, fade_item;
    // Expected entry 1 of the low pass frequency table, which the firmware changes: 8200 at 229,
    // but 17000 in the other rows.
    int lpf_entry_1;
};

class send_all_main_window : public send_all_test, public ::testing::WithParamInterface<window_case> {};

TEST_P(send_all_main_window, FollowsTheFirmware) {
    const window_case& c = GetParam();
    connect_to(c.model, c.firmware);
    ASSERT_EQ(send_all(), 1);
    for (int id : {eq_id::high_pass_bar, eq_id::high_pass_label, eq_id::high_pass_readout, eq_id::high_pass_frame})
        EXPECT_EQ(main_control_visible(id), c.filter_bars) << id;
    // This label takes the place of the filter bars, so exactly one of the two is visible.
    EXPECT_EQ(main_control_visible(eq_id::preset_lpf_label), !c.filter_bars);
    if (c.filter_bars) {
        EXPECT_TRUE(main_control_visible(eq_id::low_pass_bar));
    }
    for (int id : {eq_id::active_pec_label, eq_id::active_projector, eq_id::active_projector_frame})
        EXPECT_EQ(main_control_visible(id), c.projector_choice) << id;
    // Menu positions count from 0, so this is the second menu. Asking for the state of an item
    // that does not exist gives -1, so the check tells a removed item from one that is merely
    // greyed.
    win::HMENU config = win::get_sub_menu(win::get_menu(g_main_dialog), 1);
    EXPECT_EQ(win::get_menu_state(config, cmd::non_sync_fade, win::MF_BYCOMMAND) != static_cast<win::UINT>(-1),
              c.fade_item);
    EXPECT_EQ(lpf_frequency_table[1], c.lpf_entry_1);
}

// The K5400 row has the same firmware number as the K7100 row above it but neither projector
// choice nor fade item, so these depend on the model as well as on the version.
INSTANTIATE_TEST_SUITE_P(ByFirmware, send_all_main_window,
                         ::testing::Values(window_case{"K7100_229", model_k7100, "229", true, false, false, 8200},
                                           window_case{"K7100_251", model_k7100, "251", false, false, false, 17000},
                                           window_case{"K7100_297", model_k7100, "297", false, true, true, 17000},
                                           window_case{"K5400", model_k5400, "297", false, false, false, 17000}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Closing the dialog while it sends -----------------------------------------------------

// The sending runs on to its end after a close, still writing its change
// report and reading its input names; its buffer goes once, after it.
TEST_F(send_all_test, ClosingWhileSendingLetsTheSendingFinish) {
    // Firmware 229 needs both kinds of change, a limited gain and a replaced input, so the report
    // and the input names are both used after the close.
    connect_to(model_k7100, "229");
    g_input_calibration->pec[0].gain[1] = 80;
    g_presets[3].input = 11;
    bool held_after_close = false;
    // The dialog is looked up when the close is posted, since it does not exist yet when this is
    // scheduled.
    win::testing::schedule(
        300, [] { win::post_message(win::testing::find_dialog(init_firmware_dialog_name), win::WM_CLOSE, 0, 0); });
    // Looks 1200 ms after the close, while the sending is still going. The flag starts as false,
    // so the test also fails if this never runs.
    win::testing::schedule(1500, [&] { held_after_close = send_all_buffer_held(); });
    EXPECT_EQ(send_all(), 1);
    EXPECT_TRUE(held_after_close);
    EXPECT_FALSE(send_all_buffer_held());
    // The full count for 229, so the close cost no frame.
    EXPECT_EQ(total(counts_sent()), 282);
    EXPECT_TRUE(box_shown("Parameters Changed",
                          "Right channel input calibration gain for PEC 1 changed \n"
                          "  from +  8.0 to +5.0 dB"));
    EXPECT_TRUE(box_shown("Preset Modification", "In preset 4, input: Non-sync NR 2\n"));
    EXPECT_EQ(win::testing::find_dialog(init_firmware_dialog_name), 0);
}

// Closed before the sending starts: nothing is sent, and the dialog ends with 1.
TEST_F(send_all_test, ClosingBeforeTheStartSendsNothing) {
    connect_to(model_k7100, "297");
    // 10 ms is early enough to come before the first frame, unlike the 300 ms used above to land
    // in the middle of the sending.
    win::testing::schedule(
        10, [] { win::post_message(win::testing::find_dialog(init_firmware_dialog_name), win::WM_CLOSE, 0, 0); });
    EXPECT_EQ(send_all(), 1);
    // Looks at the frames themselves, so that not even the system information question may have
    // gone out.
    EXPECT_TRUE(frames_received().empty());
    EXPECT_FALSE(send_all_buffer_held());
}

}  // namespace
