/*
 * Turns the groups of a project text into the inputs of a noise calculation: shot sources,
 * receivers as single points or a raster, weather situations, forest and rock areas, and walls
 * with screens and shooting houses. The ReadInto overloads open a quiet or logging group reader,
 * take fields by their position in the group's definition text, and throw when a needed value
 * cannot be used. Coordinates are first brought into the terrain's system and then made
 * map-relative, and the messages keep the numbers the user wrote. ReadLookupFiles fills the
 * surface look-up that the wall reading consults, so it belongs before it. Sources have to be read
 * before the walls if shooting houses are to move them to their front. The static checks at the
 * end judge a project text with the same conversion helpers, but without terrain or weapon
 * database.
 */
#include "project/Inputstriformcombined.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/LookupAbsorb.h"
#include "acoustics/RunLog.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/meteo/MeteoLink.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/ThreadMachine.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "foundation/aku5.h"
#include "foundation/procs.h"
#include "platform/Paths.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace {

// Group keys and definition texts of the project file (umlauts as Windows-1252 bytes); the
// fields of a group are those of the table of what each run reads.
const char* const kGroupGlobalData = "Globale_Daten";
// Only the pointer of each shared definition text is kept, not its length, so the text has to end
// with a null character to be usable as a C string.
const char* const kDefsGlobalData = project_groups::kDefsGlobalData.data();
const char* const kGroupSources = "Quelle";
const char* const kDefsSources = project_groups::kDefsSources.data();
const char* const kGroupReceivers = "Empfangspunkt";
const char* const kDefsReceivers = project_groups::kDefsReceivers.data();
const char* const kGroupNoiseMap = "L\xE4rmkarte";
const char* const kDefsNoiseMap = project_groups::kDefsNoiseMap.data();
const char* const kNoiseMapElement = "L\xE4rmkartenelement";
const char* const kGroupObstacles = wall_groups::kObstacles;
const char* const kGroupScreens = wall_groups::kScreens;
const char* const kDefsWalls = wall_groups::kDefsWalls;
const char* const kGroupHouses = wall_groups::kHouses;
const char* const kDefsHouses = wall_groups::kDefsHouses;
const char* const kGroupMeteo = "Meteosituation";
const char* const kDefsMeteo = project_groups::kDefsWeather.data();
const char* const kGroupForest = "Waldelement";
const char* const kGroupRock = "Felselement";
// Fields are addressed by their position in such a text: here Value(record, 0) is NAME and
// Value(record, 1) is KOOR. Reordering or inserting a key shifts the numbers used in the reading
// code.
const char* const kDefsForestRock = "NAME KOOR";
// Created by CheckForestRock in the folder of the project file; an older one there is deleted
// first.
const char* const kForestRockFile = "ForestRockFromWpl.txt";

// The ground-cover code with which the noise-map area is filled.
constexpr uint8_t kNoiseMapCode = 250;
// The distance in front of a shooting house's base line at which its sources end up.
constexpr double kHouseFrontGap = 0.1;
// Marks the optional fourth and fifth number of a point as absent. It is an ordinary number, so
// code that uses them has to compare with it first.
constexpr double kNotGiven = -1000.0;

// Field j of a record read with the whole lines: "NAME\tvalue...".
const std::string& Line(const Rinput& record, int32_t j)
{
    // The function returns a reference, so the empty answer must outlive the call, which the
    // static gives it.
    static const std::string empty;
    // An index outside the record reads as an empty line instead of throwing; the converters then
    // decide whether the lack of a value is a refusal.
    if (j < 0 || static_cast<std::size_t>(j) >= record.Values.size())
        return empty;
    return record.Values[static_cast<std::size_t>(j)];
}

// The value of field j: the line's second TAB field.
std::string Value(const Rinput& record, int32_t j, bool dropBlanks = false)
{
    return FieldFrom(Line(record, j), 1, dropBlanks);
}

// The values of a coordinate field: the line's second to fourth TAB fields, as the reading
// gives them (a blank inside one keeps it from being a number: "1 2" is no 12).
Astring Coordinates(const Rinput& record, int32_t j)
{
    return FieldsFrom(Line(record, j), 1, 3, false);
}

// A reader of one project group, quiet when the caller's logger is off.
std::unique_ptr<CTriFormInputs> GroupReader(const char* group, bool loggerOff)
{
    auto reader = std::make_unique<CTriFormInputs>(group);
    if (loggerOff)
        reader->SwitchLoggerOff();
    return reader;
}

// The mark is optional, and with a null pointer nothing is counted. Reading weather through the
// CMeteoListMulti overload steps it twice, because that overload calls the CMeteoLink one, which
// steps it as well.
void StepDebugMark()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// The insulation class of an insulation text: "B1" 1, "B2" 2, "B3" 3, else 0.
int32_t InsulationClassOf(const std::string& insulation)
{
    // Blanks at the ends and letter case do not matter: " b2 " gives 2, while "B4" or an empty
    // text gives 0.
    const std::string upper = UpperCase(Trim(insulation));
    if (upper == "B1")
        return 1;
    if (upper == "B2")
        return 2;
    if (upper == "B3")
        return 3;
    return 0;
}

// The bounding box of a polyline, the first point setting it; an empty polyline leaves the
// box as it is.
void SetBoxFrom(RBuildLine& line)
{
    // An explicit flag is used rather than the old box values, because a box that was preset, for
    // instance to 0, would otherwise stay part of the result.
    bool first = true;
    for (const CV5b& p : line.Vertices) {
        if (first) {
            line.North = line.South = p.y;
            line.East = line.West = p.x;
            first = false;
            continue;
        }
        line.North = std::max(line.North, p.y);
        line.South = std::min(line.South, p.y);
        line.East = std::max(line.East, p.x);
        line.West = std::min(line.West, p.x);
    }
}

// The surface look-up of one wall record; false when the type is unknown.
bool LookupInto(const CLookupAbsorb& lookup, const std::string& typeId, RBuildLine& line)
{
    return lookup.LookupFrom(typeId, line.SurfaceType, line.AbsorptionStr, line.InsulationStr,
                             line.StructureStr, line.Alpha);
}

// The refusal of a value of element `element` (counted from 0) of group `group` that only the
// calculation's own reading judges, in the words of the reading's refusals: the file, the line
// of field `key` (the element's line when it lacks it) as the line stands, and `words`.
std::string FieldRefusal(const std::string& project, std::string_view group, std::size_t element,
                         std::string_view key, const std::string& words)
{
    // The project is parsed again to find the number and text of the line. That costs a full read,
    // but it happens on a refusal only. The text is returned, not thrown, so the caller chooses
    // the exception.
    const CProjectText text = CProjectText::FromFile(project);
    const RProjectGroup* read = text.Group(group);
    // If the group or the element cannot be found in the text, the message still names the project
    // and the reason, just without a line.
    if (read == nullptr || element >= read->Elements.size())
        return msgBadErrReading.Text() + project + "; " + words;
    const RProjectElement& at = read->Elements[element];
    const RProjectField* field = at.Find(key);
    const RProjectLine& line = text.LineAt(field != nullptr ? field->Line : at.Line);
    return msgBadErrReading.Text() + project + "; " + Format(msg4101zf, {line.Number, ShownCountLine(line.Text), words});
}

// A share of the hours of a weather situation: empty is a value not given, which the
// calculation needs (said as the table of needs says it); else a number by the one rule.
void ReadShare(const Rinput& record, int32_t j, const std::string& project, std::size_t element, const char* key,
               const Alangu& noNumber, const std::string& name, double& share)
{
    const std::string value = Value(record, j, true);
    if (CTriformCombinedInputs::ToDoub(value, share))
        return;
    // Separates an empty value from one that is no number. The empty one gets the wording of a
    // needed field that was not given, with the key as written in the project; the other one falls
    // through to the general refusal at the end.
    if (ReadProjectNumber(value, share) == EProjectNumber::NotGiven) {
        const CProjectText text = CProjectText::FromFile(project);
        const RProjectGroup* read = text.Group(kGroupMeteo);
        // The element index is compared with the group's size before it is used, and a field that
        // cannot be found leaves the pointer null, so the general refusal is thrown instead.
        const RProjectField* field =
            read != nullptr && element < read->Elements.size() ? read->Elements[element].Find(key) : nullptr;
        if (field != nullptr) {
            const RProjectLine& line = text.LineAt(field->Line);
            const std::string shown = std::string(cWlpMarkerText) + field->Key + std::string(cWlpMarkerText);
            throw EInOutError(msgBadErrReading.Text() + project + "; " +
                              Format(msg4101y, {line.Number, ShownCountLine(line.Text), int64_t{1}, shown}));
        }
    }
    throw EInOutError(FieldRefusal(project, kGroupMeteo, element, key, noNumber.Text() + name));
}

// The wall count after "KOOR" must be a whole number other than 0.
void CheckPointCount(const std::string& value, const std::string& name, const Alangu& notANumber,
                     const Alangu& zero)
{
    // The count is judged and then dropped. The points themselves come from the record's
    // PointLines, so the number is not compared with them here.
    int32_t count = 0;
    if (!CTriformCombinedInputs::ToInt(value, count))
        throw EInOutError(notANumber.Text() + name);
    if (count == 0)
        throw EInOutError(zero.Text() + name);
}

} // namespace

CTriformCombinedInputs::CTriformCombinedInputs(CFileNameProcessingQuarvel& fileNames,
                                               CKoordCheck& koordCheck, CDhmMap& dhm)
    : mFileNames(fileNames), mDhm(dhm), mKoordCheck(koordCheck),
      mLookupAbsorb(std::make_unique<CLookupAbsorb>())
{
}

// Defined here, where the header of CLookupAbsorb is included: deleting an object through a
// unique_ptr needs its complete type.
CTriformCombinedInputs::~CTriformCombinedInputs() = default;

