// Tests of the GIS field mapping: the map from the declared structures, copies in both
// directions, names, and heights against a tilted terrain plane computed in the test.
#include "project/gis/ImpExpMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "project/gis/GisStructure.h"
#include "project/gis/tests/GisTerrain.h"

namespace {

using gis_test::PlaneHeight;
using test_support::ReadBytes;
using test_support::TempFolder;

// Heights are written to 4 decimals; the terrain is interpolated in double precision.
constexpr double kMapperHeightTolerance = 1e-4;

// Throws std::invalid_argument when the text does not begin with a number, which fails the running
// test. Text after the number is ignored, so the tests use this for checks within a tolerance and
// compare whole texts where the exact form matters.
double Number(const std::string& text)
{
    return std::stod(text);
}

// A mapper on the declared project structures.
struct Project {
    // Declares the groups and fields but makes no map. A test can therefore add elements or change
    // a GroupAltKey first and then has to call MakeMapping itself before it copies.
    Project()
    {
        CreateProjectStructGUI(*mapper.mGUIdata);
        CreateRelAbsStructGUI(*mapper.mRelAbsData);
        CreateProjectStructGIS(*mapper.mGISdata);
    }
    int32_t Gui(std::string_view key) const { return GroupIndex(key, mapper.mGUIdata->Groups()); }
    Cgroup& GuiGroup(std::string_view key) { return *mapper.mGUIdata->GroupAt(Gui(key)); }
    // The result of GroupAt is dereferenced unchecked, so the key must name a declared group. The
    // reference points into the mapper's own data, so changes through it are seen by the next
    // copy.
    Cgroup& GisGroup(std::string_view key)
    {
        return *mapper.mGISdata->GroupAt(GroupIndex(key, mapper.mGISdata->Groups()));
    }
    // A GIS element: values by column name, and its points.
    void AddGis(std::string_view group, std::initializer_list<std::pair<const char*, const char*>> values,
                std::vector<Astring> points = {})
    {
        CWlpData& gis = *mapper.mGISdata;
        // The order matters: the new element goes into the selected group, and PutField then
        // writes into that new element.
        gis.SelGroup(group);
        gis.AddEmptyElement();
        // A misspelt column is reported with its key, instead of showing up later as a puzzling
        // empty value.
        for (const auto& [key, value] : values)
            EXPECT_TRUE(gis.PutField(key, value)) << key;
        gis.GroupAt(gis.GetCurrGroupNdx())->ElemArr.back().PolyLine = std::move(points);
    }
    Astring GuiValue(std::string_view group, size_t element, std::string_view key)
    {
        Cgroup& g = GuiGroup(group);
        // A negative index would become a huge size_t in the cast, so at() throws instead of
        // reading outside the content.
        return g.ElemArr.at(element).Content.at(static_cast<size_t>(FieldIndex(key, g.FieldKeys)));
    }
    Astring GisValue(std::string_view group, size_t element, std::string_view key)
    {
        Cgroup& g = GisGroup(group);
        return g.ElemArr.at(element).Content.at(static_cast<size_t>(FieldIndex(key, g.FieldKeys)));
    }
    CImpExpMapper mapper;
};

// A point of the plane given as texts: x, y and heights.
Astring PointAt(double x, double y, std::initializer_list<std::string> heights)
{
    // The coordinates are formatted from numbers, but the heights are appended exactly as given.
    // Texts such as "x" thus reach the mapper unchanged, and an empty list gives a point of x and
    // y alone.
    Astring point = {FormatG(x), FormatG(y)};
    point.insert(point.end(), heights);
    return point;
}

TEST(ImpExpMapper, SplitStrCutsAtTheFirstSeparator)
{
    // Blanks around the parts are trimmed only where a separator is found; without one the whole
    // text, blanks included, is the first part. In "a;b;c" the second separator stays in the
    // second part.
    struct Row {
        const char* text;
        std::string first;
        std::string second;
    } rows[] = {
        {" Stand 1 ", " Stand 1 ", ""}, // no separator: unchanged
        {"Stand 1 ; 17 ", "Stand 1", "17"},
        {"a;b;c", "a", "b;c"},
        {";17", "", "17"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Both start as "x" so that an output the call forgot to write cannot pass for an expected
        // empty text.
        std::string first = "x", second = "x";
        SplitStr(";", row.text, first, second);
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(second, row.second);
    }
}

TEST(ImpExpMapper, CombineStrJoinsANonEmptyId)
{
    // The same string takes all three results, so the last check also shows that an earlier result
    // is replaced and not appended to. An id of blanks counts as empty and adds no separator.
    std::string joined;
    CombineStr(" Stand 1 ", " 17", joined);
    EXPECT_EQ(joined, "Stand 1;17");
    CombineStr("Stand 1", "  ", joined);
    EXPECT_EQ(joined, "Stand 1");
    CombineStr("", "", joined);
    EXPECT_EQ(joined, "");
}

TEST(ImpExpMapper, MapsTheDeclaredStructuresThroughTheirAltKeys)
{
    Project p;
    ASSERT_TRUE(p.mapper.MakeMapping());
    // The mapper addresses groups by index, so the names are looked up once here. The map is then
    // checked in both directions: front end to GIS and back.
    const int32_t sources = p.Gui(cGroupQuelle);
    const int32_t srcs = GroupIndex("Srcs", p.mapper.mGISdata->Groups());
    EXPECT_EQ(p.mapper.GisGroupOf(sources), srcs);
    EXPECT_EQ(p.mapper.GuiGroupOf(srcs), sources);
    const Cgroup& gis = p.GisGroup("Srcs");
    // Two negative results must be told apart: -2 marks a field held in the shape's points, -1 a
    // field without any counterpart. The GIS "ID" gives -1 because no front-end field of its own
    // stands for it; the copies with ids join it to the name.
    EXPECT_EQ(p.mapper.GisFieldOf(sources, 0), FieldIndex("Name", gis.FieldKeys));
    EXPECT_EQ(p.mapper.GisFieldOf(sources, 2), -2); // "Koor": a shape point
    EXPECT_EQ(p.mapper.GisFieldOf(sources, 4), FieldIndex("Waffenbez", gis.FieldKeys));
    EXPECT_EQ(p.mapper.GuiFieldOf(srcs, FieldIndex("Waffenbez", gis.FieldKeys)), 4);
    EXPECT_EQ(p.mapper.GuiFieldOf(srcs, FieldIndex("ID", gis.FieldKeys)), -1);
    EXPECT_EQ(p.mapper.AbsFlagFieldOf(sources), FieldIndex("DK_Habs", gis.FieldKeys));
    EXPECT_EQ(p.mapper.AbsFlagFieldOf(0), -1); // the global data has no heights

    // A group whose GIS name names no GIS group: no map, and every copy fails.
    p.mapper.mGUIdata->GroupAt(sources)->GroupAltKey = "Nirgends";
    // One unmapped group does not make the whole mapping fail. The second call also replaces the
    // earlier map, since the same lookups that gave an index above now give -1.
    ASSERT_TRUE(p.mapper.MakeMapping());
    EXPECT_EQ(p.mapper.GisGroupOf(sources), -1);
    EXPECT_EQ(p.mapper.GisFieldOf(sources, 0), -1);
    EXPECT_EQ(p.mapper.GuiGroupOf(srcs), -1);
    EXPECT_FALSE(p.mapper.CopyGIStoGUIsimple(sources));
    EXPECT_FALSE(p.mapper.CopyGIStoGUI(sources, "Name", "Name", "ID"));
    EXPECT_FALSE(p.mapper.CopyGUItoGISsimple(sources, true));
    EXPECT_FALSE(p.mapper.CopyGUItoGIS(sources, "Name", "Name", "ID", true));
    // An index beyond the groups is refused with false in the same way as an unmapped group.
    EXPECT_FALSE(p.mapper.CopyGIStoGUIsimple(99));

    // Relative/absolute data must have one group per front-end group; empty data maps nothing.
    p.mapper.mRelAbsData->ClearAll();
    EXPECT_FALSE(p.mapper.MakeMapping());
    // A null pointer is treated differently from data without groups: with no relative/absolute
    // data at all the mapping still succeeds.
    p.mapper.mRelAbsData.reset();
    EXPECT_TRUE(p.mapper.MakeMapping());
    p.mapper.mGISdata->ClearAll();
    EXPECT_FALSE(p.mapper.MakeMapping());
}

TEST(ImpExpMapper, CopiesGisElementsWithTheirPointsAndJoinedNames)
{
    Project p;
    // Three points for two point fields: "Koor" takes the first and "Ziel" the last, so the middle
    // one at 600050 reaches neither. The second element has a single point, which then serves as
    // its "Ziel".
    p.AddGis("Srcs", {{"Name", "Stand 1"}, {"ID", "17"}, {"Waffenbez", "Stgw 90"}},
             {{"600010", "200010", "401"}, {"600050", "200020", "402"}, {"600100", "200030", "403"}});
    p.AddGis("Srcs", {{"Name", "Stand 2"}, {"ID", ""}}, {{"600020", "200020", "410"}});
    p.AddGis("Recv", {{"Name", "Haus"}});
    ASSERT_TRUE(p.mapper.MakeMapping());
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(p.Gui(cGroupQuelle), "Name", "Name", "ID"));
    ASSERT_EQ(p.GuiGroup(cGroupQuelle).ElemArr.size(), 2u);
    EXPECT_EQ(p.GuiValue(cGroupQuelle, 0, "Name"), Astring{"Stand 1;17"});
    EXPECT_EQ(p.GuiValue(cGroupQuelle, 1, "Name"), Astring{"Stand 2"});
    EXPECT_EQ(p.GuiValue(cGroupQuelle, 0, "Waffe"), Astring{"Stgw 90"});
    EXPECT_EQ(p.GuiValue(cGroupQuelle, 0, "Koor"), (Astring{"600010", "200010", "401"}));
    EXPECT_EQ(p.GuiValue(cGroupQuelle, 0, "Ziel"), (Astring{"600100", "200030", "403"}));
    EXPECT_EQ(p.GuiValue(cGroupQuelle, 1, "Ziel"), (Astring{"600020", "200020", "410"}));
    EXPECT_TRUE(p.GuiValue(cGroupQuelle, 0, "#Bemerkung").size() <= 1);

    ASSERT_TRUE(p.mapper.CopyGIStoGUIsimple(p.Gui(cGroupEmpfangspunkt)));
    // The receiver was added without points. Its "Koor" is then not left empty but holds four
    // equal texts.
    EXPECT_EQ(p.GuiValue(cGroupEmpfangspunkt, 0, "Koor"), Astring(4, "101202"));
    EXPECT_EQ(p.GuiValue(cGroupEmpfangspunkt, 0, "Name"), Astring{"Haus"}); // simple: no id joined

    // Polyline groups take the shape; a group without a polyline field keeps no points.
    p.AddGis("Barr", {{"Name", "Wall"}}, {{"1", "2", "3", "0"}, {"4", "5", "6", "0"}});
    p.AddGis("Mteo", {{"Name", "Bise"}}, {{"1", "2"}});
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(p.Gui(cGroupHindernis), "Name", "Name", "ID"));
    EXPECT_EQ(p.GuiGroup(cGroupHindernis).ElemArr[0].PolyLine.size(), 2u);
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(p.Gui(cGroupMeteosituation), "Name", "Name", "ID"));
    EXPECT_TRUE(p.GuiGroup(cGroupMeteosituation).ElemArr[0].PolyLine.empty());
}

