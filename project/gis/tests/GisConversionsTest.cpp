// Tests of the project-specific conversions of the GIS exchange on the declared structures,
// with heights against a tilted terrain plane computed in the test and scripted boxes.
#include "project/gis/GisConversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "project/gis/GisConstants.h"
#include "project/gis/GisStructure.h"
#include "project/gis/ImpExpMapper.h"
#include "project/gis/tests/GisTerrain.h"
#include "acoustics/sited/tests/ReceiverNameTable.h"

namespace {

using gis_test::PlaneHeight;
using test_support::ScriptedUi;
using test_support::TempFolder;

// Heights are written to 4 decimals.
constexpr double kHeightTolerance = 1e-4;

// Builds a point as the GIS tables hold it: x and y through FormatG, then the heights as ready
// texts. Taking texts lets a test pass no height, one height, or more texts than the target keeps
// (even a non-number such as "x") to see where the conversion cuts.
Astring At(double x, double y, std::initializer_list<std::string> heights)
{
    Astring point = {FormatG(x), FormatG(y)};
    point.insert(point.end(), heights);
    return point;
}

// A project mapper on the declared structures and the tilted plane.
class Conversions : public ::testing::Test {
protected:
    // Declares the front-end, relative/absolute and GIS structures, which are still without
    // elements afterwards except for the row added to group 0. The tests fill the other groups
    // through AddGis, whose keys must exist in the structure declared here.
    Conversions() : mTerrain(mTemp)
    {
        // The expected messages are partly literal German texts, so the language is set explicitly
        // and does not depend on a test that ran before.
        gLang = 0;
        CreateProjectStructGUI(*mMapper.mGUIdata);
        CreateRelAbsStructGUI(*mMapper.mRelAbsData);
        CreateProjectStructGIS(*mMapper.mGISdata);
        mMapper.mGISdata->SelGroup(0);
        mMapper.mGISdata->AddEmptyElement();
    }

    // Appends one element to a GIS group, sets the given fields and then hangs the points directly
    // onto the new element, which is the last one of the group. Fields not listed stay as
    // AddEmptyElement left them. A key that PutField refuses fails the test under its name, so a
    // misspelt field cannot pass unnoticed.
    void AddGis(std::string_view group, std::initializer_list<std::pair<const char*, std::string>> values,
                std::vector<Astring> points = {})
    {
        CWlpData& gis = *mMapper.mGISdata;
        gis.SelGroup(group);
        gis.AddEmptyElement();
        for (const auto& [key, value] : values)
            EXPECT_TRUE(gis.PutField(key, value)) << key;
        gis.GroupAt(gis.GetCurrGroupNdx())->ElemArr.back().PolyLine = std::move(points);
    }

    // Connects the two structures, then hands over the terrain and the coordinate checker, which
    // the height conversions need. A failed ASSERT_TRUE leaves this helper but not the calling
    // test, which runs on without SetMap.
    void Map()
    {
        ASSERT_TRUE(mMapper.MakeMapping());
        mMapper.SetMap(&mTerrain.map, &mTerrain.check);
    }

    // Returns a reference into the front-end data, so fetch it again after a conversion has
    // rewritten the groups. The checked at() turns an index out of range, including a negative one
    // cast to size_t, into an exception.
    const Cgroup& Gui(std::string_view key) const
    {
        return mMapper.mGUIdata->Groups().at(static_cast<size_t>(GroupIndex(key, mMapper.mGUIdata->Groups())));
    }
    // Gives all texts of one field, since a field is a list: one text for a name, three for a
    // point with height. The result is a copy and stays valid when the data change.
    Astring GuiValue(std::string_view group, size_t element, std::string_view key) const
    {
        const Cgroup& g = Gui(group);
        return g.ElemArr.at(element).Content.at(static_cast<size_t>(FieldIndex(key, g.FieldKeys)));
    }