// Group readers take the flag when they are created, and the surface look-up takes it in
// ReadLookupFiles. The switch must therefore come before those calls to silence them.
void CTriformCombinedInputs::SwitchLoggerOff()
{
    mLoggerOff = true;
}

void CTriformCombinedInputs::ReadLookupFiles()
{
    if (mLoggerOff)
        mLookupAbsorb->SwitchLoggerOff();
    // The logger switch is passed on just before, so that the messages of this reading follow it
    // too.
    mLookupAbsorb->ReadLookupFiles(mFileNames);
}

// The overloads that receive a CFileNameProcessingQuarvel use the mListFile of that object, while
// walls, forest and rock go through this method. They read the same project only if both objects
// name the same file.
const std::string& CTriformCombinedInputs::ProjectFile() const
{
    return mFileNames.mListFile;
}

void CTriformCombinedInputs::Note(const std::string& text) const
{
    if (LoggerOn())
        RunLogLine(text);
}

// With the logger off the counter is left alone too. A caller that needs the count in that case
// has to raise it itself, as the weather reading does for the wind direction.
void CTriformCombinedInputs::Warn(std::atomic<int32_t>& counter, const std::string& text) const
{
    if (LoggerOn())
        RunLogWarning(counter, text);
}

// Says once per reading how many points were brought into the other coordinate system, and stays
// silent for 0. The direction named follows the terrain's system: with LV95 set the points were
// converted to LV95, otherwise to LV03.
void CTriformCombinedInputs::WarnConverted(int32_t converted, const Alangu& toLV95,
                                           const Alangu& toLV03,
                                           std::atomic<int32_t>& counter) const
{
    if (converted > 0)
        Warn(counter, Format(mDhm.LV95 ? toLV95 : toLV03, {converted}));
}

// The conversion has to come first, since mDhm.W and mDhm.S are numbers in the terrain's own
// system. If it leaves x at 2601000 and mDhm.W is 2600000, x becomes 1000. The counter rises by
// one per point, not per element.
void CTriformCombinedInputs::AdaptAndShift(double& x, double& y, int32_t& converted) const
{
    if (mKoordCheck.AdaptToKoordSystem(x, y))
        ++converted;
    x -= mDhm.W;
    y -= mDhm.S;
}

// ---------------------------------------------------------------------------------------
// Value conversions.

bool CTriformCombinedInputs::ToInt(const std::string& text, int32_t& value)
{
    // The one rule of a whole number: sign and decimal digits ("0x10" or "2,0" is no count).
    return ReadCellWhole(text, value) == EProjectNumber::Number;
}

// The value is written even when the text is no number, so a caller must go by the result and not
// by what stands in value.
bool CTriformCombinedInputs::ToSing(const std::string& text, float& value)
{
    double d = 0;
    const bool ok = ToDoub(text, d);
    value = SingleFrom(d, "ToSing");
    return ok;
}

bool CTriformCombinedInputs::ToDoub(const std::string& text, double& value)
{
    // The one number rule of a project's values: "." or "," as decimal point, nothing else.
    return ReadProjectNumber(text, value) == EProjectNumber::Number;
}

// Returns whether x, y and top are numbers; the fourth text has no say in that. Fewer than three
// texts fail at once with all four values at 0.
bool CTriformCombinedInputs::WallPointNumbers(const Astring& texts, double& x, double& y, double& top,
                                              double& bottom)
{
    x = y = top = bottom = 0;
    if (texts.size() < 3)
        return false;
    // The single & is deliberate: && would stop at the first text that fails and leave the later
    // coordinates unread, while this form converts all three in any case.
    const bool ok = ToDoub(texts[0], x) & ToDoub(texts[1], y) & ToDoub(texts[2], top);
    // A bottom not given is the ground.
    if (texts.size() >= 4 && !ToDoub(texts[3], bottom))
        bottom = 0;
    return ok;
}

// Texts beyond the second are ignored, so a point with a height is accepted too. The point is
// reset first, so too few texts leave it at zero.
bool CTriformCombinedInputs::ToCV2(const Astring& texts, CV2& point)
{
    point = CV2{};
    if (texts.size() < 2)
        return false;
    // Both conversions run before the results are combined; with a direct && a bad x would keep y
    // from being read.
    const bool x = ToDoub(texts[0], point.x);
    const bool y = ToDoub(texts[1], point.y);
    return x && y;
}

bool CTriformCombinedInputs::ToCV3(const Astring& texts, CV3& point)
{
    point = CV3{};
    if (texts.size() < 3)
        return false;
    const bool x = ToDoub(texts[0], point.x);
    const bool y = ToDoub(texts[1], point.y);
    const bool z = ToDoub(texts[2], point.z);
    return x && y && z;
}

// Fills as much as the texts give and reports true only if x, y and z are all numbers. The texts
// "10" and "20" alone give x 10, y 20, z 0 and false. A fourth text that is absent or no number
// becomes kNotGiven and does not spoil the result. The last member stays kNotGiven in any case.
bool CTriformCombinedInputs::ToCV5(const Astring& texts, CV5& point)
{
    point = CV5{0, 0, 0, kNotGiven, kNotGiven};
    bool ok = texts.size() >= 3;
    // The conversion stands before "&& ok" so that it runs even after an earlier coordinate has
    // failed.
    if (texts.size() >= 1)
        ok = ToDoub(texts[0], point.x) && ok;
    if (texts.size() >= 2)
        ok = ToDoub(texts[1], point.y) && ok;
    if (texts.size() >= 3)
        ok = ToDoub(texts[2], point.z) && ok;
    if (texts.size() >= 4 && !ToDoub(texts[3], point.w))
        point.w = kNotGiven;
    return ok;
}

// Works like ToCV5 for the first three numbers, but an absent fourth one leaves w at 0 instead of
// kNotGiven.
bool CTriformCombinedInputs::ToCV5b(const Astring& texts, CV5b& point)
{
    point = CV5b{0, 0, 0, 0, kNotGiven, true};
    bool ok = texts.size() >= 3;
    if (texts.size() >= 1)
        ok = ToDoub(texts[0], point.x) && ok;
    if (texts.size() >= 2)
        ok = ToDoub(texts[1], point.y) && ok;
    if (texts.size() >= 3)
        ok = ToDoub(texts[2], point.z) && ok;
    if (texts.size() >= 4)
        ToDoub(texts[3], point.w);
    return ok;
}

// Replaces the contents of points by the record's points in map-relative coordinates and adds the
// number of converted ones to converted. A point that cannot be read, or that the coordinate check
// refuses, ends the reading with an exception, and points is then only partly filled.
void CTriformCombinedInputs::ToPoly2(const Rinput& record, const std::string& groupName,
                                     AV2& points, int32_t& converted,
                                     const std::string& elementName) const
{
    points.clear();
    points.reserve(record.PointLines.size());
    for (std::size_t i = 0; i < record.PointLines.size(); ++i) {
        CV2 p;
        // The point number in this message counts from 0.
        if (!ToCV2(record.PointLines[i], p))
            throw EInOutError(Format(msg4181, {static_cast<int64_t>(i), groupName, elementName}));
        // Copied before the conversion changes p, so that a refusal can show the coordinates as
        // the user wrote them.
        const CV2 written = p;
        if (mKoordCheck.AdaptToKoordSystem(p.x, p.y))
            ++converted;
        // This check receives coordinates in the terrain's system, before the shift.
        // CrashOutOfMap_SR, used for sources, is called after the shift instead; moving either
        // call across the subtraction would hand it numbers in the wrong frame.
        mKoordCheck.CrashOutOfMap_A(elementName, static_cast<float>(p.x), static_cast<float>(p.y), written);
        p.x -= mDhm.W;
        p.y -= mDhm.S;
        points.push_back(p);
    }
}

void CTriformCombinedInputs::ToPoly5(const Rinput& record, const std::string& groupName,
                                     AV5b& points, CdxfMap& walls, int32_t& converted,
                                     const std::string& elementName, AV2* written) const
{
    // The whole record is judged before anything is cleared or converted. A bad last point thus
    // leaves points, written and converted as they were.
    CheckWallPoints(record, groupName, elementName);
    points.clear();
    points.reserve(record.PointLines.size());
    if (written != nullptr)
        written->clear();
    int32_t below = 0;
    for (std::size_t i = 0; i < record.PointLines.size(); ++i) {
        CV5b v;
        bool topBelowBottom = false;
        double x = 0, y = 0, top = 0, bottom = 0;
        if (!WallPointNumbers(record.PointLines[i], x, y, top, bottom))
            throw EInOutError(Format(msg4181, {static_cast<int64_t>(i), groupName, elementName}));
        // Kept before ConvertNumbers works on the values, in the same order as points, so that
        // index i of both lists means the same wall point.
        if (written != nullptr)
            written->push_back(CV2{x, y});
        // Project walls give their heights above the ground.
        walls.ConvertNumbers(x, y, top, bottom, false, converted, v, topBelowBottom);
        if (topBelowBottom)
            ++below;
        points.push_back(v);
    }
    // One warning per element with the number of points concerned, rather than one per point.
    if (below > 0)
        Warn(gWarnCountWalls, Format(msg1516, {elementName, below, ProjectFile()}));
}

// ---------------------------------------------------------------------------------------
// Sources.

