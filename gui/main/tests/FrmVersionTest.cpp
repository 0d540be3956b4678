// The kernel choice form with real widgets on the offscreen platform, on a temporary program
// folder with a kernel folder beside it.
#include "gui/main/FrmVersion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/wdows_b.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::AnswerNextModal;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The start of the program whose version is shown, held at its moment: what happens to the
// kernel's name between the judgement and the start is done first (`atStart`), then the
// program starts in the output window, which here waits for its end, so that the test reads
// what the window showed without waiting on its own.
class CHeldVersionStart : public CProcessView {
public:
    CHeldVersionStart() { SetProcessView(this); }
    ~CHeldVersionStart() override { SetProcessView(nullptr); }
    CHeldVersionStart(const CHeldVersionStart&) = delete;
    CHeldVersionStart& operator=(const CHeldVersionStart&) = delete;

    RShownEnd RunShown(const std::vector<std::string>& argv, const std::string& command, bool,
                       int programFd) override
    {
        ++starts;
        if (atStart)
            atStart();
        shown = CQtProcessView().RunShown(argv, command, true, programFd);
        return shown;
    }

    std::function<void()> atStart;
    int starts = 0;
    RShownEnd shown;
};

class FrmVersionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
        mGui = mTemp.File("gui/");
        mKernel = mTemp.File("kernel/");
        mOther = mTemp.File("other/");
        fs::create_directories(mOther);
        mTemp.Write("data/p.qvl", "");
        mTemp.Write("gui/Paths.txt", mTemp.File("data/p.qvl") + "\r\n" + mKernel + "x\r\n");
        Program("kernel/quarvel_Kernel");
        Program("kernel/quarvel_Test");
        Program("other/quarvel_Other");
    }
    void TearDown() override
    {
        ReleaseMessageForms();
        gLang = 0;
    }

    void Program(const std::string& name)
    {
        const std::string record = mTemp.File(name + ".args");
        const std::string file =
            mTemp.Write(name, "#!/bin/sh\necho \"args:$*\" > '" + record + "'\necho 'Version 9'\n");
        chmod(file.c_str(), 0755);
    }

    std::vector<std::string> Listed(const TFrmVersion& form) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < form.FileListBox1->count(); ++i)
            names.push_back(FromQString(form.FileListBox1->item(i)->text()));
        return names;
    }

    // Answers the next box, keeping its text.
    static void NoteNextBox(std::string& text)
    {
        AnswerNextModal([&text](QWidget* box) {
            text = FromQString(box->findChild<QLabel*>("Label1")->text());
            box->close();
        });
    }

    TempFolder mTemp;
    std::string mGui, mKernel, mOther;
};

TEST_F(FrmVersionTest, OkWithAChoiceStoresItAndTheFolders)
{
    mTemp.Write("gui/Version.txt", "  QUARVEL_KERNEL.EXE\r\n\r\n");
    TFrmVersion form(mGui, nullptr);
    form.FormShow();
    EXPECT_EQ(FromQString(form.LabelPath->text()), mKernel);
    EXPECT_EQ(Listed(form), (std::vector<std::string>{"quarvel_Kernel", "quarvel_Test"}));
    ASSERT_NE(form.FileListBox1->currentItem(), nullptr);
    EXPECT_EQ(FromQString(form.FileListBox1->currentItem()->text()), "quarvel_Kernel");
    form.FileListBox1->setCurrentRow(1);
    form.ButtonOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.mKernelName, "quarvel_Test");
    EXPECT_EQ(ReadBytes(mGui + "Version.txt"), "quarvel_Test\r\n\r\n");
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), mTemp.File("data/") + "\r\n" + mKernel + "\r\n");
}

// A choice the form cannot put in place (a folder stands under "Version.txt") is no choice
// for the next calculation: the form says so when it closes, naming the file.
TEST_F(FrmVersionTest, AChoiceThatCannotBeStoredIsSaid)
{
    fs::create_directory(mGui + "Version.txt");
    TFrmVersion form(mGui, nullptr);
    form.FormShow();
    form.FileListBox1->setCurrentRow(1);
    std::string text;
    NoteNextBox(text);
    form.ButtonOK->click();
    EXPECT_EQ(text, msg8464.Text() + mGui + "Version.txt");
    EXPECT_TRUE(fs::is_directory(mGui + "Version.txt"));
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), mTemp.File("data/") + "\r\n" + mKernel + "\r\n");
}

