#!/usr/bin/env python3
"""Runs tools/test_view.py on the real headers and on copies with one fault
each, and checks that every fault stops it with a message that names it."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def run(args, *words):
    r = subprocess.run([sys.executable, args.tool, *words], capture_output=True, text=True)
    return r.returncode, r.stderr


def header(args, include, out):
    return run(args, 'header', '--cxx', args.cxx, '--include', include,
               '--gcc-include', args.gcc_include, '--exports', args.exports, '--out', out)


def check(args, view, tests, stamp):
    return run(args, 'check', '--view', view, '--tests', tests, '--exports', args.exports,
               '--stamp', stamp)


def edit(path, old, new):
    with open(path) as f:
        text = f.read()
    if old not in text:
        sys.exit(f'{path} no longer holds {old!r}; update this test')
    with open(path, 'w') as f:
        f.write(text.replace(old, new, 1))


def main():
    ap = argparse.ArgumentParser()
    for name in ('--tool', '--cxx', '--include', '--gcc-include', '--exports'):
        ap.add_argument(name, required=True)
    args = ap.parse_args()
    failures = []

    def expect(what, result, rc, text):
        got_rc, err = result
        if got_rc != rc or text not in err:
            failures.append(f'{what}: exit {got_rc}, wanted {rc} and "{text}" in:\n{err}')

    with tempfile.TemporaryDirectory() as work:
        view = os.path.join(work, 'brt_api.h')
        expect('the real headers', header(args, args.include, view), 0, '')
        with open(view) as f:
            text = f.read()
        for want in ('using brt::fopen_;', 'namespace brt {', '__asm__("__amblksiz")'):
            if want not in text:
                failures.append(f'the view lacks {want}')

        # Headers with one fault each.
        faults = [
            ('malloc.h', '_BRT_API(size_t, _msize, (void *ptr));\n', '',
             'exported functions that no header declares', '_msize_'),
            ('malloc.h', '_BRT_DATA(unsigned int, _curbrk);\n', '',
             'exported data that no header declares', '__curbrk'),
            ('malloc.h', '_BRT_API(int, _heapchk, (void));\n',
             '_BRT_API(int, _heapchk, (void));\n_BRT_API(int, _heap_unknown, (void));\n',
             'functions the headers bind to no export', '_heap_unknown_'),
        ]
        for name, old, new, message, culprit in faults:
            include = os.path.join(work, 'include')
            shutil.rmtree(include, ignore_errors=True)
            shutil.copytree(args.include, include)
            edit(os.path.join(include, name), old, new)
            result = header(args, include, os.path.join(work, 'faulty.h'))
            expect(f'{name} with {culprit}', result, 1, message)
            expect(f'{name} with {culprit}', result, 1, culprit)

        # Tests with one fault each.
        tests = os.path.join(work, 'tests')
        cases = [
            ('io/test_x.cpp', 'extern "C" {\nint fileno_(void *);\n}\n', 'declares fileno_ again'),
            ('heap/test_x.cpp', 'extern unsigned amb __asm__("__amblksiz");\n',
             'declares label "__amblksiz" again'),
            ('support/brt_x.h', 'extern "C" {\nvoid __FDA();\nint helper_(int);\n}\n',
             'declares helper_, which is no support entry'),
        ]
        for path, source, message in cases:
            shutil.rmtree(tests, ignore_errors=True)
            os.makedirs(os.path.join(tests, os.path.dirname(path)))
            with open(os.path.join(tests, path), 'w') as f:
                f.write(source)
            expect(path, check(args, view, tests, os.path.join(work, 'stamp')), 1, message)
        shutil.rmtree(tests)
        os.makedirs(os.path.join(tests, 'support'))
        with open(os.path.join(tests, 'support', 'brt_x.h'), 'w') as f:
            f.write('extern "C" {\nvoid __FDA(); void __TryInit(void *);\n}\n')
        expect('support entries alone', check(args, view, tests, os.path.join(work, 'stamp')), 0, '')

    for f in failures:
        print('FAIL:', f)
    print(f'{len(faults) + len(cases) + 2} cases, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
