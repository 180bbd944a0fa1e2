// Memory blocks: copies and moves at every small length and alignment,
// overlapping moves both ways, comparisons, searches, memccpy, and the
// 16-bit unit forms. Checks against plain byte loops written here.
#include <vector>
#include "string_test.h"

namespace {

// Returns every length from 0 to 64 and then fourteen longer ones. Users that build a buffer per
// position or per shift skip anything above 5000, which leaves out only 65537, so a new long
// length adds work mostly in check_copies.
std::vector<size_t> lengths() {
    std::vector<size_t> n;
    for (size_t i = 0; i <= 64; ++i) n.push_back(i);
    // The values sit in groups on both sides of a power of two or of 144, such as 127 to 130 and
    // 255 to 257, so that a copy loop that mishandles its last few bytes meets a remainder of each
    // kind.
    for (size_t i : {100, 127, 128, 129, 130, 143, 144, 255, 256, 257, 1000, 4095, 4096, 65537}) n.push_back(i);
    return n;
}

// Alignments to try at length n: all 16 for short blocks, a few for long.
std::vector<size_t> offsets(size_t n) {
    // Source and destination offsets are combined, so 16 offsets mean 256 pairs per length up to
    // 300. Above that the four offsets below give 16 pairs, which keeps the long copies
    // affordable.
    if (n <= 300) return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return {0, 1, 7, 15};
}

using copy_fn = void *(*)(void *, const void *, size_t);

// Runs one copy function over all lengths and offset pairs and checks the returned pointer, the
// copied bytes and the untouched surroundings. An ASSERT that fails returns from this helper only,
// so the caller goes on to its next function.
void check_copies(copy_fn fn, const char *name) {
    constexpr size_t guard = 32;
    for (size_t n : lengths()) {
        // The destination starts at most 32 + 15 bytes in, so at least n + 128 - 47 - n = 81
        // filler bytes follow the block. The source has 64 spare bytes for an offset of at most
        // 15.
        std::vector<unsigned char> src(n + 64), dst(n + 64 + 2 * guard);
        fill_pattern(src.data(), src.size(), static_cast<unsigned>(n));
        for (size_t so : offsets(n))
            for (size_t dof : offsets(n)) {
                // The filler has to be renewed for each pair, because the previous copy left its
                // bytes where this round expects 0xA5.
                std::memset(dst.data(), 0xA5, dst.size());
                unsigned char *d = dst.data() + guard + dof;
                ASSERT_EQ(fn(d, src.data() + so, n), d) << name << " n=" << n;
                ASSERT_EQ(std::memcmp(d, src.data() + so, n), 0) << name << " n=" << n << " src+" << so << " dst+" << dof;
                // Everything before d is scanned, 32 + dof bytes, and below it everything after
                // the block, so a stray write of a whole vector is seen as well as one of a single
                // byte.
                for (unsigned char *p = dst.data(); p < d; ++p) ASSERT_EQ(*p, 0xA5) << name << " wrote before, n=" << n;
                for (unsigned char *p = d + n; p < dst.data() + dst.size(); ++p)
                    ASSERT_EQ(*p, 0xA5) << name << " wrote after, n=" << n << " dst+" << dof;
            }
    }
}

TEST(MemCopy, EveryLengthAndAlignment) {
    on_each_path([] {
        check_copies(memcpy_, "memcpy");
        check_copies(memmove_, "memmove");
    });
}

// memmove within one buffer, the destination shifted by delta bytes
// against the source, compared with a copy through a separate buffer.
TEST(MemMove, OverlapInBothDirections) {
    // A positive delta puts the destination above the source, where copying upwards would
    // overwrite source bytes before they are read; a negative one needs the opposite order. The
    // sizes lie around 4, 8, 16, 32, 64 and 128. When n is not larger than the shift, the blocks
    // do not overlap at all.
    const int deltas[] = {-130, -65, -64, -33, -17, -16, -15, -9, -4, -3, -2, -1,
                          1,    2,   3,   4,   7,   8,   9,   15, 16, 17, 33, 64, 65, 130};
    on_each_path([&] {
        for (size_t n : lengths()) {
            if (n > 5000) continue;
            for (int delta : deltas)
                for (size_t base : {size_t{0}, size_t{3}, size_t{8}, size_t{13}}) {
                    // The 300 extra bytes hold every shift: the lowest destination is 140 - 130 =
                    // 10, and the highest end is 140 + 13 + 130 + n = n + 283.
                    std::vector<unsigned char> buf(n + 300), want;
                    fill_pattern(buf.data(), buf.size(), static_cast<unsigned>(n * 31 + base));
                    unsigned char *src = buf.data() + 140 + base, *dst = src + delta;
                    want = buf;
                    // The source is saved in tmp first, so the expected result is made without any
                    // overlapping copy and does not depend on the direction under test.
                    std::vector<unsigned char> tmp(src, src + n);
                    std::memcpy(want.data() + (dst - buf.data()), tmp.data(), n);
                    ASSERT_EQ(memmove_(dst, src, n), dst);
                    // Comparing the whole buffer also covers the bytes on both sides of the
                    // destination, not just the n that were moved.
                    ASSERT_TRUE(buf == want) << "n=" << n << " delta=" << delta << " base=" << base;
                }
        }
    });
}

TEST(MemMove, ShiftUpByOneAndEqualPointers) {
    char text[] = "abcdefghij";
    // Nine bytes go to indexes 1 to 9 and the terminator at index 10 stays. A plain upward byte
    // loop would spread the first letter and give ten times 'a'.
    memmove_(text + 1, text, 9);
    EXPECT_STREQ(text, "aabcdefghi");
    char same[] = "xyz";
    EXPECT_EQ(memmove_(same, same, 3), same);
    EXPECT_STREQ(same, "xyz");
}

// Callers may rely on exactly -1, 0 or 1 here, unlike _memicmp_, which gives the difference of the
// bytes. The pair "a" and "c" tells the two apart, since their difference is -2.
TEST(MemCompare, ResultIsMinusOneZeroOrOne) {
    EXPECT_EQ(memcmp_("a", "c", 1), -1);
    EXPECT_EQ(memcmp_("c", "a", 1), 1);
    EXPECT_EQ(memcmp_("abc", "abd", 0), 0);
    EXPECT_EQ(memcmp_("a\0x", "a\0y", 3), -1) << "does not stop at NUL bytes";
    EXPECT_EQ(memcmp_("\x80", "\x7f", 1), 1) << "bytes are unsigned";
    on_each_path([] {
        for (size_t n : lengths()) {
            if (n > 5000) continue;
            std::vector<unsigned char> a(n + 16), b(n + 16);
            fill_pattern(a.data(), a.size(), 7);
            for (size_t off : {size_t{0}, size_t{1}, size_t{5}}) {
                b = a;
                ASSERT_EQ(memcmp_(a.data(), b.data() + 0, n), 0) << n;
                ASSERT_EQ(memcmp_(a.data() + off, b.data() + off, n), 0) << n;
                // A difference at each position, both ways, across the sign bit.
                for (size_t i = 0; i < n; i += (n > 200 ? 37 : 1)) {
                    // Both blocks start equal again in each round, so the byte set next is the
                    // first difference. The step of 37 for long blocks still reaches the last byte
                    // of 1000, as 27 * 37 = 999.
                    b = a;
                    a[off + i] = 0x10;
                    b[off + i] = 0xF0;
                    ASSERT_EQ(memcmp_(a.data() + off, b.data() + off, n), -1) << n << " at " << i;
                    ASSERT_EQ(memcmp_(b.data() + off, a.data() + off, n), 1) << n << " at " << i;
                    // a later difference the other way does not count
                    if (i + 1 < n) {
                        // The next byte favours the other block. A comparison that loads several
                        // bytes as a little-endian number and does not swap them would let this
                        // later byte decide and return 1.
                        a[off + i + 1] = 0xFF;
                        b[off + i + 1] = 0x00;
                        ASSERT_EQ(memcmp_(a.data() + off, b.data() + off, n), -1) << n << " at " << i;
                    }
                    fill_pattern(a.data(), a.size(), 7);
                }
            }
        }
    });
}

TEST(MemCompare, CaseFoldingGivesTheDifference) {
    // The bytes are folded to lower case before subtracting, so 'C' against 'd' gives -1. The
    // pairs 0xC9/0xE9 and '['/'{' differ by 0x20 just as letters do, yet must give -32: setting
    // that bit without a range check would make them equal.
    struct { const char *a, *b; size_t n; int want; } cases[] = {
        {"ABC", "abd", 3, 'c' - 'd'},
        {"Hello", "hELLO", 5, 0},
        {"a\0B", "A\0b", 3, 0},            // does not stop at NUL
        {"a\0B", "A\0c", 3, 'b' - 'c'},
        {"\xC9", "\xE9", 1, 0xC9 - 0xE9},  // only ASCII letters fold
        {"[", "{", 1, '[' - '{'},
        {"xyz", "XYW", 2, 0},
        {"abc", "xyz", 0, 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(_memicmp_(c.a, c.b, c.n), c.want) << c.a << " / " << c.b;
        EXPECT_EQ(memicmp_(c.a, c.b, c.n), c.want);
    }
}

TEST(MemChr, FindsTheFirstByteWithinTheCount) {
    on_each_path([] {
        for (size_t n : lengths()) {
            if (n > 5000) continue;
            std::vector<unsigned char> buf(n + 64);
            for (size_t off : {size_t{0}, size_t{1}, size_t{9}, size_t{15}}) {
                std::memset(buf.data(), 'a', buf.size());
                unsigned char *s = buf.data() + off;
                ASSERT_EQ(memchr_(s, 'b', n), nullptr) << n;
                // The byte sits at the first address outside the count, still inside the buffer
                // because 64 spare bytes exceed the largest offset, 15.
                s[n] = 'b';  // just past the count
                ASSERT_EQ(memchr_(s, 'b', n), nullptr) << n;
                for (size_t i = 0; i < n; i += (n > 200 ? 41 : 1)) {
                    s[i] = 0xE2;
                    // A second match three bytes on often falls in the same machine word or vector
                    // as the first, so the search must pick the lower address among several hits.
                    if (i + 3 < n) s[i + 3] = 0xE2;
                    ASSERT_EQ(memchr_(s, 0xE2, n), s + i) << n << " at " << i;
                    // 0xE2 - 512 is -286, whose low byte is again 0xE2.
                    ASSERT_EQ(memchr_(s, 0xE2 - 512, n), s + i) << "c is taken as a byte";
                    // The marks are cleared before the next round, or the search for a later i
                    // would stop at this earlier position.
                    s[i] = 'a';
                    if (i + 3 < n) s[i + 3] = 'a';
                }
            }
        }
    });
}

TEST(MemCcpy, StopsAfterTheByte) {
    char dst[16];
    std::memset(dst, '.', sizeof dst);
    // The 'x' at index 2 is copied too, and the result points one past it. The three dots that
    // follow show that copying ended there.
    EXPECT_EQ(memccpy_(dst, "abxdef", 'x', 6), dst + 3);
    EXPECT_EQ(std::memcmp(dst, "abx...", 6), 0);
    std::memset(dst, '.', sizeof dst);
    EXPECT_EQ(memccpy_(dst, "abcdef", 'x', 4), nullptr);
    EXPECT_EQ(std::memcmp(dst, "abcd..", 6), 0);
    // The argument is 496, with low byte 0xF0. A source byte read as a signed char would be -16
    // and never match 240.
    EXPECT_EQ(memccpy_(dst, "\xF0zz", 0xF0 + 256, 3), dst + 1) << "compared as 0 to 255";
    EXPECT_EQ(memccpy_(dst, "a\0b", 0, 3), dst + 2);
    EXPECT_EQ(memccpy_(dst, "abc", 'a', 0), nullptr);
}

// ---- 16-bit units ------------------------------------------------------

TEST(WordMemory, CopiesAndMovesCountUnits) {
    on_each_path([] {
        for (size_t n : {0, 1, 2, 7, 8, 9, 31, 64, 65, 200, 1000}) {
            std::vector<wchar_t> src(n + 8), dst(n + 8, 0x5A5A);
            // For i below 256 the low byte is 7 throughout and the high byte counts up, so a unit
            // copied to the wrong place or only by half shows.
            for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<wchar_t>(0x100 * i + 7);
            ASSERT_EQ(_wmemcpy_(dst.data() + 1, src.data(), n), dst.data() + 1);
            ASSERT_EQ(std::memcmp(dst.data() + 1, src.data(), 2 * n), 0) << n;
            ASSERT_EQ(dst[0], 0x5A5A);
            // The copy starts at dst[1], so dst[0] and dst[n + 1] are the units just outside it.
            ASSERT_EQ(dst[n + 1], 0x5A5A) << n;
            // up by three units within one buffer
            std::vector<wchar_t> want = src;
            // Moving n - 5 units up by three ends at unit n - 3, inside the buffer. From n = 9 on,
            // when at least four units move, the ranges overlap.
            std::memmove(want.data() + 3, want.data(), 2 * (n > 5 ? n - 5 : 0));
            _wmemmove_(src.data() + 3, src.data(), n > 5 ? n - 5 : 0);
            ASSERT_TRUE(src == want) << n;
        }
    });
}

TEST(WordMemory, CompareSearchAndFold) {
    const wchar_t a[] = {0x0041, 0x0141, 0x0062, 0};
    const wchar_t b[] = {0x0061, 0x0161, 0x0042, 0};
    EXPECT_EQ(_wmemcmp_(a, a, 3), 0);
    EXPECT_EQ(_wmemcmp_(a, b, 3), 0x41 - 0x61) << "difference of the units";
    EXPECT_EQ(_wmemicmp_(a, b, 1), 0);
    EXPECT_EQ(_wmemicmp_(a, b, 2), 0x141 - 0x161) << "units of 256 and above do not fold";
    const wchar_t c[] = {0x0041, 0};
    const wchar_t d[] = {0x0161, 0};
    // The result is -0x120; folding 'A' alone would give 0x61 - 0x161 = -0x100.
    EXPECT_EQ(_wmemicmp_(c, d, 1), 0x41 - 0x161) << "no folding unless both are below 256";
    const wchar_t z1[] = {'a', 0, 'x'};
    const wchar_t z2[] = {'A', 0, 'y'};
    EXPECT_EQ(_wmemicmp_(z1, z2, 3), 'x' - 'y') << "does not stop at zero units";

    const wchar_t s[] = {'a', 0x1234, 'A', 0, 'A'};
    EXPECT_EQ(_wmemchr_(s, 0x1234, 5), s + 1);
    EXPECT_EQ(_wmemchr_(s, 'A', 5), s + 2);
    // The low 16 bits of 0x10041 are 'A', so a search that cut the argument down would return s +
    // 2. _ustrchr_ does the reverse and clears the upper bits.
    EXPECT_EQ(_wmemchr_(s, 0x10041, 5), nullptr) << "the whole int is compared";
    EXPECT_EQ(_wmemchr_(s, 'A', 2), nullptr);
    EXPECT_EQ(_wmemchr_(s, 0, 5), s + 3);

    wchar_t out[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(_wmemccpy_(out, s, 0x1234, 5), out + 2);
    EXPECT_EQ(out[1], 0x1234);
    EXPECT_EQ(out[2], 9);
    // Without a match all five units are copied and the result is null; out[5] lies beyond the
    // count.
    EXPECT_EQ(_wmemccpy_(out, s, 'z', 5), nullptr);
    EXPECT_EQ(std::memcmp(out, s, sizeof s), 0);
}

// ---- at the edge of readable memory ----------------------------------------

// Blocks flush against a page that faults: no function may touch a byte
// beyond (or before) its block.
TEST(MemoryAtPageEdges, NothingOutsideTheBlockIsTouched) {
    Fenced a, b;
    on_each_path([&] {
        for (size_t n : lengths()) {
            if (n > Fenced::page) continue;
            for (size_t slack : {size_t{0}, size_t{1}, size_t{3}}) {
                if (n + slack > Fenced::page) continue;
                // With slack 0 both blocks end exactly at the fence; 1 and 3 move them down, which
                // changes their alignment against the edge.
                char *src_end = a.end() - n - slack, *dst_end = b.end() - n - slack;
                fill_pattern(reinterpret_cast<unsigned char *>(src_end), n, 3);
                memcpy_(dst_end, src_end, n);
                ASSERT_EQ(std::memcmp(dst_end, src_end, n), 0);
                memmove_(b.start() + slack, a.start() + slack, n);
                // The shift equals slack, so slack 0 gives equal pointers, 1 and 3 a short move
                // upwards. The next call moves down in the same way.
                memmove_(b.end() - n, b.end() - n - slack, n);  // overlapping, up to the end
                memmove_(b.start(), b.start() + slack, n);      // overlapping, from the start
                memset_(b.end() - n, 'q', n);
                memset_(b.start(), 'q', n);
                // Both blocks now hold only 'q', even where they overlap in the page, so the calls
                // below find no difference and no match and must go through the whole count.
                ASSERT_EQ(memcmp_(b.end() - n, b.start(), n), 0);
                ASSERT_EQ(memchr_(b.end() - n, 'z', n), nullptr);
                ASSERT_EQ(memchr_(b.start(), 'z', n), nullptr);
                ASSERT_EQ(_memicmp_(b.end() - n, b.start(), n), 0);
            }
        }
        // memchr stops at the first match even when the count goes beyond
        char *s = a.at_end("abc");
        ASSERT_EQ(memchr_(s, 0, 1000), s + 3);
        // Adding the largest count to s wraps round to s - 1, so a search that compares against an
        // end address has to allow for the wrap.
        ASSERT_EQ(memchr_(s, 'c', ~size_t{0}), s + 2);
    });
}

}  // namespace
