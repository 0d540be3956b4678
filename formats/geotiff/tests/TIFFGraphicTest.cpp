// Tests of GeoTIFF map pictures. The pictures are written here with libtiff and libgeotiff:
// palette pictures in strips and tiles and in both byte orders, grey, bilevel and RGB
// pictures, with and without georeference. Greyed pixels are checked against a mask built
// here from the limits in pixels.
#include "formats/geotiff/TIFFGraphic.h"

#include <gtest/gtest.h>
#include <xtiffio.h>
#include <tiffio.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::TempFolder;

// A picture to write.
struct SPicture {
    uint32_t Width = 200;
    uint32_t Height = 120;
    uint16_t Bits = 8;
    uint16_t Samples = 1;
    uint16_t Photometric = PHOTOMETRIC_PALETTE;
    bool Tiled = false;
    bool BigEndian = false;
    std::vector<double> Scale; // tag 33550, absent when empty
    std::vector<double> Tie;   // tag 33922, absent when empty
};

// The sample value of a pixel (each sample of an RGB pixel differs).
uint8_t SampleAt(uint32_t x, uint32_t y, uint32_t sample, uint16_t bits)
{
    // For 8 bits the value runs through 0 to 255, so pixel (10, 2) holds 70 + 26 = 96. With fewer
    // bits it wraps earlier: the same pixel holds 96 % 16 = 0 in a 4-bit picture. CountGreyed
    // calls this again to know what was written, so both sides must use the same formula.
    return static_cast<uint8_t>((x * 7 + y * 13 + sample * 50) % (1u << bits));
}

// One row packed as the file holds it (several pixels per byte below 8 bits, first pixel
// in the high bits).
std::vector<uint8_t> PackedRow(const SPicture& p, uint32_t y, uint32_t x0, uint32_t count)
{
    // The length is rounded up to whole bytes: 200 bilevel pixels take 25 bytes, 200 RGB pixels
    // take 600.
    const size_t bitsPerPixel = size_t(p.Bits) * p.Samples;
    std::vector<uint8_t> row((count * bitsPerPixel + 7) / 8, 0);
    for (uint32_t i = 0; i < count; ++i) {
        for (uint32_t s = 0; s < p.Samples; ++s) {
            const uint32_t x = x0 + i;
            // A tile may reach past the right or lower edge of the picture. With 200 columns the
            // last tile starts at 192, and its columns 200 to 207 are filled with 0.
            const uint8_t v = x < p.Width && y < p.Height ? SampleAt(x, y, s, p.Bits) : 0;
            const size_t bit = (size_t(i) * p.Samples + s) * p.Bits;
            // The shift puts the first pixel in the high bits. At 4 bits, pixel 0 is shifted by 4
            // and pixel 1 by 0, so both share byte 0. This holds only for depths that divide 8,
            // since a sample is never split over two bytes.
            row[bit / 8] |= static_cast<uint8_t>(v << (8 - p.Bits - bit % 8));
        }
    }
    return row;
}

