#include "gui/core/FrmVersionState.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/time.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "platform/DynamicLibrary.h"
#include "terrain/facade/Reliefwrapper.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

class FrmVersionStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mGui = mTemp.File("gui/");
        mKernel = mTemp.File("kernel/");
        mData = mTemp.File("data/");
        mTemp.Write("data/proj.qvl", "");
        std::filesystem::create_directories(mKernel);
        mTemp.Write("gui/Paths.txt", mData + "proj.qvl\r\n" + mKernel + "quarvel_Kernel\r\n");
    }

    void Program(const std::string& name, mode_t mode = 0755)
    {
        const std::string file = mTemp.Write("kernel/" + name, "#!/bin/sh\n");
        chmod(file.c_str(), mode);
    }

    // Sets the modification time, seconds and microseconds since the epoch.
    static void Touch(const std::string& file, long seconds, long micros)
    {
        const timeval times[2] = {{seconds, micros}, {seconds, micros}};
        ASSERT_EQ(utimes(file.c_str(), times), 0);
    }

    TempFolder mTemp;
    std::string mGui, mKernel, mData;
};

TEST_F(FrmVersionStateTest, FoldersComeFromThePathFile)
{
    CFrmVersionState state(mGui);
    EXPECT_EQ(state.GetGuiDir(), mGui);
    EXPECT_EQ(state.GetKernelDir(), mKernel);
    EXPECT_EQ(state.GetProjectDir(), mData);
    state.SetProjectFile(mData + "sub/other.qvl");
    EXPECT_EQ(state.GetProjectFile(), mData + "sub/other.qvl");
    EXPECT_EQ(state.GetProjectDir(), mData + "sub/");
}

TEST_F(FrmVersionStateTest, ChosenKernelIsValidatedAgainstTheKernelFolder)
{
    Program("quarvel_Kernel");
    Program("quarvel_");
    Program("quarvel_plain", 0644);
    Program("Quarvel_Twin");
    Program("quarvel_twin");
    Program("other_prog");
    const struct {
        std::string line;
        std::string name;
    } rows[] = {
        {"  QUARVEL_KERNEL.EXE  ", "quarvel_Kernel"}, // trimmed, ".exe" dropped, case ignored
        {"quarvel_Kernel", "quarvel_Kernel"},
        {"quarvel_.exe", "quarvel_"},                 // the prefix and ".exe" alone
        {"quarvel_plain", ""},                        // not executable
        {"QUARVEL_TWIN", ""},                         // two matches without regard to case
        {"quarvel_twin", "quarvel_twin"},             // the exact one of them
        {"other_prog", ""},                           // not a kernel program
        {"quarvel_missing", ""},
        {"", ""},
    };
    for (const auto& row : rows) {
        mTemp.Write("gui/Version.txt", row.line + "\r\n\r\n");
        CFrmVersionState state(mGui);
        EXPECT_EQ(state.RefreshKernelList(false), row.name) << row.line;
        EXPECT_EQ(state.mKernelName, row.name);
    }
    CFrmVersionState state(mGui);
    EXPECT_EQ(state.KernelPrograms(),
              (std::vector<std::string>{"Quarvel_Twin", "quarvel_", "quarvel_Kernel", "quarvel_twin"}));
}

TEST_F(FrmVersionStateTest, KernelPathOrTheBox)
{
    Program("quarvel_Kernel");
    ScriptedUi ui;
    CFrmVersionState state(mGui);
    std::string path;
    // No "Version.txt": the first read creates it empty, and the user is told to choose.
    EXPECT_FALSE(state.GetKernelExePath(path));
    EXPECT_EQ(ReadBytes(mGui + "Version.txt"), "\r\n\r\n");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8251.Text());
    std::string name = "quarvel_Kernel";
    EXPECT_TRUE(state.ReadWriteVersionFile("Version.txt", true, name));
    EXPECT_EQ(ReadBytes(mGui + "Version.txt"), "quarvel_Kernel\r\n\r\n");
    EXPECT_TRUE(state.GetKernelExePath(path));
    EXPECT_EQ(path, mKernel + "quarvel_Kernel");
    EXPECT_EQ(ui.boxes.size(), 1u);
    // A kernel deleted after the choice is found missing at the next start.
    std::filesystem::remove(mKernel + "quarvel_Kernel");
    EXPECT_FALSE(state.GetKernelExePath(path));
    EXPECT_EQ(ui.boxes.size(), 2u);
}

