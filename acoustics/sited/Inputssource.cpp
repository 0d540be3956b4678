// The source list and the readers of the track tables.

#include "acoustics/sited/Inputssource.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/aku5.h"
#include "foundation/procs.h"
#include "terrain/DhmMap.h"
#include "terrain/KoordCheck.h"

namespace {

// Definitions of the line-source table, then those the three look-ups append.
enum SourceColumn {
    // The values index a record's Values, so their order has to follow the columns of
    // cLineSourceTableHeader and then the look-ups in the order they are joined. cBridgeId to
    // cTunnelId must stay adjacent, because ReadStructureIds steps through them by adding 0 to 3.
    cName,
    cRockDepth,
    cVertShift,
    cGroundCode,
    cBridgeId,
    cGalleryId,
    cCutId,
    cTunnelId,
    cDeltaPlus,
    cDeltaMinus,
    cCutName, // cut look-up: OBJECTID, DK_OBERFL
    cCutSurface,
    cSurfaceAbsorption, // surface-type look-up: DK_SCHAABS, TYPE_ID
    cSurfaceType,
    cAbsorptionClass, // absorption look-up: VALUE, TYPE_ID
    cAbsorptionType,
};

// Positions in a record read with cBridgeTableHeader; the two have to change together.
enum BridgeColumn { cBridgeName, cBridgeType, cBridgeFixed, cBridgeWidth };
// Serves tunnels and galleries alike, since both tables are read with cTunnelTableHeader.
enum TunnelColumn {
    cTunnelName,
    cAbsPor1,
    cAbsPor2,
    cIsPort1,
    cIsPort2,
    cTunnelType,
    cHeight1,
    cHeight2,
    cWidth1,
    cWidth2,
};

// Height classes of the emission tables; METEO uses L05 and L30 only.
constexpr const char* cHeightClasses[] = {"L00", "L05", "L20", "L30", "L40"};
// The order of the classes fixes the first index of an emission's Levels: Levels[0] is L05 with
// METEO and L00 without. EmissionHeader and ReadEmissionTable must therefore choose the same list.
constexpr const char* cMeteoHeightClasses[] = {"L05", "L30"};

std::string ValueAt(const Astring& values, std::size_t i)
{
    // A record shorter than the header yields an empty text, so a missing cell is treated like one
    // left empty.
    return i < values.size() ? Trim(values[i]) : std::string();
}

// A number of a line-source table by the one number rule. A cell left empty keeps the neutral
// 0 these tables have always given it; a cell that is no number ("n/a", "2 000") refuses the
// table naming the file, the record's line, the column and the cell, rather than computing
// a lift, a depth or a portal of 0 that no one wrote.
double NumberOf(const Rinput& record, std::size_t column, const char* name, const std::string& fileName)
{
    return TableCellNumberOr0(fileName, record.Line, name, ValueAt(record.Values, column));
}

// A code of a line-source or bridge table by the one rule for whole numbers: empty is the
// neutral 0; a cell that is no whole number ("n/a", "4,0") refuses the table as NumberOf does,
// rather than taking the default section or bridge type for a code no one wrote.
int32_t CodeOf(const Rinput& record, std::size_t column, const char* name, const std::string& fileName)
{
    const std::string text = ValueAt(record.Values, column);
    int32_t value = 0;
    if (ReadCellWhole(text, value) == EProjectNumber::NotANumber)
        throw EInOutError(TableCellRefusal(fileName, record.Line, name, text));
    return value;
}

bool WholeNumber(const std::string& text, int32_t& value)
{
    // Parsed into a local so that value stays untouched on failure; ReadStructureIds relies on
    // this to keep 0 for a cell without a number.
    int32_t v = 0;
    if (ReadCellWhole(text, v) != EProjectNumber::Number)
        return false;
    value = v;
    return true;
}

// Yes/no of a code column; anything that is not yes counts as no.
bool Flag(const std::string& text)
{
    // IsYes needs the flag, but its result is dropped: an invalid text gives no warning here.
    bool invalid = false;
    return IsYes(Trim(text), invalid);
}

// The four identifiers in the order bridge, gallery, cut, tunnel.
void ReadStructureIds(const Astring& v, RSourceInput& s)
{
    int32_t ids[4] = {0, 0, 0, 0};
    bool anyNumber = false, allEmpty = true, allNull = true;
    for (int k = 0; k < 4; ++k) {
        const std::string text = ValueAt(v, std::size_t(cBridgeId + k));
        // WholeNumber has to stand first in the or. The other way round, evaluation would stop
        // after the first number found: with the cells 12, empty, 7, empty the 7 would not be read
        // and the cut would be lost.
        anyNumber = WholeNumber(text, ids[k]) || anyNumber;
        allEmpty = allEmpty && text.empty();
        allNull = allNull && UpperCase(text) == "NULL";
    }
    // Four empty cells or four times NULL simply mean a source without structures. The warning is
    // for the rest without a number, for instance a text such as "abc" or a mix of empty and NULL.
    if (!anyNumber && !allEmpty && !allNull)
        RunLogWarning(gWarnCountFiles, Format(msg1159, {s.Name}));
    s.BridgeID = ids[0];
    s.GalleryID = ids[1];
    s.CutID = ids[2];
    s.TunnelID = ids[3];
    // One byte each from the most significant: bridge, cut, tunnel, gallery. Shifting the
    // signed bridge identifier keeps its sign.
    const auto byte = [](int32_t id) { return uint32_t(id) & 0xFFu; };
    // Bridge 1, cut 2, tunnel 3 and gallery 4 give 0x01020304. Only the low byte of each
    // identifier goes in, so cut 258 packs like cut 2; the full identifiers remain in their own
    // fields. The masks keep a negative identifier from spilling into the bytes above its own.
    s.PackedIDs = int32_t(uint32_t(s.BridgeID) << 24 | byte(s.CutID) << 16 |
                          byte(s.TunnelID) << 8 | byte(s.GalleryID));
}

// The polyline of a record, x and y relative to the terrain where both were given.
AV5 PolylineFrom(const std::vector<Astring>& lines, const CDhmMap& terrain,
                 const CKoordCheck& check, bool& incomplete)
{
    AV5 poly;
    for (const Astring& fields : lines) {
        CV5 p;
        // The flag is only ever set, not cleared, so a caller can pass the same one through all
        // records and warn once at the end.
        if (!FromPolyStr(fields, p))
            incomplete = true;
        // A missing coordinate must keep its marker value: converted or shifted, it would no
        // longer equal cMissingX or cMissingY, and ReadSources could not leave the point out of
        // the bounding rectangle. A point lacking only its height is converted as usual.
        if (p.x != cMissingX && p.y != cMissingY) {
            check.AdaptToKoordSystem(p.x, p.y);
            const CV2 rel = terrain.RelXYkoord(CV2{p.x, p.y});
            p.x = rel.x;
            p.y = rel.y;
        }
        // An incomplete point is kept too, so the polyline has as many points as the record.
        poly.push_back(p);
    }
    return poly;
}

// A structure table by integer OBJECTID; EInOutError msgFileNotFound + file when it cannot
// be read. A record whose OBJECTID is no whole number ("n/a", "4,0") is refused naming the
// table, its line and the column: left out, the structure a source names by it would be
// "not found", or another one's. A record without one no source can name, and is left out.
std::map<int32_t, Rinput> StructureTable(const std::string& fileName, const char* header)
{
    CGISinputs table;
    if (!table.ReadInputs(fileName, header))
        throw EInOutError(msgFileNotFound.Text() + fileName);
    std::map<int32_t, Rinput> byId;
    for (Rinput& record : table.mInputs) {
        const std::string text = ValueAt(record.Values, 0);
        int32_t id = 0;
        switch (ReadCellWhole(text, id)) {
        case EProjectNumber::Number:
            // When an OBJECTID occurs twice, emplace keeps the first record and drops the later
            // one without a message.
            byId.emplace(id, std::move(record));
            break;
        case EProjectNumber::NotANumber:
            throw EInOutError(TableCellRefusal(fileName, record.Line, "OBJECTID", text));
        case EProjectNumber::NotGiven:
            break;
        }
    }
    return byId;
}

const Rinput& StructureOf(const std::map<int32_t, Rinput>& table, int32_t id,
                          const Alangu& kind, const std::string& fileName)
{
    const auto it = table.find(id);
    // A source that names a structure its table does not have ends the run. The reference returned
    // below points into the map, which has to outlive its use.
    if (it == table.end())
        throw ERangeError(kind.Text() + " " + std::to_string(id) + " " + msgNotFound.Text() +
                          ": " + fileName);
    return it->second;
}

void TakeTunnel(const Rinput& record, const std::string& fileName, const CDhmMap& terrain,
                const CKoordCheck& check, RSourceInput& s, bool& incomplete)
{
    const Astring& v = record.Values;
    // Tunnels and galleries fill the same portal and polyline fields of the source, so a source
    // can carry the data of only one of them. The file name serves the messages alone.
    s.AbsPor1 = Flag(ValueAt(v, cAbsPor1));
    s.AbsPor2 = Flag(ValueAt(v, cAbsPor2));
    s.IsPort1 = Flag(ValueAt(v, cIsPort1));
    s.IsPort2 = Flag(ValueAt(v, cIsPort2));
    s.PortalHeight1 = NumberOf(record, cHeight1, "HOEHE1", fileName);
    s.PortalHeight2 = NumberOf(record, cHeight2, "HOEHE2", fileName);
    s.PortalWidth1 = NumberOf(record, cWidth1, "BREITE1", fileName);
    s.PortalWidth2 = NumberOf(record, cWidth2, "BREITE2", fileName);
    s.TunnelPoly = PolylineFrom(record.PointLines, terrain, check, incomplete);
    // CalcPolySegDirs needs a variable for the length; only the directions are kept.
    double length = 0;
    s.TunnelDirs = CalcPolySegDirs(s.TunnelPoly, length);
}

} // namespace

