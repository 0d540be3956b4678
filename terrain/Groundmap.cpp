// The ground-cover raster and its reflector searches. Every raster read goes through
// NodeIndex, which tests the node's column and row: the original tested only the
// one-dimensional index, so points just beyond the east or west edge read a node at the other
// end of a neighbouring row.

#include "terrain/Groundmap.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "acoustics/GroundList.h"
#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "formats/GISinputs.h"
#include "formats/ProjectText.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/GetLine.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"
#include "terrain/GridCapacity.h"
#include "terrain/KoordCheck.h"

namespace {

// Keeps a raster with one byte per node, an index into the ground list, and answers from it which
// ground lies at a point and where rock or forest reflectors stand. The raster is filled from the
// polygons of the area table, or from the values of an ESRI text grid; either way InitMap sizes
// and zeroes it first, and index 0 serves as the default ground. The block searches keep their
// place in mShortMap, so two of them cannot be interleaved. The square-wise forest search needs
// SetLargestForestCell beforehand.
constexpr const char* cAreaHeader = "OBJECTID DK_PFLTYP";
constexpr int32_t cNoData = -9999;

void DebugStep()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// The DK_PFLTYP text as a whole number; false for any other text.
bool TypeIdFrom(const std::string& text, int32_t& id)
{
    return ReadCellWhole(text, id) == EProjectNumber::Number;
}

// The ESRI grid header: six named numbers in their order. False when one is missing, no
// number, or describes no raster (no columns, no rows, a cell below one centimetre).
struct AscHeader {
    int32_t ncols = 0;
    int32_t nrows = 0;
    double xll = 0;
    double yll = 0;
    double cell = 0;
    int32_t noData = 0;
};

bool ReadAscHeader(CGetLine& in, AscHeader& h)
{
    const bool read = in.GetNextNamedNumber("ncols", h.ncols) &&
                      in.GetNextNamedNumber("nrows", h.nrows) &&
                      in.GetNextNamedNumber("xllcorner", h.xll) &&
                      in.GetNextNamedNumber("yllcorner", h.yll) &&
                      in.GetNextNamedNumber("cellsize", h.cell) &&
                      in.GetNextNamedNumber("NODATA_value", h.noData);
    return read && h.ncols > 0 && h.nrows > 0 && std::isfinite(h.xll) && std::isfinite(h.yll) &&
           h.cell * 100.0 >= 0.5 && h.cell * 100.0 < 2.0e9;
}

// The list index of a grid value: 0 for NODATA; EInOutError msg1504 for a negative value,
// one beyond the table or an undefined TYPE_ID.
uint8_t GridValueIndex(int32_t value, int32_t noData, const Abyte& table, const std::string& file)
{
    // NODATA is tested first because it is commonly negative, such as -9999, and the next test
    // would refuse it.
    if (value == noData)
        return 0;
    if (value < 0 || value >= static_cast<int64_t>(table.size()) || table[value] == 255)
        throw EInOutError(Format(msg1504, {value, file}));
    return table[value];
}

} // namespace

// The references are kept as pointers, so the four objects must outlive this map. areaCheck
// describes the area the raster covers, projectCheck that of the project.
CGroundMap::CGroundMap(CFileNameProcessing& fileNames, CGroundList& groundList,
                       CKoordCheck& areaCheck, CKoordCheck& projectCheck)
    : mGroundList(&groundList), mKoordCheck(&areaCheck), mKoordCheckProject(&projectCheck),
      mFileNames(&fileNames), mGroundCoverFile(fileNames.mPrimaryAreasFile)
{
    SetCellSize(RequiredDouble("TerrainTypeGrid"));
    mForestGrid = RequiredInt("ForestGrid");
    mRockGrid = RequiredInt("RockGrid");
    double maxWarn = 10;
    if (fileNames.mValues && fileNames.mValues->Search("MaxWarnPercent", maxWarn))
        mMaxWarnPercent = maxWarn;
}

CGroundMap::~CGroundMap() = default;

CFileValues& CGroundMap::Params() const
{
    return *mFileNames->mValues;
}

