// The propagation calculation of one source point and one receiver: divergence, air
// absorption, ground and barrier attenuation and foliage per band over the pair's terrain
// section, in METEO also the same terms under a weather situation. One object per
// calculation job, used by one thread at a time; band grid, meteo lists, parameter file and
// run file names are shared and only read. Distances in metres, attenuations in dB.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "acoustics/DremoRecords.h"
#include "acoustics/sited/PathFunc.h"
#include "foundation/aku1.h"
#include "kernel/engine/BarrierLimits.h"

class CAgrBar;
class CDbCalcPnew;
class CFileNameProcessing;
class CFileValues;
class CFoliage;
class CFreqs;
class CGroundReliefSegmented;
class CMeteoList;
class CMeteoListMulti;
class CPlotRelief;
class CPoints;

namespace DremoCalcs {

// "Toppaths.txt" of the run: plot folder, project name, "Toppaths.txt".
std::string TopPathsFileName(const CFileNameProcessing& fileNames);
// Deletes the run's "Toppaths.txt" when it exists.
void DeleteTopPathsFile(const CFileNameProcessing& fileNames);
// Appends one block to "Toppaths.txt" under the global lock: an empty line, the pair's
// source and receiver ("%0.4f"), the caption and one "%0.2f" line per path point. A file
// that cannot be opened is skipped.
void AppendTopPaths(const CFileNameProcessing& fileNames, const CPoints& pair, const AV2& path);

} // namespace DremoCalcs

class CDremoCalcs {
public:
    // Reads the parameters (EInOutError msgParamLacks for the first one missing) and creates
    // the owned calculators. `meteoCorrection` asks, in BASIC only, for the barrier's meteo
    // correction at 1 kHz in the result's first word. None of the references is owned; all
    // must outlive the object.
    CDremoCalcs(const CFreqs& freqs, bool meteoCorrection, const CMeteoListMulti& meteoLists,
                CGroundReliefSegmented& section, CFileNameProcessing& fileNames);
    virtual ~CDremoCalcs();
    CDremoCalcs(const CDremoCalcs&) = delete;
    CDremoCalcs& operator=(const CDremoCalcs&) = delete;

    // Creates the level summer of the ground and barrier calculation, keeps and returns it.
    // Called once by the constructor (C++ calls this class's version there).
    virtual CDbCalcPnew& CreateLevelSummer();

    // The top path over the section with buildings; true for a free line of sight. Also
    // writes the path to "Toppaths.txt" (PlotRelief > 0) and, in METEO with
    // AatmMorePrecision, prepares the height list.
    bool GetDirectViewPath();
    // The top path over the saved section without buildings; true for a free line of sight.
    bool GetDirectViewPathSave();

    // Fills `out` for the pair and the situation `meteo` (none outside METEO). With
    // `compute` false the four geometry arrays are copied from `reference` (which may be
    // `out` itself) and only the weather terms are computed. Positions are section
    // coordinates (x, y, absolute z). Errors of the profile, foliage and level summer pass;
    // those of the ray tracing are logged (msg1405) and give a zero correction.
    void Calculate(const std::string& levelLabel, const std::string& sourceName,
                   const std::string& receiverName, const CMeteoList* meteo, const CV3& source,
                   const CV3& receiver, bool compute, const RDremoResult& reference,
                   RDremoResult& out);

    // AgrBar over the saved section without buildings and its top path.
    void CalcAgrBarSave(AReal& out);

    // In METEO: the ray tracer found the last pair in a shadow zone; false for a pair it
    // did not trace (nearer than 10 m, or its tracing failed) and outside METEO.
    bool MeteoRayValid() const;

    // ---- Data, read by the job and its path calculators ----

    RBarrierLimits mBarrierLimits;
    AV2plus mTopPath;
    AV2 mTopPathV2;
    AV2plus mTopPathSave;
    AV2 mTopPathSaveV2;
    int32_t mPlotRelief = 0;
    std::unique_ptr<CPlotRelief> mPlot;
    int32_t mLogSize = 0;
    std::string mLevelLabel;
    std::string mSourceName;
    std::string mReceiverName;
    double mMeteoDmin = 0;
    double mMeteoDmax = 0;
    bool mSimpleMeteo = false;
    bool mMeteoCorrection = false;
    double mPathDmin = 0;
    double mMaxDistance = 0;
    bool mAatmMorePrecision = false;
    double mAatmDelta = 0;
    bool mAatmCorrBroadBand = false;
    bool mAatmOnlyBASIC = false;
    // The current pair: 3-D distance (stored as single) and horizontal distance.
    float mD = 0;
    double mDh = 0;
    bool mNear = false;
    bool mDirectView = false;
    bool mDirectViewSave = false;
    AHeightsGnd mHeightList;
    double mFoliageLength = 0;

private:
    CFileValues& Params() const;
    bool MeteoCurrent() const;
    bool BasicCurrent() const;
    void ReadParameters();
    // The terms of a pair within range.
    void Terms(const CMeteoList* meteo, const CV3& source, const CV3& receiver, bool compute,
               const RDremoResult& reference, RDremoResult& out);
    void BasicTerms(RDremoResult& out);
    void SimpleBasicTerms(RDremoResult& out);
    // Afol from the foliage length of the top path with buildings (kept for the meteo terms).
    void FoliageTerm(RDremoResult& out);
    // d times the air absorption per metre (zero when `zero`) and the propagation time.
    void StraightAir(AReal& aatm, double& time, bool zero) const;

    const CFreqs& mFreqs;
    CFileNameProcessing& mFileNames;
    CGroundReliefSegmented& mSection;
    const CMeteoListMulti& mMeteoLists;
    std::unique_ptr<CDbCalcPnew> mSummer;
    std::unique_ptr<CFoliage> mFoliage;
    std::unique_ptr<CAgrBar> mAgrBar;
};
