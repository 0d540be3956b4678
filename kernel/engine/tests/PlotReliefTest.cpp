// Tests of the terrain-section plot: the bytes of a block for each plot level with a direct
// and a reflected path (numbers formatted independently with the C library), repeated
// reflections, the collected text that is never cleared, a reflector starting at height 0,
// an unopenable file, and two jobs writing at once.
#include "kernel/engine/PlotRelief.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

using test_support::LogKind;
using test_support::ReadBytes;

// The map corner is added to section coordinates only in the expected header: a source at 300, 500
// appears there as 600300 and 200500.
constexpr double cAreaWest = 600000;
constexpr double cAreaSouth = 200000;

// snprintf cuts the text at 99 characters; the longest value here, 600300 with 15 decimals, needs
// 22.
std::string Fixed(const char* pattern, double v)
{
    char text[100];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

// Path points are unpadded, while reflector points are padded to 7 characters: a distance of 60 is
// "60.00" here but "  60.00" in a reflector line. The two helpers can't be exchanged, because the
// tests compare bytes.
std::string Point(const CV2& p)
{
    return Fixed("%.2f", p.x) + "\t/\t" + Fixed("%.2f", p.y);
}

std::string Reflector(const CV2& p)
{
    return Fixed("%7.2f", p.x) + "\t/\t" + Fixed("%7.2f", p.y) + "\t;\t";
}

const AV2 cDirect{{0, 102.5}, {200, 104}};
const AV2 cReflected{{0, 102.5}, {80.25, 100}, {200, 104}};
const CV2 cA{60, 100};
const CV2 cB{100.5, 100};

std::string DirectText()
{
    return "\r\nDirektpfad:\t" + Point(cDirect[0]) + "\t;\t\t" + Point(cDirect[1]) + "\r\n";
}

// The end point b is printed before the start point a, the reverse of the argument order, which is
// also the order AppendPath takes them in.
std::string ReflectorLine(const CV2& a, const CV2& b, double sigma)
{
    return "Reflektor:\t" + Reflector(b) + Reflector(a) + "Sigma:\t" + Fixed("%7.2f", sigma) +
           "\r\n";
}

// The reflected path with its reflection after the first point (k = 0).
std::string ReflectedText()
{
    // With k = 0 the pre line holds the source alone, and the post line holds the reflection point
    // and the receiver. The sigma of 200 must match the value the tests pass to AppendPath.
    return "\r\nPfad (pre):\t" + Point(cReflected[0]) + "\r\nPfad (post):\t\t" +
           Point(cReflected[1]) + "\t;\t\t" + Point(cReflected[2]) + "\r\nImirr:\t0\r\n" +
           ReflectorLine(cA, cB, 200);
}

// A flat terrain at 100 m, its ground-cover raster and one section per job.
class PlotReliefTest : public ::testing::Test {
protected:
    // Builds the objects in order of dependence. The parameter and site files are written first
    // because CFileNameProcessing is given site.lst, which names param.txt; its mValues then feeds
    // the frequencies, ground list, relief and section.
    void SetUp() override
    {
        SetConsoleStream(&mConsole);
        mLog.Write("kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        mLog.Write("param.txt",
                   "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\n"
                   "RockGrid 10\r\nRtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\n"
                   "ReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
                   "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
                   "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
                   "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\n"
                   "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n");
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\n");
        mOpMode.SetOperationMode("B", "");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                       mLog.File("site.lst"));
        mFreqs = engine_test::MakeFreqs(*mNames->mValues);
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        mArea.SetArea(1000, 1000, false, cAreaWest, cAreaSouth, 0);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mMap->InitMap(100000, 100000);
        mDhm = std::make_unique<CDhmMap>();
        // The corners are passed as west, north, east, south, so the terrain covers the same 1000
        // m square as mArea.
        mDhm->CreateMap(cAreaWest, cAreaSouth + 1000, cAreaWest + 1000, cAreaSouth, 100, 25);
        mDhm->SetToCornerCoordinates();
        mRelief = std::make_unique<CGroundRelief>(*mNames->mValues);
        mSection = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, *mDhm, nullptr,
                                                            nullptr, *mMap, nullptr, *mRelief);
        // Source 2.5 m and receiver 4 m above the ground, 200 m apart.
        mSection->SetSource(CV5{300, 500, 2.5, 0, 0}, CV3{500, 500, 4});
        mSection->SetTheReliefBasic();
        // Repeats the 2.5 m source height given to SetSource above; change both together.
        mRelief->mPoints.UpdateRelSourceHeight(2.5);
    }
    // The console stream points at a member of this fixture, so it is detached before that member
    // is destroyed.
    void TearDown() override { SetConsoleStream(nullptr); }

    // The names equal the default arguments of Header(), so a block from this plotter can be
    // compared with Header() as it stands.
    std::unique_ptr<CPlotRelief> Plotter(int32_t level)
    {
        auto p = std::make_unique<CPlotRelief>(level, *mSection, *mFreqs, File());
        p->SetNames("N1", "Q1", "E1");
        return p;
    }
    std::string File() const { return mLog.File("sitePlot.txt"); }

    // The three header lines of a block: map coordinates, heights above ground.
    static std::string Header(const std::string& level = "N1", const std::string& src = "Q1",
                              const std::string& rcv = "E1")
    {
        // The umlaut is the single byte 0xE4, as in Latin-1, not the two bytes of UTF-8. The hex
        // escape ends by itself at the n, which is no hex digit.
        return "[Niveau-]Quelle-Empf\xE4nger: \t" + level + "\t" + src + "_" + rcv + "\r\n" +
               "Quelle:\t" + Fixed("%.15f", cAreaWest + 300) + "\t" + Fixed("%.15f", cAreaSouth + 500) + "\t" +
               Fixed("%.15f", 2.5) + "\t" + src + "\r\n" +
               "Empfangspunkt:\t" + Fixed("%.15f", cAreaWest + 500) + "\t" + Fixed("%.15f", cAreaSouth + 500) +
               "\t" + Fixed("%.15f", 4) + "\t" + rcv + "\r\n";
    }

    // Members are destroyed in reverse order, so the section goes before the terrain, ground map
    // and relief it was built from, and the scratch files go last.
    test_support::ScratchLog mLog{"plotrelief", LogKind::WorkingFile};
    std::ostringstream mConsole;
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CGroundList> mList;
    CKoordCheck mArea;
    std::unique_ptr<CGroundMap> mMap;
    std::unique_ptr<CDhmMap> mDhm;
    std::unique_ptr<CGroundRelief> mRelief;
    std::unique_ptr<CGroundReliefSegmented> mSection;
};

