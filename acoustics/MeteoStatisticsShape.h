// The weather statistics of the regions: per region and weather class (15 classes in the
// groups L, N, S) temperature, humidity, and per period the wind directions and frequencies
// of up to three direction sub-classes, read from dBASE tables that hold one row per region
// in one order. Front end only; nothing here raises except the table reader's msg8359.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ShapeFile.h"

using ASingle3 = std::array<float, 3>;

// The statistics of one region. Class 0 of a group holds its single value three times.
struct RMeteoStatShape {
    int32_t Index = 0;
    std::array<float, 15> Temps{};
    std::array<float, 15> Hums{};
    std::array<ASingle3, 15> WindDay{};
    std::array<ASingle3, 15> WindEvening{};
    std::array<ASingle3, 15> WindNight{};
    std::array<ASingle3, 15> FreqDay{};
    std::array<ASingle3, 15> FreqEvening{};
    std::array<ASingle3, 15> FreqNight{};
};
using AMeteoStatShape = std::vector<RMeteoStatShape>;

class CMeteoStatShape {
public:
    CMeteoStatShape();

    // "L0" .. "S4" for the classes 0 .. 14; empty outside.
    std::string GetClassStr(int32_t classIndex) const;

    // Each reads its table; false when it cannot be read, when its row count differs from
    // the rows read before, or when a row's Index differs from the one stored.
    bool ReadTemperatures(const std::string& file);
    bool ReadHumidities(const std::string& file);
    bool ReadWindsDay(const std::string& file);
    bool ReadWindsEve(const std::string& file);
    bool ReadWindsNig(const std::string& file);
    bool ReadFrequenciesDay(const std::string& file);
    bool ReadFrequenciesEve(const std::string& file);
    bool ReadFrequenciesNig(const std::string& file);
    // An empty table with the temperature field definitions.
    bool WriteMeteoStatShp(const std::string& file) const;

    AMeteoStatShape mRows;
    AFieldDef mTempDefs, mHumDefs;
    AFieldDef mWindDayDefs, mWindEveDefs, mWindNigDefs;
    AFieldDef mFreqDayDefs, mFreqEveDefs, mFreqNigDefs;
    bool mFirstRead = true;
    std::array<std::array<std::string, 5>, 3> mClassNames;

private:
    // Reads the table and checks or creates the rows; false on failure.
    bool ReadTable(const std::string& file, const AFieldDef& defs, CShapeDBF& table);
    bool ReadPerClass(const std::string& file, const AFieldDef& defs,
                      std::array<float, 15> RMeteoStatShape::*target);
    bool ReadTriples(const std::string& file, const AFieldDef& defs,
                     std::array<ASingle3, 15> RMeteoStatShape::*target);
    // "Index", then per class the class name and `suffix`.
    AFieldDef PerClassDefs(const std::string& suffix) const;
    // "Index", then per group class 0 + suffix and classes 1..4 with a, b, c + suffix.
    AFieldDef TripleDefs(const std::string& suffix) const;
};
