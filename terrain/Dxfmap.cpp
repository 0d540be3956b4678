// Building and obstacle tables: reading with checks and triage, inclined roofs, writers,
// editing and neighbourhood (see Dxfmap.h).

#include "terrain/Dxfmap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "acoustics/LookupAbsorb.h"
#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/OpMode.h"
#include "foundation/ThreadMachine.h"
#include "foundation/CutFast.h"
#include "foundation/aku5.h"
#include "foundation/procs.h"
#include "acoustics/GroundList.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace {

// Consecutive vertices closer than this in x, y, top and extent are one vertex.
constexpr double kSameVertex = 0.1;
// Polylines closer than this (metres) are neighbours.
constexpr double kClose = 0.05;

bool NumberFrom(const std::string& text, double& value)
{
    // Any outcome other than Number gives false. RefuseValueNoNumber is narrower and stops just on
    // NotANumber.
    return ReadCellNumber(text, value) == EProjectNumber::Number;
}

// Adds `value` to the list when it is not in it yet; true when added.
bool AddOnce(AInteger& list, int32_t value)
{
    // A linear search that keeps the order of first insertion. The result also tells FindChainFor
    // whether a pass still changed something.
    if (std::find(list.begin(), list.end(), value) != list.end())
        return false;
    list.push_back(value);
    return true;
}

bool InBox(const CV5b& v, double north, double south, double east, double west)
{
    // The edges belong to the box. Note the argument order north, south, east, west, which four
    // plain doubles do not protect.
    return west <= v.x && v.x <= east && south <= v.y && v.y <= north;
}

void SetBox(RBuildLine& line)
{
    // Without vertices the box keeps its former values. FindCloseObjectsTo and CheckPointOnWall
    // discard lines by this box, so it must be set again when the vertices move.
    if (line.Vertices.empty())
        return;
    line.West = line.East = line.Vertices[0].x;
    line.South = line.North = line.Vertices[0].y;
    for (const CV5b& v : line.Vertices) {
        line.West = std::min(line.West, v.x);
        line.East = std::max(line.East, v.x);
        line.South = std::min(line.South, v.y);
        line.North = std::max(line.North, v.y);
    }
}

