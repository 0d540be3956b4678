// The kernel's ground-cover raster: before rasterising the primary-surface polygons (slow for
// large projects) it reads a ready-made raster from beside the polygon file, an ESRI ".asc"
// grid or the binary twin ".dat" that an earlier run wrote. Built once in the driver's thread
// before any job starts; afterwards only the inherited point queries are used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terrain/Groundmap.h"

// Binary twin, little-endian: six 32-bit header words (fingerprint, version hash of the
// writer, area width and height in cm, cell size in cm, cell count N), then N signed 16-bit
// TYPE_IDs in raster order. Exactly 24 + 2 N bytes.
class CGroundMapFast : public CGroundMap {
public:
    using CGroundMap::CGroundMap;

    // ESRI grid, else a twin that matches the polygons, else the polygons rasterised and
    // the twin written. Always true. EInOutError msg1511 without polygons while FOREST is
    // current or selected; the grid reader's errors pass (another user's grid among them).
    bool ReadGroundMap() override;

    // Fills the raster from the twin when its fingerprint, area, cell size and length all
    // match and every ID is a known ground type; false otherwise (the raster then holds
    // the default ground everywhere), also when what stands under its name is no file to
    // read (a pipe, a folder, another user's link): it is not waited on; and when it is not
    // the user's own or root's, or others may write it: a twin of no run of this user's.
    bool ReadDat(int32_t fingerprint);
    // Writes the twin beside the polygon file through a temporary file renamed over it.
    // False, with the old twin kept, when no twin can be written: an ID outside the 16-bit
    // field, more cells than the count field holds, or a failed write (logged as a file
    // warning msg1052).
    bool WriteDat(int32_t fingerprint);

    // The fingerprint of the polygons just read: a 32-bit FNV-1a hash over the cell size,
    // the polygon count and, per polygon, its name, TYPE_ID, point count and the bytes of
    // every coordinate, so that any change of the polygons changes it.
    int32_t Fingerprint() const;

    // The twin's and the grid's names (found case-insensitively when they exist).
    std::string mDatFile;
    std::string mAscFile;

private:
    void DeriveFileNames();
    // Reads the ESRI grid; true when it was read.
    bool ReadFromGrid();
    // Reads the twin; true when it was accepted.
    bool ReadFromTwin(int32_t fingerprint);
    // The cell IDs in raster order; false when one does not fit the twin's 16-bit field.
    bool CellIDs(std::vector<int16_t>& ids) const;
};
