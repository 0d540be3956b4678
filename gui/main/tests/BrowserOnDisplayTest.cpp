// The element browser and the additional-information form under a real window manager: the
// test runs this program again as a child on a virtual display with openbox, where the child
// starts the front end on the example project. It reads the two windows' frames from the X
// server (the form below the browser, frames 3 pixels apart, as wide as the browser, also on
// the buildings page); it presses Tab and Shift+Tab through the X server on every page of the
// browser (each page one cycle: the arrow row, then the page's controls in the order shown,
// and round again); and it opens the "Element" menu with its key, where names with "&" stand
// as written and a typed letter of such a name picks nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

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
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/Browser.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Main.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/ServerClick.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kBrowserFramesChildVariable = "QUARVEL_BROWSER_FRAMES_CHILD";
constexpr const char* kBrowserTabsChildVariable = "QUARVEL_BROWSER_TABS_CHILD";
constexpr const char* kBrowserElementMenuChildVariable = "QUARVEL_BROWSER_ELEMENT_MENU_CHILD";
// How long the child waits at most for what a click or a key it sent must bring: a safety net
// that only ends a hung case, far beyond what a loaded machine takes.
constexpr int kBrowserDisplaySettleMs = static_cast<int>(cGenerousLimitMs);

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

TEST(BrowserOnDisplay, TheElementMenuShowsNamesWithAmpersandAsWrittenWithoutAccessKey)
{
    RunChildCaseUnderWindowManager("browser-element-menu", "BrowserOnDisplay.DISABLED_ElementMenuChild",
                                   kBrowserElementMenuChildVariable, 1280, 1024);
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

// The arrow row as far as a user reaches it: the buttons shown and enabled, left to right.
std::vector<QWidget*> BrowserDisplayArrowRow()
{
    std::vector<QWidget*> arrows;
    for (QToolButton* button : {Browser->BtnUp, Browser->BtnDown, Browser->BtnLeft, Browser->BtnRight})
        if (button->isVisible() && button->isEnabled())
            arrows.push_back(button);
    return arrows;
}

// Whether the user sees the whole of `widget`: outside the page it is (the arrow row), on the
// page it lies within the part of the sheet scrolled into view.
bool BrowserDisplayInView(const QScrollArea& sheet, const QWidget* widget)
{
    if (widget == nullptr || !sheet.widget()->isAncestorOf(widget))
        return true;
    const QRect shown(widget->mapTo(sheet.viewport(), QPoint(0, 0)), widget->size());
    return sheet.viewport()->rect().contains(shown);
}

// Presses `key` through the X server `count` times; the widgets that have the focus after the
// presses, each once in view or not (a press that moves the focus nowhere ends the list).
std::vector<QWidget*> BrowserDisplayPresses(const std::string& display, const std::string& key, std::size_t count,
                                            const QScrollArea& sheet, std::vector<QWidget*>& outOfView)
{
    std::vector<QWidget*> reached;
    CKeyArrivals keys;
    for (std::size_t i = 0; i < count; ++i) {
        QWidget* const before = QApplication::focusWidget();
        const int arrived = keys.count();
        EXPECT_TRUE(PressKey(display, key));
        // Whether the key moved the focus is judged once the program has it, not after a time.
        if (!keys.WaitBeyond(arrived) || QApplication::focusWidget() == before)
            break;
        reached.push_back(QApplication::focusWidget());
        if (!BrowserDisplayInView(sheet, reached.back()))
            outOfView.push_back(reached.back());
    }
    return reached;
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
        const std::vector<QWidget*> page = BrowserDisplayShownOrder(*sheet->widget());
        ASSERT_GE(page.size(), 2u) << "a page with less than two controls to reach";
        std::vector<QWidget*> expected = BrowserDisplayArrowRow();
        ASSERT_FALSE(expected.empty()) << "no arrow to reach";
        expected.insert(expected.end(), page.begin(), page.end());
        ASSERT_TRUE(FocusWindow(display, static_cast<unsigned long>(Browser->winId())));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Browser; }, kBrowserDisplaySettleMs));
        QWidget* const first = expected.front();
        first->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }, kBrowserDisplaySettleMs));

        // Tab: every control once, in the order shown, and from the last one back to the first,
        // which comes into view also when the user had scrolled a tall page down.
        sheet->verticalScrollBar()->setValue(sheet->verticalScrollBar()->maximum());
        std::vector<QWidget*> outOfView;
        std::vector<QWidget*> forward{first};
        for (QWidget* w : BrowserDisplayPresses(display, "Tab", expected.size(), *sheet, outOfView))
            forward.push_back(w);
        std::vector<QWidget*> cycle = expected;
        cycle.push_back(first);
        EXPECT_EQ(BrowserDisplayNames(forward), BrowserDisplayNames(cycle)) << "Tab";

        // Shift+Tab: the same cycle the other way round, from a page scrolled to its top.
        first->setFocus(Qt::OtherFocusReason);
        sheet->verticalScrollBar()->setValue(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == first; }, kBrowserDisplaySettleMs));
        std::vector<QWidget*> backward{first};
        for (QWidget* w : BrowserDisplayPresses(display, "shift+Tab", expected.size(), *sheet, outOfView))
            backward.push_back(w);
        std::reverse(cycle.begin(), cycle.end());
        EXPECT_EQ(BrowserDisplayNames(backward), BrowserDisplayNames(cycle)) << "Shift+Tab";

        // Each control reached on a page taller than the form is scrolled into view.
        EXPECT_EQ(BrowserDisplayNames(outOfView), "") << "reached out of view";
        ++checked;
    }
    EXPECT_GE(checked, 13) << "pages checked";
}

