// Converting a scanned number to a binary floating format, correctly
// rounded.
#pragma once
#include "binary_round.h"
#include "number_scan.h"

namespace brt::fptext {

// The magnitude of a finite scanned number in format f without its digit
// buffer, when that can be done fast (hexadecimal numbers, zeros, most
// decimals); false when convert_exact must decide.
bool convert_fast(const scanned_number &n, const float_format &f, rounded &r);
// The same for a decimal number whose digit buffer is filled.
rounded convert_exact(const scanned_number &n, const float_format &f);

}  // namespace brt::fptext
