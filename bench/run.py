#!/usr/bin/env python3
"""Runs the benchmarks side by side and prints median times and ratios.

    bench/run.py [--build DIR] [--repeat N] [NAME...]

Every benchmark program is run N times in each of its builds (brimrt and
msvcrt under Wine, glibc natively); each run prints "case ns" lines. The
table shows each case's median over the runs and brimrt's ratio to each
peer (below 1 means brimrt is faster).
"""
import argparse
import os
import statistics
import subprocess
import sys

VARIANTS = ('brimrt', 'msvcrt', 'glibc')


def run_variant(path, env):
    cmd = [path] if path.endswith('_glibc') else ['wine', path]
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=900).stdout
    results = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2:
            try:
                results[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return results


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', default=os.path.join(here, '..', 'build'))
    ap.add_argument('--repeat', type=int, default=3)
    ap.add_argument('names', nargs='*')
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    bench_dir = os.path.join(build, 'bench')
    env = dict(os.environ)
    env.setdefault('WINEPREFIX', os.path.join(build, 'wineprefix'))
    env.setdefault('WINEDEBUG', '-all')
    env.setdefault('WINEDLLOVERRIDES', 'mscoree=;mshtml=')
    env['WINEPATH'] = os.path.join(build, 'sdk', 'bin')

    programs = sorted({f.rsplit('_', 1)[0] for f in os.listdir(bench_dir) if f.endswith('_brimrt.exe')})
    if args.names:
        programs = [p for p in programs if p in args.names]
    if not programs:
        sys.exit('no benchmarks built in ' + bench_dir)

    rows = []
    for prog in programs:
        samples = {}  # case -> variant -> [ns]
        for _ in range(args.repeat):
            for v in VARIANTS:
                path = os.path.join(bench_dir, f'{prog}_{v}' + ('' if v == 'glibc' else '.exe'))
                if not os.path.exists(path):
                    continue
                for case, ns in run_variant(path, env).items():
                    samples.setdefault(case, {}).setdefault(v, []).append(ns)
        for case, by_variant in samples.items():
            rows.append((case, {v: statistics.median(x) for v, x in by_variant.items()}))

    def fmt(x):
        if x is None:
            return '         -'
        return f'{x:10.1f}' if x < 1e6 else f'{x:10.4g}'

    def ratio(a, b):
        return f'{a / b:8.2f}x' if a is not None and b else '        -'

    print(f'{"case":34} {"brimrt ns":>10} {"msvcrt ns":>10} {"glibc ns":>10} {"/msvcrt":>9} {"/glibc":>9}')
    for case, m in rows:
        b, w, g = m.get('brimrt'), m.get('msvcrt'), m.get('glibc')
        print(f'{case:34} {fmt(b)} {fmt(w)} {fmt(g)} {ratio(b, w)} {ratio(b, g)}')


if __name__ == '__main__':
    main()
