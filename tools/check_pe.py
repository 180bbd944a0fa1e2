#!/usr/bin/env python3
"""Checks a built brimrt.dll against the export list and the import rules.

    check_pe.py DLL [EXPORTS_LIST]

Reads the PE export, import and delay-import tables: every listed name
must be exported and nothing else (without a list, only the imports are
checked); imports may come only from the allowed
system DLLs; kernel32 is imported at load time and the others only
through the delay-import table, so that a program that never shows a
window never loads them.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exports  # noqa: E402
from pe_image import PE  # noqa: E402

LOAD_TIME_IMPORTS = {'kernel32.dll'}
DELAY_IMPORTS = {'user32.dll', 'gdi32.dll', 'comdlg32.dll', 'advapi32.dll'}
# The library always calls into these (message boxes, the process token),
# so a delay-import table without them means that it was not made.
REQUIRED_DELAY_IMPORTS = {'user32.dll', 'advapi32.dll'}


def check_imports(pe):
    problems = []
    loaded = pe.imports()
    delayed = pe.delay_imports()
    for dll, _ in loaded:
        if dll.lower() in DELAY_IMPORTS:
            problems.append(f'imports from {dll} at load time instead of on first use')
        elif dll.lower() not in LOAD_TIME_IMPORTS:
            problems.append(f'imports from a DLL that is not allowed: {dll}')
    for dll, functions, slots in delayed:
        # Before its first call each slot leads to the stub that loads the
        # function; a slot that does not would crash that call.
        if len(slots) != len(functions):
            problems.append(f'delay-import tables of {dll}: {len(functions)} names, '
                            f'{len(slots)} address slots before the end')
        for function, slot in zip(functions, slots):
            if not pe.in_code(slot):
                problems.append(f'delay-import slot of {function} in {dll} leads outside the code')
        if dll.lower() in LOAD_TIME_IMPORTS:
            problems.append(f'delay-imports {dll}, which the delay-load helper itself needs')
        elif dll.lower() not in DELAY_IMPORTS:
            problems.append(f'delay-imports from a DLL that is not allowed: {dll}')
        if not functions:
            problems.append(f'delay-import record of {dll} names no function')
    delayed = [(dll, functions) for dll, functions, _ in delayed]
    names = [dll.lower() for dll, _ in loaded + delayed]
    for dll in sorted(set(names)):
        if names.count(dll) > 1:
            problems.append(f'{dll} appears more than once in the import tables')
    for dll in sorted(LOAD_TIME_IMPORTS - {d.lower() for d, _ in loaded}):
        problems.append(f'does not import {dll} at load time')
    for dll in sorted(REQUIRED_DELAY_IMPORTS - {d.lower() for d, _ in delayed}):
        problems.append(f'no delay-import record of {dll}')
    return problems, loaded, delayed


def main(dll, listed_path=None):
    pe = PE(open(dll, 'rb').read())
    exported = set(pe.exports())
    problems = []
    if listed_path:
        listed = {name for name, _, _ in exports.read_list(listed_path)}
        problems += [f'listed but not exported: {name}' for name in sorted(listed - exported)]
        problems += [f'exported but not listed: {name}' for name in sorted(exported - listed)]
    import_problems, loaded, delayed = check_imports(pe)
    problems += import_problems
    for p in problems:
        print(p)

    def summary(table):
        return ', '.join(f'{d} ({len(f)})' for d, f in sorted(table)) or 'nothing'
    print(f'{len(exported)} exports; imports at load time from {summary(loaded)}; '
          f'on first use from {summary(delayed)}')
    return 1 if problems else 0


if __name__ == '__main__':
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
