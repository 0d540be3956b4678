#!/usr/bin/env python3
"""Checks that no code outside platform/ names a file to the system itself.

Every open, creation, removal, rename and change of a file or folder goes through the one unit
in platform/ (SharedFiles, TempFiles, FdStreamBuf, ...), which walks a name without following
another user's link and acts on the folder descriptor its walk reached. A call that hands the
system a full name instead bypasses that rule and fails this check, naming file, line and the
call: a file stream or buffer on a path (narrow or wide, through an alias, a using-declaration, a
member declared in the source's header, or a pointer that holds one); the C library's and the
system's calls by name (fopen, open, open64, unlink, remove, rename, mkdir, chmod, link, symlink,
mkfifo, mknod, truncate, mkstemp, tmpfile, opendir, popen, system, syscall, exec..., and the like),
called, taken as a function pointer (also a bare name given to one) or hidden in a macro; AT_FDCWD
anywhere (an *at call on it, a variable holding it, or its value written as a folder argument);
dlopen by name; a changing std::filesystem operation by its name, an alias (also one declared in an
included header), a using-declaration, `using namespace` or argument lookup; Qt's QFile and
QSaveFile on a path and QDir's changes.

Not checked: platform/ itself (it is the unit); tests/ folders and bench/ (they make their
fixtures in temporary folders of their own, where no other user writes, and must be free to
build any layout, links and pipes included); build trees. Queries that only look (exists,
is_regular_file, status, stat) are not flagged.

Usage: check_raw_files.py [root]   (the tree's root by default); exit 1 on a finding.
"""
import os
import re
import sys

# Named exceptions: (file relative to the root, a snippet of the flagged call, the marker of its
# line or None, the reason). Matched by file and by the snippet within the flagged call itself
# (from its name to its closing parenthesis), never by line number: another call on the same line
# is still flagged. A call that only a name spelled alike would tell from another one carries a
# marker in a comment on its line ("// raw file call: <marker>"), found once in its file: a call
# so spelled elsewhere in the file, or a second line with that marker, is flagged.
EXCEPTIONS = [
    ('foundation/Log.cpp', 'open("/dev/null"', None, 'the null device: a system file no user can replace'),
    ('gui/core/wdows_b.cpp', 'open("/dev/null"', None, 'the null device: a system file no user can replace'),
    ('formats/ShapeFile.cpp', 'open(self.c_str()', 'own descriptor',
     'reopens for reading and writing a file this process opened by the rule, through its own descriptor '
     '(/proc/self/fd): no name in a project folder is looked up'),
    ('gui/core/CheckScratch.cpp', 'mkdtemp(name.data()', 'private scratch folder',
     'makes a new folder of this process\'s alone (0700), exclusively, under a name no one can foresee in the '
     'system\'s temporary folder; nothing is opened by name in it but through the platform unit'),
]
MARK = '// raw file call: '

SOURCE_ENDINGS = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.c', '.inc', '.ipp')
SKIP_TOP = {'.git', 'bench', 'platform'}
SKIP_ANY = {'tests'}

# The standard library's file stream and file buffer types (narrow and wide).
STREAM_TYPE = r'(?:basic_)?w?(?:o|i)?fstream|(?:basic_)?w?filebuf'
FSTREAM_PLAIN = r'std::(?:' + STREAM_TYPE + r')(?:<[^>]*>)?'

# Functions of the C library and the system that take a file's name (or run one), flagged
# wherever they are called or taken as a value (a function pointer, a macro).
RAW_NAMES = ('fopen', 'fopen64', 'freopen', 'freopen64', 'creat', 'creat64', 'open', 'open64', 'unlink', 'rmdir',
             'mkdir', 'chmod', 'chown', 'lchown', 'symlink', 'link', 'truncate', 'truncate64', 'rename', 'mkfifo',
             'mknod', 'mkstemp', 'mkstemps', 'mkostemp', 'mkostemps', 'mkdtemp', 'mktemp', 'tmpfile', 'tmpfile64',
             'tmpnam', 'tempnam', 'opendir', 'scandir', 'nftw', 'ftw', 'popen', 'system', 'syscall', 'utime',
             'utimes', 'lutimes', 'setxattr', 'lsetxattr', 'removexattr', 'execv', 'execve', 'execvp', 'execvpe',
             'execl', 'execlp', 'execle', 'posix_spawn', 'posix_spawnp', 'acct', 'chroot', 'swapon', 'mount',
             'umount', 'statfs')
