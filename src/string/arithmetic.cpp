// Small integer functions: magnitudes, quotient and remainder, the least
// and greatest of two, and 32-bit rotations.
#include <stdlib.h>

// Negation in unsigned arithmetic, so the most negative value comes back
// unchanged instead of overflowing.
extern "C" int abs(int v) { return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v; }
extern "C" long labs(long v) { return v < 0 ? static_cast<long>(0ul - static_cast<unsigned long>(v)) : v; }

// One signed division of the processor gives both: the quotient truncated
// toward zero and the remainder with the sign of num. As with the division
// itself, a zero divisor (or the most negative value over -1) raises the
// processor's divide fault.
extern "C" div_t div(int num, int den) {
    div_t r;
    __asm__("cltd\n\tidivl %3" : "=a"(r.quot), "=&d"(r.rem) : "a"(num), "rm"(den) : "cc");
    return r;
}

extern "C" ldiv_t ldiv(long num, long den) {
    ldiv_t r;
    __asm__("cltd\n\tidivl %3" : "=a"(r.quot), "=&d"(r.rem) : "a"(num), "rm"(den) : "cc");
    return r;
}

extern "C" int min(int a, int b) { return a < b ? a : b; }
extern "C" int max(int a, int b) { return a > b ? a : b; }

// The _l forms are exported as other names of these two.
extern "C" unsigned _rotl(unsigned v, int shift) {
    unsigned s = static_cast<unsigned>(shift) & 31;
    return v << s | v >> ((32 - s) & 31);
}

extern "C" unsigned _rotr(unsigned v, int shift) {
    unsigned s = static_cast<unsigned>(shift) & 31;
    return v >> s | v << ((32 - s) & 31);
}