    // The order of these members matters: mTerrain is constructed from mTemp, so the folder must
    // be declared first. It is then also destroyed after the terrain.
    TempFolder mTemp{"gisconv"};
    gis_test::Terrain mTerrain;
    CImpExpMapper mMapper;
};

// GIStoGUI compares the declared structure with what it was written for and throws ERangeError on
// a difference. One surplus field in each of two groups gives the "2 mal" of the first message.
TEST_F(Conversions, StructureErrorsAreProgrammingErrors)
{
    Map();
    mMapper.mGUIdata->SelGroup(cGroupQuelle);
    mMapper.mGUIdata->CreateField("Extra", "-");
    mMapper.mGUIdata->SelGroup(cGroupHindernis);
    mMapper.mGUIdata->CreateField("Extra", "-");
    try {
        GIStoGUI(mMapper);
        FAIL() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "GIStoGUI() Programmierfehler: 2 mal war die Zahl der definierten Datenfelder falsch.");
    }
    // One more group makes nine, so eight are expected. The two surplus fields are still there,
    // yet the message names the group count: that error takes precedence over the wrong field
    // counts.
    mMapper.mGUIdata->CreateGroup("Neu", "-");
    try {
        GIStoGUI(mMapper);
        FAIL() << "no error";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "GIStoGUI() Programmierfehler: Die Anzahl definierter Gruppen = 9 war falsch.");
    }
}

// Import direction: heights flagged "ja" are above the sea and come out above the ground. The
// inputs are therefore PlaneHeight plus a known offset, and the offset is what must come back, for
// example ground + 4.5 becoming 4.5.
TEST_F(Conversions, GisProjectToFrontEnd)
{
    const double x = 600050, y = 200150, ground = PlaneHeight(x, y);
    AddGis("Recv", {{"Name", "Haus A"}, {"ID", "3"}, {"DK_Habs", "ja"}}, {At(x, y, {FormatG(ground + 4.5), "9"})});
    // An empty flag counts as relative for a receiver on import, so "1.5" must pass through
    // unchanged. The export treats an empty flag the other way round, see FrontEndProjectToGis.
    AddGis("Recv", {{"Name", "Haus B"}, {"DK_Habs", ""}}, {At(x, y, {"1.5"})});
    // The first point of a source becomes "Koor" and the second "Ziel". They lie at different
    // places on the tilted plane, so taking the ground of the first point for both would miss the
    // expected 0.5.
    AddGis("Srcs", {{"Name", "Stand 1"}, {"ID", "17"}, {"DK_Habs", "ja"}},
           {At(x, y, {FormatG(ground + 1.2)}), At(600150, 200100, {FormatG(PlaneHeight(600150, 200100) + 0.5)})});
    // The point heights "7" and "8" are decoys: the base height must come from the field "H",
    // giving 0.25. The "0" of BlendeRH must stay "0" although the house is absolute; subtracting
    // the ground would make it a large negative height.
    AddGis("Stand", {{"Name", "Haus"}, {"DK_Habs", "ja"}, {"H", FormatG(ground + 0.25)}, {"FirstH", FormatG(ground + 2)},
                     {"BlendeLH", FormatG(ground + 3)}, {"BlendeRH", "0"}},
           {At(x, y, {"7"}), At(x + 10, y, {"8"})});
    AddGis("Barh", {{"Name", "Blende"}, {"DK_Habs", "ja"}}, {At(x, y, {FormatG(ground + 6)})});
    AddGis("Rade", {{"Name", "Karte"}, {"Raster", "10"}}, {{"600010", "200010", "5"}});
    AddGis("Mteo", {{"Name", "Bise"}, {"SP", "bise.txt"}});
    Map();
    ScriptedUi ui;
    ASSERT_TRUE(GIStoGUI(mMapper));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.info, std::vector<std::string>{}); // the global data copied, no shift
    EXPECT_EQ(GuiValue(cGroupEmpfangspunkt, 0, "Name"), Astring{"Haus A;3"});
    const Astring receiver = GuiValue(cGroupEmpfangspunkt, 0, "Koor");
    ASSERT_EQ(receiver.size(), 3u); // the fourth text is cut
    EXPECT_NEAR(std::stod(receiver[2]), 4.5, kHeightTolerance);
    EXPECT_EQ(GuiValue(cGroupEmpfangspunkt, 1, "Koor")[2], "1.5");
    EXPECT_NEAR(std::stod(GuiValue(cGroupQuelle, 0, "Koor")[2]), 1.2, kHeightTolerance);
    EXPECT_NEAR(std::stod(GuiValue(cGroupQuelle, 0, "Ziel")[2]), 0.5, kHeightTolerance);
    // The house: heights relative to the ground at its left base point; the right base point
    // loses its height.
    EXPECT_NEAR(std::stod(GuiValue(cGroupSchuetzenhaus, 0, "BaseL")[2]), 0.25, kHeightTolerance);
    EXPECT_EQ(GuiValue(cGroupSchuetzenhaus, 0, "BaseR").size(), 2u);
    EXPECT_NEAR(std::stod(GuiValue(cGroupSchuetzenhaus, 0, "FirstH")[0]), 2, kHeightTolerance);
    EXPECT_NEAR(std::stod(GuiValue(cGroupSchuetzenhaus, 0, "BlendeLH")[0]), 3, kHeightTolerance);
    EXPECT_EQ(GuiValue(cGroupSchuetzenhaus, 0, "BlendeRH")[0], "0");
    EXPECT_NEAR(std::stod(Gui(cGroupHochblende).ElemArr[0].PolyLine[0][2]), 6, kHeightTolerance);
    EXPECT_EQ(Gui(cGroupLaermkarte).ElemArr[0].PolyLine[0], (Astring{"600010", "200010"}));
    EXPECT_EQ(GuiValue(cGroupMeteosituation, 0, "MeteoFile"), Astring{"bise.txt"});
}

