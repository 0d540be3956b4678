// The calculation job of one source at one receiver (see LineSource.h).

#include "kernel/driver/LineSource.h"

#include <cmath>
#include <exception>
#include <numbers>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/MeteoList.h"
#include "acoustics/RunLog.h"
#include "acoustics/aku2.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/AkuFast.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LineSourceFunc.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/engine/DremoCalcs.h"
#include "kernel/engine/PlotRelief.h"
#include "platform/Paths.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

namespace LineSource {

namespace {

// A minus one of its terms, per band.
AReal Without(const AReal& total, const AReal& term)
{
    // The loop below indexes both arrays by the bands of `total`, so a term of another length is
    // refused before it can be read past its end.
    if (term.size() != total.size())
        ThrowRange("SumLinePoint");
    AReal d(total.size());
    for (std::size_t i = 0; i < total.size(); ++i)
        d[i] = total[i] - term[i];
    return d;
}

// The four sums of one point into e, eAtm, eGb, eFol.
void AddPoint(const AReal& total, const AReal& atm, const AReal& gb, const AReal& fol,
              double weight, AReal& e, AReal& eAtm, AReal& eGb, AReal& eFol)
{
    // The last three sums each leave one term out, so that its effect on the whole line can be
    // recovered later from the ratio to `e`. For a single point with a total of 60 dB, 5 dB of it
    // from `atm`, `eAtm` is summed from 55 dB and LevelDifference gives back 10 lg(10^0.5) = 5 dB.
    e = SumIntensDb(e, total, weight);
    eAtm = SumIntensDb(eAtm, Without(total, atm), weight);
    eGb = SumIntensDb(eGb, Without(total, gb), weight);
    eFol = SumIntensDb(eFol, Without(total, fol), weight);
}

// 10 lg(part / e) per band; `e` is a copy because the guarded conversion clamps it.
AReal LevelDifference(const AReal& part, AReal e)
{
    // The conversion works in place: `d` goes in as the numerator and comes out as the level
    // difference.
    AReal d = part;
    SafeMulLog10Div(10.0, d, e);
    return d;
}

// lref - 10 lg(e) per band, an energy of 0 taken at 1e-300 as the guarded conversions do.
AReal TotalFrom(const AReal& e, double lref)
{
    AReal total = e;
    // The negated comparison also catches NaN, which `v < 1e-300` would let through. A band
    // without energy thus comes out at `lref` + 3000 dB instead of infinity.
    for (double& v : total)
        if (!(v >= 1e-300))
            v = 1e-300;
    SubMulLog10(lref, 10.0, total);
    return total;
}

} // namespace

// The constant offset in dB that the finishing functions add to the summed attenuation, from the
// sound speed `c`. For c = 340 the argument of the logarithm is about 0.0839, which gives about
// 10.76 dB. Zero, negative and NaN speeds throw, since the logarithm has no usable value for them.
double ReferenceLevel(double c)
{
    if (!(c > 0.0))
        ThrowMath("ReferenceLevel");
    return -10.0 * std::log10(1.24e-12 * c / (4.0 * std::numbers::pi * 2e-5 * 2e-5));
}

// Fresh sums for one line, with all eight band arrays at `nBands` zeros. A negative count is
// refused first because the conversion to size_t would turn it into a huge length.
RLineSums NewLineSums(int64_t nBands)
{
    if (nBands < 0)
        ThrowRange("NewLineSums");
    RLineSums s;
    const AReal zeros(std::size_t(nBands), 0.0);
    s.E = s.Eatm = s.Egb = s.Efol = zeros;
    s.EMeteo = s.EatmMeteo = s.EgbMeteo = s.EfolMeteo = zeros;
    return s;
}

// Adds one point to the sums without weather, and also counts it and adds its `Aux`. The lead is
// not weighted by length: points with 2 and 4 average to 3 in FinishLineSum, whatever lengths they
// stand for.
void SumLinePoint(RLineSums& sums, const RDremoResult& point, double weight)
{
    AddPoint(Atotal(point), point.Aatm, point.AgrBa, point.Afol, weight, sums.E, sums.Eatm,
             sums.Egb, sums.Efol);
    sums.Lead += point.Aux;
    ++sums.Count;
}

// Turns the energy sums back into dB terms of the whole line. `Adiv` is not summed but is what
// remains of the total, so the four terms add up to `Ages` exactly. With lref 10.76, a summed
// attenuation of 60 dB and other terms of 5, 3 and 2 dB, `Ages` is 70.76 and `Adiv` 60.76.
void FinishLineSum(const RLineSums& sums, double lref, RDremoResult& r)
{
    r.Aatm = LevelDifference(sums.Eatm, sums.E);
    r.AgrBa = LevelDifference(sums.Egb, sums.E);
    r.Afol = LevelDifference(sums.Efol, sums.E);
    r.Ages = TotalFrom(sums.E, lref);
    r.Adiv.resize(r.Ages.size());
    for (std::size_t i = 0; i < r.Ages.size(); ++i)
        r.Adiv[i] = r.Ages[i] - r.Aatm[i] - r.AgrBa[i] - r.Afol[i];
    // Without a counted point there is no average to form, and the test keeps the division from a
    // zero count.
    r.Aux = sums.Count > 0 ? SingleFrom(sums.Lead / sums.Count, "FinishLineSum") : 0.0F;
}

// The weather counterpart of SumLinePoint. It leaves `Lead` and `Count` alone, so it has to go
// with a SumLinePoint call for the same point, which does the counting.
void SumLinePointMeteo(RLineSums& sums, const RDremoResult& point, double weight)
{
    AddPoint(AtotalMeteo(point), point.AatmMeteo, point.AgrBaMeteo, point.AfolMeteo, weight,
             sums.EMeteo, sums.EatmMeteo, sums.EgbMeteo, sums.EfolMeteo);
}

// Writes the weather terms beside those of FinishLineSum. No divergence is derived here; the
// record keeps the `Adiv` set there.
void FinishLineSumMeteo(const RLineSums& sums, double lref, RDremoResult& r)
{
    r.AatmMeteo = LevelDifference(sums.EatmMeteo, sums.EMeteo);
    r.AgrBaMeteo = LevelDifference(sums.EgbMeteo, sums.EMeteo);
    r.AfolMeteo = LevelDifference(sums.EfolMeteo, sums.EMeteo);
    r.AgesMeteo = TotalFrom(sums.EMeteo, lref);
}

// Sums the points of a line for one step and one weather situation into `r`. False means there
// were no points at all and `r` is untouched; true can still mean an out-of-range result, when
// points exist but none of them contributed.
bool SumPointSources(const COperationMode& mode, const APointSources& points, int32_t step,
                     int32_t meteo, int64_t nBands, double lref, RDremoResult& r)
{
    if (points.empty())
        return false;
    InitDremoResult(mode, r, nBands);
    r.Aux = 0.0F;
    RLineSums sums = NewLineSums(nBands);
    if (mode.mBasic || mode.mMeteo) {
        for (const RPointSource& p : points) {
            // Each point carries its own result arrays, so the situation and step are checked per
            // point before they are used as indices.
            if (meteo < 0 || std::size_t(meteo) >= p.ResultsMeteo.size())
                ThrowRange("SumPointSources");
            const ADremoResult& results = p.ResultsMeteo[std::size_t(meteo)].Results;
            if (step < 0 || std::size_t(step) >= results.size())
                ThrowRange("SumPointSources");
            const RDremoResult& pr = results[std::size_t(step)];
            // Points off the map are never calculated and still hold their empty records, hence
            // the separate test of `OffMap`. Skipped points stay out of `Count`: with one of three
            // left out, 2 != 3 marks the result as partial.
            if (pr.OutOfRange || p.OffMap)
                continue;
            SumLinePoint(sums, pr, p.WeightLength);
            if (mode.mMeteo)
                SumLinePointMeteo(sums, pr, p.WeightLength);
        }
    }
    // Returns before the finishing step, which would otherwise turn empty sums into levels near
    // 3000 dB.
    r.OutOfRange = sums.Count == 0;
    if (r.OutOfRange)
        return true;
    // The record's flag says "some point left out": the inverse of the result's Complete.
    r.Partial = std::size_t(sums.Count) != points.size();
    FinishLineSum(sums, lref, r);
    if (mode.mMeteo)
        FinishLineSumMeteo(sums, lref, r);
    return true;
}

// Adds one weather situation to the day, evening and night sums, each with its own frequency of
// occurrence. The weights are totalled alongside because FinishPeriods divides by them, so they
// need not add up to 1.
void AddSituation(RPeriodSums& sums, const AReal& totalMeteo, double day, double evening,
                  double night)
{
    // The first situation fixes the number of bands when the caller has not sized the sums.
    if (sums.Day.empty()) {
        sums.Day.assign(totalMeteo.size(), 0.0);
        sums.Evening = sums.Night = sums.Day;
    }
    sums.Day = SumIntensDb(sums.Day, totalMeteo, day);
    sums.Evening = SumIntensDb(sums.Evening, totalMeteo, evening);
    sums.Night = SumIntensDb(sums.Night, totalMeteo, night);
    sums.WeightDay += day;
    sums.WeightEvening += evening;
    sums.WeightNight += night;
}

// Converts the weighted energies to mean attenuations: -10 lg(e) + 10 lg(weight) equals -10 lg(e /
// weight). Two situations of 60 dB with weight 0.25 each sum to 0.5e-6, or 63.01 dB; adding 10
// lg(0.5) = -3.01 gives 60 dB again.
void FinishPeriods(const RPeriodSums& sums, RlevelResultMeteo& levels)
{
    const auto finish = [](const AReal& e, double weight, AReal& out) {
        out = e;
        if (weight > 0.0) {
            SubMulLog10(0.0, 10.0, out);
            for (double& v : out)
                v += 10.0 * std::log10(weight);
        } else {
            // A period in which no situation occurs has no mean, so its bands get a fixed 250
            // instead of the logarithm of zero.
            out.assign(e.size(), 250.0);
        }
    };
    finish(sums.Day, sums.WeightDay, levels.Day);
    finish(sums.Evening, sums.WeightEvening, levels.Evening);
    finish(sums.Night, sums.WeightNight, levels.Night);
}

// Sizes the result for all steps before SumStepResults writes into it by index. Old contents are
// replaced.
void AllocLineResult(const COperationMode& mode, int32_t meteoCount, int32_t steps,
                     CLineResult& result)
{
    if (steps < 0 || meteoCount < 0)
        ThrowRange("AllocLineResult");
    // Without weather there is still one entry, index 0, which holds the basic results;
    // `meteoCount` is then ignored.
    const std::size_t entries = mode.mMeteo ? std::size_t(meteoCount) : 1;
    result.Meteo.assign(entries, RDremoResultMeteo{});
    for (RDremoResultMeteo& m : result.Meteo)
        m.Results.assign(std::size_t(steps), MakeEmptyDremoResult());
    result.Levels.assign(std::size_t(steps), RlevelResult{});
    result.LevelsMeteo.assign(std::size_t(steps), RlevelResultMeteo{});
    result.Levels2.assign(std::size_t(steps), RlevelResult{});
    result.Levels3.assign(std::size_t(steps), RlevelResult{});
}

} // namespace LineSource

