// The source and receiver of one propagation path with their horizontal distance, kept by
// the ground relief of a source-receiver pair. Heights in metres; fields are read directly.
#pragma once

#include "foundation/aku1.h"

class CPoints {
public:
    CPoints() = default;

    // Stores both points, copies their heights and computes the horizontal distance.
    void Update(const CV5& source, const CV3& receiver);
    // Sets the source's z and mSourceZ to `h`.
    void UpdateSourceHeight(double h);
    // Sets the source's height above ground.
    void UpdateRelSourceHeight(double h);

    CV5 mSource;
    CV3 mReceiver;
    // The source's z; -1 until the first Update.
    double mSourceZ = -1;
    double mDistance = 0;
    double mReceiverZ = 0;
    CV2 mSourceXY;
    // Set by the owner; 0 at construction.
    double mRelSourceHeight = 0;
};