double CGroundMap::RequiredDouble(const char* key) const
{
    double value = 0;
    if (!mFileNames->mValues || !Params().Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

int32_t CGroundMap::RequiredInt(const char* key) const
{
    int32_t value = 0;
    if (!mFileNames->mValues || !Params().Search(key, value))
        throw EInOutError(Format(msgParamLacks, {key}));
    return value;
}

// Metres are kept as given, whole centimetres serve the raster: a cell of 0.333 m is 33 cm there.
void CGroundMap::SetCellSize(double metres)
{
    mTerrainTypeGrid = metres;
    mTerrainTypeGridCm = RoundToInt32(100.0 * metres);
}

// Has to run before the ground cover is read and rasterised. If the parameter is missing, the
// exception leaves file and cell size unchanged.
void CGroundMap::SwitchLargeArea()
{
    SetCellSize(RequiredDouble("TerrainTypeGridLarge"));
    mGroundCoverFile = mFileNames->mLargeAreasFile;
}

bool CGroundMap::CurrentModeIsReflect() const
{
    return mFileNames->mOpMode && mFileNames->mOpMode->mReflect;
}

bool CGroundMap::ForestSelected() const
{
    return mFileNames->mOpMode && mFileNames->mOpMode->mDoForest;
}

// ---------------------------------------------------------------------------------------
// Point queries.

int64_t CGroundMap::NodeIndex(double x, double y, bool* westOrSouth) const
{
    // x and y are metres from the raster's south-west corner. With 10 m cells x = 24 is 2.4 cells,
    // and 2.4 + 0.5 truncates to column 2. Truncation goes towards zero, so -1.4 cells gives -0.9
    // and column 0.
    const C2dScale& s = mShortMap.Scale();
    // The rounding of Index1dRound: truncation after adding one half.
    const double fx = std::trunc(x * 100.0 * s.scale + 0.5);
    const double fy = std::trunc(y * 100.0 * s.scale + 0.5);
    if (westOrSouth)
        *westOrSouth = fx < 0 || fy < 0;
    // Written as a negated condition so that NaN, which fails each comparison, also returns -1.
    // The test is made on doubles because converting NaN or a huge value to an integer is
    // undefined.
    if (!(fx >= 0 && fx <= s.nx - 1 && fy >= 0 && fy <= s.ny - 1))
        return -1;
    const int64_t index = s.Index1d(static_cast<int64_t>(fx), static_cast<int64_t>(fy));
    return index < static_cast<int64_t>(mMap.size()) ? index : -1;
}

// A point outside the raster gets index 0, the default ground, where TypeIDfrom tells it apart
// with -9999.
uint8_t CGroundMap::IndexAt(double x, double y) const
{
    const int64_t i = NodeIndex(x, y);
    return i < 0 ? 0 : mMap[static_cast<std::size_t>(i)];
}

// Takes a point relative to the project's corner; subtracting the offsets moves it into the
// raster's frame. If the grid starts 100 m east of the project, x = 130 becomes 30.
int32_t CGroundMap::GndDefNear(double x, double y) const
{
    return IndexAt(x - mGridOffsetX, y - mGridOffsetY);
}

int32_t CGroundMap::GndDefNear(const CV2& p) const
{
    return GndDefNear(p.x, p.y);
}

// Expects raster coordinates: no offset is taken off here as in GndDefNear.
int32_t CGroundMap::TypeIDfrom(double x, double y) const
{
    const int64_t i = NodeIndex(x, y);
    if (i < 0)
        return cNoData;
    const uint8_t index = mMap[static_cast<std::size_t>(i)];
    if (index >= mGroundList->mDefs.size())
        return cNoData;
    return mGroundList->mDefs[index].TypeID;
}

// Returns the distinct TYPE_IDs in raster order; points[i] is the first node where ids[i] was met.
// Two list entries with the same TYPE_ID count as one.
AInteger CGroundMap::SearchAllTypeIDs(AV2& points) const
{
    AInteger ids;
    points.clear();
    for (std::size_t i = 0; i < mMap.size(); ++i) {
        const uint8_t index = mMap[i];
        if (index >= mGroundList->mDefs.size())
            continue;
        const int32_t id = mGroundList->mDefs[index].TypeID;
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            continue;
        ids.push_back(id);
        CV2 p;
        mShortMap.Reverse(static_cast<int64_t>(i), p.x, p.y);
        points.push_back(p);
    }
    return ids;
}

// Walks the raster in blocks of step cells and returns the centres whose node holds value. The
// other nodes of a block are not looked at.
AV2 CGroundMap::GetCoarseRasterPoints(int32_t step, uint8_t value)
{
    if (step < 1)
        ThrowRange("GetCoarseRasterPoints");
    AV2 points;
    if (mMap.empty())
        return points;
    const int64_t last = static_cast<int64_t>(mMap.size()) - 1;
    int64_t centre = 0;
    mShortMap.StartIndices(step, centre);
    // The end test comes first: a raster smaller than one block has no block to read.
    while (mShortMap.Scale().SouthEast() <= last) {
        if (centre >= 0 && centre <= last && mMap[static_cast<std::size_t>(centre)] == value) {
            CV2 p;
            mShortMap.Reverse(centre, p.x, p.y);
            points.push_back(p);
        }
        mShortMap.NextIndices(centre);
    }
    return points;
}

// ---------------------------------------------------------------------------------------
// The area table.

bool CGroundMap::GISinpRead()
{
    // mGISinp holds a reader just when the table was read: a false result and an exception both
    // drop it, and GISinpLength then gives 0.
    mGISinp = std::make_unique<CGISinputs>();
    if (mLoggerOff)
        mGISinp->SwitchLoggerOff();
    bool ok = false;
    try {
        ok = mGISinp->ReadInputs(mGroundCoverFile, cAreaHeader);
    } catch (...) {
        mGISinp.reset();
        throw;
    }
    if (!ok)
        mGISinp.reset();
    return ok;
}

void CGroundMap::GISinpFree()
{
    mGISinp.reset();
}

int32_t CGroundMap::GISinpLength() const
{
    return mGISinp ? static_cast<int32_t>(mGISinp->mInputs.size()) : 0;
}

// Turns one table record into an area in raster coordinates. Bad cells and unknown types throw,
// but an outline with too few valid points or off the map comes back with empty Points, which the
// painting skips.
void CGroundMap::ConvertGroundMapRecord(int32_t record, RGroundPolygon& area)
{
    if (!mGISinp || record < 0 || record >= GISinpLength())
        ThrowRange("ConvertGroundMapRecord");
    const Rinput& in = mGISinp->mInputs[static_cast<std::size_t>(record)];
    area.Name = in.Values.size() > 0 ? in.Values[0] : std::string();
    const std::string typeText = in.Values.size() > 1 ? in.Values[1] : std::string();
    int32_t typeId = 0;
    uint8_t index = 0;
    // A DK_PFLTYP that is not a whole number is an unknown TYPE_ID (not TYPE_ID 0).
    if (!TypeIdFrom(typeText, typeId) || !mGroundList->GetGroundTypeID_ByInt(typeId, index))
        throw ERangeError(Format(msg1128, {area.Name, typeText}));
    area.GndDefIndex = index;
    area.Points.clear();
    int32_t valid = 0;
    for (std::size_t p = 0; p < in.PointLines.size(); ++p) {
        const Astring& line = in.PointLines[p];
        double x = 0;
        double y = 0;
        // A coordinate given that is no number refuses the table naming its point line: left
        // out, the area would cover other ground than the one drawn, without a word.
        for (std::size_t i = 0; i < 2 && i < line.size(); ++i) {
            double value = 0;
            if (ReadCellNumber(line[i], value) == EProjectNumber::NotANumber) {
                const int64_t number = p < in.PointLineNumbers.size() ? in.PointLineNumbers[p] : in.Line;
                throw EInOutError(TableCellRefusal(mGroundCoverFile, number, area.Name, line[i]));
            }
        }
        // A point line without its two numbers is no point of the outline.
        if (line.size() < 2 || ReadCellNumber(line[0], x) != EProjectNumber::Number ||
            ReadCellNumber(line[1], y) != EProjectNumber::Number)
            continue;
        // The point is named as the file writes it, in whichever frame.
        const CV2 written{x, y};
        // Changes x and y in place, so the written pair has to be copied before this call.
        if (mKoordCheck->AdaptToKoordSystem(x, y))
            ++mCountShifted;
        bool counts = true;
        // With the logger off the map test is skipped: nothing counts as outside, so the share
        // test in ReadPolygons cannot refuse the table.
        if (!mLoggerOff && mKoordCheck->WarnOutOfMap_A(area.Name, static_cast<float>(x),
                                                        static_cast<float>(y), written)) {
            ++mCountOutside;
            counts = false;
        }
        if (counts)
            ++valid;
        area.Points.push_back(CV2{x - mKoordCheck->W, y - mKoordCheck->S});
    }
    // A point outside stays in the outline but does not count as valid. With ten points of which
    // eight lie outside, valid is 2 and the area is dropped.
    if (valid <= 2) {
        area.Points.clear();
        return;
    }
    SetPosRotation(area.Points, area.Name);
    const double width = mKoordCheck->Width;
    const double height = mKoordCheck->Height;
    // Has to stand before the clamping, which would flatten an outline lying wholly beyond one
    // side onto that edge of the map.
    if (OutOfOneSideOfRect(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                           area.Points)) {
        area.Points.clear();
        return;
    }
    for (CV2& p : area.Points) {
        p.x = std::clamp(p.x, 0.0, width);
        p.y = std::clamp(p.y, 0.0, height);
    }
}

// Reads the area table into mPolygons, one entry per record, also for areas whose outline came
// back empty. If the table cannot be read, mPolygons stays as it was.
bool CGroundMap::ReadPolygons()
{
    DebugStep();
    mCountShifted = 0;
    mCountOutside = 0;
    mCountPoints = 0;
    if (!GISinpRead())
        return false;
    struct FreeReader {
        CGroundMap& map;
        ~FreeReader() { map.GISinpFree(); }
    } freeReader{*this};
    mPolygons.assign(static_cast<std::size_t>(GISinpLength()), RGroundPolygon{});
    for (int32_t i = 0; i < GISinpLength(); ++i) {
        mCountPoints += static_cast<int32_t>(mGISinp->mInputs[i].PointLines.size());
        ConvertGroundMapRecord(i, mPolygons[i]);
    }
    // No point read: no share of bad points (the original divided by zero).
    const double share = mCountPoints > 0 ? 100.0 * mCountOutside / mCountPoints : 0.0;
    // Tables of up to ten areas are not refused for points outside. Above that, 30 points outside
    // out of 200 make 15 percent, which throws at a limit of 10.
    if (mPolygons.size() > 10 && share > mMaxWarnPercent)
        throw EInOutError(Format(msg1068a, {share, mMaxWarnPercent}));
    GISinpFree();
    if (!mLoggerOff && mCountShifted > 0)
        RunLogWarning(gWarnCountFiles,
                      Format(mKoordCheck->LV95 ? msg1490 : msg1491, {mCountShifted}));
    return true;
}

// Marks in mUsed the ground types the table names, without building outlines. Unknown TYPE_IDs are
// passed over, where ConvertGroundMapRecord throws, and earlier marks stay.
bool CGroundMap::ReadGroundTypeIDs()
{
    if (!GISinpRead())
        return false;
    for (const Rinput& in : mGISinp->mInputs) {
        int32_t typeId = 0;
        uint8_t index = 0;
        if (in.Values.size() > 1 && TypeIdFrom(in.Values[1], typeId) &&
            mGroundList->GetGroundTypeID_ByInt(typeId, index) && index < mGroundList->mUsed.size())
            mGroundList->mUsed[index] = true;
    }
    GISinpFree();
    return true;
}

// Sorts the areas into lists by the category flags of their ground type. An area with several
// flags is copied into several lists. The lists are appended to, not cleared, and the raster is
// left alone.
bool CGroundMap::ReadGroundMapTo(AGroundPolygon& w, AGroundPolygon& f, AGroundPolygon& g,
                                 AGroundPolygon& p, AGroundPolygon& v)
{
    mPolygons.clear();
    if (!GISinpRead())
        return false;
    struct FreeReader {
        CGroundMap& map;
        ~FreeReader() { map.GISinpFree(); }
    } freeReader{*this};
    for (int32_t i = 0; i < GISinpLength(); ++i) {
        RGroundPolygon area;
        ConvertGroundMapRecord(i, area);
        const RGroundTypeDef& def = mGroundList->mDefs[area.GndDefIndex];
        if (def.KatW)
            w.push_back(area);
        if (def.KatF)
            f.push_back(area);
        if (def.KatG)
            g.push_back(area);
        if (def.KatP)
            p.push_back(area);
        if (def.KatV)
            v.push_back(area);
    }
    return true;
}

bool CGroundMap::ReadGroundMap()
{
    const bool read = ReadPolygons();
    // Runs after a failed read too, because it sizes and zeroes the raster for the queries.
    InsertPolygons();
    return read;
}

// ---------------------------------------------------------------------------------------
// Rasterising.

void CGroundMap::InitMap(int32_t width, int32_t height)
{
    mShortMap.InitRectangle(width, height, mTerrainTypeGridCm);
    mMap.assign(CheckedCount(mShortMap.ArrSize()), 0);
}

// Overwrites what lies under the outline, so where areas overlap the later one in the table wins.
void CGroundMap::FillPolygon(const AV2& outline, uint8_t value)
{
    if (outline.empty())
        return;
    mShortMap.SetPolygon(outline);
    CV2 p;
    int64_t index = 0;
    int64_t count = 0;
    while (mShortMap.NextPointInPolygon(p, index)) {
        if (index >= 0 && index < static_cast<int64_t>(mMap.size()))
            mMap[static_cast<std::size_t>(index)] = value;
        if (++count % 10000 == 0)
            WriteOemCount(static_cast<int32_t>(std::min<int64_t>(count / 10000, INT32_MAX)), 6);
    }
    if (count >= 10000)
        WriteOem("   ");
}

void CGroundMap::InsertPolygons()
{
    InsertPolygons3(mPolygons);
}

void CGroundMap::InsertPolygons2()
{
    InitMap(mKoordCheck->WidthCm, mKoordCheck->HeightCm);
    for (std::size_t i = 0; i < mPolygons.size(); ++i) {
        WriteLnOem(msgPolygon.Text() + Format("%d...", {static_cast<int64_t>(i + 1)}));
        FillPolygon(mPolygons[i].Points, mPolygons[i].GndDefIndex);
    }
}

void CGroundMap::InsertPolygons3(const AGroundPolygon& areas)
{
    InitMap(mKoordCheck->WidthCm, mKoordCheck->HeightCm);
    // The raster has been sized and zeroed by now, so in reflect mode the queries answer with
    // index 0.
    if (CurrentModeIsReflect()) {
        WriteLnOem(msg1129.Text());
        return;
    }
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i].Points.empty())
            continue;
        WriteLnOem(msgPolygon.Text() + Format("%d...", {static_cast<int64_t>(i + 1)}));
        FillPolygon(areas[i].Points, areas[i].GndDefIndex);
    }
}

