// The source-receiver pair of one propagation path (see Points.h).

#include "foundation/Points.h"

#include <cmath>

// Keeps one source-receiver pair beside copies of its heights and plan position; Update computes
// the distance from x and y alone.
void CPoints::Update(const CV5& source, const CV3& receiver)
{
    mSource = source;
    mReceiver = receiver;
    mSourceZ = source.z;
    mReceiverZ = receiver.z;
    mSourceXY = CV2{source.x, source.y};
    const double dx = receiver.x - source.x;
    const double dy = receiver.y - source.y;
    mDistance = std::sqrt(dx * dx + dy * dy);
}

// mDistance stays valid, since height takes no part in it.
void CPoints::UpdateSourceHeight(double h)
{
    mSource.z = h;
    mSourceZ = h;
}

void CPoints::UpdateRelSourceHeight(double h)
{
    mRelSourceHeight = h;
}
