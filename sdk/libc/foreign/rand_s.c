/* rand_s, which the C++ library's random_device calls through an import
 * slot: a number from the system's generator (RtlGenRandom, the documented
 * SystemFunction036 of advapi32). 0, or EINVAL for a null pointer or a
 * failed call. Its own file, so only programs that use it import it. */
#include <errno.h>

__declspec(dllimport) unsigned char __stdcall SystemFunction036(void *buffer, unsigned long length);

int rand_s(unsigned int *value) {
    if (!value) return EINVAL;
    if (!SystemFunction036(value, sizeof *value)) {
        *value = 0;
        return EINVAL;
    }
    return 0;
}
int (*const brt_rand_s_slot)(unsigned int *) __asm__("__imp__rand_s") = rand_s;
