// Tests of the source-ground types: the stretch factor, the default entry, the dam and cut
// sections against their geometry worked out here, the warnings of bad indices and the table
// reader with its failures.

#include "acoustics/sited/Sourcegroundlist.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/GroundList.h"
#include "acoustics/sited/tests/SitedTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/Globals.h"

namespace {

using namespace acoustics_test;

class SourcegroundlistTest : public ::testing::Test {
protected:
    SourcegroundlistTest()
    {
        mParams = MakeParams(mScratch);
        mGround = std::make_unique<CGroundList>(
            *mParams, std::string(QUARVEL_TEST_DATA) + "/../../../tests/data/ground_types.txt");
        mGround->SwitchLoggerOff();
        EXPECT_TRUE(mGround->ReadGroundDefsFile());
    }

    struct Relief {
        APtopo points;
        double xFirst = -1, xLast = -1, hTop = -1, hFoot = -1, shift = -1;
    };
    static Relief Get(const CSrcGroundList& list, int32_t type, double pos, double stretch = 1.0)
    {
        Relief r;
        r.points = list.GetSourceRelief(type, pos, 400.0, 0.5, stretch, r.xFirst, r.xLast, r.hTop,
                                        r.hFoot, r.shift);
        return r;
    }

    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CGroundList> mGround;
};

TEST_F(SourcegroundlistTest, StretchFactorIsOneOverTheSineOfTheAngle)
{
    const double deg = std::numbers::pi / 180;
    struct Case {
        const char* name;
        CV2 a, b;
        double expected;
    };
    const Case cases[] = {
        {"perpendicular", {1, 0}, {0, 3}, 1.0},
        {"parallel", {1, 1}, {2, 2}, 5.0},
        {"opposite", {1, 0}, {-4, 0}, 5.0},
        {"30 degrees", {1, 0}, {std::cos(30 * deg), std::sin(30 * deg)}, 2.0},
        {"10 degrees is capped", {1, 0}, {std::cos(10 * deg), std::sin(10 * deg)}, 5.0},
        {"no direction", {0, 0}, {1, 0}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CSrcGroundList::StretchFactor(c.a, c.b), c.expected, 1e-12);
    }
}

TEST_F(SourcegroundlistTest, TheDefaultEntryHasNoSection)
{
    CSrcGroundList list(*mGround);
    ASSERT_EQ(list.Entries().size(), 1u);
    const RSrcGroundTypeDef& d = list.Entries()[0];
    EXPECT_EQ(d.Name, "Default");
    EXPECT_EQ(d.DescrDe, msg1419.Text());
    EXPECT_EQ(d.GroundTypeId, mGround->mDefs[0].TypeID);
    EXPECT_EQ(d.GroundName, mGround->mDefs[0].Name);
    const Relief r = Get(list, 0, 12.0);
    EXPECT_TRUE(r.points.empty());
    EXPECT_EQ(r.xFirst, 12.0);
    EXPECT_EQ(r.xLast, 12.0);
    EXPECT_EQ(r.hTop, 400.0);
    EXPECT_EQ(r.hFoot, 400.0);
    EXPECT_EQ(r.shift, 0.0);
}

TEST_F(SourcegroundlistTest, DamAndCutSections)
{
    CSrcGroundList list(*mGround);
    ASSERT_TRUE(list.ReadSrcGroundDefs(DataFile("source_grounds.txt"), true));
    ASSERT_EQ(list.Entries().size(), 4u);
    struct Case {
        const char* name;
        int32_t type;
        double pos, stretch;
        double footBelowCrest; // hTop - hFoot
        double shift;
    };
    // Dam: width 4, height 2, slope 0.5 -> crest half-width 2, foot half-width 2/0.5 + 2 = 6.
    const Case cases[] = {
        {"dam", 1, 10.0, 1.0, 2.0, 1.5},
        {"cut", 2, 10.0, 1.0, -2.0, 0.0},
        {"dam stretched", 1, 10.0, 2.0, 2.0, 3.0},
        {"dam at the source point", 1, 0.0, 1.0, 2.0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Relief r = Get(list, c.type, c.pos, c.stretch);
        const double offset = c.pos == 0.0 ? c.shift : 0.0;
        const double foot = 6.0 * c.stretch, crest = 2.0 * c.stretch;
        ASSERT_EQ(r.points.size(), 4u);
        const double xs[4] = {c.pos - foot - offset, c.pos - crest - offset,
                              c.pos + crest - offset, c.pos + foot - offset};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(r.points[k]->x, xs[k], 1e-12);
            EXPECT_EQ(r.points[k]->y, (k == 0 || k == 3) ? r.hFoot : r.hTop);
            EXPECT_EQ(r.points[k]->IsNearSource, k < 3);
        }
        EXPECT_EQ(r.hTop, 400.5);
        EXPECT_NEAR(r.hTop - r.hFoot, c.footBelowCrest, 1e-12);
        EXPECT_EQ(r.shift, c.shift);
        EXPECT_EQ(r.xFirst, r.points.front()->x);
        EXPECT_EQ(r.xLast, r.points.back()->x);
    }
    // The dam stands on the forest type (TYPE_ID 7), which the reader marked used.
    const RSrcGroundTypeDef& dam = list.Entries()[1];
    EXPECT_EQ(dam.GroundName, "Wald");
    const PPtopo corner = Get(list, 1, 10.0).points[0];
    EXPECT_EQ(corner->GndDefIndex, dam.GroundIndex);
    EXPECT_EQ(corner->Sigma, mGround->mDefs[dam.GroundIndex].Sigma);
    EXPECT_TRUE(mGround->mUsed[dam.GroundIndex]);
}

TEST_F(SourcegroundlistTest, ShiftedSourceMovesTowardsTheReceiver)
{
    CSrcGroundList list(*mGround);
    RPointSource src;
    src.Position = CV5{10, 20, 1.5, 0, 0};
    src.Direction = CV2{1, 0};
    src.WeightLength = 3.5;
    // The default type moves nothing.
    RPointSource same = list.GetShiftedSource(src, CV3{10, 50, 4});
    EXPECT_EQ(same.Position.x, 10.0);
    EXPECT_EQ(same.Position.y, 20.0);
    EXPECT_EQ(same.WeightLength, 3.5);
    ASSERT_TRUE(list.ReadSrcGroundDefs(DataFile("source_grounds.txt"), true));
    src.SrcGroundIndex = 1; // the dam: shift 1.5 m
    // Receiver square to the track: 1.5 m towards it.
    RPointSource moved = list.GetShiftedSource(src, CV3{10, 50, 4});
    EXPECT_NEAR(moved.Position.x, 10.0, 1e-12);
    EXPECT_NEAR(moved.Position.y, 21.5, 1e-12);
    EXPECT_EQ(moved.Position.z, 1.5);
    // Receiver 30 degrees off the track: the shift is stretched by 1/sin 30 = 2.
    const double deg = std::numbers::pi / 180;
    moved = list.GetShiftedSource(src, CV3{10 + 40 * std::cos(30 * deg), 20 + 40 * std::sin(30 * deg), 4});
    EXPECT_NEAR(moved.Position.x, 10 + 3.0 * std::cos(30 * deg), 1e-9);
    EXPECT_NEAR(moved.Position.y, 20 + 3.0 * std::sin(30 * deg), 1e-9);
    // A receiver straight above the source leaves it in place.
    moved = list.GetShiftedSource(src, CV3{10, 20, 30});
    EXPECT_EQ(moved.Position.y, 20.0);
    src.SrcGroundIndex = 4;
    EXPECT_THROW(list.GetShiftedSource(src, CV3{10, 50, 4}), ERangeError);
    src.SrcGroundIndex = -1;
    EXPECT_THROW(list.GetShiftedSource(src, CV3{10, 50, 4}), ERangeError);
}

TEST_F(SourcegroundlistTest, LookUpsByNameAndCode)
{
    CSrcGroundList list(*mGround);
    ASSERT_TRUE(list.ReadSrcGroundDefs(DataFile("source_grounds.txt"), true));
    int32_t index = -1;
    uint8_t ground = 0;
    EXPECT_TRUE(list.GetSrcGroundTypeID("einSCHNITT", index, ground));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(ground, list.Entries()[2].GroundIndex);
    EXPECT_TRUE(list.GetSrcGroundTypeID_ByInt(4, index, ground));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.GetSrcGroundTypeID("Graben", index, ground));
    EXPECT_FALSE(list.GetSrcGroundTypeID_ByInt(44, index, ground));
    EXPECT_EQ(index, 1);
}

