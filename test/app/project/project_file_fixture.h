// What the project file tests share: the main dialog's fixture with a
// project directory, live records filled with values that differ in every
// field the file carries, a file's lines with their check totals made apart
// from the program's own code, and loading a file with the questions answered.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/project/format/project_reader.h"
#include "app/project/format/project_writer.h"
#include "app/shell/records/defaults.h"
#include "test/app/app_fixture.h"

namespace project_test {

// Makes a directory refuse new files, as a write-protected disk would; false
// when this system cannot.
inline bool protect_directory(const std::string& dir) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::string probe = dir + "/probe";
    int p = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (p < 0) return true;
    ::close(p);
    ::unlink(probe.c_str());
    return false;
}

inline void unprotect_directory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}


inline constexpr const char* project_dos = "C:\\ZVR\\SITE.ZVR";
inline constexpr const char* project_host = "drive_c/ZVR/SITE.ZVR";

// The line check byte worked out apart from the program's own code.
inline unsigned check_byte(const std::string& line) {
    unsigned sum = 0;
    for (unsigned char c : line) sum += c;
    return (256 - sum % 256) % 256;
}

inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Every word of count records set to value.
template <class record>
void fill_words(record* r, word value, std::size_t count = 1) {
    word* w = reinterpret_cast<word*>(r);
    std::fill(w, w + count * sizeof(record) / sizeof(word), value);
}

// Word n of a record, as the file names its fields.
template <class record>
word& word_of(record& r, int n) {
    return reinterpret_cast<word*>(&r)[n];
}

// A project file's lines and where its three total lines are: the file as a
// test edits it before the totals are put right again.
struct project_lines {
    std::vector<std::string> lines;
    std::size_t header_lines = 0;  // 21 for a whole file, 0 for a body
    std::size_t t1 = 0, t2 = 0;    // T3 is the last line
    bool final_line_feed = true;

    static project_lines of(const std::string& text, bool whole_file) {
        project_lines p{split_lines(text), whole_file ? 21u : 0u};
        p.t1 = p.header_lines + 13;
        p.t2 = p.t1 + 7;
        return p;
    }
    // Every line is summed but the banner, the version line, END OF HEADER
    // and the totals; each total is the sum so far.
    void put_totals_right() {
        unsigned total = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool header_text = header_lines && (i < 13 || i == 20);
            if (i == t1 || i == t2 || i + 1 == lines.size())
                lines[i] = std::to_string(total);
            else if (!header_text)
                total += check_byte(lines[i]);
        }
    }
    std::string text() const {
        std::string t = join_lines(lines);
        if (!final_line_feed && !t.empty()) t.pop_back();
        return t;
    }
    // Index of the first preset line, of the active preset line.
    std::size_t first_preset() const { return t2 + 13; }
    std::size_t active_preset() const { return first_preset() + preset_count; }
};

class project_file : public app_test::main_dialog_fixture {
protected:
    // A file written for this test's records, as the program writes it.
    project_lines written(word mode = project_file_mode) {
        return project_lines::of(project_data_text(mode), mode == project_file_mode);
    }
    void put_file(const project_lines& p) { prefix.write_file(project_host, p.text()); }

    // Reads the file with every question answered Yes; whether it loaded.
    bool load(word mode = project_file_mode, int questions = 1) {
        for (int i = 0; i < questions; ++i) win::testing::answer_next_message_box(win::IDYES);
        return read_project_file(project_dos, mode);
    }

