// Tests of the project-to-inputs bridge: shots expanded from the weapons, receivers kept or
// dropped by the map, the noise-map raster, obstacles, screens and shooting houses (house
// geometry against a vector computation written here, on a sloping terrain plane), sources
// moved out of houses, weather situations, forest and rock elements of older projects.
#include "project/Inputstriformcombined.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/meteo/MeteoLink.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/WlpCountLine.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/aku5.h"
#include "foundation/tests/support/RunFolders.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmapwalls.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"

namespace fs = std::filesystem;

namespace {

// The marker byte of the project format. Group() writes three of them before a group's key, two
// before an element's, and one on either side of a field's name.
const std::string M = "\xA8";

// Terrain of the tests: 500 m x 500 m from (600000, 200000), 5 m cells, a plane rising
// 0.1 m per metre east and 0.05 m per metre north from 400 m.
constexpr double kWest = 600000;
// With kWest this is the map's south-west corner. The tests give positions as offsets from it, and
// Abs() adds it back for the project text; the inputs read hold offsets again.
constexpr double kSouth = 200000;
constexpr double kSize = 500;
// Width in metres of the band along the map's edge that counts as outside. On the 500 m map a
// point at x = 490 or x = 5 is therefore off the map, although the terrain has heights there.
constexpr int32_t kMargin = 20;
// A fixture of the acoustics tests (weapons, band table), found from this folder's data.
std::string AcousticsData(const std::string& name)
{
    return (fs::path(QUARVEL_TEST_DATA) / "../../../acoustics/tests/data" / name).lexically_normal().string();
}

// The caller owns the table. Its band count has to match the weapons, whose FREQ line in
// WeaponsWithEmptyOne() lists 24 centre frequencies from 25 Hz to 5 kHz.
std::unique_ptr<CFreqs> MeteoBands(CFileValues& params)
{
    // The meteo column of the table switches the bands above 5 kHz off: 24 bands, as the
    // weapons have.
    return acoustics_test::MakeFreqs(params, "M", 2500, AcousticsData("freqs_table.txt"));
}

double Ground(double x, double y)
{
    // The arguments are offsets from the south-west corner: Ground(100, 200) is 400 + 10 + 10 =
    // 420. On a plane, linear interpolation between cell centres gives the same height, so
    // expected values can be computed here without the raster.
    return 400.0 + 0.1 * x + 0.05 * y;
}

// One element: field lines "NAME\tvalue" and point lines beginning with TAB.
using Element = std::vector<std::string>;

// Builds one group of the project text. An empty element list still writes the group with the
// count 0, which the readers treat differently from a group that is absent; the fault tests use
// both.
std::string Group(const std::string& key, const std::vector<Element>& elements)
{
    // The count is taken from the list, so it agrees with the elements that follow; a test cannot
    // produce a wrong count through this helper.
    std::string text = "\r\n" + M + M + M + key + "\r\n" + M + "N" + M + "\t" +
                       std::to_string(elements.size()) + "\r\n";
    for (const Element& element : elements) {
        text += "\r\n" + M + M + key + "\r\n";
        for (const std::string& line : element) {
            // Point lines begin with a TAB and go into the text as they are; they have no field
            // name to put between markers.
            if (!line.empty() && line[0] == '\t') {
                text += line + "\r\n";
                continue;
            }
            // "NAME\tQ" is split at its first TAB and the TAB stays with the value. A field line
            // must therefore hold a TAB: without one, substr() is called with npos and throws
            // std::out_of_range.
            const std::size_t tab = line.find('\t');
            text += M + line.substr(0, tab) + M + line.substr(tab) + "\r\n";
        }
    }
    return text;
}

std::string WeaponsWithEmptyOne()
{
    // The test database plus a weapon without muzzle blast, ballistics or detonation.
    std::string text = test_support::ReadBytes(AcousticsData("Waffen.txt"));
    // One zero written here and 23 added by the loop give a zero for each of the 24 bands on the
    // FREQ line; the two counts have to stay equal.
    const std::string dsp = "DSP\t" + std::string("0") + [] {
        std::string rest;
        for (int i = 1; i < 24; ++i)
            rest += "\t0";
        return rest;
    }();
    // The record is appended after those of the fixture, so the fixture's weapons keep their
    // places. SourceFaults uses its ID "LEER" for a weapon that gives no shot at all and is
    // refused with msg4158.
    text += "CAT-NR\t9\r\nID\tLEER\r\nNAME_GE\tLeer\r\nNAME_FR\tVide\r\nNAME_IT\tVuoto\r\n"
            "ORIGIN\tTest\r\nCOMMENT_GE\t\r\nCOMMENT_FR\t\r\nCOMMENT_IT\t\r\nBALV\t0\r\n"
            "BALV\t0\t0\t0\r\nSHLLWS\t9\t15\t1\r\n"
            "FREQ\t25\t31.5\t40\t50\t63\t80\t100\t125\t160\t200\t250\t315\t400\t500\t630\t800\t"
            "1000\t1250\t1600\t2000\t2500\t3150\t4000\t5000\r\nMSP\t0\r\n" +
            dsp + "\r\nEND\r\n";
    return text;
}

// Sets up a whole run on disk for each test: program folder with look-up files, parameter file,
// project, log and terrain. A test then writes its own project text over the first one with
// WriteProject() and reads it through mInputs.
class InputsTest : public test_support::RunFoldersTest {
protected:
    InputsTest() : RunFoldersTest("triform-inputs") {}

    void SetUp() override
    {
        // The base class comes first, because the folders mProg and mProj used below are its
        // members.
        RunFoldersTest::SetUp();
        // The kernel file is empty; its path is what the file-name processing is given, next to
        // which the files below are written.
        mKernel = Write(mProg + "quarvel_Kernel", "");
        // Names the look-up files by their key, each in the program folder. The profile folder
        // ends in a backslash on purpose: the weather test expects the resulting path with a
        // forward slash, "Set/lage1.mvp".
        Write(mProg + "PathsQuarvel.txt",
              "Parameter param.txt\r\nWaffen Waffen.txt\r\nOberflaechentypen surf.txt\r\n"
              "Schallabsorption absorption.txt\r\nSchalldaemmung insulation.txt\r\n"
              "Oberflaechenstrukturen structures.txt\r\nMeteoprofile Set\\\r\n");
        Write(mProg + "Waffen.txt", WeaponsWithEmptyOne());
        // Each surface type points into the three tables below by ID. Type 101 leads through 10,
        // 20 and 30 to A1, B3 and "glatt"; type 102 leads through 11 and 21 to A3 and b1. The wall
        // tests expect what these chains give.
        Write(mProg + "surf.txt", "OBJECTID\tDK_SCHAABS\tDK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n"
                                  "1\t10\t20\t30\tBeton\t101\r\nEND\r\n"
                                  "2\t11\t21\t30\tHolz\t102\r\nEND\r\n"
                                  "3\t11\t22\t30\tBlech\t103\r\nEND\r\nEND\r\n");
        Write(mProg + "absorption.txt", "VALUE\tTYPE_ID\r\nA1\t10\r\nEND\r\nA3\t11\r\nEND\r\nEND\r\n");
        // "b1" is in lower case so that ObstaclesAndScreens can check that the reading turns it
        // into "B1".
        Write(mProg + "insulation.txt",
              "VALUE\tTYPE_ID\r\nB3\t20\r\nEND\r\nb1\t21\r\nEND\r\nD9\t22\r\nEND\r\nEND\r\n");
        Write(mProg + "structures.txt", "VALUE\tTYPE_ID\r\nglatt\t30\r\nEND\r\nEND\r\n");
        WriteParams("FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 10\r\n"
                    "RockGrid 10\r\nDxfMaxHeightGnd 100\r\nDxfMinHeightGnd 0\r\nInputTriage 0\r\n"
                    "DxfMaxHeightEdges 50\r\nDxfMinHeightEdges 0\r\nMaxWarnPercent 10\r\n"
                    "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n"
                    "WriteAbsMeteoProfiles 0\r\nLinLogProfilesHeight 100\r\nMeteoModify 0\r\n"
                    "AatmMaxHeight 1000\r\nAatmDelta 100\r\nLinLogProfilesDelta 0.3\r\nLogSize 0\r\n");
        mProject = mProj + "site.wlp";
        // A project must be on disk before Names() runs, since the file-name processing takes the
        // project's global data from it.
        WriteProject("");
        gFileNameLogTmp = mProj + "run.tmp";
        gFileNameLog = mProj + "run.log";
        // The log goes into the temporary file, which Log() reads back; a test finds its messages
        // there and not under the final log name.
        OpenWrite(gLogFile, gFileNameLogTmp);

        // The corners are given as north-west and then south-east, so the second argument is the
        // northern edge, kSouth + kSize, and the fourth the southern one.
        mDhm.CreateMap(kWest, kSouth + kSize, kWest + kSize, kSouth, 0, 5);
        // Each cell gets the height at its centre, 2.5 m in from its edges: cell (0, 0) holds 400
        // + 0.25 + 0.125 = 400.375.
        for (int64_t i = 0; i < mDhm.Nx(); ++i)
            for (int64_t j = 0; j < mDhm.Ny(); ++j)
                (*mDhm.Heights)[static_cast<std::size_t>(mDhm.Scale->Index1d(i, j))] =
                    Ground(i * 5.0 + 2.5, j * 5.0 + 2.5);
        // Width and height are taken from the map just created, so the check covers the same area
        // as the terrain; this has to follow CreateMap().
        mCheck.SetArea(mDhm.Width, mDhm.Height, false, kWest, kSouth, kMargin);
        Names("P", "B");
    }

    // Sets the operation mode and builds the two objects that depend on it, in that order. The
    // former file-name object is destroyed here, so a test calls this before it builds other
    // objects from *mFnp, and does not go on using older ones.
    void Names(const std::string& kind, const std::string& modes)
    {
        mOpMode.SetOperationMode(kind, modes);
        mFnp = std::make_unique<CFileNameProcessingQuarvel>(nullptr, &mOpMode, mKernel, mProject);
        mInputs = std::make_unique<CTriformCombinedInputs>(*mFnp, mCheck, mDhm);
    }

    // Replaces the project file with the fixed global data, the groups given and an empty
    // map-image group. Tests pass an empty `terrain` or a folder alone to get a project without a
    // terrain file.
    void WriteProject(const std::string& groups, const std::string& terrain = "dtm.asc")
    {
        // The run-file names need the project's global data to read the parameter file.
        const std::string global = Group("Globale_Daten", {{"TOPO\t" + terrain, "KARTENBILD\tmap.tif",
                                                             "PRIM\xE4RFL\xE4" "CHEN\tareas.txt",
                                                             "GEBAEUDE\tbldg.txt", "GENEIGTEFLAECHEN\t"}});
        Write(mProject, "Quarvel Projektdatei\r\n" + M + "Start" + M + "\r\n" + global + groups +
                        Group("Kartenbild", {}));
    }

    std::string Log() const
    {
        // Without the flush, lines still in the stream's buffer would be missing from the file
        // read next.
        gLogFile.Flush();
        return test_support::ReadBytes(gFileNameLogTmp);
    }

