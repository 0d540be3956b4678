/*
 * Starts other programs as separate processes and reports how they ended. A CShell turns a name
 * into a full path and holds the opened file when it is built; Run then builds the argument list
 * and starts that file, either hidden with its output discarded or through the current process
 * view. Whether a callback is present decides if Run waits. The view and the folder override are
 * state of the whole process, so a change to either affects later calls everywhere. The remaining
 * routines find the running program's name and folder, start a program without waiting and answer
 * math errors.
 */
#include "gui/core/wdows_b.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/base_b.h"
#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"

namespace {

// The console default: the output goes where the front end's own goes.
class CConsoleProcessView : public CProcessView {
public:
    RShownEnd RunShown(const std::vector<std::string>& argv, const std::string&, bool wait,
                       int programFd = -1) override
    {
        platform::SpawnOptions options;
        options.programFd = programFd;
        RShownEnd result;
        // The spawn result fills only the base part of RShownEnd. The fields stopped, warned and
        // lastLines keep their defaults here, because a console gives no window to stop the
        // program from or to collect lines in.
        if (wait)
            static_cast<platform::SpawnResult&>(result) = platform::SpawnAndWait(argv, options);
        else
            result.started = platform::SpawnDetached(argv, options, result.error);
        return result;
    }
};

CConsoleProcessView gConsoleView;
CProcessView* gView = nullptr;

std::string ResolveProgram(const std::string& program)
{
    // The separators are unified before the test for an absolute path, and ".exe" is dropped
    // before the look-up. With the folder "/opt/app/", the name "tools\calc.exe" is looked up as
    // "/opt/app/tools/calc".
    std::string path = platform::NormalizePath(program);
    if (!platform::IsAbsolutePath(path))
        path = platform::JoinPath(GetExeDir(), path);
    return platform::FindInputFile(WithoutExe(path));
}

std::vector<std::string> SystemArgv(const std::string& program,
                                    const std::vector<std::string>& parameters)
{
    // Element 0 is the program's name and each parameter stays one element, so a blank inside a
    // parameter needs no quoting.
    std::vector<std::string> argv;
    argv.reserve(parameters.size() + 1);
    argv.push_back(platform::Cp1252ToUtf8(program));
    for (const std::string& p : parameters)
        argv.push_back(platform::Cp1252ToUtf8(p));
    return argv;
}

std::string JoinedByBlanks(const std::vector<std::string>& parameters)
{
    // For display and the callback's command text only: the parameters "a b" and "c" read the same
    // here as "a", "b" and "c", so the result must not be split into arguments again.
    std::string text;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += parameters[i];
    }
    return text;
}

// Starts the program hidden: its output is thrown away.
platform::SpawnResult RunHidden(const std::vector<std::string>& argv, bool wait, int programFd)
{
    platform::SpawnResult result;
    // Without the null device nothing is started, and errno becomes the error of the result.
    // O_CLOEXEC keeps this descriptor from leaking into other programs started meanwhile.
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0) {
        result.error = errno;
        return result;
    }
    platform::SpawnOptions options;
    options.outputFd = devNull;
    options.programFd = programFd;
    if (wait) {
        result = platform::SpawnAndWait(argv, options);
    } else {
        result.started = platform::SpawnDetached(argv, options, result.error);
    }
    close(devNull);
    return result;
}

} // namespace

void SetProcessView(CProcessView* view)
{
    gView = view;
}

CProcessView& ProcessView()
{
    return gView != nullptr ? *gView : gConsoleView;
}

CShell::CShell(const std::string& program, TShellCallback callback, bool hidden)
    : mCallback(std::move(callback)), mProgram(ResolveProgram(program)), mHidden(hidden)
{
    // The program runs with the user's rights: one that another user can have put there, or
    // can change, is not started; nor is what another user's link leads to. What starts is
    // the file judged here, whatever its name leads to by then. A program that cannot be
    // opened at all (a missing one) is not started either: Run says it could not be started.
    int error = 0;
    platform::RUntrusted refused;
    platform::CFileDescriptor judged = platform::OpenTrustedFile(mProgram, error, refused);
    if (refused)
        mRefusal = UntrustedFileText(mProgram, refused);
    else if (error == platform::kForeignLinkError)
        mRefusal = FileFailureText(FileAction::Read, mProgram, error);
    // Set even when the open failed: Run then finds a judged program without a valid descriptor
    // and reports a failure, where an empty pointer would let it start by name. Copies of the
    // CShell share the one descriptor.
    mJudged = std::make_shared<const platform::CFileDescriptor>(std::move(judged));
}

