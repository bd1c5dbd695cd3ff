// The fader automation list: the lines shown, the demonstration entries off
// line, offsets, deleting down to an empty list, Send List with a refused
// entry and with reel-0 entries on early firmware, Clear List refused, the
// Enable box, and Exit's question.
#include <string>
#include <vector>

#include "app/settings/master/fader_automation.h"
#include "app/settings/master/fader_list.h"
#include "platform/user/resources.h"
#include "test/app/settings/master/master_fixture.h"

namespace {

using namespace fader_id;
using master_test::step;
using win::IDNO;
using win::IDYES;
using win::testing::answer_next_message_box;

class fader_automation : public master_test::master_fixture {
protected:
    // The call comes back after the dialog has closed, so variables that the steps fill by
    // reference can be checked right after it.
    void run(std::vector<step> steps) {
        run_dialog(fader_automation_dialog_name, cmd::fader_automation, std::move(steps));
    }
    // Entries of (reel, offset), titled "Element <n>".
    static void fill(std::vector<std::pair<int, int>> entries) {
        // Writes the count and the first entries. Later slots and the changed flag keep what they
        // had, so a test that depends on the flag sets it itself.
        fader_automation_table& t = *g_fader_automation;
        t.count = static_cast<word>(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            set_text(t.titles[i], "Element " + std::to_string(i + 1));
            t.reels[i] = static_cast<word>(entries[i].first);
            t.offsets[i] = static_cast<word>(entries[i].second);
        }
    }
    // Reads a list box line by line as the user sees it, including padding and any placeholder
    // line, so the size of the result can differ from the table's count. Each line has to fit into
    // 128 characters with its terminator.
    static std::vector<std::string> lines(win::HWND dialog, int list) {
        win::HWND box = win::get_dlg_item(dialog, list);
        std::vector<std::string> out;
        auto count = win::send_message(box, win::LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char line[128] = "";
            win::send_message(box, win::LB_GETTEXT, static_cast<win::WPARAM>(i), reinterpret_cast<win::LPARAM>(line));
            out.emplace_back(line);
        }
        return out;
    }
    // The index counts from 0; LB_GETCURSEL gives -1 when no line is selected.
    static int selected(win::HWND dialog, int list) {
        return static_cast<int>(win::send_message(win::get_dlg_item(dialog, list), win::LB_GETCURSEL, 0, 0));
    }
    // The answer has to be set before the click, because the message box opens during the click
    // and holds it until answered. The values are captured by copy since the step runs after this
    // function has returned.
    static step answer_then_press(int answer, int id) {
        return [=](win::HWND dialog) {
            answer_next_message_box(answer);
            win::testing::click(dialog, id);
        };
    }
    // The simulated processor's own list as (reel, offset) pairs, without titles, in the form that
    // fill takes, so what was sent can be compared directly with what was entered.
    std::vector<std::pair<int, int>> processor_list() {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : processor.state().irregular.fader_list) out.emplace_back(e.reel, e.offset);
        return out;
    }
    // A name that is not found gives an empty string, so a comparison with text shown in the
    // dialog then fails.
    static std::string text_resource(const char* name) {
        const std::string* text = win::find_text_resource(g_instance, name);
        return text ? *text : "";
    }
};

TEST_F(fader_automation, TheListsShowTitleReelAndOffsetWithAnalogTrailers) {
    connect_to(sim::model::k7100, "297");
    fill({{3, -12}, {12, 4}});
    // A title of 62 spaces is what the dialog shows as an analog trailer; the reel and offset of
    // that entry are listed as usual.
    set_text(g_fader_automation->titles[1], std::string(62, ' '));
    std::vector<std::vector<std::string>> shown;
    std::string status_text, explanation_text;
    run({[&](win::HWND dialog) {
             shown = {lines(dialog, title_list), lines(dialog, reel_list), lines(dialog, offset_list)};
             status_text = text_in(dialog, status);
             explanation_text = text_in(dialog, explanation);
         },
         press(exit_button)});
    // Numbers are right-aligned so that the columns line up: reels in two characters, offsets in
    // three.
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                         {"Element 1", "    *****Analog Trailer*****"}, {" 3", "12"}, {"-12", "  4"}}));
    EXPECT_EQ(status_text, " There are 2 entries in the fader automation list");
    EXPECT_EQ(explanation_text, text_resource("faderinstruction"));
}