TEST_F(Conversions, LowerEdgesOfObstaclesAreAskedFor)
{
    // 499 plausible relative points and one whose lower edge lies above its top: 99.8 %.
    std::vector<Astring> points;
    // Lays the points out in rows of 19, from 600005 to 600185 in x and from 200005 to 200187 in
    // y. Point 42 has the lower edge "4" above its top "3". The trailing "x" is a fifth text,
    // which the conversion must cut.
    for (int i = 0; i < 500; ++i)
        points.push_back(At(600005 + (i % 19) * 10.0, 200005 + (i / 19) * 7.0, {"3", i == 42 ? "4" : "0.5", "x"}));
    AddGis("Barr", {{"Name", "Wall"}, {"DK_Habs", "nein"}}, points);
    Map();
    // Both answers run on the same GIS data. The question must come again in the second run, so
    // the first must not have altered the source, and the front-end element must be replaced, as
    // index 0 has to show "0" after the earlier "4".
    for (const int32_t answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        ScriptedUi ui({answer});
        ASSERT_TRUE(GIStoGUI(mMapper));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, msg8661.Text());
        EXPECT_EQ(ui.boxes[0].text, "Der untere Rand ist nur bei 99.80 % aller Hindernis-Segmente plausibel. \n\r" +
                                        msg8663.Text());
        const Astring& point = Gui(cGroupHindernis).ElemArr[0].PolyLine[42];
        ASSERT_EQ(point.size(), 4u); // cut to four texts
        // "Yes" sets the implausible lower edge to "0" and reports it in the information window;
        // "No" keeps the "4" and writes no line.
        EXPECT_EQ(point[3], answer == mrYes ? "0" : "4");
        EXPECT_EQ(ui.info.empty(), answer == mrNo);
        if (answer == mrYes) {
            EXPECT_EQ(ui.info.back(), msg8664.Text());
        }
    }
    // All plausible: no question.
    mMapper.mGISdata->GroupAt(GroupIndex("Barr", mMapper.mGISdata->Groups()))->ElemArr[0].PolyLine[42][3] = "0";
    // Here no answer is scripted, because with all 500 points plausible the conversion must not
    // open a box.
    ScriptedUi ui;
    ASSERT_TRUE(GIStoGUI(mMapper));
    EXPECT_TRUE(ui.boxes.empty());
}

