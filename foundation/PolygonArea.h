// The signed area of a plane polygon by the shoelace sum: the one place that tells which
// way a ring runs, for the geometry of the programs, the shapefile writer and the front end.
// Plan frame: x to the right, y up; units are the caller's (metres, square metres).
#pragma once

#include "foundation/aku1.h"

// Twice the signed area of the polygon, the closing edge from the last vertex back to the
// first implied (a closed ring's repeated vertex adds nothing): positive when the vertices
// run counter-clockwise, negative when they run clockwise, 0 for fewer than three vertices
// and for collinear ones. NaN when a coordinate is NaN or infinite: such a ring has no
// orientation. The sum is taken relative to the first vertex, so that Swiss coordinates of
// six and seven digits lose no precision to the products.
double TwiceSignedArea(const AV2& polygon);
