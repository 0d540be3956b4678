// Path forms of the port: "/" is the separator, a backslash from input counts as one too, and
// every name is Windows-1252 text inside the programs (converted to UTF-8 only for the system).
// Pure string functions, except ProgramFolder and FindInputFile, which ask the file system.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder of the running executable (/proc/self/exe), with a final "/", as
// Windows-1252 text (a character the code page lacks becomes "?"); empty when the
// system cannot tell.
std::string ProgramFolder();

// Every backslash becomes "/".
std::string NormalizePath(std::string_view path);

// True when the (normalised) path starts with "/".
bool IsAbsolutePath(std::string_view path);

// `folder` joined with `value` as std::filesystem's operator/ joins them: an absolute
// value stands alone, an empty folder gives the value, otherwise exactly one "/" is
// put between them. Both are normalised first.
std::string JoinPath(std::string_view folder, std::string_view value);

// The folder with exactly one final "/" added when missing; an empty folder stays
// empty (the current folder), so that no caller ever turns "" into the root.
std::string WithFinalDelimiter(std::string_view folder);

// The folder without its final "/" characters; the root "/" stays "/".
std::string WithoutFinalDelimiter(std::string_view folder);

// Everything up to and including the last "/" of the normalised path; empty when the
// path holds no "/" (a bare name lies in the current folder).
std::string FolderPart(std::string_view path);

// Everything after the last "/" of the normalised path.
std::string NamePart(std::string_view path);

// Looks up an input file (or folder). The exact (normalised) name wins when it exists;
// otherwise each path component that does not exist as written is replaced by the one
// entry of its folder whose name equals it with ASCII letters compared without regard
// to case. Returns the path found, or `path` unchanged when some component has no such
// entry or more than one.
std::string FindInputFile(const std::string& path);

// True when an entry of that (Windows-1252) name exists; a symbolic link counts as an
// entry even when its target is missing.
bool EntryExists(const std::string& path);

} // namespace platform
