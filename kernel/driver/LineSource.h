// The calculation job of one source at one receiver: its point sources' band results summed
// energetically into the source's result, weighted by the length of line each point stands
// for, and the weather situations combined into the day, evening and night levels by their
// frequencies of occurrence. Attenuations in dB per band; the summation routines are pure and
// may run on any job thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "acoustics/DremoRecords.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "foundation/aku1.h"
#include "kernel/driver/CalcJob.h"
#include "terrain/Groundsegrelief.h"

class CDhmMap;
class CDremoCalcs;
class CDremoResults;
class CFileNameProcessing;
class CFileValues;
class CFreqs;
class CGroundMap;
class CGroundRelief;
class CGroundReliefSegmented;
class CKoordCheck;
class CMeteoListMulti;
class COperationMode;
class CSrcGroundList;
class CdxfMap;
class CdxfMapWalls;

namespace LineSource {

// The reference term of a point source: -10 lg(1.24e-12 c / (4 pi (2e-5)^2)) for the speed
// of sound c (m/s); about 10.79 dB at 337.6 m/s. EMathError for c not above 0.
double ReferenceLevel(double c);

// Running energy sums of the point sources of one step and situation: per band the total
// and the totals without each of the air, ground-and-barrier and foliage terms, the same over
// the weather arrays, the sum of the leading values and the number of points summed.
struct RLineSums {
    AReal E, Eatm, Egb, Efol;
    AReal EMeteo, EatmMeteo, EgbMeteo, EfolMeteo;
    double Lead = 0.0;
    int32_t Count = 0;
};

// Empty sums for nBands bands (ERangeError for a negative count).
RLineSums NewLineSums(int64_t nBands);

// Adds one point's result with weight w: E += w 10^(-A/10) with A = Adiv + Aatm + AgrBa + Afol,
// and the sums of A less one term; the leading value and the count. ERangeError/EMathError
// for arrays of another length than the sums.
void SumLinePoint(RLineSums& sums, const RDremoResult& point, double weight);
// The result of the sums: Aatm, AgrBa, Afol as the level differences of their sums to E,
// the total Ages = lref - 10 lg E, Adiv the rest, the leading value the mean. Bands whose
// energy is 0 are taken at 1e-300 (no failure).
void FinishLineSum(const RLineSums& sums, double lref, RDremoResult& r);
// The same over the weather arrays (AatmMeteo, AgrBaMeteo, AfolMeteo into AgesMeteo); Adiv is
// left as FinishLineSum set it.
void SumLinePointMeteo(RLineSums& sums, const RDremoResult& point, double weight);
void FinishLineSumMeteo(const RLineSums& sums, double lref, RDremoResult& r);

// The source's result R of one step and situation from its point sources: the points whose
// result of that situation and step is in range and that lie on the map, weighted by their
// WeightLength. False (R untouched) without point sources. Otherwise R is a fresh record of
// nBands bands; when no point contributed its OutOfRange flag is set and nothing else
// computed; Partial is set when some point was left out. The weather arrays are summed only
// with METEO current. ERangeError for a situation or step outside a point's results.
bool SumPointSources(const COperationMode& mode, const APointSources& points, int32_t step,
                     int32_t meteo, int64_t nBands, double lref, RDremoResult& r);

// Weighted energy sums of the weather situations per period of the day.
struct RPeriodSums {
    AReal Day, Evening, Night;
    double WeightDay = 0.0, WeightEvening = 0.0, WeightNight = 0.0;
};
// Adds a situation with the weather total attenuation `totalMeteo` and its frequencies of
// occurrence in the day, evening and night.
void AddSituation(RPeriodSums& sums, const AReal& totalMeteo, double day, double evening,
                  double night);
// Each period's level -10 lg(sum / weight), 250 in every band of a period whose weight is 0.
void FinishPeriods(const RPeriodSums& sums, RlevelResultMeteo& levels);

// Shapes the result for `steps` steps: one situation entry per weather situation with METEO
// current (else one), each with `steps` records, and `steps` entries in Levels, LevelsMeteo,
// Levels2 and Levels3.
void AllocLineResult(const COperationMode& mode, int32_t meteoCount, int32_t steps,
                     CLineResult& result);

} // namespace LineSource

// The job of one source at one receiver in BASIC or METEO: point sources along the source at
// a spacing growing with the distance to the receiver, per point the section, the paths and
// the band terms of every weather situation, then the line sum handed to the collector.
// Inputs are borrowed and only read; the section and the path calculator are the job's own,
// so Execute may run on a job thread. The virtual operations are the slots its variants
// override (the weapon job, the track jobs).
class CLineSource : public CCalcJob {
public:
    // Copies the two records, reads the point spacing of the current mode and LogSize
    // (EInOutError msgParamLacks naming the first missing key), creates the ground relief,
    // the section and the path calculator and computes Lref.
    CLineSource(const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                const RReceivInput& receiver, const CSourceInputs& sources, int32_t sourceIndex,
                CSrcGroundList& srcGroundList, CGroundMap& groundMap, CdxfMapWalls* walls,
                CdxfMap* buildings, const CKoordCheck& koordCheck, CDhmMap& terrain,
                const CMeteoListMulti& meteoLists, CFileNameProcessing& fileNames);
    ~CLineSource() override;

