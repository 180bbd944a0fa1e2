// The free-block index of an arena: see free_index.h.
#include "heap/free_index.h"

namespace brt::heap::index {

namespace {

header *head(arena *a) {
    return reinterpret_cast<header *>(reinterpret_cast<char *>(a) + a->length + 4);
}
DWORD *largest_of(header *h) { return reinterpret_cast<DWORD *>(h + 1); }
block **first_of(header *h) { return reinterpret_cast<block **>(largest_of(h) + 2 * h->leaves); }

DWORD bucket_of(arena *a, const block *b) {
    return static_cast<DWORD>(reinterpret_cast<const char *>(b) - reinterpret_cast<const char *>(a)) >>
           bucket_shift;
}

// Sets leaf k and brings its ancestors up to date, stopping where a node
// no longer changes.
void set_leaf(header *h, DWORD k, DWORD value) {
    DWORD *m = largest_of(h);
    DWORD i = h->leaves + k;
    if (m[i] == value) return;
    m[i] = value;
    for (i >>= 1; i; i >>= 1) {
        DWORD l = m[2 * i], r = m[2 * i + 1];
        DWORD v = l > r ? l : r;
        if (m[i] == v) break;
        m[i] = v;
    }
}

}  // namespace

DWORD bytes_for(DWORD length) {
    DWORD buckets = (length >> bucket_shift) + 1, leaves = 1;
    while (leaves < buckets) leaves <<= 1;
    return (sizeof(header) + 8 * leaves + 4 * buckets + 7) & ~DWORD(7);
}

void init(arena *a) {
    header *h = head(a);
    h->buckets = (a->length >> bucket_shift) + 1;
    h->leaves = 1;
    while (h->leaves < h->buckets) h->leaves <<= 1;
}

DWORD largest(arena *a) { return largest_of(head(a))[1]; }
DWORD &slot(arena *a) { return head(a)->slot; }

block *first_fit(arena *a, DWORD r) {
    header *h = head(a);
    DWORD *m = largest_of(h);
    if (m[1] < r) return nullptr;
    DWORD i = 1;
    while (i < h->leaves) i = m[2 * i] >= r ? 2 * i : 2 * i + 1;
    for (block *b = first_of(h)[i - h->leaves];; b = b->next)
        if (b->size >= r) return b;
}

block *free_before(arena *a, const block *b) {
    header *h = head(a);
    block **first = first_of(h);
    block *s = a->sentinel();
    DWORD k = bucket_of(a, b);
    block *last = nullptr;
    for (block *x = first[k]; x && x != s && x < b; x = x->next) last = x;
    if (last) return last;
    // The nearest bucket before k that holds a free block, found in the
    // tree: climb until a left sibling holds one, then descend to its
    // rightmost such leaf.
    DWORD *m = largest_of(h);
    DWORD i = h->leaves + k;
    for (;;) {
        if (i == 1) return nullptr;
        if ((i & 1) && m[i - 1]) {
            --i;
            break;
        }
        i >>= 1;
    }
    while (i < h->leaves) i = m[2 * i + 1] ? 2 * i + 1 : 2 * i;
    DWORD j = i - h->leaves;
    block *x = first[j];
    while (x->next != s && bucket_of(a, x->next) == j) x = x->next;
    return x;
}

void add(arena *a, block *b) {
    header *h = head(a);
    DWORD k = bucket_of(a, b);
    block *&f = first_of(h)[k];
    if (!f || b < f) f = b;
    DWORD leaf = largest_of(h)[h->leaves + k];
    if (b->size > leaf) set_leaf(h, k, b->size);
}

void remove(arena *a, block *b) {
    header *h = head(a);
    DWORD k = bucket_of(a, b);
    block *&f = first_of(h)[k];
    if (f == b) {
        block *n = b->next;
        f = n != a->sentinel() && bucket_of(a, n) == k ? n : nullptr;
    }
    // Recount without b: it is still linked, so skip it.
    block *s = a->sentinel();
    DWORD best = 0;
    for (block *x = f; x && x != s && bucket_of(a, x) == k; x = x->next)
        if (x != b && x->size > best) best = x->size;
    set_leaf(h, k, best);
}

void replace(arena *a, const block *old, block *neu) {
    header *h = head(a);
    block **first = first_of(h);
    DWORD k = bucket_of(a, old), n = bucket_of(a, neu);
    block *s = a->sentinel();
    if (first[k] == old) {
        // The first free block of old's bucket now: neu, or (when neu lies
        // in an earlier bucket) the block after it.
        block *after = neu->next;
        first[k] = k == n ? neu : after != s && bucket_of(a, after) == k ? after : nullptr;
    }
    DWORD best = 0;
    for (block *x = first[k]; x && x != s && bucket_of(a, x) == k; x = x->next)
        if (x->size > best) best = x->size;
    set_leaf(h, k, best);
    if (k != n) add(a, neu);
}

}  // namespace brt::heap::index
