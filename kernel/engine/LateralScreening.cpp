// Lateral screening: the pair set-up, the correction Alateral and its result values, the
// path attenuation and the shared helpers of the three detour-path classes. The side paths
// themselves are built in LateralScreeningPaths.cpp.

#include "kernel/engine/LateralScreening.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/RunLog.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/PathFunc.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/Interpolation.h"
#include "foundation/Log.h"
#include "foundation/QuickConvexHull.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "foundation/aku5.h"
#include "kernel/engine/MaekawaPierce.h"
#include "terrain/profile/Groundsegmented.h"
#include "platform/TempFiles.h"

namespace {

const char* cCrLf = "\r\n";

std::string CoordRow(const std::string& title, const CV3& p)
{
    return title + "\t" + Format("%0.4f", {p.x}) + "\t" + Format("%0.4f", {p.y}) + "\t" +
           Format("%0.4f", {p.z}) + cCrLf;
}

// 10 lg of a sum of powers; a sum of nothing stays at the floor of the logarithm routine.
double Lg10(double x)
{
    return std::log10(std::max(x, 1e-300));
}

} // namespace

// ---------------------------------------------------------------------------------------
// Shared helpers.

namespace LateralScreening {

std::string DiagnosticFileName(const CFileNameProcessing& names, const std::string& name)
{
    return names.mPlotFolder + names.mProjectName + name;
}

std::string DiagnosticHead(const CV3& source, const CV3& receiver)
{
    return std::string(cCrLf) + CoordRow(msg1172.Text(), source) +
           CoordRow(msg1173.Text(), receiver);
}

void AppendBlock(const std::string& fileName, const std::string& block)
{
    // One block per lock: open, write and close happen while no other job can append.
    CGlobalLock lock;
    TextFile t;
    if (!OpenGeneral(t, fileName))
        return;
    t.Write(block);
    t.Close();
}

void DetourCorrection(const Asingle& LT, const std::vector<const Asingle*>& extras,
                      const AReal& Awith, const AReal& Awithout, int32_t bandCount,
                      Asingle& A)
{
    const std::size_t n = static_cast<std::size_t>(std::max(bandCount, 0));
    bool agree = Awith.size() == n && Awithout.size() == n && LT.size() == n;
    for (const Asingle* extra : extras)
        agree = agree && extra != nullptr && extra->size() == n;
    if (!agree)
        throw EMathError("jstd");
    A.assign(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        double sum = std::pow(10.0, LT[i] / 10.0);
        for (const Asingle* extra : extras)
            sum += std::pow(10.0, (*extra)[i] / 10.0);
        const double gain = 10.0 * Lg10(sum) - LT[i];
        const double screening = std::max(Awith[i] - Awithout[i], 0.0);
        A[i] = static_cast<float>(-std::min(gain, screening));
    }
}

void AddMuzzleDirectivity(const CTeskDatabase& db, const RSourceInputQuarvel& record,
                          const CV3& v, Asingle& levels)
{
    if (record.ReportType != cReportMuzzleBlast)
        return;
    const double cosine = CosAngle(record.MuzzleDir, v, -1.0);
    const AReal phi = db.PhiSpectr(record.WeaponIndex, static_cast<float>(cosine));
    // A weapon without muzzle-blast data has no directivity.
    if (phi.empty())
        return;
    if (phi.size() != levels.size())
        throw EMathError("jstd");
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<float>(levels[i] + phi[i]);
}

const RSourceInputQuarvel& RecordAt(const std::vector<RSourceInputQuarvel>& records,
                                    int32_t index, const char* routine)
{
    if (index < 0 || static_cast<std::size_t>(index) >= records.size())
        throw ERangeError(msgErrInProc.Text() + routine);
    return records[static_cast<std::size_t>(index)];
}

void DeleteLateralPathsFile(const CFileNameProcessing& names)
{
    platform::DiscardFile(DiagnosticFileName(names, "Lateralpaths.txt"));
}

namespace {

std::string ObjectLines(const Alangu& title, const AObjInfo& objects)
{
    std::string text;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ObjInfo& obj = objects[i];
        std::string line = Format(title, {static_cast<int64_t>(i)});
        // The appended closing corner is not one of the object's own corners.
        const std::size_t own = obj.corners.size() - (obj.hasClosing ? 1 : 0);
        for (std::size_t k = 0; k < own; ++k)
            if (obj.corners[k].valid)
                line += " " + Format("%d", {static_cast<int64_t>(k)});
        if (obj.hasClosing)
            line += Format(", T: \t%0.2f\t%0.2f", {obj.closeX, obj.closeY}) + "\t(" +
                    (obj.closeY >= 0 ? msgLeft.Text() : msgRight.Text()) + ")";
        text += line + cCrLf;
    }
    return text;
}

std::string PathLines(const AV2& path)
{
    std::string text;
    for (const CV2& p : path)
        text += Format("%0.2f\t%0.2f", {p.x, p.y}) + cCrLf;
    return text;
}

} // namespace

