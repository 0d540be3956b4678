// The bridge from a project file to the calculation's input objects: shooting sources with
// their weapons, receiver points or the receivers of a noise-map raster, obstacles, high
// screens and shooting houses as walls, weather situations, and the forest and rock elements
// of older projects. Every reader reads its group from the project file again, converts the
// values, moves points into the terrain model's frame and origin and fills objects that
// other units own. One object per run (the kernel) or per operation (the front end's relief
// facade); used by one thread at a time, before any calculation thread starts.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/ProjectNeeds.h"
#include "foundation/aku1.h"

class Alangu;
class CDhmMap;
class CdxfMap;
class CdxfMapWalls;
class CFileNameProcessingQuarvel;
class CFreqs;
class CGroundMap;
class CKoordCheck;
class CLookupAbsorb;
class CMeteoLink;
class CMeteoListMulti;
class CReceivInputs;
class CSourceInputs;
class CSourceInputsQuarvel;
class CTeskDatabase;
struct RBuildLine;
struct RGroundTypeDef;
struct Rinput;

// The project's groups the calculation reads as walls, with the fields of their elements in
// the order its records hold them. The front end's relief facade reads the same groups to
// name each element the calculation refuses.
namespace wall_groups {
inline constexpr const char* kObstacles = "Hindernis";
inline constexpr const char* kScreens = "Hochblende";
inline constexpr const char* kDefsWalls = project_groups::kDefsWalls.data();
inline constexpr const char* kHouses = "Sch\xFCtzenhaus";
inline constexpr const char* kDefsHouses = project_groups::kDefsHouses.data();
} // namespace wall_groups

// One shooting house as read. Left and right are seen from the house looking forward,
// along the unit normal n of the base line: with d = L - R, n = (d.y, -d.x) / |d|.
struct RShootingHouseRec {
    std::string Name;
    CV3 BaseL;        // left end of the front base line; z the eaves height above ground
    CV2 BaseR;        // right end of the front base line
    float Tiefe = 0;  // depth behind the base line, m
    float FirstX = 0; // ridge distance behind the base line, m
    float FirstH = 0; // ridge height above ground, m
    float BlendeLX = 0; // left side screen length in front of the base line; <= 0: none
    float BlendeLH = 0;
    float BlendeRX = 0; // right side screen length; <= 0: none
    float BlendeRH = 0;
};

class CTriformCombinedInputs {
public:
    // Keeps the three references (none owned; all must outlive the object), logger on.
    CTriformCombinedInputs(CFileNameProcessingQuarvel& fileNames, CKoordCheck& koordCheck,
                           CDhmMap& dhm);
    ~CTriformCombinedInputs();
    CTriformCombinedInputs(const CTriformCombinedInputs&) = delete;
    CTriformCombinedInputs& operator=(const CTriformCombinedInputs&) = delete;

    // No log lines from now on (errors are still raised).
    void SwitchLoggerOff();
    // The surface-type look-up tables of the run (EInOutError msg1195 .. msg1198).
    void ReadLookupFiles();

    // ---- Value conversions: true when every value needed is a number ("," accepted) ----
    static bool ToInt(const std::string& text, int32_t& value);
    // EMathError for a number beyond the single range.
    static bool ToSing(const std::string& text, float& value);
    static bool ToDoub(const std::string& text, double& value);
    // The numbers of a wall's point line (x, y, top and, when given, bottom) by the one
    // number rule of the project's values; false when x, y or top is no number.
    static bool WallPointNumbers(const Astring& texts, double& x, double& y, double& top, double& bottom);
    static bool ToCV2(const Astring& texts, CV2& point);
    static bool ToCV3(const Astring& texts, CV3& point);
    // x, y, z; w from text 3 when there are four texts and it is a number, else -1000;
    // v -1000. True when x, y and z are numbers.
    static bool ToCV5(const Astring& texts, CV5& point);
    // x, y, z and w as read, v -1000, flag set. True when x, y and z are numbers.
    static bool ToCV5b(const Astring& texts, CV5b& point);
    // The record's point lines as points relative to the terrain origin: each adapted to
    // the terrain's frame (counted in `converted`) and tested inside the map in absolute
    // coordinates (ERangeError from the checker). EInOutError msg4181 for a point that is
    // not two numbers.
    void ToPoly2(const Rinput& record, const std::string& groupName, AV2& points,
                 int32_t& converted, const std::string& elementName) const;
    // The record's point lines as wall vertices through the wall map's conversion (heights
    // above ground). EInOutError msg4181 for a point it rejects; the warning msg1516 on
    // the walls counter for points whose upper edge lies below their lower edge. With
    // `written`, the x and y of each point as the record writes them (before the wall map
    // moved them into its frame and made them relative to the terrain).
    void ToPoly5(const Rinput& record, const std::string& groupName, AV5b& points,
                 CdxfMap& walls, int32_t& converted, const std::string& elementName,
                 AV2* written = nullptr) const;

