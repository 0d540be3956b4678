// GeoTIFF decoding with libtiff; the GeoTIFF tags are registered through libgeotiff's
// XTIFF open, so TIFFGetField hands out their doubles in the file's byte order.

#include "formats/geotiff/TIFFGraphic.h"

#include <xtiffio.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <iterator>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "platform/BlockFileBuf.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace {

constexpr ttag_t kModelPixelScaleTag = 33550;
constexpr ttag_t kModelTiepointTag = 33922;
constexpr double kShiftX = 2000000.0;
constexpr double kShiftY = 1000000.0;
// Larger pictures are refused rather than allocated (a map picture is far smaller).
constexpr int64_t kMaxPixels = int64_t(1) << 28;

TMapLimits gMapLimits;

std::string InvalidImage(const std::string& name)
{
    return "Cannot load image. Invalid or unexpected TIF/TIFF image format: " + name;
}

// ---------------------------------------------------------------------------------------
// libtiff over a buffer in memory.

struct SMemory {
    const char* Data;
    toff_t Size;
    toff_t Pos;
};

tsize_t MemRead(thandle_t handle, tdata_t buffer, tsize_t size)
{
    SMemory& m = *static_cast<SMemory*>(handle);
    if (size <= 0 || m.Pos >= m.Size)
        return 0;
    const toff_t n = std::min<toff_t>(static_cast<toff_t>(size), m.Size - m.Pos);
    std::memcpy(buffer, m.Data + m.Pos, n);
    m.Pos += n;
    return static_cast<tsize_t>(n);
}

tsize_t MemWrite(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

toff_t MemSeek(thandle_t handle, toff_t offset, int whence)
{
    SMemory& m = *static_cast<SMemory*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = m.Pos;
    else if (whence == SEEK_END)
        base = m.Size;
    m.Pos = base + offset;
    return m.Pos;
}

int MemClose(thandle_t)
{
    return 0;
}

toff_t MemSize(thandle_t handle)
{
    return static_cast<SMemory*>(handle)->Size;
}

int MemMap(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void MemUnmap(thandle_t, tdata_t, toff_t)
{
}

// libtiff reports problems through process-wide handlers: silent while we read (a bad
// picture is reported by the exception).
class CQuietTiff {
public:
    CQuietTiff()
        : mError(TIFFSetErrorHandler(nullptr)), mWarning(TIFFSetWarningHandler(nullptr))
    {
    }
    ~CQuietTiff()
    {
        TIFFSetErrorHandler(mError);
        TIFFSetWarningHandler(mWarning);
    }
    CQuietTiff(const CQuietTiff&) = delete;
    CQuietTiff& operator=(const CQuietTiff&) = delete;

private:
    TIFFErrorHandler mError;
    TIFFErrorHandler mWarning;
};

// An open picture, closed with the object.
class CTiff {
public:
    explicit CTiff(std::string_view bytes)
        : mMemory{bytes.data(), static_cast<toff_t>(bytes.size()), 0},
          mTiff(XTIFFClientOpen("memory", "rm", &mMemory, MemRead, MemWrite, MemSeek, MemClose,
                                MemSize, MemMap, MemUnmap))
    {
    }
    ~CTiff()
    {
        if (mTiff != nullptr)
            XTIFFClose(mTiff);
    }
    CTiff(const CTiff&) = delete;
    CTiff& operator=(const CTiff&) = delete;
    TIFF* Get() const { return mTiff; }

private:
    CQuietTiff mQuiet;
    SMemory mMemory;
    TIFF* mTiff;
};

// The doubles of a tag; empty when the tag is absent.
std::vector<double> DoublesOf(TIFF* tiff, ttag_t tag)
{
    uint16_t count = 0;
    double* values = nullptr;
    if (TIFFGetField(tiff, tag, &count, &values) != 1 || values == nullptr)
        return {};
    return std::vector<double>(values, values + count);
}

uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Entries of a TIFF colour map: 16-bit values, or 8-bit values that old writers put into
// the 16-bit fields (every value below 256).
std::vector<uint32_t> ColourMap(TIFF* tiff, int32_t bits)
{
    uint16_t* red = nullptr;
    uint16_t* green = nullptr;
    uint16_t* blue = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1)
        return {};
    const size_t n = size_t(1) << bits;
    bool eightBit = true;
    for (size_t i = 0; i < n; ++i)
        eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
    const int shift = eightBit ? 0 : 8;
    std::vector<uint32_t> palette;
    for (size_t i = 0; i < n; ++i)
        palette.push_back(Opaque(red[i] >> shift, green[i] >> shift, blue[i] >> shift));
    return palette;
}

std::vector<uint32_t> GreyRamp(int32_t bits, bool whiteIsZero)
{
    const uint32_t top = (uint32_t(1) << bits) - 1;
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i <= top; ++i) {
        uint32_t v = i * 255 / top;
        if (whiteIsZero)
            v = 255 - v;
        palette.push_back(Opaque(v, v, v));
    }
    return palette;
}

