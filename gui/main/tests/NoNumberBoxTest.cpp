// The no-number box of the noise map's raster spacing, under a real window manager with the
// pointer moved through the X server: the test runs this program again as a child on a
// virtual display with openbox, where the child starts the front end on the example project,
// types "abc" into "Rasterabstand [m]", presses Tab and moves the pointer over the field and
// away, while the box is open and after it was answered. In each language the box opens
// once, the program lives on and the field keeps its spacing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/Browser.h"
#include "gui/main/Main.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Userinformation.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/ServerClick.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

// Tells the child case that it runs on the display the parent prepared.
constexpr const char* kNoNumberChildVariable = "QUARVEL_NO_NUMBER_BOX_CHILD";
// How long the child waits at most for what a click or a key it sent must bring: a safety net
// that only ends a hung case, far beyond what a loaded machine takes.
constexpr int kNoNumberSettleMs = static_cast<int>(cGenerousLimitMs);

TEST(NoNumberBox, TheRasterSpacingOpensOneBoxWhereverThePointerGoes)
{
    RunChildCaseUnderWindowManager("no-number-box", "NoNumberBox.DISABLED_ChildOnTheDisplay", kNoNumberChildVariable,
                                   1600, 1000);
}

// ---- The child's side

std::string Display()
{
    return std::getenv("DISPLAY");
}

// Moves the pointer to a point of `widget` (its own coordinates) through the X server.
bool MovePointerTo(const QWidget& widget, const QPoint& at)
{
    const QPoint inWindow = widget.mapTo(widget.window(), at);
    return RunOnDisplay(Display(), {"xdotool", "mousemove", "--window", std::to_string(widget.window()->winId()),
                                    std::to_string(inWindow.x()), std::to_string(inWindow.y())})
               .exitCode == 0;
}

// Counts the pointer entering and leaving a widget.
class CCrossings : public QObject {
public:
    explicit CCrossings(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            ++enters;
        else if (event->type() == QEvent::Leave)
            ++leaves;
        return false;
    }
    int enters = 0;
    int leaves = 0;
};

// The user at the box: every showing of the shared box form is counted with its text; once
// the window manager shows it, the pointer goes over the raster field and away three times,
// then the box's button is clicked through the X server.
class CBoxUser : public QObject {
public:
    CBoxUser(QWidget& raster, QWidget& away) : mRaster(raster), mAway(away)
    {
        FormMsgBoxYesNoCancel->installEventFilter(this);
    }
    ~CBoxUser() override
    {
        if (FormMsgBoxYesNoCancel != nullptr)
            FormMsgBoxYesNoCancel->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            texts.push_back(FromQString(FormMsgBoxYesNoCancel->Label1->text()));
            QTimer::singleShot(0, this, [this] { Answer(); });
        }
        return false;
    }
    std::vector<std::string> texts;

private:
    void Answer()
    {
        TFormMsgBoxYesNoCancel* box = FormMsgBoxYesNoCancel;
        if (!box->isVisible())
            return;
        if (!QTest::qWaitFor([box] { return box->windowHandle() != nullptr && box->windowHandle()->isExposed(); },
                             kNoNumberSettleMs))
            ADD_FAILURE() << "the box was never shown";
        // What the field may get while the box is open is not waited for: a window under a
        // modal box gets no entering pointer.
        for (int i = 0; i < 3; ++i) {
            MovePointerTo(mRaster, mRaster.rect().center());
            QTest::qWait(50);
            MovePointerTo(mAway, QPoint(5, 5));
            QTest::qWait(50);
        }
        if (!box->isVisible())
            return;
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                ClickWhenUnderPointer(*button);
                return;
            }
        }
        ADD_FAILURE() << "no button on the box";
        box->done(2);
    }

    QWidget& mRaster;
    QWidget& mAway;
};

// The forms go, also when the case ends early, before the application.
struct NoNumberCleanUp {
    ~NoNumberCleanUp() { front_end_test::ResetFrontEnd(); }
};

int NoiseMapPage()
{
    const auto pages = BrowserSchema::Pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].Tab == "Lrm")
            return static_cast<int>(i);
    return -1;
}

TEST(NoNumberBox, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kNoNumberChildVariable), nullptr) << "run by TheRasterSpacingOpensOneBox... only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("no-number-box-child");
    const NoNumberCleanUp cleanUp;
    // The front end as the user starts it, with its own boxes.
    front_end_test::WriteMeteoFileLists(temp);
    front_end_test::PutExampleForStart(temp);
    InstallMainWindowSeams();
    CreateAllForms(temp.Folder());
    Main->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return Main->ProjectOpen(); }, kNoNumberSettleMs));
    // The information window is closed: the box is answered by a click on its button, and
    // this test is not about which of the two lies above the other.
    if (FormUserInformation != nullptr)
        FormUserInformation->hide();
    Main->setGeometry(10, 40, 900, 700);
    Browser->move(960, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Browser));
    ASSERT_GE(NoiseMapPage(), 0);
    CQelBrowser::Instance().ChangePage(static_cast<uint32_t>(NoiseMapPage()));
    auto* raster = Browser->findChild<TQelReal_b*>("QelReal1");
    ASSERT_NE(raster, nullptr);
    ASSERT_TRUE(raster->isVisible());
    const auto* field = dynamic_cast<CQelSubReal*>(CQelBrowser::Instance().CurrentField("Raster"));
    ASSERT_NE(field, nullptr);
    const std::string spacing = raster->Text();
    const double value = field->Value();
    ASSERT_TRUE(field->Valid());
    ASSERT_FALSE(spacing.empty());

    CCrossings crossings(*raster);
    for (const int32_t language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        gLang = language;
        CBoxUser user(*raster, *Browser);
        ASSERT_TRUE(ClickWhenUnderPointer(*raster));
        ASSERT_TRUE(QTest::qWaitFor([raster] { return QApplication::focusWidget() == raster; }, kNoNumberSettleMs));
        ASSERT_TRUE(PressKey(Display(), "ctrl+a"));
        ASSERT_TRUE(TypeText(Display(), "abc"));
        ASSERT_TRUE(QTest::qWaitFor([raster] { return raster->Text() == "abc"; }, kNoNumberSettleMs));
        ASSERT_TRUE(PressKey(Display(), "Tab"));
        // Leaving the field shows the box (answered by the user above); a program that showed
        // none here gets its box from the pointer below.
        static_cast<void>(QTest::qWaitFor(
            [&user] { return !user.texts.empty() && !FormMsgBoxYesNoCancel->isVisible(); }, kNoNumberSettleMs));
        // The pointer over the field and away three times after the box.
        for (int i = 0; i < 3; ++i) {
            const int enters = crossings.enters;
            const int leaves = crossings.leaves;
            ASSERT_TRUE(MovePointerTo(*raster, raster->rect().center()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return crossings.enters > enters; }, kNoNumberSettleMs));
            ASSERT_TRUE(MovePointerTo(*Browser, QPoint(5, 5)));
            EXPECT_TRUE(QTest::qWaitFor([&] { return crossings.leaves > leaves; }, kNoNumberSettleMs));
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return !FormMsgBoxYesNoCancel->isVisible(); }, kNoNumberSettleMs));
        ASSERT_EQ(user.texts.size(), 1U);
        EXPECT_EQ(user.texts[0], msg4001.Text());
        EXPECT_EQ(raster->Text(), spacing);
        EXPECT_TRUE(field->Valid());
        EXPECT_EQ(field->Value(), value);
    }
}

} // namespace
