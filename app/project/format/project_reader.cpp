// The project file reader. The whole file is read into memory and taken line
// by line in the writer's order; build-number gates decide which lines an
// older file holds, and every value whose meaning changed since is converted
// and listed in the conversion report.
#include "app/project/format/project_reader.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/project/format/apply_settings.h"
#include "app/project/format/load_conversions.h"
#include "app/project/format/project_format.h"
#include "app/project/format/project_text.h"
#include "app/project/format/project_validation.h"
#include "app/project/format/project_writer.h"
#include "app/shell/files/byte_checksum.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "platform/kernel/files/file_io.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

word g_k4200_file_read = 0;
word g_wcn_file_read = 0;

namespace {


// Build gates: the first build that holds a line or no longer needs a conversion.
constexpr int whole_db_trims_from = 2039;
constexpr int coarse_lip_sync_kept_from = 2041;
constexpr int three_sub_bands_from = 2043;
constexpr int fade_line_from = 2043;
constexpr int bypass_line_from = 2063;

constexpr word change_over_longest = 100;  // tenths of a second
constexpr word change_over_shortest = 40;
constexpr word output_level_minus_8_2 = 3;
constexpr word output_level_minus_10 = 1;
constexpr int k4200_lip_sync_shortest = 34;  // frames
constexpr int coarse_lip_sync_lowered_by = 4;

constexpr const char* question_caption = "Reading project data";
constexpr const char* project_read_caption = "Reading the Project FIle";

constexpr const char* wcn_question =
    "WARNING:  Project is a WCN-6200 project file.  Only "
    "the following B-chain parameters will be loaded (all remaining "
    "B-chain parameters are set to factory defaults).\n\n"
    "  - Channel trim levels\n"
    "        (For the SW channel, the analog SW trim level is assigned this value)\n"
    "  - Channel surround delay\n"
    "        (This value is assigned to the surround delays for all VRAX presets)\n"
    "  - Channel GEQ levels\n"
    "  - Channel GEQ ON/OFF switch setting\n"
    "  - Master gain\n\n"
    "  Do you want to continue; ";

constexpr const char* k4200_question =
    "WARNING:  Project is a VRAX ZVR-K4200 project file.  Only "
    "the following B-chain and VRAX specific parameters will be loaded.\n\n"
    "  - Channel trim levels\n"
    "        (For the SW channel, the analog SW trim level is assigned this value)\n"
    "  - Channel surround delay\n"
    "        (This value is assigned to the surround delays for all VRAX presets)\n"
    "  - SW low pass filter\n"
    "        (This value is assigned to the SW LPF for all VRAX presets)\n"
    "  - Channel GEQ levels\n"
    "  - Channel GEQ ON/OFF switch setting\n"
    "  - Master gain\n"
    "  - Coarse lip-sync\n"
    "  - Fine lip-sync\n\n"
    "  Do you want to continue; ";

constexpr const char* previous_version_question =
    "WARNING: Project File was created with a previous version "
    "of the hardware and software.  There may be some "
    "compatabililty problems between the two versions.  Do you "
    "want to continue (system defaults will be used for any "
    "parameters found that are incompatible with the current "
    "system hardware and software)?";

bool ask(const char* text, const char* caption) {
    return win::message_box(win::get_focus(), text, caption, win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES;
}

// ---- The reader's state ----------------------------------------------------------------

struct project_reader {
    project_text_lines source;
    std::uint32_t running_total = 0;
    std::uint32_t stored_total = 0;
    word mode = project_file_mode;
    float version = 0;
    int build = 0;
    word file_model = g_model;
    bool extension = false;
    bool last_total_read = false;  // the file's own total of all its lines
    // A line held a NUL: it adds nothing to the total but ends the line's
    // numbers there, so such a file never verifies.
    bool nul_read = false;
    conversion_report report;

    bool k4200() const { return g_k4200_file_read != 0; }
    bool wcn() const { return g_wcn_file_read != 0; }
    bool older_model() const { return k4200() || wcn(); }
    bool data_left() const { return source.data_left(); }

    std::optional<std::string_view> line() {
        auto taken = source.line();
        if (taken && taken->find('\0') != std::string_view::npos) nul_read = true;
        return taken;
    }
    std::optional<std::string_view> summed_line() {
        auto text = line();
        if (text) running_total += calculate_byte_checksum(*text);
        return text;
    }
    void numbers(number_line fields, record_copy copy = record_copy::load, int channel = 0) {
        scan_number_line(summed_line().value_or(""), fields, copy, channel);
    }
    // A check total line (not summed) into the stored total.
    void total() {
        std::string_view text = line().value_or("");
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (end == text.data()) return;
        stored_total = error == std::errc() && value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : UINT32_MAX;
    }
};

// ---- The file image -------------------------------------------------------------------------

// The whole file at the header's handle, read into a block of its length and
// a NUL. An empty file is reported; no memory or a failed read end silently.
bool read_image(project_reader& r) {
    win::HFILE file = g_project_header->file_handle;
    win::LONG length = win::_llseek(file, 0, 2);
    if (length == 0) {
        win::message_box(win::get_focus(), "Project file is corrupted - not able to load", project_read_caption,
                         win::MB_OK);
        return false;
    }
    if (length < 0 || win::_llseek(file, 0, 0) != 0) return false;
    win::HGLOBAL block = win::global_alloc(win::GHND, static_cast<win::DWORD>(length) + 1);
    if (!block) return false;
    char* buffer = static_cast<char*>(win::global_lock(block));
    bool read = read_all(file, buffer, length);
    if (read) r.source.image.assign(buffer, static_cast<std::size_t>(length));
    win::global_unlock(block);
    win::global_free(block);
    return read;
}

// ---- The header ------------------------------------------------------------------------------

// The questions asked of a file by its version line; false for a No.
bool accept_version(std::string_view line, const file_version& v) {
    if (v.wcn) {
        if (!ask(wcn_question, question_caption)) return false;
        g_wcn_file_read = 1;
    } else if (v.older_vrax) {
        if (!ask(k4200_question, question_caption)) return false;
        g_k4200_file_read = 1;
    } else if (!contains(line, current_build_text)) {
        if (!ask(previous_version_question, question_caption)) return false;
    }
    return true;
}

// A header value into its field, cut to fit. The writer's stand-in for an
// empty field reads back as empty, so that "N/A" never becomes a serial number.
void take_header_field(const header_field& field, std::string_view value) {
    field.set(*g_project_header, value == field.stand_in ? std::string_view() : value);
}

// Lines 1 to 21: the version line's questions, then the header fields. The
// project name line is line 14, or line 13 itself when that names no model.
bool read_header(project_reader& r) {
    for (int i = 1; i < version_line_number; ++i) r.line();
    std::optional<std::string_view> version_text = r.line();
    std::string version(version_text.value_or(""));
    file_version v = read_version_line(version);
    if (!accept_version(version, v)) return false;
    std::optional<std::string_view> name = version_text ? std::optional<std::string_view>(version) : std::nullopt;
    if (v.names_model) {
        name = r.line();
        r.file_model = v.model;
        r.version = v.version;
        r.build = v.build;
    }
    if (r.version > extension_from_version) r.extension = true;
    if (name) {
        r.running_total += calculate_byte_checksum(*name);
        take_header_field(header_fields[0], *name);
    }
    for (std::size_t i = 1; i < header_fields.size(); ++i)
        if (auto value = r.summed_line()) take_header_field(header_fields[i], *value);
    r.line();  // END OF HEADER
    return true;
}

// ---- The body ----------------------------------------------------------------------------------

// A master gain in tenths of a dB (older models' files) as a level step: the
// step whose dB range holds it; the value as read when none does.
void convert_master_gain(word& gain) {
    float db = gain / 10.0f;
    for (int i = level_step_count - 1; i >= 1; --i)
        if (g_level_db[i - 1] < db && db <= g_level_db[i]) {
            gain = static_cast<word>(i);
            return;
        }
}

void read_master_and_setup(project_reader& r, std::string_view master_text) {
    r.running_total += calculate_byte_checksum(master_text);
    scan_number_line(master_text, master_line, record_copy::load);
    if (r.wcn()) {
        g_master_staging->fine_lip_sync_1 = g_master->fine_lip_sync_1;
        g_master_staging->legacy_flag = g_master->legacy_flag;
        g_master_staging->legacy_word_7 = g_master->legacy_word_7;
    }
    if (r.older_model()) convert_master_gain(g_master_staging->gain);
    r.numbers(setup_line);
    if (r.wcn()) g_system_setup_staging->coarse_lip_sync[0] = g_system_setup->coarse_lip_sync[0];
    r.numbers(system_info_line);
    r.numbers(oscillator_line);
    r.numbers(routing_line);
}

// Before build 2039 trims could be odd tenths and the low-pass indexes ran the other way.
void convert_old_channel(project_reader& r, int c) {
    static constexpr std::array<word, 7> new_lpf_index{0, 7, 6, 5, 4, 3, 2};
    channel_record& ch = g_channels_staging[c];
    if (ch.trim % 10 != 0) {
        ++ch.trim;
        r.report.append("%s channel level trim is changed from %5.1f dB to %5.1f dB\n\n", project_channel_name(c),
                        (ch.trim - 1) / 10.0, ch.trim / 10.0);
    }
    if (ch.lpf_index >= 0 && ch.lpf_index < static_cast<word>(new_lpf_index.size()))
        ch.lpf_index = new_lpf_index[static_cast<std::size_t>(ch.lpf_index)];
}

void read_channels(project_reader& r) {
    for (int c = 0; c < channel_count; ++c) {
        r.numbers(r.k4200() ? k4200_channel_line : channel_line, record_copy::load, c);
        if (r.build < whole_db_trims_from && !r.older_model()) convert_old_channel(r, c);
    }
}

// Before build 2041 the coarse lip sync counted 4 frames more.
void convert_old_coarse_lip_sync(project_reader& r) {
    auto& coarse = g_system_setup_staging->coarse_lip_sync;
    for (int n = 0; n < 2; ++n)
        r.report.append("Course lip sync adjustment for projector %d was changed from %d from %d frames\n\n", n + 1,
                        coarse[static_cast<std::size_t>(n)], coarse[static_cast<std::size_t>(n)] - coarse_lip_sync_lowered_by);
    r.report.append("     If downloading parameters to a ZVR-7100 with V2.10 firmware, 4 frames\n"
                    "     will be added back to the course lip sync adjustment.\n\n");
    for (word& value : coarse) value = static_cast<word>(value - coarse_lip_sync_lowered_by);
}

// The second lip-sync line, the filler lines and T2; or T2 alone when the
// file has no extension block.
void read_extension_block(project_reader& r) {
    if (!((r.extension && r.data_left()) || r.mode == project_body_mode)) {
        r.total();
        return;
    }
    r.numbers(extension_line);
    if (r.wcn())
        for (const number_field& f : extension_line) field_word(f, record_copy::load) = field_word(f, record_copy::live);
    if (r.build < coarse_lip_sync_kept_from && !r.older_model()) convert_old_coarse_lip_sync(r);
    r.report.checkpoint();
    for (int i = 0; i < filler_line_count && r.data_left(); ++i) r.summed_line();
    if (r.data_left()) r.total();
}

// ZVR-K4200 files keep the coarse lip sync in milliseconds.
void convert_k4200_lip_sync() {
    for (word& value : g_system_setup_staging->coarse_lip_sync)
        value = static_cast<word>(std::max(static_cast<int>(value / 1000.0 * 24), k4200_lip_sync_shortest));
}

void read_calibrations(project_reader& r) {
    for (number_line line : aux_calibration_lines) r.numbers(line);
    for (number_line line : pec_calibration_lines) r.numbers(line);
    r.numbers(non_sync_line);
    r.numbers(microphone_line);
    if (r.build >= sub_offset_line_from)
        r.numbers(sub_offset_line);
    else
        g_input_calibration->vrax_sub_offset = old_sub_offset;
}

void read_options(project_reader& r) {
    r.numbers(change_over_line);
    for (int n = 0; n < 2; ++n) {
        word& delay = g_system_options->change_over_delay[static_cast<std::size_t>(n)];
        if (delay > change_over_longest) {
            r.report.append("Change-over trigger for projector %d changed from %5.1f to 10.0 seconds\n\n", n + 1, delay / 10.0);
            delay = change_over_longest;
        } else if (delay < change_over_shortest) {
            r.report.append("Change-over trigger for projector %d changed from %5.1f to 4.0 seconds\n\n", n + 1, delay / 10.0);
            delay = change_over_shortest;
        }
    }
    r.report.checkpoint();
    r.numbers(output_level_line);
    if (g_model == model_k7100 && g_system_options->output_level == output_level_minus_8_2) {
        r.report.append("*****Project file contains ZVR-K5400 parameters.  Output reference was "
                        "set to -8.2 dBu which is not available in the ZVR-K7100.\n"
                        "Output reference is being set to -10 dBu\n\n");
        g_system_options->output_level = output_level_minus_10;
        r.report.checkpoint();
    }
    r.numbers(microphone_routing_line);
    r.numbers(sub_peq_line, record_copy::load, subwoofer_channel);
    if (r.build < three_sub_bands_from) {
        r.report.append("Only two SW parametric EQ bands are available. The software\n"
                        "automatically selects the first 2 bands from the available 3\n"
                        "bands in the project file (i.e., 3rd band is ignored).\n\n");
    }
    r.report.checkpoint();
    r.numbers(single_words_line, record_copy::live);
    append_model_paragraph(r.file_model, r.report);
    r.report.show();
}

void read_presets(project_reader& r) {
    preset_conversion_state state;
    for (int p = 0; p < preset_count; ++p) {
        preset_record& preset = g_presets[p];
        if (auto line = r.summed_line()) take_preset_line(*line, r.build, preset);
        apply_preset_input_rules(p, state, r.report);
    }
    convert_loaded_presets(r.file_model, state, r.report);
}

// The fader list: every entry line the file counts is read and summed, the
// first fader_entry_count of them kept.
void read_fader_list(project_reader& r) {
    r.numbers(fader_enabled_line, record_copy::live);
    r.numbers(fader_count_line, record_copy::live);
    take_fader_lines(*g_fader_automation, [&r] { return r.summed_line(); });
}

void read_tail(project_reader& r) {
    if (r.build >= active_preset_line_from) {
        r.numbers(active_preset_line, record_copy::live);
        if (g_model == model_k5400 && g_active_preset > 1) g_active_preset = 0;
    }
    read_fader_list(r);
    if (r.build >= headphone_line_from) r.numbers(headphone_line);
    if (r.build >= fade_line_from) {
        r.numbers(fade_line, record_copy::live);
        if (r.build >= bypass_line_from) r.numbers(bypass_line, record_copy::live);
    }
    if (r.data_left()) {
        r.total();
        r.last_total_read = true;
    }
}

// Everything after line B1 was read and the person agreed to overwrite.
void read_body(project_reader& r, std::string_view master_text) {
    read_master_and_setup(r, master_text);
    read_channels(r);
    r.report.checkpoint();
    r.total();
    read_extension_block(r);
    if (r.k4200()) convert_k4200_lip_sync();
    if (!r.older_model()) {
        read_calibrations(r);
        read_options(r);
        read_presets(r);
        read_tail(r);
    }
    r.report.show();
}

}  // namespace

bool read_project_data(word mode) {
    g_k4200_file_read = 0;
    g_wcn_file_read = 0;
    project_reader r;
    r.mode = mode;
    if (!read_image(r)) return false;
    if (mode == project_file_mode) {
        if (!read_header(r)) return false;
    } else {
        r.build = current_build;
        r.version = static_cast<float>(g_firmware_number);
        r.file_model = g_model;
    }
    std::string master_text(r.line().value_or(""));
    if (!ask("WARNING: existing settings will be overwritten - continue?", "Reading Project Configuration"))
        return false;
    read_body(r, master_text);
    // The file's last total must be there and equal the sum of its lines: a
    // file cut after an earlier total, a total with more bits set than the
    // sum, or a line with a NUL in it is damaged too and is validated.
    bool verified = r.last_total_read && !r.nul_read && r.running_total == r.stored_total;
    if (!verified || r.older_model()) validate_project_data();
    r.source.image.clear();
    win::HCURSOR previous = win::set_cursor(win::load_cursor(0, win::IDC_WAIT));
    apply_loaded_settings(apply_project_load);
    win::set_cursor(previous);
    return true;
}

bool read_project_file(const std::string& dos_path, word mode) {
    win::HFILE file = win::_lopen(dos_path.c_str(), win::OF_READ);
    if (file == win::HFILE_ERROR) {
        // Something that is there but does not open (a directory, a named pipe) is told of.
        if (path_present(dos_path))
            win::message_box(win::get_focus(), (dos_path + " cannot be read - not able to load").c_str(),
                             project_read_caption, win::MB_OK);
        return false;
    }
    word previous = g_project_header->file_handle;
    g_project_header->file_handle = static_cast<word>(file);
    bool loaded = read_project_data(mode);
    win::_lclose(file);
    g_project_header->file_handle = previous;
    return loaded;
}
