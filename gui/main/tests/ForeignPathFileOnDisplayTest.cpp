// A path file another user put beside the front end, under a real window manager: the test
// runs this program again as a child on a virtual display with openbox, where the child
// starts the front end on the example from a program folder everyone may write (sticky, as
// /tmp), and then takes its path files from a program folder others may write below a folder
// of root's outside /tmp. Once the project is open, the front end's own "Paths.txt" is gone and the user
// "nobody" writes one that names a kernel folder: first nobody's own with nobody's program,
// then a folder of root's with another program of root's. Each time the user starts the
// calculation through the menu with real X events (Berechnung, Immissionspegel, Berechnen):
// no program runs (each would leave a mark), the box names the path file, whose it is and
// what to do, and the information window never says the calculation succeeded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Main.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;
namespace fs = std::filesystem;

constexpr const char* kForeignPathsChildVariable = "QUARVEL_FOREIGN_PATHS_CHILD";
// How long a key gets to reach the program and the program to answer it: far more than needed.
constexpr int kForeignPathsSettleMs = 20000;

TEST(ForeignPathFileOnDisplay, AKernelFolderNamedByAnotherUsersPathFileIsNeverStarted)
{
    if (!CanActAsAnotherUser())
        GTEST_SKIP() << "another user's path file needs root";
    RunChildCaseUnderWindowManager("foreign-paths", "ForeignPathFileOnDisplay.DISABLED_Child",
                                   kForeignPathsChildVariable, 1600, 1000);
}

// ---- The child's side

std::string Display()
{
    return std::getenv("DISPLAY");
}

// The front end's forms go, also when the case ends early, before the application.
struct ForeignPathsCleanUp {
    ~ForeignPathsCleanUp() { front_end_test::ResetFrontEnd(); }
};

// A fresh folder of root's that no one else may write (0755), outside /tmp: below /run, which
// is root's and no one else's to write either. Removed with everything in it.
class ForeignPathsFolderOutsideTmp {
public:
    ForeignPathsFolderOutsideTmp()
    {
        std::string pattern = "/run/quarvel-foreign-paths-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr && chmod(pattern.c_str(), 0755) == 0)
            mFolder = pattern + "/";
    }
    ~ForeignPathsFolderOutsideTmp()
    {
        std::error_code ignored;
        if (!mFolder.empty())
            fs::remove_all(mFolder, ignored);
    }
    ForeignPathsFolderOutsideTmp(const ForeignPathsFolderOutsideTmp&) = delete;
    ForeignPathsFolderOutsideTmp& operator=(const ForeignPathsFolderOutsideTmp&) = delete;

    // The folder with a final "/"; empty when it could not be made.
    const std::string& Folder() const { return mFolder; }

private:
    std::string mFolder;
};

// A program that leaves the mark `mark` when it runs, whoever runs it.
std::string MarkingProgram(const std::string& mark)
{
    return "#!/bin/sh\necho ran > '" + mark + "'\nexit 0\n";
}

// Writes `text` to `file` (mode 0755 for a program) as the user nobody; 0 when written.
int WriteAsNobody(const std::string& file, const std::string& text, mode_t mode)
{
    return RunAsNobody([&] {
        std::error_code ignored;
        fs::create_directories(fs::path(file).parent_path(), ignored);
        if (!WriteBytes(file, text))
            return 1;
        return chmod(file.c_str(), mode) == 0 ? 0 : 2;
    });
}

// Answers every modal window shown while it lives, with real X events: the run dialog with
// "Berechnen" (Alt+B), a box with Return (its text kept in `boxes`), any other dialog with
// Escape. A window that stays open after its answer is closed, so that nothing holds the case.
class CModalAnswers {
public:
    explicit CModalAnswers(std::vector<std::string>& boxes) : mBoxes(boxes)
    {
        mPoll.setInterval(10);
        QObject::connect(&mPoll, &QTimer::timeout, [this] { AnswerShownModal(); });
        mPoll.start();
    }

    bool RunDialogAnswered() const { return mRunDialogAnswered; }

private:
    void AnswerShownModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() ||
            std::find(mAnswering.begin(), mAnswering.end(), modal) != mAnswering.end())
            return;
        // A window shown while the answer to another is under way is answered too.
        mAnswering.push_back(modal);
        const QPointer<QWidget> shown(modal);
        std::string key = "Escape";
        if (modal == RunKernelDlg) {
            key = "alt+b";
            mRunDialogAnswered = true;
        } else if (modal == FormMsgBoxYesNoCancel) {
            key = "Return";
            mBoxes.push_back(FromQString(FormMsgBoxYesNoCancel->Label1->text()));
        } else {
            mBoxes.push_back("(another window) " + FromQString(modal->windowTitle()));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown; }, kForeignPathsSettleMs));
        EXPECT_TRUE(PressKey(Display(), key)) << key;
        if (!QTest::qWaitFor([&] { return shown.isNull() || !shown->isVisible(); }, kForeignPathsSettleMs)) {
            ADD_FAILURE() << "a window stayed open after " << key;
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
                dialog->done(-1);
        }
        mAnswering.erase(std::find(mAnswering.begin(), mAnswering.end(), modal));
    }

    std::vector<std::string>& mBoxes;
    std::vector<QWidget*> mAnswering;
    bool mRunDialogAnswered = false;
    QTimer mPoll;
};

