// Tests of the track-table readers of the source list: line sources with bridges, cuts,
// tunnels and galleries, their warnings and faults, the absorption classes, the polyline
// markers, the emission tables, the debug lines and the delete routines.

#include "acoustics/sited/Inputssource.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acoustics/GroundList.h"
#include "acoustics/sited/Sourcegroundlist.h"
#include "acoustics/sited/tests/SitedTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/WriteLine.h"
#include "terrain/DtmMap.h"
#include "terrain/KoordCheck.h"

namespace {

using namespace acoustics_test;

// Origin of the test terrain: table coordinates become relative to it.
constexpr double kWest = 600000.0;
// The terrain square starts at this corner and is 1000 m wide, so a table point 600040/200060 is
// expected as 40/60 once it is read.
constexpr double kSouth = 200000.0;

// One record of a table with its point lines and its "END".
std::string Record(const std::string& fields, const std::vector<std::string>& points = {})
{
    // The closing "END" belongs to the record. The tables below add one more "END" for the file,
    // so a record without points still takes two lines.
    std::string text = fields + "\r\n";
    for (const std::string& p : points)
        text += p + "\r\n";
    return text + "END\r\n";
}

// The identifier columns run bridge, gallery, cut, tunnel. The text given to Source() must keep
// that order: "0\t0\t3\t0" is cut 3, not gallery 3.
const char* const kSourceHeader = "OBJECTID\tSCHOTTERT\tBODENANHEB\tDK_GLEISLA\tID_BRUECKE\t"
                                  "ID_GALERIE\tID_EINSCHN\tID_TUNNEL\tDELTAPLUS\tDELTAMINUS\r\n";

// A line-source record: name, ballast depth, lift, source-ground code, the identifiers of
// bridge, gallery, cut and tunnel, the corrections.
std::string Source(const std::string& name, const std::string& ids,
                   const std::vector<std::string>& points, const std::string& code = "4")
{
    // ids must bring its own three tabs, because it fills four columns. With one tab fewer, the
    // corrections 1.5 and -2 would slide into the wrong columns.
    return Record(name + "\t0.25\t0.8\t" + code + "\t" + ids + "\t1.5\t-2", points);
}

// Writes a small set of linked tables into a scratch folder and keeps their paths in mFiles. A
// test supplies just the source records, and may point a path elsewhere before it reads.
class InputssourceTablesTest : public ::testing::Test {
protected:
    // The order of the steps matters: the parameters feed the band grid and the ground list, and
    // the ground definitions are read before the source grounds are built on them. Failures are
    // reported with EXPECT, since a constructor cannot use the ASSERT macros, which return from
    // the function.
    InputssourceTablesTest()
    {
        mParams = MakeParams(mScratch);
        mFreqs = MakeFreqs(*mParams, "B", 2500, sited_test::AcousticsFreqTable());
        mGround = std::make_unique<CGroundList>(
            *mParams, std::string(QUARVEL_TEST_DATA) + "/../../../tests/data/ground_types.txt");
        mGround->SwitchLoggerOff();
        EXPECT_TRUE(mGround->ReadGroundDefsFile());
        mSrcGround = std::make_unique<CSrcGroundList>(*mGround);
        // Entries 1, 2, 3 with the codes 4, 5, 6.
        EXPECT_TRUE(mSrcGround->ReadSrcGroundDefs(
            std::string(QUARVEL_TEST_DATA) + "/source_grounds.txt", true));
        // The corners go in as west, north, east, south.
        mTerrain.CreateMap(kWest, kSouth + 1000, kWest + 1000, kSouth, 400.0, 10.0);
        mCheck.SetArea(1000, 1000, false, kWest, kSouth, 0);
        // The warning counts are global and outlive a test. They are cleared after the ground
        // files are read, so the counts expected below come from the source tables alone.
        gClearWarnCounts();

        // First link of the absorption chain: cut 3 names surface type 12 and cut 4 names type 13.
        mFiles.Cuttings = mScratch.Write(
            "cuts.txt", "OBJECTID\tDK_OBERFL\r\n" + Record("3\t12") + Record("4\t13") + "END\r\n");
        // Second link: TYPE_ID 12 is the "Fels" row, whose DK_SCHAABS is 2. The row order differs
        // from the numbering of DK_SCHAABS, so a lookup by row position would give the wrong
        // class.
        mFiles.SurfaceTypes = mScratch.Write(
            "surfaces.txt", "OBJECTID\tDK_SCHAABS\tDK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n" +
                                Record("Fels\t2\t1\t1\tFels\t12") +
                                Record("Gras\t1\t1\t1\tGras\t13") + "END\r\n");
        // Last link: TYPE_ID 2 is the class "A3", which stands for 9 dB. Cut 3 therefore ends at
        // 9.0, while cut 4 would end at "A1" and 0 dB.
        mFiles.Absorption = mScratch.Write(
            "absorption.txt", "VALUE\tTYPE_ID\r\n" + Record("A1\t1") + Record("A3\t2") + "END\r\n");
        // The two points under the record are the bridge's own polyline, separate from the points
        // of the source that runs over it.
        mFiles.Bridges = mScratch.Write(
            "bridges.txt", "OBJECTID\tDK_BRUETYP\tDK_FESTEFB\tBREITE\r\n" +
                               Record("7\t2\t2\t8.5", {"600100\t200100\t412", "600200\t200100\t414"}) +
                               "END\r\n");
        // Tunnels and galleries share this column layout, so one header serves both tables.
        const std::string tunnelHeader = "OBJECTID\tDK_ABSPOR1\tDK_ABSPOR2\tDK_ISPORT1\t"
                                         "DK_ISPORT2\tDK_TUNTYP\tHOEHE1\tHOEHE2\tBREITE1\tBREITE2\r\n";
        // In the portal columns the code 2 is expected as true and 1 as false: "2 1 2 2" gives
        // AbsPor1 true, AbsPor2 false and both IsPort flags true.
        mFiles.Tunnels = mScratch.Write(
            "tunnels.txt", tunnelHeader +
                               Record("5\t2\t1\t2\t2\t1\t6\t6.5\t9\t9.5",
                                      {"600300\t200300\t390", "600300\t200500\t392"}) +
                               "END\r\n");
        // The gallery has the portal codes "1 2 1 2", so its flags differ from the tunnel's, and
        // it has no points, which must leave its polyline empty.
        mFiles.Galleries = mScratch.Write(
            "galleries.txt", tunnelHeader + Record("9\t1\t2\t1\t2\t3\t5\t5.5\t7\t7.5") + "END\r\n");
    }

