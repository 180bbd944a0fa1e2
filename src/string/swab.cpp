// swab: the bytes of each pair exchanged on the way from src to dst; an
// odd last byte is left behind, and a negative count copies nothing.
#include <stdlib.h>

extern "C" void swab(char *src, char *dst, int n) {
    for (int pairs = n / 2; pairs > 0; --pairs, src += 2, dst += 2) {
        char first = src[0], second = src[1];
        dst[0] = second;
        dst[1] = first;
    }
}
