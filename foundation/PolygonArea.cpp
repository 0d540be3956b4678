// The shoelace sum of a plane polygon, relative to its first vertex.

#include "foundation/PolygonArea.h"

#include <cmath>
#include <limits>

double TwiceSignedArea(const AV2& polygon)
{
    for (const CV2& p : polygon) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::numeric_limits<double>::quiet_NaN();
    }
    // The fan of triangles from the first vertex: the same sum as the shoelace over every
    // edge, the closing edge included, but of differences of a ring's size, not of its
    // place in the country.
    double sum = 0;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        const double x1 = polygon[i].x - polygon[0].x;
        const double y1 = polygon[i].y - polygon[0].y;
        const double x2 = polygon[i + 1].x - polygon[0].x;
        const double y2 = polygon[i + 1].y - polygon[0].y;
        sum += x1 * y2 - x2 * y1;
    }
    return sum;
}
