// Coprocessor detection, the control word, the state hooks and the
// start-up flaw test.
#include <gtest/gtest.h>
#include <cstring>
#include "brt_fpu.h"

namespace {

// The tests compare what the library reports with the control word read directly by fnstcw, and
// check arithmetic with the coprocessor switched off. Control word, register stack and detection
// variables belong to the whole process, so the tests that change them put them back before they
// end.
unsigned control_word() {
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

TEST(Coprocessor, FoundAtStartUp) {
    EXPECT_EQ(brt::_8087, 3);
    EXPECT_EQ(brt::_real87, 3);
    EXPECT_EQ(brt::__chipbug & 1, 0u) << "a sound divider";
    EXPECT_EQ(&brt::__chipbug, &brt::_chipbug);
    verify_pentium_fdiv_bug_();
    EXPECT_EQ(brt::__chipbug & 1, 0u);
}

TEST(Coprocessor, ControlWord) {
    _fpreset_();
    EXPECT_EQ(control_word(), 0x127Fu);
    EXPECT_EQ(_control87_(0, 0), 0x127Fu) << "a zero mask only reads";
    EXPECT_EQ(_control87_(0x0300, 0x0300), 0x137Fu) << "64-bit precision";
    EXPECT_EQ(control_word(), 0x137Fu);
    // Only bits under the mask change: 0x137F without 0x0F00 is 0x107F, and adding 0x0C00 gives
    // 0x1C7F.
    EXPECT_EQ(_controlfp_(0x0C00, 0x0F00), 0x1C7Fu) << "chop, 24-bit precision";
    EXPECT_EQ(control_word(), 0x1C7Fu);
    EXPECT_EQ(_control87_(0xFFFF, 0), 0x1C7Fu);
    _fpreset_();
    EXPECT_EQ(control_word(), 0x127Fu);
    EXPECT_EQ(__init_80x87_(0x037F), 3);
    EXPECT_EQ(control_word(), 0x037Fu);
    _fpreset_();
}

TEST(Coprocessor, StateHooksSaveAndRestore) {
    _fpreset_();
    alignas(4) unsigned char area[108];
    std::memset(area, 0xAA, sizeof area);
    double one = 1.0, back = 0;
    __asm__ volatile("fldl %0" : : "m"(one));
    brt::__Save8087(area);
    EXPECT_EQ(control_word(), 0x127Fu) << "the state stays in effect";
    unsigned short saved_cw;
    // The saved image begins with the control word, so its first two bytes are enough here.
    std::memcpy(&saved_cw, area, 2);
    EXPECT_EQ(saved_cw, 0x127F);
    _control87_(0x0C00, 0x0C00);
    // Replaces the 1.0 with 0.0, so the final pop can give 1.0 only if the registers were reloaded
    // from area.
    __asm__ volatile("fstp %%st(0)\n\tfldz" : :);
    brt::__Rest8087(area);
    EXPECT_EQ(control_word(), 0x127Fu);
    __asm__ volatile("fstpl %0" : "=m"(back));
    EXPECT_EQ(back, 1.0) << "the register stack came back";
}

TEST(Coprocessor, WithoutOne) {
    unsigned char saved = brt::_8087;
    brt::_8087 = 0;
    brt::_no87 = 1;
    __brt_fpu_restart_();
    EXPECT_EQ(brt::_8087, 0);
    EXPECT_EQ(brt::_real87, 0);
    EXPECT_EQ(_control87_(0, 0), 0u);
    // Arithmetic must still work: 1.0 / 3.0 rounds to 0x3FD5555555555555, and below 1.0f + 2.0f is
    // 0x40400000.
    EXPECT_EQ(call_dd(__FDD, 0x3FF0000000000000ull, 0x4008000000000000ull), 0x3FD5555555555555ull);
    EXPECT_EQ(call_ss(__FSA, 0x3F800000u, 0x40000000u), 0x40400000u);
    brt::_no87 = 0;
    brt::_8087 = saved ? 0 : 0;
    __brt_fpu_restart_();
    EXPECT_EQ(brt::_8087, 3);
    EXPECT_EQ(brt::_real87, 3);
    __brt_fpu_restart_();  // finds _8087 set and does nothing
    EXPECT_EQ(brt::_real87, 3);
    _fpreset_();
}

TEST(Coprocessor, InterruptFlagEntriesReturn) {
    _disable_();
    _enable_();
    SUCCEED() << "neither faulted";
}

}  // namespace