// Starts the calculation as the user does, with real X events: "Berechnung" (Alt+R) in the
// main window, its first entry "Immissionspegel..." (Return), then the run dialog and every
// box as CModalAnswers answers them; the texts of the boxes in `boxes`.
void StartCalculationFromTheMenu(std::vector<std::string>& boxes)
{
    CModalAnswers answers(boxes);
    ASSERT_TRUE(FocusWindow(Display(), Main->winId()));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Main; }, kForeignPathsSettleMs));
    ASSERT_TRUE(PressKey(Display(), "alt+r"));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kForeignPathsSettleMs));
    ASSERT_TRUE(PressKey(Display(), "Return"));
    // The start has ended once the run dialog was answered and no window is left to answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers.RunDialogAnswered() && QApplication::activeModalWidget() == nullptr; },
                                kForeignPathsSettleMs));
}

TEST(ForeignPathFileOnDisplay, DISABLED_Child)
{
    ASSERT_NE(std::getenv(kForeignPathsChildVariable), nullptr)
        << "run by AKernelFolderNamedByAnotherUsersPathFileIsNeverStarted only";
    const std::unique_ptr<QApplication> application = StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    TempFolder program("foreign-paths-child");
    ScriptedUi startUi;
    CQtUiServices screenUi;
    const ForeignPathsCleanUp cleanUp;
    front_end_test::StartOnTheExample(program, startUi);
    ASSERT_TRUE(Main->ProjectOpen());
    for (const auto& box : startUi.boxes)
        ADD_FAILURE() << box.caption << " / " << box.text;
    Main->setGeometry(10, 40, 900, 700);
    ASSERT_TRUE(SettledFrameOnScreen(*Main).has_value());

    // The program folder becomes one everyone may write (sticky: root's own programs there
    // stay root's); the front end's path file is gone. A folder of root's holds another
    // kernel program of root's.
    fs::permissions(program.Path(), fs::perms(01777));
    const std::string mark = program.File("Lauf.txt");
    const std::string rootsOther = program.Write("alt/quarvel_Kernel", MarkingProgram(mark));
    ASSERT_EQ(chmod(rootsOther.c_str(), 0755), 0);
    const std::string nobodysKernel = program.File("fremd/quarvel_Kernel");
    ASSERT_EQ(WriteAsNobody(nobodysKernel, MarkingProgram(mark), 0755), 0);
    // The same path files in a program folder others may write (not sticky) below a folder of
    // root's that no one else may write, outside /tmp: the walk to it is not shared from its
    // root, as the walks to the folders below /tmp are.
    const ForeignPathsFolderOutsideTmp outside;
    ASSERT_FALSE(outside.Folder().empty());
    const std::string openProgram = outside.Folder() + "Programm/";
    fs::create_directory(openProgram);
    fs::permissions(openProgram, fs::perms(0777));
    ASSERT_TRUE(WriteBytes(openProgram + "Version.txt", "quarvel_Kernel\r\n\r\n"));

    SetUiServices(&screenUi);
    const platform::RUntrusted nobodys{platform::EUntrusted::ForeignFile, "", nobody->pw_uid};
    const struct {
        const char* name;
        std::string folder;
    } programFolders[] = {
        {"a sticky program folder everyone may write below /tmp", program.Folder()},
        {"a program folder others may write below a folder of root's outside /tmp", openProgram},
    };
    const struct {
        const char* name;
        std::string kernel;
    } rows[] = {
        {"nobody's kernel in nobody's folder", nobodysKernel},
        {"another kernel of root's", rootsOther},
    };
    for (const auto& programFolder : programFolders) {
        SCOPED_TRACE(programFolder.name);
        FrmVersion->mGuiDir = programFolder.folder;
        const std::string paths = programFolder.folder + "Paths.txt";
        fs::remove(paths);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            ASSERT_EQ(WriteAsNobody(paths, program.File("data/") + "\r\n" + row.kernel + "\r\n", 0644), 0);
            ASSERT_EQ(fs::status(paths).permissions(), fs::perms(0644));
            FormUserInformation->MemoInfo->clear();
            std::vector<std::string> boxes;
            ASSERT_NO_FATAL_FAILURE(StartCalculationFromTheMenu(boxes));
            EXPECT_FALSE(fs::exists(mark)) << "the kernel ran";
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], UntrustedFileText(paths, nobodys));
            EXPECT_NE(boxes[0].find(paths), std::string::npos);
            EXPECT_NE(boxes[0].find("nobody"), std::string::npos);
            const std::string info = FromQString(FormUserInformation->MemoInfo->toPlainText());
            EXPECT_EQ(info.find(msg8200.Text()), std::string::npos) << info;
            EXPECT_NE(info.find(msg8541a.Text()), std::string::npos) << info;
            fs::remove(mark);
        }
    }
    FrmVersion->mGuiDir = program.Folder();
    SetUiServices(&startUi);
    fs::permissions(program.Path(), fs::perms(0700));
}

} // namespace
