#!/usr/bin/env python3
"""Measures the start-up cost of brimrt.dll: how long a program that does
nothing takes from process creation to its end, built with brimcc and
with the toolchain's default run-time (msvcrt under Wine).

    bench/startup.py [--build DIR] [--runs N] [--wine-runs M]

Builds `int main(void){return 0;}` both ways in a temporary folder, then
runs them alternately: N times each from a small launcher under Wine
(CreateProcess to the end of the process, timed inside Wine), and M times
each as a whole `wine` command from here (which adds Wine's own start).
Prints the median and the quartiles of each and brimrt's excess over
msvcrt. Needs a build (the SDK's brimcc and brimrt.dll) and nothing else.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TRIVIAL = 'int main(void) { return 0; }\n'

# Starts each program given on the command line in turn, N times over,
# and prints "program microseconds" for every run.
LAUNCHER = r'''
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char **argv) {
    LARGE_INTEGER freq, t0, t1;
    int runs = atoi(argv[1]);
    QueryPerformanceFrequency(&freq);
    for (int i = 0; i < runs; ++i)
        for (int p = 2; p < argc; ++p) {
            STARTUPINFOA si = {sizeof si};
            PROCESS_INFORMATION pi;
            QueryPerformanceCounter(&t0);
            if (!CreateProcessA(argv[p], argv[p], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
                return 1;
            WaitForSingleObject(pi.hProcess, INFINITE);
            QueryPerformanceCounter(&t1);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
            printf("%d %.1f\n", p - 2, (double)(t1.QuadPart - t0.QuadPart) * 1e6 / (double)freq.QuadPart);
        }
    return 0;
}
'''


def cross_compiler(build):
    try:
        with open(os.path.join(build, 'CMakeCache.txt')) as f:
            for line in f:
                if line.startswith('CMAKE_C_COMPILER:'):
                    return line.split('=', 1)[1].strip()
    except OSError:
        pass
    return 'i686-w64-mingw32-gcc'


def windows_path(path):
    return 'Z:' + path.replace('/', '\\')


def summary(samples_us):
    q = statistics.quantiles(samples_us, n=4)
    return statistics.median(samples_us) / 1000, q[0] / 1000, q[2] / 1000


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('--build', default=os.path.join(here, '..', 'build'))
    ap.add_argument('--runs', type=int, default=200)
    ap.add_argument('--wine-runs', type=int, default=30)
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    brimcc = os.path.join(build, 'sdk', 'bin', 'brimcc')
    if not os.path.exists(brimcc):
        sys.exit(f'no SDK in {build}: build first')
    cc = cross_compiler(build)
    env = dict(os.environ)
    env.setdefault('WINEPREFIX', os.path.join(build, 'wineprefix'))
    env.setdefault('WINEDEBUG', '-all')
    env.setdefault('WINEDLLOVERRIDES', 'mscoree=;mshtml=')
    env['WINEPATH'] = os.path.join(build, 'sdk', 'bin')

    with tempfile.TemporaryDirectory() as work:
        def path(name):
            return os.path.join(work, name)
        with open(path('trivial.c'), 'w') as f:
            f.write(TRIVIAL)
        with open(path('launcher.c'), 'w') as f:
            f.write(LAUNCHER)
        programs = {'brimrt': path('trivial_brimrt.exe'), 'msvcrt': path('trivial_msvcrt.exe')}
        subprocess.run([brimcc, '-O2', path('trivial.c'), '-o', programs['brimrt']], check=True)
        subprocess.run([cc, '-O2', path('trivial.c'), '-o', programs['msvcrt']], check=True)
        subprocess.run([cc, '-O2', path('launcher.c'), '-o', path('launcher.exe')], check=True)
        names = list(programs)

        # One warm-up round: the first start of a prefix or a DLL is slower.
        subprocess.run(['wine', path('launcher.exe'), '3'] + [windows_path(programs[n]) for n in names],
                       env=env, capture_output=True, check=True)
        out = subprocess.run(['wine', path('launcher.exe'), str(args.runs)]
                             + [windows_path(programs[n]) for n in names],
                             env=env, capture_output=True, text=True, check=True).stdout
        inside = {n: [] for n in names}
        for line in out.split('\n'):
            if line.strip():
                index, us = line.split()
                inside[names[int(index)]].append(float(us))

        whole = {n: [] for n in names}
        for _ in range(args.wine_runs):
            for n in names:
                t0 = time.perf_counter()
                subprocess.run(['wine', programs[n]], env=env, capture_output=True, check=True)
                whole[n].append((time.perf_counter() - t0) * 1e6)

    print(f'{"start to end of a program that does nothing":46} {"median ms":>10} {"quartiles ms":>16}')
    for title, table, runs in (('CreateProcess under Wine', inside, args.runs),
                               ('whole wine command', whole, args.wine_runs)):
        for n in names:
            med, q1, q3 = summary(table[n])
            print(f'{title + ", " + n + f" ({runs} runs)":46} {med:10.2f} {q1:7.2f} - {q3:6.2f}')
        excess = summary(table['brimrt'])[0] - summary(table['msvcrt'])[0]
        ratio = summary(table['brimrt'])[0] / summary(table['msvcrt'])[0]
        print(f'{title + ", brimrt - msvcrt":46} {excess:10.2f}   ({ratio:.2f}x)')


if __name__ == '__main__':
    main()