void CTriformCombinedInputs::ReadInto(CFileNameProcessingQuarvel& fileNames,
                                      CSourceInputsQuarvel& sources, CTeskDatabase& weapons,
                                      CFreqs& freqs)
{
    StepDebugMark();
    // The weapons come first, because the weapon of a source decides which sound events it gets.
    // The band count and the index in freqs must be set before this call, as the database is read
    // with them.
    weapons.ReadTesk(fileNames.mWeaponsFile, freqs.mNbands, freqs.mNdx1k);
    Note(Format(msg4150, {static_cast<int64_t>(weapons.Weapons().size())}));
    if (weapons.Weapons().empty())
        throw EInOutError(msg4151.Text() + fileNames.mWeaponsFile);

    const std::string& project = fileNames.mListFile;
    auto reader = GroupReader(kGroupSources, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsSources))
        throw EInOutError(msg4152.Text() + project);

    const std::size_t elements = reader->mInputs.size();
    // Counts the elements of the project, not the entries made from them. Two sources whose
    // weapons give three events each leave 2 here and 6 entries in the lists.
    sources.ProjectSourceCount = static_cast<int32_t>(elements);
    sources.Sources.clear();
    sources.Shots.clear();
    // A source yields at most three entries: muzzle blast, projectile and detonation. Sources and
    // Shots are filled in step, so index i of one belongs to index i of the other, and anything
    // that removes an entry must do so in both.
    sources.Sources.reserve(3 * elements);
    sources.Shots.reserve(3 * elements);

    int32_t converted = 0;
    for (std::size_t index = 0; index < elements; ++index) {
        const Rinput& record = reader->mInputs[index];
        RSourceInput general;
        RSourceInputQuarvel shot;
        shot.ReportType = cReportMuzzleBlast;
        general.Name = Value(record, 0);
        const std::string& name = general.Name;

        CV5 position;
        // Also lifts a height of 0 and throws on a negative one; see SourcePosition.
        const bool hasPosition = SourcePosition(record, position);
        if (hasPosition) {
            const CV2 written{position.x, position.y};
            AdaptAndShift(position.x, position.y, converted);
            // The check gets the shifted, map-relative coordinates together with the written ones
            // for the message.
            mKoordCheck.CrashOutOfMap_SR(msgSource.Text() + " " + name,
                                         static_cast<float>(position.x),
                                         static_cast<float>(position.y), written);
        } else {
            // ToCV5 may have filled one of the two coordinates before the other failed. Zeroing
            // both keeps half a point from passing on.
            position.x = 0;
            position.y = 0;
        }
        general.Polypoints = AV5{position};

        CV5 target;
        const bool hasTarget = ToCV5(Coordinates(record, 2), target);
        // A target height of 0, which is also what an absent one leaves behind, is lifted to 0.05,
        // as for the source position.
        if (target.z == 0)
            target.z = 0.05;
        if (hasTarget) {
            const CV2 written{target.x, target.y};
            AdaptAndShift(target.x, target.y, converted);
            mKoordCheck.CrashOutOfMap_SR(msg4153.Text() + name, static_cast<float>(target.x),
                                         static_cast<float>(target.y), written);
        } else {
            target.x = 0;
            target.y = 0;
        }
        shot.Target = target;
        // The end point is the target or, without one, the source position. If neither is given it
        // stays unset, which does no harm because such a source is refused further down.
        shot.HasTarget = hasPosition && hasTarget;
        if (hasTarget)
            shot.EndPoint = target;
        else if (hasPosition)
            shot.EndPoint = position;

        const std::string weaponName = Value(record, 3);
        int32_t weaponIndex = 0;
        // What only the weapon database knows is named at the source's line of the field.
        const auto refused = [&](const char* key, const std::string& words) {
            return EInOutError(FieldRefusal(project, kGroupSources, index, key, words));
        };
        if (!weapons.ArmIDfrom(weaponName, weaponIndex))
            throw refused("WAFFE", Format(msg4154, {weaponName, name}));
        shot.WeaponIndex = weaponIndex;
        const RTeskInput& weapon = weapons.Weapon(weaponIndex);
        // Only the first value of Dsp decides whether the weapon has a detonation.
        const bool detonation = !weapon.Dsp.empty() && weapon.Dsp.front() > 0;

        // These checks go from the general to the particular, and after them each branch below has
        // the points it places: a muzzle blast needs the position, a projectile both points, and a
        // detonation is content with either one.
        if (!hasPosition && !hasTarget)
            throw refused("KOOR", Format(msg4155, {name}));
        if (!hasPosition && weapon.Msp > 0)
            throw refused("KOOR", Format(msg4156, {weapon.ID, name}));
        // The field named in the refusal is the one that is absent: with a position it must be the
        // target, otherwise the position is named first.
        if (weapon.Balv > 0 && (!hasPosition || !hasTarget))
            throw refused(hasPosition ? "ZIEL" : "KOOR", Format(msg4157, {weapon.ID, name}));
        if (weapon.Msp == 0 && weapon.Balv == 0 && !detonation)
            throw refused("WAFFE", Format(msg4158, {weapon.ID, name}));

        // One entry per sound event of the shot, each copied from the one before.
        const auto append = [&](int32_t reportType, bool atEndPoint) {
            shot.ReportType = reportType;
            // This changes general itself, not a copy, so an entry appended afterwards would sit
            // at the end point too. The detonation must therefore stay the last one.
            if (atEndPoint && !general.Polypoints.empty())
                general.Polypoints.front() = shot.EndPoint;
            sources.Sources.push_back(general);
            sources.Shots.push_back(shot);
        };
        // A weapon with all three events gives a muzzle blast and a projectile entry at the source
        // position and then a detonation entry at the end point. The projectile entry carries the
        // flight path through Target in its shot record.
        if (weapon.Msp > 0) {
            append(cReportMuzzleBlast, false);
            if (weapon.Balv > 0)
                append(cReportProjectile, false);
            if (detonation)
                append(cReportDetonation, true);
        } else if (weapon.Balv > 0) {
            append(cReportProjectile, false);
            if (detonation)
                append(cReportDetonation, true);
        } else {
            append(cReportDetonation, true);
        }
    }
    // The lists were reserved for the worst case of three entries per source, so the unused part
    // is given back.
    sources.Sources.shrink_to_fit();
    sources.Shots.shrink_to_fit();
    // Position and target count separately, so one source can add 2.
    WarnConverted(converted, msg1496, msg1497, gWarnCountFiles);
}

// ---------------------------------------------------------------------------------------
// Receivers.

void CTriformCombinedInputs::ReadInto(CFileNameProcessingQuarvel& fileNames,
                                      CReceivInputs& receivers)
{
    StepDebugMark();
    const COpModeQuarvel* mode = fileNames.mOpModeQuarvel;
    // The raster wins if both flags are set. Without a mode, or with neither flag, the method
    // returns and leaves receivers exactly as it came in.
    if (mode != nullptr && mode->mRaster) {
        ReadRaster(fileNames, receivers);
        return;
    }
    if (mode == nullptr || !mode->mPoint)
        return;

    const std::string& project = fileNames.mListFile;
    auto reader = GroupReader(kGroupReceivers, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsReceivers))
        throw EInOutError(msg4159.Text() + project);
    if (reader->mInputs.empty())
        throw ERangeError(msg4160.Text());

    receivers.Receivers.clear();
    int32_t converted = 0;
    for (std::size_t index = 0; index < reader->mInputs.size(); ++index) {
        const Rinput& record = reader->mInputs[index];
        RReceivInput r;
        r.Name = Value(record, 0);
        r.Building = Value(record, 1);
        CV3 p;
        if (!ToCV3(Coordinates(record, 2), p))
            throw EInOutError(FieldRefusal(project, kGroupReceivers, index, "KOOR", Format(msg4161, {r.Name})));
        // The written coordinates are kept for the warning about a point off the map.
        const CV2 written{p.x, p.y};
        AdaptAndShift(p.x, p.y, converted);
        r.X = p.x;
        r.Y = p.y;
        r.Z = p.z;
        // Every point widens the box, also one that is then dropped; until a receiver has
        // stayed, each point starts it anew.
        UpdateRect(receivers.MaxY, receivers.MinY, receivers.MaxX, receivers.MinX, r.X, r.Y,
                   receivers.Receivers.empty());
        // Asked before ExactH, which throws for a place off the terrain. Such a point is dropped
        // with a warning and the reading goes on, in contrast to a source, whose check can stop
        // the run.
        if (mKoordCheck.IsInside_SR(static_cast<float>(r.X), static_cast<float>(r.Y))) {
            // The absolute height is the terrain height plus the height above ground: ground 500
            // and Z 1.5 give 501.5.
            r.AbsHeight = mDhm.ExactH(static_cast<float>(r.X), static_cast<float>(r.Y)) + r.Z;
            r.MarkedForDelete = false;
            receivers.Receivers.push_back(r);
        } else if (LoggerOn()) {
            mKoordCheck.WarnOutOfMap_SR(msg4162.Text(), r.Name, static_cast<float>(r.X),
                                        static_cast<float>(r.Y), written);
        }
    }
    // Reached when the project has receivers but all of them lie off the map; the refusal is the
    // same as for a group without elements.
    if (receivers.Receivers.empty())
        throw ERangeError(msg4160.Text());
    WarnConverted(converted, msg1498, msg1499, gWarnCountFiles);
}

