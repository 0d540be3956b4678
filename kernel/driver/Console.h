// The kernel's generic console driver: one object runs one whole calculation from the command
// line to the exit code (0 success, 1 bad modes or failed initialisation, 2 input problem: a
// project, parameter or table the run refuses before it reads its inputs, 3 exception while
// the inputs are set up, 4 failed calculation, which includes what only reading the inputs
// finds). It owns every input object,
// the progress counter and the result collector; its virtual slots are the skeleton that the
// product driver fills. Everything here runs on the main thread, except the jobs of
// CalcSourceParallel, which the workers of gThreads's slots (they live for the run) build,
// run and free.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "kernel/driver/CalcJob.h"

class CDebugMark;
class CDhmMap;
class CJobStream;
class CDremoResults;
class CDtmMap;
class CFileNameProcessing;
class CFileValues;
class CFreqs;
class CGroundList;
class CGroundMap;
class CKoordCheck;
class CMemChecker;
class CMeteoListMulti;
class COperationMode;
class CProgressCounter;
class CReflForestRock;
class CReflectionsWalls;
class CReceivInputs;
class CSourceInputs;
class CSrcGroundList;
class CVersionInfoQuarvel;
class CdxfMap;
class CdxfMapWalls;

class CConsole {
public:
    CConsole();
    // Frees the inputs in the fixed order, then the debug mark, the progress counter and the
    // operation mode.
    virtual ~CConsole();
    CConsole(const CConsole&) = delete;
    CConsole& operator=(const CConsole&) = delete;

    // ---- Slots, in their fixed order ----

    // The whole run; the exit code 0 to 4. Every non-zero exit after the progress counter
    // exists leaves the aborted state in the current stage's status file, and the log is
    // closed for good on every way out.
    virtual int32_t Run(CVersionInfoQuarvel& versionInfo);
    // Operation mode from parameter 1 and 2, file names, output files deleted; false with
    // the console messages when the run cannot go on.
    virtual bool Init();
    // Empty when the check of a run's file names passed; else the line that refuses the run:
    // a project file that is there but cannot be read (a pipe, another user's link) is named
    // with its cause, a faulty project by `faulty` and what the check found.
    static std::string FileNamesRefusal(CFileNameProcessing& names, const std::string& faulty);
    // The console box of the selected modes.
    virtual void ShowOpModes();
    virtual void CreateDtmMap();
    // The ground-cover raster over both coordinate checks, tied to the terrain model.
    virtual void CreateGroundMap();
    // Empty source and receiver inputs.
    virtual void CreateInputs();
    virtual void FinishAll();
    virtual void PrepareMode();
    // The line-source job of one pair, by the source's structure kind (CreateLineSource).
    // ERangeError msgErrInProc + "CreateSourceJob" for a receiver outside the list or inputs
    // not created yet; the errors of CreateLineSource.
    virtual std::unique_ptr<CCalcJob> CreateSourceJob(int32_t source, int32_t receiver);
    // Every selected mode and the final combination; false after a failure (reported on the
    // console, in the log and in the error file, with the aborted status).
    virtual bool Calculate();
    virtual void FinishMode();
    // Nothing calls it.
    virtual void SpareHook();
    virtual void ReadInputs();
    // A new collector for the next block of results.
    virtual void CreateResults();
    // Writes and frees the collector; memory report when memory grew by more than 1000 bytes.
    virtual void FlushResults(CMemChecker& memChecker, const std::string& sourceName);
    virtual void AttachIndex();
    virtual void SourceSummary(int32_t meteoCount, int64_t levelCount);
    virtual bool SkipReceiver(int32_t receiver);
    // All receivers of one source on the driver's thread, in receiver order. False after a
    // failed job, with mErrorText the job's text.
    virtual bool CalcSourceSequential(int32_t source, CMemChecker& memChecker,
                                      int64_t& levelCount);
    // The same in batches of one job per thread slot; the results keep receiver order.
    virtual bool CalcSourceParallel(int32_t source, CMemChecker& memChecker,
                                    int64_t& levelCount);
    virtual void BeforeBasicMeteo();
    virtual void CalcBasicMeteo();
    virtual void CalcReflect();
    // The wall-reflection calculator of REFLECT over the run's inputs (owned by the caller).
    virtual std::unique_ptr<CReflectionsWalls> CreateWallReflections();
    virtual void CalcForest();
    // The forest and rock calculator of FOREST over the run's inputs (owned by the caller).
    virtual std::unique_ptr<CReflForestRock> CreateForestRockReflections();
    // The frame of CalcReflect and CalcForest: the calculations header, the outlines filtered
    // as the mode needs them, then the calculator that `create` makes on them run over every
    // pair into fresh results.
    template <class Filter, class Reflections>
    void RunReflections(Filter filterOutlines, std::unique_ptr<Reflections> (CConsole::*create)());
    // The four kernel parameters; EInOutError msgParamLacks naming the first missing key.
    virtual void ReadKernelParams();

