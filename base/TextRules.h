// Trimming, upper-casing and key comparison: the byte rules every key, name and line of the
// system is compared by. Pure functions; text is Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

// True for the characters of codes 0 to 32: those that trimming removes.
bool IsTrimChar(char c);

// The text with the characters of codes 0 to 32 removed at both ends (the trimming of every
// key, name and line of the system).
std::string Trim(std::string_view text);
// The same as a view into `text` (valid as long as the text it views).
std::string_view TrimmedView(std::string_view text);

// The text with the letters a to z upper-cased and every other byte unchanged (no umlaut is
// touched): the case rule of every key and name comparison of the system.
std::string UpperCase(std::string_view text);

// Equal after upper-casing a to z only ("Geb\xE4ude" equals "GEB\xE4UDE", but "\xE4" and
// "\xC4" stay different).
bool SameKey(std::string_view a, std::string_view b);

// Whether two references of the form "name;id" (trimmed, a to z folded) name one thing: their
// names or their ids are equal; a reference without ";" (or with it first) stands for both.
// An empty part on both sides is no match ("1234;" does not match "5678;"), nor is an empty
// reference. The rule by which a receiver names its building.
bool SameNameOrId(std::string_view a, std::string_view b);
// The two parts SameNameOrId compares of a reference, trimmed and folded: the name and the id
// around its first ";" (both the whole reference without one, or with it first). False when
// the reference matches nothing by that rule (empty, or both parts empty); an empty part
// matches nothing. For look-ups by either part in a hash.
bool NameAndIdParts(std::string_view reference, std::string& name, std::string& id);