TEST(ImpExpMapper, CopiesToGisKeepingGisOnlyColumns)
{
    Project p;
    // Two GIS elements stand against one front-end element. The copy writes over the first in
    // place, which is why its "DK_Habs" and "A7_MA" survive, and drops the surplus second one.
    p.AddGis("Srcs", {{"Name", "alt"}, {"ID", "5"}, {"DK_Habs", "nein"}, {"A7_MA", "12"}});
    p.AddGis("Srcs", {{"Name", "weg"}});
    ASSERT_TRUE(p.mapper.MakeMapping());
    CWlpData& gui = *p.mapper.mGUIdata;
    gui.SelGroup(cGroupQuelle);
    gui.AddEmptyElement();
    // The joined name is taken apart again on the way to GIS: "Stand 1" goes to "Name" and "17" to
    // "ID", both trimmed.
    gui.PutField("Name", " Stand 1 ; 17 ");
    // In this form of PutField the first text is the key and the rest is the value. "Koor" and
    // "Ziel" have no GIS column and become the shape's first and second point.
    gui.PutField(Astring{"Koor", "600010", "200010", "2"});
    gui.PutField(Astring{"Ziel", "600100", "200030", "1"});
    gui.PutField("Waffe", "Pistole");
    ASSERT_TRUE(p.mapper.CopyGUItoGIS(p.Gui(cGroupQuelle), "Name", "Name", "ID", true));
    ASSERT_EQ(p.GisGroup("Srcs").ElemArr.size(), 1u);
    EXPECT_EQ(p.GisValue("Srcs", 0, "Name"), Astring{"Stand 1"});
    EXPECT_EQ(p.GisValue("Srcs", 0, "ID"), Astring{"17"});
    EXPECT_EQ(p.GisValue("Srcs", 0, "Waffenbez"), Astring{"Pistole"});
    EXPECT_EQ(p.GisValue("Srcs", 0, "DK_Habs"), Astring{"nein"});
    EXPECT_EQ(p.GisValue("Srcs", 0, "A7_MA"), Astring{"12"});
    EXPECT_EQ(p.GisGroup("Srcs").ElemArr[0].PolyLine,
              (std::vector<Astring>{{"600010", "200010", "2"}, {"600100", "200030", "1"}}));

    // Polylines are copied only when asked for.
    gui.SelGroup(cGroupHindernis);
    gui.AddEmptyElement();
    gui.PutPoly({{"1", "2", "3", "0"}});
    // The GIS group has no elements yet, so the copy has to create the one that is checked next,
    // even when it leaves the polyline out.
    ASSERT_TRUE(p.mapper.CopyGUItoGISsimple(p.Gui(cGroupHindernis), false));
    EXPECT_TRUE(p.GisGroup("Barr").ElemArr[0].PolyLine.empty());
    ASSERT_TRUE(p.mapper.CopyGUItoGISsimple(p.Gui(cGroupHindernis), true));
    EXPECT_EQ(p.GisGroup("Barr").ElemArr[0].PolyLine.size(), 1u);
}

