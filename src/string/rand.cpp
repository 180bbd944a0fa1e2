// rand and srand: the linear congruential generator of the C standard's
// example, with one seed per thread (1 in a new thread's block).
#include <stdlib.h>
#include "core/thread_data.h"

extern "C" int rand(void) {
    brt::thread_data *t = brt::current_thread();
    t->rand_seed = t->rand_seed * 1103515245u + 12345u;
    return static_cast<int>((t->rand_seed >> 16) & 0x7FFF);
}

extern "C" void srand(unsigned seed) { brt::current_thread()->rand_seed = seed; }