// ---- CLineSource ----

namespace {

// Terrain height of the job's point sources: the section computes it.
constexpr double cHeightBySection = -3000.0;

// A missing key stops the job with the key's name in the message, so the initial 0.0 never passes
// for a parameter value.
double ReadDouble(CFileValues& params, const char* key)
{
    double v = 0.0;
    if (!params.Search(key, v))
        throw EInOutError(Format(msgParamLacks, {key}));
    return v;
}

int32_t ReadInt(CFileValues& params, const char* key)
{
    int32_t v = 0;
    if (!params.Search(key, v))
        throw EInOutError(Format(msgParamLacks, {key}));
    return v;
}

} // namespace

// The part of the set-up common to all jobs. It neither reads the point spacing nor creates the
// calculator, which the caller of this constructor has to see to. `koordCheck` may be null here,
// but MakePointSources then throws.
CLineSource::CLineSource(RBareJob, const CFreqs& freqs, CDremoResults& results,
                         int32_t receiverIndex, const RReceivInput& receiver,
                         const CSourceInputs& sources, int32_t sourceIndex,
                         CSrcGroundList& srcGroundList, CGroundMap& groundMap,
                         CdxfMapWalls* walls, CdxfMap* buildings, const CKoordCheck* koordCheck,
                         CDhmMap& terrain, const CMeteoListMulti& meteoLists,
                         CFileNameProcessing& fileNames)
    : mSources(sources), mSourceIndex(sourceIndex), mResults(results), mReceiver(receiver),
      mReceiverIndex(receiverIndex), mFreqs(freqs), mFileNames(fileNames),
      mMeteoLists(meteoLists), mKoordCheck(koordCheck), mSrcGroundList(srcGroundList),
      mTerrain(terrain)
{
    if (sourceIndex < 0 || std::size_t(sourceIndex) >= sources.Sources.size())
        ThrowRange("CLineSource");
    mSource = sources.Sources[std::size_t(sourceIndex)];
    // The relief must exist before the section, which is given a reference to it.
    mRelief = std::make_unique<CGroundRelief>(Params());
    mSection = std::make_unique<CGroundReliefSegmented>(Params(), terrain, buildings, walls,
                                                        groundMap, &srcGroundList, *mRelief);
    // With no ground list on the map, `mRockIndex` keeps its initial value.
    if (groundMap.mGroundList)
        groundMap.mGroundList->GetGroundTypeID("Z_FELS", mRockIndex);
    mLref = LineSource::ReferenceLevel(freqs.mC);
}

