#!/usr/bin/env python3
"""The check of raw file calls on small trees of its own: each row plants one source in a fresh
tree and expects the check to fail (naming file:line and the call) or to pass."""
import os
import sys

import check_rows

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_raw_files.py')

# The sources the check must fail on, by the call it names. A source alone stands in a file of
# its own; a dict names its files (the finding in the last one).
FLAGGED = {
    'fopen': ['void f() {\n    FILE* f = std::fopen(name.c_str(), "wb");\n}'],
    'fstream opened on a path': [
        'void f() { std::ofstream out(path, std::ios::binary); }',
        'auto n = Count(std::ifstream(path));',  # a temporary
        'auto s = std::make_unique<std::fstream>(n, mode);',
        'std::wofstream out(path);',
        'auto* s = new std::ofstream(name);',
    ],
    'fstream mOut.open': [
        'std::fstream mOut;\nvoid g() { mOut.open(n); }',  # a member opened later
        # A stream member declared in the source's header.
        {'kernel/Z.h': 'class Z {\n    std::ofstream mOut;\n};\n', 'kernel/Z.cpp': 'void Z::f() { mOut.open(mName); }\n'},
    ],
    # A stream made empty on the heap or held by a pointer, opened by name later.
    'fstream out.open': ['auto out = std::make_unique<std::ofstream>();\nout->open(name);',
                         'std::unique_ptr<std::fstream> out;\nvoid f() { out->open(name); }',
                         'std::ofstream* out = new std::ofstream;\nout->open(name);',
                         'auto* out = new std::wofstream();\nout->open(name);'],
    'fstream buffer.open': ['std::filebuf buffer;\nvoid f() { buffer.open(name, std::ios::out); }'],
    'alias of a file stream type': ['using Out = std::ofstream;\nvoid f() { Out out(name); }', 'typedef std::ifstream In;'],
    'using-declaration of a file stream type': ['using std::ofstream;\nvoid f() { ofstream out(name); }'],
    # The C library's and the system's calls, in their spellings.
    'open': ['int fd = ::open(name, O_RDONLY);'],
    'open taken as a value': ['#define OPEN_IT ::open\nint fd = OPEN_IT(n, O_RDONLY);',
                              'auto call = &::open;\nint fd = call(n, O_RDONLY);',
                              # A function pointer declared and given the bare name.
                              'int (*call)(const char*, int, ...) = open;\nint fd = call(n, O_RDONLY);'],
    'system taken as a value': ['int (*run)(const char*) = nullptr;\nrun = system;'],
    'unlink': ['if (x) {\n    unlink(name.c_str());\n}', 'if (x) {}\nelse ::unlink(n);'],
    'remove': ['std::remove(name.c_str());', {'kernel/Q.h': 'inline void f() { remove(n); }\n'}],
    'rename': ['return rename(a, b) == 0;', 'if (x) {} else rename(a, b);'],
    'openat': ['int fd = openat(\n    AT_FDCWD, name, O_RDONLY);',  # over two lines
               'int fd = openat(-100, name, O_RDONLY);'],  # AT_FDCWD's value
    'renameat': ['renameat(AT_FDCWD, a, AT_FDCWD, b);', 'renameat(folder, a, -100, b);'],
    'unlinkat': ['unlinkat(AT_FDCWD, n, 0);'],
    'AT_FDCWD': ['const int here = AT_FDCWD;\nopenat(here, n, 0);', 'symlinkat(to, AT_FDCWD, n);'],
    'dlopen': ['void* h = dlopen("libshp.so.2", RTLD_NOW);'],
    'tmpfile': ['FILE* f = std::tmpfile();'],
    'system': ['int code = std::system(command);'],
    'syscall': ['long fd = syscall(SYS_open, n, O_RDONLY);'],
    'open64': ['int fd = open64(n, O_RDONLY);'],
    'mkstemp': ['int fd = mkstemp(pattern);'],
    'opendir': ['DIR* d = opendir(n);'],
    'fopen64': ['FILE* f = fopen64(n, "r");'],
    'freopen': ['freopen(n, "w", stdout);'],
    'popen': ['FILE* p = popen(command, "r");'],
    'mkdir': ['mkdir(n, 0777);'],
    'chmod': ['chmod(n, 0644);'],
    'link': ['link(a, b);'],
    'symlink': ['symlink(a, b);'],
    'mkfifo': ['mkfifo(n, 0600);'],
    'mknod': ['mknod(n, S_IFIFO | 0600, 0);'],
    'truncate64': ['truncate64(n, 0);'],
    # std::filesystem by its name, an alias (also one in a header), a using, argument lookup.
    'std::filesystem::copy_file': ['std::filesystem::copy_file(a, b);'],
    'std::filesystem::permissions': ['std::filesystem::permissions(a, p);'],
    'std::filesystem::create_directories': ['std::filesystem::create_directories(p);'],
    'std::filesystem::resize_file': ['std::filesystem::resize_file(p, 0);'],
    'fs::remove_all': ['namespace fs = std::filesystem;\nfs::remove_all(p, e);'],
    'fs::last_write_time': ['namespace fs = std::filesystem;\nfs::last_write_time(p, t);'],
    'stdfs::remove_all': [{'kernel/Q.h': 'namespace stdfs = std::filesystem;\n',
                           'kernel/r.cpp': '#include "kernel/Q.h"\nvoid f() { stdfs::remove_all(p); }\n'}],
    'using-declaration of filesystem copy_file': ['using std::filesystem::copy_file;\nvoid f() { copy_file(a, b); }'],
    'using namespace std::filesystem': ['using namespace std::filesystem;'],
    'filesystem remove_all': ['void f(const fs::path& p) { remove_all(p); }'],
    'filesystem copy_file': ['bool ok = copy_file(p, q);'],
    'filesystem permissions': ['permissions(p, fs::perms::all);'],
    # Qt's files and folders by name.
    'QFile on a path': ['QFile file(name);\nfile.open(QIODevice::WriteOnly);'],
    'QSaveFile': ['QSaveFile out(name);'],
    'QFile::copy': ['QFile::copy(a, b);'],
    'QDir().remove': ['QDir().remove(name);'],
    'QDir folder.removeRecursively': ['QDir folder(path);\nfolder.removeRecursively();'],
}

