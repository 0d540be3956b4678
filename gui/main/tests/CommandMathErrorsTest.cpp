// Math errors of the front end's own calculations end the command at the call: a menu item, a
// dialog's button, an entry of the map's tool menu and a field's button whose handler meets a
// domain error, a singularity or an overflow end with error 12 in the exception display, and
// what would follow the call (a save) never runs; an underflow gives 0.0 and the command goes
// on. On the example project an error of the projectile path leaves the message boxes and the
// save question on leaving working, also when the opening of a box sets off a handler that
// asks for a box of its own (the browser's mouse-leave: its map redraw met the error too).
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "foundation/VersionInfo.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/CheckedMath.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/QelBase_b.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/Main.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// Values the compiler cannot fold: the calculation happens in the command.
volatile double gNegative = -2.0;
volatile double gZero = 0.0;
volatile double gLarge = 1000.0;
volatile double gVeryNegative = -1000.0;

const std::string cErrorTwelve = "CErr 12 (wdows_b, 87)";

class CommandMathErrors : public testing::Test {
protected:
    void SetUp() override
    {
        SetUiServices(&mUi);
        InstallMainWindowSeams();
    }
    void TearDown() override { SetUiServices(nullptr); }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& box : mUi.boxes) {
            EXPECT_EQ(box.caption, GetExeBaseName());
            shown.push_back(box.text);
        }
        return shown;
    }

    QApplication& mApp = TestApp();
    ScriptedUi mUi;
    TempFolder mTemp{"command-math"};
};

