// The front end's relief facade (see Reliefwrapper.h).

#include "terrain/facade/Reliefwrapper.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/StringLists.h"
#include "foundation/UiServices.h"
#include "foundation/aku5.h"
#include "foundation/procs.h"
#include "formats/GISinputs.h"
#include "formats/TriFormInputs.h"
#include "platform/Paths.h"
#include "project/Inputstriformcombined.h"
#include "project/PathFiles.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"
#include "terrain/DtmMap.h"
#include "terrain/Dxfmapgui.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

std::unique_ptr<CReliefWrapper> gQuarvelInputsWrapper;

// The kernel's version information in the language the front end already runs in (the
// public construction would take the language from the command line), naming the kernel of
// this build as the kernel itself does.
class CFacadeVersionInfo : public CVersionInfoQuarvel {
public:
    explicit CFacadeVersionInfo(int32_t language) : CVersionInfoQuarvel(language)
    {
        TakeBuildTexts(KernelBuildTexts());
    }
};

// The library's buildings, which also keep the first corner of each building that the
// terrain gives no height at: the library leaves such a building out (or counts it among the
// run's warnings) without a word the front end could show.
class CFacadeBuildings : public CDxfMapGUI {
public:
    using CDxfMapGUI::CDxfMapGUI;

    struct ROffTerrain {
        std::string name;
        std::size_t point = 0; // counted from 1 over the building's parts
        CV2 written;           // its x and y as the building file writes them, in its frame
    };

    AAV5b ExtractPolyLine(const std::string& name, bool absHeights, const std::vector<Astring>& pointLines) override
    {
        AAV5b parts = CDxfMapGUI::ExtractPolyLine(name, absHeights, pointLines);
        if (mHeights == nullptr)
            return parts;
        std::size_t point = 0;
        for (std::size_t k = 0; k < parts.size(); ++k)
            for (std::size_t j = 0; j < parts[k].size(); ++j) {
                ++point;
                if (!HasHeight(parts[k][j])) {
                    mOffTerrain.push_back({name, point, WrittenAt(parts[k][j], k, j)});
                    return parts;
                }
            }
        return parts;
    }

    const CDtmMap* mHeights = nullptr;
    std::vector<ROffTerrain> mOffTerrain;

private:
    bool HasHeight(const CV5b& vertex) const;
    // The vertex as the file writes it; where the reading kept no written form, as the
    // terrain's frame has it.
    CV2 WrittenAt(const CV5b& vertex, std::size_t part, std::size_t index) const;
};

// The library objects behind the facade. Everything a load makes is freed before the next
// load and after a failed one, the profile first, since it refers to all the others.
class CReliefHolder {
public:
    CReliefHolder() : mVersionInfo(gLang)
    {
        mTerrain.SwitchLoggerOff();
    }

    void Unload()
    {
        mProfile.reset();
        mRelief.reset();
        mWalls.reset();
        mBuildings.reset();
        mGroundMap.reset();
        mGroundList.reset();
        mFileNames.reset();
        mOpMode.reset();
        mBuilt = false;
    }

    std::unique_ptr<COpModeQuarvel> mOpMode;
    CFacadeVersionInfo mVersionInfo;
    std::unique_ptr<CFileNameProcessingQuarvel> mFileNames;
    CKoordCheck mKoordCheck;
    CDtmMap mTerrain;
    std::unique_ptr<CGroundList> mGroundList;
    std::unique_ptr<CGroundMap> mGroundMap;
    std::unique_ptr<CFacadeBuildings> mBuildings;
    std::unique_ptr<CdxfMapWalls> mWalls;
    std::unique_ptr<CGroundRelief> mRelief;
    std::unique_ptr<CGroundReliefSegmented> mProfile;
    CV3 mLastSource;
    CV2 mSource;
    CV2 mReceiver;
    // A section was built since the load (GetReliefWithBuilds works on it).
    bool mBuilt = false;
};

