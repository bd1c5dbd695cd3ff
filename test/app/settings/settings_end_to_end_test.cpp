// The settings dialogs end to end, in real time: connected through the
// connect dialog to the zvrsim program on a pseudo-terminal, each dialog is
// opened as a technician reaches it, one value is changed there, and the
// processor holds it afterwards: zvrsim heard a write, and reading the
// setting back from the processor gives what the program's records hold.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "app/settings/channels/copy_channel_dialog.h"
#include "app/settings/channels/nominalize_dialog.h"
#include "app/settings/channels/reset_channel_dialog.h"
#include "app/settings/master/fader_automation.h"
#include "app/settings/master/master_settings.h"
#include "app/settings/master/vrax_master.h"
#include "app/settings/processor/clock_dialog.h"
#include "app/settings/processor/processor_passwords_dialog.h"
#include "app/settings/processor/serial_number_dialog.h"
#include "app/settings/processor/setup_times_dialog.h"
#include "app/settings/processor/single_setting_dialogs.h"
#include "app/shell/link/main_link.h"
#include "app/shell/service/passwords.h"
#include "app/shell/service/service_rights.h"
#include "app/shell/transfer/firmware_checks.h"
#include "devlink/devlink.h"
#include "test/app/app_fixture.h"
#include "test/app/shell/link/pty_fixture.h"

