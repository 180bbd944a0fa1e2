// Far pointers for tests: the data selector, a segment of the test's own
// in the local descriptor table, and a fixture that holds the same bytes
// in a buffer reached through far pointers and in one reached through
// near pointers, run once with each kind of selector
// (INSTANTIATE_TEST_SUITE_P(Selectors, Suite, ::testing::Values(false, true))).
#pragma once
#include <windows.h>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>
#include "brt_api.h"

namespace far_test {

inline unsigned short data_selector() {
    unsigned short ds;
    __asm__("movw %%ds, %0" : "=r"(ds));
    return ds;
}

// A segment of our own in the local descriptor table: base, limit and a
// writable data type, present, privilege 3, 32-bit.
inline unsigned short make_selector(void *base, size_t size) {
    using set_ldt = LONG(WINAPI *)(ULONG, ULONG, ULONG, ULONG, ULONG, ULONG);
    auto fn = reinterpret_cast<set_ldt>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtSetLdtEntries"));
    if (!fn) return 0;
    ULONG b = reinterpret_cast<ULONG>(base), limit = size - 1;
    ULONG lo = (limit & 0xFFFF) | (b & 0xFFFF) << 16;
    ULONG hi = ((b >> 16) & 0xFF) | 0xF300 | (limit & 0xF0000) | 0x400000 | (b & 0xFF000000);
    const ULONG selector = 8000 << 3 | 7;
    return fn(selector, lo, hi, 0, 0, 0) == 0 ? selector : 0;
}

// A buffer reached through far pointers: either the data selector with the
// buffer's address as offset, or an own selector with offsets from 0.
struct FarSpace {
    char *mem;
    unsigned short sel;
    bool own;
    brt::_far_ptr at(size_t i) const {
        return own ? brt::_far_ptr{reinterpret_cast<void *>(i), sel} : brt::_far_ptr{mem + i, sel};
    }
    long index(brt::_far_ptr p) const {
        if (!p._off && !p._sel) return -1;
        EXPECT_EQ(p._sel, sel);
        return own ? reinterpret_cast<long>(p._off) : static_cast<char *>(p._off) - mem;
    }
};

inline long near_index(const char *base, const void *p) { return p ? static_cast<const char *>(p) - base : -1; }

class FarForms : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        far_mem.assign(512, 0);
        near_mem.assign(512, 0);
        if (GetParam()) {
            unsigned short sel = make_selector(far_mem.data(), far_mem.size());
            if (!sel) GTEST_SKIP() << "no local descriptor table entries here";
            space = {far_mem.data(), sel, true};
        } else {
            space = {far_mem.data(), data_selector(), false};
        }
    }
    // The same bytes into both buffers at index i.
    void put(size_t i, const char *text, size_t n = ~size_t{0}) {
        if (n == ~size_t{0}) n = std::strlen(text) + 1;
        std::memcpy(&far_mem[i], text, n);
        std::memcpy(&near_mem[i], text, n);
    }
    void expect_same_memory() { EXPECT_TRUE(far_mem == near_mem) << "the far form changed other bytes"; }
    char *nm(size_t i) { return &near_mem[i]; }
    brt::_far_ptr fm(size_t i) { return space.at(i); }
    long fi(brt::_far_ptr p) { return space.index(p); }
    long ni(const void *p) { return near_index(near_mem.data(), p); }

    std::vector<char> far_mem, near_mem;
    FarSpace space{};
};

}  // namespace far_test