// The receiver lies in LV95 and the terrain in LV03. Without the offsets of 2000000 and 1000000
// the point 2600050/1200150 is 600050/200150, so the ground computed above is the one the
// conversion must find, both on import and on the way back.
TEST_F(Conversions, ReceiversInLv95OnAnLv03TerrainAreReported)
{
    const double ground = PlaneHeight(600050, 200150);
    AddGis("Recv", {{"Name", "Haus"}, {"DK_Habs", "ja"}}, {At(2600050, 1200150, {FormatG(ground + 2)})});
    Map();
    ScriptedUi ui;
    ASSERT_TRUE(GIStoGUI(mMapper));
    EXPECT_EQ(ui.info, std::vector<std::string>{msg8580.Text()});
    EXPECT_NEAR(std::stod(GuiValue(cGroupEmpfangspunkt, 0, "Koor")[2]), 2, kHeightTolerance);

    // Clears the import's line so that the next comparison sees just the export's message.
    ui.info.clear();
    ASSERT_TRUE(GUItoGIS(mMapper));
    EXPECT_EQ(ui.info, std::vector<std::string>{msg8586.Text()});
    const Cgroup& recv = mMapper.mGISdata->Groups()[static_cast<size_t>(GroupIndex("Recv", mMapper.mGISdata->Groups()))];
    // The export replaces the receiver's point; a second one would mean that it was appended to
    // the imported one.
    ASSERT_EQ(recv.ElemArr[0].PolyLine.size(), 1u);
    EXPECT_NEAR(std::stod(recv.ElemArr[0].PolyLine[0][2]), ground + 2, kHeightTolerance);
}

// Export direction. The elements first go through GIStoGUI so that both sides hold matching ones,
// then their front-end values are overwritten and GUItoGIS must carry the new values back, with
// the flags still held on the GIS side deciding about the heights.
TEST_F(Conversions, FrontEndProjectToGis)
{
    AddGis("Recv", {{"Name", "alt"}, {"DK_Habs", ""}});
    AddGis("Stand", {{"Name", "Haus"}, {"DK_Habs", "nein"}});
    AddGis("Stand", {{"Name", "Haus 2"}, {"DK_Habs", ""}});
    // An area with one point serves as a witness: GUItoGIS must leave this group alone.
    AddGis("Area", {{"Name", "Wald"}}, {{"1", "2"}});
    Map();
    ScriptedUi ui;
    ASSERT_TRUE(GIStoGUI(mMapper));
    CWlpData& gui = *mMapper.mGUIdata;
    gui.SelGroup(cGroupEmpfangspunkt);
    gui.SelElement(0);
    gui.PutField("Name", "Haus B;4");
    // In this form of PutField the first text is the key and the rest are the field's values.
    gui.PutField(Astring{"Koor", "600060", "200150", "1.5"});
    const double ground = PlaneHeight(600050, 200150);
    gui.SelGroup(cGroupSchuetzenhaus);
    // Both houses get the same values, so the differences checked below can come from nothing but
    // their flags, "nein" for the first and empty for the second.
    for (int e = 0; e < 2; ++e) {
        gui.SelElement(e);
        gui.PutField(Astring{"BaseL", "600050", "200150", "0.5"});
        gui.PutField(Astring{"BaseR", "600060", "200150"});
        gui.PutField("FirstH", "2");
    }
    ASSERT_TRUE(GUItoGIS(mMapper));
    // The return type is spelled out because a lambda without it would return a copy of the whole
    // group. The group is looked up at each call, after the export has changed it.
    const auto gisGroup = [&](const char* key) -> const Cgroup& {
        return mMapper.mGISdata->Groups()[static_cast<size_t>(GroupIndex(key, mMapper.mGISdata->Groups()))];
    };
    const auto value = [&](const char* group, size_t e, const char* key) {
        const Cgroup& g = gisGroup(group);
        return g.ElemArr.at(e).Content.at(static_cast<size_t>(FieldIndex(key, g.FieldKeys))).at(0);
    };
    // The joined name "Haus B;4" is split at the ";" into the two GIS columns, the reverse of the
    // joining on import.
    EXPECT_EQ(value("Recv", 0, "Name"), "Haus B");
    EXPECT_EQ(value("Recv", 0, "ID"), "4");
    // An empty flag counts as absolute on export and is written "ja".
    EXPECT_EQ(value("Recv", 0, "DK_Habs"), "ja");
    EXPECT_NEAR(std::stod(gisGroup("Recv").ElemArr[0].PolyLine[0][2]), PlaneHeight(600060, 200150) + 1.5,
                kHeightTolerance);
    // The relative house keeps its heights, the other gets them at its left base point.
    EXPECT_EQ(value("Stand", 0, "H"), "0.5");
    EXPECT_EQ(value("Stand", 0, "FirstH"), "2");
    EXPECT_NEAR(std::stod(value("Stand", 1, "H")), ground + 0.5, kHeightTolerance);
    EXPECT_NEAR(std::stod(value("Stand", 1, "FirstH")), ground + 2, kHeightTolerance);
    // The houses were added without points, so these two are the left and right base points
    // written by the export.
    EXPECT_EQ(gisGroup("Stand").ElemArr[0].PolyLine.size(), 2u);
    // The area shapes are not touched.
    EXPECT_EQ(gisGroup("Area").ElemArr[0].PolyLine.size(), 1u);
}

