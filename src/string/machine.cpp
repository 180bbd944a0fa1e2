// Machine-level functions: copies between segments, the segment registers,
// and the processor's port instructions.
#include <conio.h>
#include <dos.h>

// DS is the source segment and ES the destination for the two string
// moves (four bytes at a time, then 0 to 3); both get their values back
// before any compiled code runs again.
extern "C" void movedata(unsigned src_segment, unsigned src_offset, unsigned dst_segment, unsigned dst_offset,
                         unsigned n) {
    if (n == 0) return;
    unsigned words = n >> 2, rest = n & 3;
    __asm__ volatile(
        "pushl %%ds\n\t"
        "pushl %%es\n\t"
        "movw %w4, %%es\n\t"
        "movw %w3, %%ds\n\t"
        "rep movsl\n\t"
        "movl %5, %%ecx\n\t"
        "rep movsb\n\t"
        "popl %%es\n\t"
        "popl %%ds"
        : "+S"(src_offset), "+D"(dst_offset), "+c"(words)
        : "r"(src_segment), "r"(dst_segment), "r"(rest)
        : "memory");
}

extern "C" void segread(segment_register_record *r) {
    unsigned short es, cs, ss, ds, fs, gs;
    __asm__ volatile(
        "movw %%es, %0\n\t"
        "movw %%cs, %1\n\t"
        "movw %%ss, %2\n\t"
        "movw %%ds, %3\n\t"
        "movw %%fs, %4\n\t"
        "movw %%gs, %5"
        : "=rm"(es), "=rm"(cs), "=rm"(ss), "=rm"(ds), "=rm"(fs), "=rm"(gs));
    r->es = es;
    r->cs = cs;
    r->ss = ss;
    r->ds = ds;
    r->fs = fs;
    r->gs = gs;
}

// The port instructions themselves: without port access granted by the
// system they raise the privileged-instruction fault.
extern "C" unsigned inp(unsigned port) {
    unsigned char v;
    __asm__ volatile("inb %w1, %0" : "=a"(v) : "Nd"(port));
    return v;
}

extern "C" unsigned inpw(unsigned port) {
    unsigned short v;
    __asm__ volatile("inw %w1, %0" : "=a"(v) : "Nd"(port));
    return v;
}

extern "C" unsigned long inpd(unsigned port) {
    unsigned long v;
    __asm__ volatile("inl %w1, %0" : "=a"(v) : "Nd"(port));
    return v;
}

extern "C" unsigned outp(unsigned port, unsigned value) {
    unsigned char v = static_cast<unsigned char>(value);
    __asm__ volatile("outb %0, %w1" : : "a"(v), "Nd"(port));
    return v;
}

extern "C" unsigned outpw(unsigned port, unsigned value) {
    unsigned short v = static_cast<unsigned short>(value);
    __asm__ volatile("outw %0, %w1" : : "a"(v), "Nd"(port));
    return v;
}

extern "C" unsigned long outpd(unsigned port, unsigned long value) {
    __asm__ volatile("outl %0, %w1" : : "a"(value), "Nd"(port));
    return value;
}
