"""Reads (and patches) a PE32 i386 image: sections, data directories, the
export table, the import table and the delay-import table."""
import struct

DIR_EXPORT = 0
DIR_IMPORT = 1
DIR_DELAY_IMPORT = 13
DELAY_RECORD_SIZE = 32
DELAY_ATTRIBUTE_RVA = 1
ORDINAL_FLAG = 0x80000000


class PE:
    def __init__(self, data):
        self.data = bytearray(data)
        pe = struct.unpack_from('<I', data, 0x3C)[0]
        if data[pe:pe + 4] != b'PE\0\0':
            raise ValueError('not a PE file')
        machine, nsections, _, _, _, opt_size, _ = struct.unpack_from('<HHIIIHH', data, pe + 4)
        if machine != 0x14C:
            raise ValueError('not an i386 image')
        opt = pe + 24
        if struct.unpack_from('<H', data, opt)[0] != 0x10B:
            raise ValueError('not PE32')
        self.opt = opt
        self.image_base = struct.unpack_from('<I', data, opt + 28)[0]
        self.dirs = [struct.unpack_from('<II', data, opt + 96 + 8 * i) for i in range(16)]
        self.sections = []
        sec = opt + opt_size
        self.code = []  # (start, end) RVAs of the executable sections
        for i in range(nsections):
            vsize, va, rawsize, rawptr = struct.unpack_from('<IIII', data, sec + 40 * i + 8)
            flags = struct.unpack_from('<I', data, sec + 40 * i + 36)[0]
            self.sections.append((va, max(vsize, rawsize), rawptr))
            if flags & 0x20000000:  # IMAGE_SCN_MEM_EXECUTE
                self.code.append((va, va + vsize))

    def off(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise ValueError(f'RVA {rva:#x} outside every section')

    def in_code(self, rva):
        return any(start <= rva < end for start, end in self.code)

    def u32(self, rva):
        return struct.unpack_from('<I', self.data, self.off(rva))[0]

    def cstr(self, rva):
        o = self.off(rva)
        return self.data[o:self.data.index(b'\0', o)].decode('ascii')

    def exports(self):
        rva, size = self.dirs[DIR_EXPORT]
        if not rva:
            return []
        o = self.off(rva)
        n_names, _, names_rva = struct.unpack_from('<III', self.data, o + 24)
        no = self.off(names_rva)
        return [self.cstr(struct.unpack_from('<I', self.data, no + 4 * i)[0]) for i in range(n_names)]

    def _names(self, table_rva, to_rva):
        """The function names of a name table (ordinals as '#N')."""
        out = []
        while True:
            entry = self.u32(table_rva)
            if not entry:
                return out
            out.append(f'#{entry & 0xFFFF}' if entry & ORDINAL_FLAG else self.cstr(to_rva(entry) + 2))
            table_rva += 4

    def imports(self):
        """[(dll, [function, ...])] of the import directory."""
        rva, _ = self.dirs[DIR_IMPORT]
        out = []
        if not rva:
            return out
        while True:
            lookup, _, _, name_rva, thunk = struct.unpack_from('<IIIII', self.data, self.off(rva))
            if not (lookup or name_rva or thunk):
                return out
            out.append((self.cstr(name_rva), self._names(lookup or thunk, lambda r: r)))
            rva += 20

    def delay_records(self):
        """The raw records of the delay-import directory, up to the
        all-zero one: tuples of eight words."""
        rva, _ = self.dirs[DIR_DELAY_IMPORT]
        out = []
        if not rva:
            return out
        while True:
            record = struct.unpack_from('<8I', self.data, self.off(rva))
            if not any(record):
                return out
            out.append(record)
            rva += DELAY_RECORD_SIZE

    def delay_imports(self):
        """[(dll, [function, ...], [slot, ...])] of the delay-import
        directory, each slot as the RVA that the address table holds before
        the first call. Records without the RVA attribute hold virtual
        addresses."""
        out = []
        for attrs, name, _, iat, names, _, _, _ in self.delay_records():
            base = 0 if attrs & DELAY_ATTRIBUTE_RVA else self.image_base
            to_rva = lambda a, base=base: a - base  # noqa: E731
            if not (name and iat and names):
                raise ValueError(f'delay-import record without name or tables at {name:#x}')
            slots = []
            at = to_rva(iat)
            while self.u32(at):
                slots.append(self.u32(at) - self.image_base)
                at += 4
            out.append((self.cstr(to_rva(name)), self._names(to_rva(names), to_rva), slots))
        return out

    def set_dir(self, index, rva, size):
        struct.pack_into('<II', self.data, self.opt + 96 + 8 * index, rva, size)
        self.dirs[index] = (rva, size)

    def update_checksum(self):
        """Recomputes the header checksum when the image carries one."""
        at = self.opt + 64
        if not struct.unpack_from('<I', self.data, at)[0]:
            return
        struct.pack_into('<I', self.data, at, 0)
        total = 0
        data = bytes(self.data) + b'\0' * (len(self.data) & 1)
        for (word,) in struct.iter_unpack('<H', data):
            total += word
            total = (total & 0xFFFF) + (total >> 16)
        total = (total & 0xFFFF) + (total >> 16)
        struct.pack_into('<I', self.data, at, (total + len(self.data)) & 0xFFFFFFFF)
