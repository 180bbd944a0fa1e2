// The per-thread caches of small freed blocks: see thread_cache.h.
#include "heap/thread_cache.h"
#include "heap/heap_lock.h"
#include "core/teb.h"
#include <stdint.h>
#include "heap/arena_directory.h"

namespace brt::heap::thread_cache {

DWORD slot = TLS_OUT_OF_INDEXES;

namespace {

// Block sizes 16, 24, ... largest_cached: one list per size.
constexpr unsigned classes = largest_cached / 8 - 1;
constexpr unsigned per_class = 32;

unsigned class_of(DWORD size) { return (size >> 3) - 2; }

// Records start on cache lines of their own, so that threads working on
// their own caches do not share lines.
struct alignas(64) cache {
    volatile long busy;
    cache *prev, *next;  // every cache in use, under the heap lock
    block *head[classes];  // linked through the blocks' prev words
    unsigned char count[classes];
};

// Blocks that one thread frees and another allocates (a producer and a
// consumer) pass through the depot in batches, without the heap lock: a
// thread whose class is full hands half of it over, one whose class is
// empty takes a batch. A batch is a chain through the blocks' prev
// words; batches are chained through their first blocks' next words.
constexpr unsigned batch = per_class / 2;
constexpr unsigned depot_batches = 16;  // per class; beyond, the heap
// Each class has its own lock, on a line of its own.
struct alignas(64) depot_class {
    volatile long busy;
    block *batches;
    unsigned count;
};
depot_class depot[classes];

cache *in_use;       // the caches of running threads
cache *spare;        // records of ended threads, for the next ones
int inspecting;      // inspections under way: frees go to the heap

void lock(cache *c) {
    while (__atomic_exchange_n(&c->busy, 1, __ATOMIC_ACQUIRE)) {
        // Only a drain holds it for more than a few instructions.
        for (int spins = 0; c->busy; ++spins) {
            if (spins < 1000) __asm__ volatile("rep; nop");
            else Sleep(0);
        }
    }
}
void unlock(cache *c) { __atomic_store_n(&c->busy, 0, __ATOMIC_RELEASE); }

void lock_depot(depot_class &d) {
    while (__atomic_exchange_n(&d.busy, 1, __ATOMIC_ACQUIRE)) {
        for (int spins = 0; d.busy; ++spins) {
            if (spins < 1000) __asm__ volatile("rep; nop");
            else Sleep(0);
        }
    }
}
void unlock_depot(depot_class &d) { __atomic_store_n(&d.busy, 0, __ATOMIC_RELEASE); }

// Hands the first `batch` blocks of c's full class k to the depot (c's
// lock held); false when the depot has no room.
bool hand_over(cache *c, unsigned k) {
    block *first = c->head[k], *last = first;
    for (unsigned n = 1; n < batch; ++n) last = last->prev;
    depot_class &d = depot[k];
    lock_depot(d);
    bool room = d.count < depot_batches;
    if (room) {
        c->head[k] = last->prev;
        c->count[k] -= batch;
        last->prev = nullptr;
        first->next = d.batches;
        d.batches = first;
        ++d.count;
    }
    unlock_depot(d);
    return room;
}

// Gives c's empty class k a batch from the depot (c's lock held).
bool take_over(cache *c, unsigned k) {
    depot_class &d = depot[k];
    if (!d.batches) return false;  // a glance without the lock
    lock_depot(d);
    block *first = d.batches;
    if (first) {
        d.batches = first->next;
        --d.count;
    }
    unlock_depot(d);
    if (!first) return false;
    c->head[k] = first;
    c->count[k] = batch;
    return true;
}

cache *mine() {
    return enabled ? static_cast<cache *>(teb::tls_value(slot)) : nullptr;
}

void set_mine(cache *c) {
    DWORD saved = GetLastError();
    TlsSetValue(slot, c);
    SetLastError(saved);
}

// Records come from the operating system, in chunks that stay: they never
// show in the heap, and an ended thread's record serves the next thread.
cache *new_record() {
    if (!spare) {
        constexpr DWORD chunk = 65536;
        auto *mem = static_cast<cache *>(VirtualAlloc(nullptr, chunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (!mem) return nullptr;
        for (DWORD i = 0; i < chunk / sizeof(cache); ++i) {
            mem[i].next = spare;
            spare = &mem[i];
        }
    }
    cache *c = spare;
    spare = c->next;
    *c = cache{};
    return c;
}

void forget(cache *c) {
    if (c->prev) c->prev->next = c->next; else in_use = c->next;
    if (c->next) c->next->prev = c->prev;
    c->next = spare;
    spare = c;
}

// Frees one cached block into its arena (the heap lock held).
void give_back(block *b) {
    b->size &= ~DWORD(2);
    if (arena *a = arena_of(b)) {
        free_in_arena(a, b);
        state.free_cache = a;
    }
}

// Empties c (its lock and the heap lock held); the number of blocks moved.
unsigned drain(cache *c) {
    unsigned moved = 0;
    for (unsigned k = 0; k < classes; ++k) {
        for (block *b = c->head[k], *next; b; b = next) {
            next = b->prev;
            give_back(b);
            ++moved;
        }
        c->head[k] = nullptr;
        c->count[k] = 0;
    }
    return moved;
}

}  // namespace

// Set once, at the library's start.
bool enabled;

void configure() {
    char value[4];
    DWORD n = GetEnvironmentVariableA("BRIMRT_HEAP_CACHES", value, sizeof value);
    if (n == 1 && value[0] == '0') return;
    slot = TlsAlloc();
    enabled = slot != TLS_OUT_OF_INDEXES;
}

void join() {
    cache *c = new_record();
    if (!c) return;  // the thread goes on without a cache
    c->next = in_use;
    if (in_use) in_use->prev = c;
    in_use = c;
    set_mine(c);
}

void thread_ending() {
    heap_guard hold;
    cache *c = mine();
    if (!c) return;  // it never used the heap
    lock(c);
    if (drain(c)) state.checked = false;
    unlock(c);
    forget(c);
    set_mine(nullptr);
}

void *take(DWORD r) {
    cache *c = mine();
    if (!c) return nullptr;
    unsigned k = class_of(r);
    lock(c);
    block *b = c->head[k];
    if (!b && take_over(c, k)) b = c->head[k];
    if (b) {
        c->head[k] = b->prev;
        --c->count[k];
        b->size &= ~DWORD(2);
    }
    unlock(c);
    return b ? b->user() : nullptr;
}

bool put(void *p) {
    cache *c = mine();
    if (!c) return false;
    auto *at = static_cast<const char *>(p);
    lock(c);
    // While an inspection runs, the heap takes the block.
    // put reads a pointer's size word only when the pointer lies in an
    // arena's block area. An arena leaves the directory's map before it
    // goes back to the system, and every cache's lock is passed in
    // between (arena_leaving), so no put still looks at it.
    arena *a = directory::find(at);
    if (!a || at <= reinterpret_cast<const char *>(a) + header_size || inspecting) {
        unlock(c);
        return false;
    }
    block *b = block::of(p);
    DWORD size = b->size;
    if ((size & 3) != 1) {  // free already, or cached: a second free
        unlock(c);
        return true;
    }
    DWORD bytes = size & ~DWORD(7);
    unsigned k = class_of(bytes);
    if (bytes < min_block || bytes > largest_cached || (c->count[k] >= per_class && !hand_over(c, k))) {
        unlock(c);
        return false;
    }
    b->size = size | 2;
    b->prev = c->head[k];
    c->head[k] = b;
    ++c->count[k];
    unlock(c);
    return true;
}

void note_free(arena *a, DWORD size) {
    cache *c = mine();
    if (!c || inspecting) return;
    lock(c);
    if (size <= largest_cached) {
        unsigned k = class_of(size);
        // A full class means this thread frees more than it allocates
        // (blocks made elsewhere): half of them go back in one go.
        if (c->count[k] >= per_class) {
            while (c->count[k] > per_class / 2) {
                block *b = c->head[k];
                c->head[k] = b->prev;
                --c->count[k];
                give_back(b);
            }
            state.checked = false;
        }
    }
    unlock(c);
}

void arena_leaving() {
    for (cache *c = in_use; c; c = c->next) {
        lock(c);  // a put that saw the arena is done with it
        unlock(c);
    }
}

bool drain_all() {
    if (!enabled) return false;  // nothing was ever kept
    unsigned moved = 0;
    for (cache *c = in_use; c; c = c->next) {
        lock(c);
        moved += drain(c);
        unlock(c);
    }
    // After the caches: a block handed over meanwhile is here by now.
    for (depot_class &d : depot) {
        lock_depot(d);
        for (block *first = d.batches, *next_batch; first; first = next_batch) {
            next_batch = first->next;
            for (block *b = first, *next; b; b = next) {
                next = b->prev;
                give_back(b);
                ++moved;
            }
        }
        d.batches = nullptr;
        d.count = 0;
        unlock_depot(d);
    }
    if (moved) state.checked = false;
    return moved != 0;
}

inspection::inspection() {
    ++inspecting;
    drain_all();
}

inspection::~inspection() { --inspecting; }

}  // namespace brt::heap::thread_cache
