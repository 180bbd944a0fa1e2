// memset and the fill entry points __STOSB and __STOSD: what they store,
// what they return, which registers they keep, and that they stay inside
// the area (the read one block ahead included).
#include <vector>
#include "string_test.h"

// The asm labels bind these names to the entry points. Their arguments travel in registers, which
// the type void() does not show, so they have to be called through stos_probe.
extern "C" void brt_STOSB() __asm__("___STOSB");
extern "C" void brt_STOSD() __asm__("___STOSD");

// The order of the fields is fixed by stos_probe, which stores each at a byte offset of its own:
// eax at 0, edi at 20, ebp at 24.
struct Registers {
    unsigned eax, ebx, ecx, edx, esi, edi, ebp;
};

extern "C" unsigned stos_esp_before, stos_esp_after;
extern "C" unsigned char stos_xmm_in[16], stos_xmm_out[16];
// A cdecl call: after the return address and four saved registers, entry is at 20(%esp), dst at
// 24, count at 28, pattern at 32 and out at 36; out is read at 40 because EDI is pushed once more
// first. The four registers are saved because the caller expects them back.
extern "C" void stos_probe(void (*entry)(), void *dst, unsigned count, unsigned pattern, Registers *out);

// Calls entry with EAX = dst, ECX = count, EDX = pattern and every other
// register (and XMM0 where there is SSE2) set to a marker; records them all
// after the call.
__asm__(R"(
        .data
        .globl _stos_esp_before, _stos_esp_after, _stos_xmm_in, _stos_xmm_out
_stos_esp_before: .long 0
_stos_esp_after:  .long 0
_stos_xmm_in:     .space 16
_stos_xmm_out:    .space 16
        .text
        .globl _stos_probe
_stos_probe:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        cmpl    $0, _stos_has_sse2
        je      1f
        movdqu  _stos_xmm_in, %xmm0
1:      movl    24(%esp), %eax
        movl    28(%esp), %ecx
        movl    32(%esp), %edx
        movl    $0x1B1B1B1B, %ebx
        movl    $0x5E5E5E5E, %esi
        movl    $0xD1D1D1D1, %edi
        movl    $0xB9B9B9B9, %ebp
        movl    %esp, _stos_esp_before
        call    *20(%esp)
        movl    %esp, _stos_esp_after
        pushl   %edi
        movl    40(%esp), %edi
        movl    %eax, 0(%edi)
        movl    %ebx, 4(%edi)
        movl    %ecx, 8(%edi)
        movl    %edx, 12(%edi)
        movl    %esi, 16(%edi)
        popl    %eax
        movl    %eax, 20(%edi)
        movl    %ebp, 24(%edi)
        cmpl    $0, _stos_has_sse2
        je      2f
        movdqu  %xmm0, _stos_xmm_out
2:      popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
)");
// The declaration gives the variable C linkage, so that the assembly finds it as _stos_has_sse2;
// it is an int because cmpl reads four bytes.
extern "C" int stos_has_sse2;
int stos_has_sse2 = has_sse2();