    bool Read(CSourceInputs& s, const std::string& records)
    {
        mFiles.Sources = mScratch.Write("sources.txt", kSourceHeader + records + "END\r\n");
        return s.ReadSources(mFiles, *mSrcGround, mTerrain, mCheck);
    }

    // The members are declared in the order in which they depend on each other. C++ destroys them
    // in reverse, so the source grounds go before the ground list, and the bands before the
    // parameters.
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CGroundList> mGround;
    std::unique_ptr<CSrcGroundList> mSrcGround;
    CDtmMap mTerrain;
    CKoordCheck mCheck;
    // Paths of the tables for the next read. Tests change single entries to name a missing or
    // faulty table.
    RSourceTableFiles mFiles;
};

// One source for each kind of structure, one with none, and two that write "no structure" as the
// word null or as empty cells.
TEST_F(InputssourceTablesTest, ReadsLineSourcesWithTheirStructures)
{
    CSourceInputs s(*mFreqs);
    ASSERT_TRUE(Read(s, Source("Offen", "0\t0\t0\t0", {"600010\t200020\t401", "600040\t200060\t401"}) +
                            Source("Bruecke", "7\t0\t0\t0", {"600100\t200100\t0"}, "5") +
                            Source("Einschnitt", "0\t0\t3\t0", {"600150\t200150\t0"}) +
                            Source("Tunnel", "0\t0\t0\t5", {"600300\t200300\t0"}) +
                            Source("Galerie", "0\t9\t0\t0", {"600500\t200700\t0"}) +
                            Source("Null", "null\tNULL\tnull\tnull", {"600600\t200600\t0"}) +
                            Source("Leer", "\t\t\t", {"600610\t200600\t0"})));
    ASSERT_EQ(s.Sources.size(), 7u);
    // Null words and empty cells are a normal way to say "no structure" and must not warn, unlike
    // the unreadable identifiers in the next test.
    EXPECT_EQ(gWarnCountFiles, 0);

    const RSourceInput& open = s.Sources[0];
    EXPECT_EQ(open.Name, "Offen");
    EXPECT_EQ(open.BrokenRockDepth, 0.25);
    EXPECT_EQ(open.VertShift, 0.8);
    EXPECT_EQ(open.SrcGroundCode, 4);
    // The index is the position in the source-ground list counted from 1: code 4 is entry 1 and
    // code 5 is entry 2. That leaves 0 free for a code that is not listed.
    EXPECT_EQ(open.SrcGroundIndex, 1);
    EXPECT_EQ(open.DeltaPlus, 1.5f);
    EXPECT_EQ(open.DeltaMinus, -2.0f);
    EXPECT_EQ(open.PackedIDs, 0);
    ASSERT_EQ(open.Polypoints.size(), 2u);
    // The point was 600040/200060/401 in the table. The terrain origin is taken off x and y, while
    // z stays an absolute height.
    EXPECT_EQ(open.Polypoints[1].x, 40.0);
    EXPECT_EQ(open.Polypoints[1].y, 60.0);
    EXPECT_EQ(open.Polypoints[1].z, 401.0);
    // The segment runs 30 m east and 40 m north: a 3-4-5 triangle.
    ASSERT_GE(open.PolySegDirs.size(), 1u);
    EXPECT_NEAR(open.PolySegDirs[0].x, 0.6, 1e-12);
    EXPECT_NEAR(open.PolySegDirs[0].y, 0.8, 1e-12);
    EXPECT_NEAR(open.PolySegDirs[0].z, 0.0, 1e-12);

    const RSourceInput& bridge = s.Sources[1];
    EXPECT_EQ(bridge.SrcGroundIndex, 2);
    EXPECT_EQ(bridge.BridgeID, 7);
    // PackedIDs holds four identifiers in one integer, eight bits apart: bridge from bit 24, cut
    // from bit 16, tunnel from bit 8 and gallery in the lowest bits. Bridge 7 alone gives
    // 117440512, tunnel 5 alone gives 1280.
    EXPECT_EQ(bridge.PackedIDs, 7 << 24);
    EXPECT_EQ(bridge.BridgeType, 2);
    // The table holds 2 in DK_FESTEFB, read by the same rule as the portal codes: 2 is true.
    EXPECT_TRUE(bridge.FixedTrack);
    EXPECT_EQ(bridge.BridgeWidth, 8.5);
    ASSERT_EQ(bridge.BridgePoly.size(), 2u);
    EXPECT_EQ(bridge.BridgePoly[1].x, 200.0);
    EXPECT_EQ(bridge.BridgePoly[1].z, 414.0);

    // Cut 3 lies on surface type 12, whose absorption class 2 is "A3".
    const RSourceInput& cut = s.Sources[2];
    EXPECT_EQ(cut.CutID, 3);
    EXPECT_EQ(cut.PackedIDs, 3 << 16);
    EXPECT_EQ(cut.CutAbsorption, 9.0);
    // A source without a cut keeps 0, so the 9 dB of the cut source must not carry over to its
    // neighbours.
    EXPECT_EQ(open.CutAbsorption, 0.0);

    const RSourceInput& tunnel = s.Sources[3];
    EXPECT_EQ(tunnel.PackedIDs, 5 << 8);
    EXPECT_TRUE(tunnel.AbsPor1);
    EXPECT_FALSE(tunnel.AbsPor2);
    EXPECT_TRUE(tunnel.IsPort1 && tunnel.IsPort2);
    EXPECT_EQ(tunnel.PortalHeight2, 6.5);
    EXPECT_EQ(tunnel.PortalWidth1, 9.0);
    ASSERT_EQ(tunnel.TunnelPoly.size(), 2u);
    EXPECT_EQ(tunnel.TunnelPoly[1].y, 500.0);
    // Directions are unit vectors in space, not in plan. The axis runs 200 m north and rises 2 m,
    // so y is 200 / 200.01, about 0.99995, and not 1.
    EXPECT_NEAR(tunnel.TunnelDirs[0].y, 200.0 / std::hypot(200.0, 2.0), 1e-12);

    const RSourceInput& gallery = s.Sources[4];
    EXPECT_EQ(gallery.GalleryID, 9);
    EXPECT_EQ(gallery.PackedIDs, 9);
    EXPECT_FALSE(gallery.IsPort1);
    EXPECT_TRUE(gallery.IsPort2 && gallery.AbsPor2);
    EXPECT_EQ(gallery.PortalHeight1, 5.0);
    EXPECT_TRUE(gallery.TunnelPoly.empty());

    // Sources 5 and 6 are "Null" and "Leer". Both spellings of null and the empty cells must end
    // as identifier 0.
    for (std::size_t i : {5u, 6u}) {
        EXPECT_EQ(s.Sources[i].BridgeID + s.Sources[i].GalleryID + s.Sources[i].CutID +
                      s.Sources[i].TunnelID,
                  0);
        EXPECT_EQ(s.Sources[i].PackedIDs, 0);
    }
    // The extent covers the points of all sources after the move to the terrain origin: west and
    // south come from "Offen", east from "Leer" (610) and north from "Galerie" (700).
    EXPECT_EQ(s.West, 10.0);
    EXPECT_EQ(s.East, 610.0);
    EXPECT_EQ(s.South, 20.0);
    EXPECT_EQ(s.North, 700.0);
}

// Each of the three sources raises a different warning, yet the read succeeds and keeps all three.
TEST_F(InputssourceTablesTest, WarningsOfTheLineSourceTable)
{
    CSourceInputs s(*mFreqs);
    ASSERT_TRUE(Read(s, Source("Text", "x\t-\t?\tkeine", {"600010\t200020\t1"}) +
                            Source("Fremd", "0\t0\t0\t0", {"600010\t200020\t1"}, "77") +
                            Source("OhneZ", "0\t0\t0\t0", {"600010\t200020", "600030\tx\t2"})));
    ASSERT_EQ(s.Sources.size(), 3u);
    // Identifiers that are no numbers count as 0, so the source is treated as having no structure.
    EXPECT_EQ(s.Sources[0].PackedIDs, 0);
    EXPECT_EQ(s.Sources[1].SrcGroundCode, 77);
    // Code 77 is kept as it was read, but it has no entry in the list, which index 0 records.
    EXPECT_EQ(s.Sources[1].SrcGroundIndex, 0);
    const AV5& p = s.Sources[2].Polypoints;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].x, 10.0);
    // Just the height is missing here, so x and y are still moved (600010 becomes 10) and z
    // carries the marker.
    EXPECT_EQ(p[0].z, cMissingZ);
    EXPECT_EQ(p[1].x, 600030.0); // not moved: its y is missing
    EXPECT_EQ(p[1].y, cMissingY);
    const std::string log = mScratch.Text();
    EXPECT_NE(log.find(Format(msg1159, {"Text"})), std::string::npos);
    EXPECT_NE(log.find(Format(msg1160, {77})), std::string::npos);
    EXPECT_NE(log.find(msg1161.Text()), std::string::npos);
    // One warning per cause: the four bad identifiers of "Text" count once, as do the two
    // incomplete points of "OhneZ".
    EXPECT_EQ(gWarnCountFiles, 3); // the polyline warning once for the table
}

