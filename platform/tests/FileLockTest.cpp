// The lock file of a task tree: exclusive and shared holders, and a lock kept by a program
// the holder started after the holder let go. The lock file of a run's output folder: gone
// with its lock, the results of a file system without locks, a lock that holds between
// users, a link of the lock file's name, another user's link there or on the way, and a
// folder swapped for a link while the lock is taken or held.
#include "platform/FileLock.h"

#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = platform::CFileLock::Result;
using test_support::TempFolder;

TEST(FileLock, AnExclusiveHolderKeepsEveryOtherOffAndSharedHoldersOnlyAnExclusiveOne)
{
    TempFolder temp;
    const std::string file = temp.File("MultiQuarvel.lock");
    platform::CFileLock first;
    platform::CFileLock second;
    platform::CFileLock third;
    ASSERT_EQ(first.Take(file, false), Result::Taken);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the lock file is made";
    EXPECT_EQ(second.Take(file, false), Result::Busy);
    EXPECT_EQ(second.Take(file, true), Result::Busy);
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_EQ(second.Take(file, true), Result::Taken);
    EXPECT_EQ(third.Take(file, true), Result::Taken);
    EXPECT_EQ(first.Take(file, false), Result::Busy);
    EXPECT_EQ(first.Take(temp.File("missing/MultiQuarvel.lock"), false), Result::Failed);
}

TEST(FileLock, AProgramStartedByTheHolderKeepsTheLockWhileItRuns)
{
    TempFolder temp;
    const std::string file = temp.File("MultiQuarvel.lock");
    pid_t child = -1;
    {
        platform::CFileLock holder;
        ASSERT_EQ(holder.Take(file, false), Result::Taken);
        int error = 0;
        child = platform::Spawn({"/bin/sleep", "60"}, {}, error);
        ASSERT_GT(child, 0) << error;
        // The lock file's descriptor is handed down, the folder the lock holds open is not.
        std::set<std::string> inherited;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(child) + "/fd")) {
            inherited.insert(std::filesystem::read_symlink(entry.path()).string());
        }
        EXPECT_EQ(inherited.count(file), 1U);
        EXPECT_EQ(inherited.count(std::filesystem::path(temp.Folder()).parent_path().string()), 0U);
    }
    platform::CFileLock next;
    EXPECT_EQ(next.Take(file, false), Result::Busy) << "the started program holds it";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(next.Take(file, false), Result::Taken);
}

} // namespace

namespace {

int gFailWith = 0;
platform::CFileLock* gGivingUp = nullptr;

int FailingLock(int /*fd*/, int /*operation*/)
{
    errno = gFailWith;
    return -1;
}

// The holder gives the lock up (removing its file) just after the taker opened the file.
int LockAfterTheHolderGaveUp(int fd, int operation)
{
    if (gGivingUp != nullptr) {
        gGivingUp->Release();
        gGivingUp = nullptr;
    }
    return flock(fd, operation);
}

class FileLockCall : public ::testing::Test {
protected:
    void TearDown() override { platform::CFileLock::SetLockCallForTests(nullptr); }
};

TEST_F(FileLockCall, AFileSystemWithoutLocksIsToldApartFromAHolderAndFromAFault)
{
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    const struct {
        int error;
        Result result;
    } rows[] = {
        {ENOLCK, Result::NotSupported}, {EOPNOTSUPP, Result::NotSupported}, {ENOSYS, Result::NotSupported},
        {EWOULDBLOCK, Result::Busy},    {EBADF, Result::Failed},            {ENOMEM, Result::Failed},
    };
    platform::CFileLock::SetLockCallForTests(FailingLock);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.error);
        gFailWith = row.error;
        platform::CFileLock lock;
        EXPECT_EQ(lock.Take(file, false), row.result);
        EXPECT_FALSE(lock.Held());
        std::filesystem::remove(file);
        // A file made for the lock of a run goes again when no one got a lock on it; one
        // that a holder may hold stays.
        EXPECT_EQ(lock.Take(file, false, true), row.result);
        EXPECT_EQ(std::filesystem::exists(file), row.result == Result::Busy);
    }
}

