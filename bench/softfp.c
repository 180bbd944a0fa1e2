/* Software floating point: brimrt's double and single add, multiply and
 * divide entries with _real87 forced to 0 ("soft_" cases), against the
 * compiler-rt soft-float builtins (__adddf3, __muldf3, __divdf3, __addsf3,
 * __mulsf3, __divsf3) called natively in the glibc build; and the same
 * entries on the coprocessor ("x87_" cases) against a call of a routine
 * that runs the bare instruction. The brimrt/glibc column of the table
 * gives both ratios. The msvcrt build has neither and runs only the bare
 * instruction ("bare_" cases, in every build).
 *
 * The glibc build links compiler-rt only when the build found
 * libclang_rt.builtins-i386.a (HAVE_COMPILER_RT). */
#include "bench.h"

#define COUNT 4096
#define MASK (COUNT - 1)

/* The operand pairs side by side: each loop keeps one base address, so
 * that the position-independent native build needs no more registers in
 * its loops than the Windows builds. */
static struct { double a, b; } dp[COUNT];
static struct { float a, b; } fp[COUNT];

static unsigned next_random(unsigned *s) {
    *s = *s * 1103515245u + 12345u;
    return (*s >> 16) | (*s << 16);
}

static void setup(void) {
    unsigned s = 99;
    for (int i = 0; i < COUNT; ++i) {
        /* ordinary operands: both signs, exponents over +-2^20 */
        double x = (double)(next_random(&s) | 1u) / 4294967296.0 + 0.5;
        double y = (double)(next_random(&s) | 1u) / 4294967296.0 + 0.5;
        int ex = (int)(next_random(&s) % 41) - 20, ey = (int)(next_random(&s) % 41) - 20;
        while (ex > 0) { x *= 2; --ex; }
        while (ex < 0) { x /= 2; ++ex; }
        while (ey > 0) { y *= 2; --ey; }
        while (ey < 0) { y /= 2; ++ey; }
        if (next_random(&s) & 1) x = -x;
        if (next_random(&s) & 1) y = -y;
        dp[i].a = x;
        dp[i].b = y;
        fp[i].a = (float)x;
        fp[i].b = (float)y;
    }
}

static unsigned long long dbits(double d) { unsigned long long u; memcpy(&u, &d, 8); return u; }
static unsigned fbits(float f) { unsigned u; memcpy(&u, &f, 4); return u; }

/* The bare instruction behind a call, as compiled code without the
 * library would have it: a cdecl function doing the one instruction on
 * its operands passed by value, the result in ST(0). The callers copy a
 * double into the argument area as one 64-bit store (fldl, fstpl), as
 * clang compiles such a call; gcc copies it with two 32-bit pushes, which
 * makes the callee's 64-bit load wait for them to reach the cache and the
 * call several times slower. */
#ifdef _WIN32
#define SYM(name) "_" #name
#else
#define SYM(name) #name
#endif
#define BARE(name, type, load, op)                                        \
    __attribute__((naked, noipa, used)) type name(type x, type y) {       \
        (void)x;                                                          \
        (void)y;                                                          \
        __asm__(load " 4(%esp)\n\t" op "\n\tret");                        \
    }
BARE(bare_dadd, double, "fldl", "faddl 12(%esp)")
BARE(bare_dmul, double, "fldl", "fmull 12(%esp)")
BARE(bare_ddiv, double, "fldl", "fdivl 12(%esp)")
BARE(bare_sadd, float, "flds", "fadds 8(%esp)")
BARE(bare_smul, float, "flds", "fmuls 8(%esp)")
BARE(bare_sdiv, float, "flds", "fdivs 8(%esp)")

#define BARE_DOUBLE(fn)                                                              \
    static void bench_##fn(void *ctx, long n) {                                      \
        unsigned long sum = 0;                                                       \
        (void)ctx;                                                                   \
        for (long i = 0; i < n; ++i) {                                               \
            double r;                                                                \
            __asm__ volatile("fldl 8(%1)\n\tfldl (%1)\n\t"                           \
                             "subl $16, %%esp\n\t"                                   \
                             "fstpl (%%esp)\n\tfstpl 8(%%esp)\n\t"                   \
                             "call " SYM(fn) "\n\t"                                  \
                             "addl $16, %%esp"                                       \
                             : "=t"(r) : "r"(&dp[i & MASK])                          \
                             : "eax", "ecx", "edx", "cc", "memory");                 \
            sum += (unsigned long)dbits(r);                                          \
        }                                                                            \
        bench_sink += sum;                                                           \
    }
#define BARE_SINGLE(fn)                                                              \
    static void bench_##fn(void *ctx, long n) {                                      \
        unsigned long sum = 0;                                                       \
        (void)ctx;                                                                   \
        for (long i = 0; i < n; ++i) {                                               \
            float r;                                                                 \
            __asm__ volatile("pushl 4(%1)\n\tpushl (%1)\n\t"                          \
                             "call " SYM(fn) "\n\t"                                  \
                             "addl $8, %%esp"                                        \
                             : "=t"(r) : "r"(&fp[i & MASK])                          \
                             : "eax", "ecx", "edx", "cc", "memory");                 \
            sum += fbits(r);                                                         \
        }                                                                            \
        bench_sink += sum;                                                           \
    }
