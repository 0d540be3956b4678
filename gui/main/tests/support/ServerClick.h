// Test support for clicks and keys through the X server that hold on a busy machine: a click
// is sent once the server finds the target's window under the pointer (a window the window
// manager has not yet mapped, moved or raised, or the frame of a dialog it has not yet taken
// away, would take the press instead), and a key counts as handled once the program has
// received it, not after a time. Needs DISPLAY set and Qt running.
#pragma once

#include <QObject>
#include <QPoint>

#include <optional>
#include <string>

class QWidget;

namespace test_support {

// The top-level window the X server finds under the pointer, as xdotool reports it
// ("WINDOW=<id>", decimal); empty when it cannot say.
std::string WindowUnderPointer();

// The window of the screen (a child of the root) that holds window `id`: under a window
// manager the frame it drew around the program's window. Empty when the server cannot say.
std::string ScreenWindowOf(unsigned long id);

// Clicks `button` (1 the first, 3 the right one) at `at` of `target` (its middle by default),
// as a user does: the pointer goes there first, and the button is pressed once the server
// finds the target's window under it. False, with a test failure naming the window found,
// when it never does within the display tests' generous limit.
bool ClickWhenUnderPointer(const QWidget& target, int button = 1, std::optional<QPoint> at = std::nullopt);

// Counts the key releases the program receives, in any of its windows: a key sent through the
// server has been handled once its release has arrived and the events before it are dispatched.
class CKeyArrivals : public QObject {
public:
    CKeyArrivals();
    ~CKeyArrivals() override;
    int count() const { return mReleases; }
    // Waits (the generous limit) for a release after the `seen`-th, then dispatches what came
    // with it; whether one arrived.
    bool WaitBeyond(int seen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int mReleases = 0;
};

} // namespace test_support
