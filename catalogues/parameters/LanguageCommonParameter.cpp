// The parameter catalogue: its 117 entries in eight groups, the check of a parameter file
// against them and the default parameter file. Keys compare with a-z upper-cased only, as the
// kernels' parameter reader compares them.
#include "catalogues/parameters/LanguageCommonParameter.h"

#include <cassert>
#include <cerrno>
#include <cstddef>
#include <utility>

#include "catalogues/LanguageCommonParameterHelp.h"
#include "base/Exceptions.h"
#include "foundation/FileValues.h"
#include "foundation/Log.h"
#include "base/Numbers.h"
#include "foundation/procs.h"
#include "foundation/TextFile.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace {

// One entry as the catalogue tables write it. `usedBy` holds the letters of the products that
// use the key (R railway, S shooting, A aircraft). Each product column holds one value text
// that stands for all four values, or the four texts first / default / third / fourth.
struct KeyRow {
    // Goes into the default file in this spelling; comparisons upper-case it first.
    const char* key;
    const char* unit;
    // Decides alone whether a product uses the key. Values in a column do not make the key used,
    // see TerrainTypeGridLarge, which has numbers in all three columns but belongs to aircraft.
    const char* usedBy;
    // One text or four in each product column; ColumnTexts asserts on two or three.
    const char* railway;
    const char* shooting;
    const char* aircraft;
    // Must point to a message, since AddRows dereferences it without a test and takes the texts 0,
    // 1 and 2 as German, French and Italian.
    const Alangu* help;
};

// The groups in catalogue order. A product that does not use a key mostly has "-" for its
// values, which converts to 0; "0..3", "1,2,3" and the like name the allowed values.
const KeyRow kKeysInOut[] = {
    {"InputTriage", "", "RSA", "0", "0", "0", &hlpInputTriage},
    {"DxfMaxHeightGnd", "m", "RSA", "80", "80", "80", &hlpDxfMaxHeightGnd},
    {"DxfMinHeightGnd", "m", "RSA", "0.001", "0.001", "0.001", &hlpDxfMinHeightGnd},
    {"DxfMaxHeightEdges", "m", "RSA", "80", "80", "80", &hlpDxfMaxHeightEdges},
    {"DxfMinHeightEdges", "m", "RSA", "0.001", "0.001", "0.001", &hlpDxfMinHeightEdges},
    {"FileNameNumbers", "", "RSA", "0", "0", "0", &hlpFileNameNumbers},
    {"PlotRelief", "", "RSA", "0 / 0 / 0 / 0..3", "0 / 0 / 0 / 0..3", "0 / 0 / 0 / 0..3", &hlpPlotRelief},
    {"LogSize", "", "RSA", "1 / 1 / 1 / 1,2,3", "1 / 1 / 1 / 1,2,3", "1 / 1 / 1 / 1,2,3", &hlpLogSize},
    {"MaxWarnPercent", "%", "RSA", "10 / 10 / 10 / 100", "10 / 10 / 10 / 100", "10 / 10 / 10 / 100", &hlpMaxWarnPercent},
    {"LinLogProfilesHeight", "m", "RSA", "100", "100", "200", &hlpLinLogProfilesHeight},
    {"LinLogProfilesDelta", "m", "RSA", "0.1", "0.1", "0.1", &hlpLinLogProfilesDelta},
    {"WriteAbsMeteoProfiles", "", "RSA", "0 / 0 / 0 / 0,1,2", "0 / 0 / 0 / 0,1,2", "0 / 0 / 0 / 0,1,2", &hlpWriteAbsMeteoProfiles},
    {"ErrorPopUp", "", "RSA", "0 / 0 / 0 / 0,1", "0 / 0 / 0 / 0,1", "0 / 0 / 0 / 0,1", &hlpErrorPopUp},
    {"MaxThreads", "", "S", "-", "512", "-", &hlpMaxThreads},
};