# What the check leaves alone.
PASSING = {
    'a call in a comment': '// fopen(name, "wb") by name was wrong\n/* unlink(x); */',
    'a call in a text': 'Log("rename(a, b) failed: fopen");',
    'the algorithm std::remove': 'v.erase(std::remove(v.begin(), v.end(), 0), v.end());',
    'the algorithm std::copy': 'std::copy(a.begin(), a.end(), out);\ncopy(a, b, c);',
    'a member remove': 'key.remove(QLatin1Char(0));\nlist->remove(3);',
    'queries that only look': 'fs::exists(p); fs::is_regular_file(p); fs::status(p);',
    'last_write_time only asked': 'namespace fs = std::filesystem;\nauto t = fs::last_write_time(p, ec);\n'
                                  'fs::last_write_time(p);',
    'calls on a descriptor': 'openat(dir, leaf, O_RDONLY); unlinkat(dir, leaf, 0); fchmod(fd, m);',
    'a stream on a descriptor': 'std::ofstream none; platform::CSharedFileStream s;',
    'a QFile on a descriptor': 'QFile file;\nfile.open(fd, QIODevice::ReadOnly);',
    'a member open on a descriptor': 'mFile.open(fd);\nreader->open();',
    'dlopen of the program itself': 'void* self = dlopen(nullptr, RTLD_NOW);',
    'a function of our own named so': 'bool rename(const std::string& a);',
    'a bool named remove': 'bool remove = false;\nif (!remove) {}',
    'a reference named link': 'const RMeteoLinkData& link = links[i];\nUse(link);',
    'a pointer named system': 'return system != nullptr && system->code() == 0;',
    'a value named open taken': 'const bool open = IsOpen();\nauto was = open;\nbool (*check)() = IsOpen;',
    'an owner left unchanged': 'fchownat(fd, "", -1, group, AT_EMPTY_PATH);\nfchownat(fd, "", owner, -1, 0);',
    'a stream pointer on a descriptor': 'auto out = std::make_unique<std::ofstream>();\nout->flush();',
    **check_rows.unchecked_places('unlink(n);', 'std::ofstream out(path);', 'fopen(n, "r");'),
}

# A named exception lets its one call pass, by file and snippet, and no other: the null device's
# open passes; a call on another line, or beside it on its line, does not. Each entry: the files,
# what the check must name, what it must not.
SHAPE_FILE = ('std::FILE* OpenForWriting(const std::string& fileName)\n{\n'
              '    const std::string self = "/proc/self/fd/" + std::to_string(fd.Get());\n'
              '    platform::CFileDescriptor both(open(self.c_str(), O_RDWR | O_CLOEXEC)); // raw file call: own descriptor\n'
              '}\n')
EXCEPTIONS = [
    ({'foundation/Log.cpp': 'int n = open("/dev/null", O_WRONLY);\nint m = open(name, O_WRONLY);\n'
                            'int k = open("/dev/null", O_RDONLY); unlink(name);\n'},
     ['Log.cpp:2: open:', 'Log.cpp:3: unlink:'], ['Log.cpp:1:', 'Log.cpp:3: open:']),
    # A call spelled as the excepted one, in another function of its file, is flagged; the marked
    # one is not.
    ({'formats/ShapeFile.cpp': SHAPE_FILE + 'void Other(const std::string& self)\n{\n'
                               '    int fd = open(self.c_str(), O_RDWR | O_CREAT, 0666);\n}\n'},
     ['ShapeFile.cpp:8: open:'], ['ShapeFile.cpp:4:']),
    # The marker copied onto a second call excepts neither.
    ({'formats/ShapeFile.cpp': SHAPE_FILE + 'void Other(const std::string& self)\n{\n'
                               '    int fd = open(self.c_str(), O_RDWR); // raw file call: own descriptor\n}\n'},
     ['ShapeFile.cpp:4: open:', 'ShapeFile.cpp:8: open:'], []),
    ({'gui/core/CheckScratch.cpp': 'void Make(std::string name)\n{\n'
                                   '    if (mkdtemp(name.data()) != nullptr) { // raw file call: private scratch folder\n'
                                   '    }\n    mkdtemp(name.data());\n}\n'},
     ['CheckScratch.cpp:5: mkdtemp:'], ['CheckScratch.cpp:3:']),
]
PREFIX = 'quarvel-rawcalls-'


def main():
    rows = check_rows.rows_of(FLAGGED, PASSING)
    failures = check_rows.failures_of(CHECK, rows, PREFIX)
    for exception in EXCEPTIONS:
        failures += check_rows.exception_failures(CHECK, *exception, PREFIX)
    return check_rows.finish(failures, len(rows) + len(EXCEPTIONS))


if __name__ == '__main__':
    sys.exit(main())