    // The number (from 1) and the text of the project's `nth` line (from 0) that begins with
    // `start`.
    std::pair<int64_t, std::string> LineOf(const std::string& start, int nth = 0) const
    {
        const std::string bytes = test_support::ReadBytes(mProject);
        int64_t number = 1;
        for (std::size_t from = 0; from < bytes.size(); ++number) {
            // On a last line without CRLF `end` is npos; substr() then cuts the length to what is
            // left, and `from` below goes to the end, which stops the loop.
            const std::size_t end = bytes.find("\r\n", from);
            const std::string line = bytes.substr(from, end - from);
            // The counter goes down on matching lines alone, because && does not evaluate its
            // right side otherwise. With nth = 1 the first match is passed over and the second one
            // returned.
            if (line.starts_with(start) && nth-- == 0)
                return {number, line};
            from = end == std::string::npos ? bytes.size() : end + 2;
        }
        // Number 0 fits no line, and the text says which start was sought, so a wrong expectation
        // shows up in the failed comparison.
        return {0, "no line " + start};
    }

    // The reading's refusal of the project at that line: the file, the line's number and the
    // line as shown (TABs as blanks), then `words`.
    std::string AtLine(const std::string& start, const std::string& words, int nth = 0) const
    {
        const auto [number, line] = LineOf(start, nth);
        return msgBadErrReading.Text() + mProject + "; " + Format(msg4101zf, {number, ShownCountLine(line), words});
    }

    static std::string Abs(double x, double y, const std::string& z)
    {
        // The height is text and not a number, so that a test can write a comma decimal, "NaN",
        // two values as "6\t3", or nothing. An empty height still leaves the TAB after the second
        // coordinate.
        return FormatG(kWest + x) + "\t" + FormatG(kSouth + y) + "\t" + z;
    }

