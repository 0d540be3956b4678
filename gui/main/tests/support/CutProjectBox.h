// Test support: the box with which the front end refuses a project text cut inside its last
// line, computed from the cut text alone: the line's number and the line as written, the
// fault every reader of a project names.
#pragma once

#include <algorithm>
#include <string>

#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/Language.h"
#include "formats/WlpCountLine.h"

namespace test_support {

// `text` ends inside a line (no line end after its last byte); `file` is its name.
inline std::string CutProjectBox(const std::string& file, const std::string& text)
{
    const std::size_t lineStart = text.find_last_of("\r\n") == std::string::npos ? 0 : text.find_last_of("\r\n") + 1;
    const int64_t lineNumber = std::count(text.begin(), text.end(), '\n') + 1;
    return Format(msg8428e, {file, Format(msg4101n, {lineNumber, ShownCountLine(text.substr(lineStart))})});
}

// The box with which the front end refuses a project text that ends at a line end before the
// elements `group` (key without markers) counts: the group's count line, numbered, as written.
inline std::string ShortGroupBox(const std::string& file, const std::string& text, const std::string& group)
{
    const std::size_t groupLine = text.find("\xA8\xA8\xA8" + group + "\r\n");
    const std::size_t countLine = text.find("\r\n", groupLine) + 2;
    const int64_t lineNumber = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(countLine), '\n') + 1;
    return Format(msg8428b, {file, lineNumber, text.substr(countLine, text.find("\r\n", countLine) - countLine)});
}

} // namespace test_support