TEST(ImpExpMapper, RelativeHeightsFollowTheTextRules)
{
    TempFolder temp("gismap");
    // Each cell holds 431.2, so the ground is the same wherever the point lies and the expected
    // texts can be worked out by hand: 435.25 gives 4.05 and 430 gives -1.2.
    gis_test::Terrain flat(temp, 431.2);
    CImpExpMapper mapper;
    mapper.SetMap(&flat.map, &flat.check);
    struct Row {
        const char* name;
        std::string height;
        std::string expected;
    } rows[] = {
        {"a height above the ground", "435.25", "4.05"},
        {"below the ground", "430", "-1.2"},
        {"zero is no height", "0", "0"},
        {"zero written longer", "0.000", "0"},
        {"empty: not given, never a height of 0", "", "NaN"},
        {"a shape's height not given", "NAN", "NaN"},
        {"text", "abc", "0"},
        {"zeros before the fault", "00x", "0"},
        {"a digit before the fault", "12x", "-3000"},
        {"a comma", "431,5", "-3000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The height is given twice because the third and the fourth text are converted by the
        // same rules.
        Astring point = {"600100", "200100", row.height, row.height};
        // The call returns true even for texts that are no numbers; what became of them shows only
        // in the result.
        ASSERT_TRUE(mapper.ToRelHeight(point));
        EXPECT_EQ(point[2], row.expected);
        EXPECT_EQ(point[3], row.expected);
    }
    // This point lies 100 km west of the grid. The call fails and leaves the height as it was, so
    // a caller must not take the text for a relative height.
    Astring outside = {"500000", "200100", "435"};
    EXPECT_FALSE(mapper.ToRelHeight(outside));
    EXPECT_EQ(outside[2], "435");
    Astring shortPoint = {"600100", "200100"};
    EXPECT_FALSE(mapper.ToRelHeight(shortPoint));
}

TEST(ImpExpMapper, HeightsOnTheTiltedPlane)
{
    TempFolder temp("gismap");
    gis_test::Terrain terrain(temp);
    CImpExpMapper mapper;
    // Without a terrain model nothing converts.
    Astring point = PointAt(600123.4, 200077.7, {"5"});
    EXPECT_FALSE(mapper.ToAbsHeight(point));
    mapper.SetMap(&terrain.map, &terrain.check);

    // By the plane the ground here is 400 + 12.34 + 3.885 = 416.225, so 5 m above it is 421.225.
    // The way back must return to 5.
    const double ground = PlaneHeight(600123.4, 200077.7);
    ASSERT_TRUE(mapper.ToAbsHeight(point));
    EXPECT_NEAR(Number(point[2]), ground + 5, kMapperHeightTolerance);
    ASSERT_TRUE(mapper.ToRelHeight(point));
    EXPECT_NEAR(Number(point[2]), 5, kMapperHeightTolerance);

    // A fault in the fourth text does not stop the third from being converted: the ground is 400 +
    // 5 + 7.5 = 412.5, which makes 424.5, while the "x" becomes "0" and the call still succeeds.
    Astring withEdge = PointAt(600050, 200150, {"12", "x"});
    ASSERT_TRUE(mapper.ToAbsHeight(withEdge));
    EXPECT_NEAR(Number(withEdge[2]), PlaneHeight(600050, 200150) + 12, kMapperHeightTolerance);
    EXPECT_EQ(withEdge[3], "0"); // not a number

    Astring onlyM = PointAt(600050, 200150, {"12", "1.5"});
    // Here the third text stays relative and the fourth alone is raised, to 412.5 + 1.5 = 414. A
    // point without a fourth text is refused.
    ASSERT_TRUE(mapper.ToAbsHeightOnlyM(onlyM));
    EXPECT_EQ(onlyM[2], "12");
    EXPECT_NEAR(Number(onlyM[3]), PlaneHeight(600050, 200150) + 1.5, kMapperHeightTolerance);
    Astring three = PointAt(600050, 200150, {"12"});
    EXPECT_FALSE(mapper.ToAbsHeightOnlyM(three));

    // Starts at a value that is neither the ground nor 0. On failure the output is set to 0, so a
    // caller has to look at the return value and not at the height.
    double height = -1;
    EXPECT_TRUE(mapper.AbsGroundHeightFrom(PointAt(600050, 200150, {}), height));
    EXPECT_NEAR(height, PlaneHeight(600050, 200150), kMapperHeightTolerance);
    EXPECT_FALSE(mapper.AbsGroundHeightFrom({"x", "200150"}, height));
    EXPECT_EQ(height, 0);

    // A point in LV95 on the LV03 terrain is moved and the flag tells.
    EXPECT_FALSE(mapper.mKoordSysChanged);
    // LV95 coordinates are the LV03 ones plus 2000000 east and 1000000 north, so this is the point
    // (600050, 200150) again, with the ground at 412.5.
    Astring lv95 = PointAt(2600050, 1200150, {"0.5"});
    ASSERT_TRUE(mapper.ToAbsHeight(lv95));
    EXPECT_TRUE(mapper.mKoordSysChanged);
    EXPECT_NEAR(Number(lv95[2]), PlaneHeight(600050, 200150) + 0.5, kMapperHeightTolerance);
    EXPECT_EQ(lv95[0], "2600050"); // the coordinates stay as given
    // Setting the map anew clears the flag, even when it is the same map.
    mapper.SetMap(&terrain.map, &terrain.check);
    EXPECT_FALSE(mapper.mKoordSysChanged);
}

TEST(ImpExpMapper, ExtendTo4dimAddsTheLowerEdge)
{
    TempFolder temp("gismap");
    gis_test::Terrain terrain(temp);
    CImpExpMapper mapper;
    mapper.SetMap(&terrain.map, &terrain.check);
    // The added lower edge lies on the ground. For relative heights that is "0"; for absolute ones
    // it is the terrain's height, 412.5 at this point. A missing third text is filled with an
    // empty one, so that the edge lands in fourth place.
    Astring relative = {"600050", "200150", "3"};
    EXPECT_TRUE(mapper.ExtendTo4dim(relative, false));
    EXPECT_EQ(relative, (Astring{"600050", "200150", "3", "0"}));
    Astring absolute = {"600050", "200150"};
    EXPECT_TRUE(mapper.ExtendTo4dim(absolute, true));
    ASSERT_EQ(absolute.size(), 4u);
    EXPECT_EQ(absolute[2], "");
    EXPECT_NEAR(Number(absolute[3]), PlaneHeight(600050, 200150), kMapperHeightTolerance);
    // Four texts are complete and succeed unchanged, although (1, 2) lies far outside the terrain.
    Astring four = {"1", "2", "3", "4"};
    EXPECT_TRUE(mapper.ExtendTo4dim(four, true));
    EXPECT_EQ(four, (Astring{"1", "2", "3", "4"}));
    Astring five = {"1", "2", "3", "4", "5"};
    EXPECT_FALSE(mapper.ExtendTo4dim(five, false));
    EXPECT_EQ(five.size(), 5u);
    // With absolute heights the ground is needed and cannot be found here. The call returns false
    // yet still appends "0", so a false result does not mean that the point is unchanged.
    Astring outside = {"1", "2", "3"};
    EXPECT_FALSE(mapper.ExtendTo4dim(outside, true));
    EXPECT_EQ(outside, (Astring{"1", "2", "3", "0"}));
}

TEST(ImpExpMapper, LowerEdgePlausibility)
{
    TempFolder temp("gismap");
    gis_test::Terrain terrain(temp);
    Project p;
    p.mapper.SetMap(&terrain.map, &terrain.check);
    const int32_t obstacles = p.Gui(cGroupHindernis);
    // Without a mapping there is nothing to judge.
    EXPECT_EQ(p.mapper.Dim4PolyIsPlausiblePercent(obstacles), 0);
    // One element with absolute and one with relative heights, so that both ways of judging a
    // lower edge are used within one group.
    p.AddGis("Barr", {{"DK_Habs", "ja"}});
    p.AddGis("Barr", {{"DK_Habs", "nein"}});
    ASSERT_TRUE(p.mapper.MakeMapping());
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(obstacles, "Name", "Name", "ID"));
    // A group without points counts as fully plausible, whereas the missing map above gave 0.
    EXPECT_EQ(p.mapper.Dim4PolyIsPlausiblePercent(obstacles), 100); // no points

    // 250 absolute points with the lower edge 1 m above the plane and the top 3 m above,
    // 250 relative points with lower edge 0 and top 2; one relative point lies 2 cm below.
    Cgroup& g = p.GuiGroup(cGroupHindernis);
    for (int i = 0; i < 250; ++i) {
        // Nineteen points to a row, 10 m apart: x runs from 600005 to 600185 and y from 200005 to
        // 200135, which keeps all 250 inside the grid of 200 m by 200 m.
        const double x = 600005 + (i % 19) * 10.0, y = 200005 + (i / 19) * 10.0;
        const double ground = PlaneHeight(x, y);
        g.ElemArr[0].PolyLine.push_back(PointAt(x, y, {FormatG(ground + 3), FormatG(ground + 1)}));
        g.ElemArr[1].PolyLine.push_back(PointAt(x, y, {"2", i == 7 ? "-0.02" : "0"}));
    }
    // One of the 500 points is implausible: 499 / 500 = 99.8 percent.
    EXPECT_NEAR(p.mapper.Dim4PolyIsPlausiblePercent(obstacles), 99.8, 1e-9);
    // A lower edge above the top is no more plausible.
    g.ElemArr[0].PolyLine[3][3] = g.ElemArr[0].PolyLine[3][2] + "1";
    EXPECT_NEAR(p.mapper.Dim4PolyIsPlausiblePercent(obstacles), 99.6, 1e-9);

    // Changes the front-end data in place, which is why the reference g shows the result. Relative
    // edges become "0" and absolute ones the ground's height, 400.75 for the first point.
    p.mapper.Dim4PolyToGround(obstacles);
    EXPECT_EQ(p.mapper.Dim4PolyIsPlausiblePercent(obstacles), 100);
    EXPECT_EQ(g.ElemArr[1].PolyLine[7][3], "0");
    EXPECT_NEAR(Number(g.ElemArr[0].PolyLine[0][3]), PlaneHeight(600005, 200005), kMapperHeightTolerance);
}