int32_t IndexOf(size_t i)
{
    // Links, block members and neighbour lists are 32-bit indices; a larger one is refused instead
    // of wrapping to a negative value, which would read as a count in Link.
    if (i > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        ThrowRange("CdxfMap");
    return static_cast<int32_t>(i);
}

// Squared horizontal distance from p to the segment a-b (to the nearer end beyond either
// end, to a for a segment of zero length).
double Dist2ToSegment(const CV5b& p, const CV5b& a, const CV5b& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Position along the segment, 0 at a and 1 at b. For a = (0, 0), b = (10, 0) and p = (12, 3)
    // the raw value 1.2 is cut to 1, so the distance is taken to b: 2 * 2 + 3 * 3 = 13.
    double t = 0;
    if (len2 > 0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

double Dist2(const CV5b& a, const CV5b& b)
{
    // Stays squared so that callers can compare with a squared limit and save the root in nested
    // loops.
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// A vertex of `points` within the squared distance of a segment of `line`.
bool VertexNearSegment(const AV5b& points, const AV5b& line, double limit2)
{
    // The condition j + 1 < size covers lists of none or one vertex, where size - 1 would wrap or
    // no segment exists.
    for (const CV5b& v : points)
        for (size_t j = 0; j + 1 < line.size(); ++j)
            if (Dist2ToSegment(v, line[j], line[j + 1]) <= limit2)
                return true;
    return false;
}

// Two outlines touch: vertex to vertex, vertex to segment either way, or crossing
// segments, tested in this order.
bool AreClose(const AV5b& p, const AV5b& q, double limit2)
{
    for (const CV5b& a : p)
        for (const CV5b& b : q)
            if (Dist2(a, b) <= limit2)
                return true;
    if (VertexNearSegment(q, p, limit2) || VertexNearSegment(p, q, limit2))
        return true;
    // Needed besides the distance tests: two long outlines can cross like a plus sign with no
    // vertex near the other line.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        for (size_t j = 0; j + 1 < q.size(); ++j)
            if (SegmentsCross(CV2{p[i].x, p[i].y}, CV2{p[i + 1].x, p[i + 1].y},
                              CV2{q[j].x, q[j].y}, CV2{q[j + 1].x, q[j + 1].y}))
                return true;
    return false;
}

} // namespace

bool SameVertex(const CV5b& a, const CV5b& b)
{
    // All four values must agree, so two points at the same place with different tops stay
    // separate. Closeness does not carry over: x values 0, 0.08 and 0.16 match pairwise in
    // sequence, but the first and last do not. Ground height and flag are not compared.
    return std::fabs(a.x - b.x) <= kSameVertex && std::fabs(a.y - b.y) <= kSameVertex &&
           std::fabs(a.z - b.z) <= kSameVertex && std::fabs(a.w - b.w) <= kSameVertex;
}

// Message texts and the warning counter are held by pointer, so the shared reading code reports
// through whichever set the object carries.
CdxfMap::CdxfMap(CFileNameProcessing* names, CGroundMap* groundMap, CDhmMap* terrain,
                 CKoordCheck* koordCheck)
    : mNames(names), mKoordCheck(koordCheck), mGroundMap(groundMap), mTerrain(terrain),
      mTexts{&msg1080, &msg1081, &msg1083, &msg1084, &msg1082, &msg1085, &msg1492,
             &msg1493, &msg1067, &msg1074, &msg1079, &msg1077, &msg1078},
      mWarnCounter(&gWarnCountBuild)
{
    CFileValues* params = names != nullptr ? names->mValues.get() : nullptr;
    // Without parameters the height limits and the triage switch keep the defaults of their
    // declarations.
    if (params == nullptr)
        return;
    // These keys are mandatory: a missing one makes construction fail with the key's name.
    // MaxWarnPercent below is optional and falls back to 10.
    const auto require = [params](const char* key, auto& value) {
        if (!params->Search(key, value))
            throw EInOutError(Format(msgParamLacks, {key}));
    };
    require("DxfMaxHeightGnd", mMaxHeight);
    require("DxfMinHeightGnd", mMinHeight);
    require("InputTriage", InputTriage);
    if (!params->Search("MaxWarnPercent", MaxWarnPercent))
        MaxWarnPercent = 10;
}

CdxfMap::~CdxfMap() = default;

void CdxfMap::SwitchLoggerOff()
{
    mLoggerOff = true;
}

void CdxfMap::Warn(const std::string& text)
{
    Warn(text, *mWarnCounter);
}

void CdxfMap::Warn(const std::string& text, std::atomic<int32_t>& counter)
{
    // With the logger off the counter is not handed on either, so such warnings do not enter the
    // percentage worked out in ReadCounted.
    if (!mLoggerOff)
        RunLogWarning(counter, text);
}

void CdxfMap::Note(const std::string& text, bool refresh) const
{
    // Writes a log line without counting it. Callers that want it counted add IncWarnCount
    // themselves, as ExtractPolyLine does.
    if (mLoggerOff || gFileNameLogTmp.empty())
        return;
    RunLogLine(text);
    if (refresh) {
        // The log is closed, copied and reopened under the global lock, which is held to the end
        // of this block.
        const CGlobalLock lock;
        gCloseLogFile_Copy_ReOpen();
    }
}

void CdxfMap::PartWarning(const std::string& text, const std::string& named)
{
    Warn(text);
    // Keeps the first fault of a read and ignores later ones. `named` lets a caller store a more
    // precise wording than the logged one. ReadCounted clears the field and appends it to its
    // refusal.
    if (mFirstPartFault.empty())
        mFirstPartFault = named.empty() ? text : named;
}

void CdxfMap::IncWarnCount()
{
    ++*mWarnCounter;
}

bool CdxfMap::ModeRaisesReadErrors() const
{
    // A missing name set or mode counts as a mode that does not raise, so the read then reports
    // its problem through the return value.
    const COperationMode* mode = mNames != nullptr ? mNames->mOpMode : nullptr;
    return mode != nullptr && (mode->mBasic || mode->mMeteo || mode->mReflect);
}

bool CdxfMap::InReflectMode() const
{
    const COperationMode* mode = mNames != nullptr ? mNames->mOpMode : nullptr;
    return mode != nullptr && mode->mReflect;
}

void CdxfMap::SelectFileNames()
{
    if (mNames == nullptr)
        return;
    // Copied at the start of each ReadDxfMapInclude, so changed names take effect with the next
    // read. Without a name set the previous names stay.
    mMainFile = mNames->mBuildingsFile;
    mOkFile = mNames->mBuildingsOkFile;
    mErrFile = mNames->mBuildingsErrFile;
    mSurfaceTypesFile = mNames->mSurfaceTypesFile;
    mAbsorptionFile = mNames->mAbsorptionFile;
    mInsulationFile = mNames->mInsulationFile;
    mStructuresFile = mNames->mSurfaceStructuresFile;
}

std::string CdxfMap::GetHeaderDefinition() const
{
    return "OBJECTID DK_HABS DK_OBERFL ID_BLOCK*";
}

bool CdxfMap::ReadLookUpTables(CInputsGISlookup& reader)
{
    return JoinLookups(reader);
}

bool CdxfMap::JoinLookups(CInputsGISlookup& reader)
{
    // Copied before the joins add columns, so ValueOf finds the main table's OBJECTID and not the
    // one that comes with the surface types.
    mDefinitions = reader.GetHeaderDefs();
    const auto indexOf = [&reader](const std::string& name) {
        // The definitions are fetched on each call because a join can extend them. A name that is
        // not there gives -1.
        const Astring defs = reader.GetHeaderDefs();
        const auto it = std::find(defs.begin(), defs.end(), name);
        return it == defs.end() ? -1 : static_cast<int32_t>(it - defs.begin());
    };
    // Relies on ReadDxfMapInclude having stored the main table's column count before any join. The
    // class tables are looked up by DK_SCHAABS, DK_SCHADAE and DK_OBFLST at n + 1 to n + 3, which
    // exist once the first join is done, so the order of the && chain matters; the first failure
    // ends it.
    const int32_t n = mMainColumns;
    // The surface types add OBJECTID DK_SCHAABS DK_SCHADAE DK_OBFLST VALUE TYPE_ID at n..n+5,
    // then each class table VALUE and TYPE_ID.
    return reader.ReadLookup(indexOf("DK_OBERFL"), mSurfaceTypesFile, 5,
                             "OBJECTID DK_SCHAABS DK_SCHADAE DK_OBFLST VALUE TYPE_ID") &&
           reader.ReadLookup(n + 1, mAbsorptionFile, 1, "VALUE TYPE_ID") &&
           reader.ReadLookup(n + 2, mInsulationFile, 1, "VALUE TYPE_ID") &&
           reader.ReadLookup(n + 3, mStructuresFile, 1, "VALUE TYPE_ID");
}

std::string CdxfMap::ValueOf(const Astring& values, const std::string& name) const
{
    // An unknown column and a record shorter than the definitions both give an empty string, so
    // callers cannot tell the two apart.
    const auto it = std::find(mDefinitions.begin(), mDefinitions.end(), name);
    if (it == mDefinitions.end())
        return {};
    const size_t i = static_cast<size_t>(it - mDefinitions.begin());
    return i < values.size() ? values[i] : std::string();
}

void CdxfMap::ExtractLookupTexts(const Astring& values, RBuildLine& line,
                                 const Alangu& alphaWarning)
{
    const auto at = [&values](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < values.size() ? values[i] : std::string();
    };
    const int32_t n = mMainColumns;
    // The offsets follow the joins: six surface type columns, then VALUE and TYPE_ID of each class
    // table. With 4 main columns the three VALUE texts sit at 10, 12 and 14. Changing a column
    // list in JoinLookups moves them.
    line.AbsorptionStr = at(n + 6);
    line.InsulationStr = UpperCase(at(n + 8));
    line.StructureStr = at(n + 10);
    // An unreadable absorption text counts as 0. It goes through Warn and not PartWarning, so it
    // is not remembered as the read's first fault.
    if (!AlphaFromAbsorptionStr(line.AbsorptionStr, line.Alpha)) {
        line.Alpha = 0;
        Warn(Format(alphaWarning, {line.AbsorptionStr, line.Name, mMainFile}));
    }
}

RBuildLine CdxfMap::ExtractHeadFields(const Astring& values, const Alangu& habsWarning,
                                     const Alangu& surfaceWarning)
{
    RBuildLine line;
    line.Name = ValueOf(values, "OBJECTID");
    bool invalid = false;
    line.AbsHeights = IsYes(ValueOf(values, "DK_HABS"), invalid);
    // A refusal for too many warnings names the first building whose cell was not read.
    if (invalid) {
        line.AbsHeights = false;
        PartWarning(Format(habsWarning, {line.Name, mMainFile}));
    }
    // Anything but a whole number becomes surface type 0 and the building is still read; the
    // warning counts towards the limit.
    if (ReadCellWhole(ValueOf(values, "DK_OBERFL"), line.SurfaceType) != EProjectNumber::Number) {
        line.SurfaceType = 0;
        PartWarning(Format(surfaceWarning, {line.Name, mMainFile}));
    }
    return line;
}

RBuildLine CdxfMap::ExtractRecordFrom(const Astring& values)
{
    RBuildLine line = ExtractHeadFields(values, msg1062, msg1064);
    // Trimmed so that a cell of blanks counts as no block; ReadRecord tests for an empty ID.
    line.BlockID = Trim(ValueOf(values, "ID_BLOCK"));
    ExtractLookupTexts(values, line, msg1065);
    // ExtractLookupTexts has upper-cased the text, so "b2" matches too. Other texts leave the
    // class at its initial value.
    if (line.InsulationStr == "B1")
        line.InsulationClass = 1;
    else if (line.InsulationStr == "B2")
        line.InsulationClass = 2;
    else if (line.InsulationStr == "B3")
        line.InsulationClass = 3;
    return line;
}

bool CdxfMap::VertexNumbers(const Astring& fields, double& x, double& y, double& top,
                            double& bottom)
{
    x = y = top = bottom = 0;
    if (fields.size() < 3)
        return false;
    // The single & is deliberate: it evaluates the three conversions even if the first fails,
    // where && would skip the rest.
    const bool ok = NumberFrom(fields[0], x) & NumberFrom(fields[1], y) & NumberFrom(fields[2], top);
    // The bottom is optional: a missing or unreadable fourth field means 0 and does not make the
    // row invalid.
    if (fields.size() >= 4 && !NumberFrom(fields[3], bottom))
        bottom = 0;
    return ok;
}

void CdxfMap::RefuseValueNoNumber(const Rinput& record, const std::string& name, const std::string& fileName)
{
    // Runs ahead of ExtractPolyLine, whose own error names just the object; here the message also
    // has the file line and the offending cell. NEXT rows hold no numbers and are passed over, and
    // fields after the fourth are not examined.
    for (std::size_t i = 0; i < record.PointLines.size(); ++i) {
        const Astring& fields = record.PointLines[i];
        if (!fields.empty() && UpperCase(Trim(fields[0])) == "NEXT")
            continue;
        for (std::size_t k = 0; k < fields.size() && k < 4; ++k) {
            double value = 0;
            if (ReadCellNumber(fields[k], value) != EProjectNumber::NotANumber)
                continue;
            // Falls back to the record's own line when no number was kept for this point row.
            const int64_t line = i < record.PointLineNumbers.size() ? record.PointLineNumbers[i] : record.Line;
            throw EInOutError(TableCellRefusal(fileName, line, name, fields[k]));
        }
    }
}

bool CdxfMap::ConvertFrom(const Astring& fields, bool absHeights, int32_t& lvCount,
                          CV5b& vertex, bool& topBelowBottom) const
{
    vertex = CV5b{};
    topBelowBottom = false;
    if (fields.size() < 3)
        return false;
    double x = 0, y = 0, top = 0, bottom = 0;
    // The conversion goes on even if a number failed, so `vertex` is filled in either case; the
    // return value decides whether it may be used.
    const bool ok = VertexNumbers(fields, x, y, top, bottom);
    ConvertNumbers(x, y, top, bottom, absHeights, lvCount, vertex, topBelowBottom);
    return ok;
}

void CdxfMap::ConvertNumbers(double x, double y, double top, double bottom, bool absHeights, int32_t& lvCount,
                             CV5b& vertex, bool& topBelowBottom) const
{
    // Written as a negation so that a NaN in either value is reported as well. Taken before `top`
    // is changed below.
    topBelowBottom = !(top >= bottom);
    // The frame is adapted on the table's coordinates, before the terrain's corner is subtracted;
    // the count later feeds the warning about mixed coordinates.
    if (mKoordCheck != nullptr && mKoordCheck->AdaptToKoordSystem(x, y))
        ++lvCount;
    double ground = 0;
    if (mTerrain != nullptr) {
        // From here on x and y are relative to the terrain's south-west corner. WriteDxfMapTo adds
        // the corner again.
        x -= mTerrain->W;
        y -= mTerrain->S;
        ground = mTerrain->ExactH_or0(static_cast<float>(x), static_cast<float>(y));
    }
    bool onGround = false;
    double extent = 0;
    // Absolute heights: with ground 400 and top 412, a bottom of 0 lies below the ground and gives
    // extent 12, while a bottom of 405 floats and gives 7. Relative heights: top 12 and bottom 5
    // give extent 7 and an absolute top of 412. A bottom less than 1 cm above the ground counts as
    // standing on it.
    if (absHeights) {
        onGround = bottom < ground + 0.01;
        extent = onGround ? top - ground : top - bottom;
    } else {
        onGround = bottom < 0.01;
        extent = onGround ? top : top - bottom;
        top = ground + top;
    }
    // Must come before the extent test, which uses the raised top. Absolute top 395 on ground 400
    // has extent -5; the top becomes 400 and the extent below 0.
    if (top < ground) {
        top = ground;
        onGround = true;
    }
    // A top below its bottom, such as 405 and 408 on ground 400, drops the bottom and reaches down
    // to the ground: extent 5.
    if (extent < 0) {
        extent = top - ground;
        onGround = true;
    }
    vertex = CV5b{x, y, top, extent, ground, onGround};
}

AAV5b CdxfMap::ExtractPolyLine(const std::string& name, bool absHeights,
                               const std::vector<Astring>& pointLines)
{
    if (gDebugMark)
        gDebugMark->Increment();
    AAV5b parts;
    // Holds the coordinates of the latest call, in step with the returned parts. The next call
    // overwrites them, so they must be fetched before it.
    mWrittenParts.clear();
    bool newPart = true;
    int32_t below = 0;
    for (const Astring& fields : pointLines) {
        // A NEXT row just announces a new part, which is created with the following vertex; a
        // trailing NEXT therefore leaves no empty part. It still raises mPartsRead.
        if (!fields.empty() && UpperCase(Trim(fields[0])) == "NEXT") {
            ++mPartsRead;
            newPart = true;
            continue;
        }
        CV5b v;
        bool topBelowBottom = false;
        if (!ConvertFrom(fields, absHeights, mLVCount, v, topBelowBottom))
            throw EInOutError(Format(msg1066, {name}));
        if (topBelowBottom)
            ++below;
        // Converted a second time because ConvertFrom returns the vertex in the map's frame, while
        // messages to the user need the coordinates as written.
        double x = 0, y = 0, top = 0, bottom = 0;
        VertexNumbers(fields, x, y, top, bottom);
        if (newPart) {
            parts.push_back(AV5b{v});
            mWrittenParts.push_back(AV2{CV2{x, y}});
            // Compared with the last vertex kept, not with the previous row, so a chain of tiny
            // steps yields a new vertex once it is more than the tolerance away. Both lists grow
            // together, which keeps their indices equal.
            newPart = false;
        } else if (!SameVertex(parts.back().back(), v)) {
            parts.back().push_back(v);
            mWrittenParts.back().push_back(CV2{x, y});
        }
    }
    // One note and one count per object, however many of its vertices are affected.
    if (below > 0 && !mLoggerOff) {
        Note(Format(msg1516, {name, below, mMainFile}), true);
        IncWarnCount();
    }
    return parts;
}

bool CdxfMap::CheckPolygonDimensions(const RBuildLine& line, bool& remove)
{
    // Four vertices correspond to a triangle whose first vertex is repeated at the end.
    return CheckDimensions(line, remove, 4);
}

bool CdxfMap::CheckDimensions(const RBuildLine& line, bool& remove, size_t fewest)
{
    // Two outcomes are kept apart: `remove` means that the part must not enter the map (too few
    // points, or a vertex outside), while false without `remove` marks a height fault, after which
    // the part stays but its record goes to the error triage. The first fault ends the check.
    remove = false;
    const int32_t count = IndexOf(line.Vertices.size());
    if (line.Vertices.size() < fewest) {
        remove = true;
        PartWarning(Format(*mTexts.tooFewPoints, {count, line.Name}));
        return false;
    }
    for (const CV5b& v : line.Vertices) {
        if (v.w < mMinHeight) {
            PartWarning(Format(*mTexts.tooLow, {mMinHeight, mMinHeight - v.w, line.Name}));
            return false;
        }
        if (v.w > mMaxHeight) {
            PartWarning(Format(*mTexts.tooHigh, {mMaxHeight, v.w - mMaxHeight, line.Name}));
            return false;
        }
        if (mKoordCheck != nullptr &&
            !mKoordCheck->IsInside_SR(static_cast<float>(v.x), static_cast<float>(v.y))) {
            remove = true;
            // The corner as the user finds it in the table: counted from 1, by the
            // coordinates written there (in whichever frame), else in the map's frame.
            const double west = mTerrain != nullptr ? mTerrain->W : 0.0;
            const double south = mTerrain != nullptr ? mTerrain->S : 0.0;
            // Derived from the address of v, so the loop has to iterate by reference; with a copy
            // the subtraction would be meaningless.
            const std::size_t index = static_cast<std::size_t>(&v - line.Vertices.data());
            const CV2 shown = index < line.Written.size() ? line.Written[index] : CV2{v.x + west, v.y + south};
            PartWarning(Format(*mTexts.outside, {line.Name}),
                        Format(msg1067a, {line.Name, static_cast<int64_t>(index) + 1, shown.x, shown.y}));
            return false;
        }
    }
    return true;
}

void CdxfMap::LiftPolyPointsBelowGnd(RBuildLine& line)
{
    for (CV5b& v : line.Vertices) {
        if (v.w >= mMinHeight)
            continue;
        // Top and extent rise by the same amount, which leaves the bottom where it was. With a
        // minimum of 2.0 an extent of 0.5 adds 1.5 to both. The order matters, as the second line
        // overwrites the extent used in the first.
        v.z += mMinHeight - v.w;
        v.w = mMinHeight;
        Note(Format(*mTexts.lifted, {line.Name, v.w}), true);
    }
}

bool CdxfMap::CheckPolygonSegments(const RBuildLine& line)
{
    int32_t edge1 = 0;
    int32_t edge2 = 0;
    if (CheckPolygon(line.Vertices, false, edge1, edge2))
        return true;
    PartWarning(Format(*mTexts.crossing, {edge1, edge2, line.Name}));
    return false;
}

void CdxfMap::WarnMixedKoordLV95(int32_t count)
{
    // Without a coordinate check the LV03 text is used.
    const bool lv95 = mKoordCheck != nullptr && mKoordCheck->LV95;
    Warn(Format(lv95 ? *mTexts.toLV95 : *mTexts.toLV03, {count}));
}

void CdxfMap::WriteHeaderComments()
{
    // Both files get the same description of the limits and differ in their title line.
    for (TextFile* file : {&mOkTriage, &mErrTriage}) {
        file->WriteLn(file == &mOkTriage ? mTexts.okTitle->Text() : mTexts.errTitle->Text());
        file->WriteLn(Format(msg1075, {mMaxHeight}));
        file->WriteLn(Format(msg1076, {mMinHeight}));
        file->WriteLn(mTexts.inside->Text());
        file->WriteLn(mTexts.notCrossing->Text());
    }
}

void CdxfMap::OpenTriageFiles(const CGISinputs& reader)
{
    if (!OpenWrite(mOkTriage, mOkFile))
        throw EInOutError(FileFailureText(FileAction::Write, mOkFile, mOkTriage.Error()));
    if (!OpenWrite(mErrTriage, mErrFile))
        throw EInOutError(FileFailureText(FileAction::Write, mErrFile, mErrTriage.Error()));
    WriteHeaderComments();
    const std::string names = reader.GetFieldNames(mMainColumns);
    mOkTriage.Write(names);
    mErrTriage.Write(names);
}

void CdxfMap::CloseTriageFiles()
{
    for (TextFile* file : {&mOkTriage, &mErrTriage}) {
        // Also handles the case that one or both files were not opened, so a call without triage
        // does nothing.
        if (!file->IsOpen())
            continue;
        file->WriteLn("END");
        file->Close();
    }
}

bool CdxfMap::ReadDxfMap(std::string& problem)
{
    return ReadCounted(problem);
}

bool CdxfMap::ReadCounted(std::string& problem)
{
    // The counter may already hold warnings from elsewhere, so the difference over the read is
    // what counts.
    const int32_t before = *mWarnCounter;
    mPartsRead = 0;
    mFirstPartFault.clear();
    // Limits of plus and minus 1e9 let every ordinary coordinate through the box test.
    const bool read = ReadDxfMapInclude(1e9, -1e9, 1e9, -1e9, problem);
    const int32_t warnings = *mWarnCounter - before;
    // A table with a single part is exempt, since one warning would already be 100 percent.
    // Otherwise 200 parts with 30 warnings are 15 percent and exceed a limit of 10; exactly 10
    // percent still passes.
    if (mPartsRead > 1) {
        const double percent = warnings * 100.0 / mPartsRead;
        if (percent > MaxWarnPercent) {
            std::string text = Format(*mTexts.tooManyWarnings, {mPartsRead, warnings, percent, MaxWarnPercent});
            if (!mFirstPartFault.empty())
                text += " " + mFirstPartFault;
            throw EInOutError(text);
        }
    }
    return read;
}

bool CdxfMap::ReadDxfMapInclude(double north, double south, double east, double west,
                                std::string& problem)
{
    problem.clear();
    mBlocks.clear();
    mLVCount = 0;
    SelectFileNames();
    CInputsGISlookup reader;
    if (mLoggerOff)
        reader.SwitchLoggerOff();
    // Either throws or returns false with the text in `problem`, depending on the operation mode.
    // An empty file name does not throw, so a run without a building table can go on.
    const auto fail = [this, &problem](const Alangu& text) {
        problem = text.Text();
        if (!mMainFile.empty() && ModeRaisesReadErrors())
            throw EInOutError(problem);
        return false;
    };
    if (!reader.ReadInputs(mMainFile, GetHeaderDefinition()))
        return fail(msg1069);
    // Has to be taken between reading the main table and the joins: it is the base of the column
    // offsets and limits the triage output to the main columns.
    mMainColumns = reader.GetHeaderDefsCount();
    if (!ReadLookUpTables(reader))
        return fail(msg1070);
    if (InputTriage)
        OpenTriageFiles(reader);
    mPolylines.clear();
    for (size_t row = 0; row < reader.mInputs.size(); ++row)
        ReadRecord(reader, IndexOf(row), north, south, east, west);
    if (InputTriage)
        CloseTriageFiles();
    // One summary for the whole table instead of a warning per adapted vertex.
    if (!mLoggerOff && mLVCount > 0)
        WarnMixedKoordLV95(mLVCount);
    return true;
}

void CdxfMap::ReadRecord(const CGISinputs& reader, int32_t row, double north, double south,
                         double east, double west)
{
    const Rinput& record = reader.mInputs[row];
    const RBuildLine line = ExtractRecordFrom(record.Values);
    // Counts the record's first part; ExtractPolyLine adds one for each NEXT row. Together they
    // are the denominator of the warning percentage.
    ++mPartsRead;
    RefuseValueNoNumber(record, line.Name, mMainFile);
    const AAV5b parts = ExtractPolyLine(line.Name, line.AbsHeights, record.PointLines);
    // Point rows of the whole record, before coinciding vertices are merged. It shows below
    // whether a short part comes from merging or from a short table entry.
    int64_t pointLines = 0;
    for (const Astring& fields : record.PointLines)
        if (fields.empty() || UpperCase(Trim(fields[0])) != "NEXT")
            ++pointLines;
    // Index at which the first kept part of this record will be stored.
    const int32_t first = IndexOf(mPolylines.size());
    bool accepted = true;
    int32_t kept = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const AV5b& part = parts[k];
        RBuildLine pl = line;
        pl.Vertices = part;
        // Taken over if the sizes agree, so that an index into Vertices is also valid in Written.
        // Otherwise CheckDimensions falls back to the map's coordinates.
        if (k < mWrittenParts.size() && mWrittenParts[k].size() == part.size())
            pl.Written = mWrittenParts[k];
        pl.Link = first;
        // A part without a vertex inside the box is dropped silently and does not affect the
        // triage. The test looks at vertices, not at edges passing through.
        if (std::none_of(part.begin(), part.end(), [&](const CV5b& v) {
                return InBox(v, north, south, east, west);
            }))
            continue;
        // Four or more rows were given but fewer vertices remain after merging. The part is
        // skipped with a warning, while `accepted` stays untouched.
        if (part.size() < 4 && pointLines >= 4) {
            Warn(Format(msg1071, {static_cast<long long>(pointLines), IndexOf(part.size()), line.Name}),
                 gWarnCountBuild);
            // Counted among this map's warnings only where its counter is the buildings'.
            if (mFirstPartFault.empty() && mWarnCounter == &gWarnCountBuild)
                mFirstPartFault = Format(msg1071, {static_cast<long long>(pointLines), IndexOf(part.size()), line.Name});
            continue;
        }
        SetBox(pl);
        bool remove = false;
        bool ok = CheckPolygonDimensions(pl, remove);
        // Runs after the dimension check, so a wall that is too low has already been warned about
        // and its record still counts as faulty, though the part enters the map lifted.
        if (!remove && InReflectMode())
            LiftPolyPointsBelowGnd(pl);
        // Self-crossing sends the record to the error triage but does not keep the part out of the
        // map.
        if (!remove && !CheckPolygonSegments(pl))
            ok = false;
        if (!ok)
            accepted = false;
        if (remove) {
            Note(msg1072.Text() + line.Name, false);
            continue;
        }
        mPolylines.push_back(std::move(pl));
        ++kept;
        // The first part carries the negative number of parts, later ones the index of the first.
        // Three kept parts from index 7 on have links -3, 7 and 7; a single part has -1. Remove
        // and FindBlockAndNEXT depend on this.
        mPolylines[first].Link = -kept;
        // The block is entered once per record, at its first kept part, so block members are
        // indices of first parts.
        if (kept == 1 && !line.BlockID.empty())
            mPolylines[first].BlockNdx = AddBlockID(line.BlockID, first);
    }
    if (InputTriage) {
        // The record is written as a whole: one faulty part sends its other parts to the error
        // file too.
        TextFile& file = accepted ? mOkTriage : mErrTriage;
        file.Write(reader.GetFieldContentsStr(row, mMainColumns));
        file.WriteLn();
    }
}

// ---- Inclined roofs ----

bool CdxfMap::ReadInclined(std::string& problem)
{
    // Reads roof outlines and attaches them to buildings by name, so the buildings have to be read
    // beforehand. An unreadable file throws in any mode, unlike the building table.
    problem.clear();
    CGISinputs reader;
    if (mLoggerOff)
        reader.SwitchLoggerOff();
    const std::string file = mNames != nullptr ? mNames->mSlopedAreasFile : std::string();
    if (!reader.ReadInputs(file, "OBJECTID DK_HABS")) {
        problem = msg1502.Text();
        throw EInOutError(problem);
    }
    mInclined.clear();
    AInteger firstEntries;
    for (const Rinput& record : reader.mInputs) {
        const std::string name = record.Values.empty() ? std::string() : record.Values[0];
        bool invalid = false;
        const bool absHeights = record.Values.size() > 1 && IsYes(record.Values[1], invalid);
        RefuseValueNoNumber(record, name, file);
        const AAV5b parts = ExtractPolyLine(name, absHeights, record.PointLines);
        const int32_t first = IndexOf(mInclined.size());
        for (const AV5b& part : parts) {
            RInclined entry;
            entry.Name = name;
            for (const CV5b& v : part)
                entry.Outline.push_back(CV4{v.x, v.y, v.z, v.w});
            // The same link scheme as for polylines. The size is compared before the push, so the
            // condition is true just for the record's first part.
            entry.Link = mInclined.size() == static_cast<size_t>(first) ? -IndexOf(parts.size()) : first;
            mInclined.push_back(std::move(entry));
        }
        if (!parts.empty())
            firstEntries.push_back(first);
    }
    // Clears the roof indices of an earlier read, since a building without a roof in this file
    // would otherwise keep one into the old list.
    InitInclinedNdx();
    // Both tables are expected in the same order of names: the search starts at the last match and
    // does not go back. A roof without a building leaves `from` unchanged, so the next roof
    // searches the same stretch. The index goes to the first polyline of that name.
    size_t from = 0;
    for (int32_t entry : firstEntries) {
        for (size_t i = from; i < mPolylines.size(); ++i) {
            if (mPolylines[i].Name == mInclined[entry].Name) {
                mPolylines[i].InclinedNdx = entry;
                from = i;
                break;
            }
        }
    }
    return true;
}

void CdxfMap::InitInclinedNdx()
{
    for (RBuildLine& line : mPolylines)
        line.InclinedNdx = -1;
}

// ---- Writers ----

void CdxfMap::WriteDxfMap(const CGISinputs& reader, const std::string& fileName, int32_t step)
{
    // A step below 1 would never reach the end of the list.
    if (step < 1)
        ThrowRange("CdxfMap.WriteDxfMap");
    TextFile file;
    if (!OpenWrite(file, fileName))
        throw EInOutError(FileFailureText(FileAction::Write, fileName, file.Error()));
    file.Write(reader.GetFieldNames(mMainColumns));
    for (size_t i = 0; i < mPolylines.size(); i += static_cast<size_t>(step)) {
        // The reader holds records, the map parts: indices beyond the records are skipped.
        if (i >= reader.mInputs.size())
            continue;
        file.Write(reader.GetFieldContentsStr(IndexOf(i), mMainColumns));
        file.WriteLn();
    }
    file.WriteLn("END");
    file.Close();
}

bool CdxfMap::WriteDxfMapTo(const std::string& fileName)
{
    // Undoes the shift made in ConvertNumbers, so the file holds map coordinates again; without a
    // terrain nothing was subtracted.
    const double w = mTerrain != nullptr ? mTerrain->W : 0.0;
    const double s = mTerrain != nullptr ? mTerrain->S : 0.0;
    TextFile file;
    if (!OpenGeneral(file, fileName))
        return false;
    // A write error becomes false, the same answer as for a file that cannot be opened, so callers
    // have one way of failure to handle.
    try {
        file.WriteLn(std::string(cWlpGroupPrefix) + "Gebaeude");
        file.WriteLn(std::string(cWlpCountField) + "\t" + std::to_string(mPolylines.size()));
        file.WriteLn();
        // The third number of each point is the extent v.w, not the absolute top v.z.
        for (const RBuildLine& line : mPolylines) {
            file.WriteLn(std::string(cWlpElementPrefix) + "Gebaeude");
            file.WriteLn("\xA8Name\xA8\t" + line.Name + "\xA8");
            file.WriteLn("\xA8Oberfltyp\xA8\t" + std::to_string(line.SurfaceType) + "\xA8");
            file.WriteLn("\xA8Koor\xA8\t" + std::to_string(line.Vertices.size()));
            for (const CV5b& v : line.Vertices)
                file.WriteLn(Format("\t%10.1f\t%10.1f\t%10.1f", {v.x + w, v.y + s, v.w}));
        }
        file.Close();
    } catch (const EInOutError&) {
        return false;
    }
    return true;
}

// ---- Cuts ----

bool CdxfMap::Cut(const CV2& origin, const CV2& direction, double length, const CV3& a,
                  const CV3& b, double margin, CV2& crossing, CV2& result) const
{
    // With a direction of length 1 this is the signed distance of a from the ray's line. If it
    // exceeds the segment's length, the segment cannot reach the line, which settles most far
    // segments without a division.
    const double g = (a.x - origin.x) * direction.y - (a.y - origin.y) * direction.x;
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    if (g * g > bx * bx + by * by)
        return false;
    const double den = direction.y * bx - direction.x * by;
    // Segment and ray are parallel, or the segment has no length; there is no single crossing.
    if (std::fabs(den) < 1e-8)
        return false;
    // Position on the segment. Ray from (0, 0) along (1, 0), a = (5, -2), b = (5, 2): g = 2, den =
    // -4, t = 0.5, so the crossing is (5, 0) at distance 5 with the height halfway between a.z and
    // b.z. The small tolerance keeps a ray through a shared vertex from slipping between two
    // segments.
    const double t = -g / den;
    if (t < -1e-8 || t > 1.00000001)
        return false;
    const CV2 c{a.x + t * bx, a.y + t * by};
    const double s = direction.x * (c.x - origin.x) + direction.y * (c.y - origin.y);
    // The margin lengthens the ray at both ends. The distance stored below carries no sign, so a
    // crossing just behind the origin also gets a positive value.
    if (s < -margin || s > length + margin)
        return false;
    crossing = c;
    result = CV2{std::hypot(c.x - origin.x, c.y - origin.y), a.z + t * (b.z - a.z)};
    return true;
}

void CdxfMap::GetRelief(const CV2& source, const CV2& receiver, double margin,
                        APtopo& profile) const
{
    GetProf(source, receiver, mPolylines, margin, profile);
    // GetProf appends in the order of the polylines, so the points have to be sorted along the ray
    // afterwards.
    SortX(profile);
    for (const PPtopo& p : profile)
        p->IsTerrainPoint = false;
}

void CdxfMap::GetProf(const CV2& source, const CV2& receiver, const ABuildLine& polylines,
                      double margin, APtopo& profile) const
{
    // The previous contents are dropped first; this call replaces the profile and does not add to
    // it.
    APtopoFree(profile);
    const CV2 u = Normalize_(receiver.x - source.x, receiver.y - source.y);
    const double length = Distance(source, receiver);
    // The prepared segment lives in this call: every job thread cuts the shared map.
    CCutFast cut;
    cut.CutFastInit(source, u, length, margin);
    // Stays null when there is no ground map or no ground list; the index is then still stored,
    // with the default flow resistivity.
    const auto* defs = mGroundMap && mGroundMap->mGroundList ? &mGroundMap->mGroundList->mDefs
                                                             : nullptr;
    // Without a ground-cover raster the crossing lies on the terrain model's default ground.
    static const double cModelSigma = CDhmMap().FlowResSigma;
    const double defaultSigma = mTerrain ? mTerrain->FlowResSigma : cModelSigma;
    for (size_t k = 0; k < polylines.size(); ++k) {
        const AV5b& v = polylines[k].Vertices;
        if (v.size() < 2)
            continue;
        if (gDebugMark)
            gDebugMark->Increment();
        bool hit = false;
        size_t hitSegment = 0;
        double hitDistance = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            CV2 crossing, distHeight;
            if (!cut.CutFast(CV3{v[i - 1].x, v[i - 1].y, v[i - 1].z},
                             CV3{v[i].x, v[i].y, v[i].z}, crossing, distHeight))
                continue;
            // The vertex shared by two consecutive segments is cut by both: one point.
            if (hit && i - 1 == hitSegment + 1 && distHeight.x == hitDistance)
                continue;
            // The edge number is that of its starting vertex, stored in 16 bits; CheckedEdge is
            // given the 64-bit value before it is narrowed.
            const int16_t segment = CheckedEdge(static_cast<int64_t>(i - 1), "CdxfMap.GetProf");
            uint8_t index = 0;
            double sigma = defaultSigma;
            if (mGroundMap) {
                index = static_cast<uint8_t>(mGroundMap->GndDefNear(crossing));
                // An index beyond the list of definitions keeps the default value instead of
                // reading past its end.
                if (defs && index < defs->size())
                    sigma = (*defs)[index].Sigma;
            }
            // The flag is taken from the segment's end vertex i, although the edge is numbered by
            // its start.
            AppendSegmentTo(profile, distHeight, sigma, index, v[i].flag,
                            static_cast<int32_t>(k), segment);
            hit = true;
            hitSegment = i - 1;
            hitDistance = distHeight.x;
        }
    }
}

void CdxfMap::AppendSegmentTo(APtopo& profile, const CV2& crossing, double sigma,
                              uint8_t groundIndex, bool closedBottom, int32_t polyIndex,
                              int16_t segIndex) const
{
    // `crossing` is not a map position here: x is the distance from the source and y the height of
    // the top edge, as the cut delivers them.
    auto point = std::make_shared<CPtopo>(crossing.x, crossing.y, sigma, false, groundIndex,
                                          closedBottom, AInteger{polyIndex}, AInt16{segIndex},
                                          AInteger{}, AInt16{}, AReal{crossing.y}, AReal{});
    point->InOuterArea = false;
    point->IsTerrainPoint = false;
    profile.push_back(std::move(point));
}

// ---- Editing ----

void CdxfMap::Delete(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= mPolylines.size())
        return;
    // Takes out this one polyline and renumbers nothing: links, block members and roof references
    // stay as they are. Remove is the variant that keeps them consistent.
    mPolylines.erase(mPolylines.begin() + index);
}