TEST_F(FileLockCall, ARunsLockFileGoesWithItsLockAndALockOnARemovedFileDoesNotCount)
{
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    platform::CFileLock first;
    platform::CFileLock second;
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    EXPECT_EQ(second.Take(file, false, true), Result::Busy);
    EXPECT_TRUE(std::filesystem::exists(file)) << "a refused taker leaves the holder's file";
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(file));

    // The taker opens the file, the holder removes it and gives up, the taker's lock comes
    // through on the removed file: it takes the file now under the name instead, which a
    // third one then finds taken.
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    gGivingUp = &first;
    platform::CFileLock::SetLockCallForTests(LockAfterTheHolderGaveUp);
    EXPECT_EQ(second.Take(file, false, true), Result::Taken);
    platform::CFileLock::SetLockCallForTests(nullptr);
    EXPECT_FALSE(first.Held());
    EXPECT_TRUE(std::filesystem::exists(file));
    platform::CFileLock third;
    EXPECT_EQ(third.Take(file, false, true), Result::Busy);
    second.Release();
    EXPECT_EQ(third.Take(file, false, true), Result::Taken);
    third.Release();

    // The lock file of a holder that was killed (it never gave the lock up) goes with the
    // next holder's lock.
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        platform::CFileLock dying;
        _exit(dying.Take(file, false, true) == Result::Taken ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    first.Release();
    EXPECT_FALSE(std::filesystem::exists(file));

    // A user's file of that name is locked where it is and left as it was found.
    ASSERT_TRUE(test_support::WriteBytes(file, "kept"));
    ASSERT_EQ(first.Take(file, false, true), Result::Taken);
    first.Release();
    EXPECT_EQ(test_support::ReadBytes(file), "kept");
}

// A folder others may write is swapped for a link to a private folder while a run takes its
// lock (inside the lock call) or holds it: the run's steps after its walk act on the folder
// it walked, so nothing is made, locked or removed in the private folder.
std::string gSwapFolder;   // swapped for a link to gSwapTarget
std::string gSwapTarget;
int gSwapLockError = 0;    // the lock call's error after the swap; 0: the lock is taken

// Once: a run that takes the lock again after the swap finds the link.
void SwapFolderForLink()
{
    if (std::filesystem::is_symlink(gSwapFolder)) {
        return;
    }
    std::filesystem::rename(gSwapFolder, gSwapFolder + ".moved");
    std::filesystem::create_directory_symlink(gSwapTarget, gSwapFolder);
}

int LockAfterTheFolderWasSwapped(int fd, int operation)
{
    SwapFolderForLink();
    if (gSwapLockError != 0) {
        errno = gSwapLockError;
        return -1;
    }
    return flock(fd, operation);
}

TEST_F(FileLockCall, AFolderSwappedForALinkAfterTheWalkLeavesWhatTheLinkLeadsToAlone)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        bool whileTaking;    // swapped inside the lock call, else between Take and Release
        int lockError;       // of the lock call after the swap
        const char* privateFile; // a file "Quarvel.lock" of the private folder; null: none there
        Result result;
        bool removalAskedLater = false; // RemoveOnRelease after the take, not by Take
    } rows[] = {
        {"swapped while the lock is held", false, 0, "a user's file", Result::Taken},
        {"swapped while the lock is held, the private folder without the name", false, 0, nullptr, Result::Taken},
        {"swapped while the lock is held, its removal asked for after the take", false, 0, "a user's file",
         Result::Taken, true},
        {"swapped while the lock is taken", true, 0, nullptr, Result::Taken},
        {"swapped while a lock that fails is tried", true, ENOLCK, "a user's file", Result::NotSupported},
        {"swapped while a lock that fails is tried, the private folder without the name", true, EBADF, nullptr,
         Result::Failed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        const std::string results = temp.File("Projekt/Ausgabe/Resultate");
        const std::string privateFolder = temp.File("privat");
        fs::create_directories(results);
        fs::create_directory(privateFolder);
        fs::permissions(temp.File("Projekt"), fs::perms::all);
        fs::permissions(privateFolder, fs::perms::owner_all);
        const std::string privateLock = privateFolder + "/" + platform::kOutputLockFileName;
        if (row.privateFile != nullptr) {
            ASSERT_TRUE(test_support::WriteBytes(privateLock, row.privateFile));
        }
        gSwapFolder = results;
        gSwapTarget = privateFolder;
        gSwapLockError = row.lockError;
        platform::CFileLock::SetLockCallForTests(row.whileTaking ? LockAfterTheFolderWasSwapped : nullptr);
        platform::CFileLock lock;
        EXPECT_EQ(lock.Take(results + "/" + platform::kOutputLockFileName, false, !row.removalAskedLater), row.result);
        if (row.removalAskedLater) {
            lock.RemoveOnRelease();
        }
        platform::CFileLock::SetLockCallForTests(nullptr);
        EXPECT_EQ(std::distance(fs::directory_iterator(privateFolder), fs::directory_iterator()),
                  row.privateFile != nullptr ? 1 : 0)
            << "nothing is made in the private folder";
        if (!row.whileTaking) {
            SwapFolderForLink();
        }
        lock.Release();
        // The lock file went from the folder the run walked, as on a run without a swap.
        EXPECT_FALSE(fs::exists(results + ".moved/" + platform::kOutputLockFileName));
        if (row.privateFile != nullptr) {
            EXPECT_EQ(test_support::ReadBytes(privateLock), row.privateFile);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(privateLock))) << "nothing is made in the private folder";
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(privateFolder), fs::directory_iterator()),
                  row.privateFile != nullptr ? 1 : 0);
    }
}

} // namespace

