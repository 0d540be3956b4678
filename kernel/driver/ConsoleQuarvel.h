// The kernel's product driver for shooting ranges: a pre-check of the project inputs and the
// output folder before anything else, the shooting-range project read into the inputs,
// weapon results in per-mode binary files with an index, and the combination of the modes
// at the end. The only driver quarvel_Kernel creates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kernel/driver/Console.h"
#include "platform/FileLock.h"

class CDtmMap;
class CFileNameProcessingQuarvel;
class CInputTexts;
class COpModeQuarvel;
class COutputResultsNdx;
class CProgressCounter;
class CTeskDatabase;
class CTriformCombinedInputs;
class CTriformCombinedOutputs;

class CConsoleQuarvel : public CConsole {
public:
    CConsoleQuarvel();
    // Frees the coarse terrain model and the weapon database, then the base's objects.
    ~CConsoleQuarvel() override;

    // ---- Overridden slots ----

    // The pre-check, then the driver's modes and file names; false with the console
    // messages when the run cannot go on (mInitExitCode 2 after a failed pre-check).
    bool Init() override;
    // The ground-cover raster over the first coordinate check (both of its parameters).
    void CreateGroundMap() override;
    // Empty shooting sources and receivers; the coarse terrain model.
    void CreateInputs() override;
    // Final names and log, the combination of the modes, the warning summary, the log
    // closed for good.
    void FinishAll() override;
    // The mode index; the terrain switch before the first reflection mode; the internal-data
    // header.
    void PrepareMode() override;
    // The mode index written and freed.
    void FinishMode() override;
    void ReadInputs() override;
    // The weapon collector writing the mode's binary results.
    void CreateResults() override;
    // The mode index handed to the collector's writer.
    void AttachIndex() override;
    // The weapon-source job of the pair. ERangeError msgErrInProc + "CreateSourceJob" for a
    // receiver outside the list or inputs not created yet.
    std::unique_ptr<CCalcJob> CreateSourceJob(int32_t source, int32_t receiver) override;
    // The weapon-source wall reflections. ERangeError msgErrInProc + "CreateWallReflections"
    // for inputs not created yet.
    std::unique_ptr<CReflectionsWalls> CreateWallReflections() override;
    // The weapon-source forest and rock calculator. ERangeError msgErrInProc +
    // "CreateForestRockReflections" when the inputs are not the weapon sources' or missing.
    std::unique_ptr<CReflForestRock> CreateForestRockReflections() override;
    // Nothing: the product writes no per-source summary.
    void SourceSummary(int32_t meteoCount, int64_t levelCount) override;
    // The warning of an output folder that could not be locked, the base keys, then the
    // weapon keys (EInOutError msgParamLacks naming a missing one), then the band-table
    // warnings.
    void ReadKernelParams() override;

    // ---- Added ----

    // Checks the inputs and output folder with objects of its own, locks the output folder,
    // clears or warns about the details folder, and opens the run log with its header. 0 when the run goes on,
    // else the exit code (2). The objects stay until Init ends, so that a refused mode can
    // still leave the aborted state in the status file the pre-check named.
    int32_t PreCheck();
    // Heights at cell corners for an LV03 model; the msg4303 warning for cells above 5 m.
    void CheckTerrainGrid(CDtmMap& terrain);
    // Loads one terrain file into `terrain`: margin, grid check, NODATA values.
    void LoadTerrain(CDtmMap& terrain, const std::string& fileName);
    // The terrain step of ReadInputs over the fine and the coarse terrain file (either may
    // be unnamed): the model(s) loaded, the coarse one checked against the fine one when a
    // reflection mode is selected, the coordinate check armed, its margin logged.
    void ReadTerrain(const std::string& fine, const std::string& coarse);

    CFileNameProcessingQuarvel& FileNamesQuarvel() const;
    COpModeQuarvel& OpModeQuarvel() const;

    // ---- Data, in the fixed order ----

    std::unique_ptr<CTeskDatabase> mTeskDatabase;
    std::unique_ptr<COutputResultsNdx> mModeIndex;
    std::unique_ptr<CDtmMap> mCoarseDtmMap;
    int32_t mTerrainMargin = 0;
    bool mTeskWriteInternalData = false;

protected:
    // The pre-check's own objects (see PreCheck).
    std::unique_ptr<COpModeQuarvel> mPreOpMode;
    std::unique_ptr<CFileNameProcessingQuarvel> mPreFileNames;
    std::unique_ptr<CProgressCounter> mPreProgress;
    platform::CFileLock mOutputLock;
    // msg4309c with the folder while it still has to go to the log; else empty.
    std::string mOutputLockWarning;
    // The project, path and parameter files as the run read them at its start: what its
    // results carry.
    std::unique_ptr<CInputTexts> mInputTexts;

    // Releases the pre-check's objects.
    void EndPreCheck();
    // The lock of the project's output folder (the details folder, where the results go)
    // for the run: 0 when the run goes on, 2 after the console line msg4309b when another
    // calculation holds it. Where the folder cannot be locked, the console line msg4309c
    // and the run goes on (the warning is logged once the log is open). A kernel started
    // by the multi-run driver works in its task folder under the driver's lock and takes
    // none.
    int32_t LockOutputFolder();
    // The pre-check's file-name object; 0 when it could be created, else the exit code
    // (2 for a parameter file that is missing or yields no value).
    int32_t CreatePreCheckNames(const std::string& project);
    // The details folder of the pre-check: the project's own files in it deleted with
    // DeleteOutput, else the warning box.
    void CheckDetailsFolder();
    // A counted file warning (log line, count, published log).
    static void FileWarning(const std::string& text);
    // Creates the combined-output object of the run kind and modes and runs the combination.
    void CombineModes();
    // Runs the combination; CAkuErr msgErrInProc + "CombineAll" when it reports failure.
    static void RunCombination(CTriformCombinedOutputs& combination);
    // The six warning counters between two title rules in the log.
    void WriteWarningSummary();
    // The steps of ReadInputs, in their order.
    void WarnOldBinaryResults();
    void ReadGroundTypes();
    // Weapons and sources with their ballistics, receivers, obstacles and, in METEO, the
    // weather situations, through the project reader.
    void ReadProjectGroups(CTriformCombinedInputs& reader);
    // The first group or field the run reads that the project lacks (FirstLack, in the
    // group's or the reading's words), else the first value the run cannot compute with
    // (FirstValueFault, msgBadErrReading with the file and the line); empty for a project the
    // table takes, and for one the reading refuses (the check of the run's file names has said
    // why).
    std::string ProjectRefusal() const override;
    // A group holding other than the elements the run needs (no source, no receiver point,
    // not one noise map), by the same table in the kernel's words; empty when none. Asked once
    // the inputs are read, where the run has always stopped for it (exit code 4).
    std::string ElementsRefusal() const;
    void ReadBuildings();
    // Removes the buildings that conflict with the outline of a shooting house the project
    // reader added (ERangeError msgErrInProc for an outline index outside the wall list).
    void RemoveBuildingsAtShootingHouses(const CTriformCombinedInputs& reader);
    void ReadGroundCover();
    void CheckModeInputs();
};