// A structure table is consulted when a source refers to it. An unknown identifier is then a range
// error and a missing file an input error. Each case uses a new holder, so nothing is left over
// from a failed read.
TEST_F(InputssourceTablesTest, FaultsOfTheStructureTables)
{
    CSourceInputs unknown(*mFreqs);
    try {
        // The bridge table knows bridge 7 alone, so 8 cannot be found.
        Read(unknown, Source("B", "8\t0\t0\t0", {"600010\t200020\t1"}));
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), msgBridge.Text() + " 8 " + msgNotFound.Text() + ": " + mFiles.Bridges);
    }
    CSourceInputs unknownTunnel(*mFreqs);
    EXPECT_THROW(Read(unknownTunnel, Source("T", "0\t0\t0\t6", {"600010\t200020\t1"})),
                 ERangeError);

    // This path stays wrong until the end of the test. The cases with a plain source and with a
    // cut rely on the bridge table not being opened for them.
    mFiles.Bridges = mScratch.File("keine_bruecken.txt");
    CSourceInputs missing(*mFreqs);
    try {
        Read(missing, Source("B", "7\t0\t0\t0", {"600010\t200020\t1"}));
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msgFileNotFound.Text() + mFiles.Bridges);
    }
    // Without a source on a bridge the bridge table is not needed.
    CSourceInputs plain(*mFreqs);
    EXPECT_TRUE(Read(plain, Source("O", "0\t0\t0\t0", {"600010\t200020\t1"})));

    // The cut still finds its surface type, but the chain breaks at the last table, which now has
    // no name.
    mFiles.Absorption.clear();
    CSourceInputs noAbsorption(*mFreqs);
    EXPECT_THROW(Read(noAbsorption, Source("E", "0\t0\t3\t0", {"600010\t200020\t1"})),
                 EInOutError);

    CSourceInputs noTable(*mFreqs);
    // The path is set by hand and ReadSources called directly, because Read() would write a source
    // table and put its path here. A missing source table returns false instead of throwing.
    mFiles.Sources = mScratch.File("keine_quellen.txt");
    EXPECT_FALSE(noTable.ReadSources(mFiles, *mSrcGround, mTerrain, mCheck));
    EXPECT_TRUE(noTable.Sources.empty());
}

