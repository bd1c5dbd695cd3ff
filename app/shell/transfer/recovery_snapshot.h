// The recovery snapshot: the processor's state as the retrieval after a
// connect found it, kept so that RESTORE_DIALOG can send it back. It lies in
// the installation directory (where zvr.ini is), whatever the current
// directory: the project body alone in "recover.tmp", and beside it, in a
// file of its own, the serial number of the processor it was read from, so
// that it is never restored onto another unit.
#pragma once

#include <string>

#include "platform/types.h"

inline constexpr char recovery_snapshot_name[] = "recover.tmp";
inline constexpr char recovery_serial_name[] = "recover.sn";

// DOS paths of the two files.
std::string recovery_snapshot_path();
std::string recovery_serial_path();

// Deletes the snapshot there is, then writes the live records' body and the
// serial number of the processor (the system information's). True when both
// are on disk; false when not, after a box owned by owner has told the person
// (no snapshot is left then).
bool write_recovery_snapshot(win::HWND owner);

// Deletes the snapshot and its serial number file (at exit).
void delete_recovery_snapshot();

// Whether the snapshot can go back to the connected processor.
enum class snapshot_match {
    usable,           // it was read from this processor
    missing,          // there is none
    other_processor,  // it was read from another one (or says from which not)
};
struct snapshot_check {
    snapshot_match match;
    std::string serial;  // the serial number kept beside it; empty when none is
};
snapshot_check check_recovery_snapshot();

// Reads the snapshot into the records and applies it; when connected that
// sends every setting to the processor. False when nothing was applied.
bool restore_recovery_snapshot();