# Of those, names that are also common words of our own code: a call only counts when no type
# stands before it (a declaration of a function of ours), and a value only as a callee.
# The *at calls: any of them on AT_FDCWD acts on a full name (caught by the AT_FDCWD rule).
AT_CALLS = ('openat', 'openat64', 'openat2', 'unlinkat', 'renameat', 'renameat2', 'mkdirat', 'linkat', 'symlinkat',
            'fchmodat', 'fchownat', 'mknodat', 'mkfifoat', 'utimensat', 'futimesat', 'name_to_handle_at')

# The arguments of the *at calls that name a folder: a negative number there is AT_FDCWD's value
# written out (a uid or gid of -1 elsewhere means "unchanged").
AT_FOLDER_ARGUMENTS = {'renameat': (0, 2), 'renameat2': (0, 2), 'linkat': (0, 2), 'symlinkat': (1,)}

FS_OPS = ('remove', 'remove_all', 'rename', 'create_directory', 'create_directories', 'create_symlink',
          'create_directory_symlink', 'create_hard_link', 'copy', 'copy_file', 'copy_symlink', 'resize_file',
          'permissions', 'last_write_time')
# Changing operations of std::filesystem whose names no other library's function has: found by
# argument lookup too (an unqualified call on a path finds them without any using).
FS_DISTINCT = ('remove_all', 'create_directory', 'create_directories', 'create_symlink', 'create_directory_symlink',
               'create_hard_link', 'copy_file', 'copy_symlink', 'resize_file', 'permissions')

# Qt's classes that open, make, remove or rename by name.
QT_FILE_STATIC = r'\bQ(?:File|SaveFile|TemporaryFile)::(remove|rename|copy|link|setPermissions|resize|moveToTrash)\s*\('
QT_DIR_CHANGES = ('remove', 'rename', 'mkdir', 'mkpath', 'rmdir', 'rmpath', 'removeRecursively')
KEYWORDS = {'else', 'return', 'do', 'case', 'throw', 'co_return', 'co_yield', 'default', 'goto', 'new', 'delete',
            'sizeof', 'not', 'and', 'or'}


def blank(text):
    """The text with comments and the insides of string and character literals turned into
    blanks (line breaks kept), so that offsets and line numbers stay those of the source."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = ' '
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != '\n':
                    out[k] = ' '
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(')' + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            for k in range(i + 2, j - 1):
                if out[k] != '\n':
                    out[k] = ' '
            i = j
        elif c in '"\'':
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1  # a digit separator (1'000)
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            for k in range(i + 1, min(j, n)):
                out[k] = ' '
            i = j + 1
        else:
            i += 1
    return ''.join(out)


def declarations(code):
    """Aliases a source declares: namespace aliases of std::filesystem, and names that stand
    for a file stream type (`using Out = std::ofstream;`, `typedef std::ofstream Out;`,
    `using std::ofstream;`)."""
    fs_names, stream_types = set(), set()
    for m in re.finditer(r'namespace\s+(\w+)\s*=\s*(?:::)?std::(?:experimental::)?filesystem\s*;', code):
        fs_names.add(m.group(1))
    for m in re.finditer(r'\busing\s+(\w+)\s*=\s*(?:::)?' + FSTREAM_PLAIN + r'\s*;', code):
        stream_types.add(m.group(1))
    for m in re.finditer(r'\btypedef\s+(?:::)?' + FSTREAM_PLAIN + r'\s+(\w+)\s*;', code):
        stream_types.add(m.group(1))
    for m in re.finditer(r'\busing\s+(?:::)?std::(' + STREAM_TYPE + r')\s*;', code):
        stream_types.add(m.group(1))
    return fs_names, stream_types


def stream_pattern(stream_types):
    """A file stream type: the standard library's, or one of `stream_types` (aliases)."""
    names = sorted(stream_types, key=len, reverse=True)
    alternatives = [FSTREAM_PLAIN] + [r'(?<![\w:])' + re.escape(n) + r'\b' for n in names]
    return r'(?:' + '|'.join(alternatives) + r')(?:<[^>]*>)?'


