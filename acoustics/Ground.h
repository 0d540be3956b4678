// The ground relief of one source-receiver pair: the straight horizontal line from source to
// receiver sampled at a fixed step ("RtDeltaX"), with terrain height, flow resistivity,
// ground-type index and forest top height per sample point. Lengths and heights in metres.
// Each calculation job owns one; it is not shared between threads.
#pragma once

#include <cstdint>

#include "foundation/Points.h"
#include "foundation/aku1.h"

class CFileValues;

class CGroundRelief {
public:
    // Reads "RtDeltaX" into mStep (EInOutError msgParamLacks when it is missing). The
    // parameter file is not owned and must outlive the object.
    explicit CGroundRelief(CFileValues& params);

    // Sets the pair (source z: height above ground) and prepares ceil(d / mStep) + 1 sample
    // points, sample 0 at the source; the per-sample arrays grow in whole thousands and every
    // forest value becomes -1000. EMathError "Normalize_" when source and receiver share
    // their horizontal position, EMathError for a step that is not positive, ERangeError when
    // the count passes the 32-bit range.
    void SetRelief(const CV5& src, const CV3& rcv);
    // The pair and the increments as SetRelief, but no samples (arrays emptied).
    void SetNoRelief(const CV5& src, const CV3& rcv);

    // Advances to the next sample point and gives its horizontal position; true while it is
    // one of the samples (the position is also given for the first point beyond them).
    bool GetNextReliefKoor(CV2& p);

    // Store a value for the current sample point. ERangeError when there is none (before
    // the first GetNextReliefKoor or beyond the samples).
    void SetReliefH(double h);
    void SetReliefSigma(double sigma);
    void SetReliefGndDef(uint8_t index);
    void SetReliefForest(double h);

    // The sample index of the peak (of mPeaks) that does not lie above the line from the
    // source to the receiver (absolute heights, in the vertical plane of the path) and has
    // the shortest detour |PA| + |PB|, computed in single precision; -1 when there is none.
    // ERangeError for a peak index outside the samples.
    int32_t PointOfMinimumDetour() const;

    CPoints mPoints;
    double mStep = 0;
    // Sample indices of terrain peaks, filled by the vertical profile.
    AInteger mPeaks;
    // Sample index of the main peak, the peak of minimum detour that the vertical profile
    // finds; -1 when there is none.
    int32_t mMainPeak = -1;
    double mDx = 0;
    double mDy = 0;
    int32_t mCount = 0;
    AReal mH;
    AReal mSigma;
    Abyte mGnd;
    // Forest top height per sample; -1000 where there is no forest.
    AReal mForest;
    CFileValues* mParams = nullptr;
    // The current sample point; -1 before the first.
    int32_t mCurrent = -1;

private:
    // Stores the pair and the increments; the horizontal distance.
    double SetPair(const CV5& src, const CV3& rcv);
    // Index of the current sample point, checked.
    std::size_t CurrentIndex(const char* routine) const;
};