// The kernel the path file leads to, which another user can have put there or changed: in a
// kernel folder everyone may write, or nobody's own program in a sticky one. The calculation
// does not start it: the box names the program, whose it is or which folder others may write,
// and what to do.
TEST_F(FrmVersionStateTest, AKernelAnotherUserCanHavePutThereIsNotStarted)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's program needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    Program("quarvel_Kernel");
    mTemp.Write("gui/Version.txt", "quarvel_Kernel\r\n\r\n");
    const std::string kernel = mKernel + "quarvel_Kernel";
    const std::string folder = std::filesystem::canonical(mKernel).string() + "/";
    const struct {
        const char* name;
        std::filesystem::perms folder;
        bool nobodys;
        platform::RUntrusted why;
    } rows[] = {
        {"a kernel folder everyone may write", std::filesystem::perms(0777), false,
         {platform::EUntrusted::OthersWriteFolder, folder, 0}},
        {"nobody's program in a sticky kernel folder", std::filesystem::perms(01777), true,
         {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}},
        {"root's own program in a sticky kernel folder", std::filesystem::perms(01777), false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::permissions(mKernel, row.folder);
        ASSERT_EQ(chown(kernel.c_str(), row.nobodys ? nobody->pw_uid : 0, static_cast<gid_t>(-1)), 0);
        ScriptedUi ui;
        CFrmVersionState state(mGui);
        std::string path;
        EXPECT_EQ(state.GetKernelExePath(path), !row.why);
        if (row.why) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, UntrustedFileText(kernel, row.why));
        } else {
            EXPECT_EQ(path, kernel);
            EXPECT_EQ(ui.boxes.size(), 0u);
        }
    }
    std::filesystem::permissions(mKernel, std::filesystem::perms(0755));
}

// The kernel the calculation starts is the file the choice judged: a file put under the
// kernel's name between the judgement and the start (another user's, where its folder lets
// them) is not started, and the kernel still knows the name it was started as.
TEST_F(FrmVersionStateTest, TheKernelStartedIsTheFileThatWasJudged)
{
    const std::string record = mKernel + "ran.txt";
    const auto kernelScript = [&record](const std::string& word) {
        return "#!/bin/sh\nprintf '%s|%s|%s' " + word + " \"$1\" \"$QUARVEL_PROGRAM_NAME\" > '" + record + "'\n";
    };
    const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", kernelScript("judged"));
    chmod(kernel.c_str(), 0755);
    mTemp.Write("gui/Version.txt", "quarvel_Kernel\r\n\r\n");
    ScriptedUi ui;
    CFrmVersionState state(mGui);
    std::string path;
    platform::CFileDescriptor judged;
    ASSERT_TRUE(state.GetKernelExePath(path, judged));
    ASSERT_TRUE(judged.Valid());
    EXPECT_EQ(path, kernel);
    const std::string other = mTemp.Write("kernel/other", kernelScript("exchanged"));
    chmod(other.c_str(), 0755);
    std::filesystem::rename(other, kernel);
    int32_t exitCode = -1;
    CShell runner(path, std::move(judged), [&exitCode](const RProgramEnd& end, const std::string&) { exitCode = end; },
                  true);
    EXPECT_TRUE(runner.Run({mData + "proj.qvl"}));
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadBytes(record), "judged|" + mData + "proj.qvl|" + kernel);
    EXPECT_TRUE(ui.boxes.empty());
}

