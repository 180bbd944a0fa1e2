// The free-block index of an arena: see free_index.h.
#include "heap/free_index.h"
#include "heap/max_tree.h"

namespace brt::heap::index {

namespace {

// Block positions per bucket, and so bits of the bitmap per bucket.
constexpr unsigned per_bucket = 1u << (bucket_shift - 3);
static_assert(per_bucket == 16 || per_bucket == 32);
constexpr DWORD bucket_mask = per_bucket == 32 ? 0xFFFFFFFFu : (DWORD(1) << per_bucket) - 1;
// The bitmap follows the tree.
DWORD *starts_of(header *h) { return h->tree + h->shape.start[h->shape.levels - 1] + max_tree::fan; }

DWORD offset_of(arena *a, const block *b) {
    return static_cast<DWORD>(reinterpret_cast<const char *>(b) - reinterpret_cast<const char *>(a));
}
// A block's position number (offsets are 4 past a multiple of 8).
DWORD position_of(arena *a, const block *b) { return offset_of(a, b) >> 3; }
block *block_at(arena *a, DWORD position) {
    return reinterpret_cast<block *>(reinterpret_cast<char *>(a) + (position << 3) + 4);
}

// Bucket k's bits: bit j stands for position k * per_bucket + j.
DWORD bucket_bits(header *h, DWORD k) {
    if (per_bucket == 32) return starts_of(h)[k];
    return (starts_of(h)[k * per_bucket / 32] >> (k * per_bucket % 32)) & bucket_mask;
}
void set_bit(header *h, DWORD p) { starts_of(h)[p / 32] |= DWORD(1) << (p % 32); }
void clear_bit(header *h, DWORD p) { starts_of(h)[p / 32] &= ~(DWORD(1) << (p % 32)); }

// The lowest and highest set bit of a non-zero word.
unsigned lowest(DWORD x) { return static_cast<unsigned>(__builtin_ctz(x)); }
unsigned highest(DWORD x) { return 31u - static_cast<unsigned>(__builtin_clz(x)); }

DWORD leaf(header *h, DWORD k) { return max_tree::leaf(h->tree, h->shape, k); }
void set_leaf(header *h, DWORD k, DWORD value) {
    if (max_tree::set(h->tree, h->shape, k, value)) h->top = max_tree::root(h->tree, h->shape);
}

// The largest free block starting in bucket k, from its blocks (the
// arena's tail left out).
DWORD recount(arena *a, header *h, DWORD k) {
    DWORD best = 0;
    for (DWORD bits = bucket_bits(h, k); bits; bits &= bits - 1) {
        block *b = block_at(a, k * per_bucket + lowest(bits));
        if (b != h->tail && b->size > best) best = b->size;
    }
    return best;
}

bool ends_arena(arena *a, const block *b) {
    return reinterpret_cast<const char *>(b) + b->size == reinterpret_cast<const char *>(a) + a->length;
}

DWORD bucket_count(DWORD length) { return (length >> bucket_shift) + 1; }

}  // namespace

header *by_granule[65536];

namespace {

// Records come from the operating system in chunks that stay.
header *spare;

void map_granules(header *h, header *value) {
    for (unsigned g = granule(h->owner); g <= h->last_granule; ++g) by_granule[g] = value;
}

}  // namespace

DWORD bytes_for(DWORD length) {
    max_tree::shape shape;
    DWORD buckets = bucket_count(length);
    DWORD entries = max_tree::layout(shape, buckets);
    DWORD words = (buckets * per_bucket + 31) / 32;
    return 4 * (entries + words);
}

bool init(arena *a) {
    if (!spare) {
        constexpr DWORD chunk = 65536;
        auto *mem = static_cast<header *>(VirtualAlloc(nullptr, chunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (!mem) return false;
        for (DWORD i = 0; i < chunk / sizeof(header); ++i) {
            mem[i].owner = reinterpret_cast<arena *>(spare);
            spare = &mem[i];
        }
    }
    header *h = spare;
    spare = reinterpret_cast<header *>(h->owner);
    *h = header{};
    h->owner = a;
    // The region after the end marker starts on a page.
    h->tree = reinterpret_cast<DWORD *>(reinterpret_cast<char *>(a) + a->length + 4);
    max_tree::layout(h->shape, bucket_count(a->length));
    h->last_granule = granule(reinterpret_cast<char *>(a) + a->length);
    map_granules(h, h);
    return true;
}

void map(arena *a, bool present) { head(a)->present = present; }

void finish(arena *a) {
    header *h = head(a);
    map_granules(h, nullptr);
    h->owner = reinterpret_cast<arena *>(spare);
    spare = h;
}

block *first_fit(arena *a, DWORD r) {
    // The first few blocks of the list answer most requests, and in
    // address order the first that fits is the answer.
    block *s = a->sentinel();
    block *b = a->sentinel_next;
    for (int n = 0; n < 2 && b != s; ++n, b = b->next)
        if (b->size >= r) return b;
    header *h = head(a);
    int k = max_tree::first_at_least(h->tree, h->shape, r);
    if (k < 0) {
        h->top = max_tree::root(h->tree, h->shape);  // corrected by the search
        return h->tail_size >= r ? h->tail : nullptr;
    }
    for (DWORD bits = bucket_bits(h, static_cast<DWORD>(k)); bits; bits &= bits - 1) {
        b = block_at(a, static_cast<DWORD>(k) * per_bucket + lowest(bits));
        if (b->size >= r) return b;
    }
    return nullptr;  // not reached: leaves are exact
}

block *free_before(arena *a, const block *b) {
    header *h = head(a);
    DWORD p = position_of(a, b), k = p / per_bucket;
    DWORD below = bucket_bits(h, k) & ((DWORD(1) << (p % per_bucket)) - 1);
    if (below) return block_at(a, k * per_bucket + highest(below));
    int j = max_tree::last_nonzero_before(h->tree, h->shape, k);
    if (j < 0) return nullptr;
    DWORD bits = bucket_bits(h, static_cast<DWORD>(j));
    return block_at(a, static_cast<DWORD>(j) * per_bucket + highest(bits));
}

void add(arena *a, block *b) {
    header *h = head(a);
    DWORD p = position_of(a, b), k = p / per_bucket;
    set_bit(h, p);
    if (ends_arena(a, b)) {
        // It may have been in the tree before it grew to the end.
        h->tail = b;
        h->tail_size = b->size;
        set_leaf(h, k, recount(a, h, k));
    } else if (b->size > leaf(h, k)) {
        set_leaf(h, k, b->size);
    }
}

void remove(arena *a, block *b) {
    header *h = head(a);
    DWORD p = position_of(a, b), k = p / per_bucket;
    clear_bit(h, p);
    if (b == h->tail) {
        h->tail = nullptr;
        h->tail_size = 0;
        return;
    }
    // Only the bucket's largest block leaving changes its leaf.
    if (b->size == leaf(h, k)) set_leaf(h, k, recount(a, h, k));
}

void replace(arena *a, const block *old, DWORD old_size, block *neu) {
    header *h = head(a);
    DWORD p = position_of(a, old), k = p / per_bucket;
    DWORD q = position_of(a, neu), n = q / per_bucket;
    clear_bit(h, p);
    set_bit(h, q);
    // The tail's successor ends the arena as well.
    if (old == h->tail) {
        h->tail = neu;
        h->tail_size = neu->size;
        return;
    }
    DWORD top = leaf(h, k);
    if (k == n) {
        if (neu->size >= top) set_leaf(h, k, neu->size);
        else if (old_size == top) set_leaf(h, k, recount(a, h, k));
        return;
    }
    if (old_size == top) set_leaf(h, k, recount(a, h, k));
    if (neu->size > leaf(h, n)) set_leaf(h, n, neu->size);
}

}  // namespace brt::heap::index
