#!/usr/bin/env python3
"""Checks that no code outside platform/ names a file to the system itself.

Every open, creation, removal, rename and change of a file or folder goes through the one unit
in platform/ (SharedFiles, TempFiles, FdStreamBuf, ...), which walks a name without following
another user's link and acts on the folder descriptor its walk reached. A call that hands the
system a full name instead (an fstream on a path, fopen, open, unlink, remove, rename, mkdir,
chmod, a changing std::filesystem operation, an *at call on AT_FDCWD) bypasses that rule and
fails this check, naming file, line and the call.

Not checked: platform/ itself (it is the unit); tests/ folders and bench/ (they make their
fixtures in temporary folders of their own, where no other user writes, and must be free to
build any layout, links and pipes included); build trees. Queries that only look (exists,
is_regular_file, status, stat) are not flagged.

Usage: check_raw_files.py [root]   (the tree's root by default); exit 1 on a finding.
"""
import os
import re
import sys

# Named exceptions: (file relative to the root, a snippet of the flagged line, the reason).
# Matched by file and snippet, never by line number.
EXCEPTIONS = [
    ('foundation/Log.cpp', 'open("/dev/null"', 'the null device: a system file no user can replace'),
    ('gui/core/wdows_b.cpp', 'open("/dev/null"', 'the null device: a system file no user can replace'),
    ('formats/ShapeFile.cpp', 'open(self.c_str()', 'reopens for reading and writing a file this process opened by '
     'the rule, through its own descriptor (/proc/self/fd): no name in a project folder is looked up'),
]

SOURCE_ENDINGS = ('.cpp', '.h', '.hpp', '.cc', '.cxx', '.c', '.inc', '.ipp')
SKIP_TOP = {'.git', 'bench', 'platform'}
SKIP_ANY = {'tests'}

FSTREAM = r'std::(?:basic_)?(?:o|i)?fstream(?:<[^>]*>)?'

# Calls that hand the system a name (on the code with comments and texts blanked).
PLAIN_CALLS = [
    (re.compile(FSTREAM + r'\s+\w+\s*[({]\s*[^\s)}]'), 'fstream opened on a path'),
    (re.compile(FSTREAM + r'\s*[({]\s*[^\s)}]'), 'fstream opened on a path'),
    (re.compile(r'\bmake_(?:unique|shared)\s*<\s*' + FSTREAM + r'\s*>\s*\(\s*[^\s)]'), 'fstream opened on a path'),
    (re.compile(r'(?<![\w.>])(?:::\s*)?(?:std::)?(fopen|fopen64|freopen|creat|open|unlink|rmdir|mkdir|chmod|chown'
                r'|lchown|symlink|link|truncate|rename|mkfifo|mknod)\s*\('), None),
    (re.compile(r'\b(openat|openat2|unlinkat|renameat|renameat2|mkdirat|linkat|fchmodat|fchownat|mknodat|mkfifoat'
                r'|utimensat)\s*\(\s*AT_FDCWD\b'), None),
]

FS_OPS = ('remove', 'remove_all', 'rename', 'create_directory', 'create_directories', 'create_symlink',
          'create_directory_symlink', 'create_hard_link', 'copy', 'copy_file', 'copy_symlink', 'resize_file',
          'permissions')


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


def arguments(code, open_paren):
    """The number of top-level arguments of the call whose '(' is at `open_paren`."""
    depth, count, seen = 0, 1, False
    for k in range(open_paren, len(code)):
        ch = code[k]
        if ch in '([{':
            depth += 1
        elif ch in ')]}':
            depth -= 1
            if depth == 0:
                return count if seen else 0
        elif ch == ',' and depth == 1:
            count += 1
        elif depth >= 1 and not ch.isspace():
            seen = True
    return count


def fs_aliases(code):
    names = {'std::filesystem', 'std::experimental::filesystem'}
    for m in re.finditer(r'namespace\s+(\w+)\s*=\s*(?:::)?std::(?:experimental::)?filesystem\s*;', code):
        names.add(m.group(1))
    using = re.search(r'using\s+namespace\s+(?:::)?std::(?:experimental::)?filesystem\s*;', code) is not None
    return names, using


def stream_names(code):
    return set(re.findall(FSTREAM + r'\s+(\w+)\s*[;,({=]', code))


def findings_in(code, extra_streams):
    """(offset, call) of each raw call in the blanked code."""
    found = []
    for pattern, label in PLAIN_CALLS:
        for m in pattern.finditer(code):
            name = label or m.group(1)
            # std::remove and remove with several arguments is the algorithm; one argument is
            # a file. A declaration or definition of our own (a type before the name) is no call.
            if name in ('rename', 'unlink', 'rmdir', 'mkdir', 'chmod', 'chown', 'link', 'open', 'creat',
                        'truncate', 'symlink', 'lchown', 'mkfifo', 'mknod'):
                before = code[max(0, m.start() - 40):m.start()].rstrip()
                if re.search(r'(\b(bool|void|int|auto|std::string|static|inline)|[\w>&*])\s*$', before) and \
                        not re.search(r'(\breturn|[=(,!&|?:;{}]|^)\s*$', before):
                    continue
            found.append((m.start(), name))
    for m in re.finditer(r'(?<![\w.>])(?:::\s*)?(?:std::)?remove\s*\(', code):
        if arguments(code, m.end() - 1) == 1:
            found.append((m.start(), 'remove'))
    aliases, using = fs_aliases(code)
    alias = '|'.join(re.escape(a) for a in sorted(aliases, key=len, reverse=True))
    ops = '|'.join(FS_OPS)
    for m in re.finditer(r'(?<![\w:])(?:::)?(' + alias + r')::(' + ops + r')\s*\(', code):
        found.append((m.start(), m.group(1) + '::' + m.group(2)))
    if using:
        for m in re.finditer(r'(?<![\w.>:])(' + ops + r')\s*\(', code):
            if m.group(1) != 'remove':
                found.append((m.start(), 'filesystem ' + m.group(1)))
    streams = stream_names(code) | extra_streams
    if streams:
        names = '|'.join(re.escape(s) for s in sorted(streams))
        for m in re.finditer(r'(?<![\w.>])(' + names + r')\s*(?:\.|->)\s*open\s*\(', code):
            found.append((m.start(), 'fstream ' + m.group(1) + '.open'))
    seen, unique = set(), []
    for offset, name in sorted(found):
        line_key = (code.count('\n', 0, offset), name.split()[-1])
        if line_key not in seen:
            seen.add(line_key)
            unique.append((offset, name))
    return unique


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


def excepted(rel, line):
    return any(rel == file and snippet in line for file, snippet, _ in EXCEPTIONS)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    texts = {}
    for path in sources(root):
        with open(path, encoding='utf-8', errors='replace') as f:
            texts[path] = f.read()
    blanked = {path: blank(text) for path, text in texts.items()}
    problems = []
    for path, code in blanked.items():
        # A stream declared in the header of the same name (a member) is opened in its source.
        header = os.path.splitext(path)[0] + '.h'
        extra = stream_names(blanked[header]) if header in blanked and header != path else set()
        lines = texts[path].split('\n')
        rel = os.path.relpath(path, root)
        for offset, call in findings_in(code, extra):
            number = code.count('\n', 0, offset) + 1
            source = lines[number - 1].strip()
            if not excepted(rel, source):
                problems.append(f'{rel}:{number}: {call}: {source}')
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} call(s) name a file to the system outside platform/: '
              'open, create, remove or rename it through platform/SharedFiles or platform/TempFiles',
              file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
