/* Run-time relocation of data imported without dllimport.
 *
 * A program that writes its own `extern char **environ;` (or takes any
 * other exported object without the headers' dllimport) refers to the
 * object as if it lay in the program. The linker resolves such a
 * reference through the import table and records it in a list of
 * pseudo-relocations: the place of the reference, the import address
 * table slot it stands for, and the width of the field. Once the loader
 * has filled the import table, each field gets the difference between the
 * object's real address and the slot's address added to it.
 *
 * The list (version 2 layout) starts with a header of three words: 0, 0
 * and the version 1; each entry then holds the slot's and the field's
 * addresses relative to the image base and the field width in bits. */
#include <brimrt_sdk.h>
#include "sdk_win32.h"

typedef struct {
    unsigned long zero1, zero2, version;
} reloc_header;

typedef struct {
    unsigned long slot;      /* import address table slot, relative */
    unsigned long field;     /* the place to patch, relative */
    unsigned long flags;     /* low byte: field width in bits */
} reloc_entry;

extern char __RUNTIME_PSEUDO_RELOC_LIST__[];
extern char __RUNTIME_PSEUDO_RELOC_LIST_END__[];
extern char __ImageBase[];

static void patch(char *field, unsigned bits, long delta) {
    unsigned long old;
    VirtualProtect(field, 4, SDK_PAGE_EXECUTE_READWRITE, &old);
    switch (bits) {
    case 8:  *(signed char *)field = (signed char)(*(signed char *)field + delta); break;
    case 16: *(short *)field = (short)(*(short *)field + delta); break;
    default: *(long *)field += delta; break;
    }
    VirtualProtect(field, 4, old, &old);
}

void __brt_relocate_image(void) {
    static int done;
    if (done) return;
    done = 1;
    char *start = __RUNTIME_PSEUDO_RELOC_LIST__;
    char *end = __RUNTIME_PSEUDO_RELOC_LIST_END__;
    if (end - start < (long)sizeof(reloc_header)) return;
    const reloc_header *h = (const reloc_header *)start;
    if (h->zero1 != 0 || h->zero2 != 0 || h->version != 1) return;
    for (const reloc_entry *r = (const reloc_entry *)(h + 1); (char *)(r + 1) <= end; ++r) {
        char *slot = __ImageBase + r->slot;
        long delta = *(long *)slot - (long)slot;
        patch(__ImageBase + r->field, r->flags & 0xFF, delta);
    }
}

/* The linker makes every image with pseudo-relocations refer to this
 * name, so that the code applying them is linked in. */
void _pei386_runtime_relocator(void) {
    __brt_relocate_image();
}
