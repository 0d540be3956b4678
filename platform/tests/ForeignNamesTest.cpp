// What another user made first under a name a run uses, in a folder others may write, and the
// records and temporaries a run keeps until it puts its files in place: another user's file is
// never written into nor gives a result its mode; a set record another user left in a sticky
// folder tells nothing of this user's files; a record is written with its mode and folder flush
// checked; a temporary is committed only where it was made.
#include "platform/TempFiles.h"

#include "platform/DiskFlush.h"
#include "platform/SharedFiles.h"

#include "platform/tests/support/FaultChoice.h"
#include "platform/tests/support/FileModes.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_support::ModeOf;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::UmaskGuard;

uid_t OwnerOf(const std::string& file)
{
    struct stat status {};
    return lstat(file.c_str(), &status) == 0 ? status.st_uid : 0;
}

// nobody makes `file` with `bytes`, mode 0666 whatever the umask; 0 when done.
int MakeAsNobody(const std::string& file, const std::string& bytes)
{
    return test_support::RunAsNobody([&file, &bytes] {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 || fchmod(fd, 0666) != 0) {
            return 1;
        }
        const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return close(fd) == 0 && written ? 0 : 1;
    });
}

// A folder below the test's temporary folder that nobody may reach, of mode `mode`.
std::string SharedFolder(const TempFolder& temp, const std::string& name, mode_t mode)
{
    fs::permissions(temp.Path(), fs::perms(0755));
    fs::create_directories(temp.File(name));
    EXPECT_EQ(chmod(temp.File(name).c_str(), mode), 0);
    return temp.File(name) + "/";
}

// True when nobody can open `file` for writing (and so keep a descriptor into it).
bool NobodyCanOpenForWriting(const std::string& file)
{
    return test_support::RunAsNobody([&file] {
        const int fd = open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
        if (fd >= 0) {
            close(fd);
            return 0;
        }
        return errno == EACCES ? 1 : 2;
    }) == 0;
}

// The members of a set that their writers open later by name (as a text, as a dBASE table with
// its code-page file, and written through a temporary of the writer's own that it commits onto
// the member's temporary) are the user's alone from their making until the set is put in place,
// in a group's folder, a sticky one and one every user may write: nobody cannot open one for
// writing to keep a descriptor into the result. Put in place, each member has the mode a file
// new to its folder gets there, as before.
TEST(ForeignNames, MembersOfASetWrittenByNameAreTheUsersAloneUntilTheyAreInPlace)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const UmaskGuard mask(022);
    const passwd* nobody = getpwnam("nobody");
    const gid_t nobodysGroup = nobody != nullptr ? nobody->pw_gid : 65534;
    const struct {
        const char* name;
        mode_t folder;
        // What a file new to the folder gets there (0666 less the umask, and the folder's sharing).
        mode_t placed;
    } rows[] = {
        {"everyone's folder", 0777, 0666},
        {"sticky folder", 01777, 0644},
        {"a group's folder", 02775, 0664},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        const std::string folder = SharedFolder(temp, "Resultate", row.folder);
        ASSERT_EQ(chown(folder.c_str(), 0, nobodysGroup), 0);
        ASSERT_EQ(chmod(folder.c_str(), row.folder), 0);
        platform::CFileSet set;
        int error = 0;
        // A text opened by its writer under the name the set handed out.
        const std::string text = set.AddFile(folder + "Anlage.wlr");
        platform::CFileDescriptor textFd = platform::OpenSharedFile(text, platform::ESharedOpen::Write, error);
        ASSERT_TRUE(textFd) << error;
        ASSERT_EQ(write(textFd.Get(), "Empfangspunkt 1\r\n", 17), 17);
        // A table and its code-page file beside it, as the shape library opens them.
        const std::string table = set.AddTable(folder + "Anlage.dbf");
        const std::string codePage = table.substr(0, table.size() - 4) + ".cpg";
        platform::CFileDescriptor tableFd = platform::OpenSharedFile(table, platform::ESharedOpen::Write, error);
        ASSERT_TRUE(tableFd) << error;
        platform::CFileDescriptor codePageFd = platform::OpenSharedFile(codePage, platform::ESharedOpen::Write, error);
        ASSERT_TRUE(codePageFd) << error;
        ASSERT_EQ(write(codePageFd.Get(), "1252", 4), 4);
        // A grid written under a temporary of the writer's own, committed onto the member's.
        const std::string grid = set.AddFile(folder + "Anlage_LAE.wlm");
        std::string own;
        platform::CFileDescriptor ownFd = platform::CreateResultTemporary(grid, own, error);
        ASSERT_TRUE(ownFd) << error;
        ASSERT_EQ(write(ownFd.Get(), "Raster\r\n", 8), 8);
        ownFd = platform::CFileDescriptor();
        ASSERT_TRUE(platform::CommitFile(own, grid)) << errno;
        for (const std::string& temporary : {text, table, codePage, grid}) {
            SCOPED_TRACE(temporary);
            EXPECT_EQ(ModeOf(temporary) & 077, 0U);
            EXPECT_FALSE(NobodyCanOpenForWriting(temporary));
        }
        ASSERT_TRUE(set.Commit()) << set.FailedFile() << " " << set.FailedError();
        for (const char* placed : {"Anlage.wlr", "Anlage.dbf", "Anlage.cpg", "Anlage_LAE.wlm"}) {
            SCOPED_TRACE(placed);
            EXPECT_EQ(ModeOf(folder + placed), row.placed);
        }
        EXPECT_EQ(ReadBytes(folder + "Anlage_LAE.wlm"), "Raster\r\n");
        // Put in place, it serves whom its folder serves (nobody as everyone, or as a member of
        // the folder's group).
        EXPECT_EQ(NobodyCanOpenForWriting(folder + "Anlage.wlr"), (row.placed & 022) != 0);
    }
}

