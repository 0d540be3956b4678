// Building tables with address columns (see Dxfmapgui.h).

#include "terrain/Dxfmapgui.h"

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/GISinputs.h"
#include "foundation/procs.h"

namespace {

// The address table as its rows stand under its head: a row with a field less or more than
// the head has columns (an empty cell deleted, a column named in the head alone) would put
// its values under other columns ("Sonnhalde 3" as the municipality, the use lost) and
// the building's limits and excesses with them. Empty fields after the head's last column
// put nothing anywhere.
class CAddressTable : public CGISinputs {
public:
    void MapFrom(const std::string& line, bool& complete, Astring& values) const override
    {
        CGISinputs::MapFrom(line, complete, values);
        ++mRows;
        if (mFaultRow != 0) {
            return;
        }
        const Astring fields = FieldsFrom(line, false);
        std::size_t count = fields.size();
        while (count > mHeaderFields.size() && TrimmedView(fields[count - 1]).empty()) {
            --count;
        }
        if (count != mHeaderFields.size()) {
            mFaultRow = mRows;
            mFaultFields = count;
        }
    }

    // EInOutError msg7090 naming the first row read that does not fit its head.
    void RefuseRowsOffTheirColumns() const
    {
        if (mFaultRow == 0 || mFaultRow > mInputs.size()) {
            return;
        }
        throw EInOutError(Format(msg7090, {mInputFile, mInputs[mFaultRow - 1].Line,
                                           static_cast<int64_t>(mFaultFields),
                                           static_cast<int64_t>(mHeaderFields.size())}));
    }

private:
    mutable std::size_t mRows = 0;
    mutable std::size_t mFaultRow = 0; // 1-based; 0 while every row fits
    mutable std::size_t mFaultFields = 0;
};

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
    CAddressTable reader;
    reader.SwitchLoggerOff();
    if (!reader.ReadInputs(fileName, "OBJECTID GEMEINDE* ADRESSE* ES* PLZ* ORT* NUTZUNG*"))
        return false;
    reader.RefuseRowsOffTheirColumns();
    for (const Rinput& record : reader.mInputs) {
        RBuildLine line;
        line.Name = record.Values.empty() ? std::string() : record.Values[0];
        SetAddress(line, record.Values, 1);
        mPolylines.push_back(std::move(line));
    }
    return true;
}
