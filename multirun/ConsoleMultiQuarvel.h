// One run of the multi-run driver: prepares the task tree "TempTasks/" in the project folder,
// splits the project's sources into task sub-projects, starts one kernel per task through
// the generated shell script "MultiRun.bat", polls the kernels' stage status files and
// merges the tasks' noise-map grids. Single-threaded; the kernels are separate processes
// that share only files with the driver. Names are Windows-1252 text with "/" separators.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/aku1.h"
#include "kernel/common/ProgressCounter.h"
#include "multirun/WlpGeneric.h"
#include "platform/DriverWatch.h"
#include "platform/DynamicLibrary.h"
#include "platform/FileLock.h"
#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/TempFiles.h"

class Alangu;
class CFileNameProcessingQuarvel;
class CInputTexts;
class COpModeQuarvel;
class CPathsQuarvel;
class CProgressCounter;
class CVersionInfoMultiQuarvel;

class CConsoleMultiQuarvel {
public:
    CConsoleMultiQuarvel();
    virtual ~CConsoleMultiQuarvel();
    CConsoleMultiQuarvel(const CConsoleMultiQuarvel&) = delete;
    CConsoleMultiQuarvel& operator=(const CConsoleMultiQuarvel&) = delete;

    // The whole run; the exit code (0 success, 1 set-up, 2 project or parameters, 3 an
    // error raised while preparing or splitting, 4 launch, polling or merge). The error
    // text stays in mErrorText.
    virtual int32_t Run(CVersionInfoMultiQuarvel& version, bool readOnly);

    // ---- Task preparation ----

    // Builds the task tree (the read-only build only finds the names of an earlier one).
    // False after a console message; mExitCode then holds 1, or 2 for a missing or faulty
    // project or a missing parameter file (found before the tree is touched).
    bool PrepareTasks(bool readOnly);
    // The project and its parameters, checked before anything of the task tree is touched:
    // false after a console message or with the refusal in mErrorText, and mExitCode set (2
    // for a missing or faulty project or parameter file; the kernel's code for what a kernel
    // would refuse, which the read-only build does not ask). The kernel folder, the project
    // file and its folder, the version and the run kinds must be set.
    bool CheckProject(bool readOnly);
    // Splits the project's sources into sub-projects and writes them into the task folders
    // (the read-only build takes the sub-projects that the tree holds); keeps the run's
    // input texts as they are read now (mInputTexts). Throws with the message of any failure
    // (the run's closing lines show it).
    void SplitSources(bool readOnly);
    // What a copy that failed names: the user's file that cannot be read (a missing one, one
    // the user may not read, a pipe) or the copy that cannot be written (a full disk), and
    // the system's error number.
    struct RCopyFailure {
        std::string File;
        int Cause = 0;
        bool Reading = false;
        // A program or library that another user can have put there (platform::JudgeTrust),
        // or an input found beside the project that is not the user's own (Beside).
        platform::RUntrusted Refused;
        bool Beside = false;
    };
    // How a copy judges the user's file it opened before it copies it.
    enum class ECopyJudge {
        AsRead,  // as every file read: what is no file, or another user's link, is refused
        Program, // only when no other user can have put it there (platform::JudgeTrust): a
                 // program or library the task runs
        OwnInput // only when it is the user's own or root's and no one else may write it
                 // (platform::JudgeOwnFile): an input found by a name beside the project
    };
    // Copies folder + name to target folder + name, overwriting, keeping the mode bits but
    // the write access of others. The copy is written under a temporary of its own and put in
    // place whole: a copy that fails (a full disk) leaves no part of the file. False when the
    // file does not exist or the copy fails; then `failure` (when given) tells which file and
    // why (ENOENT for a source that does not exist).
    // `kept`, when given, receives the copy as written, open for reading.
    static bool CopyNamedFile(const std::string& folder, const std::string& name, const std::string& targetFolder,
                              RCopyFailure* failure = nullptr, platform::CFileDescriptor* kept = nullptr);
    // True when no file is named (no name part) or nothing has its name; otherwise copies it
    // into the target folder under its own name and tells whether that worked (the failure as
    // CopyNamedFile's).
    static bool CopyFileToFolder(const std::string& file, const std::string& targetFolder,
                                 RCopyFailure* failure = nullptr);
    // The group key of each source from its name and weapon: consecutive sources with the
    // same name (exact) and weapon (trimmed, a to z folded) are one weapon source, which the
    // kernel makes one layer of.
    static std::vector<int32_t> SourceGroups(const std::vector<std::pair<std::string, std::string>>& sources);
    // The (first, count) ranges of the sources per task: the first n mod T tasks get one
    // source more than the others; a boundary inside a group moves to the group's end, and
    // a range left empty by that is dropped.
    static std::vector<std::pair<int32_t, int32_t>> SplitRanges(const std::vector<int32_t>& groups, int32_t tasks);

