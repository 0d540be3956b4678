// The calculation library's shared vocabulary: plane and spatial points, complex
// numbers, the dynamic arrays built on them, and the stateless routines on single
// values. Coordinates are metres (x to the right, y up, z the height).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Exceptions.h"

struct CV2 { double x = 0, y = 0; };
struct CV2s { float x = 0, y = 0; };
struct CV3 { double x = 0, y = 0, z = 0; };
// z the absolute height, w the height above ground (or a unit direction and a length).
struct CV4 { double x = 0, y = 0, z = 0, w = 0; };
struct CV4s { float x = 0, y = 0, z = 0, w = 0; };
struct CV4b { double x = 0, y = 0, z = 0, w = 0; bool flag = false; };
struct CV5 { double x = 0, y = 0, z = 0, w = 0, v = 0; };
struct CV5b { double x = 0, y = 0, z = 0, w = 0, v = 0; bool flag = false; };
// Point of a direct path over the profile: `index` the profile point (-1 for the ends).
struct CV2plus { double x = 0, y = 0; int32_t index = 0; bool closedBelow = false; };
struct CC { double re = 0, im = 0; };

// Dynamic arrays: zero-based, new elements zero. Sizes come from outside through
// SetLength, which refuses negative lengths (a plain vector would wrap them).
using AReal = std::vector<double>;
using ARbase1 = std::vector<double>;
using Asingle = std::vector<float>;
using AInteger = std::vector<int32_t>;
using AInt16 = std::vector<int16_t>;
using Aword = std::vector<uint16_t>;
using Abyte = std::vector<uint8_t>;
using Aboolean = std::vector<bool>;
using Astring = std::vector<std::string>;
using AC = std::vector<CC>;
using AV2 = std::vector<CV2>;
using AV2s = std::vector<CV2s>;
using AV3 = std::vector<CV3>;
using AV4 = std::vector<CV4>;
using AV4b = std::vector<CV4b>;
using AV5 = std::vector<CV5>;
using AV5b = std::vector<CV5b>;
using AV2plus = std::vector<CV2plus>;
using A2Real = std::vector<AReal>;
using AAint = std::vector<AInteger>;
using A2single = std::vector<Asingle>;
using A3single = std::vector<A2single>;
using AAV4b = std::vector<AV4b>;
using AAV5b = std::vector<AV5b>;

// Checked size for every array built from a count read or computed at run time.
// Throws ERangeError for a negative count.
std::size_t CheckedCount(int64_t n);

template <typename A>
void SetLength(A& array, int64_t n)
{
    array.resize(CheckedCount(n));
}

// The imaginary unit (0, 1).
inline constexpr CC J_{0.0, 1.0};
