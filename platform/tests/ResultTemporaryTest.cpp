// A result's temporary created anew through a descriptor: its name, its place beside the file
// a link names, its commit, and the clean-up that knows it as this system's.
#include "platform/TempFiles.h"

#include "platform/SharedFiles.h"

#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

// Makes a single write call; a short count is a failure just as -1 is. The size is cast to the
// signed type so that -1 is compared as a negative number.
bool WriteAll(int fd, const std::string& bytes)
{
    return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

TEST(ResultTemporary, IsMadeAnewBesideTheFileItIsForAndPutInPlaceByTheCommit)
{
    TempFolder temp;
    fs::create_directories(temp.File("shared"));
    fs::create_directories(temp.File("work"));
    // The target is relative to the link's own folder, so from work/ it leads to shared/Boden.dat.
    // That file does not exist yet: the link dangles until the commit creates it.
    fs::create_symlink("../shared/Boden.dat", temp.File("work/Boden.dat"));
    struct Row {
        const char* name;
        std::string target;  // the name written
        std::string file;    // the file that gets the bytes
    };
    const Row rows[] = {
        {"plain name", temp.File("work/Res.wlr"), temp.File("work/Res.wlr")},
        {"own link", temp.File("work/Boden.dat"), temp.File("shared/Boden.dat")},
    };
    // The process id is spliced in between the raw strings, so a name carrying another process's
    // id does not match.
    const std::regex shape(R"(.*\.~quarvel)" + std::to_string(getpid()) + R"(@[0-9a-f]{8}-[0-9a-z]{12}\.part)");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string first;
        std::string second;
        int error = 0;
        const platform::CFileDescriptor one = platform::CreateResultTemporary(row.target, first, error);
        ASSERT_TRUE(one) << error;
        // Asked for the same target while the first temporary still exists, so both have to live
        // side by side under different names.
        const platform::CFileDescriptor two = platform::CreateResultTemporary(row.target, second, error);
        ASSERT_TRUE(two) << error;
        EXPECT_NE(first, second) << "no name can be foreseen";
        EXPECT_TRUE(std::regex_match(fs::path(first).filename().string(), shape)) << first;
        EXPECT_EQ(fs::path(first).parent_path(), fs::path(row.file).parent_path()) << "beside the file written";
        // For the link row this is shared/Boden.dat and not the link's name: the temporary is
        // named after the file that gets the bytes.
        EXPECT_EQ(platform::FinalNameOfTemporary(first), row.file);
        EXPECT_TRUE(platform::IsLeftTemporary(fs::path(first).filename().string()))
            << "this process's own name counts as left, as the plain scheme's";
        ASSERT_TRUE(WriteAll(one.Get(), "result"));
        // The commit is given the name written, which may be the link, yet the bytes have to
        // arrive in row.file.
        ASSERT_TRUE(platform::CommitFile(first, row.target));
        EXPECT_EQ(ReadBytes(row.file), "result");
        // The second temporary outlives the commit of the first and has to be discarded on its
        // own.
        platform::DiscardFile(second);
        EXPECT_FALSE(fs::exists(second));
    }
    // Had a commit replaced the link itself, a plain file would stand here.
    EXPECT_TRUE(fs::is_symlink(temp.File("work/Boden.dat")));
}

TEST(ResultTemporary, AnUnforeseenNameHasTheSameFormAndIsNotMade)
{
    TempFolder temp;
    const std::string target = temp.File("Res.wlm");
    const std::string one = platform::UnforeseenTemporaryName(target);
    const std::string two = platform::UnforeseenTemporaryName(target);
    EXPECT_NE(one, two);
    // The final name is spelled out with its dots escaped, so nothing may stand before or between
    // its parts.
    const std::regex shape(R"(Res\.wlm\.~quarvel)" + std::to_string(getpid()) + R"(@[0-9a-f]{8}-[0-9a-z]{12}\.part)");
    EXPECT_TRUE(std::regex_match(fs::path(one).filename().string(), shape)) << one;
    EXPECT_EQ(platform::FinalNameOfTemporary(one), target);
    // Neither the target nor a temporary was created: asking for a name touches nothing on disk.
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

TEST(ResultTemporary, TheCleanUpKnowsItsNameAndNoLookalike)
{
    TempFolder temp;
    const std::string gone = test_support::GonePid();
    // The parent is alive while the test runs. This process's own id would not do, since its own
    // names count as left.
    const std::string running = std::to_string(getppid());
    struct Row {
        const char* name;
        std::string file;
        // Decides what FinalNameOfTemporary gives, while `removed` decides the clean-up. They
        // differ only for the running writer, whose file is recognised but kept.
        bool ours;     // named as this system's temporary of Boden.dat
        bool removed;
    };
    // These names carry no "@" part, so the form without it has to be known too. The random part
    // must have exactly twelve characters: "0a1b2c3d4e5f" passes, "0a1b2c3d4e5" with eleven does
    // not.
    const Row rows[] = {
        {"writer gone", "Boden.dat.~quarvel" + gone + "-0a1b2c3d4e5f.part", true, true},
        {"writer still running", "Boden.dat.~quarvel" + running + "-0a1b2c3d4e5f.part", true, false},
        {"a random part too short", "Boden.dat.~quarvel" + gone + "-0a1b2c3d4e5.part", false, false},
        {"a random part with capitals", "Boden.dat.~quarvel" + gone + "-0A1B2C3D4E5F.part", false, false},
        {"no process id", "Boden.dat.~quarvel-0a1b2c3d4e5f.part", false, false},
        {"a user's file", "Plan.12-0a1b2c3d4e5f.part", false, false},
    };
    for (const Row& row : rows) {
        temp.Write(row.file, "x");
    }
    // All six files are there before this one call, and only the one whose writer is gone may
    // count.
    EXPECT_EQ(platform::RemoveLeftTemporariesOf(temp.File("Boden.dat")), 1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Asked after the removal and without a folder, so the answer has to come from the name
        // and the process id in it, not from the file.
        EXPECT_EQ(platform::IsLeftTemporary(row.file), row.removed);
        EXPECT_EQ(fs::exists(temp.File(row.file)), !row.removed);
        // A name that is not recognised comes back unchanged, folder included.
        EXPECT_EQ(platform::FinalNameOfTemporary(temp.File(row.file)),
                  row.ours ? temp.File("Boden.dat") : temp.File(row.file));
    }
}

// In a folder every user may write, another user's link on the way is not followed: the
// temporary is refused there, and nothing is made where the link leads.
TEST(ResultTemporary, AnotherUsersLinkOnTheWayIsRefused)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    TempFolder temp;
    fs::create_directories(temp.File("project"));
    fs::create_directories(temp.File("private"));
    fs::permissions(temp.File("private"), fs::perms(0700));
    // Lets nobody pass through to project/, where the link is made; private/ stays closed to them.
    fs::permissions(temp.Path(), fs::perms(0755));
    test_support::OpenFoldersToAllUsers(temp.File("project"));
    const std::string link = temp.File("project/Resultate");
    const std::string to = temp.File("private");
    // Made as nobody so that the link belongs to them; a symbolic link can be made without any
    // access to its target.
    ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(to.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
    std::string temporary;
    int error = 0;
    const platform::CFileDescriptor fd =
        platform::CreateResultTemporary(temp.File("project/Resultate/Res.wlr"), temporary, error);
    EXPECT_FALSE(fd);
    EXPECT_EQ(error, platform::kForeignLinkError);
    // The folder's 0700 mode does not hold root back, so it stays empty only because the link was
    // refused.
    EXPECT_TRUE(fs::is_empty(temp.File("private")));
}

} // namespace
