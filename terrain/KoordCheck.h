// The valid map area of a run (the extent of the terrain model) and the Swiss coordinate
// frames: inside tests with and without a safety margin, in absolute coordinates or relative
// to the south-west corner, reports of points outside, and the LV03/LV95 shift. Metres.
// Filled once while the inputs are read; read-only afterwards, so any thread may test.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/aku1.h"

// A point is in the LV95 frame when x > 2,000,000 and y > 1,000,000 (both strict);
// otherwise it counts as LV03. LV95 = LV03 + (2,000,000, 1,000,000).
bool IsLV95(double x, double y);

// Widens the rectangle to include the point; with `init` the rectangle becomes the point.
void UpdateRect(double& maxY, double& minY, double& maxX, double& minX, double x, double y,
                bool init);
void UpdateRect(double& maxY, double& minY, double& maxX, double& minX, const CV2& point,
                bool init);
// With `init` the rectangle first becomes the first point; then every point widens it.
// An empty array leaves the rectangle unchanged.
void UpdateRect(double& maxY, double& minY, double& maxX, double& minX, const AV5& points,
                bool init);

// The map area. A new checker has every field 0 until SetArea, so it takes every point
// but (0, 0) as outside. Limits are inclusive. Distances outside are reported in single
// precision, as the original computed them.
class CKoordCheck {
public:
    CKoordCheck() = default;
    virtual ~CKoordCheck() = default;

    // Stores the area: west and south limits, extent, frame and the margin (metres) of
    // the operations ending in _SA and _SR. Throws ERangeError when the extent in
    // centimetres does not fit 32 bits.
    virtual void SetArea(double width, double height, bool lv95, double west, double south,
                         int32_t margin);

    // Raise ERangeError with the message of the first side on which the point lies
    // outside (west, south, east, north); nothing when it is inside. _A: absolute
    // coordinates; _R: relative to the south-west corner; _SA, _SR: the same with the
    // area shrunk by the margin on every side.
    virtual void CrashOutOfMap_A(const std::string& name, float x, float y) const;
    // One warning line ("WARN: " and the message) per side on which the point lies
    // outside, each counted as a file warning; true when a line was written.
    virtual bool WarnOutOfMap_A(const std::string& name, float x, float y) const;
    virtual void CrashOutOfMap_R(const std::string& name, float x, float y) const;
    virtual void CrashOutOfMap_SA(const std::string& name, float x, float y) const;
    virtual void CrashOutOfMap_SR(const std::string& name, float x, float y) const;
    // One warning line (`prefix` and the message) per side on which the relative point
    // lies inside the margin band or outside, each counted as a file warning.
    virtual void WarnOutOfMap_SR(const std::string& prefix, const std::string& name, float x,
                                 float y) const;

    // The same reports naming the point by `written`, its x and y as the project writes them
    // (before AdaptToKoordSystem moved them into the map's frame and before they were made
    // relative to the map): the user finds the point by the numbers he wrote, not by numbers
    // the program made of them. x and y are those the test is made on, as above.
    void CrashOutOfMap_A(const std::string& name, float x, float y, const CV2& written) const;
    bool WarnOutOfMap_A(const std::string& name, float x, float y, const CV2& written) const;
    void CrashOutOfMap_SR(const std::string& name, float x, float y, const CV2& written) const;
    void WarnOutOfMap_SR(const std::string& prefix, const std::string& name, float x, float y,
                         const CV2& written) const;

    virtual bool IsInside_A(float x, float y) const;
    virtual bool IsInside_R(float x, float y) const;
    virtual bool IsInside_SA(float x, float y) const;
    virtual bool IsInside_SR(float x, float y) const;

    // Moves a point given in the other frame into the map's frame; true when it moved.
    bool AdaptToKoordSystem(double& x, double& y) const;

    // The area, read by the rasters and readers that use this checker.
    double W = 0;        // western limit (absolute x)
    double O = 0;        // eastern limit = W + Width
    double N = 0;        // northern limit = S + Height
    double S = 0;        // southern limit (absolute y)
    double Width = 0;    // extent in x
    double Height = 0;   // extent in y
    int32_t WidthCm = 0;  // Width in whole centimetres
    int32_t HeightCm = 0; // Height in whole centimetres
    int32_t Margin = 0;  // safety margin of the _SA and _SR operations
    bool LV95 = false;   // the map is in LV95 coordinates
};