// The unit of AatmGradCelsius is written as two literals because a hex escape takes as many hex
// digits as follow: in one literal the C would be read as part of the number. The degree sign
// stays one byte, as the Windows-1252 default file needs it.
const KeyRow kKeysCommon1a[] = {
    {"AccelTrigonom", "", "RSA", "16384", "16384", "16384", &hlpAccelTrigonom},
    {"AccelWofz", "", "RSA", "2000", "2000", "2000", &hlpAccelWofz},
    {"OptimizeGndSeg", "", "RSA", "1", "1", "1", &hlpOptimizeGndSeg},
    {"HarmonoiseDist1Rmax", "m", "RSA", "50", "50", "50", &hlpHarmonoiseDist1Rmax},
    {"HarmonoiseDist2Rmax", "m", "RSA", "500", "500", "500", &hlpHarmonoiseDist2Rmax},
    {"HarmonoiseR1", "m", "RSA", "0.25", "0.25", "0.25", &hlpHarmonoiseR1},
    {"HarmonoiseR2", "m", "RSA", "1", "1", "1", &hlpHarmonoiseR2},
    {"HarmonoiseDist1Dsegm", "", "RSA", "20", "20", "20", &hlpHarmonoiseDist1Dsegm},
    {"HarmonoiseDist2Dsegm", "m", "RSA", "200", "200", "200", &hlpHarmonoiseDist2Dsegm},
    {"HarmonoiseD1", "", "RSA", "5", "5", "5", &hlpHarmonoiseD1},
    {"HarmonoiseD2", "", "RSA", "50", "50", "50", &hlpHarmonoiseD2},
    {"MinDistRecBarr", "m", "RSA", "0", "0", "0", &hlpMinDistRecBarr},
    {"LiftRcvBelowGround", "m", "RSA", "0", "0", "-1", &hlpLiftRcvBelowGround},
    {"PathDmin", "m", "RSA", "0.33", "0.33", "0.33", &hlpPathDmin},
    {"CoherenceLoss", "", "RSA", "1", "1", "1", &hlpCoherenceLoss},
    {"ReliefSmoothing", "", "RSA", "0", "0", "0", &hlpReliefSmoothing},
    {"AatmGradCelsius", "\xB0" "C", "RSA", "8", "8", "14", &hlpAatmGradCelsius},
    {"AatmHumidityPercent", "%", "RSA", "76", "76", "60", &hlpAatmHumidityPercent},
    {"AatmMilliBar", "mBar", "RSA", "1013", "1013", "1000", &hlpAatmMilliBar},
    {"AatmMorePrecision", "", "RSA", "0", "0", "1", &hlpAatmMorePrecision},
    {"AatmCorrBroadBand", "", "RSA", "0", "0", "1", &hlpAatmCorrBroadBand},
    {"AatmMaxHeight", "m", "RSA", "1000", "1000", "10000", &hlpAatmMaxHeight},
    {"AatmDelta", "m", "RSA", "100", "100", "100", &hlpAatmDelta},
    {"AatmOnlyBASIC", "", "RSA", "0", "0", "0", &hlpAatmOnlyBASIC},
    {"FlowResSigma", "Rayl", "RSA", "300", "300", "300", &hlpFlowResSigma},
    {"TerrainTypeGrid", "m", "RSA", "10 / 5 / 2 / 2", "10 / 5 / 2 / 2", "10 / 5 / 2 / 2", &hlpTerrainTypeGrid},
    {"TerrainTypeGridLarge", "m", "A", "200 / 50 / 10 / 5", "200 / 50 / 10 / 5", "200 / 50 / 10 / 5", &hlpTerrainTypeGridLarge},
};

