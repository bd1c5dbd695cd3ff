// The preset rules as tables: the pop-ups' entries and greying by firmware,
// the default matrix, the best optical preset, what a fallback choice clears,
// the repair of other presets after an input change and the AUX check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/presets/preset_rules.h"

namespace {

using namespace preset_input;

// A table with the given inputs for presets 0.., no fallbacks, the ninth record on VRAX.
preset_table presets_on(std::vector<word> inputs) {
    // The braces zero the table, so presets without a given input are on VRAX, which is input 0.
    // The list must not be longer than the table, as the loop below does not check.
    preset_table t{};
    // A zeroed fallback would mean preset 1, so each slot is set to none explicitly.
    for (preset_record& p : t) p.fallback = {no_fallback, no_fallback, no_fallback};
    for (std::size_t k = 0; k < inputs.size(); ++k) t[k].input = inputs[k];
    return t;
}

std::vector<int> greyed(const std::vector<menu_entry>& menu) {
    // The values are collected, not the positions, and they keep the order of the menu.
    std::vector<int> out;
    for (const menu_entry& e : menu)
        if (e.greyed) out.push_back(e.value);
    return out;
}

TEST(preset_rules, InputMenuByFirmware) {
    // The firmware pairs lie on both sides of a change: the ninth entry is greyed and blank at
    // 2.82 and usable at 2.83, and three entries are added between 2.96 and 2.97.
    struct row {
        int firmware;
        std::size_t entries;
        std::vector<int> greyed;
        const char* ninth_name;
    } rows[] = {
        {282, 9, {8}, " "},
        {283, 9, {}, "PEC - Mono: Academy ON"},
        {296, 9, {}, "PEC - Mono: Academy ON"},
        {297, 12, {}, "PEC - Mono: Academy ON"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.firmware);
        EXPECT_EQ(input_menu(r.firmware).size(), r.entries);
        EXPECT_EQ(greyed(input_menu(r.firmware)), r.greyed);
        EXPECT_STREQ(preset_input_name(pec_academy, r.firmware), r.ninth_name);
    }
    // The longer menu also brings a longer name: from 2.97 the plain non-sync input spells out its
    // Academy setting.
    EXPECT_STREQ(preset_input_name(non_sync, 296), "Non-sync");
    EXPECT_STREQ(preset_input_name(non_sync, 297), "Non-sync (Mono - Academy OFF)");
    EXPECT_STREQ(preset_input_name(pec_mono, 282), "PEC - Academy (Mono)");
}

TEST(preset_rules, MatrixMenuAndDefaultMatrixByInput) {
    // A menu is described by its first and last matrix. Size, front and back are checked, so 5 to
    // 15 has to have 11 entries.
    struct row {
        word input;
        int first, last;
        word matrix;
    } rows[] = {
        {vrax, 0, 4, 0},          {aux_1, 0, 9, 0},        {aux_2, 0, 9, 0},        {pec_mono, 5, 9, 9},
        {pec_nr_1, 5, 9, 5},      {pec_nr_2, 5, 9, 5},     {non_sync, 5, 15, 10},   {pec_academy, 5, 9, 9},
        {non_sync_academy, 5, 15, 10}, {non_sync_nr_1, 5, 15, 10}, {non_sync_nr_2, 5, 15, 10},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.input);
        std::vector<word> menu = matrix_menu(r.input);
        // Asserted because front() and back() on an empty vector are undefined.
        ASSERT_EQ(menu.size(), static_cast<std::size_t>(r.last - r.first + 1));
        EXPECT_EQ(menu.front(), r.first);
        EXPECT_EQ(menu.back(), r.last);
        EXPECT_EQ(default_matrix(r.input), r.matrix);
    }
    EXPECT_TRUE(matrix_menu(microphone).empty());
    // The microphone offers no choice of matrix but still has a default.
    EXPECT_EQ(default_matrix(microphone), 8);
}

TEST(preset_rules, BestOpticalPreset) {
    // The rows show the ranking. PEC Academy at index 4 beats PEC mono at 1, and NR 1 beats mono
    // as well. Between two presets on NR 2 the lower index, 2, wins, and without any optical
    // preset the answer is none.
    struct row {
        std::vector<word> inputs;
        word best;
    } rows[] = {
        {{vrax, pec_mono, vrax, vrax, pec_academy}, 4},
        {{vrax, vrax, pec_nr_2, vrax, vrax, pec_nr_2}, 2},
        {{vrax, aux_1, non_sync, microphone}, no_fallback},
        {{pec_nr_1, pec_mono}, 0},
    };
    // The table is a temporary that lives until the end of the full expression, so the pointer
    // from data() stays valid during the call.
    for (const row& r : rows) EXPECT_EQ(best_optical_preset(presets_on(r.inputs).data()), r.best);
}

