// What a run makes in a folder takes the folder's write access for group and others (with
// the read and search bits that go with it) and its group, under a umask that would keep it
// private; a private folder's entries stay as the umask makes them; in a sticky folder a
// folder stays sticky and a file its maker's; a link and another user's entry are never
// changed. A write never goes through a link that another user put in a folder others may
// write.
#include "platform/SharedEntries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFiles.h"
#include "platform/tests/support/FileModes.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace shared_entries_test {

namespace fs = std::filesystem;
using test_support::EntryModeOf;
using test_support::TempFolder;
using test_support::UmaskGuard;

gid_t GroupOf(const std::string& name)
{
    struct stat info {};
    return lstat(name.c_str(), &info) == 0 ? info.st_gid : static_cast<gid_t>(-1);
}

// The user "nobody" and its group: another user and a group the test's user does not have.
uid_t OtherUser()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : 65534;
}

gid_t OtherGroup()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_gid : 65534;
}

TEST(SharedEntries, FoldersAndFilesTakeTheWriteAccessOfTheFolderTheyAreMadeIn)
{
    struct Row {
        const char* name;
        mode_t parent;
        mode_t mask;
        mode_t folder;     // what a folder made in it gets
        mode_t file;       // what a file made in it (0666 asked) gets
        bool folderGroup;  // a folder made in it takes its group
        bool fileGroup;    // a file made in it takes its group
    };
    const Row rows[] = {
        {"everyone's folder, umask 022", 0777, 022, 0777, 0666, true, true},
        {"everyone's folder, umask 077", 0777, 077, 0777, 0666, true, true},
        {"a group's folder, umask 022", 0775, 022, 0775, 0664, true, true},
        {"a group's set-group-ID folder, umask 077", 02770, 077, 02770, 0660, true, true},
        {"a private folder, umask 022", 0755, 022, 0755, 0644, false, false},
        {"a private folder, umask 077", 0700, 077, 0700, 0600, false, false},
        // Everyone may make entries in a sticky folder, no one replace another's: a file made
        // there stays its maker's, a folder stays sticky.
        {"a sticky folder of everyone, umask 022", 01777, 022, 01777, 0644, true, false},
        {"a sticky folder of everyone, umask 077", 01777, 077, 01777, 0600, true, false},
        {"a sticky group's folder, umask 022", 01775, 022, 01775, 0644, true, false},
        {"a sticky group's set-group-ID folder, umask 022", 03775, 022, 03775, 0664, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp;
        const std::string parent = temp.File("Projekt");
        ASSERT_EQ(mkdir(parent.c_str(), 0700), 0);
        // A group the maker is not in (root may give it), so that only a group handed on
        // gives it.
        if (test_support::CanActAsAnotherUser()) {
            ASSERT_EQ(chown(parent.c_str(), static_cast<uid_t>(-1), OtherGroup()), 0);
            ASSERT_NE(OtherGroup(), getegid());
        }
        ASSERT_EQ(chmod(parent.c_str(), row.parent), 0);
        const UmaskGuard mask(row.mask);
        int error = -1;
        ASSERT_TRUE(platform::MakeSharedFolders(parent + "/Ausgabe/Log/", error));
        EXPECT_EQ(error, 0);
        EXPECT_EQ(EntryModeOf(parent + "/Ausgabe"), row.folder);
        EXPECT_EQ(EntryModeOf(parent + "/Ausgabe/Log"), row.folder) << "each level takes it from the one above";
        const gid_t folderGroup = row.folderGroup ? GroupOf(parent) : getegid();
        EXPECT_EQ(GroupOf(parent + "/Ausgabe"), folderGroup);
        EXPECT_EQ(GroupOf(parent + "/Ausgabe/Log"), folderGroup);

        const std::string file = parent + "/Ausgabe/Log/BasisLog.tmp";
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(fd, 0);
        platform::ShareAsItsFolder(fd, file);
        close(fd);
        EXPECT_EQ(EntryModeOf(file), row.file);
        EXPECT_EQ(GroupOf(file), row.fileGroup ? GroupOf(parent) : getegid());
    }
}

// Only what the process's user owns is widened: a file or folder of another user in a shared
// folder stays as its owner made it, even for root, who could change it.
TEST(SharedEntries, AnotherUsersEntryStaysAsItsOwnerMadeIt)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "an entry of another user needs root";
    }
    const TempFolder temp;
    ASSERT_EQ(chmod(temp.Path().c_str(), 0777), 0);
    const std::string file = temp.Write("Bericht.txt", "another user's");
    const std::string folder = temp.File("Ablage");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    for (const std::string& entry : {file, folder}) {
        SCOPED_TRACE(entry);
        const mode_t mode = entry == file ? 0644 : 0755;
        ASSERT_EQ(chown(entry.c_str(), OtherUser(), OtherGroup()), 0);
        ASSERT_EQ(chmod(entry.c_str(), mode), 0);
        platform::ShareAsItsFolder(entry);
        EXPECT_EQ(EntryModeOf(entry), mode) << "by name";
        const int fd = open(entry.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        platform::ShareAsItsFolder(fd, entry);
        close(fd);
        EXPECT_EQ(EntryModeOf(entry), mode) << "open";
        EXPECT_EQ(GroupOf(entry), OtherGroup());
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
    EXPECT_EQ(EntryModeOf(target), 0600U) << "a link's target is not made shared";
}

// A result name that is a link in a folder others may write: followed when the process's user
// or the folder's owner made it; another user's is neither followed nor removed, and the file
// it names stays as it was (nor is it removed at the run's start).
TEST(SharedEntries, AWriteIsNotLedThroughAnotherUsersLinkInAFolderOthersMayWrite)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    struct Row {
        const char* name;
        mode_t folderMode;
        bool folderOfOther; // the folder belongs to the other user
        bool linkOfOther;   // the link belongs to the other user
        bool behindOwnLink; // the result's name is the user's own link to that link
        bool refused;
    };
    const Row rows[] = {
        {"another user's link in everyone's folder", 0777, false, true, false, true},
        {"another user's link in a sticky folder", 01777, false, true, false, true},
        {"another user's link in a group's folder", 0770, false, true, false, true},
        {"another user's link behind the user's own link", 0777, false, true, true, true},
        {"the user's own link in everyone's folder", 0777, false, false, false, false},
        // Whoever ran first in a shared project owns its folders: their links are another
        // user's all the same.
        {"the folder owner's link in the owner's folder", 01777, true, true, false, true},
        // Private, but below the system's temporary folder, which everyone may write.
        {"another user's link in a private folder below everyone's", 0755, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp;
        const std::string notes = temp.Write("Privat/Notizen.txt", "the user's notes\r\n");
        ASSERT_EQ(chmod(notes.c_str(), 0600), 0);
        const std::string folder = temp.File("Ausgabe");
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        if (row.folderOfOther) {
            ASSERT_EQ(chown(folder.c_str(), OtherUser(), OtherGroup()), 0);
        }
        ASSERT_EQ(chmod(folder.c_str(), row.folderMode), 0);
        const std::string link = folder + "/Schiessanlage.wlr";
        fs::create_symlink(notes, link);
        if (row.linkOfOther) {
            ASSERT_EQ(lchown(link.c_str(), OtherUser(), OtherGroup()), 0);
        }
        std::string result = link;
        if (row.behindOwnLink) {
            result = temp.File("Schiessanlage.wlr");
            fs::create_symlink(link, result);
        }
        EXPECT_EQ(platform::IsForeignLink(link), row.refused);
        EXPECT_EQ(platform::IsForeignLink(result), row.refused) << "over every level of links";
        EXPECT_FALSE(platform::IsForeignLink(notes)) << "a file is no link";

        platform::RemoveOldResult(result);
        EXPECT_EQ(fs::exists(notes), row.refused) << "removed at the run's start through a link that may be followed";
        const std::string temporary = platform::TemporaryName(result);
        ASSERT_TRUE(test_support::WriteBytes(temporary, "new result\r\n"));
        const bool committed = platform::CommitFile(temporary, result);
        EXPECT_EQ(committed, !row.refused);
        if (!committed) {
            EXPECT_EQ(errno, platform::kForeignLinkError);
        }
        EXPECT_FALSE(fs::exists(temporary));
        EXPECT_EQ(test_support::ReadBytes(notes), row.refused ? "the user's notes\r\n" : "new result\r\n");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(EntryModeOf(notes), 0600U);
    }
}

// Files that belong together, one of them under another user's link: the set is refused
// before any member moves, naming the link, so the earlier set stays whole and no record of a
// set replaced in part is left.
TEST(SharedEntries, ASetWithAnotherUsersLinkIsRefusedBeforeAnyMemberMoves)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const TempFolder temp;
    const std::string notes = temp.Write("Privat/Notizen.txt", "the user's notes\r\n");
    const std::string folder = temp.File("Resultate");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::string first = temp.Write("Resultate/Schiessanlage_LAFmax.wlm", "old LAFmax\r\n");
    const std::string second = folder + "/Schiessanlage_LAE.wlm";
    fs::create_symlink(notes, second);
    ASSERT_EQ(lchown(second.c_str(), OtherUser(), OtherGroup()), 0);

    platform::CFileSet set;
    const std::string firstTemporary = set.AddFile(first);
    const std::string secondTemporary = set.AddFile(second);
    ASSERT_TRUE(test_support::WriteBytes(firstTemporary, "new LAFmax\r\n"));
    ASSERT_TRUE(test_support::WriteBytes(secondTemporary, "new LAE\r\n"));
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(set.FailedFile(), second);
    EXPECT_EQ(set.FailedError(), platform::kForeignLinkError);
    EXPECT_EQ(test_support::ReadBytes(first), "old LAFmax\r\n") << "no member moved";
    EXPECT_EQ(test_support::ReadBytes(notes), "the user's notes\r\n");
    EXPECT_TRUE(fs::is_symlink(second));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Schiessanlage_LAE.wlm", "Schiessanlage_LAFmax.wlm"}))
        << "neither a temporary nor a record of the set is left";
}

