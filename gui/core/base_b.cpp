// Throwing the front end's failures.
#include "gui/core/base_b.h"

#include <cmath>

#include "foundation/aku1.h"
#include "gui/core/CheckedMath.h"

void ThrowErr(int32_t code, const char* sourceFile, int line)
{
    // A null file name becomes an empty text, as a std::string cannot be built from a null
    // pointer.
    throw CErr(code, sourceFile != nullptr ? sourceFile : "", line);
}

void ThrowCode(int32_t code)
{
    throw CErrCode(code);
}

// Leaves cell as it was; 11 rows give lastRow 10.
void RGridSize::Set(int32_t columns, int32_t rows)
{
    if (columns <= 0 || rows <= 0)
        THROW_ERR(cErrGridSizeZero);
    nx = columns;
    lastRow = rows - 1;
}

CV3 UnitVectorV3(const CV3& v)
{
    const double length = checked::Sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Negated so that a NaN length raises too.
    if (!(length > 0.0))
        THROW_ERR(cErrNormalizeZero);
    return CV3{v.x / length, v.y / length, v.z / length};
}
