// Fuzz target of the project file reader: the input is the file, read in
// mode ZVR_FUZZ_MODE (7 a project file, 8 a recovery snapshot) with every
// question answered Yes (the default button), the main dialog refreshed
// from the load. After a load the records are checked against their ranges.
#include <cstddef>
#include <cstdint>

#include "app/project/format/project_reader.h"
#include "app/project/format/project_validation.h"
#include "fuzz/fuzz_platform.h"
#include "fuzz/project_ranges.h"

namespace {

bool validation_ran = false;

}  // namespace

// The link wraps the reader's call of the validation (--wrap), so that the
// checks know whether the program's own repair ran on this load.
extern "C" word __real__Z21validate_project_datav();
extern "C" word __wrap__Z21validate_project_datav() {
    validation_ran = true;
    return __real__Z21validate_project_datav();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_program program(true);
    std::string path = fuzz::put_file("FUZZ.ZVR", data, size);
    validation_ran = false;
    if (read_project_file(path, ZVR_FUZZ_MODE)) fuzz::check_project_records(validation_ran);
    return 0;
}