    // ---- Launch and polling ----

    bool LaunchTasks(bool readOnly);
    // Ends whatever of the run's jobs and kernels still runs (SIGTERM to their group), once
    // the group is released only while a job of the run still belongs to it: once all are
    // gone, the group's id may be another's.
    void EndJobs();
    // The driver's status file := the one line (CRewrittenFile: written beside it and put in
    // place whole, in the folder its first line went into). False when the line could not be
    // put in place (mStatusWriter.Error() tells why).
    bool WriteStatusLine(const std::string& text) const;
    // The driver's error file := as the kernel writes its own (CDebugMark::WriteErrFile: the
    // count of the debug mark, then the text), written beside and renamed.
    void WriteErrorLine(const std::string& text) const;
    // 5 no file, 4 not readable (`cause`, when given, then holds the error number), else by
    // the first line's first 8 characters: 3 started, 2 running, 1 aborted, 0 finished; an
    // empty or unknown line (a file caught while it is rewritten) counts as running, never
    // as finished.
    static int32_t ReadStageStatus(const std::string& file, int* cause = nullptr);
    // The same for the file `leaf` (system bytes) of the folder open as `folderFd`, read only
    // when it is a regular file no other user can have put or changed there (what another
    // user put there counts as not readable, 4): in a folder this run made (`folderMade`), or
    // a file of this user's that no one else may write; what others may write is judged only
    // where the file system keeps the access it was given (`modesKept`).
    static int32_t ReadStageStatusAt(int folderFd, const std::string& leaf, int* cause = nullptr,
                                     bool folderMade = false, bool modesKept = true);
    // The five stage codes of the task as one number (Basis x 10000 + ... + Final). Done when
    // the Final stage finished; aborted when a stage says aborted, or when the kernel ended
    // ("Kernel.exit" written) or its job is gone without the Final stage finished.
    int32_t GetTaskStatus(int32_t task, bool& done, bool& aborted) const;
    // True when every task in use is done or aborted; then writes the end state lines. Also
    // true, with mErrorText naming the folder and the cause, when a folder of the task tree
    // that holds the tasks' status can no longer be read (a project folder that went away):
    // no kernel's state could be learnt from then on.
    bool PollTasks();
    // The folder of the task tree that can no longer be read, with the cause; empty while
    // every folder the polling reads (the tree, its "Log/", the task folders) is there.
    std::string LostTaskFolder() const;
    // The table word of stage 1 (Basis) to 5 (Final) of the task's last status code.
    std::string StageStatusWord(int32_t task, int32_t stage) const;
    void PrintTaskTable() const;
    // "%3d Tage %2d Stunden" and the shorter forms; parts from whole milliseconds.
    static std::string FormatElapsedTime(double days);

    // ---- Merging ----

