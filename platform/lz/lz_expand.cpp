// LZCopy over libmspack's SZDD reader, with the reads and writes going
// through the _lopen family's handles.
#include "platform/lz/lz_expand.h"

#include <mspack.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/files/dos_path.h"

namespace win {
namespace {

// One side of a copy, as libmspack sees a file.
struct lz_stream {
    HFILE file = HFILE_ERROR;
    LONG written = 0;
    LONG limit = 0x7fffffff;  // the stated length: bytes past it are dropped
    bool failed = false;  // a read or write of the host file failed
};

// libmspack's system interface bound to the two handles of one copy: the
// reader opens "in", the writer "out".
struct lz_system {
    mspack_system base;
    lz_stream* in;
    lz_stream* out;
};

lz_stream* stream_of(mspack_file* f) { return reinterpret_cast<lz_stream*>(f); }

mspack_file* sys_open(mspack_system* self, const char* name, int) {
    auto* sys = reinterpret_cast<lz_system*>(self);
    lz_stream* s = std::strcmp(name, "in") == 0 ? sys->in : sys->out;
    return reinterpret_cast<mspack_file*>(s);
}

void sys_close(mspack_file*) {}

int sys_read(mspack_file* f, void* buffer, int bytes) {
    int n = _lread(stream_of(f)->file, buffer, static_cast<unsigned>(bytes));
    if (n < 0) stream_of(f)->failed = true;
    return n;
}

int sys_write(mspack_file* f, void* buffer, int bytes) {
    lz_stream* s = stream_of(f);
    int wanted = static_cast<int>(std::min<LONG>(bytes, s->limit - s->written));
    if (wanted <= 0) return bytes;
    int n = _lwrite(s->file, buffer, static_cast<unsigned>(wanted));
    if (n != wanted) {
        s->failed = true;
        return -1;
    }
    s->written += n;
    return bytes;
}

int sys_seek(mspack_file* f, off_t offset, int mode) {
    int origin = mode == MSPACK_SYS_SEEK_START ? 0 : mode == MSPACK_SYS_SEEK_CUR ? 1 : 2;
    return _llseek(stream_of(f)->file, static_cast<LONG>(offset), origin) < 0 ? -1 : 0;
}

off_t sys_tell(mspack_file* f) { return _llseek(stream_of(f)->file, 0, 1); }

void sys_message(mspack_file*, const char*, ...) {}
void* sys_alloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void sys_free(void* p) { std::free(p); }
void sys_copy(void* src, void* dest, size_t bytes) { std::memmove(dest, src, bytes); }

// A file without the signature goes over as it stands.
LONG copy_plain(lz_stream& in, lz_stream& out) {
    if (_llseek(in.file, 0, 0) != 0) return LZERROR_READ;
    char block[4096];
    for (;;) {
        int n = _lread(in.file, block, sizeof block);
        if (n < 0) return LZERROR_READ;
        if (n == 0) return out.written;
        if (_lwrite(out.file, block, static_cast<unsigned>(n)) != n) return LZERROR_WRITE;
        out.written += n;
    }
}

LONG expand(msszdd_decompressor* d, lz_stream& in, lz_stream& out) {
    msszddd_header* header = d->open(d, "in");
    if (!header) {
        if (d->last_error(d) == MSPACK_ERR_SIGNATURE) return copy_plain(in, out);
        return in.failed ? LZERROR_READ : LZERROR_UNKNOWNALG;
    }
    LONG length = static_cast<LONG>(header->length);
    out.limit = length;
    int error = d->extract(d, header, "out");
    d->close(d, header);
    if (out.failed) return LZERROR_WRITE;
    // The reader stops quietly at the end of a cut-off stream, and a
    // compressor may pad the last group: the stated length tells.
    if (error != MSPACK_ERR_OK || in.failed || out.written != length) return LZERROR_READ;
    return out.written;
}

}  // namespace

HFILE lz_open_file(const char* path, OFSTRUCT* of, WORD style) {
    bool create = (style & OF_CREATE) != 0;
    HFILE file = create ? _lcreat(path, 0) : _lopen(path, style & 0x3);
    if (of) {
        of->nErrCode = file == HFILE_ERROR ? 2 : 0;
        auto full = dos_full_path(path ? path : "");
        std::strncpy(of->szPathName, full ? full->c_str() : "", sizeof of->szPathName - 1);
    }
    if (file == HFILE_ERROR) return create ? LZERROR_BADOUTHANDLE : LZERROR_BADINHANDLE;
    return file;
}

LONG lz_copy(HFILE source, HFILE dest) {
    if (source < 0) return LZERROR_BADINHANDLE;
    if (dest < 0) return LZERROR_BADOUTHANDLE;
    if (_llseek(source, 0, 0) != 0) return LZERROR_BADINHANDLE;
    lz_stream in{source}, out{dest};
    lz_system sys{{sys_open, sys_close, sys_read, sys_write, sys_seek, sys_tell, sys_message, sys_alloc, sys_free,
                   sys_copy, nullptr},
                  &in, &out};
    msszdd_decompressor* d = mspack_create_szdd_decompressor(&sys.base);
    if (!d) return LZERROR_GLOBALLOC;
    LONG result = expand(d, in, out);
    mspack_destroy_szdd_decompressor(d);
    return result;
}

void lz_close(HFILE file) { _lclose(file); }

}  // namespace win

namespace win::detail {

std::string szdd_literal(const std::string& bytes) {
    std::string out("SZDD\x88\xF0\x27\x33" "A", 9);
    out.push_back('\0');  // the missing last character of the name: unknown
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(bytes.size() >> shift));
    for (size_t i = 0; i < bytes.size(); i += 8) {
        out.push_back('\xFF');  // eight literals follow
        out.append(bytes, i, 8);
    }
    return out;
}

}  // namespace win::detail