// The path files that choose the kernel, one of which another user can have put there or
// changed: the front end's "Paths.txt" (the kernel folder) and "Version.txt" (the program)
// in a front-end folder everyone may write, and the kernel folder's "PathsQuarvel.txt" (the
// parameter file, the output folders). No kernel is started, the box names the file, whose it
// is and what to do; the kernel folder is not taken from such a "Paths.txt", nor a value from
// such a "PathsQuarvel.txt".
TEST_F(FrmVersionStateTest, APathFileAnotherUserCanHavePutThereChoosesNoKernel)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's file needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    Program("quarvel_Kernel");
    const std::string paths = mGui + "Paths.txt";
    const std::string version = mTemp.Write("gui/Version.txt", "quarvel_Kernel\r\n\r\n");
    const std::string kernelPaths = mTemp.Write("kernel/PathsQuarvel.txt", "Parameter = Inp/param.txt\r\n");
    const std::string guiFolder = std::filesystem::canonical(mGui).string() + "/";
    const struct {
        const char* name;
        std::string file;     // the file made nobody's, or written by everyone
        mode_t folderMode;    // of its folder
        mode_t fileMode;
        bool nobodys;
        platform::EUntrusted why;
    } rows[] = {
        {"root's own files", "", 0755, 0644, false, platform::EUntrusted::None},
        {"nobody's \"Paths.txt\" in a sticky folder", paths, 01777, 0644, true, platform::EUntrusted::ForeignFile},
        {"root's \"Paths.txt\" in a folder everyone may write", paths, 0777, 0644, false,
         platform::EUntrusted::OthersWriteFolder},
        {"nobody's \"Version.txt\" in a sticky folder", version, 01777, 0644, true, platform::EUntrusted::ForeignFile},
        {"root's \"Version.txt\" that everyone may write", version, 0755, 0666, false,
         platform::EUntrusted::OthersWriteFile},
        {"nobody's \"PathsQuarvel.txt\" in a sticky kernel folder", kernelPaths, 01777, 0644, true,
         platform::EUntrusted::ForeignFile},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const std::string& file : {paths, version, kernelPaths}) {
            const bool chosen = file == row.file;
            ASSERT_EQ(chmod(file.c_str(), chosen ? row.fileMode : 0644), 0);
            ASSERT_EQ(chown(file.c_str(), chosen && row.nobodys ? nobody->pw_uid : 0, static_cast<gid_t>(-1)), 0);
        }
        for (const std::string& folder : {mGui, mKernel}) {
            const bool chosen = !row.file.empty() && std::filesystem::path(row.file).parent_path() ==
                                                         std::filesystem::path(folder).parent_path();
            std::filesystem::permissions(folder, std::filesystem::perms(chosen ? row.folderMode : 0755));
        }
        ScriptedUi ui;
        CFrmVersionState state(mGui);
        std::string path;
        EXPECT_EQ(state.GetKernelExePath(path), row.why == platform::EUntrusted::None);
        if (row.why == platform::EUntrusted::None) {
            EXPECT_EQ(path, mKernel + "quarvel_Kernel");
            EXPECT_EQ(ui.boxes.size(), 0u);
            EXPECT_EQ(state.GetKernelPathValue("Parameter"), "Inp/param.txt");
            continue;
        }
        platform::RUntrusted why{row.why, guiFolder, row.nobodys ? nobody->pw_uid : 0};
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, UntrustedFileText(row.file, why));
        EXPECT_NE(ui.boxes[0].text.find(row.nobodys ? "nobody" : row.file), std::string::npos);
        if (row.file == paths) {
            // The kernel folder is the front end's default, not the one the file names.
            EXPECT_EQ(state.GetKernelDir(), KernelFolder(mGui));
            EXPECT_NE(state.GetKernelDir(), mKernel);
        }
        if (row.file == kernelPaths) {
            EXPECT_EQ(state.GetKernelPathValue("Parameter"), "");
            EXPECT_EQ(state.GetParameterFilePath(), "");
        }
        // A "Version.txt" another user may have written is not written over either.
        EXPECT_EQ(ReadBytes(version), "quarvel_Kernel\r\n\r\n");
    }
    for (const std::string& folder : {mGui, mKernel})
        std::filesystem::permissions(folder, std::filesystem::perms(0755));
}

