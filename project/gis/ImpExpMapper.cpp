// The GIS field mapping between a front-end and a GIS project, with name and height
// conversions.

#include "project/gis/ImpExpMapper.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/LanguageGUI.h"
#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "foundation/procs.h"
#include "terrain/DtmMap.h"
#include "terrain/KoordCheck.h"

namespace {

// Carries elements between the front-end groups and the GIS tables in both directions, matching
// groups and fields by their alternative keys. MakeMapping builds index tables from the loaded
// structures and has to run before the copies, which find their target groups and fields through
// them. The height methods then turn heights above ground into absolute ones or back, taking the
// ground from the map given to SetMap and the kind of height from a yes/no column of the GIS
// table. Elements are paired by position in both data sets, so neither side may be reordered
// between copying and converting.
const char* const kNoPoint = "101202";

// The first text of a list; empty for an empty list.
std::string FirstOf(const Astring& values)
{
    return values.empty() ? std::string() : values.front();
}

// The element's list of field k, grown to hold it (a missing list reads as one empty text,
// as a new element holds it).
Astring& ListOf(Relem& element, std::size_t k)
{
    // Growing Content can move its lists, so a reference from an earlier call for the same element
    // may be invalid after this one.
    if (element.Content.size() <= k)
        element.Content.resize(k + 1, Astring(1));
    return element.Content[k];
}

// Reads without growing the element, so it also works on const data; a missing field gives the
// same single empty text that ListOf would create.
Astring ListCopy(const Relem& element, std::size_t k)
{
    return k < element.Content.size() ? element.Content[k] : Astring(1);
}

// The text of a height not given, as every program reads it (ReadProjectNumber).
const std::string kNotGiven = "NaN";

// A height and the ground under it are added or subtracted with the digits a double carries
// at their size (15 significant digits of the largest of the two and the result): both are
// rounded there, so that the noise of the arithmetic does not show and a height made absolute
// and relative again is the height written, whatever its decimals. Values beyond 1E14 are
// left as they are: at that size the double holds no decimals to lose.
double OnHeightGrid(double value, double size)
{
    // Sizes below 1 count as 1, which keeps the logarithm below defined for 0 and gives small
    // heights one integer digit and 14 decimals.
    size = std::max(std::fabs(size), 1.0);
    if (!std::isfinite(value) || !std::isfinite(size) || size >= 1e14)
        return value;
    // A size of 125.75 has log10 of about 2.1, so 3 integer digits; the loop then multiplies 12
    // times, the scale is 1E12, and 3 + 12 makes the 15 digits.
    const int32_t integerDigits = static_cast<int32_t>(std::floor(std::log10(size))) + 1;
    double scale = 1;
    for (int32_t k = integerDigits; k < 15; ++k)
        scale *= 10;
    return static_cast<double>(RoundHalfEven(value * scale)) / scale;
}

// The height `value` plus `sign` times the ground, on the grid of OnHeightGrid.
double HeightAtGround(double value, double ground, double sign)
{
    // The size comes from all three numbers so that both roundings use one grid. For 5.3 above a
    // ground of 120.45 the largest is the sum 125.75, and ground and result are both rounded to 12
    // decimals.
    const double size = std::max({std::fabs(value), std::fabs(ground), std::fabs(value + sign * ground)});
    return OnHeightGrid(value + sign * OnHeightGrid(ground, size), size);
}

// A height text made relative to the ground. A text that reads as 0 is an unset height and
// stays "0"; a text that is no number is "0" when nothing but zeros stands before its fault
// (the empty text too), and the marker "-3000" otherwise, so that a garbled height shows.
std::string RelativeText(const std::string& text, double ground)
{
    double value = 0;
    // A height not given (a shape's NaN) stays not given: never a height of 0.
    if (ReadProjectNumber(text, value) == EProjectNumber::NotGiven)
        return kNotGiven;
    // ParseNumber gives 0 for a readable number, otherwise the position of the fault counted from
    // 1. For "12m" the text before the fault is "12" and the result "-3000"; for "00x5" it is "00"
    // and the result "0".
    const int32_t fault = ParseNumber(text, value);
    if (fault == 0)
        return value == 0 ? std::string("0") : FormatG(HeightAtGround(value, ground, -1));
    const std::string_view before = std::string_view(text).substr(0, static_cast<std::size_t>(fault - 1));
    for (const char c : before) {
        if (c >= '1' && c <= '9')
            return "-3000";
    }
    return "0";
}

// A height text made absolute; not given ("NaN") for a height not given, so that the shape
// holds no height where the project gives none; "0" when it is no number.
std::string AbsoluteText(const std::string& text, double ground)
{
    double value = 0;
    // Not given has to be tested before ParseNumber, because the next test would turn whatever is
    // no number into "0", which would read as a real height.
    if (ReadProjectNumber(text, value) == EProjectNumber::NotGiven)
        return kNotGiven;
    if (ParseNumber(text, value) != 0)
        return "0";
    return FormatG(HeightAtGround(value, ground, 1));
}

// The sign is tested before the cast, since a negative index cast to an unsigned size would become
// a huge number.
bool InRange(int32_t index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Only for indexes already known to be 0 or more, through InRange or a test of the sign.
std::size_t At(int32_t index)
{
    return static_cast<std::size_t>(index);
}

} // namespace

// All three data sets exist from the start. As the flag set is present, MakeMapping compares its
// group count too, so it must be filled alongside the front-end structure or be taken away.
CImpExpMapper::CImpExpMapper()
    : mGISdata(std::make_shared<CWlpData>()),
      mGUIdata(std::make_shared<CWlpData>()),
      mRelAbsData(std::make_shared<CWlpData>())
{
}

CImpExpMapper::~CImpExpMapper() = default;

// Only the pointers are kept, so map and check must outlive their use here. The check may be null,
// in which case coordinates are looked up as they stand. A new map also clears the note that a
// coordinate system was adapted.
void CImpExpMapper::SetMap(const CDtmMap* map, const CKoordCheck* check)
{
    mMap = map;
    mCheck = check;
    mKoordSysChanged = false;
}

// Builds the tables for both directions in one pass over the front-end groups. In them -1 means no
// partner, 0 or more is an index on the other side, and -2 marks a front-end field that is a point
// of the shape. They hold plain indexes, so a change of groups or fields on either side calls for
// a new run.
bool CImpExpMapper::MakeMapping()
{
    const std::vector<Cgroup>& gui = mGUIdata->Groups();
    const std::vector<Cgroup>& gis = mGISdata->Groups();
    if (gui.empty() || gis.empty())
        return false;
    // The flag groups are read below by the index of the front-end group, so the two sets must
    // have the same number of groups in the same order.
    if (mRelAbsData && mRelAbsData->Groups().size() != gui.size())
        return false;
    // Everything is reset only after the checks above, so a failed call leaves an earlier mapping
    // in place.
    mGroupToGis.assign(gui.size(), -1);
    mAbsFlag.assign(gui.size(), -1);
    mFieldToGis.assign(gui.size(), {});
    for (std::size_t i = 0; i < gui.size(); ++i)
        mFieldToGis[i].assign(gui[i].FieldKeys.size(), -1);
    mGroupToGui.assign(gis.size(), -1);
    mFieldToGui.assign(gis.size(), {});
    for (std::size_t j = 0; j < gis.size(); ++j)
        mFieldToGui[j].assign(gis[j].FieldKeys.size(), -1);

    for (std::size_t i = 0; i < gui.size(); ++i) {
        const int32_t j = GroupIndex(gui[i].GroupAltKey, gis);
        if (j < 0)
            continue;
        mGroupToGis[i] = j;
        // If two front-end groups name the same GIS group, both point to it, but the way back
        // leads to the later one.
        mGroupToGui[At(j)] = static_cast<int32_t>(i);
        const Astring& alts = gui[i].FieldAltKeys;
        for (std::size_t k = 0; k < gui[i].FieldKeys.size() && k < alts.size(); ++k) {
            // A point field has no column of its own; the copy methods recognise the -2 and use
            // the vertices of the shape instead.
            if (alts[k] == "*") {
                mFieldToGis[i][k] = -2;
                continue;
            }
            const int32_t f = FieldIndex(alts[k], gis[At(j)].FieldKeys);
            if (f >= 0) {
                mFieldToGis[i][k] = f;
                mFieldToGui[At(j)][At(f)] = static_cast<int32_t>(k);
            }
        }
        if (mRelAbsData) {
            const Cgroup& flags = mRelAbsData->Groups()[i];
            // A group has one flag column. Where several flag fields find a column, the last one
            // counts.
            for (std::size_t k = 0; k < flags.FieldAltKeys.size(); ++k) {
                const int32_t f = FieldIndex(flags.FieldAltKeys[k], gis[At(j)].FieldKeys);
                if (f >= 0)
                    mAbsFlag[i] = f;
            }
        }
    }
    return true;
}

// Gives -1 for a group out of range as well as for one without a partner, so callers need a single
// test for both.
int32_t CImpExpMapper::GisGroupOf(int32_t group) const
{
    return InRange(group, mGroupToGis.size()) ? mGroupToGis[At(group)] : -1;
}

// Can also give -2 for a point field. Callers that need a real column must therefore test for 0 or
// more, not for unequal to -1.
int32_t CImpExpMapper::GisFieldOf(int32_t group, int32_t field) const
{
    if (!InRange(group, mFieldToGis.size()) || !InRange(field, mFieldToGis[At(group)].size()))
        return -1;
    return mFieldToGis[At(group)][At(field)];
}

int32_t CImpExpMapper::GuiGroupOf(int32_t gisGroup) const
{
    return InRange(gisGroup, mGroupToGui.size()) ? mGroupToGui[At(gisGroup)] : -1;
}

int32_t CImpExpMapper::GuiFieldOf(int32_t gisGroup, int32_t gisField) const
{
    if (!InRange(gisGroup, mFieldToGui.size()) || !InRange(gisField, mFieldToGui[At(gisGroup)].size()))
        return -1;
    return mFieldToGui[At(gisGroup)][At(gisField)];
}

// A result of -1 means that the heights of this group cannot be told apart as relative or
// absolute; Ready and DirectFieldsValid then refuse the group.
int32_t CImpExpMapper::AbsFlagFieldOf(int32_t group) const
{
    return InRange(group, mAbsFlag.size()) ? mAbsFlag[At(group)] : -1;
}

int32_t CImpExpMapper::GuiFieldIndex(int32_t group, std::string_view key) const
{
    const Cgroup* g = mGUIdata->GroupAt(group);
    return g == nullptr ? -1 : FieldIndex(key, g->FieldKeys);
}

int32_t CImpExpMapper::GisFieldIndex(int32_t gisGroup, std::string_view key) const
{
    const Cgroup* g = mGISdata->GroupAt(gisGroup);
    return g == nullptr ? -1 : FieldIndex(key, g->FieldKeys);
}

// ---- GIS to front end ----

bool CImpExpMapper::CopyGIStoGUIsimple(int32_t group)
{
    // Before a successful MakeMapping there is no partner group, so the copy refuses instead of
    // reading empty tables.
    if (GisGroupOf(group) < 0 || mGUIdata->GroupAt(group) == nullptr)
        return false;
    CopyGroupToGui(group, -1, -1, -1);
    return true;
}

bool CImpExpMapper::CopyGIStoGUI(int32_t group, std::string_view guiName, std::string_view gisName,
                                 std::string_view gisId)
{
    if (GisGroupOf(group) < 0 || mGUIdata->GroupAt(group) == nullptr)
        return false;
    const RNameFields names = NameFieldsOf(group, guiName, gisName, gisId);
    CopyGroupToGui(group, names.nameField, names.gisName, names.gisId);
    return true;
}

// Finds the three fields for joining or splitting name and id, all or none. If one is missing, or
// the name field itself has no GIS column, the default result is returned, which is meant to make
// the group copy skip the name step.
CImpExpMapper::RNameFields CImpExpMapper::NameFieldsOf(int32_t group, std::string_view guiName,
                                                       std::string_view gisName,
                                                       std::string_view gisId) const
{
    const int32_t j = GisGroupOf(group);
    const int32_t nameField = GuiFieldIndex(group, guiName);
    const int32_t nameGis = GisFieldIndex(j, gisName);
    const int32_t idGis = GisFieldIndex(j, gisId);
    if (nameField < 0 || nameGis < 0 || idGis < 0 || GisFieldOf(group, nameField) < 0)
        return RNameFields{};
    return RNameFields{nameField, nameGis, idGis};
}

// Rebuilds every front-end element from the GIS element at the same index; former field values are
// dropped, and fields without a partner end up with an empty list. Negative name indexes switch
// off the joining of name and id.
void CImpExpMapper::CopyGroupToGui(int32_t group, int32_t nameField, int32_t gisName, int32_t gisId)
{
    Cgroup& gui = *mGUIdata->GroupAt(group);
    const Cgroup& gis = *mGISdata->GroupAt(GisGroupOf(group));
    const std::vector<int32_t>& map = mFieldToGis[At(group)];
    bool hasPointField = false;
    // Found out once per group, because the vertices go either into the point fields or into the
    // front-end polyline, not into both.
    for (const int32_t m : map)
        hasPointField = hasPointField || m == -2;
    gui.ElemArr.resize(gis.ElemArr.size());
    for (std::size_t e = 0; e < gis.ElemArr.size(); ++e) {
        Relem& target = gui.ElemArr[e];
        const Relem& source = gis.ElemArr[e];
        target.Content.assign(gui.FieldKeys.size(), Astring());
        // Starts anew for each element. With two point fields and a shape of two vertices, the
        // first field gets vertex 0 and the second vertex 1; with a single vertex both get the
        // same one. An empty shape fills all four values with the marker text.
        bool firstPointField = true;
        for (std::size_t k = 0; k < target.Content.size() && k < map.size(); ++k) {
            if (map[k] >= 0) {
                target.Content[k] = ListCopy(source, At(map[k]));
            } else if (map[k] == -2) {
                // The first point field takes the shape's first point, later ones its last
                // (a source's position and its target).
                if (source.PolyLine.empty())
                    target.Content[k] = Astring(4, kNoPoint);
                else
                    target.Content[k] = firstPointField ? source.PolyLine.front() : source.PolyLine.back();
                firstPointField = false;
            }
        }
        // Runs after the field loop because it replaces the plain name copied there: name "Stack"
        // and id "17" become "Stack;17", which CopyGroupToGis takes apart again.
        if (nameField >= 0) {
            std::string joined;
            CombineStr(FirstOf(ListCopy(source, At(gisName))), FirstOf(ListCopy(source, At(gisId))), joined);
            target.Content[At(nameField)] = Astring{joined};
        }
        // The polyline is carried over only if the front-end group declares a polyline key;
        // without one it is emptied.
        if (!hasPointField)
            target.PolyLine = gui.PolyKey.empty() ? std::vector<Astring>() : source.PolyLine;
    }
}

// Completes a point field with a height that the GIS keeps in a column of its own. The x and y
// must already be in the front-end field, so the group copy has to come first.
bool CImpExpMapper::CopyGIStoGUIdirect(int32_t group, int32_t guiField, int32_t gisField)
{
    if (!DirectFieldsValid(group, guiField, gisField))
        return false;
    const int32_t j = GisGroupOf(group);
    Cgroup& gui = *mGUIdata->GroupAt(group);
    const Cgroup& gis = *mGISdata->GroupAt(j);
    for (std::size_t e = 0; e < gui.ElemArr.size() && e < gis.ElemArr.size(); ++e) {
        Astring& value = ListOf(gui.ElemArr[e], At(guiField));
        // Without x and y there is no place to look up the ground, so the element stays as it is.
        if (value.size() < 2)
            continue;
        // Builds the point from x, y and the column's height, dropping further values. As the
        // height is fetched from the GIS each time, repeating the call does not subtract the
        // ground twice.
        value = Astring{value[0], value[1], FirstOf(ListCopy(gis.ElemArr[e], At(gisField)))};
        // An empty flag counts as absolute here and is filled in. If no ground is found, the
        // height stays as the GIS gave it and the method still returns true.
        if (FlagTolerant(j, static_cast<int32_t>(e), AbsFlagFieldOf(group)))
            ToRelHeight(value);
    }
    return true;
}

// Requires a map and a flag column besides the two fields, since the direct copies may have to
// convert each height they move.
bool CImpExpMapper::DirectFieldsValid(int32_t group, int32_t guiField, int32_t gisField) const
{
    const int32_t j = GisGroupOf(group);
    if (j < 0 || mMap == nullptr || AbsFlagFieldOf(group) < 0)
        return false;
    return InRange(gisField, mGISdata->GroupAt(j)->FieldKeys.size()) &&
           InRange(guiField, mGUIdata->GroupAt(group)->FieldKeys.size());
}

// ---- front end to GIS ----

bool CImpExpMapper::CopyGUItoGISsimple(int32_t group, bool copyPoints)
{
    if (GisGroupOf(group) < 0 || mGUIdata->GroupAt(group) == nullptr)
        return false;
    CopyGroupToGis(group, -1, -1, -1, copyPoints);
    return true;
}

bool CImpExpMapper::CopyGUItoGIS(int32_t group, std::string_view guiName, std::string_view gisName,
                                 std::string_view gisId, bool copyPoints)
{
    if (GisGroupOf(group) < 0 || mGUIdata->GroupAt(group) == nullptr)
        return false;
    const RNameFields names = NameFieldsOf(group, guiName, gisName, gisId);
    CopyGroupToGis(group, names.nameField, names.gisName, names.gisId, copyPoints);
    return true;
}

// Writes over the mapped columns only: columns without a front-end partner keep what the GIS
// element held, unlike in CopyGroupToGui, which starts each element afresh.
void CImpExpMapper::CopyGroupToGis(int32_t group, int32_t nameField, int32_t gisName, int32_t gisId,
                                   bool copyPoints)
{
    const Cgroup& gui = *mGUIdata->GroupAt(group);
    Cgroup& gis = *mGISdata->GroupAt(GisGroupOf(group));
    const std::vector<int32_t>& map = mFieldToGis[At(group)];
    gis.ElemArr.resize(gui.ElemArr.size());
    bool pointFieldMet = false;
    for (std::size_t e = 0; e < gui.ElemArr.size(); ++e) {
        const Relem& source = gui.ElemArr[e];
        Relem& target = gis.ElemArr[e];
        // New elements, and those with fewer lists than the table has columns, are filled up with
        // single empty texts, so that every column has a list even if nothing is copied into it.
        if (target.Content.size() < gis.FieldKeys.size())
            target.Content.resize(gis.FieldKeys.size(), Astring(1));
        for (std::size_t k = 0; k < map.size(); ++k) {
            if (map[k] >= 0) {
                ListOf(target, At(map[k])) = ListCopy(source, k);
            } else if (map[k] == -2) {
                // Point fields become vertices in the order of the fields, which is the order
                // CopyGroupToGui relies on when it takes the first and the last vertex.
                target.PolyLine.push_back(ListCopy(source, k));
                pointFieldMet = true;
            }
        }
        if (nameField >= 0) {
            std::string name, id;
            // Undoes the joining: "Stack;17" gives name "Stack" and id "17". A name without a
            // semicolon is taken whole and the id column becomes empty.
            SplitStr(";", FirstOf(ListCopy(source, At(nameField))), name, id);
            ListOf(target, At(gisName)) = Astring{name};
            ListOf(target, At(gisId)) = Astring{id};
        }
        // With copyPoints false the GIS element keeps its own vertices, apart from those that
        // point fields have added.
        if (copyPoints && !pointFieldMet)
            target.PolyLine = gui.PolyKey.empty() ? std::vector<Astring>() : source.PolyLine;
    }
}

// Writes the height of a point field into a GIS column, made absolute if the element's flag says
// so. The height comes from the point itself or, with takeHeightFromGis, from the column, where
// the point supplies only the place for the ground.
bool CImpExpMapper::CopyGUItoGISdirect(int32_t group, int32_t guiField, bool takeHeightFromGis,
                                       int32_t gisField)
{
    if (!DirectFieldsValid(group, guiField, gisField))
        return false;
    const int32_t j = GisGroupOf(group);
    const Cgroup& gui = *mGUIdata->GroupAt(group);
    Cgroup& gis = *mGISdata->GroupAt(j);
    for (std::size_t e = 0; e < gui.ElemArr.size() && e < gis.ElemArr.size(); ++e) {
        Astring value = ListCopy(gui.ElemArr[e], At(guiField));
        if (value.size() < 2)
            continue;
        Astring& target = ListOf(gis.ElemArr[e], At(gisField));
        if (takeHeightFromGis) {
            // An empty column means no height was given; it stays empty instead of being
            // converted.
            if (Trim(FirstOf(target)).empty())
                continue;
            value.resize(std::max<std::size_t>(value.size(), 3));
            value[2] = FirstOf(target);
        } else if (value.size() < 3) {
            continue;
        }
        if (FlagTolerant(j, static_cast<int32_t>(e), AbsFlagFieldOf(group))) {
            // A height that cannot be made absolute is kept as a height above ground, and the flag
            // is changed to match. Leaving the flag at yes would make the number read as an
            // absolute height.
            if (OffTheTerrain(value))
                FlagRelative(j, static_cast<int32_t>(e), AbsFlagFieldOf(group));
            else
                ToAbsHeight(value);
        }
        // The list is fetched again because the flag calls go through ListOf, which may have grown
        // the element and moved the list that target refers to.
        ListOf(gis.ElemArr[e], At(gisField)) = Astring{value[2]};
    }
    return true;
}

// Copies one single text per element, for values the mapping does not cover. On each side a field
// index of 0 or more selects that field; a negative one selects the vertex with the given point
// index instead.
bool CImpExpMapper::CopyGUItoGISsub(int32_t group, int32_t guiField, int32_t guiPoint, int32_t guiPos,
                                    int32_t gisField, int32_t gisPoint, int32_t gisPos)
{
    const int32_t j = GisGroupOf(group);
    Cgroup* gui = mGUIdata->GroupAt(group);
    if (j < 0 || gui == nullptr || guiPos < 0 || gisPos < 0)
        return false;
    Cgroup& gis = *mGISdata->GroupAt(j);
    if (guiField >= 0 ? !InRange(guiField, gui->FieldKeys.size()) : guiPoint < 0)
        return false;
    if (gisField >= 0 ? !InRange(gisField, gis.FieldKeys.size()) : gisPoint < 0)
        return false;
    for (std::size_t e = 0; e < gui->ElemArr.size() && e < gis.ElemArr.size(); ++e) {
        const Relem& source = gui->ElemArr[e];
        Astring value;
        if (guiField >= 0)
            value = ListCopy(source, At(guiField));
        else if (At(guiPoint) < source.PolyLine.size())
            value = source.PolyLine[At(guiPoint)];
        // A missing vertex or position gives an empty text, which is still written and so replaces
        // an older value.
        const std::string text = At(guiPos) < value.size() ? value[At(guiPos)] : std::string();
        Relem& target = gis.ElemArr[e];
        // Vertices are added up to the one wanted: point 1 of an empty shape creates two, of which
        // vertex 0 stays an empty list.
        if (gisField < 0 && target.PolyLine.size() <= At(gisPoint))
            target.PolyLine.resize(At(gisPoint) + 1);
        Astring& into = gisField >= 0 ? ListOf(target, At(gisField)) : target.PolyLine[At(gisPoint)];
        if (into.size() <= At(gisPos))
            into.resize(At(gisPos) + 1);
        into[At(gisPos)] = text;
    }
    return true;
}

// ---- heights of one point ----

bool CImpExpMapper::GroundAt(const Astring& point, double& ground)
{
    // The result is 0 on every failure, so callers must go by the return value to tell a missing
    // ground from one at height 0.
    ground = 0;
    if (mMap == nullptr || point.size() < 2)
        return false;
    // Coordinates that are no numbers read as 0 and then find no ground.
    double x = 0, y = 0;
    ParseNumber(point[0], x);
    ParseNumber(point[1], y);
    // The adaption works on the local x and y, so the lookup uses the adapted place while the
    // point keeps its own coordinates. The note stays set until the next SetMap.
    if (mCheck != nullptr && mCheck->AdaptToKoordSystem(x, y))
        mKoordSysChanged = true;
    return mMap->ExactHd(CV2{x, y}, ground);
}

// True only for readable coordinates without ground. Unreadable ones are not counted, since they
// say nothing about the terrain. Without a map every readable place would count as off it, so
// callers first check through Ready or DirectFieldsValid that there is one.
bool CImpExpMapper::OffTheTerrain(const Astring& point)
{
    double x = 0, y = 0;
    double ground = 0;
    return point.size() >= 2 && ParseNumber(point[0], x) == 0 && ParseNumber(point[1], y) == 0 &&
           !GroundAt(point, ground);
}

// Switches the element to heights above ground without touching the heights, so it belongs only
// where they have not yet been made absolute.
void CImpExpMapper::FlagRelative(int32_t gisGroup, int32_t element, int32_t flagField)
{
    Cgroup* gis = mGISdata->GroupAt(gisGroup);
    if (gis != nullptr && InRange(element, gis->ElemArr.size()) && flagField >= 0)
        ListOf(gis->ElemArr[At(element)], At(flagField)) = Astring{"nein"};
}

bool CImpExpMapper::ToRelHeight(Astring& point)
{
    return ConvertHeights(point, RelativeText);
}

bool CImpExpMapper::ToAbsHeight(Astring& point)
{
    // A place of x and y alone gives no height (a target the calculation takes as not
    // given): its shape's vertex holds none either, never the ground's.
    if (point.size() == 2)
        point.push_back(kNotGiven);
    return ConvertHeights(point, AbsoluteText);
}

// Converts the third value and, if present, the fourth with the same ground, so their difference
// is kept. Without ground or with fewer than three values the point is left unchanged and the
// result is false.
bool CImpExpMapper::ConvertHeights(Astring& point,
                                   std::string (*convert)(const std::string&, double))
{
    double ground = 0;
    if (point.size() < 3 || !GroundAt(point, ground))
        return false;
    point[2] = convert(point[2], ground);
    if (point.size() >= 4)
        point[3] = convert(point[3], ground);
    return true;
}

bool CImpExpMapper::ToAbsHeightOnlyM(Astring& point)
{
    double ground = 0;
    if (point.size() < 4 || !GroundAt(point, ground))
        return false;
    point[3] = AbsoluteText(point[3], ground);
    return true;
}

// Brings a point to four values, the fourth being the ground: "0" for relative heights, the map's
// height for absolute ones. A point that already has four keeps them. If the map gives no ground,
// the result is false but the point has been extended with "0".
bool CImpExpMapper::ExtendTo4dim(Astring& point, bool absolute)
{
    if (point.size() == 4)
        return true;
    if (point.size() > 4)
        return false;
    point.resize(4);
    point[3] = "0";
    if (!absolute)
        return true;
    double ground = 0;
    if (!GroundAt(point, ground))
        return false;
    point[3] = FormatG(OnHeightGrid(ground, ground));
    return true;
}

// Stricter than GroundAt, which reads a faulty coordinate as 0: here both must be numbers, so that
// no ground is reported for a place nobody gave.
bool CImpExpMapper::AbsGroundHeightFrom(const Astring& point, double& height)
{
    height = 0;
    double x = 0, y = 0;
    if (point.size() < 2 || mMap == nullptr || ParseNumber(point[0], x) != 0 || ParseNumber(point[1], y) != 0)
        return false;
    return GroundAt(point, height);
}

// ---- many points ----

bool CImpExpMapper::Ready(int32_t group) const
{
    return mGUIdata->GroupAt(group) != nullptr && GisGroupOf(group) >= 0 && mMap != nullptr &&
           AbsFlagFieldOf(group) >= 0;
}

// Reading also writes: an empty flag becomes "ja" in the GIS data. After this call a strict
// reading therefore sees the same answer.
bool CImpExpMapper::FlagTolerant(int32_t gisGroup, int32_t element, int32_t flagField)
{
    Cgroup* gis = mGISdata->GroupAt(gisGroup);
    if (gis == nullptr || !InRange(element, gis->ElemArr.size()) || flagField < 0)
        return false;
    return IsYesTolerant(ListOf(gis->ElemArr[At(element)], At(flagField)));
}

// Works on a copy and fills nothing in, so checks and conversions towards the front end leave the
// GIS flags as they were read.
bool CImpExpMapper::FlagStrict(int32_t gisGroup, int32_t element, int32_t flagField) const
{
    const Cgroup* gis = mGISdata->GroupAt(gisGroup);
    if (gis == nullptr || !InRange(element, gis->ElemArr.size()) || flagField < 0)
        return false;
    bool invalid = false;
    return IsYes(FirstOf(ListCopy(gis->ElemArr[At(element)], At(flagField))), invalid);
}

// Share of vertices whose fourth value lies between the ground and the third value. Of 4 vertices
// with 3 fitting the result is 75; a group without vertices counts as 100, one that is not ready
// as 0.
double CImpExpMapper::Dim4PolyIsPlausiblePercent(int32_t group)
{
    if (!Ready(group))
        return 0;
    const int32_t j = GisGroupOf(group);
    const Cgroup& gui = *mGUIdata->GroupAt(group);
    int64_t total = 0, plausible = 0;
    for (std::size_t e = 0; e < gui.ElemArr.size(); ++e) {
        const bool absolute = FlagStrict(j, static_cast<int32_t>(e), AbsFlagFieldOf(group));
        for (const Astring& point : gui.ElemArr[e].PolyLine) {
            ++total;
            double height = 0, lower = 0, reference = 0;
            // Vertices with a missing or unreadable height are already in the total, so they lower
            // the percentage.
            if (point.size() < 4 || ParseNumber(point[2], height) != 0 || ParseNumber(point[3], lower) != 0)
                continue;
            if (absolute && !GroundAt(point, reference))
                continue;
            // The reference is the map's ground for absolute heights and stays 0 for relative
            // ones. The 0.01 allows for rounding: over a ground of 50, a lower height of 49.995
            // passes and 49.98 does not.
            if (lower <= height && lower >= reference - 0.01)
                ++plausible;
        }
    }
    return total == 0 ? 100.0 : 100.0 * static_cast<double>(plausible) / static_cast<double>(total);
}

void CImpExpMapper::Dim4PolyToGround(int32_t group)
{
    if (!Ready(group))
        return;
    const int32_t j = GisGroupOf(group);
    Cgroup& gui = *mGUIdata->GroupAt(group);
    for (std::size_t e = 0; e < gui.ElemArr.size(); ++e) {
        const bool absolute = FlagStrict(j, static_cast<int32_t>(e), AbsFlagFieldOf(group));
        for (Astring& point : gui.ElemArr[e].PolyLine) {
            if (point.size() < 4)
                point.resize(4);
            // As a relative height, 0 is the ground itself; made absolute it becomes the ground's
            // height. Where the map has no ground the "0" remains.
            point[3] = "0";
            if (absolute)
                ToAbsHeightOnlyM(point);
        }
    }
}

// Makes the heights of one field, or with a negative field of all vertices, relative in the
// front-end data. The GIS flag is not changed, so a second call would subtract the ground again.
// Points without ground keep their height, and the result is still true.
bool CImpExpMapper::ToRelHeightMany(int32_t group, int32_t field)
{
    const Cgroup* gui = mGUIdata->GroupAt(group);
    if (gui == nullptr || field >= static_cast<int32_t>(gui->FieldKeys.size()) || !Ready(group))
        return false;
    const int32_t j = GisGroupOf(group);
    Cgroup& target = *mGUIdata->GroupAt(group);
    for (std::size_t e = 0; e < target.ElemArr.size(); ++e) {
        if (!FlagStrict(j, static_cast<int32_t>(e), AbsFlagFieldOf(group)))
            continue;
        if (field < 0) {
            for (Astring& point : target.ElemArr[e].PolyLine)
                ToRelHeight(point);
        } else {
            ToRelHeight(ListOf(target.ElemArr[e], At(field)));
        }
    }
    return true;
}

// For heights stored apart from their point: field gives the place, and the height comes from
// heightField or, if that is negative, from the GIS column. In the second case the completed point
// is written back into field.
bool CImpExpMapper::ToRelHeightMany(int32_t group, int32_t field, int32_t heightField,
                                    int32_t gisHeightField)
{
    Cgroup* gui = mGUIdata->GroupAt(group);
    if (gui == nullptr || !Ready(group) || !InRange(field, gui->FieldKeys.size()) ||
        heightField >= static_cast<int32_t>(gui->FieldKeys.size()))
        return false;
    const int32_t j = GisGroupOf(group);
    const Cgroup& gis = *mGISdata->GroupAt(j);
    if (gisHeightField >= static_cast<int32_t>(gis.FieldKeys.size()))
        return false;
    for (std::size_t e = 0; e < gui->ElemArr.size(); ++e) {
        Relem& element = gui->ElemArr[e];
        Astring value = ListCopy(element, At(field));
        // Cuts or extends the copy to x, y and one height, so that only a single height is
        // converted.
        value.resize(3);
        const bool absolute = FlagStrict(j, static_cast<int32_t>(e), AbsFlagFieldOf(group));
        if (heightField < 0) {
            if (gisHeightField < 0)
                return false;
            const Astring heights =
                e < gis.ElemArr.size() ? ListCopy(gis.ElemArr[e], At(gisHeightField)) : Astring(1);
            value[2] = heights.empty() ? std::string() : heights.back();
            // An absolute height without ground is not taken over: the front-end field keeps its
            // old value rather than receiving a height of the wrong kind.
            if (!absolute || ToRelHeight(value))
                ListOf(element, At(field)) = value;
        } else {
            Astring& heights = ListOf(element, At(heightField));
            if (heights.empty())
                heights.emplace_back();
            // The place only serves to find the ground; just the last height of the list is
            // replaced, and the point field stays as it was.
            value[2] = heights.back();
            if (!absolute || ToRelHeight(value))
                heights.back() = value[2];
        }
    }
    return true;
}

// The way towards the GIS: works on the GIS elements after the group copy and makes their heights
// absolute. The flag stays at yes, so a second call would add the ground again.
bool CImpExpMapper::FromRelHeightMany(int32_t group, int32_t field)
{
    const Cgroup* gui = mGUIdata->GroupAt(group);
    if (gui == nullptr || field >= static_cast<int32_t>(gui->FieldKeys.size()) || !Ready(group))
        return false;
    const int32_t j = GisGroupOf(group);
    // A point field maps to -2 and so falls, like a negative field, to the vertices of the shape,
    // where CopyGroupToGis has put it.
    const int32_t mapped = field < 0 ? -1 : GisFieldOf(group, field);
    Cgroup& gis = *mGISdata->GroupAt(j);
    for (std::size_t e = 0; e < gis.ElemArr.size(); ++e) {
        if (!FlagTolerant(j, static_cast<int32_t>(e), AbsFlagFieldOf(group)))
            continue;
        // Pointers let a single column and a whole polyline share the test and the conversion
        // below. The test has to see all points before the first is changed, or an element could
        // end up with both kinds of height.
        std::vector<Astring*> points;
        if (mapped < 0) {
            for (Astring& point : gis.ElemArr[e].PolyLine)
                points.push_back(&point);
        } else {
            points.push_back(&ListOf(gis.ElemArr[e], At(mapped)));
        }
        // One flag for all the element's heights: one point off the terrain keeps them all
        // above the ground.
        if (std::any_of(points.begin(), points.end(), [this](const Astring* point) { return OffTheTerrain(*point); })) {
            FlagRelative(j, static_cast<int32_t>(e), AbsFlagFieldOf(group));
            continue;
        }
        for (Astring* point : points)
            ToAbsHeight(*point);
    }
    return true;
}

// Looks for an element still flagged absolute with a vertex that has no ground. The three results
// are indexes into the GIS data, although the search follows the front-end groups; they are set
// only when the method returns true.
bool CImpExpMapper::FirstAbsoluteOffTheTerrain(int32_t& gisGroup, int32_t& element, int32_t& point)
{
    for (std::size_t g = 0; g < mGUIdata->Groups().size(); ++g) {
        const auto group = static_cast<int32_t>(g);
        if (!Ready(group))
            continue;
        const int32_t j = GisGroupOf(group);
        const Cgroup& gis = *mGISdata->GroupAt(j);
        for (std::size_t e = 0; e < gis.ElemArr.size(); ++e) {
            if (!FlagStrict(j, static_cast<int32_t>(e), AbsFlagFieldOf(group)))
                continue;
            const std::vector<Astring>& points = gis.ElemArr[e].PolyLine;
            for (std::size_t p = 0; p < points.size(); ++p) {
                if (!OffTheTerrain(points[p]))
                    continue;
                gisGroup = j;
                element = static_cast<int32_t>(e);
                point = static_cast<int32_t>(p);
                return true;
            }
        }
    }
    return false;
}

// ---- report ----

void CImpExpMapper::WriteMapping(const std::string& fileName) const
{
    TextFile file;
    if (!OpenWrite(file, fileName))
        return;
    const std::vector<Cgroup>& gui = mGUIdata->Groups();
    const std::vector<Cgroup>& gis = mGISdata->Groups();
    const std::string tab = "\t";
    for (std::size_t i = 0; i < gui.size(); ++i) {
        const int32_t j = GisGroupOf(static_cast<int32_t>(i));
        file.WriteLn();
        file.WriteLn(msg8304.Text() + tab + gui[i].GroupKey + tab + msg8305.Text() + tab + gui[i].GroupAltKey +
                     tab + msg8306.Text() + tab + (j >= 0 ? gis[At(j)].GroupKey : std::string("---")) + tab +
                     (j >= 0 ? msg8302.Text() : msg8303.Text()));
        file.WriteLn(std::string(60, '-'));
        if (j < 0)
            continue;
        for (std::size_t k = 0; k < gui[i].FieldKeys.size(); ++k) {
            const std::string alt = k < gui[i].FieldAltKeys.size() ? gui[i].FieldAltKeys[k] : std::string();
            const int32_t f = GisFieldOf(static_cast<int32_t>(i), static_cast<int32_t>(k));
            // Starts from the status for no partner; the special keys "*" and "-" get texts of
            // their own, so that a field left out on purpose does not look like a failed match.
            std::string status = msg8303.Text();
            if (f >= 0)
                status = msg8302.Text();
            else if (alt == "*")
                status = msg8307.Text();
            else if (alt == "-")
                status = msg8308.Text();
            file.WriteLn(msg8309.Text() + tab + gui[i].FieldKeys[k] + tab + msg8305.Text() + tab + alt + tab +
                         msg8306.Text() + tab + (f >= 0 ? gis[At(j)].FieldKeys[At(f)] : std::string("---")) + tab +
                         status);
        }
        if (!mRelAbsData || i >= mRelAbsData->Groups().size())
            continue;
        const Cgroup& flags = mRelAbsData->Groups()[i];
        // One column per group, so every flag field listed below shows the same partner.
        const int32_t flag = AbsFlagFieldOf(static_cast<int32_t>(i));
        for (std::size_t k = 0; k < flags.FieldKeys.size(); ++k) {
            const std::string alt = k < flags.FieldAltKeys.size() ? flags.FieldAltKeys[k] : std::string();
            file.WriteLn(msg8309.Text() + tab + flags.FieldKeys[k] + tab + msg8305.Text() + tab + alt + tab +
                         msg8306.Text() + tab + (flag >= 0 ? gis[At(j)].FieldKeys[At(flag)] : std::string("---")) +
                         tab + (flag >= 0 ? msg8302.Text() : msg8303.Text()));
        }
    }
    try {
        file.Close();
    } catch (const std::exception&) {
        // The report is for inspection only; a failed write leaves what was written.
    }
}

// ---- module routines ----

void SplitStr(std::string_view separator, std::string_view text, std::string& first,
              std::string& second)
{
    // An empty separator counts as not found, because find would report it at position 0.
    const std::size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) {
        first = std::string(text);
        second.clear();
        return;
    }
    // Cuts at the first separator only: "A;B;3" gives "A" and "B;3". The parts are trimmed,
    // whereas a text without separator is handed back unchanged.
    first = Trim(text.substr(0, at));
    second = Trim(text.substr(at + separator.size()));
}

