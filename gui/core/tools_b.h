// Small tools under the front end's library: pi, the finiteness test, the orientation of a
// polygon and the library's parameter table (which the front end never fills, so every
// look-up in it fails).
#pragma once

#include <map>
#include <numbers>
#include <string>

#include "foundation/aku1.h"

inline constexpr double gPi = std::numbers::pi;

// False for NaN and both infinities.
bool IsFiniteValue(double value);

// Makes the polygon's vertex order counter-clockwise (the closing edge is implied): a
// clockwise list is reversed in place, a counter-clockwise one stays. Throws CErr 353 (list
// unchanged) when the signed area is 0: empty list, one point, collinear points.
void OrientCounterClockwise(AV2& polygon);

// Parameter name (compared byte by byte) to value.
using CParameterTable = std::map<std::string, double>;

// The library's parameter table: empty for the whole run.
extern CParameterTable gParameterTable;

// The value of `name`; throws CErr 301 when the table lacks it.
double GetParameter(const CParameterTable& table, const std::string& name);
