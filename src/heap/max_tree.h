// A max tree over n leaves (n a power of two), kept in an array m[1..2n):
// leaf k is m[n + k], node i has children 2i and 2i + 1. Leaves are exact;
// inner nodes are upper bounds of their subtrees: a leaf that grows raises
// its ancestors at once, one that shrinks leaves them as they are, and a
// search that meets a bound no child reaches corrects it on the way. So a
// change costs nothing beyond the leaf in the common case (a block that
// shrinks and grows again), and a search stays O(log n) amortised.
#pragma once
#include "win32/win32.h"

namespace brt::heap::max_tree {

inline DWORD bigger(DWORD a, DWORD b) { return a > b ? a : b; }

inline void set(DWORD *m, DWORD n, DWORD k, DWORD value) {
    DWORD i = n + k;
    m[i] = value;
    for (i >>= 1; i && m[i] < value; i >>= 1) m[i] = value;
}

// Makes node i exact from its children, and its ancestors after it.
inline void correct(DWORD *m, DWORD i) {
    for (; i; i >>= 1) m[i] = bigger(m[2 * i], m[2 * i + 1]);
}

// The first leaf (lowest k) of at least r, or -1.
inline int first_at_least(DWORD *m, DWORD n, DWORD r) {
    for (;;) {
        if (m[1] < r) return -1;
        DWORD i = 1;
        while (i < n) {
            if (m[2 * i] >= r) i = 2 * i;
            else if (m[2 * i + 1] >= r) i = 2 * i + 1;
            else break;
        }
        if (i >= n) return static_cast<int>(i - n);
        correct(m, i);  // a stale bound: lower it and look again
    }
}

// The last leaf before k that is not 0, or -1.
inline int last_nonzero_before(DWORD *m, DWORD n, DWORD k) {
    for (;;) {
        DWORD i = n + k;
        // Climb until a left sibling claims a non-zero leaf.
        for (;;) {
            if (i == 1) return -1;
            if ((i & 1) && m[i - 1]) {
                --i;
                break;
            }
            i >>= 1;
        }
        while (i < n) {
            if (m[2 * i + 1]) i = 2 * i + 1;
            else if (m[2 * i]) i = 2 * i;
            else break;
        }
        if (i >= n) return static_cast<int>(i - n);
        correct(m, i);  // all of its leaves are 0 after all
    }
}

}  // namespace brt::heap::max_tree