TEST_F(CommandMathErrors, AMenuCommandEndsAtTheCallWithErrorTwelveAndGoesOnAfterAnUnderflow)
{
    struct Row {
        const char* name;
        std::function<double()> calculation;
        bool endsWithError;
        double expected;
    };
    const Row rows[] = {
        {"overflow", [] { return checked::Exp(gLarge); }, true, 0.0},
        {"singularity", [] { return checked::Log(gZero); }, true, 0.0},
        {"logarithm of a negative number", [] { return checked::Log(gNegative); }, true, 0.0},
        {"underflow", [] { return checked::Exp(gVeryNegative); }, false, 0.0},
        {"plain calculation", [] { return checked::Sqrt(-gNegative); }, false, std::sqrt(2.0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mUi.boxes.clear();
        QObject form;
        QAction item(&form);
        double result = -1.0;
        bool reachedTheEnd = false;
        ConnectCommand(&item, &form, [&] {
            result = row.calculation();
            reachedTheEnd = true;
        });
        item.trigger();
        // The command ends at the call: the statement after it does not run.
        EXPECT_EQ(reachedTheEnd, !row.endsWithError);
        const std::vector<std::string> expected =
            row.endsWithError ? std::vector<std::string>{cErrorTwelve} : std::vector<std::string>{};
        EXPECT_EQ(Shown(), expected);
        if (!row.endsWithError) {
            EXPECT_EQ(result, row.expected);
        }
    }
}

TEST_F(CommandMathErrors, AnExceptionOfTheCommandIsShownAndTheProgramGoesOn)
{
    QObject form;
    QAction item(&form);
    ConnectCommand(&item, &form, [] { throw CErr(3, "Main", 5); });
    item.trigger();
    ASSERT_EQ(mUi.boxes.size(), 1U);
    EXPECT_EQ(mUi.boxes[0].text, "CErr 3 (Main, 5)");
}

// The handlers the front end runs from its controls, each with a calculation that meets a
// domain error before its save.
TEST_F(CommandMathErrors, EveryKindOfHandlerEndsWithErrorTwelveBeforeItSaves)
{
    const std::string project = mTemp.Write("Projekt.wlp", "unchanged\r\n");
    const auto command = [this] {
        const double distance = checked::Sqrt(gNegative);
        // The save: must not be reached.
        mTemp.Write("Projekt.wlp", std::to_string(distance));
    };
    struct Row {
        const char* name;
        std::function<void(QWidget& owner)> run;
    };
    const Row rows[] = {
        {"a dialog's button",
         [&](QWidget& owner) {
             // Connected as the forms connect their buttons.
             QDialog dialog(&owner);
             auto* button = new QPushButton(&dialog);
             QObject::connect(button, &QPushButton::clicked, &dialog, [&] { RunShowingExceptions(command); });
             button->click();
         }},
        {"an entry of the map's tool menu",
         [&](QWidget& owner) {
             QMenu menu(&owner);
             CTmpMenu tools;
             tools.Attach(&menu);
             tools.AddTempItem(command, "Punkt verschieben");
             ASSERT_EQ(tools.TempItems().size(), 1U);
             tools.TempItems()[0]->trigger();
         }},
        {"a field's button",
         [&](QWidget& owner) {
             TQelButton button(&owner);
             button.OnClick = command;
             button.click();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mUi.boxes.clear();
        QWidget owner;
        row.run(owner);
        EXPECT_EQ(Shown(), std::vector<std::string>{cErrorTwelve});
        EXPECT_EQ(ReadBytes(project), "unchanged\r\n");
    }
}

// ---- the example project, with the program's own boxes

// Records Qt's warnings: a modal loop entered twice says so.
std::vector<std::string>* gWarnings = nullptr;

void RecordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (gWarnings != nullptr && type == QtWarningMsg)
        gWarnings->push_back(text.toStdString());
}

class MathErrorOnTheExample : public testing::Test {
protected:
    void SetUp() override
    {
        front_end_test::WriteMeteoFileLists(mTemp);
        gLang = 0;
        InstallMainWindowSeams();
        gWarnings = &mWarnings;
        mPreviousHandler = qInstallMessageHandler(RecordWarning);
        AnswerBoxesAsTheyShow();
    }

    void TearDown() override
    {
        mAnswering.stop();
        qInstallMessageHandler(mPreviousHandler);
        gWarnings = nullptr;
        front_end_test::ResetFrontEnd();
        SetArguments({});
    }

    static void SetArguments(const std::vector<std::string>& parameters)
    {
        std::vector<const char*> argv{"GUIquarvel"};
        for (const std::string& p : parameters)
            argv.push_back(p.c_str());
        SetCommandLine(static_cast<int>(argv.size()), argv.data());
        RearmCommandLineProject();
    }

    // Every box of the program's own box form is read and answered once the window system
    // shows it (a user answers only what reaches the screen): No to the save question, the
    // only button of an OK box; the projectile-path window is closed. A box that stays off
    // the screen is recorded as such and closed after a while, so that the test ends.
    void AnswerBoxesAsTheyShow()
    {
        mAnswering.setInterval(0);
        QObject::connect(&mAnswering, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A box form stuck in its show is open but not yet modal for Qt.
            if (modal == nullptr && FormMsgBoxYesNoCancel != nullptr && FormMsgBoxYesNoCancel->isVisible())
                modal = FormMsgBoxYesNoCancel;
            if (modal == nullptr || !modal->isVisible())
                return;
            auto* box = dynamic_cast<TFormMsgBoxYesNoCancel*>(modal);
            if (box != nullptr && (box->windowHandle() == nullptr || !box->windowHandle()->isExposed())) {
                if (mWaitingFor != box) {
                    mWaitingFor = box;
                    mWaitingSince.start();
                } else if (mWaitingSince.elapsed() > 5000) {
                    mBoxes.push_back("never shown: " + FromQString(box->Label1->text()));
                    mWaitingFor = nullptr;
                    box->done(-1);
                }
                return;
            }
            mWaitingFor = nullptr;
            if (box == nullptr) {
                mBoxes.push_back("window " + modal->objectName().toStdString());
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(2);
                return;
            }
            mBoxes.push_back(FromQString(box->Label1->text()));
            if (box->ButtonNo->isVisible())
                box->ButtonNo->click();
            else
                box->ButtonCancel->click();
        });
        mAnswering.start();
    }

    // The pointer stands on the browser, where the user has just pressed a button: a modal
    // box that opens takes it away, and the window system tells the browser so while the box
    // is being shown. (The offscreen platform has no pointer: the test sends what it would.)
    class CPointerOnTheBrowser : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show && Browser != nullptr) {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(Browser, &leave);
            }
            return false;
        }
    };

    // The example project with its program folder, opened from the command line at the main
    // window's first showing; the program's own box forms answer.
    void StartWithTheExample()
    {
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
        fs::create_directories(mTemp.File("kernel"));
        fs::copy(example + "/Programm", mTemp.File("kernel"), fs::copy_options::recursive);
        fs::copy(example + "/Projekt", mTemp.File("data"), fs::copy_options::recursive);
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", "#!/bin/sh\nexit 0\n");
        chmod(kernel.c_str(), 0755);
        mTemp.Write("Paths.txt", mTemp.File("data/") + "\r\n" + kernel + "\r\n");
        mTemp.Write("Version.txt", "quarvel_Kernel\r\n\r\n");
        SetArguments({mTemp.File("data/Schiessanlage.wlp")});
        CreateAllForms(mTemp.Folder());
        Main->show();
        ASSERT_TRUE(Main->ProjectOpen());
        FormMsgBoxYesNoCancel->installEventFilter(&mPointer);
    }

    static void SelectElementNamed(const std::string& name)
    {
        CQelBrowser& model = CQelBrowser::Instance();
        CQelGroup* group = model.GetGroup(model.CurrentPage());
        ASSERT_NE(group, nullptr);
        for (uint32_t i = 0; i < group->Elements().size(); ++i) {
            model.SelectElementAt(i);
            std::string current;
            model.CurrentField("Name")->GetString(current);
            if (current == name)
                return;
        }
        FAIL() << "no element " << name;
    }

    template <class T>
    static T* Control(const char* name)
    {
        auto* control = Browser->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QApplication& mApp = TestApp();
    TempFolder mTemp{"math-example"};
    QTimer mAnswering;
    QWidget* mWaitingFor = nullptr;
    QElapsedTimer mWaitingSince;
    CPointerOnTheBrowser mPointer;
    std::vector<std::string> mBoxes;
    std::vector<std::string> mWarnings;
    QtMessageHandler mPreviousHandler = nullptr;
};

