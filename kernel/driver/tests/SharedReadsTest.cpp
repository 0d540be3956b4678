// quarvel_Kernel as a process on a copy of the bundled example in a project folder every user
// may write, where another user ("nobody", so the test runs as root) has put under a name the
// kernel reads something that is no file of root's to read: a pipe, a folder, a link to a file
// of root's outside the project. And a run of nobody's own meeting a file of root's it may not
// read. No run waits (each runs under a bound: one that has not ended after 10 s is killed and
// fails the test); a refused run names the entry and its cause in the run's language; root's
// files stay byte for byte and are not read into the project.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_shared_reads {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::RLanguageArg;
using test_support::TempFolder;

const std::string kNotes = "root's own notes, kept outside the project\r\n";

// What stands under the name the kernel reads.
enum class EEntry {
    Pipe,        // nobody's pipe
    Folder,      // nobody's folder
    ForeignLink, // nobody's link to root's private notes
    Unreadable   // root's file, made mode 0600, and the run is nobody's
};

struct RRow {
    const char* Name;
    const char* RunKind;
    const char* ReadName; // in the project folder
    EEntry Entry;
    RLanguageArg Language;
    int ExitCode;
    const Alangu* Cause; // of the refusal; none: the run goes on without the entry
};

// The exit code of a run that waited (and was killed), or that could not start.
constexpr int kWaited = 125;
constexpr int kNotStarted = 124;

class KernelSharedReads : public kernel_test::TwoUsersTest {
protected:
    // The example in `temp`: the programs' folder the installer's, the project in a folder of
    // mode 0777 with the output folders an earlier run of root's left there (as everyone's);
    // root's notes in a private folder beside them.
    static void Place(const TempFolder& temp)
    {
        kernel_test::CopyExample(temp.File("Programm/"), temp.File("Projekt/"));
        fs::permissions(temp.Path(), fs::perms(0755));
        for (const auto& entry : fs::recursive_directory_iterator(temp.File("Programm"))) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644),
                            fs::perm_options::add);
        }
        fs::permissions(temp.File("Programm"), fs::perms(0755));
        // A coarser map than the example's keeps the noise-map run short.
        const std::string raster = kernel_test::kMarker + "Raster" + kernel_test::kMarker + "\t";
        ASSERT_TRUE(kernel_test::ReplaceInFile(temp.File("Projekt/Schiessanlage.wlp"), raster + "20", raster + "40"));
        fs::create_directories(temp.File("Privat"));
        ASSERT_TRUE(test_support::WriteBytes(temp.File("Privat/Notizen.txt"), kNotes));
        fs::permissions(temp.File("Privat"), fs::perms(0700));
        fs::permissions(temp.File("Privat/Notizen.txt"), fs::perms(0600));
        for (const char* folder : {"Projekt", "Projekt/Ausgabe", "Projekt/Ausgabe/Log", "Projekt/Ausgabe/Resultate"}) {
            fs::create_directories(temp.File(folder));
            fs::permissions(temp.File(folder), fs::perms(0777));
        }
        for (const auto& entry : fs::directory_iterator(temp.File("Projekt"))) {
            if (entry.is_regular_file()) {
                fs::permissions(entry.path(), fs::perms(0666));
            }
        }
    }

    // Runs the kernel on the example, as root or as nobody, under the bound.
    int Run(const TempFolder& temp, const RRow& row, bool asNobody)
    {
        const std::vector<std::string> argv = test_support::WithLanguage(
            {temp.File("Programm/quarvel_Kernel"), temp.File("Projekt/Schiessanlage.wlp"), row.RunKind, "B"},
            row.Language);
        const std::string consoleFile = temp.File("console.txt");
        const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        platform::SpawnOptions options;
        options.outputFd = fd;
        options.workingFolder = temp.File("Projekt/");
        const auto run = [&argv, &options] {
            const test_support::RBoundedRun ended = test_support::RunBounded(argv, options);
            return !ended.Started ? kNotStarted : ended.Waited ? kWaited : ended.ExitCode;
        };
        const int exitCode = asNobody ? test_support::RunAsNobody(run) : run();
        close(fd);
        mConsole = ReadBytes(consoleFile);
        return exitCode;
    }

    std::string mConsole;
};