    std::string mKernel, mProject;
    // The order of these members matters: they are destroyed from last to first, so mInputs goes
    // before the map, the check and the file names it was built with, and mFnp before the mode it
    // points to.
    COpModeQuarvel mOpMode;
    std::unique_ptr<CFileNameProcessingQuarvel> mFnp;
    CDhmMap mDhm;
    CKoordCheck mCheck;
    std::unique_ptr<CTriformCombinedInputs> mInputs;
};

// ---- Value conversions ----

TEST(TriformConversions, NumbersPointsAndTheirDefaults)
{
    int32_t i = 0;
    EXPECT_TRUE(CTriformCombinedInputs::ToInt("12", i));
    EXPECT_EQ(i, 12);
    // A number with a decimal point is refused as a count and not cut to 1.
    EXPECT_FALSE(CTriformCombinedInputs::ToInt("1.5", i));
    // A count by the one rule of a whole number: no hexadecimal, no decimal point.
    for (const char* noCount : {"0x10", "$10", "x3", "2,0", "1e2", "n/a", ""}) {
        SCOPED_TRACE(noCount);
        EXPECT_FALSE(CTriformCombinedInputs::ToInt(noCount, i));
    }
    // A leading blank and a plus sign are accepted, unlike the forms in the list above.
    EXPECT_TRUE(CTriformCombinedInputs::ToInt(" +3", i));
    EXPECT_EQ(i, 3);
    double d = 0;
    EXPECT_TRUE(CTriformCombinedInputs::ToDoub("2,5", d)) << "a decimal comma is read";
    EXPECT_EQ(d, 2.5);
    float s = 0;
    EXPECT_TRUE(CTriformCombinedInputs::ToSing("0.1", s));
    EXPECT_EQ(s, 0.1f);
    // 1e39 is a number but lies beyond the largest float, about 3.4e38. This raises EMathError; it
    // is not reported as false like text that is no number.
    EXPECT_THROW(CTriformCombinedInputs::ToSing("1e39", s), EMathError);

    // The first three values are required. The fourth is optional, and -1000 stands for a value
    // that is not given.
    CV5 p;
    EXPECT_TRUE(CTriformCombinedInputs::ToCV5({"1", "2", "3"}, p));
    EXPECT_EQ(p.w, -1000.0);
    EXPECT_EQ(p.v, -1000.0);
    EXPECT_TRUE(CTriformCombinedInputs::ToCV5({"1", "2", "3", "4"}, p));
    EXPECT_EQ(p.w, 4.0);
    // An unreadable fourth value counts as not given. The same `p` held 4 from the call before, so
    // this also shows that the default is set again on each conversion.
    EXPECT_TRUE(CTriformCombinedInputs::ToCV5({"1", "2", "3", "x"}, p));
    EXPECT_EQ(p.w, -1000.0);
    EXPECT_FALSE(CTriformCombinedInputs::ToCV5({"1", "", "3"}, p));
    EXPECT_FALSE(CTriformCombinedInputs::ToCV5({"1", "2"}, p));
    CV5b b;
    // CV5b follows the same rules as CV5 and has its flag set on success.
    EXPECT_TRUE(CTriformCombinedInputs::ToCV5b({"1", "2", "3", "4"}, b));
    EXPECT_EQ(b.w, 4.0);
    EXPECT_EQ(b.v, -1000.0);
    EXPECT_TRUE(b.flag);
    CV3 c;
    EXPECT_FALSE(CTriformCombinedInputs::ToCV3({"1", "2", "a"}, c));
    CV2 c2;
    EXPECT_TRUE(CTriformCombinedInputs::ToCV2({"1", "2"}, c2));
}

// ---- Sources ----

struct Shot {
    const char* name;
    // Reports 0 and 1 stand at the firing position KOOR and report 2 at the target ZIEL, as the
    // expected list of the next test shows.
    int32_t report;
    // Offsets from the map's corner; z is the height above the ground.
    double x, y, z;
    bool hasTarget;
};

// Five project sources become eight shots, 3 + 2 + 1 + 1 + 1, grouped by source in the project's
// order and, within a source, by report type. What a source expands to depends on its weapon's
// data in the database.
TEST_F(InputsTest, ShotsExpandByWeaponInOrder)
{
    // "kan20" is written in lower case to show that the weapon is found whatever the case. The
    // heights 0 of the cannon and of the detonation's target test the smallest height, which comes
    // out as 0.05.
    WriteProject(Group("Quelle",
                       {{"NAME\tKanone", "KOOR\t" + Abs(100, 100, "0"), "ZIEL\t" + Abs(300, 200, "0"),
                         "WAFFE\tkan20"},
                        {"NAME\tGewehr 1", "KOOR\t" + Abs(110, 100, "1.5"),
                         "ZIEL\t" + Abs(310, 100, "1"), "WAFFE\tGEW90"},
                        {"NAME\tPistole", "KOOR\t" + Abs(120, 100, "1.2"), "ZIEL\t",
                         "WAFFE\tPIST9"},
                        {"NAME\tMG", "KOOR\t" + Abs(130, 100, "1.5"), "ZIEL\t" + Abs(330, 100, "1"),
                         "WAFFE\tMG12"},
                        {"NAME\tSprengung", "KOOR\t", "ZIEL\t" + Abs(250, 250, "0"),
                         "WAFFE\tSPRENG1"}}));
    auto freqs = MeteoBands(*mFnp->mValues);
    // The weapons hold 24 bands, so with another count the rest of the test would have no meaning.
    ASSERT_EQ(freqs->mNbands, 24);
    CSourceInputsQuarvel sources(*freqs);
    CTeskDatabase weapons;
    mInputs->ReadInto(*mFnp, sources, weapons, *freqs);

    // A height of 0 comes out as 0.05 m, at the muzzle as well as at the target; heights above
    // that, such as 1.5, stay as they are.
    const Shot expected[] = {
        {"Kanone", 0, 100, 100, 0.05, true},   {"Kanone", 1, 100, 100, 0.05, true},
        {"Kanone", 2, 300, 200, 0.05, true},   {"Gewehr 1", 0, 110, 100, 1.5, true},
        {"Gewehr 1", 1, 110, 100, 1.5, true},  {"Pistole", 0, 120, 100, 1.2, false},
        {"MG", 1, 130, 100, 1.5, true},        {"Sprengung", 2, 250, 250, 0.05, false},
    };
    // Counts the elements of the project and not the shots made from them.
    EXPECT_EQ(sources.ProjectSourceCount, 5);
    ASSERT_EQ(sources.Sources.size(), std::size(expected));
    // Sources and Shots run in parallel: entry i of both describes the same shot. The loop relies
    // on this, so both sizes are asserted first.
    ASSERT_EQ(sources.Shots.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const RSourceInput& s = sources.Sources[i];
        const RSourceInputQuarvel& q = sources.Shots[i];
        EXPECT_EQ(s.Name, expected[i].name);
        EXPECT_EQ(q.ReportType, expected[i].report);
        ASSERT_EQ(s.Polypoints.size(), 1U);
        EXPECT_NEAR(s.Polypoints[0].x, expected[i].x, 1e-9);
        EXPECT_NEAR(s.Polypoints[0].y, expected[i].y, 1e-9);
        EXPECT_NEAR(s.Polypoints[0].z, expected[i].z, 1e-12);
        EXPECT_EQ(q.HasTarget, expected[i].hasTarget);
        EXPECT_EQ(s.BridgeID, -1);
        // The index refers to the database filled by the same ReadInto() call. The ID comes back
        // in the database's own spelling, "KAN20" for the project's "kan20".
        EXPECT_EQ(weapons.Weapon(q.WeaponIndex).ID,
                  std::string(i < 3 ? "KAN20" : i < 5 ? "GEW90" : i == 5 ? "PIST9" : i == 6 ? "MG12" : "SPRENG1"));
    }
    // The pistol without target ends where it stands.
    EXPECT_NEAR(sources.Shots[5].EndPoint.x, 120, 1e-9);
    EXPECT_NEAR(sources.Shots[0].Target.x, 300, 1e-9);
    // The target line has three values, so the optional fourth is the -1000 of a value not given.
    EXPECT_EQ(sources.Shots[0].Target.w, -1000.0);
    EXPECT_NE(Log().find(Format(msg4150, {6})), std::string::npos);
    // The coordinates are already in the map's frame, so no conversion is warned of.
    EXPECT_EQ(gWarnCountFiles, 0);
}

// Each way in which a source and its weapon do not fit together, with its message. The cases
// depend on the weapon: GEW90, which gives reports 0 and 1, is refused without a target, while
// PIST9, which gives report 0 alone, is taken without one in the test above.
TEST_F(InputsTest, SourceFaults)
{
    struct Case {
        Element element;
        std::string message;
        // True where ERangeError is expected, false for EInOutError. The catch blocks compare it,
        // because the text alone would not show a change of the exception's type.
        bool range;
        // What only the weapon database judges is named at the line of this field.
        const char* at = nullptr;
    };
    const Case cases[] = {
        {{"NAME\tQ", "KOOR\t" + Abs(100, 100, "1"), "ZIEL\t", "WAFFE\tXYZ"},
         Format(msg4154, {"XYZ", "Q"}), false, "WAFFE"},
        {{"NAME\tQ", "KOOR\t", "ZIEL\t", "WAFFE\tSPRENG1"}, Format(msg4155, {"Q"}), false, "KOOR"},
        {{"NAME\tQ", "KOOR\t", "ZIEL\t" + Abs(100, 100, "1"), "WAFFE\tPIST9"},
         Format(msg4156, {"PIST9", "Q"}), false, "KOOR"},
        {{"NAME\tQ", "KOOR\t" + Abs(100, 100, "1"), "ZIEL\t", "WAFFE\tGEW90"},
         Format(msg4157, {"GEW90", "Q"}), false, "ZIEL"},
        {{"NAME\tQ", "KOOR\t" + Abs(100, 100, "1"), "ZIEL\t", "WAFFE\tLEER"},
         Format(msg4158, {"LEER", "Q"}), false, "WAFFE"},
        {{"NAME\tQ", "KOOR\t" + Abs(100, 100, "-1"), "ZIEL\t", "WAFFE\tPIST9"},
         Format(msg4332, {-1.0, "Q"}), true},
        // A new source whose weapon was never chosen.
        {{"NAME\tQ", "KOOR\t" + Abs(100, 100, "1"), "ZIEL\t", "WAFFE\t"}, Format(msg4154, {"", "Q"}), false, "WAFFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteProject(Group("Quelle", {c.element}));
        // AtLine() looks the line up in the project on disk, so the expected message can be made
        // only after WriteProject().
        const std::string message = c.at != nullptr ? AtLine(M + c.at + M, c.message) : c.message;
        auto freqs = MeteoBands(*mFnp->mValues);
        CSourceInputsQuarvel sources(*freqs);
        CTeskDatabase weapons;
        try {
            mInputs->ReadInto(*mFnp, sources, weapons, *freqs);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_TRUE(c.range);
            EXPECT_EQ(e.what(), message);
        } catch (const EInOutError& e) {
            EXPECT_FALSE(c.range);
            EXPECT_EQ(e.what(), message);
        }
    }
    // No source group at all.
    WriteProject(Group("Empfangspunkt", {}));
    // These objects serve the last two checks, both of which end in an exception.
    auto freqs = MeteoBands(*mFnp->mValues);
    CSourceInputsQuarvel sources(*freqs);
    CTeskDatabase weapons;
    try {
        mInputs->ReadInto(*mFnp, sources, weapons, *freqs);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg4152.Text() + mProject);
    }
    // A source outside the map stops the run.
    WriteProject(Group("Quelle", {{"NAME\tQ", "KOOR\t" + Abs(5, 100, "1"), "ZIEL\t", "WAFFE\tPIST9"}}));
    // x = 5 lies in the 20 m band along the edge. A source there ends the reading, whereas a
    // receiver in the band is dropped and the others are kept.
    EXPECT_THROW(mInputs->ReadInto(*mFnp, sources, weapons, *freqs), ERangeError);
}

// The save's check names what the run would refuse before it reads a source: a project
// without a terrain file (the run's check of its files refuses both names empty) and
// a source without a weapon (no weapon database holds one; blanks are no weapon, and none is
// named). A project that holds no element
// yet, as a new one, is not held up for its terrain.
TEST_F(InputsTest, TheSaveCheckNamesAMissingTerrainAndASourceWithoutWeapon)
{
    // One text serves both an empty terrain name and a name that ends at a folder, "sub\\".
    const std::string terrainRefused = msg1107a.Text();
    const Element pistol{"NAME\tStand A", "KOOR\t" + Abs(100, 100, "1"), "ZIEL\t", "WAFFE\tPIST9"};
    const Element unarmed{"NAME\tStand B", "KOOR\t" + Abs(120, 100, "1"), "ZIEL\t", "WAFFE\t"};
    const Element blanks{"NAME\tStand C", "KOOR\t" + Abs(140, 100, "1"), "ZIEL\t", "WAFFE\t  "};
    const Element receiver{"NAME\tE1", "GEB\xE4UDE\t", "KOOR\t" + Abs(200, 150, "2")};
    const struct {
        const char* name;
        std::string terrain;
        std::string groups;
        std::vector<std::string> refused;
    } rows[] = {
        {"terrain and armed source", "dtm.asc", Group("Quelle", {pistol}), {}},
        {"no terrain, a source", "", Group("Quelle", {pistol}), {terrainRefused}},
        {"terrain a folder only, a receiver", "sub\\", Group("Empfangspunkt", {receiver}), {terrainRefused}},
        {"no terrain, no element (a new project)", "", Group("Quelle", {}) + Group("Empfangspunkt", {}), {}},
        {"sources without weapon", "dtm.asc", Group("Quelle", {pistol, unarmed, blanks}),
         {Format(msg4154, {"", "Stand B"}), Format(msg4154, {"", "Stand C"})}},
        {"both", "", Group("Quelle", {unarmed}), {terrainRefused, Format(msg4154, {"", "Stand B"})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteProject(row.groups, row.terrain);
        // The check is static and is given the path alone; it needs neither the run's file names
        // nor the terrain map.
        EXPECT_EQ(CTriformCombinedInputs::RefusedElements(mProject), row.refused);
    }
}

TEST_F(InputsTest, SourcesInTheOtherFrameAreConvertedAndCountedOnce)
{
    // LV95 coordinates are larger than the map's by 2,000,000 east and 1,000,000 north: 2600100
    // becomes 600100, which is 100 m from the western edge.
    WriteProject(Group("Quelle", {{"NAME\tQ", "KOOR\t2600100\t1200100\t1.5",
                                   "ZIEL\t2600300\t1200100\t1", "WAFFE\tGEW90"}}));
    auto freqs = MeteoBands(*mFnp->mValues);
    CSourceInputsQuarvel sources(*freqs);
    CTeskDatabase weapons;
    mInputs->ReadInto(*mFnp, sources, weapons, *freqs);
    // One GEW90 source gives its two reports, both at the converted position.
    ASSERT_EQ(sources.Sources.size(), 2U);
    EXPECT_NEAR(sources.Sources[0].Polypoints[0].x, 100, 1e-9);
    EXPECT_NEAR(sources.Shots[0].Target.x, 300, 1e-9);
    // One warning is counted for the reading, although both the position and the target were
    // converted.
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(Log().find(Format(msg1497, {2})), std::string::npos);
}

// ---- Receivers ----

TEST_F(InputsTest, ReceiversOutsideTheMapAreDroppedInOrder)
{
    // E2 at x = 490 lies beyond 500 - 20 = 480 and is dropped. It stands between the two others,
    // so the test also shows that the order of those kept does not change. E3 has a comma decimal
    // as its height.
    WriteProject(Group("Empfangspunkt",
                       {{"NAME\tE1", "GEB\xE4UDE\tSchule", "KOOR\t" + Abs(100, 200, "4")},
                        {"NAME\tE2", "GEB\xE4UDE\t", "KOOR\t" + Abs(490, 250, "2")},
                        {"NAME\tE3", "GEB\xE4UDE\tHaus", "KOOR\t" + Abs(300, 120, "1,5")}}));
    CReceivInputs receivers;
    mInputs->ReadInto(*mFnp, receivers);
    ASSERT_EQ(receivers.Receivers.size(), 2U);
    const RReceivInput& e1 = receivers.Receivers[0];
    const RReceivInput& e3 = receivers.Receivers[1];
    EXPECT_EQ(e1.Name, "E1");
    EXPECT_EQ(e1.Building, "Schule");
    EXPECT_EQ(e3.Name, "E3");
    // The absolute height is the ground at the receiver plus its own height: 420 + 4 = 424 for E1,
    // and 436 + 1.5 = 437.5 for E3.
    EXPECT_NEAR(e1.AbsHeight, Ground(100, 200) + 4, 1e-3);
    EXPECT_NEAR(e3.AbsHeight, Ground(300, 120) + 1.5, 1e-3);
    EXPECT_EQ(e3.Z, 1.5);
    // The dropped receiver widened the box all the same.
    EXPECT_EQ(receivers.MaxX, 490);
    EXPECT_EQ(receivers.MinX, 100);
    EXPECT_EQ(receivers.MinY, 120);
    EXPECT_EQ(receivers.MaxY, 250);
    EXPECT_NE(Log().find(msg4162.Text()), std::string::npos);
    // The log names the receiver, so that the user can find the one that is missing from the
    // results.
    EXPECT_NE(Log().find("E2"), std::string::npos);
}

TEST_F(InputsTest, ReceiverFaults)
{
    // The one receiver lies in the margin band. Dropping it leaves none, and this is an error
    // where dropping one of several is not.
    WriteProject(Group("Empfangspunkt", {{"NAME\tE2", "GEB\xE4UDE\t", "KOOR\t" + Abs(495, 250, "2")}}));
    CReceivInputs receivers;
    try {
        mInputs->ReadInto(*mFnp, receivers);
        ADD_FAILURE();
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), msg4160.Text());
    }
    WriteProject(Group("Empfangspunkt", {}));
    // A group without elements is a range error as well, in contrast to a missing group, which
    // raises EInOutError further down.
    EXPECT_THROW(mInputs->ReadInto(*mFnp, receivers), ERangeError);
    WriteProject(Group("Empfangspunkt", {{"NAME\tE9", "GEB\xE4UDE\t", "KOOR\t600100\tx\t2"}}));
    try {
        mInputs->ReadInto(*mFnp, receivers);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), AtLine(M + "KOOR" + M, Format(msg4161, {"E9"})));
    }
    // The project now has no receiver group at all; the message names the file and no line, as
    // there is no line to show.
    WriteProject(Group("Quelle", {}));
    try {
        mInputs->ReadInto(*mFnp, receivers);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg4159.Text() + mProject);
    }
    // In LV95 the points are converted, counted once.
    WriteProject(Group("Empfangspunkt", {{"NAME\tE1", "GEB\xE4UDE\t", "KOOR\t2600100\t1200100\t2"},
                                         {"NAME\tE2", "GEB\xE4UDE\t", "KOOR\t2600200\t1200100\t2"}}));
    // The readings above may have counted warnings of their own, so the counter is cleared to see
    // what this reading adds.
    gClearWarnCounts();
    mInputs->ReadInto(*mFnp, receivers);
    EXPECT_EQ(receivers.Receivers.size(), 2U);
    EXPECT_EQ(gWarnCountFiles, 1) << Log();
    EXPECT_NE(Log().find(Format(msg1499, {2})), std::string::npos);
}

// ---- Noise-map raster ----

std::string NoiseMap(const std::string& spacing, const std::vector<std::string>& points)
{
    // The literal of the height's key is split because a hexadecimal escape takes in each
    // hexadecimal digit that follows: unsplit, the B of "BODEN" would become part of \xFC.
    Element e{"NAME\tKarte", "RASTER\t" + spacing, "H\xFC" "BODEN\t4",
              "KOOR\t" + std::to_string(points.size())};
    // The points follow the KOOR line that gives their number, each with the leading TAB by which
    // Group() knows a point line.
    for (const std::string& p : points)
        e.push_back("\t" + p);
    return Group("L\xE4rmkarte", {e});
}