namespace {

[[noreturn]] void ThrowInProc(const char* routine)
{
    throw CAkuErr(msgErrInProc.Text() + routine + ".");
}

int32_t Int32Field(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw ERangeError(msgErrInProc.Text() + "CReliefWrapper.LoadProject.");
    return static_cast<int32_t>(v);
}

// One progress line in the information window, shown and painted.
void Progress(const std::string& line)
{
    InfoAddLine(line);
    InfoShow();
    ProcessEvents();
}

AGroundPolygon_A ToPolygons(const AGroundPolygon& areas, const CGroundList& list)
{
    AGroundPolygon_A out;
    out.reserve(areas.size());
    for (const RGroundPolygon& area : areas) {
        RGroundPolygon_A p;
        p.Name = area.Name;
        if (area.GndDefIndex < list.mDefs.size())
            p.GroundType = list.mDefs[area.GndDefIndex].Name;
        for (const CV2& v : area.Points)
            p.Polygon.push_back(CV2_A{v.x, v.y});
        out.push_back(std::move(p));
    }
    return out;
}

// Whether the terrain gives a height at the point (relative to its origin), asked as the
// library asks it when it builds a wall.
bool HasHeightAt(const CDtmMap& dtm, double x, double y)
{
    try {
        dtm.ExactH(static_cast<float>(x), static_cast<float>(y));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The extent in which the terrain gives heights, in absolute coordinates: from its grid
// points, which lie half a cell inside its corners unless the model takes them as corners.
struct RHeightsExtent {
    double west = 0, east = 0, south = 0, north = 0;
};

RHeightsExtent HeightsExtent(const CDtmMap& dtm)
{
    const double shift = dtm.CellCentre ? dtm.HalfCell : 0.0;
    return {dtm.W + shift, dtm.W + shift + dtm.Width, dtm.S + shift, dtm.S + shift + dtm.Height};
}

// The points of a shooting house and of its screens in absolute coordinates, built by the
// library's own construction on flat ground that reaches as far as the house may reach, so
// that no point is refused for where it lies; only the left base point when they cannot be
// built.
std::vector<CV2> HousePoints(CFileNameProcessingQuarvel& names, CKoordCheck& koordCheck,
                             const RShootingHouseRec& house)
{
    const double reach = std::hypot(house.BaseL.x - house.BaseR.x, house.BaseL.y - house.BaseR.y) +
                         std::fabs(house.Tiefe) + std::fabs(house.FirstX) +
                         std::max(0.0f, house.BlendeLX) + std::max(0.0f, house.BlendeRX) + 10.0;
    if (!std::isfinite(reach) || !std::isfinite(house.BaseL.x) || !std::isfinite(house.BaseL.y))
        return {};
    // The library asks the ground at the left base point first, then at the points in the
    // order it builds them.
    std::vector<CV2> points{CV2{house.BaseL.x, house.BaseL.y}};
    try {
        CDtmMap flat;
        flat.SwitchLoggerOff();
        flat.CreateMap(house.BaseL.x - reach, house.BaseL.y + reach, house.BaseL.x + reach,
                       house.BaseL.y - reach, 0.0, std::max(1.0, std::ceil(reach / 50)));
        CTriformCombinedInputs builder(names, koordCheck, flat);
        builder.SwitchLoggerOff();
        CV2 n;
        AV5b outline, left, right, ridge;
        builder.ToShootingHousePoly(house, n, outline, left, right, ridge);
        for (const AV5b* line : {&outline, &ridge, &left, &right})
            for (const CV5b& v : *line)
                points.push_back(CV2{v.x + flat.W, v.y + flat.S});
    } catch (const std::exception&) {
        points.resize(1);
    }
    return points;
}

// The records of one group of the project; a group the library refuses as a whole (two
// elements of one name) gives its text in `problems` and no records.
std::vector<Rinput> GroupRecords(const std::string& project, const char* key, const char* defs,
                                 std::vector<std::string>& problems)
{
    CTriFormInputs reader(key);
    reader.SwitchLoggerOff();
    try {
        if (!reader.ReadInputs(project, defs))
            return {};
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return {};
    }
    return reader.mInputs;
}

std::string ElementName(const Rinput& record)
{
    return record.Values.empty() ? std::string() : FieldFrom(record.Values[0], 1, false);
}

// The library reads every obstacle, high screen and shooting house and stops at the first
// one it cannot build: the user must learn each of them, by name and point, to mend them.
// Each element is built here as the library builds it, with its own routines; the outlines
// of the houses it takes are given in `houseOutlines` (relative to the terrain's origin).
std::vector<std::string> RefusedWalls(const CTriformCombinedInputs& reader, CdxfMapWalls& walls,
                                      const CDtmMap& dtm, CFileNameProcessingQuarvel& names,
                                      CKoordCheck& koordCheck,
                                      const std::string& project, std::vector<AV5b>& houseOutlines)
{
    std::vector<std::string> problems;
    const RHeightsExtent extent = HeightsExtent(dtm);
    struct WallGroup {
        const char* key;
        const Alangu& label;
    };
    for (const WallGroup& group : {WallGroup{wall_groups::kObstacles, msg8015}, WallGroup{wall_groups::kScreens, msg8014}}) {
        for (const Rinput& record : GroupRecords(project, group.key, wall_groups::kDefsWalls, problems)) {
            const std::string name = ElementName(record);
            AV5b vertices;
            AV2 written;
            int32_t converted = 0;
            try {
                reader.ToPoly5(record, group.key, vertices, walls, converted, name, &written);
            } catch (const std::exception& e) {
                problems.push_back(e.what());
                continue;
            }
            // The library asks the terrain for the ground every 2 m along each segment; a
            // segment that leaves the terrain is refused at the vertex outside it.
            for (std::size_t k = 1; k < vertices.size(); ++k) {
                AV5b segment{vertices[k - 1], vertices[k]};
                try {
                    walls.ExtendPolyLine(segment);
                    continue;
                } catch (const std::exception&) {
                }
                const std::size_t off = HasHeightAt(dtm, vertices[k - 1].x, vertices[k - 1].y) ? k : k - 1;
                // Named as the user wrote it, in his frame, as every refusal of a point off the
                // map names it; the extent is the terrain's.
                problems.push_back(Format(msg8432a, {group.label.Text(), name, static_cast<int64_t>(off + 1),
                                                     written[off].x, written[off].y, extent.west, extent.east,
                                                     extent.south, extent.north}));
                break;
            }
        }
    }
    for (const Rinput& record : GroupRecords(project, wall_groups::kHouses, wall_groups::kDefsHouses, problems)) {
        RShootingHouseRec house;
        try {
            reader.ToShootingHouseRec(record, house);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
            continue;
        }
        // The house is built in the terrain's frame; its points are named in the frame its
        // base line is written in, moved back by the shift between the two.
        const CV2 writtenL{house.BaseL.x, house.BaseL.y};
        koordCheck.AdaptToKoordSystem(house.BaseL.x, house.BaseL.y);
        koordCheck.AdaptToKoordSystem(house.BaseR.x, house.BaseR.y);
        const CV2 back{writtenL.x - house.BaseL.x, writtenL.y - house.BaseL.y};
        CV2 n;
        AV5b outline, left, right, ridge;
        try {
            reader.ToShootingHousePoly(house, n, outline, left, right, ridge);
            for (AV5b* line : {&outline, &ridge, &left, &right})
                walls.ExtendPolyLine(*line);
            houseOutlines.push_back(outline);
            continue;
        } catch (const std::exception&) {
        }
        // The points of the house as the library builds them; the first one the terrain
        // gives no height at is named.
        std::vector<CV2> corners = HousePoints(names, koordCheck, house);
        bool named = false;
        for (const CV2& corner : corners) {
            if (HasHeightAt(dtm, corner.x - dtm.W, corner.y - dtm.S))
                continue;
            problems.push_back(Format(msg8432b, {msg8013.Text(), house.Name, corner.x + back.x, corner.y + back.y,
                                                 extent.west, extent.east, extent.south, extent.north}));
            named = true;
            break;
        }
        // Every point lies on the terrain and the house is refused all the same (the terrain
        // gives no height that can be taken between them): the house is named at its left
        // base point, so that it is not left out.
        if (!named)
            problems.push_back(Format(msg8432b, {msg8013.Text(), house.Name, writtenL.x, writtenL.y, extent.west,
                                                 extent.east, extent.south, extent.north}));
    }
    return problems;
}

} // namespace

bool CFacadeBuildings::HasHeight(const CV5b& vertex) const
{
    return HasHeightAt(*mHeights, vertex.x, vertex.y);
}

CV2 CFacadeBuildings::WrittenAt(const CV5b& vertex, std::size_t part, std::size_t index) const
{
    if (part < mWrittenParts.size() && index < mWrittenParts[part].size())
        return mWrittenParts[part][index];
    return CV2{vertex.x + mHeights->W, vertex.y + mHeights->S};
}

CReliefWrapper::CReliefWrapper()
{
    mHolder = std::make_unique<CReliefHolder>();
    gDebugMark = std::make_unique<CDebugMark>();
}

CReliefWrapper::~CReliefWrapper()
{
    mHolder->Unload();
    gDebugMark.reset();
}

bool CReliefWrapper::LoadProject(const std::string& kernelFolder, const std::string& projectFile,
                                 std::string& problem, bool reportProgress)
{
    // Events processed during a load exclude user input; a load that still arrives while
    // one runs must not free the objects the running one uses.
    if (mLoading)
        return false;
    mLoading = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{mLoading};
    mReportProgress = reportProgress;
    mElementProblems.clear();
    mBuildingProblems.clear();
    Unload();
    bool ok = false;
    try {
        ok = Load(kernelFolder, projectFile);
    } catch (...) {
        Unload();
        throw;
    }
    if (!ok)
        Unload();
    problem = mProblem;
    return ok;
}

void CReliefWrapper::Unload()
{
    mHolder->Unload();
}

bool CReliefWrapper::Load(const std::string& kernelFolder, const std::string& projectFile)
{
    const auto Report = [this](const std::string& line) {
        if (mReportProgress)
            Progress(line);
    };
    CReliefHolder& h = *mHolder;
    h.mOpMode = std::make_unique<COpModeQuarvel>();
    if (!h.mOpMode->SetOperationMode("p", "b") || !h.mOpMode->CurrentOpModeOK())
        return false;
    // The information window keeps the lines the front end wrote before the load.
    gClearWarnCounts();
    Report(msg8514.Text());
    // The front end keeps no run log.
    gFileNameLogTmp.clear();

    // A run-file name object that cannot even be built (no parameter file, no list) is a
    // failed check like any other.
    try {
        h.mFileNames = std::make_unique<CFileNameProcessingQuarvel>(&h.mVersionInfo,
                                                                    h.mOpMode.get(),
                                                                    kernelFolder, projectFile);
    } catch (const std::exception& e) {
        mProblem = e.what();
        return false;
    }
    std::string problem;
    if (!h.mFileNames->Check(problem)) {
        mProblem = problem;
        return false;
    }
    CFileNameProcessingQuarvel& names = *h.mFileNames;
    CFileValues& params = *names.mValues;

    h.mGroundList = std::make_unique<CGroundList>(names);
    h.mGroundList->SwitchLoggerOff();
    h.mGroundMap = std::make_unique<CGroundMap>(names, *h.mGroundList, h.mKoordCheck,
                                                h.mKoordCheck);
    h.mGroundMap->SwitchLoggerOff();
    h.mBuildings = std::make_unique<CFacadeBuildings>(&names, h.mGroundMap.get(), &h.mTerrain,
                                                &h.mKoordCheck);
    h.mBuildings->SwitchLoggerOff();
    h.mBuildings->mHeights = &h.mTerrain;
    h.mWalls = std::make_unique<CdxfMapWalls>(&names, h.mGroundMap.get(), &h.mTerrain,
                                              &h.mKoordCheck);
    h.mWalls->SwitchLoggerOff();

    Report(msg8515.Text());
    std::string terrainFile;
    for (const std::string* name : {&names.mTerrainFile, &names.mTerrainFile2})
        if (terrainFile.empty() && !name->empty() &&
            platform::EntryExists(platform::FindInputFile(*name)))
            terrainFile = platform::FindInputFile(*name);
    if (terrainFile.empty())
        return false;
    CDtmMap& dtm = h.mTerrain;
    dtm.LoadFile(terrainFile);
    dtm.ConvertNoDataValues();
    if (dtm.LV95) {
        Report(msgLV95.Text());
    } else {
        Report(msgLV03.Text());
        dtm.SetToCornerCoordinates();
    }

    mHeights = dtm.Heights;
    mWest = dtm.W;
    mNorth = dtm.N;
    mEast = dtm.O;
    mSouth = dtm.S;
    mGridValue1 = dtm.Width;
    mGridValue2 = dtm.Height;
    mGridValue3 = dtm.Cell;
    mGridInt1 = Int32Field(dtm.WidthCm);
    mGridInt2 = Int32Field(dtm.HeightCm);
    mGridInt3 = dtm.CellCm;
    mIsLV95 = dtm.LV95;
    h.mKoordCheck.SetArea(dtm.Width, dtm.Height, dtm.LV95, dtm.W, dtm.S, dtm.SafetyMargin());

    // Ground types, ground cover and buildings that cannot be read only count as file
    // warnings: the map views show what there is.
    const auto fileWarning = [&](const std::string& text) {
        mProblem = text;
        ++gWarnCountFiles;
    };
    Report(msg8516.Text());
    try {
        if (!h.mGroundList->ReadGroundDefsFile())
            fileWarning(msg1125.Text() + names.mAreaDbFile);
    } catch (const std::exception& e) {
        fileWarning(e.what());
    }

    auto reader = std::make_unique<CTriformCombinedInputs>(names, h.mKoordCheck, dtm);
    reader->SwitchLoggerOff();
    Report(msg8517.Text());
    reader->ReadLookupFiles();
    Report(msg8518.Text());
    std::vector<AV5b> houseOutlines;
    try {
        reader->ReadInto(*h.mWalls, nullptr);
    } catch (const std::exception& e) {
        // The library stops at the first element it cannot build. The front end shows the
        // project all the same, so that the user can mend it: every refused element is
        // named, the terrain, the ground cover and the buildings load as they would. The
        // walls of this load stay empty (a profile takes the browser's walls each time).
        h.mWalls->DeleteAll();
        reader->mHouseWallIndices.clear();
        mElementProblems = RefusedWalls(*reader, *h.mWalls, dtm, names, h.mKoordCheck, names.mListFile, houseOutlines);
        h.mWalls->DeleteAll();
        // A refusal that is not about where a point lies (a surface type the look-up tables
        // lack) is named in the library's own words, unless the lines already hold it.
        const std::string refusal = e.what();
        if (refusal.rfind("CDhmMap.ExactH", 0) != 0 && refusal != reader->OffTerrainRefusal() &&
            std::find(mElementProblems.begin(), mElementProblems.end(), refusal) == mElementProblems.end())
            mElementProblems.insert(mElementProblems.begin(), refusal);
        if (mElementProblems.empty())
            mElementProblems.push_back(refusal);
    }

    Report(msg8519.Text());
    AGroundPolygon w, f, g, p, v;
    bool areas = false;
    try {
        areas = h.mGroundMap->ReadGroundMapTo(w, f, g, p, v);
        if (!areas)
            fileWarning(msgFileNotFound.Text() + names.mPrimaryAreasFile);
    } catch (const std::exception& e) {
        fileWarning(e.what());
        areas = false;
    }
    if (areas) {
        mGround1 = ToPolygons(w, *h.mGroundList);
        mGround2 = ToPolygons(f, *h.mGroundList);
        mGround3 = ToPolygons(v, *h.mGroundList);
        mGround4 = ToPolygons(p, *h.mGroundList);
        mGround5 = ToPolygons(g, *h.mGroundList);
    } else {
        mGround1.clear();
        mGround2.clear();
        mGround3.clear();
        mGround4.clear();
        mGround5.clear();
    }
    mHasGroundMap = !(mGround1.empty() && mGround2.empty() && mGround3.empty() &&
                      mGround4.empty() && mGround5.empty());
    mGroundLVAdapted = h.mGroundMap->mCountShifted > 0;

    Report(msg8520.Text());
    // Buildings are read only when the project names a building file.
    if (!names.mBuildingsFile.empty()) {
        try {
            std::string text;
            if (!h.mBuildings->ReadDxfMap(text))
                fileWarning(text);
        } catch (const std::exception& e) {
            fileWarning(e.what());
        }
    }
    mHasBuildings = !h.mBuildings->mPolylines.empty();
    mBuildingsLVAdapted = h.mBuildings->mLVCount > 0;
    h.mBuildings->InitInclinedNdx();
    for (int32_t index : reader->mHouseWallIndices)
        if (index >= 0 && static_cast<std::size_t>(index) < h.mWalls->mPolylines.size())
            h.mBuildings->RemoveBuildingsConflictingWith(
                h.mWalls->mPolylines[static_cast<std::size_t>(index)].Vertices);
    for (const AV5b& outline : houseOutlines)
        h.mBuildings->RemoveBuildingsConflictingWith(outline);
    reader.reset();

    // A building with a corner the terrain gives no height at is left out or miscomputed by
    // every run (which only counts it among its warnings): it is named as the walls are.
    const RHeightsExtent extent = HeightsExtent(dtm);
    for (const CFacadeBuildings::ROffTerrain& off : h.mBuildings->mOffTerrain)
        mBuildingProblems.push_back(Format(msg8432a, {msg8016.Text(), off.name, static_cast<int64_t>(off.point),
                                                     off.written.x, off.written.y, extent.west, extent.east,
                                                     extent.south, extent.north}));

    mBuildingList.clear();
    for (const RBuildLine& line : h.mBuildings->mPolylines) {
        RBuilding_A b;
        b.Name = line.Name;
        b.SurfaceType = line.SurfaceType;
        for (const CV5b& vertex : line.Vertices) {
            const double ground =
                dtm.ExactH_or0(static_cast<float>(vertex.x), static_cast<float>(vertex.y));
            const double above = vertex.z - ground;
            b.Outline.push_back(CV4b_A{vertex.x + mWest, vertex.y + mSouth, above,
                                       vertex.flag ? 0.0 : above - vertex.w, vertex.flag});
        }
        b.A1 = line.Gemeinde;
        b.A2 = line.Adresse;
        b.A3 = line.ES;
        b.A4 = line.PLZ;
        b.A5 = line.Ort;
        b.A6 = line.Nutzung;
        mBuildingList.push_back(std::move(b));
    }

    h.mRelief = std::make_unique<CGroundRelief>(params);
    h.mProfile = std::make_unique<CGroundReliefSegmented>(params, dtm, h.mBuildings.get(),
                                                          h.mWalls.get(), *h.mGroundMap,
                                                          nullptr, *h.mRelief);
    return true;
}

void CReliefWrapper::Build(const CV3_A& source, const CV3_A& receiver, bool optimized,
                           const char* routine)
{
    CReliefHolder& h = *mHolder;
    if (!h.mProfile)
        ThrowInProc(routine);
    h.mLastSource = CV3{source.x, source.y, source.z};
    const CV2 s = h.mTerrain.RelXYkoord(CV2{source.x, source.y});
    const CV2 r = h.mTerrain.RelXYkoord(CV2{receiver.x, receiver.y});
    CGroundReliefSegmented& profile = *h.mProfile;
    // A failed build leaves no section to put buildings on.
    h.mBuilt = false;
    profile.SetSource(CV5{s.x, s.y, source.z, 0, 0}, CV3{r.x, r.y, receiver.z});
    if (optimized) {
        profile.SetTheReliefBasic();
    } else {
        profile.SetTheReliefSimple();
        MaybeInsertSegmentAtX0(profile.mVtopo, false);
    }
    h.mBuilt = true;
    SetSrcRcv(CV3_A{s.x, s.y, source.z}, CV3_A{r.x, r.y, receiver.z});
}

void CReliefWrapper::CopyProfileTo(ACV2_A& relief) const
{
    relief.clear();
    for (const PPtopo& p : mHolder->mProfile->mVtopo)
        relief.push_back(CV2_A{p->x, p->y});
}

void CReliefWrapper::GetBareGroundRelief(const CV3_A& source, const CV3_A& receiver,
                                         ACV2_A& relief)
{
    Build(source, receiver, false, "CReliefWrapper.GetBareGroundRelief");
    CopyProfileTo(relief);
}

void CReliefWrapper::GetOptimizedGroundRelief(const CV3_A& source, const CV3_A& receiver,
                                              ACV2_A& relief)
{
    Build(source, receiver, true, "CReliefWrapper.GetOptimizedGroundRelief");
    CopyProfileTo(relief);
}

void CReliefWrapper::GetReliefWithBuilds(ACV2_A& relief)
{
    CReliefHolder& h = *mHolder;
    if (!h.mProfile || !h.mBuilt)
        ThrowInProc("CReliefWrapper.GetReliefWithBuilds");
    CGroundReliefSegmented& profile = *h.mProfile;
    profile.SetDistanceBuildingsWallsOutOfSrcRcv(25.0);
    profile.SetTheEdges(h.mLastSource.z, false);
    profile.RemoveWallSegments(1000);
    CopyProfileTo(relief);
}

void CReliefWrapper::GetReliefs(const CV3_A& source, const CV3_A& receiver,
                                ACV2_A& sourceReceiver, ACV2_A& bare, ACV2_A& optimized,
                                ACV2_A& withBuildings, bool buildingsOnOptimized)
{
    GetBareGroundRelief(source, receiver, bare);
    if (buildingsOnOptimized) {
        GetOptimizedGroundRelief(source, receiver, optimized);
        GetReliefWithBuilds(withBuildings);
    } else {
        GetReliefWithBuilds(withBuildings);
        GetOptimizedGroundRelief(source, receiver, optimized);
    }
    CV2_A s, r;
    GetSrcRcv(s, r);
    sourceReceiver = {s, r};
}

void CReliefWrapper::SetSrcRcv(const CV3_A& source, const CV3_A& receiver)
{
    CReliefHolder& h = *mHolder;
    if (!h.mProfile)
        ThrowInProc("CReliefWrapper.SetSrcRcv");
    const APtopo& v = h.mProfile->mVtopo;
    const double d = Distance(CV2{source.x, source.y}, CV2{receiver.x, receiver.y});
    h.mSource = CV2{0, GetHeightAt0(v) + source.z};
    h.mReceiver = CV2{d, GetHeight(v, d) + receiver.z};
}

void CReliefWrapper::GetSrcRcv(CV2_A& source, CV2_A& receiver) const
{
    source = CV2_A{mHolder->mSource.x, mHolder->mSource.y};
    receiver = CV2_A{mHolder->mReceiver.x, mHolder->mReceiver.y};
}

bool CReliefWrapper::AbsHeightAt(const CV2_A& p, double& h) const
{
    return mHolder->mTerrain.ExactHd(CV2{p.x, p.y}, h);
}

bool CReliefWrapper::CheckPointOnWall(const CV3_A& p, double tolerance, std::string& building,
                                      std::string& wall) const
{
    building.clear();
    wall.clear();
    const CReliefHolder& h = *mHolder;
    const CV3 point{p.x, p.y, p.z};
    const auto nameOf = [&](const CdxfMap* map) {
        if (!map)
            return std::string();
        int32_t poly = -1, segment = -1;
        map->CheckPointOnWall(point, tolerance, poly, segment);
        if (poly < 0 || static_cast<std::size_t>(poly) >= map->mPolylines.size())
            return std::string();
        return map->mPolylines[static_cast<std::size_t>(poly)].Name;
    };
    building = nameOf(h.mBuildings.get());
    wall = nameOf(h.mWalls.get());
    return !building.empty() || !wall.empty();
}

void CReliefWrapper::ClearWalls()
{
    if (mHolder->mWalls)
        mHolder->mWalls->DeleteAll();
}

void CReliefWrapper::AddSingleWall(const std::string& name, const ACV4_A& points)
{
    CReliefHolder& h = *mHolder;
    if (!h.mWalls || !h.mFileNames)
        ThrowInProc("CReliefWrapper.AddSingleWall");
    AV5b polyline;
    for (const CV4_A& p : points) {
        const double x = p.x - h.mTerrain.W;
        const double y = p.y - h.mTerrain.S;
        const double g = h.mTerrain.ExactH(static_cast<float>(x), static_cast<float>(y));
        polyline.push_back(CV5b{x, y, p.z + g, g + p.w, g, false});
    }
    CTriformCombinedInputs reader(*h.mFileNames, h.mKoordCheck, h.mTerrain);
    reader.SwitchLoggerOff();
    reader.PutInto(*h.mWalls, name, true, polyline);
}

void CReliefWrapper::AddSingleSchHouse(const std::string& name, const CV3_A& baseL,
                                       const CV2_A& baseR, double d1, double d2, double d3,
                                       double d4, double d5, double d6, double d7)
{
    CReliefHolder& h = *mHolder;
    if (!h.mWalls || !h.mFileNames)
        ThrowInProc("CReliefWrapper.AddSingleSchHouse");
    RShootingHouseRec house;
    house.Name = name;
    house.BaseL = CV3{baseL.x, baseL.y, baseL.z};
    house.BaseR = CV2{baseR.x, baseR.y};
    house.Tiefe = static_cast<float>(d1);
    house.FirstX = static_cast<float>(d2);
    house.FirstH = static_cast<float>(d3);
    house.BlendeLX = static_cast<float>(d4);
    house.BlendeLH = static_cast<float>(d5);
    house.BlendeRX = static_cast<float>(d6);
    house.BlendeRH = static_cast<float>(d7);
    CTriformCombinedInputs reader(*h.mFileNames, h.mKoordCheck, h.mTerrain);
    reader.SwitchLoggerOff();
    reader.PutInto(*h.mWalls, house);
}

void CReliefWrapper::GetVersionInfo(std::string& text) const
{
    const CVersionInfoQuarvel& v = mHolder->mVersionInfo;
    text = v.mProgramName + " " + v.mVersion + msg1452.Text() + v.mDate + ", " +
           msg4251.Text() + v.mLibName + " " + v.mLibVersion + msg1452.Text() + v.mLibDate + ".";
}

bool CReliefWrapper::FindProgramDir(const std::string& folder, std::string& found) const
{
    return FindFileInSubDirOf(folder, mHolder->mVersionInfo.mProgramName, found);
}

// ---- Module routines ----

CV2_A NormalPoint_A(const CV2_A& a, const CV2_A& p, const CV2_A& direction, double& distance)
{
    const double len = std::hypot(direction.x, direction.y);
    if (len == 0) {
        distance = std::hypot(a.x - p.x, a.y - p.y);
        return p;
    }
    const double nx = -direction.y / len;
    const double ny = direction.x / len;
    const double s = (p.x - a.x) * nx + (p.y - a.y) * ny;
    distance = std::fabs(s);
    return CV2_A{a.x + s * nx, a.y + s * ny};
}

bool IsInsidePolygon_A(const ACV2_A& polygon, double x, double y)
{
    AV2 points;
    points.reserve(polygon.size());
    for (const CV2_A& p : polygon)
        points.push_back(CV2{p.x, p.y});
    return IsInsidePolygon(points, x, y);
}

CV2_A DistToSegment_A(const CV2_A& p, const CV2_A& a, const CV2_A& b, double& distance)
{
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double len2 = ex * ex + ey * ey;
    if (len2 == 0) {
        distance = std::hypot(p.x - a.x, p.y - a.y);
        return a;
    }
    const double t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / len2;
    const CV2_A foot{a.x + t * ex, a.y + t * ey};
    const double da2 = (foot.x - a.x) * (foot.x - a.x) + (foot.y - a.y) * (foot.y - a.y);
    const double db2 = (foot.x - b.x) * (foot.x - b.x) + (foot.y - b.y) * (foot.y - b.y);
    if (da2 > len2 || db2 > len2) {
        const double pa = std::hypot(p.x - a.x, p.y - a.y);
        const double pb = std::hypot(p.x - b.x, p.y - b.y);
        if (pb < pa) {
            distance = pb;
            return b;
        }
        distance = pa;
        return a;
    }
    distance = std::hypot(p.x - foot.x, p.y - foot.y);
    return foot;
}

void PeekPokeMessage()
{
    ProcessEvents();
}

void GetParameterPath(std::string& path)
{
    GetParameterPathFrom(platform::ProgramFolder(), path);
}

void GetParameterPathFrom(const std::string& programFolder, std::string& path)
{
    path.clear();
    std::string line1, line2;
    if (!ReadPathsLines(platform::JoinPath(programFolder, "Paths.txt"), line1, line2))
        return;
    const std::string projectFolder = platform::FolderPart(line1);
    const std::string kernelFolder = platform::FolderPart(line2);
    const auto exists = [](const std::string& folder) {
        return !folder.empty() && platform::EntryExists(platform::FindInputFile(folder));
    };
    if (!exists(projectFolder) || !exists(kernelFolder))
        return;
    // Read as the kernel reads it: only the user's own or root's file that no one else may
    // write, from what was opened and judged; any other names no parameter file.
    const std::string pathsFile = platform::JoinPath(kernelFolder, "PathsQuarvel.txt");
    Astring lines;
    platform::RUntrusted refused;
    int error = 0;
    if (!ReadOwnLines(pathsFile, lines, refused, error))
        return;
    try {
        CStrList list(pathsFile, lines);
        list.ConvertToSimpleFormat();
        path = ExpandFileName(platform::JoinPath(projectFolder, list.Values("PARAMETER")));
    } catch (const EListError&) {
        // An empty path file names no parameter file.
        path.clear();
    }
}