// ---------------------------------------------------------------------------------------
// ESRI grids.

std::string CGroundMap::AscFileName() const
{
    // A dot begins an extension just when it stands after the last slash: maps/cover.txt becomes
    // maps/cover.asc, while maps.v2/cover becomes maps.v2/cover.asc.
    std::string name = mGroundCoverFile;
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.erase(dot);
    return platform::FindInputFile(name + ".asc");
}

// An empty descriptor means that there is no grid, and the callers then return false; other
// failures throw.
platform::CFileDescriptor CGroundMap::OpenAscFile(std::string& file) const
{
    file = AscFileName();
    if (mGroundCoverFile.empty())
        return {};
    // No text names the grid: it is found beside the polygons, in a folder others may write.
    // Another user can have put it there, and every area of the run would take its ground from
    // it: it is read only as the user's own (or root's) that no one else may change, judged
    // on what the open reached.
    int error = 0;
    platform::RUntrusted refused;
    platform::CFileDescriptor fd = platform::OpenOwnFile(file, error, refused);
    if (refused)
        throw EInOutError(UntrustedBesideFileText(file, refused));
    if (!fd && error != ENOENT)
        throw EInOutError(FileFailureText(FileAction::Read, file, error));
    return fd;
}

// Fills the raster from the grid and makes the grid's extent the area of mKoordCheck. It returns
// false before a member has changed, but missing values or unknown TYPE_IDs throw when cell size,
// area and offsets are already replaced.
bool CGroundMap::ReadGroundMapESRItext()
{
    std::string file;
    platform::CFileDescriptor fd = OpenAscFile(file);
    if (!fd)
        return false;
    // The raster is sized from the header: a header that announces more values than the
    // file can hold is the message of the missing values before anything is sized.
    const int64_t most = MostValuesIn(fd.Get());
    CGetLine in(std::move(fd), file);
    AscHeader h;
    if (!ReadAscHeader(in, h))
        return false;
    // The product is formed in 64 bits: 50000 by 50000 is 2500000000, beyond a 32-bit integer.
    if (static_cast<int64_t>(h.ncols) * h.nrows > most)
        throw EInOutError(Format(msg1505, {mGroundCoverFile}));
    SetCellSize(h.cell);
    const int32_t k = mTerrainTypeGridCm;
    double x = h.xll;
    double y = h.yll;
    if (mKoordCheck->AdaptToKoordSystem(x, y))
        ++mCountShifted;
    if (x != mKoordCheckProject->W || y != mKoordCheckProject->S)
        mAligned = false;
    mKoordCheck->SetArea(h.ncols * h.cell, h.nrows * h.cell, mKoordCheckProject->LV95, x, y,
                         mKoordCheckProject->Margin);
    // Needs the W and S that SetArea has just set; GndDefNear subtracts these offsets.
    mGridOffsetX = mKoordCheck->W - mKoordCheckProject->W;
    mGridOffsetY = mKoordCheck->S - mKoordCheckProject->S;
    // The raster from the counts in whole centimetres: one node per grid corner, also when
    // the cell is not a whole number of centimetres (the rounded extent could hold fewer).
    const int64_t width = static_cast<int64_t>(h.ncols) * k;
    const int64_t height = static_cast<int64_t>(h.nrows) * k;
    if (width > INT32_MAX || height > INT32_MAX)
        ThrowRange("ReadGroundMapESRItext");
    InitMap(static_cast<int32_t>(width), static_cast<int32_t>(height));
    mGroundList->CrashGndTypeDefsLength(true);
    Abyte table;
    mGroundList->MakeTypeIDtoNdxArray(table);
    // A row of n cells has n + 1 corners. A grid of 3 columns and 2 rows has 4 by 3 nodes: the
    // first value goes to node 4, the second row starts at node 8, nodes 7 and 11 repeat their
    // western neighbours, and nodes 0 to 3 repeat nodes 4 to 7.
    const int64_t nx = h.ncols + 1;
    for (int64_t r = 0; r < h.nrows; ++r) {
        DebugStep();
        const int64_t rowStart = (r + 1) * nx;
        for (int64_t c = 0; c < h.ncols; ++c) {
            DebugStep();
            int32_t value = 0;
            if (!in.GetNextInt(value))
                throw EInOutError(Format(msg1505, {mGroundCoverFile}));
            mMap[static_cast<std::size_t>(rowStart + c)] =
                GridValueIndex(value, h.noData, table, mGroundCoverFile);
        }
        mMap[static_cast<std::size_t>(rowStart + h.ncols)] =
            mMap[static_cast<std::size_t>(rowStart + h.ncols - 1)];
    }
    // Comes last because it copies the finished row below, its eastern node included.
    std::copy(mMap.begin() + nx, mMap.begin() + 2 * nx, mMap.begin());
    return true;
}