// Makes the receivers of a noise map. The area polygon is put into a local ground map under
// kNoiseMapCode, and the raster points carrying that code are then taken at the wanted spacing.
// The grid of the ground map thus sets which spacings are possible.
void CTriformCombinedInputs::ReadRaster(CFileNameProcessingQuarvel& fileNames,
                                        CReceivInputs& receivers)
{
    WriteOem(msg4187.Text());
    // Declared before the map that is built on it, so that it is destroyed after the map.
    CGroundList groundList(fileNames);
    if (mLoggerOff)
        groundList.SwitchLoggerOff();
    CGroundMap map(fileNames, groundList, mKoordCheck, mKoordCheck);
    if (mLoggerOff)
        map.SwitchLoggerOff();

    const std::string& project = fileNames.mListFile;
    auto reader = GroupReader(kGroupNoiseMap, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsNoiseMap))
        throw EInOutError(msg4188.Text() + project);
    // Exactly one noise map is allowed; none and several are refused alike, with the number found
    // in the message.
    if (reader->mInputs.size() != 1)
        throw EInOutError(
            Format(msg4189, {static_cast<int64_t>(reader->mInputs.size()), project}));
    const Rinput& element = reader->mInputs.front();
    const std::string name = Value(element, 0);

    double spacing = 0;
    if (!ToDoub(Value(element, 1, true), spacing))
        throw EInOutError(FieldRefusal(project, kGroupNoiseMap, 0, "RASTER", msg4190.Text() + project));
    float height = 0;
    // The key in the refusal is written as two literals because the B after \xFC is a hex digit
    // and would otherwise become part of the escape.
    if (!ToSing(Value(element, 2, true), height))
        throw EInOutError(FieldRefusal(project, kGroupNoiseMap, 0, "H\xFC" "BODEN", msg4191.Text() + project));
    int32_t count = 0;
    // The count is checked for being a whole number other than 0 and then not used again; the
    // corners come from the point lines.
    if (!ToInt(Value(element, 3, true), count))
        throw EInOutError(msg4192.Text() + name);
    if (count == 0)
        throw EInOutError(msg4193.Text() + name);

    int32_t converted = 0;
    RGroundPolygon area;
    area.Name = name;
    area.GndDefIndex = kNoiseMapCode;
    ToPoly2(element, kNoiseMapElement, area.Points, converted, name);
    // Closes the area. A single point is doubled, and a longer polyline gets its first point again
    // at the end unless both ends already agree within 0.01 in x and in y.
    if (area.Points.size() == 1) {
        area.Points.push_back(area.Points.front());
    } else if (area.Points.size() >= 2) {
        const CV2& a = area.Points.front();
        const CV2& b = area.Points.back();
        if (std::fabs(a.x - b.x) > 0.01 || std::fabs(a.y - b.y) > 0.01)
            area.Points.push_back(a);
    }

    // Must come before the remainder below, which would divide by zero.
    if (map.mTerrainTypeGridCm == 0)
        throw EInOutError(msg4194.Text());
    // A spacing below one centimetre would give a raster step of 0 or below: the walk over
    // the raster would never advance.
    // The spacing is the user's value: its refusal names his line.
    const auto spacingRefused = [&](const std::string& words) {
        return EInOutError(FieldRefusal(project, kGroupNoiseMap, 0, "RASTER", words));
    };
    // Written as a negated comparison so that a NaN is refused too. A spacing of 0.004 gives 0.4
    // and is refused.
    if (!(spacing * 100.0 >= 1.0))
        throw spacingRefused(msg4195.Text());
    // Rounds to whole centimetres, since the test against the grid is done in integers: 12.346
    // becomes 1234.6 and then 1235.
    const double spacingCmD = std::nearbyint(spacing * 100.0);
    // Tested while still a double, because converting a value that does not fit into int32_t is
    // undefined.
    if (spacingCmD > std::numeric_limits<int32_t>::max())
        ThrowRange("ReadRaster");
    const int32_t spacingCm = static_cast<int32_t>(spacingCmD);
    const int32_t cellCm = map.mTerrainTypeGridCm;
    // The spacing must be a whole multiple of the ground grid. With cells of 200 cm a spacing of
    // 10 m gives 1000 and a step of 5; with cells of 300 cm the remainder is 100 and the spacing
    // is refused.
    if (cellCm < 0 || spacingCm % cellCm != 0)
        throw spacingRefused(Format(msg4196, {spacingCm, cellCm}));
    const int32_t step = spacingCm / cellCm;

    // The spacing is kept as the user gave it, and next to it the rounded centimetres from which
    // the step was derived. The two can differ by the rounding.
    receivers.RasterSpacing = spacing;
    receivers.RasterSpacingCm = spacingCm;
    // The area must be the sole polygon when InsertPolygons2 runs, and it must be inserted before
    // the raster points are asked for.
    map.mPolygons.clear();
    map.mPolygons.push_back(area);
    map.InsertPolygons2();
    const AV2 centres = map.GetCoarseRasterPoints(step, kNoiseMapCode);

    receivers.Receivers.clear();
    for (const CV2& c : centres) {
        if (!mKoordCheck.IsInside_SR(static_cast<float>(c.x), static_cast<float>(c.y))) {
            Warn(gWarnCountRemaining, msg4197.Text() + mDhm.KoordStr(c));
            continue;
        }
        RReceivInput r;
        // Numbered by the receivers kept so far, so a skipped centre leaves no gap in the names:
        // R0, R1, R2.
        r.Name = "R" + std::to_string(receivers.Receivers.size());
        r.X = c.x;
        r.Y = c.y;
        r.Z = height;
        r.AbsHeight = mDhm.ExactH(static_cast<float>(c.x), static_cast<float>(c.y)) + r.Z;
        // Only receivers that stay widen the box here, whereas the reading of single points lets
        // dropped points widen it as well.
        UpdateRect(receivers.MaxY, receivers.MinY, receivers.MaxX, receivers.MinX, r.X, r.Y,
                   receivers.Receivers.empty());
        receivers.Receivers.push_back(r);
    }
    if (receivers.Receivers.empty())
        throw EInOutError(msg4198.Text() + project);
    WarnConverted(converted, msg4301, msg4302, gWarnCountFiles);
}

// ---------------------------------------------------------------------------------------
// Weather situations.

void CTriformCombinedInputs::ReadInto(CFileNameProcessingQuarvel& fileNames, CMeteoLink& link)
{
    StepDebugMark();
    const std::string& project = fileNames.mListFile;
    auto reader = GroupReader(kGroupMeteo, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsMeteo))
        throw EInOutError(msg4174.Text() + project);

    // Earlier links are discarded, so a second reading replaces the first instead of adding to it.
    link.mLinks.clear();
    for (std::size_t index = 0; index < reader->mInputs.size(); ++index) {
        const Rinput& record = reader->mInputs[index];
        RMeteoLinkData s;
        s.Name = Value(record, 0, true);
        const std::string file = Trim(Value(record, 1));
        // A situation without a profile file cannot be computed and stops the reading, unlike an
        // unreadable wind direction, which only falls back to 0.
        if (file.empty())
            throw EInOutError(msg4175.Text() + s.Name);
        // The file name of the project is joined to mMeteoProfilesFile, which thus serves as the
        // folder of the profiles.
        s.FileName = platform::JoinPath(fileNames.mMeteoProfilesFile, file);
        if (!ToDoub(Value(record, 2, true), s.WindDir)) {
            s.WindDir = 0;
            // Done by hand instead of through Warn, so that the replaced wind direction is counted
            // with the logger off as well.
            if (LoggerOn())
                RunLogWarning(gWarnCountRemaining, Format(msg4176, {0.0, s.Name}));
            else
                ++gWarnCountRemaining;
        }
        // The three shares have no fallback: ReadShare either sets the number or throws.
        ReadShare(record, 3, project, index, "HAEUF_TAG", msg4177, s.Name, s.FreqDay);
        ReadShare(record, 4, project, index, "HAEUF_ABEND", msg4178, s.Name, s.FreqEvening);
        ReadShare(record, 5, project, index, "HAEUF_NACHT", msg4179, s.Name, s.FreqNight);
        // Temperature and RF are optional. The Has flags tell whether they were given; the numbers
        // put in their place, -1000 and -1, are no measurements and must not be used as such.
        s.HasTemp = ToDoub(Value(record, 6, true), s.Temp);
        if (!s.HasTemp)
            s.Temp = -1000.0;
        s.HasRF = ToDoub(Value(record, 7, true), s.RF);
        if (!s.HasRF)
            s.RF = -1.0;
        // The height is not read from the project: it is 10 for every situation and marked as
        // given.
        s.H = 10.0;
        s.HasH = true;
        link.mLinks.push_back(s);
    }

    // Situations whose three shares are all 0 are dropped with a warning; one share other than 0
    // is enough to stay, so 0, 0 and 5 is kept. This comes after the whole group was read, so a
    // faulty situation is refused first. The list may end up empty without an exception.
    AMeteoLinkData kept;
    for (const RMeteoLinkData& s : link.mLinks) {
        if (s.FreqDay == 0 && s.FreqEvening == 0 && s.FreqNight == 0) {
            Warn(gWarnCountRemaining, msg4180.Text() + s.Name);
            continue;
        }
        kept.push_back(s);
    }
    link.mLinks = std::move(kept);
}

// Reads the weather group for the sake of the reading's own checks: the records and the result are
// dropped, and an exception from the reading passes on to the caller.
void CTriformCombinedInputs::CheckWeatherLines(const CFileNameProcessingQuarvel& fileNames) const
{
    const std::string& project = fileNames.mListFile;
    // Asked of the one reading first: a group the project lacks is no warning here.
    if (CProjectText::FromFile(project).Group(kGroupMeteo) == nullptr)
        return;
    GroupReader(kGroupMeteo, true)->ReadInputs(project, kDefsMeteo);
}

bool CTriformCombinedInputs::ReadInto(CFileNameProcessingQuarvel& fileNames,
                                      CMeteoListMulti& meteo,
                                      const std::vector<RGroundTypeDef>& groundTypes)
{
    StepDebugMark();
    // Fills mLink first, since it holds the profile file names; the profiles can be read only
    // after that.
    ReadInto(fileNames, meteo.mLink);
    // A profile that could not be read must stop the run, not leave default weather.
    return meteo.ReadMeteoFiles(groundTypes);
}

// ---------------------------------------------------------------------------------------
// Forest and rock elements of older projects.