// Fields are set before any pixel data, because libtiff fixes the layout with the first write. The
// ASSERT macros leave only this function when they fail; the calling test goes on and then tries
// to load whatever file there is.
void WriteTiff(const std::string& file, const SPicture& p)
{
    // XTIFFOpen makes the GeoTIFF tags known to libtiff. With plain TIFFOpen the calls that set
    // 33550 and 33922 below would be rejected as unknown tags. The second letter of the mode
    // forces the byte order of the file, whatever the machine's own order is.
    TIFF* t = XTIFFOpen(file.c_str(), p.BigEndian ? "wb" : "wl");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, p.Width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, p.Height);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, p.Bits);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, p.Samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, p.Photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    std::vector<uint16_t> red, green, blue;
    if (p.Photometric == PHOTOMETRIC_PALETTE) {
        // A colour map has one entry per possible sample value, so 256 at 8 bits and 16 at 4 bits.
        // Its entries are 16 bits wide, and the factor 257 repeats the byte in both halves: 10
        // becomes 0x0A0A. Entry 10 is therefore red 10, green 245, blue 30, which the palette
        // check in the first test relies on.
        for (uint32_t i = 0; i < (1u << p.Bits); ++i) {
            red.push_back(static_cast<uint16_t>(i * 257));
            green.push_back(static_cast<uint16_t>((255 - i) * 257));
            blue.push_back(static_cast<uint16_t>(i * 3 % 256 * 257));
        }
        TIFFSetField(t, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    // These tags take a count and a pointer. An empty vector leaves the tag out altogether instead
    // of writing it with no values.
    if (!p.Scale.empty())
        TIFFSetField(t, 33550, static_cast<uint16_t>(p.Scale.size()), p.Scale.data());
    if (!p.Tie.empty())
        TIFFSetField(t, 33922, static_cast<uint16_t>(p.Tie.size()), p.Tie.data());
    if (p.Tiled) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(t, TIFFTAG_TILELENGTH, 16u);
        // TIFF tiles have sides in multiples of 16 and are written whole. The 120 rows need eight
        // rows of tiles, the last one starting at row 112 and padded from row 120 on.
        for (uint32_t y0 = 0; y0 < p.Height; y0 += 16) {
            for (uint32_t x0 = 0; x0 < p.Width; x0 += 16) {
                std::vector<uint8_t> tile;
                for (uint32_t ty = 0; ty < 16; ++ty) {
                    const std::vector<uint8_t> row = PackedRow(p, y0 + ty, x0, 16);
                    tile.insert(tile.end(), row.begin(), row.end());
                }
                ASSERT_GE(TIFFWriteTile(t, tile.data(), x0, y0, 0, 0), 0);
            }
        }
    } else {
        // 120 rows do not divide by 7, so the last of the 18 strips holds a single row and a
        // reader must cope with a short strip. Rows go out in ascending order, as compressed
        // scanlines require.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 7u);
        for (uint32_t y = 0; y < p.Height; ++y) {
            std::vector<uint8_t> row = PackedRow(p, y, 0, p.Width);
            ASSERT_EQ(TIFFWriteScanline(t, row.data(), y, 0), 1);
        }
    }
    XTIFFClose(t);
}

// A georeferenced picture of 1 m pixels whose south-western corner lies at (x0, y0).
SPicture GeoPicture(double x0, double y0)
{
    SPicture p;
    p.Scale = {1.0, 1.0, 0.0};
    // The tie point binds raster position (0, 0), the upper left corner, to map coordinates. The
    // northing is thus the southern edge plus the height, here in metres because a pixel is 1 m:
    // y0 = 200000 gives 200120.
    p.Tie = {0, 0, 0, x0, y0 + p.Height, 0};
    return p;
}

// How many pixels of the loaded picture differ from the picture written, and whether each
// of them lies where `greyed` says and differs as greying makes it differ.
int CountGreyed(const TTIFFGraphic& g, const SPicture& p,
                const std::function<bool(int32_t, int32_t)>& greyed)
{
    // The sum is cast back to a byte, so a written 254 is expected as 1 after greying. Adding 3
    // never gives the same byte again, so every greyed pixel is counted as changed. A pixel counts
    // once however many of its channels differ.
    int count = 0;
    for (int32_t y = 0; y < g.Height(); ++y) {
        const uint8_t* row = g.Row(y);
        for (int32_t x = 0; x < g.Width(); ++x) {
            const bool rgba = g.Format() == TPixelFormat::Rgba32;
            const int channels = rgba ? 3 : 1;
            bool changed = false;
            for (int c = 0; c < channels; ++c) {
                const uint8_t written = SampleAt(x, y, c, p.Bits);
                const uint8_t read = row[x * (rgba ? 4 : 1) + c];
                const uint8_t expected = greyed(x, y) ? static_cast<uint8_t>(written + 3) : written;
                EXPECT_EQ(read, expected) << "x " << x << " y " << y << " channel " << c;
                changed = changed || read != written;
            }
            if (rgba) {
                EXPECT_EQ(row[x * 4 + 3], 255) << "alpha untouched";
            }
            if (changed)
                ++count;
        }
    }
    return count;
}

class TIFFGraphicTest : public ::testing::Test {
protected:
    // The limits are set through a free function and outlast a single picture, so each test starts
    // from default ones. Otherwise the limits of an earlier test could grey pixels here. A test
    // that wants greying must set its limits before it loads.
    void SetUp() override { SetMapLimitsGrayed(TMapLimits{}); }

    // Writes the picture and loads it.
    void Load(const SPicture& p, TTIFFGraphic& g, const std::string& name = "map.tif")
    {
        WriteTiff(mTemp.File(name), p);
        g.LoadFromFile(mTemp.File(name));
    }

