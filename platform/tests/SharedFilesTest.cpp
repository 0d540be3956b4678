// Files in folders others may write, as two users of one machine leave them: the test's user
// (root) and "nobody", in project folders of everyone (0777, 1777) and of a group (2775).
// Another user's link is never followed, wherever it stands on the way; root's and the user's
// own are; a name that holds no file is refused with its cause and no open waits.
#include "platform/SharedFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/TempFiles.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/FileModes.h"
#include "platform/tests/support/OneOwnerFileSystem.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

// A namespace of its own: the test files of the folder are compiled in batches.
namespace shared_files_test {

namespace fs = std::filesystem;
using platform::CFileDescriptor;
using platform::ESharedOpen;
using test_support::EntryModeOf;
using test_support::TempFolder;

constexpr const char* kNotes = "the user's notes\r\n";

gid_t OtherGroup()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_gid : 65534;
}

// A test folder that "nobody" can pass (mkdtemp makes it private) with root's private folder
// Privat/ (0700) holding Notizen.txt (0600), and the project folder Projekt/ of the mode asked
// (a group's folder belongs to nobody's group, so that nobody may write it as a member).
struct RTree {
    explicit RTree(mode_t projectMode)
    {
        chmod(temp.Path().c_str(), 0755);
        notes = temp.Write("Privat/Notizen.txt", kNotes);
        chmod(notes.c_str(), 0600);
        chmod(temp.File("Privat").c_str(), 0700);
        project = temp.File("Projekt");
        mkdir(project.c_str(), 0700);
        chown(project.c_str(), 0, OtherGroup());
        chmod(project.c_str(), projectMode);
    }
    std::string File(const std::string& name) const { return temp.File(name); }

    TempFolder temp;
    std::string notes;
    std::string project;
};

enum class EKind { Link, Folder, File, Pipe, Device };

// One entry a layout makes: by root or by nobody; a link's target beginning with "/" is taken
// from the test folder, any other as it stands (relative to the link's folder).
struct REntry {
    bool byNobody;
    EKind kind;
    const char* name;
    const char* target;
};

