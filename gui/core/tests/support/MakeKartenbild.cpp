// Makes the example project's map picture: a grey shaded relief of an ESRI ASCII height grid
// as an RGB GeoTIFF in LV95 (EPSG 2056), with whole-metre corners, square pixels of
// a whole number of metres and a frame of a colour that no map pen uses, so that a test can
// find the picture on the screen. The picture covers the grid's extent exactly.
//
// Build and run (scripts/make_kartenbild.sh does both):
//   c++ -std=c++20 -O2 -I/usr/include/geotiff gui/core/tests/support/MakeKartenbild.cpp -lgeotiff -ltiff
//   ./a.out Gelaende.txt Kartenbild.tif [pixel metres = 2] [frame pixels = 2]
#include <geotiff.h>
#include <geovalues.h>
#include <xtiffio.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The frame colour: a dark cyan that none of the map pens (the browser form's and the default
// colour styles) and no grey of the shading has. The front end greys the pixels outside the
// height model by adding 3 to each colour byte (on a palette picture: to the index, which
// would turn a frame colour at the last index into black), so the picture is RGB and every
// byte stays below 253.
constexpr uint8_t kFrame[3] = {0, 200, 200};
// The shading's greys stay in 60 to 250.
constexpr long kGreyMin = 60, kGreyMax = 250;

struct Grid {
    int nx = 0, ny = 0;
    double west = 0, south = 0, cell = 0;
    std::vector<double> z; // row 0 is the northern row, as the file holds it

    double At(int c, int r) const
    {
        c = std::clamp(c, 0, nx - 1);
        r = std::clamp(r, 0, ny - 1);
        return z[static_cast<std::size_t>(r) * nx + c];
    }
    // Bilinear between cell centres, clamped at the edges; (x, y) absolute metres.
    double Height(double x, double y) const
    {
        const double fc = (x - west) / cell - 0.5;
        const double fr = (south + ny * cell - y) / cell - 0.5;
        const int c = static_cast<int>(std::floor(fc));
        const int r = static_cast<int>(std::floor(fr));
        const double tc = fc - c, tr = fr - r;
        return (1 - tc) * (1 - tr) * At(c, r) + tc * (1 - tr) * At(c + 1, r) +
               (1 - tc) * tr * At(c, r + 1) + tc * tr * At(c + 1, r + 1);
    }
};

double Number(const std::string& word)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw std::runtime_error("not a number: " + word);
    return value;
}

Grid ReadGrid(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::istringstream words(text);
    Grid g;
    std::string key, value;
    double noData = -9999;
    for (int i = 0; i < 6 && words >> key >> value; ++i) {
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return std::tolower(ch); });
        const double v = Number(value);
        if (key == "ncols") g.nx = static_cast<int>(v);
        else if (key == "nrows") g.ny = static_cast<int>(v);
        else if (key == "xllcorner") g.west = v;
        else if (key == "yllcorner") g.south = v;
        else if (key == "cellsize") g.cell = v;
        else if (key == "nodata_value") noData = v;
        else throw std::runtime_error("unknown header key " + key);
    }
    if (g.nx < 2 || g.ny < 2 || !(g.cell > 0))
        throw std::runtime_error("bad grid header in " + name);
    std::string word;
    while (words >> word)
        g.z.push_back(Number(word));
    if (g.z.size() != static_cast<std::size_t>(g.nx) * g.ny)
        throw std::runtime_error("wrong number of heights in " + name);
    for (double& h : g.z)
        if (h == noData)
            throw std::runtime_error("the example grid has no gaps: NODATA found");
    return g;
}