TEST_F(FrmVersionStateTest, VersionFileTextIsCleaned)
{
    CFrmVersionState state(mGui);
    mTemp.Write("gui/Version.txt", "\xEF\xBB\xBF  a\tb  \r\nsecond\r\n");
    std::string text;
    EXPECT_TRUE(state.ReadWriteVersionFile("Version.txt", false, text));
    EXPECT_EQ(text, "a b");
    mTemp.Write("gui/Empty.txt", "");
    text = "kept";
    EXPECT_FALSE(state.ReadWriteVersionFile("Empty.txt", false, text));
    EXPECT_EQ(text, "kept");
    std::string written = " x\ty ";
    EXPECT_FALSE(CFrmVersionState(mTemp.File("absent/")).ReadWriteVersionFile("V.txt", true, written));
}

TEST_F(FrmVersionStateTest, KernelPathValuesAreReadAsTheKernelReadsThem)
{
    mTemp.Write("kernel/PathsQuarvel.txt", "// comment\r\n"
                                           "ParameterListe = long.txt\r\n"
                                           "Parameter = Inp/param.txt\r\n"
                                           "Errdateipfad\tErr/\r\n"
                                           "Waffen=Waffen.txt\r\n");
    CFrmVersionState state(mGui);
    EXPECT_EQ(state.GetKernelPathValue("Parameter"), "Inp/param.txt");
    EXPECT_EQ(state.GetKernelPathValue("ParameterListe"), "long.txt");
    EXPECT_EQ(state.GetKernelPathValue("Errdateipfad"), "Err/");
    EXPECT_EQ(state.GetKernelPathValue("waffen"), "Waffen.txt");
    EXPECT_EQ(state.GetKernelPathValue("Missing"), "");
    EXPECT_EQ(state.GetParameterFilePath(), mData + "Inp/param.txt");
    std::filesystem::remove(mKernel + "PathsQuarvel.txt");
    EXPECT_EQ(state.GetKernelPathValue("Parameter"), "");
    EXPECT_EQ(state.GetParameterFilePath(), "");
}

// The kernel's path file is judged on what was opened and read from that very descriptor:
// the file is opened once for a value, never again by its name after the judgement.
TEST_F(FrmVersionStateTest, KernelPathValuesAreReadFromTheFileThatWasJudged)
{
    const std::string file = mTemp.Write("kernel/PathsQuarvel.txt", "Parameter = Inp/param.txt\r\n");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Each open's close is watched too: the queue would fold two opens that follow each
    // other into one event.
    ASSERT_GE(inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
    CFrmVersionState state(mGui);
    EXPECT_EQ(state.GetKernelPathValue("Parameter"), "Inp/param.txt");
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t got = 0; (got = read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    EXPECT_EQ(opens, 1);
}

// "Version.txt" names the program every calculation starts. A choice is written anew and put
// in place whole: what stands under the name is never written into (a file linked to it keeps
// its bytes, another user's file in a sticky folder is replaced by this user's own). Reading
// makes the file only where none stands: another user's link under the name stays.
TEST_F(FrmVersionStateTest, AVersionFileIsWrittenAnewAndPutInPlaceWhole)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's file needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string version = mGui + "Version.txt";
    const std::string other = mGui + "Kopie.txt";
    const std::string before = "quarvel_Alt\r\n\r\n";
    enum class EStands { Nothing, LinkedFile, NobodysFile, NobodysLink };
    const struct {
        const char* name;
        EStands stands;
        mode_t folderMode;
        bool write;
        bool answer;
        std::string after;  // the bytes under the name afterwards
    } rows[] = {
        {"writing over a file linked to another", EStands::LinkedFile, 0755, true, true, "quarvel_Neu\r\n\r\n"},
        {"writing over nobody's file in a sticky folder", EStands::NobodysFile, 01777, true, true,
         "quarvel_Neu\r\n\r\n"},
        {"reading where nothing stands", EStands::Nothing, 01777, false, false, "quarvel_Neu\r\n\r\n"},
        {"reading at nobody's link in a sticky folder", EStands::NobodysLink, 01777, false, false, before},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(version);
        std::filesystem::remove(other);
        switch (row.stands) {
        case EStands::Nothing:
            break;
        case EStands::LinkedFile:
            mTemp.Write("gui/Version.txt", before);
            std::filesystem::create_hard_link(version, other);
            break;
        case EStands::NobodysFile:
            mTemp.Write("gui/Version.txt", before);
            ASSERT_EQ(chown(version.c_str(), nobody->pw_uid, static_cast<gid_t>(-1)), 0);
            break;
        case EStands::NobodysLink:
            mTemp.Write("gui/Kopie.txt", before);
            std::filesystem::create_symlink(other, version);
            ASSERT_EQ(lchown(version.c_str(), nobody->pw_uid, static_cast<gid_t>(-1)), 0);
            break;
        }
        std::filesystem::permissions(mGui, std::filesystem::perms(row.folderMode));
        CFrmVersionState state(mGui);
        std::string text = "quarvel_Neu";
        EXPECT_EQ(state.ReadWriteVersionFile("Version.txt", row.write, text), row.answer);
        std::filesystem::permissions(mGui, std::filesystem::perms(0755));
        EXPECT_EQ(text, "quarvel_Neu");
        EXPECT_EQ(ReadBytes(version), row.after);
        struct stat info {};
        ASSERT_EQ(lstat(version.c_str(), &info), 0);
        EXPECT_EQ(S_ISLNK(info.st_mode), row.stands == EStands::NobodysLink);
        if (row.stands != EStands::NobodysLink) {
            EXPECT_EQ(info.st_uid, 0u);
            EXPECT_EQ(info.st_nlink, 1u);
        }
        if (std::filesystem::exists(other)) {
            EXPECT_EQ(ReadBytes(other), before) << "written through the name";
        }
        for (const auto& entry : std::filesystem::directory_iterator(mGui)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "Paths.txt" || name == "Version.txt" || name == "Kopie.txt") << name << " left behind";
        }
    }
}