// nobody puts the entry under `name`: 0 when done.
int PlaceAsNobody(const std::string& name, EEntry entry, const std::string& notes)
{
    return test_support::RunAsNobody([&name, entry, &notes] {
        switch (entry) {
        case EEntry::Pipe:
            return mkfifo(name.c_str(), 0666) == 0 ? 0 : 1;
        case EEntry::Folder:
            return mkdir(name.c_str(), 0777) == 0 ? 0 : 1;
        case EEntry::ForeignLink:
            return symlink(notes.c_str(), name.c_str()) == 0 ? 0 : 1;
        case EEntry::Unreadable:
            break;
        }
        return 1;
    });
}

TEST_F(KernelSharedReads, NoRunWaitsAndEveryRefusalNamesTheEntryAndItsCause)
{
    const RLanguageArg* languages = test_support::kLanguageArgs;
    const RRow rows[] = {
        // The kernel's own files beside the project's: what is no file there is not read, as a
        // missing one, and the run goes on.
        {"the error counter's file, a pipe", "P", "Ausgabe/Log/SchiessanlageBasisErr.txt", EEntry::Pipe, languages[0], 0,
         nullptr},
        {"the ground cover's twin, a pipe", "P", "Bodenbedeckung.dat", EEntry::Pipe, languages[1], 0, nullptr},
        {"the ground cover's twin, a folder", "P", "Bodenbedeckung.dat", EEntry::Folder, languages[2], 0, nullptr},
        {"the ground cover's twin in a map run, another user's link", "R", "Bodenbedeckung.dat", EEntry::ForeignLink,
         languages[0], 0, nullptr},
        // The user's inputs: the run is refused naming the entry and why.
        {"the ground cover's polygons, a pipe", "P", "Bodenbedeckung.txt", EEntry::Pipe, languages[2], 4,
         &msgFileFailPipe},
        {"the ground cover's polygons in a map run, another user's link", "R", "Bodenbedeckung.txt",
         EEntry::ForeignLink, languages[1], 4, &msgFileFailForeignLink},
        {"the ground cover's polygons, root's file that nobody's run may not read", "P", "Bodenbedeckung.txt",
         EEntry::Unreadable, languages[2], 4, &msgFileFailNoPermission},
    };
    for (const RRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TempFolder temp{"quarvel-shared-reads"};
        Place(temp);
        const std::string entry = temp.File("Projekt/") + row.ReadName;
        const std::string notes = temp.File("Privat/Notizen.txt");
        const bool nobodysRun = row.Entry == EEntry::Unreadable;
        const std::string kept = ReadBytes(entry);
        if (nobodysRun) {
            ASSERT_FALSE(kept.empty());
            fs::permissions(entry, fs::perms(0600));
        } else {
            fs::remove(entry);
            ASSERT_EQ(PlaceAsNobody(entry, row.Entry, notes), 0);
        }

        const int exitCode = Run(temp, row, nobodysRun);
        if (exitCode == kWaited) {
            ADD_FAILURE() << "the run waited on " << entry << "\n" << mConsole;
            continue;
        }
        EXPECT_EQ(exitCode, row.ExitCode) << mConsole;
        if (row.Cause != nullptr) {
            const int lang = row.Language.lang;
            const std::string refusal = platform::Cp1252ToUtf8(msgReadErr[lang]) + entry + " (" +
                                        platform::Cp1252ToUtf8((*row.Cause)[lang]) + ")";
            EXPECT_TRUE(kernel_test::Contains(mConsole, refusal)) << refusal << "\n" << mConsole;
        }
        EXPECT_EQ(ReadBytes(notes), kNotes);
        if (nobodysRun) {
            EXPECT_TRUE(ReadBytes(entry) == kept) << "root's file stays byte for byte";
        } else if (row.Cause != nullptr) {
            const fs::file_status status = fs::symlink_status(entry);
            const bool stays = row.Entry == EEntry::Pipe     ? fs::is_fifo(status)
                               : row.Entry == EEntry::Folder ? fs::is_directory(status)
                                                             : fs::is_symlink(status);
            EXPECT_TRUE(stays) << "the other user's entry stays as they left it";
        }
        // Nothing of root's is read into a file the other user may read.
        for (const auto& file : fs::recursive_directory_iterator(temp.File("Projekt"))) {
            if (file.is_regular_file() && !file.is_symlink()) {
                const std::string bytes = ReadBytes(file.path());
                EXPECT_FALSE(kernel_test::Contains(bytes, kNotes)) << file.path();
            }
        }
    }
}

} // namespace kernel_shared_reads