// In a column of four the second text is the default: MaxDistance with "1000 / 2000 / 3000 / 2000"
// has the default 2000, not the 1000 it begins with.
const KeyRow kKeysCommon1b[] = {
    {"ForestHeight", "m", "RSA", "20", "20", "20", &hlpForestHeight},
    {"FoliageDistLimit", "m", "RSA", "200", "200", "200", &hlpFoliageDistLimit},
    {"MaxDistance", "m", "RSA", "1000 / 2000 / 3000 / 2000", "1000 / 2000 / 3000 / 2000", "1000 / 2000 / 3000 / 2000", &hlpMaxDistance},
    {"SingleBarrierMaxAtt", "dB", "RSA", "25", "25", "25", &hlpSingleBarrierMaxAtt},
    {"MultiBarrierMaxAtt", "dB", "RSA", "25", "25", "25", &hlpMultiBarrierMaxAtt},
    {"BarrierUsePierce", "", "RSA", "1", "1", "1", &hlpBarrierUsePierce},
    {"AdditionalGroundReflections", "", "RSA", "1", "1", "1", &hlpAdditionalGroundReflections},
    {"NegZobstacles", "", "RSA", "1", "1", "1", &hlpNegZobstacles},
    {"DeltaSlope", "", "RSA", "0.1", "0.1", "0.1", &hlpDeltaSlope},
    {"AlateralOn", "", "RSA", "1", "1", "1", &hlpAlateralOn},
    {"AbottomOn", "", "RSA", "1", "1", "1", &hlpAbottomOn},
    {"AtransmOn", "", "RSA", "1", "1", "1", &hlpAtransmOn},
    {"SingleTransmission", "", "RSA", "0", "0", "0", &hlpSingleTransmission},
};

// The products can differ in their defaults: SimpleMeteo is 0 for railway and 1 for shooting and
// aircraft, so a file value of 1 sets EqualsDefault for the last two and leaves it unset for
// railway.
const KeyRow kKeysRTandReflect[] = {
    {"RtDeltaX", "m", "RSA", "2", "2", "2", &hlpRtDeltaX},
    {"MeteoModify", "", "RSA", "2", "2", "2", &hlpMeteoModify},
    {"SimpleMeteo", "", "RSA", "0", "1", "1", &hlpSimpleMeteo},
    {"MeteoDmax", "dB", "RSA", "15", "15", "15", &hlpMeteoDmax},
    {"MeteoDmin", "dB", "RSA", "-20", "-20", "-20", &hlpMeteoDmin},
    {"ReflMaxWallSegmentHoriz", "m", "RSA", "10", "10", "10", &hlpReflMaxWallSegmentHoriz},
    {"ReflMaxWallSegmentVert", "m", "RSA", "3", "3", "3", &hlpReflMaxWallSegmentVert},
    {"ReflUebergangsFrequenz", "Hz", "RSA", "1 / 1 / 300 / 300", "1 / 1 / 300 / 300", "1 / 1 / 300 / 300", &hlpReflUebergangsFrequenz},
    {"ReflSpacingFactorKohaerent", "m", "RSA", "0.11", "0.11", "0.11", &hlpReflSpacingFactorKohaerent},
    {"ReflSpacingInkohaerent", "m", "RSA", "1.0", "1.0", "1.0", &hlpReflSpacingInkohaerent},
    {"ReflIterationsWalls", "", "RSA", "1 / 2 / 3 / 2", "1 / 2 / 3 / 2", "1 / 2 / 3 / 2", &hlpReflIterationsWalls},
    {"ReflZugskoerper", "", "RSA", "0", "0", "0", &hlpReflZugskoerper},
    {"ReflMaxDist", "m", "RSA", "200 / 300 / 500 / 500", "200 / 300 / 500 / 500", "200 / 300 / 500 / 500", &hlpReflMaxDist},
    {"ReflLimit", "", "RSA", "0.001", "0.001", "0.001", &hlpReflLimit},
    {"SourceConst", "", "RSA", "100", "100", "100", &hlpSourceConst},
    {"ReflLogVisibility", "", "RSA", "0 / 0 / 0 / 1", "0 / 0 / 0 / 1", "0 / 0 / 0 / 1", &hlpReflLogVisibility},
};

