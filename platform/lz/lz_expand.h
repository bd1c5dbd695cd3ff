// Expansion of the installation disk's compressed files, as LZEXPAND's
// LZOpenFile, LZCopy and LZClose did: a file that starts with the SZDD
// signature is expanded (libmspack reads it), any other file is copied as it
// stands. The handles are the _lopen family's, so the files live on DOS paths.
#pragma once
#include <string>

#include "platform/kernel/files/file_io.h"
#include "platform/types.h"

namespace win {

constexpr WORD OF_CREATE = 0x1000;

// The negative results of the LZ calls.
constexpr int LZERROR_BADINHANDLE = -1, LZERROR_BADOUTHANDLE = -2, LZERROR_READ = -3, LZERROR_WRITE = -4,
              LZERROR_GLOBALLOC = -5, LZERROR_BADVALUE = -7, LZERROR_UNKNOWNALG = -8;

struct OFSTRUCT {
    BYTE cBytes = sizeof(OFSTRUCT);
    BYTE fFixedDisk = 1;
    WORD nErrCode = 0;
    char szPathName[128] = {};  // the full DOS path of the file opened
};

// OF_READ opens the file for reading, OF_CREATE creates it anew; a handle,
// or LZERROR_BADINHANDLE (reading) / LZERROR_BADOUTHANDLE (creating).
HFILE lz_open_file(const char* path, OFSTRUCT* of, WORD style);
// Expands (or copies) source into dest; the bytes written, or an LZERROR_*
// code: a damaged header or a stream that ends before its stated length
// (LZERROR_READ), a write that fails or falls short (LZERROR_WRITE).
LONG lz_copy(HFILE source, HFILE dest);
void lz_close(HFILE file);

}  // namespace win

namespace win::detail {
// Tests: the SZDD form of bytes, every byte a literal (a valid file that
// any expander reads; the distribution's compressor mishandles files
// under 16 bytes).
std::string szdd_literal(const std::string& bytes);
}  // namespace win::detail