// Makes the entry; 0 on success (so that it runs as nobody too).
int Make(const RTree& tree, const REntry& entry)
{
    const std::string name = tree.File(entry.name);
    switch (entry.kind) {
    case EKind::Link: {
        const std::string target = entry.target[0] == '/' ? tree.File(entry.target + 1) : entry.target;
        return symlink(target.c_str(), name.c_str()) == 0 ? 0 : 1;
    }
    case EKind::Folder:
        return mkdir(name.c_str(), 0777) == 0 && chmod(name.c_str(), std::stoi(entry.target, nullptr, 8)) == 0 ? 0 : 2;
    case EKind::File:
        return test_support::WriteBytes(name, entry.target) ? 0 : 3;
    case EKind::Pipe:
        return mkfifo(name.c_str(), 0666) == 0 ? 0 : 4;
    case EKind::Device:
        return mknod(name.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? 0 : 5;
    }
    return 6;
}

// What an open gave, as a small number a child can end with: 0 opened, the error number, or
// 124 for another user's link refused at the entry `refused` (125 at any other).
int Outcome(const RTree& tree, const std::string& name, ESharedOpen how, const char* refused)
{
    int error = -1;
    const CFileDescriptor fd = platform::OpenSharedFile(name, how, error);
    if (fd) {
        const std::string text = "new result\r\n";
        return error == 0 && write(fd.Get(), text.data(), text.size()) >= 0 ? 0 : 123;
    }
    if (error == platform::kForeignLinkError) {
        return refused != nullptr && platform::LastRefusedEntry() == tree.File(refused) ? 124 : 125;
    }
    return error;
}

TEST(SharedFiles, EachLayoutIsOpenedOrRefusedByTheRule)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's entries need root";
    }
    struct Row {
        const char* name;
        std::vector<REntry> entries;
        const char* open;      // the name opened, in the test folder
        ESharedOpen how;
        bool byNobody;         // nobody opens (else root)
        int outcome;           // as Outcome gives it
        const char* refused;   // the link a refusal names
        const char* victim;    // what Privat/Notizen.txt holds afterwards
    };
    const REntry theirLink{true, EKind::Link, "Projekt/Schiessanlage.wlr", "/Privat/Notizen.txt"};
    const Row rows[] = {
        {"another user's link at the last name", {theirLink}, "Projekt/Schiessanlage.wlr", ESharedOpen::Write,
         false, 124, "Projekt/Schiessanlage.wlr", kNotes},
        {"another user's link at the last name, read", {theirLink}, "Projekt/Schiessanlage.wlr", ESharedOpen::Read,
         false, 124, "Projekt/Schiessanlage.wlr", kNotes},
        {"another user's link at the last name, appended", {theirLink}, "Projekt/Schiessanlage.wlr",
         ESharedOpen::Append, false, 124, "Projekt/Schiessanlage.wlr", kNotes},
        {"root's link at the last name", {{false, EKind::Link, "Projekt/Schiessanlage.wlr", "/Privat/Notizen.txt"}},
         "Projekt/Schiessanlage.wlr", ESharedOpen::Write, false, 0, nullptr, "new result\r\n"},
        {"root's link, opened by another user", {{false, EKind::Link, "Projekt/Eigen.wlr", "Daten.txt"},
                                                 {true, EKind::File, "Projekt/Daten.txt", "theirs\r\n"}},
         "Projekt/Eigen.wlr", ESharedOpen::Write, true, 0, nullptr, kNotes},
        {"the user's own link", {{true, EKind::File, "Projekt/Daten.txt", "theirs\r\n"},
                                 {true, EKind::Link, "Projekt/Eigen.wlr", "Daten.txt"}},
         "Projekt/Eigen.wlr", ESharedOpen::Write, true, 0, nullptr, kNotes},
        {"another user's link at a middle folder", {{true, EKind::Link, "Projekt/Ausgabe", "/Privat"}},
         "Projekt/Ausgabe/Notizen.txt", ESharedOpen::Write, false, 124, "Projekt/Ausgabe", kNotes},
        {"another user's link at a middle folder, new file", {{true, EKind::Link, "Projekt/Ausgabe", "/Privat"}},
         "Projekt/Ausgabe/Neu.txt", ESharedOpen::CreateNew, false, 124, "Projekt/Ausgabe", kNotes},
        {"another user's link behind the user's own link",
         {{true, EKind::Folder, "Projekt/Ausgabe", "777"},
          {true, EKind::Link, "Projekt/Ausgabe/Schiessanlage.wlr", "/Privat/Notizen.txt"},
          {false, EKind::Link, "Projekt/Eigen.wlr", "Ausgabe/Schiessanlage.wlr"}},
         "Projekt/Eigen.wlr", ESharedOpen::Write, false, 124, "Projekt/Ausgabe/Schiessanlage.wlr", kNotes},
        {"another user's link in a folder that cannot be looked at",
         {{false, EKind::Folder, "Projekt/Blind", "333"},
          {true, EKind::Link, "Projekt/Blind/Schiessanlage.wlr", "/Privat/Notizen.txt"}},
         "Projekt/Blind/Schiessanlage.wlr", ESharedOpen::Write, false, 124, "Projekt/Blind/Schiessanlage.wlr",
         kNotes},
        {"a pipe at a read name", {{true, EKind::Pipe, "Projekt/Bodenbedeckung.dat", ""}},
         "Projekt/Bodenbedeckung.dat", ESharedOpen::Read, false, ESPIPE, nullptr, kNotes},
        {"a pipe at a write name", {{true, EKind::Pipe, "Projekt/Schiessanlage.wlr", ""}},
         "Projekt/Schiessanlage.wlr", ESharedOpen::Write, false, ESPIPE, nullptr, kNotes},
        {"a folder at a read name", {{true, EKind::Folder, "Projekt/Bodenbedeckung.dat", "777"}},
         "Projekt/Bodenbedeckung.dat", ESharedOpen::Read, false, EISDIR, nullptr, kNotes},
        {"a folder at a write name", {{true, EKind::Folder, "Projekt/Schiessanlage.wlr", "777"}},
         "Projekt/Schiessanlage.wlr", ESharedOpen::Write, false, EISDIR, nullptr, kNotes},
        {"a device at a read name", {{false, EKind::Device, "Projekt/Bodenbedeckung.dat", ""}},
         "Projekt/Bodenbedeckung.dat", ESharedOpen::Read, false, ENODEV, nullptr, kNotes},
        {"a device at a write name", {{false, EKind::Device, "Projekt/Schiessanlage.wlr", ""}},
         "Projekt/Schiessanlage.wlr", ESharedOpen::Write, false, ENODEV, nullptr, kNotes},
        {"exclusive create over an existing link", {theirLink}, "Projekt/Schiessanlage.wlr",
         ESharedOpen::CreateNew, false, EEXIST, nullptr, kNotes},
        {"exclusive create over root's own link",
         {{false, EKind::Link, "Projekt/Schiessanlage.wlr", "/Privat/Notizen.txt"}}, "Projekt/Schiessanlage.wlr",
         ESharedOpen::CreateNew, false, EEXIST, nullptr, kNotes},
        {"exclusive create over a pipe", {{true, EKind::Pipe, "Projekt/Schiessanlage.wlr", ""}},
         "Projekt/Schiessanlage.wlr", ESharedOpen::CreateNew, false, EEXIST, nullptr, kNotes},
        {"a file where a folder should be", {{true, EKind::File, "Projekt/Ausgabe", "a file\r\n"}},
         "Projekt/Ausgabe/Schiessanlage.wlr", ESharedOpen::Write, false, ENOTDIR, nullptr, kNotes},
        {"a missing folder", {}, "Projekt/Ausgabe/Schiessanlage.wlr", ESharedOpen::Write, false, ENOENT, nullptr,
         kNotes},
    };
    for (const mode_t projectMode : {mode_t{0777}, mode_t{01777}, mode_t{02775}}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", project " + std::to_string(projectMode));
            const RTree tree(projectMode);
            bool made = true;
            for (const REntry& entry : row.entries) {
                const int result =
                    entry.byNobody ? test_support::RunAsNobody([&] { return Make(tree, entry); }) : Make(tree, entry);
                made = made && result == 0;
            }
            if (!made && !row.entries.empty() && row.entries.back().kind == EKind::Device) {
                continue; // a container without the right to make devices
            }
            ASSERT_TRUE(made);
            const std::string name = tree.File(row.open);
            if (!row.entries.empty() && row.entries.back().kind == EKind::Device &&
                CFileDescriptor(open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW)).Get() < 0) {
                continue; // a file system that opens no devices (mounted nodev)
            }
            const auto outcome = [&] { return Outcome(tree, name, row.how, row.refused); };
            EXPECT_EQ(row.byNobody ? test_support::RunAsNobody(outcome) : outcome(), row.outcome);
            EXPECT_EQ(test_support::ReadBytes(tree.notes), row.victim);
            EXPECT_EQ(EntryModeOf(tree.notes), 0600U);
            std::vector<std::string> privat;
            for (const auto& entry : fs::directory_iterator(tree.File("Privat"))) {
                privat.push_back(entry.path().filename().string());
            }
            EXPECT_EQ(privat, std::vector<std::string>{"Notizen.txt"}) << "nothing is made in the private folder";
        }
    }
}

