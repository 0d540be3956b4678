// Rules of the GIS field mapping that other GIS units share: how a front-end name is split
// into the GIS name and id fields and joined from them. Text is Windows-1252.
#pragma once

#include <string>
#include <string_view>

// Without the separator in the text: first := the text unchanged, second := empty.
// Otherwise first := the trimmed text before the first separator, second := the trimmed
// rest.
void SplitStr(std::string_view separator, std::string_view text, std::string& first,
              std::string& second);
// Both trimmed; joined := first, then ";" and second when second is not empty.
void CombineStr(std::string_view first, std::string_view second, std::string& joined);
