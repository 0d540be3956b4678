// Rules of the element browser's handlers that need no widget: whether a receiver's building
// reference names a building, the outline of a shooting house from its reference points, and
// the whole-metre raster spacing. The handlers of the browser form call them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/aku1.h"

// A receiver's building reference against a building's "Name". Both are trimmed and
// upper-cased (a to z); either empty gives false. Each is split at its first ";" into a first
// and a second part, both trimmed; without ";" both parts are the whole text. A text whose two
// parts are both empty gives false. True when the first parts are equal or the second parts
// are equal, an empty part never counting as equal: "B12;" must not match another building
// "C7;" just because neither has an address.
bool BuildingRefMatches(const std::string& reference, const std::string& name);

// The reference points of one shooting house, as its fields hold them.
struct CShootingHouseBase {
    CV3 left;            // "BaseL": front left corner, z the height above ground
    CV2 right;           // "BaseR": front right corner
    double depth = 0;    // "Tiefe"
    double leftX = 0;    // "BlendeLX": length of the left screen, forward
    double leftH = 0;    // "BlendeLH": its height
    double rightX = 0;   // "BlendeRX"
    double rightH = 0;   // "BlendeRH"
};

// The house's outline as its "KoorSch" polygon takes it: six vertices (x, y, height above
// ground, upper height 0) in this order: end of the right screen (height "BlendeRH"), back
// right corner, back left corner, end of the left screen (height "BlendeLH"), front left
// corner, front right corner; the corners have the height of "BaseL". Forward is the left
// side of the firing line walked from the left to the right corner (towards the screens).
// False, `outline` untouched, when the front corners coincide or their distance is not a
// finite number: there is no firing line, and the caller stops building outlines there.
bool ShootingHouseOutline(const CShootingHouseBase& house, AV4& outline);

// The text the raster-spacing control shows after the user leaves it: the text read by the
// project's one number rule (ReadProjectNumber, a decimal comma included), as the kernel reads
// the field, rounded to whole metres as floor(value + 0.5); an empty text (blanks and TABs
// only) shows 0. Throws EConvertError for a text the rule refuses, for "NaN" (any case: not
// given to the rule, and no spacing typed) and for values whose whole metres do not fit 32
// bits (the infinities included): none of them is a spacing.
std::string WholeMetreSpacing(const std::string& text);
