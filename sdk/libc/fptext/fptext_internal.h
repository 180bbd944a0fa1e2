// Shared between the parts of the floating-point text component.
#pragma once
#include <stdint.h>

namespace brt::fptext {

// A floating value taken apart: finite ones are mantissa * 2^exp2.
struct float_value {
    enum kind_t { finite, infinite, nan } kind;
    bool negative;
    bool long_double;  // exponents may take four digits
    uint64_t mantissa;
    int exp2;
};

float_value decode_double(uint64_t bits);
float_value decode_extended(uint64_t mantissa, unsigned sign_exp);

struct print_request {
    char conversion;  // e E f F g G
    unsigned flags;   // SPEC_ bits
    int precision;    // -1 when none
};

struct print_result {
    int lead_chars, body_chars, body_zeros, tail_chars, tail_zeros;
    bool space_pad;  // infinities and NaNs are padded with spaces
};

// Writes the sign to buffer[0] and the text from buffer[1] on.
void format_value(char *buffer, const float_value &v, const print_request &r, print_result &res);

}  // namespace brt::fptext