TEST(ImpExpMapper, ManyHeightsFollowTheElementsFlag)
{
    TempFolder temp("gismap");
    gis_test::Terrain terrain(temp);
    Project p;
    // The first height is above the sea: 452 - 412.5 = 39.5 above the ground. The second has an
    // empty flag, the case in which the two directions differ.
    p.AddGis("Recv", {{"DK_Habs", "ja"}}, {PointAt(600050, 200150, {"452"})});
    p.AddGis("Recv", {{"DK_Habs", ""}}, {PointAt(600060, 200150, {"1.5"})});
    ASSERT_TRUE(p.mapper.MakeMapping());
    const int32_t receivers = p.Gui(cGroupEmpfangspunkt);
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(receivers, "Name", "Name", "ID"));
    // The terrain is set only after this call, so that the refusal without one can be checked on
    // data that is otherwise ready.
    EXPECT_FALSE(p.mapper.ToRelHeightMany(receivers, 3)); // no terrain yet
    p.mapper.SetMap(&terrain.map, &terrain.check);
    EXPECT_FALSE(p.mapper.ToRelHeightMany(receivers, 4)); // beyond the last field
    ASSERT_TRUE(p.mapper.ToRelHeightMany(receivers, 3));
    EXPECT_NEAR(Number(p.GuiValue(cGroupEmpfangspunkt, 0, "Koor")[2]), 452 - PlaneHeight(600050, 200150),
                kMapperHeightTolerance);
    EXPECT_EQ(p.GuiValue(cGroupEmpfangspunkt, 1, "Koor")[2], "1.5"); // an empty flag is relative here

    // Back to GIS (point fields are appended to emptied shapes): an empty flag counts as
    // absolute and is written "ja".
    p.mapper.mGISdata->ClearAllPoly();
    ASSERT_TRUE(p.mapper.CopyGUItoGIS(receivers, "Name", "Name", "ID", true));
    // Works on the GIS elements, so the copy has to come first. The first height returns to 39.5 +
    // 412.5 = 452. The second was left at 1.5 before and is now raised to 413.5 + 1.5 = 415, so an
    // empty flag does not survive a round trip as empty.
    ASSERT_TRUE(p.mapper.FromRelHeightMany(receivers, 3));
    EXPECT_NEAR(Number(p.GisGroup("Recv").ElemArr[0].PolyLine[0][2]), 452, kMapperHeightTolerance);
    EXPECT_NEAR(Number(p.GisGroup("Recv").ElemArr[1].PolyLine[0][2]), PlaneHeight(600060, 200150) + 1.5,
                kMapperHeightTolerance);
    EXPECT_EQ(p.GisValue("Recv", 1, "DK_Habs"), Astring{"ja"});
}

