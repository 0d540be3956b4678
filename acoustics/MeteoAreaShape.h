// The regions of a weather statistics ("Meteogebiete", polygons with an Index per region),
// their selection by the project's map rectangle and the link of each region to its
// statistics row. Front end only; failures are false results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "acoustics/MeteoStatisticsShape.h"
#include "formats/ShapeFile.h"
#include "foundation/aku1.h"

// One region: its Index, area, bounding box (-1 each without points) and kept points.
struct RMeteoAreaShape {
    int32_t Index = 0;
    double SHAPE_Area = 0.0;
    double XMin = -1.0;
    double XMax = -1.0;
    double YMin = -1.0;
    double YMax = -1.0;
    AV4 Points;
};
using AMeteoAreaShape = std::vector<RMeteoAreaShape>;

class CMeteoAreaShape {
public:
    CMeteoAreaShape();

    // Stores the rectangle and selects the regions whose box overlaps it. The regions are
    // first moved into the rectangle's frame (LV95 when xmin > 2,000,000, else LV03).
    void SetRectangle(double xmin, double ymin, double xmax, double ymax);
    void GetRectangle(double& xmin, double& ymin, double& xmax, double& ymax) const;
    // The table "<base>.dbf" and the polygons "<base>.shp" read with the rectangle. False
    // when either cannot be read or their counts differ; EInOutError msg8359 for a missing
    // column.
    bool ReadMeteoAreaShp(const std::string& baseName);
    // An empty area table and an empty polygon shapefile.
    bool WriteMeteoAreaShp(const std::string& baseName) const;
    // The statistics row of every region, rows taken in order (false on a mismatch) /
    // searched by Index where the order does not match (false when an Index has no row).
    // False leaves the index empty.
    bool MakeIndexFrom(const CMeteoStatShape& statistics);
    bool MakeSortedIndexFrom(const CMeteoStatShape& statistics);

    AMeteoAreaShape mAreas;
    AInteger mStatIndex;
    AInteger mSelected;
    double mRect[4] = {0.0, 0.0, 1e9, 1e9};
    AFieldDef mFieldDefs;

private:
    bool MakeIndex(const CMeteoStatShape& statistics, bool search);
    // Moves every region by (dx, dy) (boxes of regions without points stay -1).
    void ShiftAreas(double dx, double dy);
    // The regions' coordinates are in LV95.
    bool mAreasLV95 = false;
};
