// Tests of the noise-map reader: a two-layer ".wlm" written to the kernel's layout (French
// and German kind lines, program-info block, appended files) and its LF-only copy, the kind
// check, the LV95 half-cell shift, a file that is no noise map, and every failure.

#include "acoustics/sited/Dtmmapnoise.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/sited/tests/SitedTestSupport.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"

namespace {

using namespace acoustics_test;
using test_support::ReadBytes;
using sited_test::Replaced;
using sited_test::WithoutCr;

std::string Fixture()
{
    return ReadBytes(DataFile("Testanlage_LAE.wlm"));
}

class DtmmapnoiseTest : public ::testing::Test {
protected:
    ScratchLog mScratch;
};

TEST_F(DtmmapnoiseTest, ReadsTheKernelsLayout)
{
    for (const bool lf : {false, true}) {
        SCOPED_TRACE(lf ? "LF only" : "CR LF");
        const std::string file = mScratch.Write("map.wlm", lf ? WithoutCr(Fixture()) : Fixture());
        CDtmMapNoise map;
        map.LoadFile(file);
        EXPECT_EQ(map.Kind, "LAE");
        EXPECT_EQ(map.HeightAboveGround, 4.0);
        ASSERT_EQ(map.Layers.size(), 2u);
        EXPECT_EQ(map.Layers[0].Name, "Stand_300m");
        EXPECT_EQ(map.Layers[1].Name, "Pistole 25m"); // the blank stays
        ASSERT_EQ(map.Layers[0].Values.size(), 9u);
        EXPECT_DOUBLE_EQ(map.Layers[0].Values[0], 65.2);
        EXPECT_DOUBLE_EQ(map.Layers[0].Values[5], -100.0);
        EXPECT_DOUBLE_EQ(map.Layers[1].Values[8], 52.0);
        // LV95: the corners move by half a cell of 10 m.
        EXPECT_EQ(map.W, 2599995.0);
        EXPECT_EQ(map.S, 1199995.0);
        EXPECT_EQ(map.O, 2600015.0);
        EXPECT_EQ(map.N, 1200015.0);
        EXPECT_EQ(map.Width, 20.0);
        EXPECT_EQ(map.Height, 20.0);
        EXPECT_EQ(map.Cell, 10.0);
        EXPECT_EQ(map.Scale->nx, 3);
        EXPECT_EQ(map.Scale->ny, 3);
        EXPECT_EQ(map.Scale->cellSize, 1000);
    }
}

TEST_F(DtmmapnoiseTest, Lv03CornersStayAndTheKindKeepsItsCase)
{
    std::string text = Replaced(Fixture(), "\t2600000.0", "\t600000.0");
    text = Replaced(text, "\t2600020.0", "\t600020.0");
    text = Replaced(text, "\t1200000.0", "\t200000.0");
    text = Replaced(text, "\t1200020.0", "\t200020.0");
    text = Replaced(text, "Einzelschusspegel: LAE", "Einzelschusspegel: lafmax");
    CDtmMapNoise map;
    map.LoadFile(mScratch.Write("lv03.wlm", text));
    EXPECT_EQ(map.Kind, "lafmax");
    EXPECT_EQ(map.W, 600000.0);
    EXPECT_EQ(map.S, 200000.0);
    EXPECT_EQ(map.N, 200020.0);
}

TEST_F(DtmmapnoiseTest, CheckNoiseMap)
{
    std::string kind = "unchanged";
    EXPECT_FALSE(CheckNoiseMap(mScratch.File("nichtda.wlm"), kind));
    EXPECT_EQ(kind, "unchanged");
    EXPECT_TRUE(CheckNoiseMap(mScratch.Write("a.wlm", Fixture()), kind));
    EXPECT_EQ(kind, "LAE");
    // Only the German word counts, and only at the start of a line, with its case.
    EXPECT_FALSE(CheckNoiseMap(
        mScratch.Write("b.wlm", Replaced(Fixture(), "Einzelschusspegel: LAE", "einzelschusspegel: LAE")),
        kind));
    EXPECT_EQ(kind, msg7004.Text());
    EXPECT_FALSE(CheckNoiseMap(
        mScratch.Write("c.wlm", Replaced(Fixture(), "Einzelschusspegel: LAE", "Einzelschusspegel: Lden")),
        kind));
}

TEST_F(DtmmapnoiseTest, AFileThatIsNoNoiseMapIsAGrid)
{
    const std::string file = mScratch.Write(
        "grid.wlm", "ncols 3\r\nnrows 3\r\nxllcorner 600000\r\nyllcorner 200000\r\ncellsize 10\r\n"
                    "NODATA_value -9999\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n");
    CDtmMapNoise map;
    map.LoadFile(file);
    EXPECT_EQ(map.Kind, msg7004.Text());
    EXPECT_TRUE(map.Layers.empty());
    EXPECT_EQ(map.W, 600000.0);
    EXPECT_FALSE(map.Heights->empty());
    EXPECT_EQ(map.Heights->size(), std::size_t(map.Scale->nx) * std::size_t(map.Scale->ny));
}

TEST_F(DtmmapnoiseTest, Failures)
{
    const std::string f = Fixture();
    struct Case {
        const char* name;
        std::string file;
        const Alangu& message;
        // The whole text where the message is a template; else the message and the file.
        std::string text = {};
    };
    const Case cases[] = {
        {"missing file", mScratch.File("nichtda.wlm"), msgFileNotFound},
        {"other extension", mScratch.Write("map.wlr", f), msg7005},
        {"dotted folder, no extension", mScratch.Write("x.wlm/map", f), msg7005},
        {"no group", mScratch.Write("g.wlm", Replaced(f, "\xA8\xA8\xA8L\xE4rmkarten", "\xA8\xA8\xA8Karten")),
         msg7006},
        {"layer shorter than the grid", mScratch.Write("short.wlm", Replaced(f, "\t598\t590\r\n", "\t598\r\n")),
         msg7087, Format(msg7087, {mScratch.File("short.wlm"), "Stand_300m", int64_t{8}, int64_t{9}})},
        {"layer longer than the grid", mScratch.Write("long.wlm", Replaced(f, "\t598\t590\r\n", "\t598\t590\t1\r\n")),
         msg7087, Format(msg7087, {mScratch.File("long.wlm"), "Stand_300m", int64_t{10}, int64_t{9}})},
        {"size that is no number", mScratch.Write("nx.wlm", Replaced(f, "SizeX\xA8\t3", "SizeX\xA8\tdrei")),
         msg7006},
        {"size in hexadecimal", mScratch.Write("nh.wlm", Replaced(f, "SizeX\xA8\t3", "SizeX\xA8\t0x3")),
         msg7006},
        {"no nodes", mScratch.Write("n0.wlm", Replaced(f, "SizeY\xA8\t3", "SizeY\xA8\t0")), msg7006},
        {"cell 0", mScratch.Write("c0.wlm", Replaced(f, "Grid\xA8\t10.00", "Grid\xA8\t0")), msg7006},
        {"fewer layers than announced", mScratch.Write("k.wlm", Replaced(f, "Karten\xA8\t2", "Karten\xA8\t3")),
         msg7006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDtmMapNoise map;
        map.SwitchLoggerOff();
        try {
            map.LoadFile(c.file);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), c.text.empty() ? c.message.Text() + c.file : c.text);
        }
        EXPECT_TRUE(map.Layers.empty());
    }
}

