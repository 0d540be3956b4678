// A file the kernel writes under a temporary and then puts in place (its error file, a mode's
// index, the ground cover's binary twin) goes where the temporary was made, or nowhere. The
// kernel is held after the temporary is written whole and before it is put in place; meanwhile
// the user (one user, as a file manager does) moves its folder aside, exchanges the folder for
// a link to a private folder of theirs into which they moved the temporary, or puts a file of
// theirs under the temporary's name. The run goes on; it names the file it could not put in
// place and why, and nothing of it lands in the other folder or from the other file.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using test_support::ReadBytes;
using test_support::TempFolder;

// What the user does while the run is held.
enum class EMeanwhile {
    // The folder moved aside.
    MovedAside,
    // The folder moved aside, the run's temporary moved on into a private folder of the user's,
    // and a link to that folder put where the folder was.
    LinkedElsewhere,
    // The temporary taken away and another file of the user's put under its name.
    TemporaryReplaced,
};

const char* const kSubstitute = "nicht vom Lauf\r\n";

// The one entry of `folder` that is a temporary of this system holding `part` in its name
// (".ndx.~quarvel"), or empty.
std::string TemporaryIn(const std::string& folder, const std::string& part)
{
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(part) != std::string::npos && name.ends_with(".part")) {
            if (!found.empty()) {
                return {};
            }
            found = name;
        }
    }
    return found;
}

class FolderBeforeCommit : public ::testing::Test {
protected:
    // Runs `argv` in `workingFolder` held at `point`; while it is held, does `meanwhile` to the
    // folder `folder` (full name without a final "/") whose temporary holds `part` in its name:
    // the folder aside goes to Aside(), the private folder is Elsewhere(). The exit code (-1
    // when the run did not stop there), the console in `console`.
    int RunHeld(const std::vector<std::string>& argv, const std::string& workingFolder, const char* point,
                const std::string& folder, const std::string& part, EMeanwhile meanwhile, std::string& console)
    {
        fs::remove_all(Aside());
        fs::remove_all(Elsewhere());
        fs::create_directory(Elsewhere());
        fs::permissions(Elsewhere(), fs::perms::owner_all);
        const std::string consoleFile = mTemp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = workingFolder;
        options.environment = {test_support::StopAt(point)};
        int error = 0;
        const pid_t kernel = platform::Spawn(argv, options, error);
        close(fd);
        EXPECT_GT(kernel, 0) << error;
        if (kernel <= 0) {
            return -1;
        }
        if (!test_support::WaitUntilStopped(kernel)) {
            console = ReadBytes(consoleFile);
            ADD_FAILURE() << "the run did not pass " << point << ": " << console;
            return -1;
        }
        const std::string temporary = TemporaryIn(folder, part);
        EXPECT_FALSE(temporary.empty()) << "one temporary holding " << part << " in " << folder;
        std::error_code failed;
        switch (meanwhile) {
        case EMeanwhile::MovedAside:
            fs::rename(folder, Aside(), failed);
            break;
        case EMeanwhile::LinkedElsewhere:
            fs::rename(folder, Aside(), failed);
            if (!failed) {
                fs::rename(Aside() + "/" + temporary, Elsewhere() + "/" + temporary, failed);
            }
            if (!failed) {
                fs::create_directory_symlink(Elsewhere(), folder, failed);
            }
            break;
        case EMeanwhile::TemporaryReplaced:
            fs::remove(folder + "/" + temporary, failed);
            if (!failed && !test_support::WriteBytes(folder + "/" + temporary, kSubstitute)) {
                failed = std::make_error_code(std::errc::io_error);
            }
            break;
        }
        EXPECT_FALSE(failed) << failed.message();
        mElsewhereBefore = Entries(Elsewhere());
        kill(kernel, SIGCONT);
        const int exitCode = platform::WaitForChild(kernel).exitCode;
        console = ReadBytes(consoleFile);
        return exitCode;
    }

    // What must hold after a run that wrote `target` (full name) in the folder `folder` and
    // could not put it in place: nothing under its name in the folder aside, in the private
    // folder or from the file put under the temporary's name; the private folder as the user
    // left it.
    void ExpectNotPutAnywhere(const std::string& folder, const std::string& target)
    {
        const std::string leaf = fs::path(target).filename().string();
        EXPECT_FALSE(fs::exists(fs::symlink_status(Aside() + "/" + leaf))) << "in the folder moved aside";
        EXPECT_FALSE(fs::exists(fs::symlink_status(Elsewhere() + "/" + leaf))) << "in the folder the link leads to";
        EXPECT_EQ(Entries(Elsewhere()), mElsewhereBefore) << "the private folder as the user left it";
        if (fs::is_directory(fs::symlink_status(folder))) {
            const fs::path there = folder + "/" + leaf;
            EXPECT_FALSE(fs::exists(there) && ReadBytes(there) == kSubstitute) << "the user's file put in place";
        }
    }