std::string LateralPathsBlock(const CV3& source, const CV3& receiver, const AObjInfo& buildings,
                              const AObjInfo& walls, const AV2& left, const AV2& right)
{
    return DiagnosticHead(source, receiver) + ObjectLines(msg1174, buildings) +
           ObjectLines(msg1175, walls) + msg1176.Text() + cCrLf + PathLines(right) +
           msg1177.Text() + cCrLf + PathLines(left);
}

void AppendLateralPaths(const CFileNameProcessing& names, const CV3& source,
                        const CV3& receiver, const AObjInfo& buildings, const AObjInfo& walls,
                        const AV2& left, const AV2& right)
{
    AppendBlock(DiagnosticFileName(names, "Lateralpaths.txt"),
                LateralPathsBlock(source, receiver, buildings, walls, left, right));
}

} // namespace LateralScreening

// ---------------------------------------------------------------------------------------
// CLateralScreening.

CLateralScreening::CLateralScreening(const CFreqs& freqs, const CdxfMapWalls* walls,
                                     const CdxfMap* buildings, bool logPaths,
                                     const RBarrierLimits& limits, bool abottomOn,
                                     const CFileNameProcessing* names)
    : AbottomOn(abottomOn),
      mFreqs(freqs),
      mWalls(walls),
      mBuildings(buildings),
      mNames(names),
      mLogPaths(logPaths),
      mLimits(limits),
      mBarrier(std::make_unique<CElMaekawaPierce>(mLimits, freqs))
{
}

CLateralScreening::~CLateralScreening() = default;

void CLateralScreening::ResetResult()
{
    LengthLeft = -10000;
    LengthRight = -10000;
    DeltaLATop = 0;
    DeltaLALeft = 0;
    DeltaLARight = 0;
}

bool CLateralScreening::SetPair(const CGroundReliefSegmented& section)
{
    if (section.mRelief == nullptr)
        throw ERangeError(msgErrInProc.Text() + "CLateralScreening.CalcAlateral");
    mSection = &section;
    const CPoints& pair = section.mRelief->mPoints;
    mS = CV2{pair.mSource.x, pair.mSource.y};
    mR = CV2{pair.mReceiver.x, pair.mReceiver.y};
    mZS = pair.mSourceZ;
    mZR = pair.mReceiverZ;
    mD = pair.mDistance;
    mS3 = CV3{mS.x, mS.y, mZS};
    mR3 = CV3{mR.x, mR.y, mZR};
    // Without horizontal distance there is no side and no direction: nothing is formed
    // (the unit vectors and the stretch factor would divide by zero).
    if (!(mD > 0))
        return false;
    mU3 = UnitVectorDist(mS3, mR3, mDist3);
    mStretch = mDist3 / mD;
    mSlope = static_cast<float>((mZR - mZS) / mD);
    mE = UnitVector(Sub_(mR, mS));
    mLine = std::make_unique<CInterDist>(static_cast<float>(mS.x), static_cast<float>(mS.y),
                                         static_cast<float>(mR.x), static_cast<float>(mR.y));
    return true;
}