TEST_F(InputsTest, RasterReceiversFillTheAreaAtTheSpacing)
{
    // With kind "R" the receivers are made from the noise-map element; with the fixture's "P" the
    // same call reads the receiver group.
    Names("R", "B");
    // A rectangle whose edges lie between the nodes, open (closed by the reader).
    WriteProject(NoiseMap("10", {Abs(101.3, 102.2, ""), Abs(198.7, 102.2, ""),
                                 Abs(198.7, 147.8, ""), Abs(101.3, 147.8, "")}));
    CReceivInputs receivers;
    mInputs->ReadInto(*mFnp, receivers);
    EXPECT_EQ(receivers.RasterSpacing, 10.0);
    // The spacing is also kept in whole centimetres, 10 m as 1000, the unit in which the spacing
    // faults below are reported.
    EXPECT_EQ(receivers.RasterSpacingCm, 1000);
    // front() on an empty list is undefined, so the test has to stop here if nothing was read.
    ASSERT_FALSE(receivers.Receivers.empty());
    const RReceivInput& first = receivers.Receivers.front();
    // Every lattice point of the spacing through the first receiver that lies inside the
    // rectangle is a receiver, and nothing else.
    const double ox = std::fmod(first.X, 10.0);
    const double oy = std::fmod(first.Y, 10.0);
    std::set<std::pair<long, long>> lattice;
    for (double x = ox; x < 500; x += 10)
        for (double y = oy; y < 500; y += 10)
            if (x > 101.3 && x < 198.7 && y > 102.2 && y < 147.8)
                lattice.insert({std::lround(x * 10), std::lround(y * 10)});
    // The positions go in as whole decimetres, so that rounding in the last digits of a double
    // cannot make two equal points differ.
    std::set<std::pair<long, long>> found;
    for (std::size_t i = 0; i < receivers.Receivers.size(); ++i) {
        const RReceivInput& r = receivers.Receivers[i];
        // The names count from 0 in the order of the list, without gaps.
        EXPECT_EQ(r.Name, "R" + std::to_string(i));
        EXPECT_EQ(r.Z, 4.0);
        EXPECT_NEAR(r.AbsHeight, Ground(r.X, r.Y) + 4, 1e-3);
        found.insert({std::lround(r.X * 10), std::lround(r.Y * 10)});
    }
    EXPECT_EQ(found, lattice);
    // The rectangle of 97.4 m by 45.6 m holds ten columns of five points at 10 m. The fixed number
    // catches the case in which both sets are wrong in the same way.
    EXPECT_EQ(lattice.size(), 50U);
}