// A folder that may not be made names why (the user may not write the folder above), and a
// folder behind another user's link on the way is not made where the link leads.
TEST(SharedEntries, AFolderThatCannotBeMadeTellsWhy)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "root ignores permissions; the test needs another user";
    }
    const TempFolder temp;
    fs::permissions(temp.Path(), fs::perms::all);
    const std::string project = temp.File("Projekt");
    ASSERT_EQ(mkdir(project.c_str(), 0755), 0);
    ASSERT_EQ(chmod(project.c_str(), 0755), 0);
    EXPECT_EQ(test_support::RunAsNobody([&project] {
                  int error = 0;
                  return platform::MakeSharedFolders(project + "/Ausgabe/Log/", error) ? 0 : error;
              }),
              EACCES);
    EXPECT_FALSE(fs::exists(project + "/Ausgabe"));

    const std::string privat = temp.File("Privat");
    ASSERT_EQ(mkdir(privat.c_str(), 0700), 0);
    ASSERT_EQ(chmod(project.c_str(), 0777), 0);
    ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(privat.c_str(), (project + "/Ausgabe").c_str()); }), 0);
    int error = 0;
    EXPECT_FALSE(platform::MakeSharedFolders(project + "/Ausgabe/Log/", error));
    EXPECT_EQ(error, platform::kForeignLinkError);
    EXPECT_EQ(platform::LastRefusedEntry(), project + "/Ausgabe");
    EXPECT_TRUE(fs::is_empty(privat));
}

