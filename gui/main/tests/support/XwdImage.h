// Test support for front-end process tests on a real X display: a screenshot of the whole
// screen taken with xwd and read here, so that a test sees the pixels the user would see.
// Reads the X window dump format of true-colour and direct-colour screens (the frame buffer
// of an Xvfb of depth 24 or 16); pixel colours are 8 bits per channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct RRgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const RRgb&) const = default;
};

class XwdImage {
public:
    // Reads an xwd file; false with `failure` set when it is no dump of a true-colour or
    // direct-colour screen this reader knows (then the image is empty).
    bool Load(const std::string& file, std::string& failure);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // The colour at (x, y); black outside the image.
    RRgb Pixel(int x, int y) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<RRgb> mPixels; // row by row from the top
};

// Dumps the root window of the display into `file` (xwd -root); false with `failure` set
// when xwd fails.
bool TakeScreenshot(const std::string& display, const std::string& file, std::string& failure);

} // namespace test_support
