// The floating-point support entries of brimrt.dll, which keep a register
// protocol of their own (no header declares them): addresses only, called
// through call_entry.
#pragma once
#include <cstdint>
#include "brt_api.h"

extern "C" {
void __FDA(); void __FDS(); void __FDM(); void __FDD(); void __FDN(); void __FDC();
void __FSA(); void __FSS(); void __FSM(); void __FSD(); void __FSN(); void __FSC();
void __FSFD(); void __FDFS(); void __I4FD(); void __U4FD(); void __I4FS(); void __U4FS();
void __FDI4(); void __FDU4(); void __RDI4(); void __RDU4();
void __FSI4(); void __FSU4(); void __FSI2(); void __FSU2(); void __FSI1(); void __FSU1();
void F8DivZero(); void F8OverFlow(); void F8UnderFlow(); void F8InvalidOp();
void F8RetInf_(); void _F8RetInf_();
void F4DivZero(); void F4OverFlow(); void F4UnderFlow();
void __fdiv_chk(); void __fdiv_m32(); void __fdiv_m64(); void __fdiv_m32r(); void __fdiv_m64r();
void __fdiv_fpr(); void __fprem_chk(); void __fprem1_chk(); void __fptan_chk(); void __fpatan_chk();
void __fpatan_wrap();
}

// The general registers around a call of an entry.
struct entry_regs {
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp;
};
// Loads r, calls entry, stores every register back into r.
extern "C" void call_entry(void (*entry)(), entry_regs *r);

inline uint64_t call_dd(void (*entry)(), uint64_t a, uint64_t b) {
    entry_regs r{static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32),
                 static_cast<uint32_t>(a >> 32), 0, 0, 0};
    call_entry(entry, &r);
    return (static_cast<uint64_t>(r.edx) << 32) | r.eax;
}
inline uint32_t call_ss(void (*entry)(), uint32_t a, uint32_t b) {
    entry_regs r{a, 0, 0, b, 0, 0, 0};
    call_entry(entry, &r);
    return r.eax;
}
inline uint64_t call_to_d(void (*entry)(), uint32_t a) {
    entry_regs r{a, 0, 0, 0, 0, 0, 0};
    call_entry(entry, &r);
    return (static_cast<uint64_t>(r.edx) << 32) | r.eax;
}
inline uint32_t call_from_d(void (*entry)(), uint64_t a) { return static_cast<uint32_t>(call_dd(entry, a, 0)); }