// The ordinary job: the common set-up, then the spacing parameters, a single step and the
// calculator.
CLineSource::CLineSource(const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                         const RReceivInput& receiver, const CSourceInputs& sources,
                         int32_t sourceIndex, CSrcGroundList& srcGroundList,
                         CGroundMap& groundMap, CdxfMapWalls* walls, CdxfMap* buildings,
                         const CKoordCheck& koordCheck, CDhmMap& terrain,
                         const CMeteoListMulti& meteoLists, CFileNameProcessing& fileNames)
    : CLineSource(RBareJob{}, freqs, results, receiverIndex, receiver, sources, sourceIndex,
                  srcGroundList, groundMap, walls, buildings, &koordCheck, terrain, meteoLists,
                  fileNames)
{
    // Constructors reach no override: the base's own operations.
    CLineSource::ReadPointSpacing();
    mKind = 0;
    mStepCount = 1;
    CLineSource::CreateCalcs();
}

// Defined here, where the calculator and section classes are complete types, as deleting them
// through their owning pointers needs.
CLineSource::~CLineSource() = default;

const COperationMode& CLineSource::Mode() const
{
    if (!mFileNames.mOpMode)
        ThrowRange("CLineSource.Mode");
    return *mFileNames.mOpMode;
}

// With no parameter set loaded at all, the error names `LogSize` as the missing key.
CFileValues& CLineSource::Params() const
{
    if (!mFileNames.mValues)
        throw EInOutError(Format(msgParamLacks, {"LogSize"}));
    return *mFileNames.mValues;
}

