/* Multibyte and wide conversion of plain ASCII text in the default locale:
 * a 64-character string each way, and one character at a time. */
#include <stdlib.h>
#include "bench.h"

static const char text[] = "The quick brown fox jumps over the lazy dog, 0123456789 times.!";
static wchar_t wide[sizeof text];

static void to_wide(void *ctx, long n) {
    wchar_t out[sizeof text];
    (void)ctx;
    for (long i = 0; i < n; ++i) bench_sink += mbstowcs(out, text, sizeof text);
}

static void to_bytes(void *ctx, long n) {
    char out[sizeof text];
    (void)ctx;
    for (long i = 0; i < n; ++i) bench_sink += wcstombs(out, wide, sizeof out);
}

static void one_char(void *ctx, long n) {
    wchar_t w;
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        bench_sink += mbtowc(&w, text + (i & 31), 2);
        bench_sink += w;
    }
}

int main(void) {
    mbstowcs(wide, text, sizeof text);
    bench_run("mbstowcs_64", to_wide, 0);
    bench_run("wcstombs_64", to_bytes, 0);
    bench_run("mbtowc", one_char, 0);
    return 0;
}
