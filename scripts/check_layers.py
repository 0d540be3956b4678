#!/usr/bin/env python3
"""Checks the layering of scripts/layers.txt against the tree.

Fails, naming file and line, on: a quoted include that does not name a file from the root
("GetLine.h" instead of "foundation/GetLine.h"); an include or a target_link_libraries entry
that reaches a folder the including folder may not use; code outside the folder list; Qt in
a folder not marked [qt]; a layer list in ARCHITECTURE.md that differs from layers.txt.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP_DIRS = {'.git', 'bench'}


def read_layers(path):
    order, direct, qt, lines = [], {}, set(), []
    for n, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        lines.append(line)
        folder, _, rest = line.partition(':')
        folder = folder.strip()
        words = rest.split()
        if '[qt]' in words:
            qt.add(folder)
            words.remove('[qt]')
        for w in words:
            if w not in direct:
                sys.exit(f'{path}:{n}: {folder} uses {w}, which is not on an earlier line')
        order.append(folder)
        direct[folder] = words
    allowed = {}
    for f in order:
        s = {f}
        for w in direct[f]:
            s |= allowed[w]
        allowed[f] = s
    return order, allowed, qt, lines


def folder_of(rel, order):
    """The longest listed folder that holds the path, or None."""
    best = None
    for f in order:
        if rel == f or rel.startswith(f + '/'):
            if best is None or len(f) > len(best):
                best = f
    return best


def build_dirs(root):
    """Build trees under the root (any folder holding a CMakeCache.txt) are not source."""
    return {d for d in os.listdir(root) if os.path.isfile(os.path.join(root, d, 'CMakeCache.txt'))
            or d.startswith('build')}


def main():
    order, allowed, qt, layer_lines = read_layers(os.path.join(ROOT, 'scripts', 'layers.txt'))
    targets = {f.replace('/', '_'): f for f in order}
    targets['alloc_counter'] = 'platform'
    errors = []
    skip = SKIP_DIRS | build_dirs(ROOT)
    include_re = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]')
    for dirpath, dirnames, filenames in os.walk(ROOT):
        rel_dir = os.path.relpath(dirpath, ROOT)
        if rel_dir == '.':
            dirnames[:] = [d for d in dirnames if d not in skip]
            continue
        for name in filenames:
            rel = os.path.join(rel_dir, name)
            path = os.path.join(dirpath, name)
            own = folder_of(rel, order)
            if name.endswith(('.h', '.hpp', '.cpp', '.cc')):
                if own is None:
                    errors.append(f'{rel}: code outside the folders of scripts/layers.txt')
                    continue
                for n, line in enumerate(open(path, encoding='latin-1'), 1):
                    m = include_re.match(line)
                    if not m:
                        continue
                    kind, inc = m.groups()
                    if kind == '<':
                        if re.match(r'Q[A-Z]|Qt[A-Z]', inc) and own not in qt:
                            errors.append(f'{rel}:{n}: Qt include <{inc}> in {own}')
                        continue
                    if not os.path.isfile(os.path.join(ROOT, inc)) or '..' in inc.split('/'):
                        errors.append(f'{rel}:{n}: include "{inc}" does not name a file from the root')
                        continue
                    target = folder_of(inc, order)
                    if target is None or target not in allowed[own]:
                        errors.append(f'{rel}:{n}: {own} may not include "{inc}" ({target})')
            elif name == 'CMakeLists.txt' and own is not None:
                text = open(path, encoding='utf-8').read()
                calls = r'(target_link_libraries|quarvel_folder_library)\s*\(([^)]*)\)'
                for m in re.finditer(calls, text):
                    n = text.count('\n', 0, m.start()) + 1
                    words = m.group(2).split()
                    if m.group(1) == 'target_link_libraries':
                        words = words[1:]
                    for word in words:
                        word = word.replace('$<TARGET_OBJECTS:', '').rstrip('>')
                        if word in targets and targets[word] not in allowed[own]:
                            errors.append(f'{rel}:{n}: {own} may not link {word} ({targets[word]})')
    arch = os.path.join(ROOT, 'ARCHITECTURE.md')
    text = open(arch, encoding='utf-8').read() if os.path.isfile(arch) else ''
    block = re.search(r'```layers\n(.*?)```', text, re.S)
    shown = [l.strip() for l in block.group(1).splitlines() if l.strip()] if block else []
    if shown != layer_lines:
        errors.append('ARCHITECTURE.md: its ```layers block differs from scripts/layers.txt')
    for e in errors:
        print(e)
    if errors:
        print(f'layer check: {len(errors)} problem(s)')
        return 1
    print(f'layer check: {len(order)} layers, no problem')
    return 0


if __name__ == '__main__':
    sys.exit(main())
