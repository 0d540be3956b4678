// Regions of a weather statistics: reading, selection by the map rectangle, statistics rows.

#include "acoustics/MeteoAreaShape.h"

#include <algorithm>

namespace {

// Pairs the polygons of weather regions with their attribute rows, selects those that meet the
// project's map rectangle and links each region to a row of the statistics. Reading fills the
// regions in the frame of the rectangle stored at that moment; a later rectangle in the other
// Swiss frame moves the regions before selecting. Table row, polygon and selected number share one
// index, so the region list must keep its order after reading. The link to the statistics is built
// separately, once both lists are filled.
constexpr double cLV95x = 2000000.0;
constexpr double cLV95y = 1000000.0;

std::string WithExtension(const std::string& base, const char* extension)
{
    return base + extension;
}

} // namespace

CMeteoAreaShape::CMeteoAreaShape()
    : mFieldDefs{{"Index", ftString, 12, 0}, {"SHAPE_Area", ftDouble, 20, 3}}
{
}

void CMeteoAreaShape::ShiftAreas(double dx, double dy)
{
    for (RMeteoAreaShape& a : mAreas) {
        // The box of a region without points is a marker of -1 values, not a position, and must
        // not move.
        if (a.Points.empty())
            continue;
        a.XMin += dx;
        a.XMax += dx;
        a.YMin += dy;
        a.YMax += dy;
        for (CV4& p : a.Points) {
            p.x += dx;
            p.y += dy;
        }
    }
}

void CMeteoAreaShape::SetRectangle(double xmin, double ymin, double xmax, double ymax)
{
    // The regions were read for the initial rectangle's frame; a project in the other Swiss
    // frame would never meet them.
    const bool rectLV95 = xmin > cLV95x;
    // The two Swiss frames differ by a constant offset: LV03 600000 / 200000 becomes LV95 2600000
    // / 1200000. The flag prevents a second shift when the next rectangle lies in the same frame.
    if (rectLV95 && !mAreasLV95)
        ShiftAreas(cLV95x, cLV95y);
    else if (!rectLV95 && mAreasLV95)
        ShiftAreas(-cLV95x, -cLV95y);
    mAreasLV95 = rectLV95;
    mRect[0] = xmin;
    mRect[1] = ymin;
    mRect[2] = xmax;
    mRect[3] = ymax;
    mSelected.clear();
    for (std::size_t i = 0; i < mAreas.size(); ++i) {
        const RMeteoAreaShape& a = mAreas[i];
        // Boxes that merely touch the rectangle count as overlapping. The test uses the box, not
        // the polygon, so a selected region may still lie outside.
        if (a.XMax >= xmin && a.XMin <= xmax && a.YMax >= ymin && a.YMin <= ymax)
            mSelected.push_back(static_cast<int32_t>(i));
    }
}

void CMeteoAreaShape::GetRectangle(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    xmin = mRect[0];
    ymin = mRect[1];
    xmax = mRect[2];
    ymax = mRect[3];
}

bool CMeteoAreaShape::ReadMeteoAreaShp(const std::string& baseName)
{
    CShapeDBF table;
    table.SetFieldDefs(mFieldDefs);
    if (!table.ReadDBF(WithExtension(baseName, ".dbf")))
        return false;
    mAreas.assign(table.Records.size(), RMeteoAreaShape{});
    for (std::size_t r = 0; r < mAreas.size(); ++r) {
        std::string text;
        int32_t integer = 0;
        double value = 0.0;
        // Field numbers follow the order of mFieldDefs: 0 is "Index", 1 is "SHAPE_Area".
        table.GetField(static_cast<int32_t>(r), 0, text, integer, value);
        mAreas[r].Index = integer;
        table.GetField(static_cast<int32_t>(r), 1, text, integer, value);
        mAreas[r].SHAPE_Area = value;
    }
    CShapePoly shapes;
    int32_t shapeType = 0;
    const bool ok = shapes.ReadShape(WithExtension(baseName, ".shp"), mRect[0], mRect[1], mRect[2],
                                     mRect[3], shapeType);
    mAreasLV95 = mRect[0] > cLV95x;
    mSelected.clear();
    // A region whose mark is not set counts as selected; the second bound keeps the numbers valid
    // for mAreas when the two files differ in length.
    for (std::size_t i = 0; i < shapes.Marks.size() && i < mAreas.size(); ++i)
        if (!shapes.Marks[i])
            mSelected.push_back(static_cast<int32_t>(i));
    // A shapefile that does not match its table row by row cannot be paired with it.
    if (!ok || shapes.Polylines.size() != mAreas.size())
        return false;
    for (std::size_t i = 0; i < mAreas.size(); ++i) {
        RMeteoAreaShape& a = mAreas[i];
        a.Points.clear();
        a.XMin = a.YMin = 1e9;
        a.XMax = a.YMax = 0.0;
        for (const RShapePoint& p : shapes.Polylines[i]) {
            a.Points.push_back(CV4{p.X, p.Y, p.Z, p.M});
            a.XMin = std::min(a.XMin, p.X);
            a.XMax = std::max(a.XMax, p.X);
            a.YMin = std::min(a.YMin, p.Y);
            a.YMax = std::max(a.YMax, p.Y);
        }
        // Without points the start values of the search would remain as a box; -1 restores the
        // marker that ShiftAreas and the header rely on.
        if (a.Points.empty())
            a.XMin = a.XMax = a.YMin = a.YMax = -1.0;
    }
    return true;
}

bool CMeteoAreaShape::WriteMeteoAreaShp(const std::string& baseName) const
{
    CShapeDBF table;
    table.SetFieldDefs(mFieldDefs);
    CShapePoly shapes;
    const bool tableOk = table.WriteDBF(WithExtension(baseName, ".dbf"));
    // The table has been written by now, so a failure there does not keep the shapefile from being
    // written; the result is true when both succeed.
    return shapes.WriteShape(WithExtension(baseName, ".shp"), shpPolygon) && tableOk;
}

bool CMeteoAreaShape::MakeIndex(const CMeteoStatShape& statistics, bool search)
{
    mStatIndex.clear();
    const AMeteoStatShape& rows = statistics.mRows;
    int64_t r = -1;
    AInteger index;
    for (std::size_t a = 0; a < mAreas.size(); ++a) {
        // The row advances when the Index changes, so neighbouring regions with the same Index
        // share a row. Regions 3, 3, 5 against rows 3, 5 give 0, 0, 1; against rows 5, 3 the
        // search gives 1, 1, 0.
        if (a == 0 || mAreas[a].Index != mAreas[a - 1].Index)
            ++r;
        int64_t row = r;
        // A row beyond the table is a mismatch as well.
        if (row >= static_cast<int64_t>(rows.size()) || rows[row].Index != mAreas[a].Index) {
            if (!search)
                return false;
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const RMeteoStatShape& s) {
                return s.Index == mAreas[a].Index;
            });
            if (found == rows.end())
                return false;
            row = found - rows.begin();
        }
        index.push_back(static_cast<int32_t>(row));
    }
    // Stored once all regions have a row; the early returns leave the member cleared instead of
    // half filled.
    mStatIndex = std::move(index);
    return true;
}

bool CMeteoAreaShape::MakeIndexFrom(const CMeteoStatShape& statistics)
{
    return MakeIndex(statistics, false);
}

bool CMeteoAreaShape::MakeSortedIndexFrom(const CMeteoStatShape& statistics)
{
    return MakeIndex(statistics, true);
}