TEST(ImpExpMapper, HeightsTakenFromAnotherField)
{
    TempFolder temp("gismap");
    gis_test::Terrain terrain(temp);
    Project p;
    // The shape's height is "0" on purpose: the real heights stand in the columns "H" and
    // "FirstH", so a result taken from the shape would be noticed.
    const Astring baseL = PointAt(600050, 200150, {"0"});
    p.AddGis("Stand", {{"DK_Habs", "ja"}, {"H", "460"}, {"FirstH", "461.5"}}, {baseL, PointAt(600060, 200150, {"0"})});
    p.AddGis("Stand", {{"DK_Habs", "nein"}, {"H", "1"}, {"FirstH", "2.5"}}, {baseL, PointAt(600060, 200150, {"0"})});
    ASSERT_TRUE(p.mapper.MakeMapping());
    p.mapper.SetMap(&terrain.map, &terrain.check);
    const int32_t houses = p.Gui(cGroupSchuetzenhaus);
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(houses, "Name", "Name", "ID"));
    Cgroup& gui = p.GuiGroup(cGroupSchuetzenhaus);
    const int32_t base = FieldIndex("BaseL", gui.FieldKeys);
    const int32_t first = FieldIndex("FirstH", gui.FieldKeys);
    const int32_t h = FieldIndex("H", p.GisGroup("Stand").FieldKeys);
    // With neither a front-end field nor a GIS column to take the height from, this form fails.
    EXPECT_FALSE(p.mapper.ToRelHeightMany(houses, base, -1, -1));
    // The first call takes the GIS "H" into the base point: 460 - 412.5 = 47.5. The second
    // converts the front end's "FirstH" over the same ground: 461.5 - 412.5 = 49. In the second
    // element the flag says relative, so both values are taken as they are.
    ASSERT_TRUE(p.mapper.ToRelHeightMany(houses, base, -1, h));
    ASSERT_TRUE(p.mapper.ToRelHeightMany(houses, base, first, -1));
    const double ground = PlaneHeight(600050, 200150);
    EXPECT_NEAR(Number(p.GuiValue(cGroupSchuetzenhaus, 0, "BaseL")[2]), 460 - ground, kMapperHeightTolerance);
    EXPECT_NEAR(Number(p.GuiValue(cGroupSchuetzenhaus, 0, "FirstH")[0]), 461.5 - ground, kMapperHeightTolerance);
    EXPECT_EQ(p.GuiValue(cGroupSchuetzenhaus, 1, "BaseL")[2], "1");
    EXPECT_EQ(p.GuiValue(cGroupSchuetzenhaus, 1, "FirstH"), Astring{"2.5"});

    // And back: "H" from the base point, "FirstH" at the base point's ground.
    const int32_t firstGis = FieldIndex("FirstH", p.GisGroup("Stand").FieldKeys);
    ASSERT_TRUE(p.mapper.CopyGUItoGIS(houses, "Name", "Name", "ID", true));
    // With false, "H" gets the base point's own height, 47.5 + 412.5 = 460. With true, "FirstH" is
    // raised by the ground under the base point, 49 + 412.5 = 461.5. The relative element keeps
    // its values.
    ASSERT_TRUE(p.mapper.CopyGUItoGISdirect(houses, base, false, h));
    ASSERT_TRUE(p.mapper.CopyGUItoGISdirect(houses, base, true, firstGis));
    EXPECT_NEAR(Number(p.GisValue("Stand", 0, "H")[0]), 460, kMapperHeightTolerance);
    EXPECT_NEAR(Number(p.GisValue("Stand", 0, "FirstH")[0]), 461.5, kMapperHeightTolerance);
    EXPECT_EQ(p.GisValue("Stand", 1, "H"), Astring{"1"});
    EXPECT_EQ(p.GisValue("Stand", 1, "FirstH"), Astring{"2.5"});
    EXPECT_FALSE(p.mapper.CopyGUItoGISdirect(houses, base, true, 99));

    // The direct copy the other way (no caller in the system): x, y and the GIS height.
    ASSERT_TRUE(p.mapper.CopyGIStoGUIdirect(houses, base, h));
    EXPECT_NEAR(Number(p.GuiValue(cGroupSchuetzenhaus, 0, "BaseL")[2]), 460 - ground, kMapperHeightTolerance);
    EXPECT_EQ(p.GuiValue(cGroupSchuetzenhaus, 1, "BaseL")[2], "1");
    EXPECT_FALSE(p.mapper.CopyGIStoGUIdirect(houses, base, -1));
}

