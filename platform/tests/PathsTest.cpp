// Tests of the path forms and of the input-file look-up on a temporary tree, including
// names with umlauts (Windows-1252 inside, UTF-8 on disk).
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/TempFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it.
class PathsTree : public ::testing::Test {
protected:
    // Creates a file under the root; `osName` is the name on disk (UTF-8).
    void MakeFile(const std::string& osName) { mTemp.Write(osName, "x"); }

    // Declared before mRoot because members are initialised in the order of declaration and mRoot
    // reads its folder name from here.
    test_support::TempFolder mTemp{"paths-test"};
    // Tests append relative names to it directly, as in mRoot + "Data/terrain.asc", so the folder
    // name has to end with a delimiter.
    const std::string mRoot = mTemp.Folder();
};

} // namespace

TEST(Paths, NormalizeAndDelimiterHelpers)
{
    struct Row {
        const char* name;
        std::string in;
        std::string normal, withFinal, withoutFinal, folder, file;
    };
    // The expected values mark the edges: "/x/y//" keeps both final slashes in the folder part but
    // loses both in the form without them, "/" never shrinks to nothing, and an empty name stays
    // empty, since adding a delimiter would turn it into the root.
    const Row rows[] = {
        {"windows path", "a\\b\\c.txt", "a/b/c.txt", "a/b/c.txt/", "a/b/c.txt", "a/b/", "c.txt"},
        {"folder with final", "/x/y/", "/x/y/", "/x/y/", "/x/y", "/x/y/", ""},
        {"doubled final", "/x/y//", "/x/y//", "/x/y//", "/x/y", "/x/y//", ""},
        {"bare name", "name.dat", "name.dat", "name.dat/", "name.dat", "", "name.dat"},
        {"root", "/", "/", "/", "/", "/", ""},
        {"empty", "", "", "", "", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NormalizePath(row.in), row.normal);
        EXPECT_EQ(WithFinalDelimiter(row.in), row.withFinal);
        EXPECT_EQ(WithoutFinalDelimiter(row.in), row.withoutFinal);
        EXPECT_EQ(FolderPart(row.in), row.folder);
        // In each row the folder part followed by the name part gives the normalised path again,
        // such as "a/b/" and "c.txt" for "a/b/c.txt".
        EXPECT_EQ(NamePart(row.in), row.file);
    }
}

