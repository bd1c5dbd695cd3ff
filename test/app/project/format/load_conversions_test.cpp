// The conversion report and the preset and model conversions made while a
// project's presets are loaded.
#include "app/project/format/load_conversions.h"

#include <gmock/gmock.h>

#include "test/app/app_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Loading has two steps that share a state and a report: the input rules run once per preset as it
// is read, then the conversion runs once over all presets. Tests call either step alone or both
// through load_presets.
class load_conversions_test : public app_test::main_dialog_fixture {
protected:
    void SetUp() override {
        main_dialog_fixture::SetUp();
        g_model = model_k7100;
        // At 297 the input replacements tested below no longer happen, so the input rules stay
        // quiet unless a test lowers the number.
        g_firmware_number = 297;
        // Ten presets without fallbacks, so that each case sets only what it tests.
        for (int p = 0; p < preset_count; ++p) set_preset(p, 6);
    }

    // Also clears the delay and its switch, which keeps the surround delay rule quiet. A test that
    // needs a delay must therefore set it after this call. Name, trim, matrix and spare are left
    // as they were.
    static void set_preset(int p, word input, word fallback_1 = no_fallback, word fallback_2 = no_fallback) {
        g_presets[p].input = input;
        g_presets[p].fallback = {fallback_1, fallback_2, no_fallback};
        g_presets[p].delay = 0;
        g_presets[p].delay_on = 0;
    }

    // Reads presets 0..9 as the reader does, then finishes them.
    void load_presets(word file_model = model_k7100) {
        // This pass must come first: it notes the optical preset in the state, which the
        // conversion then receives.
        for (int p = 0; p < preset_count; ++p) apply_preset_input_rules(p, state, report);
        convert_loaded_presets(file_model, state, report);
    }

    // Both last for the whole test, so a test that loads more than once has to reset them between
    // loads or use its own.
    preset_conversion_state state;
    conversion_report report;
};

// ---- The report ----------------------------------------------------------------------

TEST_F(load_conversions_test, report_is_shown_at_a_checkpoint_only_once_it_is_long_and_never_cut) {
    // 2600 characters are still held back at a checkpoint. With the 2000 that follow, the text
    // reaches 4600 and is shown whole, in one box, which also empties the report.
    report.append("%s", std::string(2600, 'a').c_str());
    report.checkpoint();
    EXPECT_TRUE(box_texts().empty());
    EXPECT_TRUE(report.holds_something());

    report.append("%s", std::string(2000, 'b').c_str());  // past the old fixed room of 3000
    report.checkpoint();
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0].size(), 4600u);
    EXPECT_EQ(win::testing::message_boxes_shown()[0].fields.at(0), "Parameter Changes Due to Firmware Incompatibility");
    EXPECT_FALSE(report.holds_something());

    report.show();  // empty: no box
    EXPECT_EQ(box_texts().size(), 1u);
}

// ---- Per-preset input rules ----------------------------------------------------------------

struct input_case {
    word firmware;
    word input;
    word expected;
    const char* text;  // in the report, or nullptr for no report
};

class input_rule_test : public load_conversions_test, public ::testing::WithParamInterface<input_case> {};

// Calls the input rules directly and leaves the conversion out, so the report can hold nothing but
// what these rules wrote. Record 3 is named preset 4 in the text because the report counts from 1.
TEST_P(input_rule_test, inputs_older_firmware_lacks_are_replaced) {
    const input_case& c = GetParam();
    g_firmware_number = c.firmware;
    set_preset(3, c.input);
    apply_preset_input_rules(3, state, report);
    EXPECT_EQ(g_presets[3].input, c.expected);
    if (c.text) {
        EXPECT_THAT(report.text(), HasSubstr(c.text));
    } else {
        EXPECT_FALSE(report.holds_something());
    }
}

// The cases stand on both sides of each firmware limit. Input 8 becomes 3 at 282 and is kept at
// 283; input 9 becomes 6 at 296 and is kept at 297, and input 11 behaves like input 9.
INSTANTIATE_TEST_SUITE_P(
    firmware, input_rule_test,
    ::testing::Values(
        input_case{282, 8, 3,
                   "Preset 4 with input: PEC - Mono: Academy ON \nis being changed to input: PEC - Academy (Mono).\n"
                   "For V2.82A or earlier firmware, no such input type as:  PEC - Mono: Academy ON \n\n"},
        input_case{283, 8, 8, nullptr},
        input_case{296, 9, 6, "Preset 4 with input: Non-sync - Mono: Academy ON \nis being changed to input: "
                              "Non-sync - Mono: Academy OFF.\nFor V2.97 or earlier firmware"},
        input_case{296, 11, 6, "with input: Non-sync - NR 2 \n"},
        input_case{297, 9, 9, nullptr}, input_case{297, 11, 11, nullptr}));