void CTriformCombinedInputs::ReadInto(CGroundMap& groundMap)
{
    uint8_t forestIndex = 0;
    uint8_t rockIndex = 0;
    // The null test covers the second look-up too, as this one throws when there is no ground
    // list. Both codes are required even if the project holds neither forest nor rock.
    if (groundMap.mGroundList == nullptr ||
        !groundMap.mGroundList->GetGroundTypeID("Z_WALD", forestIndex))
        throw ERangeError(Format(msg4167, {"Z_WALD"}));
    if (!groundMap.mGroundList->GetGroundTypeID("Z_FELS", rockIndex))
        throw ERangeError(Format(msg4167, {"Z_FELS"}));

    // The two groups differ only in ground code and messages, so one loop serves both. The
    // messages are held by reference, so they must outlive the table.
    struct Kind {
        const char* group;
        uint8_t index;
        const Alangu& readError;
        const Alangu& countError;
        const Alangu& zeroError;
    };
    const Kind kinds[] = {{kGroupForest, forestIndex, msg4168, msg4169, msg4170},
                          {kGroupRock, rockIndex, msg4171, msg4172, msg4173}};
    const std::string& project = ProjectFile();
    int32_t converted = 0;
    for (const Kind& kind : kinds) {
        auto reader = GroupReader(kind.group, mLoggerOff);
        if (!reader->ReadInputs(project, kDefsForestRock))
            throw EInOutError(kind.readError.Text() + project);
        for (const Rinput& record : reader->mInputs) {
            RGroundPolygon area;
            area.Name = Value(record, 0);
            area.GndDefIndex = kind.index;
            CheckPointCount(Value(record, 1, true), area.Name, kind.countError, kind.zeroError);
            ToPoly2(record, kind.group, area.Points, converted, area.Name);
            // Works on the finished, map-relative points, so it has to follow ToPoly2.
            SetPosRotation(area.Points, area.Name);
            // The polygons are added to those the map already has; nothing is cleared here.
            groundMap.mPolygons.push_back(std::move(area));
        }
    }
    WarnConverted(converted, msg1490, msg1491, gWarnCountWalls);
    // Called once after both groups, so that all polygons are in the list when they are put into
    // the map.
    groundMap.InsertPolygons();
}

// Writes the forest and rock elements of an old project as a ground-cover text next to the project
// file. Returns true if either group has elements. The ground map is not touched, so this can run
// independently of the reading above.
bool CTriformCombinedInputs::CheckForestRock()
{
    const std::string dashes(64, '-');
    const std::string blankFrame = "---" + std::string(58, ' ') + "---";
    WriteLnOem("");
    for (const std::string& line :
         {dashes, std::string("---     Sonderausgabe f\xFCr die Konversion alter Projekte      ---"),
          dashes, blankFrame,
          std::string("---     Wandelt Wald- und Felselemente in alten .wlp         ---"),
          std::string("---     Projekten in eine Bodenbedeckungsdatei namens        ---"),
          std::string("---     ForestRockFromWpl.txt.                               ---"),
          std::string("---     L\xE4uft ansonsten normal.                              ---"),
          blankFrame, std::string("---     Nutzt CTriformCombinedInputs.CheckForestRock.        ---"),
          blankFrame, dashes}) {
        WriteLnOem(line);
    }
    WriteLnOem("");

    const std::string& project = ProjectFile();
    const std::string file = platform::FolderPart(project) + kForestRockFile;
    // Removed first, because the lines are then written one at a time under the same name and
    // would otherwise follow those of an earlier run.
    DelFile(file);
    // The version is optional; without it the header line simply ends after the colon.
    const std::string version =
        mFileNames.mVersionInfo != nullptr ? mFileNames.mVersionInfo->mVersion : std::string();
    for (const std::string& line :
         {std::string("// Bodenbedeckungsdatei"), std::string("// --------------------"),
          std::string("// Wurde erzeugt aus (veralteten) Fels- und Waldelementen in der .wlp "
                      "Projektdatei."),
          "// Programmversion: " + version, std::string("//"), std::string("//"),
          std::string("//"), std::string("//"), std::string("OBJECTID\tDK_PFLTYP\tPFLTYP")}) {
        DebugWriteLn(file, line);
    }

    struct Kind {
        const char* group;
        const Alangu& none;
        const Alangu& found;
        const char* code;
        const char* typeName;
        bool quiet; // the reader follows the logger switch
    };
    const Kind kinds[] = {{kGroupForest, msg4184, msg4183, "607", "Forest", true},
                          {kGroupRock, msg4186, msg4185, "601", "DenseNaturalGround", false}};
    bool any = false;
    for (const Kind& kind : kinds) {
        auto reader = GroupReader(kind.group, kind.quiet && mLoggerOff);
        // One reader counts and a fresh one reads, so the records do not depend on any state the
        // counting left in its reader.
        const int32_t count = reader->ElementsCount(project);
        Note(count > 0 ? kind.found.Text() : kind.none.Text());
        if (count <= 0)
            continue;
        // Set by the count alone, so the result is true even if the elements then cannot be read.
        any = true;
        auto records = GroupReader(kind.group, kind.quiet && mLoggerOff);
        // A failed reading only skips the group here, while the reading into a ground map throws
        // in that case.
        if (!records->ReadInputs(project, kDefsForestRock))
            continue;
        for (const Rinput& record : records->mInputs) {
            DebugWriteLn(file, Value(record, 0) + "\t" + kind.code + "\t" + kind.typeName);
            // The coordinates go out as the project's own texts, neither converted nor shifted; a
            // point with too few fields yields empty columns.
            for (const Astring& point : record.PointLines) {
                const std::string x = point.size() > 0 ? point[0] : std::string();
                const std::string y = point.size() > 1 ? point[1] : std::string();
                DebugWriteLn(file, x + "\t" + y);
            }
            // One END closes each polygon, and another one after the loop closes the whole file.
            DebugWriteLn(file, "END");
        }
    }
    DebugWriteLn(file, "END");
    return any;
}

// ---------------------------------------------------------------------------------------
// Walls, screens and shooting houses.

void CTriformCombinedInputs::ReadInto(CdxfMapWalls& walls, CSourceInputs* sources)
{
    StepDebugMark();
    // Emptied first, so that a text left by an earlier reading is not taken for a refusal of this
    // one.
    mOffTerrainRefusal.clear();
    const std::string& project = ProjectFile();
    walls.SetFileName(project);
    auto reader = GroupReader(kGroupObstacles, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsWalls))
        throw EInOutError(msg4163.Text() + project);

    // Replaces all walls at once. Since the list does not grow in the loop, the reference to its
    // element stays valid. Obstacles take the first places, screens follow and houses come last,
    // an order on which the list of written points relies.
    walls.mPolylines.assign(reader->mInputs.size(), RBuildLine{});
    // The points of the obstacles and screens as the project writes them, by wall line: a
    // point off the terrain is named by them.
    std::vector<AV2> written(reader->mInputs.size());
    int32_t converted = 0;
    for (std::size_t i = 0; i < reader->mInputs.size(); ++i) {
        const Rinput& record = reader->mInputs[i];
        RBuildLine& line = walls.mPolylines[i];
        line.Name = Value(record, 0);
        // Must come before the insulation is looked at, because the look-up supplies
        // InsulationStr.
        if (!LookupInto(*mLookupAbsorb, Value(record, 1, true), line))
            throw EInOutError(FieldRefusal(project, kGroupObstacles, i, "OBERFLTYP", msg4164.Text() + line.Name));
        line.InsulationStr = UpperCase(line.InsulationStr);
        line.InsulationClass = InsulationClassOf(line.InsulationStr);
        // Class 0, an empty or unknown insulation text, counts as below 3 as well. The flag is
        // only ever set here, and just obstacles take part in it.
        if (line.InsulationClass < 3)
            walls.mHasInsulationBelow3 = true;
        CheckWallPointCount(record, false);
        ToPoly5(record, kGroupObstacles, line.Vertices, walls, converted, line.Name, &written[i]);
        line.ShootingHouse = false;
        line.WallKind = 0;
    }
    WarnConverted(converted, msg1494, msg1495, gWarnCountWalls);

    // The screens have to be added before the houses: they extend the written points in step with
    // the walls, and the houses add walls without adding points. With 4 obstacles and 2 screens,
    // wall 5 still has its points and wall 6 is the first of a house.
    AddShutterTo(walls, &written);
    AddShootingHouseTo(walls, sources);

    for (std::size_t i = 0; i < walls.mPolylines.size(); ++i) {
        RBuildLine& line = walls.mPolylines[i];
        // The box is taken from the vertices as they were read, before ExtendPolyLine gets them.
        SetBoxFrom(line);
        try {
            walls.ExtendPolyLine(line.Vertices);
        } catch (const CAkuErr&) {
            // The terrain's own words name a point in map-relative numbers and no wall: the
            // user finds the wall by its name and the point by its number and the coordinates
            // he wrote. A shooting house's outline is made by the program: its points are
            // shown in the terrain's frame.
            mOffTerrainRefusal = OffTerrainText(line, i < written.size() ? written[i] : AV2());
            // An empty text means that no vertex lies off the terrain, so the exception had
            // another cause and is passed on unchanged.
            if (mOffTerrainRefusal.empty())
                throw;
            throw EInOutError(mOffTerrainRefusal);
        }
    }
}

// Finds the culprit after a failed extension by asking the terrain for each vertex again and
// stopping at the first one that throws. An empty result says that none did. The vertices are
// map-relative, hence the W and S added back when no written point is at hand.
std::string CTriformCombinedInputs::OffTerrainText(const RBuildLine& line, const AV2& written) const
{
    for (std::size_t i = 0; i < line.Vertices.size(); ++i) {
        const CV5b& v = line.Vertices[i];
        try {
            mDhm.ExactH(static_cast<float>(v.x), static_cast<float>(v.y));
        } catch (const CAkuErr&) {
            // Counted from 1, as written (in the terrain's frame where the point was not).
            const CV2 shown = i < written.size() ? written[i] : CV2{v.x + mDhm.W, v.y + mDhm.S};
            return Format(msg1067a, {line.Name, static_cast<int64_t>(i) + 1, shown.x, shown.y});
        }
    }
    return {};
}

