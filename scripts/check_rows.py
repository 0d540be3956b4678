#!/usr/bin/env python3
"""The runner of the tree checks' own tests: each row plants its sources in a fresh tree of its
own and expects the check to fail naming file:line and the call, or to pass."""
import os
import subprocess
import sys
import tempfile

# The folders below the root that the rows' sources are planted in by turns, so that the table
# shows the check in every part of the tree.
FOLDERS = ('kernel', 'catalogues', 'terrain', 'acoustics', 'rating', 'base', 'formats', 'runservices', 'gui',
           'project', 'multirun', 'foundation', 'ballistics')


def plant(tree, files):
    """Writes `files` ({name relative to the tree: source}) into the tree."""
    for name, text in files.items():
        path = os.path.join(tree, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)


def run(check, files, prefix):
    """The check's result on a fresh tree holding just `files`."""
    with tempfile.TemporaryDirectory(prefix=prefix) as tree:
        plant(tree, files)
        return subprocess.run([sys.executable, check, tree], capture_output=True, text=True)


def files_of(source, index):
    """The files of a row: a source alone goes into a file of a folder of FOLDERS by turns; a
    dict names its files (the finding is in the last one)."""
    if isinstance(source, dict):
        return source
    return {f'{FOLDERS[index % len(FOLDERS)]}/Row{index}.cpp': source + '\n'}


def unchecked_places(platform, tests, bench):
    """Rows of `passing` for the places no check of the tree looks at, each with a source the check
    would fail on elsewhere: platform/ (the unit), a tests/ folder and bench/."""
    return {'inside platform/': {'platform/Row.cpp': platform + '\n'},
            'inside a tests/ folder': {'kernel/tests/Row.cpp': tests + '\n'},
            'inside bench/': {'bench/Row.cpp': bench + '\n'}}


def rows_of(flagged, passing):
    """The table as (what, files, the call to be named or None) from `flagged` ({the call the check
    names: [sources]}) and `passing` ({what the row shows: source})."""
    rows = []
    for call, sources in flagged.items():
        for source in sources:
            rows.append((f'{call}: {source!r}', files_of(source, len(rows)), call))
    for what, source in passing.items():
        rows.append((what, files_of(source, len(rows)), None))
    return rows


def failures_of(check, rows, prefix):
    """The rows whose result is not the expected one, each with what it got."""
    failures = []
    for what, files, call in rows:
        rel = list(files)[-1]
        result = run(check, files, prefix)
        if call is None:
            if result.returncode != 0:
                failures.append(f'{what}: expected to pass, got {result.returncode}: {result.stdout}')
        elif result.returncode != 1 or f'{rel}:' not in result.stdout or f': {call}:' not in result.stdout:
            failures.append(f'{what}: expected exit 1 naming {rel} and {call}, got {result.returncode}: '
                            f'{result.stdout}{result.stderr}')
    return failures


def exception_failures(check, files, named, not_named, prefix):
    """A named exception lets its one call pass, by file and snippet, and no other: the check on
    `files` must fail naming each of `named` ("file:line: call:") and none of `not_named`."""
    result = run(check, files, prefix)
    if result.returncode != 1 or any(n not in result.stdout for n in named) or \
            any(n in result.stdout for n in not_named):
        return [f'named exception: expected {named} and none of {not_named}, got {result.returncode}: '
                f'{result.stdout}']
    return []


def finish(failures, count):
    """Prints the failures and the tally: 1 when any row failed."""
    for failure in failures:
        print(failure)
    print(f'{count - len(failures)} of {count} rows as expected')
    return 1 if failures else 0


def main(check, flagged, passing, exception, prefix):
    """Runs the table and the row of the named exception (its files, what the check must name and
    what not, as exception_failures takes them); the exit code."""
    rows = rows_of(flagged, passing)
    failures = failures_of(check, rows, prefix) + exception_failures(check, *exception, prefix)
    return finish(failures, len(rows) + 1)
