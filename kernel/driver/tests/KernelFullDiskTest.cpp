// quarvel_Kernel as a process on a copy of the bundled example whose results cannot be
// written: a project on a file system of 1 MB filled to several levels (the run fails at its
// binary results, at its index or at its text results), and output folders the user may only
// read. The run ends with its error code; the message names the file and the cause in the
// run's language, never the C library's English; no part of the file stays under its name,
// and no temporary is left.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_full_disk {

namespace fs = std::filesystem;
using kernel_test::Contains;
using test_support::kLanguageArgs;
using test_support::RLanguageArg;
using test_support::TempFolder;

// The causes as the user reads them on the console (UTF-8), by language.
const char* const kNoSpace[] = {"kein Speicherplatz mehr auf dem Datentr\xC3\xA4ger",
                                "plus d'espace libre sur le support de donn\xC3\xA9" "es",
                                "spazio esaurito sul supporto dati"};
const char* const kNoPermission[] = {"keine Berechtigung", "acc\xC3\xA8s refus\xC3\xA9", "permesso negato"};

// A finished run: its exit code and console.
struct RRun {
    int exitCode = -1;
    std::string console;
};

// The kernel on `project` ("P BMFR" and the language's letter) in its folder, as the test's
// user or as another.
RRun RunKernel(const std::string& prog, const std::string& project, const RLanguageArg& language, bool asNobody,
               const std::string& consoleFile)
{
    RRun run;
    const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = platform::FolderPart(project);
    run.exitCode = test_support::RunProgramAs(
        test_support::WithLanguage({prog + "quarvel_Kernel", project, "P", "BMFR"}, language), options, asNobody);
    close(fd);
    run.console = test_support::ReadBytes(consoleFile);
    return run;
}

// Every write failure on the console: the file it names (the text between the row's
// beginning and " (") and the cause in the parentheses (empty without them).
std::vector<std::pair<std::string, std::string>> NamedFailures(const std::string& console, int lang)
{
    std::vector<std::pair<std::string, std::string>> failures;
    const std::string head = platform::Cp1252ToUtf8(msgWriteErr[lang]);
    for (std::size_t at = console.find(head); at != std::string::npos; at = console.find(head, at + 1)) {
        const std::size_t end = console.find('\n', at);
        std::string line = console.substr(at + head.size(), end == std::string::npos ? end : end - at - head.size());
        const std::size_t open = line.rfind(" (");
        if (open == std::string::npos || line.back() != ')') {
            failures.emplace_back(line, std::string());
        } else {
            failures.emplace_back(line.substr(0, open), line.substr(open + 2, line.size() - open - 3));
        }
    }
    return failures;
}

// The names of the files below `folder` that carry the mark of a temporary.
std::vector<std::string> TemporariesBelow(const std::string& folder)
{
    std::vector<std::string> left;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().filename().string().find(".~quarvel") != std::string::npos) {
            left.push_back(it->path().string());
        }
    }
    return left;
}

void ExpectNoEnglish(const std::string& console)
{
    for (const char* english : {"No space left", "Permission denied", "Cannot write", "File not open"}) {
        EXPECT_FALSE(Contains(console, english)) << english;
    }
}

// The project on a file system of 1 MB that holds, besides the project, only `free` bytes:
// at each level another of the run's files is the first that cannot be written.
TEST(KernelFullDisk, AResultThatDoesNotFitIsNamedWithTheCauseAndLeavesNothingUnderItsName)
{
    struct Row {
        std::uint64_t free;
        RLanguageArg language;
    };
    // 8 KB: the first binary results; 40 KB: the next mode's; 300 and 640 KB: the text results.
    const Row rows[] = {{8 * 1024, kLanguageArgs[0]},
                        {40 * 1024, kLanguageArgs[1]},
                        {300 * 1024, kLanguageArgs[2]},
                        {640 * 1024, kLanguageArgs[0]}};
    TempFolder temp{"quarvel-full-disk"};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.free) + " bytes free, language " + std::to_string(row.language.lang));
        test_support::SmallFileSystem disk(1024 * 1024);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "a file system of its own needs root";
        }
        const std::string prog = temp.File("Programm" + std::to_string(row.free) + "/");
        const std::string proj = disk.Folder() + "Projekt/";
        kernel_test::CopyExample(prog, proj);
        ASSERT_TRUE(disk.FillLeaving(row.free));

        const RRun run = RunKernel(prog, proj + "Schiessanlage.wlp", row.language, false, temp.File("console.txt"));
        EXPECT_EQ(run.exitCode, 4) << run.console;
        const auto failures = NamedFailures(run.console, row.language.lang);
        ASSERT_FALSE(failures.empty()) << run.console;
        for (const auto& [file, cause] : failures) {
            EXPECT_TRUE(file.starts_with(proj + "Ausgabe/")) << run.console;
            EXPECT_EQ(cause, kNoSpace[row.language.lang]) << run.console;
            // The log's working file is kept when it cannot be copied to the log, so that no
            // line is lost; every other file is whole or not there.
            if (!file.ends_with("Log.tmp") && !file.ends_with("Log.txt")) {
                EXPECT_FALSE(fs::exists(file)) << "no part of it under its name\n" << run.console;
            }
        }
        ExpectNoEnglish(run.console);
        EXPECT_EQ(TemporariesBelow(proj), std::vector<std::string>());
    }
}

// The logs the run kept in `folder` ("...Log.txt"), by name, and the names of the log's working
// files ("...Log.tmp") left there.
std::map<std::string, std::string> KeptLogs(const std::string& folder, std::vector<std::string>& working)
{
    std::map<std::string, std::string> logs;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with("Log.tmp"))
            working.push_back(name);
        else if (name.ends_with("Log.txt"))
            logs[name] = test_support::ReadBytes(it->path().string());
    }
    return logs;
}

