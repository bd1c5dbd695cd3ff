// The test signal's routing made and undone, read from the records and from
// what the processor kept: a chosen preset below firmware 2.52 on the
// ZVR-K7100, the active preset itself otherwise, and the channel mutes sent
// again.
#include <cstring>
#include <string>
#include <vector>

#include "app/shell/link/disconnect.h"
#include "app/shell/records/tables.h"
#include "app/tests/signals/test_signal_routing.h"
#include "test/app/app_fixture.h"

namespace {

using win::testing::answer_next_message_box;

// Calls the routing and its restore directly, without the dialog, and checks each result in the
// application's preset records and, when connected, in the simulated processor's copy. On the
// chosen-preset path another preset may become active and its matrix and trim go to 0; on the
// other path the active preset stays and keeps its matrix. The restore depends on values saved by
// an earlier routing, so a test fills the presets and connects before it routes. Presets are
// counted from 0 in the records and from 1 in texts.
class routing : public app_test::main_dialog_fixture {
protected:
    // Presets 1 to 8 on VRAX with fallbacks 2, 3, 4, trim 5 and matrix 3, preset 1 active.
    void set_presets(word model) {
        g_model = model;
        for (int k = 0; k < preset_count; ++k) {
            preset_record& p = g_presets[k];
            p.input = 0;
            // Every value differs from what a routing writes, 0 for trim and matrix and 8 for a
            // fallback, so a change or a missed restore shows.
            p.fallback = {1, 2, 3};
            p.trim = 5;
            p.matrix = 3;
        }
        g_active_preset = 0;
    }
    void connect_at(sim::model model, const char* firmware) {
        // Model and firmware must be in the simulator before connecting, since that is when the
        // application reads them; "251" arrives as the number 251.
        processor.state().model = model;
        processor.state().firmware = firmware;
        connect();
    }
    const sim::preset_configuration& kept(int preset) { return processor.state().irregular.presets[preset]; }
    std::vector<std::string> box_captions() {
        std::vector<std::string> captions;
        // The first field of a recorded box is its caption; at() throws if a record has no fields.
        for (const auto& e : win::testing::message_boxes_shown()) captions.push_back(e.fields.at(0));
        return captions;
    }
};

// No preset has input 1, AUX, so the choice falls on index 5, shown to the user as preset 6. The
// active preset was index 0, hence the box that announces the change.
TEST_F(routing, BelowTwoFiftyTwoWithoutAnAuxPresetPresetSixCarriesTheSignal) {
    set_presets(model_k7100);
    connect_at(sim::model::k7100, "251");
    route_test_signal(251);
    EXPECT_EQ(g_active_preset, 5);
    EXPECT_EQ(g_presets[5].matrix, 0);
    EXPECT_EQ(g_presets[5].trim, 0);
    EXPECT_EQ(processor.state().regular.current_preset, 5);
    EXPECT_EQ(kept(5).matrix, 0);
    EXPECT_EQ(kept(5).trim, 0);
    // Asserted, not just expected, because the next lines index the first box.
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_NE(box_texts()[0].find("TEMPORARILY set to " + std::string(text_view(g_presets[5].name)) + " (preset 6)"),
              std::string::npos);
    EXPECT_EQ(box_captions()[0], "Information");
    EXPECT_EQ(text_of(eq_id::preset_line).rfind(" Preset: 6 - ", 0), 0u);
    EXPECT_EQ(text_of(eq_id::matrix_line), std::string(" Matrix: ") + matrix_name_table[0]);
}

// Indexes 2 and 4 are both AUX; 4 is taken, and 2 keeps its trim of 5. As 4 is already active,
// there is no change to announce.
TEST_F(routing, TheHighestAuxPresetIsUsedAndNoBoxWhenItIsActive) {
    set_presets(model_k7100);
    g_presets[2].input = 1;
    g_presets[4].input = 1;
    g_active_preset = 4;
    connect_at(sim::model::k7100, "251");
    route_test_signal(251);
    EXPECT_EQ(g_active_preset, 4);
    EXPECT_EQ(g_presets[4].matrix, 0);
    EXPECT_EQ(g_presets[4].trim, 0);
    EXPECT_EQ(g_presets[2].trim, 5);
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(routing, BelowTwoFiftyTwoTheRestorePutsEverythingBackOnce) {
    set_presets(model_k7100);
    g_active_preset = 2;
    g_channels[5].trim = 40;
    // A value to recognise: the processor must hold this offset once the restore is done.
    g_input_calibration->vrax_sub_offset = 7;
    connect_at(sim::model::k7100, "251");
    answer_next_message_box(win::IDOK);
    route_test_signal(251);
    restore_test_signal_routing(251, model_k7100);
    preset_table before;
    // Taken after the first restore, so the byte comparison at the end shows that the second one
    // alters nothing in the table.
    std::memcpy(&before, g_presets, sizeof before);
    EXPECT_EQ(g_active_preset, 2);
    EXPECT_EQ(g_presets[5].matrix, 3);
    EXPECT_EQ(g_presets[5].trim, 5);
    EXPECT_EQ(kept(5).matrix, 3);
    EXPECT_EQ(kept(5).trim, 5);
    EXPECT_EQ(processor.state().regular.current_preset, 2);
    EXPECT_EQ(processor.state().regular.sub_woofer_offset, 7);

    // A second restore makes the preset current again and touches no preset.
    processor.forget_log();
    restore_test_signal_routing(251, model_k7100);
    EXPECT_EQ(commands_received().size(), 4u);  // offset, gain, current preset, filters
    EXPECT_EQ(g_active_preset, 2);
    EXPECT_EQ(std::memcmp(&before, g_presets, sizeof before), 0);
}

// This path needs a connection. Routing by the active preset does not, as the off-line tests
// further down show.
TEST_F(routing, BelowTwoFiftyTwoOffLineNothingHappens) {
    set_presets(model_k7100);
    route_test_signal(251);
    restore_test_signal_routing(251, model_k7100);
    EXPECT_EQ(g_active_preset, 0);
    EXPECT_EQ(g_presets[5].trim, 5);
    EXPECT_EQ(g_presets[5].matrix, 3);
    EXPECT_TRUE(box_texts().empty());
}

// The active preset itself carries the signal: a VRAX preset loses its
// fallbacks, any preset its trim, and both come back with the restore.
struct shared_case {
    const char* name;
    word model;
    // Must name the same model as the field above, once in the application's coding and once in
    // the simulator's.
    sim::model processor_model;
    const char* firmware;
    word input;
    // 8 lies past the last preset index, 7, and stands for no fallback.
    std::array<word, 3> fallbacks_while_routed;
};

// Takes the helpers from the routing fixture and the case from the parameter interface, which
// TEST_P needs in its fixture.
class shared_routing : public routing, public ::testing::WithParamInterface<shared_case> {};

TEST_P(shared_routing, ChangesTheActivePresetAndPutsItBack) {
    const shared_case& c = GetParam();
    set_presets(c.model);
    g_active_preset = 1;
    g_presets[1].input = c.input;
    connect_at(c.processor_model, c.firmware);
    // The number comes from the connection, so each case's firmware text decides which path is
    // taken.
    route_test_signal(g_firmware_number);
    EXPECT_EQ(g_presets[1].fallback, c.fallbacks_while_routed);
    EXPECT_EQ(g_presets[1].trim, 0);
    EXPECT_EQ(kept(1).trim, 0);
    EXPECT_EQ(kept(1).fallbacks[0], c.fallbacks_while_routed[0]);
    // The matrix stays at 3 here, while the chosen-preset path sets it to 0.
    EXPECT_EQ(g_presets[1].matrix, 3);
    EXPECT_EQ(g_active_preset, 1);
    restore_test_signal_routing(g_firmware_number, g_model);
    EXPECT_EQ(g_presets[1].fallback, (std::array<word, 3>{1, 2, 3}));
    EXPECT_EQ(g_presets[1].trim, 5);
    EXPECT_EQ(kept(1).trim, 5);
    EXPECT_EQ(kept(1).fallbacks[0], 1);
    EXPECT_TRUE(box_texts().empty());
}

// The last case sits on the boundary: a ZVR-K7100 at 252 already routes by the active preset,
// while 251 does not. The AUX case keeps its fallbacks and loses only the trim.
INSTANTIATE_TEST_SUITE_P(
    cases, shared_routing,
    ::testing::Values(shared_case{"K5400Vrax", model_k5400, sim::model::k5400, "297", 0, {8, 8, 8}},
                      shared_case{"K5400Aux", model_k5400, sim::model::k5400, "297", 1, {1, 2, 3}},
                      shared_case{"K7100At252Vrax", model_k7100, sim::model::k7100, "252", 0, {8, 8, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(routing, ARestoreWithoutARoutingOfTheActivePresetChangesAndSendsNothing) {
    set_presets(model_k5400);
    connect_at(sim::model::k5400, "297");
    // Set after connecting and unlike both 0 and 5, so a restore that wrote either a routed or an
    // old value would be noticed.
    g_presets[0].trim = 9;
    restore_test_signal_routing(297, model_k5400);
    EXPECT_EQ(g_presets[0].trim, 9);
    EXPECT_EQ(g_presets[0].fallback, (std::array<word, 3>{1, 2, 3}));
    EXPECT_TRUE(commands_received().empty());
}

TEST_F(routing, ASecondRoutingKeepsTheValuesFirstSaved) {
    set_presets(model_k5400);
    route_test_signal(297);
    // The second call finds trim 0 and fallbacks 8 already in place. Had it saved those, the
    // restore would bring them back instead of 5 and 1, 2, 3.
    route_test_signal(297);
    restore_test_signal_routing(297, model_k5400);
    EXPECT_EQ(g_presets[0].trim, 5);
    EXPECT_EQ(g_presets[0].fallback, (std::array<word, 3>{1, 2, 3}));
}

// Off line the signal dialog routes by the active preset whatever processor
// was last connected; the restore then finds that routing even when it is
// passed an older firmware number.
TEST_F(routing, OffLineARoutingOfTheActivePresetIsUndoneWhateverFirmwareIsPassed) {
    set_presets(model_k7100);
    route_test_signal(253);
    EXPECT_EQ(g_presets[0].trim, 0);
    // By its number, 240 on this model belongs to the chosen-preset path, which does nothing off
    // line; the trim returns because the earlier routing is what counts.
    restore_test_signal_routing(240, model_k7100);
    EXPECT_EQ(g_presets[0].trim, 5);
    EXPECT_EQ(g_presets[0].fallback, (std::array<word, 3>{1, 2, 3}));
}

TEST_F(routing, ChannelMutesAreSentInvertedThenAsTheyAre) {
    connect_at(sim::model::k7100, "251");
    g_channels[2].mute = 1;
    resend_channel_mutes();
    // Two commands for each of eight channels. Channel 2 is sent as 0 and then 1, channel 3 as 1
    // and then 0, so the processor ends with the recorded mutes.
    EXPECT_EQ(commands_received().size(), 16u);
    EXPECT_EQ(g_channels[2].mute, 1);
    EXPECT_EQ(g_channels[3].mute, 0);
    EXPECT_EQ(processor.state().regular.channel_mute[2], 1);
    EXPECT_EQ(processor.state().regular.channel_mute[3], 0);
}

TEST_F(routing, DisconnectingUndoesTheRouting) {
    set_presets(model_k5400);
    connect_at(sim::model::k5400, "297");
    g_oscillator->level = 1;
    route_test_signal(297);
    // Queued first, because the question is asked inside the disconnect call.
    answer_next_message_box(win::IDYES);
    disconnect_from_processor(1, serial_line_variant);
    EXPECT_EQ(g_presets[0].trim, 5);
    // The processor's copy is restored too, so the undo must be sent while the link is still open.
    EXPECT_EQ(kept(0).trim, 5);
    EXPECT_EQ(kept(0).fallbacks, (std::array<int, 3>{1, 2, 3}));
}

}  // namespace