TEST_F(MathErrorOnTheExample, AfterTheProjectilePathErrorBoxesAndTheSaveQuestionStillShow)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheExample());
    CQelBrowser& model = CQelBrowser::Instance();
    // "Schiessplätze", "Stand 300m": its target far beyond any terrain.
    model.ChangePage(2);
    ASSERT_NO_FATAL_FAILURE(SelectElementNamed("Stand 300m"));
    Control<TQelKoor_b>("QelKoor2")->SetText("1e200");
    Control<QPushButton>("ButtonPlotBallistik")->click();
    const std::size_t afterPlot = mBoxes.size();
    // The receiver page: a receiver far from every building cannot be moved to one.
    model.ChangePage(1);
    Control<TQelKoor_b>("QelKoor3")->SetText("2612100");
    Control<QPushButton>("ButtonNearToBuilding")->click();
    ASSERT_GT(mBoxes.size(), afterPlot);
    EXPECT_EQ(mBoxes.back(), msg8087.Text());
    // "Datei > Beenden": the save question is asked (and answered No).
    const std::size_t beforeLeaving = mBoxes.size();
    Main->Beenden1Click();
    ASSERT_GT(mBoxes.size(), beforeLeaving);
    EXPECT_EQ(mBoxes.back(), msg8430.Text());
    for (const std::string& box : mBoxes)
        EXPECT_EQ(box.find("never shown"), std::string::npos) << box;
    for (const std::string& warning : mWarnings)
        EXPECT_EQ(warning.find("Recursive call"), std::string::npos) << warning;
}

} // namespace
