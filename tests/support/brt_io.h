// The handle layer as the tests use it: the library's flag values, spelled
// out so that the tests check them.
#pragma once
#include "brt_api.h"

// The toolchain's headers make _fmode a macro; brt_fmode is the library's
// (static, so that a test that does not use it does not import it).
#pragma push_macro("_fmode")
#undef _fmode
static auto &brt_fmode = brt::_fmode;
#pragma pop_macro("_fmode")

enum : int {
    B_RDONLY = 0x0000, B_WRONLY = 0x0001, B_RDWR = 0x0002, B_APPEND = 0x0010,
    B_CREAT = 0x0020, B_TRUNC = 0x0040, B_TEXT = 0x0100, B_BINARY = 0x0200, B_EXCL = 0x0400,
    B_SH_COMPAT = 0x00, B_SH_DENYRW = 0x10, B_SH_DENYWR = 0x20, B_SH_DENYRD = 0x30,
    B_SH_DENYNO = 0x40,
    B_PERM_READ = 0x100, B_PERM_WRITE = 0x080,
    B_ENOENT = 1, B_EBADF = 4, B_ENOMEM = 5, B_EACCES = 6, B_EEXIST = 7, B_EINVAL = 9,
    B_EMFILE = 11, B_ENOSPC = 12, B_EDEADLK = 15,
    B_LK_UNLCK = 0, B_LK_LOCK = 1, B_LK_NBLCK = 2, B_LK_RLCK = 3, B_LK_NBRLCK = 4,
};