TEST_F(SourcegroundlistTest, BadIndicesAreCountedWarningsWithoutSection)
{
    CSrcGroundList list(*mGround);
    ASSERT_TRUE(list.ReadSrcGroundDefs(DataFile("source_grounds.txt"), true));
    for (int32_t type : {-1, 4}) {
        const Relief r = Get(list, type, 10.0);
        EXPECT_TRUE(r.points.empty());
        EXPECT_EQ(r.hTop, 400.0);
    }
    EXPECT_EQ(gWarnCountRemaining, 2);
    EXPECT_EQ(mScratch.Text(),
              Format(msg1422, {-1}) + "\n" + Format(msg1423, {4, 3}) + "\n");
}

TEST_F(SourcegroundlistTest, TableReader)
{
    CSrcGroundList list(*mGround);
    ASSERT_TRUE(list.ReadSrcGroundDefs(DataFile("source_grounds.txt"), false));
    EXPECT_EQ(list.Entries()[3].GroundName, "999 not found");
    EXPECT_EQ(gWarnCountRemaining, 1);
    EXPECT_NE(mScratch.Text().find(Format(msg1421, {999})), std::string::npos);
    EXPECT_EQ(list.Entries()[2].Steigung, -0.5); // decimal comma

    CSrcGroundList missing(*mGround);
    EXPECT_FALSE(missing.ReadSrcGroundDefs(mScratch.File("fehlt.txt"), true));
    EXPECT_EQ(missing.Entries().size(), 1u);

    const std::string header = std::string(cSrcGroundDefsHeader);
    std::string tabbed = header;
    for (char& ch : tabbed)
        if (ch == ' ')
            ch = '\t';
    const std::string badId = mScratch.Write("bad_id.txt", tabbed + "\r\nDamm\tx\tB\t7\t4\t2\t0.5\t0\r\nEND\r\nEND\r\n");
    try {
        CSrcGroundList(*mGround).ReadSrcGroundDefs(badId, true);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), Format(msg1475, {"x", badId}));
    }
    const std::string flat = mScratch.Write("flat.txt", tabbed + "\r\nDamm\t4\tB\t7\t4\t2\t0\t0\r\nEND\r\nEND\r\n");
    try {
        CSrcGroundList(*mGround).ReadSrcGroundDefs(flat, true);
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), msg1420.Text() + flat);
    }
}