BARE_DOUBLE(bare_dadd)
BARE_DOUBLE(bare_dmul)
BARE_DOUBLE(bare_ddiv)
BARE_SINGLE(bare_sadd)
BARE_SINGLE(bare_smul)
BARE_SINGLE(bare_sdiv)

#if defined(_BRT_H_INCLUDED)
#include <float.h>
#include <brimrt.h>

/* The entries in their register protocol: doubles in EDX:EAX and ECX:EBX,
 * singles in EAX and EDX. */
#define DOUBLE_ENTRY(fn, entry)                                                        \
    static void bench_##fn(void *ctx, long n) {                                        \
        unsigned long sum = 0;                                                         \
        (void)ctx;                                                                     \
        for (long i = 0; i < n; ++i) {                                                 \
            unsigned long long a = dbits(dp[i & MASK].a), b = dbits(dp[i & MASK].b), r; \
            __asm__ volatile("call _" entry : "=A"(r) : "A"(a), "c"((unsigned)(b >> 32)), "b"((unsigned)b) : "cc", "memory"); \
            sum += (unsigned long)r;                                                   \
        }                                                                              \
        bench_sink += sum;                                                             \
    }
#define SINGLE_ENTRY(fn, entry)                                                        \
    static void bench_##fn(void *ctx, long n) {                                        \
        unsigned long sum = 0;                                                         \
        (void)ctx;                                                                     \
        for (long i = 0; i < n; ++i) {                                                 \
            unsigned r;                                                                \
            __asm__ volatile("call _" entry : "=a"(r) : "a"(fbits(fp[i & MASK].a)), "d"(fbits(fp[i & MASK].b)) : "cc", "memory"); \
            sum += r;                                                                  \
        }                                                                              \
        bench_sink += sum;                                                             \
    }
DOUBLE_ENTRY(fda, "__FDA")
DOUBLE_ENTRY(fdm, "__FDM")
DOUBLE_ENTRY(fdd, "__FDD")
SINGLE_ENTRY(fsa, "__FSA")
SINGLE_ENTRY(fsm, "__FSM")
SINGLE_ENTRY(fsd, "__FSD")

static void run_entries(const char *prefix) {
    char name[64];
    struct { const char *op; bench_fn fn; } cases[] = {
        {"double_add", bench_fda}, {"double_mul", bench_fdm}, {"double_div", bench_fdd},
        {"single_add", bench_fsa}, {"single_mul", bench_fsm}, {"single_div", bench_fsd},
    };
    for (unsigned k = 0; k < sizeof cases / sizeof cases[0]; ++k) {
        size_t n = strlen(prefix);
        memcpy(name, prefix, n);
        strcpy(name + n, cases[k].op);
        bench_run(name, cases[k].fn, 0);
    }
}

static void run_peers(void) {
    /* The single routines are chosen at their first call: choose the
     * software ones first, then again for the coprocessor. */
    _real87 = 0;
    __brt_fpu_restart();
    run_entries("soft_");
    _real87 = _8087;
    __brt_fpu_restart();
    run_entries("x87_");
}
#elif defined(__linux__) && defined(HAVE_COMPILER_RT)
double __adddf3(double, double);
double __muldf3(double, double);
double __divdf3(double, double);
float __addsf3(float, float);
float __mulsf3(float, float);
float __divsf3(float, float);

#define PEER(fn, call, pairs, bits)                               \
    static void bench_##fn(void *ctx, long n) {                   \
        unsigned long sum = 0;                                    \
        (void)ctx;                                                \
        for (long i = 0; i < n; ++i) sum += (unsigned long)bits(call(pairs[i & MASK].a, pairs[i & MASK].b)); \
        bench_sink += sum;                                        \
    }
PEER(adddf3, __adddf3, dp, dbits)
PEER(muldf3, __muldf3, dp, dbits)
PEER(divdf3, __divdf3, dp, dbits)
PEER(addsf3, __addsf3, fp, fbits)
PEER(mulsf3, __mulsf3, fp, fbits)
PEER(divsf3, __divsf3, fp, fbits)

static void run_peers(void) {
    bench_run("soft_double_add", bench_adddf3, 0);
    bench_run("soft_double_mul", bench_muldf3, 0);
    bench_run("soft_double_div", bench_divdf3, 0);
    bench_run("soft_single_add", bench_addsf3, 0);
    bench_run("soft_single_mul", bench_mulsf3, 0);
    bench_run("soft_single_div", bench_divsf3, 0);
    /* The coprocessor path's peer: the bare instruction behind a call. */
    bench_run("x87_double_add", bench_bare_dadd, 0);
    bench_run("x87_double_mul", bench_bare_dmul, 0);
    bench_run("x87_double_div", bench_bare_ddiv, 0);
    bench_run("x87_single_add", bench_bare_sadd, 0);
    bench_run("x87_single_mul", bench_bare_smul, 0);
    bench_run("x87_single_div", bench_bare_sdiv, 0);
}
#else
static void run_peers(void) {}
#endif

int main(void) {
    setup();
    run_peers();
    bench_run("bare_double_add", bench_bare_dadd, 0);
    bench_run("bare_double_mul", bench_bare_dmul, 0);
    bench_run("bare_double_div", bench_bare_ddiv, 0);
    bench_run("bare_single_add", bench_bare_sadd, 0);
    bench_run("bare_single_mul", bench_bare_smul, 0);
    bench_run("bare_single_div", bench_bare_sdiv, 0);
    return 0;
}
