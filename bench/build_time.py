#!/usr/bin/env python3
"""Build time and program size of brimcc against the toolchain's own gcc.

    python3 bench/build_time.py [--sdk build/sdk] [--files 50] [--repeat 3]

Generates a C project of --files source files (string, stream and
formatting code, as a small program has), compiles each file separately
and links them, once with brimcc and once with the cross compiler and its
own run-time, and prints the median times and their ratio; then the size
of a stripped hello-world program built both ways. Standalone: it needs
the built SDK, nothing else.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FILE_TEMPLATE = r'''#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <ctype.h>

struct record_{n} {{ char name[32]; int count; double weight; }};

static int compare_{n}(const void *a, const void *b) {{
    const struct record_{n} *x = a, *y = b;
    return strcmp(x->name, y->name);
}}

int module_{n}(FILE *out, const char *text) {{
    struct record_{n} records[8];
    int n = 0;
    char buf[256];
    strncpy(buf, text, sizeof buf - 1);
    buf[sizeof buf - 1] = 0;
    for (char *w = strtok(buf, " "); w && n < 8; w = strtok(NULL, " ")) {{
        snprintf(records[n].name, sizeof records[n].name, "%s-%d", w, {n});
        records[n].count = (int)strlen(w);
        records[n].weight = records[n].count * 1.5;
        for (char *p = records[n].name; *p; ++p) *p = (char)toupper((unsigned char)*p);
        ++n;
    }}
    qsort(records, (size_t)n, sizeof records[0], compare_{n});
    int total = 0;
    for (int i = 0; i < n; ++i) {{
        fprintf(out, "%s %d\n", records[i].name, records[i].count);
        total += records[i].count;
    }}
    return total;
}}
'''

HELLO = '#include <stdio.h>\nint main(void) { printf("hello, world\\n"); return 0; }\n'


def write_project(folder, files):
    sources = []
    for n in range(files):
        path = os.path.join(folder, f'module_{n}.c')
        with open(path, 'w') as f:
            f.write(FILE_TEMPLATE.format(n=n))
        sources.append(path)
    main = os.path.join(folder, 'main.c')
    with open(main, 'w') as f:
        f.write('#include <stdio.h>\n')
        for n in range(files):
            f.write(f'int module_{n}(FILE *out, const char *text);\n')
        f.write('int main(void) {\n    int total = 0;\n')
        for n in range(files):
            f.write(f'    total += module_{n}(stdout, "delta alpha charlie bravo");\n')
        f.write('    return total == 0;\n}\n')
    sources.append(main)
    return sources


def build(cc, sources, out_dir, exe):
    objects = []
    for src in sources:
        obj = os.path.join(out_dir, os.path.basename(src)[:-2] + '.o')
        subprocess.run([cc, '-O2', '-c', src, '-o', obj], check=True)
        objects.append(obj)
    subprocess.run([cc, '-O2'] + objects + ['-o', os.path.join(out_dir, exe)], check=True)


def timed(fn, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--sdk', default=os.path.join(os.path.dirname(__file__), '..', 'build', 'sdk'))
    ap.add_argument('--cc', default=None, help='the toolchain compiler (default: the one brimcc uses)')
    ap.add_argument('--files', type=int, default=50)
    ap.add_argument('--repeat', type=int, default=3)
    args = ap.parse_args()
    brimcc = os.path.abspath(os.path.join(args.sdk, 'bin', 'brimcc'))
    if not os.path.exists(brimcc):
        sys.exit(f'no brimcc at {brimcc}: build the SDK first')
    cc = args.cc
    if not cc:
        for name in ('i686-w64-mingw32-gcc-posix', 'i686-w64-mingw32-gcc'):
            if shutil.which(name):
                cc = name
                break
    with tempfile.TemporaryDirectory() as work:
        sources = write_project(work, args.files)
        out_b = os.path.join(work, 'brimcc')
        out_g = os.path.join(work, 'gcc')
        os.makedirs(out_b)
        os.makedirs(out_g)
        # One untimed round each warms the file cache.
        build(brimcc, sources, out_b, 'p.exe')
        build(cc, sources, out_g, 'p.exe')
        # Alternate the two, so that a change in the machine's load falls
        # on both alike.
        runs_b, runs_g = [], []
        for _ in range(args.repeat):
            runs_b.append(timed(lambda: build(brimcc, sources, out_b, 'p.exe'), 1))
            runs_g.append(timed(lambda: build(cc, sources, out_g, 'p.exe'), 1))
        t_b, t_g = statistics.median(runs_b), statistics.median(runs_g)
        print(f'build of {args.files + 1} files, median of {args.repeat}:')
        print(f'  brimcc {t_b:7.3f} s   {cc} {t_g:7.3f} s   ratio {t_b / t_g:.2f}x (target <= 1.10x)')

        hello = os.path.join(work, 'hello.c')
        with open(hello, 'w') as f:
            f.write(HELLO)
        sizes = {}
        for label, compiler in (('brimcc', brimcc), (cc, cc)):
            exe = os.path.join(work, f'hello_{len(sizes)}.exe')
            subprocess.run([compiler, '-O2', '-s', hello, '-o', exe], check=True)
            sizes[label] = os.path.getsize(exe)
        b, g = sizes['brimcc'], sizes[cc]
        print(f'hello-world size (-O2 -s): brimcc {b} bytes   {cc} {g} bytes   ratio {b / g:.2f}x (target <= 1.00x)')


if __name__ == '__main__':
    main()
