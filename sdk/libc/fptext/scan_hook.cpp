// The scan routine of the floating-point text component: the text an
// input engine collected, converted as strtod converts it (overflow gives
// an infinity and underflow zero or a subnormal, both with ERANGE).
#include "parse_float.h"

extern "C" void __cdecl __brt_fptext_scan(const char *text, double *value) {
    *value = brt::fptext::parse_float<double>(text, static_cast<char **>(nullptr));
}
