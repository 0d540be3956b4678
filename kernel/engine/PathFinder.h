// The ground-reflection paths of one pair in the vertical section: for a profile segment,
// whether a single reflection on it is geometrically possible and the path with the image
// of the source or the receiver; for two segments, the doubly reflected path between the
// images. Belongs to one job thread: the top-path routine borrows two points of the profile
// while it runs, so the profile must be the job's own.
#pragma once

#include <cstdint>

#include "foundation/aku1.h"
#include "terrain/Groundsegrelief.h"

class CFileValues;
class CFreqs;

class CPathFinder {
public:
    CPathFinder(CFileValues& params, const CFreqs& freqs);

    // The source (its x is taken as 0, the section starts there), the receiver and the
    // profile (kept by reference; it must outlive the calls that follow).
    void SetPoints(const CV2& source, const CV2& receiver, APtopo& profile);

    // A single reflection on the segment from profile point i to i + 1: the path from the
    // source over the obstacle tops to the receiver, the reflection lying between path points
    // k and k + 1. False when the segment is hidden, or edges lie on both sides of the
    // reflection. ERangeError for a segment outside the profile or from the top-path routine.
    bool SingleReflectionPath(int32_t i, AV2& path, int32_t& k);

    // A double reflection on segment i near the source and segment j near the receiver,
    // both outside the span of the top path's edges: the top path between the source's image
    // in segment i and the receiver's image in segment j. False for a top path of fewer than
    // three points (no edge). A zero-length segment faces nothing and gives false.
    bool DoubleReflectionPath(int32_t i, int32_t j, AV2& path, const AV2& topPath);

private:
    // The (x, height) of profile point i; ERangeError outside the profile.
    CV2 PointOf(int32_t i) const;

    CFileValues& mParams;
    const CFreqs& mFreqs;
    CV2 mS;
    CV2 mR;
    APtopo* mProfile = nullptr;
};
