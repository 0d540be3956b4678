#!/usr/bin/env python3
"""Checks that no code outside the one number rule reads a number from a text itself.

Every value of a user's file, argument or cell is read by the project's one number rule
(formats/ProjectText, ReadProjectNumber, and the table of needs beside it), so that every program
takes a text for the same number or refuses it in the same words. A call of a library's own
reading of numbers bypasses that rule and fails this check, naming file, line and the call: the
C library's and the C++ library's conversions (strtod, strtol, atof, atoi, sscanf, std::stod,
std::stoi, std::from_chars and their kin), called, qualified or not, or taken as a value, and Qt's
conversions of a text (toDouble, toInt, ...). So does a call of the number syntax under the rule
(foundation/procs ParseNumber, ParseInt and ValueFrom) outside the rule and the syntax itself: it
reads a number without the rule's verdict on a decimal comma, "NaN", blanks and a text that is
none, and a private reader built on it takes "0,5" or "n/a" otherwise than every program does
(ReadCellNumber and ReadCellWhole read a table's cell, an argument or a count by the rule).

Not checked: platform/ (it reads the system's own texts: /proc, its descriptors); the rule itself
(formats/ProjectText); tests/ folders and bench/; build trees. Reading a number out of a stream
(`in >> value`) is not recognised.

Usage: check_number_rule.py [root]   (the tree's root by default); exit 1 on a finding.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_raw_files as raw  # noqa: E402 (the tree walk and the blanking of comments and texts)

# The rule itself: whatever it needs to read a number, it may.
UNIT = ('formats/ProjectText.cpp', 'formats/ProjectText.h')

# The number syntax under the rule, and where it lives beside the rule itself.
BASE_SYNTAX = ('ParseNumber', 'ParseInt', 'ValueFrom')
SYNTAX_UNIT = UNIT + ('foundation/procs.cpp', 'foundation/procs.h')

# Named exceptions: (file relative to the root, a snippet of the flagged call, the reason).
# Matched by file and by the snippet within the flagged call itself, never by line number.
EXCEPTIONS = [
    ('foundation/procs.cpp', 'from_chars(first, last, parsed', 'the number syntax under the one rule: '
     'ReadProjectNumber reads every value through ValueFrom and ParseNumber here'),
    ('formats/WlpData.cpp', 'from_chars(digits.data()', 'the one count rule (ParseWlpCount under ReadWlpCountLine), '
     'by which every program reads a group\'s count'),
    ('base/Numbers.cpp', 'from_chars(text.data() + expPos', 'reads back the exponent of a number this process has just '
     'written with to_chars: no text of a user\'s'),
    ('ballistics/ProjectileTable.cpp', 'from_chars(field.data()', 'the ballistics library\'s own projectile table '
     'beside the library, in the library\'s format (a "." decimal point); the library lies below the project\'s reading'),
    ('foundation/ReaderPause.cpp', 'strtol(value, &end, 10)', 'the number of a descriptor the front end passes to the '
     'programs it starts in their environment: no value of a user\'s file'),
    ('project/gis/ImportExport.cpp', 'stoll(std::string(rest.substr(0, dash)))', 'a process id in the name of a '
     'temporary the export made, at most ten digits checked before: no value of a user\'s file'),
    # Calls of the number syntax below the rule's layer (formats/ may not be used there).
    ('foundation/GetLine.cpp', 'ParseNumber(word, value)', 'the words of a terrain grid and a lin-log profile '
     '(CGetLine::GetNextNumber, below formats/): a word that is no number fails and its reader refuses the file, '
     'never takes 0 (a decimal comma is refused there, not misread)'),
    ('foundation/GetLine.cpp', 'ParseInt(word, value)', 'the whole words of a ground-cover grid (CGetLine::GetNextInt, '
     'below formats/): a word that is none fails and its reader refuses the file'),
    ('foundation/StringLists.cpp', 'ParseNumber(text, value)', 'CStrList hands each field\'s text with a number beside '
     'it; no program reads a number through it'),
    ('foundation/Log.cpp', 'ParseNumber(word, value)', 'the break count the run log recorded itself: no value of a '
     'user\'s file'),
    ('catalogues/parameters/LanguageCommonParameter.cpp', 'ParseNumber(text, value)', 'the default texts of the '
     'parameter catalogue compiled into the program: no value of a user\'s file'),
    # The GIS exchange reads a map's heights and places of the project it exports; its round trip
    # (export, spreadsheet, import) is being put on the rule as a whole.
    ('project/gis/ImpExpMapper.cpp', 'ParseNumber(', 'the GIS exchange\'s heights and places, put on the rule with '
     'its round trip as a whole (values not given are decided by ReadProjectNumber before)'),
    ('project/gis/ImportExport.cpp', 'ParseNumber(point[', 'the GIS export\'s places of a map, put on the rule with '
     'its round trip as a whole'),
]

# The C and C++ libraries' readings of a number from a text.
LIBRARY_READINGS = ('stod', 'stof', 'stold', 'stoi', 'stol', 'stoll', 'stoul', 'stoull', 'strtod', 'strtof', 'strtold',
                    'strtol', 'strtoll', 'strtoul', 'strtoull', 'strtoq', 'strtouq', 'strtoimax', 'strtoumax',
                    'strtod_l', 'strtof_l', 'strtol_l', 'atof', 'atoi', 'atol', 'atoll', 'sscanf', 'vsscanf',
                    'scanf', 'vscanf', 'fscanf', 'vfscanf', 'swscanf', 'wcstod', 'wcstof', 'wcstold', 'wcstol',
                    'wcstoll', 'wcstoul', 'wcstoull', 'wcstoimax', 'wcstoumax', 'from_chars', 'lexical_cast')
# Qt's readings of a text as a number (members of QString, QByteArray, QStringView, QLocale).
QT_READINGS = ('toDouble', 'toFloat', 'toInt', 'toUInt', 'toLong', 'toULong', 'toLongLong', 'toULongLong', 'toShort',
               'toUShort')


def findings_in(code, syntax=True):
    """(offset, call) of each reading of a number outside the rule in the blanked code; with
    `syntax`, the calls of the number syntax under the rule too."""
    found = []
    names = '|'.join(LIBRARY_READINGS)
    # Called, taken as a value or hidden in a macro, with or without std:: or ::; a member of ours
    # of the same name (after "." or "->") and a declaration of a function of ours left alone.
    for m in re.finditer(r'(?<![\w.>$])(?:::\s*)?(?:(?:std|boost)\s*::\s*)?(' + names + r')\b', code):
        macro = re.search(r'#\s*define\s+\w+(?:\([^)]*\))?\s*$', code[max(0, m.start() - 80):m.start()])
        if macro or not raw.is_declaration(code, m.start()):
            found.append((m.start(), m.group(1)))
    for m in re.finditer(r'(?:\.|->)\s*(' + '|'.join(QT_READINGS) + r')\s*\(', code):
        found.append((m.start(), m.group(1)))
    if syntax:
        # The syntax called or taken as a value, with or without ::; a member of that name and a
        # declaration of a function of ours of that name left alone (a call of it is flagged).
        for m in re.finditer(r'(?<![\w.>$])(?:::\s*)?(' + '|'.join(BASE_SYNTAX) + r')\b', code):
            if not raw.is_declaration(code, m.start()):
                found.append((m.start(), m.group(1)))
    return sorted(found)


def excepted(rel, call_text):
    return any(rel == file and snippet in call_text for file, snippet, _ in EXCEPTIONS)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = []
    for path in raw.sources(root):
        rel = os.path.relpath(path, root)
        if rel in UNIT:
            continue
        with open(path, encoding='utf-8', errors='replace') as f:
            text = f.read()
        code = raw.blank(text)
        lines = text.split('\n')
        for offset, call in findings_in(code, syntax=rel not in SYNTAX_UNIT):
            number = code.count('\n', 0, offset) + 1
            if not excepted(rel, raw.call_text(text, code, offset)):
                problems.append(f'{rel}:{number}: {call}: {lines[number - 1].strip()}')
    return raw.report(problems, 'reading(s) of a number outside the one rule: read a user\'s value by formats/ProjectText '
                      'ReadProjectNumber, ReadCellNumber or ReadCellWhole (or extend the rule)')


if __name__ == '__main__':
    sys.exit(main())
