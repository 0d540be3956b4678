// Complex exponentials for the propagation calculation: e to a complex power and e to j
// times a phase angle (radians), with cosine and sine from the global table gTrig, and the
// quarter turn of a plane vector. The complex forms require gTrig to exist.
#pragma once

#include "foundation/aku1.h"

// e^(a[i]) of every element, with the exact exponential (no table). EMathError when a
// result overflows.
AReal Exp_(const AReal& a);

// e^(c.re) * (cos c.im, sin c.im), cosine and sine from gTrig at c.im scaled to table
// steps. EMathError when e^(c.re) overflows or the angle has no table index; CAkuErr
// without gTrig.
CC Exp_(const CC& c);
AC Exp_(const AC& a);

// (cos x, sin x) from gTrig, x in radians; the same errors as Exp_.
CC ExpJ_(double x);
AC ExpJ_(const AReal& a);

// v turned by a quarter turn counter-clockwise: (-v.y, v.x).
inline CV2 Rotate_(const CV2& v) { return CV2{-v.y, v.x}; }
