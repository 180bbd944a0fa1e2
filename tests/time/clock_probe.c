/* Ends with the first clock() reading as its exit code (100000 for -1). */
#include <time.h>

int main(void) {
    clock_t c = clock();
    return c < 0 ? 100000 : (int)c;
}
