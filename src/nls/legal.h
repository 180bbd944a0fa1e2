// Whether a character code is a valid character of the current code page.
#pragma once
#include <mbctype.h>
#include "nls/mbcs.h"

namespace brt::nls {

// Single-byte mode: any byte value. Double-byte mode: a code whose high
// byte is a lead byte needs a trail byte as its low byte; any other code
// passes.
inline bool legal_code(unsigned c) {
    if (!__IsDBCS) return c < 256;
    if (is_lead((c >> 8) & 0xFF)) return _ismbbtrail(static_cast<int>(c & 0xFF)) != 0;
    return true;
}

}  // namespace brt::nls
