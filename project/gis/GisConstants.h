// Keys of the GIS exchange that hold characters outside ASCII, as Windows-1252 byte escapes
// (the group keys of the project file are in formats/WlpConstants.h).
#pragma once

#include <string_view>

inline constexpr std::string_view cFieldPrimaerflaechen = "Prim" "\xE4" "rfl" "\xE4" "chen";
inline constexpr std::string_view cFieldGebaeudeUmlaut = "Geb" "\xE4" "ude";
inline constexpr std::string_view cFieldHueBoden = "H" "\xFC" "Boden";
inline constexpr std::string_view cFieldHoehe = "H" "\xF6" "he";
