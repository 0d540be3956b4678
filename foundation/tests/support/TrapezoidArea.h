// Test support: the signed area of a plane polygon by the trapezoids under its edges, a
// computation independent of the shoelace sum that the code under test uses, for the tests
// that check a ring's orientation or size against it.
#pragma once

#include "foundation/aku1.h"

namespace test_support {

// Twice the signed area of the polygon (closing edge included), counter-clockwise positive
// (x to the right, y up).
inline double TrapezoidTwiceArea(const AV2& ring)
{
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const CV2& a = ring[i];
        const CV2& b = ring[(i + 1) % ring.size()];
        twice += (a.x - b.x) * (a.y + b.y);
    }
    return twice;
}

} // namespace test_support