    // ---- Sources and receivers ----

    // The weapon database and the group "Quelle" as shot events: one entry per muzzle
    // blast, projectile and detonation of each source, in this order.
    void ReadInto(CFileNameProcessingQuarvel& fileNames, CSourceInputsQuarvel& sources,
                  CTeskDatabase& weapons, CFreqs& freqs);
    // The receivers: the noise-map raster in a raster run, the group "Empfangspunkt" in a
    // point run, nothing otherwise.
    void ReadInto(CFileNameProcessingQuarvel& fileNames, CReceivInputs& receivers);
    // The receivers of the noise-map raster (group "Lärmkarte").
    void ReadRaster(CFileNameProcessingQuarvel& fileNames, CReceivInputs& receivers);

    // ---- Weather situations and older ground-cover elements ----

    // The group "Meteosituation" into the link's list.
    void ReadInto(CFileNameProcessingQuarvel& fileNames, CMeteoLink& link);
    // The situations into the meteo lists' link, then one profile file per situation.
    // False when a profile file could not be read: the input stage must stop.
    bool ReadInto(CFileNameProcessingQuarvel& fileNames, CMeteoListMulti& meteo,
                  const std::vector<RGroundTypeDef>& groundTypes);
    // A run without weather reads no weather situation, yet the group's lines are judged as
    // a run with weather judges them: a situation without a field line is refused by every
    // run of the project (EInOutError as the group reader refuses). A project without the
    // group is taken: a run without weather needs none.
    void CheckWeatherLines(const CFileNameProcessingQuarvel& fileNames) const;
    // The forest and rock elements of older projects as ground-cover polygons, rasterised.
    void ReadInto(CGroundMap& groundMap);
    // Writes those elements as the ground-cover file "ForestRockFromWpl.txt" beside the
    // project; true when the project holds any.
    bool CheckForestRock();

    // ---- Walls, screens and shooting houses ----

