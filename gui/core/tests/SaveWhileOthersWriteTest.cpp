// The front end's save of root's project in a folder "nobody" may write too (a sticky group's
// folder 3775 of nobody's group, everyone's folder 0777). While the save writes, its temporary
// is root's alone: nobody cannot open it to keep a descriptor and write through it into the
// project once it is in place. A link nobody puts under the temporary's name right before the
// rename (the save held there at a stop point of its commit) fails the save, which names it,
// instead of becoming root's project; root's private notes stay as they were.
#include "gui/core/dan_b.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "catalogues/FileFailure.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace save_while_others_write {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

constexpr const char* kNotes = "root's private notes\r\n";
constexpr const char* kNobodysLine = "nobody's line\r\n";

const passwd* Nobody()
{
    return getpwnam("nobody");
}

uid_t NobodysId()
{
    return Nobody() != nullptr ? Nobody()->pw_uid : 65534;
}

gid_t NobodysGroup()
{
    return Nobody() != nullptr ? Nobody()->pw_gid : 65534;
}

mode_t ModeOf(const std::string& name)
{
    struct stat info {};
    return lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The save's temporary in `folder` (the only entry with this system's mark); empty when none.
std::string TemporaryIn(const std::string& folder)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".~quarvel") != std::string::npos) {
            return entry.path().string();
        }
    }
    return {};
}

// A process of nobody's that opens `file` for appending and keeps the descriptor: Opened()
// tells whether the open worked; Finish() lets it append its line through that descriptor
// (to whatever the file has become meanwhile) and waits for its end.
class CKeptDescriptor {
public:
    explicit CKeptDescriptor(const std::string& file)
    {
        int told[2];
        int go[2];
        if (pipe(told) != 0 || pipe(go) != 0) {
            return;
        }
        std::fflush(nullptr);
        mPid = fork();
        if (mPid == 0) {
            close(told[0]);
            close(go[1]);
            const gid_t group = NobodysGroup();
            const uid_t user = NobodysId();
            if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 || setresuid(user, user, user) != 0) {
                _exit(126);
            }
            const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            const char opened = fd >= 0 ? '1' : '0';
            if (write(told[1], &opened, 1) != 1) {
                _exit(125);
            }
            char byte = 0;
            while (read(go[0], &byte, 1) > 0) {
            }
            if (fd >= 0) {
                const std::string line = kNobodysLine;
                _exit(write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1);
            }
            _exit(0);
        }
        close(told[1]);
        close(go[0]);
        mGo = go[1];
        char opened = 0;
        mOpened = mPid > 0 && read(told[0], &opened, 1) == 1 && opened == '1';
        close(told[0]);
    }

    ~CKeptDescriptor() { Finish(); }
    CKeptDescriptor(const CKeptDescriptor&) = delete;
    CKeptDescriptor& operator=(const CKeptDescriptor&) = delete;

    bool Opened() const { return mOpened; }

    void Finish()
    {
        if (mGo >= 0) {
            close(mGo);
            mGo = -1;
        }
        if (mPid > 0) {
            int status = 0;
            waitpid(mPid, &status, 0);
            mPid = -1;
        }
    }

private:
    pid_t mPid = -1;
    int mGo = -1;
    bool mOpened = false;
};

class SaveWhileOthersWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test_support::CanActAsAnotherUser()) {
            GTEST_SKIP() << "another user's entries need root";
        }
        ASSERT_EQ(chmod(mTemp.Path().c_str(), 0755), 0);
        mNotes = mTemp.Write("Privat/Notizen.txt", kNotes);
        ASSERT_EQ(chmod(mNotes.c_str(), 0600), 0);
        ASSERT_EQ(chmod(mTemp.File("Privat").c_str(), 0700), 0);
    }

    // Root's project folder of `mode` (of nobody's group) with root's project (0644).
    std::string ProjectIn(const std::string& name, mode_t mode) const
    {
        const std::string folder = mTemp.File(name);
        EXPECT_EQ(mkdir(folder.c_str(), 0700), 0);
        EXPECT_EQ(chown(folder.c_str(), 0, NobodysGroup()), 0);
        EXPECT_EQ(chmod(folder.c_str(), mode), 0);
        const std::string project = folder + "/Schiessanlage.wlp";
        EXPECT_TRUE(WriteBytes(project, "root's earlier project\r\n"));
        EXPECT_EQ(chmod(project.c_str(), 0644), 0);
        return project;
    }

    // Root's save of `project` in a child, held at the stop point `point` of its commit while
    // `act` runs; 0 when it saved, 1 when it refused (the box's text, as the front end shows a
    // failed save, in mShown).
    test_support::RBoundedRun Save(const std::string& project, const char* point, const std::function<void()>& act)
    {
        const std::string shown = mTemp.File("shown.txt");
        fs::remove(shown);
        const test_support::RBoundedRun ended = test_support::RunRoutineBounded(
            [&] {
                CDvisitWrite writer;
                bool saved = writer.Open(project, false);
                if (saved) {
                    int32_t count = 1;
                    writer.VisitInt("N", count);
                    saved = writer.Close();
                }
                if (!saved) {
                    WriteBytes(shown, platform::Cp1252ToUtf8(FileFailureText(FileAction::Write, project, writer.Error())));
                }
                return saved ? 0 : 1;
            },
            point, [&](pid_t) { act(); });
        mShown = ReadBytes(shown);
        return ended;
    }

    TempFolder mTemp{"quarvel-save-others"};
    std::string mNotes;
    std::string mShown;
};