// The keys that begin with a small letter need no care in the check, which upper-cases both sides,
// but the default file shows them exactly as spelled here.
const KeyRow kKeysForestRock[] = {
    {"maxDistForestPropagation", "m", "RSA", "1000 / 2000 / 5000 / 2000", "1000 / 2000 / 5000 / 2000", "1000 / 2000 / 5000 / 2000", &hlpmaxDistForestPropagation},
    {"maxDistRockPropagation", "m", "RSA", "1500 / 3000 / 5000 / 3000", "1500 / 3000 / 5000 / 3000", "1500 / 3000 / 5000 / 3000", &hlpmaxDistRockPropagation},
    {"minDistRockReflector", "m", "RSA", "20", "20", "20", &hlpminDistRockReflector},
    {"maxRockReflAngle", "rad", "RSA", "1.3963", "1.3963", "1.3963", &hlpmaxRockReflAngle},
    {"RasterRatioRock", "", "RSA", "15 / 10 / 5 / 10", "15 / 10 / 5 / 10", "15 / 10 / 5 / 10", &hlpRasterRatioRock},
    {"RockGrid", "m", "RSA", "5", "5", "5", &hlpRockGrid},
    {"ForestMaxHorAngle", "rad", "RSA", "1.5707963", "1.5707963", "1.5707963", &hlpForestMaxHorAngle},
    {"ForestGrid", "m", "RSA", "25 / 25 / 15 / 25", "25 / 25 / 15 / 25", "25 / 25 / 15 / 25", &hlpForestGrid},
    {"DiffusThreshold", "", "RSA", "0.2", "0.2", "0.2", &hlpDiffusThreshold},
    {"LogReflectionPoints", "", "RSA", "0 / 0 / 0 / 1", "0 / 0 / 0 / 1", "0 / 0 / 0 / 1", &hlpLogReflectionPoints},
    {"CliffReflectorsOn", "", "RSA", "1", "1", "1", &hlpCliffReflectorsOn},
    {"ForestReflectorsOn", "", "RSA", "1", "1", "1", &hlpForestReflectorsOn},
    {"ForestReflectors_NrOfSpheres", "", "RSA", "350", "350", "350", &hlpForestReflectors_NrOfSpheres},
    {"ForestReflectors_Reduction", "", "RSA", "5 / 3 / 1 / 3", "5 / 3 / 1 / 3", "5 / 3 / 1 / 3", &hlpForestReflectors_Reduction},
};

// Railway keys. The "-" columns become 0 and are stored like any other value, so Default gives 0
// for the other two products; UsedBy has to be asked before such a 0 is taken for a real default.
const KeyRow kKeysPruna[] = {
    {"OutPutsDetail", "", "R", "0 / 0 / 0 / 1", "0 / 0 / 0 / 1", "0 / 0 / 0 / 1", &hlpOutPutsDetail},
    {"OutPutsSummary", "", "R", "1", "1", "1", &hlpOutPutsSummary},
    {"OutputDbPrecision", "", "R", "2", "2", "2", &hlpOutputDbPrecision},
    {"OutSuppressdB", "dB", "R", "0.9 / 0.3 / 0.1 / 0.3", "-", "-", &hlpOutSuppressdB},
    {"OutSuppressBelow", "dB", "R", "40 / 30 / 20 / 30", "-", "-", &hlpOutSuppressBelow},
    {"InpMeteoSuppress", "", "R", "1 / 1 / 0 / 0", "-", "-", &hlpInpMeteoSuppress},
    {"LineSourcePointsDistFOREST", "m", "R", "100 / 25 / 5 / 25", "-", "-", &hlpLineSourcePointsDistFOREST},
    {"LineSourcePointsDistREFLECT", "m", "R", "25 / 10 / 5 / 10", "-", "-", &hlpLineSourcePointsDistREFLECT},
    {"LineSourcePointsDistTunnel", "m", "R", "2 / 2 / 1 / 2", "-", "-", &hlpLineSourcePointsDistTunnel},
    {"LineSourcePointsDistLowBASIC", "m", "R", "2 / 1 / 1 / 1", "-", "-", &hlpLineSourcePointsDistLowBASIC},
    {"LineSourcePointsDistUppBASIC", "m", "R", "200 / 100 / 50 / 100", "-", "-", &hlpLineSourcePointsDistUppBASIC},
    {"LineSourcePointsDistSlopeBASIC", "", "R", "0.1", "-", "-", &hlpLineSourcePointsDistSlopeBASIC},
    {"LineSourcePointsDistLowMETEO", "m", "R", "20 / 10 / 5 / 5", "-", "-", &hlpLineSourcePointsDistLowMETEO},
    {"LineSourcePointsDistUppMETEO", "m", "R", "200 / 100 / 50 / 100", "-", "-", &hlpLineSourcePointsDistUppMETEO},
    {"LineSourcePointsDistSlopeMETEO", "", "R", "0.1", "-", "-", &hlpLineSourcePointsDistSlopeMETEO},
    {"NearSourceMaxDist", "m", "R", "10 / 10 / 25 / 10", "-", "-", &hlpNearSourceMaxDist},
    {"NearSourceRecords", "", "R", "0 / 2000000000 / 2000000000 / 2000000000", "-", "-", &hlpNearSourceRecords},
};

