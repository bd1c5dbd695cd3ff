// The project's comments file: the technician's free text under a header of
// the project information, kept in step with the header, with a backup taken
// before each rewrite so that a cancelled Project Information puts it back.
#pragma once

#include <string>

extern char g_comments_file_name[100];
extern char g_comments_backup_name[100];  // "NO FILE" while no backup exists

constexpr int comments_rewrite_mode = 0;  // rewrite this project's header
constexpr int comments_copy_mode = 1;     // copy another project's file

// Mode 0 backs the comments file of project_path up (when there is one) and
// writes it anew with the current header and the old free text; mode 1 makes
// it a copy of the whole file at source_path (empty when that cannot be
// read). The comments name, and in mode 0 the backup name once a backup was
// made, are handed back. False when the comments file could not be written.
bool update_comments_file_header(const char* project_path, char* comments_name, char* backup_name,
                                 const char* source_path, int mode);

// The eight header lines of the comments file, each ended with CR LF.
std::string comments_header_text();

// Whole small files on DOS paths; nothing when the file cannot be read.
bool read_text_file(const std::string& dos_path, std::string& bytes);
bool write_text_file(const std::string& dos_path, const std::string& bytes);
