// The combination of a run's per-mode results: after the last calculation mode it reads, for
// every receiver and weapon source, what BASIC, METEO, FOREST and REFLECT stored, combines
// them per band into the direct, forest, rock, reflected and total levels of the day,
// evening and night periods, derives LAE and LAFmax through the time responses and writes
// the receiver result files (.wlr), the detail files (.wld) and the time-response files
// (.wlt). Runs in the driver's thread after every job thread has ended.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/DremoRecords.h"
#include "acoustics/meteo/MeteoLink.h"
#include "foundation/aku1.h"
#include "kernel/common/LAFmax.h"
#include "kernel/common/ResultFiles.h"
#include "kernel/common/TeskFunc.h" // BangKindText

class CDremoResultsBinTesk;
class CDtmMap;
class CFileNameProcessingQuarvel;
class CFreqs;
class CInputTexts;
class CLineResultTesk;
class COutputResultsNdx;
class CProgressCounter;
class CReceivInputs;
class CSplitCtrl;
class CSourceInputsQuarvel;
class CTeskDatabase;

// The sums of one combined record: energetic sums of the unweighted ("Lin") and A-weighted
// bands and the maximum level with Fast time weighting, each for Ls, Ldir, Lfor, Lrock,
// Lrefl and Ltot in that order; the event and its arrivals.
struct RDremoResultPlusPart {
    enum : int32_t { cLs = 0, cLdir = 1, cLfor = 2, cLrock = 3, cLrefl = 4, cLtot = 5 };
    float Lin[6] = {0, 0, 0, 0, 0, 0};
    float A[6] = {0, 0, 0, 0, 0, 0};
    float MaxAF[6] = {0, 0, 0, 0, 0, 0};
    int32_t EventKind = 0;
    int32_t BangPointIndex = -1;     // ballistic point of the projectile bang; < 0 none
    float DirectTime = 0.0F;         // s
    float ReflectionTime = 0.0F;     // s
    RImpulse RockImpulse;
    RImpulse ForestImpulse;
    float TotalWeight = 0.0F;        // sum of the period's shares over the situations
    float LateralTime1 = 0.0F;       // s, left side path
    float LateralTime2 = 0.0F;       // s, right side path
    float LateralTop = 0.0F;         // dB differences of the lateral screening
    float LateralLeft = 0.0F;
    float LateralRight = 0.0F;
};

// The combined record of one event of one weapon source at one receiver for one period.
// Of the band result: RcvName, SrcName, L1m as Ls, Adiv, Aatm, AgrBa as AgrBar, Afol and
// AgesMeteo as Ameteo.
struct RDremoResultPlus {
    RDremoResult Result;
    AReal Dc;
    AReal Alateral;
    AReal Abottom;
    AReal Atrans;
    AReal Abuild;
    AReal Ldir;
    AReal Lfor;
    AReal Lrock;
    AReal Lrefl;
    AReal Ltot;
    RDremoResultPlusPart Part;

    AReal& Ls() { return Result.L1m; }
    const AReal& Ls() const { return Result.L1m; }
    AReal& Ameteo() { return Result.AgesMeteo; }
    const AReal& Ameteo() const { return Result.AgesMeteo; }
};

// Periods of the day and the code of a run without periods.
enum : int32_t { cPeriodDay = 0, cPeriodEvening = 1, cPeriodNight = 2, cPeriodNone = 3 };

// The file of a period: day, evening or night, any other code the file without period.
inline const std::string& PeriodFile(int32_t code, const std::string& day, const std::string& evening,
                                     const std::string& night, const std::string& none)
{
    return code == cPeriodDay ? day : code == cPeriodEvening ? evening : code == cPeriodNight ? night : none;
}

class CTriformCombinedOutputs {
public:
    // Copies the weather links, creates the four mode readers (each over its mode's split
    // list), the empty result and the four time responses (their parameters), and reads
    // TeskWriteDetailsP, TeskWriteDetailsR, TeskWriteTimeResponse, REFLECTwithMETEO,
    // TeskWriteInternalData and ResMeteoMinMax (the last only when METEO is selected, else
    // 0 when missing). EInOutError msgParamLacks with the first missing key; the time
    // responses' ERangeError for a step or length not above 0. Nothing else is owned.
    CTriformCombinedOutputs(const CFreqs& freqs, const CTeskDatabase& weapons,
                            const AMeteoLinkData& meteoLink, const CDtmMap& terrain,
                            const CReceivInputs& receivers, const CSourceInputsQuarvel& sources,
                            CProgressCounter& progress, CFileNameProcessingQuarvel& fnp);
    // Frees the readers, then deletes every mode's binary results and index (a helper
    // deletes nothing).
    virtual ~CTriformCombinedOutputs();
    CTriformCombinedOutputs(const CTriformCombinedOutputs&) = delete;
    CTriformCombinedOutputs& operator=(const CTriformCombinedOutputs&) = delete;