// Adds the semicolon only if there is a second part, so a name without id stays a plain name. An
// empty first part still gives ";17", which SplitStr takes apart correctly.
void CombineStr(std::string_view first, std::string_view second, std::string& joined)
{
    joined = Trim(first);
    const std::string rest = Trim(second);
    if (!rest.empty())
        joined += ";" + rest;
}

// Afterwards the list has at least one entry and its first is not empty; the change reaches the
// caller's data.
bool IsYesTolerant(Astring& values)
{
    if (values.empty())
        values.emplace_back();
    if (values[0].empty())
        values[0] = "ja";
    bool invalid = false;
    return IsYes(values[0], invalid);
}

// Shortens points to count values and never extends them: with 3, a point of four values loses its
// last. A negative field means the vertices of the polyline, otherwise the list of that field is
// cut.
void ReduceKoordDimsTo(int32_t group, int32_t field, CWlpData& data, int32_t count)
{
    Cgroup* g = data.GroupAt(group);
    if (g == nullptr || count < 0 || field >= static_cast<int32_t>(g->FieldKeys.size()))
        return;
    for (Relem& element : g->ElemArr) {
        if (field < 0) {
            for (Astring& point : element.PolyLine)
                if (point.size() > At(count))
                    point.resize(At(count));
        } else {
            Astring& value = ListOf(element, At(field));
            if (value.size() > At(count))
                value.resize(At(count));
        }
    }
}

void TranslateAbsRelTo(int32_t group, int32_t field, CWlpData& data)
{
    Cgroup* g = data.GroupAt(group);
    if (g == nullptr || !InRange(field, g->FieldKeys.size()))
        return;
    for (Relem& element : g->ElemArr) {
        Astring& value = ListOf(element, At(field));
        // The right side is evaluated first since C++17, so IsYesTolerant has already given an
        // empty list its entry when value[0] is written. An empty flag thus becomes "2", the same
        // as yes.
        value[0] = IsYesTolerant(value) ? "2" : "1";
    }
}
