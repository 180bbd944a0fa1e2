/* Shows what the start-up found: the coprocessor class, the flaw flag and
 * the control word a program starts with. */
#include <brimrt.h>
#include <float.h>
#include <stdio.h>

int main(void) {
    printf("8087=%d real87=%d chipbug=%lu cw=%x\n", _8087, _real87, __chipbug & 1, _control87(0, 0));
    return 0;
}