// Areas and buildings use a mapper of their own and, in the front end, text tables beside the
// project file. The test imports both kinds, then exports different tables over the same GIS
// groups.
TEST_F(Conversions, AreasAndBuildingsBothWays)
{
    const double ground = PlaneHeight(600050, 200150);
    AddGis("Area", {{"Name", "Wald"}, {"ID", "1"}, {"LCS_Type", "Wald"}},
           {{"600010", "200010", "5"}, {"600090", "200010", "5"}, {"600050", "200090", "5"}});
    // The first point has a top and a lower edge. The second has five texts, of which four must
    // remain.
    AddGis("Bldg", {{"Name", "Scheune"}, {"DK_Habs", ""}, {"Surface_ID", "Holz"}},
           {At(600050, 200150, {FormatG(ground + 6), FormatG(ground)}), At(600060, 200150, {"0", "0", "1"})});
    AddGis("Bldg", {{"Name", "Stall"}, {"DK_Habs", "nein"}}, {At(600050, 200150, {"4", "0"})});
    CImpExpMapper more;
    // Both mappers now point to the same GIS data, so what the way back writes through "more" is
    // read through mMapper at the end.
    more.mGISdata = mMapper.mGISdata;
    CreateProjectStructAreaBuildings(more);
    ASSERT_TRUE(more.MakeMapping());
    more.SetMap(&mTerrain.map, &mTerrain.check);
    ScriptedUi ui;
    ASSERT_TRUE(GISmoreToGUI(more));
    const Cgroup& areas = more.mGUIdata->Groups()[0];
    const Cgroup& buildings = more.mGUIdata->Groups()[1];
    EXPECT_EQ(areas.ElemArr[0].Content[0], Astring{"Wald;1"});
    EXPECT_EQ(areas.ElemArr[0].PolyLine[0], (Astring{"600010", "200010"}));
    EXPECT_EQ(buildings.ElemArr[0].PolyLine[1].size(), 4u);
    const int32_t flag = FieldIndex("DK_Habs", buildings.FieldKeys);
    EXPECT_EQ(buildings.ElemArr[0].Content[static_cast<size_t>(flag)], Astring{"2"}); // empty: absolute
    // Buildings carry the flag as a number: "nein" becomes "1" for relative, while the empty flag
    // of the first one becomes "2" for absolute.
    EXPECT_EQ(buildings.ElemArr[1].Content[static_cast<size_t>(flag)], Astring{"1"});
    // Heights of buildings stay absolute.
    EXPECT_EQ(buildings.ElemArr[0].PolyLine[0][2], FormatG(ground + 6));

    // A project whose building table has an empty flag: relative at export, so the missing
    // lower edge becomes "0"; "2" gets the ground; four coordinates stay.
    mTemp.Write("proj/tab/Flaechen.txt", "ObjectID\tDK_PflTyp\tGroesse\r\nWald;1\tWald\t12\r\n"
                                         "600010\t200010\r\n600090\t200010\r\nEND\r\nEND\r\n");
    // The two tabs after "Scheune;8" are the empty flag. An END closes a building's points and a
    // further END closes the table. "Stall" has no id, and its single point has no lower edge.
    mTemp.Write("proj/tab/Gebaeude.txt", "ObjectID\tDK_Habs\tDK_Oberfl\r\nScheune;8\t\tHolz\r\n"
                                         "600050\t200150\t4\r\n600060\t200150\t4\t1\r\nEND\r\n"
                                         "Stall\t2\tStein\r\n600050\t200150\t" + FormatG(ground + 4) +
                                         "\r\nEND\r\nEND\r\n");
    // Of this project the test fills just the two table names. They are relative to the project
    // folder, which GUImoreToGIS gets as a separate argument.
    CImpExpMapper project;
    CreateProjectStructGUI(*project.mGUIdata);
    project.mGUIdata->SelGroup(0);
    project.mGUIdata->AddEmptyElement();
    project.mGUIdata->PutField(cFieldPrimaerflaechen, "tab/Flaechen.txt");
    project.mGUIdata->PutField("Gebaeude", "tab/Gebaeude.txt");
    // The structure is declared again before the way back, whereas the mapping and the terrain set
    // above stay in use: the ground for "Stall" comes from them.
    CreateProjectStructAreaBuildings(more);
    ASSERT_TRUE(GUImoreToGIS(more, mTemp.File("proj/"), project));
    const auto& gis = mMapper.mGISdata->Groups();
    const Cgroup& bldg = gis[static_cast<size_t>(GroupIndex("Bldg", gis))];
    // The GIS group already held two buildings from the import, so a count of two shows that the
    // tables replace them. The area likewise ends with the two points of its table instead of the
    // three imported.
    ASSERT_EQ(bldg.ElemArr.size(), 2u);
    const auto column = [&](const Cgroup& g, size_t e, const char* key) {
        return g.ElemArr[e].Content.at(static_cast<size_t>(FieldIndex(key, g.FieldKeys))).at(0);
    };
    EXPECT_EQ(column(bldg, 0, "Name"), "Scheune");
    EXPECT_EQ(column(bldg, 0, "ID"), "8");
    EXPECT_EQ(column(bldg, 1, "Surface_ID"), "Stein");
    EXPECT_EQ(bldg.ElemArr[0].PolyLine[0], (Astring{"600050", "200150", "4", "0"}));
    EXPECT_EQ(bldg.ElemArr[0].PolyLine[1], (Astring{"600060", "200150", "4", "1"}));
    // The table gives "Stall" no lower edge; being absolute, it gets the terrain height at its
    // point instead of "0".
    EXPECT_NEAR(std::stod(bldg.ElemArr[1].PolyLine[0][3]), ground, kHeightTolerance);
    const Cgroup& area = gis[static_cast<size_t>(GroupIndex("Area", gis))];
    ASSERT_EQ(area.ElemArr.size(), 1u);
    EXPECT_EQ(column(area, 0, "LCS_Type"), "Wald");
    EXPECT_EQ(area.ElemArr[0].PolyLine.size(), 2u);
}

