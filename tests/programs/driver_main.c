/*
 * Prints GREETING, a blank and the number from answer(), then returns 0.
 */
#include <stdlib.h>
#include <string.h>
#include "part.h"
#include "probe_out.h"

int main(void) {
    out(GREETING);
    out(" ");
    out_int(answer());
    return 0;
}