// Marks the ground types that occur in the grid. Area and raster stay as they are, but the cell
// size is replaced. No array is sized from the header, so a false count ends at the first missing
// value.
bool CGroundMap::ReadGroundTypeIDsESRI()
{
    DebugStep();
    std::string file;
    platform::CFileDescriptor fd = OpenAscFile(file);
    if (!fd)
        return false;
    CGetLine in(std::move(fd), file);
    AscHeader h;
    if (!ReadAscHeader(in, h))
        return false;
    SetCellSize(h.cell);
    mGroundList->CrashGndTypeDefsLength(false);
    Abyte table;
    mGroundList->MakeTypeIDtoNdxArray(table);
    const int64_t count = static_cast<int64_t>(h.ncols) * h.nrows;
    for (int64_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!in.GetNextInt(value))
            throw EInOutError(Format(msg1505, {file}));
        // GridValueIndex would turn NODATA into index 0 and so mark the default ground as used.
        if (value == h.noData)
            continue;
        const uint8_t index = GridValueIndex(value, h.noData, table, mGroundCoverFile);
        if (index < mGroundList->mUsed.size())
            mGroundList->mUsed[index] = true;
    }
    return true;
}

// Samples the raster at the given cell size and writes an ESRI grid, northern row first. The
// shifts move the sampled window and the written corner together.
bool CGroundMap::WriteGroundMapESRItext(const std::string& fileName, double xShift,
                                        double yShift, double cellSize, bool rowMarker)
{
    const int32_t k = RoundToInt32(100.0 * cellSize);
    if (k <= 0)
        ThrowRange("WriteGroundMapESRItext");
    // Integer division drops a part cell at the edge: 10050 cm at 1000 cm a cell gives 10 columns.
    const int64_t cols = mKoordCheck->WidthCm / k;
    const int64_t rows = mKoordCheck->HeightCm / k;
    TextFile out;
    if (!OpenWrite(out, fileName))
        return false;
    out.WriteLn("ncols\t" + std::to_string(cols));
    out.WriteLn("nrows\t" + std::to_string(rows));
    out.WriteLn("xllcorner\t" + Format("%10.10f", {mKoordCheck->W + xShift}));
    out.WriteLn("yllcorner\t" + Format("%10.10f", {mKoordCheck->S + yShift}));
    out.WriteLn("cellsize\t" + Format("%.2f", {cellSize}));
    // Has to agree with cNoData, which TypeIDfrom returns for samples outside the raster.
    out.WriteLn("NODATA_value\t-9999");
    // Samples are taken at the south-west corner of a cell, where ReadGroundMapESRItext puts its
    // value. With no shift, a height of 100 and 10 m cells, the first y is 90.
    double y = yShift + mKoordCheck->Height - cellSize;
    for (int64_t r = 0; r < rows; ++r, y -= cellSize) {
        std::string line = rowMarker ? "ZA_" : "";
        double x = xShift;
        for (int64_t c = 0; c < cols; ++c, x += cellSize) {
            if (c > 0)
                line += '\t';
            line += std::to_string(TypeIDfrom(x, y));
        }
        out.WriteLn(line);
    }
    out.WriteLn("// Anzahl Werte geschrieben = " + std::to_string(cols * rows));
    out.Close();
    // The debug comparison with the raster (and its wait for Enter) is left out; the
    // resampling notice stays, as users choose another cell size on purpose.
    if (cellSize != mTerrainTypeGrid) {
        WriteLnOem("----------------------------------------------------------------");
        WriteLnOem(".asc Datei: Zeilen (x), Kolonnen (y) = " + std::to_string(rows) + ", " +
                   std::to_string(cols));
        WriteLnOem("            Zeilen   *  Kolonnen     = " + std::to_string(rows * cols));
        WriteLnOem("----------------------------------------------------------------");
    }
    return true;
}

