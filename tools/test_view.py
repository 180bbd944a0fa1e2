#!/usr/bin/env python3
"""Makes the header through which the unit tests see the library: the
public headers, as the library is compiled against them, in namespace brt.

    test_view.py header --cxx CXX --include DIR --gcc-include DIR
                        --exports LIST --out brt_api.h
    test_view.py check --view brt_api.h --tests DIR --exports LIST --stamp FILE

The unit tests are compiled with the toolchain's own C++ library and C
run-time headers, whose macros (EOF, stdin, errno) and types (FILE,
size_t) would collide with the library's. So every public header is read
once by the preprocessor here (C++, with __BRIMRT_TEST_VIEW__, see
<_brt.h>), and what is left, macros expanded away, is wrapped in
`namespace brt`: brt::FILE, brt::_heapinfo, brt::malloc. Each function
keeps its label and has a second name, NAME_, which is how the library
exports it and how a test calls it; those names are brought to global
scope. Every identifier of the view is kept from the toolchain's macros
while it is read.

So a prototype exists once, in include/, and this checks that it is there:
`header` fails when an exported function or data object of the export
list has no header declaration, or a header binds a function to a name
that is not exported; `check` fails when something under tests/ declares
again, in an extern "C" block or with one of the view's labels, what a
header declares. The support entries with calling conventions of their
own (`entry` and `std` in the export list), which no C header declares,
are the tests' to declare, in extern "C" blocks of tests/support/brt_*.h;
`check` fails too when such a block declares anything else.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import exports  # noqa: E402

# Headers that are not declarations of their own.
SKIPPED = {'_brt_begin.h', '_brt_end.h'}

KEYWORDS = set('''
alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr
constinit const_cast continue co_await co_return co_yield decltype default
delete do double dynamic_cast else enum explicit export extern false float
for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast
requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename
union unsigned using virtual void volatile wchar_t while xor xor_eq
_Complex _Bool __asm__ __attribute__ __inline__ __inline __typeof__
__extension__ __real__ __imag__ __restrict__ __restrict __volatile__
__const__ __signed__ __int128 __label__
'''.split())


def public_headers(include_dir):
    found = []
    for root, _, files in os.walk(include_dir):
        for f in files:
            if f.endswith('.h') and f not in SKIPPED:
                found.append(os.path.relpath(os.path.join(root, f), include_dir))
    return sorted(found)


def preprocess(args, headers, work_dir):
    source = os.path.join(work_dir, 'test_view_input.cpp')
    with open(source, 'w') as f:
        for h in headers:
            f.write(f'#include <{h}>\n')
    cmd = [args.cxx, '-E', '-x', 'c++', '-std=gnu++20', '-D__BRIMRT_TEST_VIEW__',
           '-nostdinc', '-isystem', args.include, '-isystem', args.gcc_include, source]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit('test_view.py: the headers do not preprocess:\n' + r.stderr)
    return r.stdout


def join_labels(text):
    """__asm__("_" "fopen" "_") as __asm__("_fopen_")."""
    def joined(m):
        return '__asm__("' + ''.join(re.findall(r'"([^"]*)"', m.group(1))) + '")'
    return re.sub(r'__asm__\s*\(((?:\s*"[^"]*")+)\s*\)', joined, text)


def code_of(text):
    """The text without line markers, pragmas, strings and characters."""
    text = re.sub(r'^\s*#.*$', '', text, flags=re.M)
    text = re.sub(r'"(?:\\.|[^"\\])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\])*'", "''", text)


def view_names(text):
    """(exported names of the functions, labels of everything)."""
    # _BRT_API and its kin give `NAME params __asm__("L"), NAME_ params
    # __asm__("L")`: the second declarator is the exported name.
    functions = set(re.findall(r'__asm__\s*\("[^"]*"\)\s*,\s*(\w+)\s*\(', text))
    labels = set(re.findall(r'__asm__\s*\("([^"]+)"\)', text))
    return functions, labels


def exported_functions(export_list):
    """The exported names of the C functions of the export list (support
    entries with calling conventions of their own are not among them)."""
    names = set()
    with open(export_list) as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if words and words[0] == 'fn':
                names.update(n + '_' for n in words[1:])
    return names


def check_exports(functions, export_list):
    """Exported functions that no header declares, and declared ones that
    are not exported."""
    exported = exported_functions(export_list)
    return sorted(exported - functions), sorted(functions - exported)


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def extern_c_blocks(text):
    """The bodies of the extern "C" { ... } blocks of a source text."""
    for m in re.finditer(r'extern\s+"C"\s*\{', text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {'{': 1, '}': -1}.get(text[i], 0)
            i += 1
        yield text[m.end():i - 1]


def declared_names(block):
    """The names of the functions a block of declarations declares."""
    return set(re.findall(r'(\w+)\s*\([^()]*(?:\([^()]*\)[^()]*)*\)\s*(?:__asm__|;)', block))


def extern_c_names(text):
    """Names declared in extern "C" blocks or by extern "C" declarations."""
    names = set()
    for block in extern_c_blocks(text):
        names |= declared_names(block)
    for m in re.finditer(r'extern\s+"C"\s+[^{;]*?(\w+)\s*\(', text):
        names.add(m.group(1))
    return names


def support_entries(export_list):
    """The exported support entries: routines with calling conventions of
    their own, which no C header declares."""
    names = set()
    with open(export_list) as f:
        for line in f:
            words = line.split('#', 1)[0].split()
            if len(words) == 2 and words[0] in ('entry', 'std'):
                names.add(words[1])
    return names


def undeclared_entries(support_dir, entries):
    """What the library's support headers (brt_*.h) declare in extern "C"
    blocks besides the library's support entries: those blocks are the
    hand-written list of the library's names that the tests call."""
    found = []
    for f in sorted(os.listdir(support_dir) if os.path.isdir(support_dir) else []):
        if not (f.startswith('brt_') and f.endswith('.h')):
            continue
        path = os.path.join(support_dir, f)
        with open(path, errors='replace') as fh:
            text = strip_comments(fh.read())
        for block in extern_c_blocks(text):
            for name in sorted(declared_names(block) - entries):
                found.append(f'{path}: declares {name}, which is no support entry of the export list')
    return found


