// Weather statistics tables per region.

#include "acoustics/MeteoStatisticsShape.h"

namespace {

// Position gives the class number: group g and class k within it make index 5 * g + k, so index 7
// is "N2". The column names in the tables follow from these letters.
constexpr const char* cGroups[3] = {"L", "N", "S"};

} // namespace

CMeteoStatShape::CMeteoStatShape()
{
    for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 5; ++k)
            mClassNames[g][k] = std::string(cGroups[g]) + std::to_string(k);
    // The definitions take their names from mClassNames through GetClassStr, so they can only be
    // built once the loop above has filled it.
    mTempDefs = PerClassDefs("_T");
    mHumDefs = PerClassDefs("_F");
    mWindDayDefs = TripleDefs("_Dt");
    mWindEveDefs = TripleDefs("_Da");
    mWindNigDefs = TripleDefs("_Dn");
    mFreqDayDefs = TripleDefs("_Ht");
    mFreqEveDefs = TripleDefs("_Ha");
    mFreqNigDefs = TripleDefs("_Hn");
}

std::string CMeteoStatShape::GetClassStr(int32_t classIndex) const
{
    if (classIndex < 0 || classIndex >= 15)
        return std::string();
    // Index 13 gives group 2 and class 3, which is "S3".
    return mClassNames[classIndex / 5][classIndex % 5];
}

AFieldDef CMeteoStatShape::PerClassDefs(const std::string& suffix) const
{
    // "Index" takes column 0, so class i sits in column i + 1. ReadPerClass relies on that shift
    // when it fetches the values.
    AFieldDef defs{{"Index", ftInteger, 11, 0}};
    for (int32_t i = 0; i < 15; ++i)
        defs.push_back({GetClassStr(i) + suffix, ftDouble, 20, 4});
    return defs;
}

AFieldDef CMeteoStatShape::TripleDefs(const std::string& suffix) const
{
    AFieldDef defs{{"Index", ftInteger, 11, 0}};
    for (int32_t i = 0; i < 15; ++i) {
        // Class 0 of a group has one column and the other four have three each, which makes 1 + 3
        // * (1 + 4 * 3) = 40 fields. For "_Dt" the list runs "Index", "L0_Dt", "L1a_Dt", "L1b_Dt"
        // and so on. ReadTriples walks the columns in this same order, so both must change
        // together.
        if (i % 5 == 0) {
            defs.push_back({GetClassStr(i) + suffix, ftDouble, 20, 4});
            continue;
        }
        for (const char* sub : {"a", "b", "c"})
            defs.push_back({GetClassStr(i) + sub + suffix, ftDouble, 20, 4});
    }
    return defs;
}

bool CMeteoStatShape::ReadTable(const std::string& file, const AFieldDef& defs, CShapeDBF& table)
{
    table.SetFieldDefs(defs);
    if (!table.ReadDBF(file))
        return false;
    const std::size_t n = table.Records.size();
    // Whichever table is read first creates the rows and fixes their number and Index values; the
    // eight tables may come in any order. A later table must match row by row, because the values
    // are stored by row position and not looked up by Index.
    if (mFirstRead) {
        mRows.assign(n, RMeteoStatShape{});
    } else if (n != mRows.size()) {
        return false;
    }
    for (std::size_t r = 0; r < n; ++r) {
        std::string text;
        int32_t index = 0;
        double value = 0.0;
        table.GetField(static_cast<int32_t>(r), 0, text, index, value);
        if (mFirstRead)
            mRows[r].Index = index;
        else if (mRows[r].Index != index)
            return false;
    }
    // Cleared only after the loop, which still needs the flag to choose between storing and
    // comparing Index.
    mFirstRead = false;
    return true;
}

// `target` is the member of RMeteoStatShape to fill. Values are written only after ReadTable has
// accepted the table, so a refused one leaves the earlier values untouched.
bool CMeteoStatShape::ReadPerClass(const std::string& file, const AFieldDef& defs,
                                   std::array<float, 15> RMeteoStatShape::*target)
{
    CShapeDBF table;
    if (!ReadTable(file, defs, table))
        return false;
    for (std::size_t r = 0; r < mRows.size(); ++r)
        for (int32_t i = 0; i < 15 && i + 1 < static_cast<int32_t>(defs.size()); ++i) {
            std::string text;
            int32_t integer = 0;
            double value = 0.0;
            table.GetField(static_cast<int32_t>(r), i + 1, text, integer, value);
            (mRows[r].*target)[i] = static_cast<float>(value);
        }
    return true;
}

bool CMeteoStatShape::ReadTriples(const std::string& file, const AFieldDef& defs,
                                  std::array<ASingle3, 15> RMeteoStatShape::*target)
{
    CShapeDBF table;
    if (!ReadTable(file, defs, table))
        return false;
    for (std::size_t r = 0; r < mRows.size(); ++r) {
        const auto cell = [&](int32_t column) {
            std::string text;
            int32_t integer = 0;
            double value = 0.0;
            table.GetField(static_cast<int32_t>(r), column, text, integer, value);
            return static_cast<float>(value);
        };
        // Column 0 is "Index". The counter runs on over all classes because their widths differ:
        // L0 is column 1, L1 to L4 take columns 2 to 13, and N0 is column 14.
        int32_t column = 1;
        for (int32_t i = 0; i < 15; ++i) {
            ASingle3& triple = (mRows[r].*target)[i];
            if (i % 5 == 0) {
                const float v = cell(column++);
                // With the value in all three places a reader can index any sub-class without
                // treating class 0 apart, but adding up the three would count it three times.
                triple = {v, v, v};
                continue;
            }
            for (int32_t s = 0; s < 3; ++s)
                triple[s] = cell(column++);
        }
    }
    return true;
}

bool CMeteoStatShape::ReadTemperatures(const std::string& file)
{
    return ReadPerClass(file, mTempDefs, &RMeteoStatShape::Temps);
}

bool CMeteoStatShape::ReadHumidities(const std::string& file)
{
    return ReadPerClass(file, mHumDefs, &RMeteoStatShape::Hums);
}

bool CMeteoStatShape::ReadWindsDay(const std::string& file)
{
    return ReadTriples(file, mWindDayDefs, &RMeteoStatShape::WindDay);
}

bool CMeteoStatShape::ReadWindsEve(const std::string& file)
{
    return ReadTriples(file, mWindEveDefs, &RMeteoStatShape::WindEvening);
}

bool CMeteoStatShape::ReadWindsNig(const std::string& file)
{
    return ReadTriples(file, mWindNigDefs, &RMeteoStatShape::WindNight);
}

bool CMeteoStatShape::ReadFrequenciesDay(const std::string& file)
{
    return ReadTriples(file, mFreqDayDefs, &RMeteoStatShape::FreqDay);
}

bool CMeteoStatShape::ReadFrequenciesEve(const std::string& file)
{
    return ReadTriples(file, mFreqEveDefs, &RMeteoStatShape::FreqEvening);
}

bool CMeteoStatShape::ReadFrequenciesNig(const std::string& file)
{
    return ReadTriples(file, mFreqNigDefs, &RMeteoStatShape::FreqNight);
}

bool CMeteoStatShape::WriteMeteoStatShp(const std::string& file) const
{
    CShapeDBF table;
    table.SetFieldDefs(mTempDefs);
    return table.WriteDBF(file);
}