// Lambert shading with the light from the north-west, 45 degrees up, as on printed maps.
uint8_t Shade(const Grid& g, double x, double y, double step)
{
    const double dzdx = (g.Height(x + step, y) - g.Height(x - step, y)) / (2 * step);
    const double dzdy = (g.Height(x, y + step) - g.Height(x, y - step)) / (2 * step);
    const double pi = std::acos(-1.0);
    const double azimuth = 315 * pi / 180, altitude = 45 * pi / 180;
    const double lx = std::cos(altitude) * std::sin(azimuth);
    const double ly = std::cos(altitude) * std::cos(azimuth);
    const double lz = std::sin(altitude);
    const double n = std::sqrt(dzdx * dzdx + dzdy * dzdy + 1);
    const double lit = std::max(0.0, (-dzdx * lx - dzdy * ly + lz) / n);
    // Flat ground (lit = sin 45) comes out light grey; steep shaded slopes darker.
    const double grey = kGreyMin + (kGreyMax - kGreyMin) * lit;
    return static_cast<uint8_t>(std::clamp(std::lround(grey), kGreyMin, kGreyMax));
}

void Check(int ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("libtiff: ") + what);
}

void Write(const Grid& g, const std::string& name, double pixel, int frame)
{
    const double width = g.nx * g.cell, height = g.ny * g.cell;
    const double fw = width / pixel, fh = height / pixel;
    if (fw != std::floor(fw) || fh != std::floor(fh) || g.west != std::floor(g.west) ||
        g.south != std::floor(g.south))
        throw std::runtime_error("the grid's corners and size must be whole metres and pixels");
    const auto w = static_cast<uint32_t>(fw), h = static_cast<uint32_t>(fh);
    const double north = g.south + height;

    TIFF* tif = XTIFFOpen(name.c_str(), "w");
    if (!tif)
        throw std::runtime_error("cannot create " + name);
    Check(TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w), "width");
    Check(TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h), "length");
    Check(TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8), "bits");
    Check(TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3), "samples");
    Check(TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB), "photometric");
    Check(TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG), "planar");
    Check(TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE), "compression");
    Check(TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16), "rows per strip");

    // The top left corner of pixel (0, 0) lies at the grid's north-west corner.
    const double scale[3] = {pixel, pixel, 0};
    const double tie[6] = {0, 0, 0, g.west, north, 0};
    Check(TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale), "pixel scale");
    Check(TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, 6, tie), "tie point");
    GTIF* gtif = GTIFNew(tif);
    if (!gtif)
        throw std::runtime_error("libgeotiff: no key directory");
    GTIFKeySet(gtif, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeProjected);
    GTIFKeySet(gtif, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsArea);
    GTIFKeySet(gtif, ProjectedCSTypeGeoKey, TYPE_SHORT, 1, 2056); // CH1903+ / LV95
    GTIFKeySet(gtif, ProjLinearUnitsGeoKey, TYPE_SHORT, 1, Linear_Meter);
    Check(GTIFWriteKeys(gtif), "geo keys");
    GTIFFree(gtif);

    std::vector<uint8_t> row(3 * static_cast<std::size_t>(w));
    const auto f = static_cast<uint32_t>(frame);
    for (uint32_t r = 0; r < h; ++r) {
        const double y = north - (r + 0.5) * pixel;
        for (uint32_t c = 0; c < w; ++c) {
            uint8_t* px = &row[3 * static_cast<std::size_t>(c)];
            if (c < f || r < f || c >= w - f || r >= h - f) {
                std::copy(kFrame, kFrame + 3, px);
                continue;
            }
            px[0] = px[1] = px[2] = Shade(g, g.west + (c + 0.5) * pixel, y, pixel);
        }
        Check(TIFFWriteScanline(tif, row.data(), r, 0) == 1, "scanline");
    }
    XTIFFClose(tif);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s grid.asc picture.tif [pixel metres] [frame pixels]\n", argv[0]);
        return 2;
    }
    try {
        const double pixel = argc > 3 ? Number(argv[3]) : 2.0;
        const int frame = argc > 4 ? static_cast<int>(Number(argv[4])) : 2;
        if (!(pixel > 0) || frame < 0)
            throw std::runtime_error("pixel size and frame must be positive");
        Write(ReadGrid(argv[1]), argv[2], pixel, frame);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