void CdxfMap::MarkForDelete(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= mPolylines.size())
        return;
    // Marking leaves the positions alone, so a caller can go on using indices until DeleteMarked
    // drops the marked lines in one pass.
    mPolylines[index].DeleteMark = true;
}

void CdxfMap::DeleteMarked()
{
    std::erase_if(mPolylines, [](const RBuildLine& line) { return line.DeleteMark; });
}

void CdxfMap::DxfMapRemoveOutsideOf(double north, double south, double east, double west)
{
    std::erase_if(mPolylines, [&](const RBuildLine& line) {
        // One vertex inside the box, edges included, is enough to stay. A line without vertices is
        // removed.
        return std::none_of(line.Vertices.begin(), line.Vertices.end(),
                            [&](const CV5b& v) { return InBox(v, north, south, east, west); });
    });
}

void CdxfMap::Remove(int32_t index)
{
    const int32_t count = IndexOf(mPolylines.size());
    if (index < 0 || index >= count)
        return;
    // Back to the record's first part (negative link); links that point outside the list
    // (after Delete, which leaves them) are not followed.
    int32_t i = index;
    // Later parts have links of 0 or more, so the walk stops at the negative one; i > 0 ends it if
    // there is none.
    while (i > 0 && mPolylines[i].Link >= 0)
        --i;
    // Number of parts to take out, cut to what is left of the list.
    const int32_t k = std::min(mPolylines[i].Link < 0 ? -mPolylines[i].Link : 1, count - i);
    int32_t r = mPolylines[i].InclinedNdx;
    const int32_t inclinedCount = IndexOf(mInclined.size());
    int32_t e = 0;
    if (r >= 0 && r < inclinedCount) {
        // The roof entries use the same link scheme, so the first entry r and the number e are
        // found in the same way. e stays 0 when the building has no roof.
        while (r > 0 && mInclined[r].Link >= 0)
            --r;
        e = std::min(mInclined[r].Link < 0 ? -mInclined[r].Link : 1, inclinedCount - r);
    } else {
        r = -1;
    }
    // Links above 0 are indices and move with the list, while negative ones are counts and stay.
    // After two parts at index 3 are removed, a link of 7 becomes 5.
    for (int32_t j = i + k; j < count; ++j) {
        if (mPolylines[j].Link > 0)
            mPolylines[j].Link -= k;
    }
    if (e > 0) {
        // Roof references behind the removed group move up by its size; those before it keep their
        // value.
        for (RBuildLine& line : mPolylines)
            if (line.InclinedNdx >= r + e)
                line.InclinedNdx -= e;
    }
    const int32_t block = mPolylines[i].BlockNdx;
    if (block >= 0 && static_cast<size_t>(block) < mBlocks.size()) {
        AInteger& members = mBlocks[block].Members;
        // The block survives while another record belongs to it. If this was its last member, the
        // block itself goes and higher block indices drop by one.
        const bool others = std::any_of(members.begin(), members.end(),
                                        [i](int32_t m) { return m != i; });
        if (others) {
            std::erase(members, i);
        } else {
            for (RBuildLine& line : mPolylines)
                if (line.BlockNdx > block)
                    --line.BlockNdx;
            mBlocks.erase(mBlocks.begin() + block);
        }
    }
    // Comes after the record's own entry is gone from the member list, so what remains lies before
    // i or behind the removed parts.
    for (RBlock& entry : mBlocks)
        for (int32_t& m : entry.Members)
            if (m >= i + k)
                m -= k;
    if (e > 0) {
        for (int32_t j = r + e; j < inclinedCount; ++j)
            if (mInclined[j].Link > 0)
                mInclined[j].Link -= e;
        mInclined.erase(mInclined.begin() + r, mInclined.begin() + r + e);
    }
    // The erasure comes last because the loops above still work with the old positions.
    mPolylines.erase(mPolylines.begin() + i, mPolylines.begin() + i + k);
}