    static std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const auto& e : win::testing::message_boxes_shown()) out.push_back(e.fields.at(0));
        return out;
    }

    // Values in every field the file carries, none of them a default, all in
    // the ranges a load keeps as they are.
    static void fill_live_records() {
        set_generic_presets(g_presets);
        set_model_presets(g_presets, g_model);
        project_header_record& h = *g_project_header;
        set_text(h.name, "Grand Hall");
        set_text(h.technician, "J. Smith");
        set_text(h.start_date, "Mon 03/04/1996");
        set_text(h.theater, "Odeon 4");
        set_text(h.screen_number, "4");
        set_text(h.serial_number, "54321");
        set_text(h.site_modem_number, "555-0100");

        *g_master = master_record{180, -12, 34, 71, 1, 1, 1, 5};
        *g_system_setup = system_setup_record{1, -150, -100, 40, 41, 9, 10, 36, 37, 4, 1};
        g_system_info->legacy_word = 3;
        *g_oscillator = oscillator_record{1, 1, {1, 0, 1, 1, 0, 0, 1, 0}, 1, {7, 20}};
        for (int c = 0; c < channel_count; ++c) {
            channel_record& ch = g_channels[c];
            ch.trim = static_cast<word>(-60 + 10 * c);
            ch.delay = static_cast<word>(c >= 6 ? 20 + c : 0);
            ch.mute = static_cast<word>(c % 2);
            ch.geq_switch = static_cast<word>(c % 3 == 0 ? 0 : 1);
            for (int k = 0; k < geq_band_count; ++k) ch.geq_gain[static_cast<std::size_t>(k)] = static_cast<word>((k * 7 + c * 5) % 121 - 60);
            for (int k = 0; k < peq_band_count; ++k) {
                auto b = static_cast<std::size_t>(k);
                ch.peq_frequency[b] = static_cast<word>(3 + k + c);
                ch.peq_gain[b] = static_cast<word>(-30 + 25 * k + c);
                ch.peq_q[b] = static_cast<word>(1 + k);
            }
            ch.hpf_index = static_cast<word>(1 + c % 7);
            ch.lpf_index = static_cast<word>(7 - c % 6);
        }
        input_calibration_record& cal = *g_input_calibration;
        for (int n : {3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 20}) word_of(cal, n) = static_cast<word>(n * 11 - 200);
        for (int n = 27; n < 77; ++n) word_of(cal, n) = static_cast<word>(n * 3);
        word_of(cal, 77) = 12;
        for (int n : {81, 82, 87, 88}) word_of(cal, n) = static_cast<word>(-n);
        for (int n : {79, 80, 85, 86}) word_of(cal, n) = static_cast<word>(n % 2);
        cal.vrax_sub_offset = 8;
        g_system_options->change_over_delay = {55, 95};
        g_system_options->output_level = 2;
        g_system_options->microphone_routing = 3;
        g_remote_fader_switch = 1;
        g_status_flag_word = 1;
        g_spare_word_1 = 254;
        g_spare_word_2 = 7;
        g_automation_delay = 1234;
        for (int p = 0; p < preset_count; ++p) {
            preset_record& pr = g_presets[p];
            pr.trim = static_cast<word>(p - 4);
            pr.spare = static_cast<word>(100 + p);
            pr.delay = static_cast<word>(p * 3);
            pr.delay_on = 1;
            pr.sub_lpf_index = static_cast<word>(p % 7);
            pr.matrix = static_cast<word>(p + 1);
            pr.eq_on = static_cast<word>(p % 2);
        }
        set_text(g_presets[9].name, "TWELVE CHARS");
        g_active_preset = g_model == model_k5400 ? 1 : 3;
        g_fader_automation_enabled = 1;
        fader_automation_table& f = *g_fader_automation;
        f.count = 3;
        const char* titles[] = {"First feature", "Trailer reel", "A title that is exactly sixty-two characters long, no more...."};
        for (int i = 0; i < 3; ++i) {
            set_text(f.titles[static_cast<std::size_t>(i)], titles[i]);
            f.reels[static_cast<std::size_t>(i)] = static_cast<word>(i + 1);
            f.offsets[static_cast<std::size_t>(i)] = static_cast<word>(-5 + 7 * i);
        }
        for (int i = 0; i < headphone_route_count; ++i) g_headphone_monitor->routes[static_cast<std::size_t>(i)] = static_cast<word>(i % 3 == 0);
        g_non_sync_fade_time = 12;
        g_hard_bypass = 1;
    }

    // Every word of every record the file touches set to one value, so that
    // whatever a read leaves behind shows.
    static void scramble_records(word value) {
        auto fill = [value](auto* record, std::size_t count = 1) { fill_words(record, value, count); };
        fill(g_master);
        fill(g_master_staging);
        fill(g_system_setup);
        fill(g_system_setup_staging);
        g_system_info->legacy_word = value;
        g_system_info_staging->legacy_word = value;
        fill(g_oscillator);
        fill(g_oscillator_staging);
        fill(g_channels, channel_count);
        fill(g_channels_staging, channel_count);
        fill(g_input_calibration);
        g_system_options->change_over_delay = {value, value};
        g_system_options->microphone_routing = value;
        g_system_options->output_level = value;
        fill(g_headphone_monitor);
        fill(g_headphone_monitor_staging);
        for (int p = 0; p < preset_count; ++p) {
            set_text(g_presets[p].name, "scrambled");
            word* w = &g_presets[p].input;
            std::fill(w, w + 11, value);
        }
        g_fader_automation->count = 0;
        for (word* w : {&g_remote_fader_switch, &g_status_flag_word, &g_spare_word_1, &g_spare_word_2,
                        &g_automation_delay, &g_active_preset, &g_fader_automation_enabled, &g_non_sync_fade_time,
                        &g_hard_bypass})
            *w = value;
    }
};

}  // namespace project_test
