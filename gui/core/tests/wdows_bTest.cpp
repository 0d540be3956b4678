#include "gui/core/wdows_b.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/base_b.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ScriptedUi;
using test_support::TempFolder;

// A stand-in program: writes each argument on a line of its own to the record file, then
// ends with the exit code named in its first argument ("kill" sends itself SIGKILL).
std::string StandIn(const TempFolder& folder, const std::string& name)
{
    const std::string record = folder.File(name + ".args");
    const std::string file = folder.Write(
        name, "#!/bin/sh\n"
              ": > '" + record + "'\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + record + "'; done\n"
              "if [ \"$1\" = kill ]; then kill -KILL $$; fi\n"
              "exit \"$1\"\n");
    chmod(file.c_str(), 0755);
    return file;
}

struct Call {
    int32_t code = -1;
    int32_t signal = -1;
    std::string command;
    int count = 0;
};

TShellCallback Recorder(Call& call)
{
    return [&call](const RProgramEnd& end, const std::string& command) {
        call.code = end.exitCode;
        call.signal = end.signal;
        call.command = command;
        ++call.count;
    };
}

TEST(Shell, WaitsAndHandsTheExitCodeToTheCallback)
{
    TempFolder folder;
    const std::string program = StandIn(folder, "runner");
    // A signal's end reads as 128 + the signal, and the callback sees the signal itself: an
    // exit with 137 is no SIGKILL.
    const struct {
        std::string first;
        int32_t code;
        int32_t signal;
    } rows[] = {{"0", 0, 0}, {"3", 3, 0}, {"137", 137, 0}, {"kill", 128 + 9, 9}};
    for (const auto& row : rows) {
        for (const bool hidden : {true, false}) {
            SCOPED_TRACE(row.first + (hidden ? " hidden" : " shown"));
            Call call;
            CShell shell(program, Recorder(call), hidden);
            EXPECT_TRUE(shell.Run({row.first, "b c"}));
            EXPECT_EQ(call.count, 1);
            EXPECT_EQ(call.code, row.code);
            EXPECT_EQ(call.signal, row.signal);
            EXPECT_EQ(call.command, program + " " + row.first + " b c");
        }
        // A callback that takes the exit code alone gets it as before.
        int32_t code = -1;
        CShell plain(program, [&code](int32_t exitCode, const std::string&) { code = exitCode; }, true);
        EXPECT_TRUE(plain.Run({row.first}));
        EXPECT_EQ(code, row.code) << row.first;
    }
}

TEST(Shell, ArgumentsArriveVerbatimAsTheSystemsText)
{
    TempFolder folder;
    const std::string program = StandIn(folder, "recorder");
    Call call;
    // "\xE4" is the Windows-1252 a-umlaut: the program gets it as UTF-8.
    const std::vector<std::string> args = {"0", "two words", "it's \"quoted\"", "$HOME;ls", "M\xE4rz", ""};
    CShell shell(program, Recorder(call), true);
    ASSERT_TRUE(shell.Run(args));
    EXPECT_EQ(test_support::ReadBytes(folder.File("recorder.args")),
              "0\ntwo words\nit's \"quoted\"\n$HOME;ls\nM\xC3\xA4rz\n\n");
}

TEST(Shell, ProgramPathRules)
{
    TempFolder folder;
    const std::string program = StandIn(folder, "Kernel_Prog");
    const struct {
        std::string given;
        std::string stored;
    } rows[] = {
        {program, program},                                  // absolute: unchanged
        {folder.File("Kernel_Prog.exe"), program},           // ".exe" dropped
        {folder.File("KERNEL_PROG.EXE"), program},           // the one case-insensitive match
        {"sub/prog", GetExeDir() + "sub/prog"},              // relative: from the program's folder
        {"\\\\server\\share\\p", "//server/share/p"},        // backslashes are "/": absolute
        {"C:\\prog", GetExeDir() + "C:/prog"},               // a drive letter means nothing here
    };
    for (const auto& row : rows)
        EXPECT_EQ(CShell(row.given, nullptr, true).mProgram, row.stored) << row.given;
}

