// The height model the programs create: the DHM text grid of CDhmMap plus ESRI ASCII
// grids (cell values become points at the cell centres, with a repeated eastern column
// and northern row so that interpolation reaches the outer cell edges), NODATA cells, and
// writers of ESRI grids coarsened, reduced or refined. Metres; as CDhmMap, loading and
// writing happen before the calculation threads start.
#pragma once

#include <cstdint>
#include <string>

#include "terrain/DhmMap.h"

// True when the file exists and its first word, upper-cased, is "NCOLS".
bool CheckDtm(const std::string& fileName);

class CDtmMap : public CDhmMap {
public:
    explicit CDtmMap(CFileValues* params = nullptr) : CDhmMap(params) {}

    // The NODATA value of the next read and of the writers.
    void SetNoDataValue(int32_t value) { NoDataValue = value; }

    // A DHM text grid (first word KOORD_W) as CDhmMap reads it; otherwise an ESRI grid
    // with the keys ncols, nrows, xllcorner, yllcorner, cellsize, NODATA_value in this
    // order and case. CAkuErr with the reader's messages (msg1053 to msg1060, msg1057 and
    // msg1058 for non-numeric values; msg1056 also before the heights are sized when the
    // file is too small for the header's ncols x nrows values); EInOutError msg1038 for a cell <= 0 or a
    // non-positive extent; ERangeError msg1009 for a grid beyond 2^31 - 1 points.
    void LoadFile(const std::string& fileName) override;
    // Every NODATA height becomes the smallest height read (1,000,000 when every cell was
    // NODATA); with the logger on one counted warning msg1061 tells how many.
    void ConvertNoDataValues() override;
    void CopyMapFrom(const CDhmMap& source) override;

    // ESRI grid of every point, coarsened by `step` (block maximum or mean), values with
    // `decimals` decimals. The header's ncols and nrows are those of the index scale, so a
    // grid shaped by CreateMap or a subclass's reader is written whole. ERangeError
    // msgErrInProc + "CDtmMap.WriteDtmFile" for a step below 1.
    virtual void WriteDtmFile(const std::string& fileName, int32_t decimals, int32_t step,
                              bool mean);
    // ESRI grid of every f-th point, announced on the console; waits for Enter only when a
    // person sits at a terminal. ERangeError msgErrInProc + "CDtmMap.WriteDtmFile2" for a
    // factor below 1.
    virtual void WriteDtmFile2(const std::string& fileName, int32_t factor);
    // Reads the NODATA_value entry and the cell values (see the header comment).
    virtual void ReadDtmMap(CGetLine& reader, const std::string& key, AReal& heights);

    // ESRI grid refined to a cell of `fineCm` centimetres (at most columns x rows points),
    // heights interpolated by ExactH_or0, 0 replaced by the smallest height. CAkuErr
    // "... passen nicht zusammen." when the fine cell is not positive or does not divide
    // the grid's cell, checked before the file is touched.
    void WriteDtmFileFine(const std::string& fileName, int32_t decimals, int32_t fineCm,
                          int32_t columns, int32_t rows);

    // Points per row and rows after loading (ESRI: ncols + 1, nrows + 1).
    int32_t Columns = 0;
    int32_t Rows = 0;
    int32_t NoDataValue = -9999;
    // Extremes of the values read other than NODATA.
    double MinHeight = 1000000.0;
    double MaxHeight = -1000000.0;

private:
    // The header's ncols and nrows, read by LoadFile for ReadDtmMap.
    int32_t mNcols = 0;
    int32_t mNrows = 0;

    void ReadEsriHeader(CGetLine& reader, const std::string& fileName, double& cellsize);
    // CAkuErr msg1056 (with `points`, the size of the heights) when the file cannot hold
    // the header's ncols x nrows values.
    void ThrowWhenFileTooSmall(int64_t points) const;
    void SetGeometryFromHeader(double cellsize);
};