    // The merged grids of a run are one set (all kinds, all periods): written under their
    // temporaries and put in place together once every kind was merged, so that a merge that
    // fails leaves the earlier grids as they were, never new day grids beside old evening ones.
    bool MergeResults();
    // Merges one kind into `grids` (under the target's temporary); msg4331 or msg4320 in the
    // error text and false when a task's grid or the write fails.
    bool MergeResultKind(const std::string& suffix, const std::string& levelKind, const std::string& target,
                         const std::string& elapsedText, const std::string& timeGroup, platform::CFileSet& grids);
    // Reads one task's grid: the first part into `model`, a further one appended to its
    // current element. Only a grid whose task finished and whose layers hold as many values
    // as they announce is taken; otherwise msg4331 + file in the error text, false. When the
    // task itself did not finish, a second line of the error text names it and quotes its
    // kernel's error line (TaskFailureLine).
    bool ReadResultPart(int32_t task, const std::string& file, bool further, CWlpGeneric& model);
    // The task's sub-project name, ": " and the error line of its kernel's console file;
    // without such a line, the console file's path in its place.
    std::string TaskFailureLine(int32_t task) const;
    // The line of a kernel's console output (its lines, UTF-8 as the kernel writes them) that
    // tells why the kernel stopped: the last line with text once progress overwrites
    // (backspaces) are resolved, leaving out the closing lines every run prints (memory freed,
    // the prompts to press Enter). Windows-1252, trimmed; empty when there is none.
    static std::string KernelErrorLine(const Astring& consoleLines);
    void SetMergedHeader(CWlpGeneric& model, const std::string& levelKind, const std::string& target,
                         const std::string& elapsedText, const std::string& timeGroup) const;

    // ---- Names of the tree ----

    std::string TempTasksFolder() const { return mProjectFolder + "TempTasks/"; }
    // The lock file of the task tree: a run holds its lock (the full build exclusively, the
    // read-only build shared) from before it touches the tree until its kernels have ended.
    std::string TaskTreeLockFile() const { return TempTasksFolder() + "MultiQuarvel.lock"; }
    std::string TaskFolder(int32_t task) const;
    // The stage status file of task (0-based) and stage 1 (Basis) .. 5 (Final).
    std::string StageStatusFile(int32_t task, int32_t stage) const;
    // Its name in "Log/" (system bytes).
    std::string StageStatusLeaf(int32_t task, int32_t stage) const;

    // ---- State of the run ----

    // The run's inputs as it read them at its start (the project, the kernel folder's path
    // file, the parameter file): the merged grids carry these, not the files as they stand at
    // the merge (a project saved anew while the tasks run).
    std::unique_ptr<CInputTexts> mInputTexts;
    // The process group of the launch scripts, their jobs and the kernels, which ends with
    // this driver however it ends, and each task's job as the script recorded it; its id 0
    // before the launch.
    platform::CBoundGroup mJobs;
    int32_t mJobGroup = 0;
    std::vector<int32_t> mJobIds;
    // The launch script has been started: from then on the task tree holds kernels' work.
    bool mTasksLaunched = false;