    // Replaces the wall list by the obstacles, then appends screens and shooting houses;
    // `sources` (may be null) lying inside a house are moved in front of it.
    void ReadInto(CdxfMapWalls& walls, CSourceInputs* sources);
    // Appends the screens; with `written`, their points as the project writes them (ToPoly5).
    void AddShutterTo(CdxfMapWalls& walls, std::vector<AV2>* written = nullptr);
    void AddShootingHouseTo(CdxfMapWalls& walls, CSourceInputs* sources);
    void ToShootingHouseRec(const Rinput& record, RShootingHouseRec& house) const;
    // Name, base points, depth and ridge of a house record: EInOutError msg4204 .. msg4208
    // naming the house for a value that is not a number.
    static void ToShootingHouseShape(const Rinput& record, RShootingHouseRec& house);
    // A receiver's point (x, y, height above ground): EInOutError msg4161 naming the
    // receiver unless all three are numbers.
    static CV3 ReceiverPoint(const Rinput& record);
    // The points of an obstacle or high-screen record as the wall map takes them:
    // EInOutError msg4181 (the point's index, the group, the element's name) for the first
    // point whose x, y or height is no number.
    static void CheckWallPoints(const Rinput& record, const std::string& groupName,
                                const std::string& elementName);
    // The text naming the first point of a wall line that lies off the terrain: the wall's
    // name, the point counted from 1 and its coordinates as `written` gives them (the
    // project's x and y of each point as written, in either frame), else as the terrain's
    // frame has them (msg1067a); empty when every point lies on it.
    std::string OffTerrainText(const RBuildLine& line, const AV2& written = AV2()) const;
    // The refusal of the last ReadInto of the walls for a point off the terrain (as
    // OffTerrainText); empty when it refused none.
    const std::string& OffTerrainRefusal() const { return mOffTerrainRefusal; }
    // A source's position (x, y, height above ground) from its coordinate field; a height
    // of 0 is taken as 0.05 m. False when x, y or the height is no number. ERangeError
    // msg4332 naming the source for a muzzle below the ground.
    static bool SourcePosition(const Rinput& record, CV5& position);
    // The point count of an obstacle (or, with `screen`, a high screen) record: EInOutError
    // (msg4165 / msg4201) for no whole number, (msg4166 / msg4202) for 0.
    static void CheckWallPointCount(const Rinput& record, bool screen);
    // The texts with which the reading of the project (its terrain file, sources, receivers,
    // obstacles, high screens, shooting houses) would refuse the file's elements, one per
    // element refused, in the order the runs say them: the terrain, then the first value the
    // runs' table refuses, named by its line (FirstValueFault; its element is named by it
    // alone), then the elements in the reading's own words (a source without a weapon as the
    // weapon database refuses it); a group refused as a whole (two elements of one name)
    // gives its one text. The values are checked as the reading converts them, with the same
    // routines; where points lie needs a terrain and is not checked. Empty for a file it
    // accepts.
    static std::vector<std::string> RefusedElements(const std::string& projectFile);
    // The first value of the text the kernel refuses by the runs' table, as the kernel's run
    // gives it: its run of the receiver points, which reads every group but the noise map,
    // then its run of the noise map for the values of that. None when every run takes them.
    static std::optional<RWlpLayoutFault> KernelValueFault(const CProjectText& text);
    // An element's first value the kernel's runs refuse by their table (KernelValueFault's
    // verdict on the element alone, its line named by its number in the text).
    struct RElementFault {
        const RProjectGroup* Group = nullptr;
        std::size_t Element = 0;
        RWlpLayoutFault Fault;
    };
    // Every element's first such value, in the order the kernel's runs name them one after
    // the other as each is mended: the values that are no number before those out of their
    // range or missing, group by group in a run's order, element by element; the run of the
    // receiver points before the run of the noise map. The first is KernelValueFault's.
    static std::vector<RElementFault> ElementValueFaults(const CProjectText& text);
    // The first point of a house (its base points, the back at its depth, the ridge, the
    // front ends of its screens, in this order) the terrain gives no height at: the field
    // whose value puts it there (its key in upper case, and as shown with its markers, and
    // the index of its value in the house's record) and the point in absolute coordinates
    // moved by `back` (into the frame the base line is written in). The house's base points
    // are in the terrain's frame. None when the terrain holds every point, or when the base
    // points make no house.
    struct RHouseReach {
        std::string Key;
        std::string Shown;
        int32_t Field = 0;
        CV2 At;
    };
    std::optional<RHouseReach> HouseOffTerrain(const RShootingHouseRec& house, const CV2& back) const;
    // The house geometry: normal, outline (7 points), screens (5 points or none) and ridge
    // (2 points). Base points closer than 0.1 m in x and y: warning msg4304, n = 0 and
    // every polyline empty.
    void ToShootingHousePoly(const RShootingHouseRec& house, CV2& n, AV5b& outline,
                             AV5b& leftScreen, AV5b& rightScreen, AV5b& ridge) const;
    // One wall drawn in the front end: kind 0 when `flag`, else 1000 (a high screen).
    void PutInto(CdxfMapWalls& walls, const std::string& name, bool flag,
                 const AV5b& polyline) const;
    // The walls of one house drawn in the front end (no source moved, no index kept).
    void PutInto(CdxfMapWalls& walls, const RShootingHouseRec& house) const;

    // Index in the wall list of the outline of every shooting house added.
    AInteger mHouseWallIndices;

private:
    bool LoggerOn() const { return !mLoggerOff; }
    // A log line that is no warning (logger on only).
    void Note(const std::string& text) const;
    // A counted warning (logger on only).
    void Warn(std::atomic<int32_t>& counter, const std::string& text) const;
    // The conversion count of one reader, with the text of the terrain's frame.
    void WarnConverted(int32_t converted, const Alangu& toLV95, const Alangu& toLV03,
                       std::atomic<int32_t>& counter) const;
    // Moves an absolute point into the terrain's frame (counted) and to its origin.
    void AdaptAndShift(double& x, double& y, int32_t& converted) const;
    const std::string& ProjectFile() const;

    CFileNameProcessingQuarvel& mFileNames;
    CDhmMap& mDhm;
    CKoordCheck& mKoordCheck;
    bool mLoggerOff = false;
    std::string mOffTerrainRefusal;
    std::unique_ptr<CLookupAbsorb> mLookupAbsorb;
};
