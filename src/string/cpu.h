// The processor-dependent string and memory kernels and the choice between
// them. The library runs on every processor from the 386 on; where CPUID
// reports SSE2 the kernels of kernels_sse2.cpp replace those of
// kernels_386.cpp. The choice is made once, on the first call of any
// kernel (the table starts out pointing at routines that choose and then
// forward), so it needs no start-up hook and works during start-up itself.
//
// BRIMRT_CPU=386 in the environment keeps the 386 kernels on any
// processor; __brt_string_cpu switches at run time (for tests).
#pragma once
#include <stddef.h>

namespace brt::str {

struct kernel_table {
    size_t (*strlen)(const char *s);
    char *(*strchr)(const char *s, unsigned char c);  // c = 0 finds the end
    int (*strcmp)(const char *a, const char *b);      // -1, 0 or 1
    char *(*strcpy)(char *dst, const char *src);
    void *(*memcpy)(void *dst, const void *src, size_t n);
    void *(*memmove)(void *dst, const void *src, size_t n);
    void *(*memchr)(const void *s, unsigned char c, size_t n);
    int (*memcmp)(const void *a, const void *b, size_t n);  // -1, 0 or 1
    // The leading bytes 0x01 to 0x7F of s, at most k, each stored as a
    // 16-bit unit of the same value at d unless d is null; their count.
    // It may stop early (the caller goes on a character at a time), and
    // reads nothing beyond the page of the byte that stops it.
    size_t (*widen_ascii)(const char *s, char *d, size_t k);
};

extern kernel_table kernels;

enum cpu_path : int { path_unknown = 0, path_386 = 1, path_sse2 = 2 };

// Fills the kernel table once from CPUID and BRIMRT_CPU.
void choose_kernels();
// Installs the kernels of one path (path_sse2 falls back to path_386 on a
// processor without SSE2); returns the path installed.
int install_path(int path);

// The kernels of each path: the same set of routines in each namespace.
#define BRT_STRING_KERNELS                                   \
    size_t strlen(const char *s);                            \
    char *strchr(const char *s, unsigned char c);            \
    int strcmp(const char *a, const char *b);                \
    char *strcpy(char *dst, const char *src);                \
    void *memcpy(void *dst, const void *src, size_t n);      \
    void *memmove(void *dst, const void *src, size_t n);     \
    void *memchr(const void *s, unsigned char c, size_t n);  \
    int memcmp(const void *a, const void *b, size_t n);      \
    size_t widen_ascii(const char *s, char *d, size_t k);
namespace k386 {
BRT_STRING_KERNELS
}  // namespace k386
namespace ksse2 {
BRT_STRING_KERNELS
}  // namespace ksse2
#undef BRT_STRING_KERNELS

}  // namespace brt::str

// The fill routines' own copy of the choice (stos.S reads it): 0 before
// the choice, else a cpu_path value.
extern "C" unsigned char brt_fill_path;
// Makes the choice; called by stos.S with the caller's registers saved.
extern "C" void brt_choose_kernels();