TEST(ImpExpMapper, CopyGUItoGISsubCopiesOneTextPerElement)
{
    Project p;
    p.AddGis("Barr", {{"Name", "a"}});
    ASSERT_TRUE(p.mapper.MakeMapping());
    const int32_t obstacles = p.Gui(cGroupHindernis);
    ASSERT_TRUE(p.mapper.CopyGIStoGUI(obstacles, "Name", "Name", "ID"));
    p.GuiGroup(cGroupHindernis).ElemArr[0].PolyLine = {{"1", "2", "3"}, {"4", "5", "6"}};
    const int32_t surface = FieldIndex("Surface_ID", p.GisGroup("Barr").FieldKeys);
    // Point 1, position 2 of the front end into position 1 of the GIS column.
    ASSERT_TRUE(p.mapper.CopyGUItoGISsub(obstacles, -1, 1, 2, surface, 0, 1));
    EXPECT_EQ(p.GisValue("Barr", 0, "Surface_ID"), (Astring{"", "6"}));
    // A position the value lacks gives an empty text; GIS point 2 is made.
    ASSERT_TRUE(p.mapper.CopyGUItoGISsub(obstacles, 0, 0, 5, -1, 2, 0));
    ASSERT_EQ(p.GisGroup("Barr").ElemArr[0].PolyLine.size(), 3u);
    EXPECT_EQ(p.GisGroup("Barr").ElemArr[0].PolyLine[2], Astring{""});
    // An unknown front-end field and a negative position are errors, unlike a position that lies
    // beyond the value.
    EXPECT_FALSE(p.mapper.CopyGUItoGISsub(obstacles, 9, 0, 0, surface, 0, 0));
    EXPECT_FALSE(p.mapper.CopyGUItoGISsub(obstacles, 0, 0, -1, surface, 0, 0));
}