TEST_F(load_conversions_test, a_surround_delay_switches_the_surround_delay_on) {
    // The delay is 20 while set_preset left the switch at 0. That combination is what the rule
    // corrects, by raising the switch and not by dropping the delay.
    g_presets[2].delay = 20;
    apply_preset_input_rules(2, state, report);
    EXPECT_EQ(g_presets[2].delay_on, 1);
    EXPECT_THAT(report.text(), HasSubstr("The surround delay ON/OFF switch for preset 3 is being set to ON.  "));
}

// Input 8 at firmware 282 becomes 3 on the K7100, and a delay of 20 would turn the switch on
// there. The same values must pass through untouched and unreported on this model.
TEST_F(load_conversions_test, input_rules_apply_on_the_k7100_only) {
    g_model = model_k5400;
    g_firmware_number = 282;
    set_preset(0, 8);
    g_presets[0].delay = 20;
    apply_preset_input_rules(0, state, report);
    EXPECT_EQ(g_presets[0].input, 8);
    EXPECT_EQ(g_presets[0].delay_on, 0);
    EXPECT_FALSE(report.holds_something());
}

TEST_F(load_conversions_test, the_optical_preset_has_the_highest_input_and_academy_only_as_the_first) {
    struct sequence {
        std::vector<word> inputs;
        word optical;
    };
    // In the first sequence input 3 makes preset 0 optical, 5 is higher and moves it to preset 1,
    // and then neither 4 nor 8 takes over. Input 8 counts when it comes first, and then 5 does not
    // displace it. Inputs 0, 1 and 6 are not optical, so the result stays -1.
    for (const sequence& s : {sequence{{3, 5, 4, 8}, 1}, sequence{{3, 8}, 0}, sequence{{8, 5}, 0},
                              sequence{{0, 1, 6}, -1}}) {
        // Each sequence needs a fresh state, or the optical preset found in the one before would
        // still count.
        preset_conversion_state tracked;
        for (std::size_t p = 0; p < s.inputs.size(); ++p) {
            set_preset(static_cast<int>(p), s.inputs[p]);
            apply_preset_input_rules(static_cast<int>(p), tracked, report);
        }
        EXPECT_EQ(tracked.optical_preset, s.optical) << "first input " << s.inputs[0];
    }
}

TEST_F(load_conversions_test, fallbacks_and_inputs_outside_the_tables_become_none_and_vrax) {
    // 12 lies past the ten records and -1 before them; both must be turned into no_fallback before
    // anything uses them as an index. The 99 below tests the third fallback in the same way.
    set_preset(0, 0, 12, -1);
    set_preset(1, 40, 3);
    g_presets[1].fallback[2] = 99;
    load_presets();
    EXPECT_EQ(g_presets[0].fallback, (std::array<word, 3>{no_fallback, no_fallback, no_fallback}));
    // The unknown input becomes VRAX, said without a table look-up; the VRAX
    // rules then find no optical preset to fall back to.
    EXPECT_EQ(g_presets[1].input, 0);
    EXPECT_EQ(g_presets[1].fallback, (std::array<word, 3>{no_fallback, no_fallback, no_fallback}));
    EXPECT_THAT(report.text(), HasSubstr("Preset 2 with input: --- \nis being changed to input: VRAX.\n"));
}

// ---- Fallback rules ------------------------------------------------------------------------

// Only the eight presets a fallback can name count as the optical preset: an
// optical input in the ninth or tenth record is none.
TEST_F(load_conversions_test, a_vrax_preset_falling_back_to_vrax_takes_the_optical_preset_or_none) {
    // With the optical input in record 4 the primary fallback becomes 4. With it in record 8 or 9,
    // or nowhere (-1), the primary becomes no_fallback. The secondary to AUX 1 is dropped in all
    // four passes.
    for (int optical_at : {4, 8, 9, -1}) {
        SCOPED_TRACE(optical_at);
        for (int p = 0; p < preset_count; ++p) set_preset(p, 6);
        set_preset(0, 0, 1, 2);  // VRAX -> VRAX -> AUX 1
        set_preset(1, 0);
        set_preset(2, 1);
        if (optical_at >= 0) set_preset(optical_at, 4);
        // The previous pass left its optical preset in the state and its text in the report, and
        // either would spoil the checks of this pass.
        state = {};
        report.clear();
        load_presets();
        bool named = optical_at == 4;
        EXPECT_EQ(g_presets[0].fallback[0], named ? 4 : no_fallback);
        EXPECT_EQ(g_presets[0].fallback[1], no_fallback);
        EXPECT_THAT(report.text(), HasSubstr("Preset 1 has fallback structure: VRAX --> VRAX (preset 2)\n "));
        EXPECT_THAT(report.text(), HasSubstr(named ? "   from preset 2 to preset 5 (PEC - NR1).\n\n"
                                                   : "  preset 1 has been changed to NO FALLBACK\n\n"));
    }
}

