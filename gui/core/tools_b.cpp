// Tools of the front end's library.
#include "gui/core/tools_b.h"

#include <algorithm>
#include <cmath>

#include "gui/core/base_b.h"

CParameterTable gParameterTable;

bool IsFiniteValue(double value)
{
    return std::isfinite(value);
}

void OrientCounterClockwise(AV2& polygon)
{
    // Twice the signed area by the shoelace sum; the last vertex pairs with the first.
    double twiceArea = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CV2& a = polygon[i];
        const CV2& b = polygon[i + 1 < n ? i + 1 : 0];
        twiceArea += a.x * (b.y - a.y) - a.y * (b.x - a.x);
    }
    // A NaN coordinate gives no orientation either.
    if (!(twiceArea > 0) && !(twiceArea < 0))
        THROW_ERR(cErrOrientZeroArea);
    if (twiceArea < 0)
        std::reverse(polygon.begin(), polygon.end());
}

double GetParameter(const CParameterTable& table, const std::string& name)
{
    const auto found = table.find(name);
    if (found == table.end())
        THROW_ERR(cErrParameterMissing);
    return found->second;
}