void CdxfMap::RemoveBuildingsConflictingWith(const AV5b& polygon)
{
    float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
    for (const CV5b& v : polygon) {
        xMin = std::min(xMin, static_cast<float>(v.x));
        xMax = std::max(xMax, static_cast<float>(v.x));
        yMin = std::min(yMin, static_cast<float>(v.y));
        yMax = std::max(yMax, static_cast<float>(v.y));
    }
    size_t i = 0;
    while (i < mPolylines.size()) {
        const RBuildLine& line = mPolylines[i];
        // The comparison of bounding rectangles comes first, so the costly conflict test runs just
        // for outlines that can touch the polygon.
        if (OutOfOneSideOfRect(xMin, xMax, yMin, yMax, line.Vertices) ||
            !IsPolygonConflict(line.Vertices, polygon)) {
            ++i;
            continue;
        }
        // Copied because `line` refers into the vector that Remove shortens; the name is still
        // needed for the warning.
        const std::string name = line.Name;
        // Remove takes the whole record from its first part on, which may lie before i:
        // the walk goes on at that first part, so that the polylines moved into the gap
        // are tested too.
        int32_t first = IndexOf(i);
        while (first > 0 && mPolylines[first].Link >= 0)
            --first;
        Remove(IndexOf(i));
        Warn(msg1073.Text() + name, gWarnCountBuild);
        i = static_cast<size_t>(first);
    }
}