// The types are compared by the input of the presets named, not by their numbers: presets 2 and 3
// are different records, but both have input 1. The primary is kept and the report names the
// secondary.
TEST_F(load_conversions_test, a_vrax_preset_with_two_fallbacks_of_one_type_loses_the_second) {
    set_preset(0, 0, 1, 2);
    set_preset(1, 1);
    set_preset(2, 1);  // both AUX 1
    load_presets();
    EXPECT_EQ(g_presets[0].fallback[0], 1);
    EXPECT_EQ(g_presets[0].fallback[1], no_fallback);
    EXPECT_THAT(report.text(), HasSubstr("the same type (e.g., AUX1 and AUX1, etc.).  The Secondary fallback preset "
                                         "for preset 1 has been changed from preset 3 to NO FALLBACK\n\n"));
}

TEST_F(load_conversions_test, a_vrax_secondary_without_a_primary_goes_without_naming_the_ninth_preset) {
    set_preset(0, 0, no_fallback, 2);
    set_preset(2, 1);
    // If the missing primary were looked up as though it were a record, this one would match the
    // secondary's input and produce the "same type" text that must not appear.
    set_preset(8, 1);  // the ninth preset has the same input as the secondary
    load_presets();
    EXPECT_EQ(g_presets[0].fallback[1], no_fallback);
    EXPECT_THAT(report.text(), Not(HasSubstr("same type")));
}

// Input 5 is itself optical, so it needs nothing to fall back to. The report describes the primary
// alone, although both entries are cleared.
TEST_F(load_conversions_test, an_optical_preset_loses_both_fallbacks) {
    set_preset(3, 5, 1, 2);
    set_preset(1, 1);
    load_presets();
    EXPECT_EQ(g_presets[3].fallback[0], no_fallback);
    EXPECT_EQ(g_presets[3].fallback[1], no_fallback);
    EXPECT_THAT(report.text(), HasSubstr("Preset 4 has fallback structure: PEC - NR2 --> AUX 1 (preset 2)\n "
                                         "  This preset should not have a fallback preset."));
}

TEST_F(load_conversions_test, before_firmware_283_an_aux_preset_falls_back_to_optical_or_none) {
    g_firmware_number = 282;
    // The primary leads to a VRAX preset, which this rule does not accept for an AUX input. The
    // optical preset 4 takes its place, and the secondary is cleared even though it already named
    // that preset.
    set_preset(5, 1, 7, 4);  // AUX 1 -> VRAX, secondary optical
    set_preset(7, 0);
    set_preset(4, 4);
    load_presets();
    EXPECT_EQ(g_presets[5].fallback[0], 4);
    EXPECT_EQ(g_presets[5].fallback[1], no_fallback);
    EXPECT_THAT(report.text(), HasSubstr("Preset 6 (with AUX 1 input) is assigned fallback preset 8 (with VRAX "
                                         "input).  AUX inputs have either optical fall back presets or NO FALLBACK "
                                         "presets.  An optical preset was identified"));
}

TEST_F(load_conversions_test, microphone_routing_is_reset_when_no_preset_has_a_microphone) {
    // Input 7 is a microphone and input 6 is not. With 6 the routing falls from 2 to 0 and the
    // report says so; with 7 it stays at 2. Each pass has its own report, so the text of the first
    // cannot show up in the second.
    for (word mic_input : {word{6}, word{7}}) {
        g_system_options->microphone_routing = 2;
        set_preset(0, mic_input);
        conversion_report r;
        convert_loaded_presets(model_k7100, state, r);
        EXPECT_EQ(g_system_options->microphone_routing, mic_input == 7 ? 2 : 0);
        EXPECT_EQ(r.text().find("There are no presets with a microphone input.") != std::string::npos,
                  mic_input != 7);
    }
}

// ---- Layouts -------------------------------------------------------------------------------