TEST_F(FrmVersionTest, NoSelectionOrAVanishedProgramKeepsTheFormOpen)
{
    TFrmVersion form(mGui, nullptr);
    form.show();
    form.FileListBox1->setCurrentRow(-1);
    form.FileListBox1->clearSelection();
    std::string text;
    NoteNextBox(text);
    form.ButtonOK->click();
    EXPECT_EQ(text, msg8249.Text());
    EXPECT_TRUE(form.isVisible());
    // Selected, then deleted before OK.
    form.FileListBox1->setCurrentRow(0);
    fs::remove(mKernel + "quarvel_Kernel");
    NoteNextBox(text);
    form.ButtonOK->click();
    EXPECT_EQ(text, msg8250.Text() + form.mKernelName);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(fs::exists(mGui + "Version.txt") && ReadBytes(mGui + "Version.txt") != "\r\n\r\n");
    // Cancel closes and stores nothing; the window button then acts as cancel too.
    form.ButtonCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(FrmVersionTest, ProgramFolderComesFromTheFolderTree)
{
    TFrmVersion form(mGui, nullptr);
    form.FormShow();
    // Choose the other folder in the tree and accept.
    AnswerNextModal([this](QWidget* w) {
        auto* dialog = dynamic_cast<TFormChangeDirDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(FromQString(dialog->windowTitle()), msg8252.Text());
        dialog->mStartFolder = mTemp.Folder();
        dialog->FormShow();
        QTreeWidgetItem* root = dialog->TreeView->topLevelItem(1);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == "other")
                dialog->TreeView->setCurrentItem(root->child(i));
        dialog->OKBtn->click();
    });
    form.ButtonPrg->click();
    EXPECT_EQ(form.mKernelDir, mOther);
    EXPECT_EQ(Listed(form), (std::vector<std::string>{"quarvel_Other"}));
    // Cancelling the tree leaves the folder as it is.
    AnswerNextModal([](QWidget* w) { w->findChild<QPushButton*>("CancelBtn")->click(); });
    form.ButtonPrg->click();
    EXPECT_EQ(form.mKernelDir, mOther);
}

TEST_F(FrmVersionTest, ShowVersionStartsTheSelectedKernelBesideTheForm)
{
    InstallQtProcessView();
    TFrmVersion form(mGui, nullptr);
    form.FormShow();
    form.FileListBox1->setCurrentRow(0);
    gLang = 1;
    form.ButtonShowVersion->click();
    // The program ends by itself; events run until its record is written.
    const std::string record = mKernel + "quarvel_Kernel.args";
    for (int i = 0; i < 100000 && ReadBytes(record).empty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ReadBytes(record), "args:f\n");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* output = dynamic_cast<TFormProcessOutput*>(w))
            output->close();
    SetProcessView(nullptr);
}

// Showing the version runs the program: one that another user may change is not run, and
// the box says which file and why.
TEST_F(FrmVersionTest, ShowVersionRunsNoProgramAnotherUserMayChange)
{
    const std::string program = mKernel + "quarvel_Kernel";
    ASSERT_EQ(chmod(program.c_str(), 0777), 0);
    int error = 0;
    platform::RUntrusted refused;
    ASSERT_FALSE(platform::OpenTrustedFile(program, error, refused).Valid());
    ASSERT_TRUE(refused);
    TFrmVersion form(mGui, nullptr);
    form.FormShow();
    form.FileListBox1->setCurrentRow(0);
    std::string text;
    NoteNextBox(text);
    form.ButtonShowVersion->click();
    EXPECT_EQ(text, UntrustedFileText(program, refused));
    EXPECT_TRUE(ReadBytes(mKernel + "quarvel_Kernel.args").empty());
}

