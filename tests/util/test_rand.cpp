// rand and srand against the generator written out here, and one
// sequence per thread.
#include <gtest/gtest.h>
#include <windows.h>
#include <vector>
#include "brt_api.h"

namespace {

std::vector<int> expected_sequence(unsigned seed, size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) {
        // The state advances before a value is taken from it, and unsigned arithmetic wraps modulo
        // 2^32. From seed 1 the state becomes 1103527590, whose bits 16 to 30 give 16838, so
        // results lie in 0 to 32767.
        seed = seed * 1103515245u + 12345u;
        out.push_back(static_cast<int>(seed >> 16 & 0x7FFF));
    }
    return out;
}

// Continues the calling thread's sequence from wherever it stands; a caller wanting a known start
// calls srand_ first.
std::vector<int> draw(size_t n) {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) out.push_back(rand_());
    return out;
}

DWORD WINAPI draw_in_thread(void *out) {
    *static_cast<std::vector<int> *>(out) = draw(100);
    return 0;
}

TEST(Rand, SequenceFromEachSeed) {
    for (unsigned seed : {1u, 0u, 42u, 0xFFFFFFFFu}) {
        srand_(seed);
        EXPECT_EQ(draw(1000), expected_sequence(seed, 1000)) << seed;
    }
    // Literal values check the generator independently of expected_sequence.
    srand_(1);
    auto first = draw(2);
    EXPECT_EQ(first, (std::vector<int>{16838, 5758}));
}

// A new thread starts from seed 1 and leaves the caller's sequence alone.
TEST(Rand, EachThreadHasItsOwnSeed) {
    srand_(7);
    // Ten values are drawn before the threads run and ten after. Together they must form one
    // unbroken run of 20 from seed 7, which fails if a thread moves this state.
    auto head = draw(10);
    std::vector<int> a, b;
    HANDLE t1 = CreateThread(nullptr, 0, draw_in_thread, &a, 0, nullptr);
    HANDLE t2 = CreateThread(nullptr, 0, draw_in_thread, &b, 0, nullptr);
    ASSERT_TRUE(t1 && t2);
    // Both threads write into locals of this test, so they must finish before a and b are read or
    // go out of scope.
    WaitForSingleObject(t1, INFINITE);
    WaitForSingleObject(t2, INFINITE);
    CloseHandle(t1);
    CloseHandle(t2);
    EXPECT_EQ(a, expected_sequence(1, 100));
    EXPECT_EQ(b, expected_sequence(1, 100));
    auto whole = expected_sequence(7, 20);
    auto tail = draw(10);
    EXPECT_EQ(tail, std::vector<int>(whole.begin() + 10, whole.end()));
    EXPECT_EQ(head, std::vector<int>(whole.begin(), whole.begin() + 10));
}

}  // namespace
