// The tables of a program's installation: once registered, every open for reading that reaches
// one, by whatever spelling of its name, judges the file it opened and refuses one that another
// user can have put there or may change; other files, and the tables' own writers, open as before.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/OwnTables.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/tests/support/OneOwnerFileSystem.h"
#include "platform/tests/support/TempFolder.h"

namespace own_tables_test {

namespace fs = std::filesystem;

uid_t NobodysUid()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : 65534;
}

// A programs' folder every user may write into (sticky, as /tmp), with its weapons table and
// weather profiles registered, and a folder of this user's that links to it.
class OwnTables : public ::testing::Test {
protected:
    OwnTables() : mTemp("quarvel-own-tables")
    {
        platform::ForgetReadOnlyWhenOwnForTests();
        fs::permissions(mTemp.Path(), fs::perms(0755));
        fs::create_directories(Prog() + "meteo");
        fs::permissions(Prog(), fs::perms(01777));
        fs::create_directory_symlink(Prog(), mTemp.File("Programm"));
    }
    ~OwnTables() override { platform::ForgetReadOnlyWhenOwnForTests(); }

    std::string Prog() const { return mTemp.File("prog/"); }

    test_support::TempFolder mTemp;
};

// Each row puts one file in place with its owner and mode and reads it by a name: a table is
// read only when it is the user's own or root's and no one else may write it; a file no table
// names is read as before whoever may write it.
TEST_F(OwnTables, ATableIsReadOnlyWhenNoOtherUserCanHavePutItThere)
{
    int error = 0;
    ASSERT_TRUE(platform::ReadOnlyWhenOwn(mTemp.File("Programm/Waffen.txt"), error)) << error;
    ASSERT_TRUE(platform::ReadOnlyWhenOwnBelow(Prog() + "meteo/", error)) << error;
    struct Row {
        const char* name;
        const char* file;   // in the programs' folder
        const char* readAs; // the name read, below the test's folder
        bool nobodys;       // the file is nobody's (needs root)
        mode_t mode;
        platform::EUntrusted why; // None: read
    };
    const Row rows[] = {
        {"the user's own table no one else may write", "Waffen.txt", "prog/Waffen.txt", false, 0644,
         platform::EUntrusted::None},
        {"the user's own table everyone may write", "Waffen.txt", "prog/Waffen.txt", false, 0666,
         platform::EUntrusted::OthersWriteFile},
        {"the user's own table its group may write", "Waffen.txt", "prog/Waffen.txt", false, 0664,
         platform::EUntrusted::OthersWriteFile},
        {"another user's table", "Waffen.txt", "prog/Waffen.txt", true, 0644, platform::EUntrusted::ForeignFile},
        {"another user's table by the name it was registered with", "Waffen.txt", "Programm/Waffen.txt", true, 0644,
         platform::EUntrusted::ForeignFile},
        {"another user's table named in other letters", "Waffen.txt", "prog/WAFFEN.TXT", true, 0644,
         platform::EUntrusted::ForeignFile},
        {"another user's table by a way through its folder", "Waffen.txt", "prog/meteo/../Waffen.txt", true, 0644,
         platform::EUntrusted::ForeignFile},
        {"another user's weather profile", "meteo/SP_S0.txt", "Programm/meteo/SP_S0.txt", true, 0644,
         platform::EUntrusted::ForeignFile},
        {"a weather profile everyone may write", "meteo/SP_S0.txt", "prog/meteo/SP_S0.txt", false, 0666,
         platform::EUntrusted::OthersWriteFile},
        {"the user's own weather profile", "meteo/SP_S0.txt", "prog/meteo/SP_S0.txt", false, 0644,
         platform::EUntrusted::None},
        {"a file no table names that everyone may write", "Notizen.txt", "prog/Notizen.txt", false, 0666,
         platform::EUntrusted::None},
        {"another user's file no table names", "Notizen.txt", "prog/Notizen.txt", true, 0644,
         platform::EUntrusted::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.nobodys && geteuid() != 0) {
            continue;
        }
        const std::string file = Prog() + row.file;
        fs::remove(file);
        ASSERT_TRUE(test_support::WriteBytes(file, "CAT-NR 1\r\n"));
        ASSERT_EQ(chmod(file.c_str(), row.mode), 0);
        if (row.nobodys) {
            ASSERT_EQ(chown(file.c_str(), NobodysUid(), static_cast<gid_t>(-1)), 0);
        }
        const std::string name = platform::FindInputFile(mTemp.File(row.readAs));
        const platform::CFileDescriptor read = platform::OpenSharedFile(name, platform::ESharedOpen::Read, error);
        if (row.why == platform::EUntrusted::None) {
            EXPECT_TRUE(read) << error;
            EXPECT_EQ(error, 0);
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(error, platform::kUntrustedTableError);
        EXPECT_EQ(platform::LastRefusedTable().Why, row.why);
        EXPECT_EQ(platform::LastRefusedTable().Owner, row.nobodys ? NobodysUid() : geteuid());
        // Only reading is judged: the table's owner writes it as before.
        if (!row.nobodys) {
            EXPECT_TRUE(platform::OpenSharedFile(file, platform::ESharedOpen::Append, error)) << error;
        }
    }
}

// On a share that reports one owner for every file, the user's own table shows as that owner's,
// as every entry there: it is read, as the path file that names it is (OwnEntryIn); the same
// table others may write is not.
TEST_F(OwnTables, OnAShareOfOneOwnerTheUsersOwnTableIsRead)
{
    int error = 0;
    const std::string table = Prog() + "Waffen.txt";
    ASSERT_TRUE(platform::ReadOnlyWhenOwn(table, error)) << error;
    ASSERT_TRUE(test_support::WriteBytes(table, "CAT-NR 1\r\n"));
    ASSERT_EQ(chmod(table.c_str(), 0644), 0);
    const test_support::CEveryFileReportedAsNobodys share;
    EXPECT_TRUE(platform::OpenSharedFile(table, platform::ESharedOpen::Read, error)) << error;
    ASSERT_EQ(chmod(table.c_str(), 0666), 0);
    EXPECT_FALSE(platform::OpenSharedFile(table, platform::ESharedOpen::Read, error));
    EXPECT_EQ(error, platform::kUntrustedTableError);
    EXPECT_EQ(platform::LastRefusedTable().Why, platform::EUntrusted::OthersWriteFile);
}

} // namespace own_tables_test
