// Noise-map grids (".wlm") as the kernel writes them for a raster run: the grid geometry and
// one layer of levels per source, read back by the rating program. A ".wlm" file that is no
// noise map is read as an ordinary grid. Used in one thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "terrain/DtmMap.h"

class CFileValues;

// One map of the file: the source and the level of each grid node in dB.
struct RSrcMap {
    std::string Name;
    AReal Values;
};
using ASrcMap = std::vector<RSrcMap>;

// True when the file's first line that begins with the word "Einzelschusspegel:" (exactly)
// goes on with "LAE" or "LAFMAX" (any case); `kind` gets that word as written. False for a
// missing file (kind untouched) and otherwise (kind = msg7004).
bool CheckNoiseMap(const std::string& fileName, std::string& kind);

class CDtmMapNoise : public CDtmMap {
public:
    explicit CDtmMapNoise(CFileValues* params = nullptr) : CDtmMap(params) {}

    // Reads a noise map: the group "Lärmkarten" with its geometry and one layer per map
    // (levels = the file's tenths of a decibel / 10). A file that is no noise map goes to
    // the grid reader of CDtmMap. EInOutError msgFileNotFound + file when it is missing,
    // msg7005 + file for another extension, msg7006 + file for a group that cannot be read,
    // a geometry value that is no number, nx or ny below 1, a cell not above 0, a layer
    // count other than "KARTEN" or a layer that does not hold exactly nx * ny numbers;
    // msg7086 (file, layer, value number, value) for a value that is no whole number by
    // the one rule, msg7069b for one beyond the levels a result can hold.
    void LoadFile(const std::string& fileName) override;
    // The grid writer of CDtmMap. CAkuErr msg7007 (with 0) unless `flag` (CDtmMap's mean
    // argument) is true.
    void WriteDtmFile(const std::string& fileName, int32_t decimals, int32_t step,
                      bool flag) override;

    std::string Kind;              // "LAE" or "LAFMAX" as written, or msg7004
    ASrcMap Layers;
    double HeightAboveGround = 0;  // field "HüB"
};
