// The width a top-level window needs for its whole title in the window manager's title bar,
// and windows kept that wide in every language. The title bar is the window manager's: its
// font and buttons are not known to the program, so the width is a generous estimate, the
// title in the title-bar font (bold, as window managers draw titles) with room for the
// window's icon and its three buttons at both ends of the bar.
#pragma once

class QString;
class QWidget;

// The title's width in the bold title-bar font plus nine of that font's line heights.
int WindowTitleWidth(const QString& title);

// Keeps `window` at least as wide as WindowTitleWidth of its title, and as its layout needs:
// its minimum width is set before every showing, the first included, and at every change of
// its title, its font (a language switch) or its layout. A window whose layout fixes its size
// keeps a fixed size, widened for its title. The window's minimum width is this one's to set
// from then on.
void KeepTitleWhole(QWidget& window);
