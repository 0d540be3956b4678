// Walls read like buildings with their own limits, texts and counter (see Dxfmapwalls.h).

#include "terrain/Dxfmapwalls.h"

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/procs.h"

// Specialises the building reader for walls by swapping the data it works with rather than its
// algorithm. The constructor lets the base set up first, then replaces the message table, the
// warning counter and the height limits, so the inherited checks act on wall values. During a
// read, the overrides supply the file names, columns, record fields and smallest vertex count.
// Afterwards the cuts of a path go into the profile through AppendSegmentTo.
CdxfMapWalls::CdxfMapWalls(CFileNameProcessing* names, CGroundMap* groundMap,
                           CDhmMap* terrain, CKoordCheck* koordCheck)
    : CdxfMap(names, groundMap, terrain, koordCheck)
{
    // Filled by position, so the order must follow the members of Texts, not the message numbers:
    // msg1095 comes fifth, for a lifted vertex.
    mTexts = Texts{&msg1093, &msg1094, &msg1096, &msg1097, &msg1095, &msg1098, &msg1494,
                   &msg1495, &msg1068, &msg1089, &msg1092, &msg1090, &msg1091};
    mWarnCounter = &gWarnCountWalls;
    CFileValues* params = names != nullptr ? names->mValues.get() : nullptr;
    if (params == nullptr)
        return;
    if (!params->Search("DxfMaxHeightEdges", mMaxHeight))
        throw EInOutError(Format(msgParamLacks, {"DxfMaxHeightEdges"}));
    if (!params->Search("DxfMinHeightEdges", mMinHeight))
        throw EInOutError(Format(msgParamLacks, {"DxfMinHeightEdges"}));
}

bool CdxfMapWalls::ReadDxfMap(std::string& problem)
{
    return ReadCounted(problem);
}

void CdxfMapWalls::SelectFileNames()
{
    // Runs first because it also sets the look-up table names, which walls share; only the three
    // names below are then replaced.
    CdxfMap::SelectFileNames();
    if (mNames == nullptr)
        return;
    mMainFile = mNames->mObstaclesFile;
    mOkFile = mNames->mObstaclesOkFile;
    mErrFile = mNames->mObstaclesErrFile;
}

std::string CdxfMapWalls::GetHeaderDefinition() const
{
    return "OBJECTID DK_HABS DK_OBERFL";
}

bool CdxfMapWalls::ReadLookUpTables(CInputsGISlookup& reader)
{
    return JoinLookups(reader);
}

RBuildLine CdxfMapWalls::ExtractRecordFrom(const Astring& values)
{
    RBuildLine line = ExtractHeadFields(values, msg1086, msg1087);
    ExtractLookupTexts(values, line, msg1088);
    // Walls keep the insulation text as the table gives it.
    const int32_t n = mMainColumns;
    // Must follow ExtractLookupTexts, whose insulation text it overwrites. With 3 main columns it
    // takes index 11, so a record of 11 values gives an empty text.
    line.InsulationStr = static_cast<size_t>(n + 8) < values.size() ? values[n + 8] : std::string();
    return line;
}

bool CdxfMapWalls::CheckPolygonDimensions(const RBuildLine& line, bool& remove)
{
    return CheckDimensions(line, remove, 2);
}

void CdxfMapWalls::IncWarnCount()
{
    ++gWarnCountWalls;
}

void CdxfMapWalls::AppendSegmentTo(APtopo& profile, const CV2& crossing, double sigma,
                                   uint8_t groundIndex, bool closedBottom, int32_t polyIndex,
                                   int16_t segIndex) const
{
    // The building lists stay empty. A cut of polyline 4, segment 2 at height 6 gives the
    // one-element wall lists {4}, {2} and {6}.
    auto point = std::make_shared<CPtopo>(crossing.x, crossing.y, sigma, false, groundIndex,
                                          closedBottom, AInteger{}, AInt16{}, AInteger{polyIndex},
                                          AInt16{segIndex}, AReal{}, AReal{crossing.y});
    point->InOuterArea = false;
    point->IsTerrainPoint = false;
    profile.push_back(std::move(point));
}