// A run that fails on a disk with some room left: the last lines of its log, the failure that
// ended the run among them, are in the log it keeps, which needs no room of its own to be put
// in place; no working file of the log stays beside it.
TEST(KernelFullDisk, TheKeptLogEndsWithTheFailureThatEndedTheRun)
{
    test_support::SmallFileSystem disk(1024 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a file system of its own needs root";
    }
    TempFolder temp{"quarvel-full-disk-log"};
    const std::string prog = temp.File("Programm/");
    const std::string proj = disk.Folder() + "Projekt/";
    kernel_test::CopyExample(prog, proj);
    ASSERT_TRUE(disk.FillLeaving(100 * 1024));

    const RRun run = RunKernel(prog, proj + "Schiessanlage.wlp", kLanguageArgs[0], false, temp.File("console.txt"));
    EXPECT_EQ(run.exitCode, 4) << run.console;
    const auto failures = NamedFailures(run.console, 0);
    ASSERT_FALSE(failures.empty()) << run.console;
    std::vector<std::string> working;
    const auto logs = KeptLogs(proj + "Ausgabe/Log/", working);
    EXPECT_EQ(working, std::vector<std::string>()) << run.console;
    // The failure's line as the log holds it (Windows-1252).
    const std::string failure = msgWriteErr[0] + platform::Utf8ToCp1252(failures.front().first) + " (" +
                                platform::Utf8ToCp1252(failures.front().second) + ")";
    bool kept = false;
    for (const auto& [name, text] : logs)
        kept = kept || Contains(text, failure + "\r\n");
    EXPECT_TRUE(kept) << failure << "\n" << run.console;
    EXPECT_EQ(TemporariesBelow(proj), std::vector<std::string>());
}

// Output folders the user may only read: the results' folder, and the log's folder, whose
// working file is the first thing the run makes there.
TEST(KernelFullDisk, AFolderTheUserMayOnlyReadIsNamedWithTheCause)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "root ignores permissions; the run needs another user";
    }
    struct Row {
        const char* folder;
        const char* file;
        int exitCode;
        RLanguageArg language;
    };
    const Row rows[] = {{"Ausgabe/Resultate/", "SchiessanlageBasis.dat", 4, kLanguageArgs[1]},
                        {"Ausgabe/Log/", "SchiessanlageBasisLog.txt", 3, kLanguageArgs[2]},
                        {"Ausgabe/Log/", "SchiessanlageBasisLog.txt", 3, kLanguageArgs[0]}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.folder) + " " + std::to_string(row.language.lang));
        TempFolder temp{"quarvel-read-only"};
        const std::string prog = temp.File("Programm/");
        const std::string proj = temp.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        for (const char* folder : {"Log", "Resultate", "Status", "Meteo", "Plot", "Reflexion", "Wald"}) {
            fs::create_directories(proj + "Ausgabe/" + folder);
        }
        test_support::OpenFoldersToAllUsers(temp.Path().string());
        // The program and its ballistics library stay in folders only their owner may write.
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::permissions(prog, fs::perms(0755));
        fs::permissions(proj + row.folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                               fs::perms::others_read | fs::perms::others_exec);

        const RRun run = RunKernel(prog, proj + "Schiessanlage.wlp", row.language, true, temp.File("console.txt"));
        EXPECT_EQ(run.exitCode, row.exitCode) << run.console;
        const auto failures = NamedFailures(run.console, row.language.lang);
        ASSERT_FALSE(failures.empty()) << run.console;
        EXPECT_EQ(failures[0].first, proj + row.folder + row.file) << run.console;
        EXPECT_EQ(failures[0].second, kNoPermission[row.language.lang]) << run.console;
        // The lock file of the results' folder that cannot be made is warned of with the cause.
        if (std::string(row.folder) == "Ausgabe/Resultate/") {
            EXPECT_TRUE(Contains(run.console, platform::Cp1252ToUtf8(msg4309c[row.language.lang]) + proj + row.folder +
                                                  platform::kOutputLockFileName + " (" +
                                                  kNoPermission[row.language.lang] + ")"))
                << run.console;
        }
        ExpectNoEnglish(run.console);
    }
}

// A project folder the user may only read, without its output folders: the run is refused
// at its start naming the folder it cannot make and why.
TEST(KernelFullDisk, AnOutputFolderThatCannotBeMadeIsNamedWithTheCause)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "root ignores permissions; the run needs another user";
    }
    const char* const beginnings[] = {
        "Logdateipfad konnte nicht erstellt werden: ",
        "Le r\xC3\xA9pertoire des fichiers journaux (Logdateipfad) ne peut pas \xC3\xAAtre cr\xC3\xA9\xC3\xA9: ",
        "Non \xC3\xA8 stato possibile creare la cartella dei file di log (Logdateipfad): "};
    for (const RLanguageArg& language : kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        TempFolder temp{"quarvel-read-only-project"};
        const std::string prog = temp.File("Programm/");
        const std::string proj = temp.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        test_support::OpenFoldersToAllUsers(temp.Path().string());
        fs::permissions(proj, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        const RRun run = RunKernel(prog, proj + "Schiessanlage.wlp", language, true, temp.File("console.txt"));
        EXPECT_EQ(run.exitCode, 2) << run.console;
        EXPECT_TRUE(Contains(run.console, std::string(beginnings[language.lang]) + proj + "Ausgabe/Log/ (" +
                                              kNoPermission[language.lang] + ").\n"))
            << run.console;
        ExpectNoEnglish(run.console);
        EXPECT_FALSE(fs::exists(proj + "Ausgabe"));
    }
}

} // namespace kernel_full_disk