struct fallback_menu_row {
    const char* what;
    int firmware;
    std::vector<word> inputs;
    // Zero-based, like the fallbacks: 0 edits preset 1, and a fallback of 8 means none.
    int edited;
    std::array<word, 2> fallbacks;  // first and second of the edited preset
    // Which fallback the menu is for: 0 the first, 1 the second, 2 the third.
    int which;
    bool opens;
    // Compared only when the menu opens.
    std::vector<int> greyed;
};

TEST(preset_rules, FallbackMenusOpenAndGreyByFirmware) {
    // Indices 0 and 3 are on VRAX, 1 and 6 on AUX, 2 and 7 optical, 4 non-sync and 5 microphone.
    // The first row greys 0, 3, 4 and 5, which leaves the AUX and optical presets. At 2.82 another
    // VRAX preset, index 3, becomes available too.
    const std::vector<word> mix = {vrax, aux_1, pec_mono, vrax, non_sync, microphone, aux_2, pec_nr_1};
    const fallback_menu_row rows[] = {
        {"2.81 VRAX first: VRAX, non-sync, microphone greyed", 281, mix, 0, {8, 8}, 0, true, {0, 3, 4, 5}},
        {"2.81 AUX first: all but optical greyed", 281, mix, 1, {8, 8}, 0, true, {0, 1, 3, 4, 5, 6}},
        {"2.82 first: itself, non-sync, microphone", 282, mix, 0, {8, 8}, 0, true, {0, 4, 5}},
        {"optical preset: no first menu", 297, mix, 2, {8, 8}, 0, false, {}},
        {"2.81 second after an AUX first", 281, mix, 0, {1, 8}, 1, true, {0, 1, 3, 4, 5}},
        {"2.81 second after an optical first: none", 281, mix, 0, {2, 8}, 1, false, {}},
        {"2.81 second after a VRAX first: none", 281, mix, 0, {3, 8}, 1, false, {}},
        {"2.82 second after a VRAX first", 282, mix, 0, {3, 8}, 1, true, {0, 3, 4, 5}},
        {"second without a first: none", 297, mix, 0, {8, 8}, 1, false, {}},
        {"2.81 third: never", 281, mix, 0, {1, 6}, 2, false, {}},
        {"2.82 third after an AUX second", 282, mix, 0, {3, 6}, 2, true, {0, 1, 3, 4, 5, 6}},
        {"2.82 third after an optical second: none", 282, mix, 0, {3, 2}, 2, false, {}},
    };
    for (const fallback_menu_row& r : rows) {
        SCOPED_TRACE(r.what);
        preset_table t = presets_on(r.inputs);
        // The third slot stays empty because a menu depends only on the fallbacks before it in
        // these rows.
        t[r.edited].fallback = {r.fallbacks[0], r.fallbacks[1], no_fallback};
        std::vector<menu_entry> menu = fallback_menu(t.data(), r.edited, r.which, r.firmware);
        EXPECT_EQ(!menu.empty(), r.opens);
        // A menu that does not open is an empty list, and back() below needs at least one entry.
        if (menu.empty()) continue;
        // Eight presets and the entry for no fallback, which comes last.
        EXPECT_EQ(menu.size(), 9u);
        EXPECT_EQ(menu.back().value, no_fallback);
        EXPECT_EQ(greyed(menu), r.greyed);
    }
}

struct fallback_choice_row {
    const char* what;
    int firmware;
    int which;
    // The new value for the slot named by which; it may be no_fallback.
    word chosen;
    std::array<word, 3> after;
};

