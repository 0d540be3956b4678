// Tests of the file and folder utilities on temporary trees: the four opens, deleting,
// removing, copying and searching (with symbolic links that must never be followed), the
// hand-over to the desktop through a stand-in xdg-open, and the fixed-decimal texts.
#include "foundation/Log.h"
#include "platform/DiskFlush.h"
#include "platform/FileLock.h"
#include "platform/SharedFiles.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <thread>

#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/FaultChoice.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A temporary tree; its folder gives back the write permissions a test took away before
// everything goes.
class LogTree : public ::testing::Test {
protected:
    void MakeFile(const std::string& relative, const std::string& contents = "x")
    {
        fs::create_directories(fs::path(mRoot + relative).parent_path());
        test_support::WriteBytes(mRoot + relative, contents);
    }

    void MakeFolder(const std::string& relative) { fs::create_directories(mRoot + relative); }

    std::string Contents(const std::string& relative)
    {
        return test_support::ReadBytes(mRoot + relative);
    }

    bool Exists(const std::string& relative)
    {
        return fs::exists(fs::symlink_status(mRoot + relative));
    }

    // A folder outside the tree under test with one file, reached through a link inside it.
    void MakeOutsideLink(const std::string& linkRelative)
    {
        MakeFile("outside/keep.txt", "keep");
        fs::create_directories(fs::path(mRoot + linkRelative).parent_path());
        fs::create_directory_symlink(mRoot + "outside", mRoot + linkRelative);
    }

    test_support::TempFolder mTemp{"log-test"};
    const std::string mRoot = mTemp.Folder();
};

