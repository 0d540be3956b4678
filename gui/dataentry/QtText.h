// The front end's edge between its Windows-1252 text and Qt's Unicode strings. Qt's Latin-1
// conversion is not Windows-1252 (the 0x80 row differs), so every text goes through the
// code-page table.
#pragma once

#include <QString>

#include <string>

// Windows-1252 bytes to a QString.
QString ToQString(const std::string& cp1252);
// A QString to Windows-1252 bytes; characters the code page lacks become "?".
std::string FromQString(const QString& text);
// The text of a menu entry that shows a user's name or a path as written: a menu would take
// a single "&" for the mark of an access key, so each one is doubled.
QString ToMenuText(const std::string& cp1252);