// Appends the screens to the walls already there. The list of written points may be null; if
// given, it must have one entry per existing wall, because each screen adds one to both.
void CTriformCombinedInputs::AddShutterTo(CdxfMapWalls& walls, std::vector<AV2>* written)
{
    const std::string& project = ProjectFile();
    auto reader = GroupReader(kGroupScreens, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsWalls))
        throw EInOutError(msg4199.Text() + project);
    int32_t converted = 0;
    for (std::size_t index = 0; index < reader->mInputs.size(); ++index) {
        const Rinput& record = reader->mInputs[index];
        RBuildLine line;
        line.Name = Value(record, 0);
        if (!LookupInto(*mLookupAbsorb, Value(record, 1, true), line))
            throw EInOutError(FieldRefusal(project, kGroupScreens, index, "OBERFLTYP", msg4200.Text() + line.Name));
        CheckWallPointCount(record, true);
        AV2 points;
        ToPoly5(record, kGroupScreens, line.Vertices, walls, converted, line.Name, &points);
        // Added in the same pass as the wall itself, which keeps the two lists at the same index.
        if (written != nullptr)
            written->push_back(std::move(points));
        // Tells a screen from an obstacle, which has 0 here.
        line.WallKind = 1000;
        line.ShootingHouse = false;
        walls.mPolylines.push_back(std::move(line));
    }
    WarnConverted(converted, msg4297, msg4298, gWarnCountWalls);
}

// One house becomes several walls: the closed outline, the ridge and up to two screens. The
// sources are optional; if given, they must already be in map-relative coordinates, as the source
// reading leaves them.
void CTriformCombinedInputs::AddShootingHouseTo(CdxfMapWalls& walls, CSourceInputs* sources)
{
    const std::string& project = ProjectFile();
    auto reader = GroupReader(kGroupHouses, mLoggerOff);
    if (!reader->ReadInputs(project, kDefsHouses))
        throw EInOutError(msg4219.Text() + project);
    int32_t converted = 0;
    for (std::size_t index = 0; index < reader->mInputs.size(); ++index) {
        const Rinput& record = reader->mInputs[index];
        RShootingHouseRec house;
        // Throws if a value without which no house can be drawn is absent, and puts substitutes
        // for an unusable ridge.
        ToShootingHouseRec(record, house);
        // Needed for the offset between the written and the converted coordinates. The offset of
        // the left point is used for the right one too.
        const CV2 writtenL{house.BaseL.x, house.BaseL.y};
        // Only converted here, not shifted: HouseOffTerrain and ToShootingHousePoly subtract
        // mDhm.W and mDhm.S themselves.
        if (mKoordCheck.AdaptToKoordSystem(house.BaseL.x, house.BaseL.y))
            ++converted;
        if (mKoordCheck.AdaptToKoordSystem(house.BaseR.x, house.BaseR.y))
            ++converted;
        // A house whose depth, ridge or screens reach off the terrain is the user's value to
        // mend: it is named by its line and value, not by the terrain's numbers of a corner
        // the program computed.
        if (const std::optional<RHouseReach> off =
                HouseOffTerrain(house, CV2{writtenL.x - house.BaseL.x, writtenL.y - house.BaseL.y})) {
            std::string value = Value(record, off->Field, true);
            // A base point is shown with both its coordinates; the other fields hold a single
            // number, which is shown as it stands in the project.
            if (off->Key == "BASEL" || off->Key == "BASER") {
                const Astring place = Coordinates(record, off->Field);
                value = place.size() > 1 ? Trim(place[0]) + " " + Trim(place[1]) : value;
            }
            mOffTerrainRefusal = FieldRefusal(project, kGroupHouses, index, off->Key,
                                              Format(msg4219a, {house.Name, off->Shown, value, off->At.x, off->At.y}));
            throw EInOutError(mOffTerrainRefusal);
        }
        CV2 n;
        AV5b outline, left, right, ridge;
        ToShootingHousePoly(house, n, outline, left, right, ridge);

        RBuildLine wall;
        wall.Name = house.Name;
        if (!LookupInto(*mLookupAbsorb, Value(record, 10, true), wall))
            throw EInOutError(msg4215.Text() + house.Name);
        wall.Vertices = outline;
        wall.ShootingHouse = true;
        // Taken before the push, so it is the index the outline is about to get.
        mHouseWallIndices.push_back(static_cast<int32_t>(walls.mPolylines.size()));
        walls.mPolylines.push_back(wall);

        // Base points too close together give an empty outline; the test keeps the indices 0, 1
        // and 6 below within range.
        if (sources != nullptr && outline.size() >= 7) {
            // The house with its front moved 0.1 m forward: a source inside it ends up on
            // that moved front line.
            AV5b moved = outline;
            // These are the front corners: right, left, and the right one again that closes the
            // outline. All three must move together or the polygon would no longer be closed.
            for (std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(6)}) {
                moved[k].x += kHouseFrontGap * n.x;
                moved[k].y += kHouseFrontGap * n.y;
            }
            const CV5b& a = moved[0];
            // Each entry is judged by itself, so the events of one project source can be treated
            // differently. Only the first point of the entry is moved; the shot record with target
            // and end point is not touched.
            for (RSourceInput& source : sources->Sources) {
                if (source.Polypoints.empty())
                    continue;
                CV5& p = source.Polypoints.front();
                if (!IsInsidePolygon(moved, p.x, p.y))
                    continue;
                // n is the unit normal of the front line: the distance behind it is the
                // projection on n.
                const double behind = (a.x - p.x) * n.x + (a.y - p.y) * n.y;
                // Example: base points at (0, 0) left and (10, 0) right give n = (0, 1) and a
                // front moved to y = 0.1. For a source at (5, -2) the distance is 2.1, so it goes
                // to (5, 0.1): straight forward, with x kept.
                p.x += behind * n.x;
                p.y += behind * n.y;
                Note(Format(msg4216, {source.Name, house.Name, kHouseFrontGap}));
            }
        }

        // The ridge has the surface of the house but is no shooting house of its own, so the flag
        // copied from the outline is cleared.
        RBuildLine ridgeWall = wall;
        ridgeWall.Vertices = ridge;
        ridgeWall.ShootingHouse = false;
        walls.mPolylines.push_back(ridgeWall);

        // A screen exists only with a width above 0, and only then is its surface type looked up;
        // without one, an unknown type in that field does not matter.
        if (house.BlendeLX > 0) {
            RBuildLine screen;
            screen.Name = house.Name;
            if (!LookupInto(*mLookupAbsorb, Value(record, 11, true), screen))
                throw EInOutError(msg4217.Text() + house.Name);
            screen.Vertices = left;
            walls.mPolylines.push_back(screen);
        }
        if (house.BlendeRX > 0) {
            RBuildLine screen;
            screen.Name = house.Name;
            if (!LookupInto(*mLookupAbsorb, Value(record, 12, true), screen))
                throw EInOutError(msg4218.Text() + house.Name);
            screen.Vertices = right;
            walls.mPolylines.push_back(screen);
        }
    }
    if (converted > 0 && LoggerOn()) {
        {
            // The inner block releases the lock before the warning is written, so that it covers
            // nothing but the closing and reopening of the log file.
            const CGlobalLock lock;
            gCloseLogFile_Copy_ReOpen();
        }
        WarnConverted(converted, msg4299, msg4300, gWarnCountWalls);
    }
}

// Names the first field of a house that leads off the terrain, or nothing if all its places lie on
// it. The base points are expected converted but not shifted. The offset in back turns a computed
// place into the coordinates the user wrote in.
std::optional<CTriformCombinedInputs::RHouseReach>
CTriformCombinedInputs::HouseOffTerrain(const RShootingHouseRec& house, const CV2& back) const
{
    const double dx = house.BaseL.x - house.BaseR.x;
    const double dy = house.BaseL.y - house.BaseR.y;
    // Base points this close make no house (ToShootingHousePoly): nothing is placed.
    if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1)
        return std::nullopt;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Must stay the same normal as in ToShootingHousePoly, otherwise this check would look at
    // other places than the ones later built. It points out of the front, so a negative distance
    // lies behind it: with n = (0, 1) and a depth of 8 the back of a corner at (0, 0) is (0, -8).
    const CV2 n{dy / length, -dx / length};
    const CV2 l{house.BaseL.x, house.BaseL.y};
    const CV2 r{house.BaseR.x, house.BaseR.y};
    struct Reach {
        const char* key;
        const char* shown;
        int32_t field;
        double along;
        bool present;
    };
    // In the order of the fields: the base points, then what lies behind or beside them. A
    // ridge taken in the middle of the depth lies between the base line and the back, so
    // the depth is named before it.
    const Reach reaches[] = {
        {"BASEL", "BaseL", 1, 0.0, true},
        {"BASER", "BaseR", 2, 0.0, true},
        {"TIEFE", "Tiefe", 3, -static_cast<double>(house.Tiefe), true},
        {"FIRSTX", "FirstX", 4, -static_cast<double>(house.FirstX), true},
        {"BLENDELX", "BlendeLX", 6, static_cast<double>(house.BlendeLX), house.BlendeLX > 0},
        {"BLENDERX", "BlendeRX", 8, static_cast<double>(house.BlendeRX), house.BlendeRX > 0},
    };
    for (const Reach& reach : reaches) {
        if (!reach.present)
            continue;
        const std::string key = reach.key;
        // The base points stand each for themselves; what reaches back or aside from the
        // base line does so from both ends, but for a screen from its own end only.
        std::vector<CV2> bases;
        if (key != "BASER" && key != "BLENDERX")
            bases.push_back(l);
        if (key != "BASEL" && key != "BLENDELX")
            bases.push_back(r);
        for (const CV2& base : bases) {
            const CV2 at{base.x + reach.along * n.x, base.y + reach.along * n.y};
            try {
                // Shifted for the query only; the full coordinates stay in at, because the refusal
                // shows them. The height itself is not needed, just whether the call throws.
                mDhm.ExactH(static_cast<float>(at.x - mDhm.W), static_cast<float>(at.y - mDhm.S));
            } catch (const CAkuErr&) {
                return RHouseReach{key, std::string(cWlpMarkerText) + reach.shown + std::string(cWlpMarkerText),
                                   reach.field, CV2{at.x + back.x, at.y + back.y}};
            }
        }
    }
    return std::nullopt;
}

