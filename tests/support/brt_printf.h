// Formatted output as the tests use it: the flag bits of the print record
// the floating-point hook is given, spelled out so that the tests check
// them.
#pragma once
#include <cstdarg>
#include "brt_stdio.h"

enum : unsigned short {
    P_ALT = 0x01, P_BLANK = 0x02, P_PLUS = 0x04, P_LEFT = 0x08, P_SHORT = 0x10, P_LONG = 0x20,
    P_NEAR = 0x40, P_FAR = 0x80, P_LONG_DOUBLE = 0x100,
};
