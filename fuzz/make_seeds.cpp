// zvr_fuzz_seeds DIR: the seed inputs of the fuzz targets, made by the
// program itself: project files and recovery snapshots written from the
// start-up records and from a few changed ones on each model, the settings
// file as the exit save writes it, timing files, and the answers the
// substitute processor gives to each read of the answer target. Each target
// gets a folder of DIR named after it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/project/format/project_writer.h"
#include "app/shell/files/byte_checksum.h"
#include "app/shell/files/settings_file.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/records/globals.h"
#include "fuzz/fuzz_platform.h"
#include "fuzz/sense_commands.h"
#include "platform/comm/comm.h"
#include "sim/loopback_processor.h"

namespace {

namespace fs = std::filesystem;

void write_seed(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Values other than the start-up ones in the records each file carries.
void change_records() {
    g_master->gain = 180;
    g_master->fine_lip_sync_1 = -12;
    g_system_setup->coarse_lip_sync = {40, 41};
    for (int c = 0; c < channel_count; ++c) {
        channel_record& ch = g_channels[c];
        ch.trim = static_cast<word>(-60 + 20 * c);
        ch.delay = static_cast<word>(c >= 6 ? 25 : 0);
        ch.mute = static_cast<word>(c % 2);
        for (int k = 0; k < geq_band_count; ++k) ch.geq_gain[k] = static_cast<word>((k * 7 + c * 5) % 121 - 60);
        ch.hpf_index = static_cast<word>(1 + c % 7);
    }
    for (int p = 0; p < preset_count; ++p) {
        g_presets[p].input = static_cast<word>(p % 12);
        g_presets[p].sub_lpf_index = static_cast<word>(p % 7);
        g_presets[p].delay = static_cast<word>(3 * p);
    }
    g_fader_automation->count = 2;
    set_text(g_fader_automation->titles[0], "First feature");
    set_text(g_fader_automation->titles[1], "Trailer reel");
    g_fader_automation->reels[1] = 2;
    g_fader_automation->offsets[1] = 12;
    g_system_options->change_over_delay = {55, 95};
    g_active_preset = 1;
}

struct variant {
    const char* name;
    word model;
    bool changed;
};
constexpr variant variants[] = {
    {"k7100-start", model_k7100, false}, {"k7100-changed", model_k7100, true},
    {"k5400-changed", model_k5400, true}, {"k4200-changed", model_k4200, true},
};

void project_seeds(const fs::path& dir) {
    for (const variant& v : variants) {
        fuzz::fresh_program program;
        g_model = v.model;
        if (v.changed) change_records();
        write_seed(dir / "project_file" / (std::string(v.name) + ".zvr"), project_data_text(project_file_mode));
        write_seed(dir / "snapshot" / (std::string(v.name) + ".tmp"), project_data_text(project_body_mode));
    }
}

void settings_seeds(const fs::path& dir) {
    for (bool changed : {false, true}) {
        fuzz::fresh_program program;
        if (changed) {
            set_text(g_settings_identity_line, "ZVR_54K site 7");
            set_text(g_comm_settings->port_name, "COM3");
            set_text(g_comm_settings->serial_number, "54321");
            g_comm_settings->flag_a = 1;
            set_text(g_comm_settings->site_modem_number, "5551234");
            g_comm_settings->flag_b = 1;
            set_text(g_comm_settings->dial_up_program, "QMODEM");
            for (int i = colour_scroll_bar; i < colour_custom_first + colour_custom_count; ++i)
                g_colours[i] = win::RGB(10 * i, 255 - i, 3 * i);
        }
        if (save_settings_file() != 1) std::abort();
        std::ifstream in(fuzz::host_path("zvr.ini"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        write_seed(dir / "settings_file" / (changed ? "changed.ini" : "start.ini"), bytes);
        fuzz::remove_file("zvr.ini");
    }
}

// Line 1 the four raw times, line 2 its check byte.
void timing_seeds(const fs::path& dir) {
    const std::vector<std::string> lines = {"\x08\x08\x23\x03", "\x01\xff\x10\x7f"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        write_seed(dir / "timing_file" / ("ver200-" + std::to_string(i) + ".bin"),
                   lines[i] + "\n" + std::to_string(calculate_byte_checksum(lines[i])));
}

// Each read of the table against the substitute processor (its own model
// and firmware, the first layout), and the answer it gave.
void answer_seeds(const fs::path& dir) {
    sim::loopback_processor processor;
    processor.state().unlocked = true;
    if (!win::comm::attach_loopback("COM1", &processor)) std::abort();
    fuzz::link_context link;
    auto commands = fuzz::sense_commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        g_link_model = fuzz::link_layouts()[0].model;
        g_link_firmware = fuzz::link_layouts()[0].firmware;
        link.port = INITCOMMPORT(&link.settings);
        processor.forget_log();
        fuzz::sense_outputs outputs;
        commands[i].call(link, outputs);
        win::close_comm(link.port);
        if (processor.answers_sent().empty()) continue;
        const sim::bytes& answer = processor.answers_sent().back();
        std::string seed{static_cast<char>(i), 0};
        seed.append(answer.begin(), answer.end());
        write_seed(dir / "answers" / ("answer-" + std::to_string(i)), seed);
    }
    win::comm::detach_loopback("COM1");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zvr_fuzz_seeds DIR\n");
        return 2;
    }
    fuzz::set_up_platform();
    fs::path dir = argv[1];
    project_seeds(dir);
    settings_seeds(dir);
    timing_seeds(dir);
    answer_seeds(dir);
    return 0;
}
