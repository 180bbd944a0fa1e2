// The processor probe and the kernel table of the string functions.
#include <brimrt.h>
#include <string.h>
#include "core/startup.h"
#include "string/cpu.h"
#include "win32/win32.h"

unsigned char brt_fill_path = brt::str::path_unknown;

namespace brt::str {
namespace {

// The table starts with routines that make the choice on the first call of
// any kernel and then forward to the chosen kernel.
size_t first_strlen(const char *s) { choose_kernels(); return kernels.strlen(s); }
char *first_strchr(const char *s, unsigned char c) { choose_kernels(); return kernels.strchr(s, c); }
int first_strcmp(const char *a, const char *b) { choose_kernels(); return kernels.strcmp(a, b); }
char *first_strcpy(char *d, const char *s) { choose_kernels(); return kernels.strcpy(d, s); }
void *first_memcpy(void *d, const void *s, size_t n) { choose_kernels(); return kernels.memcpy(d, s, n); }
void *first_memmove(void *d, const void *s, size_t n) { choose_kernels(); return kernels.memmove(d, s, n); }
void *first_memchr(const void *s, unsigned char c, size_t n) { choose_kernels(); return kernels.memchr(s, c, n); }
int first_memcmp(const void *a, const void *b, size_t n) { choose_kernels(); return kernels.memcmp(a, b, n); }
size_t first_widen_ascii(const char *s, char *d, size_t k) { choose_kernels(); return kernels.widen_ascii(s, d, k); }

constexpr kernel_table table_386 = {
    k386::strlen, k386::strchr, k386::strcmp, k386::strcpy,
    k386::memcpy, k386::memmove, k386::memchr, k386::memcmp, k386::widen_ascii,
};
constexpr kernel_table table_sse2 = {
    ksse2::strlen, ksse2::strchr, ksse2::strcmp, ksse2::strcpy,
    ksse2::memcpy, ksse2::memmove, ksse2::memchr, ksse2::memcmp, ksse2::widen_ascii,
};

// CPUID exists when the ID flag (bit 21 of EFLAGS) can be toggled; the
// 386 and early 486 keep it fixed.
bool has_cpuid() {
    unsigned before, after;
    __asm__ volatile(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x200000, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"
        "popfl"
        : "=&r"(before), "=&r"(after)
        :
        : "cc");
    return ((before ^ after) & 0x200000) != 0;
}

void cpuid(unsigned leaf, unsigned regs[4]) {
    __asm__ volatile("cpuid"
                     : "=a"(regs[0]), "=b"(regs[1]), "=c"(regs[2]), "=d"(regs[3])
                     : "a"(leaf), "c"(0));
}

bool has_sse2() {
    if (!has_cpuid()) return false;
    unsigned r[4];
    cpuid(0, r);
    if (r[0] < 1) return false;
    cpuid(1, r);
    return (r[3] >> 26) & 1;
}

// BRIMRT_CPU=386 keeps the 386 kernels.
bool forced_386() {
    char value[8];
    DWORD n = GetEnvironmentVariableA("BRIMRT_CPU", value, sizeof value);
    return n == 3 && value[0] == '3' && value[1] == '8' && value[2] == '6';
}

}  // namespace

kernel_table kernels = {
    first_strlen, first_strchr, first_strcmp, first_strcpy,
    first_memcpy, first_memmove, first_memchr, first_memcmp, first_widen_ascii,
};

int install_path(int path) {
    if (path == path_sse2 && !has_sse2()) path = path_386;
    // Member by member: a block copy here could become a call of memcpy,
    // which goes through this very table.
    const kernel_table &t = path == path_sse2 ? table_sse2 : table_386;
    kernels.strlen = t.strlen;
    kernels.strchr = t.strchr;
    kernels.strcmp = t.strcmp;
    kernels.strcpy = t.strcpy;
    kernels.memcpy = t.memcpy;
    kernels.memmove = t.memmove;
    kernels.memchr = t.memchr;
    kernels.memcmp = t.memcmp;
    kernels.widen_ascii = t.widen_ascii;
    brt_fill_path = static_cast<unsigned char>(path);
    return path;
}

// Two threads may get here at once; both install the same table.
void choose_kernels() {
    install_path(forced_386() ? path_386 : path_sse2);
}

}  // namespace brt::str

extern "C" void brt_choose_kernels() { brt::str::choose_kernels(); }
void brt::startup::choose_string_kernels() { brt::str::choose_kernels(); }

extern "C" int __brt_string_cpu(int request) {
    using namespace brt::str;
    if (request == path_386 || request == path_sse2) return install_path(request);
    if (brt_fill_path == path_unknown) choose_kernels();
    return brt_fill_path;
}
