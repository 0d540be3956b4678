// The favourites menu: ten fixed entries whose captions are the project files used last,
// newest first, kept in "<program>_fav.txt" beside the program (one path per line, as many
// lines as entries, then an empty line). Captions are Windows-1252 paths.
#pragma once

#include <string>

class QMenu;

// The favourites file of the running program: its path without extension + "_fav.txt".
std::string FavouritesFile();

// Loads the captions once per run (later calls do nothing): each line loses a leading UTF-8
// byte-order mark and its blanks; lines naming existing files fill the entries in order,
// the others are skipped. A missing file leaves the entries as they are.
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