// Writes a diagnostic text about the rectangle spanned by source and receiver, both given in world
// coordinates, and samples the raster inside it. mode picks what a sample prints: 0 the index, 1
// the TYPE_ID, 2 the name.
void CGroundMap::WriteGridPointsIncluding(double srcX, double srcY, double rcvX, double rcvY,
                                          double originX, double originY,
                                          const std::string& fileName, int32_t mode)
{
    TextFile out;
    if (!OpenGeneral(out, fileName))
        return;
    const auto xy = [](double x, double y) {
        return Format("%0.3f\t%0.3f", {x, y});
    };
    const double ax = mKoordCheck->W;
    const double ay = mKoordCheck->S;
    out.WriteLn("Src Welt     = " + xy(srcX, srcY));
    out.WriteLn("Rcv Welt     = " + xy(rcvX, rcvY));
    out.WriteLn("Src rel. *   = " + xy(srcX - originX, srcY - originY));
    out.WriteLn("Rcv rel. *   = " + xy(rcvX - originX, rcvY - originY));
    out.WriteLn("Src rel. **  = " + xy(srcX - ax, srcY - ay));
    out.WriteLn("Rcv rel. **  = " + xy(rcvX - ax, rcvY - ay));
    out.WriteLn(".asc-Dtm *   = " + xy(mGridOffsetX, mGridOffsetY));
    out.WriteLn("*  Relativ zum Dtm Fusspunkt");
    out.WriteLn("** Relativ zum asc Fusspunkt (Bodenbedeckung)");
    const double west = std::min(srcX, rcvX);
    const double east = std::max(srcX, rcvX);
    const double south = std::min(srcY, rcvY);
    const double north = std::max(srcY, rcvY);
    out.WriteLn("Links  oben  = " + xy(west, north));
    out.WriteLn("Rechts oben  = " + xy(east, north));
    out.WriteLn("Rechts unten = " + xy(east, south));
    out.WriteLn("Links  unten = " + xy(west, south));
    const auto& defs = mGroundList->mDefs;
    const auto nameAt = [&](double x, double y) {
        const int64_t i = NodeIndex(x - ax, y - ay);
        const uint8_t index = i < 0 ? 0 : mMap[static_cast<std::size_t>(i)];
        const std::string name = index < defs.size() ? defs[index].Name : "???";
        return std::to_string(i) + "\t" + name;
    };
    out.WriteLn("Interner Index für Bodenbedeckung und Bodentyp bei Quelle und Empfänger:");
    out.WriteLn("Src\t" + nameAt(srcX, srcY));
    out.WriteLn("Mitte\t" + nameAt((srcX + rcvX) / 2, (srcY + rcvY) / 2));
    out.WriteLn("Rcv\t" + nameAt(rcvX, rcvY));
    out.WriteLn("Intern\tTYPE_ID\tObjectVal");
    for (std::size_t i = 0; i < defs.size(); ++i)
        out.WriteLn(std::to_string(i) + "\t" + std::to_string(defs[i].TypeID) + "\t" + defs[i].Name);
    // The sketch: the northern point on the top line, the southern one below, each at its
    // side.
    const bool srcNorth = srcY >= rcvY;
    // With the source at (10, 20) and the receiver at (30, 5) the northern point is not the
    // eastern one, so the top line reads Src------+ and the bottom line +------Rcv. At equal y the
    // source counts as northern.
    const bool northIsEast = srcNorth ? srcX >= rcvX : rcvX >= srcX;
    const std::string northName = srcNorth ? "Src" : "Rcv";
    const std::string southName = srcNorth ? "Rcv" : "Src";
    out.WriteLn(northIsEast ? "+------" + northName : northName + "------+");
    for (int i = 0; i < 3; ++i)
        out.WriteLn("|        |");
    out.WriteLn(northIsEast ? southName + "------+" : "+------" + southName);
    const double fine = mTerrainTypeGrid / 5.0;
    out.WriteLn("Original-Bodenbedeckungsraster = " + Format("%0.3f", {mTerrainTypeGrid}) + " m.");
    out.WriteLn("Hier im Raster-Feinschritt     = " + Format("%0.3f", {fine}) + " m.");
    if (fine > 0) {
        // The tolerance keeps the last row and column when the repeated steps add up to slightly
        // past the edge.
        for (double y = north; y >= south - 1e-9; y -= fine) {
            std::string line;
            for (double x = west; x <= east + 1e-9; x += fine) {
                if (!line.empty())
                    line += '\t';
                bool westOrSouth = false;
                const int64_t i = NodeIndex(x - ax, y - ay, &westOrSouth);
                if (i < 0) {
                    line += westOrSouth ? "---" : "+++";
                    continue;
                }
                const uint8_t index = mMap[static_cast<std::size_t>(i)];
                if (index >= defs.size())
                    line += "???";
                else if (mode == 0)
                    line += std::to_string(index);
                else if (mode == 1)
                    line += std::to_string(defs[index].TypeID);
                else if (mode == 2)
                    line += defs[index].Name;
                else
                    line += "Err";
            }
            out.WriteLn(line);
        }
    }
    out.Close();
}

