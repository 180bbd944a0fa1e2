#!/usr/bin/env python3
"""Compiles every public header of the SDK alone, in C and in C++, with
-Wall -Wextra -Werror, and again after a program's macros of the names
headers like to use for parameters (n, s, buf, name, ...); checks that the
macros are the program's own again afterwards, and that every parameter
and record field name the headers use is one that <_brt_begin.h> sets
aside.

    check_headers.py SDK_DIR
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

# Macros programs are known to have; each breaks a declaration that uses
# the name, and the check afterwards sees it again.
PROGRAM_MACROS = ['name', 'mode', 'count', 'flags', 's', 'n', 'buf', 'size',
                  'c', 'p', 'fp', 'len', 'path', 'value', 'handle', 'fmt',
                  'src', 'dst', 'key', 'base', 'offset', 'file', 'line']
INTERNAL = {'_brt_begin.h', '_brt_end.h'}


def headers(include_dir):
    found = []
    for path in sorted(glob.glob(os.path.join(include_dir, '**', '*.h'), recursive=True)):
        rel = os.path.relpath(path, include_dir)
        if os.path.basename(rel) not in INTERNAL:
            found.append(rel)
    return found


def source(header, with_macros):
    lines = []
    if with_macros:
        lines += [f'#define {m} 1 +' for m in PROGRAM_MACROS]
    lines.append(f'#include <{header}>')
    if with_macros:
        for m in PROGRAM_MACROS:
            lines.append(f'#if !defined({m})\n#error "{header} lost the macro {m}"\n#endif')
        lines.append('static int check_n = n 1;')
        lines.append('int *get_check_n(void) { return &check_n; }')
    lines.append('int header_test_anchor;')
    return '\n'.join(lines) + '\n'


def compile_one(driver, lang, text, work):
    src = os.path.join(work, 'test.' + ('cpp' if lang == 'c++' else 'c'))
    with open(src, 'w') as f:
        f.write(text)
    cmd = [driver, '-fsyntax-only', '-Wall', '-Wextra', '-Werror', src]
    r = subprocess.run(cmd, capture_output=True, text=True)
    return r.returncode == 0, r.stderr


def names_used(include_dir):
    """Parameter names and record field names the headers use."""
    names = set()
    for path in glob.glob(os.path.join(include_dir, '**', '*.h'), recursive=True):
        if os.path.basename(path) in INTERNAL:
            continue
        t = open(path).read()
        t = re.sub(r'/\*.*?\*/', '', t, flags=re.S)
        t = re.sub(r'^\s*#.*$', '', t, flags=re.M)
        for m in re.finditer(r'_BRT_(?:API|SDK|ALIAS)(?:_NORETURN)?\((.*?)\);', t, flags=re.S):
            body = m.group(1)
            params = body[body.find('('):]
            names.update(re.findall(r'([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*[,)]', params))
        names.update(re.findall(r'\(\s*\*\s*([A-Za-z_]\w*)\s*\)\s*\(', t))
        for m in re.finditer(r'struct\s*\w*\s*\{(.*?)\}', t, flags=re.S):
            names.update(re.findall(r'([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*[;,]', m.group(1)))
    keywords = {'void', 'char', 'short', 'int', 'long', 'float', 'double', 'signed',
                'unsigned', 'const', 'volatile', 'restrict', 'noreturn', 'struct'}
    return {n for n in names
            if re.match(r'[a-z]', n) and n not in keywords and not n.endswith('_t')}


def main():
    sdk = sys.argv[1]
    include_dir = os.path.join(sdk, 'include')
    cc = os.path.join(sdk, 'bin', 'brimcc')
    cxx = os.path.join(sdk, 'bin', 'brimc++')
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for h in headers(include_dir):
            for lang, driver in (('c', cc), ('c++', cxx)):
                for with_macros in (False, True):
                    ok, err = compile_one(driver, lang, source(h, with_macros), work)
                    if not ok:
                        what = f'{h} ({lang}{", after program macros" if with_macros else ""})'
                        failures.append(what + '\n' + err.strip()[:1500])
    # Every name a header declares with must be set aside by _brt_begin.h.
    guarded = set(re.findall(r'#undef (\w+)', open(os.path.join(include_dir, '_brt_begin.h')).read()))
    restored = set(re.findall(r'pop_macro\("(\w+)"\)', open(os.path.join(include_dir, '_brt_end.h')).read()))
    if guarded != restored:
        failures.append(f'_brt_begin.h and _brt_end.h differ: {sorted(guarded ^ restored)}')
    # Names that are also the headers' own functions or types are left out
    # on purpose (a program cannot have a macro of those and use them).
    own = {'max', 'min', 'time', 'tm', 'errno'}
    missing = sorted(n for n in names_used(include_dir) - guarded - own
                     if not n.startswith(('st_', 'tm_', 'd_')))
    if missing:
        failures.append('names the headers use that _brt_begin.h does not set aside: ' + ' '.join(missing))
    for f in failures:
        print('FAIL:', f)
    print(f'{len(headers(include_dir))} headers checked, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