// A number or code of the line-source, bridge or tunnel table that is no number refuses the
// tables naming the file, the record's line, the column and the cell; read as 0 it gave a
// ballast depth, a lift, a portal, a section or a bridge type no one wrote. An empty cell keeps
// the neutral 0.
TEST_F(InputssourceTablesTest, NumberThatIsNoneRefusesItsTable)
{
    const std::string tunnelHeader = "OBJECTID\tDK_ABSPOR1\tDK_ABSPOR2\tDK_ISPORT1\t"
                                     "DK_ISPORT2\tDK_TUNTYP\tHOEHE1\tHOEHE2\tBREITE1\tBREITE2\r\n";
    const std::vector<std::string> points{"600010\t200020\t1"};
    // Each refused row puts one bad cell into an otherwise valid first record, so the exact file,
    // column and cell in the message can be checked.
    const struct {
        const char* name;
        std::string source;
        std::string bridge; // the bridge table's record, or empty
        std::string tunnel; // the tunnel table's record, or empty
        // A pointer rather than a copied path: Write and Read may set the path after this list is
        // built, and the comparison must see the current one.
        std::string* file;  // the table refused; null: taken
        const char* column;
        const char* cell;
    } rows[] = {
        {"ballast depth n/a", Record("S\tn/a\t0.8\t4\t0\t0\t0\t0\t1.5\t-2", points), "", "", &mFiles.Sources,
         "SCHOTTERT", "n/a"},
        {"lift with a blank", Record("S\t0.25\t0 8\t4\t0\t0\t0\t0\t1.5\t-2", points), "", "", &mFiles.Sources,
         "BODENANHEB", "0 8"},
        {"correction with thousands", Record("S\t0.25\t0.8\t4\t0\t0\t0\t0\t1.5\t1.000,5", points), "", "",
         &mFiles.Sources, "DELTAMINUS", "1.000,5"},
        {"bridge width with its unit", Source("B", "7\t0\t0\t0", points), Record("7\t2\t2\t8,5 m"), "",
         &mFiles.Bridges, "BREITE", "8,5 m"},
        {"portal height a word", Source("T", "0\t0\t0\t5", points), "", Record("5\t2\t1\t2\t2\t1\t6\thoch\t9\t9.5"),
         &mFiles.Tunnels, "HOEHE2", "hoch"},
        {"source-ground code with a decimal comma", Source("S", "0\t0\t0\t0", points, "4,0"), "", "", &mFiles.Sources,
         "DK_GLEISLA", "4,0"},
        {"bridge type n/a", Source("B", "7\t0\t0\t0", points), Record("7\tn/a\t2\t8.5"), "", &mFiles.Bridges,
         "DK_BRUETYP", "n/a"},
        // A structure whose id is no whole number: left out, the source's bridge or tunnel
        // would not be found, or be another one.
        {"bridge id n/a", Source("B", "7\t0\t0\t0", points), Record("n/a\t2\t2\t8.5"), "", &mFiles.Bridges,
         "OBJECTID", "n/a"},
        {"tunnel id with a decimal comma", Source("T", "0\t0\t0\t5", points), "",
         Record("5,0\t2\t1\t2\t2\t1\t6\t6\t9\t9.5"), &mFiles.Tunnels, "OBJECTID", "5,0"},
        {"empty depth and lift", Record("S\t\t\t4\t0\t0\t0\t0\t1.5\t-2", points), "", "", nullptr, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A table written for one row stays in place for the later rows. This does no harm,
        // because a row whose source uses a bridge or tunnel writes that table anew, and the other
        // rows do not refer to it.
        if (!row.bridge.empty())
            mFiles.Bridges = mScratch.Write("bridges.txt", "OBJECTID\tDK_BRUETYP\tDK_FESTEFB\tBREITE\r\n" +
                                                               row.bridge + "END\r\n");
        if (!row.tunnel.empty())
            mFiles.Tunnels = mScratch.Write("tunnels.txt", tunnelHeader + row.tunnel + "END\r\n");
        CSourceInputs s(*mFreqs);
        if (row.file == nullptr) {
            ASSERT_TRUE(Read(s, row.source));
            EXPECT_EQ(s.Sources.at(0).BrokenRockDepth, 0.0);
            EXPECT_EQ(s.Sources.at(0).VertShift, 0.0);
            continue;
        }
        try {
            Read(s, row.source);
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            // The line is 2 in every row, since the faulty record comes directly below the header.
            EXPECT_EQ(std::string(e.what()), Format(msg7068, {*row.file, 2, row.column, row.cell}));
        }
    }
}

// Four classes are known. Blanks around the name are accepted, but case counts and nothing may
// follow the digit: " A4 " is 12 dB, while "a2" and "A22" are unknown and give 0.
TEST(InputssourceTables, AbsorptionClasses)
{
    struct Case {
        const char* text;
        bool known;
        double dB;
    };
    const Case cases[] = {{"A1", true, 0},   {"A2", true, 5},  {"A3", true, 9}, {" A4 ", true, 12},
                          {"A5", false, 0},  {"a2", false, 0}, {"", false, 0},  {"A", false, 0},
                          {"A22", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value no class has, so an expected 0 proves that the function wrote it.
        double dB = -1;
        EXPECT_EQ(DBfromAbsorptionStr(c.text, dB), c.known);
        EXPECT_EQ(dB, c.dB);
    }
}

// Missing values get markers instead of 0, which would pass for a real coordinate: -3333 for x and
// z, -2222 for y. A cell that is no number counts as missing, and a fourth field is ignored.
TEST(InputssourceTables, PolylinePointsWithMissingValues)
{
    struct Case {
        Astring fields;
        bool complete;
        double x, y, z;
    };
    const Case cases[] = {
        {{"600100", "200200", "401.5"}, true, 600100, 200200, 401.5},
        {{"1", "2", "3", "99"}, true, 1, 2, 3},
        {{"1", "2"}, false, 1, 2, -3333},
        {{"", "2", "3"}, false, -3333, 2, 3},
        {{"1", "zwei", "3"}, false, 1, -2222, 3},
        {{}, false, -3333, -2222, -3333},
    };
    for (const Case& c : cases) {
        // Filled with nines so that a member left untouched would show. The table has no columns
        // for w and v, and both must still receive their markers, even for a complete point.
        CV5 p{9, 9, 9, 9, 9};
        EXPECT_EQ(FromPolyStr(c.fields, p), c.complete);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.z, c.z);
        EXPECT_EQ(p.w, -4444.0);
        EXPECT_EQ(p.v, -5555.0);
    }
}

// The columns of an emission table, worked out from the band grid.
std::vector<std::string> EmissionColumns(const CFreqs& freqs, const char* tag, bool meteo)
{
    std::vector<std::string> columns{"OBJECTID"};
    const std::vector<std::string> classes =
        meteo ? std::vector<std::string>{"L05", "L30"}
              : std::vector<std::string>{"L00", "L05", "L20", "L30", "L40"};
    // The class is the outer loop and the band the inner one: all bands of L00 come first, then
    // all of L05. Row() fills its levels in the same order.
    for (const std::string& c : classes)
        for (double f : freqs.mFnorm) {
            std::string digits = std::to_string(long(std::lround(f)));
            // Pads to four digits, so 25 becomes "0025" while 10000 keeps its five. The size is
            // tested before subtracting because it is unsigned: 4 - 5 would wrap to a huge count.
            digits.insert(0, digits.size() < 4 ? 4 - digits.size() : 0, '0');
            columns.push_back(c + "_" + tag + "_" + digits);
        }
    columns.push_back("ID_QUELLE");
    return columns;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;
    // The separator goes before each part except the first, so there is none at the end. Tables
    // join with tabs, the expected header text with blanks.
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

TEST_F(InputssourceTablesTest, EmissionHeaderPerModeAndPeriod)
{
    const std::string day = CSourceInputs(*mFreqs).EmissionHeader(false, false);
    EXPECT_EQ(day, Joined(EmissionColumns(*mFreqs, "T", false), " "));
    // Literal text beside the computed list, so an error shared by both ways of building the names
    // would still show. Forty characters end inside the third column name.
    EXPECT_EQ(day.substr(0, 40), "OBJECTID L00_T_0025 L00_T_0032 L00_T_004");
    EXPECT_NE(day.find(" L40_T_10000 ID_QUELLE"), std::string::npos);
    // The grid for mode "M" ends at 5000 instead of 10000, so the header depends on the band grid
    // as well as on the choice of height classes.
    const auto meteoFreqs = MakeFreqs(*mParams, "M", 2500, sited_test::AcousticsFreqTable());
    const std::string night = CSourceInputs(*meteoFreqs).EmissionHeader(true, true);
    EXPECT_EQ(night, Joined(EmissionColumns(*meteoFreqs, "N", true), " "));
    EXPECT_EQ(night.find("L00"), std::string::npos);
    EXPECT_NE(night.find(" L30_N_5000 ID_QUELLE"), std::string::npos);
}

// Sets up three sources that have nothing but a name, which is what ReadEmissions matches against
// the last column of an emission table.
class EmissionTablesTest : public InputssourceTablesTest {
protected:
    // The base class is constructed first, so mFreqs already exists when mSources takes it.
    EmissionTablesTest() : mSources(*mFreqs)
    {
        for (const char* name : {"Q1", "Q2", "Q3"}) {
            RSourceInput r;
            r.Name = name;
            mSources.Sources.push_back(r);
        }
    }

    // One emission record: level = base + 0.1 * band + 10 * height class.
    std::string Row(const std::string& objectId, const std::string& source, double base) const
    {
        std::vector<std::string> fields{objectId};
        for (int c = 0; c < 5; ++c)
            for (std::size_t b = 0; b < mFreqs->mFnorm.size(); ++b)
                fields.push_back(std::to_string(base + 0.1 * double(b) + 10.0 * c));
        fields.push_back(source);
        return Joined(fields, "\t") + "\r\n";
    }

    std::string Table(const char* tag, const std::string& rows) const
    {
        // Emission records are single lines without points or an "END" of their own. One "END"
        // closes the table.
        return Joined(EmissionColumns(*mFreqs, tag, false), "\t") + "\r\n" + rows + "END\r\n";
    }

    CSourceInputs mSources;
};

TEST_F(EmissionTablesTest, ReadsDayAndNightInSourceOrder)
{
    // The day records stand in the order Q3, Q1, Q2 and must come out in the order of the sources,
    // since the lists are later used side by side by index.
    const std::string day = mScratch.Write(
        "day.txt", Table("T", Row("e3", "Q3", 70) + Row("e1", "Q1", 50) + Row("e2", "Q2", 60)));
    const std::string night = mScratch.Write(
        "night.txt", Table("N", Row("n1", "Q1", 40) + Row("n2", "Q2", 41) + Row("n3", "Q3", 42)));
    ASSERT_TRUE(mSources.ReadEmissions(day, night, false));
    ASSERT_EQ(mSources.EmissionsDay.size(), 3u);
    ASSERT_EQ(mSources.EmissionsNight.size(), 3u);
    EXPECT_EQ(mSources.EmissionsDay[0].ObjectID, "e1");
    EXPECT_EQ(mSources.EmissionsDay[2].SourceID, "Q3");
    const A2Real& levels = mSources.EmissionsDay[1].Levels;
    ASSERT_EQ(levels.size(), 5u);
    ASSERT_EQ(levels[3].size(), mFreqs->mFnorm.size());
    // Entry 1 is Q2 with base 60. Class 3 is L30 and adds 30, band 4 adds 0.4, which makes 90.4.
    EXPECT_NEAR(levels[3][4], 60 + 0.4 + 30, 1e-9);
    EXPECT_NEAR(mSources.EmissionsNight[2].Levels[0][0], 42.0, 1e-9);

    // A METEO run reads only the two classes L05 and L30 of the same files.
    CSourceInputs meteo(*mFreqs);
    meteo.Sources = mSources.Sources;
    ASSERT_TRUE(meteo.ReadEmissions(day, night, true));
    ASSERT_EQ(meteo.EmissionsDay[0].Levels.size(), 2u);
    // Level row 0 is now L05, the second class in the file: 50 + 0.1 + 10 = 60.1. Taking the first
    // two classes by position would give 50.1 here.
    EXPECT_NEAR(meteo.EmissionsDay[0].Levels[0][1], 50 + 0.1 + 10, 1e-9);
    EXPECT_NEAR(meteo.EmissionsDay[0].Levels[1][1], 50 + 0.1 + 30, 1e-9);
}

TEST_F(EmissionTablesTest, FaultsOfTheEmissionTables)
{
    // The night table is valid throughout, so each fault below comes from the day table.
    const std::string night = mScratch.Write(
        "night.txt", Table("N", Row("n1", "Q1", 40) + Row("n2", "Q2", 41) + Row("n3", "Q3", 42)));
    const std::string missingSource =
        mScratch.Write("d1.txt", Table("T", Row("e1", "Q1", 50) + Row("e2", "Q2", 50)));
    try {
        mSources.ReadEmissions(missingSource, night, false);
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg1164, {2, 3, missingSource}));
    }
    // The number of records is right, but Q1 comes twice and Q2 is left without one, so counting
    // alone would not notice.
    const std::string twice = mScratch.Write(
        "d2.txt", Table("T", Row("e1", "Q1", 50) + Row("e2", "Q1", 50) + Row("e3", "Q3", 50)));
    EXPECT_THROW(mSources.ReadEmissions(twice, night, false), ERangeError);
    const std::string stranger = mScratch.Write(
        "d3.txt", Table("T", Row("e1", "Q1", 50) + Row("e2", "Q9", 50) + Row("e3", "Q3", 50)));
    try {
        mSources.ReadEmissions(stranger, night, false);
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg1165, {"Q9", stranger, ""}));
    }
    std::string text = Row("e2", "Q2", 50);
    const std::size_t level = text.find('\t') + 1; // the first level of the record
    // Replaces the text between the first and the second tab, so the record keeps its number of
    // columns and just this one cell is bad.
    text.replace(level, text.find('\t', level) - level, "laut");
    const std::string noNumber =
        mScratch.Write("d4.txt", Table("T", Row("e1", "Q1", 50) + text + Row("e3", "Q3", 50)));
    try {
        mSources.ReadEmissions(noNumber, night, false);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        // The record of e2 on line 3, below the header; its first level, of L00 at 25 Hz.
        EXPECT_EQ(e.what(), Format(msg7068, {noNumber, int64_t{3}, EmissionColumns(*mFreqs, "T", false)[1], "laut"}));
    }
    EXPECT_FALSE(mSources.ReadEmissions(mScratch.File("fehlt.txt"), night, false));
    // The holder has been through four refused tables by now, and no day emissions from them may
    // remain.
    EXPECT_TRUE(mSources.EmissionsDay.empty());
}