// Result rows go onto the receivers of their names, whatever their order: the kernel leaves
// receivers out and the rows of the others move up. A receiver without a row keeps its place,
// its points and its building, with empty result columns, and is named; so is a row whose
// receiver the project does not have, which adds no receiver.
TEST_F(Conversions, ResultRowsGoOntoTheReceiversOfTheirNames)
{
    // Both receivers start with the level "61" of an earlier run. It must be overwritten for the
    // first and emptied for the second, so that no old level passes for a new one.
    AddGis("Recv", {{"Name", "Haus"}, {"ID", "3"}, {"DK_Habs", "ja"}, {"Gebaeude", "Scheune"},
                    {"Lr_A7_Z", "61"}, {"A7UeberPW", "ja"}},
           {At(600050, 200150, {"470"})});
    AddGis("Recv", {{"Name", "Stall"}, {"DK_Habs", "ja"}, {"Gebaeude", "Stall"}, {"Lr_A7_Z", "61"}},
           {At(600070, 200150, {"471"})});
    CImpExpMapper results;
    results.mGISdata = mMapper.mGISdata;
    // The levels need no height conversion, so this mapper goes without mRelAbsData; the heights
    // "470" and "471" must come out unchanged.
    results.mRelAbsData.reset();
    CWlpData& r = *results.mGUIdata;
    CreateResultMaster(r, "a7.dbf", "");
    r.SelGroup("A7res");
    // The keys are the column names of a dBASE table, which holds at most ten characters of a
    // name, hence "Empfangspu".
    for (const char* key : {"Empfangspu", "x", "Lr", "UeberPW", "Geb\xE4ude"})
        r.CreateField(key, "");
    UpdateResultStruct(r);
    // Selects the result group again, so that the rows go there whichever group UpdateResultStruct
    // left current.
    r.SelGroup("A7res");
    // This row bears the name of a building, not of a receiver, and must end as a line of its own.
    // The next one finds "Haus;3" despite case and blanks. Its "-frei-" must not replace the
    // building "Scheune" in the GIS table.
    r.AddElement(Astring{"Scheune", "600060", "48", "", "-frei-"});
    r.AddElement(Astring{" haus ; 3", "600050", "55.5", "nein", "-frei-"});
    ASSERT_TRUE(results.MakeMapping());
    std::vector<std::string> lines;
    ASSERT_TRUE(GUIresToGIS(results, lines));
    const auto& gis = mMapper.mGISdata->Groups();
    const Cgroup& recv = gis[static_cast<size_t>(GroupIndex("Recv", gis))];
    ASSERT_EQ(recv.ElemArr.size(), 2u);
    const auto column = [&](size_t e, const char* key) {
        return recv.ElemArr[e].Content.at(static_cast<size_t>(FieldIndex(key, recv.FieldKeys))).at(0);
    };
    EXPECT_EQ(column(0, "Name"), "Haus");
    EXPECT_EQ(column(0, "ID"), "3");
    EXPECT_EQ(column(0, "Lr_A7_Z"), "55.5");
    EXPECT_EQ(column(0, "A7UeberPW"), "nein");
    EXPECT_EQ(column(0, "Gebaeude"), "Scheune");
    EXPECT_EQ(column(0, "DK_Habs"), "ja");
    EXPECT_EQ(column(1, "Name"), "Stall");
    EXPECT_EQ(column(1, "Lr_A7_Z"), "");
    EXPECT_EQ(column(1, "Gebaeude"), "Stall");
    EXPECT_EQ(recv.ElemArr[0].PolyLine, (std::vector<Astring>{At(600050, 200150, {"470"})}));
    EXPECT_EQ(recv.ElemArr[1].PolyLine, (std::vector<Astring>{At(600070, 200150, {"471"})}));
    // Receivers without a row are reported before rows without a receiver, each with the table's
    // name and the quoted name.
    EXPECT_EQ(lines, (std::vector<std::string>{msg8527d.Text() + "a7.dbf \"Stall\"",
                                               msg8527e.Text() + "a7.dbf \"Scheune\""}));
}