// A menu entry's text as the menu shows it: "&&" stands for "&", a single "&" marks the
// following letter as the access key and is not shown.
std::string BrowserDisplayShownMenuText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return FromQString(shown);
}

TEST(BrowserOnDisplay, DISABLED_ElementMenuChild)
{
    ASSERT_NE(std::getenv(kBrowserElementMenuChildVariable), nullptr) << "run by TheElementMenuShows... only";
    const BrowserDisplayChild child;
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(QTest::qWaitFor([] { return Main->ProjectOpen(); }, kBrowserDisplaySettleMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main));
    const std::string display = std::getenv("DISPLAY");

    // Two receivers named with "&", the third one shown.
    CQelBrowser& model = CQelBrowser::Instance();
    const int page = BrowserDisplayPage("Rcv");
    model.ChangePage(static_cast<uint32_t>(page));
    CQelGroup* receivers = model.GetGroup(static_cast<uint32_t>(page));
    ASSERT_NE(receivers, nullptr);
    ASSERT_GE(receivers->Elements().size(), 3u) << "the example's receivers";
    auto* name = qobject_cast<QLineEdit*>(Browser->FieldControl(page, 0));
    ASSERT_NE(name, nullptr);
    model.FirstElement();
    name->setText(QStringLiteral("A&B"));
    model.NextElement();
    name->setText(QStringLiteral("M&S"));
    model.NextElement();
    ASSERT_EQ(receivers->CurrentIndex(), 2u);
    QMenu* menu = model.ElementMenu().Menu();
    ASSERT_NE(menu, nullptr);

    ASSERT_TRUE(FocusWindow(display, static_cast<unsigned long>(Main->winId())));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Main; }, kBrowserDisplaySettleMs));
    // The menu's own access key, "E&lement".
    ASSERT_TRUE(PressKey(display, "alt+l"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, kBrowserDisplaySettleMs))
        << "the Element menu did not open";
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 3);
    const struct {
        int entry;
        const char* shown;
    } rows[] = {{0, "A&B"}, {1, "M&S"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(BrowserDisplayShownMenuText(entries[row.entry]->text()), row.shown);
        EXPECT_TRUE(QKeySequence::mnemonic(entries[row.entry]->text()).isEmpty()) << "an access key";
    }

    // The letters after "&" pick no entry: the menu stays open on the shown receiver until
    // Escape closes it (the keys reach the program in the order pressed).
    ASSERT_TRUE(PressKey(display, "b"));
    ASSERT_TRUE(PressKey(display, "m"));
    ASSERT_TRUE(PressKey(display, "Escape"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kBrowserDisplaySettleMs));
    EXPECT_EQ(receivers->CurrentIndex(), 2u) << "a typed letter picked a receiver";
    EXPECT_EQ(model.CurrentPage(), static_cast<uint32_t>(page));
}

} // namespace
