// Surface-type look-up. After reading, each surface record holds twelve texts: its own six
// columns, then VALUE and TYPE_ID of its absorption class, insulation class and structure.

#include "acoustics/LookupAbsorb.h"

#include "base/Exceptions.h"
#include "foundation/FileNameProcessing.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/procs.h"

namespace {

// Joins four attribute tables into one record list and answers questions about a surface type from
// it. Reading starts with the surface types and then appends, through three key columns, the name
// and ID of each linked class, so a complete record carries twelve texts. The look-up scans these
// records for a TYPE_ID text and turns the absorption class into a coefficient. Reading must come
// first: until then the reader holds no joined records and each look-up answers false.
constexpr const char* cSurfaceHeader = "OBJECTID DK_SCHAABS DK_SCHADAE DK_OBFLST VALUE TYPE_ID";
constexpr const char* cClassHeader = "VALUE TYPE_ID";

// Positions in a joined surface record.
enum SurfaceColumn {
    // The order is fixed by the reading: six columns as in cSurfaceHeader, then a VALUE and
    // TYPE_ID pair per ReadLookup call in call order. Moving a call or a header column means
    // moving these positions too.
    cObjectId, cDkSchaabs, cDkSchadae, cDkObflst, cValue, cTypeId,
    cAbsorptionName, cAbsorptionId, cInsulationName, cInsulationId, cStructureName, cStructureId,
    cJoinedColumns
};

// The look-up's key column: TYPE_ID of "VALUE TYPE_ID".
constexpr int32_t cClassKey = 1;

} // namespace

// Because "A1" gives 0.0 as well, callers must use the result, not alpha, to tell a valid class
// from an unknown text. " a2 " is trimmed and upper-cased to "A2" and gives 0.68.
bool AlphaFromAbsorptionStr(const std::string& text, double& alpha)
{
    const std::string cls = UpperCase(TrimmedView(text));
    alpha = 0.0;
    if (cls == "A1")
        return true;
    if (cls == "A2")
        alpha = 0.68;
    else if (cls == "A3")
        alpha = 0.87;
    else if (cls == "A4")
        alpha = 0.94;
    else
        return false;
    return true;
}

CLookupAbsorb::CLookupAbsorb() : mTableReader(std::make_unique<CInputsGISlookup>()) {}

CLookupAbsorb::~CLookupAbsorb() = default;

void CLookupAbsorb::SwitchLoggerOff()
{
    mLoggerOff = true;
    mTableReader->SwitchLoggerOff();
}

void CLookupAbsorb::ReadLookupFiles(const CFileNameProcessing& fnp)
{
    ReadLookupFiles(fnp.mSurfaceTypesFile, fnp.mAbsorptionFile, fnp.mInsulationFile,
                    fnp.mSurfaceStructuresFile);
}

void CLookupAbsorb::ReadLookupFiles(const std::string& surfaceTypesFile,
                                    const std::string& absorptionFile,
                                    const std::string& insulationFile,
                                    const std::string& structuresFile)
{
    // A fresh reader each time, so that a second reading does not join onto the first.
    mTableReader = std::make_unique<CInputsGISlookup>();
    // The new reader does not know of an earlier SwitchLoggerOff, so the setting is passed on
    // again.
    if (mLoggerOff)
        mTableReader->SwitchLoggerOff();
    if (!mTableReader->ReadInputs(surfaceTypesFile, cSurfaceHeader))
        throw EInOutError(msg1195.Text() + surfaceTypesFile);
    if (!mTableReader->ReadLookup(cDkSchaabs, absorptionFile, cClassKey, cClassHeader))
        throw EInOutError(msg1196.Text() + absorptionFile);
    if (!mTableReader->ReadLookup(cDkSchadae, insulationFile, cClassKey, cClassHeader))
        throw EInOutError(msg1197.Text() + insulationFile);
    if (!mTableReader->ReadLookup(cDkObflst, structuresFile, cClassKey, cClassHeader))
        throw EInOutError(msg1198.Text() + structuresFile);
}

bool CLookupAbsorb::LookupFrom(const std::string& typeId, int32_t& id, std::string& absorption,
                               std::string& insulation, std::string& structure,
                               double& alpha) const
{
    id = 0;
    absorption.clear();
    insulation.clear();
    structure.clear();
    alpha = 0.0;
    for (const Rinput& record : mTableReader->mInputs) {
        const Astring& v = record.Values;
        // The size test comes first, so an incompletely joined record is skipped before its
        // columns are indexed. IDs are compared as text: "07" does not find "7".
        if (v.size() < std::size_t(cJoinedColumns) || v[cTypeId] != typeId)
            continue;
        int32_t number = 0;
        double a = 0.0;
        // The first match decides: if its ID or class cannot be converted, later records with the
        // same TYPE_ID are not tried.
        if (ReadCellWhole(typeId, number) != EProjectNumber::Number || !AlphaFromAbsorptionStr(v[cAbsorptionName], a))
            return false;
        // The outputs are filled after both conversions have succeeded, so a false result leaves
        // them at their cleared values.
        id = number;
        absorption = v[cAbsorptionName];
        insulation = v[cInsulationName];
        structure = v[cStructureName];
        alpha = a;
        return true;
    }
    return false;
}