// The folders a walk made are taken away again by what it recorded, and only they: a folder
// that stood before, one that holds a file by now, and one exchanged under its name meanwhile
// stay; the folders made inside a kept one go first.
TEST(SharedEntries, WhatAWalkMadeIsTakenAwayAgainWhileItIsEmptyAndStillTheOneMade)
{
    const TempFolder temp;
    fs::create_directories(temp.File("Projekt"));
    platform::CMadeFolders made;
    int error = 0;
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Projekt/ImpExp/Neu/"), error, &made));
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Projekt/tab/"), error, &made));
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Projekt/topo/"), error, &made));
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Projekt/bild/"), error, &made));
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Projekt/ImpExp/"), error, &made)) << "there: nothing made";
    // Meanwhile: a file put into one, another exchanged for a folder of the same name.
    temp.Write("Projekt/tab/Eigene.txt", "the user's");
    ASSERT_EQ(rename(temp.File("Projekt/topo").c_str(), temp.File("Projekt/topo.alt").c_str()), 0);
    fs::create_directories(temp.File("Projekt/topo"));

    made.RemoveEmpty();
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(temp.File("Projekt")))
        left.push_back(fs::relative(entry.path(), temp.File("Projekt")).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"tab", "tab/Eigene.txt", "topo", "topo.alt"}));

    // Forgotten once removed, and a walk with nothing to make records nothing.
    made.RemoveEmpty();
    EXPECT_TRUE(fs::exists(temp.File("Projekt/topo")));
    platform::CMadeFolders none;
    ASSERT_TRUE(platform::MakeSharedFolders(temp.File("Projekt/tab/"), error, &none));
    none.RemoveEmpty();
    EXPECT_TRUE(fs::exists(temp.File("Projekt/tab/Eigene.txt")));
}

} // namespace shared_entries_test