// The version shown is that of the file the form judged when the button was pressed: a file
// put under the kernel's name before it starts (another program renamed over it, a link to
// another folder's program) does not run, the judged one shows its version; a kernel gone
// since the list was filled starts nothing, and the box names it.
TEST_F(FrmVersionTest, ShowVersionRunsTheKernelFileThatWasJudged)
{
    mTemp.Write("gui/Version.txt", "quarvel_Kernel\r\n\r\n");
    const std::string kernel = mKernel + "quarvel_Kernel";
    const std::string record = kernel + ".args";
    const std::string other = mTemp.File("other/replaced.args");
    const auto replacement = [&](const std::string& name) {
        const std::string file = mTemp.Write(name, "#!/bin/sh\necho \"args:$*\" > '" + other + "'\necho 'Version 10'\n");
        chmod(file.c_str(), 0755);
        return file;
    };
    const struct {
        const char* name;
        std::function<void()> beforeClick;
        std::function<void()> atStart;
        std::string box; // empty: none, the judged kernel's version shown
    } rows[] = {
        {"another program renamed over the kernel", nullptr,
         [&] { fs::rename(replacement("kernel/quarvel_New"), kernel); }, ""},
        {"the kernel's name a link to another folder's program", nullptr,
         [&] {
             const std::string target = replacement("other/quarvel_Fremd");
             fs::remove(kernel);
             fs::create_symlink(target, kernel);
         },
         ""},
        {"the kernel gone since the list was filled", [&] { fs::remove(kernel); }, nullptr,
         msg8254.Text() + "quarvel_Kernel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(kernel);
        fs::remove(record);
        fs::remove(other);
        Program("kernel/quarvel_Kernel");
        TFrmVersion form(mGui, nullptr);
        form.FormShow();
        ASSERT_EQ(form.mKernelName, "quarvel_Kernel");
        form.FileListBox1->setCurrentRow(0);
        ASSERT_EQ(FromQString(form.FileListBox1->currentItem()->text()), "quarvel_Kernel");
        if (row.beforeClick)
            row.beforeClick();
        CHeldVersionStart start;
        start.atStart = row.atStart;
        ScriptedUi ui;
        form.ButtonShowVersion->click();
        EXPECT_FALSE(fs::exists(other)) << ReadBytes(other);
        if (row.box.empty()) {
            EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
            ASSERT_EQ(start.starts, 1);
            EXPECT_TRUE(start.shown.started);
            EXPECT_EQ(start.shown.exitCode, 0);
            EXPECT_EQ(start.shown.lastLines, std::vector<std::string>{"Version 9"});
            EXPECT_EQ(ReadBytes(record), "args:\n");
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, row.box);
            EXPECT_EQ(start.starts, 0) << "nothing started";
            EXPECT_FALSE(fs::exists(record));
        }
    }
}

// A kernel another user can have put there or changed (another user's program in a folder
// everyone may write behind its sticky bit, any program in a folder everyone may write) shows
// no version: the box names the file and why, and nothing starts; root's own program in the
// sticky folder shows its version.
TEST_F(FrmVersionTest, ShowVersionStartsNoKernelAnotherUserCanHavePutThere)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's program needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    mTemp.Write("gui/Version.txt", "quarvel_Kernel\r\n\r\n");
    const std::string kernel = mKernel + "quarvel_Kernel";
    const std::string record = kernel + ".args";
    const std::string folder = fs::canonical(mKernel).string() + "/";
    const struct {
        const char* name;
        fs::perms folder;
        bool nobodys;
        platform::RUntrusted why;
    } rows[] = {
        {"nobody's program in a sticky kernel folder", fs::perms(01777), true,
         {platform::EUntrusted::ForeignFile, "", nobody->pw_uid}},
        {"a kernel folder everyone may write", fs::perms(0777), false,
         {platform::EUntrusted::OthersWriteFolder, folder, 0}},
        {"root's own program in a sticky kernel folder", fs::perms(01777), false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(record);
        fs::permissions(mKernel, row.folder);
        ASSERT_EQ(chown(kernel.c_str(), row.nobodys ? nobody->pw_uid : 0, static_cast<gid_t>(-1)), 0);
        TFrmVersion form(mGui, nullptr);
        form.FormShow();
        form.FileListBox1->setCurrentRow(0);
        ASSERT_EQ(FromQString(form.FileListBox1->currentItem()->text()), "quarvel_Kernel");
        CHeldVersionStart start;
        ScriptedUi ui;
        form.ButtonShowVersion->click();
        if (row.why) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, UntrustedFileText(kernel, row.why));
            EXPECT_EQ(start.starts, 0) << "nothing started";
            EXPECT_FALSE(fs::exists(record));
        } else {
            EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
            ASSERT_EQ(start.starts, 1);
            EXPECT_EQ(start.shown.lastLines, std::vector<std::string>{"Version 9"});
            EXPECT_EQ(ReadBytes(record), "args:\n");
        }
    }
    fs::permissions(mKernel, fs::perms(0755));
}

} // namespace