    CVersionInfoMultiQuarvel* mVersion = nullptr; // not owned
    Astring mParams;
    std::string mProjectFile;   // parameter 1, trimmed
    std::string mProjectPath;   // the project file, joined to the kernel folder
    std::string mProjectFolder; // with final "/"
    std::string mKernelFolder;  // with final "/"
    std::string mKernelName;    // the kernel program's file name in the kernel folder
    std::unique_ptr<COpModeQuarvel> mOpMode;
    std::unique_ptr<CFileNameProcessingQuarvel> mFileNames;
    std::unique_ptr<CProgressCounter> mProgress;
    std::unique_ptr<CPathsQuarvel> mPaths;
    std::string mStartTime;
    int32_t mTasksAllowed = 0;
    Astring mTaskNames;
    Astring mCreatedTaskFolders;
    // Per task (by number), what this run made for it and holds until its end: the task's
    // "Bin/" folder (O_PATH, this user's own) and the kernel copy in it (open for reading, the
    // file the copy wrote). The launch starts each kernel from these, not by their names:
    // another user who may write the task tree can rename a task folder or its program, never
    // what the driver holds.
    std::vector<platform::CFileDescriptor> mTaskKernels;
    // A folder of the task tree as this run holds it (open for reading, close-on-exec): made
    // by this run, or found, as the running user's alone (no other user owns it or may write
    // it). What the driver makes, writes and reads in the tree goes through these, never
    // through the tree's name: in a project folder others may write, another user could put a
    // tree of theirs under that name.
    struct RTreeFolder {
        platform::CFileDescriptor Fd;
        std::string Name; // as the user is told it, with its final "/"
        // Made by this run, the user's alone from its making: only this user can have put
        // anything into it, whatever owner the file system reports for what lies there.
        bool Made = false;
        // The file system reports the access the folder was given: the access it reports for
        // what lies in it is to be believed (a share that shows every entry open to all, and
        // ignores or refuses every change of it, does not).
        bool ModesKept = true;
    };
    // The project folder (O_PATH), the tree, its "Log/" and "Out/".
    platform::CFileDescriptor mProjectFd;
    RTreeFolder mTree;
    RTreeFolder mTreeLog;
    RTreeFolder mTreeOut;
    // Per task, its folder and the "Bin/", "Par/", "Set/" and "Inp/" in it; the "Bin/" is the
    // folder the task's kernel runs in.
    struct RTaskFolders {
        RTreeFolder Task;
        RTreeFolder Bin;
        RTreeFolder Par;
        RTreeFolder Set;
        RTreeFolder Inp;
    };
    std::vector<RTaskFolders> mTaskFolders;
    // Per task, the files its job leaves in the task folder (its console output, its id, its
    // exit status), made by this run before the launch and held open for reading: the job
    // writes into these and the driver reads them back, whatever another user who may write
    // the task tree puts under their names.
    struct RJobFiles {
        platform::CFileDescriptor Console;
        platform::CFileDescriptor Pid;
        platform::CFileDescriptor Exit;
    };
    std::vector<RJobFiles> mJobFiles;
    Astring mSubProjects;
    int32_t mTasksInUse = 0;
    AInteger mTaskStatus;
    std::string mStatusFile;
    // The driver's status file's writer, which keeps the folder of its first line.
    mutable CRewrittenFile mStatusWriter;
    std::string mErrFile;
    std::string mErrorText;
    // The console line (UTF-8) in place of mErrorText when it names the project with letters
    // Windows-1252 lacks; empty otherwise.
    std::string mErrorLineAsGiven;
    int32_t mExitCode = 1;
    // Seconds between two polls of the status files.
    int32_t mPollSeconds = 10;
    // The task tree's lock, held for the run's life (and by the kernels, which inherit it).
    platform::CFileLock mTreeLock;
    // The lock of the project's output folder (where the merged grids go), held as the
    // tree's: a kernel started on its own on the project is refused while the run lasts,
    // and the run is refused while such a kernel works.
    platform::CFileLock mOutputLock;
    // What of the task tree was there before this run locked it (the folder, its lock file):
    // a run refused before it starts leaves the tree as it found it.
    bool mTaskTreeFound = false;
    bool mTreeLockFileFound = false;
    // This run (the full build) took the tree: what it makes there is its own to remove.
    bool mTreeTaken = false;
    // The mode of the user's project file: the copies of its text in the task tree are no
    // more readable by others than it is.
    mode_t mProjectMode = 0;

private:
    bool ReadKernelFolder();
    // The kernel's name from the programs' "Version.txt" (kept once read). With
    // `sayWhatIsMissing` false a missing file or kernel is not named; `refused` tells whether the
    // file was refused as another user's (that is named whatever the flag).
    bool ReadKernelName(bool sayWhatIsMissing, bool* refused = nullptr);
    bool CheckProjectAndParameters(bool readOnly);
    // The kernel's check of the run's file names (msg4065 and its words, exit code 2).
    bool FileNamesAccepted();
    // False with the kernel's refusal in mErrorText and its exit code when a kernel would
    // refuse the inputs of this run (the kernel's own reading of them, run here on the whole
    // project): it is refused before anything of the task tree is touched, never computed by
    // kernels that each refuse it or that each read another project than the user's.
    bool CheckProjectAsKernel();
    // After a run that fails before its kernels start: the task tree's driver entries that
    // this run made go and the tree is left as found (full build; a run that holds no lock of
    // the tree changed nothing there).
    void RemoveRefusedRunsTree();
    // Reads the job id of every task that the launch script recorded; false with mErrorText
    // naming the file and the cause when one cannot be read.
    bool ReadJobIds();
    bool FindTasksAllowed(bool readOnly);
    // Whether the project folder lies on a share that lets every user write whatever is made
    // in it (one mode for all): no task tree can be kept the user's alone there.
    bool ProjectFolderOpenToAll() const;
    // Opens the project's task tree (the full build makes it when missing) as mTree: false
    // after the console line msg4309e, naming the tree and its owner, when it is not the
    // running user's alone, or the cause when it cannot be made or opened.
    bool OpenTaskTree(bool readOnly);
    // Opens (with `make`, makes when missing) the folder `leaf` of `parent` as `folder`, the
    // running user's alone; false after the console line that names it (msg4309e or the
    // cause). `made` tells whether this call made it.
    bool OpenTreeFolder(const RTreeFolder& parent, const std::string& leaf, bool make, RTreeFolder& folder,
                        bool* made = nullptr);
    // The tree's name `shown` (TempTasksFolder() and below) as the system reaches it through
    // the held tree ("/proc/self/fd/<n>/..."); unchanged while no tree is held.
    std::string Held(const std::string& shown) const;
    bool LockTaskTree(bool readOnly);
    // False with mErrorText msg4309b (the run's closing lines show it) when another
    // calculation holds the project's output folder; where it cannot be locked, the console
    // line msg4309c once and true.
    bool LockOutputFolder();
    // Gives the task tree's lock up and removes the lock file and the tree's folder when this
    // run made them (the folder only while empty).
    void LeaveTaskTreeAsFound();
    bool CreateTaskTree(bool readOnly);
    // Removes the driver's own entries of the task tree (its "Log/" and "Out/", the task
    // folders, the batch files), never its lock file nor anything else a user put there;
    // false when one of them is left.
    bool ClearTaskTree() const;
    void RemoveLeftTemporaries() const;
    void SetTaskPaths();
    bool FillTaskFolders();
    // The task's parameter file into its "Par/"; 0 or the system's error number.
    int WriteTaskParameters(const RTreeFolder& parFolder) const;
    // CopyNamedFile and CopyFileToFolder into a folder of the task tree the run holds, the
    // user's file judged as `judge` says; one refused so is not copied (failure.Refused).
    static bool CopyNamedFileInto(const std::string& folder, const std::string& name, const RTreeFolder& target,
                                  RCopyFailure* failure = nullptr, platform::CFileDescriptor* kept = nullptr,
                                  ECopyJudge judge = ECopyJudge::AsRead);
    static bool CopyFileInto(const std::string& file, const RTreeFolder& target, RCopyFailure* failure = nullptr,
                             ECopyJudge judge = ECopyJudge::AsRead);
    // Copies each file (CopyFileInto) into the folder; false at the first that fails.
    static bool CopyFilesInto(const std::vector<std::string>& files, const RTreeFolder& folder, RCopyFailure& failure);
    // The settings and the input files into the task's folders; false with the file that
    // failed in `failure`.
    bool CopySettings(const RTreeFolder& setFolder, RCopyFailure& failure) const;
    bool CopyInputs(const RTreeFolder& inpFolder, RCopyFailure& failure) const;
    // A copy into the task tree failed: the console line `what`, the failure's file and cause
    // in the error text, and false.
    bool RefuseCopy(const Alangu& what, const RCopyFailure& failure);
    // The launch, kill and merge scripts and each task's script; false with the script that
    // could not be written in `failed` and the system's error number in `cause`. `jobScripts`
    // receives, per task, the lines of the launch script that start its job (after the
    // script's first line, which changes to its folder).
    bool WriteScripts(std::string& failed, int& cause, Astring& jobScripts) const;
    // Makes each task's job files empty (mJobFiles); false with the file that could not be
    // made in `failed` and the system's error number in `cause`.
    bool MakeJobFiles(std::string& failed, int& cause);
    // Hands the lines that start the task's job the task's folder, kernel and job files as
    // this run holds them (their descriptors, and the environment entries that name them),
    // the name the kernel shows and the library it loads; false with mErrorText naming the
    // task entry that is not this user's own.
    bool HeldTaskEntries(int32_t task, platform::SpawnOptions& options);
    void ShowModeBox() const;
};
