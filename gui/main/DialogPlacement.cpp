#include "gui/main/DialogPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

bool Framed(const QWidget* window)
{
    return window != nullptr && window->windowHandle() != nullptr && !window->windowHandle()->frameMargins().isNull();
}

// The frame margins a window manager gives this window: its own when it was framed before,
// otherwise those of a framed window of the program, its parent's first (a window manager
// draws the same title bar and borders around a program's dialogs and its main window).
QMargins FrameMargins(const QWidget& window)
{
    std::vector<const QWidget*> candidates = {&window};
    if (window.parentWidget() != nullptr)
        candidates.push_back(window.parentWidget()->window());
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other->isVisible())
            candidates.push_back(other);
    for (const QWidget* candidate : candidates)
        if (Framed(candidate))
            return candidate->windowHandle()->frameMargins();
    return {};
}

const QScreen* ScreenOf(const QWidget& window)
{
    if (window.parentWidget() != nullptr && window.parentWidget()->window()->screen() != nullptr)
        return window.parentWidget()->window()->screen();
    return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

void PlaceCentredOnScreen(QWidget& window)
{
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    // As the original centred a form: (area - frame) / 2 from the area's left and top.
    const QPoint frameTopLeft(area.left() + std::max(0, (area.width() - frame.width()) / 2),
                              area.top() + std::max(0, (area.height() - frame.height()) / 2));
    // The client area's place: a window manager puts it there as it stands (Qt asks for
    // static gravity), whereas a frame position is taken for the client's by some.
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
}
