// The GIS import and export of a whole shooting-range project: a GIS folder ("Master.dbf",
// one dBASE table and shapefile per group, terrain, pictures) becomes a front-end project
// folder and back. Progress goes to the information window and questions to the boxes of
// foundation/UiServices. Paths are Windows-1252 with "/"; folders end with "/". Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CProjectText;

namespace platform {
class CFileSet;
}

// The ten paths of the kernel's path file that an import uses, in this order.
enum EKernelPath : int32_t {
    kpParameter,
    kpOutBasic,
    kpOutMeteo,
    kpOutReflect,
    kpOutForest,
    kpOutDetails,
    kpPlot,
    kpStatus,
    kpLog,
    kpErr,
    kpCount
};

// A file of an export that was not written: its name in the export folder, the error of the
// call that failed and, for a copy whose source could not be read, that source (the failure
// is then named as a read of it).
struct RExportUnwritten {
    std::string file;
    int error = 0;
    std::string unreadSource = {};
};

class CImportExport {
public:
    CImportExport();
    ~CImportExport();
    CImportExport(const CImportExport&) = delete;
    CImportExport& operator=(const CImportExport&) = delete;

    // ExportProject's code of a complete export with warnings in the information window:
    // texts cut to their columns, receivers without results.
    static constexpr int32_t kExportCompletedWithWarnings = 60;
    // ImportGISprojectData's code of a project path that the programs cannot hold (a name
    // without room for the names derived from it, a line break, a character outside
    // Windows-1252): refused before anything is asked or written; the message names the cause
    // and the path.
    static constexpr int32_t kProjectPathRefused = 7;
    // ImportGISprojectData's codes of a set that is not in the Swiss frames: a ".prj" beside
    // a group's files that names neither LV03 nor LV95 (degrees, another projection; the
    // message names it), and a point in neither frame's extent (the message names its table,
    // element and coordinates). Refused before anything is written.
    static constexpr int32_t kForeignProjection = 21;
    static constexpr int32_t kOutsideSwissFrames = 22;
    // ExportProject's code of a result table, grid or level correction of the rating program
    // that belongs to a set a killed run replaced only in part (the message names the set's
    // record and the file): refused before anything is written, as the rating program
    // refuses such a result.
    static constexpr int32_t kIncompleteResults = 150;

    // The items of an import, set by the import dialog before ImportGISprojectData (all off
    // at construction): project file and operating-data files, terrain models, map
    // pictures, areas, buildings. They count with and without mDoAsk, which only adds the
    // questions before overwriting and deleting.
    bool mDoProject = false;
    bool mDoTopo = false;
    bool mDoTopo2 = false;
    bool mDoTopo3 = false;
    bool mDoImag = false;
    bool mDoImag2 = false;
    bool mDoImag3 = false;
    bool mDoArea = false;
    bool mDoBldg = false;
    bool mDoAsk = false;

    // Stores the kernel program and its folder; true when it exists (a name with ".exe" means
    // the program without it, found ignoring case). Otherwise the program becomes
    // "quarvel_Kernel" in that folder when the folder exists, else the folder is empty and
    // the program the bare name; false.
    bool SetPrgPathName(const std::string& path);
    // Store the import or export folder (with a final "/"); true.
    bool SetImpPath(const std::string& folder);
    bool SetExpPath(const std::string& folder);
    // Project name, file, folder, exchange folder ("ImpExp/"), GIS contents file and the two
    // operating-data files from the project file's path; creates the project and exchange
    // folders when missing. An empty name becomes msg8337.
    void SetProjectPathName(const std::string& path);
    // The ten paths from the kernel folder's "PathsQuarvel.txt", each the project folder
    // joined with the key's value, made absolute (a missing key gives the project folder).
    // False, all ten empty, when the kernel folder has no such file, or one the kernel does not
    // read (foundation ReadOwnLines; the refusal that names it, whose it is and what to do is
    // then kept for the window's line).
    bool ReadKernelPaths();