    // ---- Slots, in their fixed order ----

    virtual void ReadPointSpacing();
    // Point sources, line calculation and the stored result. Never throws: a failure logs
    // the section's source and receiver positions (msg1183, msg1184), sets mErrorText to
    // "<source> -> <receiver>: <message>" and gives false.
    bool Execute() override;
    // MakePointSources and CalcLineSource, without storing (the tunnel's portal jobs).
    virtual void MakeAndCalculate();
    // The label of a result step; empty here.
    virtual std::string LevelGISStr(int32_t step);
    virtual void CreateCalcs();
    virtual void MakePointSources();
    virtual void PointSourceHook(int32_t index, int32_t step, RPointSource& point);
    virtual void SetupPointSource(int32_t index, int32_t step, RPointSource& point);
    virtual void AllocPointResults();
    virtual void LogSourceInfo();
    virtual void CalcLineSource();
    virtual void PointSourceStartHook(int32_t index);
    virtual void PreparePointSource(int32_t index);
    virtual void PrepareSection(double sourceHeight);
    virtual void PrepareShotEvent(int32_t index, int32_t step);
    virtual void CombineBands(int32_t index, int32_t step, int32_t meteo);
    virtual void CalcBandsBasic(int32_t index, const CV5& source, int32_t step, const CV3& receiver);
    virtual void CalcBandsMeteo(int32_t index, const CV5& source, int32_t step, const CV3& receiver);
    virtual void SumStepResults(int32_t step, CLineResult& result);
    virtual std::unique_ptr<CLineResult> CreateResult();
    virtual void StoreResults();
    // The line sum of one step and situation (LineSource::SumPointSources over the job's
    // points); a job without point sources gives an out-of-range record.
    virtual void SumPointSources(int32_t step, int32_t meteo, RDremoResult& r);
    // Per point source "<i>=PointIndex", per situation entry a TAB line with its name and
    // per record a line of two TABs, the label, the source name, "-" and the receiver name;
    // CR LF line ends.
    virtual void PointIndexText(std::string& text);

    // ---- Data, in the fixed order ----

    int32_t mKind = 0;
    const CSourceInputs& mSources;
    int32_t mSourceIndex = 0;
    RSourceInput mSource;
    APointSources mPoints;
    double mSpacingUpper = 0.0;
    double mSpacingLower = 0.0;
    double mSpacingSlope = 0.0;
    CDremoResults& mResults;
    RReceivInput mReceiver;
    int32_t mReceiverIndex = 0;
    const CFreqs& mFreqs;
    CFileNameProcessing& mFileNames;
    std::unique_ptr<CGroundRelief> mRelief;
    std::unique_ptr<CGroundReliefSegmented> mSection;
    const CMeteoListMulti& mMeteoLists;
    std::unique_ptr<CDremoCalcs> mCalcs;
    int32_t mLogSize = 0;
    uint8_t mRockIndex = 0;
    double mLref = 0.0;
    int32_t mPointCount = 0;
    double mWeightDay = 0.0, mWeightEvening = 0.0, mWeightNight = 0.0;
    // The map area of the point sources; the weapon job, whose emission point needs no such
    // check, has none.
    const CKoordCheck* mKoordCheck = nullptr;

protected:
    // What every job constructor does first: the records and references stored, the ground
    // relief and the section created, the rock ground type looked up, Lref computed.
    struct RBareJob {};
    CLineSource(RBareJob, const CFreqs& freqs, CDremoResults& results, int32_t receiverIndex,
                const RReceivInput& receiver, const CSourceInputs& sources, int32_t sourceIndex,
                CSrcGroundList& srcGroundList, CGroundMap& groundMap, CdxfMapWalls* walls,
                CdxfMap* buildings, const CKoordCheck* koordCheck, CDhmMap& terrain,
                const CMeteoListMulti& meteoLists, CFileNameProcessing& fileNames);

    const COperationMode& Mode() const;
    CFileValues& Params() const;
    // The receiver (x, y, height above ground).
    CV3 ReceiverPoint() const;
    // The terrain model's coordinate text of a point.
    std::string KoordText(const CV3& p) const;
    // The number of weather situations of the current mode (1 outside METEO).
    int32_t SituationCount() const;
    static void CountDebugMark();
    // A point at exactly the receiver's x and y is moved 0.01 m east.
    static bool ShiftOffReceiver(CV5& p, const RReceivInput& receiver);

    CSrcGroundList& mSrcGroundList;
    CDhmMap& mTerrain;

private:
    // The two log lines and the error text of a failed Execute.
    void ReportAbort(const std::string& message);
};

namespace LineSource {
// The body of a job thread: Execute; 0 when it succeeded, 1 when it failed.
int32_t JobThreadFunc(CLineSource& job);
} // namespace LineSource
