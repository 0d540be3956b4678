#include "gui/core/BrowserRules.h"

#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "formats/ProjectText.h"
#include "gui/core/CheckedMath.h"

namespace {

struct RefParts {
    std::string first;
    std::string second;
};

RefParts SplitRef(const std::string& upperTrimmed)
{
    const std::size_t semicolon = upperTrimmed.find(';');
    if (semicolon == std::string::npos)
        return {upperTrimmed, upperTrimmed};
    return {Trim(std::string_view(upperTrimmed).substr(0, semicolon)),
            Trim(std::string_view(upperTrimmed).substr(semicolon + 1))};
}

bool SamePart(const std::string& a, const std::string& b)
{
    return !a.empty() && a == b;
}

} // namespace

bool BuildingRefMatches(const std::string& reference, const std::string& name)
{
    const std::string ref = UpperCase(Trim(reference));
    const std::string bld = UpperCase(Trim(name));
    if (ref.empty() || bld.empty())
        return false;
    const RefParts r = SplitRef(ref);
    const RefParts b = SplitRef(bld);
    if ((r.first.empty() && r.second.empty()) || (b.first.empty() && b.second.empty()))
        return false;
    return SamePart(r.first, b.first) || SamePart(r.second, b.second);
}

bool ShootingHouseOutline(const CShootingHouseBase& house, AV4& outline)
{
    const double dx = house.left.x - house.right.x;
    const double dy = house.left.y - house.right.y;
    // A corner without value (NaN, the missing value) has no firing line: no error.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    const double length = checked::Hypot(dx, dy);
    if (!(length > 0))
        return false;
    // Left of the walk from the left to the right corner: forward, to the screens.
    const double nx = dy / length;
    const double ny = -dx / length;
    const CV3& L = house.left;
    const CV2& R = house.right;
    const double h = L.z;
    outline = {
        {R.x + house.rightX * nx, R.y + house.rightX * ny, house.rightH, 0},
        {R.x - house.depth * nx, R.y - house.depth * ny, h, 0},
        {L.x - house.depth * nx, L.y - house.depth * ny, h, 0},
        {L.x + house.leftX * nx, L.y + house.leftX * ny, house.leftH, 0},
        {L.x, L.y, h, 0},
        {R.x, R.y, h, 0},
    };
    return true;
}

std::string WholeMetreSpacing(const std::string& text)
{
    const std::string trimmed = Trim(text);
    // The field shows what the kernel will read from it: the project's one number rule. An
    // empty field is the spacing 0, which the caller refuses unless the field was left empty,
    // as the kernel refuses a missing spacing. "NaN", which the rule takes as not given too,
    // is no spacing typed: refused as no number, as every number field refuses it; so is a
    // text the rule refuses ("." or "20 000" included).
    double value = 0;
    const EProjectNumber read = ReadProjectNumber(trimmed, value);
    if (read == EProjectNumber::NotANumber || (read == EProjectNumber::NotGiven && !ProjectValueText(trimmed).empty()))
        throw EConvertError("'" + trimmed + "' is not a valid floating point value");
    const double metres = std::floor(value + 0.5);
    // The infinities fail the comparisons; the bounds are exact doubles.
    if (!(metres >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          metres <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        throw EConvertError("'" + trimmed + "' is not a valid integer value");
    return std::to_string(static_cast<int32_t>(metres));
}
