// The corrected paths of the checked divides and of the instructions built
// on division, for a coprocessor with the division flaw. checked.S saves
// the whole coprocessor state (FNSAVE, which also leaves the coprocessor
// empty for the work here), calls one of these on the saved image, and
// loads it back; a routine that returns 1 asks for the plain instruction
// instead (the divisor is not at risk, or an operand is missing or would
// raise an unmasked exception).
#include "fpu/save_area.h"

using namespace brt::fpu;

namespace {

ext80 load_single(const void *p) {
    ext80 v;
    __asm__ volatile("flds %1\n\tfstpt %0" : "=m"(v) : "m"(*static_cast<const float *>(p)));
    return v;
}

ext80 load_double(const void *p) {
    ext80 v;
    __asm__ volatile("fldl %1\n\tfstpt %0" : "=m"(v) : "m"(*static_cast<const double *>(p)));
    return v;
}

}  // namespace

extern "C" {

// op: a register form 8 * i + form (0 to 63), or 64 + m32, m64, m32r,
// m64r (0 to 3), or 68 for __fdiv_chk; mem: the memory operand.
int brt_fpu_checked_divide(u32 op, save_area *a, const void *mem) {
    ext80 x, y;
    int dest;      // the register that receives the quotient
    bool pops = false;
    if (op >= 64) {
        if (empty(*a, 0)) return 1;
        if (op == 68) {
            if (empty(*a, 1)) return 1;
            x = a->st[0];
            y = a->st[1];
            dest = 1;
            pops = true;
        } else {
            ext80 m = (op & 1) ? load_double(mem) : load_single(mem);
            if (m.exponent() == 0x7FFF) return 1;
            bool reversed = op & 2;
            x = reversed ? m : a->st[0];
            y = reversed ? a->st[0] : m;
            dest = 0;
        }
    } else {
        int i = static_cast<int>(op >> 3), form = static_cast<int>(op & 7);
        if (i == 0 || empty(*a, 0) || empty(*a, i)) return 1;
        switch (form) {
        case 0: x = a->st[0]; y = a->st[i]; dest = 0; break;
        case 2: x = a->st[i]; y = a->st[0]; dest = 0; break;
        case 4: case 5: x = a->st[i]; y = a->st[0]; dest = i; break;
        case 6: case 7: x = a->st[0]; y = a->st[i]; dest = i; break;
        default: return 1;
        }
        pops = form & 1;
    }
    if (!at_risk(y)) return 1;
    ext80 q;
    u16 status = scaled_divide(x, y, q, a->control);
    if (unmasked_exception(status, a->control)) return 1;
    store(*a, dest, q);
    report(*a, status, status_c1);
    if (pops) pop(*a);
    return 0;
}

}  // extern "C"
