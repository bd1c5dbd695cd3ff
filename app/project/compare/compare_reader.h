// The two readers of the Compare dialog: the model a project file belongs to,
// told by its version line, and the compare reader, which takes a file into
// the staging records only. It asks nothing, converts and checks nothing, and
// never touches the live records, the project header or the open project.
#pragma once

#include <string>

#include "app/shell/records/records.h"

// The model code 0..3 of the file at a DOS path; -1 after a box when it
// cannot be opened or is empty, and without one when no memory is available
// or its version line names no model.
word detect_project_file_model(const std::string& path);

// Reads the file at a DOS path into the staging records and the header copy
// (its path too, for the report); 1, or -1 after a box when it cannot be
// opened or no memory is available.
// A value the file does not carry keeps what its staging record held.
int read_compare_project(const std::string& path);
