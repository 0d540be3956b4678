// Text-field helpers and the library's one number syntax (used by every reader).
// Pure functions: no state, no lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "aku1.h"

// The number syntax of every reader: blanks, optional sign, digits, optional "." and
// digits, optional exponent; either mantissa digit run may be empty. Returns 0 on
// success, else the 1-based position of the first character that does not fit
// (1 for the empty text). `value` is 0 on failure.
int32_t ParseNumber(std::string_view text, double& value);

// The integer syntax: blanks, optional sign, decimal digits or hexadecimal digits after
// "$", "x", "X", "0x" or "0X"; the value must fit 32 bits. Same result as ParseNumber.
int32_t ParseInt(std::string_view text, int32_t& value);
