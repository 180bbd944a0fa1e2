/* The floating-point environment over the x87 status and control words. */
#include <fenv.h>

/* Control word 0x037F: every exception masked, extended precision, round
 * to nearest; status and tags clear (all registers empty). */
const fenv_t __brt_fe_default_env = {0x037F, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0xFFFF};

static unsigned short status_word(void) {
    unsigned short sw;
    __asm__ __volatile__("fnstsw %0" : "=am"(sw));
    return sw;
}

static unsigned short control_word(void) {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

static void set_control_word(unsigned short cw) {
    __asm__ __volatile__("fldcw %0" : : "m"(cw));
}

int feclearexcept(int excepts) {
    excepts &= FE_ALL_EXCEPT;
    fenv_t env;
    __asm__ __volatile__("fnstenv %0" : "=m"(env));
    env.__status &= (unsigned short)~excepts;
    __asm__ __volatile__("fldenv %0" : : "m"(env));
    return 0;
}

int fetestexcept(int excepts) {
    return status_word() & excepts & FE_ALL_EXCEPT;
}

int fegetexceptflag(fexcept_t *flags, int excepts) {
    *flags = (fexcept_t)(status_word() & excepts & FE_ALL_EXCEPT);
    return 0;
}

int fesetexceptflag(const fexcept_t *flags, int excepts) {
    excepts &= FE_ALL_EXCEPT;
    fenv_t env;
    __asm__ __volatile__("fnstenv %0" : "=m"(env));
    env.__status = (unsigned short)((env.__status & ~excepts) | (*flags & excepts));
    __asm__ __volatile__("fldenv %0" : : "m"(env));
    return 0;
}

/* Sets the flags and lets the coprocessor raise the unmasked ones: fwait
 * delivers a pending exception. */
int feraiseexcept(int excepts) {
    fexcept_t flags = (fexcept_t)excepts;
    fesetexceptflag(&flags, excepts);
    __asm__ __volatile__("fwait");
    return 0;
}

int fegetround(void) {
    return control_word() & 0x0C00;
}

int fesetround(int round) {
    if (round & ~0x0C00) return -1;
    set_control_word((unsigned short)((control_word() & ~0x0C00) | round));
    return 0;
}

int fegetenv(fenv_t *env) {
    __asm__ __volatile__("fnstenv %0" : "=m"(*env));
    /* fnstenv masks every exception; give the caller's control word back. */
    __asm__ __volatile__("fldcw %0" : : "m"(env->__control));
    return 0;
}

int fesetenv(const fenv_t *env) {
    __asm__ __volatile__("fldenv %0" : : "m"(*env));
    return 0;
}

int feholdexcept(fenv_t *env) {
    fegetenv(env);
    fenv_t held = *env;
    held.__status &= (unsigned short)~FE_ALL_EXCEPT;
    held.__control |= FE_ALL_EXCEPT;
    __asm__ __volatile__("fldenv %0" : : "m"(held));
    return 0;
}

int feupdateenv(const fenv_t *env) {
    int raised = fetestexcept(FE_ALL_EXCEPT);
    fesetenv(env);
    return feraiseexcept(raised);
}