    // Declares the three structures on the project mapper, reads the import folder's
    // "Master.dbf" and returns its paths, and the front end's kernel (kernel folder and
    // program of "Paths.txt"/"Version.txt"). 0; 5 without master (msg8339); 6 when it cannot
    // be read (msg8338).
    int32_t ImportGISprojectMaster(const std::string& importFolder, std::string& topo,
                                   std::string& topo2, std::string& topo3, std::string& image,
                                   std::string& image2, std::string& image3,
                                   std::string& areasTable, std::string& buildingsTable,
                                   std::string& projectFile, std::string& kernel,
                                   std::string& frontEndKernel, std::string& message);
    // Writes the ten texts into the master's row; message empty; 0.
    int32_t ChangeGISprojectMaster(const std::string& topo, const std::string& topo2,
                                   const std::string& topo3, const std::string& image,
                                   const std::string& image2, const std::string& image3,
                                   const std::string& areasTable,
                                   const std::string& buildingsTable,
                                   const std::string& projectFile, const std::string& kernel,
                                   std::string& message);
    // Imports the GIS project of the master into the project it names. 0, or the abort code
    // with its message (also written as the information window's last line); a project path
    // the programs cannot hold is refused first (kProjectPathRefused); every refusal of the set
    // comes before the question about earlier results. An abort leaves no folder it made
    // behind (the project folder, its exchange, table, terrain and picture folders, the
    // parameter file's folder) while the folder is empty again; a folder it did not make
    // stays. A file or folder that could not be written is named with the cause in the
    // window, and an abort for it ends its message with that line. A receiver whose
    // building is none of the GIS project's buildings gets a line (msg8504a), no abort; a
    // receiver's "no building" text of the rating results (msg4241, any language) is no
    // building. A file that could not be written (msgWriteErr) does not abort, but the import
    // closes with msg8511a instead of msg8511. Earlier results are deleted, when asked for, by
    // name: the files the programs write for this project in the kernel's output folders.
    int32_t ImportGISprojectData(std::string& message);

    // Reads the project file and the GIS contents saved by its import; returns the project's
    // file fields. Makes no folder. 0, or 100 (msg8349) when the project cannot be read.
    int32_t ExportProjectPrepare(const std::string& projectFile, const std::string& kernel,
                                 std::string& areasTable, std::string& buildingsTable,
                                 std::string& topo, std::string& topo2, std::string& topo3,
                                 std::string& image, std::string& image2, std::string& image3,
                                 std::string& message);
    // Writes the prepared project and the rating-level results (names relative to the project
    // folder) into the export folder; each receiver gets the result rows of its name. 0; 40 or
    // 50 when a result table could not be read (export completed); 60 when texts did not fit
    // their columns and were cut, or a result table lacks receivers of the project (export
    // completed; each cut text, each pair of names the cut made equal, each receiver exported
    // without levels (msg8527d) and each result row without receiver (msg8527e) is named in the
    // information window, which closes with the warnings msg8527f and msg8527a, also the
    // message; with 40 or 50 the same lines, and that code); 110, 120, 130 with their
    // messages; 140 when a file of the GIS set could not be written: each is named
    // (msgWriteErr) and the message is msg8354 followed by their names; kIncompleteResults.
    // Makes the project's exchange folder when it is missing; a refusal takes away the folders
    // the export made while they are empty again.
    int32_t ExportProject(const std::string& levelCorrections, const std::string& resultsA7,
                          const std::string& resultsA9, const std::string& rasterA7,
                          const std::string& rasterA9, const std::string& exportFolder,
                          std::string& message);

    // Does nothing: the exchange keeps no log of its own, its lines go to the information
    // window as they are written.
    void GetLog() const;

    const std::string& PrgPathName() const { return mPrgPathName; }
    // The kernel folder (the import dialog forms the default parameter file's path from it).
    const std::string& PrgDir() const { return mPrgDir; }
    const std::string& ProjectName() const { return mProjectName; }
    const std::string& ProjectPathName() const { return mProjectPathName; }
    const std::string& ProjectDir() const { return mProjectDir; }
    const std::string& ImpDir() const { return mImpDir; }
    const std::string& ExpDir() const { return mExpDir; }
    const std::string& ImpExpDir() const { return mImpExpDir; }
    const std::string& GisSaveFile() const { return mGisSaveFile; }
    const std::string& KernelPath(EKernelPath which) const { return mKernelPaths[which]; }
    const std::string& OpA7File() const { return mOpA7File; }
    const std::string& OpA9File() const { return mOpA9File; }

private:
    class C;
    class Run;

