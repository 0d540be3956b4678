// Operating-data files from GIS tables.

#include "project/gis/OperationDataShape.h"

#include <cmath>

#include "base/TextRules.h"
#include "formats/WlpData.h"
#include "foundation/procs.h"
#include "project/gis/ImpExpMapper.h"

namespace {

const char* const kWorkingDayKeys[kCategoryCount] = {"DWA", "DWB", "DWC", "DWD", "DWE", "DWF"};
const char* const kSundayKeys[kCategoryCount] = {"DSA", "DSB", "DSC", "DSD", "DSE", "DSF"};
const char* const kShotKeys[kCategoryCount] = {"A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF"};

// The field of the current element as a count of its kind by the operating data's own rule
// (ReadCount: the project's one number rule, "," or "." as the decimal point, within the
// kind's range; an empty text is 0): false for a field the group lacks and for a text the
// operating-data file would be refused for. A fraction in a whole-count field is rounded
// halves to even, as the file's reader rounds it.
bool ReadValue(const CWlpData& data, const char* key, ECountKind kind, bool whole, double& value)
{
    value = 0;
    std::string text;
    if (!data.GetField(key, text))
        return false;
    switch (ReadCount(text, kind, whole, value)) {
    case ECountReading::Count:
        return true;
    case ECountReading::Inadmissible:
        value = std::nearbyint(value);
        return true;
    case ECountReading::NoNumber:
    case ECountReading::OutOfRange:
        break;
    }
    return false;
}

bool ReadSingle(const CWlpData& data, const char* key, ECountKind kind, float& value)
{
    double number = 0;
    if (!ReadValue(data, key, kind, false, number))
        return false;
    value = static_cast<float>(number);
    return true;
}

// An annex-9 count.
bool ReadCount(const CWlpData& data, const char* key, int32_t& value)
{
    double number = 0;
    if (!ReadValue(data, key, ECountKind::Shots, true, number))
        return false;
    value = static_cast<int32_t>(number);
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
        if (!ReadSingle(data, kWorkingDayKeys[c], ECountKind::HalfDays, WorkingDays.Values[static_cast<size_t>(c)]))
            return false;
    }
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        if (!ReadSingle(data, kSundayKeys[c], ECountKind::HalfDays, Sundays.Values[static_cast<size_t>(c)]))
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
            if (!ReadSingle(data, kShotKeys[c], ECountKind::Shots, row.Values[static_cast<size_t>(c)]))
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