// A relative target is taken from the folder the link lies in, never from the current folder.
TEST(SharedFiles, ARelativeLinkTargetIsTakenFromTheLinksFolder)
{
    const TempFolder temp;
    temp.Write("Projekt/Daten/Bodenbedeckung.dat", "the project's\r\n");
    temp.Write("Arbeit/Daten/Bodenbedeckung.dat", "the working folder's\r\n");
    fs::create_directories(temp.File("Projekt/Eingabe"));
    fs::create_directories(temp.File("Arbeit/Hier"));
    fs::create_symlink("../Daten/Bodenbedeckung.dat", temp.File("Projekt/Eingabe/Boden.dat"));
    const test_support::CurrentFolderGuard here(temp.File("Arbeit/Hier"));
    for (const std::string& name : {temp.File("Projekt/Eingabe/Boden.dat"), std::string("../../Projekt/Eingabe/Boden.dat")}) {
        SCOPED_TRACE(name);
        int error = -1;
        const CFileDescriptor fd = platform::OpenSharedFile(name, ESharedOpen::Read, error);
        ASSERT_TRUE(fd) << error;
        char buffer[64] {};
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(read(fd.Get(), buffer, sizeof buffer))),
                  "the project's\r\n");
    }
}

// True when no folder on the way to `folder` (itself included) is one others may write by its
// mode or is another user's: below /tmp every walk is shared from its root, and a rule about
// folders deeper down then shows nothing.
bool WayIsRootsAlone(const std::string& folder)
{
    for (fs::path way = folder; !way.empty(); way = way.parent_path()) {
        struct stat info {};
        if (stat(way.c_str(), &info) != 0 || (info.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) != 0 ||
            info.st_uid != 0) {
            return false;
        }
        if (way == way.root_path()) {
            break;
        }
    }
    return true;
}

