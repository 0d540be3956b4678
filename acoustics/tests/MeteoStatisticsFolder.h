// Test support: a small weather-statistics folder written with the shapefile and dBASE
// writers: regions 101 (two polygons) and 102 in LV03, and the six statistics tables.
// Region 101: per class the day directions 350, 100, 200 and the evening directions 10,
// 300, 205 (two close pairs); region 102: day 0, 90, 180 and evening 45, 135, 225 (no
// close pair).
#pragma once

#include <string>
#include <vector>

#include "acoustics/MeteoAreaShape.h"
#include "acoustics/MeteoStatisticsShape.h"
#include "base/Numbers.h"
#include "formats/ShapeFile.h"

namespace meteo_statistics_test {

inline AShapePoints Square(double x, double y, double side)
{
    return {{x, y, 0, 0}, {x, y + side, 0, 0}, {x + side, y + side, 0, 0}, {x + side, y, 0, 0}, {x, y, 0, 0}};
}

inline bool WriteAreas(const std::string& base, const std::vector<std::string>& indices,
                       const std::vector<AShapePoints>& polygons)
{
    CMeteoAreaShape areas;
    CShapeDBF table;
    table.SetFieldDefs(areas.mFieldDefs);
    for (const std::string& index : indices)
        table.Records.push_back({index, "1000.5"});
    CShapePoly shapes;
    shapes.Polylines = polygons;
    return table.WriteDBF(base + ".dbf") && shapes.WriteShape(base + ".shp", shpPolygon);
}

// One value per column after "Index"; `value(region, column)` gives it.
template <typename F>
bool WriteTable(const std::string& file, const AFieldDef& defs, const std::vector<int>& regions, F value)
{
    CShapeDBF table;
    table.SetFieldDefs(defs);
    for (int region : regions) {
        std::vector<std::string> row{std::to_string(region)};
        for (std::size_t c = 1; c < defs.size(); ++c)
            row.push_back(FormatFixed(value(region, static_cast<int>(c)), 4));
        table.Records.push_back(row);
    }
    return table.WriteDBF(file);
}

// The sub-class (0, 1, 2) of a triple table's column c, -1 for a class-0 column; and the
// class of column c.
inline int SubClassOf(int c)
{
    const int inGroup = (c - 1) % 13;
    return inGroup == 0 ? -1 : (inGroup - 1) % 3;
}
inline int ClassOf(int c)
{
    const int group = (c - 1) / 13;
    const int inGroup = (c - 1) % 13;
    return group * 5 + (inGroup == 0 ? 0 : 1 + (inGroup - 1) / 3);
}

inline bool WriteStatistics(const std::string& folder, const std::vector<int>& regions = {101, 102})
{
    const CMeteoStatShape s;
    const auto windDay = [](int region, int c) {
        const int sub = SubClassOf(c);
        if (sub < 0)
            return 200.0;
        return region == 101 ? std::vector<double>{350, 100, 200}[sub] : std::vector<double>{0, 90, 180}[sub];
    };
    const auto windEve = [](int region, int c) {
        const int sub = SubClassOf(c);
        if (sub < 0)
            return 210.0;
        return region == 101 ? std::vector<double>{10, 300, 205}[sub] : std::vector<double>{45, 135, 225}[sub];
    };
    const auto freqDay = [](int, int c) {
        const int sub = SubClassOf(c);
        if (sub < 0)
            return 0.02 + 0.01 * (ClassOf(c) / 5);
        return std::vector<double>{0.01, 0.005, 0.004}[sub];
    };
    const auto freqEve = [](int, int c) {
        const int sub = SubClassOf(c);
        return sub < 0 ? 0.03 : std::vector<double>{0.02, 0.01, 0.006}[sub];
    };
    return WriteTable(folder + "Temperatur.dbf", s.mTempDefs, regions,
                      [](int, int c) { return 9.0 + c; }) &&
           WriteTable(folder + "Feuchte.dbf", s.mHumDefs, regions, [](int, int c) { return 59.0 + c; }) &&
           WriteTable(folder + "WindDir-Tag.dbf", s.mWindDayDefs, regions, windDay) &&
           WriteTable(folder + "WindDir-Abend.dbf", s.mWindEveDefs, regions, windEve) &&
           WriteTable(folder + "Haeuf-Tag.dbf", s.mFreqDayDefs, regions, freqDay) &&
           WriteTable(folder + "Haeuf-Abend.dbf", s.mFreqEveDefs, regions, freqEve);
}

// The dialog's reading order; false at the first failure.
inline bool ReadStatistics(const std::string& folder, CMeteoStatShape& s)
{
    return s.ReadTemperatures(folder + "Temperatur.dbf") && s.ReadHumidities(folder + "Feuchte.dbf") &&
           s.ReadWindsDay(folder + "WindDir-Tag.dbf") && s.ReadWindsEve(folder + "WindDir-Abend.dbf") &&
           s.ReadFrequenciesDay(folder + "Haeuf-Tag.dbf") && s.ReadFrequenciesEve(folder + "Haeuf-Abend.dbf");
}

} // namespace meteo_statistics_test