TEST_F(EmissionTablesTest, ReadsThroughTheRunsFileNames)
{
    // The tables as a run names them in its list file; a METEO run reads two height classes.
    std::ostringstream console;
    // Catches the console output of the run's setup. The stream is a local object, so the pointer
    // is set back to null below, before the object goes out of scope.
    SetConsoleStream(&console);
    mScratch.Write("params.lst", "FileNameNumbers 0\r\n");
    mScratch.Write("kernel", "");
    mScratch.Write("sources.txt", kSourceHeader +
                                      Source("Q1", "0\t0\t3\t0", {"600010\t200020\t1"}) +
                                      Source("Q2", "7\t0\t0\t0", {"600030\t200040\t1"}) +
                                      "END\r\n");
    mScratch.Write("day.txt", Table("T", Row("e2", "Q2", 60) + Row("e1", "Q1", 50)));
    mScratch.Write("night.txt", Table("N", Row("n1", "Q1", 40) + Row("n2", "Q2", 41)));
    // The list file names its tables without a folder, so the path is cut after the last slash.
    // Without a slash, npos + 1 wraps to 0 and the whole text is kept.
    auto name = [](const std::string& full) { return full.substr(full.rfind('/') + 1); };
    mScratch.Write("run.lst", "Parameter params.lst\r\nQuellen sources.txt\r\n"
                              "Einschnitte " + name(mFiles.Cuttings) + "\r\n"
                              "Oberflaechentypen " + name(mFiles.SurfaceTypes) + "\r\n"
                              "Schallabsorption " + name(mFiles.Absorption) + "\r\n"
                              "Bruecken " + name(mFiles.Bridges) + "\r\n"
                              "Tagesemissionen day.txt\r\nNachtemissionen night.txt\r\n");
    COperationMode mode;
    // The mode decides how many height classes are read: ReadEmissions(fnp) gets no flag of its
    // own, and two level rows are expected below. The mode object is declared before fnp, which
    // holds its address, and so outlives it.
    mode.SetOperationMode("M", "");
    CFileNameProcessing fnp(nullptr, &mode, mScratch.File("kernel"), mScratch.File("run.lst"));
    SetConsoleStream(nullptr);

    CSourceInputs s(*mFreqs);
    ASSERT_TRUE(s.ReadSources(fnp, *mSrcGround, mTerrain, mCheck));
    ASSERT_EQ(s.Sources.size(), 2u);
    EXPECT_EQ(s.Sources[0].CutAbsorption, 9.0);
    EXPECT_EQ(s.Sources[1].BridgeWidth, 8.5);
    ASSERT_TRUE(s.ReadEmissions(fnp));
    ASSERT_EQ(s.EmissionsDay.size(), 2u);
    // "e2" stands first in the day file but belongs to the second source.
    EXPECT_EQ(s.EmissionsDay[1].ObjectID, "e2");
    ASSERT_EQ(s.EmissionsNight[0].Levels.size(), 2u);
    // Level row 1 is L30: base 40 plus 30, with nothing added for band 0.
    EXPECT_NEAR(s.EmissionsNight[0].Levels[1][0], 40 + 30, 1e-9);
}

