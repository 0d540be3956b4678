// The front end's access to the calculation library's terrain objects without running the
// kernel: it loads a project's terrain, ground types, ground cover, buildings, walls, high
// screens and shooting houses as the kernel does, publishes the map extent, the buildings
// and the ground-cover areas for the map views, and builds vertical profiles between two
// points for the profile plot. Used from the front end's main thread only; its progress
// lines and event processing go through the UI-services interface of the foundation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"

// Plain records of two, three and four doubles handed to the front end: (x, y) or
// (distance, height); (x, y, height above ground); (x, y, upper-edge height, lower-edge
// height above ground); and a building corner with its flag.
struct CV2_A {
    double x = 0, y = 0;
};
struct CV3_A {
    double x = 0, y = 0, z = 0;
};
struct CV4_A {
    double x = 0, y = 0, z = 0, w = 0;
};
struct CV4b_A {
    double x = 0, y = 0, z = 0, w = 0;
    bool flag = false;
};
using ACV2_A = std::vector<CV2_A>;
using ACV4_A = std::vector<CV4_A>;
using ACV4b_A = std::vector<CV4b_A>;

// One building for the map view: corners with absolute x, y, the height above the
// terrain, the second height value and the on-ground flag; the six address texts in the
// order of the building map (municipality, address, sensitivity level, postcode, place,
// use).
struct RBuilding_A {
    std::string Name;
    int32_t SurfaceType = 0;
    ACV4b_A Outline;
    std::string A1, A2, A3, A4, A5, A6;
};
using ABuilding_A = std::vector<RBuilding_A>;

// One ground-cover area: its name, its ground type's name and its outline relative to the
// terrain model's south-west corner (mWest, mSouth).
struct RGroundPolygon_A {
    std::string Name;
    std::string GroundType;
    ACV2_A Polygon;
};
using AGroundPolygon_A = std::vector<RGroundPolygon_A>;

class CReliefHolder;

class CReliefWrapper {
public:
    // Creates the holder, a new debug mark, the terrain model (logger off), the coordinate
    // check and the kernel's version information (in the current language).
    CReliefWrapper();
    // Frees the holder's objects and the debug mark.
    ~CReliefWrapper();
    CReliefWrapper(const CReliefWrapper&) = delete;
    CReliefWrapper& operator=(const CReliefWrapper&) = delete;

    // Loads the project `projectFile` with the run-file names of the kernel folder of
    // `kernelFolder` (the kernel program's path), replacing whatever an earlier load left.
    // False with mProblem set when the run-file names cannot be resolved, false without a
    // new text when the project names no existing terrain file, and false at once while a
    // load runs. Missing ground types, ground cover or buildings only count as file warnings
    // (mProblem tells the last). Obstacles, high screens and shooting houses the library
    // refuses (a point off the terrain, a value it cannot take) are named in
    // mElementProblems and left out; the rest loads. Buildings with a corner off the terrain
    // are named in mBuildingProblems. After a false result or an exception
    // no profile exists. `problem` receives mProblem. Each step is reported as a line of the
    // information window unless `reportProgress` is false (a check that loads aside).
    bool LoadProject(const std::string& kernelFolder, const std::string& projectFile,
                     std::string& problem, bool reportProgress = true);
    void LoadProjectProblem(std::string& problem) const { problem = mProblem; }

    // The profiles between two points (absolute x, y; height above ground) as (distance
    // from the source, height): the terrain section as it is, the section thinned and
    // smoothed as the parameter file says, and the last profile with buildings and walls
    // (cut line 25 m beyond both ends, near cuts kept, high screens taken out). CAkuErr
    // msgErrInProc + routine without a loaded project, and for GetReliefWithBuilds before
    // any profile was built.
    void GetBareGroundRelief(const CV3_A& source, const CV3_A& receiver, ACV2_A& relief);
    void GetOptimizedGroundRelief(const CV3_A& source, const CV3_A& receiver, ACV2_A& relief);
    void GetReliefWithBuilds(ACV2_A& relief);
    // The bare relief first; then the optimised relief and the relief with buildings on it
    // (buildingsOnOptimized), or the relief with buildings on the bare section and then the
    // optimised relief. sourceReceiver: the two plot points of the last build.
    void GetReliefs(const CV3_A& source, const CV3_A& receiver, ACV2_A& sourceReceiver,
                    ACV2_A& bare, ACV2_A& optimized, ACV2_A& withBuildings,
                    bool buildingsOnOptimized);
    // The plot points of the source (0, terrain + height above ground) and the receiver
    // (distance, terrain + height above ground), for points relative to the terrain model.
    void SetSrcRcv(const CV3_A& source, const CV3_A& receiver);
    void GetSrcRcv(CV2_A& source, CV2_A& receiver) const;

