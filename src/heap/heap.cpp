// malloc, free and their family: first fit in address order over the
// whole heap. The arena directory finds the first arena with a large
// enough free block and the arena holding a freed pointer; inside an
// arena, the free-block index finds the first fit and a freed block's
// place in the address-ordered free list. Both are O(log n). Freed blocks
// merge with both neighbours at once.
#include <malloc.h>
#include <string.h>
#include "core/errors.h"
#include "core/handle_locks.h"
#include "heap/heap_lock.h"
#include "heap/arena.h"
#include "heap/arena_directory.h"
#include "heap/free_index.h"
#include "heap/heap.h"
#include "heap/thread_cache.h"

extern "C" {
unsigned int _amblksiz = 16;
unsigned int _curbrk;
}

namespace brt::heap {

heap_state state = {nullptr, nullptr, 0, nullptr, 1, false};
lock_word heap_lock;

void wait_for_heap_lock() {
    for (unsigned tries = 0;; ++tries) {
        // At process detach the system has ended every other thread: one
        // that held the lock is gone, so the lock is taken over.
        if (locks::process_ending) return;
        if (!heap_lock.taken && !__atomic_exchange_n(&heap_lock.taken, 1, __ATOMIC_ACQUIRE)) return;
        // As long as a critical section's spin, then give the holder the
        // processor: it may have been preempted.
        if (tries < 1000) __asm__ volatile("rep; nop");
        else Sleep(tries < 1100 ? 0 : 1);
    }
}

namespace {

void unlink(block *b) {
    b->prev->next = b->next;
    b->next->prev = b->prev;
}

void link_before(block *b, block *succ) {
    b->next = succ;
    b->prev = succ->prev;
    succ->prev->next = b;
    succ->prev = b;
}

// Cuts the first `head` bytes off the free block `old`: the rest stays a
// free block in old's list position and is returned. The rest may overlap
// old's links (head may be 8), so they are read first.
block *cut_free(block *old, DWORD head) {
    block *prev = old->prev, *next = old->next;
    DWORD size = old->size;
    auto *rest = reinterpret_cast<block *>(reinterpret_cast<char *>(old) + head);
    rest->size = size - head;
    rest->prev = prev;
    rest->next = next;
    prev->next = rest;
    next->prev = rest;
    return rest;
}

// The arena's hints after any change: the index gives an upper bound of
// its largest free block (below r after a search for r failed). The rover
// stays the sentinel, so every free block lies before it and the bound of
// the largest before it is the bound of all.
void settle_hints(arena *a) {
    DWORD top = index::largest(a);
    if (top == a->largest_free) return;  // the directory has it already
    a->rover = a->sentinel();
    a->largest_free = a->largest_before_rover = top;
    directory::update(a, top);
}

}  // namespace

void *allocate_in(arena *a, DWORD r) {
    if (r > a->largest_free) return nullptr;
    block *b = index::first_fit(a, r);
    if (!b) {
        settle_hints(a);
        return nullptr;
    }
    ++a->allocated_count;
    if (b->size >= r + min_block) {
        DWORD whole = b->size;
        index::replace(a, b, whole, cut_free(b, r));
        b->size = r;
    } else {
        index::remove(a, b);
        unlink(b);
        --a->free_count;
    }
    settle_hints(a);
    b->size |= 1;
    return b->user();
}

namespace {

bool grow(size_t n) {
    if (!state.growth_enabled || _curbrk == static_cast<unsigned>(-2)) return false;
    DWORD m = (static_cast<DWORD>(n) + 7) & ~DWORD(7);
    if (m == 0 || m < n) return false;
    DWORD t = m + 60;
    if (t < m) return false;
    if (t < _amblksiz) t = _amblksiz & ~1u;
    DWORD rounded = (t + 4095) & ~DWORD(4095);
    if (rounded < t) return false;
    t = rounded;
    // The free-block index follows the end marker in the same region.
    DWORD with_index = t + index::bytes_for(t - 4);
    if (with_index < t) return false;
    auto *a = static_cast<arena *>(
        VirtualAlloc(nullptr, with_index, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (!a) return false;

    a->length = t - 4;
    arena *after = state.first, *before = nullptr;
    while (after && after < a) {
        before = after;
        after = after->next;
    }
    if (!index::init(a)) {
        VirtualFree(a, 0, MEM_RELEASE);
        return false;
    }
    if (!directory::insert(a)) {
        index::finish(a);
        VirtualFree(a, 0, MEM_RELEASE);
        return false;
    }
    index::map(a, true);
    a->prev = before;
    a->next = after;
    if (before) before->next = a; else state.first = a;
    if (after) after->prev = a;

    block *s = a->sentinel();
    a->rover = s;
    a->largest_before_rover = 0;
    a->free_count = 0;
    a->sentinel_size = 0;
    a->sentinel_prev = a->sentinel_next = s;
    block *whole = a->first_block();
    whole->size = (t - 48) | 1;
    *reinterpret_cast<DWORD *>(reinterpret_cast<char *>(a) + a->length) = end_marker;
    a->largest_free = 0;
    a->allocated_count = 1;
    release(whole->user());
    return true;
}

// free of p once its arena is known.
void release_in(arena *a, void *p) {
    free_in_arena(a, block::of(p));
    state.free_cache = a;
    state.checked = false;
}

}  // namespace

arena *arena_of(void *p) { return directory::find(p); }

void free_in_arena(arena *a, block *b) {
    if (b->is_free()) return;
    b->size &= ~DWORD(1);
    --a->allocated_count;
    block *s = b->following();
    block *pred;
    if (s->is_free()) {
        pred = s->prev;
        if (pred != a->sentinel() && pred->following() == b) {
            // Both neighbours are free: the one before takes b and s.
            index::remove(a, s);
            pred->size += b->size + s->size;
            unlink(s);
            --a->free_count;
            index::add(a, pred);
        } else {
            // b takes the list place of the free block after it.
            DWORD s_size = s->size;
            b->size += s_size;
            b->prev = s->prev;
            b->next = s->next;
            b->prev->next = b;
            b->next->prev = b;
            index::replace(a, s, s_size, b);
        }
    } else {
        block *before = index::free_before(a, b);
        if (before && before->following() == b) {
            before->size += b->size;
            index::add(a, before);
        } else {
            link_before(b, before ? before->next : a->sentinel_next);
            ++a->free_count;
            index::add(a, b);
        }
    }
    settle_hints(a);
}

void release_free_arenas() {
    heap_guard hold;
    for (arena *a = state.first, *next; a; a = next) {
        next = a->next;
        block *last = a->sentinel_prev;
        if (last == a->sentinel() || last->size != a->length - header_size) continue;
        arena *prev = a->prev;
        directory::erase(a);
        index::map(a, false);
        thread_cache::arena_leaving();
        if (!VirtualFree(a, 0, MEM_RELEASE)) {
            directory::insert(a);
            index::map(a, true);
            continue;
        }
        index::finish(a);
        state.checked = false;  // the heap changed
        if (prev) prev->next = next; else state.first = next;
        if (next) next->prev = prev;
        if (state.rover == a) state.rover = state.first;
        if (state.free_cache == a) state.free_cache = nullptr;
    }
}

void *allocate(size_t n) {
    if (n == 0 || n > 4294967252u) return nullptr;
    DWORD r = request_size(n);
    // Small blocks come from the thread's cache while it has one.
    if (r <= thread_cache::largest_cached && thread_cache::enabled)
        if (void *p = thread_cache::take(r)) return p;
    heap_guard hold;
    thread_cache::join_if_new();
    bool grown = false, drained = false;
    for (;;) {
        // The heap rover is kept at the first arena with nothing before
        // it, so its hint is always 0.
        state.rover = state.first;
        state.largest_before_rover = 0;
        // An arena whose bound was too high gets a bound below r from
        // the failed search, so the next one is looked at.
        while (arena *a = directory::first_fit(r)) {
            if (void *p = allocate_in(a, r)) {
                state.checked = false;
                return p;
            }
        }
        // The caches may hold the blocks that would do.
        if (!drained) {
            drained = true;
            if (thread_cache::drain_all()) continue;
        }
        if (!grown) {
            release_free_arenas();
            if (grow(n)) {
                grown = true;
                continue;
            }
        }
        if (!__nmemneed(n)) {
            state.checked = false;
            return nullptr;
        }
        grown = drained = false;
    }
}

void release(void *p) {
    if (!p) return;
    if (thread_cache::enabled && thread_cache::put(p)) return;
    heap_guard hold;
    thread_cache::join_if_new();
    arena *a = arena_of(p);
    if (!a) return;
    DWORD size = block::of(p)->size;
    if (size & 2) return;  // in a cache: freed already
    release_in(a, p);
    if ((size & 1) && thread_cache::enabled) thread_cache::note_free(a, size & ~DWORD(1));
}

void *allocate_zeroed(size_t count, size_t size) {
    unsigned long long total = static_cast<unsigned long long>(count) * size;
    if (total > 0xFFFFFFFFu) return nullptr;
    void *p = allocate(static_cast<size_t>(total));
    if (p) memset(p, 0, static_cast<size_t>(total));
    return p;
}

void *expand(void *p, size_t n) {
    heap_guard hold;
    arena *a = arena_of(p);
    if (!a) return nullptr;
    block *b = block::of(p);
    DWORD r = request_size(n);
    DWORD c = b->bytes();
    if (r <= c) {
        if (c - r < min_block) return p;
        b->size = r | 1;
        block *rest = b->following();
        rest->size = (c - r) | 1;
        ++a->allocated_count;
        release_in(a, rest->user());
        return p;
    }
    DWORD need = r - c;
    bool absorbed = false, drained = false;
    for (;;) {
        block *x = b->following();
        if (x->size != end_marker && (x->size & 2) && !drained) {
            thread_cache::drain_all();  // a cached neighbour is free space
            drained = true;
            continue;
        }
        if (x->size == end_marker || !x->is_free()) {
            if (absorbed) state.checked = false;
            return nullptr;
        }
        if (x->size >= need + min_block) {
            DWORD whole = x->size;
            index::replace(a, x, whole, cut_free(x, need));
            b->size += need;
            settle_hints(a);
            state.checked = false;
            return p;
        }
        DWORD got = x->size;
        index::remove(a, x);
        unlink(x);
        --a->free_count;
        b->size += got;
        absorbed = true;
        settle_hints(a);
        if (got >= need) {
            state.checked = false;
            return p;
        }
        need -= got;
    }
}

void *reallocate(void *p, size_t n) {
    if (!p) return allocate(n);
    if (n == 0) {
        release(p);
        return nullptr;
    }
    // Each step takes the heap lock itself; the copy runs outside it.
    size_t old = block::of(p)->bytes() - 4;
    if (expand(p, n)) return p;
    void *q = allocate(n);
    if (q) {
        memcpy(q, p, old < n ? old : n);
        release(p);
        return q;
    }
    expand(p, old);
    return nullptr;
}

}  // namespace brt::heap

using namespace brt::heap;

extern "C" {

void *malloc(size_t n) { return allocate(n); }
void free(void *p) { release(p); }
void *calloc(size_t count, size_t size) { return allocate_zeroed(count, size); }
void *realloc(void *p, size_t n) { return reallocate(p, n); }
void *_expand(void *p, size_t n) { return expand(p, n); }
size_t _msize(void *p) { return block::of(p)->bytes() - 4; }

void _heapgrow(void) { release(allocate(1)); }

int _heapenable(int enable) {
    heap_guard hold;
    int previous = state.growth_enabled;
    state.growth_enabled = enable;
    return previous;
}

size_t __nmemneed(size_t) { return 0; }

void *sbrk(int n) {
    if (n <= 0) {
        brt::set_errno(EINVAL);
        return reinterpret_cast<void *>(-1);
    }
    DWORD size = (static_cast<DWORD>(n) + 4095) & ~DWORD(4095);
    void *p = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    if (!p) {
        brt::set_errno(ENOMEM);
        return reinterpret_cast<void *>(-1);
    }
    return p;
}

}
