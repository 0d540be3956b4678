// Paths the programs cannot hold: a line break (a line file such as "Paths.txt" would split
// it), a character outside Windows-1252 (every name inside the programs is that code page; the
// character would become "?" and name another file), a name longer than the file system
// takes. Paths arrive here as Windows-1252 text; a character the code page lacks is found
// where a path comes in from the system (the command line, a file dialog) and converted.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class PathFault { None, LineBreak, OutsideCodePage, NameTooLong };

// The longest name (in bytes, as on disk) the file system takes for one path component.
std::size_t LongestName();

// The fault of a Windows-1252 path: a CR or LF anywhere; a component whose name on disk
// (UTF-8) is longer than LongestName(). A run derives names from the last component: its
// stem (the name without the extension after its last ".") followed by up to
// `derivedSuffix` bytes must fit too.
PathFault FaultOfPath(std::string_view path, std::size_t derivedSuffix = 0);

// The path with each line break shown as "\xB6" (the pilcrow), so that a message names it
// on one line.
std::string PathShownOnOneLine(std::string_view path);

} // namespace platform
