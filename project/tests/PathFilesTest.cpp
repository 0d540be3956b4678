// Tests of the front end's path files and path status marks, on files in a temporary
// folder that stands for the program folder.
#include "project/PathFiles.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "platform/Paths.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

// Writes small text files into a fresh temporary folder, passes that folder to the readers and
// writers as if it were the program's own, and compares the returned strings and status labels
// with expected ones. GoogleTest builds a new fixture object for each test, so files left by one
// test are not seen by the next. What the tests do share is the process: the language index gLang,
// which the constructor and destructor set to 0, and the current folder. Several tests run a table
// of rows over the same file names, so a row must write everything it depends on.
class PathFilesTest : public ::testing::Test {
protected:
    PathFilesTest() { gLang = 0; }
    ~PathFilesTest() override { gLang = 0; }

    // Ends in a separator, so the tests append names to it directly, as in Program() + "weg/".
    std::string Program() const { return mTemp.Folder(); }
    // Creates missing parents too, and returns the path without a final separator. Callers add "/"
    // because the readers take the text after the last separator for a file name.
    std::string Make(const std::string& folder) const
    {
        std::filesystem::create_directories(mTemp.File(folder));
        return mTemp.File(folder);
    }

    TempFolder mTemp{"pathfiles"};
};

// ---------------------------------------------------------------------------------------
// "Paths.txt" and "Version.txt".

TEST_F(PathFilesTest, MissingPathsFileGivesTheProgramFolderAndTheDefaultKernel)
{
    // The results start as "x" so that a reader which failed without setting them would be
    // noticed.
    std::string project = "x", kernel = "x", program = "x";
    EXPECT_FALSE(ReadPathsPFrom(Program(), project, kernel, program));
    EXPECT_EQ(project, Program());
    EXPECT_EQ(kernel, Program());
    EXPECT_EQ(program, "quarvel_Kernel");
}

TEST_F(PathFilesTest, PathsFileGivesFolderPartsAndVersionFileTheKernel)
{
    const std::string projects = Make("Projekte") + "/";
    const std::string kernels = Make("kernels/v2") + "/";
    // The folder is what stands up to the last separator. With "kernels/v2" the part "v2"
    // therefore counts as a name and "kernels/" is left, while "kernels\v2\" gives "kernels/v2/".
    // The file named in the project line need not exist, only its folder: "Anlage.wlp" is never
    // created. The kernel name loses its line end and its ".exe" in either case.
    struct Row {
        const char* name;
        std::string paths;
        std::string version;
        // False as soon as one of the two folders can't be used. The other one is still delivered,
        // as the row with one line shows, and the unusable one falls back to the program folder.
        bool ok;
        std::string project;
        std::string kernel;
        std::string program;
    } rows[] = {
        {"project file and kernel folder", projects + "Anlage.wlp\r\n" + kernels + "\r\n",
         "Quarvel_Kernel.exe\r\n", true, projects, kernels, "Quarvel_Kernel"},
        {"kernel folder without its final separator", projects + "\n" + Program() + "kernels/v2\n",
         "quarvel_test\n", true, projects, Program() + "kernels/", "quarvel_test"},
        {"backslashes count as separators", Program() + "Projekte\\a.wlp\r\n" + Program() + "kernels\\v2\\",
         "quarvel_Kernel", true, Program() + "Projekte/", Program() + "kernels/v2/", "quarvel_Kernel"},
        {"folders that do not exist", Program() + "weg/a.wlp\r\nC:\\Quarvel\\\r\n", "quarvel_Kernel.EXE", false,
         Program(), Program(), "quarvel_Kernel"},
        {"one line only", projects + "a.wlp", "quarvel_Kernel", false, projects, Program(), "quarvel_Kernel"},
        // What a line break in a project folder's name leaves as the second line: not taken
        // below the current folder, where a folder of that name lies.
        {"a kernel folder that is not absolute", Program() + "Pro\r\nkernels/v2/\r\n", "quarvel_Kernel", false,
         Program(), Program(), "quarvel_Kernel"},
    };
    // From here the relative "kernels/v2/" of the last row would resolve to a folder that exists.
    // Without this line the row would be refused merely because nothing is found, and would no
    // longer prove that relative kernel folders are rejected.
    const test_support::CurrentFolderGuard inProgramFolder(mTemp.Path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("Paths.txt", row.paths);
        mTemp.Write("Version.txt", row.version);
        std::string project, kernel, program;
        EXPECT_EQ(ReadPathsPFrom(Program(), project, kernel, program), row.ok);
        EXPECT_EQ(project, row.project);
        EXPECT_EQ(kernel, row.kernel);
        EXPECT_EQ(program, row.program);
    }

    // With "Paths.txt" present but "Version.txt" gone the kernel name comes back empty, unlike the
    // first test, where both are missing and the default name is given.
    std::filesystem::remove(mTemp.File("Version.txt"));
    std::string project, kernel, program = "x";
    EXPECT_FALSE(ReadPathsPFrom(Program(), project, kernel, program));
    EXPECT_EQ(program, "");
}