// ---------------------------------------------------------------------------------------
// Rock reflectors.

AV3 CGroundMap::GetRockReflectors(int32_t b, double threshold)
{
    // Moves a square of b rock grid steps over the area and returns the centres where the mean S
    // of its samples exceeds threshold, with the mean as third coordinate. For b = 4 these are 25
    // samples; neighbouring squares share those on their common edge.
    if (b < 1 || mRockGrid < 1)
        ThrowRange("GetRockReflectors");
    AV3 result;
    if (mMap.empty())
        return result;
    const double r = mRockGrid;
    const double h = (b / 2) * r;
    CV2 centre;
    // Node 0 is the north-west corner, so the first centre lies h to the east and south of it.
    mShortMap.Reverse(0, centre.x, centre.y);
    centre.x += h;
    centre.y -= h;
    const auto& defs = mGroundList->mDefs;
    const double samples = double(b + 1) * (b + 1);
    do {
        double sum = 0;
        for (int32_t k = 0; k <= b; ++k)
            for (int32_t c = 0; c <= b; ++c) {
                // A sample outside the raster counts as the default ground.
                const uint8_t index = IndexAt(centre.x - h + c * r, centre.y + h - k * r);
                sum += index < defs.size() ? defs[index].S : defs[0].S;
            }
        const double mean = sum / samples;
        if (mean > threshold)
            result.push_back(CV3{centre.x, centre.y, mean});
    } while (NextRockSquare(b, centre));
    return result;
}

// Goes east by one square and, past the edge, back to the western start one row further south.
// With a width of 100, b = 4 and a grid of 5 the centres lie at x = 10, 30, 50, 70 and 90.
bool CGroundMap::NextRockSquare(int32_t b, CV2& centre) const
{
    const double r = mRockGrid;
    const double h = (b / 2) * r;
    centre.x += b * r;
    if (centre.x <= mKoordCheck->Width - h)
        return true;
    centre.x = h;
    centre.y -= b * r;
    return centre.y >= h;
}

// ---------------------------------------------------------------------------------------
// Forest reflectors.

void CGroundMap::SetLargestForestCell(int32_t n)
{
    // n is the number of finest cells along a side of the search square, halved from level to
    // level: n = 8 gives four levels with 8, 4, 2 and 1 cells a side. GetForestReflectorsNew
    // refuses to run before this call.
    if (n < 1)
        ThrowRange("SetLargestForestCell");
    int32_t levels = 0;
    for (int32_t size = n; size > 0; size /= 2)
        ++levels;
    // The coarsest level's cells are 2^(levels - 1) finest cells wide, stored in 16 bits.
    if (levels > 15)
        ThrowRange("SetLargestForestCell");
    mForestLevels.assign(static_cast<std::size_t>(levels), AForestLevel{});
    for (int32_t l = 0; l < levels; ++l) {
        const int32_t size = n >> l;
        RForestCell cell;
        cell.LevelSize = static_cast<int16_t>(1 << l);
        mForestLevels[l].assign(static_cast<std::size_t>(size),
                                std::vector<RForestCell>(static_cast<std::size_t>(size), cell));
    }
    mForestLevelCount = levels;
    mLargestForestCell = n;
}