    // ---- Slots, in their order ----

    // The whole combination; true. A result file that cannot be written raises EInOutError
    // with its name. The result files are written under temporary names and put under
    // their own names at the end (CommitResults): a combination that fails or is killed
    // leaves no partial result under a result's name (the object's end removes the
    // temporaries of a failed one).
    virtual bool CombineAll();
    // Renames every result file written so far under its temporary name over its own
    // name; EInOutError with the name when that fails.
    void CommitResults();
    // Advances to the next group of entries with the same name and weapon.
    virtual bool NextGroup(int32_t& position, int32_t& length);
    // Rewrites `file` with the program-info block and the run figures.
    virtual void WriteRunInfo(const std::string& file, int32_t count, int32_t receivers,
                              int32_t situations, const std::string& elapsed);
    virtual void WriteRunInfoToOutputs(int32_t entries, int32_t receivers, int32_t situations,
                                       const std::string& elapsed);
    virtual void StartOutputs();
    // Appends the table header; `captions` adds the column captions of the result file.
    virtual void WriteTableHeader(const std::string& file, const std::string& detail,
                                  const std::string& period, bool captions);
    virtual void WriteTableHeaders();
    // levels - attenuation per band; an empty attenuation counts as 200 dB.
    virtual void SubtractAttenuation(AReal& levels, const AReal& attenuation);
    virtual void SubtractAttenuationSingle(AReal& levels, const Asingle& attenuation);
    // c := a - b (b empty: a - 200).
    virtual void DifferenceOf(const AReal& a, const AReal& b, AReal& c);
    // levels + correction when the correction is not empty.
    virtual void AddCorrection(AReal& levels, const AReal& correction);
    // c := a + b, or a + x when b is empty.
    virtual void SumOf(const AReal& a, const AReal& b, AReal& c, double x);
    // One detail block (only with TeskWriteDetailsP).
    virtual void WriteDetails(int32_t entry, int32_t receiver, const RDremoResultPlus& record,
                              const std::string& file);
    // 10 lg of the three energies; 0 when none is above 0.
    virtual float EnergeticSum3(float a, float b, float c);
    // One result line to the file of the period code.
    virtual void WriteResultLine(int32_t groupStart, int32_t receiver, double elevation,
                                 int32_t code, float laeMuzzle, float laeBang,
                                 float laeDetonation, float lae, float lafMax);
    // Reads the four modes' results of the pair and combines them into the three records;
    // false when no mode has a result.
    virtual bool ReadIndexedResult(RDremoResultPlus& day, RDremoResultPlus& evening,
                                   RDremoResultPlus& night, int32_t entry, int32_t receiver);
    virtual void CombineGroup(int32_t groupStart, int32_t receiver);
    // Appends the project, paths and parameter files.
    virtual void AppendInputFiles(const std::string& file);
    virtual void AppendInputFilesToOutputs();
    virtual void WriteBandHeader(std::string& line);
    virtual void WriteBandRow(std::string& line, const std::string& label, const AReal& values);
    // `thirds`: a value only in the bands whose index leaves 1 when divided by 3.
    virtual void WriteBandRowLinA(std::string& line, const std::string& label,
                                  const AReal& values, float lin, float a, bool thirds);
    virtual void WriteBandRowSums(std::string& line, const std::string& label,
                                  const AReal& values, float lin, float a, float maxAF);
    virtual void FillRecordFromBasic(int32_t entry, int32_t receiver, RDremoResultPlus& record,
                                     const CLineResultTesk& basic);
    virtual void ComputeRecordSums(RDremoResultPlus& record);
    virtual void FillMissingResults(CLineResultTesk& basic, CLineResultTesk& meteo,
                                    CLineResultTesk& forest, CLineResultTesk& reflect);
    virtual void CombineToRes(int32_t entry, int32_t receiver, RDremoResultPlus& night,
                              RDremoResultPlus& evening, RDremoResultPlus& day,
                              CLineResultTesk& reflect, CLineResultTesk& forest,
                              CLineResultTesk& meteo, CLineResultTesk& basic,
                              const AMeteoLinkData& meteoLink);
    // Octave bands of the three records' arrays.
    virtual void ConvertRecordsToOctaves(RDremoResultPlus& day, RDremoResultPlus& evening,
                                         RDremoResultPlus& night);
    virtual std::unique_ptr<COutputResultsNdx> OpenIndex(const std::string& file);
    virtual void DeleteUnusedModeFiles();

