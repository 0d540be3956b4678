// The library's band constants.
#include "gui/core/gvec_b.h"

namespace {

// The nominal series is rounded, not exact doublings: 31.5 doubled four times gives 504, where the
// table has 500.
CGVec9 MakeOctaveNominal()
{
    const double nominal[9] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};
    CGVec9 bands;
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = nominal[i];
    return bands;
}

} // namespace

const CGVec9 gOctaveNominal = MakeOctaveNominal();