TEST_F(FrmVersionStateTest, LastKernelErrorIsTheNewestOfTheProject)
{
    mTemp.Write("kernel/PathsQuarvel.txt", "Errdateipfad = Err/\r\n");
    CFrmVersionState state(mGui);
    // No project file: nothing matches.
    mTemp.Write("data/Err/proj_1Err.txt", "7\r\n  older text  \r\n");
    EXPECT_EQ(state.GetLastKernelError(), "");
    state.SetProjectFile(mData + "Proj.qvl");
    Touch(mData + "Err/proj_1Err.txt", 1000000, 0);
    EXPECT_EQ(state.GetLastKernelError(), "older text");
    // Half a second newer wins (a DOS time would see no difference).
    mTemp.Write("data/Err/PROJ_2ERR.TXT", "8\r\nnewer text\r\n");
    Touch(mData + "Err/PROJ_2ERR.TXT", 1000000, 500000);
    EXPECT_EQ(state.GetLastKernelError(), "newer text");
    // A tie goes to the name first without regard to case.
    mTemp.Write("data/Err/Proj_0err.txt", "9\r\ntie text\r\n");
    Touch(mData + "Err/Proj_0err.txt", 1000000, 500000);
    EXPECT_EQ(state.GetLastKernelError(), "tie text");
    // Another project's file, even newer and holding the name, and a name going on after
    // "ERR.TXT", are not the project's.
    mTemp.Write("data/Err/xProj_9Err.txt", "1\r\nforeign\r\n");
    mTemp.Write("data/Err/Proj_8Err.txt.bak", "1\r\nbackup\r\n");
    Touch(mData + "Err/xProj_9Err.txt", 2000000, 0);
    Touch(mData + "Err/Proj_8Err.txt.bak", 2000000, 0);
    EXPECT_EQ(state.GetLastKernelError(), "tie text");
    // An error whose reason follows on the next lines (the multi-run driver's missing result,
    // then why the task's kernel refused): every line with text, in order.
    mTemp.Write("data/Err/Proj_7Err.txt", "2\r\nResultat fehlt: T1.wlm \r\n\r\n  T1.wlp: Grund\r\nletzte");
    Touch(mData + "Err/Proj_7Err.txt", 3000000, 0);
    EXPECT_EQ(state.GetLastKernelError(), "Resultat fehlt: T1.wlm\nT1.wlp: Grund\nletzte");
    // A missing error folder.
    mTemp.Write("kernel/PathsQuarvel.txt", "Errdateipfad = Nowhere/\r\n");
    EXPECT_EQ(state.GetLastKernelError(), "");
}

