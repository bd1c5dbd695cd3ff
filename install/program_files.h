// Removing an earlier installation's program files.
#pragma once
#include <string>
#include <vector>

// The directory of the earlier installation: ZVRPATH, else WIN.INI's
// [ZVR] ZVRPATH ("NOT_INSTALLED" when neither is set).
std::string old_installation_directory();

// Deletes, in that directory, the files the list installs (by their
// installed names) and the setup timing file, the installer and the runtime
// library last. Only those names: other programs' files in a shared
// directory stay, and so do project files. A drive's root is asked about
// first. Failed deletions are ignored.
void remove_program_files(const std::vector<std::string>& list);