// Shooting keys. Together with the shared keys marked S they must all occur in a file before
// QuarvelParamsOK can give true, so a row added here makes files without that key fail that test.
const KeyRow kKeysTesk[] = {
    {"TeskWriteInternalData", "", "S", "-", "0 / 0 / 0 / 1", "-", &hlpTeskWriteInternalData},
    {"TeskWriteDetailsP", "", "S", "-", "0 / 0 / 0 / 1", "-", &hlpTeskWriteDetailsP},
    {"TeskWriteDetailsR", "", "S", "-", "0", "-", &hlpTeskWriteDetailsR},
    {"TeskWriteTimeResponse", "", "S", "-", "0", "-", &hlpTeskWriteTimeResponse},
    {"DeleteOutput", "", "S", "-", "0", "-", &hlpDeleteOutput},
    {"LogDominantReflector", "", "S", "-", "0 / 0 / 0 / 1", "-", &hlpLogDominantReflector},
    {"TeskTimeResponseStep", "s", "S", "-", "0.010", "-", &hlpTeskTimeResponseStep},
    {"TeskTimeResponseLength", "", "S", "-", "600", "-", &hlpTeskTimeResponseLength},
    {"REFLECTwithMETEO", "", "S", "-", "2", "-", &hlpREFLECTwithMETEO},
    {"ResMeteoMinMax", "", "S", "-", "0", "-", &hlpResMeteoMinMax},
    {"Abuild", "dB", "S", "-", "0", "-", &hlpAbuild},
    {"MaxTargetDeviation", "m", "S", "-", "10", "-", &hlpMaxTargetDeviation},
};

// Aircraft keys, the last four of the 117 entries, at the indexes 113 to 116. LaneWidth carries
// 7.5 in every column, yet a railway or shooting default file has an empty line for it.
const KeyRow kKeysVosk[] = {
    {"SourceDimension", "m", "A", "-", "-", "50", &hlpSourceDimension},
    {"AirAttenuationOutput", "", "A", "-", "-", "0", &hlpAirAttenuationOutput},
    {"OutPutsSrcRcv", "", "A", "-", "-", "0 / 0 / 0 / 1", &hlpOutPutsSrcRcv},
    {"LaneWidth", "m", "A", "7.5", "7.5", "7.5", &hlpLaneWidth},
};

// A value text as a number. A text that the number syntax refuses gives the integer formed by
// the digits before the refused character, without sign and point; 0 when there are none.
double ValueFromText(std::string_view text)
{
    double value = 0.0;
    // 0 means that the whole text was a number; any other result is the position of the refused
    // character, counted from 1.
    const int32_t errorPos = ParseNumber(text, value);
    if (errorPos == 0)
        return value;
    double digits = 0.0;
    // Stops before the refused character. In "1,2,3" the comma at position 2 is refused, so index
    // 0 alone is read and the result is 1; "-" holds no digit and gives 0. The test against the
    // size keeps the index inside the text.
    for (size_t i = 0; i + 1 < static_cast<size_t>(errorPos) && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits = digits * 10.0 + (text[i] - '0');
    return digits;
}

// The four value texts of one product column.
std::array<std::string, 4> ColumnTexts(std::string_view column)
{
    // The blanks belong to the separator, so "0..3" and "1,2,3" stay whole as one text.
    static constexpr std::string_view kSeparator = " / ";
    std::array<std::string, 4> texts;
    size_t filled = 0;
    // "10 / 5 / 2 / 2" takes four rounds: three cut at a separator, and the fourth finds none and
    // takes the rest.
    while (filled < texts.size()) {
        const size_t pos = column.find(kSeparator);
        // Without a further separator pos is npos, and substr then gives all that remains, so the
        // last text needs no case of its own.
        texts[filled++] = std::string(column.substr(0, pos));
        if (pos == std::string_view::npos)
            break;
        // Moves the start of the view past the separator; the characters of the table are not
        // touched.
        column.remove_prefix(pos + kSeparator.size());
    }
    // A column such as "80" stands for first, default, third and fourth value alike. Without the
    // fill the other three would stay empty and the default would be lost.
    if (filled == 1)
        texts.fill(texts[0]);
    // Catches a table row with two or three texts in builds that keep assertions; its remaining
    // texts would be empty strings.
    assert(filled == 1 || filled == 4);
    return texts;
}

// The place of the letter does not matter: 'S' is found in "RSA" and in "S", but not in "R".
bool Uses(const char* usedBy, char product)
{
    return std::string_view(usedBy).find(product) != std::string_view::npos;
}

} // namespace

