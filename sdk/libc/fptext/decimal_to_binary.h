// Converting a scanned number to a binary floating format, correctly
// rounded.
#pragma once
#include "binary_round.h"
#include "number_scan.h"

namespace brt::fptext {

// The magnitude of a finite scanned number in format f.
rounded convert_finite(const scanned_number &n, const float_format &f);

}  // namespace brt::fptext