CV3 CLineSource::ReceiverPoint() const { return CV3{mReceiver.X, mReceiver.Y, mReceiver.Z}; }

std::string CLineSource::KoordText(const CV3& p) const { return mTerrain.KoordStr(p); }

// Must agree with the entry counts of AllocPointResults and AllocLineResult: one per weather list,
// or a single one without weather.
int32_t CLineSource::SituationCount() const
{
    return Mode().mMeteo ? int32_t(mMeteoLists.mLists.size()) : 1;
}

void CLineSource::CountDebugMark()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// Moves a point lying exactly above or below the receiver by 0.01 in x, so that their horizontal
// distance is not zero. The comparison is exact: x = 100 at a receiver at 100 becomes 100.01,
// while 100.001 stays. The result tells whether it was moved.
bool CLineSource::ShiftOffReceiver(CV5& p, const RReceivInput& receiver)
{
    if (p.x != receiver.X || p.y != receiver.Y)
        return false;
    p.x += 0.01;
    return true;
}

// Has to run before the points are made and before the log lines are written, as both use these
// values. The mode picks the set of keys, so a parameter file needs the three spacings of the
// other mode only when that mode is run.
void CLineSource::ReadPointSpacing()
{
    CFileValues& params = Params();
    if (Mode().mMeteo) {
        mSpacingUpper = ReadDouble(params, "LineSourcePointsDistUppMETEO");
        mSpacingLower = ReadDouble(params, "LineSourcePointsDistLowMETEO");
        mSpacingSlope = ReadDouble(params, "LineSourcePointsDistSlopeMETEO");
    } else {
        mSpacingUpper = ReadDouble(params, "LineSourcePointsDistUppBASIC");
        mSpacingLower = ReadDouble(params, "LineSourcePointsDistLowBASIC");
        mSpacingSlope = ReadDouble(params, "LineSourcePointsDistSlopeBASIC");
    }
    mLogSize = ReadInt(params, "LogSize");
}

