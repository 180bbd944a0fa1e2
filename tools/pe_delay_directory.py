#!/usr/bin/env python3
"""Points a linked image's delay-import directory at its records.

    pe_delay_directory.py IMAGE LINK_MAP

The delay-load import libraries (tools/delay_import_lib.py) carry one
record per DLL (___brt_delay_record_<dll>), and the library brackets them
with ___brt_delay_import_begin and ___brt_delay_import_end, an all-zero
record that ends the directory (src/core/delay_records.S). The linker
lays them out one after another but leaves the image's directory entry
empty. This reads their addresses from the link map, checks that the
records form one array between the labels, and writes the entry (and the
header checksum, when the image has one).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pe_image import DELAY_RECORD_SIZE, DIR_DELAY_IMPORT, PE  # noqa: E402

# The map names symbols without the leading underscore of 32-bit C names.
SYMBOL = re.compile(r'^\s+0x([0-9a-f]+)\s+(__brt_delay_(?:import_begin|import_end|record_\w+))\s*$')


def symbols(map_path):
    found = {}
    with open(map_path) as f:
        for line in f:
            m = SYMBOL.match(line)
            if m:
                found[m.group(2)] = int(m.group(1), 16)
    return found


def main(image_path, map_path):
    pe = PE(open(image_path, 'rb').read())
    found = symbols(map_path)
    begin, end = found.pop('__brt_delay_import_begin', None), found.pop('__brt_delay_import_end', None)
    if begin is None or end is None:
        sys.exit(f'{map_path}: the bounds of the delay-import records are missing')
    if sorted(found.values()) != list(range(begin, end, DELAY_RECORD_SIZE)):
        sys.exit(f'{map_path}: the delay-import records are not one array between '
                 f'{begin:#x} and {end:#x}: '
                 + ', '.join(f'{n} at {v:#x}' for n, v in sorted(found.items(), key=lambda r: r[1])))
    end_rva = end - pe.image_base
    if any(pe.data[pe.off(end_rva):pe.off(end_rva) + DELAY_RECORD_SIZE]):
        sys.exit(f'{image_path}: the record ending the delay-import directory is not all zero')
    if found:
        pe.set_dir(DIR_DELAY_IMPORT, begin - pe.image_base, end - begin + DELAY_RECORD_SIZE)
    else:
        pe.set_dir(DIR_DELAY_IMPORT, 0, 0)
    pe.update_checksum()
    with open(image_path, 'wb') as f:
        f.write(pe.data)
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
