// Test support for the front-end tests that start from the example project with some of its
// lines changed: a field line as the project text writes it, and the exchange of one line.
// Texts are Windows-1252 bytes, line ends CR LF.
#pragma once

#include <string>

namespace test_support {

// A field line: the key between markers ("\xA8"), a tab, the values as given, CR LF.
std::string FieldLine(const std::string& key, const std::string& values);

// Replaces the one occurrence of `from` in `text`; a test failure when there is none or more.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to);

} // namespace test_support