// Runs the whole job and lets no standard or other exception out: failures end as false with the
// reason in `mErrorText`. Results are stored last, so a job that fails in the calculation adds
// none.
bool CLineSource::Execute()
{
    mErrorText.clear();
    try {
        MakePointSources();
        CalcLineSource();
        StoreResults();
        return true;
    } catch (const std::exception& e) {
        // Memory or threads that ran out get no log lines here, unlike other failures.
        if (IsResourceFailure(e)) {
            // The pair is what the job was doing: the line names it once, in the run's words.
            mErrorText = FailureText(e, mSource.Name + " -> " + mReceiver.Name);
            return false;
        }
        ReportAbort(e.what());
    } catch (...) {
        ReportAbort(msgErrInProc.Text() + "Execute");
    }
    return false;
}

// Sets the error text before touching the log, so the reason survives if the reporting fails.
void CLineSource::ReportAbort(const std::string& message)
{
    mErrorText = mSource.Name + " -> " + mReceiver.Name + ": " + message;
    // The report must not fail the job a second time: a log that cannot be written leaves
    // the error text alone.
    try {
        CV5 s;
        CV3 r;
        // These are the positions the section holds at the moment of failure, which can be those
        // of a shifted point source and not the line's own coordinates.
        mSection->GetSrcRec(s, r);
        RunLogLine(msg1183.Text() + mSource.Name + ", " + KoordText(CV3{s.x, s.y, s.z}));
        RunLogLine(msg1184.Text() + mReceiver.Name + ", " + KoordText(r));
    } catch (...) {
    }
}

// Execute without storing and without its error handling: exceptions reach the caller, and the
// results stay in `mPoints`.
void CLineSource::MakeAndCalculate()
{
    MakePointSources();
    CalcLineSource();
}

std::string CLineSource::LevelGISStr(int32_t /*step*/) { return std::string(); }

// The calculator works on this job's section by reference, so the section has to be made first and
// outlive it.
void CLineSource::CreateCalcs()
{
    mCalcs = std::make_unique<CDremoCalcs>(mFreqs, mSources.MarkRelevance, mMeteoLists,
                                           *mSection, mFileNames);
}

// Divides the source into points by their distance to the receiver, marks those off the map and
// moves any that coincide with the receiver in plan.
void CLineSource::MakePointSources()
{
    LineSourceFunc::DiscretiseLineByDistance(mSource, CV2{mReceiver.X, mReceiver.Y}, mStepCount,
                                             mPoints, mSpacingSlope, mSpacingLower,
                                             mSpacingUpper);
    if (!mKoordCheck)
        ThrowRange("CLineSource.MakePointSources");
    LineSourceFunc::MarkOffMap(*mKoordCheck, mPoints);
    for (RPointSource& p : mPoints) {
        // The shift comes first in the condition because it has to happen whatever the height. The
        // warning follows only when the two are also close in height: a source at 105 over a
        // receiver at 100 is reported, one at 120 is shifted silently.
        if (ShiftOffReceiver(p.Position, mReceiver) && std::fabs(p.Position.z - mReceiver.Z) < 10.0)
            LogWarning(gWarnCountRemaining,
                       msg1179.Text() + KoordText(CV3{p.Position.x, p.Position.y, p.Position.z}));
        p.TerrainHeight = cHeightBySection;
    }
}

