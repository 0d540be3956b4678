// Windows on a small screen (800 x 600) under a real window manager: the test runs this
// program again as a child on a virtual display with openbox, where the front end starts on
// the example as a user starts it. The main window, the information window and
// "Zusatzinformationen" open inside the screen with their buttons and menus; the maximised
// main window leaves its coordinate readout in sight; a box of 6,000 lines and the short box
// after it each fit the screen with their buttons, the short one short. The frames are those
// the window manager drew, read from the X server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Main.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Userinformation.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kScreenFitChildVariable = "QUARVEL_SCREEN_FIT_CHILD";
constexpr int kSmallScreenWidth = 800;
constexpr int kSmallScreenHeight = 600;

TEST(ScreenFit, WindowsAndBoxesOpenInsideASmallScreen)
{
    RunChildCaseUnderWindowManager("screen-fit", "ScreenFit.DISABLED_ChildOnTheDisplay", kScreenFitChildVariable,
                                   kSmallScreenWidth, kSmallScreenHeight);
}

// ---- The child's side

std::string ScreenFitText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Where a widget shows on the screen.
QRect ScreenFitOnScreen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Waits until the window's frame lies inside `screen` (within 5 s); whether it does.
bool ScreenFitWaitInside(const QWidget& window, const QRect& screen)
{
    return QTest::qWaitFor(
        [&] {
            const std::optional<QRect> frame = FrameOnScreen(window);
            return frame.has_value() && screen.contains(*frame);
        },
        5000);
}

struct RShownBox {
    std::optional<QRect> frame;
    QRect yes;
    QRect no;
    bool buttonsVisible = false;
    bool textScrolls = false;
};

// Shows the box form with `text` as a question and reads it as the user sees it, once the
// window manager has placed it; then answers No.
RShownBox ScreenFitShowBox(const std::string& text)
{
    RShownBox shown;
    AnswerNextModal([&shown](QWidget* modal) {
        auto* box = static_cast<TFormMsgBoxYesNoCancel*>(modal);
        shown.frame = SettledFrameOnScreen(*box);
        shown.yes = ScreenFitOnScreen(*box->ButtonYes);
        shown.no = ScreenFitOnScreen(*box->ButtonNo);
        shown.buttonsVisible = box->ButtonYes->isVisible() && box->ButtonNo->isVisible();
        shown.textScrolls = box->ScrollText->verticalScrollBar()->isVisible();
        box->ButtonNo->click();
    });
    EXPECT_EQ(FormMsgBoxYesNoCancel->ShowBox(EBoxKind::YesNo, text, msg8486.Text()), mrNo);
    return shown;
}

struct ScreenFitCleanUp {
    ~ScreenFitCleanUp() { front_end_test::ResetFrontEnd(); }
};