void CdxfMap::FilterPoly(bool removeDuplicates, bool open, bool close, bool cutAfterReturn)
{
    // The steps build on each other: cut, open, merge, close. With `open` and `close` both set, A
    // B C A is opened to A B C, merged without its repeated end, and closed again.
    for (RBuildLine& line : mPolylines) {
        AV5b& v = line.Vertices;
        // Applies to more than six vertices: the line ends at the first return to its start, and
        // whatever follows that vertex is dropped. The last vertex is not tested, as cutting there
        // would change nothing.
        if (cutAfterReturn && v.size() > 6) {
            for (size_t i = 1; i + 1 < v.size(); ++i) {
                if (SameVertex(v[i], v[0])) {
                    v.resize(i + 1);
                    break;
                }
            }
        }
        if (open && v.size() > 1 && SameVertex(v.back(), v.front()))
            v.pop_back();
        if (removeDuplicates && v.size() > 2) {
            AV5b kept;
            for (size_t i = 0; i < v.size(); ++i) {
                // A run of coinciding vertices becomes its last vertex.
                if (i + 1 < v.size() && SameVertex(v[i], v[i + 1]))
                    continue;
                kept.push_back(v[i]);
            }
            v = std::move(kept);
        }
        // A single vertex would match itself, so its size is tested separately and it is doubled.
        if (close && !v.empty() && (v.size() == 1 || !SameVertex(v.back(), v.front())))
            v.push_back(v.front());
    }
}