// Reads what a house cannot do without and throws at the first value that is no number. The
// screens stay at their defaults for ToShootingHouseRec to fill. It needs neither terrain nor
// logger, so RefusedElements can use it as well.
void CTriformCombinedInputs::ToShootingHouseShape(const Rinput& record, RShootingHouseRec& house)
{
    house = RShootingHouseRec{};
    house.Name = Value(record, 0);
    const std::string& name = house.Name;
    if (!ToCV3(Coordinates(record, 1), house.BaseL))
        throw EInOutError(msg4204.Text() + name);
    // The right base point counts in x and y only. Resizing cuts off a height and, if there are
    // too few fields, adds empty texts, which then fail as numbers.
    Astring baseR = Coordinates(record, 2);
    baseR.resize(2);
    if (!ToCV2(baseR, house.BaseR))
        throw EInOutError(msg4205.Text() + name);
    if (!ToSing(Value(record, 3, true), house.Tiefe))
        throw EInOutError(msg4206.Text() + name);
    if (!ToSing(Value(record, 4, true), house.FirstX))
        throw EInOutError(msg4207.Text() + name);
    if (!ToSing(Value(record, 5, true), house.FirstH))
        throw EInOutError(msg4208.Text() + name);
}

// The conversion the receiver reading makes, without terrain and with a message that names the
// receiver only.
CV3 CTriformCombinedInputs::ReceiverPoint(const Rinput& record)
{
    CV3 p;
    if (!ToCV3(Coordinates(record, 2), p))
        throw EInOutError(Format(msg4161, {Value(record, 0)}));
    return p;
}

// Judges the points of a wall without keeping them and stops at the first bad one, whose number
// counts from 0. Both the reading and RefusedElements use it, so the two refuse the same points.
void CTriformCombinedInputs::CheckWallPoints(const Rinput& record, const std::string& groupName,
                                             const std::string& elementName)
{
    for (std::size_t i = 0; i < record.PointLines.size(); ++i) {
        double x = 0, y = 0, top = 0, bottom = 0;
        if (!WallPointNumbers(record.PointLines[i], x, y, top, bottom))
            throw EInOutError(Format(msg4181, {static_cast<int64_t>(i), groupName, elementName}));
    }
}

// The result says whether all three coordinates are numbers; position may be partly filled when it
// is false. An absent height is 0 and thus becomes 0.05, while a negative height throws even if x
// or y is unusable.
bool CTriformCombinedInputs::SourcePosition(const Rinput& record, CV5& position)
{
    const bool hasPosition = ToCV5(Coordinates(record, 1), position);
    if (position.z == 0)
        position.z = 0.05;
    if (position.z < 0)
        throw ERangeError(Format(msg4332, {position.z, Value(record, 0)}));
    return hasPosition;
}

// Field 2 holds the count for obstacles and screens alike; the flag only selects the messages.
void CTriformCombinedInputs::CheckWallPointCount(const Rinput& record, bool screen)
{
    CheckPointCount(Value(record, 2, true), Value(record, 0), screen ? msg4201 : msg4165,
                    screen ? msg4202 : msg4166);
}

// Asks two runs that differ in their second setting and returns the first run's fault if it has
// one; the second is asked only when the first accepts the text.
std::optional<RWlpLayoutFault> CTriformCombinedInputs::KernelValueFault(const CProjectText& text)
{
    if (std::optional<RWlpLayoutFault> fault = FirstValueFault(text, RProjectRun{EProjectReader::Kernel, false, false}))
        return fault;
    return FirstValueFault(text, RProjectRun{EProjectReader::Kernel, true, false});
}

namespace {

// The kernel's runs in the order KernelValueFault asks them.
const RProjectRun kKernelRuns[] = {RProjectRun{EProjectReader::Kernel, false, false},
                                   RProjectRun{EProjectReader::Kernel, true, false}};

// The text of one element alone, in a group of its key, each line with the number it has in
// the whole text: the table's verdict on the element, as the runs reach it.
struct RElementText {
    CProjectText Text;
    std::vector<int64_t> Numbers; // the whole text's number of each line, 0 for the frame
};

// Builds a small project text that holds just this element, so that the table's checks, which stop
// at their first fault, can be put to each element separately.
RElementText ElementText(const CProjectText& text, const RProjectGroup& group, const RProjectElement& element)
{
    // The lines are gathered field by field, each with its point lines, and then sorted back into
    // the order of the project.
    std::vector<std::size_t> lines{element.Line};
    for (const RProjectField& field : element.Fields) {
        lines.push_back(field.Line);
        lines.insert(lines.end(), field.Points.begin(), field.Points.end());
    }
    std::sort(lines.begin(), lines.end());
    std::string bytes = std::string(cWlpStart) + "\r\n" + std::string(cWlpGroupPrefix) + group.Key + "\r\n" +
                        std::string(cWlpCountField) + "\t1\r\n";
    RElementText result;
    // One 0 for each of the three frame lines: start, group and count. If the frame changes, this
    // list has to change with it, or all line numbers reported later are off.
    result.Numbers = {0, 0, 0};
    for (const std::size_t line : lines) {
        bytes += text.LineAt(line).Text + "\r\n";
        result.Numbers.push_back(text.LineAt(line).Number);
    }
    result.Text = CProjectText::FromBytes(bytes);
    return result;
}

// Where the kernel's runs come to a fault: which run, whether among the values that are no
// number (all of which a run judges before any range), the group in the run's order, the
// element in the group.
using FaultPlace = std::tuple<std::size_t, int, std::size_t, std::size_t>;

// The first value of the element the kernel's runs refuse by their table, with where they
// come to it; none when they take every value of it.
std::optional<std::pair<FaultPlace, RWlpLayoutFault>> ElementValueFault(const RElementText& element,
                                                                         const std::string& groupKey,
                                                                         std::size_t elementIndex)
{
    // The runs are asked in their order, and in each the values that are no number before the
    // others. The first hit is returned, so an element yields at most one fault even if several
    // runs refuse it.
    for (std::size_t r = 0; r < std::size(kKernelRuns); ++r) {
        const RProjectRun& run = kKernelRuns[r];
        std::optional<RWlpLayoutFault> fault = FirstNumberFault(element.Text, run);
        const int kind = fault ? 0 : 1;
        if (!fault)
            fault = FirstValueFault(element.Text, run);
        if (!fault)
            continue;
        const std::vector<RProjectGroupNeed> needs = ProjectNeeds(run);
        // The position of the group among the needs of the run; a group not found there gets the
        // size of the list and so sorts behind all known ones.
        std::size_t group = 0;
        while (group < needs.size() && !SameKey(needs[group].Key, groupKey))
            ++group;
        const auto line = static_cast<std::size_t>(fault->LineNumber);
        if (line >= 1 && line <= element.Numbers.size())
            fault->LineNumber = element.Numbers[line - 1];
        return std::pair{FaultPlace{r, kind, group, elementIndex}, *fault};
    }
    return std::nullopt;
}

} // namespace

// Lists one fault for each faulty element, in the order in which the runs would meet them. The
// faults point to groups inside text, so text has to outlive the result.
std::vector<CTriformCombinedInputs::RElementFault> CTriformCombinedInputs::ElementValueFaults(const CProjectText& text)
{
    std::vector<std::pair<FaultPlace, RElementFault>> found;
    for (const RProjectGroup& group : text.Groups()) {
        for (std::size_t e = 0; e < group.Elements.size(); ++e) {
            const RElementText element = ElementText(text, group, group.Elements[e]);
            if (auto fault = ElementValueFault(element, group.Key, e))
                found.push_back({fault->first, RElementFault{&group, e, fault->second}});
        }
    }
    // Places compare by run, kind, group and element in turn: a value that is no number in the
    // third group stands before an out-of-range value in the first. Equal places keep the order of
    // the text.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RElementFault> faults;
    faults.reserve(found.size());
    for (auto& [place, fault] : found)
        faults.push_back(std::move(fault));
    return faults;
}

