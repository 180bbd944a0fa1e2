// The library's view of the current multibyte code page: the lead-byte
// table, the double-byte flag and the code page handed to the Win32
// conversion calls. The string, formatting and window code test lead
// bytes inside their character loops, so is_lead is one flag test and
// one table look-up.
#pragma once
#include <mbctype.h>

namespace brt::nls {

// The code page the conversions use: 1 (the system's OEM designator)
// until start-up, then the OEM code page; 0 in single-byte mode, which
// makes the conversions use the ANSI code page.
extern int current_codepage;

inline constexpr int build_ansi = -1;
inline constexpr int build_oem = -2;
inline constexpr int build_single_byte = -3;

// Rebuilds the tables for a code page (or one of the build_ values);
// false, with nothing changed, when the system does not know it.
bool build_tables(int codepage);

// b is a byte value 0 to 255.
inline bool is_lead(unsigned b) { return __IsDBCS && (__MBCSIsTable[b + 1] & 0x01); }

}  // namespace brt::nls
