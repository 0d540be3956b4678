// VCL cursor numbers as Qt cursor shapes: the one converter of the front end. The map's
// tools name their cursors by these numbers.
#pragma once

#include <Qt>

#include <cstdint>

using TCursor = int16_t;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The Qt shape of a cursor number; numbers without a counterpart (crDefault among them) give
// the arrow.
Qt::CursorShape ToQtCursorShape(TCursor cursor);