    // ---- Not virtual ----

    // The text with which the calculation would stop at its inputs (ReadRunInputs, with the
    // run's global tables), in its own words; empty when it reads them. The input objects
    // must exist (CreateInputObjects) and the kernel parameters be read. The multi-run
    // driver asks it before it starts a task: each task's kernel would stop at the same place.
    std::string InputsRefusal();

    // Opens the working copy of the log and writes the program-info block, when the log is
    // not open yet.
    void OpenLogAndHeader(CFileNameProcessing& fileNames, COperationMode& opMode,
                          CProgressCounter& counter);
    // Drops the ground types no area uses; in METEO every meteo list gets the remaining
    // types for its ray-tracing tables.
    void PrepareGroundAndMeteo(CGroundList& groundList, CMeteoListMulti& meteoLists);

    // One entry of a thread batch: the pair of the slot, its receiver (-1: free) and, once a
    // worker has taken it, its job (or the exception that kept the job from being built).
    struct RBatchEntry {
        std::unique_ptr<CCalcJob> Job;
        int32_t Source = -1;
        int32_t Receiver = -1;
        std::exception_ptr Error;
    };
    using ABatch = std::vector<RBatchEntry>;

    // Fills the free batch entries with the pairs of the receivers from `firstReceiver` on
    // and logs their receiver lines; the next receiver to take. Runs while the workers
    // compute the pairs handed over before. The levels are counted as the jobs are built.
    int32_t FillThreadJobs(ABatch& batch, int32_t source, int32_t firstReceiver,
                           int64_t& levelCount);
    // Hands the batch's pairs to the workers of the thread slots, behind the pairs handed
    // over before: a worker takes the next pair in receiver order as soon as it is free,
    // builds its job (CreateSourceJob), runs it and frees it. Waits (asleep) only while
    // eight batches' worth of pairs still wait for a worker. False when a job has failed,
    // after every running job has ended (see FinishThreadJobs).
    bool RunThreadJobs(ABatch& batch, int64_t& levelCount);
    // Frees what is left in the batch's entries (nothing after RunThreadJobs took them).
    void FreeThreadJobs(ABatch& batch);
    // Waits until every pair handed over has been computed, adds the levels of the jobs to
    // `levelCount`, then puts the collector's results back into receiver order. After a
    // failure, waits only for the jobs that were running (the other pairs never start) and
    // returns false with mErrorText and mFailedReceiver those of the failed job of the
    // lowest receiver; a job that could not be built ends with its exception instead. True
    // at once when nothing was handed over.
    bool FinishThreadJobs(int64_t& levelCount);
    // Puts the collector's results in receiver order (the workers append them as they end).
    void PutResultsInReceiverOrder();

    // Number of sources and receivers of the run.
    int32_t SourceCount() const;
    int32_t ReceiverCount() const;
    // Weather situations of the current mode (one in BASIC), at least 1.
    int64_t SituationCount() const;

    // ---- Data, in the fixed order ----

