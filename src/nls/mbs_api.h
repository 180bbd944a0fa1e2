// What the files of exported multibyte string functions share: the
// algorithms, the byte-string ones they use in a single-byte code page,
// and the conversions from the C interface's pointer types.
#pragma once
#include <mbstring.h>
#include "nls/mbs_algorithms.h"
#include "string/api.h"

namespace brt::nls::mbs {

inline char *mut(const unsigned char *s) { return reinterpret_cast<char *>(const_cast<unsigned char *>(s)); }
inline unsigned char *bytes(char *s) { return reinterpret_cast<unsigned char *>(s); }
using str::cursor;
using str::far_pointer;
using far_ptr_t = str::far_cursor<char>;

// In a single-byte code page the byte-string algorithms give the same
// results.
inline bool single_byte() { return !__IsDBCS; }

// A character code as the byte-string search sees it in a single-byte
// code page: none matches a code above 255.
inline bool byte_code(unsigned ch) { return ch < 256; }

}  // namespace brt::nls::mbs