TEST_F(fader_automation, OffLineAnEmptyListShowsTheDemonstrationEntries) {
    // Cleared beforehand to show that filling in the demonstration entries does not count as a
    // change. There is no connect here, which is what brings those entries up.
    g_fader_automation->changed = 0;
    std::size_t lines_shown = 0;
    run({[&](win::HWND dialog) { lines_shown = lines(dialog, reel_list).size(); }, close_box()});
    EXPECT_EQ(lines_shown, 13u);
    EXPECT_EQ(g_fader_automation->count, 13);
    EXPECT_EQ(g_fader_automation->reels[1], 6);
    EXPECT_EQ(g_fader_automation->offsets[2], -35);
    EXPECT_EQ(g_fader_automation->changed, 0);
}

TEST_F(fader_automation, OnLineAnEmptyListDisablesTheListButtons) {
    connect_to(sim::model::k7100, "297");
    // The same empty table as off line, but with a connection it stays empty: no demonstration
    // entries that could be sent to a real processor by mistake.
    g_fader_automation->count = 0;
    std::vector<bool> enabled_buttons;
    std::string explanation_text;
    run({[&](win::HWND dialog) {
             enabled_buttons = {enabled(dialog, send_list), enabled(dialog, clear_list), enabled(dialog, delete_entry)};
             explanation_text = text_in(dialog, explanation);
         },
         press(exit_button)});
    EXPECT_EQ(enabled_buttons, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(explanation_text, text_resource("nofadertable"));
}

TEST_F(fader_automation, TheOffsetBarChangesTheChosenEntry) {
    connect_to(sim::model::k7100, "297");
    fill({{1, 0}, {2, -5}, {3, 0}});
    g_fader_automation->changed = 0;
    std::vector<std::string> offsets;
    std::string explanation_text;
    // Choosing a line in the reel list alone is enough to make entry 1 the one the offset bar
    // works on.
    run({[](win::HWND dialog) { win::testing::choose_list_entry(dialog, reel_list, 1); },
         scroll(offset_bar, win::SB_TOP),
         [&](win::HWND dialog) {
             offsets = lines(dialog, offset_list);
             explanation_text = text_in(dialog, explanation);
         },
         close_box()});
    // SB_TOP sets the highest offset, 10, and the entry's line is rewritten at once. The
    // neighbours keep their 0.
    EXPECT_EQ(offsets, (std::vector<std::string>{"  0", " 10", "  0"}));
    EXPECT_EQ(g_fader_automation->offsets[1], 10);
    EXPECT_EQ(g_fader_automation->changed, 1);
    // The explanation follows the changed flag: once the table differs from the processor's list,
    // the dialog says so.
    EXPECT_EQ(explanation_text, text_resource("faderdiffer"));
}

TEST_F(fader_automation, DeletingTheLastLineSelectsTheNewLastOneAndDeletingAllLeavesAnEmptyList) {
    connect_to(sim::model::k7100, "297");
    fill({{1, 1}, {2, 2}, {3, 3}});
    std::vector<int> selections;
    std::vector<bool> after_all;
    std::vector<std::string> titles_left;
    // Index 2 is the last of three lines. After it is deleted, that index no longer exists, so the
    // selection has to move to 1 in all three lists together; the next two deletions rely on it.
    // The fourth press finds an empty list and must do no harm.
    run({[](win::HWND dialog) { win::testing::choose_list_entry(dialog, title_list, 2); },
         answer_then_press(IDYES, delete_entry),
         [&](win::HWND dialog) {
             selections = {selected(dialog, title_list), selected(dialog, reel_list), selected(dialog, offset_list)};
         },
         answer_then_press(IDYES, delete_entry), answer_then_press(IDYES, delete_entry),
         answer_then_press(IDYES, delete_entry),  // nothing left to delete
         scroll(offset_bar, win::SB_TOP),
         [&](win::HWND dialog) {
             titles_left = lines(dialog, title_list);
             after_all = {enabled(dialog, delete_entry), enabled(dialog, send_list)};
         },
         close_box()});
    EXPECT_EQ(selections, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(g_fader_automation->count, 0);
    EXPECT_EQ(g_fader_automation->changed, 1);
    // The empty table still shows one line, a notice, so the list box never gives a count of 0
    // here.
    EXPECT_EQ(titles_left, (std::vector<std::string>{" No entries in the VRAX fader automation list"}));
    EXPECT_EQ(after_all, (std::vector<bool>{false, false}));
    // Deleting the last entry lowers the count but leaves its values in slot 0. Had the bar still
    // worked on that slot, SB_TOP would have made this 10.
    EXPECT_EQ(g_fader_automation->offsets[0], 1);  // the bar of an empty list changes nothing
}

TEST_F(fader_automation, SendListReplacesTheProcessorsList) {
    connect_to(sim::model::k7100, "297");
    // An old entry that appears nowhere in the new list: if sending merely added entries, reel 9
    // would still be there afterwards.
    processor.state().irregular.fader_list = {{std::string(62, 'X'), 9, 9}};
    fill({{1, -3}, {0, 4}});
    g_fader_automation->changed = 1;
    std::string explanation_text;
    run({press(send_list), [&](win::HWND dialog) { explanation_text = text_in(dialog, explanation); },
         press(exit_button)});
    // Reel 0 is an ordinary entry on this firmware and goes out without a question.
    EXPECT_EQ(processor_list(), (std::vector<std::pair<int, int>>{{1, -3}, {0, 4}}));
    // The flag is cleared by a complete send, so Exit closes without asking.
    EXPECT_EQ(g_fader_automation->changed, 0);
    EXPECT_EQ(explanation_text, text_resource("faderinstruction"));
}

// The processor takes the clear but refuses an entry: the list still differs.
TEST_F(fader_automation, ARefusedEntryKeepsTheChangedFlag) {
    connect_to(sim::model::k7100, "297");
    fill({{1, -3}, {2, 4}, {3, 5}});
    g_fader_automation->changed = 1;
    // The first two frames, the clear and entry 1, pass; the third, entry 2, is refused.
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 1, .after = 2, .code = '6'});
    std::string explanation_text;
    run({press(send_list), [&](win::HWND dialog) { explanation_text = text_in(dialog, explanation); },
         answer_then_press(IDNO, exit_button)});
    // A refusal does not stop the sending: entry 3 follows, and the processor ends up with a list
    // that has a gap.
    EXPECT_EQ(processor_list(), (std::vector<std::pair<int, int>>{{1, -3}, {3, 5}}));
    // One missing entry is enough to keep the flag, which is why Exit asks its question and needs
    // the answer No here.
    EXPECT_EQ(g_fader_automation->changed, 1);
    EXPECT_EQ(explanation_text, text_resource("faderdiffer"));
    EXPECT_EQ(box_texts().back(), "Do you want to update the ZVR processor with the new list? ");
}