    TempFolder mTemp{"geotiff"};
};

TEST_F(TIFFGraphicTest, PictureWithoutTagsIsNoGeoTiff)
{
    TTIFFGraphic g;
    Load(SPicture{}, g);
    EXPECT_EQ(g.Width(), 200);
    EXPECT_EQ(g.Height(), 120);
    EXPECT_EQ(g.Format(), TPixelFormat::Indexed8);
    EXPECT_FALSE(IsGeoTiff(&g));
    EXPECT_FALSE(IsGeoTiff(nullptr));
    TGeoTiffInfo info;
    // A value is put in first, so the -1 below shows that the refused query overwrites the
    // structure and doesn't merely leave it alone. The picture itself is 200 pixels wide, yet its
    // width is not reported here.
    info.Width = 5;
    EXPECT_FALSE(GetGeoTiffInfo(&g, info));
    EXPECT_EQ(info.OriginX, -1.0);
    EXPECT_EQ(info.PixelSizeY, -1.0);
    EXPECT_EQ(info.Width, -1);
    EXPECT_EQ(info.Height, -1);
    // Nothing is greyed, and the palette is the file's, padded to 256 entries.
    EXPECT_EQ(CountGreyed(g, SPicture{}, [](int32_t, int32_t) { return false; }), 0);
    ASSERT_EQ(g.Palette().size(), 256u);
    EXPECT_EQ(g.Palette()[10], 0xFF000000u | (10u << 16) | (245u << 8) | 30u);
}

TEST_F(TIFFGraphicTest, TiePointIsTheUpperLeftCorner)
{
    // A tie point 500 m north of Y0 with 1.25 m pixels and 400 rows.
    const double y0 = 210000.0;
    SPicture p;
    p.Width = 10;
    p.Height = 400;
    // Two scale values are enough; the third is not needed. The two differ so that a mix-up of the
    // axes would show. The southern edge comes out as 210500 - 400 * 1.25 = 210000, exact in a
    // double, which allows comparison with EXPECT_EQ.
    p.Scale = {2.0, 1.25};
    p.Tie = {0, 0, 0, 612000.0, y0 + 500.0, 0};
    TTIFFGraphic g;
    Load(p, g);
    TGeoTiffInfo info;
    ASSERT_TRUE(GetGeoTiffInfo(&g, info));
    EXPECT_EQ(info.OriginX, 612000.0);
    EXPECT_EQ(info.OriginY, y0);
    EXPECT_EQ(info.PixelSizeX, 2.0);
    EXPECT_EQ(info.PixelSizeY, 1.25);
    EXPECT_EQ(info.Width, 10);
    EXPECT_EQ(info.Height, 400);
    EXPECT_FALSE(GeoTiffHasBeenLV95Adapted());
}

TEST_F(TIFFGraphicTest, PictureIsMovedIntoTheFrameOfTheTerrain)
{
    // The limits are given as west, north, east, south and whether the terrain uses LV95. The
    // picture lies in LV03 and is shifted by 2000000 east and 1000000 north: 600000 / 200000
    // becomes 2600000 / 1200000.
    SetMapLimitsGrayed({2600000, 1300000, 2700000, 1200000, true});
    EXPECT_FALSE(GeoTiffHasBeenLV95Adapted());
    TTIFFGraphic g;
    Load(GeoPicture(600000, 200000), g);
    EXPECT_EQ(g.OriginX(), 2600000.0);
    EXPECT_EQ(g.OriginY(), 1200000.0);
    EXPECT_TRUE(GeoTiffHasBeenLV95Adapted());
    // Already in the frame: the next load clears the flag.
    Load(GeoPicture(2600000, 1200000), g, "lv95.tif");
    EXPECT_EQ(g.OriginX(), 2600000.0);
    EXPECT_FALSE(GeoTiffHasBeenLV95Adapted());

    // An LV95 picture for an LV03 terrain.
    SetMapLimitsGrayed({600000, 300000, 700000, 200000, false});
    // The shift works in the other direction too, 2610000 - 2000000 = 610000, and the flag reports
    // it just the same.
    Load(GeoPicture(2610000, 1210000), g, "back.tif");
    EXPECT_EQ(g.OriginX(), 610000.0);
    EXPECT_EQ(g.OriginY(), 210000.0);
    EXPECT_TRUE(GeoTiffHasBeenLV95Adapted());
}