CLanguageCommonParams::CLanguageCommonParams()
{
    InitKeys();
}

// Defined here and not in the header, because deleting the CFileValues behind mRawParams needs its
// full definition, while the header merely declares the class.
CLanguageCommonParams::~CLanguageCommonParams() = default;

// Adds to mParams and mCheck together. Check and KeyNotFound use one index for both lists, so
// entries must not get into mParams by another way.
void CLanguageCommonParams::Add(const std::string& key, bool railway, bool shooting, bool aircraft,
                                const std::string& unitText, const std::array<std::string, 12>& valueTexts,
                                const std::string& helpGerman, const std::string& helpFrench,
                                const std::string& helpItalian)
{
    RParam entry;
    entry.Key = key;
    entry.UsedBy = {railway, shooting, aircraft};
    entry.UnitText = unitText;
    // The order is kept: product p owns the values p * 4 to p * 4 + 3, and RParam::Default reads
    // the one at p * 4 + 1.
    for (size_t i = 0; i < valueTexts.size(); ++i)
        entry.Values[i] = ValueFromText(valueTexts[i]);
    entry.Help = {helpGerman, helpFrench, helpItalian};
    // The check list keeps its catalogue part index for index with the catalogue: the new
    // entry's check state goes in front of the unknown keys of a file checked before.
    RCheck check;
    // Copied before entry is moved into the list, since its key can no longer be relied on
    // afterwards.
    check.Key = entry.Key;
    mParams.push_back(std::move(entry));
    // The size is taken after the push, so size - 1 is the index of the new entry. With 117
    // entries and two unknown keys the new state goes to index 117 and the unknown ones move on to
    // 118 and 119.
    mCheck.insert(mCheck.begin() + static_cast<std::ptrdiff_t>(mParams.size() - 1), std::move(check));
}

namespace {

// The length of the table is deduced from the array, so rows can be added to a group without
// keeping a count.
template <size_t N>
void AddRows(CLanguageCommonParams& catalogue, const KeyRow (&rows)[N])
{
    for (const KeyRow& row : rows) {
        std::array<std::string, 12> values;
        // The order must agree with kProductRailway, kProductShooting and kProductAircraft,
        // because the position in this array becomes the product's place in the values.
        const char* const columns[3] = {row.railway, row.shooting, row.aircraft};
        for (size_t product = 0; product < 3; ++product) {
            const std::array<std::string, 4> texts = ColumnTexts(columns[product]);
            // The default of shooting, product 1 and text 1, lands at index 5, which is where
            // Default(1) looks for it.
            for (size_t i = 0; i < 4; ++i)
                values[product * 4 + i] = texts[i];
        }
        // Turns the product letters into the three flags in the order that RParam::UsedBy is
        // indexed with.
        catalogue.Add(row.key, Uses(row.usedBy, 'R'), Uses(row.usedBy, 'S'), Uses(row.usedBy, 'A'), row.unit,
                      values, (*row.help)[0], (*row.help)[1], (*row.help)[2]);
    }
}

} // namespace

