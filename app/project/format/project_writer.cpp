// The project file writer: the lines of the file, each summed into the
// running check total, and the two ways of putting them on disk.
#include "app/project/format/project_writer.h"

#include <algorithm>

#include "app/project/format/project_format.h"
#include "app/shell/files/byte_checksum.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/records/globals.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/file_io.h"

namespace {

constexpr unsigned new_file_mode = 0644;

// The file's text as it grows, with the running check total of its summed lines.
struct project_text {
    std::string text;
    std::uint32_t total = 0;

    void plain(std::string_view line) {
        text += line;
        text += '\n';
    }
    void summed(std::string_view line) {
        total += calculate_byte_checksum(line);
        plain(line);
    }
    void numbers(number_line line, int channel = 0) { summed(format_number_line(line, channel)); }
    void total_line() { plain(::total_line(total)); }
};

void write_header(project_text& out) {
    for (const char* line : banner_lines) out.plain(line);
    out.plain(version_line(g_model));
    for (const header_field& field : header_fields) {
        std::string_view value = field.get(*g_project_header);
        out.summed(value.empty() ? std::string_view(field.stand_in) : value);
    }
    out.plain(end_of_header_line);
}

// Master, setup, test signal and the eight channel lines, then T1.
void write_first_block(project_text& out) {
    out.numbers(master_line);
    out.numbers(setup_line);
    out.numbers(system_info_line);
    out.numbers(oscillator_line);
    out.numbers(routing_line);
    for (int c = 0; c < channel_count; ++c) out.numbers(channel_line, c);
    out.total_line();
}

// The second lip-sync line and the filler lines, then T2.
void write_extension_block(project_text& out) {
    out.numbers(extension_line);
    for (int i = 0; i < filler_line_count; ++i) out.summed(std::string(filler_line_length, '0'));
    out.total_line();
}

void write_calibrations_and_options(project_text& out) {
    for (number_line line : aux_calibration_lines) out.numbers(line);
    for (number_line line : pec_calibration_lines) out.numbers(line);
    for (number_line line : {non_sync_line, microphone_line, sub_offset_line, change_over_line, output_level_line,
                             microphone_routing_line})
        out.numbers(line);
    out.numbers(sub_peq_line, subwoofer_channel);
    out.numbers(single_words_line);
}

// Presets, the fader list, headphone routes and the last single words, then T3.
void write_last_block(project_text& out) {
    for (int p = 0; p < preset_count; ++p) out.summed(format_preset_line(g_presets[p]));
    out.numbers(active_preset_line);
    out.numbers(fader_enabled_line);
    out.numbers(fader_count_line);
    // The reader takes a count outside the list as its nearest end, as here.
    int count = std::clamp<int>(g_fader_automation->count, 0, fader_entry_count);
    for (int i = 0; i < count; ++i) out.summed(format_fader_line(i));
    out.numbers(headphone_line);
    out.numbers(fade_line);
    out.numbers(bypass_line);
    out.total_line();
}

bool write_line(win::HFILE file, std::string_view line) {
    return win::_lwrite(file, line.data(), static_cast<unsigned>(line.size())) == static_cast<int>(line.size());
}

}  // namespace

std::string project_data_text(word mode) {
    project_text out;
    if (mode == project_file_mode) write_header(out);
    write_first_block(out);
    write_extension_block(out);
    write_calibrations_and_options(out);
    write_last_block(out);
    return out.text;
}

bool write_project_data(word mode) {
    win::HFILE file = g_project_header->file_handle;
    std::string text = project_data_text(mode);
    bool written = true;
    for (std::size_t start = 0; written && start < text.size();) {
        std::size_t end = text.find('\n', start) + 1;
        written = write_line(file, std::string_view(text).substr(start, end - start));
        start = end;
    }
    bool closed = win::_lclose(file) == 0;
    g_project_header->file_handle = win::HFILE_ERROR;
    return written && closed;
}

bool write_project_file(const std::string& dos_path, word mode) {
    auto host = win::dos_to_host(dos_path);
    if (!host) return false;
    auto replacement = begin_file_replacement(*host, new_file_mode, true);
    return replacement && finish_file_replacement(*replacement, project_data_text(mode));
}