bool DBfromAbsorptionStr(const std::string& text, double& dB)
{
    // Compared exactly after trimming: " A2 " gives 5 dB, while "a2" matches nothing.
    static const std::pair<const char*, double> classes[] = {
        {"A1", 0.0}, {"A2", 5.0}, {"A3", 9.0}, {"A4", 12.0}};
    const std::string key = Trim(text);
    for (const auto& [name, value] : classes) {
        if (key == name) {
            dB = value;
            return true;
        }
    }
    // An unknown or empty class sets 0 dB, the same value as A1; only the return value tells them
    // apart.
    dB = 0.0;
    return false;
}

bool FromPolyStr(const Astring& fields, CV5& point)
{
    // Each component that cannot be read gets its own marker, and the others keep their values.
    // The fields "4", "n/a", "5" give x = 4, y = cMissingY, z = 5 and the result false.
    const double markers[3] = {cMissingX, cMissingY, cMissingZ};
    double xyz[3];
    bool complete = true;
    for (std::size_t i = 0; i < 3; ++i) {
        double value = 0;
        const std::string text = i < fields.size() ? fields[i] : std::string();
        if (ReadCellNumber(text, value) != EProjectNumber::Number) {
            xyz[i] = markers[i];
            complete = false;
        } else {
            xyz[i] = value;
        }
    }
    point = CV5{xyz[0], xyz[1], xyz[2], cPolyMarkW, cPolyMarkV};
    return complete;
}

