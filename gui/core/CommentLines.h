// A comment is one line in the project file: its line breaks are the two characters
// backslash and "n". These turn such a text into the lines a memo shows and back.
#pragma once

#include <string>
#include <vector>

// The pieces between the "\n" sequences, the last one included whatever its length; a
// sequence at the very end adds no empty line; the empty text gives no line.
std::vector<std::string> CommentToLines(const std::string& comment);
// The lines joined by "\n"; no line gives the empty text.
std::string LinesToComment(const std::vector<std::string>& lines);
