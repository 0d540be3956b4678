// Whether two names lead to one file on disk, so that a program can refuse to write a result
// over one of its own inputs. Names are Windows-1252 text, converted to UTF-8 for the system;
// inputs are looked up as their readers look them up (exact name, else a unique case-blind
// match), outputs by the exact name they are written under.
#pragma once

#include <string>
#include <vector>

namespace platform {

// True when both names exist and are one file: the same device and inode, symbolic links
// followed. So "x.txt", "./x.txt", "dir/../x.txt", a hard link and a link to it are one file.
// An empty or missing name is no file: false.
bool SameExistingFile(const std::string& a, const std::string& b);

// The first of `outputs` (in their order) that names the same file as one of `inputs`; empty
// when none does. Each input is looked up with FindInputFile, each output taken as written;
// empty names are skipped, an output counts both as written and with its backslashes
// as separators, and an output that does not exist yet clashes with nothing.
std::string OutputOverInput(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs);

} // namespace platform
