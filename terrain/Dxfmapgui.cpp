// Building tables with address columns (see Dxfmapgui.h).

#include "terrain/Dxfmapgui.h"

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "foundation/procs.h"

namespace {

// The six address fields in the order of their columns.
void SetAddress(RBuildLine& line, const Astring& values, size_t first)
{
    std::string* fields[] = {&line.Gemeinde, &line.Adresse, &line.ES,
                             &line.PLZ,      &line.Ort,     &line.Nutzung};
    for (size_t i = 0; i < 6; ++i)
        *fields[i] = first + i < values.size() ? values[first + i] : std::string();
}

} // namespace

std::string CDxfMapGUI::GetHeaderDefinition() const
{
    return "OBJECTID DK_HABS DK_OBERFL GEMEINDE* ADRESSE* ES* PLZ* ORT* NUTZUNG*";
}

RBuildLine CDxfMapGUI::ExtractRecordFrom(const Astring& values)
{
    RBuildLine line = ExtractHeadFields(values, msg1062, msg1064);
    ExtractLookupTexts(values, line, msg1065);
    SetAddress(line, values, 3);
    return line;
}

bool CDxfMapSimple::ReadDxfMap(const std::string& fileName)
{
    mPolylines.clear();
    CGISinputs reader;
    reader.SwitchLoggerOff();
    if (!reader.ReadInputs(fileName, "OBJECTID GEMEINDE* ADRESSE* ES* PLZ* ORT* NUTZUNG*"))
        return false;
    for (const Rinput& record : reader.mInputs) {
        RBuildLine line;
        line.Name = record.Values.empty() ? std::string() : record.Values[0];
        SetAddress(line, record.Values, 1);
        mPolylines.push_back(std::move(line));
    }
    return true;
}
