/* Complex numbers: the types and the functions that need no mathematical
 * library (real and imaginary parts, conjugate). The compiler does the
 * arithmetic (its support library multiplies and divides). The
 * transcendental functions (cabs, cexp, csqrt, ...) are not provided. */
#ifndef _COMPLEX_H_INCLUDED
#define _COMPLEX_H_INCLUDED
#ifndef __cplusplus

#define complex _Complex
#define _Complex_I (__extension__ 1.0iF)
#define I _Complex_I

static __inline__ double creal(double _Complex __z) { return __real__ __z; }
static __inline__ float crealf(float _Complex __z) { return __real__ __z; }
static __inline__ long double creall(long double _Complex __z) { return __real__ __z; }
static __inline__ double cimag(double _Complex __z) { return __imag__ __z; }
static __inline__ float cimagf(float _Complex __z) { return __imag__ __z; }
static __inline__ long double cimagl(long double _Complex __z) { return __imag__ __z; }
static __inline__ double _Complex conj(double _Complex __z) { return ~__z; }
static __inline__ float _Complex conjf(float _Complex __z) { return ~__z; }
static __inline__ long double _Complex conjl(long double _Complex __z) { return ~__z; }

#define CMPLX(x, y) __builtin_complex((double)(x), (double)(y))
#define CMPLXF(x, y) __builtin_complex((float)(x), (float)(y))
#define CMPLXL(x, y) __builtin_complex((long double)(x), (long double)(y))

#endif
#endif
