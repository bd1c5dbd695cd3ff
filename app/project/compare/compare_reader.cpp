// Reading a project file for a comparison. The file is taken in the full
// reader's order and with its line formats and build gates, but every value
// goes to a staging record, and lines the comparison never uses are passed.
#include "app/project/compare/compare_reader.h"

#include <cstdio>

#include "app/project/compare/report_names.h"
#include "app/project/format/project_format.h"
#include "app/project/format/project_text.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/records/globals.h"
#include "platform/kernel/files/file_io.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/constants.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace {


// Loads a whole project file into memory and walks it line by line, either to tell its model or to
// fill the staging records. read_image fetches the bytes; read_compare_project then calls the
// section readers in the file's own order. They share one compare_reading, whose text keeps the
// position and whose version decides which lines exist. read_header must come first, since it sets
// that version. Lines that are not wanted must still be consumed, or the later ones would land in
// the wrong fields.
void tell(const char* text, const char* caption, win::UINT style = win::MB_OK) {
    win::message_box(win::get_focus(), text, caption, style);
}

// Only not_opened has been reported to the user by read_image. On no_memory the caller decides:
// read_compare_project shows a box, detect_project_file_model stays silent.
enum class image_result { read, not_opened, no_memory };

// The whole file at a DOS path, read into a block of its length and a NUL.
image_result read_image(const std::string& path, std::string& image) {
    win::HFILE file = win::_lopen(path.c_str(), win::OF_READ);
    if (file == win::HFILE_ERROR) {
        tell("Error opening specified file - try again", "Reading Configuration Data");
        return image_result::not_opened;
    }
    // Seeking to the end (origin 2) returns the length; the second seek goes back to the start for
    // the read.
    win::LONG length = win::_llseek(file, 0, 2);
    win::_llseek(file, 0, 0);
    // The extra byte holds the closing NUL, which GHND's zero fill supplies, and gives an empty
    // file a block of 1 byte. A negative length, from a failed seek, takes the no_memory path.
    win::HGLOBAL block = length >= 0 ? win::global_alloc(win::GHND, static_cast<win::DWORD>(length) + 1) : 0;
    image_result result = image_result::no_memory;
    if (block) {
        char* buffer = static_cast<char*>(win::global_lock(block));
        // When the read fails, image stays as it was passed in, yet the result is still read.
        // detect_project_file_model notices this by its empty string.
        if (read_all(file, buffer, length)) image.assign(buffer, static_cast<std::size_t>(length));
        win::global_unlock(block);
        win::global_free(block);
        result = image_result::read;
    }
    win::_lclose(file);
    return result;
}

// ---- The compare reader -----------------------------------------------------------------

struct compare_reading {
    project_text_lines text;
    // Set by read_header; until then the build and version tests of the other readers have nothing
    // to go by.
    file_version version;

    void numbers(number_line fields, int channel = 0) {
        // Past the end of the file an empty line is scanned, so its fields keep what the staging
        // record held.
        scan_number_line(text.line().value_or(""), fields, record_copy::staging, channel);
    }
    void pass(int lines = 1) {
        for (int i = 0; i < lines; ++i) text.line();
    }
};

void warn_of_previous_version() {
    char message[200];
    std::snprintf(message, sizeof message,
                  "WARNING: Project File was created with a previous version of the %s hardware and software.",
                  report_model_name());
    tell(message, "Reading project data", win::MB_OK | win::MB_ICONINFORMATION);
}

// Lines 13 to 21 into the header copy; the writer's "N/A" reads back as empty.
void read_header(compare_reading& r) {
    // Goes straight to the version line; the calls to line() after it carry on from there.
    std::optional<std::string_view> version_text = r.text.line_number(version_line_number);
    // A copy of its own, which must live to the end of the function because value may be a view
    // into it.
    std::string version(version_text.value_or(""));
    // A missing version line counts as an earlier version as well. The warning does not stop the
    // reading.
    if (!contains(version, current_build_text)) warn_of_previous_version();
    r.version = read_version_line(version);
    std::optional<std::string_view> value = version_text ? std::optional<std::string_view>(version) : std::nullopt;
    // When the version line names the model, the first header field is on the next line. Otherwise
    // the version line is itself that first field, so no line is fetched.
    if (r.version.names_model) value = r.text.line();
    for (std::size_t i = 0; i < header_fields.size(); ++i) {
        if (i > 0) value = r.text.line();
        const header_field& field = header_fields[i];
        // A line that is missing leaves its field in the header copy untouched.
        if (value) field.set(*g_project_header_copy, *value == field.stand_in ? std::string_view() : *value);
    }
}

