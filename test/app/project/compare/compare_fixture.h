// What the compare tests share: the project file fixture with a file written
// from the live records, the pages a comparison showed in order (question
// boxes and the large Yes/No box alike), and answers for the large box.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "app/project/compare/comparison_report.h"
#include "app/shell/messages/message_boxes.h"
#include "platform/core/journal.h"
#include "test/app/project/project_file_fixture.h"

namespace compare_test {

constexpr const char* large_box = "GENERAL_MESSAGE_DIALOG";

struct page {
    std::string caption;  // large_box for the large Yes/No box
    std::string text;
};

class compare_fixture : public project_test::project_file {
protected:
    void SetUp() override {
        project_file::SetUp();
        fill_live_records();
        g_oscillator->level = oscillator_level_off;
        respond_to_large_box();
    }

    // The live records written to C:\ZVR\SITE.ZVR as this program writes them.
    void write_live_file() { put_file(written()); }

    // Every message box and large box shown so far, in order.
    static std::vector<page> pages() {
        std::vector<page> out;
        for (const auto& e : win::journal::entries()) {
            if (e.kind == "message_box") out.push_back({e.fields.at(0), e.fields.at(1)});
            if (e.kind == "message_dialog") out.push_back({e.fields.at(0), e.fields.at(1)});
        }
        return out;
    }
    static std::vector<std::string> captions_of(const std::vector<page>& shown) {
        std::vector<std::string> out;
        for (const page& p : shown) out.push_back(p.caption);
        return out;
    }


    // Staging set to the live records, as a file written from them reads.
    static void staging_from_live() {
        *g_master_staging = *g_master;
        *g_system_setup_staging = *g_system_setup;
        *g_oscillator_staging = *g_oscillator;
        std::memcpy(g_channels_staging, g_channels, sizeof(channel_record) * channel_count);
        std::memcpy(g_presets_staging, g_presets, sizeof(preset_record) * preset_count);
        std::memcpy(g_fader_automation_staging, g_fader_automation, sizeof(fader_automation_table));
        std::memcpy(g_input_calibration_staging, g_input_calibration, sizeof(input_calibration_record));
        *g_system_options_staging = *g_system_options;
        *g_headphone_monitor_staging = *g_headphone_monitor;
    }

    // The large box is answered with these in turn, then with Yes; question
    // boxes take their scripted answers, else Yes.
    std::deque<int> large_box_answers;

private:
    void respond_to_large_box() {
        win::testing::schedule(20, [this] {
            if (win::HWND box = win::testing::find_dialog(large_box)) {
                int answer = large_box_answers.empty() ? message_yes_id : large_box_answers.front();
                if (!large_box_answers.empty()) large_box_answers.pop_front();
                win::testing::click(box, answer);
            }
            respond_to_large_box();
        });
    }
};

}  // namespace compare_test
