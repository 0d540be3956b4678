// Test support for the plot and map pictures: where something is painted.
#pragma once

#include <QImage>

#include <algorithm>

namespace test_support {

// Dark pixels (text or lines) in the picture's columns [left, right) and rows [top, bottom).
inline int DarkPixels(const QImage& picture, int left, int right, int top, int bottom)
{
    int dark = 0;
    for (int y = std::max(0, top); y < std::min(picture.height(), bottom); ++y)
        for (int x = std::max(0, left); x < std::min(picture.width(), right); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    return dark;
}

} // namespace test_support