// ---- Blocks ----

int32_t CdxfMap::FindBlockID(const std::string& blockID) const
{
    for (size_t i = 0; i < mBlocks.size(); ++i)
        if (mBlocks[i].ID == blockID)
            return IndexOf(i);
    return -1;
}

int32_t CdxfMap::AddBlockID(const std::string& blockID, int32_t polylineIndex)
{
    int32_t index = FindBlockID(blockID);
    if (index < 0) {
        mBlocks.push_back(RBlock{blockID, {}});
        index = IndexOf(mBlocks.size() - 1);
    }
    // Returns the same index for a known ID, and AddOnce keeps repeated calls for one polyline
    // from entering it twice.
    AddOnce(mBlocks[index].Members, polylineIndex);
    return index;
}

AInteger CdxfMap::FindBlockAndNEXT(int32_t index) const
{
    AInteger result;
    const int32_t count = IndexOf(mPolylines.size());
    // Adds the whole record that polyline i belongs to, starting from any of its parts. The bounds
    // are checked on both i and the link, because Delete can leave links pointing elsewhere.
    const auto addRecord = [&](int32_t i) {
        if (i < 0 || i >= count)
            return;
        const int32_t first = mPolylines[i].Link >= 0 ? mPolylines[i].Link : i;
        if (first < 0 || first >= count)
            return;
        const int32_t parts = mPolylines[first].Link < 0 ? -mPolylines[first].Link : 1;
        for (int32_t j = first; j < first + parts && j < count; ++j)
            AddOnce(result, j);
    };
    if (index < 0 || index >= count)
        return result;
    // The record itself comes first in the result. It is met again as a member of its block, where
    // AddOnce suppresses the repetition.
    addRecord(index);
    const int32_t first = mPolylines[index].Link >= 0 ? mPolylines[index].Link : index;
    if (first < 0 || first >= count)
        return result;
    // Read from the first part, the one on which ReadRecord sets the block index.
    const int32_t block = mPolylines[first].BlockNdx;
    if (block >= 0 && static_cast<size_t>(block) < mBlocks.size())
        for (int32_t member : mBlocks[block].Members)
            addRecord(member);
    return result;
}