// No child of this process is left, running or as a zombie.
bool NoChildren()
{
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

// Sets an environment variable for the lifetime of the object.
class EnvSwap {
public:
    EnvSwap(const char* name, const std::string& value) : mName(name)
    {
        const char* old = std::getenv(name);
        mHad = old != nullptr;
        if (mHad) mOld = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvSwap()
    {
        if (mHad) {
            setenv(mName, mOld.c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

private:
    const char* mName;
    bool mHad = false;
    std::string mOld;
};

} // namespace

// ---- opening text files ----

TEST_F(LogTree, OpenAppendOfMissingFileCreatesNothing)
{
    TextFile file;
    ASSERT_TRUE(OpenWrite(file, mRoot + "other.txt"));
    EXPECT_FALSE(OpenAppend(file, mRoot + "debug.txt"));
    EXPECT_FALSE(Exists("debug.txt"));
    // The variable is untouched: still open on the other file.
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Name(), mRoot + "other.txt");
}

TEST_F(LogTree, OpenGeneralCreatesThenAppends)
{
    TextFile file;
    ASSERT_TRUE(OpenGeneral(file, mRoot + "debug.txt"));
    file.WriteLn("one");
    file.Close();
    ASSERT_TRUE(OpenGeneral(file, mRoot + "debug.txt"));
    file.WriteLn("two");
    file.Close();
    EXPECT_EQ(Contents("debug.txt"), "one\r\ntwo\r\n");
    ASSERT_TRUE(OpenAppend(file, mRoot + "debug.txt"));
    file.WriteLn("three");
    file.Close();
    EXPECT_EQ(Contents("debug.txt"), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(LogTree, OpenWriteInMissingFolderFails)
{
    TextFile file;
    EXPECT_FALSE(OpenWrite(file, mRoot + "missing/out.txt"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(OpenGeneral(file, mRoot + "missing/out.txt"));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(LogTree, OpenWriteTakesBackslashesAsSeparators)
{
    MakeFolder("sub");
    TextFile file;
    ASSERT_TRUE(OpenWrite(file, mRoot + "sub\\out.txt"));
    file.Close();
    EXPECT_TRUE(Exists("sub/out.txt"));
}

TEST_F(LogTree, OpenReadLooksUpInputNamesIgnoringCase)
{
    MakeFile("Eingabe/Param.TXT", "a\r\nb");
    TextFile file;
    ASSERT_TRUE(OpenRead(file, mRoot + "eingabe\\param.txt"));
    std::string line;
    ASSERT_TRUE(file.ReadLn(line));
    EXPECT_EQ(line, "a");
    EXPECT_FALSE(OpenRead(file, mRoot + "eingabe/none.txt"));
    EXPECT_FALSE(file.IsOpen());
}

// ---- single files ----

TEST_F(LogTree, DelFileDeletesAndIgnoresFailures)
{
    MakeFile("a.txt");
    MakeFile("L\xC3\xA4rm.txt");
    MakeOutsideLink("tree/link");
    EXPECT_NO_THROW(DelFile(mRoot + "a.txt"));
    EXPECT_NO_THROW(DelFile(mRoot + "L\xE4rm.txt"));
    EXPECT_NO_THROW(DelFile(mRoot + "missing.txt"));
    EXPECT_NO_THROW(DelFile(""));
    EXPECT_NO_THROW(DelFile(mRoot + "tree"));  // a folder is no file
    EXPECT_NO_THROW(DelFile(mRoot + "tree/link"));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_FALSE(Exists("L\xC3\xA4rm.txt"));
    EXPECT_TRUE(Exists("tree"));
    EXPECT_FALSE(Exists("tree/link"));
    EXPECT_EQ(Contents("outside/keep.txt"), "keep");
}

// ---- folders ----

TEST_F(LogTree, DelAllFilesWorksOnTheFolderPart)
{
    struct Row {
        const char* name;
        std::string argument;  // relative to the root
        bool cleared;          // "dir/" emptied of files (else the root is)
    };
    const Row rows[] = {
        {"folder with final delimiter", "dir/", true},
        {"name of a file in it", "dir/anything.txt", true},
        {"backslash delimiter", "dir\\", true},
        {"folder without final delimiter means its parent", "dir", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeFile("top.txt");
        MakeFile("dir/a.txt");
        MakeFile("dir/.hidden");
        MakeFile("dir/sub/deep.txt");
        DelAllFiles(mRoot + row.argument);
        EXPECT_EQ(Exists("dir/a.txt"), !row.cleared);
        EXPECT_EQ(Exists("dir/.hidden"), !row.cleared);
        EXPECT_EQ(Exists("top.txt"), row.cleared);
        EXPECT_TRUE(Exists("dir/sub/deep.txt"));
        fs::remove_all(mRoot + "dir");
    }
}

TEST_F(LogTree, DelAllFilesDeletesLinksNotTheirTargets)
{
    MakeOutsideLink("dir/link");
    MakeFile("dir/a.txt");
    DelAllFiles(mRoot + "dir/");
    EXPECT_FALSE(Exists("dir/a.txt"));
    EXPECT_FALSE(Exists("dir/link"));
    EXPECT_EQ(Contents("outside/keep.txt"), "keep");
    EXPECT_NO_THROW(DelAllFiles(mRoot + "missing/"));
}

// A calculation's lock file in its output folder: the clean-ups of the folder leave it, and
// a folder that holds nothing else counts as empty.
TEST_F(LogTree, TheLockFileOfACalculationIsNeitherDeletedNorCounted)
{
    MakeFile(std::string("locked/") + platform::kOutputLockFileName);
    MakeFile("locked/result.wlm");
    DelAllFiles(mRoot + "locked/");
    EXPECT_FALSE(Exists("locked/result.wlm"));
    EXPECT_TRUE(Exists(std::string("locked/") + platform::kOutputLockFileName));
    EXPECT_TRUE(DirEmpty(mRoot + "locked/"));
}

TEST_F(LogTree, DirEmptyCountsFilesOnly)
{
    MakeFolder("onlyFolders/a/b");
    MakeFolder("onlyFolders/c");
    MakeFile("hidden/.file");
    MakeFile("plain/f.txt");
    MakeFolder("empty");
    MakeFile("rootfile.txt");
    struct Row {
        const char* name;
        std::string argument;
        bool empty;
    };
    const Row rows[] = {
        {"only sub-folders", "onlyFolders/", true},
        {"missing folder", "missing/", true},
        {"one hidden file", "hidden/", false},
        {"one file, named through a file in it", "plain/x.txt", false},
        {"empty folder", "empty/", true},
        {"without final delimiter: the parent", "empty", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DirEmpty(mRoot + row.argument), row.empty);
    }
}

TEST_F(LogTree, ForceRemoveDirRemovesAWholeTree)
{
    MakeFile("tree/a.txt");
    MakeFile("tree/l1/b.txt");
    MakeFile("tree/l1/l2/.hidden");
    MakeFile("tree/l1/l2/l3/c.txt");
    MakeFolder("tree/empty");
    MakeFile("sibling.txt");
    ForceRemoveDir(mRoot + "tree");
    EXPECT_FALSE(Exists("tree"));
    EXPECT_TRUE(Exists("sibling.txt"));

    MakeFile("tree2/l1/b.txt");
    ForceRemoveDir(mRoot + "tree2/");
    EXPECT_FALSE(Exists("tree2"));
}

TEST_F(LogTree, ForceRemoveDirDoesNotFollowLinks)
{
    MakeFile("tree/a.txt");
    MakeOutsideLink("tree/sub/link");
    fs::create_symlink(mRoot + "outside/keep.txt", mRoot + "tree/filelink");
    ForceRemoveDir(mRoot + "tree/");
    EXPECT_FALSE(Exists("tree"));
    EXPECT_EQ(Contents("outside/keep.txt"), "keep");
}

TEST_F(LogTree, ForceRemoveDirLeavesALinkGivenAsTheFolder)
{
    MakeOutsideLink("link");
    ForceRemoveDir(mRoot + "link");
    ClearDirectory(mRoot + "link", true);
    EXPECT_TRUE(Exists("link"));
    EXPECT_EQ(Contents("outside/keep.txt"), "keep");
}

TEST_F(LogTree, ForceRemoveDirKeepsWhatCannotBeDeleted)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root deletes whatever the permissions say";
    }
    // On Linux a file cannot be deleted when its folder is not writable (the file's own
    // read-only flag does not protect it, unlike on Windows).
    MakeFile("tree/a/b/locked.txt");
    MakeFile("tree/a/other.txt");
    MakeFile("tree/c/d.txt");
    MakeFile("tree/top.txt");
    fs::permissions(mRoot + "tree/a/b", fs::perms::owner_read | fs::perms::owner_exec);
    ForceRemoveDir(mRoot + "tree");
    EXPECT_TRUE(Exists("tree/a/b/locked.txt"));
    EXPECT_FALSE(Exists("tree/a/other.txt"));
    EXPECT_FALSE(Exists("tree/c"));
    EXPECT_FALSE(Exists("tree/top.txt"));
}

TEST_F(LogTree, EmptyNameIsNotTheCurrentFolder)
{
    MakeFile("cwd/keep.txt");
    {
        test_support::CurrentFolderGuard inCwd(mRoot + "cwd");
        ForceRemoveDir("");
        ClearDirectory("", false);
    }
    EXPECT_TRUE(Exists("cwd/keep.txt"));
}

TEST_F(LogTree, ClearDirectoryKeepsOrRemovesTheFolder)
{
    for (const bool removeFolder : {false, true}) {
        SCOPED_TRACE(removeFolder);
        MakeFile("dir/a.txt");
        MakeFile("dir/sub/b.txt");
        MakeFile("dir/sub/sub2/c.txt");
        MakeOutsideLink("dir/sub/link");
        ClearDirectory(mRoot + "dir", removeFolder);
        EXPECT_EQ(Exists("dir"), !removeFolder);
        if (!removeFolder) {
            EXPECT_TRUE(fs::is_empty(mRoot + "dir"));
        }
        EXPECT_EQ(Contents("outside/keep.txt"), "keep");
        fs::remove_all(mRoot + "dir");
    }
}

// In a project folder others may write, another user's link on the way to a folder (or at
// its end) leads to a private folder of the user: nothing there is removed, nor found.
TEST_F(LogTree, NoRemovalOrSearchGoesBehindAnotherUsersLink)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    const uid_t otherUser = nobody != nullptr ? nobody->pw_uid : 65534;
    const struct {
        const char* name;
        void (*operation)(const std::string& link);
    } rows[] = {
        {"a file deleted", [](const std::string& link) { DelFile(link + "/notes.txt"); }},
        {"the files of the folder the link is", [](const std::string& link) { DelAllFiles(link + "/"); }},
        {"the files of a folder behind it", [](const std::string& link) { DelAllFiles(link + "/Alt/x.txt"); }},
        {"a tree removed", [](const std::string& link) { ForceRemoveDir(link + "/Alt"); }},
        {"a tree cleared", [](const std::string& link) { ClearDirectory(link + "/Alt/", false); }},
        {"a file searched",
         [](const std::string& link) {
             std::string found;
             EXPECT_FALSE(FindFileInSubDirOf(link + "/", "old.txt", found));
             EXPECT_FALSE(FindFileInSubDirOf(link + "/Alt/", "old.txt", found));
         }},
    };
    int place = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string run = "run" + std::to_string(++place) + "/";
        MakeFile(run + "Privat/notes.txt", "root's notes");
        MakeFile(run + "Privat/Alt/old.txt", "root's old notes");
        fs::permissions(mRoot + run + "Privat", fs::perms::owner_all);
        MakeFolder(run + "Projekt");
        fs::permissions(mRoot + run + "Projekt", fs::perms::all);
        const std::string link = mRoot + run + "Projekt/Ausgabe";
        fs::create_directory_symlink(mRoot + run + "Privat", link);
        ASSERT_EQ(lchown(link.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
        row.operation(link);
        EXPECT_EQ(Contents(run + "Privat/notes.txt"), "root's notes");
        EXPECT_EQ(Contents(run + "Privat/Alt/old.txt"), "root's old notes");
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

TEST_F(LogTree, CopyDirCopiesFilesNotSubFolders)
{
    MakeFile("src/a.txt", "alpha");
    MakeFile("src/L\xC3\xA4rm.txt", "beta");
    MakeFile("src/sub/c.txt");
    MakeFile("dst/a.txt", "old");
    EXPECT_TRUE(CopyDir(mRoot + "src/", mRoot + "dst/"));
    EXPECT_EQ(Contents("dst/a.txt"), "alpha");
    EXPECT_EQ(Contents("dst/L\xC3\xA4rm.txt"), "beta");
    EXPECT_FALSE(Exists("dst/sub"));
    // Nothing but the copies is left behind in the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + "dst"), fs::directory_iterator()), 2);
}

TEST_F(LogTree, CopyDirKeepsPermissionsAndTimes)
{
    MakeFile("src/kernel", "#!/bin/sh\n");
    fs::permissions(mRoot + "src/kernel", fs::perms::owner_all | fs::perms::group_read);
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(mRoot + "src/kernel", stamp);
    MakeFolder("dst");
    ASSERT_TRUE(CopyDir(mRoot + "src/", mRoot + "dst/"));
    EXPECT_EQ(fs::status(mRoot + "dst/kernel").permissions(),
              fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(fs::last_write_time(mRoot + "dst/kernel"), stamp);
}

// A copy is no program of the source's owner: set-user-ID, set-group-ID and sticky bits are
// never carried over (a program folder others may write could hold such a file of theirs).
TEST_F(LogTree, ACopyCarriesNoSetIdOrStickyBits)
{
    const struct {
        mode_t source;
        mode_t copy;
    } rows[] = {{04755, 0755}, {02755, 0755}, {06750, 0750}, {01644, 0644}, {0700, 0700}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::oct << row.source);
        MakeFile("src/kernel", "#!/bin/sh\n");
        ASSERT_EQ(chmod((mRoot + "src/kernel").c_str(), row.source), 0);
        MakeFolder("dst");
        ASSERT_TRUE(CopyDir(mRoot + "src/", mRoot + "dst/"));
        ASSERT_TRUE(CopyFileTo(mRoot + "src/kernel", mRoot + "dst/single"));
        for (const char* copy : {"dst/kernel", "dst/single"}) {
            struct stat info {};
            ASSERT_EQ(stat((mRoot + copy).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, row.copy) << copy;
        }
        fs::remove_all(mRoot + "src");
        fs::remove_all(mRoot + "dst");
    }
}

TEST_F(LogTree, CopyDirCopiesLinksAsLinks)
{
    MakeOutsideLink("src/dirlink");
    fs::create_symlink("../outside/keep.txt", mRoot + "src/filelink");
    MakeFile("elsewhere.txt", "untouched");
    MakeFolder("dst");
    // A link in the target is replaced, never written through.
    fs::create_symlink(mRoot + "elsewhere.txt", mRoot + "dst/filelink");
    ASSERT_TRUE(CopyDir(mRoot + "src/", mRoot + "dst/"));
    EXPECT_TRUE(fs::is_symlink(mRoot + "dst/dirlink"));
    EXPECT_EQ(fs::read_symlink(mRoot + "dst/dirlink"), mRoot + "outside");
    EXPECT_TRUE(fs::is_symlink(mRoot + "dst/filelink"));
    EXPECT_EQ(fs::read_symlink(mRoot + "dst/filelink"), "../outside/keep.txt");
    EXPECT_EQ(Contents("elsewhere.txt"), "untouched");
}

TEST_F(LogTree, CopyDirResults)
{
    MakeFolder("emptySrc");
    MakeFolder("dst");
    MakeFile("src/a.txt");
    MakeFile("clash/a.txt");
    MakeFolder("clashDst/a.txt");  // a folder where the file should go
    struct Row {
        const char* name;
        std::string source, target;
        bool result;
    };
    const Row rows[] = {
        {"empty source", "emptySrc/", "dst/", true},
        {"missing source", "missing/", "dst/", true},
        {"missing source and target", "missing/", "missing2/", true},
        {"missing target", "src/", "missing2/", false},
        {"folder in the way", "clash/", "clashDst/", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CopyDir(mRoot + row.source, mRoot + row.target), row.result);
    }
    EXPECT_TRUE(fs::is_directory(mRoot + "clashDst/a.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + "clashDst"), fs::directory_iterator()), 1);
}

// The folders of a copy may lie in a project folder others may write: another user's link
// standing for the source folder or for the target folder is not followed (the copy fails
// with the cause of its own), so the user's private files are neither copied out nor
// written over; the user's own links are followed. New copies get the source's mode.
TEST_F(LogTree, CopyDirFollowsNoOtherUsersLinkToAFolder)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    const uid_t otherUser = nobody != nullptr ? nobody->pw_uid : 65534;
    struct Row {
        const char* name;
        bool sourceIsLink; // else the target is the link
        bool foreign;
    };
    const Row rows[] = {
        {"another user's link as the source", true, true},
        {"another user's link as the target", false, true},
        {"the user's own link as the source", true, false},
        {"the user's own link as the target", false, false},
    };
    int place = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string run = "run" + std::to_string(++place) + "/";
        MakeFile(run + "Privat/Meteo.txt", "root's profile");
        fs::permissions(mRoot + run + "Privat", fs::perms::owner_all);
        MakeFile(run + "Projekt/Profile/Wind.txt", "the project's profile");
        fs::permissions(mRoot + run + "Projekt/Profile/Wind.txt", fs::perms::owner_read | fs::perms::group_read);
        MakeFolder(run + "Projekt/Satz");
        fs::permissions(mRoot + run + "Projekt", fs::perms::all);
        const std::string link = mRoot + run + "Projekt/" + (row.sourceIsLink ? "Verknuepft" : "Ziel");
        fs::create_directory_symlink(mRoot + run + "Privat", link);
        if (row.foreign) {
            ASSERT_EQ(lchown(link.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
        }
        const std::string source = row.sourceIsLink ? link + "/" : mRoot + run + "Projekt/Profile/";
        const std::string target = row.sourceIsLink ? mRoot + run + "Projekt/Satz/" : link + "/";
        errno = 0;
        EXPECT_EQ(CopyDir(source, target), !row.foreign);
        if (row.foreign) {
            EXPECT_EQ(errno, platform::kForeignLinkError);
        }
        const bool copiedOut = Exists(run + "Projekt/Satz/Meteo.txt");
        const bool copiedIn = Exists(run + "Privat/Wind.txt");
        EXPECT_EQ(copiedOut, row.sourceIsLink && !row.foreign);
        EXPECT_EQ(copiedIn, !row.sourceIsLink && !row.foreign);
        EXPECT_EQ(Contents(run + "Privat/Meteo.txt"), "root's profile");
        if (copiedIn) {
            EXPECT_EQ(Contents(run + "Privat/Wind.txt"), "the project's profile");
            EXPECT_EQ(fs::status(mRoot + run + "Privat/Wind.txt").permissions(),
                      fs::perms::owner_read | fs::perms::group_read);
        }
        // Nothing but the copies is left behind in either folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + run + "Privat"), fs::directory_iterator()),
                  copiedIn ? 2 : 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + run + "Projekt/Satz"), fs::directory_iterator()),
                  copiedOut ? 1 : 0);
    }
}

std::vector<std::string> gCopyEvents;

void RecordCopyEvent(std::string_view event, const std::string& name)
{
    gCopyEvents.push_back(std::string(event) + " " + name);
}

// A copy reaches the disk before it takes its name (a power loss soon after must not leave an
// empty program where the old one was), its name reaches the disk with its folder's flush,
// and it gives others no more than this user's umask lets a new file have: the source's write
// bits for group and others are no reason to give them.
TEST_F(LogTree, ACopyIsFlushedBeforeItsRenameItsFolderAfterAndTakesTheSourcesModeLessTheUmask)
{
    const struct {
        mode_t mask;
        mode_t source;
        mode_t copy;
    } rows[] = {{022, 0666, 0644}, {002, 0777, 0775}, {077, 0755, 0700}, {0, 0640, 0640}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::oct << row.mask << " " << row.source);
        MakeFile("src/kernel", "#!/bin/sh\n");
        ASSERT_EQ(chmod((mRoot + "src/kernel").c_str(), row.source), 0);
        MakeFolder("dst");
        const mode_t before = umask(row.mask);
        gCopyEvents.clear();
        platform::SetDiskEventObserverForTests(&RecordCopyEvent);
        const bool copied = CopyFileTo(mRoot + "src/kernel", mRoot + "dst/kernel");
        platform::SetDiskEventObserverForTests(nullptr);
        umask(before);
        ASSERT_TRUE(copied);
        struct stat info {};
        ASSERT_EQ(stat((mRoot + "dst/kernel").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, row.copy);
        const std::vector<std::string> expected = {"flush " + mRoot + "dst/kernel", "rename " + mRoot + "dst/kernel",
                                                   "flush folder " + mRoot + "dst/"};
        EXPECT_EQ(gCopyEvents, expected);
        fs::remove_all(mRoot + "src");
        fs::remove_all(mRoot + "dst");
    }
}

TEST_F(LogTree, CopyFileToReplacesTheTargetOrLeavesIt)
{
    MakeFile("src/dtm.asc", "heights");
    MakeFile("dst/other.asc", "old");
    EXPECT_TRUE(CopyFileTo(mRoot + "src/dtm.asc", mRoot + "dst/other.asc"));
    EXPECT_EQ(Contents("dst/other.asc"), "heights");
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + "dst"), fs::directory_iterator()), 1);
    // A link in the target is replaced, never written through.
    MakeFile("elsewhere.txt", "untouched");
    fs::create_symlink(mRoot + "elsewhere.txt", mRoot + "dst/link.asc");
    EXPECT_TRUE(CopyFileTo(mRoot + "src/dtm.asc", mRoot + "dst/link.asc"));
    EXPECT_FALSE(fs::is_symlink(mRoot + "dst/link.asc"));
    EXPECT_EQ(Contents("elsewhere.txt"), "untouched");

    MakeFolder("src/folder");
    MakeFolder("dst/busy.asc"); // a folder where the file should go
    struct Row {
        const char* name;
        std::string source, target;
    };
    const Row rows[] = {
        {"missing source", "src/missing.asc", "dst/new.asc"},
        {"source is a folder", "src/folder", "dst/new.asc"},
        {"missing target folder", "src/dtm.asc", "nowhere/new.asc"},
        {"folder in the way", "src/dtm.asc", "dst/busy.asc"},
        {"no target name", "src/dtm.asc", "dst/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(CopyFileTo(mRoot + row.source, mRoot + row.target));
    }
    EXPECT_FALSE(Exists("dst/new.asc"));
    EXPECT_TRUE(fs::is_directory(mRoot + "dst/busy.asc"));
    // Nothing half-copied is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + "dst"), fs::directory_iterator()), 3);
}

// A copy whose folder cannot be flushed after its rename is no copy the caller may count on
// (its name may not survive a power loss): the copy fails with the flush's cause.
TEST_F(LogTree, ACopyWhoseFolderCannotBeFlushedFailsWithTheFlushsCause)
{
    MakeFile("src/kernel", "#!/bin/sh\n");
    MakeFolder("dst");
    bool copied = true;
    int cause = 0;
    {
        const test_support::FaultGuard failing(&test_support::FailFolderFlush);
        errno = 0;
        copied = CopyFileTo(mRoot + "src/kernel", mRoot + "dst/kernel");
        cause = errno;
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(cause, EIO);
    // Nothing but the copy's name is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + "dst"), fs::directory_iterator()), 1);
}

// A failed copy tells why by errno: the cause of the step that failed, not that of clearing
// the copy's temporary after it (which was never made here).
TEST_F(LogTree, CopyFileToTellsTheCauseOfTheStepThatFailed)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a file another user may not read needs root";
    }
    MakeFile("src/dtm.asc", "heights");
    MakeFolder("dst");
    fs::permissions(mRoot, fs::perms::all);
    fs::permissions(mRoot + "src", fs::perms::all);
    fs::permissions(mRoot + "dst", fs::perms::all);
    fs::permissions(mRoot + "src/dtm.asc", fs::perms::owner_read | fs::perms::owner_write);
    const std::string source = mRoot + "src/dtm.asc";
    const std::string target = mRoot + "dst/dtm.asc";
    EXPECT_EQ(test_support::RunAsNobody([&] { return CopyFileTo(source, target) ? 0 : errno; }), EACCES);
    EXPECT_FALSE(Exists("dst/dtm.asc"));
    EXPECT_EQ(std::distance(fs::directory_iterator(mRoot + "dst"), fs::directory_iterator()), 0);
    errno = 0;
    EXPECT_FALSE(CopyFileTo(mRoot + "src", target));
    EXPECT_EQ(errno, EISDIR);
}

TEST_F(LogTree, FindFileInSubDirOfSearchesDepthFirst)
{
    MakeFile("start/first/deep/deeper/other.txt");
    MakeFile("start/second/quarvel_Kernel");
    MakeFile("start/.hidden/hidden.txt");
    MakeFile("start/.visible.txt");
    MakeFile("start/sub/both.txt");
    MakeFile("start/both.txt");
    MakeFile("start/L\xC3\xA4rm/inside.txt");
    MakeFile("start/twins/Twin.txt");
    MakeFile("start/twins/twin.TXT");
    MakeOutsideLink("start/link");
    struct Row {
        const char* name;
        std::string start, fileName;
        bool found;
        std::string folder;
    };
    const Row rows[] = {
        {"second of two siblings", "start/", "quarvel_Kernel", true, "start/second/"},
        {"start folder before its sub-folders", "start/", "both.txt", true, "start/"},
        {"hidden folder not searched", "start/", "hidden.txt", false, ""},
        {"hidden file found", "start/", ".visible.txt", true, "start/"},
        {"link not followed", "start/", "keep.txt", false, ""},
        {"case ignored", "start/", "QUARVEL_kernel", true, "start/second/"},
        {"two matches ignoring case are no match", "start/", "TWIN.txt", false, ""},
        {"exact name among case twins", "start/", "twin.TXT", true, "start/twins/"},
        {"folder name in Windows-1252", "start/", "inside.txt", true, "start/L\xE4rm/"},
        {"folder found like a file", "start/", "deeper", true, "start/first/deep/"},
        {"start without final delimiter", "start", "other.txt", true, "start/first/deep/deeper/"},
        {"missing file", "start/", "none.txt", false, ""},
        {"missing start folder", "none/", "both.txt", false, ""},
        {"absolute name is not in every folder", "start/", "/etc", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string found = "stale";
        EXPECT_EQ(FindFileInSubDirOf(mRoot + row.start, row.fileName, found), row.found);
        EXPECT_EQ(found, row.found ? mRoot + row.folder : "");
    }
}

// ---- the desktop ----

TEST_F(LogTree, ShowLogStartsXdgOpenDetachedWithTheAbsolutePath)
{
    // A stand-in xdg-open that records its arguments and its standard input, then lingers
    // so that a waiting ShowLog would be noticed.
    MakeFile("bin/xdg-open",
             "#!/bin/sh\n"
             "{ echo \"$#\"; echo \"$1\"; readlink /proc/$$/fd/0; } > \"" + mRoot + "args.tmp\"\n"
             "mv \"" + mRoot + "args.tmp\" \"" + mRoot + "args.txt\"\n"
             "sleep 3\n");
    fs::permissions(mRoot + "bin/xdg-open", fs::perms::owner_all);
    MakeFile("work/Run L\xC3\xA4rm.log");
    EnvSwap path("PATH", mRoot + "bin:/usr/bin:/bin");
    auto inWork = std::make_unique<test_support::CurrentFolderGuard>(mRoot + "work");

    // Our own standard input is a pipe while ShowLog runs: the viewer must not inherit it.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int savedStdin = dup(STDIN_FILENO);
    dup2(fds[0], STDIN_FILENO);

    const auto start = std::chrono::steady_clock::now();
    ShowLog("Run L\xE4rm.log");
    const auto spent = std::chrono::steady_clock::now() - start;

    dup2(savedStdin, STDIN_FILENO);
    close(savedStdin);
    close(fds[0]);
    close(fds[1]);
    inWork.reset();

    EXPECT_LT(spent, std::chrono::seconds(2));
    EXPECT_TRUE(NoChildren());
    for (int i = 0; i < 200 && !Exists("args.txt"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(Contents("args.txt"), "1\n" + mRoot + "work/Run L\xC3\xA4rm.log\n/dev/null\n");
}

TEST_F(LogTree, ShowLogIsSilentWithoutXdgOpenOrFile)
{
    MakeFile("bin/xdg-open", "#!/bin/sh\ntouch \"" + mRoot + "started\"\n");
    fs::permissions(mRoot + "bin/xdg-open", fs::perms::owner_all);
    MakeFile("some.log");
    MakeFolder("nothing");

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        EnvSwap path("PATH", mRoot + "nothing");
        ShowLog(mRoot + "some.log");
    }
    {
        EnvSwap path("PATH", mRoot + "bin");
        ShowLog(mRoot + "missing.log");
        ShowLog("");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(NoChildren());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(Exists("started"));
}

// ---- number texts ----

TEST(LogNumbers, SysDecimalFormatsFixed)
{
    struct Row {
        const char* name;
        double value;
        std::string one, two, three;
    };
    const Row rows[] = {
        {"zero", 0.0, "0.0", "0.00", "0.000"},
        {"integer", 42.0, "42.0", "42.00", "42.000"},
        {"negative", -2.5, "-2.5", "-2.50", "-2.500"},
        {"half rounds away from zero", 0.25, "0.3", "0.25", "0.250"},
        {"decimal half judged on 15 digits", 0.15, "0.2", "0.15", "0.150"},
        {"large", 1234567.125, "1234567.1", "1234567.13", "1234567.125"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SysDecimal1(row.value), row.one);
        EXPECT_EQ(SysDecimal2(row.value), row.two);
        EXPECT_EQ(SysDecimal3(row.value), row.three);
    }
}