namespace {

using step = app_test::dialog_script::step;
constexpr std::int16_t answered = 2;
constexpr char serial[] = "54321";
constexpr char privilege_password[] = "bench-7";

step press(int id) { return app_test::dialog_script::press(id); }
step type(int id, std::string text) {
    return [id, text](win::HWND dialog) { win::set_dlg_item_text(dialog, id, text.c_str()); };
}
// A gesture on a bar: the scroll code, then the release that ends it.
step move_bar(int bar, win::WPARAM code) {
    return [bar, code](win::HWND dialog) {
        auto lparam = win::MAKELONG(0, static_cast<win::WORD>(win::get_dlg_item(dialog, bar)));
        win::send_message(dialog, win::WM_VSCROLL, code, lparam);
        win::send_message(dialog, win::WM_VSCROLL, win::SB_ENDSCROLL, lparam);
    };
}

// How a dialog is reached: its menu item, or its command posted to the main
// dialog (5102 has no item), with or without the system privilege.
enum class reached { menu, posted };

struct dialog_case {
    const char* name;
    const char* firmware;
    win::UINT command;
    reached by;
    bool privileged;
    const char* template_name;
    std::vector<step> steps;
    std::function<std::string()> held;       // the value as the program's records hold it
    std::function<std::string()> read_back;  // the value read from the processor
    std::function<void()> prepare = [] {};   // the settings as the technician found them
    std::vector<std::string> boxes = {};     // the captions of the questions answered on the way
};

std::string number(int v) { return std::to_string(v); }

std::string sensed_system_setup(int which) {
    std::int16_t lip[2] = {}, times[5] = {};
    if (main_link(SENSE_SYSTEM_SETUP, lip, &times[0], &times[1], &times[2], &times[3], &times[4]) != answered)
        return "no answer";
    return number(which < 0 ? lip[0] : times[which]);
}

// A read of one word; `good` is its result for an answer (2, or 3 for the
// reads that give the result of a write).
std::string sensed_word(std::int16_t (*sense)(std::int16_t*, std::int16_t, const port_settings_record*,
                                                std::uint16_t, std::uint16_t, std::int16_t*, std::int16_t*),
                        std::int16_t good = answered) {
    std::int16_t v = 0;
    std::int16_t r = main_link(sense, &v);
    return r == good ? number(v) : "result " + number(r);
}

std::string sensed_band(int channel, int band) {
    std::int16_t gain = 0, f = 0, g = 0, q = 0;
    if (main_link(SENSE_GEQ_GAIN, static_cast<std::int16_t>(channel), static_cast<std::int16_t>(band),
                  static_cast<std::int16_t>(g_selected_peq_band), &gain, &f, &g, &q) != answered)
        return "no answer";
    return number(gain);
}

// The same for a read of two texts.
std::string sensed_texts(std::int16_t (*sense)(char*, char*, std::int16_t, const port_settings_record*,
                                                 std::uint16_t, std::uint16_t, std::int16_t*, std::int16_t*),
                         std::int16_t good) {
    char first[32] = "", second[32] = "";
    std::int16_t r = main_link(sense, first, second);
    return r == good ? std::string(first) + "|" + second : "result " + number(r);
}

std::string sensed_trim(int channel) {
    std::int16_t trim = 0;
    std::int16_t r = main_link(SENSE_CHANNEL_GAIN, static_cast<std::int16_t>(channel), &trim);
    return r == answered ? number(trim) : "result " + number(r);
}

// A channel's trim changed as the main dialog changes it: the record and the processor.
void set_trim(int channel, std::int16_t trim) {
    g_channels[channel].trim = static_cast<word>(trim);
    main_link(SET_CHANNEL_GAIN, static_cast<std::int16_t>(channel), trim);
}

step press_answering(int id, int answer) {
    return [id, answer](win::HWND dialog) {
        win::testing::answer_next_message_box(answer);
        win::testing::click(dialog, id);
    };
}
step choose(int list, int index) {
    return [list, index](win::HWND dialog) { win::testing::choose_list_entry(dialog, list, index); };
}

constexpr int left = 0, right = 4, right_center = 3;

std::vector<dialog_case> dialog_cases() {
    return {
        {"master volume", "297", cmd::master_model, reached::menu, false, master_k7100_dialog_name,
         {move_bar(master_id::gain_bar, win::SB_LINEDOWN), press(master_id::done)},
         [] { return number(g_master->gain); }, [] { return sensed_word(SENSE_MASTER_GAIN); }},
        {"coarse lip sync", "297", cmd::master_vrax, reached::menu, false, vrax_master_dialog_name,
         {move_bar(vrax_master_id::coarse_bar_first, win::SB_LINEUP), press(vrax_master_id::done)},
         [] { return number(g_system_setup->coarse_lip_sync[0]); }, [] { return sensed_system_setup(-1); }},
        {"nominalize", "297", cmd::nominalize, reached::menu, false, nominalize_dialog_name,
         {move_bar(nominalize_id::bar, win::SB_LINEUP), press(nominalize_id::execute), press(nominalize_id::exit_button)},
         [] { return number(g_channels[g_selected_channel].geq_gain[0]); },
         [] { return sensed_band(g_selected_channel, 0); }},
        {"clock", "297", cmd::set_date_time, reached::menu, false, clock_dialog_name,
         {type(clock_id::time_edit, "13:45"), type(clock_id::date_edit, "06/15/2026"), press(clock_id::ok)},
         [] { return std::string(text_view(g_system_info->time)) + "|" + std::string(text_view(g_system_info->date)); },
         [] { return sensed_texts(SENSE_CALENDER, answered); }},
        {"automation delay", "250", automation_delay_item, reached::menu, false, automation_delay_dialog_name,
         {move_bar(single_setting_id::bar, win::SB_LINEUP), press(single_setting_id::ok)},
         [] { return number(g_automation_delay); }, [] { return sensed_word(SENSE_AUTOMATION_DELAY); }},
        {"non-sync fade", "297", cmd::non_sync_fade, reached::menu, false, non_sync_fade_in_out_dialog_name,
         {move_bar(single_setting_id::bar, win::SB_LINEUP), press(single_setting_id::ok)},
         [] { return number(g_non_sync_fade_time); }, [] { return sensed_word(SENSE_NON_SYNC_FADE_IN_OUT); }},
        {"setup times", "297", setup_times_command, reached::posted, true, setup_times_dialog_name,
         {move_bar(setup_times_id::main_hold_bar, win::SB_LINEUP), press(setup_times_id::done)},
         [] { return number(g_system_setup->main_hold); }, [] { return sensed_system_setup(0); }},
        {"passwords", "297", cmd::set_passwords, reached::menu, false, processor_passwords_dialog_name,
         {type(processor_passwords_id::projectionist, "1357"), type(processor_passwords_id::maintenance, "8642"),
          press(processor_passwords_id::set)},
         [] {
             return std::string(text_view(g_projectionist_password)) + "|" +
                    std::string(text_view(g_maintenance_password));
         },
         [] { return sensed_texts(SENSE_PASSWORDS, 3); }},
        {"fader automation", "297", cmd::fader_automation, reached::menu, false, fader_automation_dialog_name,
         {press(fader_id::enable), press(fader_id::exit_button)}, [] { return number(g_fader_automation_enabled); },
         [] { return sensed_word(SENSE_VRAX_FADER_AUTOMATION_OPERATION, 3); }},
        {"channel copy", "297", cmd::copy_channel, reached::menu, false, copy_channel_dialog_name,
         {press(copy_channel_id::option_first), press(copy_channel_id::option_first + 1),
          choose(copy_channel_id::from_list, left), choose(copy_channel_id::to_list, right),
          press_answering(copy_channel_id::copy, win::IDOK), press(copy_channel_id::done)},
         [] { return number(g_channels[right].trim); }, [] { return sensed_trim(right); },
         [] { set_trim(left, 20); }, {"Copy Channel"}},
        {"channel reset", "297", cmd::reset_channel, reached::menu, false, reset_channel_dialog_name,
         {press(reset_channel_id::option_first), press(reset_channel_id::option_first + 1),
          press_answering(reset_channel_id::reset, win::IDOK)},
         [] { return number(g_channels[right_center].trim); }, [] { return sensed_trim(right_center); },
         [] {
             g_selected_channel = right_center;
             set_trim(right_center, 20);
         },
         {"Reset Channel"}},
    };
}

class settings_link : public link_test::pty_fixture {
protected:
    // zvrsim at this firmware, connected through the connect dialog.
    void connect_to(const char* firmware) {
        start_processor({"--serial", serial, "--firmware", firmware, "--latency", "0"});
        connect_through_dialog(serial);
    }