void CLanguageCommonParams::InitKeysInOut() { AddRows(*this, kKeysInOut); }
void CLanguageCommonParams::InitKeysCommon1a() { AddRows(*this, kKeysCommon1a); }
void CLanguageCommonParams::InitKeysCommon1b() { AddRows(*this, kKeysCommon1b); }
void CLanguageCommonParams::InitKeysRTandReflect() { AddRows(*this, kKeysRTandReflect); }
void CLanguageCommonParams::InitKeysForestRock() { AddRows(*this, kKeysForestRock); }
void CLanguageCommonParams::InitKeysPruna() { AddRows(*this, kKeysPruna); }
void CLanguageCommonParams::InitKeysTesk() { AddRows(*this, kKeysTesk); }
void CLanguageCommonParams::InitKeysVosk() { AddRows(*this, kKeysVosk); }

// The order of the calls fixes the index of every entry, the line order of the default file and
// which of several missing keys is reported first.
void CLanguageCommonParams::InitKeys()
{
    // Add gives every entry its empty check state as it goes.
    mParams.clear();
    // Both lists have to be emptied together: old states left here would end up behind the new
    // catalogue part and be taken for unknown keys of a file.
    mCheck.clear();
    InitKeysInOut();
    InitKeysCommon1a();
    InitKeysCommon1b();
    InitKeysRTandReflect();
    InitKeysForestRock();
    InitKeysPruna();
    InitKeysTesk();
    InitKeysVosk();
}

// Replaces the file but leaves the check list alone, so counts from an earlier Check remain.
// Exceptions other than EInOutError pass through to the caller, with no file loaded.
bool CLanguageCommonParams::LoadRawParams(const std::string& fileName)
{
    // Dropped before the new file is read, so that a failed read leaves null and Check refuses to
    // run instead of counting the previous file.
    mRawParams.reset();
    try {
        // Needed for the call but not passed on: true from this method says that the reader was
        // built without an error, not that it found keys.
        bool anyRead = false;
        mRawParams = std::make_unique<CFileValues>(fileName, anyRead);
    } catch (const EInOutError&) {
        // The reader has told the console about a missing file; the check shows the rest.
        return false;
    }
    return true;
}

// The caller's pointer is empty afterwards. Passing null leaves the catalogue without a file, and
// Check then gives false.
void CLanguageCommonParams::SetRawParams(std::unique_ptr<CFileValues> rawParams)
{
    mRawParams = std::move(rawParams);
}

bool CLanguageCommonParams::Check()
{
    if (!mRawParams)
        return false;
    // Upper-cased once, index for index with mParams, since the loop below compares every element
    // of the file with the whole catalogue.
    std::vector<std::string> catalogueKeys;
    catalogueKeys.reserve(mParams.size());
    for (const RParam& entry : mParams)
        catalogueKeys.push_back(UpperCase(entry.Key));

    // Goes through the file in its own order, which makes the last occurrence of a catalogue key
    // decide its Value and gives the unknown keys their order.
    for (const RfileValuesElement& element : mRawParams->GetList()) {
        const std::string key = UpperCase(element.key);
        bool known = false;
        // Runs on after a match, so two catalogue entries that differ in case alone would both be
        // counted.
        for (size_t i = 0; i < mParams.size(); ++i) {
            if (catalogueKeys[i] != key)
                continue;
            known = true;
            RCheck& check = mCheck[i];
            // Count and the default flags add up while Value and Lookups are overwritten.
            // MaxDistance given as 2000 and later as 1500 ends with Count 2 and Value 1500, and
            // EqualsDefault stays set from the 2000.
            ++check.Count;
            check.Value = element.value;
            check.Lookups = element.count;
            // Exact comparison: a value that only rounds to the default is a deviation.
            for (int32_t product = 0; product < 3; ++product)
                if (mParams[i].Default(product) == element.value)
                    check.EqualsDefault[static_cast<size_t>(product)] = true;
        }
        if (known)
            continue;
        // The search starts behind the catalogue part, as the loop above has already ruled out
        // those keys.
        bool listed = false;
        for (size_t i = mParams.size(); i < mCheck.size() && !listed; ++i) {
            if (UpperCase(mCheck[i].Key) == key) {
                // A repeated unknown key keeps the value of its first occurrence, unlike a
                // catalogue key, which takes the last.
                ++mCheck[i].Count;
                listed = true;
            }
        }
        if (!listed) {
            RCheck check;
            // Kept as the file spells it, so that a message can show the user's own text; the
            // search above upper-cases it when comparing.
            check.Key = element.key;
            check.Value = element.value;
            check.Lookups = element.count;
            check.Count = 1;
            // Tells these entries from the catalogue part, where the flag stays false even for a
            // key missing from the file.
            check.Unknown = true;
            mCheck.push_back(std::move(check));
        }
    }
    return true;
}