    // The terrain height at the absolute point; false outside the terrain model.
    bool AbsHeightAt(const CV2_A& p, double& h) const;
    // The names of a building and of a wall within `tolerance` of the point (relative to
    // the terrain model); true when either was found.
    bool CheckPointOnWall(const CV3_A& p, double tolerance, std::string& building,
                          std::string& wall) const;
    // Removes every wall, screen and shooting house.
    void ClearWalls();
    // One wall from absolute points with the upper- and lower-edge heights above ground.
    void AddSingleWall(const std::string& name, const ACV4_A& points);
    // One shooting house with its screens: the front base line's left end with the eaves
    // height, its right end, then depth, ridge distance, ridge height, left screen length
    // and height, right screen length and height.
    void AddSingleSchHouse(const std::string& name, const CV3_A& baseL, const CV2_A& baseR,
                           double d1, double d2, double d3, double d4, double d5, double d6,
                           double d7);

    // The kernel's and the common library's names, versions and dates in one line.
    void GetVersionInfo(std::string& text) const;
    // Searches the kernel program below `folder`; `found` is the folder holding it.
    bool FindProgramDir(const std::string& folder, std::string& found) const;

    // ---- Fields read by the front end ----
    bool mFlag1 = false;
    bool mFlag2 = false;
    // The terrain model's height grid, shared with it (never a copy).
    std::shared_ptr<const AReal> mHeights;
    double mWest = 0;
    double mNorth = 0;
    double mEast = 0;
    double mSouth = 0;
    // Extent east-west and north-south and cell size, in metres and in whole centimetres.
    double mGridValue1 = 0, mGridValue2 = 0, mGridValue3 = 0;
    int32_t mGridInt1 = 0, mGridInt2 = 0, mGridInt3 = 0;
    bool mIsLV95 = false;
    ABuilding_A mBuildingList;
    bool mHasBuildings = false;
    AGroundPolygon_A mGround1, mGround2, mGround3, mGround4, mGround5;
    bool mHasGroundMap = false;
    std::string mProblem;
    // The project's own elements (obstacles, high screens, shooting houses) the last load
    // refused, one line each in the order the library reads them: the group, the element's
    // name and why; for a point the terrain gives no height at, its number (an obstacle's
    // or screen's vertex) and its coordinates in the terrain's frame, with the extent the
    // terrain covers. The calculation refuses such a project until they are mended.
    std::vector<std::string> mElementProblems;
    // A line for each building with a corner off the terrain, naming its first such corner as
    // mElementProblems names a wall's; the calculation leaves such a building out and counts
    // it among its warnings.
    std::vector<std::string> mBuildingProblems;
    // Points of the buildings and of the ground-cover areas were moved between LV03 and
    // LV95 to the terrain's frame.
    bool mBuildingsLVAdapted = false;
    bool mGroundLVAdapted = false;

private:
    // The loading steps; false as LoadProject answers.
    bool Load(const std::string& kernelFolder, const std::string& projectFile);
    // Frees every object a load made (profile first), so that nothing points at freed maps.
    void Unload();
    // The builder of a section; CAkuErr naming `routine` without a loaded project.
    void Build(const CV3_A& source, const CV3_A& receiver, bool optimized, const char* routine);
    void CopyProfileTo(ACV2_A& relief) const;

    std::unique_ptr<CReliefHolder> mHolder;
    bool mLoading = false;
    bool mReportProgress = true;
};

// The one facade of the front end, created by its main window.
extern std::unique_ptr<CReliefWrapper> gQuarvelInputsWrapper;

// The projection of p on the normal through a (n: `direction` turned by +90 degrees, unit
// length): a + s n with s = (p - a) . n; `distance` = |s|, the distance of p from the line
// through a along `direction`. A zero direction gives p and |a - p|.
CV2_A NormalPoint_A(const CV2_A& a, const CV2_A& p, const CV2_A& direction, double& distance);
// Whether (x, y) lies inside the polygon (closed implicitly).
bool IsInsidePolygon_A(const ACV2_A& polygon, double x, double y);
// The point of the segment a-b nearest to p and its distance: the foot of the
// perpendicular, or the nearer end (a on ties) when the foot lies outside; a for a segment
// of length 0.
CV2_A DistToSegment_A(const CV2_A& p, const CV2_A& a, const CV2_A& b, double& distance);
// Lets one round of pending window events through (no user input).
void PeekPokeMessage();
// The parameter file of the last project: from "Paths.txt" of the program's folder (last
// project, kernel folder, each reduced to its folder), when both folders exist and the
// kernel folder holds a "PathsQuarvel.txt" the kernel reads (the user's own or root's that no
// one else may write: ReadOwnLines), the project folder joined with that file's "PARAMETER"
// value, made absolute; else empty.
void GetParameterPath(std::string& path);
// The same for the "Paths.txt" of `programFolder`.
void GetParameterPathFrom(const std::string& programFolder, std::string& path);