// Nothing is judged here, so mRefusal stays empty and Run goes straight on to the start with the
// descriptor handed in.
CShell::CShell(const std::string& program, platform::CFileDescriptor judged, TShellCallback callback, bool hidden)
    : mCallback(std::move(callback)), mProgram(ResolveProgram(program)), mHidden(hidden),
      mJudged(std::make_shared<const platform::CFileDescriptor>(std::move(judged)))
{
}

bool CShell::Run(const std::vector<std::string>& parameters)
{
    if (!mRefusal.empty()) {
        BoxOK(mRefusal, "");
        return false;
    }
    const std::vector<std::string> argv = SystemArgv(mProgram, parameters);
    const std::string params = JoinedByBlanks(parameters);
    const std::string command = mProgram + " " + params;
    // The callback alone decides about waiting, and an empty one makes the start detached.
    const bool wait = static_cast<bool>(mCallback);
    const int programFd = mJudged ? mJudged->Get() : -1;
    RShownEnd result;
    // A judged program that could not be opened is not started by its name either.
    if (mJudged && programFd < 0)
        result.error = EBADF;
    else if (mHidden)
        static_cast<platform::SpawnResult&>(result) = RunHidden(argv, wait, programFd);
    else
        result = ProcessView().RunShown(argv, command, wait, programFd);
    if (!result.started) {
        BoxOK(msg8254.Text() + "\n\n " + mProgram + "\n " + params, "");
        return false;
    }
    // The callback runs before Run returns. Run answers true for any program that started, also
    // one that ended with a non-zero code or by a signal; only the callback learns of that.
    if (wait)
        mCallback(RProgramEnd{result.exitCode, result.signal, result.stopped, result.warned, result.lastLines},
                  command);
    return true;
}

std::string WithoutExe(const std::string& name)
{
    // The length is tested first, because size() - 4 would wrap around for a shorter name.
    // "Calc.Exe" becomes "Calc".
    if (name.size() >= 4 && UpperCase(std::string_view(name).substr(name.size() - 4)) == ".EXE")
        return name.substr(0, name.size() - 4);
    return name;
}

namespace {

std::string gExeDir;

} // namespace

std::string GetExeDir()
{
    return gExeDir.empty() ? platform::ProgramFolder() : gExeDir;
}

void SetExeDir(const std::string& folder)
{
    gExeDir = platform::WithFinalDelimiter(folder);
}

std::string GetExeBaseName()
{
    // The running program's own path, read from the system as ProgramFolder reads it.
    char buffer[4096];
    // readlink writes no terminating zero, so the text is built from the n bytes it returned.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return "";
    std::string name = platform::NamePart(platform::Utf8ToCp1252(std::string(buffer, n)));
    // Only the last extension goes, "a.b.c" giving "a.b", and a name whose only dot is its first
    // character stays whole.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

bool ShellExecuteNoWait(const std::string& program, const std::vector<std::string>& parameters)
{
    if (program.empty())
        return false;
    platform::SpawnOptions options;
    // The error number is not passed on; the caller learns only whether the start succeeded.
    int error = 0;
    return platform::SpawnDetached(SystemArgv(ResolveProgram(program), parameters), options,
                                   error);
}

int32_t MathErrorHook(RMathError& record)
{
    // An underflow is the one kind that returns to the caller, so 1 is the only value this
    // function ever returns.
    if (record.type == EMathErrorType::Underflow) {
        record.retval = 0.0;
        return 1;
    }
    throw CErr(cErrMathHook, "wdows_b", 87);
}
