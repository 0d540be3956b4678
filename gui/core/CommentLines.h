// A comment is one line in the project file: its line breaks are the two characters
// backslash and "n". A "\n" the user typed is text, not a break: before an "n" (and at the
// end of a line a break follows) the comment doubles every backslash of the text, and an
// odd run of them before an "n" is the break. These turn such a text into the lines a memo
// shows and back.
#pragma once

#include <string>
#include <vector>

// The pieces between the breaks, the last one included whatever its length; a break at the
// very end adds no empty line; the empty text gives no line. Backslashes not before an "n"
// stay as they stand.
std::vector<std::string> CommentToLines(const std::string& comment);
// The lines joined by "\n", their backslashes before an "n" or a break doubled; no line
// gives the empty text.
std::string LinesToComment(const std::vector<std::string>& lines);
