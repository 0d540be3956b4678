/*
 * Brings loaded project coordinates into the terrain model's frame, driven by the rule table of
 * FrameGroupRules. AlignCoordinateFrames takes the rules in turn, finds the group with that key
 * and passes it to AlignFrameGroup, which hands points and polygon vertices down to
 * ConvertFramePoint. The "moved" answers travel back up the same way and decide which group labels
 * enter the list.
 */
#include "gui/core/AlignCoordinateFrames.h"

#include <cmath>

#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "gui/core/dhm_new_map_b.h"

namespace {

bool AlignPoint(const CDhmNewMap& model, bool nonZeroOnly, RFramePoint& point)
{
    if (!point.valid)
        return false;
    // A target never placed stays at 0, 0, where the kernel knows to ignore it.
    if (nonZeroOnly && (point.x == 0 || point.y == 0))
        return false;
    // A point skipped above returns before this line, so its flag keeps the value it came with.
    point.converted = ConvertFramePoint(model, point.x, point.y);
    return point.converted;
}

bool AlignPolygon(const CDhmNewMap& model, AV4& polygon)
{
    // The conversion stands left of || below; the other way round, the first moved vertex would
    // keep the later ones from being converted.
    bool moved = false;
    for (CV4& vertex : polygon)
        moved = ConvertFramePoint(model, vertex.x, vertex.y) || moved;
    return moved;
}

RFrameGroup* FindGroup(std::vector<RFrameGroup>& groups, std::string_view key)
{
    for (RFrameGroup& group : groups)
        if (group.key == key)
            return &group;
    return nullptr;
}

} // namespace

const std::vector<RFrameGroupRule>& FrameGroupRules()
{
    static const std::vector<RFrameGroupRule> rules{
        {cGroupEmpfangspunkt, {"Koor"}, "", true, false, &msg8011},
        {cGroupQuelle, {"Koor", "Ziel"}, "", true, true, &msg8012},
        {cGroupSchuetzenhaus, {"BaseL", "BaseR"}, "", true, false, &msg8013},
        {cGroupHochblende, {}, "Koor", false, false, &msg8014},
        {cGroupHindernis, {}, "Koor", false, false, &msg8015},
        {cGroupLaermkarte, {}, "Koor", false, false, &msg8022},
    };
    return rules;
}

bool ConvertFramePoint(const CDhmNewMap& model, double& x, double& y)
{
    // One bad coordinate holds back both, so the model gets a whole point or none.
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    return model.ConvertFrame(x, y);
}

bool AlignFrameGroup(const CDhmNewMap& model, const RFrameGroupRule& rule, RFrameGroup& group)
{
    bool moved = false;
    for (RFrameElement& element : group.elements) {
        if (rule.namedOnly && element.name.empty())
            continue;
        for (RFramePoint& point : element.points)
            moved = AlignPoint(model, rule.nonZeroOnly, point) || moved;
        // nonZeroOnly does not reach polygons: a vertex at 0 is converted. An empty polygon gives
        // false.
        element.polygonConverted = AlignPolygon(model, element.polygon);
        moved = moved || element.polygonConverted;
    }
    return moved;
}

bool AlignCoordinateFrames(const CDhmNewMap* model, std::vector<RFrameGroup>& groups,
                           std::string& list)
{
    list.clear();
    if (!model)
        return false;
    bool any = false;
    for (const RFrameGroupRule& rule : FrameGroupRules()) {
        // The first group with the key is taken; a second one with the same key stays as it is.
        RFrameGroup* group = FindGroup(groups, rule.key);
        if (!group || !AlignFrameGroup(*model, rule, *group))
            continue;
        if (!list.empty())
            list += "; ";
        list += rule.label->Text();
        any = true;
    }
    return any;
}
