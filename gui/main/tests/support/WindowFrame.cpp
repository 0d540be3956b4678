#include "gui/main/tests/support/WindowFrame.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <sstream>
#include <string>

#include "gui/main/tests/support/XClients.h"

namespace test_support {

std::optional<QRect> FrameOnScreen(const QWidget& window)
{
    const std::string display = std::getenv("DISPLAY");
    // The native window's own id: after a change of its flags (stay on top) Qt makes a new
    // native window, while the widget may still give the old one's id.
    const QWindow* handle = window.windowHandle();
    const std::string id = std::to_string(static_cast<unsigned long>(handle != nullptr ? handle->winId() : window.winId()));
    const RToolRun info = RunOnDisplay(display, {"xwininfo", "-id", id});
    if (info.exitCode != 0 || info.output.find("Map State: IsViewable") == std::string::npos)
        return std::nullopt;
    const RToolRun extents = RunOnDisplay(display, {"xprop", "-id", id, "_NET_FRAME_EXTENTS"});
    const std::size_t equals = extents.output.find(" = ");
    if (extents.exitCode != 0 || equals == std::string::npos)
        return std::nullopt;
    int left = 0, right = 0, top = 0, bottom = 0;
    char comma = 0;
    std::istringstream numbers(extents.output.substr(equals + 3));
    if (!(numbers >> left >> comma >> right >> comma >> top >> comma >> bottom))
        return std::nullopt;
    const auto value = [&](const char* label) {
        const std::size_t at = info.output.find(label);
        return at == std::string::npos ? 0 : std::atoi(info.output.c_str() + at + std::string(label).size());
    };
    const QRect client(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
                       value("Height:"));
    return client.adjusted(-left, -top, right, bottom);
}

namespace {

// The frame as the program itself knows it, once the window manager's frame extents and its
// last move have reached it: a test that hides the window sooner acts before any user could.
std::optional<QRect> FrameTheProgramKnows(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->frameMargins().isNull())
        return std::nullopt;
    return window.geometry().marginsAdded(handle->frameMargins());
}

} // namespace

std::optional<QRect> SettledFrameOnScreen(const QWidget& window)
{
    std::optional<QRect> last;
    std::optional<QRect> settled;
    const bool placed = QTest::qWaitFor(
        [&] {
            const std::optional<QRect> now = FrameOnScreen(window);
            if (now && last && *now == *last && FrameTheProgramKnows(window) == now)
                settled = now;
            last = now;
            return settled.has_value();
        },
        5000);
    return placed ? settled : std::nullopt;
}

} // namespace test_support