TEST(ImpExpMapper, WriteMappingReportsEveryField)
{
    TempFolder temp("gismap");
    // The report is compared word for word, so the language is fixed before it is written. The
    // variable is global and is not put back.
    gLang = 0;
    Project p;
    // Has to be changed before MakeMapping, since the report compares the expected GIS name with
    // what the mapping found.
    p.mapper.mGUIdata->GroupAt(p.Gui(cGroupMeteosituation))->GroupAltKey = "Wetter";
    ASSERT_TRUE(p.mapper.MakeMapping());
    p.mapper.WriteMapping(temp.File("map.txt"));
    const std::string text = ReadBytes(temp.File("map.txt"));
    const std::string dashes(60, '-');
    EXPECT_NE(text.find("\r\nGruppe:\tQuelle\tErwartet:\tSrcs\tVorgefunden:\tSrcs\tok\r\n" + dashes + "\r\n"
                        "Feld:\tName\tErwartet:\tName\tVorgefunden:\tName\tok\r\n"),
              std::string::npos);
    // A shape point has no column of its own: the expected name is "*", the found one is dashes,
    // and a message takes the place of "ok".
    EXPECT_NE(text.find("Feld:\tKoor\tErwartet:\t*\tVorgefunden:\t---\t" + msg8307.Text() + "\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Feld:\tAbsolut\tErwartet:\tDK_Habs\tVorgefunden:\tDK_Habs\tok\r\n"), std::string::npos);
    EXPECT_NE(text.find("Gruppe:\tMeteosituation\tErwartet:\tWetter\tVorgefunden:\t---\t" + msg8303.Text() +
                        "\r\n" + dashes + "\r\n"),
              std::string::npos);
}

