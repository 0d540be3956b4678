/*
 * Has xwd dump the screen into a file and decodes that file into 8-bit RGB pixels. TakeScreenshot
 * writes what XwdImage::Load reads, so it comes first. Load checks the header, the pixel format
 * and the sizes in that order before it decodes, and sets the width and height last, so after a
 * reported failure the image is empty and Pixel answers black everywhere.
 */
#include "gui/main/tests/support/XwdImage.h"

#include <array>
#include <bit>

#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

namespace {

// The fields of the file header, each a 32-bit number in the most significant byte first
// (xwd writes them so whatever the machine), in their order in the file.
enum EHeader {
    // The values are indexes into the header, so the order must stay as in the file. hCount comes
    // to 25, which makes the smallest header 100 bytes.
    hHeaderSize, hFileVersion, hPixmapFormat, hPixmapDepth, hPixmapWidth, hPixmapHeight, hXOffset, hByteOrder,
    hBitmapUnit, hBitmapBitOrder, hBitmapPad, hBitsPerPixel, hBytesPerLine, hVisualClass, hRedMask,
    hGreenMask, hBlueMask, hBitsPerRgb, hColormapEntries, hNColors, hWindowWidth, hWindowHeight, hWindowX,
    hWindowY, hWindowBorder, hCount
};
constexpr uint32_t cXwdVersion = 7;
constexpr uint32_t cZPixmap = 2;
constexpr uint32_t cTrueColor = 4;
constexpr uint32_t cDirectColor = 5;
constexpr uint32_t cMsbFirst = 1;
constexpr std::size_t cColorEntrySize = 12;

// The caller makes sure that four bytes exist at `at`. Without the cast to unsigned char a byte
// such as 0x80 could be sign-extended and overwrite the higher bytes.
uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// One channel scaled to 8 bits from its mask in the pixel value.
int Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 0;
    // Expects a mask of adjacent bits. For the mask 0x07E0 the shift is 5 and top is 63; a value
    // of 32 gives (32 * 255 + 31) / 63 = 130, and 63 gives the full 255. Adding top / 2 rounds to
    // the nearest value.
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t value = (pixel & mask) >> shift;
    const uint32_t top = (1u << bits) - 1;
    return static_cast<int>((value * 255 + top / 2) / top);
}

} // namespace

bool XwdImage::Load(const std::string& file, std::string& failure)
{
    mWidth = mHeight = 0;
    mPixels.clear();
    const std::string bytes = ReadBytes(file);
    if (bytes.size() < hCount * 4) {
        failure = file + ": no xwd header";
        return false;
    }
    std::array<uint32_t, hCount> h{};
    for (std::size_t i = 0; i < hCount; ++i)
        h[i] = BigEndian32(bytes, i * 4);
    const uint32_t bitsPerPixel = h[hBitsPerPixel];
    if (h[hFileVersion] != cXwdVersion || h[hPixmapFormat] != cZPixmap ||
        (h[hVisualClass] != cTrueColor && h[hVisualClass] != cDirectColor) ||
        (bitsPerPixel != 32 && bitsPerPixel != 24 && bitsPerPixel != 16)) {
        failure = file + ": an xwd dump this reader does not know (version " + std::to_string(h[hFileVersion]) +
                  ", format " + std::to_string(h[hPixmapFormat]) + ", visual " + std::to_string(h[hVisualClass]) +
                  ", " + std::to_string(bitsPerPixel) + " bits per pixel)";
        return false;
    }
    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    const std::size_t width = h[hPixmapWidth];
    const std::size_t height = h[hPixmapHeight];
    const std::size_t perLine = h[hBytesPerLine];
    // The header size in the file also covers the window name behind the fixed fields, and the
    // colour entries follow it. With 104 bytes and 256 colours the pixels begin at 104 + 3072 =
    // 3176.
    const std::size_t start = static_cast<std::size_t>(h[hHeaderSize]) + h[hNColors] * cColorEntrySize;
    // Lines may be padded beyond width * bytesPerPixel, so rows are stepped by perLine. The loops
    // below index without further checks and rely on this one.
    if (perLine < width * bytesPerPixel || bytes.size() < start + perLine * height) {
        failure = file + ": the pixels end before the image does";
        return false;
    }
    const bool msbFirst = h[hByteOrder] == cMsbFirst;
    mPixels.reserve(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t at = start + y * perLine + x * bytesPerPixel;
            uint32_t pixel = 0;
            for (std::size_t i = 0; i < bytesPerPixel; ++i) {
                const uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
                // For 16 bits, the bytes F8 00 with the most significant first and 00 F8 the other
                // way round both give 0xF800, so the masks apply to either order.
                pixel |= msbFirst ? byte << (8 * (bytesPerPixel - 1 - i)) : byte << (8 * i);
            }
            mPixels.push_back(
                RRgb{Channel(pixel, h[hRedMask]), Channel(pixel, h[hGreenMask]), Channel(pixel, h[hBlueMask])});
        }
    }
    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    return true;
}

RRgb XwdImage::Pixel(int x, int y) const
{
    // An image that is not loaded has width and height 0, so every position falls under this test.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return {};
    return mPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) + static_cast<std::size_t>(x)];
}

bool TakeScreenshot(const std::string& display, const std::string& file, std::string& failure)
{
    // The image goes to the file, which leaves only xwd's messages in run.output for the failure
    // text.
    const RToolRun run = RunOnDisplay(display, {"xwd", "-root", "-silent", "-out", file});
    if (run.exitCode != 0) {
        failure = "xwd failed (" + std::to_string(run.exitCode) + "): " + run.output;
        return false;
    }
    return true;
}

} // namespace test_support