TEST(preset_rules, AFallbackChoiceClearsTheLaterOnesThatNoLongerFit) {
    // Preset 0 on VRAX falls back to 1 (AUX 1), 6 (AUX 2) and 7 (PEC NR 1).
    const std::vector<word> mix = {vrax, aux_1, pec_mono, vrax, non_sync, pec_academy, aux_2, pec_nr_1};
    // Each row starts from 1, 6, 7. Choosing 6 as the first fallback repeats the second, so both
    // later slots are emptied to give 6, 8, 8. Choosing 3 at 2.82 conflicts with neither and gives
    // 3, 6, 7.
    const fallback_choice_row rows[] = {
        {"no fallback clears all", 297, 0, no_fallback, {8, 8, 8}},
        {"2.81 an optical first clears", 281, 0, 2, {2, 8, 8}},
        {"2.81 an AUX first that was the second clears", 281, 0, 6, {6, 8, 8}},
        {"2.81 another AUX first keeps", 281, 0, 1, {1, 6, 7}},
        {"2.82 PEC mono first clears", 282, 0, 2, {2, 8, 8}},
        {"2.82 PEC Academy-on first keeps", 282, 0, 5, {5, 6, 7}},
        {"2.82 a first on the second's input clears", 282, 0, 6, {6, 8, 8}},
        {"2.82 a VRAX first keeps", 282, 0, 3, {3, 6, 7}},
        {"second none clears the third", 297, 1, no_fallback, {1, 8, 8}},
        {"2.82 an optical second clears the third", 282, 1, 2, {1, 2, 8}},
        {"2.81 an optical second keeps the third", 281, 1, 2, {1, 2, 7}},
        {"third is set alone", 297, 2, 2, {1, 6, 2}},
    };
    for (const fallback_choice_row& r : rows) {
        SCOPED_TRACE(r.what);
        // The table is rebuilt for each row, so a choice does not build on the one before it.
        preset_table t = presets_on(mix);
        t[0].fallback = {1, 6, 7};
        choose_preset_fallback(t.data(), 0, r.which, r.chosen, r.firmware);
        EXPECT_EQ(t[0].fallback, r.after);
    }
}

TEST(preset_rules, AnInputBringsItsMatrixAndOwnFallbacks) {
    preset_table t = presets_on({vrax, pec_nr_1, vrax, pec_mono});
    // These old fallbacks suit the VRAX input and must not survive the move to AUX.
    t[0].fallback = {1, 2, 3};
    preset_marks marks{};
    // The text is empty because no other preset falls back to preset 1, so there is nothing to
    // report.
    EXPECT_EQ(choose_preset_input(t.data(), 0, aux_2, marks), "");
    EXPECT_EQ(t[0].input, aux_2);
    EXPECT_EQ(t[0].matrix, 0);
    // Index 1 on NR 1 ranks above index 3 on PEC mono.
    EXPECT_EQ(t[0].fallback, (std::array<word, 3>{1, 8, 8}));  // the best optical preset first
    EXPECT_TRUE(marks[0]);
    choose_preset_input(t.data(), 0, non_sync, marks);
    EXPECT_EQ(t[0].matrix, 10);
    // A non-sync preset has no fallbacks, so the one just assigned goes as well.
    EXPECT_EQ(t[0].fallback, (std::array<word, 3>{8, 8, 8}));
}

struct repair_row {
    const char* what;
    // The input of preset 6, the one that falls back to the edited preset.
    word other_input;
    std::array<word, 3> other_fallbacks;
    word new_input;  // of preset 3, which was on PEC NR 1
    std::array<word, 3> other_after;
    // The line expected in the message, which goes with a repair and with the mark on preset 6.
    const char* line;  // nullptr: no box
};

TEST(preset_rules, OtherPresetsFallingBackToTheEditedOneAreRepaired) {
    // Preset 5 falls back to preset 3; preset 1 (PEC mono) is the other optical preset.
    const char* first = "Fallback preset for preset 6 has changed to optical\n";
    const char* second = "Secondary fallback preset for preset 6 has changed to optical\n";
    // What preset 6 may fall back to depends on its own input. With preset 4 now on AUX, an AUX
    // preset is moved to index 1, but a VRAX preset keeps 3, 2, 4. When preset 4 stays optical, a
    // VRAX preset keeps 3 first but loses the two later slots, and this is reported as well.
    const repair_row rows[] = {
        {"AUX falling back to a preset now AUX", aux_1, {3, 8, 8}, aux_2, {1, 8, 8}, first},
        {"AUX falling back to a preset still optical", aux_1, {3, 8, 8}, pec_mono, {3, 8, 8}, nullptr},
        {"VRAX falling back to a preset now non-sync", vrax, {3, 2, 4}, non_sync, {1, 8, 8}, first},
        {"VRAX falling back to a preset still optical", vrax, {3, 2, 4}, pec_mono, {3, 8, 8}, first},
        {"VRAX falling back to a preset now AUX", vrax, {3, 2, 4}, aux_1, {3, 2, 4}, nullptr},
        {"VRAX second fallback to a preset now VRAX", vrax, {2, 3, 8}, vrax, {2, 1, 8}, second},
        {"non-sync presets are left", non_sync, {3, 8, 8}, vrax, {3, 8, 8}, nullptr},
    };
    for (const repair_row& r : rows) {
        SCOPED_TRACE(r.what);
        // Index 1 is on PEC mono, so it is the best optical preset once index 3 has left the
        // optical inputs.
        preset_table t = presets_on({vrax, pec_mono, vrax, pec_nr_1, vrax, r.other_input});
        t[5].fallback = r.other_fallbacks;
        preset_marks marks{};
        std::string text = choose_preset_input(t.data(), 3, r.new_input, marks);
        EXPECT_EQ(t[5].fallback, r.other_after);
        // The mark and the message go together: a repaired preset has to be sent, and an untouched
        // one must not be.
        EXPECT_EQ(marks[5], r.line != nullptr);
        if (r.line)
            EXPECT_EQ(text, std::string(r.line) + "\nCheck for potential fallback (ACM) preset input conflicts");
        else
            EXPECT_EQ(text, "");
    }
}

