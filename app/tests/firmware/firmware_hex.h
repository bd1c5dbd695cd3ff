// The firmware files as the upload reads them: the check of a whole Intel
// HEX file before anything is sent, the kind a file's first line names, and
// the numbered block frames cut from its records.
#pragma once

#include <cstdio>
#include <string>

enum class firmware_kind { unknown, program, coefficients };

// The kind that the marks of a first line name; a program mark wins.
firmware_kind firmware_kind_of_line(const std::string& line);

// A record fits a block when five of them still fit in a 255-byte frame.
inline constexpr std::size_t max_record_length = 46;

struct hex_file_check {
    bool ok = false;
    int line = 0;        // the first line at fault (1-based); 0 when none is
    std::string reason;  // what is wrong with it
};

// Every line up to the end-of-file record must be a well-formed record that
// fits a block, with a valid checksum; only header or blank lines may come
// before the first record, and anything may follow the end-of-file record.
hex_file_check check_hex_file(std::FILE* file);

// One block frame: ETX, length, type, the file digit in the first block, the
// block number, up to five records each with CR LF, and the check digits.
struct firmware_block {
    std::string frame;
    char type = '1';  // 'A' first, '1' further, 'Q' last block of the file
    bool last = false;
    long record_bytes = 0;  // the records' characters in it, CR LF included
};

// Reads the next records of `file` into block `number` (1-based) of the file
// with digit 0 (program) or 1 (coefficients). The block after the one holding
// the end-of-file record, the end of the file or a line that is no record is
// the 'Q' block.
firmware_block build_firmware_block(std::FILE* file, int file_digit, int number);
