// The range tables of the records a project file or a recovery snapshot
// loads: each field against what its column of the file holds, and, when
// the program's own repair (the validation of a damaged or older model's
// file) ran on the load, against the range that repair puts it in. The
// values the program always holds to a range (preset inputs and fallbacks,
// the change-over delays, the fader count) are checked against it always.
#pragma once

namespace fuzz {

// Aborts when a loaded field is outside its range.
void check_project_records(bool repaired);

}  // namespace fuzz
