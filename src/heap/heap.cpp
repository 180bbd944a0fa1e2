// malloc, free and their family: first fit from a roving pointer, with
// "largest free size before the rover" hints at two levels (across arenas
// and inside one), and immediate merging of freed blocks with both
// neighbours.
#include <malloc.h>
#include <string.h>
#include "core/errors.h"
#include "core/locks.h"
#include "heap/arena.h"
#include "heap/heap.h"

extern "C" {
unsigned int _amblksiz = 16;
unsigned int _curbrk;
}

namespace brt::heap {

heap_state state = {nullptr, nullptr, 0, nullptr, 1, false};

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

// Is b before the rover? A sentinel rover stands after every block.
bool before_rover(arena *a, block *b) { return a->rover == a->sentinel() || b < a->rover; }

void *allocate_in(arena *a, DWORD r) {
    if (r > a->largest_free) return nullptr;
    block *s = a->sentinel();
    block *b;
    DWORD seen;
    if (r > a->largest_before_rover) {
        b = a->rover == s ? s->next : a->rover;
        seen = a->largest_before_rover;
    } else {
        b = s->next;
        seen = 0;
    }
    for (;; b = b->next) {
        if (b == s) {
            a->largest_free = seen;
            return nullptr;
        }
        if (b->size >= r) break;
        if (b->size > seen) seen = b->size;
    }
    a->largest_before_rover = seen;
    ++a->allocated_count;
    if (b->size >= r + min_block) {
        a->rover = cut_free(b, r);
        b->size = r;
    } else {
        unlink(b);
        --a->free_count;
        a->rover = b->prev;
    }
    b->size |= 1;
    return b->user();
}

// Where b goes in the address-ordered free list: the free block it goes
// before (the sentinel when it goes last).
block *place_of(arena *a, block *b) {
    block *s = a->sentinel();
    block *first = s->next, *last = s->prev;
    if (first == s || b < first) return first;
    if (b > last) return s;
    block *rover = a->rover;
    if (rover != s) {
        if (b < rover) {
            if (b > rover->prev) return rover;
        } else if (rover->next == s || b < rover->next) {
            return rover->next;
        }
    }
    // Walk either the physical blocks after b or the free list, whichever
    // the ratio of allocated to free blocks says is shorter.
    DWORD q = a->allocated_count / (a->free_count + 1);
    if (q < a->free_count) {
        bool unlimited = a->allocated_count <= 2 * a->free_count;
        DWORD limit = 2 * q;
        block *x = b->following();
        for (DWORD walked = 0; x->size != end_marker && (unlimited || walked < limit); ++walked) {
            if (x->is_free()) return x;
            x = x->following();
        }
    }
    block *x = before_rover(a, b) || rover == s ? first : rover;
    while (x != s && x < b) x = x->next;
    return x;
}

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
    auto *a = static_cast<arena *>(VirtualAlloc(nullptr, t, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    if (!a) return false;

    a->length = t - 4;
    arena *after = state.first, *before = nullptr;
    while (after && after < a) {
        before = after;
        after = after->next;
    }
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
    if (a < state.rover && a->largest_free > state.largest_before_rover)
        state.largest_before_rover = a->largest_free;
    state.checked = false;
}

}  // namespace

arena *arena_of(void *p) {
    auto try_near = [p](arena *a) -> arena * {
        if (!a) return nullptr;
        if (a->contains(p)) return a;
        if (a->prev && a->prev->contains(p)) return a->prev;
        if (a->next && a->next->contains(p)) return a->next;
        return nullptr;
    };
    if (arena *a = try_near(state.free_cache)) return a;
    if (arena *a = try_near(state.rover)) return a;
    for (arena *a = state.first; a; a = a->next)
        if (a->contains(p)) return a;
    return nullptr;
}

void free_in_arena(arena *a, block *b) {
    if (b->is_free()) return;
    b->size &= ~DWORD(1);
    block *s = b->following();
    block *succ;
    if (s->is_free()) {
        b->size += s->size;
        if (a->rover == s) a->rover = b;
        succ = s->next;
        unlink(s);
        --a->free_count;
    } else {
        succ = place_of(a, b);
    }
    block *pred = succ->prev;
    if (pred != a->sentinel() && pred->following() == b) {
        pred->size += b->size;
        if (a->rover == b) a->rover = pred;
        b = pred;
    } else {
        link_before(b, succ);
        ++a->free_count;
    }
    --a->allocated_count;
    if (before_rover(a, b) && b->size > a->largest_before_rover) a->largest_before_rover = b->size;
    if (b->size > a->largest_free) a->largest_free = b->size;
}

void release_free_arenas() {
    locks::heap_guard hold;
    for (arena *a = state.first, *next; a; a = next) {
        next = a->next;
        block *last = a->sentinel_prev;
        if (last == a->sentinel() || last->size != a->length - header_size) continue;
        arena *prev = a->prev;
        if (!VirtualFree(a, 0, MEM_RELEASE)) continue;
        state.checked = false;  // the heap changed
        if (prev) prev->next = next; else state.first = next;
        if (next) next->prev = prev;
        if (state.rover == a) {
            if (next) {
                state.rover = next;
            } else {
                state.rover = state.first;
                state.largest_before_rover = 0;
            }
        }
        if (state.free_cache == a) state.free_cache = nullptr;
    }
}

void *allocate(size_t n) {
    if (n == 0 || n > 4294967252u) return nullptr;
    DWORD r = request_size(n);
    locks::heap_guard hold;
    bool grown = false;
    for (;;) {
        arena *a;
        if (r > state.largest_before_rover && state.rover) {
            a = state.rover;
        } else {
            state.largest_before_rover = 0;
            a = state.first;
        }
        for (; a; a = a->next) {
            state.rover = a;
            if (a->largest_free >= n) {
                if (void *p = allocate_in(a, r)) {
                    state.checked = false;
                    return p;
                }
            }
            if (a->largest_free > state.largest_before_rover)
                state.largest_before_rover = a->largest_free;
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
        grown = false;
    }
}

void release(void *p) {
    if (!p) return;
    locks::heap_guard hold;
    if (arena *a = arena_of(p)) release_in(a, p);
}

void *allocate_zeroed(size_t count, size_t size) {
    unsigned long long total = static_cast<unsigned long long>(count) * size;
    if (total > 0xFFFFFFFFu) return nullptr;
    void *p = allocate(static_cast<size_t>(total));
    if (p) memset(p, 0, static_cast<size_t>(total));
    return p;
}

void *expand(void *p, size_t n) {
    locks::heap_guard hold;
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
    bool absorbed = false;
    for (;;) {
        block *x = b->following();
        if (x->size == end_marker || !x->is_free()) {
            if (absorbed) state.checked = false;
            return nullptr;
        }
        if (a->rover == x) a->rover = x->prev;
        if (x->size >= need + min_block) {
            cut_free(x, need);
            b->size += need;
            state.checked = false;
            return p;
        }
        DWORD got = x->size;
        unlink(x);
        --a->free_count;
        b->size += got;
        absorbed = true;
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
namespace locks = brt::locks;

extern "C" {

void *malloc(size_t n) { return allocate(n); }
void free(void *p) { release(p); }
void *calloc(size_t count, size_t size) { return allocate_zeroed(count, size); }
void *realloc(void *p, size_t n) { return reallocate(p, n); }
void *_expand(void *p, size_t n) { return expand(p, n); }
size_t _msize(void *p) { return block::of(p)->bytes() - 4; }

void _heapgrow(void) { release(allocate(1)); }

int _heapenable(int enable) {
    locks::heap_guard hold;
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
