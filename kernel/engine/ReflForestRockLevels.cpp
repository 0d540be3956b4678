// Forest and rock reflections, the third step: for every source and receiver the energy
// scattered by the relevant reflectors, band by band, summed over the source's points into
// one result record; the band formulas of one rock and one forest reflection; the
// reflection lists.

#include <algorithm>
#include <cmath>

#include "acoustics/DremoRecords.h"
#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/aku5.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/engine/Elcut.h"
#include "kernel/engine/Foliage.h"
#include "kernel/engine/ReflForestRock.h"
#include "terrain/DtmMap.h"

namespace {

constexpr double cPi = 3.14159265358979323846;
// Energy of a term that does not contribute: never 0, so that no level becomes infinite.
constexpr double cFloorEnergy = 1e-20;
// The largest accepted angle at a forest reflector (135 degrees); the margin keeps an angle
// of exactly 135 degrees accepted whatever the rounding of its arc cosine.
constexpr double cMaxForestAngle = 3 * cPi / 4;
constexpr double cAngleMargin = 1e-12;

double Length(const CV3& a, const CV3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

double PlanLength(const CV3& a, const CV3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The size test comes before the first addition, so a mismatch throws while the target still holds
// its old values.
void AddScaled(AReal& target, const AReal& values, double factor)
{
    if (target.size() != values.size())
        throw EMathError("jstd");
    for (std::size_t i = 0; i < target.size(); ++i)
        target[i] += factor * values[i];
}

} // namespace

// Sums the losses of one rock reflection in dB, band by band. Losses enter with a plus sign, while
// the reflection term and the rock scattering enter with a minus sign because they strengthen the
// result. Air absorption is per metre and acts on both legs: legs of 100 m and 200 m at 0.005 dB/m
// add 1.5 dB. The foliage list must hold at least one value per band, as it is read without a size
// check.
void CReflForestRock::RockAttenuation(int32_t /*source*/, const RpointElement& /*reflector*/,
                                      AReal& a, double reflection, double spreading,
                                      const AReal& foliage, double receiverLeg, double sourceLeg,
                                      const CV3& /*receiver*/, int32_t /*k*/)
{
    const std::size_t n = mFreqs.mF.size();
    a.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        a[i] = (receiverLeg + sourceLeg) * mFreqs.mAatm1m[i] + foliage[i] + spreading -
               reflection + mFreqs.mAgrRock[i] - mFreqs.mScatRockDb[i];
}

// The trunk term spreads over one sphere whose radius is the whole path, so the legs are added
// before squaring. Two legs of 100 m give 4 pi * 200 * 200, about 502655. ForestReflection divides
// by this value and also by the shorter leg.
float CReflForestRock::TrunkSpreading(int32_t /*source*/, int32_t /*k*/, double d1, double d2)
{
    return static_cast<float>(4 * cPi * (d1 + d2) * (d1 + d2));
}

// For the crowns each leg spreads on its own, so the legs are multiplied, not added: two legs of
// 100 m give 4 pi * 10000 * 10000, about 1.26e9. Swapping this formula with the trunk one would
// change the level by many dB.
float CReflForestRock::CrownSpreading(int32_t /*source*/, int32_t /*k*/, double d1, double d2)
{
    return static_cast<float>(4 * cPi * (d1 * d2) * (d1 * d2));
}

std::unique_ptr<CLineResult> CReflForestRock::CreateResult(int32_t /*source*/,
                                                           int32_t /*receiver*/)
{
    return std::make_unique<CLineResult>();
}

// Adds the energies of one source point to the first level record of the result. The values are
// still energies here; StoreResult turns them into dB once all points are in, so nothing may be
// added after that call.
void CReflForestRock::AddToResult(int32_t source, const AReal& forest, CLineResult& result,
                                  const AReal& rock)
{
    if (result.Levels3.empty() || forest.size() != rock.size())
        throw EMathError("jstd");
    // PointWeight gives a share of the point spacing, and this factor turns the share into metres.
    // A source with a single point has no length to represent, so its energy goes in unscaled.
    const double factor =
        mPoints[static_cast<std::size_t>(source)].size() == 1 ? 1.0 : mPointSpacing;
    AReal& levels = result.Levels3[0].Levels;
    AddScaled(levels, forest, factor);
    AddScaled(levels, rock, factor);
}

// Takes over the finished record, converts its energy sums in place to positive attenuations, and
// passes it to the collector. An energy of 1e-6 becomes 60 dB.
void CReflForestRock::StoreResult(std::unique_ptr<CLineResult> result)
{
    AReal& levels = result->Levels3.at(0).Levels;
    for (double& e : levels) {
        // The logarithm is taken only of positive sums and is held at -19.9 or above, so a band
        // without any contribution ends as 199 dB instead of infinity.
        const double g = e > 0 ? std::max(std::log10(e), -19.9) : -19.9;
        e = -10 * g;
    }
    // The copy must follow the conversion, so that the step entry carries the same dB values as
    // the level record, and it must come before the move below, after which the reference to the
    // levels may no longer be used.
    if (!result->Meteo.empty() && !result->Meteo[0].Results.empty())
        result->Meteo[0].Results[0].Ages = levels;
    mCollector->AddResult(std::move(result));
}

// Turns the attenuation of one reflection back into energy and adds it with the weight of the
// source point: 20 dB at weight 0.4 adds 0.004. Reflections are summed as energies, without phase.
// A weight of 0 returns before the sizes are compared.
void CReflForestRock::AccumulateRock(int32_t /*source*/, int32_t /*k*/, AReal& energy, double w,
                                     const AReal& a, double /*pathLength*/, double /*sourceLeg*/)
{
    if (w == 0)
        return;
    if (energy.size() != a.size())
        throw EMathError("jstd");
    for (std::size_t i = 0; i < energy.size(); ++i)
        energy[i] += w * std::pow(10.0, -a[i] / 10);
}

void CReflForestRock::AccumulateForest(int32_t source, int32_t k, AReal& energy, double w,
                                       const AReal& a, double pathLength, double sourceLeg)
{
    // The qualified name calls this class's own version, so an override of AccumulateRock in a
    // derived class does not change the forest sum.
    CReflForestRock::AccumulateRock(source, k, energy, w, a, pathLength, sourceLeg);
}

// ---------------------------------------------------------------------------------------
// Loops.

void CReflForestRock::CalculateLevels()
{
    for (int32_t i = 0; i < SourceCount(); ++i) {
        if (gDebugMark)
            gDebugMark->Increment();
        if (mLogSize > 1) {
            const RSourceInput& s = mSources.Sources[static_cast<std::size_t>(i)];
            // A source without polygon points gets an empty position text, since front() on an
            // empty list is undefined.
            const std::string where =
                s.Polypoints.empty()
                    ? std::string()
                    : mTerrain.KoordStr(CV3{s.Polypoints.front().x, s.Polypoints.front().y,
                                            s.Polypoints.front().z});
            RunLogLine("");
            RunLogLine(Format(msg1361, {s.Name, where}));
        }
        CalculateSource(i);
        ProgressStep();
    }
}

// The share of the point spacing that a point stands for. Only the last of several points can
// differ, because it takes what is left of the line: with a spacing of 10 m and a remaining length
// of 4 m it gets 0.4, which AddToResult multiplies by 10 to get 4 m again.
double CReflForestRock::PointWeight(int32_t source, int32_t point) const
{
    const APointSources& points = mPoints[static_cast<std::size_t>(source)];
    if (points.size() > 1 && static_cast<std::size_t>(point) + 1 == points.size())
        return points.back().WeightLength / mPointSpacing;
    return 1.0;
}

// Makes one result per receiver for this source: an empty record is set up, CalculatePointSource
// adds the energy of each point, and StoreResult converts it and gives it away. A source with no
// points still yields records, with 199 dB in each band.
void CReflForestRock::CalculateSource(int32_t source)
{
    const RSourceInput& s = mSources.Sources[static_cast<std::size_t>(source)];
    const APointSources& points = mPoints[static_cast<std::size_t>(source)];
    const bool named = s.PackedIDs >= 0;
    const std::size_t bands = mFreqs.mF.size();
    int32_t count = 0;
    for (int32_t r = 0; r < ReceiverCount(); ++r) {
        if (gDebugMark)
            gDebugMark->Increment();
        const RReceivInput& rr = mReceivers.Receivers[static_cast<std::size_t>(r)];
        std::unique_ptr<CLineResult> result = CreateResult(source, r);
        result->RcvName = rr.Name;
        result->SrcName = s.Name;
        result->GroundTypeName.clear();
        // A calculated result: not too weak, within range, every point counted.
        result->Flag = false;
        result->OutOfRange = false;
        result->Complete = true;
        RlevelResult level;
        level.Name = named ? "05" : "";
        // The bands start at 0 because this list collects energies, not levels.
        level.Levels.assign(bands, 0.0);
        result->Levels3 = {level};
        RDremoResult step = MakeEmptyDremoResult();
        step.RcvName = rr.Name;
        step.SrcName = s.Name;
        step.SubSrcName = named ? "05_" : "";
        RDremoResultMeteo entry;
        // StoreResult copies the final levels into this entry only if it exists, so it has to be
        // in place before the points are calculated.
        entry.Results.push_back(step);
        result->Meteo = {entry};

        if (mLogSize == 2 || (mLogSize == 3 && points.size() == 1)) {
            RunLogLine(msgReceiver.Text() + " '" + rr.Name + "'; " + msgSource.Text() + " '" +
                       s.Name + "'");
        } else if (mLogSize == 3) {
            RunLogLine(msgReceiver.Text() + " '" + rr.Name + "'; " + msgSource.Text() + " '" +
                       s.Name + "', " + msg1362.Text() + " " + FormatFixed(mPointSpacing, 15) +
                       " m:");
        }
        const CV3 receiver = ReceiverAbs(r);
        for (std::size_t p = 0; p < points.size(); ++p)
            CalculatePointSource(source, static_cast<int32_t>(p), *result, receiver, r);
        // Both indexes are set before StoreResult, which takes ownership and leaves the pointer
        // empty.
        result->SrcIndex = source;
        result->RcvIndex = r;
        StoreResult(std::move(result));
        // The collector is written out after each 1000 receivers and once more after the loop for
        // the remainder: 2500 receivers lead to three calls.
        if (++count == 1000) {
            mCollector->WriteAll();
            count = 0;
        }
    }
    mCollector->WriteAll();
}

// Builds one tab-separated log line. The x and y values go through AbsX and AbsY, while heights
// are written as they are.
std::string CReflForestRock::ReflectionLine(const char* kindText, const CV3& point,
                                            const RpointElement& reflector,
                                            const CV3& receiver) const
{
    return "Src xyz =\t" + DoubToStr(AbsX(point.x)) + "\t" + DoubToStr(AbsY(point.y)) + "\t" +
           DoubToStr(point.z) + "\t" + kindText + "\t" + DoubToStr(AbsX(reflector.Point.x)) +
           "\t" + DoubToStr(AbsY(reflector.Point.y)) + "\t" + DoubToStr(reflector.Point.z) +
           "\tWeight =\t" + DoubToStr(reflector.Weight) + "\tSquareLen =\t" +
           DoubToStr(reflector.SquareLen) + "\tRcv xyz =\t" + DoubToStr(AbsX(receiver.x)) +
           "\t" + DoubToStr(AbsY(receiver.y)) + "\t" + DoubToStr(receiver.z);
}

// Adds the contribution of one source point at one receiver. Rock and forest reflectors pass the
// same stages: relevance codes of both legs, the source position for this reflector, the distance
// limit, the attenuation and then the energy sum. The forest also has an angle limit. Both sums
// reach the result together at the end.
void CReflForestRock::CalculatePointSource(int32_t source, int32_t point, CLineResult& result,
                                           const CV3& receiver, int32_t receiverIndex)
{
    PrepareSource(source);
    const RPointSource& ps =
        mPoints[static_cast<std::size_t>(source)][static_cast<std::size_t>(point)];
    // The z of a stored point counts from the ground, so the terrain height is added to compare it
    // with reflector and receiver heights.
    const CV3 position{ps.Position.x, ps.Position.y, ps.TerrainHeight + ps.Position.z};
    if (mLogSize == 3)
        RunLogLine(Format(msg1363, {static_cast<int64_t>(point), mTerrain.KoordStr(position)}));
    const double w = PointWeight(source, point);
    const std::size_t bands = mFreqs.mF.size();
    AReal rockEnergy(bands, 0.0), forestEnergy(bands, 0.0), a;

    // This sum is only for the reflection log and has no part in the levels. It starts again at 0
    // before the forest loop.
    double sum = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(mRock.size()); ++k) {
        const uint8_t cs = SourceRockCode(source, point, k);
        const uint8_t cr = ReceiverRockCode(receiverIndex, k);
        // One leg marked as not relevant is enough to drop the reflector. This has to be tested
        // before the codes are added, since otherwise the marker would be taken for a foliage
        // length.
        if (cs == cNotRelevant || cr == cNotRelevant)
            continue;
        const RpointElement& q = mRock[static_cast<std::size_t>(k)];
        // Each reflector starts from a fresh copy, so a position changed for one reflector does
        // not carry over to the next.
        CV3 pos = position;
        RockShotPosition(source, k, pos);
        const double d1 = Length(pos, q.Point);
        const double d2 = Length(q.Point, receiver);
        // Written as a negated comparison so that a path length that is not a number is dropped as
        // well.
        if (!(d1 + d2 <= mMaxDistRock))
            continue;
        // The codes of the two legs are added and handed on as the foliage length of the whole
        // path: 20 and 35 give 55. The sum is formed in double, so it may exceed the range of one
        // code.
        RockReflection(source, pos, a, double(cs) + cr, k, q, receiver);
        AccumulateRock(source, k, rockEnergy, w, a, d1 + d2, d1);
        ++mRockCount;
        if (mLogReflectionPoints) {
            DebugWriteLn(mRockReflectionsFile, ReflectionLine("Rock xyz =", pos, q, receiver));
            const double side = double(mForestGrid) * q.SquareLen;
            sum += q.Weight * side * side;
        }
    }
    if (mLogReflectionPoints) {
        DebugWriteLn(mRockReflectionsFile, "");
        DebugWriteLn(mRockReflectionsFile, std::string(cWeightSumText) + "\t" + DoubToStr(sum));
    }

    sum = 0;
    for (int32_t k = 0; k < static_cast<int32_t>(mForest.size()); ++k) {
        const uint8_t cs = SourceForestCode(source, point, k);
        const uint8_t cr = ReceiverForestCode(receiverIndex, k);
        if (cs == cNotRelevant || cr == cNotRelevant)
            continue;
        const RpointElement& q = mForest[static_cast<std::size_t>(k)];
        CV3 pos = position;
        ForestShotPosition(source, k, pos);
        const double d1 = Length(pos, q.Point);
        const double d2 = Length(q.Point, receiver);
        double angle = 0;
        // The angle is worked out only for reflectors within the distance limit. ForestAngle also
        // fills the angle that ForestReflection needs below.
        if (!(d1 + d2 <= mMaxDistForest) || !ForestAngle(pos, receiver, angle, q))
            continue;
        ForestReflection(source, pos, a, double(cs) + cr, angle, k, q, receiver);
        AccumulateForest(source, k, forestEnergy, w, a, d1 + d2, d1);
        ++mForestCount;
        if (mLogReflectionPoints) {
            DebugWriteLn(mForestReflectionsFile, ReflectionLine("Forest xyz =", pos, q, receiver));
            const double side = double(mForestGrid) * q.SquareLen;
            sum += q.Weight * side * side;
        }
    }
    if (mLogReflectionPoints) {
        DebugWriteLn(mForestReflectionsFile, "");
        DebugWriteLn(mForestReflectionsFile, std::string(cWeightSumText) + "\t" + DoubToStr(sum));
    }
    AddToResult(source, forestEnergy, result, rockEnergy);
    // The console window needs no message pump here.
}

// ---------------------------------------------------------------------------------------
// One reflection.

void CReflForestRock::RockReflection(int32_t source, const CV3& point, AReal& a,
                                     double foliageLength, int32_t k,
                                     const RpointElement& reflector, const CV3& receiver)
{
    const CV3 s{point.x - reflector.Point.x, point.y - reflector.Point.y,
                point.z - reflector.Point.z};
    const CV3 r{receiver.x - reflector.Point.x, receiver.y - reflector.Point.y,
                receiver.z - reflector.Point.z};
    const double ds = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
    const double dr = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The cosines come from the true vectors, before the legs are raised to their minimum. Their
    // absolute values are used below, so it does not matter to which side the reflector's normal
    // points.
    const double cs = CosAngle(reflector.Normal, s, 1.0);
    const double cr = CosAngle(reflector.Normal, r, 1.0);
    // The lower limit on the legs keeps the logarithm of the spreading finite when a source or
    // receiver is very close to the rock. The raised legs also go into the air absorption.
    const double dsClamped = std::max(ds, mMinRockLeg);
    const double drClamped = std::max(dr, mMinRockLeg);
    const double m = reflector.Weight * std::fabs(cs) * std::fabs(cr);
    // A grazing direction can make the product 0. The limit then gives a reflection term of -199
    // dB, which RockAttenuation subtracts, so the path is weak but finite.
    const double g = m > 0 ? std::max(std::log10(m), -19.9) : -19.9;
    AReal foliage;
    mFoliage->GetAwaldDb(foliage, foliageLength);
    // Doubling either leg adds about 6 dB, since both legs spread separately. With two legs of 100
    // m the logarithm part is 20 * log10(20000), about 86 dB.
    const double spreading = 20 * std::log10(2 * dsClamped * drClamped) + 2 * m10lgPi;
    RockAttenuation(source, reflector, a, 10 * g, spreading, foliage, drClamped, dsClamped,
                    receiver, k);
}

// Measures the angle in plan, so heights have no influence. The angle is written even when the
// function returns false.
bool CReflForestRock::ForestAngle(const CV3& point, const CV3& receiver, double& angle,
                                  const RpointElement& reflector) const
{
    angle = Angle(CV2{point.x, point.y}, CV2{reflector.Point.x, reflector.Point.y},
                  CV2{receiver.x, receiver.y}, cPi);
    return angle <= cMaxForestAngle + cAngleMargin;
}

void CReflForestRock::ForestReflection(int32_t source, const CV3& point, AReal& a,
                                       double foliageLength, double angle, int32_t k,
                                       const RpointElement& reflector, const CV3& receiver)
{
    // The reflection tables are indexed in steps of 15 degrees: 50 degrees gives 3.33 and so
    // column 3, and the largest accepted angle of 135 degrees gives 9. The clamp keeps rounding
    // from reaching past column 9.
    const int32_t c = std::clamp(static_cast<int32_t>(std::lround(angle * 12 / cPi)), 0, 9);
    // A reflector may stand for a square of several cells, so the tree count grows with the square
    // of its side: a side of 4 cells covers 16 cells.
    const double trees = reflector.SquareLen * reflector.SquareLen * mTreesPerCell;
    // The reflector point is taken to lie a third of the forest height above the foot of the
    // trees, so this is the foot height.
    const double gz = reflector.Point.z - mForestHeight / 3;
    // Legs are never taken shorter than three sides of the reflector square or the forest height,
    // whichever is larger. With a side of 2 cells, a grid of 10 m and trees of 20 m the minimum is
    // 60 m. This stops a nearby reflector from giving an excessive level.
    const double dmin = std::max(3 * reflector.SquareLen * mForestGrid, mForestHeight);
    const CV3 foot{reflector.Point.x, reflector.Point.y, gz};
    // The trunk term measures its legs to the foot of the trees, the crown term further down to
    // the reflector point itself.
    const double dsG = std::max(Length(point, foot), dmin);
    const double drG = std::max(Length(receiver, foot), dmin);
    const double dshort = std::min(dsG, drG);
    const double tSpread = TrunkSpreading(source, k, drG, dsG);
    const double ds = std::max(Length(point, reflector.Point), dmin);
    const double dr = std::max(Length(receiver, reflector.Point), dmin);
    const double cSpread = CrownSpreading(source, k, dr, ds);
    AReal foliage;
    mFoliage->GetAwaldDbRefl(foliage, foliageLength);
    // The vertical section through the reflector: (horizontal distance, height above gz).
    const double ls = PlanLength(point, reflector.Point);
    const double lr = PlanLength(receiver, reflector.Point);
    const double hs = point.z - gz;
    const double hr = receiver.z - gz;
    // The trees are the vertical line from the foot (0, 0) up to the forest height. The source is
    // given on both sides of it, at ls and mirrored at -ls, and the receiver lies on the positive
    // side.
    mCut->Set_(CV2{ls, hs}, CV2{-ls, hs}, CV2{0, mForestHeight}, CV2{0, 0}, CV2{lr, hr});
    const std::size_t n = mFreqs.mF.size();
    a.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = mCut->GetWeighted(mFreqs.mF[i]);
        const double wz = mFreqs.mWeightZyl[i];
        const double wsph = mFreqs.mWeightSph[i];
        // Both terms start at the floor, so if neither applies their sum is 2e-20 and the band
        // begins at about 197 dB before the other losses.
        double et = cFloorEnergy, ec = cFloorEnergy;
        // The trunk term needs a positive cut factor as well as a weight; the factor enters
        // squared. The crown term below does not depend on the cut.
        if (f > 0 && wz > 0)
            et = wz * trees * reflector.Weight * f * f * mFreqs.mRhoZyl[i][std::size_t(c)] /
                 dshort / tSpread;
        if (wsph > 0)
            ec = wsph * trees * reflector.Weight * mFreqs.mRhoSph[i][std::size_t(c)] *
                 mNrOfSpheres / cSpread;
        const double e = et + ec;
        a[i] = -10 * std::log10(e > 0 ? e : cFloorEnergy) + (ds + dr) * mFreqs.mAatm1m[i] +
               foliage[i] + mFreqs.mAgrForest[i];
    }
    // Runs last because it adjusts the finished attenuations of all bands.
    AddForestDirectivity(source, reflector, a, receiver, k);
}