def stream_names(code, stream_types=frozenset()):
    """Variables and members declared of a file stream type, or holding one on the heap (a
    pointer, a smart pointer, or `auto` made by new or make_unique/make_shared of one)."""
    stream = stream_pattern(stream_types)
    names = set(re.findall(stream + r'\s+(\w+)\s*[;,({=]', code))
    names |= set(re.findall(stream + r'\s*\*\s*(?:const\s+)?(\w+)\s*[;,({=]', code))
    names |= set(re.findall(r'\b(?:std::)?(?:unique_ptr|shared_ptr)\s*<\s*' + stream + r'\s*>\s*(\w+)\s*[;,({=]',
                            code))
    names |= set(re.findall(r'\bauto\s*\*?\s*(\w+)\s*=\s*(?:(?:std::)?make_(?:unique|shared)\s*<\s*' + stream +
                            r'\s*>|new\s+' + stream + r')', code))
    return names


def call_parts(code, open_paren):
    """The top-level arguments (their texts, stripped) of the call whose '(' is at `open_paren`,
    and the offset just after the ')' that closes it (the text's end if none, the last argument
    then running to it)."""
    args, depth, start = [], 0, open_paren + 1
    end = len(code)
    for k in range(open_paren, len(code)):
        ch = code[k]
        if ch in '([{':
            depth += 1
        elif ch in ')]}':
            depth -= 1
            if depth == 0:
                end = k
                break
        elif ch == ',' and depth == 1:
            args.append(code[start:k].strip())
            start = k + 1
    args.append(code[start:end].strip())
    return (args if args != [''] else []), min(end + 1, len(code))


def is_declaration(code, start):
    """True when a type stands before the name at `start` (a declaration or definition of a
    function or variable of our own of that name), not a call after a keyword or operator."""
    before = code[max(0, start - 60):start].rstrip()
    word = re.search(r'(\w+)$', before)
    if word and word.group(1) in KEYWORDS:
        return False
    return bool(re.search(r'(\b(bool|void|int|auto|std::string|static|inline)|[\w>&*])\s*$', before)) and \
        not re.search(r'(\breturn|[=(,!&|?:;{}]|^)\s*$', before)


