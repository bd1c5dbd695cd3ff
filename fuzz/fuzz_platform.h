// What the fuzz targets share: the platform set up once per process (the
// virtual clock, a temporary prefix with C:\ZVR as the installation and
// VRAX directory, no backend, so that every message box takes its default
// button as nobody is there to answer it), the program's records fresh for
// each input, and the input written as a file under C:\ZVR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process, from LLVMFuzzerInitialize.
void set_up_platform();

// The shared records of a fresh start (init_globals) and, on request, the
// main dialog "EQ" that a load refreshes; both are gone again when the
// object is. The journal starts empty.
class fresh_program {
public:
    explicit fresh_program(bool main_dialog = false);
    ~fresh_program();
    fresh_program(const fresh_program&) = delete;
    fresh_program& operator=(const fresh_program&) = delete;
};

// The file C:\ZVR\<name> holding exactly these bytes; its DOS path.
std::string put_file(const std::string& name, const std::uint8_t* data, std::size_t size);
void remove_file(const std::string& name);

// The host path of a directory or file below C:\ZVR.
std::string host_path(const std::string& name);

// Drops every message still queued, so that none reaches the next input.
void drain_messages();

// How many message boxes were shown since the journal was emptied.
int boxes_shown();

}  // namespace fuzz
