// How a process test holds a program at a moment of its run: the test names a point in the
// program's environment, the program stops itself (SIGSTOP) when it passes that point, and
// the test, its parent, sees the stop (waitpid with WUNTRACED) and lets it go on (SIGCONT).
// A test that also names a release pipe lets it go on only by a byte there and SIGCONT: a
// continue signal alone stops the program again. No program stops unless a test asks; a
// point is passed in one thread at a time.
#pragma once

namespace platform {

// The environment variable that names the point a program stops at; unset in every real run.
inline constexpr const char* kStopAtVariable = "QUARVEL_TEST_STOP_AT";
// The environment variable that names the test's release pipe (a name that opens it, such as
// "/proc/<test's id>/fd/<its read end>"); unset: SIGCONT alone releases.
inline constexpr const char* kStopReleaseVariable = "QUARVEL_TEST_STOP_RELEASE";

// The points the programs offer.
// The kernel holds its output folder, has done its start-of-run clearing and begun its log.
inline constexpr const char* kStopKernelStarted = "kernel-started";
// The kernel has written a mode's binary results.
inline constexpr const char* kStopKernelModeWritten = "kernel-mode-written";
// The kernel has written the results of a step under temporary names, none of them in place.
inline constexpr const char* kStopKernelResultsStaged = "kernel-results-staged";
// The kernel has put the first result of a step in place, the others not yet.
inline constexpr const char* kStopKernelFirstResultInPlace = "kernel-first-result-in-place";
// The kernel has written a mode's index under its temporary name, not yet put in place.
inline constexpr const char* kStopKernelIndexWritten = "kernel-index-written";
// The kernel has written the ground cover's binary twin under its temporary name, not yet put
// in place.
inline constexpr const char* kStopKernelGroundTwinWritten = "kernel-ground-twin-written";
// A failed run has written its error file under its temporary name, not yet put in place.
inline constexpr const char* kStopErrFileWritten = "err-file-written";
// The multi-run driver holds its task tree and has made its folders, none of them filled yet.
inline constexpr const char* kStopDriverTreeMade = "driver-tree-made";
// The multi-run driver has put its launch scripts in place and not yet started them.
inline constexpr const char* kStopDriverScriptsWritten = "driver-scripts-written";
// The multi-run driver holds its task tree and output folder and has started its kernels.
inline constexpr const char* kStopDriverTasksStarted = "driver-tasks-started";
// The multi-run driver, in its first look at the tasks, has looked at the first task's job and
// not yet read its kernel's status files.
inline constexpr const char* kStopDriverTaskHalfLooked = "driver-task-half-looked";
// A set of files that belong together has its records in place, none of its members yet.
inline constexpr const char* kStopSetBeforeRenames = "set-before-renames";
// A set of files that belong together has its first member in place, the others not yet.
inline constexpr const char* kStopSetBetweenRenames = "set-between-renames";
// A set of files that belong together has every member in place, its records not yet removed.
inline constexpr const char* kStopSetRecordsLeft = "set-records-left";

// A file's commit has begun: its temporary is written whole and closed, nothing of it done yet.
inline constexpr const char* kStopCommitStarted = "commit-started";
// A file's commit has flushed its temporary to the disk and not yet checked that the temporary's
// name still leads to the file flushed.
inline constexpr const char* kStopCommitFlushed = "commit-flushed";
// A file's commit has checked its temporary and given it its final mode, and not yet renamed it.
inline constexpr const char* kStopCommitBeforeRename = "commit-before-rename";
// The GIS export has written its new set into its staging folder, none of it moved out yet.
inline constexpr const char* kStopGisExportStaged = "gis-export-staged";

// Stops the calling process when kStopAtVariable names `point`, the first time it passes
// there; returns at once otherwise, and after the stop once the process is continued (and,
// with a release pipe, released).
void StopAtPointForTests(const char* point);

} // namespace platform