    // The names in `folder`.
    static std::vector<std::string> Entries(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Aside() const { return mTemp.File("Beiseite"); }
    std::string Elsewhere() const { return mTemp.File("Privat"); }

    TempFolder mTemp{"quarvel-folder-before-commit"};
    std::vector<std::string> mElsewhereBefore;
};

const struct {
    const char* name;
    EMeanwhile meanwhile;
} kMeanwhile[] = {
    {"the folder moved aside", EMeanwhile::MovedAside},
    {"the folder exchanged for a link to a private folder holding the temporary", EMeanwhile::LinkedElsewhere},
    {"another file put under the temporary's name", EMeanwhile::TemporaryReplaced},
};

// The failure as the console shows it: the file and why it is not in place.
std::string LostText(const std::string& file)
{
    return platform::Cp1252ToUtf8(FileFailureText(FileAction::Write, file, platform::kTemporaryLostError));
}

// A run that fails, in its calculation or before it (a parameter the run needs is missing),
// writes its error file; one it cannot put in place is named on the console, never passed over.
TEST_F(FolderBeforeCommit, AFailedRunsErrorFileGoesWhereItsTemporaryWasMadeOrTheRunNamesIt)
{
    const struct {
        const char* name;
        std::map<std::string, std::optional<std::string>> parameters;
        int exitCode;
    } failures[] = {
        {"a run without a source, failed after its inputs are read", kernel_test::KernelTree::QuietParameters(), 4},
        {"a run whose parameters lack a key it needs, failed before its calculation",
         [] {
             auto parameters = kernel_test::KernelTree::QuietParameters();
             parameters["LogSize"] = std::nullopt;
             return parameters;
         }(),
         3},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        for (const auto& row : kMeanwhile) {
            SCOPED_TRACE(row.name);
            const TempFolder run("quarvel-error-file-commit");
            const kernel_test::KernelTree tree(run);
            tree.WriteRunnable();
            tree.WriteParameters(failure.parameters);
            const std::string folder = tree.Proj() + "Log";
            const std::string errFile = folder + "/siteBasisErr.txt";
            std::string console;
            const int exitCode =
                RunHeld({tree.Prog() + "quarvel_Kernel", tree.ProjectFile(), "P", "B"}, tree.Prog(),
                        platform::kStopErrFileWritten, folder, "siteBasisErr.txt.~quarvel", row.meanwhile, console);
            EXPECT_EQ(exitCode, failure.exitCode) << console;
            EXPECT_TRUE(Contains(console, LostText(errFile))) << console;
            ExpectNotPutAnywhere(folder, errFile);
        }
    }
}

TEST_F(FolderBeforeCommit, AModesIndexGoesWhereItsTemporaryWasMadeOrTheRunFailsNamingIt)
{
    for (const auto& row : kMeanwhile) {
        SCOPED_TRACE(row.name);
        const TempFolder run("quarvel-index-commit");
        const std::string prog = run.File("Programm/");
        const std::string proj = run.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        const std::string folder = proj + "Ausgabe/Resultate";
        const std::string index = folder + "/SchiessanlageBasis.ndx";
        std::string console;
        const int exitCode =
            RunHeld({prog + "quarvel_Kernel", proj + "Schiessanlage.wlp", "P", "B"}, proj,
                    platform::kStopKernelIndexWritten, folder, "SchiessanlageBasis.ndx.~quarvel", row.meanwhile, console);
        EXPECT_EQ(exitCode, 4) << console;
        EXPECT_FALSE(Contains(console, msg1024.Text())) << console;
        EXPECT_TRUE(Contains(console, LostText(index))) << console;
        ExpectNotPutAnywhere(folder, index);
    }
}

// The twin only spares later runs the rasterising of the polygons: one that cannot be put in
// place is a warning of the run's log, named with its cause, and the run's results stand.
TEST_F(FolderBeforeCommit, TheGroundCoversTwinGoesWhereItsTemporaryWasMadeOrTheLogNamesIt)
{
    for (const auto& row : kMeanwhile) {
        SCOPED_TRACE(row.name);
        const TempFolder run("quarvel-twin-commit");
        const std::string prog = run.File("Programm/");
        const std::string proj = run.File("Projekt/");
        kernel_test::CopyExample(prog, proj);
        // The polygons in a folder of their own, which the user moves while the run goes on.
        fs::create_directory(proj + "Boden");
        fs::rename(proj + "Bodenbedeckung.txt", proj + "Boden/Bodenbedeckung.txt");
        ASSERT_TRUE(kernel_test::ReplaceInFile(proj + "Schiessanlage.wlp", "\tBodenbedeckung.txt",
                                               "\tBoden/Bodenbedeckung.txt"));
        const std::string folder = proj + "Boden";
        const std::string twin = folder + "/Bodenbedeckung.dat";
        std::string console;
        const int exitCode =
            RunHeld({prog + "quarvel_Kernel", proj + "Schiessanlage.wlp", "P", "B"}, proj,
                    platform::kStopKernelGroundTwinWritten, folder, "Bodenbedeckung.dat.~quarvel", row.meanwhile, console);
        EXPECT_EQ(exitCode, 0) << console;
        const std::string log = ReadBytes(proj + "Ausgabe/Log/SchiessanlageBasisLog.txt");
        const std::string warning =
            Format(msg1052, {FileAndCause(FileAction::Write, twin, platform::kTemporaryLostError)});
        EXPECT_TRUE(Contains(log, warning)) << warning << "\n" << log;
        ExpectNotPutAnywhere(folder, twin);
    }
}

} // namespace
