// The map area checks and the LV03/LV95 shift (see KoordCheck.h). Reports name the side
// on which a point lies outside and by how much, in the order west, south, east, north.
#include "terrain/KoordCheck.h"

#include <array>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "base/Numbers.h"

namespace {

constexpr double kLV95ShiftX = 2000000.0;
constexpr double kLV95ShiftY = 1000000.0;

// How far the point lies beyond each side (west, south, east, north); positive outside.
// Single precision, as the reports were computed.
using Distances = std::array<float, 4>;

Distances OutsideDistances(double west, double south, double east, double north, float x,
                           float y)
{
    return {static_cast<float>(west - x), static_cast<float>(south - y),
            static_cast<float>(x - east), static_cast<float>(y - north)};
}

const Alangu& SideMessage(std::size_t side)
{
    static const std::array<const Alangu*, 4> messages{&msg1168, &msg1169, &msg1170, &msg1171};
    return *messages[side];
}

// The report of one side, naming the point by `shown` (the coordinates the test was made on,
// or those the project writes).
std::string SideText(std::size_t side, const std::string& name, float distance, const CV2& shown)
{
    return Format(SideMessage(side), {name, distance, shown.x, shown.y});
}

// The coordinates a test was made on, as the report shows them (single precision).
CV2 Shown(float x, float y)
{
    return CV2{x, y};
}

// Raises the report of the first side with a positive distance.
void CrashOnFirstSide(const Distances& distances, const std::string& name, const CV2& shown)
{
    for (std::size_t side = 0; side < distances.size(); ++side) {
        if (distances[side] > 0) {
            throw ERangeError(SideText(side, name, distances[side], shown));
        }
    }
}

// One counted warning line per side with a positive distance; true when any was written.
bool WarnEverySide(const Distances& distances, const std::string& prefix,
                   const std::string& name, const CV2& shown)
{
    bool written = false;
    for (std::size_t side = 0; side < distances.size(); ++side) {
        if (distances[side] > 0) {
            LogWarning(gWarnCountFiles, prefix + SideText(side, name, distances[side], shown));
            written = true;
        }
    }
    return written;
}

} // namespace

bool IsLV95(double x, double y)
{
    return x > kLV95ShiftX && y > kLV95ShiftY;
}

void UpdateRect(double& maxY, double& minY, double& maxX, double& minX, double x, double y,
                bool init)
{
    if (init) {
        maxX = minX = x;
        maxY = minY = y;
        return;
    }
    if (x > maxX) maxX = x;
    if (x < minX) minX = x;
    if (y > maxY) maxY = y;
    if (y < minY) minY = y;
}

void UpdateRect(double& maxY, double& minY, double& maxX, double& minX, const CV2& point,
                bool init)
{
    UpdateRect(maxY, minY, maxX, minX, point.x, point.y, init);
}

void UpdateRect(double& maxY, double& minY, double& maxX, double& minX, const AV5& points,
                bool init)
{
    if (points.empty()) {
        return;
    }
    if (init) {
        UpdateRect(maxY, minY, maxX, minX, points[0].x, points[0].y, true);
    }
    for (const CV5& point : points) {
        UpdateRect(maxY, minY, maxX, minX, point.x, point.y, false);
    }
}

void CKoordCheck::SetArea(double width, double height, bool lv95, double west, double south,
                          int32_t margin)
{
    // Checked before anything is stored, so a refused area leaves the checker unchanged.
    const int32_t widthCm = RoundToInt32(width * 100.0);
    const int32_t heightCm = RoundToInt32(height * 100.0);
    W = west;
    S = south;
    Width = width;
    Height = height;
    O = west + width;
    N = south + height;
    WidthCm = widthCm;
    HeightCm = heightCm;
    Margin = margin;
    LV95 = lv95;
}

void CKoordCheck::CrashOutOfMap_A(const std::string& name, float x, float y) const
{
    CrashOutOfMap_A(name, x, y, Shown(x, y));
}

bool CKoordCheck::WarnOutOfMap_A(const std::string& name, float x, float y) const
{
    return WarnEverySide(OutsideDistances(W, S, O, N, x, y), msgWARN, name, Shown(x, y));
}

void CKoordCheck::CrashOutOfMap_R(const std::string& name, float x, float y) const
{
    CrashOnFirstSide(OutsideDistances(0.0, 0.0, Width, Height, x, y), name, Shown(x, y));
}

void CKoordCheck::CrashOutOfMap_SA(const std::string& name, float x, float y) const
{
    CrashOnFirstSide(OutsideDistances(W + Margin, S + Margin, O - Margin, N - Margin, x, y),
                     name, Shown(x, y));
}

void CKoordCheck::CrashOutOfMap_SR(const std::string& name, float x, float y) const
{
    CrashOutOfMap_SR(name, x, y, Shown(x, y));
}

void CKoordCheck::WarnOutOfMap_SR(const std::string& prefix, const std::string& name, float x,
                                  float y) const
{
    WarnOutOfMap_SR(prefix, name, x, y, Shown(x, y));
}

void CKoordCheck::CrashOutOfMap_A(const std::string& name, float x, float y, const CV2& written) const
{
    CrashOnFirstSide(OutsideDistances(W, S, O, N, x, y), name, written);
}

bool CKoordCheck::WarnOutOfMap_A(const std::string& name, float x, float y, const CV2& written) const
{
    return WarnEverySide(OutsideDistances(W, S, O, N, x, y), msgWARN, name, written);
}

void CKoordCheck::CrashOutOfMap_SR(const std::string& name, float x, float y,
                                   const CV2& written) const
{
    CrashOnFirstSide(OutsideDistances(Margin, Margin, Width - Margin, Height - Margin, x, y),
                     name, written);
}

void CKoordCheck::WarnOutOfMap_SR(const std::string& prefix, const std::string& name, float x,
                                  float y, const CV2& written) const
{
    WarnEverySide(OutsideDistances(Margin, Margin, Width - Margin, Height - Margin, x, y),
                  prefix, name, written);
}

bool CKoordCheck::IsInside_A(float x, float y) const
{
    return W <= x && x <= O && S <= y && y <= N;
}

bool CKoordCheck::IsInside_R(float x, float y) const
{
    return 0.0 <= x && x <= Width && 0.0 <= y && y <= Height;
}

bool CKoordCheck::IsInside_SA(float x, float y) const
{
    return W + Margin <= x && x <= O - Margin && S + Margin <= y && y <= N - Margin;
}

bool CKoordCheck::IsInside_SR(float x, float y) const
{
    return Margin <= x && x <= Width - Margin && Margin <= y && y <= Height - Margin;
}

bool CKoordCheck::AdaptToKoordSystem(double& x, double& y) const
{
    const bool pointLV95 = IsLV95(x, y);
    if (pointLV95 && !LV95) {
        x -= kLV95ShiftX;
        y -= kLV95ShiftY;
        return true;
    }
    if (!pointLV95 && LV95) {
        x += kLV95ShiftX;
        y += kLV95ShiftY;
        return true;
    }
    return false;
}
