// The element browser and the additional-information form under a real window manager: the
// test runs this program again as a child on a virtual display with openbox, where the child
// starts the front end on the example project. It reads the two windows' frames from the X
// server (the form below the browser, frames 3 pixels apart, as wide as the browser, also on
// the buildings page), and it presses Tab through the X server on every page of the browser
// (each control reached in the order the page shows them).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/main/Browser.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Main.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kBrowserFramesChildVariable = "QUARVEL_BROWSER_FRAMES_CHILD";
constexpr const char* kBrowserTabsChildVariable = "QUARVEL_BROWSER_TABS_CHILD";
// How long a pressed key gets to move the focus: far more than it needs, short enough that
// a key that moves nothing ends the case quickly.
constexpr int kBrowserDisplaySettleMs = 5000;

TEST(BrowserOnDisplay, TheInformationFormStandsBelowTheBrowserFramesApartAndAsWide)
{
    RunChildCaseUnderWindowManager("browser-frames", "BrowserOnDisplay.DISABLED_FramesChild",
                                   kBrowserFramesChildVariable, 1280, 1024);
}

TEST(BrowserOnDisplay, TabReachesEveryControlOfEachPageInTheOrderShown)
{
    RunChildCaseUnderWindowManager("browser-tabs", "BrowserOnDisplay.DISABLED_TabsChild", kBrowserTabsChildVariable,
                                   1280, 1024);
}

// ---- The child's side

// A child case's front end, started on the example as a user starts it; its forms go, also
// when the case ends early, before the application.
struct BrowserDisplayChild {
    std::unique_ptr<QApplication> application = StartChildApplication();
    TempFolder temp{"browser-display-child"};
    ScriptedUi ui;
    BrowserDisplayChild()
    {
        gLang = 0;
        front_end_test::StartOnTheExample(temp, ui);
    }
    ~BrowserDisplayChild() { front_end_test::ResetFrontEnd(); }
};

int BrowserDisplayPage(std::string_view tab)
{
    const auto pages = BrowserSchema::Pages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].Tab == tab)
            return static_cast<int>(i);
    return -1;
}

std::string BrowserDisplayText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST(BrowserOnDisplay, DISABLED_FramesChild)
{
    ASSERT_NE(std::getenv(kBrowserFramesChildVariable), nullptr) << "run by TheInformationFormStands... only";
    const BrowserDisplayChild child;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(QTest::qWaitFor([] { return Main->ProjectOpen(); }, kBrowserDisplaySettleMs));
    ASSERT_TRUE(FormMoreInfo->isVisible()) << "the start shows the browser with the additional information";

    const struct {
        const char* name;
        std::string_view tab;
    } rows[] = {{"the first page", "Glo"}, {"the buildings page", "Gbd"}, {"the receivers page", "Rcv"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CQelBrowser::Instance().ChangePage(static_cast<uint32_t>(BrowserDisplayPage(row.tab)));
        QApplication::processEvents();
        const std::optional<QRect> browser = SettledFrameOnScreen(*Browser);
        const std::optional<QRect> info = SettledFrameOnScreen(*FormMoreInfo);
        ASSERT_TRUE(browser && info) << "a window without frame";
        const std::string both = "browser " + BrowserDisplayText(*browser) + ", form " + BrowserDisplayText(*info);
        EXPECT_EQ(info->left(), browser->left()) << both;
        EXPECT_EQ(info->top(), browser->top() + browser->height() + 3) << both;
        EXPECT_EQ(info->width(), browser->width()) << both;
        EXPECT_FALSE(info->intersects(*browser)) << both;
    }
}

// The controls of a browser page that Tab must reach, in the order the page shows them: from
// top to bottom and, on one row, from left to right; visible and enabled ones only.
std::vector<QWidget*> BrowserDisplayShownOrder(const QWidget& page)
{
    std::vector<QWidget*> controls;
    for (QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) != 0)
            controls.push_back(child);
    }
    std::stable_sort(controls.begin(), controls.end(), [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(&page, QPoint(0, 0));
        const QPoint pb = b->mapTo(&page, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return controls;
}

std::string BrowserDisplayNames(const std::vector<QWidget*>& widgets)
{
    std::string names;
    for (const QWidget* widget : widgets) {
        if (!names.empty())
            names += ' ';
        names += widget != nullptr ? widget->objectName().toStdString() : std::string("-");
    }
    return names;
}

TEST(BrowserOnDisplay, DISABLED_TabsChild)
{
    ASSERT_NE(std::getenv(kBrowserTabsChildVariable), nullptr) << "run by TabReachesEveryControl... only";
    const BrowserDisplayChild child;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(QTest::qWaitFor([] { return Main->ProjectOpen(); }, kBrowserDisplaySettleMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Browser));
    const std::string display = std::getenv("DISPLAY");

    const auto pages = BrowserSchema::Pages();
    int checked = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        QScrollArea* sheet = Browser->Sheet(static_cast<int>(i));
        if (Browser->PageControl1->indexOf(sheet) < 0 || pages[i].MarkerOnly)
            continue;
        SCOPED_TRACE(std::string(pages[i].Tab));
        CQelBrowser::Instance().ChangePage(static_cast<uint32_t>(i));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->isVisible(); }, kBrowserDisplaySettleMs));
        const std::vector<QWidget*> expected = BrowserDisplayShownOrder(*sheet->widget());
        ASSERT_GE(expected.size(), 2u) << "a page with less than two controls to reach";
        ASSERT_TRUE(FocusWindow(display, static_cast<unsigned long>(Browser->winId())));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Browser; }, kBrowserDisplaySettleMs));
        expected.front()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == expected.front(); },
                                    kBrowserDisplaySettleMs));
        std::vector<QWidget*> reached{expected.front()};
        while (reached.size() < expected.size()) {
            QWidget* const before = QApplication::focusWidget();
            ASSERT_TRUE(PressKey(display, "Tab"));
            if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, kBrowserDisplaySettleMs))
                break;
            reached.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(BrowserDisplayNames(reached), BrowserDisplayNames(expected));
        ++checked;
    }
    EXPECT_GE(checked, 13) << "pages checked";
}

} // namespace
