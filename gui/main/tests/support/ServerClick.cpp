// Clicks and key arrivals through the X server for the display tests (see ServerClick.h).
#include "gui/main/tests/support/ServerClick.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/main/tests/support/XClients.h"

namespace test_support {

namespace {

std::string Display()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

// The hexadecimal id xwininfo writes after `label` ("Root window id: 0x..."); 0 when absent.
unsigned long IdAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::strtoul(text.c_str() + at + label.size(), nullptr, 16);
}

} // namespace

std::string WindowUnderPointer()
{
    const RToolRun run = RunOnDisplay(Display(), {"xdotool", "getmouselocation", "--shell"});
    const std::size_t at = run.output.find("WINDOW=");
    if (run.exitCode != 0 || at == std::string::npos)
        return {};
    return run.output.substr(at + 7, run.output.find('\n', at) - at - 7);
}

std::string ScreenWindowOf(unsigned long id)
{
    for (int depth = 0; depth < 8 && id != 0; ++depth) {
        const RToolRun info = RunOnDisplay(Display(), {"xwininfo", "-tree", "-id", std::to_string(id)});
        const unsigned long root = IdAfter(info.output, "Root window id: ");
        const unsigned long parent = IdAfter(info.output, "Parent window id: ");
        if (info.exitCode != 0 || root == 0 || parent == 0)
            return {};
        if (parent == root)
            return std::to_string(id);
        id = parent;
    }
    return {};
}

bool ClickWhenUnderPointer(const QWidget& target, int button, std::optional<QPoint> at)
{
    const QPoint inWindow = target.mapTo(target.window(), at.value_or(target.rect().center()));
    const unsigned long client = target.window()->winId();
    std::string window;
    std::string under;
    // The window manager may still be framing or placing the window: the pointer goes to the
    // point again each round, as the window's place on the screen may have changed meanwhile.
    const bool found = QTest::qWaitFor(
        [&] {
            if (RunOnDisplay(Display(), {"xdotool", "mousemove", "--window", std::to_string(client),
                                         std::to_string(inWindow.x()), std::to_string(inWindow.y())})
                    .exitCode != 0)
                return false;
            window = ScreenWindowOf(client);
            under = WindowUnderPointer();
            return !window.empty() && under == window;
        },
        static_cast<int>(cGenerousLimitMs));
    if (!found) {
        ADD_FAILURE() << "under the pointer: window " << under << ", not " << window << " (holding " << client << ")";
        return false;
    }
    return RunOnDisplay(Display(), {"xdotool", "click", std::to_string(button)}).exitCode == 0;
}

CKeyArrivals::CKeyArrivals()
{
    QApplication::instance()->installEventFilter(this);
}

CKeyArrivals::~CKeyArrivals()
{
    QApplication::instance()->removeEventFilter(this);
}

bool CKeyArrivals::WaitBeyond(int seen)
{
    if (!QTest::qWaitFor([&] { return mReleases > seen; }, static_cast<int>(cGenerousLimitMs)))
        return false;
    QApplication::processEvents();
    return true;
}

bool CKeyArrivals::eventFilter(QObject* watched, QEvent* event)
{
    // A release that the focus widget leaves unhandled goes on to its parents and is counted
    // again: the count only has to grow with every key that arrives.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType() && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        ++mReleases;
    return QObject::eventFilter(watched, event);
}

} // namespace test_support
