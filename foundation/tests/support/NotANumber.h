// Test support: the quiet NaN that the tests of the numeric helpers feed in and expect back,
// one definition for every test of the folder.
#pragma once

#include <limits>

inline const double cNaN = std::numeric_limits<double>::quiet_NaN();