TEST_F(load_conversions_test, k7100_file_on_a_k5400_takes_the_last_vrax_preset_and_a_default_aux) {
    g_model = model_k5400;
    // Two VRAX presets, in records 2 and 6, show that the later one wins. It is moved to record 0
    // with its name, trim, delay and matrix.
    set_preset(2, 0);
    set_text(g_presets[2].name, "EARLY VRAX");
    set_preset(6, 0);
    set_text(g_presets[6].name, "LATE VRAX");
    g_presets[6].trim = -3;
    g_presets[6].delay = 40;
    g_presets[6].matrix = 4;
    // The spare word belongs to the record and not to the preset moved into it: record 0 must
    // still hold 77 after the conversion.
    g_presets[0].spare = 77;
    g_last_vrax_preset = 7;
    load_presets(model_k7100);

    const preset_record& vrax = g_presets[0];
    EXPECT_EQ(text_view(vrax.name), "LATE VRAX");
    EXPECT_EQ(vrax.input, 0);
    // The VRAX preset now falls back to record 1, where the AUX preset is placed. No preset in the
    // file has input 1, so that one is built from defaults.
    EXPECT_EQ(vrax.fallback, (std::array<word, 3>{1, no_fallback, no_fallback}));
    EXPECT_EQ(vrax.trim, -3);
    EXPECT_EQ(vrax.delay, 40);
    EXPECT_EQ(vrax.matrix, 4);
    EXPECT_EQ(vrax.spare, 77);
    const preset_record& aux = g_presets[1];
    EXPECT_EQ(text_view(aux.name), "  AUX");
    EXPECT_EQ(aux.input, 1);
    EXPECT_EQ(aux.delay_on, 1);
    EXPECT_EQ(aux.sub_lpf_index, 7);
    EXPECT_EQ(aux.fallback, (std::array<word, 3>{no_fallback, no_fallback, no_fallback}));
    // The old value 7 points beyond the two presets this model uses; the VRAX preset is now record
    // 0.
    EXPECT_EQ(g_last_vrax_preset, 0);
    EXPECT_EQ(text_of(eq_id::preset_button_54k_first), "1 - LATE VRAX");
    EXPECT_EQ(text_of(eq_id::preset_button_54k_first + 1), "2 -   AUX");
}

TEST_F(load_conversions_test, k7100_file_on_a_k5400_takes_its_aux_1_preset) {
    g_model = model_k5400;
    // The preset falls back to record 3, which has no place in a two-preset layout, so the
    // fallback is dropped while name and trim move to record 1.
    set_preset(5, 1, 3);
    set_text(g_presets[5].name, "  AUX 1");
    g_presets[5].trim = 2;
    load_presets(model_k7100);
    EXPECT_EQ(text_view(g_presets[1].name), "  AUX 1");
    EXPECT_EQ(g_presets[1].trim, 2);
    EXPECT_EQ(g_presets[1].fallback[0], no_fallback);
    EXPECT_EQ(text_view(g_presets[0].name), "  VRAX");  // no VRAX preset in the file: the default
}

TEST_F(load_conversions_test, k5400_file_on_a_k7100_makes_presets_3_to_8_nr_2_pec_presets) {
    set_preset(0, 0, 1);
    set_preset(1, 1);
    // Delay and filter index are set because the conversion must keep them, while it overwrites
    // name, input, fallbacks, matrix, switches and trim of records 2 to 7.
    for (int p = 2; p < 8; ++p) {
        g_presets[p].delay = 30;
        g_presets[p].sub_lpf_index = 2;
    }
    // Marks the first record after the converted range, to catch a loop that runs too far.
    set_text(g_presets[8].name, "NINTH");
    load_presets(model_k5400);
    for (int p = 2; p < 8; ++p) {
        const preset_record& nr = g_presets[p];
        EXPECT_EQ(text_view(nr.name), "  NR 2");
        EXPECT_EQ(nr.input, 5);
        EXPECT_EQ(nr.fallback, (std::array<word, 3>{no_fallback, no_fallback, no_fallback}));
        EXPECT_EQ(nr.matrix, 5);
        EXPECT_EQ(nr.eq_on, 1);
        EXPECT_EQ(nr.delay_on, 1);
        EXPECT_EQ(nr.trim, 0);
        EXPECT_EQ(nr.delay, 30);
        EXPECT_EQ(nr.sub_lpf_index, 2);
    }
    EXPECT_EQ(g_presets[0].input, 0);
    EXPECT_EQ(g_presets[1].input, 1);
    EXPECT_EQ(text_view(g_presets[8].name), "NINTH");
}

TEST_F(load_conversions_test, the_model_paragraph_names_the_file_model_only_when_the_models_differ) {
    append_model_paragraph(model_k7100, report);
    EXPECT_FALSE(report.holds_something());
    append_model_paragraph(model_k5400, report);
    EXPECT_THAT(report.text(), HasSubstr("*****Project file contains ZVR-K5400 parameters.  The ZVR-K5400 contains 2"));
    g_model = model_k5400;
    // A second report is used because the first already holds the K5400 paragraph.
    conversion_report other;
    append_model_paragraph(model_k7100, other);
    EXPECT_THAT(other.text(), HasSubstr("******Project file contains ZVR-K7100 parameters."));
}

}  // namespace