void read_master_and_channels(compare_reading& r) {
    r.numbers(master_line);
    r.numbers(setup_line);
    r.numbers(system_info_line);
    r.numbers(oscillator_line);
    r.numbers(routing_line);
    // Older VRAX files have their own channel line format; the count of channels is the same.
    for (int c = 0; c < channel_count; ++c) r.numbers(r.version.older_vrax ? k4200_channel_line : channel_line, c);
    r.pass();  // T1
    // The extension and its filler lines are present only above this version, and a file may end
    // before them, so data_left is asked before each.
    if (r.version.version > extension_from_version && r.text.data_left()) {
        r.numbers(extension_line);
        for (int i = 0; i < filler_line_count && r.text.data_left(); ++i) r.pass();
    }
    r.pass();  // T2
}

void read_calibrations_and_options(compare_reading& r) {
    for (number_line line : aux_calibration_lines) r.numbers(line);
    for (number_line line : pec_calibration_lines) r.numbers(line);
    r.numbers(non_sync_line);
    r.numbers(microphone_line);
    // A file from before this line existed gets the fixed old offset. Without it the staging
    // record would still hold the value of the file read before.
    if (r.version.build >= sub_offset_line_from)
        r.numbers(sub_offset_line);
    else
        g_input_calibration_staging->vrax_sub_offset = old_sub_offset;
    r.numbers(change_over_line);
    r.numbers(output_level_line);
    r.numbers(microphone_routing_line);
    // These values belong to a channel record, so the channel is named here; the other lines use
    // the default.
    r.numbers(sub_peq_line, subwoofer_channel);
    r.pass();  // remote fader, status flag, spare words, automation delay
}

void read_presets_and_tail(compare_reading& r) {
    // A preset whose line is missing keeps its staging record as it was.
    for (int p = 0; p < preset_count; ++p)
        if (auto line = r.text.line()) take_preset_line(*line, r.version.build, g_presets_staging[p]);
    // The value is not compared, but in builds that write this line it has to be consumed to keep
    // the following lines in step.
    if (r.version.build >= active_preset_line_from) r.pass();
    r.pass();  // the fader automation enable flag
    r.numbers(fader_count_line);
    // The callback draws from the same position in the text, so the headphone line is read right
    // after the last line taken here.
    take_fader_lines(*g_fader_automation_staging, [&r] { return r.text.line(); });
    if (r.version.build >= headphone_line_from) r.numbers(headphone_line);
}

}  // namespace

word detect_project_file_model(const std::string& path) {
    std::string image;
    if (read_image(path, image) != image_result::read) return -1;
    if (image.empty()) {
        tell("Project file is corrupted - not able to load", "Reading the Project FIle");
        return -1;
    }
    project_text_lines text{std::move(image)};
    std::string version(text.line_number(version_line_number).value_or(""));
    word model = -1;
    // The first pair of tests gives a model that the second pair may replace: a line with both
    // "VRAX software version:" and k7100_version_text is first model_k4200 and ends as
    // model_k7100. The order of the pairs therefore matters.
    if (contains(version, "(WCN)"))
        model = model_wcn6200;
    else if (contains(version, "VRAX software version:"))
        model = model_k4200;
    if (contains(version, k7100_version_text))
        model = model_k7100;
    else if (contains(version, k5400_version_text))
        model = model_k5400;
    return model;
}

int read_compare_project(const std::string& path) {
    compare_reading r;
    switch (read_image(path, r.text.image)) {
    case image_result::not_opened: return -1;
    case image_result::no_memory:
        tell("Not able to allocate memory to load the project data - reboot", "Reading the Project File");
        return -1;
    case image_result::read: break;
    }
    // Set only after the file has been read, so a failed open leaves the previous path in the
    // header copy.
    set_text(g_project_header_copy->path, path);
    read_header(r);
    r.pass();  // END OF HEADER
    read_master_and_channels(r);
    // Older VRAX files end their settings here, as the full reader takes them.
    if (!r.version.older_vrax) {
        read_calibrations_and_options(r);
        read_presets_and_tail(r);
    }
    // The contents are not judged: once the file is in memory the result is 1, even if lines were
    // missing.
    return 1;
}