TEST(Paths, JoinPathFollowsFilesystemSemantics)
{
    struct Row {
        const char* name;
        std::string folder, value, joined;
    };
    const Row rows[] = {
        {"relative value", "/proj", "in/a.txt", "/proj/in/a.txt"},
        {"folder with final", "/proj/", "a.txt", "/proj/a.txt"},
        {"absolute value stands alone", "/proj/", "/data/a.txt", "/data/a.txt"},
        {"backslash value", "/proj", "in\\a.txt", "/proj/in/a.txt"},
        {"absolute backslash value", "/proj", "\\data\\a.txt", "/data/a.txt"},
        {"empty folder", "", "a.txt", "a.txt"},
        {"empty value", "/proj", "", "/proj/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JoinPath(row.folder, row.value), row.joined);
        // The standard library serves as a second opinion. Rows with a backslash are left out
        // because fs::path takes it for an ordinary character on Linux; these and the empty folder
        // rest on the table alone.
        if (!row.folder.empty() && row.value.find('\\') == std::string::npos) {
            EXPECT_EQ(JoinPath(row.folder, row.value), (fs::path(row.folder) / row.value).string());
        }
    }
}

TEST(Paths, IsAbsolutePath)
{
    EXPECT_TRUE(IsAbsolutePath("/a"));
    EXPECT_TRUE(IsAbsolutePath("\\a"));
    EXPECT_FALSE(IsAbsolutePath("a/b"));
    EXPECT_FALSE(IsAbsolutePath("C:\\a"));  // a drive path is simply not found
    EXPECT_FALSE(IsAbsolutePath(""));
}

TEST(Paths, ProgramFolderIsTheFolderOfTheExecutable)
{
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
    // The added "x" makes parent_path() drop just that name and the slash before it, which leaves
    // the folder in the same form as the parent of the link's target.
    EXPECT_EQ(fs::path(folder + "x").parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

TEST_F(PathsTree, FindInputFileTakesTheExactNameFirst)
{
    // The two names differ in case alone, so ignoring case would give two matches for either; each
    // request can succeed only if the exact spelling is tried first. The disk must tell upper from
    // lower case for both files to exist.
    MakeFile("Data/Terrain.asc");
    MakeFile("Data/terrain.asc");
    EXPECT_EQ(FindInputFile(mRoot + "Data/terrain.asc"), mRoot + "Data/terrain.asc");
    EXPECT_EQ(FindInputFile(mRoot + "Data\\Terrain.asc"), mRoot + "Data/Terrain.asc");
}

TEST_F(PathsTree, FindInputFileMatchesEachComponentIgnoringCase)
{
    MakeFile("Projekt/Eingabe/Terrain.ASC");
    MakeFile("Projekt/Eingabe/dup.txt");
    MakeFile("Projekt/Eingabe/DUP.txt");
    // A hex escape runs on as long as hex digits follow. Here "r" and "t" end it; a letter from a
    // to f in that place would be swallowed.
    MakeFile("Projekt/L\xC3\xA4rm/Sch\xC3\xBCtzenhaus.txt");  // on disk in UTF-8
    struct Row {
        const char* name;
        std::string asked;
        std::string found;  // empty: the input comes back unchanged
    };
    const Row rows[] = {
        {"every component differs", "projekt/EINGABE/terrain.asc", "Projekt/Eingabe/Terrain.ASC"},
        {"backslashes", "PROJEKT\\eingabe\\Terrain.asc", "Projekt/Eingabe/Terrain.ASC"},
        {"two matches are no match", "projekt/eingabe/Dup.txt", ""},
        {"missing file", "projekt/eingabe/none.txt", ""},
        {"missing folder", "nothing/Terrain.asc", ""},
        {"umlauts kept, letters folded", "PROJEKT/L\xE4rm/SCH\xFCTZENHAUS.TXT", "Projekt/L\xE4rm/Sch\xFCtzenhaus.txt"},
        {"umlaut case is not folded", "projekt/L\xC4RM/Sch\xFCtzenhaus.txt", ""},
        {"dot components", "projekt/./eingabe/../Eingabe/TERRAIN.asc", "Projekt/./Eingabe/../Eingabe/Terrain.ASC"},
        {"folder with final", "projekt/eingabe/", "Projekt/Eingabe/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string asked = mRoot + row.asked;
        // A failed look-up returns the whole request untouched: "projekt/eingabe/none.txt" keeps
        // its small letters although both folders could have been matched.
        EXPECT_EQ(FindInputFile(asked), row.found.empty() ? asked : mRoot + row.found);
    }
}

TEST_F(PathsTree, FindInputFileWorksOnRelativeNames)
{
    MakeFile("Sub/File.TXT");
    // Local to the test body, so it ends before the fixture's mTemp removes the tree.
    test_support::CurrentFolderGuard inRoot(mRoot);
    EXPECT_EQ(FindInputFile("sub/file.txt"), "Sub/File.TXT");
    EXPECT_EQ(FindInputFile("./SUB/file.txt"), "./Sub/File.TXT");
}

TEST_F(PathsTree, EntryExistsCountsDanglingLinks)
{
    MakeFile("L\xC3\xA4rm.txt");
    // The target is never created. A check that follows links, as fs::exists does, would report
    // nothing here, so the entry itself has to be looked at.
    fs::create_symlink(mRoot + "missing", mRoot + "dangling");
    EXPECT_TRUE(EntryExists(mRoot + "L\xE4rm.txt"));
    EXPECT_TRUE(EntryExists(mRoot + "dangling"));
    EXPECT_FALSE(EntryExists(mRoot + "missing"));
    EXPECT_FALSE(EntryExists(""));
}