    // ---- Helpers ----

    // Ameteo rewritten from the record's own arrays.
    void BalanceAmeteo(RDremoResultPlus& record);
    // Empty: zeros; any band not 0: Abuild subtracted; all zero: unchanged.
    void ApplyBuildingAttenuation(AReal& levels, const Asingle& abuild);
    // levels -= correction where the correction is positive.
    void SubtractPositiveParts(AReal& levels, const AReal& correction);
    void ClearEmptySums(RDremoResultPlus& record);
    // The event's time response, its sums and LAFmax; its sum series into the period's.
    void AccumulateRecord(RDremoResultPlus& record, CLAFmax& period, int32_t receiver);
    std::string ReceiverBuildingText(int32_t receiver) const;
    void SetSourceSpectrum(int32_t entry, const CLineResultTesk& basic, AReal& ls, AReal& dc);

    // Read access for the subclasses and tests.
    int32_t EntryCount() const;
    int32_t ReceiverCount() const;
    int32_t SituationCount() const { return static_cast<int32_t>(mMeteoLink.size()); }
    // Number of weapon sources (groups) of the entries.
    int32_t GroupCount() const;
    bool WriteDetailsP() const { return mWriteDetailsP; }
    bool WriteDetailsR() const { return mWriteDetailsR; }
    bool WriteTimeResponseSwitch() const { return mWriteTimeResponse; }
    int32_t ReflectWithMeteo() const { return mReflectWithMeteo; }
    int32_t ResMeteoMinMax() const { return mResMeteoMinMax; }
    // The input files appended to the results, as the run read them at its start; not owned,
    // it outlives the combination. Without them (null) the files are read when appended.
    void SetInputTexts(const CInputTexts* texts) { mInputTexts = texts; }

protected:
    // The period's files; the single files for cPeriodNone.
    virtual std::string ResultFileOf(int32_t code) const;
    virtual std::string DetailFileOf(int32_t code) const;
    virtual std::string TimeFileOf(int32_t code) const;
    // The period caption of a code.
    static std::string PeriodText(int32_t code);
    // The weapon ID of an entry.
    std::string WeaponIdOf(int32_t entry) const;
    // The weather links' total weight of a period.
    double TotalWeight(int32_t code) const;
    // Opens for appending (the file exists: the program-info block created it) and writes,
    // closing the file; EInOutError with the name when the open or a write fails.
    void AppendText(const std::string& file, const std::string& text) const;
    // The temporary name under which the result file `file` is written until
    // CommitResults; empty for an empty name.
    std::string Staged(const std::string& file) const;
    // Reads one entry's records through ReadIndexedResult and keeps them for writing.
    struct REventRecords {
        RDremoResultPlus Period[3];
    };
    // The elevation of an entry's shot direction in degrees.
    double ElevationOf(int32_t entry) const;
    // The warning about an arrival beyond the time response, once per receiver and group.
    void WarnLateArrival(int32_t receiver, int32_t entry, double time);
    // Steps 2 to 8 of the combination on `count` records (the first is the day record):
    // placeholders, source spectrum, kind, the reflection levels and the BASIC arrays; the
    // direct level without weather is returned.
    AReal CombineStart(int32_t entry, int32_t receiver, RDremoResultPlus* const* records,
                       int32_t count, CLineResultTesk& basic, CLineResultTesk& meteo,
                       CLineResultTesk& forest, CLineResultTesk& reflect);
    // Ltot, the arrival times, the impulses and the lateral values of one record.
    void CombineEnd(RDremoResultPlus& record, const CLineResultTesk& basic,
                    const CLineResultTesk& forest, const CLineResultTesk& reflect);
    // The combination of runs without weather periods: the day record only, the direct level
    // without weather effect, Ameteo zeros.
    void CombineToResSingle(int32_t entry, int32_t receiver, RDremoResultPlus& day,
                            CLineResultTesk& reflect, CLineResultTesk& forest,
                            CLineResultTesk& meteo, CLineResultTesk& basic);
    // A group of a run without weather periods: the day time response, every detail block,
    // one result line and one time-response block with the code cPeriodNone.
    void CombineGroupSingle(int32_t groupStart, int32_t receiver);