CSourceInputs::CSourceInputs(const CFreqs& freqs) : mFreqs(freqs) {}

CSourceInputs::~CSourceInputs() = default;

bool CSourceInputs::ReadSources(const CFileNameProcessing& fnp, const CSrcGroundList& srcGround,
                                const CDhmMap& terrain, const CKoordCheck& check)
{
    RSourceTableFiles files;
    files.Sources = fnp.mSourcesFile;
    files.Cuttings = fnp.mCuttingsFile;
    files.SurfaceTypes = fnp.mSurfaceTypesFile;
    files.Absorption = fnp.mAbsorptionFile;
    files.Bridges = fnp.mBridgesFile;
    files.Tunnels = fnp.mTunnelsFile;
    files.Galleries = fnp.mGalleriesFile;
    return ReadSources(files, srcGround, terrain, check);
}

bool CSourceInputs::ReadSources(const RSourceTableFiles& files, const CSrcGroundList& srcGround,
                                const CDhmMap& terrain, const CKoordCheck& check)
{
    CInputsGISlookup table;
    if (!table.ReadInputs(files.Sources, cLineSourceTableHeader))
        return false;
    mSourceFile = files.Sources;

    // Records are collected here and join Sources only at the very end. A refused table or a
    // missing structure thus leaves the source list as it was.
    ASourceInput read;
    bool incomplete = false;
    bool anyCut = false, anyBridge = false, anyTunnel = false, anyGallery = false;
    for (const Rinput& record : table.mInputs) {
        const Astring& v = record.Values;
        RSourceInput s;
        s.Name = ValueAt(v, cName);
        s.BrokenRockDepth = NumberOf(record, cRockDepth, "SCHOTTERT", files.Sources);
        s.VertShift = NumberOf(record, cVertShift, "BODENANHEB", files.Sources);
        s.SrcGroundCode = CodeOf(record, cGroundCode, "DK_GLEISLA", files.Sources);
        int32_t index = 0;
        uint8_t groundIndex = 0;
        // A ground code the list does not know is no reason to stop: the source is kept with index
        // 0 and a warning. groundIndex is only there for the call.
        if (srcGround.GetSrcGroundTypeID_ByInt(s.SrcGroundCode, index, groundIndex)) {
            s.SrcGroundIndex = index;
        } else {
            RunLogWarning(gWarnCountFiles, Format(msg1160, {s.SrcGroundCode}));
            s.SrcGroundIndex = 0;
        }
        ReadStructureIds(v, s);
        s.DeltaPlus = float(NumberOf(record, cDeltaPlus, "DELTAPLUS", files.Sources));
        s.DeltaMinus = float(NumberOf(record, cDeltaMinus, "DELTAMINUS", files.Sources));
        s.Polypoints = PolylineFrom(record.PointLines, terrain, check, incomplete);
        double length = 0;
        s.PolySegDirs = CalcPolySegDirs(s.Polypoints, length);
        // An identifier above 0 names a structure; 0 and negative values mean none. These flags
        // decide which further tables are opened, so a project without bridges needs no bridge
        // file.
        anyCut = anyCut || s.CutID > 0;
        anyBridge = anyBridge || s.BridgeID > 0;
        anyTunnel = anyTunnel || s.TunnelID > 0;
        anyGallery = anyGallery || s.GalleryID > 0;
        read.push_back(std::move(s));
    }
    if (incomplete)
        RunLogWarning(gWarnCountFiles, msg1161.Text());

    if (anyCut) {
        // Cut -> its surface type -> that type's absorption class.
        const std::pair<const std::string*, std::pair<int32_t, const char*>> lookups[] = {
            {&files.Cuttings, {cCutId, cCutLookupHeader}},
            {&files.SurfaceTypes, {cCutSurface, cSurfaceLookupHeader}},
            {&files.Absorption, {cSurfaceAbsorption, cAbsorptionLookupHeader}},
        };
        // Column of the look-up file that is matched, 0 being OBJECTID of the cut table. Each pass
        // appends two columns, and the next pass joins on one of them, so the order cannot change.
        // A source with cut 7 finds OBJECTID 7, whose DK_OBERFL, say 3, finds TYPE_ID 3, whose
        // DK_SCHAABS finds the VALUE, say "A2", which becomes 5 dB.
        int32_t lookupKey = 0;
        for (const auto& [file, join] : lookups) {
            if (!table.ReadLookup(join.first, *file, lookupKey, join.second))
                throw EInOutError(msgFileNotFound.Text() + *file);
            lookupKey = 1; // TYPE_ID in the surface-type and absorption look-ups
        }
        // Entry i of read came from record i of the table, because the loop above adds exactly one
        // entry per record; skipping a record there would shift the absorptions. The result of
        // DBfromAbsorptionStr is not used, so a class it does not know counts as 0 dB.
        for (std::size_t i = 0; i < read.size(); ++i)
            if (read[i].CutID > 0)
                DBfromAbsorptionStr(ValueAt(table.mInputs[i].Values, cAbsorptionClass),
                                    read[i].CutAbsorption);
    }
    if (anyBridge) {
        // The map lives only in this block; what a source needs of its bridge is copied into it,
        // so several sources can share one bridge.
        const auto bridges = StructureTable(files.Bridges, cBridgeTableHeader);
        bool bridgeIncomplete = false;
        for (RSourceInput& s : read) {
            if (s.BridgeID <= 0)
                continue;
            const Rinput& b = StructureOf(bridges, s.BridgeID, msgBridge, files.Bridges);
            s.BridgeType = CodeOf(b, cBridgeType, "DK_BRUETYP", files.Bridges);
            s.FixedTrack = Flag(ValueAt(b.Values, cBridgeFixed));
            s.BridgeWidth = NumberOf(b, cBridgeWidth, "BREITE", files.Bridges);
            s.BridgePoly = PolylineFrom(b.PointLines, terrain, check, bridgeIncomplete);
        }
        if (bridgeIncomplete)
            RunLogWarning(gWarnCountFiles, msg1162.Text());
    }
    if (anyTunnel || anyGallery) {
        // A table no source asks for is not opened and stays an empty map. It is not searched
        // either, since its flag is false only when no source has such an identifier.
        const auto tunnels = anyTunnel ? StructureTable(files.Tunnels, cTunnelTableHeader)
                                       : std::map<int32_t, Rinput>();
        const auto galleries = anyGallery ? StructureTable(files.Galleries, cTunnelTableHeader)
                                          : std::map<int32_t, Rinput>();
        bool tunnelIncomplete = false;
        for (RSourceInput& s : read) {
            // A tunnel takes precedence: for a source with both identifiers the gallery is not
            // looked up, though GalleryID keeps its value.
            if (s.TunnelID > 0)
                TakeTunnel(StructureOf(tunnels, s.TunnelID, msgTunnel, files.Tunnels), files.Tunnels,
                           terrain, check, s, tunnelIncomplete);
            else if (s.GalleryID > 0)
                TakeTunnel(StructureOf(galleries, s.GalleryID, msgTunnel, files.Galleries),
                           files.Galleries, terrain, check, s, tunnelIncomplete);
        }
        if (tunnelIncomplete)
            RunLogWarning(gWarnCountFiles, msg1163.Text());
    }

    // Further tables widen the rectangle of the sources already held; it starts afresh only for an
    // empty list.
    bool first = Sources.empty();
    for (RSourceInput& s : read) {
        for (const CV5& p : s.Polypoints) {
            // A marker value would stretch the rectangle to a place where no source lies.
            if (p.x == cMissingX || p.y == cMissingY)
                continue;
            UpdateRect(North, South, East, West, p.x, p.y, first);
            first = false;
        }
        // Moved only after the rectangle has been updated, because the move takes the polyline out
        // of s.
        Sources.push_back(std::move(s));
    }
    return true;
}

