// What a run makes in a folder takes the folder's write access for group and others (with
// the read and search bits that go with it), under a umask that would keep it private; a
// private folder's entries stay as the umask makes them; a link is never changed.
#include "platform/SharedEntries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace shared_entries_test {

namespace fs = std::filesystem;
using test_support::TempFolder;

mode_t ModeOf(const std::string& name)
{
    struct stat info {};
    return lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the process's umask for the life of the object.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : mOld(umask(mask)) {}
    ~UmaskGuard() { umask(mOld); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t mOld;
};

TEST(SharedEntries, FoldersAndFilesTakeTheWriteAccessOfTheFolderTheyAreMadeIn)
{
    struct Row {
        const char* name;
        mode_t parent;
        mode_t mask;
        mode_t folder; // what a folder made in it gets
        mode_t file;   // what a file made in it (0666 asked) gets
    };
    const Row rows[] = {
        {"everyone's folder, umask 022", 0777, 022, 0777, 0666},
        {"everyone's folder, umask 077", 0777, 077, 0777, 0666},
        {"a group's folder, umask 022", 0775, 022, 0775, 0664},
        {"a private folder, umask 022", 0755, 022, 0755, 0644},
        {"a private folder, umask 077", 0700, 077, 0700, 0600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp;
        const std::string parent = temp.File("Projekt");
        ASSERT_EQ(mkdir(parent.c_str(), 0700), 0);
        ASSERT_EQ(chmod(parent.c_str(), row.parent), 0);
        const UmaskGuard mask(row.mask);
        int error = -1;
        ASSERT_TRUE(platform::MakeSharedFolders(parent + "/Ausgabe/Log/", error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(ModeOf(parent + "/Ausgabe"), row.folder);
        EXPECT_EQ(ModeOf(parent + "/Ausgabe/Log"), row.folder) << "each level takes it from the one above";

        const std::string file = parent + "/Ausgabe/Log/BasisLog.tmp";
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(fd, 0);
        platform::ShareAsItsFolder(fd, file);
        close(fd);
        EXPECT_EQ(ModeOf(file), row.file);
    }
}

TEST(SharedEntries, WhatStandsInTheWayIsNamedAndLinksStayAsTheyAre)
{
    const TempFolder temp;
    ASSERT_EQ(chmod(temp.Path().c_str(), 0777), 0);
    const std::string file = temp.Write("Ausgabe", "a file where a folder should be");
    int error = 0;
    EXPECT_FALSE(platform::MakeSharedFolders(temp.File("Ausgabe/Log/"), error));
    EXPECT_EQ(error, ENOTDIR);
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Schon/da/"), error));
    EXPECT_TRUE(platform::MakeSharedFolders(temp.File("Schon/da"), error)) << "a folder that is there counts";

    const std::string target = temp.Write("privat/Ziel.txt", "the user's");
    ASSERT_EQ(chmod(temp.File("privat").c_str(), 0700), 0);
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    fs::create_symlink(target, temp.File("Verweis.txt"));
    platform::ShareAsItsFolder(temp.File("Verweis.txt"));
    EXPECT_EQ(ModeOf(target), 0600U) << "a link's target is not made shared";
}

} // namespace shared_entries_test
