#!/usr/bin/env python3
"""Makes the delay-load import library of a system DLL.

    delay_import_lib.py NM AS AR SYSTEM_IMPORT_LIBRARY DLL_NAME OUTPUT

Every function that the toolchain's import library of DLL_NAME provides
(it has an import slot __imp__NAME and a call stub _NAME; data exports
have no stub and cannot be loaded on first use) gets an archive member
with the same two symbols. Its slot starts out pointing at a stub that
hands the slot's address and the DLL's delay-import record to
__delayLoadHelper2, which loads the DLL, stores the function's address in
the slot and returns it. A header member holds the record, the DLL's name
and module handle slot, and the starts and ends of its address table and
name table. The linker takes only the members the library calls.

The tables are laid out by section name: the linker sorts the grouped
sections .data$... and .rdata$... by their names, so each function's
address slot and name entry carry the same index and line up, between
the header's start and end markers:

  .rdata$brt_delay_records_1_DLL   the DLL's record (the library brackets
                                   all records with ..._0 and ..._2)
  .data$brt_delay_DLL_1 / _2_N / _3     address table start, slot N, end
  .rdata$brt_delay_DLL_n1 / _n2_N / _n3 name table start, entry N, end
  .rdata$brt_delay_DLL_s                hint and name of each function
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile


def functions(nm, library):
    out = subprocess.run([nm, library], capture_output=True, text=True, check=True).stdout
    slots, stubs = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) != 3:
            continue
        _, kind, symbol = parts
        if kind == 'I' and symbol.startswith('__imp__'):
            slots.add(symbol[len('__imp__'):])
        elif kind == 'T' and symbol.startswith('_'):
            stubs.add(symbol[1:])
    return sorted(slots & stubs)


def header(tag, dll):
    return f'''\
        .section .rdata$brt_delay_records_1_{tag},"dr"
        .p2align 2
        .globl ___brt_delay_record_{tag}
___brt_delay_record_{tag}:
        .long 1                         # addresses are RVAs
        .rva .Lname, .Lhandle, .Laddresses, .Lnames
        .long 0, 0, 0                   # not bound, no unload table, no time stamp

        .section .data$brt_delay_{tag}_1,"w"
        .p2align 2
.Laddresses:
        .section .data$brt_delay_{tag}_3,"w"
        .p2align 2
        .long 0
        .section .rdata$brt_delay_{tag}_n1,"dr"
        .p2align 2
.Lnames:
        .section .rdata$brt_delay_{tag}_n3,"dr"
        .p2align 2
        .long 0

        .data
        .p2align 2
.Lhandle:
        .long 0
        .section .rdata,"dr"
.Lname:
        .asciz "{dll}"

# Entered from a function's stub with its slot in EAX; ECX and EDX are
# the caller's (fastcall arguments, for all this code knows).
        .text
        .globl ___brt_delay_resolve_{tag}
___brt_delay_resolve_{tag}:
        pushl %ecx
        pushl %edx
        pushl %eax
        pushl $___brt_delay_record_{tag}
        call ___delayLoadHelper2@8
        popl %edx
        popl %ecx
        jmp *%eax
'''


def member(tag, index, symbol):
    name = re.sub(r'@\d+$', '', symbol)
    return f'''\
        .text
        .globl _{symbol}
_{symbol}:
        jmp *__imp__{symbol}
.Lfirst_call:
        movl $__imp__{symbol}, %eax
        jmp ___brt_delay_resolve_{tag}

        .section .data$brt_delay_{tag}_2_{index:05d},"w"
        .p2align 2
        .globl __imp__{symbol}
__imp__{symbol}:
        .long .Lfirst_call
        .section .rdata$brt_delay_{tag}_n2_{index:05d},"dr"
        .p2align 2
        .rva .Lhint
        .section .rdata$brt_delay_{tag}_s,"dr"
        .p2align 1
.Lhint:
        .short 0
        .asciz "{name}"
'''


def main(nm, assembler, ar, library, dll, output):
    names = functions(nm, library)
    if not names:
        sys.exit(f'{library}: no functions found')
    tag = re.sub(r'\W', '_', dll.lower().removesuffix('.dll'))
    with tempfile.TemporaryDirectory() as work:
        sources = [('head', header(tag, dll))]
        sources += [(f'f{i:05d}', member(tag, i, s)) for i, s in enumerate(names)]

        def assemble(item):
            stem, text = item
            src, obj = os.path.join(work, stem + '.s'), os.path.join(work, f'{tag}_{stem}.o')
            with open(src, 'w') as f:
                f.write(text)
            subprocess.run([assembler, '--32', '-o', obj, src], check=True)
            return obj

        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            objects = list(pool.map(assemble, sources))
        if os.path.exists(output):
            os.remove(output)
        for at in range(0, len(objects), 200):
            subprocess.run([ar, 'qc', output] + objects[at:at + 200], check=True)
        subprocess.run([ar, 's', output], check=True)
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
