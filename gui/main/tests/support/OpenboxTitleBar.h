// Test support for the display tests of window titles: the client width a window needs under
// openbox for its whole title in the title bar, computed as openbox lays its bar out, from
// openbox's own configuration (the active window's title font, the title layout, the theme's
// paddings), the frame extents it announces for the mapped window and the display's
// resolution; the title is measured with Qt's font metrics in that font. Nothing here asks
// the program under test how wide a title is. Needs DISPLAY set and Qt running.
#pragma once

#include <QPoint>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace test_support {

// What openbox's configuration file says of the title bar; openbox's defaults where it says
// nothing ("sans 8 bold", "NLIMC", the theme "Clearlooks").
struct ROpenboxTitleConfig {
    QString family = "sans";
    double points = 8;
    bool bold = true;
    std::string layout = "NLIMC";
    std::string theme = "Clearlooks";
};

// The first rc.xml openbox reads (the user's configuration folder, then the system's).
ROpenboxTitleConfig ReadOpenboxTitleConfig();

// The mapped window's client width as the window manager reports it and the client width its
// whole title needs in the bar openbox drew for it.
struct RTitleRoom {
    int clientWidth = 0;
    int needed = 0;
    // "has W, needs N (text T px in <font>, ...)", for a failure message.
    std::string detail;
};

// Waits (up to 5 s) until the shown window is framed and reads it; nothing when it is not.
std::optional<RTitleRoom> OpenboxTitleRoom(const QWidget& window);

// The middle of a button of the bar openbox drew for the mapped window, on the screen, as
// openbox lays the bar out from its title layout and theme: `letter` as in the layout ('C'
// the close button, 'M' maximise, 'I' iconify). Waits (up to 5 s) until the window is
// framed; nothing when it is not, or when the layout has no such button.
std::optional<QPoint> OpenboxTitleButtonCentre(const QWidget& window, char letter);

} // namespace test_support
