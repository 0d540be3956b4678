// The front end's path file "Paths.txt" beside its program: line 1 the last project (or its
// folder), line 2 the kernel program (or its folder), each a full path; readers use the
// folder part. Also the two default folders used when the file is missing or names folders
// that no longer exist. Paths are Windows-1252 text with "/" (a backslash read counts as one).
#pragma once

#include <string>

#include "platform/DynamicLibrary.h"

// The program's folder followed by "../Kernel/Bin/", made absolute and normal, when that
// folder exists; else the program's folder. Ends with "/".
std::string KernelFolder();
// The parent of the program's folder, ending with "/".
std::string DefaultDataFolder();

// Reads the folders of the two lines. Missing file, or one another user can have put there
// or changed (project/PathFiles ReadTrustedLines): the defaults and false. A line whose
// folder does not exist (an empty line included) gives its default and false, and so does
// a kernel line that is not an absolute path.
bool ReadPathsFile(std::string& first, std::string& second);
// Writes the two paths made absolute, each line ended by CR LF. When the file cannot be
// written: BoxOK with msg8464 and the file's full name, false. A path the programs cannot
// hold (a line break) is not written: BoxOK with its refusal, false.
bool WritePathsFile(const std::string& first, const std::string& second);

// The same with the program's folder given (ending with "/"), for tools and tests.
std::string KernelFolder(const std::string& programFolder);
std::string DefaultDataFolder(const std::string& programFolder);
bool ReadPathsFile(const std::string& programFolder, std::string& first, std::string& second);
// The same, `refused` telling why a file that is there was not read (else none).
bool ReadPathsFile(const std::string& programFolder, std::string& first, std::string& second,
                   platform::RUntrusted& refused);
bool WritePathsFile(const std::string& programFolder, const std::string& first, const std::string& second);