// ---- Neighbourhood ----

AInteger CdxfMap::FindCloseObjectsTo(int32_t index, const ABuildLine& others,
                                     bool skipItself) const
{
    AInteger close;
    if (index < 0 || static_cast<size_t>(index) >= mPolylines.size())
        return close;
    const RBuildLine& p = mPolylines[index];
    // The box is widened by the search distance, so that outlines whose boxes miss each other by
    // less are still compared in detail.
    const double west = p.West - kClose, east = p.East + kClose;
    const double south = p.South - kClose, north = p.North + kClose;
    const double limit2 = kClose * kClose;
    for (size_t qi = 0; qi < others.size(); ++qi) {
        // Meant for a search in the map's own list; with another list the same index is a
        // different object.
        if (skipItself && qi == static_cast<size_t>(index))
            continue;
        const RBuildLine& q = others[qi];
        if (!(q.West < east && q.East > west && q.South < north && q.North > south))
            continue;
        if (AreClose(p.Vertices, q.Vertices, limit2))
            close.push_back(IndexOf(qi));
    }
    return close;
}

void CdxfMap::FindAllCloseObjects(const ABuildLine& others)
{
    for (size_t i = 0; i < mPolylines.size(); ++i) {
        // CloseOwn holds indices into this map, CloseOther indices into `others`. Both are
        // replaced, so chains extended by UpdateChains start afresh.
        mPolylines[i].CloseOwn = FindCloseObjectsTo(IndexOf(i), mPolylines, true);
        mPolylines[i].CloseOther = FindCloseObjectsTo(IndexOf(i), others, false);
    }
}