// A folder of root's (0755) below folders of root's that no one else may write, removed with
// all it holds at its end: beside the test's own folder when that lies on such a way, else in
// the first of the system's such folders (a build tree below /tmp or /var/tmp lies below a
// folder everyone may write, where every walk is shared from its root).
class CRootsOwnFolder {
public:
    CRootsOwnFolder()
    {
        std::error_code ignored;
        for (const fs::path& place : {fs::current_path(ignored), fs::path("/run"), fs::path("/var/lib"), fs::path("/")}) {
            if (place.empty() || !WayIsRootsAlone(place.string())) {
                continue;
            }
            std::string pattern = (place / "quarvel-roots-XXXXXX").string();
            if (mkdtemp(pattern.data()) != nullptr) {
                mPath = pattern;
                chmod(mPath.c_str(), 0755);
                return;
            }
        }
    }
    ~CRootsOwnFolder()
    {
        std::error_code ignored;
        if (!mPath.empty()) {
            fs::remove_all(mPath, ignored);
        }
    }
    CRootsOwnFolder(const CRootsOwnFolder&) = delete;
    CRootsOwnFolder& operator=(const CRootsOwnFolder&) = delete;

    // Empty when no such folder could be made.
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Below folders of root's that no one else may write, a folder of another user's counts as
// one others may write although its mode shares nothing (its owner may change it, and put in
// it what they like), as a folder of a group or of everyone does: their link in it is
// refused. Root's own folder there is root's to trust, and so is root's link in it.
TEST(SharedFiles, AnotherUsersFolderCountsAsSharedBelowRootsOwnFolders)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's entries need root";
    }
    const passwd* nobody = getpwnam("nobody");
    const uid_t nobodysId = nobody != nullptr ? nobody->pw_uid : 65534;
    struct Row {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool linkByNobody;
        int outcome;
        const char* victim;
    };
    const Row rows[] = {
        {"another user's own 0755 folder", nobodysId, OtherGroup(), 0755, true, 124, kNotes},
        {"another user's own 0700 folder", nobodysId, OtherGroup(), 0700, true, 124, kNotes},
        {"a group's 2775 folder", 0, OtherGroup(), 02775, true, 124, kNotes},
        {"root's 0755 folder with root's link", 0, 0, 0755, false, 0, "new result\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CRootsOwnFolder outside;
        ASSERT_FALSE(outside.Path().empty()) << "no folder of root's outside every folder others may write";
        ASSERT_TRUE(WayIsRootsAlone(outside.Path())) << outside.Path();
        const std::string privat = outside.File("Privat");
        ASSERT_EQ(mkdir(privat.c_str(), 0700), 0);
        const std::string notes = privat + "/Notizen.txt";
        ASSERT_TRUE(test_support::WriteBytes(notes, kNotes));
        ASSERT_EQ(chmod(notes.c_str(), 0600), 0);
        const std::string project = outside.File("Projekt");
        ASSERT_EQ(mkdir(project.c_str(), 0700), 0);
        ASSERT_EQ(chown(project.c_str(), row.owner, row.group), 0);
        ASSERT_EQ(chmod(project.c_str(), row.mode), 0);
        const std::string name = project + "/Schiessanlage.wlr";
        const auto makeLink = [&] { return symlink(notes.c_str(), name.c_str()) == 0 ? 0 : 1; };
        ASSERT_EQ(row.linkByNobody ? test_support::RunAsNobody(makeLink) : makeLink(), 0);
        int error = -1;
        const CFileDescriptor fd = platform::OpenSharedFile(name, ESharedOpen::Write, error);
        const std::string text = "new result\r\n";
        const int outcome = fd ? (write(fd.Get(), text.data(), text.size()) >= 0 ? 0 : 123)
            : error == platform::kForeignLinkError ? (platform::LastRefusedEntry() == name ? 124 : 125)
                                                   : error;
        EXPECT_EQ(outcome, row.outcome);
        EXPECT_EQ(test_support::ReadBytes(notes), row.victim);
    }
}

