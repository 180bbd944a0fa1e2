#!/usr/bin/env python3
"""The export list of brimrt.dll and what is made from it.

    exports.py def LIST OUT.def     write the module-definition file
    exports.py names LIST           print every exported name, one a line
    exports.py plain LIST OUT.def   write the definition file of the plain
                                    C names (strlen for strlen_, environ for
                                    _environ) for objects compiled elsewhere

List lines (blank lines and text after '#' are ignored):
    fn    NAME [ALIAS...]   C function: exported as NAME_, aliases as ALIAS_
    data  NAME [ALIAS...]   data object: exported as _NAME, aliases as _ALIAS
    entry NAME              support entry point: exported as NAME
    std   NAME@N            stdcall routine: exported as NAME@N
"""
import sys


def read_list(path):
    """Returns (export name, internal name or None, is data) tuples."""
    out = []
    seen = set()
    with open(path) as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split('#', 1)[0].split()
            if not line:
                continue
            kind, names = line[0], line[1:]
            if not names:
                sys.exit(f"{path}:{lineno}: '{kind}' without a name")
            if kind == 'fn':
                decorate = lambda n: n + '_'
            elif kind == 'data':
                decorate = lambda n: '_' + n
            elif kind in ('entry', 'std'):
                if len(names) != 1:
                    sys.exit(f"{path}:{lineno}: '{kind}' takes one name")
                decorate = lambda n: n
            else:
                sys.exit(f"{path}:{lineno}: unknown kind '{kind}'")
            primary = decorate(names[0])
            for i, n in enumerate(names):
                exported = decorate(n)
                if exported in seen:
                    sys.exit(f"{path}:{lineno}: '{exported}' listed twice")
                seen.add(exported)
                out.append((exported, None if i == 0 else primary, kind == 'data'))
    return out


def write_def(entries, out_path):
    lines = ['LIBRARY brimrt.dll', 'EXPORTS']
    for name, internal, is_data in entries:
        text = '  ' + name
        if internal:
            text += ' = ' + internal
        if is_data:
            text += ' DATA'
        lines.append(text)
    with open(out_path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def plain_names(path):
    """Returns (C name, exported name, is data) for every function and
    data object: the names that code compiled against other headers uses."""
    out = []
    for name, _, is_data in read_list(path):
        if is_data:
            out.append((name[1:], name, True))
        elif name.endswith('_') and '@' not in name:
            out.append((name[:-1], name, False))
    return out


def write_plain_def(entries, out_path):
    lines = ['LIBRARY brimrt.dll', 'EXPORTS']
    for c_name, exported, is_data in entries:
        lines.append(f'  {c_name}{" DATA" if is_data else ""} == {exported}')
    with open(out_path, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main(argv):
    if len(argv) == 4 and argv[1] == 'def':
        write_def(read_list(argv[2]), argv[3])
    elif len(argv) == 4 and argv[1] == 'plain':
        write_plain_def(plain_names(argv[2]), argv[3])
    elif len(argv) == 3 and argv[1] == 'names':
        for name, _, _ in read_list(argv[2]):
            print(name)
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