TEST(ScreenFit, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kScreenFitChildVariable), nullptr) << "run by WindowsAndBoxesOpenInsideASmallScreen only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("screen-fit-child");
    ScriptedUi ui;
    const ScreenFitCleanUp cleanUp;
    front_end_test::StartOnTheExample(temp, ui);
    ASSERT_TRUE(Main->ProjectOpen());
    const QRect screen(0, 0, kSmallScreenWidth, kSmallScreenHeight);

    // The main window with its menus to the last and the map's coordinate readout.
    const std::optional<QRect> main = SettledFrameOnScreen(*Main);
    ASSERT_TRUE(main.has_value());
    // The window manager's frame is known only once it has framed the window: the window
    // may be fitted once more then.
    EXPECT_TRUE(ScreenFitWaitInside(*Main, screen)) << "main window " << ScreenFitText(*main);
    // Beside the browser the bar may be too short for every menu: those beyond its end are
    // behind the bar's extension button, which is then on the screen.
    QMenuBar* bar = Main->menuBar();
    EXPECT_TRUE(screen.contains(ScreenFitOnScreen(*bar))) << ScreenFitText(ScreenFitOnScreen(*bar));
    bool beyondTheBar = false;
    for (QAction* menu : bar->actions())
        if (menu->isVisible() && !bar->rect().contains(bar->actionGeometry(menu)))
            beyondTheBar = true;
    if (beyondTheBar) {
        auto* extension = bar->findChild<QWidget*>("qt_menubar_ext_button");
        ASSERT_NE(extension, nullptr);
        EXPECT_TRUE(extension->isVisible());
        EXPECT_TRUE(screen.contains(ScreenFitOnScreen(*extension))) << ScreenFitText(ScreenFitOnScreen(*extension));
    }
    auto* readout = Main->Panel1->findChild<QLabel*>("mPointerLabel");
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(screen.contains(ScreenFitOnScreen(*readout))) << ScreenFitText(ScreenFitOnScreen(*readout));

    // The information window (as the load shows it) and its closing button.
    FormUserInformation->show();
    const std::optional<QRect> info = SettledFrameOnScreen(*FormUserInformation);
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(ScreenFitWaitInside(*FormUserInformation, screen)) << "information window " << ScreenFitText(*info);
    EXPECT_TRUE(screen.contains(ScreenFitOnScreen(*FormUserInformation->ButtonOK)));

    // "Zusatzinformationen" below the browser.
    ASSERT_TRUE(FormMoreInfo->isVisible());
    const std::optional<QRect> moreInfo = SettledFrameOnScreen(*FormMoreInfo);
    ASSERT_TRUE(moreInfo.has_value());
    EXPECT_TRUE(ScreenFitWaitInside(*FormMoreInfo, screen)) << "Zusatzinformationen " << ScreenFitText(*moreInfo);

    // A check's question with one pair of lines per receiver near a wall, then a short box.
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += msg8091.Text() + "R" + std::to_string(i) + " \n\r" + msg8089.Text() + "Sch\xFCtzenhaus \n\r";
    const RShownBox tall = ScreenFitShowBox(msg8092.Text() + " \n\r" + lines);
    const RShownBox shortBox = ScreenFitShowBox(msg8092.Text());
    for (const auto& [label, box] : {std::pair{"6000 lines", tall}, std::pair{"short", shortBox}}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(box.frame.has_value());
        EXPECT_TRUE(screen.contains(*box.frame)) << ScreenFitText(*box.frame);
        EXPECT_TRUE(box.buttonsVisible);
        EXPECT_TRUE(box.frame->contains(box.yes) && box.frame->contains(box.no))
            << ScreenFitText(box.yes) << " " << ScreenFitText(box.no);
    }
    EXPECT_TRUE(tall.textScrolls);
    EXPECT_FALSE(shortBox.textScrolls);
    EXPECT_LT(shortBox.frame->height(), kSmallScreenHeight / 3) << "the short box keeps the tall one's size";

    // Maximised, the browser windows stay in front of the map, and the readout stays in sight.
    Main->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<QRect> frame = FrameOnScreen(*Main);
            return Main->isMaximized() && frame.has_value() && frame->width() == kSmallScreenWidth;
        },
        5000));
    // Waits until "Zusatzinformationen", shown in front again, leaves the readout free.
    std::optional<QRect> maximisedMoreInfo;
    const bool readoutFree = QTest::qWaitFor(
        [&] {
            maximisedMoreInfo = FrameOnScreen(*FormMoreInfo);
            return maximisedMoreInfo.has_value() && !maximisedMoreInfo->intersects(ScreenFitOnScreen(*readout));
        },
        5000);
    const QRect shownReadout = ScreenFitOnScreen(*readout);
    EXPECT_TRUE(screen.contains(shownReadout)) << ScreenFitText(shownReadout);
    ASSERT_TRUE(maximisedMoreInfo.has_value());
    EXPECT_TRUE(readoutFree) << ScreenFitText(*maximisedMoreInfo) << " covers " << ScreenFitText(shownReadout);
    const std::optional<QRect> browser = FrameOnScreen(*Browser);
    ASSERT_TRUE(browser.has_value());
    EXPECT_FALSE(browser->intersects(shownReadout));
}

} // namespace