void CLineSource::PointSourceHook(int32_t /*index*/, int32_t /*step*/, RPointSource& /*point*/) {}

// Prepares the section for one point and returns the shifted source in `point`. It works on a
// copy, so neither the hook's changes nor the shift alter `mPoints`, and the next step starts from
// the original position.
void CLineSource::SetupPointSource(int32_t index, int32_t step, RPointSource& point)
{
    CountDebugMark();
    RPointSource p = mPoints.at(std::size_t(index));
    PointSourceHook(index, step, p);
    point = mSrcGroundList.GetShiftedSource(p, ReceiverPoint());
    // The section gets both the unshifted and the shifted source, while the bridge below is set
    // from the shifted position.
    mSection->SetSourceSituation(p, point, mSourceIndex, ReceiverPoint(), mSources.Sources);
    mSection->SetBridge(point.Position, ReceiverPoint(), mSource, mRockIndex);
}

// Gives points off the map their records too, so that the summing finds valid indices for each
// point. The calculation later fills these records in place.
void CLineSource::AllocPointResults()
{
    const bool meteo = Mode().mMeteo;
    const std::size_t situations = meteo ? mMeteoLists.mLists.size() : 1;
    for (RPointSource& p : mPoints) {
        p.ResultsMeteo.assign(situations, RDremoResultMeteo{});
        for (RDremoResultMeteo& m : p.ResultsMeteo)
            m.Results.assign(std::size_t(mStepCount), MakeEmptyDremoResult());
    }
}

// Writes the source's log line according to `LogSize`: the short form for 2, or for 3 with a
// single point; the form with the spacings for 3 otherwise; nothing for other values.
void CLineSource::LogSourceInfo()
{
    if (mLogSize == 2 || (mLogSize == 3 && mPoints.size() == 1))
        RunLogLine(Format(msg1180, {mSource.Name}));
    else if (mLogSize == 3)
        RunLogLine(Format(msg1181, {mSource.Name, mSpacingLower, mSpacingUpper}));
    // CalcLineSource relies on this call for the result records its band calculations write to.
    AllocPointResults();
}

// Calculates the points one after the other on the same section and calculator, so everything set
// for a point must be set anew for the next.
void CLineSource::CalcLineSource()
{
    LogSourceInfo();
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        if (mPoints[i].OffMap)
            continue;
        const int32_t index = int32_t(i);
        PointSourceStartHook(index);
        PreparePointSource(index);
        CV5 source;
        CV3 receiver;
        // Read back after the preparation, so the calculation uses the positions the section was
        // set up with.
        mSection->GetSrcRec(source, receiver);
        mCalcs->GetDirectViewPath();
        PrepareShotEvent(index, 0);
        if (Mode().mMeteo)
            CalcBandsMeteo(index, source, 0, receiver);
        else
            CalcBandsBasic(index, source, 0, receiver);
        if (mSource.PlotSection && mCalcs->mPlot) {
            mCalcs->mPlot->SetNames(mCalcs->mLevelLabel, mCalcs->mSourceName,
                                    mCalcs->mReceiverName);
            mCalcs->mPlot->PlotIfOn();
        }
    }
}

void CLineSource::PointSourceStartHook(int32_t /*index*/) {}

// Sets source, relief and diffraction edges in this order, since each step builds on the section
// left by the one before.
void CLineSource::PreparePointSource(int32_t index)
{
    RPointSource local;
    SetupPointSource(index, 0, local);
    if (mLogSize == 3) {
        const CV5& a = local.Position;
        const CV5& b = mPoints[std::size_t(index)].Position;
        // Logs the shifted position first, then the original one.
        RunLogLine(Format(msg1182, {index, KoordText(CV3{a.x, a.y, a.z}),
                                    KoordText(CV3{b.x, b.y, b.z})}));
    }
    if (Mode().mMeteo)
        mSection->SetTheReliefMeteo();
    else
        mSection->SetTheReliefBasic();
    PrepareSection(local.Position.z);
}

