// The question boxes as a user answers them under a real window manager: the test runs this
// program again as a child on a virtual display with openbox, where the child starts the
// front end on the example project, edits it, presses Ctrl+F4 and answers the save question
// with real X events (xdotool). A "Nein" clicked with the mouse in one box does not stay
// behind as the answer of the next: the next save question opens on "Ja", and Return saves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/Main.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/ServerClick.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kBoxDefaultChildVariable = "QUARVEL_BOX_DEFAULT_CHILD";
// How long the child waits at most for what a click or a key it sent must bring: a safety net
// that only ends a hung case, far beyond what a loaded machine takes.
constexpr int kBoxDefaultSettleMs = static_cast<int>(cGenerousLimitMs);

TEST(BoxDefaultButtonOnDisplay, ANoClickedBeforeLeavesTheNextSaveQuestionOnYes)
{
    RunChildCaseUnderWindowManager("box-default", "BoxDefaultButtonOnDisplay.DISABLED_ChildOnTheDisplay",
                                   kBoxDefaultChildVariable, 1600, 1000);
}

// ---- The child's side

// The receivers' page shown and the name of its first receiver edited to `text`, as typing
// into its field does.
void EditReceiverName(const std::string& text)
{
    CQelBrowser& browser = CQelBrowser::Instance();
    browser.ChangePage(1);
    CQelSub* name = CQelBrowser::FindField(browser.GetGroup(1)->Current(), "Name");
    ASSERT_NE(name, nullptr);
    name->SetString(text);
    name->Show(false);
}

// The front end's forms go, also when the case ends early, before the application.
struct BoxDefaultCleanUp {
    ~BoxDefaultCleanUp() { front_end_test::ResetFrontEnd(); }
};

// Presses Ctrl+F4 in the main window and answers the save question with `answer`, which runs
// while the box is shown; the name of the box's button that had the focus when it showed.
std::string CloseAnswering(const std::function<void(QWidget*)>& answer)
{
    std::string focused = "no box";
    bool asked = false;
    AnswerNextModal([&](QWidget* modal) {
        asked = true;
        EXPECT_EQ(FromQString(modal->windowTitle()), msg8210.Text());
        // The window manager gives the box the keyboard when it maps it.
        EXPECT_TRUE(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, kBoxDefaultSettleMs));
        QWidget* focus = QApplication::focusWidget();
        focused = focus != nullptr ? FromQString(focus->objectName()) : "no focus";
        answer(modal);
        // A box that stays open would hold the test: it goes with no answer.
        if (!QTest::qWaitFor([modal] { return !modal->isVisible(); }, kBoxDefaultSettleMs))
            static_cast<QDialog*>(modal)->done(-1);
    });
    EXPECT_TRUE(FocusWindow(std::getenv("DISPLAY"), Main->winId()));
    EXPECT_TRUE(PressKey(std::getenv("DISPLAY"), "ctrl+F4"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked && !Main->ProjectOpen(); }, kBoxDefaultSettleMs));
    return focused;
}

TEST(BoxDefaultButtonOnDisplay, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kBoxDefaultChildVariable), nullptr)
        << "run by ANoClickedBeforeLeavesTheNextSaveQuestionOnYes only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("box-default-child");
    ScriptedUi startUi;
    CQtUiServices screenUi;
    const BoxDefaultCleanUp cleanUp;
    front_end_test::StartOnTheExample(temp, startUi);
    ASSERT_TRUE(Main->ProjectOpen());
    for (const auto& box : startUi.boxes)
        ADD_FAILURE() << box.caption << " / " << box.text;
    const std::string project = temp.File("data/Schiessanlage.wlp");
    const std::string kernel = temp.File("kernel/quarvel_Kernel");
    const std::string stored = ReadBytes(project);
    Main->setGeometry(10, 40, 900, 700);
    Browser->move(960, 40);
    ASSERT_TRUE(SettledFrameOnScreen(*Main).has_value());

    // From here the boxes are the program's own, answered on the screen.
    SetUiServices(&screenUi);

    // An edit, Ctrl+F4, "Nein" clicked with the mouse: the edit is gone, the file as it was.
    EditReceiverName("Empfaenger verworfen");
    const std::string firstFocus = CloseAnswering([](QWidget* modal) {
        auto* no = modal->findChild<QPushButton*>("ButtonNo");
        ASSERT_NE(no, nullptr);
        ASSERT_TRUE(ClickWhenUnderPointer(*no));
    });
    EXPECT_EQ(firstFocus, "ButtonYes");
    ASSERT_FALSE(Main->ProjectOpen());
    EXPECT_EQ(ReadBytes(project), stored);

    // Opened again, edited again, Ctrl+F4: the box opens on "Ja" and Return saves.
    {
        ScriptedUi openUi;
        ASSERT_TRUE(Main->OpenProjectInGui(kernel, project));
        for (const auto& box : openUi.boxes)
            ADD_FAILURE() << box.caption << " / " << box.text;
    }
    SetUiServices(&screenUi);
    EditReceiverName("Empfaenger gespeichert");
    const std::string secondFocus =
        CloseAnswering([](QWidget*) { ASSERT_TRUE(PressKey(std::getenv("DISPLAY"), "Return")); });
    EXPECT_EQ(secondFocus, "ButtonYes");
    EXPECT_FALSE(Main->ProjectOpen());
    const std::string saved = ReadBytes(project);
    EXPECT_NE(saved.find("Empfaenger gespeichert"), std::string::npos);
    EXPECT_EQ(saved.find("Empfaenger verworfen"), std::string::npos);
    SetUiServices(&startUi);
}

} // namespace