// Collects the refusal texts for a whole project instead of stopping at the first. It uses no
// terrain and no weapon database, so an empty result does not mean that a run will accept the
// project.
std::vector<std::string> CTriformCombinedInputs::RefusedElements(const std::string& projectFile)
{
    // A check refuses an element by throwing; what it reads is dropped.
    struct Group {
        const char* key;
        const char* defs;
        void (*check)(const Rinput&);
    };
    static const Group groups[] = {
        {kGroupSources, kDefsSources, [](const Rinput& r) {
             CV5 position;
             SourcePosition(r, position);
             // No weapon database holds a weapon without a name.
             if (Trim(Value(r, 3)).empty())
                 throw EInOutError(Format(msg4154, {Value(r, 3), Value(r, 0)}));
         }},
        {kGroupReceivers, kDefsReceivers, [](const Rinput& r) { ReceiverPoint(r); }},
        {kGroupObstacles, kDefsWalls, [](const Rinput& r) {
             CheckWallPointCount(r, false);
             CheckWallPoints(r, kGroupObstacles, Value(r, 0));
         }},
        {kGroupScreens, kDefsWalls, [](const Rinput& r) {
             CheckWallPointCount(r, true);
             CheckWallPoints(r, kGroupScreens, Value(r, 0));
         }},
        {kGroupHouses, kDefsHouses, [](const Rinput& r) {
             RShootingHouseRec house;
             ToShootingHouseShape(r, house);
         }},
    };
    // The values every run that reads them refuses (out of range, needed and not given, a
    // second value where one is read), by the table the runs check with, each named by its
    // line in the order the runs come to them: the runs refuse them before they read an
    // element, so such an element is named by its first alone, not by the words its reading
    // would find for the same value.
    const CProjectText text = CProjectText::FromFile(projectFile);
    const std::vector<RElementFault> faults = ElementValueFaults(text);
    std::vector<std::string> refused;
    for (const RElementFault& fault : faults)
        refused.push_back(fault.Fault.Text());
    // Keyed by the group's address in text and the element's index, so it is meaningful only as
    // long as text lives.
    std::set<std::pair<const RProjectGroup*, std::size_t>> faulty;
    for (const RElementFault& fault : faults)
        faulty.emplace(fault.Group, fault.Element);
    bool anyElement = false;
    for (const Group& group : groups) {
        auto reader = GroupReader(group.key, true);
        try {
            // A group the file does not hold is no refusal of an element.
            if (!reader->ReadInputs(projectFile, group.defs))
                continue;
        } catch (const std::exception& e) {
            // A group whose reading throws is reported once, and its elements are not checked one
            // by one.
            refused.push_back(e.what());
            continue;
        }
        anyElement = anyElement || !reader->mInputs.empty();
        // The reading takes the group's elements one record each, in the text's order.
        const RProjectGroup* held = text.Group(group.key);
        for (std::size_t r = 0; r < reader->mInputs.size(); ++r) {
            // The table has already named this element, so a second message for the same value is
            // avoided.
            if (held != nullptr && faulty.contains({held, r}))
                continue;
            // Caught per element, so that one refusal does not hide the following ones.
            try {
                group.check(reader->mInputs[r]);
            } catch (const std::exception& e) {
                refused.push_back(e.what());
            }
        }
    }
    // The terrain the run is computed on: a project without one is refused by the run's check
    // of its files before anything is read. A project that holds no element yet (a new one)
    // is where the terrain is named first: it is not held up for the want of it.
    if (anyElement) {
        auto reader = GroupReader(kGroupGlobalData, true);
        try {
            // The file name part is tested and not the whole value, so a path that ends without a
            // name counts as no terrain too. The message goes to the front of the list. With more
            // or fewer than one global element nothing is said here.
            if (reader->ReadInputs(projectFile, kDefsGlobalData) && reader->mInputs.size() == 1 &&
                platform::NamePart(platform::NormalizePath(Value(reader->mInputs.front(), 0))).empty())
                refused.insert(refused.begin(), msg1107a.Text());
        } catch (const std::exception&) {
            // A global group the reading cannot take is refused by the open with its own box.
        }
    }
    return refused;
}

// Completes a house: what ToShootingHouseShape needs must be there, screens may be absent, and an
// unusable ridge is replaced with a warning.
void CTriformCombinedInputs::ToShootingHouseRec(const Rinput& record,
                                                RShootingHouseRec& house) const
{
    ToShootingHouseShape(record, house);
    const std::string& name = house.Name;
    struct Screen {
        int32_t field;
        float& value;
        const Alangu& missing;
    };
    // Each row binds directly to a member of house, so converting into value fills the record.
    const Screen screens[] = {{6, house.BlendeLX, msg4209},
                              {7, house.BlendeLH, msg4210},
                              {8, house.BlendeRX, msg4211},
                              {9, house.BlendeRH, msg4212}};
    for (const Screen& s : screens) {
        // A screen value that is absent is just noted, as a house may have no screens.
        if (!ToSing(Value(record, s.field, true), s.value))
            Note(s.missing.Text() + name);
    }
    // The ridge must lie strictly between front and back. With a depth of 8, a FirstX of 0 or 8
    // becomes 4. The negated comparisons catch NaN too. The warning comes first so that it shows
    // the value that was given.
    if (!(house.FirstX > 0) || !(house.FirstX < house.Tiefe)) {
        Warn(gWarnCountWalls, Format(msg4213, {house.FirstX, name}));
        house.FirstX = house.Tiefe / 2;
    }
    // Without a positive ridge height the ridge gets the height of the base line, which makes the
    // roof flat.
    if (!(house.FirstH > 0)) {
        Warn(gWarnCountWalls, Format(msg4214, {house.FirstH, house.BaseL.z, name}));
        house.FirstH = SingleFrom(house.BaseL.z, "ToShootingHouseRec");
    }
}

// Computes the polylines of a house in map-relative coordinates from base points that are
// converted but not shifted. If the base points lie less than 0.1 apart in both x and y, it warns
// and leaves all polylines empty and n at zero, so callers must expect that. A corner off the
// terrain makes ExactH throw.
void CTriformCombinedInputs::ToShootingHousePoly(const RShootingHouseRec& house, CV2& n,
                                                 AV5b& outline, AV5b& leftScreen,
                                                 AV5b& rightScreen, AV5b& ridge) const
{
    outline.clear();
    leftScreen.clear();
    rightScreen.clear();
    ridge.clear();
    n = CV2{};
    const double dx = house.BaseL.x - house.BaseR.x;
    const double dy = house.BaseL.y - house.BaseR.y;
    if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1) {
        Warn(gWarnCountFiles, msg4304.Text());
        return;
    }
    const double length = std::sqrt(dx * dx + dy * dy);
    // After the distance test above, the length can fail this only as NaN, from coordinates that
    // are no proper numbers.
    if (!(length > 0))
        ThrowMath("Normalize_");
    // The base line turned by a right angle and scaled to length 1. Left at (0, 0) and right at
    // (10, 0) give dx = -10, dy = 0 and n = (0, 1). Exchanging left and right would turn the house
    // to the other side.
    n = CV2{dy / length, -dx / length};

    const CV2 l{house.BaseL.x - mDhm.W, house.BaseL.y - mDhm.S};
    const CV2 r{house.BaseR.x - mDhm.W, house.BaseR.y - mDhm.S};
    const double h0 = house.BaseL.z;
    const double gL = mDhm.ExactH(static_cast<float>(l.x), static_cast<float>(l.y));
    // Every height of a house is measured from the ground at its left base point.
    const auto point = [&](const CV2& base, double along, double height) {
        // Positive distances lie in front of the base line, negative ones behind it. The top is
        // level for the whole house, and only the height above ground follows the terrain: with
        // 500 at the left base point, a height of 3 and ground 498 here, the top is 503 and stands
        // 5 above ground.
        const double x = base.x + along * n.x;
        const double y = base.y + along * n.y;
        const double ground = mDhm.ExactH(static_cast<float>(x), static_cast<float>(y));
        const double top = gL + height;
        return CV5b{x, y, top, top - ground, ground, true};
    };
    const double tiefe = house.Tiefe;
    const double firstX = house.FirstX;
    const double firstH = house.FirstH;
    // The order is fixed: right front, left front, left ridge, left back, right back, right ridge,
    // and right front again. Points 2 and 5 make the ridge below, and AddShootingHouseTo relies on
    // 0, 1 and 6 being the front.
    outline = {point(r, 0, h0),          point(l, 0, h0),          point(l, -firstX, firstH),
               point(l, -tiefe, h0),     point(r, -tiefe, h0),     point(r, -firstX, firstH),
               point(r, 0, h0)};
    ridge = {outline[5], outline[2]};
    // The screen starts in front of the left corner, runs back along the left side, across the
    // back and forward to the right corner. Behind the front it is no higher than the base-line
    // height: with 4 for the screen and 3 for the house, m is 3. The last point takes the right
    // screen's height if there is one.
    if (house.BlendeLX > 0) {
        const double m = house.BlendeLH < h0 ? house.BlendeLH : h0;
        leftScreen = {point(l, house.BlendeLX, house.BlendeLH), point(l, 0, house.BlendeLH),
                      point(l, -tiefe, m), point(r, -tiefe, m),
                      point(r, 0, house.BlendeRH > 0 ? house.BlendeRH : m)};
    }
    // The mirror image of the left screen, beginning in front of the right corner and ending at
    // the left one.
    if (house.BlendeRX > 0) {
        const double m = house.BlendeRH < h0 ? house.BlendeRH : h0;
        rightScreen = {point(r, house.BlendeRX, house.BlendeRH), point(r, 0, house.BlendeRH),
                       point(r, -tiefe, m), point(l, -tiefe, m),
                       point(l, 0, house.BlendeLH > 0 ? house.BlendeLH : m)};
    }
}

// Adds a ready polyline without surface look-up or extension. It must already be map-relative, as
// it is stored unchanged.
void CTriformCombinedInputs::PutInto(CdxfMapWalls& walls, const std::string& name, bool flag,
                                     const AV5b& polyline) const
{
    RBuildLine line;
    line.Name = name;
    line.SurfaceType = 0;
    line.Alpha = 0;
    line.ShootingHouse = false;
    // A polyline without points keeps a box that contains nothing.
    line.North = 0;
    line.South = 1.0e9;
    line.East = 0;
    line.West = 1.0e9;
    line.Vertices = polyline;
    SetBoxFrom(line);
    // The same two kinds as in the project reading: 0 as for obstacles, 1000 as for screens.
    line.WallKind = flag ? 0 : 1000;
    walls.mPolylines.push_back(std::move(line));
}

// Adds a house as plain walls with surface type 0 and no absorption, so no look-up is needed. The
// base points must be in the terrain's system and not yet shifted. There is no check beforehand
// for places off the terrain, so an exception from ExactH reaches the caller.
void CTriformCombinedInputs::PutInto(CdxfMapWalls& walls, const RShootingHouseRec& house) const
{
    CV2 n;
    AV5b outline, left, right, ridge;
    ToShootingHousePoly(house, n, outline, left, right, ridge);
    RBuildLine line;
    line.Name = house.Name;
    line.SurfaceType = 0;
    line.Alpha = 0;
    line.ShootingHouse = false;
    line.DeleteMark = false;
    const auto append = [&](const AV5b& vertices) {
        RBuildLine copy = line;
        copy.Vertices = vertices;
        // SetBoxFrom leaves the box alone for an empty polyline, so these zeros are what remains
        // in that case.
        copy.North = copy.South = copy.East = copy.West = 0;
        SetBoxFrom(copy);
        walls.mPolylines.push_back(std::move(copy));
    };
    // Outline and ridge are added even when they are empty, as happens with base points too close
    // together; the screens only when they have points.
    append(outline);
    append(ridge);
    if (!left.empty())
        append(left);
    if (!right.empty())
        append(right);
}