TEST_F(FrmVersionStateTest, ErrorSinceASnapshotIsOneWrittenAfterIt)
{
    mTemp.Write("kernel/PathsQuarvel.txt", "Errdateipfad = Err/\r\n");
    CFrmVersionState state(mGui);
    state.SetProjectFile(mData + "Proj.qvl");
    const std::string kept = mData + "Err/Proj_1Err.txt";
    // What happens after the snapshot; file times are whole seconds, and a rewritten file gets
    // its old time back, as on a file system that keeps coarse times.
    const struct {
        const char* what;
        std::function<void()> after;
        std::string since;
    } cases[] = {
        {"nothing", [] {}, ""},
        {"the file read", [&] { EXPECT_EQ(ReadBytes(kept).size(), 13u); }, ""},
        {"rewritten with another text of its size and time",
         [&] {
             mTemp.Write("data/Err/Proj_1Err.txt", "7\r\nnew text\r\n");
             Touch(kept, 1000000, 0);
         },
         "new text"},
        {"replaced by a file of its text, size and time",
         [&] {
             mTemp.Write("data/Err/Proj_1Err.txt.tmp", "7\r\nold text\r\n");
             std::filesystem::rename(kept + ".tmp", kept);
             Touch(kept, 1000000, 0);
         },
         "old text"},
        {"a file of another name, older", [&] {
             mTemp.Write("data/Err/PROJ_2ERR.TXT", "8\r\nsecond\r\n");
             Touch(mData + "Err/PROJ_2ERR.TXT", 900000, 0);
         },
         "second"},
        {"another project's file", [&] { mTemp.Write("data/Err/Other_1Err.txt", "8\r\nforeign\r\n"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(mData + "Err");
        mTemp.Write("data/Err/Proj_1Err.txt", "7\r\nold text\r\n");
        Touch(kept, 1000000, 0);
        // Another file of the project's, as old: its state stays too.
        mTemp.Write("data/Err/Proj_0Err.txt", "6\r\noldest\r\n");
        Touch(mData + "Err/Proj_0Err.txt", 1000000, 0);
        const std::vector<RProjectFileState> before = state.KernelErrorFiles();
        ASSERT_EQ(before.size(), 2u);
        c.after();
        EXPECT_EQ(state.GetKernelErrorSince(before), c.since);
        // The newest file of all is still the plain answer.
        EXPECT_FALSE(state.GetLastKernelError().empty());
    }
    // A rewrite within the file system's time granularity keeps every stamp: a snapshot that
    // holds the file's present name, inode, size and times tells the rewrite by its text alone.
    {
        SCOPED_TRACE("same stamps, other text");
        std::filesystem::remove_all(mData + "Err");
        mTemp.Write("data/Err/Proj_1Err.txt", "7\r\nold text\r\n");
        const std::vector<RProjectFileState> old = state.KernelErrorFiles();
        mTemp.Write("data/Err/Proj_1Err.txt", "7\r\nnew text\r\n");
        const std::vector<RProjectFileState> now = state.KernelErrorFiles();
        ASSERT_EQ(old.size(), 1u);
        ASSERT_EQ(now.size(), 1u);
        std::vector<RProjectFileState> before = now;
        before[0].head = old[0].head;
        EXPECT_EQ(state.GetKernelErrorSince(now), "");
        EXPECT_EQ(state.GetKernelErrorSince(before), "new text");
    }
    // No error folder at all: no file, nothing since.
    mTemp.Write("kernel/PathsQuarvel.txt", "Errdateipfad = Nowhere/\r\n");
    EXPECT_TRUE(state.KernelErrorFiles().empty());
    EXPECT_EQ(state.GetKernelErrorSince({}), "");
}

} // namespace

namespace {

// The project's files of a kind in a folder (the logs the front end reads after a run, the
// error files), as they stand: named "<project>...<suffix>" without regard to case, regular
// files only, ordered by name; those written since a snapshot are the new and the changed.
TEST_F(FrmVersionStateTest, ProjectFilesOfAKindAndThoseWrittenSinceASnapshot)
{
    const std::string logs = mData + "Log/";
    mTemp.Write("data/Log/projBasisLog.txt", "WARN: a\r\n");
    mTemp.Write("data/Log/PROJFINALLOG.TXT", "b\r\n");
    mTemp.Write("data/Log/proj_3Err.txt", "3\r\nc\r\n");
    mTemp.Write("data/Log/otherBasisLog.txt", "d\r\n");
    mTemp.Write("data/Log/projBasisLog.txt.bak", "e\r\n");
    std::filesystem::create_directories(logs + "projOldLog.txt");
    const std::vector<RProjectFileState> before = ProjectFileStates(logs, "proj", "Log.txt");
    std::vector<std::string> names;
    for (const RProjectFileState& file : before)
        names.push_back(file.name);
    EXPECT_EQ(names, (std::vector<std::string>{"PROJFINALLOG.TXT", "projBasisLog.txt"}));
    EXPECT_EQ(before[1].head, "WARN: a\r\n");
    EXPECT_EQ(before[1].size, 9);
    EXPECT_TRUE(ProjectFileStates(logs, "", "Log.txt").empty()) << "no project, no file";
    EXPECT_TRUE(ProjectFileStates(mData + "none/", "proj", "Log.txt").empty());

    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> written;
    } rows[] = {
        {"nothing", [] {}, {}},
        {"a new log", [&] { mTemp.Write("data/Log/projReflexionLog.txt", "f\r\n"); }, {"projReflexionLog.txt"}},
        {"a log written anew with another text of its size and time",
         [&] {
             mTemp.Write("data/Log/projBasisLog.txt", "WARN: z\r\n");
             Touch(logs + "projBasisLog.txt", 1000000, 0);
         },
         {"projBasisLog.txt"}},
        {"another project's log", [&] { mTemp.Write("data/Log/otherFinalLog.txt", "g\r\n"); }, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mTemp.Write("data/Log/projBasisLog.txt", "WARN: a\r\n");
        Touch(logs + "projBasisLog.txt", 1000000, 0);
        std::filesystem::remove(logs + "projReflexionLog.txt");
        const std::vector<RProjectFileState> taken = ProjectFileStates(logs, "proj", "Log.txt");
        row.change();
        std::vector<std::string> written;
        for (const RProjectFileState& file : WrittenSince(ProjectFileStates(logs, "proj", "Log.txt"), taken))
            written.push_back(file.name);
        EXPECT_EQ(written, row.written);
    }
}

// The state of a project's file is read from what the file is: another user's link in a log
// folder others may write, which leads to a private file of the user, gives no head of that
// file; the user's own link gives the head of the file it leads to.
TEST_F(FrmVersionStateTest, AFilesStateIsNotReadThroughAnotherUsersLink)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    const std::string logs = mData + "Log/";
    std::filesystem::create_directories(logs);
    std::filesystem::permissions(logs, std::filesystem::perms::all);
    const std::string secret = mTemp.Write("Privat/notes.txt", "root's private notes\r\n");
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    std::filesystem::create_symlink(secret, logs + "projBasisLog.txt");
    std::filesystem::create_symlink(secret, logs + "projFinalLog.txt");
    const passwd* nobody = getpwnam("nobody");
    ASSERT_EQ(lchown((logs + "projFinalLog.txt").c_str(), nobody != nullptr ? nobody->pw_uid : 65534,
                     static_cast<gid_t>(-1)),
              0);
    const std::vector<RProjectFileState> states = ProjectFileStates(logs, "proj", "Log.txt");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].name, "projBasisLog.txt");
    EXPECT_EQ(states[0].head, "root's private notes\r\n") << "the user's own link";
    EXPECT_EQ(states[1].name, "projFinalLog.txt");
    EXPECT_EQ(states[1].head, "") << "another user's link";
}

TEST(FrmVersionStateVersion, GuiVersionLineNamesTheFrontEndAndTheLibrary)
{
    test_support::TempFolder temp;
    CFrmVersionState state(temp.Folder());
    std::string library;
    CReliefWrapper().GetVersionInfo(library);
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(state.GetGuiVersionText(),
              "GUIquarvel V5.1.0" + msg1452.Text() + "17.12.2025, " + msg4251.Text() + library);
}

} // namespace
