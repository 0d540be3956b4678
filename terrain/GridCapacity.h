// How many values a text grid file can hold at most, for the grid readers: a header names
// the counts of rows and columns, and the readers size their arrays from them before any
// value is read, so a damaged or hostile header ("ncols 46000" over three values) would
// make them ask for gigabytes before they notice that the values are missing.
#pragma once

#include <cstdint>
#include <string>

// The most values the file can hold: each needs at least one character and one separator
// (the last may go without), so (size + 1) div 2. The name is looked up as every input
// file (exact first, else case-insensitively). INT64_MAX when the size cannot be told (the
// reader then meets the end of the values as before).
int64_t MostValuesIn(const std::string& fileName);

// The same for the file open as `fd` (at the size it has now).
int64_t MostValuesIn(int fd);