TEST_F(PlotReliefTest, BlockBytesForEachLevel)
{
    struct Row {
        int32_t level;
        bool section;
        bool paths;
    } rows[] = {{1, true, false}, {2, true, true}, {3, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        // Plotting appends to the file, so without this the second row would find the first row's
        // block in front of its own.
        std::filesystem::remove(File());
        auto plot = Plotter(row.level);
        plot->AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
        plot->AppendPath(cReflected, 0, 200, cA, cB);
        plot->PlotIfOn();
        std::string expected = Header();
        // The relief text comes from the section itself, so this checks its place in the block and
        // the line end after it, not its content.
        if (row.section)
            expected += mSection->PlotStlRelief() + "\r\n";
        if (row.paths)
            expected += DirectText() + ReflectedText();
        EXPECT_EQ(ReadBytes(File()), expected);
    }
}

TEST_F(PlotReliefTest, LevelZeroPlotsNothing)
{
    auto plot = Plotter(0);
    plot->AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
    plot->PlotIfOn();
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PlotReliefTest, SameReflectionTwiceIsOnePathWithTwoReflectorLines)
{
    auto plot = Plotter(3);
    plot->AppendPath(cReflected, 0, 200, cA, cB);
    // Same points and index, but another reflector start and sigma: only a further reflector line
    // is added, and the path is not repeated.
    plot->AppendPath(cReflected, 0, 500, CV2{70, 100}, cB);
    EXPECT_EQ(plot->Collected(), ReflectedText() + ReflectorLine(CV2{70, 100}, cB, 500));
    // Another index, or the direct path, is always a new entry.
    plot->AppendPath(cReflected, 1, 200, cA, cB);
    plot->AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
    plot->AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
    const std::string& text = plot->Collected();
    EXPECT_NE(text.find("Imirr:\t1\r\n"), std::string::npos);
    std::size_t directs = 0;
    // The search resumes one character past each hit, so two direct entries count as 2 and a
    // merged one would count as 1.
    for (std::size_t p = text.find("Direktpfad:"); p != std::string::npos;
         p = text.find("Direktpfad:", p + 1))
        ++directs;
    EXPECT_EQ(directs, 2u);
}

TEST_F(PlotReliefTest, ReflectorStartingAtHeightZeroIsAReflection)
{
    auto plot = Plotter(3);
    const CV2 groundA{60, 0};
    const CV2 groundB{100.5, 0};
    plot->AppendPath(cReflected, 0, 200, groundA, groundB);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with a reflected path and not a direct one.
    EXPECT_EQ(plot->Collected().rfind("\r\nPfad (pre):", 0), 0u);
    EXPECT_NE(plot->Collected().find(ReflectorLine(groundA, groundB, 200)), std::string::npos);
}

TEST_F(PlotReliefTest, EveryPlotWritesAllPathsSinceConstruction)
{
    auto plot = Plotter(3);
    plot->AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
    plot->Plot();
    plot->AppendPath(cReflected, 0, 200, cA, cB);
    plot->Plot();
    // The second block repeats the direct path, since plotting leaves the collected text in place.
    EXPECT_EQ(ReadBytes(File()),
              Header() + DirectText() + Header() + DirectText() + ReflectedText());
}

TEST_F(PlotReliefTest, UnopenableFileIsSkipped)
{
    CPlotRelief plot(2, *mSection, *mFreqs, mLog.File("missing/sitePlot.txt"));
    plot.AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
    EXPECT_NO_THROW(plot.Plot());
    EXPECT_FALSE(std::filesystem::exists(mLog.File("missing")));
}

TEST_F(PlotReliefTest, TwoJobsWriteWholeBlocks)
{
    // Each job has its own plot object; the file is shared.
    auto first = Plotter(3);
    auto second = std::make_unique<CPlotRelief>(3, *mSection, *mFreqs, File());
    second->SetNames("N2", "Q2", "E2");
    first->AppendPath(cDirect, 1000000, 0, CV2{}, CV2{});
    second->AppendPath(cReflected, 0, 200, cA, cB);
    // The global thread state is set before the writers start and reset only after both joins, so
    // it doesn't change under them and stays off for later tests.
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(2);
    constexpr int cBlocks = 40;
    std::thread a([&] {
        for (int i = 0; i < cBlocks; ++i)
            first->Plot();
    });
    std::thread b([&] {
        for (int i = 0; i < cBlocks; ++i)
            second->Plot();
    });
    a.join();
    b.join();
    gThreads.reset();
    gThreadsOn = false;
    const std::string one = Header() + DirectText();
    const std::string two = Header("N2", "Q2", "E2") + ReflectedText();
    const std::string text = ReadBytes(File());
    std::size_t at = 0;
    int ones = 0, twos = 0;
    // Walks the file block by block, accepting the two blocks in any order; their headers differ,
    // so at most one can match. A cut-off last block compares unequal and fails too.
    while (at < text.size()) {
        if (text.compare(at, one.size(), one) == 0) {
            at += one.size();
            ++ones;
        } else if (text.compare(at, two.size(), two) == 0) {
            at += two.size();
            ++twos;
        } else {
            ADD_FAILURE() << "broken block at byte " << at;
            // Without a match the position no longer advances, so the loop must end here.
            break;
        }
    }
    // Whole blocks alone aren't enough: the counts of 40 each also catch a block that was lost.
    EXPECT_EQ(ones, cBlocks);
    EXPECT_EQ(twos, cBlocks);
}

} // namespace
