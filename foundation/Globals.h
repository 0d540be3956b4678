// The run log that the whole library writes, its six warning counters and the copy step that
// keeps the visible log up to date while the run still writes to its working file. Writers
// that can run in calculation threads go through LogWarning, which holds the global lock
// across write, count and copy; the counters themselves are atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "foundation/TextFile.h"

// The run log, opened by the program that owns the run on gFileNameLogTmp. Written only
// under the global lock once calculation threads run.
extern TextFile gLogFile;
// The working file gLogFile is opened on (the log name with ".tmp" in place of its
// extension); empty when the program keeps no log. Set while single-threaded.
extern std::string gFileNameLogTmp;
// The visible log: the copy the copy step brings up to date and that remains after the run.
extern std::string gFileNameLog;

// Gives the log's names room for the longest path before a program takes its memory's start
// snapshot. They are set during the run and kept to its end (the leak report goes beside the
// log), so without the room a long project path counted as memory the run did not free.
void ReserveRunFileNames();

// Opens gLogFile on a new working file beside gFileNameLog, made exclusively under a name no one
// can foresee (a file another user put under a name the log used before is never written into),
// and points gFileNameLogTmp at it; the file and its folder are kept until gCloseLogFileForGood
// puts it in place there. False (gLogFile closed) when there is no log (an empty
// gFileNameLogTmp or gFileNameLog; `error` 0) or it cannot be made or opened (`error` why).
bool OpenRunLog(int& error);

// Warnings about buildings and obstacles.
extern std::atomic<int32_t> gWarnCountBuild;
// Warnings about walls, shutters and shooting houses.
extern std::atomic<int32_t> gWarnCountWalls;
// Warnings about input and output files.
extern std::atomic<int32_t> gWarnCountFiles;
// Warnings of the weather ray tracing.
extern std::atomic<int32_t> gWarnCountRT;
// Warnings of the ballistic enrichment of shooting sources.
extern std::atomic<int32_t> gWarnCountBallist;
// All other warnings.
extern std::atomic<int32_t> gWarnCountRemaining;

// The sum of the six counters (64-bit: six counters near the 32-bit limit do not wrap).
int64_t WarnCountSum();

// The sum of the counters at the last copy step; 0 at program start, never reset.
int64_t LastCopyWarnSum();

// Sets the six counters to 0; the sum of the last copy is kept.
void gClearWarnCounts();

// The copy step, after every counted warning and wherever the visible log must be
// complete. Up to a sum of 1000 every call copies; above it only when the sum has grown by
// 1000 since the last copy (the remembered sum is updated also when there is no working
// file). With a working file on disk: closes gLogFile, copies the working file over
// gFileNameLog (up to 102 attempts, then silently given up; the copy is written beside the
// visible log and renamed over it, so a reader never sees half a copy) and reopens gLogFile
// for appending (a failure leaves it closed). Throws EInOutError when gLogFile cannot be
// closed: when buffered text cannot be written out, or when it is not open while the
// working file exists. Takes no lock: callers in calculation threads hold the global lock.
void gCloseLogFile_Copy_ReOpen();

// Ends the log for good: closes gLogFile and puts the complete working file in place as
// gFileNameLog whatever the number of warnings (the copy step alone may skip the tail
// beyond 1000 warnings): flushed to the disk, renamed over the log (no room needed, also
// on a full disk), its folder flushed. When that rename fails the working file is copied
// over the log and then deleted; when the copy fails 102 times too the working file is
// kept, so that no line is lost, and the result is false; true otherwise, also when the
// program keeps no working file. Throws EInOutError when buffered text cannot be written
// out, and when the working file OpenRunLog made is no longer in the folder it was made in, or
// that folder no longer where the log's name leads (moved aside), naming the log and that
// cause. Takes no lock.
bool gCloseLogFileForGood();

// Writes one warning: under the global lock, the line to gLogFile, one more in `counter`
// (one of the six above) and the copy step. Throws EInOutError when gLogFile is not open or
// the write fails; the warning is then not counted. Safe from any thread; a caller that
// already holds the global lock gets the lock's re-entry report, so call it outside.
void LogWarning(std::atomic<int32_t>& counter, const std::string& text);
