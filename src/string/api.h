// What the files of exported string functions share: the policies, the
// algorithms and the conversions from the C interface's pointer types.
#pragma once
#include <string.h>
#include "string/access.h"
#include "string/algorithms.h"
#include "string/far_access.h"

namespace brt::str {

inline char *mut(const char *s) { return const_cast<char *>(s); }
inline wchar_t *mut(const wchar_t *s) { return const_cast<wchar_t *>(s); }
inline char *bytes(const void *p) { return static_cast<char *>(const_cast<void *>(p)); }
inline wchar_t *units(const void *p) { return static_cast<wchar_t *>(const_cast<void *>(p)); }

// The character argument of a narrow function, as a byte.
inline unsigned byte_arg(int c) { return static_cast<unsigned char>(c); }
// The character argument of a _u function: bits 16 to 31 cleared.
inline unsigned unit_arg(int c) { return static_cast<unsigned>(c) & 0xFFFF; }

using far_ptr_t = far_cursor<char>;

}  // namespace brt::str
