// The run-file names of the shooting-noise programs: tables and folders from "PathsQuarvel.txt"
// beside the kernel, terrain and area files from the project's "Globale_Daten", result names
// per run kind, mode and period of the day, and one split list per calculation mode.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "foundation/FileNameProcessing.h"
#include "platform/DynamicLibrary.h"

class COpModeQuarvel;
class CSplitCtrl;

// The longest tail a kernel run appends to the project's name for a file it writes: the
// status file of the reflection stage with a run number, "Reflexion_999Status.txt" (the
// period grids "_LAFmax_Day_999Max.wlm", the diagnostic "TransmissionPaths.txt" and the
// binary parts with their split numbers are shorter). A project whose name leaves no room
// for it is refused before the run begins.
constexpr std::size_t cLongestKernelNameTail = sizeof("Reflexion_999Status.txt") - 1;
// The task number ("0001") that the multi-run driver puts after the project's name for each
// task's copy of the project, whose kernel derives its names from that copy's name.
constexpr std::size_t cTaskNumberLength = 4;
// The longest tail a multi-run driver's run appends to the project's name.
constexpr std::size_t cLongestDriverNameTail = cTaskNumberLength + cLongestKernelNameTail;
// The longest tail of all programs the front end starts on a project (the kernel, the
// multi-run driver): a project name that leaves one of them no room is refused by the front
// end before any of them could refuse it in the middle of a user's work.
constexpr std::size_t cLongestProjectNameTail = std::max(cLongestKernelNameTail, cLongestDriverNameTail);

class CFileNameProcessingQuarvel : public CFileNameProcessing {
public:
    // The base construction with the project file (".wlp") as the list file and the
    // folder of `baseFile` (the kernel's program path) holding "PathsQuarvel.txt".
    // `versionInfo` and `opMode` are not owned and may be null. Throws as the base does.
    CFileNameProcessingQuarvel(CVersionInfo* versionInfo, COpModeQuarvel* opMode,
                               const std::string& baseFile, const std::string& listFile);
    ~CFileNameProcessingQuarvel() override;

    // The four split lists, empty.
    void CreateFileSplit() override;
    // The base names, the per-mode binary names (each mode with its own number), the
    // current split list, the suffix from "ResMeteoMinMax" and the result names of the run
    // kind; names of the other run kind and the other modes keep their values.
    void ConvertRunModeToOutFileNames() override;
    // The plot file, the mode's binary result and index, the log and its working copy, and
    // the current mode's results of the run kind, with the base's safeguards. The binary
    // results and split files of the other modes stay (the kernel removes them after
    // combining).
    void DelOutFiles() override;
    // What the combination of the run writes, the files its logs name: with METEO among the
    // run's modes the three period results of the run kind (the point results ".wld", the
    // LAFmax grids) under METEO's number, otherwise the base's name, which every step of
    // such a run sets to the single result of the run kind.
    Astring RunResultFiles() const override;
    // The base's inputs, the path file, the map image, the weapons and the meteo profiles.
    Astring RunInputFiles() const override;
    // The warning about "TeskWriteInternalData" (rounded, not 0).
    void WarnForMoreParameters(TextFile& log) override;
    // mPathsFile := program folder + "PathsQuarvel.txt".
    void SetProjectDataPath() override;
    // Reads the path file, only when it is the running user's own or root's and no one else may
    // write it (ReadOwnLines; the lines read are kept, mPathsLines); false with mPathsFile +
    // ": existiert nicht" when it is missing, with the file, whose it is and what to do when it
    // is not trusted, with the file and the cause when it cannot be read. Throws EListError
    // when it holds no name-value line. The tables it names (ReadTablesOnlyWhenOwn) are from
    // then on read only when they are the user's own or root's and no one else may write them.
    bool UpdateFileNamesFromListPart1() override;
    // Reads "Globale_Daten" of the project; false with msg4075, msg4076 or msg4077.
    bool UpdateFileNamesFromListPart2() override;
    // No path lines on the console.
    void WritePathInfo() override;
    // The base's optional inputs, the terrain, then sources, receivers, weapons and the
    // five tables of the path file.
    bool AllFilesExist(std::string& errorText) override;

    // Make the named mode's split list the current one (mSplit).
    virtual void SetBasicSplit();
    virtual void SetMeteoSplit();
    virtual void SetForestSplit();
    virtual void SetReflectSplit();

    COpModeQuarvel* mOpModeQuarvel = nullptr;   // the base's mOpMode with its run kind

    std::string mPathsFile;
    // The path file's lines as they were read and judged (every line, comments too): what the
    // run names as its path file in its log and results, never the file read again by name.
    Astring mPathsLines;
    // Why the path file was not read because another user can have put it there; none when it
    // was read, missing or unreadable.
    platform::RUntrusted mPathsRefused;
    std::string mMapImageFile;
    std::string mWeaponsFile;
    std::string mMeteoProfilesFile;
    std::string mBasicDatFile;
    std::string mBasicNdxFile;
    std::string mMeteoDatFile;
    std::string mMeteoNdxFile;
    std::string mForestDatFile;
    std::string mForestNdxFile;
    std::string mReflectDatFile;
    std::string mReflectNdxFile;
    // The current mode's split list, one of the four below; null before CreateFileSplit.
    CSplitCtrl* mSplit = nullptr;
    std::unique_ptr<CSplitCtrl> mBasicSplit;
    std::unique_ptr<CSplitCtrl> mMeteoSplit;
    std::unique_ptr<CSplitCtrl> mForestSplit;
    std::unique_ptr<CSplitCtrl> mReflectSplit;
    std::string mWlrFile;
    std::string mWlrDayFile;
    std::string mWlrEveFile;
    std::string mWlrNigFile;
    std::string mDayResultFile;
    std::string mEveResultFile;
    std::string mNigResultFile;
    std::string mWltFile;
    std::string mWltDayFile;
    std::string mWltEveFile;
    std::string mWltNigFile;
    std::string mLaeFile;
    std::string mLaeDayFile;
    std::string mLaeEveFile;
    std::string mLaeNigFile;
    std::string mRasterTxtFile;
    std::string mRasterTxtDayFile;
    std::string mRasterTxtEveFile;
    std::string mRasterTxtNigFile;
    // "Min", "Max" or empty, put before the extension of METEO's period results.
    std::string mMinMax;

protected:
    // For subclasses that replace some of the construction's slots: the names of base and
    // list file only; the subclass's constructor calls Start.
    CFileNameProcessingQuarvel(DeferStart, CVersionInfo* versionInfo, COpModeQuarvel* opMode,
                               const std::string& baseFile, const std::string& listFile);

private:
    // Registers the tables of the path file and the weather profiles' folder with
    // platform::ReadOnlyWhenOwn; false with the table and the cause in mErrorText when one
    // cannot be (a name too long for the system).
    bool ReadTablesOnlyWhenOwn();
    // The result of METEO's period 0 (day), 1 (evening) or 2 (night) of the run kind for
    // the file number `n`.
    std::string PeriodResultFile(int32_t period, const std::string& n) const;
    void SetPointResultNames(bool meteo);
    void SetRasterResultNames(bool meteo);
    void SetMinMax();
    void DelPeriodFiles(const std::string& day, const std::string& eve,
                        const std::string& nig) const;
};
