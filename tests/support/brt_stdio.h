// Streams as the tests use them: the library's stream record, and its flag
// bits spelled out so that the tests check them.
#pragma once
#include "brt_api.h"

using BFILE = brt::FILE;

enum : unsigned {
    S_READ = 0x0001, S_WRITE = 0x0002, S_UNGET = 0x0004, S_OWNBUF = 0x0008, S_EOF = 0x0010,
    S_ERR = 0x0020, S_BINARY = 0x0040, S_APPEND = 0x0080, S_IOFBF = 0x0100, S_IOLBF = 0x0200,
    S_IONBF = 0x0400, S_TMPFILE = 0x0800, S_DIRTY = 0x1000, S_ISTTY = 0x2000,
    S_DYNAMIC = 0x4000,
};
