// Test support of the GIS exchange tests: a small ESRI terrain grid on a tilted plane, whose
// height at any point the tests compute themselves, and the map and checker loaded from it.
#pragma once

#include <string>

#include "foundation/aku1.h"
#include "platform/tests/support/TempFolder.h"
#include "terrain/DtmMap.h"
#include "terrain/KoordCheck.h"

namespace gis_test {

// The plane: 400 m at the south-west corner (600000, 200000, LV03), rising 0.1 m per metre
// eastwards and 0.05 m per metre northwards; 20 x 20 cells of 10 m.
inline constexpr double kWest = 600000;
inline constexpr double kSouth = 200000;
inline constexpr int kCells = 20;
inline constexpr double kCell = 10;

inline double PlaneHeight(double x, double y)
{
    return 400.0 + 0.1 * (x - kWest) + 0.05 * (y - kSouth);
}

// The grid's text: one value per cell centre, the northern row first.
inline std::string PlaneGridText(double flat = -1)
{
    std::string text = "ncols " + std::to_string(kCells) + "\r\nnrows " + std::to_string(kCells) +
                       "\r\nxllcorner 600000\r\nyllcorner 200000\r\ncellsize 10\r\nNODATA_value -9999\r\n";
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            const double x = kWest + (col + 0.5) * kCell;
            const double y = kSouth + (kCells - row - 0.5) * kCell;
            text += std::to_string(flat >= 0 ? flat : PlaneHeight(x, y)) + (col + 1 < kCells ? " " : "\r\n");
        }
    }
    return text;
}

// A terrain model and checker loaded from a grid written into `folder`.
struct Terrain {
    explicit Terrain(test_support::TempFolder& folder, double flat = -1, const std::string& name = "terrain.asc")
    {
        file = folder.Write(name, PlaneGridText(flat));
        map.SwitchLoggerOff();
        map.LoadFile(file);
        check.SetArea(map.Width, map.Height, map.LV95, map.W, map.S, map.SafetyMargin());
    }
    std::string file;
    CDtmMap map;
    CKoordCheck check;
};

} // namespace gis_test