def duplicates(tests_dir, functions, labels):
    """Declarations under tests/ of what the view declares already."""
    found = []
    for root, _, files in os.walk(tests_dir):
        for f in sorted(files):
            if not f.endswith(('.h', '.cpp', '.hpp')):
                continue
            path = os.path.join(root, f)
            with open(path, errors='replace') as fh:
                text = strip_comments(fh.read())
            # A label a header binds, declared again (asm statements hold
            # instructions, never one of these labels).
            for label in re.findall(r'__asm__\s*\("([^"]+)"\)', text):
                if label in labels:
                    found.append(f'{path}: declares label "{label}" again')
            for name in extern_c_names(text):
                if name in functions or '_' + name in labels:
                    found.append(f'{path}: declares {name} again')
    return found


def guarded(code):
    names = set(re.findall(r'\b[A-Za-z_]\w*\b', code))
    return sorted(n for n in names - KEYWORDS if not n.startswith('__builtin'))


def fail(problems):
    for p in problems:
        print('test_view.py:', p, file=sys.stderr)
    sys.exit(1)


def make_header(args):
    out_dir = os.path.dirname(os.path.abspath(args.out))
    os.makedirs(out_dir, exist_ok=True)
    text = join_labels(preprocess(args, public_headers(args.include), out_dir))
    functions, labels = view_names(text)
    code = code_of(text)

    problems = []
    undeclared, unexported = check_exports(functions, args.exports)
    if undeclared:
        problems.append('exported functions that no header declares (declare each in its '
                        'public header with _BRT_API): ' + ' '.join(undeclared))
    if unexported:
        problems.append('functions the headers bind to no export: ' + ' '.join(unexported))
    if re.search(r'extern\s+"C"', code):
        problems.append('a header gives C linkage in the test view (write _BRT_BEGIN and '
                        '_BRT_END, or keep its extern "C" from __BRIMRT_TEST_VIEW__)')
    data = [name for name, _, is_data in exports.read_list(args.exports) if is_data]
    missing = [name for name in data if name not in labels]
    if missing:
        problems.append('exported data that no header declares: ' + ' '.join(missing))
    if problems:
        fail(problems)

    names = guarded(code) + ['brt']
    lines = ['// Made by tools/test_view.py from the public headers; do not edit.',
             '// The library\'s declarations in namespace brt, and the exported',
             '// names of its functions (fopen_, malloc_, ...) at global scope.',
             '#pragma once']
    for n in names:
        lines.append(f'#pragma push_macro("{n}")\n#undef {n}')
    lines.append('namespace brt {')
    lines.append(re.sub(r'\n\s*\n(?:\s*\n)+', '\n\n', text).rstrip('\n'))
    # What follows is this file's own again (the preprocessor's line
    # markers left it in the generated input).
    line = sum(part.count('\n') + 1 for part in lines) + 2
    lines.append(f'# {line} "{os.path.abspath(args.out)}"')
    lines.append('}  // namespace brt')
    lines += [f'using brt::{n};' for n in sorted(functions)]
    lines += [f'#pragma pop_macro("{n}")' for n in reversed(names)]
    result = '\n'.join(lines) + '\n'
    if not os.path.exists(args.out) or open(args.out).read() != result:
        with open(args.out, 'w') as f:
            f.write(result)


def check_tests(args):
    with open(args.view) as f:
        view = f.read()
    functions = set(re.findall(r'^using brt::(\w+);', view, flags=re.M))
    labels = set(re.findall(r'__asm__\s*\("([^"]+)"\)', view))
    problems = duplicates(args.tests, functions, labels)
    if problems:
        problems.append('(the headers declare these: use them, through the names in brt_api.h)')
    problems += undeclared_entries(os.path.join(args.tests, 'support'), support_entries(args.exports))
    if problems:
        fail(problems)
    with open(args.stamp, 'w') as f:
        f.write('')


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest='command', required=True)
    h = sub.add_parser('header', help='write the view of the headers')
    h.add_argument('--cxx', required=True)
    h.add_argument('--include', required=True)
    h.add_argument('--gcc-include', required=True)
    h.add_argument('--exports', required=True)
    h.add_argument('--out', required=True)
    c = sub.add_parser('check', help='find declarations under tests/ that the view has')
    c.add_argument('--view', required=True)
    c.add_argument('--tests', required=True)
    c.add_argument('--exports', required=True)
    c.add_argument('--stamp', required=True)
    args = ap.parse_args()
    if args.command == 'header':
        make_header(args)
    else:
        check_tests(args)


if __name__ == '__main__':
    main()
