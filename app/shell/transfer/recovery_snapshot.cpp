// Writing, checking, restoring and deleting the recovery snapshot and the
// serial number file beside it.
#include "app/shell/transfer/recovery_snapshot.h"

#include <cstdio>

#include "app/project/format/project_reader.h"
#include "app/project/format/project_writer.h"
#include "app/shell/files/whole_file.h"
#include "app/shell/records/globals.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/kernel/files/file_io.h"
#include "platform/user/constants.h"
#include "platform/user/message_box.h"

namespace {

// Keeps two files as a pair: the project body and the serial number of the processor it came from.
// Writing clears the old pair first and leaves either both new files or, after a failure, an
// attempt to remove whatever was written. Checking compares the stored serial number with the one
// in g_system_info, so the system information must be filled in before either operation. Restoring
// reads only the body, which makes the check the caller's duty.
constexpr unsigned new_file_mode = 0644;
// A serial number counts only at exactly this length, both when it is written and when it is
// checked.
constexpr int serial_size = 5;

std::string installed(const char* name) { return installed_file_path("ZVR", "ZVRPATH", name); }

// The processor's serial number as its system information gave it.
std::string processor_serial() { return std::string(text_view(g_system_info->serial_number)); }

bool write_serial_file(const std::string& serial) {
    // The replacement functions take a host path, whereas the reading side opens the DOS path
    // directly.
    auto host = win::dos_to_host(recovery_serial_path());
    if (!host) return false;
    auto replacement = begin_file_replacement(*host, new_file_mode, false);
    // The new line ends the record; read_serial_file cuts it off again, so "12345\n" compares as
    // "12345".
    return replacement && finish_file_replacement(*replacement, serial + "\n");
}

// The first line of the serial number file; empty when there is none.
std::string read_serial_file() {
    win::HFILE file = win::_lopen(recovery_serial_path().c_str(), win::OF_READ);
    if (file == win::HFILE_ERROR) return "";
    char buffer[16] = "";
    int count = win::_lread(file, buffer, sizeof buffer - 1);
    win::_lclose(file);
    // A failed read gives a negative count, which is turned into an empty string here instead of a
    // huge length.
    std::string serial(buffer, count > 0 ? static_cast<std::size_t>(count) : 0);
    return serial.substr(0, serial.find_first_of("\r\n"));
}

void report_write_failure(win::HWND owner) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "Not able to save the login configuration of the ZVR in %s.  "
                  "Restoring the original ZVR configuration will not be possible "
                  "for this connection.",
                  recovery_snapshot_path().c_str());
    win::message_box(owner, text, "Saving the Login Configuration", win::MB_ICONEXCLAMATION | win::MB_OK);
}

}  // namespace

std::string recovery_snapshot_path() { return installed(recovery_snapshot_name); }
std::string recovery_serial_path() { return installed(recovery_serial_name); }

bool write_recovery_snapshot(win::HWND owner) {
    // A snapshot of an earlier connection must never stand in for this one.
    delete_recovery_snapshot();
    std::string serial = processor_serial();
    // The order matters: the && chain stops at the first failure, so no body is written without a
    // full serial number, and no serial file without a body.
    bool written = serial.size() == serial_size && write_project_file(recovery_snapshot_path(), project_body_mode) &&
                   write_serial_file(serial);
    if (written) return true;
    // Removes a body whose serial file failed, before the message box holds up the program.
    delete_recovery_snapshot();
    report_write_failure(owner);
    return false;
}

void delete_recovery_snapshot() {
    // The results are ignored because either file may well be absent, as on a first connection.
    win::remove(recovery_snapshot_path().c_str());
    win::remove(recovery_serial_path().c_str());
}

snapshot_check check_recovery_snapshot() {
    if (win::_access(recovery_snapshot_path().c_str(), 0) != 0) return {snapshot_match::missing, ""};
    std::string serial = read_serial_file();
    // The length test keeps an empty stored serial number from matching an empty one in the system
    // information.
    bool same = serial.size() == serial_size && serial == processor_serial();
    return {same ? snapshot_match::usable : snapshot_match::other_processor, serial};
}

// Compares no serial numbers itself; call check_recovery_snapshot first and go on only when it
// says usable. The mode must match the one the snapshot was written with.
bool restore_recovery_snapshot() { return read_project_file(recovery_snapshot_path(), project_body_mode); }