// The join takes a row for a receiver by the rating program's name rule (SameReceiverName),
// one table of name pairs for both: the row's name as the kernel wrote it, the receiver's
// name and id as the GIS table holds them (split at the first ";", as GUItoGIS writes them).
TEST_F(Conversions, ResultRowsJoinByTheRatingProgramsNameRule)
{
    for (const sited_test::ReceiverNamePair& pair : sited_test::ReceiverNamePairs()) {
        // Runs each pair both ways, since the rule must not depend on which side has which
        // spelling.
        for (const bool swapped : {false, true}) {
            const std::string& rowName = swapped ? pair.b : pair.a;
            const std::string& receiverName = swapped ? pair.a : pair.b;
            SCOPED_TRACE(rowName + " | " + receiverName);
            std::string name, id;
            SplitStr(";", receiverName, name, id);
            CWlpData& gisData = *mMapper.mGISdata;
            // The fixture lives through all pairs, so the receiver of the previous round is
            // removed first; otherwise it would take the row or add a line.
            gisData.GroupAt(GroupIndex("Recv", gisData.Groups()))->ElemArr.clear();
            AddGis("Recv", {{"Name", name}, {"ID", id}, {"Lr_A7_Z", "61"}}, {At(600050, 200150, {"470"})});
            CImpExpMapper results;
            results.mGISdata = mMapper.mGISdata;
            results.mRelAbsData.reset();
            CWlpData& r = *results.mGUIdata;
            CreateResultMaster(r, "a7.dbf", "");
            r.SelGroup("A7res");
            for (const char* key : {"Empfangspu", "Lr"})
                r.CreateField(key, "");
            UpdateResultStruct(r);
            r.SelGroup("A7res");
            r.AddElement(Astring{rowName, "55.5"});
            ASSERT_TRUE(results.MakeMapping());
            std::vector<std::string> lines;
            ASSERT_TRUE(GUIresToGIS(results, lines));
            const Cgroup& recv = gisData.Groups()[static_cast<size_t>(GroupIndex("Recv", gisData.Groups()))];
            ASSERT_EQ(recv.ElemArr.size(), 1u);
            const Astring& lr = recv.ElemArr[0].Content.at(static_cast<size_t>(FieldIndex("Lr_A7_Z", recv.FieldKeys)));
            EXPECT_EQ(lr.at(0), pair.same ? "55.5" : "");
            // A pair that does not match leaves two lines, one for the receiver without a row and
            // one for the row without a receiver.
            EXPECT_EQ(lines.size(), pair.same ? 0u : 2u);
        }
    }
}