// Another user's file under a name a run writes, in a sticky folder and in one every user may
// write, is neither emptied nor appended to: refused with its own cause, its bytes as they were.
TEST(ForeignNames, AnotherUsersFileIsNeverWrittenIntoNorAppendedTo)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const struct {
        const char* name;
        mode_t folder;
        platform::ESharedOpen how;
    } rows[] = {
        {"sticky folder, written", 01777, platform::ESharedOpen::Write},
        {"sticky folder, appended to", 01777, platform::ESharedOpen::Append},
        {"everyone's folder, written", 0777, platform::ESharedOpen::Write},
        {"everyone's folder, appended to", 0777, platform::ESharedOpen::Append},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        const std::string folder = SharedFolder(temp, "Resultate", row.folder);
        const std::string file = folder + "Anlage.dat";
        ASSERT_EQ(MakeAsNobody(file, "nobody's\r\n"), 0);
        int error = 0;
        const platform::CFileDescriptor fd = platform::OpenSharedFile(file, row.how, error);
        EXPECT_FALSE(fd);
        EXPECT_EQ(error, platform::kForeignFileError);
        EXPECT_EQ(ReadBytes(file), "nobody's\r\n");
        // The user's own file there is written as always.
        const std::string own = folder + "Eigene.dat";
        ASSERT_TRUE(test_support::WriteBytes(own, "mine\r\n"));
        EXPECT_TRUE(platform::OpenSharedFile(own, row.how, error)) << error;
    }
}

// A result takes its mode from the file it replaces only when that is the user's own: another
// user's file planted under its name (0666), or removed there by the run's start, gives it
// none, and the folder's rule applies (a group folder shares with its group, the umask the rest).
TEST(ForeignNames, AResultTakesNoModeFromAnotherUsersFile)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    const UmaskGuard mask(077);
    for (const bool removedFirst : {false, true}) {
        SCOPED_TRACE(removedFirst ? "removed at the run's start" : "replaced by the commit");
        TempFolder temp;
        // A group folder of nobody's group, as a project folder of a team.
        const std::string folder = SharedFolder(temp, "Resultate", 02775);
        const passwd* nobody = getpwnam("nobody");
        ASSERT_EQ(chown(folder.c_str(), 0, nobody != nullptr ? nobody->pw_gid : 65534), 0);
        ASSERT_EQ(chmod(folder.c_str(), 02775), 0);
        const std::string result = folder + "Resultat.wlr";
        ASSERT_EQ(MakeAsNobody(result, "planted\r\n"), 0);
        if (removedFirst) {
            platform::RemoveOldResult(result);
            ASSERT_FALSE(fs::exists(result));
        }
        int error = 0;
        std::string temporary;
        platform::CFileDescriptor fd = platform::CreateResultTemporary(result, temporary, error);
        ASSERT_TRUE(fd) << error;
        ASSERT_EQ(write(fd.Get(), "rows\r\n", 6), 6);
        fd = platform::CFileDescriptor();
        ASSERT_TRUE(platform::CommitFile(temporary, result)) << errno;
        EXPECT_EQ(ReadBytes(result), "rows\r\n");
        EXPECT_EQ(OwnerOf(result), geteuid());
        EXPECT_EQ(ModeOf(result) & S_IWOTH, 0U) << std::oct << ModeOf(result);
        EXPECT_EQ(ModeOf(result) & S_IROTH, 0U) << std::oct << ModeOf(result);
    }
}