// As many levels of links as the system follows, and no more.
TEST(SharedFiles, LinksBeyondTheSystemsDepthAreRefused)
{
    const TempFolder temp;
    temp.Write("Kette0", "end of the chain\r\n");
    for (int level = 1; level <= platform::kMostLinkLevels + 1; ++level) {
        fs::create_symlink("Kette" + std::to_string(level - 1), temp.File("Kette" + std::to_string(level)));
    }
    int error = -1;
    EXPECT_TRUE(platform::OpenSharedFile(temp.File("Kette40"), ESharedOpen::Read, error)) << error;
    EXPECT_FALSE(platform::OpenSharedFile(temp.File("Kette41"), ESharedOpen::Read, error));
    EXPECT_EQ(error, ELOOP);
    // A loop of links ends the same way.
    fs::create_symlink("Schleife2", temp.File("Schleife1"));
    fs::create_symlink("Schleife1", temp.File("Schleife2"));
    EXPECT_FALSE(platform::OpenSharedFile(temp.File("Schleife1/x"), ESharedOpen::Write, error));
    EXPECT_EQ(error, ELOOP);
}

// Opened without waiting, a file is then read and written as every file (a read of a slow
// device waits instead of failing with EAGAIN); a new file serves as its folder shares, an
// existing one keeps its mode and is emptied only once it is seen to be a file.
TEST(SharedFiles, AnOpenedFileWaitsAgainAndANewOneSharesAsItsFolder)
{
    const TempFolder temp;
    const mode_t oldMask = umask(022);
    fs::create_directories(temp.File("Alle"));
    chmod(temp.File("Alle").c_str(), 0777);
    fs::create_directories(temp.File("Klebrig"));
    chmod(temp.File("Klebrig").c_str(), 01777);
    struct Row {
        const char* name;
        ESharedOpen how;
        mode_t mode;
    };
    const Row rows[] = {
        {"Alle/neu.txt", ESharedOpen::Write, 0666},
        {"Alle/neu2.txt", ESharedOpen::CreateNew, 0666},
        {"Klebrig/neu.txt", ESharedOpen::Write, 0644},
        {"Alle/neu.txt", ESharedOpen::Read, 0666},
        {"Alle/neu.txt", ESharedOpen::Append, 0666},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int error = -1;
        const CFileDescriptor fd = platform::OpenSharedFile(temp.File(row.name), row.how, error);
        ASSERT_TRUE(fd) << error;
        EXPECT_EQ(fcntl(fd.Get(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(fcntl(fd.Get(), F_GETFD) & FD_CLOEXEC, 0);
        EXPECT_EQ(EntryModeOf(temp.File(row.name)), row.mode);
    }
    umask(oldMask);
    const std::string kept = temp.Write("Alle/alt.txt", "an old result\r\n");
    chmod(kept.c_str(), 0640);
    int error = -1;
    EXPECT_TRUE(platform::OpenSharedFile(kept, ESharedOpen::Write, error));
    EXPECT_EQ(test_support::ReadBytes(kept), "");
    EXPECT_EQ(EntryModeOf(kept), 0640U);
}

// Temporaries are made new under names no one can foresee; the one copy loop copies every byte.
TEST(SharedFiles, TemporariesAreNewAndCopiesWhole)
{
    const TempFolder temp;
    const std::string source = temp.Write("Ergebnis.wlm", std::string(200000, 'x') + "end\r\n");
    platform::RSharedPlace place;
    int error = -1;
    ASSERT_TRUE(platform::OpenFolderOf(temp.File("Ergebnis.wlm"), place, error)) << error;
    std::string first;
    std::string second;
    const CFileDescriptor one = platform::CreateTemporaryBeside(place, "Ergebnis.wlm.~", first, error, 0600, ".part");
    const CFileDescriptor two = platform::CreateTemporaryBeside(place, "Ergebnis.wlm.~", second, error, 0600, ".part");
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind("Ergebnis.wlm.~", 0), 0U);
    EXPECT_EQ(first.substr(first.size() - 5), ".part");
    const CFileDescriptor in = platform::OpenSharedFile(source, ESharedOpen::Read, error);
    ASSERT_TRUE(in);
    EXPECT_TRUE(platform::CopyFileContents(in.Get(), one.Get(), error));
    EXPECT_EQ(test_support::ReadBytes(temp.File(first)), test_support::ReadBytes(source));
    ASSERT_EQ(lseek(in.Get(), 0, SEEK_SET), 0);
    EXPECT_FALSE(platform::CopyFileContents(in.Get(), -1, error));
    EXPECT_EQ(error, EBADF) << "the cause of the write that failed";
}

// Another user exchanges a file of theirs and their link to root's file under the name root
// writes, as fast as they can: every open is refused, at their link or at their file, and never
// writes into root's file.
TEST(SharedFiles, AnExchangeOfFileAndLinkNeverLeadsAWriteIntoAnotherFile)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's entries need root";
    }
    const RTree tree(0777);
    const std::string name = tree.File("Projekt/Schiessanlage_LAE_Eve.wlm");
    const std::string swap = tree.File("Projekt/tausch");
    ASSERT_EQ(test_support::RunAsNobody([&] {
                  return test_support::WriteBytes(name, "theirs\r\n") &&
                          symlink(tree.notes.c_str(), swap.c_str()) == 0
                      ? 0
                      : 1;
              }),
              0);
    const passwd* nobody = getpwnam("nobody");
    std::fflush(nullptr);
    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
            setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0) {
            _exit(126);
        }
        // Bounded: the test ends it long before; should it not, it ends by itself.
        for (long round = 0; round < 100000000L; ++round) {
            renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
        }
        _exit(0);
    }
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        int error = -1;
        const CFileDescriptor fd = platform::OpenSharedFile(name, ESharedOpen::Write, error);
        // Their file is not written into either: what root writes would be theirs.
        EXPECT_FALSE(fd);
        EXPECT_TRUE(error == platform::kForeignLinkError || error == platform::kForeignFileError) << error;
        ++refused;
    }
    kill(swapper, SIGKILL);
    int status = 0;
    waitpid(swapper, &status, 0);
    EXPECT_EQ(test_support::ReadBytes(tree.notes), kNotes);
    EXPECT_EQ(EntryModeOf(tree.notes), 0600U);
    RecordProperty("refused", refused);
}