    // The system privilege as a technician gets it: a click on its hidden
    // spot, and its password typed into the prompt (which has no buttons).
    void grant_system_privilege() {
        ASSERT_TRUE(set_service_password(system_privilege_password, privilege_password));
        app_test::dialog_script& s = scripts_.emplace_back();
        s.start(password_prompt_template,
                {[](win::HWND prompt) {
                    win::testing::type_text(win::get_dlg_item(prompt, password_edit_id), privilege_password);
                    win::testing::press_key(win::VK_RETURN);
                }});
        win::testing::click(g_main_dialog, eq_id::system_privilege_spot);
        win::testing::advance(300);
        ASSERT_EQ(g_system_privilege, 1);
    }

    // A connect after changes: the question that comes first is answered by
    // taking the processor's settings.
    void reconnect_retrieving(const std::string& serial_typed) {
        scripts_.emplace_back().start(existing_project_dialog_name, {press(existing_project_id::get)}, 5);
        connect_through_dialog(serial_typed);
    }

    // Opens the dialog as the case reaches it and takes its steps; false when
    // it did not open.
    bool run(const dialog_case& c) {
        bool opened = false;
        std::vector<step> steps{[&opened](win::HWND d) { opened = d != 0; }};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        scripts_.emplace_back().start(c.template_name, steps);
        if (c.by == reached::menu) {
            if (!win::testing::choose_menu(g_main_dialog, c.command)) return false;
        } else {
            win::post_message(g_main_dialog, win::WM_COMMAND, c.command, 0);
        }
        win::testing::advance(static_cast<win::DWORD>(300 + 100 * steps.size()));
        return opened && !win::testing::find_dialog(c.template_name);
    }

    // The frames zvrsim heard that write a setting: after STX and the two
    // length digits come the group (one character, or its code logged as
    // "<XX>") and the read (0) or write (1) digit.
    int writes_heard() const {
        int n = 0;
        for (const std::string& f : logged("<-")) {
            if (!f.starts_with("<02>") || f.size() < 8) continue;
            std::size_t digit = f[6] == '<' ? f.find('>', 6) + 1 : 7;
            n += digit < f.size() && f[digit] == '1';
        }
        return n;
    }

    std::list<app_test::dialog_script> scripts_;
};

class settings_end_to_end : public settings_link, public ::testing::WithParamInterface<dialog_case> {};

TEST_P(settings_end_to_end, opens_and_the_processor_holds_the_value_changed_there) {
    const dialog_case& c = GetParam();
    connect_to(c.firmware);
    ASSERT_EQ(g_connect_state, 1);
    if (c.privileged) grant_system_privilege();
    c.prepare();
    const std::string before = c.held();
    const int writes_before = writes_heard();

    EXPECT_TRUE(run(c)) << "the dialog did not open and close";
    EXPECT_NE(c.held(), before) << "nothing changed";
    EXPECT_GT(writes_heard(), writes_before) << "nothing was sent";
    EXPECT_EQ(c.read_back(), c.held());
    EXPECT_EQ(g_connect_state, 1);
    EXPECT_EQ(box_captions(), c.boxes);
}

std::string case_name(const ::testing::TestParamInfo<dialog_case>& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(dialogs, settings_end_to_end, ::testing::ValuesIn(dialog_cases()), case_name);

// The serial number item comes with the system privilege; the processor
// confirms the new number, the connection ends (after its question), and the next connect takes
// the new number only.
TEST_F(settings_link, a_new_serial_number_is_the_one_the_processor_unlocks_with_afterwards) {
    connect_to("297");
    ASSERT_EQ(g_connect_state, 1);
    grant_system_privilege();
    const dialog_case serial_case{"serial number", "297", serial_number_item, reached::menu, false,
                                  serial_number_dialog_name,
                                  {type(serial_number_id::edit, "23456"),
                                   [](win::HWND dialog) {
                                       win::testing::answer_next_message_box(win::IDOK);
                                       win::testing::answer_next_message_box(win::IDYES);  // the disconnect's question
                                       win::testing::click(dialog, serial_number_id::set);
                                   }},
                                  {},
                                  {}};
    EXPECT_TRUE(run(serial_case));
    win::testing::advance(500);
    EXPECT_EQ(box_captions(), (std::vector<std::string>{"Serial Number Sent to ZVR", "Disconnecting from the hardware"}));
    EXPECT_EQ(text_view(g_comm_settings->serial_number), "23456");
    EXPECT_EQ(g_connect_state, 0);

    reconnect_retrieving(serial);
    EXPECT_EQ(g_connect_state, 0) << "the old number still unlocks the processor";
    reconnect_retrieving("23456");
    EXPECT_EQ(g_connect_state, 1);
    EXPECT_EQ(text_view(g_system_info->serial_number), "23456");
}

}  // namespace
