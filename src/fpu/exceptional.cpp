// The exceptional results of the floating-point entries: division by
// zero and invalid operations (code 0x83), overflow (ERANGE and 0x84),
// underflow (silently +0.0, in entries.S).
#include <signal.h>
#include "core/errors.h"
#include "fpu/soft.h"

using namespace brt::fpu;

namespace {
constexpr int code_divide_by_zero = FPE_ZERODIVIDE;
constexpr int code_overflow = FPE_OVERFLOW;
}  // namespace

extern "C" {

[[gnu::regparm(3)]] u64 brt_fpu_d_divzero(u32 sign) {
    __FPE_handler(code_divide_by_zero);
    return (static_cast<u64>(sign & s_sign) << 32) | d_inf;
}

[[gnu::regparm(3)]] u64 brt_fpu_d_overflow(u32 sign) {
    brt::set_errno(ERANGE);
    __FPE_handler(code_overflow);
    return (static_cast<u64>(sign & s_sign) << 32) | d_inf;
}

[[gnu::regparm(3)]] u32 brt_fpu_s_divzero(u32 sign) {
    __FPE_handler(code_divide_by_zero);
    return (sign & s_sign) | s_inf;
}

[[gnu::regparm(3)]] u32 brt_fpu_s_overflow(u32 sign) {
    brt::set_errno(ERANGE);
    __FPE_handler(code_overflow);
    return (sign & s_sign) | s_inf;
}

}  // extern "C"