    // The names SetProjectPathName sets, without making a folder.
    void NameProject(const std::string& path);
    // The code (90 areas, 100 buildings) of a table the master places outside the project
    // folder, named in the window; 0 when both lie inside or are not imported.
    int32_t TableOutsideProject() const;
    // What the calculation would refuse in the project the import is about to write (written
    // beside it and read as every program reads it, then removed): its words, named at the
    // GIS table, record and field where the line came from; empty when it takes the project.
    std::string ImportedProjectRefusal() const;
    // What the kernel refuses in the project as the set of `run` will leave it (the project,
    // terrain, tables and parameter file as written or as they stand), in its words, named at
    // the GIS table, record and field where they name the project's line (NamedAtSource);
    // empty when it takes it, when the import writes no project, or without a kernel.
    std::string ImportedKernelRefusal(const Run& run) const;
    // A point of the set flagged with a height above the sea that lies off the terrain (a
    // receiver the kernel leaves out, whose height would become one above the ground), named
    // at its table, record and field; asked once the kernel took the set, whose words for
    // what it refuses off the map (a source, a target) come first. Empty when there is none.
    std::string AbsoluteHeightOffTheTerrain() const;
    // With questions: what the kernel refuses in the project as the set leaves it when every
    // item its switch allows replaces what stands there (the copies read where they come
    // from); checked before any question, its steps without lines in the window.
    std::string KernelRefusalBeforeQuestions(const std::string* values, const std::string* sources);
    // `refusal` named at the GIS table, record and field of the line of the project (read as
    // `text`) that it names after the project's `file`; else as it stands.
    std::string NamedAtSource(const CProjectText& text, const std::string& refusal, const std::string& file) const;
    // `refusal` named at the building table's record and column of the building whose cell the
    // kernel's words say it could not read (its surface type, its flag of absolute heights);
    // else as it stands.
    std::string NamedAtBuilding(const std::string& refusal) const;
    // Steps of the import: the area and building tables (0, 90 or 100), the operating-data
    // files (0, 110 or 120), the copies of terrain models and pictures, the parameter file
    // and the deletion of earlier results.
    int32_t WriteTables(Run& run);
    int32_t WriteOperationFiles(Run& run);
    void CopyTerrainAndPictures(Run& run, const std::string* values, const std::string* sources);
    // The parameter file (false without the kernel's path file, which names it and the output
    // folders), then, after the set is in place, the deletion of earlier results.
    bool CopyParameter(Run& run);
    void DeleteEarlierResults(Run& run, bool deleteResults);
    // Export step: the terrain models and pictures the project names, into the set of the
    // export (under their temporaries) and the master; a copy that failed goes to
    // `unwritten` with the error of the call that failed.
    void ExportFiles(platform::CFileSet& set, std::vector<RExportUnwritten>& unwritten);

    std::string mPrgPathName;
    std::string mPrgDir;
    std::string mProjectName;
    std::string mProjectPathName;
    std::string mProjectDir;
    std::string mImpDir;
    std::string mExpDir;
    std::string mImpExpDir;
    std::string mGisSaveFile;
    std::array<std::string, kpCount> mKernelPaths;
    std::string mKernelPathsRefusal;
    bool mKernelPathsRead = false;
    std::string mOpA7File;
    std::string mOpA9File;
    // ExportProjectPrepare read the project (ExportProject exports nothing else), or the
    // message with which it refused it.
    bool mPrepared = false;
    std::string mPrepareRefusal;
    // The project mapper, the result mapper, the area-and-building mapper, the terrain
    // model and the coordinate checker.
    std::unique_ptr<C> mC;
};