TEST(Shell, RelativeProgramStartsFromTheProgramFolder)
{
    // The front end's folder as the start-up sets it, a temporary one here: the build's own
    // program folder is no place for a test's files.
    TempFolder folder;
    const std::string name = "wdows_b_standin";
    const std::string file = folder.Write(name, "#!/bin/sh\nexit 4\n");
    chmod(file.c_str(), 0755);
    SetExeDir(folder.Folder());
    Call call;
    CShell shell(name, Recorder(call), true);
    SetExeDir("");
    EXPECT_TRUE(shell.Run({}));
    EXPECT_EQ(call.code, 4);
    EXPECT_EQ(call.command, file + " ");
}

TEST(Shell, MissingProgramShowsTheBoxAndCallsNoCallback)
{
    TempFolder folder;
    ScriptedUi ui;
    Call call;
    CShell shell(folder.File("absent"), Recorder(call), true);
    EXPECT_FALSE(shell.Run({"a", "b"}));
    EXPECT_EQ(call.count, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8254.Text() + "\n\n " + folder.File("absent") + "\n a b");
    // Not hidden (the console view) fails alike.
    CShell shown(folder.File("absent"), Recorder(call), false);
    EXPECT_FALSE(shown.Run({}));
    EXPECT_EQ(ui.boxes.size(), 2u);
}

// A program another user can have put there, or can change, is not started: the box names
// the file, whose it is or what on its way others control, and what to do, and nothing runs.
// Only what this user or root keeps where no one else may write starts. (Root runs the
// tests: "nobody" stands for the other user.)
TEST(Shell, AProgramAnotherUserCanHavePutThereIsNotStarted)
{
    constexpr uid_t kNobody = 65534;
    TempFolder folder;
    const std::string marker = folder.File("ran.txt");
    // Writes its arguments to the marker: whether it ran, and as what.
    const auto program = [&](const std::string& name, mode_t mode) {
        const std::string file = folder.Write(name, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + marker + "'\n");
        chmod(file.c_str(), mode);
        return file;
    };
    const std::string openFolder = folder.File("open/");
    const std::string inOpenFolder = program("open/MultiQuarvel", 0755);
    chmod(openFolder.c_str(), 0777);
    const std::string groupWritable = program("group/quarvelLr", 0775);
    const std::string otherWritable = program("other/quarvelLr", 0757);
    const std::string foreign = program("foreign/MultiQuarvel", 0755);
    ASSERT_EQ(chown(foreign.c_str(), kNobody, kNobody), 0);
    // Another user's link, in a folder everyone may write (sticky, as /tmp), to a program
    // that would be trusted itself.
    const std::string target = program("trusted/QuarvelLr", 0755);
    const std::string shared = folder.File("shared/");
    std::filesystem::create_directories(shared);
    chmod(shared.c_str(), 01777);
    const std::string link = shared + "MultiQuarvel";
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);

    const auto untrusted = [](const std::string& file, platform::EUntrusted why, const std::string& entry, uid_t owner) {
        return UntrustedFileText(file, platform::RUntrusted{why, entry, owner});
    };
    const struct {
        const char* name;
        std::string program;
        std::string box; // empty: it starts
    } rows[] = {
        {"in a folder others may write", inOpenFolder,
         untrusted(inOpenFolder, platform::EUntrusted::OthersWriteFolder, openFolder, 0)},
        {"the group may write it", groupWritable,
         untrusted(groupWritable, platform::EUntrusted::OthersWriteFile, groupWritable, 0)},
        {"others may write it", otherWritable,
         untrusted(otherWritable, platform::EUntrusted::OthersWriteFile, otherWritable, 0)},
        {"another user's file", foreign, untrusted(foreign, platform::EUntrusted::ForeignFile, foreign, kNobody)},
        {"another user's link", link, ""},
        {"trusted", target, ""},
    };
    for (const auto& row : rows) {
        for (const bool hidden : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (hidden ? " hidden" : " shown"));
            std::filesystem::remove(marker);
            ScriptedUi ui;
            Call call;
            CShell shell(row.program, Recorder(call), hidden);
            const bool trusted = row.program == target;
            EXPECT_EQ(shell.Run({"0", "b c"}), trusted);
            if (trusted) {
                EXPECT_TRUE(ui.boxes.empty());
                EXPECT_EQ(call.count, 1);
                EXPECT_EQ(call.code, 0);
                EXPECT_EQ(test_support::ReadBytes(marker), "0|b c|");
                continue;
            }
            EXPECT_EQ(call.count, 0);
            EXPECT_FALSE(std::filesystem::exists(marker));
            EXPECT_EQ(ui.boxes.size(), 1u);
            if (ui.boxes.size() != 1u)
                continue;
            if (!row.box.empty()) {
                EXPECT_EQ(ui.boxes[0].text, row.box);
            } else {
                // The link is what the user must look at; the box names it and why it is not
                // followed.
                EXPECT_NE(ui.boxes[0].text.find(link + " (" + msgFileFailForeignLink.Text() + ")"), std::string::npos)
                    << ui.boxes[0].text;
            }
            EXPECT_NE(ui.boxes[0].text.find(row.program), std::string::npos) << ui.boxes[0].text;
        }
    }
}