// A level is a whole number of tenths of a decibel, as the kernel writes it: anything else
// (a fraction of a tenth, a decimal comma, a text) is refused naming the file, the layer and
// the value, never taken as another level.
TEST_F(DtmmapnoiseTest, ALevelIsAWholeNumberOfTenthsOrIsRefusedNamingLayerAndValue)
{
    const std::string f = Fixture();
    const struct {
        const char* from; // a value of the fixture as written, with the TABs around it
        const char* to;
        const char* layer;
        int64_t value; // its number in the layer
        double level;  // taken: the level in dB; refused: NAN
    } cells[] = {
        {"\t652\t", "652", "Stand_300m", 1, 65.2},  {"\t652\t", "-5", "Stand_300m", 1, -0.5},
        {"\t652\t", "69.3", "Stand_300m", 1, NAN},  {"\t652\t", "652.0", "Stand_300m", 1, NAN},
        {"\t652\t", "65,2", "Stand_300m", 1, NAN},  {"\t652\t", "6e2", "Stand_300m", 1, NAN},
        {"\t652\t", "x", "Stand_300m", 1, NAN},     {"\t652\t", ".", "Stand_300m", 1, NAN},
        {"\t652\t", "0x10", "Stand_300m", 1, NAN},  {"\t525\t", "52.5", "Pistole 25m", 8, NAN},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(std::string(cell.layer) + " " + cell.to);
        const std::string file =
            mScratch.Write("cell.wlm", Replaced(f, cell.from, "\t" + std::string(cell.to) + "\t"));
        CDtmMapNoise map;
        map.SwitchLoggerOff();
        if (!std::isnan(cell.level)) {
            map.LoadFile(file);
            ASSERT_EQ(map.Layers.size(), 2u);
            EXPECT_DOUBLE_EQ(map.Layers[0].Values[0], cell.level);
            continue;
        }
        try {
            map.LoadFile(file);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), Format(msg7086, {file, std::string(cell.layer), cell.value, std::string(cell.to)}));
        }
        EXPECT_TRUE(map.Layers.empty());
    }
}

TEST_F(DtmmapnoiseTest, WriterNeedsTheMeanSwitch)
{
    CDtmMapNoise map;
    map.LoadFile(mScratch.Write("map.wlm", Fixture()));
    try {
        map.WriteDtmFile(mScratch.File("out.asc"), 1, 1, false);
        FAIL() << "no exception";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(e.what(), Format(msg7007, {0}));
    }
    (*map.Heights)[4] = 65.2;
    map.WriteDtmFile(mScratch.File("out.asc"), 1, 1, true);
    const std::string written = ReadBytes(mScratch.File("out.asc"));
    EXPECT_EQ(written.rfind("ncols", 0), 0u);
    EXPECT_NE(written.find("65.2"), std::string::npos);
}

} // namespace
