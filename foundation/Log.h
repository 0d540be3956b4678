// Small file and folder operations of the whole system: opening text files with a result
// instead of an exception, deleting, removing, copying and searching folders, handing a file
// to the desktop, and fixed-decimal number texts. Names are Windows-1252 with "/" (a
// backslash counts as "/" too); none of these operations throws. Walks never follow links.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/TextFile.h"
#include "foundation/aku1.h"

// Opens `file` on `name` for reading from its start. Looks the name up as an input file
// (exact name first, else the unique match ignoring ASCII case). False when it cannot be
// opened; `file` is then closed.
bool OpenRead(TextFile& file, const std::string& name);

// Creates or empties the named file for writing. False when that fails (for example a
// missing folder); `file` is then closed.
bool OpenWrite(TextFile& file, const std::string& name);

// Opens an existing file for writing at its end. A missing file gives false, creates
// nothing and leaves `file` as it was; any other failure gives false and closes `file`.
bool OpenAppend(TextFile& file, const std::string& name);

// As OpenAppend when the file exists, else as OpenWrite.
bool OpenGeneral(TextFile& file, const std::string& name);

// Deletes the file (a symbolic link itself, never its target); every failure is ignored. Its
// folder is reached by the rule of folders others may write (platform/SharedFiles.h): behind
// another user's link on the way nothing is deleted.
void DelFile(const std::string& fileName);

// Hands the file to the desktop ("xdg-open" with its absolute path), without waiting.
// Nothing visible happens when the file or xdg-open is missing or the start fails.
void ShowLog(const std::string& fileName);

// Deletes every entry other than a folder in the folder part of `path` (up to and
// including its last "/": give a folder with a final "/" or any file in it); sub-folders
// and the lock file of a calculation (platform::kOutputLockFileName) stay. Failures are
// ignored. The folder is reached as DelFile's, and so by the folder walks below.
void DelAllFiles(const std::string& path);

// True when the folder part of `path` (as for DelAllFiles) holds no entry other than
// folders and a calculation's lock file, and when that folder does not exist.
bool DirEmpty(const std::string& path);

// Deletes everything in `folder` (with or without a final "/"), sub-folders recursively,
// then the folder itself. Failed steps are skipped: what cannot be deleted keeps its
// folder and the folders above it. An empty name, the root and a folder that is itself a
// symbolic link are left alone.
void ForceRemoveDir(const std::string& folder);

// Deletes every entry of `folder` and removes its sub-folders recursively; removes the
// folder itself only when `removeFolder` is set. Failures are ignored; the same names as
// for ForceRemoveDir are left alone.
void ClearDirectory(const std::string& folder, bool removeFolder);

// Copies every file of `sourceFolder` into the existing `targetFolder` under the same
// name, replacing files there (each copy is written beside its target and renamed over
// it); sub-folders are not copied and a symbolic link is copied as a link. Stops at the
// first failed copy and returns false; true when everything was copied, also when the
// source is empty or missing.
bool CopyDir(const std::string& sourceFolder, const std::string& targetFolder);

// Copies the regular file `source` over `target`, whose folder must exist; both are reached
// by the rule of folders others may write (platform/SharedFiles.h: another user's link is
// not followed, a pipe not waited on). The copy is made new beside the target under a name
// no one can foresee and renamed over it, so a failed copy leaves the target as it was (a
// link at the target is replaced, never written through). The copy is flushed to the disk
// before the rename, and the folder after it. False on any failure (errno tells why: the
// cause of the step that failed); a folder flush that fails comes after the rename, so the
// target may already hold the copy.
bool CopyFileTo(const std::string& source, const std::string& target);

// Searches `folder` and its sub-folders, depth first and the folder itself before its
// sub-folders, for an entry named `fileName` (exact, else the unique match ignoring ASCII
// case). Sub-folders whose names begin with "." (hidden) and symbolic links are not
// entered. On success `foundFolder` is the folder holding it, with a final "/"; on failure
// it is empty.
bool FindFileInSubDirOf(const std::string& folder, const std::string& fileName,
                        std::string& foundFolder);

// `x` in fixed notation with one, two or three decimals ("." as the separator).
std::string SysDecimal1(double x);
std::string SysDecimal2(double x);
std::string SysDecimal3(double x);

// ---- Debug files, the debug mark and the error file ----
// Unlike the file operations above, these report failures by throwing. Each takes the
// global lock for its whole operation (a no-op while gThreadsOn is false); a caller that
// already holds it gets the lock's re-entry report, so call them outside it.

// Appends one line to the named debug file, created by the first call. The file is opened
// and closed for every line, so it is complete at every moment. The forms write: the text;
// the value as "%g"; the text directly followed by the value as "%g"; the values as "%g"
// separated by TABs (an empty array writes nothing, creates no file and takes no lock).
// Throws EInOutError when the file can be neither opened nor created, or a write fails;
// the lock is released in every case.
void DebugWriteLn(const std::string& fileName, const std::string& text);
void DebugWriteLn(const std::string& fileName, double value);
void DebugWriteLn(const std::string& fileName, const std::string& text, double value);
void DebugWriteLn(const std::string& fileName, const AReal& values);

// Counts processed steps, so that a failed run can record how far it came (WriteErrFile) and
// the next run can announce when it reaches that step again (ReadErrFile, then the banner of
// ToBreakPoint at that count). Increment may be called from any thread.
class CDebugMark {
public:
    CDebugMark() = default;
    CDebugMark(const CDebugMark&) = delete;
    CDebugMark& operator=(const CDebugMark&) = delete;

    // One more step; at the recorded count the banner is shown once, under the global lock.
    void Increment();

    // Writes the error file: the counter as a whole number, then `text`, as two lines,
    // beside its name and renamed over it when whole. When the file cannot be made 102 times
    // in a row nothing is written and the error file name stays as it was. Throws
    // EInOutError (the file and the cause) when a write fails; the file is then as it was.
    void WriteErrFile(const std::string& fileName, const std::string& text);

    // Takes the break count from the first number of an existing error file (blanks and
    // line ends before it skipped; integer, decimal or exponent form, rounded halves to
    // even; 0 when the file holds no number), and notes msgHasBeenRead with the name in
    // gLogFile (not counted, no copy step). A missing file changes nothing; one that exists
    // but cannot be read (a pipe, a folder, another user's link, no permission) changes
    // nothing either, but its name and the cause (FileFailureText) are noted in gLogFile and
    // written to the console.
    // Throws EInOutError (msgNumberExpected with the name) when the first word is no number
    // or lies beyond the 64-bit range, and when gLogFile is not open.
    void ReadErrFile(const std::string& fileName);

    // Writes the break banner (ten lines) to the console. Called by Increment inside its lock;
    // takes no lock itself.
    void ToBreakPoint() const;

    int64_t Counter() const { return mCounter.load(); }
    // The count at which the banner appears; -1 for none.
    int64_t BreakCounter() const { return mBreakCounter; }
    // The error file last written or read; empty before.
    const std::string& ErrFileName() const { return mErrFileName; }

private:
    // Counted by any thread without the lock.
    std::atomic<int64_t> mCounter{0};
    int64_t mBreakCounter = -1;
    std::string mErrFileName;
};

// The program's one debug mark; empty until the program creates it. Callers that may run in
// a program without one test it first.
extern std::unique_ptr<CDebugMark> gDebugMark;