// A set's record that another user left in a sticky folder, naming this user's result, does not
// make that result part of a set replaced in part: no set of theirs can have replaced it there.
// The same record beside a file of theirs still counts.
TEST(ForeignNames, AnotherUsersRecordInAStickyFolderTellsNothingOfThisUsersFiles)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    TempFolder temp;
    const std::string folder = SharedFolder(temp, "Resultate", 01777);
    const std::string result = folder + "Anlage.wlr";
    ASSERT_TRUE(test_support::WriteBytes(result, "root's rows\r\n"));
    // Nine bytes: a record cut short, which proves no set whole.
    ASSERT_EQ(MakeAsNobody(folder + "Anlage.wlr.~quarvelset", "Quarvel:\n"), 0);
    EXPECT_EQ(platform::IncompleteSetOf(result), "");

    ASSERT_EQ(MakeAsNobody(folder + "Fremd.wlr", "nobody's rows\r\n"), 0);
    ASSERT_EQ(MakeAsNobody(folder + "Fremd.wlr.~quarvelset", "Quarvel:\n"), 0);
    EXPECT_EQ(platform::IncompleteSetOf(folder + "Fremd.wlr"), folder + "Fremd.wlr.~quarvelset");
}

// A set's record whose mode cannot be widened to its members' readers, or whose folder cannot
// be flushed once it is in place, guards nothing: no member moves, and no record is left.
TEST(ForeignNames, ARecordWhoseModeOrFolderFlushFailsMovesNoMember)
{
    const UmaskGuard mask(077);
    const struct {
        const char* name;
        platform::FaultChoice fault;
        int cause;
    } rows[] = {
        {"its mode refused", &test_support::RefuseModeChange, EPERM},
        {"its folder flush fails", &test_support::FailFolderFlush, EIO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        const std::string day = temp.Write("Grid_Day.wlm", "old day");
        const std::string eve = temp.Write("Grid_Eve.wlm", "old evening");
        ASSERT_EQ(chmod(day.c_str(), 0644), 0);
        platform::CFileSet set;
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(day), "day"));
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(eve), "evening"));
        const test_support::FaultGuard fault(row.fault);
        EXPECT_FALSE(set.Commit());
        EXPECT_EQ(set.FailedError(), row.cause);
        EXPECT_EQ(ReadBytes(day), "old day");
        EXPECT_EQ(ReadBytes(eve), "old evening");
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 2);
    }
}