TEST(ImpExpMapper, FlagAndCoordinateRoutines)
{
    struct Row {
        const char* name;
        Astring flag;
        bool yes;
        Astring after;
    } rows[] = {
        {"missing", {}, true, {"ja"}},    {"empty", {""}, true, {"ja"}}, {"two", {"2"}, true, {"2"}},
        {"one", {"1"}, false, {"1"}},     {"nein", {"nein"}, false, {"nein"}},
        {"garbage", {"x"}, false, {"x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Works on a copy because the call may write to the flag: a missing or empty one counts as
        // yes and is filled in as "ja". Flags that have a text are left as they are.
        Astring flag = row.flag;
        EXPECT_EQ(IsYesTolerant(flag), row.yes);
        EXPECT_EQ(flag, row.after);
    }

    CWlpData data;
    data.CreateGroup("Gebaeude", "Bldg");
    data.CreateField("DK_Habs", "DK_Habs");
    data.CreatePolyField("Koor");
    for (const char* flag : {"", "ja", "1", "nein"}) {
        data.AddEmptyElement();
        data.PutField("DK_Habs", flag);
        data.PutPoly({{"1", "2", "3", "4", "5"}, {"1"}});
    }
    // The flags become codes: "2" for yes and "1" for no. The empty flag counts as yes here too,
    // so the four elements give 2, 2, 1, 1.
    TranslateAbsRelTo(0, 0, data);
    Astring codes;
    for (const Relem& e : data.Groups()[0].ElemArr)
        codes.push_back(e.Content[0][0]);
    EXPECT_EQ(codes, (Astring{"2", "2", "1", "1"}));
    TranslateAbsRelTo(0, 3, data); // no such field: nothing
    // A field index of -1 again means the polyline. Points are cut to three texts; the point with
    // one text is not padded.
    ReduceKoordDimsTo(0, -1, data, 3);
    EXPECT_EQ(data.Groups()[0].ElemArr[0].PolyLine, (std::vector<Astring>{{"1", "2", "3"}, {"1"}}));
    // The element added last is still the current one, so the first must be selected before
    // PutField writes to it.
    data.SelElement(0);
    data.PutField(Astring{"DK_Habs", "a", "b", "c"});
    ReduceKoordDimsTo(0, 0, data, 2);
    EXPECT_EQ(data.Groups()[0].ElemArr[0].Content[0], (Astring{"a", "b"}));
}

// Heights with more decimals than a tenth of a millimetre, on ground of six decimals: made
// absolute and relative again, each comes back as the text written; each conversion is the
// height plus or minus the ground under it, computed here from the plane.
TEST(ImpExpMapper, HeightsKeepEveryDecimalWrittenBothWays)
{
    TempFolder temp("gismap");
    gis_test::Terrain terrain(temp);
    CImpExpMapper mapper;
    mapper.SetMap(&terrain.map, &terrain.check);
    const double x = 600123.4567, y = 200077.7123;
    // The ground is 400 + 12.34567 + 3.885615 = 416.231285, so the last row's 416.231286 lies a
    // single micrometre above it.
    const double ground = PlaneHeight(x, y);
    struct Row {
        const char* name;
        const char* height;
        bool absolute; // written above the sea (GIS) or above the ground (project)
    } rows[] = {
        {"nine decimals above the ground", "4.123456789", false},
        {"a tenth of a millimetre and more above the ground", "0.0001234", false},
        {"below the ground", "-2.987654321", false},
        {"high above the ground", "1234.5678901", false},
        {"ten decimals above the sea", "522.0123456789", true},
        {"a micrometre above the ground of six decimals", "416.231286", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double written = std::stod(row.height);
        Astring point = PointAt(x, y, {row.height, row.height});
        if (row.absolute) {
            ASSERT_TRUE(mapper.ToRelHeight(point));
            EXPECT_NEAR(Number(point[2]), written - ground, 1e-9);
            ASSERT_TRUE(mapper.ToAbsHeight(point));
        } else {
            ASSERT_TRUE(mapper.ToAbsHeight(point));
            // The value in between must keep its decimals as well: 4.123456789 becomes
            // 420.354741789. Rounded to 420.3547 it would come back as 4.123415.
            EXPECT_NEAR(Number(point[2]), written + ground, 1e-9);
            ASSERT_TRUE(mapper.ToRelHeight(point));
        }
        EXPECT_EQ(point[2], row.height);
        EXPECT_EQ(point[3], row.height);
    }
}

} // namespace
