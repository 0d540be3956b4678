// GeoTIFF map pictures for the front end's map view: a TIFF is decoded into rows (one index
// byte per pixel with a palette, or 32-bit RGBA), its GeoTIFF georeference (tags 33550 and
// 33922) is moved into the terrain model's Swiss frame (LV03 or LV95), and the pixels outside
// the map area are greyed while the rows are decoded. No Qt: the front end makes the image.
// Main thread only (the map limits are process-wide).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The map area whose outside is greyed (absolute coordinates: western, northern, eastern and
// southern limit) and whether the last picture was moved between LV03 and LV95.
struct TMapLimits {
    double W = 0;
    double N = 0;
    double O = 0;
    double S = 0;
    bool LV95Adapted = false;
};

// A picture's georeference: origin (western and southern edge), map units per pixel column
// and row, size in pixels. -1 everywhere for a picture without georeference.
struct TGeoTiffInfo {
    double OriginX = -1.0;
    double OriginY = -1.0;
    double PixelSizeX = -1.0;
    double PixelSizeY = -1.0;
    int32_t Width = -1;
    int32_t Height = -1;
};

// How the rows hold their pixels.
enum class TPixelFormat {
    Indexed8, // one palette index per byte (palette and grey pictures of up to 8 bits)
    Rgba32,   // red, green, blue, alpha bytes per pixel (every other picture)
};

// A TIFF picture decoded row by row, with its standard properties and its georeference.
class TTIFFGraphic {
public:
    // Reads the standard properties and the georeference without decoding the pixels (the
    // frame adaptation and its flag included). False when the bytes are no readable TIFF.
    bool ReadImageProperties(std::string_view bytes);
    // Decodes the picture: clears the adaptation flag, reads the properties, decodes strips
    // or tiles into rows and greys what lies outside the map limits. Throws EInOutError,
    // naming `name`, when the picture cannot be read; the object is then empty.
    void LoadFromStream(std::string_view bytes, const std::string& name);
    // Reads the file (found as every input file) and decodes it. Throws EInOutError naming
    // the file when it cannot be read.
    void LoadFromFile(const std::string& fileName);

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    int32_t BitsPerSample() const { return mBitsPerSample; }
    int32_t SamplesPerPixel() const { return mSamplesPerPixel; }
    int32_t Compression() const { return mCompression; }
    bool Tiled() const { return mTiled; }
    bool BigEndian() const { return mBigEndian; }

    TPixelFormat Format() const { return mFormat; }
    // Bytes of one row: the width (Indexed8) or four times the width (Rgba32).
    int32_t BytesPerRow() const;
    // The row's bytes; rows count from the top, from 0. Throws ERangeError outside.
    const uint8_t* Row(int32_t row) const;
    // 256 entries 0xAARRGGBB for Indexed8 (entries beyond the picture's colours are opaque
    // black, so every byte of a row names an entry); empty for Rgba32.
    const std::vector<uint32_t>& Palette() const { return mPalette; }

    double OriginX() const { return mOriginX; }
    double OriginY() const { return mOriginY; }
    double PixelSizeX() const { return mPixelSizeX; }
    double PixelSizeY() const { return mPixelSizeY; }

private:
    void Clear();
    void DecodePixels(void* tiff);
    void GreyOutside();

    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mBitsPerSample = 0;
    int32_t mSamplesPerPixel = 0;
    int32_t mCompression = 0;
    int32_t mPhotometric = 0;
    bool mTiled = false;
    bool mBigEndian = false;
    TPixelFormat mFormat = TPixelFormat::Indexed8;
    std::vector<uint8_t> mPixels;
    std::vector<uint32_t> mPalette;
    double mOriginX = -1.0;
    double mOriginY = -1.0;
    double mPixelSizeX = -1.0;
    double mPixelSizeY = -1.0;
};

// Stores the limits for the next picture loads and clears the adaptation flag.
void SetMapLimitsGrayed(const TMapLimits& limits);
// The picture exists and is georeferenced (origin x >= 0).
bool IsGeoTiff(const TTIFFGraphic* picture);
// Info := -1 values; for a georeferenced picture its georeference and size, true.
bool GetGeoTiffInfo(const TTIFFGraphic* picture, TGeoTiffInfo& info);
// The last picture load moved the picture between LV03 and LV95.
bool GeoTiffHasBeenLV95Adapted();
