// The favourites menu: ten fixed entries whose captions are the project files used last,
// newest first, kept in "<program>_fav.txt" beside the program (one path per line, as many
// lines as entries, then an empty line). Captions are Windows-1252 paths.
#pragma once

#include <string>

class CFrmVersionState;
class QAction;
class QMenu;

// The favourites file of the running program: its path without extension + "_fav.txt".
std::string FavouritesFile();

// Loads the captions once per run (later calls do nothing): each line loses a leading UTF-8
// byte-order mark and its blanks; lines naming existing files fill the entries in order,
// the others are skipped. A missing file leaves the captions as they are. Either way every
// free place is hidden from then on.
void LoadFavourites(QMenu* menu);
// The same from the file given; `force` loads even after an earlier load.
void LoadFavourites(QMenu* menu, const std::string& file, bool force);
// Writes every entry's caption and a line end, then one more line end; failures are ignored.
void SaveFavourites(QMenu* menu);
void SaveFavourites(QMenu* menu, const std::string& file);
// The path becomes the first entry; those above its former place move down by one (all of
// them, dropping the last, when it was not listed). Captions compare exactly.
void MoveFavouriteToTop(QMenu* menu, const std::string& path);
// Removes the first entry equal to the path without regard to case; the entries after it
// move up and the last becomes empty.
void RemoveFavourite(QMenu* menu, const std::string& path);
// The caption of entry i.
std::string FavouriteCaption(QMenu* menu, int i);

// What a click on a favourite needs of the main window.
class CFavouritesHost {
public:
    virtual ~CFavouritesHost() = default;
    virtual bool ProjectOpen() const = 0;
    // The no-project state of the main window.
    virtual void SetProjectClosed() = 0;
    // Clears the map (when one is bound) and repaints the main window.
    virtual void ClearMapAndRepaint() = 0;
    // The front end's path state: the kernel program and the front end's folder.
    virtual CFrmVersionState& PathState() = 0;
    // Opens the project with the kernel program (the main window's open flow); false when
    // the project was refused and the one shown stays.
    virtual bool OpenProjectInGui(const std::string& kernel, const std::string& path) = 0;
    // Whether every count line of the project file reads as a number of elements; otherwise
    // the box naming the line has been shown, and false.
    virtual bool ProjectCountsReadable(const std::string& path) = 0;
};

// Only the entries that name a project are shown in the menu; the free places are hidden.

// The click on any of the ten entries: a free place does nothing. With a project open,
// msg8211 under msg8212 must be answered Yes. A vanished file gets msg8213 with its path and
// is removed; a file whose count lines do not read gets the box naming the line and stays
// where it is. Either way the project shown stays open as it was, its edits included.
// Without a kernel chosen the file moves to the top and the no-project state follows. Else
// the information window is cleared and shown and the file is opened; only an open that
// succeeds moves it to the top and gives "Paths.txt" the project and the kernel.
void FavouriteClick(QMenu* menu, QAction* clicked, CFavouritesHost& host);