// A source-ground table of one record, "Damm" with TYPE_ID 4, on line 4 (after a comment, the
// header and a blank line): `cells` are its cells from DK_PFLTYP on.
std::string DammTable(const std::string& cells)
{
    std::string tabbed = std::string(cSrcGroundDefsHeader);
    for (char& ch : tabbed)
        if (ch == ' ')
            ch = '\t';
    return "// Quellenboden\r\n" + tabbed + "\r\n\r\nDamm\t4\tB\t" + cells + "\r\nEND\r\nEND\r\n";
}

// A surface type that is no whole number refuses the table naming the file, the line, the
// column and the cell: read as 0 it gave the section the first ground type, or a warning of a
// type 0 no one wrote. Not given, it is a code the list does not find, warned as such.
TEST_F(SourcegroundlistTest, SurfaceTypeThatIsNoWholeNumberRefusesTheTable)
{
    const struct {
        const char* cell;
        bool refused;
    } rows[] = {{"n/a", true}, {"7,0", true}, {"7x", true}, {"7 0", true}, {"99999999999", true},
                {"", false}, {" 7 ", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cell);
        const std::string file = mScratch.Write(
            "types.txt", DammTable(row.cell + std::string("\t4\t2\t0.5\t0")));
        CSrcGroundList list(*mGround);
        if (!row.refused) {
            ASSERT_TRUE(list.ReadSrcGroundDefs(file, true));
            ASSERT_EQ(list.Entries().size(), 2u);
            EXPECT_EQ(list.Entries()[1].GroundName, std::string(row.cell).empty() ? "0 not found" : "Wald");
            continue;
        }
        try {
            list.ReadSrcGroundDefs(file, true);
            ADD_FAILURE() << "read as " << list.Entries().back().GroundName;
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msg7068, {file, 4, "DK_PFLTYP", row.cell}));
        }
    }
}

// A section's number that is no number is refused naming the table, its line, the column and
// the cell; one left empty stays the 0 it has always been (a slope of 0 is then refused as
// such).
TEST_F(SourcegroundlistTest, SectionNumberThatIsNoneRefusesTheTableNamingLineAndColumn)
{
    const struct {
        const char* name;
        const char* section; // BREITE, HOEHE, STEIGUNG, HORIZSHIFT
        const char* column;  // refused; empty: read
        const char* cell;
        double width;
    } rows[] = {
        {"width n/a", "n/a\t2\t0.5\t0", "BREITE", "n/a", 0},
        {"height with its unit", "4\t2 m\t0.5\t0", "HOEHE", "2 m", 0},
        {"slope with thousands", "4\t2\t1.000,5\t0", "STEIGUNG", "1.000,5", 0},
        {"shift a word", "4\t2\t0.5\tlinks", "HORIZSHIFT", "links", 0},
        {"width with a decimal comma", "4,5\t2\t0.5\t0", "", "", 4.5},
        {"width empty", "\t2\t0.5\t0", "", "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = mScratch.Write(
            "types.txt", DammTable(std::string("7\t") + row.section));
        CSrcGroundList list(*mGround);
        if (std::string(row.column).empty()) {
            ASSERT_TRUE(list.ReadSrcGroundDefs(file, true));
            ASSERT_EQ(list.Entries().size(), 2u);
            EXPECT_EQ(list.Entries()[1].Breite, row.width);
            continue;
        }
        try {
            list.ReadSrcGroundDefs(file, true);
            ADD_FAILURE() << "read, width " << list.Entries().back().Breite;
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msg7068, {file, 4, row.column, row.cell}));
        }
    }
}

} // namespace
