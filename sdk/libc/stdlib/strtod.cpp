// strtod, strtof, strtold and atof over the correctly rounded parser.
#include <stdlib.h>
#include "fptext/parse_float.h"

using brt::fptext::parse_float;

extern "C" {

double strtod(const char *s, char **end) { return parse_float<double>(s, end); }
float strtof(const char *s, char **end) { return parse_float<float>(s, end); }
long double strtold(const char *s, char **end) { return parse_float<long double>(s, end); }
double atof(const char *s) { return parse_float<double>(s, static_cast<char **>(nullptr)); }

}