namespace {

// Between users: a lock file made by one user's run, taken by another user's run in a child
// process that has become the user "nobody".
class FileLockBetweenUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test_support::CanActAsAnotherUser()) {
            GTEST_SKIP() << "only root can act as a second user";
        }
        // The second user must reach the folders below.
        std::filesystem::permissions(mTemp.Folder(), std::filesystem::perms(0755));
    }

    // A folder of the given mode for one case.
    std::string Folder(const std::string& name, mode_t mode) const
    {
        const std::string folder = mTemp.File(name);
        std::filesystem::create_directory(folder);
        chmod(folder.c_str(), mode);
        return folder + "/";
    }

    // What the second user's run gets, having let its lock go again.
    static int TakeAsNobody(const std::string& file)
    {
        return test_support::RunAsNobody([&file] {
            platform::CFileLock lock;
            const Result result = lock.Take(file, false, true);
            lock.Release();
            return static_cast<int>(result);
        });
    }

    TempFolder mTemp;
};

// The lock file is its maker's alone, whatever the umask and the folder: another user's run
// cannot open it, so it can neither take the lock nor hold it against the maker's runs, and
// counts it as held by its owner. A killed run's lock file that the other user can still open
// (left readable by an older run) and no one holds is replaced by one of that user's.
TEST_F(FileLockBetweenUsers, ARunOfOneUserKeepsEveryOtherUsersRunOff)
{
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t umask;
        mode_t fileMode; // 0: as made
        bool held;       // by a live run; else left by a killed one
        Result other;
        bool left; // the holder's file is still there after the other user's try
    } rows[] = {
        {"a folder everyone may write", 0777, 002, 0, true, Result::Busy, true},
        {"a folder its group may write", 0775, 022, 0, true, Result::Busy, true},
        {"a folder only its owner may write", 0755, 077, 0, true, Result::Busy, true},
        {"a lock file others may read", 0777, 022, 0644, true, Result::Busy, true},
        {"a killed run's lock file", 0777, 002, 0, false, Result::Busy, true},
        {"a killed run's lock file others may read", 0777, 022, 0644, false, Result::Taken, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Folder(row.name, row.folderMode) + platform::kOutputLockFileName;
        const mode_t umaskBefore = umask(row.umask);
        platform::CFileLock holder;
        const pid_t killed = row.held ? 0 : fork();
        ASSERT_GE(killed, 0);
        if (killed == 0) {
            const Result taken = holder.Take(file, false, true);
            if (!row.held) {
                _exit(taken == Result::Taken ? 0 : 1);
            }
            ASSERT_EQ(taken, Result::Taken);
        } else {
            int status = 0;
            ASSERT_EQ(waitpid(killed, &status, 0), killed);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        umask(umaskBefore);
        struct stat made {};
        ASSERT_EQ(stat(file.c_str(), &made), 0);
        EXPECT_EQ(made.st_mode & 07777, 0600u) << "the maker's alone, whatever the umask";
        if (row.fileMode != 0) {
            chmod(file.c_str(), row.fileMode);
        }
        const int other = test_support::RunAsNobody([&file] {
            platform::CFileLock lock;
            const Result result = lock.Take(file, false, true);
            // Whose lock it is: root's.
            const bool named = result != Result::Busy || lock.LockOwner() == std::optional<uid_t>(0);
            lock.Release();
            return named ? static_cast<int>(result) : 9;
        });
        EXPECT_EQ(other, static_cast<int>(row.other));
        // A refused run leaves the holder's file; one that got the lock of a killed run
        // replaces it by its own, which goes when it lets go.
        EXPECT_EQ(std::filesystem::exists(file), row.left);
    }
}

// The user's own lock file that another user could open (left so by an older run), held by
// that user: the run is refused naming them, and once the lock is free it becomes the user's
// alone. Another user's lock file that no one holds is replaced by one of the user's, which
// its maker can no longer take.
TEST_F(FileLockBetweenUsers, AnotherUsersLockOrLockFileIsNamedOrReplaced)
{
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string folder = Folder("Resultate", 0777);
    const std::string own = folder + "Quarvel.lock";
    {
        platform::CFileLock made;
        ASSERT_EQ(made.Take(own, false), Result::Taken);
    }
    ASSERT_EQ(chmod(own.c_str(), 0644), 0);
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // "nobody" holds a shared lock on it, as `flock -s` does.
        _exit(test_support::RunAsNobody([&] {
            const int fd = open(own.c_str(), O_RDONLY);
            const char byte = fd >= 0 && flock(fd, LOCK_SH) == 0 ? 'y' : 'n';
            char go = 0;
            return write(ready[1], &byte, 1) == 1 && read(release[0], &go, 1) >= 0 ? 0 : 1;
        }));
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    platform::CFileLock lock;
    EXPECT_EQ(lock.Take(own, false, true), Result::Busy);
    EXPECT_EQ(lock.LockOwner(), std::optional<uid_t>(nobody->pw_uid)) << "whose lock holds the folder";
    ASSERT_EQ(write(release[1], "x", 1), 1);
    ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) {
        close(fd);
    }
    EXPECT_EQ(lock.Take(own, false), Result::Taken);
    EXPECT_FALSE(lock.LockOwner());
    struct stat info {};
    ASSERT_EQ(stat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "the user's alone once taken";
    lock.Release();

    // A lock file "nobody" made and left, root takes: replaced, and "nobody" cannot take it.
    const std::string theirs = folder + "MultiQuarvel.lock";
    ASSERT_EQ(test_support::RunAsNobody([&theirs] {
                  platform::CFileLock left;
                  return left.Take(theirs, false) == Result::Taken ? 0 : 1;
              }),
              0);
    ASSERT_EQ(stat(theirs.c_str(), &info), 0);
    ASSERT_EQ(info.st_uid, nobody->pw_uid);
    ASSERT_EQ(lock.Take(theirs, false), Result::Taken);
    ASSERT_EQ(stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "replaced by root's own";
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(test_support::RunAsNobody([&theirs] {
                  const int fd = open(theirs.c_str(), O_RDONLY);
                  return fd < 0 ? 0 : 1;
              }),
              0)
        << "its maker can no longer open it";
}

TEST_F(FileLockBetweenUsers, AnotherUsersLinkAtTheLockFilesNameOrOnTheWayIsRefusedAndNamed)
{
    namespace fs = std::filesystem;
    const std::string privateFolder = mTemp.File("privat");
    fs::create_directory(privateFolder);
    fs::permissions(privateFolder, fs::perms::owner_all);
    ASSERT_TRUE(test_support::WriteBytes(privateFolder + "/notes.txt", "root's notes"));
    const struct {
        const char* name;
        mode_t folderMode;
        const char* lockName;
        bool onTheWay; // the lock file's folder is the link, else the lock file's name
    } rows[] = {
        {"the output folder's lock, a folder everyone may write", 0777, "Quarvel.lock", false},
        {"the output folder's lock, a sticky folder", 01777, "Quarvel.lock", false},
        {"the task tree's lock", 0777, "MultiQuarvel.lock", false},
        {"the lock's folder is the link", 0777, "Quarvel.lock", true},
        {"the lock's folder is the link, a sticky folder", 01777, "Quarvel.lock", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string project = Folder(row.name, row.folderMode);
        const std::string link = row.onTheWay ? project + "Resultate" : project + row.lockName;
        const std::string file = row.onTheWay ? link + "/" + row.lockName : link;
        const std::string target = row.onTheWay ? privateFolder : privateFolder + "/" + row.lockName;
        ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
        for (const bool shared : {false, true}) {
            platform::CFileLock lock;
            EXPECT_EQ(lock.Take(file, shared, true), Result::Failed);
            EXPECT_EQ(lock.FailedError(), platform::kForeignLinkError);
            EXPECT_EQ(platform::LastRefusedEntry(), link);
            EXPECT_TRUE(lock.FailedAtTheName());
            lock.Release();
        }
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays";
        EXPECT_EQ(std::distance(fs::directory_iterator(privateFolder), fs::directory_iterator()), 1)
            << "nothing is made in the private folder";
        EXPECT_EQ(test_support::ReadBytes(privateFolder + "/notes.txt"), "root's notes");
    }
}

// What was put under the lock file's name while the lock was held (the holder's file moved
// aside and another file, or a link, put there by a user or another run) is no lock file of
// this holder's: its release removes only its own file, wherever it lies now, never by name.
TEST(FileLock, TheReleaseLeavesWhatWasPutUnderTheLockFilesName)
{
    namespace fs = std::filesystem;
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    const struct {
        const char* name;
        void (*put)(const std::string& file);
        bool link;
    } rows[] = {
        {"a user's file", [](const std::string& name) { test_support::WriteBytes(name, "a user's file"); }, false},
        {"a link", [](const std::string& name) { fs::create_symlink("Notizen.txt", name); }, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::CFileLock lock;
        ASSERT_EQ(lock.Take(file, false, true), Result::Taken);
        fs::rename(file, temp.File("Weggelegt.lock"));
        row.put(file);
        lock.Release();
        EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "what was put there stays";
        EXPECT_EQ(fs::is_symlink(file), row.link);
        fs::remove(file);
        fs::remove(temp.File("Weggelegt.lock"));
    }
}

TEST(FileLock, ALinkOfTheLockFilesNameIsNeitherOpenedNorFollowed)
{
    namespace fs = std::filesystem;
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    ASSERT_TRUE(test_support::WriteBytes(temp.File("kept.txt"), "a user's file"));
    const struct {
        const char* name;
        std::string target;
    } rows[] = {
        {"a link that leads nowhere", temp.File("gone/Quarvel.lock")},
        {"a link to a missing file of the folder", temp.File("missing.lock")},
        {"a link to a user's file", temp.File("kept.txt")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::create_symlink(row.target, file);
        for (const bool shared : {false, true}) {
            platform::CFileLock lock;
            EXPECT_EQ(lock.Take(file, shared, true), Result::Failed);
            lock.Release();
        }
        EXPECT_TRUE(fs::is_symlink(file)) << "the link stays";
        EXPECT_EQ(fs::read_symlink(file), row.target);
        fs::remove(file);
    }
    EXPECT_FALSE(fs::exists(temp.File("missing.lock"))) << "nothing is made through a link";
    EXPECT_EQ(test_support::ReadBytes(temp.File("kept.txt")), "a user's file");
}

TEST(FileLock, WhatIsNoLockFileAtItsNameIsRefusedWithItsCause)
{
    namespace fs = std::filesystem;
    TempFolder temp;
    const std::string file = temp.File("Quarvel.lock");
    const struct {
        const char* name;
        void (*make)(const std::string& file);
        int error;
        bool atTheName;
    } rows[] = {
        {"the user's own link",
         [](const std::string& f) { fs::create_symlink(f + ".elsewhere", f); }, EEXIST, true},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, EISDIR, true},
        {"a pipe", [](const std::string& f) { mkfifo(f.c_str(), 0666); }, ESPIPE, true},
        {"a missing folder on the way", nullptr, ENOENT, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.make != nullptr) {
            row.make(file);
        }
        const std::string name = row.error == ENOENT ? temp.File("gone/Quarvel.lock") : file;
        platform::CFileLock lock;
        EXPECT_EQ(lock.Take(name, false, true), Result::Failed);
        EXPECT_EQ(lock.FailedError(), row.error);
        EXPECT_EQ(lock.FailedAtTheName(), row.atTheName);
        lock.Release();
        std::error_code ignored;
        EXPECT_EQ(fs::exists(fs::symlink_status(file)), row.error != ENOENT) << "what stands there stays";
        fs::remove(file, ignored);
    }
}

} // namespace
