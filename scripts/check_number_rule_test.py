#!/usr/bin/env python3
"""The check of numbers read outside the one number rule, on small trees of its own: each row
plants one source in a fresh tree and expects the check to fail (naming file:line and the call)
or to pass."""
import os
import sys

import check_rows

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_number_rule.py')

# The sources the check must fail on, by the reading it names. A source alone stands in a file
# of its own; a dict names its files (the finding in the last one).
FLAGGED = {
    'stod': ['double v = std::stod(cell);', 'using std::stod;\ndouble v = stod(cell);',
             'auto read = &std::stod;'],  # taken as a value
    'stoi': ['int n = std::stoi(argv[1]);'],
    'stol': ['long n = std::stol(text, nullptr, 10);'],
    'stoll': ['const long long n = std::stoll(std::string(field));'],
    'stoul': ['unsigned long n = std::stoul(text);'],
    'stof': ['float v = std::stof(text);'],
    'strtod': ['double v = std::strtod(text.c_str(), &end);', 'if (x) {} else v = ::strtod(p, nullptr);',
               '#define READ_NUMBER strtod\ndouble v = READ_NUMBER(p, nullptr);'],
    'strtol': ['long n = strtol(s, &end, 10);'],
    'strtoull': ['auto n = std::strtoull(s, &end, 10);'],
    'atof': ['return atof(field);', {'kernel/N.h': 'inline double F(const char* s) { return atof(s); }\n'}],
    'atoi': ['int n = std::atoi(argv[2]);'],
    'atoll': ['long long n = atoll(s);'],
    'sscanf': ['sscanf(line, "%lf %lf", &x, &y);'],
    'fscanf': ['fscanf(file, "%d", &n);'],
    'wcstod': ['double v = wcstod(w, nullptr);'],
    'from_chars': ['std::from_chars(first, last, value);',
                   'const auto [p, ec] = std::from_chars(\n    text.data(), text.data() + text.size(), n);'],
    'lexical_cast': ['auto v = boost::lexical_cast<double>(text);'],
    # Qt's readings of a text.
    'toDouble': ['double v = edit->text().toDouble(&ok);', 'double v = QLocale().toDouble(text);'],
    'toInt': ['int n = cell.toInt();'],
    'toLongLong': ['qlonglong n = bytes.toLongLong(&ok, 10);'],
    # The number syntax under the rule, called past it by a private reader of a table, a dialog or
    # an argument.
    'ParseNumber': ['if (ParseNumber(cell, v) != 0) throw EInOutError(msgNumberExpected.Text() + file);',
                    'double v = 0;\nif (::ParseNumber(Trim(FromQString(EditHeight->text())), v) != 0) return;',
                    'auto read = &ParseNumber;'],  # taken as a value
    'ParseInt': ['if (ParseInt(row.Values.at(2), f.TypeId) != 0)'],
    'ValueFrom': ['int32_t errorPos = 0;\nValueFrom(text, value, errorPos);\nreturn errorPos == 0 ? value : 0.0;',
                  # a function of our own of that name is no way around: its call is flagged
                  'bool ValueFrom(const Rinput& row, double& v);\nok = ValueFrom(row, v) && ok;'],
}

# What the check leaves alone.
PASSING = {
    'a reading in a comment': '// std::stod(text) took a cell by its leading number\n/* atoi(s) */',
    'a reading in a text': 'Log("strtod failed: atoi");',
    'the rule\'s reading': 'const EProjectNumber verdict = ReadProjectNumber(text, value);',
    'numbers written, not read': 'std::to_chars(b, e, value);\nstd::to_string(n);\nQString::number(x);',
    'names that only begin so': 'std::from_chars_result r{};\nint stoick = 0;\nReadStoi(s);\natoms(3);',
    'a member of our own of that name': 'reader.from_chars(x);\nmParser->stod(s);',
    'a function of our own of that name': 'double toDouble(const std::string& s);\nint atoi(const char* s);',
    'the rule itself': {'formats/ProjectText.cpp': 'double v = std::strtod(p, nullptr);\n'},
    'the rule\'s cells and counts': 'if (ReadCellNumber(cell, v) == EProjectNumber::NotANumber) throw E();\n'
                                     'ReadCellWhole(text, count);',
    'the rule reading by the syntax': {'formats/ProjectText.cpp': 'ValueFrom(text, read, errorPos);\n'},
    'the syntax itself': {'foundation/procs.cpp': 'errorPos = ParseNumber(text, value);\n'
                                                  'errorPos = ParseInt(text, value);\n'},
    'a member of that name': 'table.ValueFrom(row);\nmReader->ParseNumber(x);',
    'names of the syntax that only begin so': 'ParseNumbers(s);\nValueFromText(t);\nParseInteger(u);',
    **check_rows.unchecked_places('long n = std::strtol(field, &end, 10);', 'const double value = std::stod(row.text);',
                                  'int n = atoi(argv[1]);'),
}

# A named exception lets its one reading pass, by file and snippet, and no other: the number of
# the descriptor the front end passes; a reading on another line, or beside it on its line, does not.
EXCEPTION = ({'foundation/ReaderPause.cpp': 'const long number = std::strtol(value, &end, 10);\n'
                                            'long m = std::strtol(text, &end, 10);\n'
                                            'long k = std::strtol(value, &end, 10); double v = atof(s);\n'},
             ['ReaderPause.cpp:2: strtol:', 'ReaderPause.cpp:3: atof:'],
             ['ReaderPause.cpp:1:', 'ReaderPause.cpp:3: strtol:'])

if __name__ == '__main__':
    sys.exit(check_rows.main(CHECK, FLAGGED, PASSING, EXCEPTION, 'quarvel-numbers-'))
