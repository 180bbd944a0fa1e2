#!/usr/bin/env python3
"""Checks a built brimrt.dll against the export list.

    check_pe.py DLL EXPORTS_LIST

Reads the PE export and import tables: every listed name must be exported
and nothing else; imports may come only from the allowed system DLLs.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exports  # noqa: E402

ALLOWED_IMPORTS = {'kernel32.dll', 'user32.dll', 'gdi32.dll', 'comdlg32.dll', 'advapi32.dll'}


class PE:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from('<I', data, 0x3C)[0]
        if data[pe:pe + 4] != b'PE\0\0':
            raise ValueError('not a PE file')
        machine, nsections, _, _, _, opt_size, _ = struct.unpack_from('<HHIIIHH', data, pe + 4)
        if machine != 0x14C:
            raise ValueError('not an i386 image')
        opt = pe + 24
        if struct.unpack_from('<H', data, opt)[0] != 0x10B:
            raise ValueError('not PE32')
        self.dirs = [struct.unpack_from('<II', data, opt + 96 + 8 * i) for i in range(16)]
        self.sections = []
        sec = opt + opt_size
        for i in range(nsections):
            vsize, va, rawsize, rawptr = struct.unpack_from('<IIII', data, sec + 40 * i + 8)
            self.sections.append((va, max(vsize, rawsize), rawptr))

    def off(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise ValueError(f'RVA {rva:#x} outside every section')

    def cstr(self, rva):
        o = self.off(rva)
        return self.data[o:self.data.index(b'\0', o)].decode('ascii')

    def exports(self):
        rva, size = self.dirs[0]
        if not rva:
            return []
        o = self.off(rva)
        n_names, _, names_rva = struct.unpack_from('<III', self.data, o + 24)
        no = self.off(names_rva)
        return [self.cstr(struct.unpack_from('<I', self.data, no + 4 * i)[0]) for i in range(n_names)]

    def imported_dlls(self):
        rva, _ = self.dirs[1]
        out = []
        o = self.off(rva)
        while True:
            lookup, _, _, name_rva, thunk = struct.unpack_from('<IIIII', self.data, o)
            if not (lookup or name_rva or thunk):
                return out
            out.append(self.cstr(name_rva))
            o += 20


def main(dll, listed_path):
    pe = PE(open(dll, 'rb').read())
    listed = {name for name, _, _ in exports.read_list(listed_path)}
    exported = set(pe.exports())
    bad = False
    for name in sorted(listed - exported):
        print(f'listed but not exported: {name}')
        bad = True
    for name in sorted(exported - listed):
        print(f'exported but not listed: {name}')
        bad = True
    for dll_name in pe.imported_dlls():
        if dll_name.lower() not in ALLOWED_IMPORTS:
            print(f'imports from a DLL that is not allowed: {dll_name}')
            bad = True
    print(f'{len(exported)} exports, imports from {", ".join(sorted(pe.imported_dlls()))}')
    return 1 if bad else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
