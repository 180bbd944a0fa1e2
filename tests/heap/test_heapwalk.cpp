// Heap inspection and maintenance: _heapwalk against a direct reading of
// the arenas, _heapchk on a sound and a damaged heap, _heapset, and
// _heapmin/_heapshrink giving free arenas back.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <iterator>
#include <vector>
#include "brt_api.h"
#include "heap_walk.h"

namespace {

enum { HEAPOK = 0, HEAPEMPTY = 1, HEAPBADNODE = 3, HEAPEND = 4, HEAPBADPTR = 5 };

// Heap entries are far pointers, so a test needs the data segment's selector both to check
// reported entries and to build its own.
unsigned short ds() {
    unsigned short sel;
    __asm__("movw %%ds, %0" : "=r"(sel));
    return sel;
}

// is_free takes _useflag as reported: 1 for a free block, 0 for an allocated one.
struct walked {
    char *entry;
    unsigned size;
    int is_free;
    bool operator==(const walked &o) const { return entry == o.entry && size == o.size && is_free == o.is_free; }
};

// Every block as _heapwalk reports it; the last result goes to *end.
std::vector<walked> walk_with_heapwalk(int *end) {
    std::vector<walked> out;
    // A zeroed info asks for the first block; after that each call continues from the entry the
    // previous one left, so info must not be reset inside the loop.
    brt::_heapinfo info{};
    int r;
    // The limit ends a walk that runs in circles. The result is then still HEAPOK, which fails the
    // caller's test for HEAPEND.
    while ((r = _heapwalk_(&info)) == HEAPOK && out.size() < 100000) {
        EXPECT_EQ(info._pentry._sel, ds());
        out.push_back({static_cast<char *>(info._pentry._off), info._size, info._useflag});
    }
    *end = r;
    if (r == HEAPEND) {
        EXPECT_EQ(info._pentry._off, nullptr);
        EXPECT_EQ(info._pentry._sel, 0);
        EXPECT_EQ(info._size, 0u);
        EXPECT_EQ(info._useflag, 0);
    }
    return out;
}

// Every block read straight from the arena headers and size words.
std::vector<walked> walk_arenas(const void *any) {
    std::vector<walked> out;
    auto *a = const_cast<heap_arena *>(arena_of(any));
    while (a->prev) a = a->prev;
    for (; a; a = a->next) {
        char *base = reinterpret_cast<char *>(a);
        // Blocks begin 44 bytes into the arena and follow each other without gaps up to the end
        // marker at base + length. The sizes are trusted as they are: a size of zero would never
        // end this loop.
        for (char *p = base + 44; p < base + a->length;) {
            // The low bit marks an allocated block: 49 is an allocated block of 48 bytes, 48 a
            // free one. Only that bit is masked off, so blocks kept in a thread's cache, which
            // carry the next bit too, must be given back before this walk.
            unsigned word = *reinterpret_cast<unsigned *>(p);
            out.push_back({p, word & ~1u, !(word & 1)});
            p += word & ~1u;
        }
    }
    return out;
}

const walked *find_entry(const std::vector<walked> &blocks, const void *entry) {
    for (auto &b : blocks)
        if (b.entry == entry) return &b;
    return nullptr;
}

// Returns a reference to the word just before the caller's pointer, so that a test can damage it
// and put it back.
unsigned &size_word(void *p) { return reinterpret_cast<unsigned *>(p)[-1]; }

// Holds a block b that is free, unmerged and between allocated blocks a
// and c; `spare` is a larger block (too large for the thread's cache)
// that a test frees and allocates again to mark the heap changed without
// touching b.
struct free_block_between {
    std::vector<void *> held;
    char *a = nullptr, *b = nullptr, *c = nullptr;
    void *spare = nullptr;
    // A request of 40 bytes takes a block of (40 + 11) & ~7 = 48, so three blocks 48 apart are
    // direct neighbours. Triples that are not adjacent stay held, which keeps the next try from
    // getting the same holes again. After 32 failed tries b is null, so every test checks it
    // first.
    free_block_between() {
        spare = malloc_(2000);
        for (int tries = 0; tries < 32 && !b; ++tries) {
            char *x = static_cast<char *>(malloc_(40)), *y = static_cast<char *>(malloc_(40)),
                 *z = static_cast<char *>(malloc_(40));
            if (y == x + 48 && z == y + 48) {
                // The pattern lets a test see later whether something wrote into the free block.
                memset(y, 0x5C, 40);
                free_(y);
                // The free alone may leave y in the thread's cache, still marked allocated;
                // settling puts it on the arena's free list, where the tests need it.
                settle_heap();
                a = x, b = y, c = z;
                held.push_back(x);
                held.push_back(z);
            } else {
                held.insert(held.end(), {x, y, z});
            }
        }
    }
    ~free_block_between() {
        for (void *p : held) free_(p);
        free_(spare);
    }
    void touch_heap() {
        free_(spare);
        spare = malloc_(2000);
    }
    // A block starts at its size word, 4 bytes before the pointer malloc gave out.
    heap_block *free_b() const { return reinterpret_cast<heap_block *>(b - 4); }
};

TEST(HeapWalkTest, ReportsEveryBlockAsTheArenasHoldThem) {
    std::vector<void *> held;
    std::vector<void *> freed;
    size_t sizes[] = {24, 100, 8, 3000, 16, 500};
    for (size_t i = 0; i < std::size(sizes); ++i) held.push_back(malloc_(sizes[i]));
    // Frees the blocks at index 1 and 4 (100 and 16 bytes) and nulls their slots, so that the
    // checks and the final loop pass over them.
    for (size_t i = 1; i < held.size(); i += 3) freed.push_back(held[i]), free_(held[i]), held[i] = nullptr;

    int end;
    std::vector<walked> blocks = walk_with_heapwalk(&end);
    EXPECT_EQ(end, HEAPEND);
    // The direct reading has to come after the _heapwalk pass, which gives the cached blocks back
    // and so lets both views show them as free.
    EXPECT_EQ(blocks, walk_arenas(blocks.front().entry));
    for (void *p : held) {
        if (!p) continue;
        const walked *w = find_entry(blocks, static_cast<char *>(p) - 4);
        ASSERT_NE(w, nullptr) << "the entry is the size word";
        // The reported size counts the size word, which _msize leaves out.
        EXPECT_EQ(w->size, _msize_(p) + 4);
        EXPECT_EQ(w->is_free, 0);
    }
    for (void *p : freed) {
        // A freed block may have merged with a free neighbour before it.
        char *at = static_cast<char *>(p) - 4;
        bool covered = false;
        for (auto &w : blocks)
            if (w.entry <= at && at < w.entry + w.size) covered = w.is_free == 1;
        EXPECT_TRUE(covered) << "freed block lies in a free block";
    }
    for (void *p : held) free_(p);
}

TEST(HeapWalkTest, NewArenaHoldsTheRequestThenTheFreeRest) {
    const size_t n = 300000;
    char *p = static_cast<char *>(malloc_(n));
    ASSERT_NE(p, nullptr);
    MEMORY_BASIC_INFORMATION m;
    ASSERT_TRUE(VirtualQuery(p, &m, sizeof m));
    char *base = static_cast<char *>(m.AllocationBase);
    ASSERT_EQ(p - 4, base + 44) << "a request no arena can hold gets an arena of its own";
    // With n = 300000 the arena is 303104 bytes and the block 300008. The 44 bytes before the
    // first block and the 4 of the end marker take 48, which leaves a free block of 3048.
    unsigned arena_size = (n + 60 + 4095) & ~4095u, request = (n + 11) & ~7u;

    int end;
    std::vector<walked> blocks = walk_with_heapwalk(&end);
    EXPECT_EQ(end, HEAPEND);
    size_t i = 0;
    while (i < blocks.size() && blocks[i].entry != p - 4) ++i;
    // Both the block and its successor are indexed below, so the search must have stopped before
    // the last entry.
    ASSERT_LT(i + 1, blocks.size());
    EXPECT_EQ(blocks[i], (walked{p - 4, request, 0}));
    EXPECT_EQ(blocks[i + 1], (walked{p - 4 + request, arena_size - 48 - request, 1}));
    if (i + 2 < blocks.size()) EXPECT_GE(blocks[i + 2].entry, base + arena_size) << "next arena";
    free_(p);
}

TEST(HeapWalkTest, RefusesEntriesThatAreNoBlock) {
    free_block_between f;
    ASSERT_NE(f.b, nullptr);
    int local;
    struct { const char *what; void *entry; int result; } cases[] = {
        {"outside every arena", &local, HEAPBADPTR},
        {"the caller's pointer", f.a, HEAPBADPTR},
        {"a block", f.a - 4, HEAPOK},
    };
    for (auto c : cases) {
        brt::_heapinfo info{{c.entry, ds()}, 0, 0};
        EXPECT_EQ(_heapwalk_(&info), c.result) << c.what;
    }
    EXPECT_EQ(_heapwalk_(nullptr), HEAPBADPTR);

    // A size word that stands still, breaks the grid or leaves the arena.
    unsigned saved = size_word(f.a);
    // For a, whose word is 49, these are size 0, size 8 (below the minimum of 16), size 52 (no
    // multiple of 8) and a size far beyond the arena.
    for (unsigned bad : {1u, 9u, saved + 4, 0xFFFFFFF1u}) {
        brt::_heapinfo info{{f.a - 4, ds()}, 0, 0};
        size_word(f.a) = bad;
        int r = _heapwalk_(&info);
        // The word is restored before anything is reported, because later heap calls and the
        // destructor's free of a rely on it.
        size_word(f.a) = saved;
        EXPECT_EQ(r, HEAPBADNODE) << std::hex << bad;
    }
}

TEST(HeapCheckTest, SoundHeapPassesAndEveryKindOfDamageIsFound) {
    free_block_between f;
    ASSERT_NE(f.b, nullptr);
    f.touch_heap();
    EXPECT_EQ(_heapchk_(), HEAPOK);
    walk_heap(f.a);

    int local;
    heap_block *b = f.free_b();
    auto *a_word = reinterpret_cast<unsigned *>(f.a - 4);
    auto *arena = arena_of(f.a);
    // The end marker is the word at base + length, right behind the last block.
    auto *marker = reinterpret_cast<unsigned *>(reinterpret_cast<char *>(const_cast<heap_arena *>(arena)) + arena->length);
    // Each case overwrites a single word: a link or the size of the free block b, the size word of
    // the allocated a, the end marker, or the arena's free total.
    struct { const char *what; unsigned *word; unsigned value; } cases[] = {
        {"free next link to itself", reinterpret_cast<unsigned *>(&b->next), unsigned(uintptr_t(b))},
        {"free next link null", reinterpret_cast<unsigned *>(&b->next), 0},
        {"free prev link outside the arena", reinterpret_cast<unsigned *>(&b->prev), unsigned(uintptr_t(&local))},
        {"free next link to an allocated block", reinterpret_cast<unsigned *>(&b->next), unsigned(uintptr_t(f.c - 4))},
        {"listed block marked allocated", &b->size, b->size | 1},
        {"allocated block marked free", a_word, *a_word & ~1u},
        {"size zero", a_word, 1},
        {"size below the minimum", a_word, 9},
        {"size off the grid", a_word, *a_word + 4},
        {"size past the arena", a_word, 0xFFFFFFF1u},
        {"end marker", marker, 0},
        {"free-list total (sentinel size)", const_cast<unsigned *>(&arena->sentinel_size), 16},
    };
    for (auto c : cases) {
        // The check that ended the previous case left the heap marked as checked, and damage alone
        // does not clear that mark. The change must also come before the damage, since free and
        // malloc work on the structures being damaged.
        f.touch_heap();
        unsigned saved = *c.word;
        *c.word = c.value;
        int r = _heapchk_();
        *c.word = saved;
        EXPECT_EQ(r, HEAPBADNODE) << c.what;
        EXPECT_EQ(_heapchk_(), HEAPOK) << "restored: " << c.what;
    }
}

TEST(HeapCheckTest, CheckedMarkHoldsUntilTheHeapChanges) {
    free_block_between f;
    ASSERT_NE(f.b, nullptr);
    f.touch_heap();
    ASSERT_EQ(_heapchk_(), HEAPOK);
    heap_block *b = f.free_b();
    heap_block *saved = b->next;
    // Written directly, not through a heap call, so the heap does not notice the change and the
    // mark stays.
    b->next = nullptr;
    EXPECT_EQ(_heapchk_(), HEAPOK) << "no change since the last check: not walked again";
    f.touch_heap();
    EXPECT_EQ(_heapchk_(), HEAPBADNODE);
    b->next = saved;
    EXPECT_EQ(_heapchk_(), HEAPOK);
}

TEST(HeapSetTest, FillsOnlyFreeSpaceBehindTheLinks) {
    free_block_between f;
    ASSERT_NE(f.b, nullptr);
    std::vector<char *> kept;
    // Freeing the second and fifth of these blocks adds free space next to allocated blocks, where
    // a fill that runs too far would show up in the 0x3C bytes.
    for (int i = 0; i < 6; ++i) {
        kept.push_back(static_cast<char *>(malloc_(64)));
        memset(kept.back(), 0x3C, 64);
    }
    free_(kept[1]);
    free_(kept[4]);
    settle_heap();
    // The higher index goes first; erasing index 1 before it would shift the fifth block to index
    // 3.
    kept.erase(kept.begin() + 4);
    kept.erase(kept.begin() + 1);

    // Damage is reported and nothing is filled.
    heap_block *b = f.free_b();
    heap_block *link = b->next;
    b->next = nullptr;
    EXPECT_EQ(_heapset_(0x111), HEAPBADNODE);
    b->next = link;
    // b[12] is offset 16 of the block, the first byte _heapset may fill, and b[39] is the last
    // byte that got the pattern. All of them must still hold 0x5C.
    for (int i = 12; i < 40; ++i) EXPECT_EQ(f.b[i] & 0xFF, 0x5C) << i;

    std::vector<walked> before = walk_arenas(f.a);
    std::vector<std::vector<char>> heads;
    // Copies the first 16 bytes of each block, which the fill must leave alone in free blocks.
    for (auto &w : before) heads.emplace_back(w.entry, w.entry + 16);
    // Only the low byte of the value counts, so 0x1A7 fills with 0xA7.
    EXPECT_EQ(_heapset_(0x1A7), HEAPOK);
    std::vector<walked> after = walk_arenas(f.a);
    // Stops the test on a difference, because heads is matched to the blocks by index below.
    ASSERT_EQ(after, before);
    for (size_t i = 0; i < after.size(); ++i) {
        if (!after[i].is_free) continue;
        EXPECT_EQ(std::vector<char>(after[i].entry, after[i].entry + 16), heads[i]) << "size word, links, 4 bytes";
        size_t wrong = 0;
        // The mask is needed because a signed char holding 0xA7 reads as a negative number.
        for (unsigned k = 16; k < after[i].size; ++k) wrong += (after[i].entry[k] & 0xFF) != 0xA7;
        EXPECT_EQ(wrong, 0u) << "free block at " << static_cast<void *>(after[i].entry);
    }
    for (char *p : kept)
        for (int k = 0; k < 64; ++k) ASSERT_EQ(p[k], 0x3C) << "allocated block touched";
    EXPECT_EQ(_heapchk_(), HEAPOK);
    walk_heap(f.a);
    for (char *p : kept) free_(p);
}

TEST(HeapMinTest, FreeArenasGoBackToTheSystem) {
    struct { const char *name; int (*fn)(); } cases[] = {{"_heapmin", _heapmin_}, {"_heapshrink", _heapshrink_}};
    for (auto c : cases) {
        // Each 1 MB block fills its arena but for about 4 KB, so p cannot share one with kept, and
        // freeing p leaves a whole arena empty.
        const size_t n = 1 << 20;
        void *kept = malloc_(n);
        void *p = malloc_(n);
        ASSERT_TRUE(kept && p);
        MEMORY_BASIC_INFORMATION m;
        ASSERT_TRUE(VirtualQuery(p, &m, sizeof m));
        char *base = static_cast<char *>(m.AllocationBase);
        ASSERT_EQ(static_cast<char *>(p) - 4, base + 44);
        free_(p);
        ASSERT_TRUE(VirtualQuery(base, &m, sizeof m));
        EXPECT_EQ(m.State, unsigned(MEM_COMMIT)) << "a free arena stays until asked";

        // Giving an arena back is a change of the heap: the checked mark
        // goes, so damage made afterwards is found.
        ASSERT_EQ(_heapchk_(), HEAPOK);
        EXPECT_EQ(c.fn(), 0) << c.name;
        // kept lies in the arena that must survive, so its size word can still be written after
        // the release; p's memory is gone by then.
        unsigned *size_word = static_cast<unsigned *>(kept) - 1;
        unsigned saved = *size_word;
        *size_word = 3;
        EXPECT_EQ(_heapchk_(), HEAPBADNODE) << c.name;
        *size_word = saved;
        // base is only an address to ask about now; VirtualQuery accepts it and reports the
        // released range as free.
        ASSERT_TRUE(VirtualQuery(base, &m, sizeof m));
        EXPECT_EQ(m.State, unsigned(MEM_FREE)) << c.name;
        ASSERT_TRUE(VirtualQuery(kept, &m, sizeof m));
        EXPECT_EQ(m.State, unsigned(MEM_COMMIT)) << "an arena holding a block stays";

        int end;
        for (auto &w : walk_with_heapwalk(&end))
            EXPECT_FALSE(w.entry >= base && w.entry < base + n) << "released arena still walked";
        EXPECT_EQ(end, HEAPEND);
        walk_heap(kept);
        free_(kept);
        // The heap must still serve a small request after an arena has left its list.
        free_(malloc_(8));
        EXPECT_EQ(_heapchk_(), HEAPOK);
    }
}

}  // namespace