void CLineSource::PrepareSection(double sourceHeight)
{
    // The section is reused from point to point, so the saved peaks and detour index of the
    // previous point are reset first.
    mSection->mPeaksSave.clear();
    mSection->mMinDetourNdxSave = -1;
    // The peaks are searched among the edges set here, and the point of least detour among those
    // peaks, so these steps cannot change places.
    mSection->SetTheEdges(sourceHeight, true);
    mSection->mPeaks = mSection->FindPeaks();
    mSection->mMinDetourNdx = mSection->PointOfMinimumDetour(mSection->mPeaks);
    mSection->VtopoPeaksToRasterRelief();
}

void CLineSource::PrepareShotEvent(int32_t /*index*/, int32_t /*step*/) {}

void CLineSource::CombineBands(int32_t /*index*/, int32_t /*step*/, int32_t /*meteo*/) {}

// Calculates one point without weather. The record is passed as both reference and result, because
// the geometry is computed here and nothing is copied from elsewhere.
void CLineSource::CalcBandsBasic(int32_t index, const CV5& source, int32_t step,
                                 const CV3& receiver)
{
    RDremoResult& r =
        mPoints.at(std::size_t(index)).ResultsMeteo.at(0).Results.at(std::size_t(step));
    mCalcs->Calculate("", mSource.Name, mReceiver.Name, nullptr, CV3{source.x, source.y, source.z},
                      receiver, true, r, r);
    CombineBands(index, step, 0);
}

void CLineSource::CalcBandsMeteo(int32_t index, const CV5& source, int32_t step,
                                 const CV3& receiver)
{
    ADremoResultMeteo& situations = mPoints.at(std::size_t(index)).ResultsMeteo;
    const CV3 s{source.x, source.y, source.z};
    // The order matters: situation 1 takes its geometry from 0, situation 2 from 1, so what was
    // computed for the first reaches the last.
    for (std::size_t k = 0; k < mMeteoLists.mLists.size(); ++k) {
        RDremoResult& r = situations.at(k).Results.at(std::size_t(step));
        // The geometry is computed once per point and step; later situations copy it.
        const RDremoResult& reference =
            k == 0 ? r : situations[k - 1].Results.at(std::size_t(step));
        mCalcs->Calculate("", mSource.Name, mReceiver.Name, mMeteoLists.mLists[k].get(), s,
                          receiver, k == 0, reference, r);
        CombineBands(index, step, int32_t(k));
    }
}

void CLineSource::SumPointSources(int32_t step, int32_t meteo, RDremoResult& r)
{
    if (!LineSource::SumPointSources(Mode(), mPoints, step, meteo, mFreqs.mNbands, mLref, r)) {
        // No point source at all: nothing contributed, as for points all off the map.
        r = MakeEmptyDremoResult();
        r.OutOfRange = true;
        mPointCount = 0;
        return;
    }
    // Recounts the points that contributed, by the same test as the summing. The member is
    // overwritten on each call and so describes the latest step and situation.
    mPointCount = 0;
    for (const RPointSource& p : mPoints)
        if (!p.OffMap && !p.ResultsMeteo[std::size_t(meteo)].Results[std::size_t(step)].OutOfRange)
            ++mPointCount;
}

