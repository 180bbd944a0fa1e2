// movedata between selectors, segread's record, and the port instructions.
// Port access is not granted to programs here, so every port function
// must raise the privileged-instruction fault; a vectored handler stands
// in for the port, checks the instruction's operands, supplies the value
// read and resumes after the instruction.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <vector>
#include "brt_api.h"
#include "far_space.h"

namespace {

unsigned short read_es() { unsigned short v; __asm__("movw %%es, %0" : "=r"(v)); return v; }
unsigned short read_cs() { unsigned short v; __asm__("movw %%cs, %0" : "=r"(v)); return v; }
unsigned short read_ss() { unsigned short v; __asm__("movw %%ss, %0" : "=r"(v)); return v; }
unsigned short read_fs() { unsigned short v; __asm__("movw %%fs, %0" : "=r"(v)); return v; }
unsigned short read_gs() { unsigned short v; __asm__("movw %%gs, %0" : "=r"(v)); return v; }

TEST(Segread, StoresTheSegmentRegisters) {
    brt::SREGS r;
    std::memset(&r, 0xAA, sizeof r);
    segread_(&r);
    EXPECT_EQ(r.es, read_es());
    EXPECT_EQ(r.cs, read_cs());
    EXPECT_EQ(r.ss, read_ss());
    EXPECT_EQ(r.ds, far_test::data_selector());
    EXPECT_EQ(r.fs, read_fs());
    EXPECT_EQ(r.gs, read_gs());
}

// Copies of several lengths (whole words and 0 to 3 bytes more) into and
// out of a segment of our own and within the data segment; nothing beyond
// the n bytes changes, and the caller's DS and ES are as they were.
TEST(Movedata, BetweenSelectors) {
    std::vector<char> seg(256, '.');
    unsigned short own = far_test::make_selector(seg.data(), seg.size());
    unsigned short data = far_test::data_selector();
    char src[64];
    for (int i = 0; i < 64; ++i) src[i] = static_cast<char>('A' + i % 26);

    for (unsigned n : {0u, 1u, 3u, 4u, 5u, 8u, 11u, 33u}) {
        char dst[64];
        std::memset(dst, '.', sizeof dst);
        movedata_(data, reinterpret_cast<unsigned>(src + 1), data, reinterpret_cast<unsigned>(dst + 3), n);
        EXPECT_EQ(std::memcmp(dst + 3, src + 1, n), 0) << n;
        EXPECT_EQ(dst[2], '.');
        EXPECT_EQ(dst[3 + n], '.') << n;
        EXPECT_EQ(read_es(), data);
        EXPECT_EQ(far_test::data_selector(), data);

        if (!own) continue;
        std::fill(seg.begin(), seg.end(), '.');
        movedata_(data, reinterpret_cast<unsigned>(src), own, 10, n);
        EXPECT_EQ(std::memcmp(seg.data() + 10, src, n), 0) << n;
        EXPECT_EQ(seg[9], '.');
        EXPECT_EQ(seg[10 + n], '.') << n;

        std::memset(dst, '.', sizeof dst);
        movedata_(own, 10, data, reinterpret_cast<unsigned>(dst + 1), n);
        EXPECT_EQ(std::memcmp(dst + 1, src, n), 0) << n;
        EXPECT_EQ(dst[1 + n], '.') << n;

        std::fill(seg.begin(), seg.end(), '.');
        std::memcpy(seg.data(), src, 40);
        movedata_(own, 0, own, 100, n);
        EXPECT_EQ(std::memcmp(seg.data() + 100, src, n), 0) << n;
        EXPECT_EQ(seg[100 + n], '.') << n;
        EXPECT_EQ(far_test::data_selector(), data);
    }
    if (!own) GTEST_SKIP() << "no local descriptor table entries here";
}

// The stand-in port: what the last port instruction asked for.
struct PortAccess {
    DWORD code = 0;
    unsigned port = 0, width = 0, value = 0;
    bool output = false;
    unsigned supply = 0;  // the whole EAX the handler leaves after an input
};
PortAccess last;

LONG CALLBACK stand_in_port(EXCEPTION_POINTERS *info) {
    CONTEXT *c = info->ContextRecord;
    const unsigned char *ip = reinterpret_cast<const unsigned char *>(c->Eip);
    unsigned length = 0, width = 4;
    if (ip[0] == 0x66) width = 2, ++length;
    unsigned char op = ip[length];
    bool immediate = op >= 0xE4 && op <= 0xE7, through_dx = op >= 0xEC && op <= 0xEF;
    if (!immediate && !through_dx) return EXCEPTION_CONTINUE_SEARCH;
    if ((op & 1) == 0) width = 1;
    last.code = info->ExceptionRecord->ExceptionCode;
    last.port = immediate ? ip[length + 1] : c->Edx & 0xFFFF;
    last.width = width;
    last.output = op & 2;
    if (last.output)
        last.value = width == 4 ? c->Eax : c->Eax & ((1u << 8 * width) - 1);
    else
        c->Eax = last.supply;
    c->Eip += length + (immediate ? 2 : 1);
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(Ports, EachInstructionFaultsAsPrivileged) {
    PVOID handler = AddVectoredExceptionHandler(1, stand_in_port);
    ASSERT_NE(handler, nullptr);
    struct Input {
        unsigned long (*read)(unsigned);
        unsigned width;
        unsigned long want;  // with 0xDEADBEA5 in EAX after the instruction
    } inputs[] = {
        {[](unsigned p) -> unsigned long { return inp_(p); }, 1, 0xA5},
        {[](unsigned p) -> unsigned long { return inpw_(p); }, 2, 0xBEA5},
        {[](unsigned p) { return inpd_(p); }, 4, 0xDEADBEA5},
    };
    for (const Input &in : inputs) {
        last = PortAccess{};
        last.supply = 0xDEADBEA5;
        EXPECT_EQ(in.read(0x3F8), in.want) << "width " << in.width;
        EXPECT_EQ(last.code, static_cast<DWORD>(EXCEPTION_PRIV_INSTRUCTION)) << "width " << in.width;
        EXPECT_EQ(last.port, 0x3F8u);
        EXPECT_EQ(last.width, in.width);
        EXPECT_FALSE(last.output);
    }
    struct Output {
        unsigned long (*write)(unsigned, unsigned long);
        unsigned width;
        unsigned long written;  // of the value 0x12345678
    } outputs[] = {
        {[](unsigned p, unsigned long v) -> unsigned long { return outp_(p, v); }, 1, 0x78},
        {[](unsigned p, unsigned long v) -> unsigned long { return outpw_(p, v); }, 2, 0x5678},
        {[](unsigned p, unsigned long v) { return outpd_(p, v); }, 4, 0x12345678},
    };
    for (const Output &out : outputs) {
        last = PortAccess{};
        EXPECT_EQ(out.write(0x378, 0x12345678), out.written) << "width " << out.width;
        EXPECT_EQ(last.code, static_cast<DWORD>(EXCEPTION_PRIV_INSTRUCTION)) << "width " << out.width;
        EXPECT_EQ(last.port, 0x378u);
        EXPECT_EQ(last.width, out.width);
        EXPECT_TRUE(last.output);
        EXPECT_EQ(last.value, out.written);
    }
    RemoveVectoredExceptionHandler(handler);
}

}  // namespace