TEST_F(SaveWhileOthersWrite, NobodyCannotKeepADescriptorToTheTemporaryAndWriteIntoTheSavedProject)
{
    const struct {
        const char* name;
        mode_t mode;
    } rows[] = {
        {"a sticky group's folder 3775", 03775},
        {"everyone's folder 0777", 0777},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string project = ProjectIn(std::string("Projekt") + std::to_string(row.mode), row.mode);
        std::unique_ptr<CKeptDescriptor> kept;
        std::string temporary;
        // The temporary is written whole and its commit not begun: as it stood while it was written.
        const test_support::RBoundedRun ended = Save(project, platform::kStopCommitStarted, [&] {
            temporary = TemporaryIn(platform::FolderPart(project));
            kept = std::make_unique<CKeptDescriptor>(temporary);
        });
        ASSERT_TRUE(ended.Stopped) << "the save did not pass its commit's stop point";
        ASSERT_FALSE(temporary.empty());
        EXPECT_FALSE(ended.Waited);
        EXPECT_EQ(ended.ExitCode, 0) << mShown;
        ASSERT_TRUE(kept);
        EXPECT_FALSE(kept->Opened()) << "nobody opened root's temporary for writing";
        kept->Finish();
        const std::string saved = ReadBytes(project);
        EXPECT_NE(saved, "root's earlier project\r\n");
        EXPECT_EQ(saved.find(kNobodysLine), std::string::npos) << "nobody wrote into root's saved project";
        EXPECT_EQ(ModeOf(project), 0644u);
        EXPECT_FALSE(fs::exists(temporary));
    }
}

TEST_F(SaveWhileOthersWrite, ALinkPutUnderTheTemporarysNameAtTheRenameFailsTheSaveAndIsNamed)
{
    const std::string project = ProjectIn("Projekt", 0777);
    const std::string folder = platform::FolderPart(project);
    int swapped = -1;
    const test_support::RBoundedRun ended = Save(project, platform::kStopCommitBeforeRename, [&] {
        const std::string temporary = TemporaryIn(folder);
        swapped = temporary.empty() ? 9 : test_support::RunAsNobody([&] {
            return rename(temporary.c_str(), (folder + "Umbenannt.wlp").c_str()) == 0 &&
                           symlink(mNotes.c_str(), temporary.c_str()) == 0
                       ? 0
                       : 1;
        });
    });
    ASSERT_TRUE(ended.Stopped) << "the save did not pass its commit's stop point";
    EXPECT_EQ(swapped, 0);
    EXPECT_FALSE(ended.Waited);
    EXPECT_EQ(ended.ExitCode, 1) << "the save said it saved";
    // The project is named as the link: the save ran in a process of its own, so the entry this
    // process refused last (an earlier test's) has no say in the expected text.
    EXPECT_EQ(mShown, platform::Cp1252ToUtf8(FileFailureText(FileAction::Write, project, 0) + " (" +
                                             FileFailureCause(FileAction::Write, platform::kForeignLinkError) + ")"));
    EXPECT_NE(mShown.find(platform::Cp1252ToUtf8(msgFileFailForeignLink.Text())), std::string::npos) << mShown;
    EXPECT_EQ(ReadBytes(mNotes), kNotes);
    EXPECT_EQ(ModeOf(mNotes), 0600u);
    // Root's text lies in the file nobody renamed, root's alone to write.
    EXPECT_NE(ReadBytes(folder + "Umbenannt.wlp"), "");
    struct stat renamed {};
    ASSERT_EQ(lstat((folder + "Umbenannt.wlp").c_str(), &renamed), 0);
    EXPECT_EQ(renamed.st_uid, 0u);
    EXPECT_EQ(renamed.st_mode & 022, 0u);
}

} // namespace save_while_others_write