std::string CSourceInputs::EmissionHeader(bool night, bool meteo) const
{
    // The order here, object, then class by class with all bands, then source, is what
    // ReadEmissionTable computes its column numbers from. The band 125 Hz of class L05 is
    // L05_T_0125 by day and L05_N_0125 by night.
    std::string header = "OBJECTID ";
    const auto classes = meteo ? std::vector<const char*>(std::begin(cMeteoHeightClasses),
                                                          std::end(cMeteoHeightClasses))
                               : std::vector<const char*>(std::begin(cHeightClasses),
                                                          std::end(cHeightClasses));
    for (const char* heightClass : classes) {
        const std::string prefix = std::string(heightClass) + (night ? "_N_" : "_T_");
        // Column names carry whole hertz with at least four digits, so the band's frequency is
        // rounded first.
        for (double f : mFreqs.mFnorm)
            header += Format("%s%.4d ", {prefix, int32_t(std::lround(f))});
    }
    return header + "ID_QUELLE";
}

bool CSourceInputs::ReadEmissions(const CFileNameProcessing& fnp)
{
    // Without an operating mode the five ordinary height classes are expected.
    const bool meteo = fnp.mOpMode != nullptr && fnp.mOpMode->mMeteo;
    return ReadEmissions(fnp.mDayEmissionsFile, fnp.mNightEmissionsFile, meteo);
}

