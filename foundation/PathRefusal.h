// The refusal of a path the programs cannot hold (a line break, a character outside
// Windows-1252, a name over the file system's limit), in the run's language: every program
// asks before it reads, computes or remembers anything for the path, and refuses with this
// text, which names the cause and the path.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The message for `path` (Windows-1252 text), or empty when the programs can hold it.
// `derivedSuffix` is the longest tail the run appends to the stem of the path's last
// component for the names it writes (0: the path is written as it stands, or only read).
// `heldWhole` false: the path reached the program with a character Windows-1252 lacks, now a
// "?" (ParamHeldWhole for a command-line parameter).
std::string PathRefusal(const std::string& path, std::size_t derivedSuffix = 0, bool heldWhole = true);

// PathRefusal for a path given as UTF-8 (the answer of a file dialog).
std::string Utf8PathRefusal(std::string_view utf8, std::size_t derivedSuffix = 0);

// The console line (UTF-8) of the refusal of a path that lost a letter on its way in: `path`
// as the program holds it (Windows-1252, "?" in place of what it lacks), `given` as the system
// named it (UTF-8). The same words as PathRefusal, and the path with its own letters, each line
// break as a pilcrow.
std::string PathRefusalAsGiven(const std::string& path, const std::string& given);

// Utf8PathRefusal as a text in UTF-8 for a box: a path with letters Windows-1252 lacks, or
// with a line break, is named with its own letters (PathRefusalAsGiven); empty when the
// programs can hold the path.
std::string Utf8PathRefusalAsGiven(std::string_view utf8, std::size_t derivedSuffix = 0);