def findings_in(code, extra_streams=frozenset(), extra_types=frozenset(), extra_fs=frozenset()):
    """(offset, call) of each raw call in the blanked code."""
    found = []
    fs_own, types_own = declarations(code)
    stream_types = set(types_own) | set(extra_types)
    fstream = stream_pattern(stream_types)

    # File streams and buffers opened on a path, made on one, or aliased.
    for pattern in (fstream + r'\s+\w+\s*[({]\s*[^\s)}]', fstream + r'\s*[({]\s*[^\s)}]',
                    r'\bmake_(?:unique|shared)\s*<\s*' + fstream + r'\s*>\s*\(\s*[^\s)]',
                    r'\bnew\s+' + fstream + r'\s*[({]\s*[^\s)}]'):
        for m in re.finditer(pattern, code):
            found.append((m.start(), 'fstream opened on a path'))
    for m in re.finditer(r'\b(?:using\s+\w+\s*=|typedef)\s*(?:::)?' + FSTREAM_PLAIN, code):
        found.append((m.start(), 'alias of a file stream type'))
    for m in re.finditer(r'\busing\s+(?:::)?std::(?:' + STREAM_TYPE + r')\s*;', code):
        found.append((m.start(), 'using-declaration of a file stream type'))
    for m in re.finditer(fstream + r'\s*[({]\s*[)}]\s*(?:\.|->)\s*open\s*\(', code):
        found.append((m.start(), 'fstream opened on a path'))

    # The C library's and the system's calls by name, called or taken as a value.
    names = '|'.join(RAW_NAMES)
    for m in re.finditer(r'(?<![\w.>$])(?:::\s*)?(?:std::)?(' + names + r')\s*\(', code):
        name = m.group(1)
        if is_declaration(code, m.start()):
            continue
        if name == 'open' and re.search(r'(?:\.|->)\s*$', code[max(0, m.start() - 3):m.start()]):
            continue
        found.append((m.start(), name))
    # Variables declared as function pointers, `int (*call)(...)`.
    pointers = '|'.join(re.escape(p) for p in sorted(set(re.findall(r'\(\s*\*\s*(\w+)\s*\)\s*\(', code)))) or r'(?!)'
    for m in re.finditer(r'(?<![\w.>$])((?:::\s*)?(?:std::)?)(' + names + r')\b(?![ \t]*[(\w])', code):
        before = code[max(0, m.start() - 80):m.start()]
        after = code[m.end():m.end() + 3].lstrip()
        qualified = m.group(1).strip() != ''
        taken = re.search(r'(?:(?:[=(,{?:]|\breturn)\s*&\s*|\bdecltype\s*\(\s*&?\s*)$', before) is not None
        assigned = re.search(r'(?:=|\breturn)\s*$', before) is not None and (after[:1] in (';', ',', ')', '}'))
        macro = re.search(r'#\s*define\s+\w+(?:\([^)]*\))?\s*$', before) is not None
        # A bare name given to a function pointer (declared there, or earlier in the source).
        pointer = assigned and re.search(r'(?:\(\s*\*\s*\w+\s*\)\s*\([^;{}]*\)\s*=|\b(?:' + pointers + r')\s*=)\s*$',
                                         before) is not None
        if taken or macro or pointer or (assigned and (qualified or m.group(2) not in ('system', 'link', 'open'))) or \
                (qualified and after[:1] in (';', ',', ')', '}')):
            found.append((m.start(), m.group(2) + ' taken as a value'))

    # A full name relative to the current folder: AT_FDCWD anywhere (a call of any *at function on
    # it, or a variable that holds it).
    for m in re.finditer(r'\bAT_FDCWD\b', code):
        found.append((m.start(), 'AT_FDCWD'))
    # The *at calls whose folder is a variable holding AT_FDCWD are found by that variable.
    for m in re.finditer(r'\b(' + '|'.join(AT_CALLS) + r')\s*\(\s*AT_FDCWD\b', code):
        found.append((m.start(), m.group(1)))
    for m in re.finditer(r'\b(' + '|'.join(AT_CALLS) + r')\s*\(', code):
        args = call_parts(code, m.end() - 1)[0]
        folders = AT_FOLDER_ARGUMENTS.get(m.group(1), (0,))
        if any(i < len(args) and re.fullmatch(r'-\s*\d+', args[i]) for i in folders):
            found.append((m.start(), m.group(1)))
    # Loading a library by its name (dlopen(nullptr, ...) looks up the program itself).
    for m in re.finditer(r'(?<![\w.>])(?:::\s*)?(dlopen|dlmopen)\s*\(', code):
        first = (call_parts(code, m.end() - 1)[0] or [''])[0]
        if first not in ('nullptr', 'NULL', '0') and not is_declaration(code, m.start()):
            found.append((m.start(), m.group(1)))

    # remove(name): one argument is a file; std::remove with several is the algorithm.
    for m in re.finditer(r'(?<![\w.>])(?:::\s*)?(?:std::)?remove\s*\(', code):
        if len(call_parts(code, m.end() - 1)[0]) == 1 and not is_declaration(code, m.start()):
            found.append((m.start(), 'remove'))

    # std::filesystem's changing operations, by its name, an alias, a using-declaration, a
    # using-directive, or argument lookup.
    aliases = {'std::filesystem', 'std::experimental::filesystem'} | fs_own | set(extra_fs)
    alias = '|'.join(re.escape(a) for a in sorted(aliases, key=len, reverse=True))
    ops = '|'.join(FS_OPS)
    for m in re.finditer(r'(?<![\w:])(?:::)?(' + alias + r')::(' + ops + r')\s*\(', code):
        op = m.group(2)
        if op == 'last_write_time' and not sets_time(code, m.end() - 1):
            continue
        found.append((m.start(), m.group(1) + '::' + op))
    for m in re.finditer(r'\busing\s+(?:::)?(?:' + alias + r')::(' + ops + r')\s*;', code):
        found.append((m.start(), 'using-declaration of filesystem ' + m.group(1)))
    for m in re.finditer(r'\busing\s+namespace\s+(?:::)?(?:' + alias + r')\s*;', code):
        found.append((m.start(), 'using namespace std::filesystem'))
    for m in re.finditer(r'(?<![\w.>:])(' + '|'.join(FS_DISTINCT) + r'|last_write_time|copy)\s*\(', code):
        op = m.group(1)
        if is_declaration(code, m.start()):
            continue
        if op == 'last_write_time' and not sets_time(code, m.end() - 1):
            continue
        if op == 'copy' and len(call_parts(code, m.end() - 1)[0]) != 2:
            continue
        found.append((m.start(), 'filesystem ' + op))

    # Streams and buffers of this source (and members declared in its header) opened by name.
    streams = stream_names(code, stream_types) | set(extra_streams)
    for m in member_calls(code, streams, 'open'):
        if call_parts(code, m.end() - 1)[0]:
            found.append((m.start(), 'fstream ' + m.group(1) + '.open'))

    # Qt's files and folders by name.
    for m in re.finditer(r'\bQ(?:File|SaveFile|TemporaryFile)\s+\w+\s*[({]\s*[^\s)}]', code):
        found.append((m.start(), 'QFile on a path'))
    for m in re.finditer(r'(?:\bnew\s+|(?<![\w:]))Q(?:File|SaveFile)\s*[({]\s*[^\s)}]', code):
        found.append((m.start(), 'QFile on a path'))
    for m in re.finditer(r'\bQSaveFile\b', code):
        found.append((m.start(), 'QSaveFile'))
    for m in re.finditer(QT_FILE_STATIC, code):
        found.append((m.start(), 'QFile::' + m.group(1)))
    qt_files = set(re.findall(r'\bQ(?:File|SaveFile|TemporaryFile)\s+(\w+)\s*[;,({=]', code))
    for m in member_calls(code, qt_files, 'setFileName|remove|rename|copy|link'):
        found.append((m.start(), 'QFile ' + m.group(1) + '.' + m.group(2)))
    changes = '|'.join(QT_DIR_CHANGES)
    for m in re.finditer(r'\bQDir\s*(?:\([^;]*?\)|\{[^;]*?\})\s*\.\s*(' + changes + r')\s*\(', code):
        found.append((m.start(), 'QDir().' + m.group(1)))
    for m in re.finditer(r'\bQDir::(' + changes + r')\s*\(', code):
        found.append((m.start(), 'QDir::' + m.group(1)))
    qt_dirs = set(re.findall(r'\bQDir\s+(\w+)\s*[;,({=]', code))
    for m in member_calls(code, qt_dirs, changes):
        found.append((m.start(), 'QDir ' + m.group(1) + '.' + m.group(2)))

    seen, unique = set(), []
    for offset, name in sorted(found):
        key = (offset, name.split()[0])
        line_key = (code.count('\n', 0, offset), name)
        if key not in seen and line_key not in seen:
            seen.add(key)
            seen.add(line_key)
            unique.append((offset, name))
    return unique


