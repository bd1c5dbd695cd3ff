// init_globals and the release of the records it creates. Every record is one
// zero-filled global memory block that stays locked for the whole run.
#include "app/shell/records/init_globals.h"

#include <functional>
#include <new>
#include <vector>

#include "app/shell/files/settings_file.h"
#include "app/shell/files/timing_file.h"
#include "app/shell/main_window/colours.h"
#include "app/shell/records/defaults.h"
#include "app/shell/records/globals.h"
#include "app/shell/records/tables.h"
#include "app/shell/strip/channel_select.h"
#include "app/tests/signals/test_signal_routing.h"
#include "devlink/devlink.h"
#include "platform/kernel/global_memory.h"

namespace {

// Allocates the shared records, fills them with start values and releases them again. Each
// allocation adds its handle and a pointer-clearing callback to one list, and that list is all the
// release needs to undo any number of creations. Start-up runs in a fixed order: release, process
// words, allocation, defaults, files, then the values that must win over the files. A failure in
// allocation or file reading goes through the same release and returns -1.
struct record_block {
    win::HGLOBAL handle;
    std::function<void()> forget;  // sets the record's pointer back to null
};

std::vector<record_block>& record_blocks() {
    static std::vector<record_block> blocks;
    return blocks;
}

// Lists the handle before building the record, so a start-up that stops later still frees this
// block. Release runs no destructor, so block_type must be a plain type that needs none.
template <class block_type>
block_type* create_block(std::function<void()> forget) {
    win::HGLOBAL handle = win::global_alloc(win::GHND, sizeof(block_type));
    if (!handle) return nullptr;
    record_blocks().push_back({handle, std::move(forget)});
    return ::new (win::global_lock(handle)) block_type{};
}

// The callback keeps a reference to the pointer itself, so the pointer must outlive the list; the
// process-wide pointers do.
template <class record_type>
bool create(record_type*& pointer) {
    pointer = create_block<record_type>([&pointer] { pointer = nullptr; });
    return pointer != nullptr;
}

// A table of records or values, reached through a pointer to its first entry.
template <class table_type>
bool create_table(typename table_type::value_type*& first) {
    table_type* table = create_block<table_type>([&first] { first = nullptr; });
    first = table ? table->data() : nullptr;
    return first != nullptr;
}

// In the order the records have always been created.
bool create_records() {
    // The && chain stops at the first failed allocation, leaving the later records uncreated; the
    // caller must then release the earlier ones.
    return create(g_master) && create(g_master_staging) && create(g_comm_settings) && create(g_system_setup) &&
           create(g_system_setup_staging) && create(g_system_info) && create(g_system_info_staging) &&
           create(g_oscillator) && create(g_oscillator_staging) && create(g_port) && create(g_project_header) &&
           create(g_project_header_copy) && create_table<preset_table>(g_presets) &&
           create_table<preset_table>(g_presets_staging) && create(g_fader_automation) &&
           create(g_fader_automation_staging) && create_table<std::array<float, level_step_count>>(g_level_db) &&
           create(g_rta_levels) && create(g_input_calibration) && create(g_input_calibration_staging) &&
           create(g_system_options) && create(g_system_options_staging) && create(g_command_buffer) &&
           create(g_copy_options) && create(g_reset_options) && create_table<colour_table>(g_colours) &&
           create_table<channel_table>(g_channels) && create_table<channel_table>(g_channels_staging) &&
           create(g_headphone_monitor) && create(g_headphone_monitor_staging);
}

// The values the records get as they are created; the staging copies of the
// calibrations and options stay zero.
void set_record_start_values() {
    set_default_comm_settings(*g_comm_settings);
    g_firmware_number = 297;
    set_generic_presets(g_presets);
    set_generic_presets(g_presets_staging);
    init_level_db_table(g_level_db);
    set_default_input_calibration(*g_input_calibration);
    set_default_system_options(*g_system_options);
    g_master->mute = 0;
    set_default_channel_options(*g_copy_options);
    set_default_channel_options(*g_reset_options);
}

// Defaults that the settings and timing files cannot change.
void set_link_and_project_defaults() {
    set_default_port_state(*g_port);
    set_default_project_header(*g_project_header);
    set_default_project_header(*g_project_header_copy);
    set_default_channel_options(*g_copy_options);
    set_default_channel_options(*g_reset_options);
    set_default_system_info(*g_system_info);
    set_default_system_info(*g_system_info_staging);
}

void set_start_up_presets() {
    set_model_presets(g_presets, g_model);
    // Preset indexes count from 0, so 7 is the eighth preset, the last one used on the ZVR-K7100.
    g_last_vrax_preset = g_model == model_k7100 ? 7 : 0;
    g_active_preset = 0;
    g_last_analog_preset = 4;
}

// Works after a partial creation too, because only blocks that were really allocated are in the
// list.
word failed() {
    free_global_records();
    return -1;
}

}  // namespace

word init_globals() {
    // Makes a repeated call start from nothing instead of leaking the earlier blocks; on the first
    // call the list is empty.
    free_global_records();
    set_process_words();
    reset_channel_strip_state();
    reset_test_signal_routing();
    if (!create_records()) return failed();
    // Writes through the record pointers without checking them, so it must follow a complete
    // create_records.
    set_record_start_values();
    reset_channel_records(live_set);
    set_default_system_parameters(live_set);
    set_default_colours();
    g_modified = 0;
    // Read after the defaults, so that values from the files replace them. Any result other than 1
    // abandons the start-up, and the || skips the timing file when the settings file fails.
    if (read_settings_file() != 1 || read_timing_file() != 1) return failed();
    create_brushes();
    set_link_and_project_defaults();
    set_start_up_presets();
    CHANGE_HARDWARE_FLAG(g_model);
    return 1;
}

void free_global_records() {
    for (record_block& block : record_blocks()) {
        win::global_unlock(block.handle);
        win::global_free(block.handle);
        block.forget();
    }
    // Emptying the list makes a second release do nothing rather than free the same handles twice.
    record_blocks().clear();
}
