// Throwing the front end's failures.
#include "gui/core/base_b.h"

void ThrowErr(int32_t code, const char* sourceFile, int line)
{
    throw CErr(code, sourceFile != nullptr ? sourceFile : "", line);
}

void ThrowCode(int32_t code)
{
    throw CErrCode(code);
}

void RGridSize::Set(int32_t columns, int32_t rows)
{
    if (columns <= 0 || rows <= 0)
        THROW_ERR(cErrGridSizeZero);
    nx = columns;
    lastRow = rows - 1;
}