std::string CLanguageCommonParams::DuplicateKey() const
{
    // The further values of lists share the empty key and count once per value; that is no
    // doubled key, and its empty name would read as "none" and hide a doubled key after it.
    for (const RCheck& check : mCheck)
        if (check.Count > 1 && !check.Key.empty())
            return check.Key;
    return {};
}

// Relies on the counts that Check leaves. Before it has run they are all 0, and the first key the
// product uses, InputTriage, is reported. The product is used as an index without a test, so
// callers must pass 0, 1 or 2.
std::string CLanguageCommonParams::KeyNotFound(int32_t product) const
{
    for (size_t i = 0; i < mParams.size(); ++i)
        if (mParams[i].UsedBy[static_cast<size_t>(product)] && mCheck[i].Count == 0)
            return mParams[i].Key;
    return {};
}

std::string CLanguageCommonParams::PrunaKeyNotFound() const { return KeyNotFound(kProductRailway); }
std::string CLanguageCommonParams::TeskKeyNotFound() const { return KeyNotFound(kProductShooting); }
std::string CLanguageCommonParams::VoskKeyNotFound() const { return KeyNotFound(kProductAircraft); }

// Gives true only after a successful Check, since without counts a shooting key is always missing.
// An unknown key that occurs once does no harm here; one that occurs twice gives false.
bool CLanguageCommonParams::QuarvelParamsOK() const
{
    if (!TeskKeyNotFound().empty())
        return false;
    return DuplicateKey().empty();
}

// The result can lie behind the catalogue part when the key is an unknown one of the file. Compare
// it with the size of Params before using it as an index there; for CheckList it always fits.
int32_t CLanguageCommonParams::NdxFrom(std::string_view key) const
{
    // The wanted key is trimmed, the stored keys are not, so a stored key with blanks around it
    // would not be found.
    const std::string wanted = UpperCase(TrimmedView(key));
    for (size_t i = 0; i < mCheck.size(); ++i)
        if (UpperCase(mCheck[i].Key) == wanted)
            return static_cast<int32_t>(i);
    return -1;
}

bool CLanguageCommonParams::WriteDefaultParameters(const std::string& fileName, int32_t product) const
{
    // Written beside its name and put in place whole: a write that breaks off (a full disk)
    // leaves the file that was there, or none. The temporary is made anew under a name no
    // one can foresee, and put in place in the folder it was made in.
    TextFile file;
    platform::CKeptTemporary temporary;
    if (!file.OpenTemporaryFor(temporary, platform::NormalizePath(fileName))) {
        // The caller learns the cause from errno, so the error kept by the file object is copied
        // there before returning.
        errno = file.Error();
        return false;
    }
    try {
        // Settled once before the loop: the tests inside must come first, as UsedBy and Default
        // would read outside their arrays for any other product number.
        const bool knownProduct = product >= kProductRailway && product <= kProductAircraft;
        // Unused keys give an empty line and not a gap, so a key stands on the same line in the
        // files of all three products. For railway MaxDistance gives "MaxDistance     2000 m"; a
        // key without a unit ends in the blank after its number.
        for (const RParam& entry : mParams) {
            if (!knownProduct)
                file.WriteLn("Error");
            else if (entry.UsedBy[static_cast<size_t>(product)])
                file.WriteLn(entry.Key + "     " + FormatG(entry.Default(product)) + " " + entry.UnitText);
            else
                file.WriteLn();
        }
        // Closed inside the try, so an error that shows up on closing discards the temporary like
        // a failed write, and before Commit puts the file in place.
        file.Close();
    } catch (const EInOutError&) {
        // Read before Discard and put into errno after it, because removing the temporary can
        // itself change errno and hide why the write failed.
        const int cause = file.Error();
        temporary.Discard();
        errno = cause;
        throw;
    }
    // Until this call the target name still holds the old file, if there was one. False goes on to
    // the caller as it is.
    return temporary.Commit();
}
