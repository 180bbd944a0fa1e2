#!/usr/bin/env python3
"""Runs a GoogleTest program with a time limit on each test case.

    gtest_watch.py [--case-timeout S] -- COMMAND...

The program runs unchanged (no thread or hook is added to it). Its output
is read as it comes: the lines of a case that passes are dropped, those of
a case that fails are shown, like --gtest_brief. A case still running after
S seconds (default 60, or BRT_CASE_TIMEOUT) is named and the program is
killed, so a hang fails in seconds and says which case hung.
"""
import os
import re
import signal
import subprocess
import sys
import threading
import time

RUN = re.compile(r'^\[ RUN      \] (\S+)')
END = re.compile(r'^\[ +(OK|FAILED|SKIPPED) +\] (\S+)')


def main():
    args = sys.argv[1:]
    limit = float(os.environ.get('BRT_CASE_TIMEOUT', '60'))
    if args[:1] == ['--case-timeout']:
        limit = float(args[1])
        args = args[2:]
    if args[:1] == ['--']:
        args = args[1:]
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL, start_new_session=True)
    state = {'case': None, 'since': time.monotonic(), 'hung': None}
    lock = threading.Lock()

    def watch():
        while proc.poll() is None:
            time.sleep(0.25)
            with lock:
                if limit > 0 and state['case'] and time.monotonic() - state['since'] > limit:
                    state['hung'] = state['case']
                    try:
                        os.killpg(proc.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                    return

    threading.Thread(target=watch, daemon=True).start()
    held = []
    out = sys.stdout
    for raw in proc.stdout:
        line = raw.decode('utf-8', 'replace')
        m = RUN.match(line)
        if m:
            with lock:
                state['case'], state['since'] = m.group(1), time.monotonic()
            held = [line]
            continue
        m = END.match(line)
        if m and state['case'] == m.group(2):
            if m.group(1) == 'FAILED':
                out.writelines(held)
                out.write(line)
            with lock:
                state['case'] = None
            held = []
            continue
        if state['case']:
            held.append(line)
        else:
            out.write(line)
    rc = proc.wait()
    if state['hung']:
        out.writelines(held)
        out.write(f"\nwatchdog: test case {state['hung']} hung (still running after {limit:g} s)\n")
        return 124
    if state['case']:
        out.writelines(held)
        out.write(f"\ntest case {state['case']} did not finish (exit code {rc})\n")
    return rc


if __name__ == '__main__':
    sys.exit(main())