TEST_F(InputssourceTablesTest, DebugLinesOfEverySource)
{
    CSourceInputs s(*mFreqs);
    ASSERT_TRUE(Read(s, Source("Einschnitt", "0\t0\t3\t0",
                               {"600010\t200020\t401", "600040\t200060\t401"})));
    s.DebugSources();
    const std::string log = mScratch.Text();
    // The decimals are part of the format: fifteen for single values, three for coordinates, six
    // for directions. The line break in the search text makes sure that no further digits follow.
    EXPECT_NE(log.find("BrokenRockDepth: 0.250000000000000\n"), std::string::npos);
    EXPECT_NE(log.find("VertShift:       0.800000000000000\n"), std::string::npos);
    EXPECT_NE(log.find("CutAbsorption:   9.000000000000000\n"), std::string::npos);
    EXPECT_NE(log.find("40.000\t60.000\t401.000"), std::string::npos);
    EXPECT_NE(log.find("0.600000\t0.800000\t0.000000"), std::string::npos);
}

TEST_F(InputssourceTablesTest, DeleteRoutinesKeepTheEmissionsAlongside)
{
    CSourceInputs s(*mFreqs);
    for (const char* name : {"A", "B", "C", "D"}) {
        RSourceInput r;
        r.Name = name;
        s.Sources.push_back(r);
        RSourceEmission e;
        e.SourceID = name;
        // Sources and both emission lists belong together by index. A deletion must take the same
        // entry out of all three, or a source would get another one's levels.
        s.EmissionsDay.push_back(e);
        s.EmissionsNight.push_back(e);
    }
    s.MarkSourceForDelete(1);
    s.MarkSourceForDelete(3);
    // Indices 7 and -1 lie outside the four sources and must be ignored.
    s.MarkSourceForDelete(7);
    s.MarkSourceForDelete(-1);
    // Marked entries go in one pass, so the marks refer to the positions before any deletion: 1
    // and 3 are B and D. Deleting B at once would have left no entry 3.
    s.DeleteMarkedSources();
    ASSERT_EQ(s.Sources.size(), 2u);
    EXPECT_EQ(s.Sources[0].Name, "A");
    EXPECT_EQ(s.Sources[1].Name, "C");
    ASSERT_EQ(s.EmissionsNight.size(), 2u);
    EXPECT_EQ(s.EmissionsNight[1].SourceID, "C");
    // Removes A, the first of the two that remain. The calls with -1 and 5 must then change
    // nothing, which leaves C in the source list and the day list.
    s.DeleteSource(0);
    s.DeleteSource(-1);
    s.DeleteSource(5);
    ASSERT_EQ(s.Sources.size(), 1u);
    EXPECT_EQ(s.Sources[0].Name, "C");
    ASSERT_EQ(s.EmissionsDay.size(), 1u);
    EXPECT_EQ(s.EmissionsDay[0].SourceID, "C");
}

} // namespace
