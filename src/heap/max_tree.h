// A max tree of fan-out 16: level 0 holds the exact leaves, each entry of
// level i + 1 stands for a group of 16 entries of level i, and the last
// level has one entry for all. Each level is padded to a multiple of 16
// entries (zeros), so a group of 16 siblings fills one 64-byte cache line
// when the array starts on one: a search reads about one line per level,
// two or three for an arena.
//
// Inner entries are upper bounds of their groups. A leaf that grows
// raises its ancestors at once; one that shrinks leaves them as they are,
// since a block cut by an allocation is often whole again at the next
// free, and lowering the bounds each time would scan a group per level
// twice per call. A search that meets a bound no entry of its group
// reaches corrects it and goes on with the next group, so a bound left
// too high is paid for once, by the first search that trusts it.
#pragma once
#include "win32/win32.h"

namespace brt::heap::max_tree {

constexpr DWORD fan = 16;
constexpr DWORD max_levels = 7;  // 16^6 leaves: 4 GiB in 256-byte buckets

struct shape {
    DWORD levels;             // level 0 = leaves; the last has the root only
    DWORD start[max_levels];  // each level's first entry in the array
};

// The shape of a tree of n leaves (at least 1); returns the entries the
// array needs.
inline DWORD layout(shape &s, DWORD n) {
    DWORD total = 0, count = n, level = 0;
    for (;;) {
        s.start[level] = total;
        total += (count + fan - 1) & ~(fan - 1);
        ++level;
        if (count == 1) break;
        count = (count + fan - 1) / fan;
    }
    s.levels = level;
    return total;
}

inline DWORD root(const DWORD *m, const shape &s) { return m[s.start[s.levels - 1]]; }
inline DWORD leaf(const DWORD *m, const shape &s, DWORD k) { return m[s.start[0] + k]; }

inline DWORD largest_of_group(const DWORD *e) {
    DWORD best = e[0];
    for (DWORD j = 1; j < fan; ++j)
        if (e[j] > best) best = e[j];
    return best;
}

// Sets leaf k and raises the entries above it as far as needed; true
// when the root changed.
inline bool set(DWORD *m, const shape &s, DWORD k, DWORD value) {
    m[s.start[0] + k] = value;
    for (DWORD level = 1; level < s.levels; ++level) {
        k /= fan;
        DWORD &up = m[s.start[level] + k];
        if (up >= value) return false;
        up = value;
    }
    return true;
}

// The first leaf below entry i of `level` (whose bound is at least r)
// that is at least r, or -1 with the entry's bound corrected.
inline int first_below(DWORD *m, const shape &s, DWORD level, DWORD i, DWORD r) {
    if (level == 0) return static_cast<int>(i);
    DWORD *e = m + s.start[level - 1] + i * fan;
    for (DWORD j = 0; j < fan; ++j)
        if (e[j] >= r) {
            int k = first_below(m, s, level - 1, i * fan + j, r);
            if (k >= 0) return k;
        }
    m[s.start[level] + i] = largest_of_group(e);
    return -1;
}

// The first leaf (lowest k) of at least r, or -1.
inline int first_at_least(DWORD *m, const shape &s, DWORD r) {
    if (root(m, s) < r) return -1;
    return first_below(m, s, s.levels - 1, 0, r);
}

// The last non-zero leaf below entry i of `level` (not 0), or -1 with the
// entry corrected to 0.
inline int last_below(DWORD *m, const shape &s, DWORD level, DWORD i) {
    if (level == 0) return static_cast<int>(i);
    DWORD *e = m + s.start[level - 1] + i * fan;
    for (DWORD j = fan; j-- > 0;)
        if (e[j]) {
            int k = last_below(m, s, level - 1, i * fan + j);
            if (k >= 0) return k;
        }
    m[s.start[level] + i] = 0;
    return -1;
}

// The last leaf before k that is not 0, or -1.
inline int last_nonzero_before(DWORD *m, const shape &s, DWORD k) {
    DWORD i = k;
    for (DWORD level = 0; level < s.levels; ++level) {
        DWORD *e = m + s.start[level];
        for (DWORD group = i & ~(fan - 1); i > group;)
            if (e[--i]) {
                int found = last_below(m, s, level, i);
                if (found >= 0) return found;
            }
        i /= fan;
    }
    return -1;
}

}  // namespace brt::heap::max_tree