void CLateralScreening::CalcAlateral(const AReal& Awith, const AReal& Awithout,
                                     Asingle& Alateral, const CGroundReliefSegmented& section)
{
    ResetResult();
    const int32_t n = mFreqs.mNbands;
    // The band loops run over the band grid: both attenuations must have its length.
    if (Awith.size() != static_cast<std::size_t>(n) || Awithout.size() != Awith.size())
        throw EMathError("jstd");
    Alateral.assign(static_cast<std::size_t>(n), 0.0f);
    if (!SetPair(section))
        return;
    AInteger buildings, walls;
    bool closedBottom = false;
    FindCandidates(buildings, walls, closedBottom);
    AddCloseObjects(buildings, walls);
    if (buildings.empty() && walls.empty())
        return;
    bool opening = false;
    AV2 left, right;
    CalcLateralPaths(buildings, walls, opening, left, right);
    const AV2 top = TopPath(section.mVtopo);
    Asingle LT, LL, LR;
    PathAttenuation(top, 0, LT);
    const bool flatL = PathAttenuation(left, -1, LL);
    const bool flatR = PathAttenuation(right, +1, LR);
    if (!closedBottom && (flatL || flatR) && opening && AbottomOn) {
        // The line runs straight through an opening below a structure: the bottom paths
        // account for it, a side path would count it twice.
        RunLogLine(msg1527.Text());
        CGlobalLock lock;
        gCloseLogFile_Copy_ReOpen();
        return;
    }
    LateralScreening::DetourCorrection(LT, {&LL, &LR}, Awith, Awithout, n, Alateral);
    LengthLeft = static_cast<float>(GetPathLen(left));
    LengthRight = static_cast<float>(GetPathLen(right));
    // A-weighted level of all three paths against each path alone.
    double sumAll = 0, sumT = 0, sumL = 0, sumR = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const double a = mFreqs.mAw[i];
        const double all = 10.0 * Lg10(std::pow(10.0, LT[i] / 10.0) +
                                       std::pow(10.0, LL[i] / 10.0) +
                                       std::pow(10.0, LR[i] / 10.0));
        sumAll += std::pow(10.0, (a + all) / 10.0);
        sumT += std::pow(10.0, (a + LT[i]) / 10.0);
        sumL += std::pow(10.0, (a + LL[i]) / 10.0);
        sumR += std::pow(10.0, (a + LR[i]) / 10.0);
    }
    const double total = 10.0 * Lg10(sumAll);
    DeltaLATop = static_cast<float>(std::max(total - 10.0 * Lg10(sumT), 0.0));
    DeltaLALeft = static_cast<float>(std::max(total - 10.0 * Lg10(sumL), 0.0));
    DeltaLARight = static_cast<float>(std::max(total - 10.0 * Lg10(sumR), 0.0));
}

bool CLateralScreening::PathAttenuation(const AV2& path, int32_t side, Asingle& levels)
{
    if (gDebugMark)
        gDebugMark->Increment();
    bool flat = true;
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        if (path[i].y > 0.01)
            flat = false;
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    levels.assign(n, 0.0f);
    if (path.size() < 2)
        return flat;
    // The via-ground request acts on two-point paths only (the barrier calculator's
    // rule): judged through their midpoint, the path difference is 0 (4.77 dB); a straight
    // path of more points has no edge and gets 0 dB.
    const CV2 g{(path.front().x + path.back().x) / 2, (path.front().y + path.back().y) / 2};
    int32_t k = -1;
    mBarrier->SetPath(path, flat, true, k, g);
    mBarrier->UseMaekawa();
    if (side == 0) {
        for (std::size_t i = 0; i < n; ++i)
            levels[i] = static_cast<float>(-mBarrier->GetAtt(mFreqs.mF[i]));
        return flat;
    }
    bool single = false, multi = false;
    mBarrier->LimitsReached(500.0, single, multi);
    for (std::size_t i = 0; i < n; ++i)
        levels[i] = single ? -200.0f : static_cast<float>(-mBarrier->GetAttUnlimited(mFreqs.mF[i]));
    return flat;
}

AV2 CLateralScreening::TopPath(const APtopo& list) const
{
    // S first and R last whatever the sort does with equal x: section points within 5 cm
    // of either end are left out rather than risk replacing the source by the ground
    // point below it.
    AV2 inner;
    for (const CV2& p : CopyReliefLimit(list, mD))
        if (p.x > 0.05 && p.x < mD - 0.05)
            inner.push_back(p);
    SortX(inner);
    Clean(inner, 0.05);
    AV2 all;
    all.reserve(inner.size() + 2);
    all.push_back(CV2{0.0, mZS});
    all.insert(all.end(), inner.begin(), inner.end());
    all.push_back(CV2{mD, mZR});
    AV2 hull;
    QuickestHull(all, 0, static_cast<int32_t>(all.size()) - 1, hull);
    return hull;
}