TEST_F(fader_automation, ARefusedClearSendsNothingAndKeepsTheFlag) {
    connect_to(sim::model::k7100, "297");
    fill({{1, -3}});
    g_fader_automation->changed = 1;
    // Without .after the refusals begin at once, so the clear itself fails.
    processor.add_fault(sim::fault{.what = sim::fault::kind::nak, .frames = 3, .code = '6'});
    // The dialog is left by its close box, which does not ask about the unsent list as Exit would.
    // The single message expected below depends on that.
    run({press(send_list), close_box()});
    EXPECT_EQ(g_fader_automation->changed, 1);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Not able to clear the VRAX Fader Automation List"}));
}

TEST_F(fader_automation, BeforeTwoTenReelZeroEntriesAreLeftOutAfterYes) {
    connect_to(sim::model::k7100, "209");
    // connect_to sets the version in the simulator; this sets the application's own copy to the
    // same value.
    set_text(g_system_info->firmware, "209");
    fill({{1, -3}, {0, 4}, {2, 5}});
    g_fader_automation->changed = 1;
    run({answer_then_press(IDYES, send_list), press(exit_button)});
    // The entry for reel 0 is skipped and the order of the others kept.
    EXPECT_EQ(processor_list(), (std::vector<std::pair<int, int>>{{1, -3}, {2, 5}}));
    // An entry left out with the user's consent counts as sent, unlike a refused one, so the flag
    // is cleared.
    EXPECT_EQ(g_fader_automation->changed, 0);
    EXPECT_EQ(box_texts().front(), text_resource("zeroreelnum"));
}