TEST_F(TIFFGraphicTest, UnusablePixelScaleLeavesThePictureUnreferenced)
{
    struct Row {
        const char* name;
        std::vector<double> scale;
        std::vector<double> tie;
    } rows[] = {
        {"no scale", {}, {0, 0, 0, 600000, 200000, 0}},
        {"one value", {1.0}, {0, 0, 0, 600000, 200000, 0}},
        {"zero", {1.0, 0.0}, {0, 0, 0, 600000, 200000, 0}},
        {"negative", {-1.0, 1.0}, {0, 0, 0, 600000, 200000, 0}},
        {"not finite", {NAN, 1.0}, {0, 0, 0, 600000, 200000, 0}},
        {"short tie point", {1.0, 1.0}, {0, 0, 0, 600000}},
    };
    // The window is only 10 m wide, while the picture would cover 200 m at 1 m per pixel. If one
    // of these references were accepted, pixels would be greyed and the count of 0 would fail.
    SetMapLimitsGrayed({600050, 200050, 600060, 200040, false});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SPicture p;
        p.Scale = row.scale;
        p.Tie = row.tie;
        TTIFFGraphic g;
        Load(p, g);
        EXPECT_FALSE(IsGeoTiff(&g));
        EXPECT_EQ(CountGreyed(g, p, [](int32_t, int32_t) { return false; }), 0);
    }
}

TEST_F(TIFFGraphicTest, PixelsOutsideTheMapAreGreyedInStripsAndTilesAlike)
{
    // 200 x 120 pixels of 1 m from (600000, 200000): west column 100, east column 150,
    // northern row 120 - 100 = 20, southern row 120 - 10 = 110.
    SetMapLimitsGrayed({600100, 200100, 600150, 200010, false});
    // The borders are not treated alike: columns 100 and 150 are greyed themselves, while rows 20
    // and 110 stay as they are. Columns 101 to 149 and rows 20 to 110 remain untouched.
    const auto greyed = [](int32_t x, int32_t y) {
        return y < 20 || y > 110 || x <= 100 || x >= 150;
    };
    // Rows 0 to 19 and 111 to 119 are greyed in full. The 91 rows between have 101 greyed columns
    // on the left and 50 on the right, which gives 4000 + 1800 + 13741 = 19541 of 24000 pixels.
    const int expected = 20 * 200 + 9 * 200 + 91 * (101 + 50);
    struct Row {
        const char* name;
        bool tiled;
        bool bigEndian;
    } rows[] = {{"strips, little-endian", false, false},
                {"strips, big-endian", false, true},
                {"tiles, little-endian", true, false},
                {"tiles, big-endian", true, true}};
    // Each entry collects all rows of one loaded picture, 24000 bytes, so the layouts can be
    // compared with the first one byte by byte.
    std::vector<std::vector<uint8_t>> firstRows;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SPicture p = GeoPicture(600000, 200000);
        p.Tiled = row.tiled;
        p.BigEndian = row.bigEndian;
        TTIFFGraphic g;
        Load(p, g, std::string(row.name) + ".tif");
        EXPECT_EQ(g.Tiled(), row.tiled);
        EXPECT_EQ(g.BigEndian(), row.bigEndian);
        EXPECT_EQ(CountGreyed(g, p, greyed), expected);
        std::vector<uint8_t> all;
        for (int32_t y = 0; y < g.Height(); ++y)
            all.insert(all.end(), g.Row(y), g.Row(y) + g.BytesPerRow());
        firstRows.push_back(all);
    }
    for (size_t i = 1; i < firstRows.size(); ++i)
        EXPECT_EQ(firstRows[i], firstRows[0]) << rows[i].name;
}

TEST_F(TIFFGraphicTest, PictureInsideTheMapIsNotGreyed)
{
    // The picture covers 600000 to 600200 and 200000 to 200120, so every limit lies at least 800 m
    // away from it.
    SetMapLimitsGrayed({599000, 201000, 601000, 199000, false});
    const SPicture p = GeoPicture(600000, 200000);
    TTIFFGraphic g;
    Load(p, g);
    EXPECT_EQ(CountGreyed(g, p, [](int32_t, int32_t) { return false; }), 0);
}

