// The pair, the detour pricing and the diagnostic block shared by the paths below and
// through structures.

#include "kernel/engine/StructurePaths.h"

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/aku5.h"
#include "kernel/engine/LateralScreening.h"
#include "kernel/engine/MaekawaPierce.h"
#include "terrain/Groundsegrelief.h"
#include "terrain/profile/Groundsegmented.h"

namespace StructurePaths {

// Sets a source and receiver pair into a vertical plane and prices detour paths in it as a level
// change per band. A path point holds the plan distance from the source in x and the height in y.
// SetPair derives the end points and the plan direction mE from the section's relief, and has to
// succeed before mE or LogPath is used. PathAttenuation then hands a path to the barrier
// calculator, and AddFirstLegDirectivity turns the first leg back into a space vector to add a
// weapon's directivity.
std::string PathBlock(const CV3& source, const CV3& receiver, const std::string& headline,
                      const AV2& path)
{
    std::string block = LateralScreening::DiagnosticHead(source, receiver) + headline + "\r\n";
    for (const CV2& p : path)
        block += Format("%0.2f\t%0.2f", {p.x, p.y}) + "\r\n";
    return block;
}

void AddFirstLegDirectivity(const CTeskDatabase& db,
                            const std::vector<RSourceInputQuarvel>& records,
                            int32_t recordIndex, const char* owner, const CV2& e,
                            const AV2& path, Asingle& levels)
{
    if (path.size() <= 2)
        return;
    // x1 is a plan distance, so scaling the unit vector e by it gives both plan components. With e
    // = (0.6, 0.8), x1 = 10 and heights 1 and 5 the vector is (6, 8, 4).
    const double x1 = path[1].x;
    const CV3 v{x1 * e.x, x1 * e.y, path[1].y - path[0].y};
    LateralScreening::AddMuzzleDirectivity(
        db, LateralScreening::RecordAt(records, recordIndex, owner), v, levels);
}

} // namespace StructurePaths

CStructurePaths::CStructurePaths(const CFreqs& freqs, bool logPaths,
                                 const CGroundReliefSegmented& section,
                                 const CFileNameProcessing* names, const RBarrierLimits& limits)
    : mFreqs(freqs),
      mLogPaths(logPaths),
      mSection(section),
      mNames(names),
      mLimits(limits),
      mBarrier(std::make_unique<CElMaekawaPierce>(mLimits, freqs))
{
}

CStructurePaths::~CStructurePaths() = default;

bool CStructurePaths::SetPair(const char* owner)
{
    if (mSection.mRelief == nullptr)
        throw ERangeError(msgErrInProc.Text() + owner);
    const CPoints& pair = mSection.mRelief->mPoints;
    mS = CV2{0.0, pair.mSourceZ};
    mR = CV2{pair.mDistance, pair.mReceiverZ};
    // The negated comparison refuses a NaN distance too. mS and mR are already set by now, while
    // mE keeps its former value.
    if (!(pair.mDistance > 0))
        return false;
    mE = UnitVector(CV2{pair.mReceiver.x - pair.mSource.x, pair.mReceiver.y - pair.mSource.y});
    return true;
}

void CStructurePaths::LogPath(const char* fileName, const std::string& headline,
                              const AV2& path) const
{
    if (!mLogPaths || mNames == nullptr)
        return;
    // The relief is read without a null test here, so SetPair must have passed first.
    const CPoints& pair = mSection.mRelief->mPoints;
    LateralScreening::AppendBlock(
        LateralScreening::DiagnosticFileName(*mNames, fileName),
        StructurePaths::PathBlock(CV3{pair.mSource.x, pair.mSource.y, pair.mSourceZ},
                                  CV3{pair.mReceiver.x, pair.mReceiver.y, pair.mReceiverZ},
                                  headline, path));
}

void CStructurePaths::PathAttenuation(const AV2& path, Asingle& levels)
{
    const std::size_t n = static_cast<std::size_t>(mFreqs.mNbands);
    levels.assign(n, 0.0f);
    if (path.size() <= 2)
        return;
    mBarrier->SetPath(path, false, true);
    mBarrier->UseMaekawa();
    // The sign turns an attenuation into a level change: 12 dB of screening is stored as -12.
    for (std::size_t i = 0; i < n; ++i)
        levels[i] = static_cast<float>(-mBarrier->GetAtt(mFreqs.mF[i]));
}
