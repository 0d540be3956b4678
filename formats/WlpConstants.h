// Fixed texts of the tagged project layout and the project's group keys. Every character
// outside ASCII is written as its Windows-1252 byte ("\xA8" is the marker, "\xE4" is a
// small a with diaeresis), so the constants are the bytes the files hold.
#pragma once

#include <string_view>

// The marker character of the tagged layout (diaeresis, byte 168).
inline constexpr char cWlpMarker = '\xA8';
inline constexpr std::string_view cWlpMarkerText = "\xA8";

// The first word of the line after which the body of a tagged file begins.
inline constexpr std::string_view cWlpStart = "\xA8" "Start" "\xA8";
// The start of a group line and of an element start line.
inline constexpr std::string_view cWlpGroupPrefix = "\xA8\xA8\xA8";
inline constexpr std::string_view cWlpElementPrefix = "\xA8\xA8";
// The first field of the count line that follows every group line.
inline constexpr std::string_view cWlpCountField = "\xA8" "N" "\xA8";

// What the generic writer puts in place of every value of an unset coordinate list.
inline constexpr std::string_view cWlpNaN = "NaN";

// The attribute-table layout: the end of a record or of the table, and the separator
// between two parts of one polyline.
inline constexpr std::string_view cTableEnd = "END";
inline constexpr std::string_view cTableNext = "NEXT";

// Group keys of the project file.
inline constexpr std::string_view cGroupGlobaleDaten = "Globale_Daten";
inline constexpr std::string_view cGroupQuelle = "Quelle";
inline constexpr std::string_view cGroupEmpfangspunkt = "Empfangspunkt";
inline constexpr std::string_view cGroupLaermkarte = "L" "\xE4" "rmkarte";
inline constexpr std::string_view cGroupLaermkarten = "L" "\xE4" "rmkarten";
inline constexpr std::string_view cGroupHindernis = "Hindernis";
inline constexpr std::string_view cGroupHochblende = "Hochblende";
inline constexpr std::string_view cGroupSchuetzenhaus = "Sch" "\xFC" "tzenhaus";
inline constexpr std::string_view cGroupMeteosituation = "Meteosituation";

// Field keys with a letter outside a to z, as the definition texts of the readers write them
// (only a to z are folded, so the umlaut stays small).
inline constexpr std::string_view cFieldEmpfaenger = "EMPF" "\xE4" "NGER";
inline constexpr std::string_view cFieldGebaeude = "GEB" "\xE4" "UDE";
inline constexpr std::string_view cFieldHuB = "H" "\xFC" "B";
// The key of a place: three values, or in a polyline element the number of its point lines.
inline constexpr std::string_view cFieldKoor = "KOOR";
