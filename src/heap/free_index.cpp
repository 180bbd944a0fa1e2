// The free-block index of an arena: see free_index.h.
#include "heap/free_index.h"
#include "heap/max_tree.h"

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

void set_leaf(header *h, DWORD k, DWORD value) { max_tree::set(largest_of(h), h->leaves, k, value); }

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
    // The first few blocks of the list answer most requests, and in
    // address order the first that fits is the answer.
    block *s = a->sentinel();
    block *b = a->sentinel_next;
    for (int n = 0; n < 2 && b != s; ++n, b = b->next)
        if (b->size >= r) return b;
    header *h = head(a);
    int k = max_tree::first_at_least(largest_of(h), h->leaves, r);
    if (k < 0) return nullptr;
    for (b = first_of(h)[k];; b = b->next)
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
    int j = max_tree::last_nonzero_before(largest_of(h), h->leaves, k);
    if (j < 0) return nullptr;
    block *x = first[j];
    while (x->next != s && bucket_of(a, x->next) == static_cast<DWORD>(j)) x = x->next;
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

// The largest free block starting in bucket k, from its blocks.
DWORD recount(arena *a, header *h, DWORD k, const block *skip) {
    block *s = a->sentinel();
    DWORD best = 0;
    for (block *x = first_of(h)[k]; x && x != s && bucket_of(a, x) == k; x = x->next)
        if (x != skip && x->size > best) best = x->size;
    return best;
}

void remove(arena *a, block *b) {
    header *h = head(a);
    DWORD k = bucket_of(a, b);
    block *&f = first_of(h)[k];
    if (f == b) {
        block *n = b->next;
        f = n != a->sentinel() && bucket_of(a, n) == k ? n : nullptr;
    }
    // Only the bucket's largest block leaving changes its leaf.
    if (b->size == largest_of(h)[h->leaves + k]) set_leaf(h, k, recount(a, h, k, b));
}

void replace(arena *a, const block *old, DWORD old_size, block *neu) {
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
    DWORD leaf = largest_of(h)[h->leaves + k];
    if (k == n) {
        if (neu->size >= leaf) set_leaf(h, k, neu->size);
        else if (old_size == leaf) set_leaf(h, k, recount(a, h, k, nullptr));
        return;
    }
    if (old_size == leaf) set_leaf(h, k, recount(a, h, k, nullptr));
    add(a, neu);
}

}  // namespace brt::heap::index