// Only a name under which nothing stands, in a folder the walk reaches or one that is missing,
// goes without the question before an overwrite; every entry, and another user's link on the
// way, is something to ask about.
TEST(SharedFiles, NothingStandsOnlyWhereTheWalkFindsNoEntry)
{
    const TempFolder temp("nothing-stands");
    ASSERT_EQ(chmod(temp.Folder().c_str(), 01777), 0);
    temp.Write("Projekt/Schiessanlage.wlp", "old");
    ASSERT_EQ(chmod(temp.File("Projekt").c_str(), 0777), 0);
    ASSERT_EQ(symlink(temp.File("nirgends").c_str(), temp.File("Projekt/Verweis.txt").c_str()), 0);
    struct Row {
        const char* name;
        std::string path;
        bool nothing;
    };
    std::vector<Row> rows = {
        {"a name new to its folder", temp.File("Projekt/Neu.txt"), true},
        {"a name in a missing folder", temp.File("Fehlt/Neu.txt"), true},
        {"a file", temp.File("Projekt/Schiessanlage.wlp"), false},
        {"a folder", temp.File("Projekt"), false},
        {"a link that leads nowhere", temp.File("Projekt/Verweis.txt"), false},
    };
    if (test_support::CanActAsAnotherUser()) {
        // Nobody's link on the way to a folder that holds nothing under the name.
        ASSERT_EQ(mkdir(temp.File("Leer").c_str(), 0755), 0);
        const std::string link = temp.File("Fremd");
        const std::string target = temp.File("Leer");
        ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
        rows.push_back({"a name behind another user's link", temp.File("Fremd/Neu.txt"), false});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::NothingStandsAt(row.path), row.nothing);
    }
}