TEST_F(InputsTest, RasterSpacingFaults)
{
    Names("R", "B");
    // A triangle well inside the map, so that the spacing is the one thing wrong in each case.
    const std::vector<std::string> area{Abs(100, 100, ""), Abs(200, 100, ""), Abs(200, 200, "")};
    struct Case {
        const char* spacing;
        std::string message;
    };
    // 12.5 m is 1250 cm, which is no whole multiple of 500 cm. 0.004 m is 0.4 cm and would round
    // to a spacing of 0; it gets the same message as a negative spacing. "zehn" is no number at
    // all.
    const Case cases[] = {
        {"12.5", Format(msg4196, {1250, 500})},
        {"0.004", msg4195.Text()},
        {"-10", msg4195.Text()},
        {"zehn", msg4190.Text() + mProject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        WriteProject(NoiseMap(c.spacing, area));
        // A spacing that is no number, or one the raster cannot take, is named at its line.
        const std::string message = AtLine(M + "RASTER" + M, c.message);
        CReceivInputs receivers;
        try {
            mInputs->ReadInto(*mFnp, receivers);
            ADD_FAILURE();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // Two elements.
    Element e{"NAME\tA", "RASTER\t10", "H\xFC" "BODEN\t4", "KOOR\t1", "\t" + Abs(100, 100, "")};
    // A copy under another name, so that both elements are valid and their number is the reason
    // for the refusal.
    Element f = e;
    f[0] = "NAME\tB";
    WriteProject(Group("L\xE4rmkarte", {e, f}));
    CReceivInputs receivers;
    try {
        mInputs->ReadInto(*mFnp, receivers);
        ADD_FAILURE();
    } catch (const EInOutError& err) {
        // The message gives the number found, 2, and the project; a noise-map run takes a single
        // element.
        EXPECT_EQ(err.what(), Format(msg4189, {2, mProject}));
    }
    // Only the margin band: no receiver stays.
    WriteProject(NoiseMap("10", {Abs(1, 1, ""), Abs(15, 1, ""), Abs(15, 15, ""), Abs(1, 15, "")}));
    try {
        mInputs->ReadInto(*mFnp, receivers);
        ADD_FAILURE();
    } catch (const EInOutError& err) {
        EXPECT_EQ(err.what(), msg4198.Text() + mProject);
    }
    // The warning in the log and its count come in addition to the exception, which says only that
    // no receiver is left.
    EXPECT_NE(Log().find(msg4197.Text()), std::string::npos);
    EXPECT_GT(gWarnCountRemaining, 0);
}

// ---- Walls, screens and shooting houses ----

struct HouseSpec {
    // Positions are offsets from the map's corner. lx, ly, rx and ry are the ends of the front
    // base line, h0 is the eaves' height, tiefe the depth, firstX and firstH the ridge's distance
    // behind the front and its height. bl and br give the length and height of the left and right
    // screen. The tests fill the values by position, so their order must stay.
    double lx, ly, h0, rx, ry, tiefe, firstX, firstH, blx, blh, brx, brh;
};

Element HouseElement(const std::string& name, const HouseSpec& h)
{
    const auto abs2 = [](double x, double y) {
        return FormatG(kWest + x) + "\t" + FormatG(kSouth + y);
    };
    // The house and its two screens get three different surface types, so that a test can tell
    // from a polyline which look-up was used.
    return {"NAME\t" + name,
            "BASEL\t" + abs2(h.lx, h.ly) + "\t" + FormatG(h.h0),
            "BASER\t" + abs2(h.rx, h.ry),
            "TIEFE\t" + FormatG(h.tiefe),
            "FIRSTX\t" + FormatG(h.firstX),
            "FIRSTH\t" + FormatG(h.firstH),
            "BLENDELX\t" + FormatG(h.blx),
            "BLENDELH\t" + FormatG(h.blh),
            "BLENDERX\t" + FormatG(h.brx),
            "BLENDERH\t" + FormatG(h.brh),
            "OBERFLTYPHAUS\t101",
            "OBERFLTYPBLENDEL\t102",
            "OBERFLTYPBLENDER\t103"};
}

// Adds the walls object to the fixture. A test writes obstacles, screens and houses, lets mInputs
// read them into mWalls and checks the polylines there.
class WallsTest : public InputsTest {
protected:
    void SetUp() override
    {
        InputsTest::SetUp();
        // The surface tables have to be loaded before walls are read, because each wall looks up
        // its OBERFLTYP in them.
        mInputs->ReadLookupFiles();
        mWalls = std::make_unique<CdxfMapWalls>(mFnp.get(), nullptr, &mDhm, &mCheck);
    }
    void WriteWalls(const std::vector<Element>& obstacles, const std::vector<Element>& screens,
                    const std::vector<Element>& houses)
    {
        // The three groups are written even when a list is empty, since the reading refuses a
        // project in which the group of screens is missing.
        WriteProject(Group("Hindernis", obstacles) + Group("Hochblende", screens) +
                     Group("Sch\xFCtzenhaus", houses));
    }
    // As a member of the derived class it is destroyed before the file names, the terrain and the
    // check it was given pointers to.
    std::unique_ptr<CdxfMapWalls> mWalls;
};

// The expected vertex of a house point: base + along * n at `height` above the ground at L.
CV5b HousePoint(const CV2& base, const CV2& n, double along, double height, double gL)
{
    const double x = base.x + along * n.x;
    const double y = base.y + along * n.y;
    // The top is level along the whole house: it is measured from the ground at L. With the ground
    // at 432 there, eaves of 4 m lie at 436; at R the ground is 429.25, so the same top is 6.75 m
    // above it.
    const double top = gL + height;
    return CV5b{x, y, top, top - Ground(x, y), Ground(x, y), true};
}

void ExpectPolyline(const AV5b& actual, const std::vector<CV5b>& expected)
{
    // In a helper an ASSERT ends the helper alone. It keeps the loop from reading past a shorter
    // polyline, while the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6);
        // Heights come out of the terrain raster and get a wider tolerance than the positions,
        // which are computed directly.
        EXPECT_NEAR(actual[i].z, expected[i].z, 2e-3);
        EXPECT_NEAR(actual[i].w, expected[i].w, 2e-3);
        EXPECT_NEAR(actual[i].v, expected[i].v, 2e-3);
        EXPECT_EQ(actual[i].flag, expected[i].flag);
    }
}

TEST_F(WallsTest, HouseGeometryAgainstAVectorComputation)
{
    // A base line 25 m long and slanted: L (210, 220), R (190, 205); eaves 4 m.
    const HouseSpec h{210, 220, 4, 190, 205, 8, 3, 6, 2, 3, 1.5, 5};
    // The same numbers as in `h`, now in absolute coordinates for the code under test; `h` feeds
    // the expected values below. A change to one has to be made in the other.
    RShootingHouseRec house;
    house.Name = "Stand";
    house.BaseL = CV3{kWest + h.lx, kSouth + h.ly, h.h0};
    house.BaseR = CV2{kWest + h.rx, kSouth + h.ry};
    house.Tiefe = 8;
    house.FirstX = 3;
    house.FirstH = 6;
    house.BlendeLX = 2;
    house.BlendeLH = 3;
    house.BlendeRX = 1.5;
    house.BlendeRH = 5;
    // ToShootingHousePoly() fills these: the forward direction and the lines of the outline, both
    // screens and the ridge.
    CV2 n;
    AV5b outline, left, right, ridge;
    mInputs->ToShootingHousePoly(house, n, outline, left, right, ridge);

    // Forward is the base direction R -> L turned a quarter clockwise: (20, 15) / 25 gives
    // (0.6, -0.8); looking along it, L lies to the left.
    EXPECT_NEAR(n.x, 0.6, 1e-12);
    EXPECT_NEAR(n.y, -0.8, 1e-12);
    // Back to offsets from the corner, the frame in which the polylines are returned.
    const CV2 l{h.lx, h.ly};
    const CV2 r{h.rx, h.ry};
    // The vector from R to L, (20, 15), times the direction to the left of forward, (0.8, 0.6),
    // gives 16 + 9 = 25, the base's length. A positive result means that L is on the left.
    EXPECT_GT((l.x - r.x) * -n.y + (l.y - r.y) * n.x, 0) << "L on the left of forward";
    const double gL = Ground(l.x, l.y);
    // The outline starts at the front corner R, goes to L, back along the left side over the
    // ridge's end to the depth of 8 m, across and forward again. The last point repeats the first,
    // which makes seven points for six corners.
    ExpectPolyline(outline, {HousePoint(r, n, 0, 4, gL), HousePoint(l, n, 0, 4, gL),
                             HousePoint(l, n, -3, 6, gL), HousePoint(l, n, -8, 4, gL),
                             HousePoint(r, n, -8, 4, gL), HousePoint(r, n, -3, 6, gL),
                             HousePoint(r, n, 0, 4, gL)});
    // Three metres behind the front and 6 m above the ground at L, thus level at 438.
    ExpectPolyline(ridge, {HousePoint(r, n, -3, 6, gL), HousePoint(l, n, -3, 6, gL)});
    // Left screen: m = 3 (below the eaves); its right end takes BlendeRH = 5.
    ExpectPolyline(left, {HousePoint(l, n, 2, 3, gL), HousePoint(l, n, 0, 3, gL),
                          HousePoint(l, n, -8, 3, gL), HousePoint(r, n, -8, 3, gL),
                          HousePoint(r, n, 0, 5, gL)});
    // Right screen: BlendeRH 5 is above the eaves, so m' = 4; its left end takes 3.
    ExpectPolyline(right, {HousePoint(r, n, 1.5, 5, gL), HousePoint(r, n, 0, 5, gL),
                           HousePoint(r, n, -8, 4, gL), HousePoint(l, n, -8, 4, gL),
                           HousePoint(l, n, 0, 3, gL)});
    // The heights are measured from the ground at L, not at each point: on the slope the
    // height above ground differs between the two front corners.
    EXPECT_GT(std::fabs(outline[0].w - outline[1].w), 0.5);
}

TEST_F(WallsTest, HousesGiveTheirRecordsAndMoveSourcesOut)
{
    // A house facing north (looking north, L is west and R east): it lies south of its base.
    const HouseSpec facingNorth{120, 100, 3, 140, 100, 10, 0, 5, 2, 2.5, 0, 0};
    // Its base line is about 0.07 m long, too short to give a house. It is kept in the list with
    // empty polylines, so that the test sees what happens to the numbering.
    const HouseSpec tiny{300, 300, 3, 300.05, 300.05, 6, 2, 4, 1, 2, 0, 0};
    WriteWalls({}, {}, {HouseElement("Haus", facingNorth), HouseElement("Klein", tiny)});
    auto freqs = MeteoBands(*mFnp->mValues);
    CSourceInputs sources(*freqs);
    // Positions of sources already read are offsets from the map's corner, unlike the absolute
    // coordinates in the project text.
    sources.Sources.resize(4);
    sources.Sources[0].Name = "Drinnen";
    sources.Sources[0].Polypoints = {CV5{130, 99, 1.5, 0, 0}}; // 1 m behind the base line
    sources.Sources[1].Name = "Davor";
    sources.Sources[1].Polypoints = {CV5{130, 100.5, 1.5, 0, 0}};
    sources.Sources[3].Name = "Knapp";
    sources.Sources[3].Polypoints = {CV5{125, 100.05, 1.5, 0, 0}}; // inside the 0.1 m band
    sources.Sources[2].Name = "Seitlich";
    // Behind the front line like "Drinnen", but at x = 150, beside the base that runs from 120 to
    // 140.
    sources.Sources[2].Polypoints = {CV5{150, 99, 1.5, 0, 0}};
    // The sources are passed along because reading the houses also moves those that stand inside
    // one.
    mInputs->ReadInto(*mWalls, &sources);

    const ABuildLine& walls = mWalls->mPolylines;
    // Haus: outline, ridge, left screen. Klein: outline, ridge, left screen, all empty.
    ASSERT_EQ(walls.size(), 6U);
    // The flag marks the outline of a house; its ridge and its screens do not carry it.
    EXPECT_TRUE(walls[0].ShootingHouse);
    EXPECT_FALSE(walls[1].ShootingHouse);
    EXPECT_FALSE(walls[2].ShootingHouse);
    EXPECT_EQ(walls[0].SurfaceType, 101);
    EXPECT_EQ(walls[1].SurfaceType, 101) << "the ridge takes the outline's look-up";
    EXPECT_EQ(walls[2].SurfaceType, 102);
    // Surface type 102 refers to absorption 11, whose value is A3; 0.87 is the coefficient looked
    // up for it.
    EXPECT_EQ(walls[2].Alpha, 0.87);
    // The list holds the position of each house's outline among the polylines. The too small house
    // has its entry too, at 3, after the three polylines of the first.
    EXPECT_EQ(mInputs->mHouseWallIndices, (AInteger{0, 3}));
    // FirstX 0: the ridge lies in the middle of the depth.
    ASSERT_FALSE(walls[1].Vertices.empty());
    // The base lies at y = 100 and the house is 10 m deep to the south, so half the depth puts the
    // ridge at 95.
    EXPECT_NEAR(walls[1].Vertices.front().y, 95, 1e-6);
    EXPECT_NEAR(walls[1].Vertices.back().y, 95, 1e-6);
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_TRUE(walls[i].Vertices.empty());
    EXPECT_NE(Log().find(msg4304.Text()), std::string::npos);
    // A ridge distance of 0 is reported with its value and the house's name, as the middle is
    // taken instead.
    EXPECT_NE(Log().find(Format(msg4213, {0.0, "Haus"})), std::string::npos);

    // The source 1 m behind the front ends 0.1 m in front; the others stay.
    EXPECT_NEAR(sources.Sources[0].Polypoints[0].x, 130, 1e-9);
    // From 99 to 0.1 m in front of the base at 100. The move goes along the forward direction
    // alone, so x stays 130.
    EXPECT_NEAR(sources.Sources[0].Polypoints[0].y, 100.1, 1e-9);
    EXPECT_NEAR(sources.Sources[1].Polypoints[0].y, 100.5, 1e-12);
    // "Knapp" stands 0.05 m in front of the base, which is less than the 0.1 m kept free, so it is
    // moved out to 100.1 as well.
    EXPECT_NEAR(sources.Sources[3].Polypoints[0].y, 100.1, 1e-9);
    EXPECT_NEAR(sources.Sources[3].Polypoints[0].x, 125, 1e-12);
    // Being beside the house it is not inside it and stays where it was.
    EXPECT_NEAR(sources.Sources[2].Polypoints[0].y, 99, 1e-12);
    EXPECT_NE(Log().find(Format(msg4216, {"Drinnen", "Haus", 0.1})), std::string::npos);
    // A source that is not moved leaves no line in the log.
    EXPECT_EQ(Log().find("Davor"), std::string::npos);
}

TEST_F(WallsTest, HouseFacingSouthMovesItsSourceSouth)
{
    // Base from L (140, 200) to R (120, 200): forward is south, the house lies north.
    WriteWalls({}, {}, {HouseElement("Sued", {140, 200, 3, 120, 200, 10, 4, 5, 0, 0, 0, 0})});
    auto freqs = MeteoBands(*mFnp->mValues);
    CSourceInputs sources(*freqs);
    sources.Sources.resize(1);
    // One metre north of the base and so inside the house; the way out leads south, to 200 - 0.1 =
    // 199.9. With north taken as forward for every house the result would be wrong here.
    sources.Sources[0].Polypoints = {CV5{125, 201, 1.5, 0, 0}};
    mInputs->ReadInto(*mWalls, &sources);
    // Both screens have the length and height 0, so the outline and the ridge are the only
    // polylines.
    EXPECT_EQ(mWalls->mPolylines.size(), 2U);
    EXPECT_NEAR(sources.Sources[0].Polypoints[0].y, 199.9, 1e-9);
}

TEST_F(WallsTest, ObstaclesAndScreens)
{
    // The fence's surface type has a leading blank, which the look-up must bear. The screen's
    // points carry two heights, top 6 and bottom 3.
    WriteWalls({{"NAME\tMauer", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(100, 100, "3"),
                 "\t" + Abs(105, 100, "3")},
                {"NAME\tZaun", "OBERFLTYP\t 102", "KOOR\t2", "\t" + Abs(100, 200, "2"),
                 "\t" + Abs(100, 201, "2\t3")}},
               {{"NAME\tBlende", "OBERFLTYP\t103", "KOOR\t2", "\t" + Abs(200, 100, "6\t3"),
                 "\t" + Abs(200, 110, "6\t3")}},
               {});
    // No sources are given: the reading of walls accepts a null pointer and has then nothing to
    // move.
    mInputs->ReadInto(*mWalls, nullptr);
    const ABuildLine& walls = mWalls->mPolylines;
    ASSERT_EQ(walls.size(), 3U);
    // The 5 m wall is densified every 2 m: 0, 2, 4, 5.
    const RBuildLine& mauer = walls[0];
    ASSERT_EQ(mauer.Vertices.size(), 4U);
    EXPECT_NEAR(mauer.Vertices[1].x, 102, 1e-9);
    // The ground at (100, 100) is 400 + 10 + 5 = 415, so the top lies at 418; the height above
    // ground below stays 3.
    EXPECT_NEAR(mauer.Vertices[0].z, Ground(100, 100) + 3, 2e-3);
    EXPECT_NEAR(mauer.Vertices[0].w, 3, 2e-3);
    EXPECT_EQ(mauer.InsulationStr, "B3");
    // The class is the digit of the insulation text, 3 for "B3" and 1 for "B1".
    EXPECT_EQ(mauer.InsulationClass, 3);
    EXPECT_EQ(mauer.WallKind, 0);
    // The bounds are offsets from the map's corner and enclose the vertices; for a wall running
    // due east, north and south are the same.
    EXPECT_EQ(mauer.West, 100);
    EXPECT_EQ(mauer.East, 105);
    EXPECT_EQ(mauer.North, 100);
    const RBuildLine& zaun = walls[1];
    EXPECT_EQ(zaun.InsulationStr, "B1") << "upper-cased";
    EXPECT_EQ(zaun.InsulationClass, 1);
    // The fence of class 1 sets this for the whole set of walls; the first wall, of class 3, would
    // not.
    EXPECT_TRUE(mWalls->mHasInsulationBelow3);
    const RBuildLine& blende = walls[2];
    // Kind 1000 marks a screen and 0 an obstacle, the same values that PutInto() gives a single
    // wall further down.
    EXPECT_EQ(blende.WallKind, 1000);
    EXPECT_EQ(blende.InsulationClass, 0) << "screens get no insulation class";
    EXPECT_NEAR(blende.Vertices[0].w, 3, 2e-3) << "a screen from 3 m to 6 m";
    EXPECT_EQ(blende.South, 100);
    EXPECT_EQ(blende.North, 110);
}

TEST_F(WallsTest, WallFaults)
{
    struct Case {
        std::vector<Element> obstacles, screens;
        std::string message;
    };
    // Used beside the faulty screen, so that the reading gets past the obstacles and reaches the
    // screens.
    const Element good{"NAME\tM", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(100, 100, "3"),
                       "\t" + Abs(105, 100, "3")};
    // In the order of the reading: a type missing from the table, a number of points that is no
    // number, no points, a point with an unreadable coordinate, and a screen of unknown type. The
    // message on a point counts from 0, so the second point is 1.
    const Case cases[] = {
        {{{"NAME\tM", "OBERFLTYP\t999", "KOOR\t2", "\t" + Abs(100, 100, "3"),
           "\t" + Abs(105, 100, "3")}},
         {},
         msg4164.Text() + "M"},
        {{{"NAME\tM", "OBERFLTYP\t101", "KOOR\tzwei"}}, {}, msg4165.Text() + "M"},
        {{{"NAME\tM", "OBERFLTYP\t101", "KOOR\t0"}}, {}, msg4166.Text() + "M"},
        {{{"NAME\tM", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(100, 100, "3"), "\t600105\tx\t3"}},
         {},
         Format(msg4181, {1, "Hindernis", "M"})},
        {{good}, {{"NAME\tB", "OBERFLTYP\t7", "KOOR\t1", "\t" + Abs(1, 1, "3")}}, msg4200.Text() + "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        WriteWalls(c.obstacles, c.screens, {});
        // A surface type the table of types lacks is named at its line: the obstacle's, or
        // the screen's after the obstacle's.
        const bool screen = c.message.starts_with(msg4200.Text());
        const std::string message = screen || c.message.starts_with(msg4164.Text())
                                        ? AtLine(M + "OBERFLTYP" + M, c.message, screen ? 1 : 0)
                                        : c.message;
        try {
            mInputs->ReadInto(*mWalls, nullptr);
            ADD_FAILURE();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // A project without screens group.
    WriteProject(Group("Hindernis", {good}));
    // The group of screens is absent here, not empty as in WriteWalls(), and this is refused.
    try {
        mInputs->ReadInto(*mWalls, nullptr);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg4199.Text() + mProject);
    }
}

// The save check names what the kernel's reading refuses without the terrain: each faulty
// element through the reading (the walls, or the sources with their weapons) and through
// the check, with the same text; a project the reading takes gives the check nothing. A value
// the runs' table refuses (a height below the ground, a point without its height) is refused
// by the run before its elements are read: the check names it as the table does.
TEST_F(WallsTest, TheSaveCheckNamesWhatTheReadingRefuses)
{
    struct Case {
        const char* name;
        std::vector<Element> sources, obstacles, screens;
        std::string message; // empty: the reading takes the project
    };
    const Element source{"NAME\tStand 300m", "KOOR\t" + Abs(100, 100, "1.2"), "ZIEL\t",
                         "WAFFE\tPIST9"};
    const Element wall{"NAME\tLaermschutzwand Sued", "OBERFLTYP\t101", "KOOR\t2",
                       "\t" + Abs(100, 100, "4\t0"), "\t" + Abs(105, 100, "4\t0")};
    // The element is taken by value, so the changed copy leaves `source` and `wall` as they are
    // for the other cases.
    const auto withPoint = [](Element element, std::size_t at, const std::string& line) {
        element[at] = line;
        return element;
    };
    // Each faulty element is held against a text that names it. In the second case the faulty
    // source has kept the name "Stand 300m", as only its KOOR line was replaced, and that is the
    // name expected.
    const Case cases[] = {
        {"all taken", {source}, {wall}, {withPoint(wall, 0, "NAME\tHB")}, ""},
        {"source below the ground",
         {withPoint(source, 0, "NAME\tPistolenstand"), withPoint(source, 1, "KOOR\t" + Abs(110, 100, "-1.2"))},
         {wall},
         {},
         Format(msg4332, {-1.2, "Stand 300m"})},
        {"obstacle point without height", {source},
         {withPoint(wall, 4, "\t" + Abs(105, 100, "NaN\t0"))}, {},
         Format(msg4181, {1, "Hindernis", "Laermschutzwand Sued"})},
        {"obstacle point of two values", {source},
         {withPoint(wall, 3, "\t" + FormatG(kWest + 100) + "\t" + FormatG(kSouth + 100))}, {},
         Format(msg4181, {0, "Hindernis", "Laermschutzwand Sued"})},
        {"screen point without height", {source}, {wall},
         {withPoint(withPoint(wall, 0, "NAME\tHB"), 3, "\t" + Abs(100, 100, "NaN"))},
         Format(msg4181, {0, "Hochblende", "HB"})},
        {"screen point of two values", {source}, {wall},
         {withPoint(withPoint(wall, 0, "NAME\tHB"), 4, "\t" + FormatG(kWest + 105) + "\t" + FormatG(kSouth + 100))},
         Format(msg4181, {1, "Hochblende", "HB"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProject(Group("Quelle", c.sources) + Group("Hindernis", c.obstacles) +
                     Group("Hochblende", c.screens) + Group("Sch\xFCtzenhaus", {}));
        // The reading: sources first, then the walls, as a run reads them.
        std::string refused;
        // Sources and walls share one try block: as in a run, the first refusal ends the reading
        // and the walls are then not reached. The refusals are of different types, so their common
        // base is caught.
        try {
            auto freqs = MeteoBands(*mFnp->mValues);
            CSourceInputsQuarvel sources(*freqs);
            CTeskDatabase weapons;
            mInputs->ReadInto(*mFnp, sources, weapons, *freqs);
            mInputs->ReadInto(*mWalls, nullptr);
        } catch (const std::exception& e) {
            refused = e.what();
        }
        EXPECT_EQ(refused, c.message);
        const std::vector<std::string> named = CTriformCombinedInputs::RefusedElements(mProject);
        // Some of these values are refused by the table too. Where it finds a fault its text is
        // expected from the check, otherwise the reading's own text.
        const std::optional<RWlpLayoutFault> table =
            FirstValueFault(CProjectText::FromFile(mProject), RProjectRun{EProjectReader::FrontEnd});
        // A project the reading takes must give an empty list, not a list with an empty text.
        EXPECT_EQ(named, c.message.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{table ? table->Text() : c.message});
    }
}

// The save check names, by its line, a value that the runs' table refuses and the reading of
// the elements would take: a target given in part (the kernel would drop it and compute the
// detonation at the firing position), a share outside 0 to 1, a second value where one is read.
TEST_F(WallsTest, TheSaveCheckNamesAValueEveryRunRefuses)
{
    // The target is given in full here; the row that spoils it leaves the two coordinates and
    // takes the height away.
    const Element source{"NAME\tSprengplatz", "KOOR\t" + Abs(100, 100, "0.5"), "ZIEL\t" + Abs(120, 100, "0.5"),
                         "WAFFE\tPIST9"};
    const Element weather{"NAME\tMitwind", "METEOFILE\tMitwind.mvp", "WINDRICHTUNG\t270", "HAEUF_TAG\t0.5",
                          "HAEUF_ABEND\t0.4", "HAEUF_NACHT\t0", "TEMP_10M\t15", "RF_10M\t70"};
    // Returns a changed copy with the line at position `at` replaced, so that the rows start from
    // the same good elements.
    const auto with = [](Element element, std::size_t at, const std::string& line) {
        element[at] = line;
        return element;
    };
    const struct {
        const char* name;
        Element source, weather;
        std::string line; // the line at fault as the file holds it (markers and all)
        // Points to one of the three message texts. The test compares the address to know which
        // arguments the text takes; null means that nothing is refused.
        const Alangu* message;
        // Which value on the line is at fault, counted from 1: 3 for the height of a target, 2 for
        // a second value after the day share.
        int64_t value;
        std::string key, written;
    } rows[] = {
        {"all taken", source, weather, "", nullptr, 0, "", ""},
        {"a target without its height", with(source, 2, "ZIEL\t" + Abs(120, 100, "NaN")), weather,
         M + "ZIEL" + M + "\t" + Abs(120, 100, "NaN"), &msg4101y, 3, "ZIEL", ""},
        {"a day share -0.5", source, with(weather, 3, "HAEUF_TAG\t-0.5"), M + "HAEUF_TAG" + M + "\t-0.5", &msg4101za,
         1, "HAEUF_TAG", "-0.5"},
        {"a day share and a second value", source, with(weather, 3, "HAEUF_TAG\t0.5\t0.7"),
         M + "HAEUF_TAG" + M + "\t0.5\t0.7", &msg4101z, 2, "HAEUF_TAG", "0.7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteProject(Group("Quelle", {row.source}) + Group("Meteosituation", {row.weather}));
        std::vector<std::string> expected;
        if (row.message != nullptr) {
            const std::string text = test_support::ReadBytes(mProject);
            // The search includes the line's end, so that "0.5" cannot match a line that goes on
            // after it.
            const std::size_t at = text.find(row.line + "\r\n");
            ASSERT_NE(at, std::string::npos);
            // The line feeds before the line, plus one, give its number from 1.
            const auto number = static_cast<int64_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
            const std::string shown = ShownCountLine(row.line);
            const std::string field = M + row.key + M;
            if (row.message == &msg4101y) {
                expected.push_back(Format(msg4101y, {number, shown, row.value, field}));
            } else if (row.message == &msg4101z) {
                // The 1 is the number of values the field takes, and `value` is the position of
                // the first one too many; with "0.5\t0.7" this is the second, written "0.7".
                expected.push_back(Format(msg4101z, {number, shown, field, int64_t{1}, row.value, row.written}));
            } else {
                // "0" and "1" are the bounds of a share, passed as text.
                expected.push_back(Format(msg4101za, {number, shown, row.value, field, row.written, "0", "1"}));
            }
        }
        EXPECT_EQ(CTriformCombinedInputs::RefusedElements(mProject), expected);
    }
}

// Where the runs' table refuses a value that the reading of an element refuses in its own
// words too, the check names it as the runs do, which refuse it before they read an element:
// the table's words alone for that element, first, and the other elements after it in the
// reading's words. Each value: the line at fault and the kind the table finds there.
TEST_F(WallsTest, TheSaveCheckGivesTheTablesWordsBeforeAnElementsOwn)
{
    const Element source{"NAME\tStand 300m", "KOOR\t" + Abs(100, 100, "1.2"), "ZIEL\t", "WAFFE\tPIST9"};
    const Element receiver{"NAME\tEP1 Feld", "GEB\xE4UDE\t", "KOOR\t" + Abs(200, 150, "4")};
    const Element wall{"NAME\tLaermschutzwand Sued", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(100, 100, "4\t0"),
                       "\t" + Abs(105, 100, "4\t0")};
    // A wall whose KOOR line says that no point follows; `half` has the same fault with a number
    // that is no whole one. The table reports both as out of range, while the reading has a
    // separate text for each.
    const Element bare{"NAME\tKugelfang", "OBERFLTYP\t101", "KOOR\t0"};
    const Element half{"NAME\tKugelfang", "OBERFLTYP\t101", "KOOR\t0.5"};
    const auto with = [](Element element, std::size_t at, const std::string& line) {
        element[at] = line;
        return element;
    };
    // The weapon is missing, which the table does not look at; this source is thus named in the
    // reading's words, after the table's.
    const Element unarmed = with(with(source, 0, "NAME\tStand neu"), 3, "WAFFE\t");
    const struct {
        const char* name;
        std::vector<Element> sources, receivers, obstacles;
        std::string line;      // the line at fault as the file holds it; empty: none
        EWlpLayoutFault kind;  // what the table finds there
        // What the reading alone would say of the element. The last check makes sure that it is
        // not given as well, or the user would see one fault twice.
        std::string reading;   // the words of the reading for the same element, which give way
        std::vector<std::string> after; // the other elements' words after the table's
    } rows[] = {
        {"a receiver without its height", {source}, {with(receiver, 2, "KOOR\t" + Abs(200, 150, ""))}, {wall},
         M + "KOOR" + M + "\t" + Abs(200, 150, ""), EWlpLayoutFault::ValueMissing, Format(msg4161, {"EP1 Feld"}), {}},
        {"a wall of no point", {source}, {receiver}, {bare}, M + "KOOR" + M + "\t0", EWlpLayoutFault::OutOfRange,
         msg4166.Text() + "Kugelfang", {}},
        {"a wall of half a point", {source}, {receiver}, {half}, M + "KOOR" + M + "\t0.5",
         EWlpLayoutFault::OutOfRange, msg4165.Text() + "Kugelfang", {}},
        {"a muzzle below the ground", {with(source, 1, "KOOR\t" + Abs(100, 100, "-1"))}, {receiver}, {wall},
         M + "KOOR" + M + "\t" + Abs(100, 100, "-1"), EWlpLayoutFault::OutOfRange, Format(msg4332, {-1.0, "Stand 300m"}),
         {}},
        {"a receiver without its height and a source without weapon", {source, unarmed},
         {with(receiver, 2, "KOOR\t" + Abs(200, 150, "NaN"))}, {wall}, M + "KOOR" + M + "\t" + Abs(200, 150, "NaN"),
         EWlpLayoutFault::ValueMissing, Format(msg4161, {"EP1 Feld"}), {Format(msg4154, {"", "Stand neu"})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The groups are written even when they stay empty, so that nothing but the planted fault
        // is refused.
        WriteProject(Group("Empfangspunkt", row.receivers) + Group("Quelle", row.sources) +
                     Group("Hindernis", row.obstacles) + Group("Hochblende", {}) + Group("Sch\xFCtzenhaus", {}));
        const CProjectText text = CProjectText::FromFile(mProject);
        const std::optional<RWlpLayoutFault> fault = FirstValueFault(text, RProjectRun{EProjectReader::FrontEnd});
        // The fault is dereferenced in the next lines, so the test ends here if there is none.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->Kind, row.kind);
        // LineOf() takes the first line that begins with this text, so the line at fault must not
        // be the beginning of an earlier one.
        EXPECT_EQ(fault->LineNumber, LineOf(row.line).first);
        // The kernel's run refuses it so, naming the file, before it reads an element.
        const std::optional<RWlpLayoutFault> kernel =
            FirstValueFault(text, RProjectRun{EProjectReader::Kernel, false, false});
        ASSERT_TRUE(kernel.has_value());
        // Front end and kernel find the same fault in the same words, so what the check says on
        // saving is what the run would say.
        EXPECT_EQ(kernel->Text(), fault->Text());
        std::vector<std::string> expected{fault->Text()};
        expected.insert(expected.end(), row.after.begin(), row.after.end());
        const std::vector<std::string> refused = CTriformCombinedInputs::RefusedElements(mProject);
        // The whole list is compared, so both the order and the absence of further refusals are
        // checked.
        EXPECT_EQ(refused, expected);
        EXPECT_EQ(std::find(refused.begin(), refused.end(), row.reading), refused.end());
    }
}

// The save check names every element whose value the runs' table refuses in the table's
// words, in the order the kernel names them: mending the value the kernel names, it names
// the next one the check gave, until it takes the project; the elements the table takes but
// the reading refuses come after them in the reading's words. Each row: the line at fault as
// the file holds it and a line that mends it.
TEST_F(WallsTest, TheSaveCheckGivesEveryElementsTableFaultInTheKernelsOrder)
{
    const Element source{"NAME\tStand 300m", "KOOR\t" + Abs(100, 100, "1.2"), "ZIEL\t", "WAFFE\tPIST9"};
    const Element unarmed{"NAME\tStand neu", "KOOR\t" + Abs(110, 100, "1.2"), "ZIEL\t", "WAFFE\t"};
    const Element wall{"NAME\tLaermschutzwand Sued", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(100, 100, "4\t0"),
                       "\t" + Abs(105, 100, "4\t0")};
    const struct {
        const char* name;
        // Both lines are written without markers because they serve twice: inside the elements
        // built below, and through written() to find and replace the line in the file.
        std::string line, mended; // without markers: "KEY\tvalues", or a point line
    } rows[] = {
        {"a wall's point with its top missing before its bottom", "\t" + Abs(125, 100, "\t0"),
         "\t" + Abs(125, 100, "4\t0")},
        {"a target given in part", "ZIEL\t" + Abs(150, 100, ""), "ZIEL\t" + Abs(150, 100, "0.5")},
        {"a receiver without its height", "KOOR\t" + Abs(200, 150, "NaN"), "KOOR\t" + Abs(200, 150, "4")},
        {"a second receiver below the ground", "KOOR\t" + Abs(210, 150, "-2"), "KOOR\t" + Abs(210, 150, "2")},
        {"a wall's point 5 km high", "\t" + Abs(130, 110, "5000\t0"), "\t" + Abs(130, 110, "4\t0")},
        {"a day share -0.5", "HAEUF_TAG\t-0.5", "HAEUF_TAG\t0.5"},
        {"a noise map's spacing 0", "RASTER\t0", "RASTER\t10"},
    };
    // Gives a line as Group() puts it into the file: a point line unchanged, a field line with its
    // name between markers. The two must agree, or no row would be found.
    const auto written = [](const std::string& line) {
        if (line.starts_with("\t"))
            return line;
        const std::size_t tab = line.find('\t');
        return M + line.substr(0, tab) + M + line.substr(tab);
    };
    // The elements below take their faulty lines from the rows by index, so the rows cannot be
    // moved without changing these numbers. Their order is not that of the kernel; the loop finds
    // the row for each fault by its line.
    const Element detonation{"NAME\tSprengplatz", "KOOR\t" + Abs(140, 100, "0.5"), rows[1].line, "WAFFE\tPIST9"};
    const Element receiver1{"NAME\tEP1 Feld", "GEB\xE4UDE\t", rows[2].line};
    const Element receiver2{"NAME\tEP2 Hof", "GEB\xE4UDE\t", rows[3].line};
    const Element broken{"NAME\tWand B", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(120, 100, "4\t0"), rows[0].line};
    const Element high{"NAME\tKugelfang", "OBERFLTYP\t101", "KOOR\t2", "\t" + Abs(130, 100, "4\t0"), rows[4].line};
    const Element weather{"NAME\tMitwind", "METEOFILE\tMitwind.mvp", "WINDRICHTUNG\t270", rows[5].line,
                          "HAEUF_ABEND\t0.4", "HAEUF_NACHT\t0", "TEMP_10M\t15", "RF_10M\t70"};
    const Element map{"NAME\tKarte", rows[6].line, "H\xFC" "BODEN\t4", "KOOR\t3", "\t" + Abs(100, 100, ""),
                      "\t" + Abs(200, 100, ""), "\t" + Abs(150, 200, "")};
    // One project holds the seven faults and the source without weapon, together with a good
    // source and a good wall between them.
    WriteProject(Group("Quelle", {source, detonation, unarmed}) + Group("Empfangspunkt", {receiver1, receiver2}) +
                 Group("L\xE4rmkarte", {map}) + Group("Hindernis", {wall, broken, high}) +
                 Group("Hochblende", {}) + Group("Sch\xFCtzenhaus", {}) + Group("Meteosituation", {weather}));
    const std::vector<std::string> refused = CTriformCombinedInputs::RefusedElements(mProject);
    // One refusal for each row and one more for the source without weapon, which the table does
    // not name.
    ASSERT_EQ(refused.size(), std::size(rows) + 1);
    std::vector<bool> mended(std::size(rows), false);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The file is read anew in each round, because the line mended in the round before has
        // changed it.
        const std::optional<RWlpLayoutFault> fault = CTriformCombinedInputs::KernelValueFault(CProjectText::FromFile(mProject));
        ASSERT_TRUE(fault.has_value()) << i;
        // The list was made once, before anything was mended. Its entry i must be what the kernel
        // names after i faults are gone, with the same line number: each mended line replaces one
        // line, so the numbers do not shift.
        EXPECT_EQ(refused[i], fault->Text());
        std::string bytes = test_support::ReadBytes(mProject);
        const auto row = std::find_if(std::begin(rows), std::end(rows),
                                      [&](const auto& r) { return written(r.line) == fault->Line; });
        // The row is used right after this, so an unknown line has to end the test; the fault's
        // text says which one it was.
        ASSERT_NE(row, std::end(rows)) << fault->Text();
        SCOPED_TRACE(row->name);
        const auto index = static_cast<std::size_t>(row - std::begin(rows));
        // A row met a second time would mean that its mended line is still refused.
        EXPECT_FALSE(mended[index]);
        mended[index] = true;
        // The line ends on both sides make sure that a whole line is replaced and not part of a
        // longer one.
        const std::string from = "\r\n" + written(row->line) + "\r\n";
        const std::string to = "\r\n" + written(row->mended) + "\r\n";
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
        Write(mProject, bytes);
    }
    // With the seven values mended the table finds nothing more. The source without weapon is
    // still in the project and is left to the check's last entry.
    EXPECT_FALSE(CTriformCombinedInputs::KernelValueFault(CProjectText::FromFile(mProject)).has_value());
    EXPECT_EQ(refused.back(), Format(msg4154, {"", "Stand neu"}));
    CProjectText::ForgetLastFile();
}

TEST_F(WallsTest, SingleWallsAndHousesFromTheFrontEnd)
{
    // The flag chooses between obstacle and screen: true gives kind 0 and false kind 1000. The
    // points are taken as they are, as offsets, and the bounds are worked out from them.
    mInputs->PutInto(*mWalls, "W", true, AV5b{{10, 20, 0, 0, 0, true}, {30, 5, 0, 0, 0, true}});
    mInputs->PutInto(*mWalls, "Leer", false, AV5b{});
    ASSERT_EQ(mWalls->mPolylines.size(), 2U);
    const RBuildLine& w = mWalls->mPolylines[0];
    EXPECT_EQ(w.WallKind, 0);
    EXPECT_EQ(w.West, 10);
    EXPECT_EQ(w.East, 30);
    EXPECT_EQ(w.South, 5);
    EXPECT_EQ(w.North, 20);
    const RBuildLine& empty = mWalls->mPolylines[1];
    EXPECT_EQ(empty.WallKind, 1000);
    // Without a vertex the bounds keep their starting values, a south of 1e9 above a north of 0,
    // so an empty wall has no valid extent.
    EXPECT_EQ(empty.South, 1.0e9);
    EXPECT_EQ(empty.North, 0);

    RShootingHouseRec house;
    house.Name = "H";
    house.BaseL = CV3{kWest + 120, kSouth + 100, 3};
    house.BaseR = CV2{kWest + 140, kSouth + 100};
    house.Tiefe = 10;
    house.FirstX = 5;
    house.FirstH = 5;
    // Only the right screen is given. Its polyline follows the outline and the ridge directly,
    // which makes three polylines after the two single walls and puts the screen at index 4.
    house.BlendeRX = 2;
    house.BlendeRH = 2;
    mInputs->PutInto(*mWalls, house);
    ASSERT_EQ(mWalls->mPolylines.size(), 5U);
    const RBuildLine& outline = mWalls->mPolylines[2];
    EXPECT_EQ(outline.Vertices.size(), 7U);
    // A house put in from the front end carries no flag, and its outline is not added to the house
    // indices, unlike a house read from a project.
    EXPECT_FALSE(outline.ShootingHouse);
    EXPECT_EQ(outline.West, 120);
    EXPECT_EQ(outline.East, 140);
    // The base lies at y = 100 facing north and the house is 10 m deep, so it reaches down to 90.
    EXPECT_EQ(outline.South, 90);
    EXPECT_EQ(outline.North, 100);
    EXPECT_EQ(mWalls->mPolylines[4].Vertices.size(), 5U) << "the right screen";
    EXPECT_TRUE(mInputs->mHouseWallIndices.empty());
}

// ---- Weather situations ----

TEST_F(InputsTest, WeatherSituationsWithTheirDefaults)
{
    // The first situation is complete, the second lacks wind direction, temperature and humidity,
    // and the third has the share 0 by day, evening and night and is therefore left out.
    WriteProject(Group("Meteosituation",
                       {{"NAME\tSommer Tag", "METEOFILE\tlage1.mvp", "WINDRICHTUNG\t270",
                         "HAEUF_TAG\t0.5", "HAEUF_ABEND\t0.25", "HAEUF_NACHT\t0", "TEMP_10M\t15",
                         "RF_10M\t60"},
                        {"NAME\tOhneWind", "METEOFILE\tsub\\lage2.mvp", "WINDRICHTUNG\t",
                         "HAEUF_TAG\t0,1", "HAEUF_ABEND\t0", "HAEUF_NACHT\t0", "TEMP_10M\t",
                         "RF_10M\t"},
                        {"NAME\tNie", "METEOFILE\tlage3.mvp", "WINDRICHTUNG\t90", "HAEUF_TAG\t0",
                         "HAEUF_ABEND\t0", "HAEUF_NACHT\t0", "TEMP_10M\t", "RF_10M\t"}}));
    CMeteoLink link(*mFnp);
    mInputs->ReadInto(*mFnp, link);
    ASSERT_EQ(link.mLinks.size(), 2U);
    const RMeteoLinkData& a = link.mLinks[0];
    EXPECT_EQ(a.Name, "SommerTag") << "blanks dropped";
    // The profile's name is joined to the folder given in PathsQuarvel.txt, with forward slashes;
    // below, the same goes for a backslash inside the project's own value.
    EXPECT_EQ(a.FileName, mProg + "Set/lage1.mvp");
    EXPECT_EQ(a.WindDir, 270);
    EXPECT_EQ(a.FreqDay, 0.5);
    EXPECT_EQ(a.FreqEvening, 0.25);
    EXPECT_TRUE(a.HasTemp);
    EXPECT_EQ(a.Temp, 15);
    EXPECT_TRUE(a.HasRF);
    EXPECT_EQ(a.H, 10.0);
    EXPECT_TRUE(a.HasH);
    EXPECT_EQ(a.ProfileTypeId, 0);
    const RMeteoLinkData& b = link.mLinks[1];
    EXPECT_EQ(b.FileName, mProg + "Set/sub/lage2.mvp");
    // A wind direction that is not given is read as 0 and warned of. The direction alone would not
    // show the difference from a real 0, hence the message in the log.
    EXPECT_EQ(b.WindDir, 0);
    EXPECT_EQ(b.FreqDay, 0.1);
    EXPECT_FALSE(b.HasTemp);
    // Values that are not given hold -1000 for the temperature and -1 for the humidity; the flags
    // beside them say so too.
    EXPECT_EQ(b.Temp, -1000.0);
    EXPECT_FALSE(b.HasRF);
    EXPECT_EQ(b.RF, -1.0);
    EXPECT_EQ(gWarnCountRemaining, 2) << "missing wind direction, situation removed";
    EXPECT_NE(Log().find(Format(msg4176, {0.0, "OhneWind"})), std::string::npos);
    EXPECT_NE(Log().find(msg4180.Text() + "Nie"), std::string::npos);

    // With the logger off the missing wind direction still counts.
    gClearWarnCounts();
    mInputs->SwitchLoggerOff();
    mInputs->ReadInto(*mFnp, link);
    // The same project gave two warnings above. With the logger off the removed situation is no
    // longer counted, which leaves the one for the wind direction.
    EXPECT_EQ(gWarnCountRemaining, 1);
}

TEST_F(InputsTest, WeatherSituationFaults)
{
    // Makes one situation in which just the profile file and the night share vary; its wind
    // direction is written out as 0, so no default is taken.
    const auto situation = [](const std::string& file, const std::string& night) {
        return Group("Meteosituation",
                     {{"NAME\tS", "METEOFILE\t" + file, "WINDRICHTUNG\t0", "HAEUF_TAG\t1",
                       "HAEUF_ABEND\t0", "HAEUF_NACHT\t" + night, "TEMP_10M\t", "RF_10M\t"}});
    };
    CMeteoLink link(*mFnp);
    WriteProject(situation("", "0"));
    try {
        mInputs->ReadInto(*mFnp, link);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg4175.Text() + "S");
    }
    // A share that is no number, named at its line; one not given, said to be missing as the
    // table of needs says it.
    WriteProject(situation("a.mvp", "viel"));
    try {
        mInputs->ReadInto(*mFnp, link);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), AtLine(M + "HAEUF_NACHT" + M, msg4179.Text() + "S"));
    }
    WriteProject(situation("a.mvp", ""));
    try {
        mInputs->ReadInto(*mFnp, link);
        ADD_FAILURE();
    } catch (const EInOutError& e) {
        const auto [number, line] = LineOf(M + "HAEUF_NACHT" + M);
        // The 1 is the position of the missing value on its line: a share is a single value, so
        // the first one is missing.
        EXPECT_EQ(e.what(), msgBadErrReading.Text() + mProject + "; " +
                                Format(msg4101y, {number, ShownCountLine(line), int64_t{1}, M + "HAEUF_NACHT" + M}));
    }
    // A lin-log profile that cannot be read ends the reading with false, not with default
    // weather.
    fs::create_directories(mProg + "Set");
    // The file is there and can be opened, but holds no profile that can be read.
    Write(mProg + "Set/a.mvp", "MVP Sommer\r\n");
    WriteProject(situation("a.mvp", "0"));
    // Names() replaces the file-name object. `link` was built from the former one and is not used
    // after this line; `meteo` is built from the new one.
    Names("P", "M");
    mFnp->mAreaDbFile.clear();
    auto freqs = MeteoBands(*mFnp->mValues);
    CMeteoListMulti meteo(*freqs, *mFnp);
    RGroundTypeDef def;
    def.Name = "Z_Uebrig";
    EXPECT_FALSE(mInputs->ReadInto(*mFnp, meteo, {def}));
    // The situation itself was read before its profile failed, so the link list still holds it.
    ASSERT_EQ(meteo.mLink.mLinks.size(), 1U);
}

// ---- Forest and rock elements of older projects ----

TEST_F(InputsTest, ForestAndRockElementsBecomeGroundCover)
{
    Write(mProj + "grounds.txt",
          "VALUE\tDESCR_DE\tSIGMA\tALBEDO\tHR\tA\tALPHA\tRHO_V\tHV\tS\tKAT\tTYPE_ID\r\n"
          "Z_WALD\tWald\t100\t0.1\t0.3\t0.2\t0.6\t0.05\t20\t1\tWF\t7\r\nEND\r\n"
          "Z_FELS\tFels\t20000\t0.3\t0.1\t0.1\t0.4\t0\t0\t0\t-W\t3\r\nEND\r\nEND\r\n");
    // The ground list takes its file name from here, so this has to be set before the list is
    // built and read.
    mFnp->mAreaDbFile = mProj + "grounds.txt";
    CGroundList grounds(*mFnp);
    ASSERT_TRUE(grounds.ReadGroundDefsFile());
    CGroundMap map(*mFnp, grounds, mCheck, mCheck);
    // The forest is given clockwise; the reader turns it.
    WriteProject(Group("Waldelement", {{"NAME\tW1", "KOOR\t4", "\t" + Abs(100, 100, ""),
                                        "\t" + Abs(100, 150, ""), "\t" + Abs(150, 150, ""),
                                        "\t" + Abs(150, 100, "")}}) +
                 Group("Felselement", {{"NAME\tF1", "KOOR\t3", "\t" + Abs(300, 300, ""),
                                        "\t" + Abs(320, 300, ""), "\t" + Abs(310, 320, "")}}));
    mInputs->ReadInto(map);
    // The forest comes first and the rock second; the checks below rely on this order.
    ASSERT_EQ(map.mPolygons.size(), 2U);
    uint8_t wald = 0, fels = 0;
    // The IDs are asked from the list and not written as numbers, so the test does not depend on
    // how the list numbers its types.
    ASSERT_TRUE(grounds.GetGroundTypeID("Z_WALD", wald));
    ASSERT_TRUE(grounds.GetGroundTypeID("Z_FELS", fels));
    EXPECT_EQ(map.mPolygons[0].GndDefIndex, wald);
    EXPECT_EQ(map.mPolygons[1].GndDefIndex, fels);
    // Counter-clockwise: a positive shoelace area.
    double area = 0;
    const AV2& p = map.mPolygons[0].Points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CV2& a = p[i];
        // The modulo joins the last point to the first. Should the polygon repeat its first point
        // at the end, that pair adds 0 to the sum.
        const CV2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The square of 50 m by 50 m has 2500 square metres. Given clockwise and left so, it would
    // come out as -2500.
    EXPECT_NEAR(area / 2, 2500, 1e-6);
    EXPECT_EQ(map.GndDefNear(125, 125), wald);
    EXPECT_EQ(map.GndDefNear(310, 305), fels);
    // A point outside both polygons has the index 0.
    EXPECT_EQ(map.GndDefNear(200, 200), 0);

    // Without a rock type in the list.
    CGroundList plain(*mFnp);
    // The list behind this map was not read from the file, so it knows no types; the forest's is
    // asked for first and is the one named.
    CGroundMap other(*mFnp, plain, mCheck, mCheck);
    try {
        mInputs->ReadInto(other);
        ADD_FAILURE();
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg4167, {"Z_WALD"}));
    }
}

TEST_F(InputsTest, ForestRockFileOfAProjectWithoutThem)
{
    WriteProject(Group("Quelle", {}));
    // False says that the project has no such elements. The file is written all the same, with its
    // heading and the closing END alone.
    EXPECT_FALSE(mInputs->CheckForestRock());
    EXPECT_EQ(test_support::ReadBytes(mProj + "ForestRockFromWpl.txt"),
              "// Bodenbedeckungsdatei\r\n// --------------------\r\n"
              "// Wurde erzeugt aus (veralteten) Fels- und Waldelementen in der .wlp Projektdatei.\r\n"
              "// Programmversion: \r\n//\r\n//\r\n//\r\n//\r\nOBJECTID\tDK_PFLTYP\tPFLTYP\r\nEND\r\n");
    const std::string console = mConsole.str();
    // The console gets UTF-8, where the letter takes two bytes, while the files in these tests
    // hold it as a single byte.
    EXPECT_NE(console.find("---     Sonderausgabe f\xC3\xBCr die Konversion alter Projekte      ---"),
              std::string::npos);
    EXPECT_NE(console.find("---" + std::string(58, ' ') + "---"), std::string::npos);

    // With elements: the records as written in the project.
    WriteProject(Group("Waldelement", {{"NAME\tW1", "KOOR\t2", "\t600100\t200100", "\t600110\t200100"}}));
    EXPECT_TRUE(mInputs->CheckForestRock());
    const std::string file = test_support::ReadBytes(mProj + "ForestRockFromWpl.txt");
    // The coordinates are copied as the project has them, absolute and not as offsets. The first
    // END closes the element and the second one the file.
    EXPECT_NE(file.find("PFLTYP\r\nW1\t607\tForest\r\n600100\t200100\r\n600110\t200100\r\nEND\r\nEND\r\n"),
              std::string::npos);
}

} // namespace