// Pixel `x` of a packed row of `bits` bits per pixel (the first pixel in the high bits).
uint8_t Unpack(const uint8_t* packed, int64_t x, int32_t bits)
{
    if (bits == 8)
        return packed[x];
    const int64_t bit = x * bits;
    const int shift = 8 - bits - static_cast<int>(bit % 8);
    return static_cast<uint8_t>((packed[bit / 8] >> shift) & ((1 << bits) - 1));
}

// A limit in pixels: the rounded quotient, held within a margin around the picture so that
// a far-off limit gives a whole or no greyed range instead of an overflow.
int64_t PixelLimit(double distance, double pixelSize, int32_t extent)
{
    double v = distance / pixelSize;
    const double margin = static_cast<double>(extent) + 2.0;
    v = std::isnan(v) ? -margin : std::clamp(v, -margin, margin);
    return RoundHalfEven(v);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Properties.

void TTIFFGraphic::Clear()
{
    *this = TTIFFGraphic();
}

int32_t TTIFFGraphic::BytesPerRow() const
{
    return mFormat == TPixelFormat::Rgba32 ? mWidth * 4 : mWidth;
}

const uint8_t* TTIFFGraphic::Row(int32_t row) const
{
    if (row < 0 || row >= mHeight)
        throw ERangeError("TTIFFGraphic::Row: row " + std::to_string(row) + " outside the picture");
    return mPixels.data() + static_cast<size_t>(row) * static_cast<size_t>(BytesPerRow());
}

bool TTIFFGraphic::ReadImageProperties(std::string_view bytes)
{
    Clear();
    CTiff tiff(bytes);
    TIFF* t = tiff.Get();
    if (t == nullptr)
        return false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t photometric = 0;
    if (TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) != 1 || TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height) != 1)
        return false;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric);
    if (width == 0 || height == 0 || static_cast<int64_t>(width) * height > kMaxPixels)
        return false;
    mWidth = static_cast<int32_t>(width);
    mHeight = static_cast<int32_t>(height);
    mBitsPerSample = bits;
    mSamplesPerPixel = samples;
    mCompression = compression;
    mPhotometric = photometric;
    mTiled = TIFFIsTiled(t) != 0;
    mBigEndian = TIFFIsBigEndian(t) != 0;

    const std::vector<double> scale = DoublesOf(t, kModelPixelScaleTag);
    const std::vector<double> tie = DoublesOf(t, kModelTiepointTag);
    // A tie point needs a usable pixel scale: without one the picture's place is unknown
    // (the original computed a size of -1 or divided by zero).
    const bool usableScale = scale.size() >= 2 && std::isfinite(scale[0]) && std::isfinite(scale[1]) &&
                             scale[0] > 0 && scale[1] > 0;
    const bool usableTie = tie.size() >= 5 && std::isfinite(tie[3]) && std::isfinite(tie[4]);
    if (!usableScale || !usableTie)
        return true;
    mPixelSizeX = scale[0];
    mPixelSizeY = scale[1];
    mOriginX = tie[3];
    mOriginY = tie[4] - static_cast<double>(mHeight) * mPixelSizeY;
    if (gMapLimits.W > kShiftX && mOriginX < kShiftX) {
        mOriginX += kShiftX;
        mOriginY += kShiftY;
        gMapLimits.LV95Adapted = true;
    } else if (gMapLimits.W <= kShiftX && mOriginX > kShiftX) {
        mOriginX -= kShiftX;
        mOriginY -= kShiftY;
        gMapLimits.LV95Adapted = true;
    }
    if (mOriginX < 0) {
        // A tie point west of the frame's origin: not georeferenced (origin x < 0 says so).
        mOriginX = mOriginY = mPixelSizeX = mPixelSizeY = -1.0;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Decoding.

void TTIFFGraphic::LoadFromStream(std::string_view bytes, const std::string& name)
{
    gMapLimits.LV95Adapted = false;
    if (!ReadImageProperties(bytes)) {
        Clear();
        throw EInOutError(InvalidImage(name));
    }
    CTiff tiff(bytes);
    try {
        if (tiff.Get() == nullptr)
            throw EInOutError(InvalidImage(name));
        DecodePixels(tiff.Get());
    } catch (const EInOutError&) {
        Clear();
        throw EInOutError(InvalidImage(name));
    }
    GreyOutside();
}

void TTIFFGraphic::LoadFromFile(const std::string& fileName)
{
    // Read as every file of the project tree: a pipe, a folder or another user's link under
    // the picture's name is named with its cause, never waited on.
    platform::CBlockFileBuf file;
    if (!file.Open(platform::FindInputFile(fileName))) {
        Clear();
        throw EInOutError(FileFailureText(FileAction::Read, fileName, file.Error()));
    }
    std::istream in(&file);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LoadFromStream(bytes, fileName);
}

void TTIFFGraphic::DecodePixels(void* handle)
{
    TIFF* t = static_cast<TIFF*>(handle);
    const bool indexed = mSamplesPerPixel == 1 && mBitsPerSample <= 8 &&
                         (mBitsPerSample == 1 || mBitsPerSample == 2 || mBitsPerSample == 4 ||
                          mBitsPerSample == 8) &&
                         (mPhotometric == PHOTOMETRIC_PALETTE || mPhotometric == PHOTOMETRIC_MINISBLACK ||
                          mPhotometric == PHOTOMETRIC_MINISWHITE);
    const size_t w = static_cast<size_t>(mWidth);
    const size_t h = static_cast<size_t>(mHeight);
    if (!indexed) {
        mFormat = TPixelFormat::Rgba32;
        std::vector<uint32_t> raster(w * h);
        if (TIFFReadRGBAImageOriented(t, mWidth, mHeight, raster.data(), ORIENTATION_TOPLEFT, 0) != 1)
            throw EInOutError("rgba");
        mPixels.resize(w * h * 4);
        for (size_t i = 0; i < raster.size(); ++i) {
            mPixels[4 * i] = static_cast<uint8_t>(TIFFGetR(raster[i]));
            mPixels[4 * i + 1] = static_cast<uint8_t>(TIFFGetG(raster[i]));
            mPixels[4 * i + 2] = static_cast<uint8_t>(TIFFGetB(raster[i]));
            mPixels[4 * i + 3] = static_cast<uint8_t>(TIFFGetA(raster[i]));
        }
        return;
    }
    mFormat = TPixelFormat::Indexed8;
    mPalette = mPhotometric == PHOTOMETRIC_PALETTE
                   ? ColourMap(t, mBitsPerSample)
                   : GreyRamp(mBitsPerSample, mPhotometric == PHOTOMETRIC_MINISWHITE);
    if (mPalette.empty())
        throw EInOutError("palette");
    mPalette.resize(256, Opaque(0, 0, 0));
    mPixels.assign(w * h, 0);
    if (mTiled) {
        uint32_t tileW = 0;
        uint32_t tileH = 0;
        TIFFGetField(t, TIFFTAG_TILEWIDTH, &tileW);
        TIFFGetField(t, TIFFTAG_TILELENGTH, &tileH);
        const tmsize_t tileSize = TIFFTileSize(t);
        const tmsize_t tileRow = TIFFTileRowSize(t);
        if (tileW == 0 || tileH == 0 || tileSize <= 0 || tileRow <= 0 ||
            static_cast<int64_t>(tileRow) * 8 < static_cast<int64_t>(tileW) * mBitsPerSample)
            throw EInOutError("tiles");
        std::vector<uint8_t> tile(static_cast<size_t>(tileSize));
        for (uint32_t y0 = 0; y0 < h; y0 += tileH) {
            for (uint32_t x0 = 0; x0 < w; x0 += tileW) {
                if (TIFFReadTile(t, tile.data(), x0, y0, 0, 0) < 0)
                    throw EInOutError("tile");
                for (uint32_t ty = 0; ty < tileH && y0 + ty < h; ++ty) {
                    const uint8_t* src = tile.data() + static_cast<size_t>(ty) * static_cast<size_t>(tileRow);
                    uint8_t* dst = mPixels.data() + (y0 + ty) * w;
                    for (uint32_t tx = 0; tx < tileW && x0 + tx < w; ++tx)
                        dst[x0 + tx] = Unpack(src, tx, mBitsPerSample);
                }
            }
        }
        return;
    }
    const tmsize_t scanline = TIFFScanlineSize(t);
    if (scanline <= 0 || static_cast<int64_t>(scanline) * 8 < static_cast<int64_t>(w) * mBitsPerSample)
        throw EInOutError("scanline");
    std::vector<uint8_t> line(static_cast<size_t>(scanline));
    for (uint32_t y = 0; y < h; ++y) {
        if (TIFFReadScanline(t, line.data(), y, 0) != 1)
            throw EInOutError("scanline");
        uint8_t* dst = mPixels.data() + y * w;
        for (size_t x = 0; x < w; ++x)
            dst[x] = Unpack(line.data(), static_cast<int64_t>(x), mBitsPerSample);
    }
}

// Greys every pixel outside the map limits: +3 (mod 256) on its index, or on each colour
// byte with alpha untouched. Exactly the greyed pixels change (the original added 3 to
// the first width bytes of a row, right only for one byte per pixel). Strip and tiled
// pictures give the same rows, so they are greyed alike. Pictures of one bit per sample
// and pictures without georeference are not greyed.
void TTIFFGraphic::GreyOutside()
{
    if (mBitsPerSample <= 1 || mOriginX < 0)
        return;
    const TMapLimits& m = gMapLimits;
    const int64_t cW = PixelLimit(m.W - mOriginX, mPixelSizeX, mWidth);
    const int64_t cO = PixelLimit(m.O - mOriginX, mPixelSizeX, mWidth);
    const int64_t rN = mHeight - PixelLimit(m.N - mOriginY, mPixelSizeY, mHeight);
    const int64_t rS = mHeight - PixelLimit(m.S - mOriginY, mPixelSizeY, mHeight);
    const int bytesPerPixel = mFormat == TPixelFormat::Rgba32 ? 4 : 1;
    const int colourBytes = mFormat == TPixelFormat::Rgba32 ? 3 : 1;
    auto greyRange = [&](uint8_t* row, int64_t from, int64_t to) {
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, mWidth - 1);
        for (int64_t x = from; x <= to; ++x) {
            for (int b = 0; b < colourBytes; ++b) {
                uint8_t& byte = row[x * bytesPerPixel + b];
                byte = static_cast<uint8_t>(byte + 3);
            }
        }
    };
    for (int64_t r = 0; r < mHeight; ++r) {
        uint8_t* row = mPixels.data() + static_cast<size_t>(r) * static_cast<size_t>(BytesPerRow());
        if (r < rN || r > rS) {
            greyRange(row, 0, mWidth - 1);
        } else {
            greyRange(row, 0, cW);
            greyRange(row, cO, mWidth - 1);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Module functions.

void SetMapLimitsGrayed(const TMapLimits& limits)
{
    gMapLimits = limits;
    gMapLimits.LV95Adapted = false;
}

bool IsGeoTiff(const TTIFFGraphic* picture)
{
    return picture != nullptr && picture->OriginX() >= 0;
}

bool GetGeoTiffInfo(const TTIFFGraphic* picture, TGeoTiffInfo& info)
{
    info = TGeoTiffInfo();
    if (!IsGeoTiff(picture))
        return false;
    info.OriginX = picture->OriginX();
    info.OriginY = picture->OriginY();
    info.PixelSizeX = picture->PixelSizeX();
    info.PixelSizeY = picture->PixelSizeY();
    info.Width = picture->Width();
    info.Height = picture->Height();
    return true;
}

bool GeoTiffHasBeenLV95Adapted()
{
    return gMapLimits.LV95Adapted;
}
