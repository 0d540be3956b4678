// Progress of the kernel's long loops: a console progress line and the stage status file, the
// one channel through which another program (the multi-run driver) learns how far a run has
// come. Durations are measured on a steady clock in days; the date and time shown come from
// the local wall clock. Both come from one replaceable clock, so tests never sleep. The
// counter has no lock of its own: callers in job threads hold the global lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>

#include <vector>

#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"

class CFileNameProcessing;

// A small text file that a run rewrites whole again and again while another process reads it
// (a stage status the multi-run driver or the front end polls): each version is written under
// a temporary made anew beside it and put in place whole (platform::CKeptTemporary), so that
// a reader finds the old lines or the new ones, never a part. Every version goes into the
// folder the first one went into, held by its descriptor: a folder moved aside, or exchanged
// for a link to another folder, while the run goes on takes no version of this run anywhere,
// and every later write fails (kTemporaryLostError). A file named in another folder starts
// anew there.
class CRewrittenFile {
public:
    // `target`'s whole content := `lines`, each ended by CR LF (Windows-1252 text, written as
    // it stands). False when it could not be put in place: Error() tells why.
    bool Rewrite(const std::string& target, const std::vector<std::string>& lines);
    // The cause of the last failed Rewrite (0 after one that succeeded).
    int Error() const { return mError; }

private:
    // True when `target`'s folder is the one the first version went into; the first time, or
    // for a file in another folder, it is taken now. False with `error` why.
    bool FolderKept(const std::string& target, int& error);
    // True when the temporary made for `target` lies in the folder kept (or beside the file a
    // link at `target` names, elsewhere).
    bool MadeInFolderKept(const std::string& target, const platform::CKeptTemporary& temporary,
                          const platform::CFileDescriptor& file) const;

    platform::CFileDescriptor mFolder; // opened O_PATH
    std::string mFolderName;           // the folder part of the names written there
    int mError = 0;
};

// Where the counter reads the time. The default reads the system's clocks.
class CProgressClock {
public:
    virtual ~CProgressClock() = default;
    // Monotonic time: every duration of the counter is a difference of two of these.
    virtual std::chrono::steady_clock::time_point Now() const;
    // The local date and time of day now (fields as localtime_r gives them).
    virtual std::tm LocalNow() const;
};

// The clock of the system; lives for the whole program.
const CProgressClock& SystemProgressClock();

class CProgressCounter {
public:
    // Starts the run's clock. `fileNames` names the status file of the current stage; it is
    // not owned and must outlive the counter. `clock` is not owned either.
    explicit CProgressCounter(CFileNameProcessing& fileNames,
                              const CProgressClock& clock = SystemProgressClock());
    CProgressCounter(const CProgressCounter&) = delete;
    CProgressCounter& operator=(const CProgressCounter&) = delete;

    // Begins a counted stage of `total` counts: done and percent 0, time left unknown, the
    // stage clock and the report interval restarted.
    void StartCount(int64_t total);
    // Time left := unknown.
    void ResetTimeLeft();
    // One count done: percent (never above 100) and the estimated time left are updated.
    void Step();
    // Step, then the report rule: ShowProgress and WriteStatusRunning for the first nine
    // counts, the last ten, and otherwise at most once every 3 seconds.
    void StepAndReport();
    // n counts done, the report rule run once.
    void StepByAndReport(int64_t n);
    // Days since construction.
    double ElapsedTime() const;
    // True when at least `seconds` passed since the last elapsed interval (the interval then
    // starts again now); false otherwise, the interval unchanged.
    bool IntervalPassed(int32_t seconds);

    // The progress line, replacing the previous one on the console line.
    void ShowProgress() const;
    // 24 backspaces and 24 characters of remaining percent and time, to the console.
    void ShowRemainingInPlace() const;

    // The stage status line in the states started, running, finished and aborted. Each
    // returns false when the status file could not be written (nothing is reported: the
    // run goes on and the next report tries again).
    bool WriteStatusStarted();
    bool WriteStatusRunning();
    bool WriteStatusFinished();
    bool WriteStatusAborted();
    // WriteStatusFinished for a stage whose end the run reports as done: a status file that
    // could not be written fails it (EInOutError msgWriteErr + the status file and the cause),
    // since the driver and the front end judge the run by it. Nothing without a status file.
    void RequireStatusFinished();
    // A running-state line: state, start date, start time, percent, time left (two fields).
    bool WriteStatusLine(const std::string& stateText);
    // An end-state line: state, date and time now, percent, time used since construction.
    bool WriteStatusFinal(const std::string& stateText);

    int64_t Done() const { return mDone; }
    int64_t Total() const { return mTotal; }
    float Percent() const { return mPercent; }
    // The start as "dd.mm.yyyy hh:mm:ss", for the heads of output files.
    std::string StartDateTimeText() const;
    // Days; negative (-1) while unknown.
    double TimeLeft() const { return mTimeLeft; }

private:
    double DaysSince(std::chrono::steady_clock::time_point from) const;
    // The percent field: the rounded percent right-aligned in 3 characters and " %".
    std::string PercentField() const;
    // Writes the line as the status file's whole content, through a file beside it that is
    // renamed over it, so that a reader always finds one complete line.
    bool RewriteStatusFile(const std::string& line) const;

    const CProgressClock& mClock;
    CFileNameProcessing& mFileNames;
    // The status file's writer; it keeps the cause of the last line that could not be written.
    mutable CRewrittenFile mStatus;
    std::chrono::steady_clock::time_point mStartTime;
    std::tm mStartLocal{};
    std::chrono::steady_clock::time_point mStageStartTime;
    std::chrono::steady_clock::time_point mLastReportTime;
    float mPercent = 0.0f;
    // 64-bit: done x 100 must not wrap in stages beyond 21 million counts.
    int64_t mDone = 0;
    int64_t mTotal = 0;
    int64_t mLastLines = -10;
    double mTimeLeft = -1.0;
};
