// Operating-data files from GIS tables.

#include "project/gis/OperationDataShape.h"

#include <cmath>

#include "base/TextRules.h"
#include "formats/WlpData.h"
#include "foundation/MathChecks.h"
#include "foundation/procs.h"
#include "project/gis/ImpExpMapper.h"

namespace {

const char* const kWorkingDayKeys[kCategoryCount] = {"DWA", "DWB", "DWC", "DWD", "DWE", "DWF"};
const char* const kSundayKeys[kCategoryCount] = {"DSA", "DSB", "DSC", "DSD", "DSE", "DSF"};
const char* const kShotKeys[kCategoryCount] = {"A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF"};

// The field of the current element as a number: an empty text is 0; false for a field the
// group lacks and for a text that is no number (the decimal separator is ".").
bool ReadNumber(const CWlpData& data, const char* key, double& value)
{
    value = 0;
    std::string text;
    if (!data.GetField(key, text))
        return false;
    const std::string_view trimmed = TrimmedView(text);
    if (trimmed.empty())
        return true;
    return ParseNumber(trimmed, value) == 0;
}

bool ReadSingle(const CWlpData& data, const char* key, float& value)
{
    double number = 0;
    if (!ReadNumber(data, key, number))
        return false;
    value = SingleFrom(number, "ExtractShapeData");
    return true;
}

// The count in single precision, rounded halves to even; false beyond 32 bits.
bool ReadCount(const CWlpData& data, const char* key, int32_t& value)
{
    float single = 0;
    if (!ReadSingle(data, key, single))
        return false;
    const double rounded = std::nearbyint(static_cast<double>(single));
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        return false;
    value = static_cast<int32_t>(rounded);
    return true;
}

// The current element's name and id joined; false when either field is missing.
bool ReadSourceName(const CWlpData& data, std::string& name)
{
    std::string gisName;
    std::string gisId;
    if (!data.GetField("Name", gisName) || !data.GetField("ID", gisId))
        return false;
    CombineStr(gisName, gisId, name);
    return true;
}

} // namespace

bool COperationDataA7shape::ExtractShapeData(CWlpData& data)
{
    if (!data.SelGroup("TIME"))
        return false;
    if (data.GetCurrGroupElementsCount() == 0)
        data.AddEmptyElement();
    if (!data.SelElement(0))
        return false;
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        if (!ReadSingle(data, kWorkingDayKeys[c], WorkingDays.Values[static_cast<size_t>(c)]))
            return false;
    }
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        if (!ReadSingle(data, kSundayKeys[c], Sundays.Values[static_cast<size_t>(c)]))
            return false;
    }
    if (!data.SelGroup("Srcs"))
        return false;
    const int32_t count = data.GetCurrGroupElementsCount();
    Sources.assign(static_cast<size_t>(count), RCategories());
    for (int32_t i = 0; i < count; ++i) {
        RCategories& row = Sources[static_cast<size_t>(i)];
        if (!data.SelElement(i) || !ReadSourceName(data, row.Name))
            return false;
        for (int32_t c = 0; c < kCategoryCount; ++c) {
            if (!ReadSingle(data, kShotKeys[c], row.Values[static_cast<size_t>(c)]))
                return false;
        }
    }
    return true;
}

bool COperationDataA7shape::WriteOperationFile(const std::string& fileName) const
{
    return WriteOperationDataA7(fileName, WorkingDays, Sundays, Sources);
}

bool COperationDataA9shape::ExtractShapeData(CWlpData& data)
{
    if (!data.SelGroup("Srcs"))
        return false;
    const int32_t count = data.GetCurrGroupElementsCount();
    Rows.assign(static_cast<size_t>(count), RCategoriesA9());
    for (int32_t i = 0; i < count; ++i) {
        RCategoriesA9& row = Rows[static_cast<size_t>(i)];
        if (!data.SelElement(i) || !ReadSourceName(data, row.Name))
            return false;
        if (!ReadCount(data, "A9_M1", row.Day) || !ReadCount(data, "A9_M2", row.Evening))
            return false;
    }
    return true;
}

bool COperationDataA9shape::WriteOperationFile(const std::string& fileName) const
{
    return WriteOperationDataA9(fileName, Rows);
}
