// Tools of the front end's library.
#include "gui/core/tools_b.h"

#include <algorithm>
#include <cmath>

#include "foundation/PolygonArea.h"
#include "gui/core/base_b.h"

CParameterTable gParameterTable;

bool IsFiniteValue(double value)
{
    return std::isfinite(value);
}

void OrientCounterClockwise(AV2& polygon)
{
    // Twice the area is enough, since only the sign counts: (0,0), (0,1), (1,0) gives -1, is
    // clockwise and gets reversed.
    const double twiceArea = TwiceSignedArea(polygon);
    // A NaN coordinate gives no orientation either.
    if (!(twiceArea > 0) && !(twiceArea < 0))
        THROW_ERR(cErrOrientZeroArea);
    if (twiceArea < 0)
        std::reverse(polygon.begin(), polygon.end());
}

double GetParameter(const CParameterTable& table, const std::string& name)
{
    // find leaves the table as it is; a missing name is reported and not inserted with value 0.
    const auto found = table.find(name);
    if (found == table.end())
        THROW_ERR(cErrParameterMissing);
    return found->second;
}
