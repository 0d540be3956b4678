// The propagation calculation of one source point and one receiver, and the diagnostic file
// of the top paths ("Toppaths.txt"), which all jobs of a run append to under the global
// lock.

#include "kernel/engine/DremoCalcs.h"

#include <algorithm>
#include <cmath>

#include "acoustics/Airdamp.h"
#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/MeteoList.h"
#include "acoustics/RunLog.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/meteo/PathFuncProfile.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "foundation/Points.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "kernel/engine/AgrBar.h"
#include "kernel/engine/Foliage.h"
#include "kernel/engine/PlotRelief.h"
#include "kernel/engine/dbcalcp.h"
#include "kernel/engine/ray_imp.h"
#include "terrain/DhmMap.h"
#include "terrain/profile/Groundsegmented.h"
#include "platform/TempFiles.h"

namespace {

void DebugStep()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// A missing key throws, and since ReadParameters runs in the constructor, no calculator comes into
// being with a default in place of a parameter.
template <typename T>
void Required(CFileValues& params, const char* key, T& value)
{
    if (!params.Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
}

std::string PointText(const CV3& p)
{
    return Format("%0.4f\t%0.4f\t%0.4f", {p.x, p.y, p.z});
}

} // namespace

// ---------------------------------------------------------------------------------------
// "Toppaths.txt".

std::string DremoCalcs::TopPathsFileName(const CFileNameProcessing& fileNames)
{
    return fileNames.mPlotFolder + fileNames.mProjectName + "Toppaths.txt";
}

void DremoCalcs::DeleteTopPathsFile(const CFileNameProcessing& fileNames)
{
    platform::DiscardFile(TopPathsFileName(fileNames));
}

void DremoCalcs::AppendTopPaths(const CFileNameProcessing& fileNames, const CPoints& pair,
                                const AV2& path)
{
    // Declared before the file, so the lock is released only after the file object is gone, on the
    // early return as well.
    CGlobalLock lock;
    TextFile t;
    // The file is only diagnostic: if it cannot be opened, the pair is calculated without an
    // entry.
    if (!OpenGeneral(t, TopPathsFileName(fileNames)))
        return;
    t.WriteLn();
    t.WriteLn(msg1172.Text() + "\t" + PointText(CV3{pair.mSource.x, pair.mSource.y, pair.mSource.z}));
    t.WriteLn(msg1173.Text() + "\t" + PointText(pair.mReceiver));
    t.WriteLn(msg1525.Text());
    for (const CV2& p : path)
        t.WriteLn(Format("%0.2f\t%0.2f", {p.x, p.y}));
    t.Close();
}

// ---------------------------------------------------------------------------------------
// Construction.

CDremoCalcs::CDremoCalcs(const CFreqs& freqs, bool meteoCorrection,
                         const CMeteoListMulti& meteoLists, CGroundReliefSegmented& section,
                         CFileNameProcessing& fileNames)
    : mFreqs(freqs), mFileNames(fileNames), mSection(section), mMeteoLists(meteoLists)
{
    // Comes first, because the ray tracer and the plot object below are built from the values read
    // here.
    ReadParameters();
    mMeteoCorrection = meteoCorrection && BasicCurrent();
    mFoliage = std::make_unique<CFoliage>(mFreqs, Params());
    if (MeteoCurrent()) {
        // Without a meteo list the tracer is still created, with 0 for the modification value.
        const CMeteoList* first =
            mMeteoLists.mLists.empty() ? nullptr : mMeteoLists.mLists.front().get();
        mRaytracer = std::make_unique<CMeteoRaytracingImp>(
            mFreqs, mLogSize, mBarrierLimits, mMeteoRange, first ? first->mMeteoModify : 0,
            *mSection.mRelief);
    }
    // The summer and the plot object must exist before CAgrBar, which keeps a reference to the one
    // and the pointer to the other.
    CreateLevelSummer();
    mPlot = std::make_unique<CPlotRelief>(mPlotRelief, mSection, mFreqs, mFileNames.mPlotFile);
    mAgrBar = std::make_unique<CAgrBar>(mFreqs, mPlot.get(), *mSummer, &mFileNames, Params());
    mDirectView = false;
    mDirectViewSave = false;
}

CDremoCalcs::~CDremoCalcs() = default;

CFileValues& CDremoCalcs::Params() const
{
    // The message names PlotRelief because it is the first key ReadParameters asks for.
    if (!mFileNames.mValues)
        throw EInOutError(Format(msgParamLacks, {"PlotRelief"}));
    return *mFileNames.mValues;
}

bool CDremoCalcs::MeteoCurrent() const
{
    return mFileNames.mOpMode && mFileNames.mOpMode->mMeteo;
}

bool CDremoCalcs::BasicCurrent() const
{
    return mFileNames.mOpMode && mFileNames.mOpMode->mBasic;
}

void CDremoCalcs::ReadParameters()
{
    CFileValues& p = Params();
    Required(p, "PlotRelief", mPlotRelief);
    Required(p, "PathDmin", mPathDmin);
    Required(p, "MaxDistance", mMaxDistance);
    Required(p, "MeteoDmin", mMeteoRange.MeteoDmin);
    Required(p, "MeteoDmax", mMeteoRange.MeteoDmax);
    Required(p, "SimpleMeteo", mMeteoRange.SimpleMeteo);
    Required(p, "SingleBarrierMaxAtt", mBarrierLimits.SingleBarrierMaxAtt);
    Required(p, "MultiBarrierMaxAtt", mBarrierLimits.MultiBarrierMaxAtt);
    Required(p, "BarrierUsePierce", mBarrierLimits.BarrierUsePierce);
    Required(p, "AatmMorePrecision", mAatmMorePrecision);
    Required(p, "AatmDelta", mAatmDelta);
    Required(p, "AatmCorrBroadBand", mAatmCorrBroadBand);
    Required(p, "AatmOnlyBASIC", mAatmOnlyBASIC);
    Required(p, "LogSize", mLogSize);
}

// Replaces the summer held so far, so it belongs before the creation of mAgrBar, which refers to
// the object made here.
CDbCalcPnew& CDremoCalcs::CreateLevelSummer()
{
    mSummer = std::make_unique<CDbCalcPnew>(Params(), mFreqs);
    return *mSummer;
}

// ---------------------------------------------------------------------------------------
// Top paths.

bool CDremoCalcs::GetDirectViewPath()
{
    // The path is kept in two forms: mTopPath for the air layers below, mTopPathV2 for the barrier
    // and foliage terms of Calculate. This method therefore has to run for a pair before its terms
    // are computed.
    mDirectView = mSection.DirectViewPathVtopo(mTopPath);
    mTopPathV2 = AV2copyFrom(mTopPath);
    // Paths of 0.3 m or less in x are not written to the file.
    if (mPlotRelief > 0 && !mTopPathV2.empty() &&
        mTopPathV2.back().x - mTopPathV2.front().x > 0.3)
        DremoCalcs::AppendTopPaths(mFileNames, mSection.mRelief->mPoints, mTopPathV2);
    // Splits the path into pieces by ground and air layer for MeteoAir, which sums over
    // mHeightList. The source and receiver indices are set from the path's ends first.
    if (MeteoCurrent() && mAatmMorePrecision && !mTopPathV2.empty()) {
        mSection.SetSrcRcvNdx(mTopPathV2.front().x, mTopPathV2.back().x);
        LengthsAndHeigthsFrom(mSection, mTopPath, FirstAirTable(), mHeightList);
    }
    return mDirectView;
}

bool CDremoCalcs::GetDirectViewPathSave()
{
    // Fills the path over the profile mVtopoSave that CalcAgrBarSave uses, so it has to be called
    // before that method.
    mDirectViewSave = mSection.DirectViewPathSaveVtopo(mTopPathSave);
    mTopPathSaveV2 = AV2copyFrom(mTopPathSave);
    return mDirectViewSave;
}

// ---------------------------------------------------------------------------------------
// The pair.

void CDremoCalcs::Calculate(const std::string& levelLabel, const std::string& sourceName,
                            const std::string& receiverName, const CMeteoList* meteo,
                            const CV3& source, const CV3& receiver, bool compute,
                            const RDremoResult& reference, RDremoResult& out)
{
    // The names are kept as members because MeteoEffect puts them into its warning.
    mLevelLabel = levelLabel;
    mSourceName = sourceName;
    mReceiverName = receiverName;
    mPlot->SetNames(levelLabel, sourceName, receiverName);

    const int64_t bands = static_cast<int64_t>(mFreqs.mF.size());
    RDremoResult fresh;
    InitDremoResult(*mFileNames.mOpMode, fresh, bands);
    fresh.RcvName = receiverName;
    fresh.SrcName = sourceName;
    fresh.SubSrcName = levelLabel;
    // -999 stays in L1m when the pair is too near or out of range; Terms replaces it by 0 once the
    // pair is really calculated.
    fresh.L1m.assign(static_cast<std::size_t>(bands), -999.0);
    // The reference may be `out` itself: the geometry it hands over is taken before `out`
    // is replaced.
    RDremoResult kept;
    if (!compute) {
        kept.Adiv = reference.Adiv;
        kept.Aatm = reference.Aatm;
        kept.AgrBa = reference.AgrBa;
        kept.Afol = reference.Afol;
    }
    out = std::move(fresh);

    const double dx = receiver.x - source.x;
    const double dy = receiver.y - source.y;
    const double dz = receiver.z - source.z;
    mD = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    // MeteoEffect traces no ray for pairs nearer than 10 m.
    mNear = mD < 10.0f;
    // Leaves `out` with its names and the -999 levels; OutOfRange is not determined for such a
    // pair.
    if (mD < mPathDmin)
        return;
    // The range limit applies to the horizontal distance, the minimum above to the distance in
    // space. Offsets of 30, 40 and 120 m give mD = 130 but mDh = 50, so a MaxDistance of 100 still
    // admits the pair.
    mDh = std::sqrt(dx * dx + dy * dy);
    out.OutOfRange = mDh > mMaxDistance;
    if (!out.OutOfRange)
        Terms(meteo, source, receiver, compute, kept, out);
    // The console program has no window messages to let through here.
}

// Fills the basic terms, by calculation or from the reference, and in meteo mode the meteo terms
// on top of them. The order matters, because MeteoTerms adds to AgrBa and reads mFoliageLength.
void CDremoCalcs::Terms(const CMeteoList* meteo, const CV3& source, const CV3& receiver,
                        bool compute, const RDremoResult& reference, RDremoResult& out)
{
    DebugStep();
    std::fill(out.L1m.begin(), out.L1m.end(), 0.0);
    const bool meteoMode = MeteoCurrent();
    if (compute) {
        if (meteoMode && mMeteoRange.SimpleMeteo)
            SimpleBasicTerms(out);
        else
            BasicTerms(out);
    } else {
        // mFoliageLength is not part of the reference: MeteoTerms then uses the length of the last
        // computed pair, so the call must follow a computed one of the same geometry.
        out.Adiv = reference.Adiv;
        out.Aatm = reference.Aatm;
        out.AgrBa = reference.AgrBa;
        out.Afol = reference.Afol;
    }
    if (!meteoMode)
        return;
    // A meteo list is required in meteo mode only; otherwise null is accepted.
    if (meteo == nullptr)
        ThrowRange("CDremoCalcs.Calculate");
    MeteoTerms(*meteo, source, receiver, out);
}

// Returns the first air table of the first list. The checks go from the outside in, so nothing is
// taken from an empty list or a null pointer.
const Aair& CDremoCalcs::FirstAirTable() const
{
    if (mMeteoLists.mLists.empty() || !mMeteoLists.mLists.front() ||
        mMeteoLists.mLists.front()->mAirLookup.empty())
        ThrowRange("CDremoCalcs.GetDirectViewPath");
    return mMeteoLists.mLists.front()->mAirLookup.front();
}

void CDremoCalcs::MeteoTerms(const CMeteoList& meteo, const CV3& source, const CV3& receiver,
                             RDremoResult& out)
{
    MeteoAir(meteo, out);
    if (mAatmCorrBroadBand)
        AatmThrdCorrection(out.AatmMeteo);
    const AReal ameteo = MeteoEffect(meteo, source, receiver);
    // In the simple mode the meteo effect is the whole term. Otherwise it is added band by band to
    // the basic one: 12 dB and an effect of -3 dB give 9 dB.
    if (mMeteoRange.SimpleMeteo) {
        out.AgrBaMeteo = ameteo;
    } else {
        if (ameteo.size() != out.AgrBa.size())
            throw EMathError("jstd");
        out.AgrBaMeteo.resize(ameteo.size());
        for (std::size_t b = 0; b < ameteo.size(); ++b)
            out.AgrBaMeteo[b] = out.AgrBa[b] + ameteo[b];
    }
    // The ray's foliage length only for a pair the tracer has just traced: for a near pair
    // or after its error it would answer from an earlier pair.
    const double length =
        mRayTraced ? mRaytracer->FoliageLength(mFoliageLength) : mFoliageLength;
    mFoliage->GetAwaldDb(out.AfolMeteo, length);
}

// Chooses one of three ways: no absorption but a straight-line travel time, a sum over the pieces
// of mHeightList, or one lookup with the distance and the section's mean height. Each of them sets
// PropagationTime, replacing the basic value.
void CDremoCalcs::MeteoAir(const CMeteoList& meteo, RDremoResult& out) const
{
    const std::size_t bands = mFreqs.mF.size();
    if (mAatmOnlyBASIC) {
        StraightAir(out.AatmMeteo, out.PropagationTime, true);
        return;
    }
    if (mAatmMorePrecision) {
        // Absorption and time are added up piece by piece, so both must start from 0.
        out.AatmMeteo.assign(bands, 0.0);
        out.PropagationTime = 0;
        for (const RHeightsGnd& piece : mHeightList)
            meteo.FastGetAatmMeteoAddTo(out.AatmMeteo, out.PropagationTime, piece.GndDefIndex,
                                        piece.Layer, static_cast<float>(piece.Len));
        return;
    }
    out.AatmMeteo = meteo.FastGetAatmMeteo(0, mD, mSection.mHmean, out.PropagationTime);
}

AReal CDremoCalcs::MeteoEffect(const CMeteoList& meteo, const CV3& source, const CV3& receiver)
{
    // Reset before anything can return, so that a near pair or an error does not leave the mark of
    // an earlier pair standing.
    mRayTraced = false;
    AReal zero(mFreqs.mF.size(), 0.0);
    if (mNear)
        return zero;
    try {
        AReal effect;
        mRaytracer->CalcMeteoEffect(meteo, source, receiver, effect);
        mRayTraced = true;
        return effect;
    } catch (const std::exception&) {
        // An error of the tracer does not end the run: it is logged with the names and both
        // positions, and the pair goes on with an effect of 0 in each band.
        const CDhmMap& dhm = *mSection.mDhm;
        RunLogWarning(gWarnCountRT,
                      Format(msg1405, {mSourceName, mLevelLabel, mReceiverName,
                                       dhm.KoordStrShort(receiver), dhm.KoordStrShort(source)}));
        return zero;
    }
}

void CDremoCalcs::BasicTerms(RDremoResult& out)
{
    mAgrBar->CalcAgrBar(mSection.mVtopo, mSection.mMinDetourNdx, out.AgrBa, mTopPathV2);
    // Asked for after CalcAgrBar, which has run the summer over this pair's paths.
    out.Aux = mMeteoCorrection ? mSummer->MeteoCorrection1k() : 0.0f;
    // Spherical spreading: 10 m give 20 dB, 100 m give 40 dB. Below 1 m the distance counts as 1,
    // so the term is 0 and not negative.
    const double adiv = 20.0 * std::log10(std::max(static_cast<double>(mD), 1.0));
    out.Adiv.assign(mFreqs.mF.size(), adiv);
    FoliageTerm(out);
    StraightAir(out.Aatm, out.PropagationTime, false);
    if (mAatmCorrBroadBand)
        AatmThrdCorrection(out.Aatm);
}

// Leaves spreading and ground effect at 0 and computes only foliage and air, because in the simple
// mode MeteoTerms takes the meteo effect alone as AgrBaMeteo.
void CDremoCalcs::SimpleBasicTerms(RDremoResult& out)
{
    out.AgrBa.assign(mFreqs.mF.size(), 0.0);
    out.Adiv.assign(mFreqs.mF.size(), 0.0);
    FoliageTerm(out);
    StraightAir(out.Aatm, out.PropagationTime, mAatmOnlyBASIC);
    if (mAatmCorrBroadBand)
        AatmThrdCorrection(out.Aatm);
}

void CDremoCalcs::FoliageTerm(RDremoResult& out)
{
    // Kept as a member, because MeteoTerms falls back on this length when no ray was traced.
    mFoliageLength = mSection.CalcFoliageLength(mTopPathV2);
    mFoliage->GetAwaldDb(out.Afol, mFoliageLength);
}

// Multiplies the values per metre by the distance: 0.005 dB/m over 200 m give 1 dB. With `zero`
// set only the absorption is dropped, the travel time is still computed. Bands without an entry in
// mAatm1m stay at 0.
void CDremoCalcs::StraightAir(AReal& aatm, double& time, bool zero) const
{
    const double d = mD;
    aatm.assign(mFreqs.mF.size(), 0.0);
    if (!zero)
        for (std::size_t b = 0; b < aatm.size() && b < mFreqs.mAatm1m.size(); ++b)
            aatm[b] = d * mFreqs.mAatm1m[b];
    time = d * mFreqs.mDelay1m;
}

void CDremoCalcs::CalcAgrBarSave(AReal& out)
{
    // Same calculation as in BasicTerms, but over the saved profile with its own detour point and
    // top path.
    mAgrBar->CalcAgrBar(mSection.mVtopoSave, mSection.mMinDetourNdxSave, out, mTopPathSaveV2);
}

bool CDremoCalcs::MeteoRayValid() const
{
    // The tracer exists in meteo mode only, so the pointer is tested before use. Without a ray
    // traced for the latest pair the answer is false, whatever the tracer still holds.
    return MeteoCurrent() && mRaytracer && mRayTraced && mRaytracer->MeteoRayValid();
}