TEST_F(TIFFGraphicTest, EveryPixelFormatGreysExactlyItsPixels)
{
    SetMapLimitsGrayed({600100, 200100, 600150, 200010, false});
    const auto greyed = [](int32_t x, int32_t y) {
        return y < 20 || y > 110 || x <= 100 || x >= 150;
    };
    struct Row {
        const char* name;
        uint16_t bits;
        uint16_t samples;
        uint16_t photometric;
        bool tiled;
        TPixelFormat format;
        bool greys;
    } rows[] = {
        {"RGB", 8, 3, PHOTOMETRIC_RGB, false, TPixelFormat::Rgba32, true},
        {"RGB in tiles", 8, 3, PHOTOMETRIC_RGB, true, TPixelFormat::Rgba32, true},
        {"4-bit palette", 4, 1, PHOTOMETRIC_PALETTE, false, TPixelFormat::Indexed8, true},
        {"4-bit palette in tiles", 4, 1, PHOTOMETRIC_PALETTE, true, TPixelFormat::Indexed8, true},
        {"8-bit grey", 8, 1, PHOTOMETRIC_MINISBLACK, false, TPixelFormat::Indexed8, true},
        {"bilevel", 1, 1, PHOTOMETRIC_MINISWHITE, false, TPixelFormat::Indexed8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SPicture p = GeoPicture(600000, 200000);
        p.Bits = row.bits;
        p.Samples = row.samples;
        p.Photometric = row.photometric;
        p.Tiled = row.tiled;
        TTIFFGraphic g;
        Load(p, g, std::string(row.name) + ".tif");
        EXPECT_EQ(g.Format(), row.format);
        // Palette and grey pictures are held with one byte per pixel even when the file packs them
        // tighter; RGB gets a fourth byte for alpha, so 200 pixels take 800 bytes.
        EXPECT_EQ(g.BytesPerRow(), row.format == TPixelFormat::Rgba32 ? 800 : 200);
        // The returned count is not needed here, since CountGreyed checks each pixel against the
        // mask itself. The bilevel picture must stay unchanged although the same limits apply.
        if (row.greys)
            CountGreyed(g, p, greyed);
        else
            EXPECT_EQ(CountGreyed(g, p, [](int32_t, int32_t) { return false; }), 0);
        if (row.format == TPixelFormat::Indexed8) {
            // Greying can push a 4-bit index from 15 to 18, past the 16 colours of the file, so
            // the palette must be filled up to 256 entries.
            EXPECT_EQ(g.Palette().size(), 256u);
        }
    }
}

TEST_F(TIFFGraphicTest, GreyPaletteFollowsThePhotometricInterpretation)
{
    SPicture p;
    p.Bits = 1;
    p.Photometric = PHOTOMETRIC_MINISWHITE;
    TTIFFGraphic g;
    Load(p, g);
    // With MINISWHITE sample 0 is white and 1 is black. The depth reported below is that of the
    // file, not the eight bits per pixel held in memory.
    EXPECT_EQ(g.Palette()[0], 0xFFFFFFFFu);
    EXPECT_EQ(g.Palette()[1], 0xFF000000u);
    EXPECT_EQ(g.BitsPerSample(), 1);
    EXPECT_EQ(g.SamplesPerPixel(), 1);
}

TEST_F(TIFFGraphicTest, UnreadablePicturesRaiseWithTheirName)
{
    // The text begins with the mark of a little-endian TIFF, so a look at the first bytes alone
    // would not reject it.
    const std::string garbage = mTemp.Write("kaputt.tif", "II*\0garbage that is no TIFF");
    struct Row {
        const char* name;
        std::string file;
    } rows[] = {{"no TIFF", garbage}, {"missing file", mTemp.File("weg.tif")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TTIFFGraphic g;
        try {
            g.LoadFromFile(row.file);
            FAIL() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(row.file), std::string::npos);
        }
        // A failed load leaves an empty picture that can still be queried.
        EXPECT_EQ(g.Width(), 0);
        EXPECT_FALSE(IsGeoTiff(&g));
    }
    TTIFFGraphic g;
    // Reading the properties of a file that isn't there answers false, whereas LoadFromFile
    // raises.
    EXPECT_FALSE(g.ReadImageProperties("no picture"));
    Load(SPicture{}, g);
    // Valid rows are 0 to 119, so 120 is the first one past the end.
    EXPECT_THROW(g.Row(120), ERangeError);
    EXPECT_THROW(g.Row(-1), ERangeError);
}

} // namespace
