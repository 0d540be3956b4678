// Test support for the display tests: a window's frame as the window manager drew it,
// read from the X server (the client's place widened by the frame extents it announces).
#pragma once

#include <QRect>

#include <optional>

class QWidget;

namespace test_support {

// The window's frame on the screen of the display named by DISPLAY. Nothing while the window
// is not viewable or not yet framed.
std::optional<QRect> FrameOnScreen(const QWidget& window);

// The frame once the window manager has placed the window: two readings in a row agree, and
// the program has taken in that frame and place (within 5 s; nothing when they do not).
std::optional<QRect> SettledFrameOnScreen(const QWidget& window);

} // namespace test_support