// A kept temporary is put in place from the folder it was made in, and only there: the folder
// moved aside (another made under its name) fails the commit with its own cause, and the
// temporary goes from where it lies.
TEST(ForeignNames, AKeptTemporaryIsCommittedOnlyWhereItWasMade)
{
    TempFolder temp;
    fs::create_directories(temp.File("Log"));
    const std::string log = temp.File("Log/AnlageLog.txt");
    {
        platform::CKeptTemporary kept;
        int error = 0;
        platform::CFileDescriptor fd = kept.Make(log, error);
        ASSERT_TRUE(fd) << error;
        ASSERT_EQ(write(fd.Get(), "lines\r\n", 7), 7);
        EXPECT_TRUE(kept.Intact(error));
        EXPECT_TRUE(kept.Commit()) << errno;
        EXPECT_EQ(ReadBytes(log), "lines\r\n");
    }
    fs::remove(log);
    platform::CKeptTemporary kept;
    int error = 0;
    platform::CFileDescriptor fd = kept.Make(log, error);
    ASSERT_TRUE(fd) << error;
    ASSERT_EQ(write(fd.Get(), "lines\r\n", 7), 7);
    fs::rename(temp.File("Log"), temp.File("Beiseite"));
    fs::create_directories(temp.File("Log"));
    EXPECT_FALSE(kept.Intact(error));
    EXPECT_EQ(error, platform::kTemporaryLostError);
    errno = 0;
    EXPECT_FALSE(kept.Commit());
    EXPECT_EQ(errno, platform::kTemporaryLostError);
    EXPECT_TRUE(fs::is_empty(temp.File("Log")));
    EXPECT_TRUE(fs::is_empty(temp.File("Beiseite")));

    // Moved aside with nothing made under its name: the same cause, not a missing folder.
    fs::remove_all(temp.File("Log"));
    fs::rename(temp.File("Beiseite"), temp.File("Log"));
    fd = kept.Make(log, error);
    ASSERT_TRUE(fd) << error;
    ASSERT_EQ(write(fd.Get(), "lines\r\n", 7), 7);
    fs::rename(temp.File("Log"), temp.File("Beiseite"));
    errno = 0;
    EXPECT_FALSE(kept.Commit());
    EXPECT_EQ(errno, platform::kTemporaryLostError);
    EXPECT_FALSE(fs::exists(temp.File("Log")));
    EXPECT_TRUE(fs::is_empty(temp.File("Beiseite")));
}

// The tag of this machine as a temporary carries it: "@" and the 32-bit FNV-1a hash of the
// machine's name in eight hex digits.
std::string ThisMachinesTag()
{
    char host[256] = {};
    EXPECT_EQ(gethostname(host, sizeof host - 1), 0);
    uint32_t hash = 2166136261u;
    for (const char* c = host; *c != '\0'; ++c) {
        hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    }
    char text[16];
    std::snprintf(text, sizeof text, "@%08x", static_cast<unsigned>(hash));
    return text;
}

// On a share several machines write, the sweep removes only what this machine's runs left: a
// temporary of another machine stays whatever its process id says here; one of this machine,
// and one of an earlier version without a machine's tag, go when their writer is gone.
TEST(ForeignNames, OnlyTheTemporariesThisMachinesRunsLeftAreSwept)
{
    TempFolder temp;
    const std::string gone = test_support::GonePid();
    const std::string here = ThisMachinesTag();
    const std::string other = here == "@00000000" ? "@00000001" : "@00000000";
    const struct {
        const char* name;
        std::string file;
        bool removed;
    } rows[] = {
        {"this machine's, unforeseen", "Res.wlr.~quarvel" + gone + here + "-0123456789ab.part", true},
        {"this machine's, a record's", "Res.wlr.~quarvelset.0123456789ab.~quarvel" + gone + here + ".part", true},
        {"an earlier version's", "Res.wlr.~quarvel" + gone + "-0123456789ab.part", true},
        {"another machine's, unforeseen", "Res.wlr.~quarvel" + gone + other + "-0123456789ab.part", false},
        {"another machine's, a table's", "Res.dbf.~quarvel" + gone + other + "-0123456789ab.part.dbf", false},
        {"another machine's, a record's", "Res.wlr.~quarvelset.0123456789ab.~quarvel" + gone + other + ".part", false},
        {"a tag of another form", "Res.wlr.~quarvel" + gone + "@0000-0123456789ab.part", false},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(test_support::WriteBytes(temp.File(row.file), "left"));
    }
    platform::RemoveLeftTemporaries(temp.Folder());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fs::exists(temp.File(row.file)), !row.removed);
    }
    // What this process makes carries this machine's tag and is named by the file it is for.
    int error = 0;
    std::string temporary;
    const platform::CFileDescriptor fd = platform::CreateResultTemporary(temp.File("Neu.wlr"), temporary, error);
    ASSERT_TRUE(fd) << error;
    EXPECT_NE(temporary.find(".~quarvel" + std::to_string(getpid()) + here + "-"), std::string::npos) << temporary;
    EXPECT_EQ(platform::FinalNameOfTemporary(temporary), temp.File("Neu.wlr"));
    EXPECT_EQ(platform::PlainTemporaryName(temporary), temp.File("Neu.wlr.~quarvel" + std::to_string(getpid()) + ".part"));
}

} // namespace
