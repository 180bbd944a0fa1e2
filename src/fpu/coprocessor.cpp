// Coprocessor detection at start-up, its control word, its state hooks,
// and the start-up test for the division flaw.
#include <brimrt.h>
#include <float.h>
#include "core/startup.h"
#include "string/cpu.h"  // the kernels' processor choice, which the entries follow (BRIMRT_CPU=386 too)

extern "C" {
unsigned char _8087 = 0;
unsigned char _no87 = 0;
unsigned long __chipbug = 0;

// _real87 and, in the byte after it, the flag of the double entries'
// SSE2 path (0xFF where they move their operands to the coprocessor
// through SSE2) live in entries.S, side by side.
extern unsigned char brt_fpu_sse2;
// In entries.S.
void brt_fpu_rearm_single();
void __FDD();
void __FDM();
void __FDS();
void __FDC();
}

namespace {

constexpr unsigned short default_control_word = 0x127F;

void __cdecl no_state(void *) {}

void __cdecl save_state(void *area) {
    // FNSAVE initialises the coprocessor; load the state straight back so
    // that it stays in effect.
    __asm__ volatile("fnsave (%0)\n\tfrstor (%0)" : : "r"(area) : "memory");
}

void __cdecl restore_state(void *area) {
    __asm__ volatile("frstor (%0)" : : "r"(area) : "memory");
}

void use_state_routines() {
    __Save8087 = save_state;
    __Rest8087 = restore_state;
}

// Calls a double entry of the register protocol: a in EDX:EAX, b in
// ECX:EBX, result in EDX:EAX (or EAX).
unsigned long long call_double_entry(void (*entry)(), double a, double b) {
    unsigned long long r;
    unsigned long long ub = __builtin_bit_cast(unsigned long long, b);
    __asm__ volatile("call *%[f]"
                     : "=A"(r)
                     : [f] "r"(entry), "A"(__builtin_bit_cast(unsigned long long, a)),
                       "c"(static_cast<unsigned>(ub >> 32)), "b"(static_cast<unsigned>(ub))
                     : "cc", "memory");
    return r;
}

double as_double(unsigned long long bits) { return __builtin_bit_cast(double, bits); }

}  // namespace

extern "C" {

__fpu_state_routine __Save8087 = no_state;
__fpu_state_routine __Rest8087 = no_state;

int __init_80x87(unsigned int control_word) {
    static const float zero = 0.0f;
    unsigned short status;
    unsigned short cw = static_cast<unsigned short>(control_word);
    // 1/0 is +infinity; only a projective coprocessor finds it equal to
    // its negation.
    __asm__ volatile(
        "fninit\n\t"
        "fld1\n\t"
        "fdivs %1\n\t"
        "fld %%st(0)\n\t"
        "fchs\n\t"
        "fucompp\n\t"
        "fnstsw %0\n\t"
        "fninit\n\t"
        "fldcw %2"
        : "=a"(status)
        : "m"(zero), "m"(cw)
        : "memory");
    return (status & 0x4000) ? 2 : 3;
}

void _fpreset(void) {
    if (!_real87) return;
    use_state_routines();
    __init_80x87(default_control_word);
}

unsigned int _control87(unsigned int new_word, unsigned int mask) {
    if (!_8087) return 0;
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    if (mask) {
        cw = static_cast<unsigned short>((cw & ~mask) | (new_word & mask));
        __asm__ volatile("fldcw %0\n\tfnstcw %0" : "+m"(cw));
    }
    return cw;
}

unsigned int _controlfp(unsigned int new_word, unsigned int mask) {
    return _control87(new_word, mask);
}

void verify_pentium_fdiv_bug(void) {
    if (_real87 < 3) return;
    const double x = 4195835.0, y = 3145727.0;
    double q = as_double(call_double_entry(__FDD, x, y));
    double p = as_double(call_double_entry(__FDM, q, y));
    double r = as_double(call_double_entry(__FDS, x, p));
    int order = static_cast<int>(call_double_entry(__FDC, r, 1e-8));
    if (order > 0) __chipbug |= 1;
}

void _enable(void) {}
void _disable(void) {}

void __brt_fpu_restart(void) {
    brt::startup::init_coprocessor();
    brt_fpu_rearm_single();
}

}  // extern "C"

namespace brt::startup {

void init_coprocessor() {
    if (!brt_fill_path) brt_choose_kernels();
    brt_fpu_sse2 = brt_fill_path == 2 ? 0xFF : 0;
    if (_8087) return;
    _real87 = 0;
    unsigned short cw = 0;
    __asm__ volatile("fninit\n\tfnstcw %0" : "=m"(cw));
    unsigned char found = 0;
    if ((cw >> 8) == 0x03) {
        found = static_cast<unsigned char>(__init_80x87(default_control_word));
        use_state_routines();
    }
    if (!_no87) _8087 = _real87 = found;
}

void test_division_flaw() { verify_pentium_fdiv_bug(); }

}  // namespace brt::startup
