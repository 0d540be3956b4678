// Bringing a project's coordinates into the frame of its terrain model after a load. Swiss
// coordinates exist in two frames, LV03 and LV95 (LV03 plus 2 000 000 east and 1 000 000
// north), and a project may have been entered in the other frame than its terrain model.
// The browser's groups are handed in as plain records; converted values are marked so that
// the caller writes exactly those back into its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/aku1.h"

class Alangu;
class CDhmNewMap;

// One coordinate field: x, y and whether the field holds a value at all.
struct RFramePoint {
    double x = 0;
    double y = 0;
    bool valid = false;
    bool converted = false; // out: moved into the model's frame
};

// One element: its "Name", its coordinate fields in the order of the group's rule, and the
// vertices of its polygon field (x, y, height, upper height).
struct RFrameElement {
    std::string name;
    std::vector<RFramePoint> points;
    AV4 polygon;
    bool polygonConverted = false; // out: at least one vertex moved
};

struct RFrameGroup {
    std::string key; // the group key of the project file
    std::vector<RFrameElement> elements;
};

// What is converted in one group.
struct RFrameGroupRule {
    std::string_view key;
    std::vector<std::string_view> pointKeys; // coordinate fields, in element order
    std::string_view polygonKey;             // the polygon field, empty for none
    bool namedOnly;                          // elements with an empty "Name" are skipped
    bool nonZeroOnly;                        // a point with x or y equal to 0 is kept
    const Alangu* label;                     // the group's name in the changed-group list
};

// The converted groups in the order of the browser's pages: receivers ("Koor"), sources
// ("Koor", "Ziel", only where x and y are not 0), shooting houses ("BaseL", "BaseR"), each
// only for named elements; screens, obstacles and the noise map (every vertex of "Koor").
// Buildings, ground-cover areas, weather areas and roads stay as the GIS data gave them.
const std::vector<RFrameGroupRule>& FrameGroupRules();

// Moves one point into the model's frame (the model's own conversion). A point that is not
// finite is left alone: false.
bool ConvertFramePoint(const CDhmNewMap& model, double& x, double& y);

// Converts the points the rule names in every element of the group; true when any moved.
// Unset fields (valid false) and points that are not finite are skipped: an empty field
// must not become a position.
bool AlignFrameGroup(const CDhmNewMap& model, const RFrameGroupRule& rule, RFrameGroup& group);

// The list is emptied; without a model (none loaded) nothing else happens and the answer is
// false. Otherwise each group of FrameGroupRules found in `groups` (by key) is converted and,
// when any of its points moved, its label in the user's language is appended to the list
// ("; " between two). True when any point moved.
bool AlignCoordinateFrames(const CDhmNewMap* model, std::vector<RFrameGroup>& groups,
                           std::string& list);