// Whose an entry is, judged in the folder it lies in, and whether its file system lets others
// write whatever this process makes there: on an ordinary folder by the owner and the access
// it reports (nobody's file is never the user's, in a folder everyone may write neither); on a
// file system that reports one owner for all (the seam, a bindfs view forced to nobody) an
// entry of that owner is the user's own, also one no process of this run made; on a view of
// one mode open to everyone, entries keep their owners and what is made there is everyone's
// to write.
TEST(SharedFiles, AnEntryIsTheUsersOwnWhereItsFileSystemReportsItsOwnerForWhatThisProcessMakes)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const TempFolder temp("own-entry");
    ASSERT_EQ(chmod(temp.Folder().c_str(), 0755), 0);
    temp.Write("Ordner/Eigen.txt", "the user's");
    ASSERT_EQ(mkdir(temp.File("Offen").c_str(), 0777), 0);
    ASSERT_EQ(chmod(temp.File("Offen").c_str(), 0777), 0);
    // nobody's own file, made by them.
    const auto nobodysFile = [](const std::string& file) {
        return test_support::RunAsNobody([&file] {
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            return fd >= 0 && close(fd) == 0 ? 0 : 1;
        });
    };
    ASSERT_EQ(nobodysFile(temp.File("Offen/Fremd.txt")), 0);
    struct Row {
        const char* name;
        std::string folder;
        const char* leaf;
        bool everyFileNobodys; // the seam
        bool own;
        bool othersWrite;
    };
    std::vector<Row> rows = {
        {"an ordinary folder: the user's file", temp.File("Ordner/"), "Eigen.txt", false, true, false},
        {"an ordinary folder everyone may write: nobody's file", temp.File("Offen/"), "Fremd.txt", false, false, false},
        {"every entry reported as nobody's: a file no process of this run made", temp.File("Offen/"), "Fremd.txt",
         true, true, false},
    };
    const test_support::CBindfsView oneOwner({"--force-user=nobody"});
    if (oneOwner.Mounted()) {
        ASSERT_TRUE(test_support::WriteBytes(oneOwner.Source() + "Frueher.txt", "an earlier run's"));
        rows.push_back({"a view forced to nobody: a file an earlier run made", oneOwner.Folder(), "Frueher.txt", false,
                        true, false});
    }
    const test_support::CBindfsView openToAll({"--chmod-ignore", "--perms=a+rwx"});
    if (openToAll.Mounted()) {
        ASSERT_TRUE(test_support::WriteBytes(openToAll.Source() + "Eigen.txt", "the user's"));
        ASSERT_EQ(nobodysFile(openToAll.Source() + "Fremd.txt"), 0);
        rows.push_back({"a view of one mode open to all: the user's file", openToAll.Folder(), "Eigen.txt", false, true,
                        true});
        rows.push_back({"a view of one mode open to all: nobody's file", openToAll.Folder(), "Fremd.txt", false, false,
                        true});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<test_support::CEveryFileReportedAsNobodys> seam;
        if (row.everyFileNobodys) {
            seam.emplace();
        }
        const CFileDescriptor folder(open(row.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(folder);
        struct stat entry {};
        ASSERT_EQ(fstatat(folder.Get(), row.leaf, &entry, AT_SYMLINK_NOFOLLOW), 0);
        EXPECT_EQ(platform::OwnEntryIn(folder.Get(), entry), row.own);
        EXPECT_EQ(platform::OthersWriteWhatIsMadeIn(folder.Get()), row.othersWrite);
        // The probe leaves nothing behind.
        std::size_t left = 0;
        for (const auto& found : fs::directory_iterator(row.folder)) {
            left += platform::IsTemporaryName(found.path().filename().string()) ? 1 : 0;
        }
        EXPECT_EQ(left, 0u);
    }
}

} // namespace shared_files_test