bool FindChainFor(int32_t i, ABuildLine& x, ABuildLine& y)
{
    if (i < 0 || static_cast<size_t>(i) >= x.size())
        return false;
    bool added = false;
    // The lists are copied before the loops because AddOnce may extend, and so reallocate, the
    // very list being walked.
    const AInteger own = x[i].CloseOwn;
    for (int32_t j : own) {
        if (j < 0 || static_cast<size_t>(j) >= x.size())
            continue;
        const AInteger jOwn = x[j].CloseOwn;
        const AInteger jOther = x[j].CloseOther;
        // What is close to a neighbour becomes close to i. If x0 has x1 as neighbour and x1 has
        // y2, then x0 gains 2 in CloseOther. The object's own index can enter its list in this
        // way.
        for (int32_t v : jOwn)
            added |= AddOnce(x[i].CloseOwn, v);
        for (int32_t v : jOther)
            added |= AddOnce(x[i].CloseOther, v);
    }
    const AInteger other = x[i].CloseOther;
    for (int32_t m : other) {
        if (m < 0 || static_cast<size_t>(m) >= y.size())
            continue;
        const AInteger mOwn = y[m].CloseOwn;
        const AInteger mOther = y[m].CloseOther;
        // The roles swap for members of y: their CloseOwn indexes y, which is CloseOther seen from
        // x, and their CloseOther leads back into x.
        for (int32_t v : mOwn)
            added |= AddOnce(x[i].CloseOther, v);
        for (int32_t v : mOther)
            added |= AddOnce(x[i].CloseOwn, v);
    }
    return added;
}

void UpdateChains(ABuildLine& a, ABuildLine& b)
{
    // Repeats until a pass adds nothing, but at most 21 times, so very long chains may end
    // incomplete. Objects later in a pass already see the lists extended earlier in it. Both maps
    // need their lists from FindAllCloseObjects first.
    for (int pass = 0; pass < 21; ++pass) {
        bool changed = false;
        for (size_t i = 0; i < a.size(); ++i)
            changed |= FindChainFor(static_cast<int32_t>(i), a, b);
        for (size_t i = 0; i < b.size(); ++i)
            changed |= FindChainFor(static_cast<int32_t>(i), b, a);
        if (!changed)
            return;
    }
}

void CdxfMap::CheckPointOnWall(const CV3& point, double tolerance, int32_t& polyIndex,
                               int32_t& segIndex) const
{
    // Both stay -1 when no wall is found. Otherwise the first match in list order is returned, not
    // the nearest one.
    polyIndex = -1;
    segIndex = -1;
    const CV5b p{point.x, point.y, point.z, 0, 0, false};
    for (size_t i = 0; i < mPolylines.size(); ++i) {
        const RBuildLine& line = mPolylines[i];
        // Lines whose box lies farther away than the tolerance are skipped; this relies on boxes
        // that match the vertices.
        if (line.East < p.x - tolerance || line.West > p.x + tolerance ||
            line.North < p.y - tolerance || line.South > p.y + tolerance)
            continue;
        for (size_t j = 0; j + 1 < line.Vertices.size(); ++j) {
            const CV5b& a = line.Vertices[j];
            const CV5b& b = line.Vertices[j + 1];
            // The height is compared with the extents v.w of the two ends, so point.z counts from
            // the foot of the wall and not from sea level. Being below one of the two ends
            // suffices.
            if (std::sqrt(Dist2ToSegment(p, a, b)) <= tolerance && (p.z < a.w || p.z < b.w)) {
                polyIndex = IndexOf(i);
                segIndex = IndexOf(j);
                return;
            }
        }
    }
}

// ---- Densifying ----

void CdxfMap::ExtendPolyLine(AV5b& vertices) const
{
    if (vertices.empty())
        return;
    AV5b result{vertices[0]};
    for (size_t i = 1; i < vertices.size(); ++i) {
        const CV5b& previous = vertices[i - 1];
        const CV5b& v = vertices[i];
        const double d = std::sqrt(Dist2(previous, v) + (v.z - previous.z) * (v.z - previous.z));
        // This distance includes the difference in height, while InterPoints measures
        // horizontally. A segment 1 m long that rises 3 m passes here with 3.16 m but gets no
        // points in between.
        if (d > 2.0) {
            AV5b points;
            InterPoints(previous, v, points, 2.0);
            result.insert(result.end(), points.begin(), points.end());
        }
        result.push_back(v);
    }
    // Replaced at the end, because `previous` and `v` refer to the old list while it is walked.
    vertices = std::move(result);
}

void CdxfMap::InterPoints(const CV5b& a, const CV5b& b, AV5b& points, double spacing) const
{
    points.clear();
    const double length = std::sqrt(Dist2(a, b));
    // The negated comparison also refuses a NaN spacing. A segment shorter than the spacing yields
    // an empty list.
    if (!(spacing > 0) || length < spacing)
        return;
    // Points lie at multiples of the spacing from a, not evenly between the ends: a length of 5
    // with spacing 2 gives two points, at t = 0.4 and 0.8.
    const int64_t n = static_cast<int64_t>(std::floor(length / spacing));
    const bool bothOnGround = a.flag && b.flag;
    // The bottom (top - extent) runs from a to b in equal steps; a value raised to the
    // ground is the base of the next step.
    double bottom = a.z - a.w;
    // Change of the bottom per point: from 400 to 410 over a length of 10 with spacing 2 it is 2.
    const double bottomStep = ((b.z - b.w) - (a.z - a.w)) * spacing / length;
    for (int64_t k = 1; k <= n; ++k) {
        const double t = k * spacing / length;
        CV5b p;
        p.x = a.x + t * (b.x - a.x);
        p.y = a.y + t * (b.y - a.y);
        p.z = a.z + t * (b.z - a.z);
        p.v = mTerrain != nullptr ? mTerrain->ExactH(static_cast<float>(p.x), static_cast<float>(p.y))
                                  : 0.0;
        // Between two vertices on the ground the wall follows the terrain, so the extent is
        // measured down to the ground at each new point instead of being interpolated.
        if (bothOnGround) {
            p.flag = true;
            p.w = p.z - p.v;
        } else {
            bottom += bottomStep;
            if (bottom < p.v)
                bottom = p.v;
            // A bottom that has been raised to the ground marks the point as standing on it.
            p.flag = bottom <= p.v;
            p.w = p.z - bottom;
        }
        points.push_back(p);
    }
}
