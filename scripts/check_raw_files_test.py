#!/usr/bin/env python3
"""The check of raw file calls on small trees of its own: each row plants one source in a fresh
tree and expects the check to fail (naming file:line and the call) or to pass."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_raw_files.py')

# (what the row shows, file in the tree, source, the call the check must name or None to pass)
ROWS = [
    ('fopen', 'kernel/A.cpp', 'void f() {\n    FILE* f = std::fopen(name.c_str(), "wb");\n}\n', 'fopen'),
    ('ofstream on a path', 'catalogues/B.cpp', 'void f() { std::ofstream out(path, std::ios::binary); }\n',
     'fstream opened on a path'),
    ('ifstream temporary', 'terrain/C.cpp', 'auto n = Count(std::ifstream(path));\n', 'fstream opened on a path'),
    ('fstream member opened later', 'acoustics/D.cpp', 'std::fstream mOut;\nvoid g() { mOut.open(n); }\n',
     'fstream mOut.open'),
    ('fstream made by make_unique', 'acoustics/E.cpp', 'auto s = std::make_unique<std::fstream>(n, mode);\n',
     'fstream opened on a path'),
    ('open on a path', 'rating/F.cpp', 'int fd = ::open(name, O_RDONLY);\n', 'open'),
    ('openat on AT_FDCWD over lines', 'rating/G.cpp', 'int fd = openat(\n    AT_FDCWD, name, O_RDONLY);\n',
     'openat'),
    ('unlink', 'kernel/H.cpp', 'if (x) {\n    unlink(name.c_str());\n}\n', 'unlink'),
    ('remove of one name', 'base/I.cpp', 'std::remove(name.c_str());\n', 'remove'),
    ('rename', 'formats/J.cpp', 'return rename(a, b) == 0;\n', 'rename'),
    ('renameat on AT_FDCWD', 'formats/K.cpp', 'renameat(AT_FDCWD, a, AT_FDCWD, b);\n', 'renameat'),
    ('mkdir', 'runservices/L.cpp', 'mkdir(n, 0777);\n', 'mkdir'),
    ('chmod', 'runservices/M.cpp', 'chmod(n, 0644);\n', 'chmod'),
    ('filesystem remove_all by alias', 'gui/N.cpp', 'namespace fs = std::filesystem;\nfs::remove_all(p, e);\n',
     'fs::remove_all'),
    ('filesystem copy_file', 'project/O.cpp', 'std::filesystem::copy_file(a, b);\n', 'std::filesystem::copy_file'),
    ('filesystem permissions', 'multirun/P.cpp', 'std::filesystem::permissions(a, p);\n',
     'std::filesystem::permissions'),
    ('remove(A) in a header', 'kernel/Q.h', 'inline void f() { remove(n); }\n', 'remove'),
    # What the check leaves alone.
    ('a call in a comment', 'kernel/a.cpp', '// fopen(name, "wb") by name was wrong\n/* unlink(x); */\n', None),
    ('a call in a text', 'kernel/b.cpp', 'Log("rename(a, b) failed: fopen");\n', None),
    ('the algorithm std::remove', 'kernel/c.cpp', 'v.erase(std::remove(v.begin(), v.end(), 0), v.end());\n', None),
    ('a member remove', 'gui/d.cpp', 'key.remove(QLatin1Char(0));\nlist->remove(3);\n', None),
    ('queries that only look', 'kernel/e.cpp', 'fs::exists(p); fs::is_regular_file(p); fs::status(p);\n', None),
    ('calls on a descriptor', 'kernel/f.cpp', 'openat(dir, leaf, O_RDONLY); unlinkat(dir, leaf, 0); fchmod(fd, m);\n',
     None),
    ('a stream on a descriptor', 'kernel/g.cpp', 'std::ofstream none; platform::CSharedFileStream s;\n', None),
    ('a function of our own named so', 'kernel/h.cpp', 'bool rename(const std::string& a);\n', None),
    ('a bool named remove', 'terrain/i.cpp', 'bool remove = false;\nif (!remove) {}\n', None),
    ('inside platform/', 'platform/j.cpp', 'unlink(n);\n', None),
    ('inside a tests/ folder', 'kernel/tests/k.cpp', 'std::ofstream out(path);\n', None),
    ('inside bench/', 'bench/l.cpp', 'fopen(n, "r");\n', None),
]


def run(tree):
    return subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)


def main():
    failures = []
    for what, rel, source, call in ROWS:
        with tempfile.TemporaryDirectory(prefix='quarvel-rawcalls-') as tree:
            path = os.path.join(tree, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w', encoding='utf-8') as f:
                f.write(source)
            result = run(tree)
            if call is None:
                if result.returncode != 0:
                    failures.append(f'{what}: expected to pass, got {result.returncode}: {result.stdout}')
            elif result.returncode != 1 or f'{rel}:' not in result.stdout or f': {call}:' not in result.stdout:
                failures.append(f'{what}: expected exit 1 naming {rel} and {call}, got {result.returncode}: '
                                f'{result.stdout}{result.stderr}')
    # A named exception lets its one call pass, by file and snippet, and no other.
    with tempfile.TemporaryDirectory(prefix='quarvel-rawcalls-') as tree:
        os.makedirs(os.path.join(tree, 'foundation'))
        with open(os.path.join(tree, 'foundation', 'Log.cpp'), 'w', encoding='utf-8') as f:
            f.write('int n = open("/dev/null", O_WRONLY);\nint m = open(name, O_WRONLY);\n')
        result = run(tree)
        if result.returncode != 1 or 'Log.cpp:2:' not in result.stdout or 'Log.cpp:1:' in result.stdout:
            failures.append(f'named exception: expected only line 2 flagged, got {result.returncode}: '
                            f'{result.stdout}')
    for failure in failures:
        print(failure)
    print(f'{len(ROWS) + 1 - len(failures)} of {len(ROWS) + 1} rows as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