// Many receivers and rows in another order: each receiver takes the first row of its name
// that no receiver before it took, so receivers of one name take their rows in order.
TEST_F(Conversions, ReceiversOfOneNameTakeTheirRowsInOrder)
{
    // The ids in order are 1, 2, 1, 1, while the rows below name 2, 1, 3, 1. The receivers of id 1
    // must take "51" and then "54", which leaves the fourth without a row, and the row of id 3
    // finds nobody.
    AddGis("Recv", {{"Name", "Haus"}, {"ID", "1"}}, {At(600050, 200150, {"470"})});
    AddGis("Recv", {{"Name", "Haus"}, {"ID", "2"}}, {At(600060, 200150, {"470"})});
    AddGis("Recv", {{"Name", "Haus"}, {"ID", "1"}}, {At(600070, 200150, {"470"})});
    AddGis("Recv", {{"Name", "Haus"}, {"ID", "1"}}, {At(600080, 200150, {"470"})});
    CImpExpMapper results;
    results.mGISdata = mMapper.mGISdata;
    results.mRelAbsData.reset();
    CWlpData& r = *results.mGUIdata;
    CreateResultMaster(r, "a7.dbf", "");
    r.SelGroup("A7res");
    for (const char* key : {"Empfangspu", "Lr"})
        r.CreateField(key, "");
    UpdateResultStruct(r);
    r.SelGroup("A7res");
    for (const Astring& row : {Astring{"haus;2", "52"}, Astring{"Haus;1", "51"}, Astring{"Haus;3", "53"},
                               Astring{"HAUS ; 1", "54"}})
        r.AddElement(row);
    ASSERT_TRUE(results.MakeMapping());
    std::vector<std::string> lines;
    ASSERT_TRUE(GUIresToGIS(results, lines));
    const CWlpData& gisData = *mMapper.mGISdata;
    const Cgroup& recv = gisData.Groups()[static_cast<size_t>(GroupIndex("Recv", gisData.Groups()))];
    ASSERT_EQ(recv.ElemArr.size(), 4u);
    std::vector<std::string> lr;
    for (const Relem& e : recv.ElemArr)
        lr.push_back(e.Content.at(static_cast<size_t>(FieldIndex("Lr_A7_Z", recv.FieldKeys))).at(0));
    // The first row, "52", goes to the second receiver, so row order does not decide across names.
    // The last receiver stays empty and does not share "51" or "54".
    EXPECT_EQ(lr, (std::vector<std::string>{"51", "52", "54", ""}));
    EXPECT_EQ(lines, (std::vector<std::string>{msg8527d.Text() + "a7.dbf \"Haus;1\"",
                                               msg8527e.Text() + "a7.dbf \"Haus;3\""}));
}

} // namespace