TEST_F(fader_automation, BeforeTwoTenNoToTheReelZeroQuestionSendsNothing) {
    connect_to(sim::model::k7100, "209");
    set_text(g_system_info->firmware, "209");
    fill({{1, -3}, {0, 4}});
    g_fader_automation->changed = 1;
    run({answer_then_press(IDNO, send_list), close_box()});
    // Not even the clear has gone out: the question comes before the first command, so No leaves
    // the processor's list whole.
    EXPECT_TRUE(commands_received().empty());
    EXPECT_EQ(g_fader_automation->changed, 1);
}

TEST_F(fader_automation, ClearListEmptiesBothLists) {
    connect_to(sim::model::k7100, "297");
    // The two lists start out different, so the checks show that each of them was emptied, not
    // just the one on screen.
    processor.state().irregular.fader_list = {{std::string(62, 'X'), 9, 9}};
    fill({{1, -3}, {2, 4}});
    g_fader_automation->changed = 1;
    run({answer_then_press(IDYES, clear_list), press(exit_button)});
    EXPECT_TRUE(processor_list().empty());
    EXPECT_EQ(g_fader_automation->count, 0);
    // Two empty lists agree, so the earlier change no longer needs sending.
    EXPECT_EQ(g_fader_automation->changed, 0);
}

TEST_F(fader_automation, TheEnableBoxSwitchesTheProcessorAndShowsFromTwoFiftyThree) {
    struct enable_case {
        const char* firmware;
        bool shown;
    };
    // The two versions on either side of the limit: 253 shows the box, 252 hides it.
    for (const enable_case& c : {enable_case{"253", true}, enable_case{"252", false}}) {
        SCOPED_TRACE(c.firmware);
        connect_to(sim::model::k7100, c.firmware);
        set_text(g_system_info->firmware, c.firmware);
        fill({{1, 0}});
        // Both sides start switched off, so a 1 afterwards can only come from the click.
        g_fader_automation_enabled = 0;
        processor.state().regular.fader_automation = 0;
        bool visible = false;
        run({[&](win::HWND dialog) {
                 visible = win::is_window_visible(win::get_dlg_item(dialog, enable));
                 // A hidden box is not clicked, and with 252 both values have to stay 0.
                 if (visible) win::testing::click(dialog, enable);
             },
             close_box()});
        EXPECT_EQ(visible, c.shown);
        EXPECT_EQ(processor.state().regular.fader_automation, c.shown ? 1 : 0);
        EXPECT_EQ(g_fader_automation_enabled, c.shown ? 1 : 0);
        // The next pass connects again with another version, so this connection has to end first.
        disconnect();
    }
}

TEST_F(fader_automation, ExitAfterAChangeOffersToSend) {
    connect_to(sim::model::k7100, "297");
    fill({{1, 0}});
    g_fader_automation->changed = 0;
    // No line is chosen first: the dialog opens with the first entry selected, and one line up
    // takes its offset from 0 to 1. Yes to the question sends the list before the dialog closes
    // and clears the flag.
    run({scroll(offset_bar, win::SB_LINEUP), answer_then_press(IDYES, exit_button)});
    EXPECT_EQ(processor_list(), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(g_fader_automation->changed, 0);
}

}  // namespace
