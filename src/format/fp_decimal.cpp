// Decimal digits of 64-bit integers: __CmpBigInt counts them,
// __Bin2String writes a fixed number of them.
#include <fptext.h>

namespace {

// An unsigned 64-bit table entry, high half first.
struct big_entry {
    unsigned hi, lo;
};

constexpr int table_size = 22;
constexpr int sentinel_index = table_size - 1;

// 0, then 10^0 to 10^19 (entry k is 10^(k-1)), then 2^64 - 1.
struct power_table {
    big_entry entry[table_size];
};
constexpr power_table make_powers() {
    power_table t{};
    unsigned long long p = 1;
    for (int k = 1; k <= 20; ++k, p *= 10)
        t.entry[k] = {static_cast<unsigned>(p >> 32), static_cast<unsigned>(p)};
    t.entry[sentinel_index] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    return t;
}
constexpr power_table powers = make_powers();

inline bool below(unsigned hi, unsigned lo, const big_entry &e) {
    return hi != e.hi ? hi < e.hi : lo < e.lo;
}

// v / 10000 in place, returning the remainder: two 64-by-32 steps.
inline unsigned divide_10000(unsigned &hi, unsigned &lo) {
    const unsigned d = 10000;
    unsigned rem = hi % d;
    hi /= d;
    unsigned q;
    __asm__("divl %4" : "=a"(q), "=d"(rem) : "a"(lo), "d"(rem), "rm"(d) : "cc");
    lo = q;
    return rem;
}

}  // namespace

extern "C" {

int __CmpBigInt(int n, const unsigned long long *value) {
    const unsigned hi = static_cast<unsigned>(*value >> 32);
    const unsigned lo = static_cast<unsigned>(*value);
    // Walk from 10^n; the start is kept inside the table for any n.
    int i = n < 0 ? 1 : n > 20 ? 21 : n + 1;
    int k = i - (n + 1);
    // The sentinel stops the walk up; the value 2^64 - 1 itself stops
    // there too, with the right count (20 digits).
    while (i < sentinel_index && !below(hi, lo, powers.entry[i])) {
        ++i;
        ++k;
    }
    --i;
    while (below(hi, lo, powers.entry[i])) {
        --i;
        --k;
    }
    return k;
}

void __Bin2String(const unsigned long long *value, char *buf, int n) {
    if (n < 0) return;
    unsigned hi = static_cast<unsigned>(*value >> 32);
    unsigned lo = static_cast<unsigned>(*value);
    char *p = buf + n;
    *p = '\0';
    while (p > buf) {
        unsigned group = divide_10000(hi, lo);
        for (int d = 0; d < 4 && p > buf; ++d) {
            *--p = static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
}

}