def member_calls(code, variables, members):
    """The calls of one of `members` (a pattern) on one of `variables` (by "." or "->"): the
    variable's name in group 1, the member's in group 2."""
    if not variables:
        return []
    names = '|'.join(re.escape(v) for v in sorted(variables))
    return re.finditer(r'(?<![\w.>])(' + names + r')\s*(?:\.|->)\s*(' + members + r')\s*\(', code)


def sets_time(code, open_paren):
    """True when the last_write_time call at `open_paren` sets a time (a second argument that is
    no error code), not only asks for it."""
    args = call_parts(code, open_paren)[0]
    if len(args) >= 3:
        return True
    return len(args) == 2 and not re.search(r'(?i)\b(ec|err|error\w*|ignored|code|failure)\b', args[1])


def sources(root):
    build = {d for d in os.listdir(root) if d.startswith('build') or os.path.isfile(os.path.join(root, d, 'CMakeCache.txt'))}
    for top in sorted(os.listdir(root)):
        if top in SKIP_TOP or top in build or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in SKIP_ANY)
            for f in sorted(files):
                if f.endswith(SOURCE_ENDINGS):
                    yield os.path.join(folder, f)


def excepted(rel, call, line, text):
    """Whether the flagged `call` of the file `rel` (whose source is `text`), found on `line`, is
    one that EXCEPTIONS names."""
    for file, snippet, marker, _ in EXCEPTIONS:
        if rel != file or snippet not in call:
            continue
        if marker is None:
            return True
        tag = MARK + marker
        if tag in line and text.count(tag) == 1:
            return True
    return False


