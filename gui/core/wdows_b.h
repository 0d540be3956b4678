// The front end's process runner and its small system routines: every other program of the
// system is started here, as a separate process with an argument list, and only its exit
// code comes back. The program's own folder and base name, a start without waiting and the
// math-error hook live beside it. Texts are Windows-1252; the system gets UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SharedFiles.h"
#include "platform/Spawn.h"

// How a waited-for program ended. It reads as its exit code, so a callback that needs only
// the code may take an int32_t.
struct RProgramEnd {
    int32_t exitCode = 0; // the exit status; 128 + signal when a signal ended the program
    int32_t signal = 0;   // the signal that ended the program; 0 when it exited
    bool stopped = false; // the user stopped it (and every process it started) from its window
    bool warned = false;  // it paused for its user to read a message (a warning) without a terminal
    // The last lines of its output (Windows-1252), where a window showed it; oldest first.
    std::vector<std::string> lastLines {};
    operator int32_t() const { return exitCode; }
};

// How a program shown in a window ended (see RProgramEnd for the fields beyond the spawn's).
struct RShownEnd : platform::SpawnResult {
    bool stopped = false;
    bool warned = false;
    std::vector<std::string> lastLines {};
};

// Called when a waited-for program has ended: how it ended and the command, program and
// parameters joined by blanks.
using TShellCallback = std::function<void(const RProgramEnd& end, const std::string& command)>;

class CShell {
public:
    // A program with a leading "/" (after the backslashes became "/") is taken as it is,
    // any other relative to the front end's folder; a final ".exe" is dropped, and the
    // name is looked up as inputs are (exact, else the one case-insensitive match). The file
    // found is opened and judged here (platform::OpenTrustedFile): what Run starts is that
    // very file. One another user can have put there or changed, or reached through another
    // user's link, is kept as a refusal (mRefusal) and never started.
    CShell(const std::string& program, TShellCallback callback, bool hidden);
    // The program as the file that was opened and judged (its descriptor), `program` only the
    // name it is started as and shown with: a file put under that name since is not started.
    CShell(const std::string& program, platform::CFileDescriptor judged, TShellCallback callback, bool hidden);

    // Starts the program with the parameters, each one argument. With a callback the call
    // returns once the program has ended and the callback has had its exit code; without
    // one it returns at once (the child is reaped all the same). False, after the msg8254
    // box with program and parameters, when the program cannot be started; false, after a
    // box with mRefusal, when the program was refused at its judgement.
    bool Run(const std::vector<std::string>& parameters);

    TShellCallback mCallback;
    std::string mProgram;
    bool mHidden = false;
    // The judged file the program is started from; none: it is started by its name.
    std::shared_ptr<const platform::CFileDescriptor> mJudged;
    // Why the program is not started: it names the file, whose it is or which folder or
    // link on its way another user controls, and what to do. Empty: no refusal.
    std::string mRefusal;
};

// Where a program that is not hidden shows its output. The front end installs a window;
// the default lets the output pass to the front end's own console.
class CProcessView {
public:
    virtual ~CProcessView() = default;
    // Starts argv (UTF-8) with its output shown under the command text; with `programFd` the
    // file open as that descriptor, argv[0] only its name (platform::SpawnOptions::programFd).
    // Waiting: returns how the program ended. Not waiting: returns at once with `started` and
    // `error` set; the view reaps the child when it ends.
    virtual RShownEnd RunShown(const std::vector<std::string>& argv, const std::string& command,
                               bool wait, int programFd = -1) = 0;
};

// Installs a view (not owned; it must outlive its use); nullptr restores the default.
void SetProcessView(CProcessView* view);
CProcessView& ProcessView();

// The name without a final ".exe" (any case): names of programs as the original system
// wrote them.
std::string WithoutExe(const std::string& name);

// The folder of the running program, with a final "/" (the one set by SetExeDir when set).
std::string GetExeDir();
// The front end's folder for its state files (paths, version, language, favourites) in
// place of the program's own; empty restores the program's. The start-up of tests keeps
// those files in a folder of their own with it.
void SetExeDir(const std::string& folder);
// The running program's file name without folder and extension.
std::string GetExeBaseName();

// Starts the program (looked up as CShell does) with the parameters and does not wait;
// false for an empty program or when it cannot be started. The child is reaped.
bool ShellExecuteNoWait(const std::string& program, const std::vector<std::string>& parameters);

// The error record of the run-time library's math-error hook.
enum class EMathErrorType { Domain, Singularity, Overflow, Underflow, LossOfPrecision };
struct RMathError {
    EMathErrorType type = EMathErrorType::Domain;
    std::string name;
    double arg1 = 0.0;
    double arg2 = 0.0;
    double retval = 0.0;
};

// The one place that decides what a math error of the front end's own calculations does
// (the checked functions of CheckedMath.h call it): an underflow yields 0.0 and answers 1
// (handled); every other kind raises CErr 12, which ends the current command at the call.
int32_t MathErrorHook(RMathError& record);