    Astring mParams;
    std::unique_ptr<COperationMode> mOpMode;
    CVersionInfoQuarvel* mVersionInfo = nullptr; // not owned
    std::unique_ptr<CFileNameProcessing> mFileNames;
    bool mErrorPopUp = true;
    bool mLogOpen = false;
    // A log of this run was begun: one that cannot be begun afterwards (its folder moved
    // aside meanwhile) fails the run.
    bool mLogBegun = false;
    int32_t mLogSize = 0;
    int32_t mAccelWofz = 0;
    int32_t mAccelTrigonom = 0;
    int32_t mMaxThreads = 0;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CMeteoListMulti> mMeteoLists;
    std::unique_ptr<CSourceInputs> mSources;
    std::unique_ptr<CReceivInputs> mReceivers;
    std::unique_ptr<CGroundList> mGroundList;
    std::unique_ptr<CSrcGroundList> mSrcGroundList;
    std::unique_ptr<CGroundMap> mGroundMap;
    std::unique_ptr<CDtmMap> mDtmMap;
    std::unique_ptr<CKoordCheck> mKoordCheck;
    std::unique_ptr<CKoordCheck> mKoordCheck2;
    std::unique_ptr<CdxfMap> mBuildings;
    std::unique_ptr<CdxfMapWalls> mWalls;
    std::unique_ptr<CProgressCounter> mProgress;
    std::unique_ptr<CDremoResults> mResults;
    std::string mErrorText;

protected:
    // The file-name object's parameter file.
    CFileValues& Params() const;
    // Steps 1 to 13 of Run and the creation of the thread table; the exit code, or -1 when
    // the run goes on to the calculation.
    int32_t Prepare(CVersionInfoQuarvel& versionInfo);
    // The set-up's refusals before the inputs are read, in the run's words (exit code 2);
    // empty when the run goes on: a parameter key given twice (asked before the input objects
    // are made), primary areas without their definitions, then what the run's project lacks
    // or holds against the rule of its values (ProjectRefusal; both asked after). Prepare
    // stops at them, and so does the multi-run driver before it starts a task.
    std::string DoubledKeyRefusal() const;
    std::string AreasRefusal() const;
    // What the project lacks of what the run reads, or a value of it the run cannot compute
    // with, by the table every program asks, naming the file (and the line): a refusal of the
    // input, before anything of the project is read. Empty here and for a project the table
    // takes.
    virtual std::string ProjectRefusal() const;
    // A refusal of the set-up that the log, the console and the run's error file say.
    void ReportInputRefusal(const std::string& text);
    // Primary areas without their definitions (msg1023), the first of AreasRefusal.
    std::string PrimaryAreasRefusal() const;
    // Creates the input objects in their fixed order.
    void CreateInputObjects();
    // The run's global tables (trigonometry, error function), freed by the calculation's
    // guard.
    void MakeGlobalTables();
    // ReadInputs, then a run without sources or receivers refused (EInOutError msg1488 /
    // msg1489, logged as a file warning): what the calculation reads before its first mode.
    void ReadRunInputs();
    // The end of a failed run: error file, log line, aborted status, console message. An
    // error file that cannot be written is named with its cause after the message, on the
    // console and in the log.
    void ReportSetupFailure(const std::string& text);
    // The aborted state in the current stage's status file, when a counter exists.
    void WriteAbortedStatus();
    // Counts the debug mark, when it exists.
    static void CountDebugMark();
    // The mode box and the mode's procedure, then the end of the mode.
    void CalculateModes();
    void RunCurrentMode();
    void EndMode();
    // The message of a failed pair: source name, " -> ", receiver name, ": ", job text; the
    // job's text alone when it names the pair already.
    std::string PairFailureText(int32_t source, int32_t receiver,
                                const std::string& jobText) const;
    // The receiver line of LogSize 2 and 3.
    void LogReceiverLine(int32_t receiver) const;
    // The log line that opens the receivers of a source (LogSize above 1).
    void LogSourceHead(int32_t source) const;
    // Steps 14 to 17 of Run: thread table, calculation, the end message; the exit code.
    int32_t RunCalculation();
    // Closes the log for good (complete visible log, no working copy left).
    void CloseLogForGood();

    // The receiver that failed in the last schedule run, -1 when none.
    int32_t mFailedReceiver = -1;
    // The exit code of a failed Init: 1, or what the product's pre-check gave.
    int32_t mInitExitCode = 1;
    // The failure that ends the calculation is already in the log.
    bool mFailureLogged = false;
    // The processors that cap the thread slots; 0 takes those of the affinity set. Set only
    // by tests that need more slots than the machine has processors.
    int32_t mProcessors = 0;
    // The jobs handed to the workers since the last FinishThreadJobs; null when none.
    std::unique_ptr<CJobStream> mJobStream;
};