def call_text(text, code, offset):
    """The flagged call in the original source: from its name to its closing parenthesis (or to
    the line's end for what is no call)."""
    line_end = code.find('\n', offset)
    line_end = len(code) if line_end < 0 else line_end
    paren = code.find('(', offset, line_end)
    end = call_parts(code, paren)[1] if paren >= 0 else line_end
    return text[offset:end]


def included_headers(root, path, code, text):
    """The headers of the tree a source includes by name (#include "a/b.h"), as paths."""
    headers = []
    for m in re.finditer(r'#\s*include\s*"([^"]+)"', text):
        for base in (root, os.path.dirname(path)):
            candidate = os.path.normpath(os.path.join(base, m.group(1)))
            if os.path.isfile(candidate):
                headers.append(candidate)
                break
    header = os.path.splitext(path)[0] + '.h'
    if header != path and os.path.isfile(header):
        headers.append(header)
    return headers


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    texts = {}
    for path in sources(root):
        with open(path, encoding='utf-8', errors='replace') as f:
            texts[path] = f.read()
    blanked = {path: blank(text) for path, text in texts.items()}
    declared = {path: declarations(code) for path, code in blanked.items()}
    problems = []
    for path, code in blanked.items():
        # What the headers it includes declare: aliases of std::filesystem and of stream types,
        # and stream members of its own header, opened in this source.
        extra_fs, extra_types, extra_streams = set(), set(), set()
        for header in included_headers(root, path, code, texts[path]):
            if header in declared and header != path:
                extra_fs |= declared[header][0]
                extra_types |= declared[header][1]
        own_header = os.path.splitext(path)[0] + '.h'
        if own_header in blanked and own_header != path:
            extra_streams = stream_names(blanked[own_header], declared[own_header][1] | extra_types)
        rel = os.path.relpath(path, root)
        lines = texts[path].split('\n')
        for offset, call in findings_in(code, extra_streams, extra_types, extra_fs):
            number = code.count('\n', 0, offset) + 1
            source = lines[number - 1].strip()
            if not excepted(rel, call_text(texts[path], code, offset), lines[number - 1], texts[path]):
                problems.append(f'{rel}:{number}: {call}: {source}')
    return report(problems, 'call(s) name a file to the system outside platform/: open, create, remove or rename it '
                  'through platform/SharedFiles or platform/TempFiles')


def report(problems, summary):
    """Prints each finding, then their count and `summary` on the error output: 1 when there
    was any, else 0."""
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} {summary}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