TEST_F(PathFilesTest, WrittenPathsReadBack)
{
    const std::string projects = Make("p") + "/";
    ASSERT_TRUE(WritePathsPTo(Program(), projects + "a.wlp", Program()));
    // The project file is stored with its name, and each line ends in CR LF whatever the platform.
    // ReadPathsLines returns the lines uncut; reducing them to folders is left to ReadPathsPFrom.
    EXPECT_EQ(ReadBytes(mTemp.File("Paths.txt")), projects + "a.wlp\r\n" + Program() + "\r\n");
    std::string line1, line2;
    EXPECT_TRUE(ReadPathsLines(mTemp.File("Paths.txt"), line1, line2));
    EXPECT_EQ(line1, projects + "a.wlp");
    EXPECT_EQ(line2, Program());
    EXPECT_FALSE(ReadPathsLines(mTemp.File("missing.txt"), line1, line2));
    // Both strings still held the lines of the successful read, so this shows that a failed read
    // clears them.
    EXPECT_EQ(line1 + line2, "");
    EXPECT_FALSE(WritePathsPTo(Program() + "weg/", "a", "b"));
}

// The path files name the folder whose kernel the front end starts and the program in it: a
// file another user can have put there or changed is read as missing, whatever it names,
// and says why; the user's own (here root's) is read as before.
TEST_F(PathFilesTest, APathFileAnotherUserCanHavePutThereIsReadAsMissing)
{
    // Giving a file to another user with chown is reserved to root, so the rows can't be set up
    // otherwise.
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's file needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string projects = Make("Projekte") + "/";
    const std::string kernels = Make("kernels") + "/";
    const std::string program = Make("Programm") + "/";
    // The refusal names the folder with symbolic links resolved and a final separator, so the
    // expected text is built the same way. It would differ from the plain path if the temporary
    // folder were reached through a link.
    const std::string folder = std::filesystem::canonical(program).string() + "/";
    struct Row {
        const char* name;
        // The leading 1 in 01777 is the sticky bit: everyone may add files, but other users can't
        // rename or delete root's. With 0777 they could replace a file whose own mode is a strict
        // 0644, hence the different outcome.
        mode_t folderMode;
        bool nobodys; // "Paths.txt" and "Version.txt" are nobody's (else root's)
        mode_t fileMode;
        platform::EUntrusted why;
    } rows[] = {
        {"root's own files in a sticky folder", 01777, false, 0644, platform::EUntrusted::None},
        {"nobody's files in a sticky folder", 01777, true, 0644, platform::EUntrusted::ForeignFile},
        {"root's files that everyone may write", 0755, false, 0666, platform::EUntrusted::OthersWriteFile},
        {"root's files in a folder everyone may write", 0777, false, 0644, platform::EUntrusted::OthersWriteFolder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::permissions(program, std::filesystem::perms(row.folderMode));
        for (const auto& [file, text] : {std::pair{program + "Paths.txt", projects + "a.wlp\r\n" + kernels + "\r\n"},
                                         std::pair{program + "Version.txt", std::string("quarvel_Fremd\r\n")}}) {
            ASSERT_TRUE(test_support::WriteBytes(file, text));
            // Sets the mode explicitly because the umask limits what a newly created file gets:
            // with 022, a requested 0666 would become 0644 and the third row would test nothing.
            ASSERT_EQ(chmod(file.c_str(), row.fileMode), 0);
            // The rows reuse the same two files, so the owner is set every time; the third row has
            // to take them back from nobody. A group of -1 leaves the group unchanged.
            ASSERT_EQ(chown(file.c_str(), row.nobodys ? nobody->pw_uid : 0, static_cast<gid_t>(-1)), 0);
        }
        std::string line1 = "x", line2 = "x";
        platform::RUntrusted refused;
        EXPECT_EQ(ReadPathsLines(program + "Paths.txt", line1, line2, refused), row.why == platform::EUntrusted::None);
        EXPECT_EQ(refused.Why, row.why);
        if (row.why == platform::EUntrusted::ForeignFile) {
            EXPECT_EQ(refused.Owner, nobody->pw_uid);
        }
        if (row.why == platform::EUntrusted::OthersWriteFolder) {
            EXPECT_EQ(refused.Entry, folder);
        }
        std::string projectFolder, kernelFolder, kernelProgram;
        // A refused pair must give the same results as no files at all: the program folder twice
        // and the default kernel, not the "quarvel_Fremd" that the file names.
        EXPECT_EQ(ReadPathsPFrom(program, projectFolder, kernelFolder, kernelProgram),
                  row.why == platform::EUntrusted::None);
        if (row.why == platform::EUntrusted::None) {
            EXPECT_EQ(line1, projects + "a.wlp");
            EXPECT_EQ(line2, kernels);
            EXPECT_EQ(projectFolder, projects);
            EXPECT_EQ(kernelFolder, kernels);
            EXPECT_EQ(kernelProgram, "quarvel_Fremd");
        } else {
            EXPECT_EQ(line1 + line2, "");
            EXPECT_EQ(projectFolder, program);
            EXPECT_EQ(kernelFolder, program);
            EXPECT_EQ(kernelProgram, "quarvel_Kernel");
        }
    }
    std::filesystem::permissions(program, std::filesystem::perms(0755));
}

TEST_F(PathFilesTest, TheProgramsOwnFolderIsThatOfTheExecutable)
{
    // Only the folder is checked, since the other three results depend on what lies beside the
    // test executable.
    std::string programFolder, project, kernel, program;
    ReadPathsP(programFolder, project, kernel, program);
    EXPECT_EQ(programFolder, platform::ProgramFolder());
    EXPECT_FALSE(programFolder.empty());
}

// ---------------------------------------------------------------------------------------
// "ImportExportPaths.txt".

TEST_F(PathFilesTest, ImportExportFoldersTakeTheirLinesUpToTheFirstBlankOne)
{
    // Relative lines are completed with the current folder, not the program folder, so the
    // expected values need it.
    const std::string cwd = std::filesystem::current_path().string();
    struct Row {
        const char* name;
        std::string text;
        // True only when all three lines are there, and only then are they normalised:
        // "/gis/../wlp/" becomes "/wlp/", and "c:\in\" is treated as relative. With two lines
        // "in\" stays as it is and the third folder gets its default. A line of spaces counts as
        // blank, and the lines after it are ignored.
        bool ok;
        std::string import, exported, project;
    } rows[] = {
        {"three absolute lines", "/gis/in/\r\n/gis/out/\r\n/gis/../wlp/\r\n", true, "/gis/in/", "/gis/out/", "/wlp/"},
        {"relative lines become absolute, drive letters stay", "c:\\in\\\nout/\n./wlp\n", true,
         cwd + "/c:/in/", cwd + "/out/", cwd + "/wlp"},
        {"two lines are taken as written", "in\\\r\nout\r\n", false, "in\\", "out", Program() + "GUIwlp/"},
        {"a blank line stops", "/gis/in/\r\n  \r\n/gis/wlp/\r\n", false, "/gis/in/", Program() + "GUIexport/",
         Program() + "GUIwlp/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("ImportExportPaths.txt", row.text);
        std::string import, exported, project;
        EXPECT_EQ(ReadImportExportDirsFrom(Program(), import, exported, project), row.ok);
        EXPECT_EQ(import, row.import);
        EXPECT_EQ(exported, row.exported);
        EXPECT_EQ(project, row.project);
    }

    std::filesystem::remove(mTemp.File("ImportExportPaths.txt"));
    std::string import, exported, project;
    EXPECT_FALSE(ReadImportExportDirsFrom(Program(), import, exported, project));
    // The defaults are plain names below the program folder and are returned although no such
    // folders exist here.
    EXPECT_EQ(import, Program() + "GUIimport/");
    EXPECT_EQ(exported, Program() + "GUIexport/");
    EXPECT_EQ(project, Program() + "GUIwlp/");

    ASSERT_TRUE(WriteImportExportDirsTo(Program(), "/a/", "/b/", "/c/"));
    EXPECT_EQ(ReadBytes(mTemp.File("ImportExportPaths.txt")), "/a/\r\n/b/\r\n/c/\r\n");
    EXPECT_TRUE(ReadImportExportDirsFrom(Program(), import, exported, project));
    EXPECT_EQ(project, "/c/");
    EXPECT_FALSE(WriteImportExportDirsTo(Program() + "weg/", "/a/", "/b/", "/c/"));
}

// ---------------------------------------------------------------------------------------
// Status marks.

TEST_F(PathFilesTest, SetPathStatusMarksEachKindOfPath)
{
    const std::string project = Make("projekt") + "/";
    mTemp.Write("projekt/gelaende.txt", "x");
    // A long existing folder lets the last two rows reach exactly 255 and 256 characters. If this
    // path has 230, they add 25 and 26 letters. The temporary folder's path must stay below 54
    // characters: the subtraction is unsigned and would wrap round once this path exceeds 255.
    const std::string deep = Make(std::string(200, 'd')) + "/";
    struct Row {
        const char* name;
        std::string folder;
        std::string path;
        // True for an existing file and also when only its folder exists, so a file still to be
        // written passes. Length outweighs existence: at 256 characters the path is refused
        // although its folder is there.
        bool usable;
        TPathMark mark;
        int32_t color;
        std::string hint;
    } rows[] = {
        {"existing file", project, "gelaende.txt", true, TPathMark::Ok, kPathColorGreen, "Existiert."},
        {"file found in another case", project, "GELAENDE.TXT", true, TPathMark::Ok, kPathColorGreen, "Existiert."},
        {"only the folder exists", project, "karte.tif", true, TPathMark::FolderOnly, kPathColorMaroon,
         "Nur das Verzeichnis existiert."},
        {"nothing exists", project, "weg/karte.tif", false, TPathMark::Missing, kPathColorRed, "Existiert nicht."},
        {"absolute path stands alone", "/nowhere/", project + "gelaende.txt", true, TPathMark::Ok,
         kPathColorGreen, "Existiert."},
        {"dot backslash is no path", project, ".\\", false, TPathMark::Empty, kPathColorWindowText, "Leer."},
        {"dot slash is no path", project, " ./ ", false, TPathMark::Empty, kPathColorWindowText, "Leer."},
        {"empty path", project, "", false, TPathMark::Empty, kPathColorWindowText, "Leer."},
        {"empty path without a folder", "", "", false, TPathMark::Missing, kPathColorRed, "Existiert nicht."},
        {"255 characters", "", deep + std::string(255 - deep.size(), 'f'), true, TPathMark::FolderOnly,
         kPathColorMaroon, "Nur das Verzeichnis existiert."},
        {"256 characters", "", deep + std::string(256 - deep.size(), 'f'), false, TPathMark::TooLong,
         kPathColorRed, "Zu langer Pfad zum exportieren (> 255 Zeichen)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RPathLabel label;
        EXPECT_EQ(SetPathStatus(row.folder, row.path, label), row.usable);
        EXPECT_EQ(label.Mark, row.mark);
        EXPECT_EQ(label.Color, row.color);
        EXPECT_EQ(label.Hint, row.hint);
    }
}

TEST_F(PathFilesTest, LegendMarksCarryTheHintOfTheLanguage)
{
    gLang = 1;
    RPathLabel label;
    SetLabelOK(label);
    EXPECT_EQ(label.Hint, msg8333[1]);
    // Makes sure the two languages have different texts; if they were equal, the check before
    // would pass even with gLang ignored.
    EXPECT_NE(label.Hint, msg8333[0]);
    // The same label is reused on purpose, as each call has to replace the mark left by the one
    // before.
    SetLabelNOK(label);
    EXPECT_EQ(label.Mark, TPathMark::Missing);
    SetLabelLong(label);
    EXPECT_EQ(label.Mark, TPathMark::TooLong);
    SetLabelOKm(label);
    EXPECT_EQ(label.Mark, TPathMark::FolderOnly);
    EXPECT_EQ(label.Color, kPathColorMaroon);
}

} // namespace
