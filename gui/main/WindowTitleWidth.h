// The width a top-level window needs for its whole title in the window manager's title bar.
// The title bar is the window manager's: its font and buttons are not known to the program,
// so the width is a generous estimate, the title in the title-bar font (bold, as window
// managers draw titles) with room for the window's icon and its three buttons.
#pragma once

class QString;

// The title's width in the bold title-bar font plus six of that font's line heights.
int WindowTitleWidth(const QString& title);
