#!/usr/bin/env python3
"""The check of raw file calls on small trees of its own: each row plants one source in a fresh
tree and expects the check to fail (naming file:line and the call) or to pass."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_raw_files.py')

# (what the row shows, file in the tree (or a dict of files, the finding in the last one), source, the call
# the check must name or None to pass)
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
    # Streams and buffers in their other spellings.
    ('wofstream on a path', 'kernel/m.cpp', 'std::wofstream out(path);\n', 'fstream opened on a path'),
    ('filebuf opened', 'kernel/n.cpp', 'std::filebuf buffer;\nvoid f() { buffer.open(name, std::ios::out); }\n',
     'fstream buffer.open'),
    ('alias of a stream type', 'kernel/o.cpp', 'using Out = std::ofstream;\nvoid f() { Out out(name); }\n',
     'alias of a file stream type'),
    ('typedef of a stream type', 'kernel/o2.cpp', 'typedef std::ifstream In;\n', 'alias of a file stream type'),
    ('using std::ofstream', 'kernel/p.cpp', 'using std::ofstream;\nvoid f() { ofstream out(name); }\n',
     'using-declaration of a file stream type'),
    ('a stream made by new', 'kernel/p2.cpp', 'auto* s = new std::ofstream(name);\n', 'fstream opened on a path'),
    # std::filesystem in its other spellings.
    ('using std::filesystem::copy_file', 'kernel/q.cpp',
     'using std::filesystem::copy_file;\nvoid f() { copy_file(a, b); }\n', 'using-declaration of filesystem copy_file'),
    ('a namespace alias in a header', {'kernel/Q.h': 'namespace stdfs = std::filesystem;\n',
                                       'kernel/r.cpp': '#include "kernel/Q.h"\nvoid f() { stdfs::remove_all(p); }\n'},
     None, 'stdfs::remove_all'),
    ('last_write_time setting a time', 'kernel/s.cpp',
     'namespace fs = std::filesystem;\nfs::last_write_time(p, t);\n', 'fs::last_write_time'),
    ('using namespace std::filesystem', 'kernel/t.cpp', 'using namespace std::filesystem;\n',
     'using namespace std::filesystem'),
    ('create_directories', 'kernel/u.cpp', 'std::filesystem::create_directories(p);\n',
     'std::filesystem::create_directories'),
    ('resize_file', 'kernel/v.cpp', 'std::filesystem::resize_file(p, 0);\n', 'std::filesystem::resize_file'),
    ('remove_all found by argument lookup', 'kernel/w.cpp', 'void f(const fs::path& p) { remove_all(p); }\n',
     'filesystem remove_all'),
    ('copy_file found by argument lookup', 'kernel/x.cpp', 'bool ok = copy_file(p, q);\n', 'filesystem copy_file'),
    ('permissions found by argument lookup', 'kernel/y.cpp', 'permissions(p, fs::perms::all);\n',
     'filesystem permissions'),
    ('a stream member declared in a header', {'kernel/Z.h': 'class Z {\n    std::ofstream mOut;\n};\n',
                                              'kernel/Z.cpp': 'void Z::f() { mOut.open(mName); }\n'},
     None, 'fstream mOut.open'),
    # The C library's calls in their other spellings.
    ('else rename', 'kernel/aa.cpp', 'if (x) {} else rename(a, b);\n', 'rename'),
    ('else ::unlink', 'kernel/ab.cpp', 'if (x) {}\nelse ::unlink(n);\n', 'unlink'),
    ('open through a macro', 'kernel/ac.cpp', '#define OPEN_IT ::open\nint fd = OPEN_IT(n, O_RDONLY);\n',
     'open taken as a value'),
    ('open through a function pointer', 'kernel/ad.cpp', 'auto call = &::open;\nint fd = call(n, O_RDONLY);\n',
     'open taken as a value'),
    ('open64', 'kernel/ae.cpp', 'int fd = open64(n, O_RDONLY);\n', 'open64'),
    ('openat on a variable holding AT_FDCWD', 'kernel/af.cpp', 'const int here = AT_FDCWD;\nopenat(here, n, 0);\n',
     'AT_FDCWD'),
    ('unlinkat on AT_FDCWD', 'kernel/ag.cpp', 'unlinkat(AT_FDCWD, n, 0);\n', 'unlinkat'),
    ('symlinkat with AT_FDCWD in the middle', 'kernel/ah.cpp', 'symlinkat(to, AT_FDCWD, n);\n', 'AT_FDCWD'),
    ('syscall', 'kernel/ai.cpp', 'long fd = syscall(SYS_open, n, O_RDONLY);\n', 'syscall'),
    ('mkstemp', 'kernel/aj.cpp', 'int fd = mkstemp(pattern);\n', 'mkstemp'),
    ('opendir', 'kernel/ak.cpp', 'DIR* d = opendir(n);\n', 'opendir'),
    ('dlopen by name', 'kernel/al.cpp', 'void* h = dlopen("libshp.so.2", RTLD_NOW);\n', 'dlopen'),
    ('link', 'kernel/am.cpp', 'link(a, b);\n', 'link'),
    ('symlink', 'kernel/an.cpp', 'symlink(a, b);\n', 'symlink'),
    ('mkfifo', 'kernel/ao.cpp', 'mkfifo(n, 0600);\n', 'mkfifo'),
    ('mknod', 'kernel/ap.cpp', 'mknod(n, S_IFIFO | 0600, 0);\n', 'mknod'),
    ('fopen64', 'kernel/aq.cpp', 'FILE* f = fopen64(n, "r");\n', 'fopen64'),
    ('freopen', 'kernel/ar.cpp', 'freopen(n, "w", stdout);\n', 'freopen'),
    ('std::tmpfile', 'kernel/as.cpp', 'FILE* f = std::tmpfile();\n', 'tmpfile'),
    ('truncate64', 'kernel/at.cpp', 'truncate64(n, 0);\n', 'truncate64'),
    ('popen', 'kernel/au.cpp', 'FILE* p = popen(command, "r");\n', 'popen'),
    ('system', 'kernel/av.cpp', 'int code = std::system(command);\n', 'system'),
    # Qt's files and folders by name.
    ('QFile on a path', 'gui/aw.cpp', 'QFile file(name);\nfile.open(QIODevice::WriteOnly);\n', 'QFile on a path'),
    ('QDir().remove', 'gui/ax.cpp', 'QDir().remove(name);\n', 'QDir().remove'),
    ('QSaveFile', 'gui/ay.cpp', 'QSaveFile out(name);\n', 'QSaveFile'),
    ('QFile::copy', 'gui/az.cpp', 'QFile::copy(a, b);\n', 'QFile::copy'),
    ('a QDir variable made to remove', 'gui/ba.cpp', 'QDir folder(path);\nfolder.removeRecursively();\n',
     'QDir folder.removeRecursively'),
    # What the check leaves alone, besides.
    ('a reference named link', 'kernel/bb.cpp', 'const RMeteoLinkData& link = links[i];\nUse(link);\n', None),
    ('a pointer named system', 'kernel/bc.cpp', 'return system != nullptr && system->code() == 0;\n', None),
    ('last_write_time only asked', 'kernel/bd.cpp',
     'namespace fs = std::filesystem;\nauto t = fs::last_write_time(p, ec);\nfs::last_write_time(p);\n',
     None),
    ('dlopen of the program itself', 'kernel/be.cpp', 'void* self = dlopen(nullptr, RTLD_NOW);\n', None),
    ('the algorithm std::copy', 'kernel/bf.cpp', 'std::copy(a.begin(), a.end(), out);\ncopy(a, b, c);\n', None),
    ('a QFile on a descriptor', 'gui/bg.cpp', 'QFile file;\nfile.open(fd, QIODevice::ReadOnly);\n', None),
    ('a member open on a descriptor', 'kernel/bh.cpp', 'mFile.open(fd);\nreader->open();\n', None),
]


def run(tree):
    return subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)


def main():
    failures = []
    for what, rel, source, call in ROWS:
        with tempfile.TemporaryDirectory(prefix='quarvel-rawcalls-') as tree:
            # One source, or several (the last one named is the one the finding is in).
            files = {rel: source} if isinstance(rel, str) else rel
            rel = rel if isinstance(rel, str) else list(files)[-1]
            for name, text in files.items():
                path = os.path.join(tree, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
            result = run(tree)
            if call is None:
                if result.returncode != 0:
                    failures.append(f'{what}: expected to pass, got {result.returncode}: {result.stdout}')
            elif result.returncode != 1 or f'{rel}:' not in result.stdout or f': {call}:' not in result.stdout:
                failures.append(f'{what}: expected exit 1 naming {rel} and {call}, got {result.returncode}: '
                                f'{result.stdout}{result.stderr}')
    # A named exception lets its one call pass, by file and snippet, and no other: neither a call
    # on another line nor one beside it on its own line.
    with tempfile.TemporaryDirectory(prefix='quarvel-rawcalls-') as tree:
        os.makedirs(os.path.join(tree, 'foundation'))
        with open(os.path.join(tree, 'foundation', 'Log.cpp'), 'w', encoding='utf-8') as f:
            f.write('int n = open("/dev/null", O_WRONLY);\nint m = open(name, O_WRONLY);\n'
                    'int k = open("/dev/null", O_RDONLY); unlink(name);\n')
        result = run(tree)
        if result.returncode != 1 or 'Log.cpp:2: open:' not in result.stdout or 'Log.cpp:1:' in result.stdout \
                or 'Log.cpp:3: unlink:' not in result.stdout or 'Log.cpp:3: open:' in result.stdout:
            failures.append(f'named exception: expected lines 2 (open) and 3 (unlink only) flagged, got '
                            f'{result.returncode}: {result.stdout}')
    for failure in failures:
        print(failure)
    print(f'{len(ROWS) + 1 - len(failures)} of {len(ROWS) + 1} rows as expected')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
