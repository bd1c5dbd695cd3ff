// The installer's state for one run: the paths, the source list and its
// sizes, the flags of the target and the copy, and the choice made at start.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/kernel/files/file_io.h"
#include "platform/types.h"

// The choices of an earlier installation's options dialog.
constexpr int CHOICE_ABORT = 0, CHOICE_FULL = 101, CHOICE_UPGRADE = 102, CHOICE_DEINSTALL = 103;

// The runtime library of the three programs: the platform's shared library,
// installed beside them under this name.
extern const char* const g_runtime_file;

// The nine files of the installation disk, in copy order, as one '|'-separated
// text, and the compressed and expanded extensions pairwise.
extern const char* const g_source_list_text;
extern const char* const g_compressed_extensions;  // ".hl_|.ex_|.dl_|"
extern const char* const g_expanded_extensions;    // ".hlp|.exe|.dll|"

// Splits a '|'-separated list into its names (each at most 13 characters).
std::vector<std::string> split_list(const char* text);
// The name a source file has once installed ("zvr7100.ex_" -> "zvr7100.exe").
std::string installed_name(const std::string& source_name);

struct install_state {
    std::string target_path = "C:\\ZVR";
    std::string source_path = "A:\\";
    std::string old_directory = "NONE";
    std::vector<std::string> sources;  // the split source list
    std::array<win::DWORD, 9> sizes{};
    win::DWORD total = 0;
    win::BOOL source_verified = 0;
    bool target_ready = false;
    bool target_created = false;
    int choice = CHOICE_FULL;
    win::DWORD copied = 0;
    int files_copied = 0;
    double fraction = 0.0;
    win::HFILE source_file = win::HFILE_ERROR;
    win::HFILE target_file = win::HFILE_ERROR;
    std::vector<char> buffer;  // the 2048-byte copy buffer, empty outside the copy
    bool alert = false;
    int help_state = 0;                 // 0 idle, 1 copying, 4 source problem
    bool copying = false;               // Install's copy is running
    bool cancel_requested = false;      // Cancel pressed during the copy
    std::vector<std::string> written;   // target files this run created or overwrote
};

extern install_state g_install;
extern win::HWND g_install_dialog;

// "C:\ZVR" + name with one '\' between.
std::string join_path(const std::string& directory, const std::string& name);
// Walks a path from character `from` on and makes each missing directory.
bool make_directory_path(const std::string& path, size_t from);
// a to z into A to Z in place.
void upcase_path(char* text);