bool CSourceInputs::ReadEmissions(const std::string& dayFile, const std::string& nightFile,
                                  bool meteo)
{
    bool ok = false;
    // Both tables are read into locals and stored together, so a failure in the night table does
    // not leave new day levels beside old night ones.
    ASourceEmission day = ReadEmissionTable(dayFile, false, meteo, ok);
    if (!ok)
        return false;
    ASourceEmission night = ReadEmissionTable(nightFile, true, meteo, ok);
    if (!ok)
        return false;
    EmissionsDay = std::move(day);
    EmissionsNight = std::move(night);
    return true;
}

ASourceEmission CSourceInputs::ReadEmissionTable(const std::string& fileName, bool night,
                                                 bool meteo, bool& ok) const
{
    // Stays false until all checks have passed. A table that cannot be read returns with false,
    // while wrong contents throw.
    ok = false;
    CGISsimpleInputs table;
    const std::string header = EmissionHeader(night, meteo);
    if (!table.ReadInputs(fileName, header))
        return {};
    // Only needed to name a column in a refusal: FieldFrom picks the name from the tabbed header
    // by the column's number.
    const std::string tabbedHeader = ReplaceIn(header, ' ', "\t");
    const std::size_t classes = meteo ? std::size(cMeteoHeightClasses) : std::size(cHeightClasses);
    const std::size_t bands = mFreqs.mFnorm.size();
    // The source's name follows the object and all levels. With 8 bands it is column 41 for five
    // classes and column 17 for the two of METEO.
    const std::size_t sourceColumn = 1 + classes * bands;

    // Emissions are matched to sources by name, so the rows may come in any order. ReadSources has
    // to run first, or no name is found.
    std::map<std::string, std::size_t> sourceIndex;
    for (std::size_t i = 0; i < Sources.size(); ++i)
        sourceIndex.emplace(Sources[i].Name, i);

    // Entry i belongs to Sources[i]; DeleteSource keeps this pairing.
    ASourceEmission byIndex(Sources.size());
    std::vector<bool> filled(Sources.size(), false);
    std::size_t distinct = 0;
    bool duplicate = false;
    for (const Rinput& record : table.mInputs) {
        const Astring& v = record.Values;
        RSourceEmission e;
        e.ObjectID = ValueAt(v, 0);
        e.SourceID = ValueAt(v, sourceColumn);
        e.Levels.assign(classes, AReal(bands, 0.0));
        // Classes run in the outer loop and bands in the inner one, as in the header. With 8
        // bands, class 1 and band 2 are column 1 + 8 + 2 = 11.
        for (std::size_t c = 0; c < classes; ++c) {
            for (std::size_t b = 0; b < bands; ++b) {
                // Every level is needed: one left empty is refused as one that is no number,
                // naming its line and column.
                const std::size_t column = 1 + c * bands + b;
                const std::string cell = ValueAt(v, column);
                double level = 0;
                if (ReadCellNumber(cell, level) != EProjectNumber::Number)
                    throw EInOutError(TableCellRefusal(fileName, record.Line,
                                                       FieldFrom(tabbedHeader, static_cast<int32_t>(column), false), cell));
                e.Levels[c][b] = level;
            }
        }
        const auto it = sourceIndex.find(e.SourceID);
        if (it == sourceIndex.end())
            throw ERangeError(Format(msg1165, {e.SourceID, fileName, mSourceFile}));
        // A second row for the same source does not stop the reading at once, so that the number
        // of distinct sources is complete for the message below.
        if (filled[it->second]) {
            duplicate = true;
            continue;
        }
        filled[it->second] = true;
        ++distinct;
        byIndex[it->second] = std::move(e);
    }
    // Every row has named a known source, so no duplicates and equal counts together prove that
    // each source has exactly one row. That is why filled needs no check for gaps. With 10 sources
    // and 10 rows of which two name the same source, the message reports 9 of 10.
    if (duplicate || table.mInputs.size() != Sources.size())
        throw ERangeError(
            Format(msg1164, {int64_t(duplicate ? distinct : table.mInputs.size()),
                             int64_t(Sources.size()), fileName}));
    ok = true;
    return byIndex;
}

