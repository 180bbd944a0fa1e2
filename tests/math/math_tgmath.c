/* <tgmath.h>: each generic name picks the function of its arguments'
 * type (integers count as double, the widest argument wins). */
#include <tgmath.h>
#include <stdio.h>

static int failures;
#define TYPE(expr, type) \
    do { if (sizeof(expr) != sizeof(type)) { printf("FAIL %s is not %s\n", #expr, #type); ++failures; } } while (0)

int main(void) {
    float f = 2.0f;
    double d = 2.0;
    long double l = 2.0L;
    int i = 2, q;
    TYPE(sqrt(f), float);
    TYPE(sqrt(d), double);
    TYPE(sqrt(l), long double);
    TYPE(sqrt(i), double);
    TYPE(pow(f, f), float);
    TYPE(pow(f, i), double);
    TYPE(pow(f, l), long double);
    TYPE(fmax(d, f), double);
    TYPE(remquo(f, f, &q), float);
    TYPE(ldexp(f, 3), float);
    TYPE(ilogb(l), int);
    if (sqrt(f) * sqrt(f) < 1.99f || ldexp(f, 3) != 16.0f || fabs(-l) != 2.0L) {
        printf("FAIL values\n");
        ++failures;
    }
    printf("%s\n", failures ? "tgmath FAILED" : "tgmath ok");
    return failures != 0;
}