TEST(preset_rules, AuxFallbacksAreCheckedBeforeASend) {
    // The rule loosens in steps. 2.49 demands an optical fallback, 2.50 also accepts none, and
    // 2.75 accepts VRAX as well. A non-sync fallback is still refused there.
    struct row {
        int firmware;
        word fallback;  // of preset 2 (AUX 1): 0 VRAX, 1 optical, 3 non-sync, 8 none
        const char* text;
    } rows[] = {
        {249, 8, "Preset 3 must have optical fallback"},
        {249, 1, ""},
        {249, 0, "Preset 3 must have optical fallback"},
        {250, 8, ""},
        {274, 0, "Preset 3 must have either optical or no fallback"},
        {275, 0, ""},
        {275, 3, "Preset 3 must have either VRAX, optical,AUX, or no fallback"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.firmware);
        preset_table t = presets_on({vrax, pec_mono, aux_1, non_sync});
        // Only the first fallback is set, which is enough to produce each of these messages.
        t[2].fallback[0] = r.fallback;
        EXPECT_EQ(check_aux_fallbacks(t.data(), r.firmware), r.text);
    }
    // Only the first failing preset is named.
    preset_table t = presets_on({aux_1, aux_2, non_sync});
    // Both AUX presets point at index 2, which is non-sync, so both break the rule.
    t[0].fallback[0] = t[1].fallback[0] = 2;
    EXPECT_EQ(check_aux_fallbacks(t.data(), 297), "Preset 1 must have either VRAX, optical,AUX, or no fallback");
}

// The ZVR-K5400's own menus: its matrices per input, and a first fallback
// that only a VRAX preset has, to the other preset when that is on AUX 1.
TEST(preset_rules, TheK5400MenusOfferItsOwnEntries) {
    // Unlike matrix_menu(), which gives non-sync Academy 5 to 15, this menu stops at 9 for that
    // input. Only the ends are checked here, not the number of entries.
    struct matrix_row {
        word input;
        int first, last;
    } matrices[] = {{vrax, 0, 4}, {aux_1, 0, 9}, {aux_2, 0, 9}, {non_sync, 5, 15}, {pec_mono, 5, 9},
                    {pec_nr_2, 5, 9}, {non_sync_academy, 5, 9}};
    for (const matrix_row& r : matrices) {
        SCOPED_TRACE(r.input);
        std::vector<word> menu = matrix_menu_54k(r.input);
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(menu.front(), r.first);
        EXPECT_EQ(menu.back(), r.last);
    }
    EXPECT_TRUE(matrix_menu_54k(microphone).empty());

    struct fallback_row {
        std::vector<word> inputs;
        int edited;
        std::vector<int> greyed;  // empty with no entries: the menu does not open
        bool opens;
    } fallbacks[] = {
        {{vrax, aux_1}, 0, {0}, true},
        {{vrax, aux_2}, 0, {0, 1}, true},
        {{aux_1, vrax}, 1, {1}, true},
        {{aux_1, vrax}, 0, {}, false},
        {{pec_mono, aux_1}, 0, {}, false},
    };
    for (const fallback_row& r : fallbacks) {
        preset_table t = presets_on(r.inputs);
        std::vector<menu_entry> menu = fallback_menu_54k(t.data(), r.edited);
        EXPECT_EQ(!menu.empty(), r.opens);
        if (!r.opens) continue;
        // The table still holds nine records, but this model's menu covers only the first two.
        EXPECT_EQ(menu.size(), 3u);  // the two presets and "No Fallback"
        EXPECT_EQ(menu.back().value, no_fallback);
        EXPECT_EQ(greyed(menu), r.greyed);
    }
    EXPECT_STREQ(preset_input_name_54k(pec_nr_1, 297), "PEC - NR I");
    EXPECT_STREQ(preset_input_name_54k(pec_mono, 282), "PEC - Academy (Mono)");
    EXPECT_STREQ(preset_input_name_54k(pec_academy, 283), "PEC - Mono: Academy ON");
    // At 2.97 this name stays short, while preset_input_name() already gives the longer one.
    EXPECT_STREQ(preset_input_name_54k(non_sync, 297), "Non-sync");
}

}  // namespace
