// Obstacle search, stretched rays and the gradient look-up of the meteo ray tracing.

#include "kernel/engine/ray_tools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/MathChecks.h"

namespace {

// Turns distances into sample indexes, looks up gradients by height, and splits the section at the
// steepest relief samples. CNextObstacle holds one section at a time: CalcSightAngle comes before
// CalcFirstSection, which may use its angle, and CalcNextSection continues from the stored end.
// GetShadow and IsLastSection describe the section computed last. CStretchRay keeps a running
// point and direction, so Start must precede AddSection.
constexpr double cWholeTolerance = 1e-6;

// x / step rounded to the nearest whole number when it lies that close to it.
double SampleQuotient(double x, double step)
{
    const double q = CheckedDivide(x, step, "RaySamples");
    const double nearest = std::nearbyint(q);
    // In binary 0.3 / 0.1 is 2.9999999999999996, which would truncate to sample 2; rounding first
    // gives 3.
    return std::fabs(q - nearest) <= cWholeTolerance ? nearest : q;
}

} // namespace

int64_t TruncSamples(double x, double step)
{
    return static_cast<int64_t>(std::trunc(SampleQuotient(x, step)));
}

int64_t CeilSamples(double x, double step)
{
    return static_cast<int64_t>(std::ceil(SampleQuotient(x, step)));
}

bool IsWholeSample(double x, double step)
{
    const double q = SampleQuotient(x, step);
    return q == std::trunc(q);
}

double GradientAt(const CMeteoList& meteo, const CGroundRelief& relief, int32_t i,
                  int32_t windAngle, double h, int32_t& k, const char* routine)
{
    std::size_t profile = 0;
    if (meteo.mIsLinLog) {
        if (i < 0 || i >= static_cast<int32_t>(relief.mGnd.size()))
            ThrowRange(routine);
        profile = relief.mGnd[i];
    }
    if (profile >= meteo.mProfiles.size())
        ThrowRange(routine);
    const RSingleRtMeteo& p = meteo.mProfiles[profile];
    if (windAngle < 0 || windAngle >= static_cast<int32_t>(p.Rt.size()) ||
        p.Rt[windAngle].Layers.empty())
        ThrowRange(routine);
    const std::vector<RLayerPair>& table = p.Rt[windAngle].Layers;
    // The table is searched in hundredths of a metre, and heights above TopZ use the entry for
    // TopZ.
    const double key = std::min(h, p.TopZ) * 100;
    const int32_t last = static_cast<int32_t>(table.size()) - 1;
    k = std::clamp(k, 0, last);
    while (k < last && table[k].Z < key)
        ++k;
    // With Z rising, the two walks end at the highest entry not above the key, or at entry 0. For
    // Z = 0, 100, 200 and key 150, k climbs to 2 and falls back to 1.
    while (k > 0 && table[k].Z > key)
        --k;
    return table[k].Grad;
}

CNextObstacle::CNextObstacle(const CGroundRelief& relief) : mRelief(relief)
{
}

void CNextObstacle::CalcSightAngle()
{
    const CPoints& p = mRelief.mPoints;
    if (p.mDistance == 0)
        mSightAngle = p.mReceiverZ > p.mSourceZ ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    else
        mSightAngle = std::atan((p.mReceiverZ - p.mSourceZ) / p.mDistance);
}

void CNextObstacle::CalcFirstSection(const CV2& start)
{
    Section(start, true);
}

void CNextObstacle::CalcNextSection()
{
    Section(mEnd, false);
}

void CNextObstacle::Section(const CV2& start, bool first)
{
    const double d = mRelief.mPoints.mDistance;
    const double zR = mRelief.mPoints.mReceiverZ;
    const double dx = mRelief.mStep;
    if (start.x >= d)
        throw ERangeError((first ? msg1345 : msg1347).Text());
    mStart = start;
    // Samples beyond the relief's last one are never read.
    const int64_t lastSample = std::min<int64_t>(mRelief.mCount, mRelief.mH.size()) - 1;
    mN = static_cast<int32_t>(std::min<int64_t>(TruncSamples(d, dx), lastSample));
    if (first && mN == 0) {
        mObstacle = 0;
        mEndIndex = 0;
        mEnd = CV2{d, zR};
        mAngle = mSightAngle;
        return;
    }
    // A start on sample e must give b = e; if rounding gave e - 1, the first candidate would be
    // the start itself and its slope 0 / 0.
    const int64_t b = TruncSamples(start.x, dx);
    int64_t e = b + 1;
    double steepest = -1e300;
    if (e <= lastSample) {
        steepest = (mRelief.mH[e] - start.y) / (e * dx - start.x);
        for (int64_t i = b + 2; i <= mN; ++i) {
            const double slope = (mRelief.mH[i] - start.y) / (i * dx - start.x);
            // The strict comparison keeps the nearest of equally steep samples: from (0, 2),
            // heights 5 at x = 10 and 8 at x = 20 both give 0.3, and the section ends at 10.
            if (slope > steepest) {
                steepest = slope;
                e = i;
            }
        }
    }
    const double o = (zR - start.y) / (d - start.x);
    const bool toReceiver = o > steepest;
    mObstacle = toReceiver ? 0 : 1;
    mEnd = toReceiver ? CV2{d, zR} : CV2{e * dx, mRelief.mH[e]};
    // Also set when the section ends at the receiver; it is then the steepest sample, and
    // GetShadow reports it as Ngnd.
    mEndIndex = static_cast<int32_t>(e);
    if (first)
        mAngle = std::atan(toReceiver ? o : steepest);
}

void CNextObstacle::GetShadow(RRayShadow& shadow) const
{
    shadow.MinClearance = 0;
    shadow.GroundSigma = -1;
    shadow.Ngnd = mEndIndex;
    if (!mObstacle) {
        shadow.ShadowDist = 0;
        shadow.PathLength = 0;
        return;
    }
    const CV2 ab{mEnd.x - mStart.x, mEnd.y - mStart.y};
    const CV2 ar{mRelief.mPoints.mDistance - mStart.x, mRelief.mPoints.mReceiverZ - mStart.y};
    const double len = Distance(ab);
    // The cross product is positive when the receiver lies below the line. From (0, 0) over (50,
    // 10) to a receiver at (100, 0) it is 1000, and 1000 / 50.99 gives 19.61.
    double dist = CheckedDivide(ab.y * ar.x - ab.x * ar.y, len, "CNextObstacle.GetShadow");
    if (dist < 0) {
        // Equal slopes leave a rounding residue of either sign.
        if (dist < -1e-9)
            throw ERangeError(msg1346.Text());
        dist = 0;
    }
    shadow.ShadowDist = dist;
    shadow.PathLength = (ab.x * ar.x + ab.y * ar.y) / len;
}

bool CNextObstacle::IsLastSection() const
{
    return !mObstacle || mEndIndex > mN;
}

void CStretchRay::Start(const CV2& p)
{
    mPoint = p;
    mDirection = 0;
}

void CStretchRay::AddSection(double arrival, double launch, double length)
{
    const Ctrigonom& trig = GlobalTrig("CStretchRay.AddSection");
    mDirection += launch * trig.mFactor;
    mPoint.x += length * trig.VeryFastCos(mDirection);
    mPoint.y += length * trig.VeryFastSin(mDirection);
    // The arrival angle is taken off after the point has moved, so it turns only the next segment.
    // Launch 0.1, arrival -0.1 and a next launch of 0.05 give a second segment at 0.25.
    mDirection -= arrival * trig.mFactor;
}