// Grades a cell by its distance to the nearest loud line: 3 beyond the width of a search square, 2
// beyond its own width, 1 beyond one metre, else 0. With a forest grid of 5, n = 8 and LevelSize 2
// the limits are 40 m and 10 m, so 25 m gives class 2.
void CGroundMap::LoudAreaUpdate(const AV4& /*loudLines: prepared in mLoudLines*/,
                                RForestCell& cell) const
{
    float d2 = 1e12f;
    for (const CInterDist& line : mLoudLines)
        d2 = std::min(d2, line.Dist2SegTo(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    const double far = double(mForestGrid) * mLargestForestCell;
    const double near = double(mForestGrid) * cell.LevelSize;
    if (d2 > far * far)
        cell.Class = 3;
    else if (d2 > near * near)
        cell.Class = 2;
    else if (d2 > 1.0f)
        cell.Class = 1;
    else
        cell.Class = 0;
}

// Loads the finest level with the ground around centre, i going south and j going east. threshold
// decides whether the square is worked on and which cells are graded; cells at or below it keep
// their Value and can still be merged or emitted.
void CGroundMap::BuildSquareRec(const AV4& loudLines, double threshold, const CV2& centre,
                                bool& any)
{
    any = false;
    const int32_t n = mLargestForestCell;
    const double f = mForestGrid;
    const double half = (n / 2) * f;
    const auto& defs = mGroundList->mDefs;
    AForestLevel& level0 = mForestLevels[0];
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            RForestCell& cell = level0[i][j];
            cell.LevelSize = 1;
            cell.x = centre.x - half + j * f;
            cell.y = centre.y + half - i * f;
            cell.z = 0;
            // Marks a cell not graded. MergeLevels tests Class >= 2, so such a cell counts as far
            // from the loud lines.
            cell.Class = 55;
            const uint8_t index = IndexAt(cell.x, cell.y);
            cell.Value = index < defs.size() ? defs[index].RhoV : defs[0].RhoV;
            if (cell.Value > threshold) {
                any = true;
                LoudAreaUpdate(loudLines, cell);
            }
        }
}

// Visits whole squares side by side. With n = 8, a grid of 5 and a width of 100 the centres lie at
// x = 20 and 60; a square at 100 would reach past the edge, so the walk wraps.
bool CGroundMap::NextForestSquare(CV2& centre) const
{
    const double s = double(mLargestForestCell) * mForestGrid;
    const double s2 = (mLargestForestCell * mForestGrid) / 2;
    centre.x += s;
    if (centre.x <= mKoordCheck->Width - s2)
        return true;
    centre.x = s2;
    centre.y -= s;
    return centre.y >= s2;
}

// Looks for a run of mOpenRunThreshold neighbouring cells without value along the border. It reads
// the finest level, so it has to run before MergeLevels sets merged cells there to 0.
bool CGroundMap::SquareIsOpen() const
{
    const AForestLevel& l0 = mForestLevels[0];
    const int32_t n = mLargestForestCell;
    // The border ring once, then row 0 again, so a run that wraps from the west column into
    // row 0 counts as one run.
    std::vector<const RForestCell*> ring;
    for (int32_t j = 0; j < n; ++j)
        ring.push_back(&l0[0][j]);
    for (int32_t i = 1; i < n; ++i)
        ring.push_back(&l0[i][n - 1]);
    if (n > 1)
        for (int32_t j = n - 2; j >= 0; --j)
            ring.push_back(&l0[n - 1][j]);
    // Leaves out both corners, which the rows have already added: for n = 4 the ring has 4 + 3 + 3
    // + 2 = 12 cells before the repeat.
    for (int32_t i = n - 2; i >= 1; --i)
        ring.push_back(&l0[i][0]);
    for (int32_t j = 0; j < n; ++j)
        ring.push_back(&l0[0][j]);
    int32_t run = 0;
    for (const RForestCell* cell : ring) {
        run = cell->Value == 0 ? run + 1 : 0;
        if (run >= mOpenRunThreshold)
            return true;
    }
    return false;
}

// Replaces four fine cells by one coarse cell, level by level, where they lie far enough from the
// loud lines and at least quota of them carry a value. The value moves up and the four are set to
// 0, so that the same ground is not emitted from two levels.
void CGroundMap::MergeLevels(int32_t quota)
{
    // LoudAreaUpdate works from mLoudLines, so an empty list is enough here.
    const AV4 none;
    for (int32_t l = 1; l < mForestLevelCount; ++l) {
        AForestLevel& fine = mForestLevels[l - 1];
        AForestLevel& coarse = mForestLevels[l];
        bool anyValue = false;
        for (std::size_t j = 0; j < coarse.size(); ++j)
            for (std::size_t k = 0; k < coarse[j].size(); ++k) {
                RForestCell* four[4] = {&fine[2 * j][2 * k], &fine[2 * j][2 * k + 1],
                                        &fine[2 * j + 1][2 * k], &fine[2 * j + 1][2 * k + 1]};
                RForestCell& cell = coarse[j][k];
                cell.LevelSize = static_cast<int16_t>(1 << l);
                cell.x = cell.y = cell.z = 0;
                bool allFar = true;
                int32_t withValue = 0;
                double sum = 0;
                for (RForestCell* c : four) {
                    cell.x += c->x / 4;
                    cell.y += c->y / 4;
                    cell.z += c->z / 4;
                    allFar = allFar && c->Class >= 2;
                    withValue += c->Value > 0 ? 1 : 0;
                    sum += c->Value;
                }
                LoudAreaUpdate(none, cell);
                // The coarse cell is graded against its own, doubled width, so it can fail where
                // the four passed.
                if (allFar && cell.Class >= 2 && withValue >= quota) {
                    // Cells without value count in the mean: 8, 8, 8 and 0 with a quota of 3 give
                    // 24 / 4 = 6.
                    cell.Value = sum / 4;
                    for (RForestCell* c : four)
                        c->Value = 0;
                    anyValue = anyValue || cell.Value != 0;
                } else {
                    cell.Value = 0;
                }
            }
        // With nothing merged here the coarser levels have nothing to merge either. They may still
        // hold values of an earlier square, which would be emitted again if not cleared.
        if (!anyValue) {
            for (int32_t m = l; m < mForestLevelCount; ++m)
                for (auto& row : mForestLevels[m])
                    for (RForestCell& c : row)
                        c.Value = 0;
            return;
        }
    }
}

// Has to follow MergeLevels, which settles which level speaks for a piece of ground and clears old
// values.
void CGroundMap::EmitCells(ApointElement& out) const
{
    for (const AForestLevel& level : mForestLevels)
        for (const auto& row : level)
            for (const RForestCell& c : row)
                if (c.Value > 0)
                    out.push_back(RpointElement{CV3{c.x, c.y, c.z}, CV3{}, c.Value,
                                                double(c.LevelSize)});
}

// The value is the mean weighted by cell area, the size the side of a square of the same area: 16
// finest cells give weight 16 and size 4. The group must hold a cell, or this divides by zero;
// callers reset mGroupCounter.
void CGroundMap::EmitGroup(ApointElement& out)
{
    out.push_back(RpointElement{mGroupPosition, CV3{}, mGroupWeighted / mGroupWeight,
                                std::sqrt(mGroupWeight)});
    mGroupWeight = 0;
    mGroupWeighted = 0;
}

// Joins g cells with value at a time into one element. Groups run on from one level into the next,
// but not into the next square, so the last one may be smaller.
void CGroundMap::CollectGroups(ApointElement& out, int32_t g)
{
    for (const AForestLevel& level : mForestLevels)
        for (std::size_t i = 0; i < level.size(); ++i) {
            const auto& row = level[i];
            for (std::size_t t = 0; t < row.size(); ++t) {
                // Odd rows run backwards, so that cells following one another stay close together
                // across a change of row.
                const RForestCell& c = row[i % 2 == 0 ? t : row.size() - 1 - t];
                if (!(c.Value > 0))
                    continue;
                --mGroupCounter;
                // The weight in double: a 16-bit square overflows from level size 256 on.
                const double w = double(c.LevelSize) * c.LevelSize;
                mGroupWeight += w;
                mGroupWeighted += w * c.Value;
                // The position follows the cells up to the middle of the group and then stays.
                // With g = 4 the counter runs 3, 2, 1, 0 and the half is 2, so the second cell
                // places the group.
                if (mGroupCounter >= mHalfGroupSize)
                    mGroupPosition = CV3{c.x, c.y, c.z};
                if (mGroupCounter == 0) {
                    EmitGroup(out);
                    mGroupCounter = g;
                }
            }
        }
    if (mGroupCounter < g) {
        EmitGroup(out);
        mGroupCounter = g;
    }
}

// Walks the raster square by square: load the finest level, judge the border, merge, emit. Levels,
// group counters and loud lines are members shared by these steps, so one map cannot run two
// searches at once.
ApointElement CGroundMap::GetForestReflectorsNew(const AV4& loudLines, double threshold,
                                                 int32_t g)
{
    if (g < 1 || mForestGrid < 1 || mLargestForestCell < 1 || mForestLevels.empty())
        ThrowRange("GetForestReflectorsNew");
    ApointElement result;
    DebugStep();
    mGroupWeight = 0;
    mGroupWeighted = 0;
    mGroupCounter = g;
    mHalfGroupSize = g / 2;
    // Sixteen metres in cells, rounded up: a forest grid of 5 gives (16 + 4) / 5 = 4.
    mOpenRunThreshold = (16 + mForestGrid - 1) / mForestGrid;
    if (mMap.empty())
        return result;
    const int32_t n = mLargestForestCell;
    CV2 centre;
    mShortMap.Reverse(0, centre.x, centre.y);
    centre.x += (n / 2) * double(mForestGrid);
    centre.y -= (n / 2) * double(mForestGrid);
    mLoudLines.clear();
    // Without forest selected the list stays empty, and LoudAreaUpdate keeps its starting distance
    // of 1000 km.
    if (ForestSelected())
        for (const CV4& line : loudLines)
            mLoudLines.emplace_back(static_cast<float>(line.x), static_cast<float>(line.y),
                                    static_cast<float>(line.z), static_cast<float>(line.w));
    struct FreeLines {
        std::vector<CInterDist>& lines;
        ~FreeLines() { lines.clear(); }
    } freeLines{mLoudLines};
    do {
        bool any = false;
        BuildSquareRec(loudLines, threshold, centre, any);
        // In a do loop continue goes on to the condition, so the walk still moves to the next
        // square.
        if (!any)
            continue;
        const bool open = SquareIsOpen();
        // An open square merges just full sets of four; a closed one accepts one empty cell among
        // them.
        MergeLevels(open ? 4 : 3);
        if (open)
            CollectGroups(result, g);
        else
            EmitCells(result);
    } while (NextForestSquare(centre));
    return result;
}

// Returns the blocks whose centre and four corner nodes have the same RhoV above threshold; nodes
// between them are not looked at. routine names the caller in the range exception.
AV3 CGroundMap::BlockSearch(int32_t side, bool halfStep, double threshold, const char* routine)
{
    AV3 result;
    if (side < 1 || (halfStep && side < 2))
        ThrowRange(routine);
    if (mMap.empty())
        return result;
    const auto& defs = mGroundList->mDefs;
    // Has no bounds test of its own: the loop condition keeps the south-east corner, the highest
    // index of a block, within the raster.
    const auto rho = [&](int64_t i) {
        const uint8_t index = mMap[static_cast<std::size_t>(i)];
        return index < defs.size() ? defs[index].RhoV : defs[0].RhoV;
    };
    const int64_t last = static_cast<int64_t>(mMap.size()) - 1;
    int64_t centre = 0;
    mShortMap.StartIndices(side, centre);
    // Has to stay a reference: the corners move with NextIndices, and a copy would keep the loop
    // from ending.
    const C2dScale& s = mShortMap.Scale();
    while (s.SouthEast() <= last) {
        const double c = rho(centre);
        const double corners[4] = {rho(s.NorthWest()), rho(s.NorthEast()), rho(s.SouthWest()),
                                   rho(s.SouthEast())};
        if (c > threshold && std::all_of(corners, corners + 4, [c](double v) { return v == c; })) {
            CV2 p;
            mShortMap.Reverse(centre, p.x, p.y);
            result.push_back(CV3{p.x, p.y, (c + corners[0] + corners[1] + corners[2] + corners[3]) / 5});
        }
        if (halfStep)
            mShortMap.NextIndicesHalfStep(centre);
        else
            mShortMap.NextIndices(centre);
    }
    return result;
}

// b is half the side of a block: b = 3 searches blocks of 6 cells, moved by half a block so that
// neighbours overlap.
AV3 CGroundMap::GetForestReflectors(int32_t b, double threshold)
{
    if (b < 1)
        ThrowRange("GetForestReflectors");
    return BlockSearch(2 * b, true, threshold, "GetForestReflectors");
}

// Here b is the whole side, and the walk advances by full blocks; BlockSearch refuses b below 1.
AV3 CGroundMap::GetForestReflectorsMore(int32_t b, double threshold)
{
    return BlockSearch(b, false, threshold, "GetForestReflectorsMore");
}