    // What a helper of a parallel combination leaves to the object it helps, to be done
    // there in receiver order: a warning for the log (Counter set) or a raster cell.
    struct RDeferredStep {
        std::atomic<int32_t>* Counter = nullptr;
        std::string Text;
        int32_t Period = -1;
        std::size_t Index = 0;
        int32_t Lae = 0;
        int32_t LafMax = 0;
    };
    using ADeferredSteps = std::vector<RDeferredStep>;
    struct RHelperOf {
        const CTriformCombinedOutputs& Main;
    };
    // A helper of `main` for a parallel combination: the same inputs and parameters, but its
    // own readers, over its own copies of the split lists (reading moves a list's current
    // part), its own indexes once OpenIndexes ran, and its own time responses. It leaves the
    // shared file names alone and deletes no file.
    explicit CTriformCombinedOutputs(RHelperOf main);
    // The log warning of a combination step, or, in a helper, the same kept for later.
    void Warn(std::atomic<int32_t>& counter, const std::string& text);

    const CFreqs& mFreqs;
    CFileNameProcessingQuarvel& mFnp;
    const CInputTexts* mInputTexts = nullptr;
    CProgressCounter& mProgress;
    const CSourceInputsQuarvel& mSources;
    const CReceivInputs& mReceivers;
    const CDtmMap& mTerrain;
    std::unique_ptr<CDremoResultsBinTesk> mBasicReader;
    std::unique_ptr<CDremoResultsBinTesk> mMeteoReader;
    std::unique_ptr<CDremoResultsBinTesk> mForestReader;
    std::unique_ptr<CDremoResultsBinTesk> mReflectReader;
    AMeteoLinkData mMeteoLink;
    const CTeskDatabase& mWeapons;
    int32_t mGroupLength = 1;
    RDremoResult mEmptyResult;
    std::unique_ptr<CLAFmax> mWorkLAFmax;
    std::unique_ptr<CLAFmax> mDayLAFmax;
    std::unique_ptr<CLAFmax> mEveningLAFmax;
    std::unique_ptr<CLAFmax> mNightLAFmax;
    bool mWriteDetailsP = false;
    bool mWriteDetailsR = false;
    bool mWriteTimeResponse = false;
    int32_t mReflectWithMeteo = 0;
    bool mWriteInternalData = false;
    int32_t mResMeteoMinMax = 0;

    // The four indexes while CombineAll runs.
    std::unique_ptr<COutputResultsNdx> mBasicIndex;
    std::unique_ptr<COutputResultsNdx> mMeteoIndex;
    std::unique_ptr<COutputResultsNdx> mForestIndex;
    std::unique_ptr<COutputResultsNdx> mReflectIndex;
    // The group whose late arrivals were warned about at the current receiver.
    int32_t mLateWarnedGroup = -1;
    int32_t mLateWarnedReceiver = -1;
    int32_t mCurrentGroup = -1;
    int32_t mCurrentEntry = -1;
    // The last band array summed in each of the six places of ComputeRecordSums, with its
    // two sums: the three periods' records share most arrays, and Ls repeats from receiver
    // to receiver, so the powers of ten are taken once for them.
    struct RSumMemo {
        AReal Levels;
        float Lin = 0.0F;
        float A = 0.0F;
        bool Valid = false;
    };
    RSumMemo mSumMemo[6];
    // Set on a helper while it combines receivers: their warnings and cells go here.
    ADeferredSteps* mDeferred = nullptr;
    bool mHelper = false;
    // The result files being written; made by the main object, shared by its helpers.
    std::shared_ptr<CResultFiles> mResultFiles;
    struct RSplitDeleter {
        void operator()(CSplitCtrl* split) const;
    };
    std::unique_ptr<CSplitCtrl, RSplitDeleter> mOwnSplits[4];
    // Creates the readers' indexes and attaches them.
    void OpenIndexes();
    void FreeIndexes();
    // The console lines and the progress start of CombineAll.
    void AnnounceCounts();
};