void CSourceInputs::DebugSources() const
{
    for (const RSourceInput& s : Sources) {
        RunLogLine(Format("BrokenRockDepth: %4.15f", {s.BrokenRockDepth}));
        RunLogLine(Format("VertShift:       %4.15f", {s.VertShift}));
        RunLogLine(Format("CutAbsorption:   %4.15f", {s.CutAbsorption}));
        for (const CV5& p : s.Polypoints)
            RunLogLine(Format("Point:           %0.3f\t%0.3f\t%0.3f", {p.x, p.y, p.z}));
        for (const CV3& d : s.PolySegDirs)
            RunLogLine(Format("Direction:       %0.6f\t%0.6f\t%0.6f", {d.x, d.y, d.z}));
    }
}

void CSourceInputs::DeleteSource(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Sources.size())
        return;
    // Each emission table is checked against its own size below, because both are still empty
    // before ReadEmissions has run.
    const auto i = static_cast<std::size_t>(index);
    // The emission tables run parallel to the source list.
    for (ASourceEmission* emissions : {&EmissionsDay, &EmissionsNight})
        if (i < emissions->size())
            emissions->erase(emissions->begin() + index);
    Sources.erase(Sources.begin() + index);
}

void CSourceInputs::MarkSourceForDelete(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Sources.size())
        return;
    Sources[static_cast<std::size_t>(index)].MarkedForDelete = true;
}

void CSourceInputs::DeleteMarkedSources()
{
    // Runs from the back, since each deletion moves the later entries down by one; the indices
    // still to be visited stay valid. Going through DeleteSource removes the matching emissions as
    // well, which erasing from Sources alone would not.
    for (int32_t i = static_cast<int32_t>(Sources.size()) - 1; i >= 0; --i)
        if (Sources[static_cast<std::size_t>(i)].MarkedForDelete)
            DeleteSource(i);
}
