// wcstod, wcstof and wcstold: the parser of strtod over wide text.
#include <wchar.h>
#include "fptext/parse_float.h"

using brt::fptext::parse_float;

extern "C" {

double wcstod(const wchar_t *s, wchar_t **end) { return parse_float<double>(s, end); }
float wcstof(const wchar_t *s, wchar_t **end) { return parse_float<float>(s, end); }
long double wcstold(const wchar_t *s, wchar_t **end) { return parse_float<long double>(s, end); }

}