namespace {

// Checks what both entries have in common and hands back the registers so that the caller can
// check EAX, the result. EXPECT is used because ASSERT needs a function that returns void.
Registers call_fill(void (*entry)(), void *dst, unsigned count, unsigned pattern) {
    Registers r{};
    for (int i = 0; i < 16; ++i) stos_xmm_in[i] = static_cast<unsigned char>(0xC0 + i);
    stos_probe(entry, dst, count, pattern, &r);
    EXPECT_EQ(stos_esp_after, stos_esp_before) << "stack left as it was";
    EXPECT_EQ(r.ebx, 0x1B1B1B1Bu);
    EXPECT_EQ(r.ecx, count);
    EXPECT_EQ(r.edx, pattern);
    EXPECT_EQ(r.esi, 0x5E5E5E5Eu);
    EXPECT_EQ(r.edi, 0xD1D1D1D1u);
    EXPECT_EQ(r.ebp, 0xB9B9B9B9u);
    if (stos_has_sse2) EXPECT_EQ(std::memcmp(stos_xmm_in, stos_xmm_out, 16), 0) << "XMM0 kept";
    return r;
}

TEST(Fill, StosbFillsBytesAndReturnsTheEnd) {
    on_each_path([] {
        std::vector<unsigned char> buf(400);
        // Counts below 80 are tried at each of 36 offsets, larger ones in steps; the buffer leaves
        // at least 8 guard bytes before the area and more behind it.
        for (unsigned n = 0; n <= 300; n += (n < 80 ? 1 : 37))
            for (unsigned off = 0; off < 36; off += (n < 80 ? 1 : 5)) {
                std::memset(buf.data(), 0, buf.size());
                unsigned char *d = buf.data() + 8 + off;
                Registers r = call_fill(brt_STOSB, d, n, 0x7E7E7E7E);
                ASSERT_EQ(r.eax, reinterpret_cast<unsigned>(d + n)) << n;
                for (size_t i = 0; i < buf.size(); ++i) {
                    bool inside = buf.data() + i >= d && buf.data() + i < d + n;
                    ASSERT_EQ(buf[i], inside ? 0x7E : 0) << "n=" << n << " off=" << off << " i=" << i;
                }
            }
    });
}

TEST(Fill, StosdStoresWordsAtAnyStart) {
    on_each_path([] {
        std::vector<unsigned char> buf(600);
        for (unsigned words = 0; words <= 100; words += (words < 40 ? 1 : 7))
            for (unsigned off = 0; off < 40; off += (words < 40 ? 1 : 3)) {
                std::memset(buf.data(), 0, buf.size());
                unsigned char *d = buf.data() + 8 + off;
                Registers r = call_fill(brt_STOSD, d, words, 0x11223344);
                ASSERT_EQ(r.eax, reinterpret_cast<unsigned>(d + 4 * words));
                for (size_t i = 0; i < buf.size(); ++i) {
                    // k counts from d, not from an aligned address: the word is stored low byte
                    // first, so the byte at d is 0x44 whatever the start. For bytes before d the
                    // subtraction wraps round, and inside is false.
                    size_t k = buf.data() + i - d;
                    bool inside = buf.data() + i >= d && k < 4 * words;
                    static const unsigned char bytes[4] = {0x44, 0x33, 0x22, 0x11};
                    ASSERT_EQ(buf[i], inside ? bytes[k % 4] : 0) << "words=" << words << " off=" << off << " i=" << i;
                }
            }
    });
}

// The area ends at (or starts at) a page that faults: the first-byte read of
// __STOSB and the read one block ahead of __STOSD must stay inside.
TEST(Fill, StaysInsideAtPageEdges) {
    Fenced f;
    on_each_path([&] {
        // With n = 0 the pointer end() - n is already in the page without access, so a zero count
        // must touch nothing.
        for (unsigned n : {0u, 1u, 4u, 31u, 32u, 33u, 64u, 65u, 100u, 128u, 1000u, 4096u}) {
            call_fill(brt_STOSB, f.end() - n, n, 0x01010101);
            call_fill(brt_STOSB, f.start(), n, 0x02020202);
            call_fill(brt_STOSD, f.end() - 4 * (n / 4), n / 4, 0x03030303);
            // 1024 words ending two bytes early would begin two bytes before the page; 1023 begin
            // at start() + 2.
            unsigned words = n / 4 < 1023 ? n / 4 : 1023;  // two bytes short of the end
            call_fill(brt_STOSD, f.end() - 4 * words - 2, words, 0x04040404);
            ASSERT_EQ(memset_(f.end() - n, 5, n), f.end() - n);
            if (n) ASSERT_EQ(f.end()[-1], 5);
            memset_(f.start(), 6, n);
            if (n) ASSERT_EQ(f.start()[0], 6);
        }
    });
}

TEST(Fill, MemsetReplicatesTheByte) {
    on_each_path([] {
        std::vector<unsigned char> buf(5000);
        for (size_t n : {0, 1, 2, 3, 4, 5, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 255, 256, 4096})
            for (size_t off = 0; off < 32; ++off) {
                std::memset(buf.data(), 0x33, buf.size());
                unsigned char *d = buf.data() + 16 + off;
                ASSERT_EQ(memset_(d, 0x1A5, n), d);  // only the low byte counts
                // The window runs from 16 bytes before d to 48 bytes after the area, where 0x33
                // must survive.
                for (size_t i = 0; i < n + 64; ++i) {
                    unsigned char *p = d - 16 + i;
                    ASSERT_EQ(*p, p >= d && p < d + n ? 0xA5 : 0x33) << "n=" << n << " off=" << off;
                }
            }
    });
}

}  // namespace
