// The processor frames ZVR7100 builds itself rather than through a DEVLINK
// export: the status read, the film user data read, the input calibration
// write and read, and the A-chain tolerance write and read and results read.
//
// Each lays out its frame, sends it with CMD_PROCESS in the main dialog's
// connection context (status line 1601), checks the answer's echo and keeps
// the decoded values in the live records. A result other than 2 from
// CMD_PROCESS (time-out, check-digit error, port failure) is returned as it
// came; CMD_PROCESS has already shown it in the status line.
#pragma once

#include "app/shell/records/records.h"

// Bit 0 of the second-last status byte of the last status read: a B-chain
// self-test is running on the processor.
extern word g_bchain_test_running;

// Film state, remote fader, B-chain and status flags, and status bytes 22 to
// 26 of the system information. 2; -1 for an answer that is not the status
// (status bytes 22 and 23 are cleared then).
word sense_system_status();

// The five film user data texts of the system information, asked only while
// the film state is not 0 (2 without an exchange otherwise). 2; -1 for an
// answer that is not the film user data (the texts stay as they were).
word sense_film_user_data();

// The input calibration value that words 1 (kind) and 2 (sub-index) of the
// live input calibration record select. 3 accepted; -1 refused, or a kind and
// sub-index that name no calibration value (nothing is sent then).
word set_input_calibration();
// Reads the value words 1 and 2 select back into the record. 3; -1 otherwise.
word sense_input_calibration();

// The nine A-chain self-test tolerances of the projector that the calibration
// kind (2 or 3) names. 3 accepted; 7 not available, 17 not in service, 21 out
// of range; -1 otherwise (and for another kind, with nothing sent).
word set_achain_tolerances();
// Reads them back. 2; -1 otherwise.
word sense_achain_tolerances();
// The nine results of that projector's A-chain self-test; the A-chain dialogs
// ask for test 1. 3; 17 not in service, 21 out of range; -1 otherwise.
word sense_achain_results(word test);
