// Test support for the map tests: small palette GeoTIFF pictures written with libtiff and
// libgeotiff, one palette index per pixel, with or without georeference.
#pragma once

#include <gtest/gtest.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct SPalettePicture {
    uint32_t width = 400;
    uint32_t height = 300;
    // index per pixel, row by row from the top; empty: every pixel 0
    std::vector<uint8_t> pixels;
    // 0x00RRGGBB per index (at most 256)
    std::vector<uint32_t> colours = {0xF0F0F0, 0xFF0000};
    // Georeference: the upper-left corner and the metres per pixel; none when size <= 0.
    double tieX = 0, tieY = 0, pixelSize = 0;

    uint8_t& At(uint32_t x, uint32_t y)
    {
        if (pixels.empty())
            pixels = std::vector<uint8_t>(size_t(width) * height);
        return pixels[size_t(y) * width + x];
    }
};

inline void WritePaletteTiff(const std::string& file, SPalettePicture p)
{
    if (p.pixels.empty())
        p.pixels.assign(size_t(p.width) * p.height, 0);
    TIFF* t = XTIFFOpen(file.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, p.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, p.height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    std::vector<uint16_t> red(256, 0), green(256, 0), blue(256, 0);
    for (size_t i = 0; i < p.colours.size() && i < 256; ++i) {
        red[i] = static_cast<uint16_t>(((p.colours[i] >> 16) & 0xFF) * 257);
        green[i] = static_cast<uint16_t>(((p.colours[i] >> 8) & 0xFF) * 257);
        blue[i] = static_cast<uint16_t>((p.colours[i] & 0xFF) * 257);
    }
    TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    if (p.pixelSize > 0) {
        double scale[3] = {p.pixelSize, p.pixelSize, 0.0};
        double tie[6] = {0.0, 0.0, 0.0, p.tieX, p.tieY, 0.0};
        TIFFSetField(t, 33550, uint16_t(3), scale);
        TIFFSetField(t, 33922, uint16_t(6), tie);
    }
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16u);
    for (uint32_t y = 0; y < p.height; ++y)
        ASSERT_EQ(TIFFWriteScanline(t, &p.pixels[size_t(y) * p.width], y, 0), 1);
    XTIFFClose(t);
}

} // namespace test_support