// What starts is the file that was judged when the runner was made: a file put under its
// name since is not started, and the program still knows the name it was started as.
TEST(Shell, TheProgramStartedIsTheFileThatWasJudged)
{
    TempFolder folder;
    const std::string record = folder.File("ran.txt");
    const auto script = [&](const std::string& name, const std::string& word) {
        const std::string file = folder.Write(
            name, "#!/bin/sh\nprintf '%s|%s|%s' " + word + " \"$1\" \"$QUARVEL_PROGRAM_NAME\" > '" + record + "'\n");
        chmod(file.c_str(), 0755);
        return file;
    };
    const std::string program = script("MultiQuarvel", "judged");
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "shown");
        std::filesystem::remove(record);
        Call call;
        CShell shell(program + ".exe", Recorder(call), hidden);
        std::filesystem::rename(script("other", "exchanged"), program);
        EXPECT_TRUE(shell.Run({"a"}));
        EXPECT_EQ(call.code, 0);
        EXPECT_EQ(test_support::ReadBytes(record), "judged|a|" + program);
        script("MultiQuarvel", "judged");
    }
}

TEST(Shell, StartsWithoutWaitingLeaveNoChildBehind)
{
    TempFolder folder;
    // One stand-in per start: each records into its own file.
    const std::string byRun = StandIn(folder, "detached_run");
    const std::string byNoWait = StandIn(folder, "detached_nowait");
    CShell shell(byRun, nullptr, true);
    EXPECT_TRUE(shell.Run({"0", "x"}));
    EXPECT_TRUE(ShellExecuteNoWait(byNoWait, {"0", "y"}));
    EXPECT_FALSE(ShellExecuteNoWait("", {"0"}));
    EXPECT_FALSE(ShellExecuteNoWait(folder.File("absent"), {}));
    // No child of ours is left to reap, running or ended.
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The detached programs still ran (they may finish after the calls returned). The bound
    // only keeps a broken build from hanging.
    const auto recorded = [&](const std::string& name, const std::string& want) {
        const std::string record = folder.File(name + ".args");
        for (int i = 0; i < 30000 && test_support::ReadBytes(record) != want; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return test_support::ReadBytes(record);
    };
    EXPECT_EQ(recorded("detached_run", "0\nx\n"), "0\nx\n");
    EXPECT_EQ(recorded("detached_nowait", "0\ny\n"), "0\ny\n");
}

TEST(Shell, ExeFolderAndBaseName)
{
    const std::string dir = GetExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(dir + GetExeBaseName()));
    EXPECT_EQ(GetExeBaseName().find('/'), std::string::npos);
}

TEST(Shell, MathErrorHookHandlesOnlyUnderflow)
{
    RMathError under{EMathErrorType::Underflow, "exp", -1000.0, 0.0, 1e-320};
    EXPECT_EQ(MathErrorHook(under), 1);
    EXPECT_EQ(under.retval, 0.0);
    for (EMathErrorType type : {EMathErrorType::Domain, EMathErrorType::Singularity,
                                EMathErrorType::Overflow, EMathErrorType::LossOfPrecision}) {
        RMathError record{type, "exp", 1000.0, 0.0, 0.0};
        try {
            MathErrorHook(record);
            ADD_FAILURE() << "no error raised";
        } catch (const CErr& e) {
            EXPECT_EQ(e.Code(), 12);
            EXPECT_EQ(e.SourceFile(), "wdows_b");
            EXPECT_EQ(e.Line(), 87);
        }
    }
}

} // namespace