// Sums all points for one step, over all weather situations if there are any, and writes the
// record, the period levels and the basic level into `result`.
void CLineSource::SumStepResults(int32_t step, CLineResult& result)
{
    CountDebugMark();
    const std::string label = LevelGISStr(step);
    RlevelResultMeteo& periods = result.LevelsMeteo.at(std::size_t(step));
    periods.Name = label;
    // Pessimistic values first, so that the early returns below leave the result marked as
    // unusable.
    result.OutOfRange = true;
    result.Complete = false;
    if (Mode().mMeteo) {
        LineSource::RPeriodSums sums;
        sums.Day.assign(std::size_t(mFreqs.mNbands), 0.0);
        sums.Evening = sums.Night = sums.Day;
        periods.Day = periods.Evening = periods.Night = sums.Day;
        const auto& links = mMeteoLists.mLink.mLinks;
        for (std::size_t k = 0; k < mMeteoLists.mLists.size(); ++k) {
            RDremoResult r;
            SumPointSources(step, int32_t(k), r);
            r.SubSrcName = label;
            result.Meteo.at(k).Name = platform::NamePart(mMeteoLists.mLists[k]->mFileName);
            result.Meteo[k].Results.at(std::size_t(step)) = r;
            result.OutOfRange = r.OutOfRange;
            // One situation without any contributing point ends the step: the periods keep their
            // zeros and no level is entered.
            if (r.OutOfRange)
                return;
            result.Complete = !r.Partial;
            // Each weather list needs a link with its frequencies for day, evening and night; a
            // missing one would leave it without weights.
            if (k >= links.size())
                ThrowRange("SumStepResults");
            LineSource::AddSituation(sums, r.AgesMeteo, links[k].FreqDay, links[k].FreqEvening,
                                     links[k].FreqNight);
        }
        LineSource::FinishPeriods(sums, periods);
        mWeightDay = sums.WeightDay;
        mWeightEvening = sums.WeightEvening;
        mWeightNight = sums.WeightNight;
    } else {
        RDremoResult r;
        SumPointSources(step, 0, r);
        r.SubSrcName = label;
        result.Meteo.at(0).Results.at(std::size_t(step)) = r;
        result.OutOfRange = r.OutOfRange;
        if (r.OutOfRange)
            return;
        result.Complete = !r.Partial;
        result.Aux = r.Aux;
    }
    RlevelResult& level = result.Levels.at(std::size_t(step));
    level.Name = label;
    // The basic level comes from the first entry. In weather mode that is situation 0, whose
    // `Ages` holds the sum without weather beside `AgesMeteo`.
    level.Levels = result.Meteo.at(0).Results.at(std::size_t(step)).Ages;
}

std::unique_ptr<CLineResult> CLineSource::CreateResult() { return std::make_unique<CLineResult>(); }

// Sums the points of all steps into a new result and hands it to the run's results.
void CLineSource::StoreResults()
{
    std::unique_ptr<CLineResult> result = CreateResult();
    LineSource::AllocLineResult(Mode(), SituationCount(), mStepCount, *result);
    result->SrcIndex = mSourceIndex;
    result->RcvIndex = mReceiverIndex;
    result->ThreadSlot = mThreadSlotIndex;
    SumStepResults(0, *result);
    // Step 0 decides for the whole job: if it is out of range, the other steps keep their empty
    // records, but the result is still added.
    if (!result->OutOfRange)
        for (int32_t step = 1; step < mStepCount; ++step)
            SumStepResults(step, *result);
    result->RcvName = mReceiver.Name;
    result->SrcName = mSource.Name;
    const auto& grounds = mSrcGroundList.Entries();
    // A source without a valid ground index leaves the ground name as the new result has it.
    if (mSource.SrcGroundIndex >= 0 && std::size_t(mSource.SrcGroundIndex) < grounds.size())
        result->GroundTypeName = grounds[std::size_t(mSource.SrcGroundIndex)].Name;
    // Ownership passes to the run's results, so `result` must not be used after this.
    mResults.AddResult(std::move(result));
}

// Replaces `text` with an indented listing of the points: "0=PointIndex", then per situation its
// name after one tab, then per step the source and receiver names after two.
void CLineSource::PointIndexText(std::string& text)
{
    text.clear();
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        text += std::to_string(i) + "=PointIndex\r\n";
        for (const RDremoResultMeteo& m : mPoints[i].ResultsMeteo) {
            text += "\t" + m.Name + "\r\n";
            for (const RDremoResult& r : m.Results)
                text += "\t\t" + r.SubSrcName + r.SrcName + "-" + r.RcvName + "\r\n";
        }
    }
}

namespace LineSource {

int32_t JobThreadFunc(CLineSource& job)
{
    return JobThreadBody(job);
}

} // namespace LineSource
