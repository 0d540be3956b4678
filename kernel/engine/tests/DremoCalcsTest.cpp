// Tests of the propagation calculation of one pair over a flat terrain: divergence, air
// absorption (ISO 9613-1 written out here), propagation time, foliage, the ground and
// barrier term, the distance limits, copied geometry, the parameter keys, "Toppaths.txt"
// and the same pairs computed by several jobs in threads.
#include "kernel/engine/DremoCalcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/Ground.h"
#include "acoustics/GroundList.h"
#include "acoustics/meteo/MeteoListMulti.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/Points.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "kernel/engine/AgrBar.h"
#include "kernel/engine/Foliage.h"
#include "kernel/engine/dbcalcp.h"
#include "kernel/engine/tests/EngineTestSupport.h"
#include "terrain/DhmMap.h"
#include "terrain/Groundmap.h"
#include "terrain/KoordCheck.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

using test_support::LogKind;
using test_support::ReadBytes;

// West and south edge of the area in full map coordinates. The pairs are given as offsets from
// this corner, so x = 300 in a test lies at 600300. Heights passed to Pair are above the ground: z
// = 2 becomes cGround + 2 = 102 in the section and the top path.
constexpr double cW = 600000;
constexpr double cS = 200000;
constexpr double cGround = 100;

// The keys of the pair calculation in the order it reads them, with the values used here.
const std::vector<std::pair<std::string, std::string>> cDremoKeys{
    {"PlotRelief", "0"},          {"PathDmin", "0"},           {"MaxDistance", "5000"},
    {"MeteoDmin", "-10"},         {"MeteoDmax", "20"},         {"SimpleMeteo", "0"},
    {"SingleBarrierMaxAtt", "20"}, {"MultiBarrierMaxAtt", "25"}, {"BarrierUsePierce", "0"},
    {"AatmMorePrecision", "0"},   {"AatmDelta", "1"},          {"AatmCorrBroadBand", "0"},
    {"AatmOnlyBASIC", "0"},       {"LogSize", "1"}};

// ISO 9613-1 pure-tone absorption in dB per metre (the 8.686 dB per neper of the kernel).
double IsoAlpha(double f, double hr, double tC, double pMbar)
{
    // Reference pressure in kPa, reference temperature 20 °C in kelvin and the triple point of
    // water. The pressure parameter is in mbar, hence the division by 10.
    const double pr = 101.325, t0 = 293.15, t01 = 273.16;
    const double t = tC + 273.15, pa = pMbar / 10;
    // Exponent of the saturation vapour pressure relative to pr. It turns relative humidity into
    // the molar share of water vapour h in percent: at 20 °C, 70 % and 1013.25 mbar c is about
    // -1.637, 10^c about 0.0231 and h about 1.61.
    const double c = -6.8346 * std::pow(t01 / t, 1.261) + 4.6151;
    const double h = hr * std::pow(10.0, c) / (pa / pr);
    // Relaxation frequencies of oxygen and nitrogen in Hz. Both grow with humidity, which moves
    // the frequency range where each gas absorbs most.
    const double frO = (pa / pr) * (24 + 40400 * h * (0.02 + h) / (0.391 + h));
    const double frN = (pa / pr) * std::pow(t / t0, -0.5) *
                       (9 + 280 * h * std::exp(-4.17 * (std::pow(t / t0, -1.0 / 3) - 1)));
    const double f2 = f * f;
    // Classical absorption plus the two relaxation terms. With the 20 °C of the run parameters t
    // equals t0, so the powers of t / t0 here and in frN are 1.
    return 8.686 * f2 *
           (1.84e-11 * (pr / pa) * std::sqrt(t / t0) +
            std::pow(t / t0, -2.5) * (0.01275 * std::exp(-2239.1 / t) / (frO + f2 / frO) +
                                      0.1068 * std::exp(-3352 / t) / (frN + f2 / frN)));
}

// A thin wall of the given top height at x in the built profile (a screen or a ridge); x off
// the profile's 2 m steps.
void Spike(CGroundReliefSegmented& section, double x, double top)
{
    // Here x is the distance along the profile and y the absolute height. The feet 1 cm either
    // side keep the terrain flat right up to the wall; without them the profile would slope up to
    // it from the neighbouring 2 m points. For x = 101.3 the three points fall between 100 and
    // 102.
    for (const CV2& p : {CV2{x - 0.01, cGround}, CV2{x, top}, CV2{x + 0.01, cGround}})
        section.mVtopo.push_back(std::make_shared<CPtopo>(p.x, p.y, 200.0, false, uint8_t{0}, false));
    // The points were appended behind the receiver end, so the profile has to be put back in order
    // of distance. Call Spike after SetTheReliefBasic, which builds the profile, and before the
    // top path is taken from it.
    SortX(section.mVtopo);
}

// A flat terrain at 100 m over 1000 m x 1000 m (25 m cells), default ground (sigma 200)
// everywhere except a forest strip 600 <= x < 700, and the job's section and calculator.
class DremoTest : public ::testing::Test {
protected:
    void SetUp() override { SetConsoleStream(&mConsole); }
    void TearDown() override
    {
        // The calculator goes while mConsole is still the console stream. The stream is then reset
        // because mConsole ends with the fixture and the global setting would outlast it.
        mCalcs.reset();
        SetConsoleStream(nullptr);
    }

    // Builds the run; `keys` replace values of the pair calculation, `omit` drops one key.
    void Build(const std::map<std::string, std::string>& keys = {}, const std::string& omit = "",
               const std::string& modes = "B")
    {
        mLog.Write("kernel", "");
        // The list file below names these inputs, so they exist with dummy content. The terrain
        // used by the tests comes from CreateMap further down, not from dtm.asc.
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt"})
            mLog.Write(input, "x\r\n");
        std::string params =
            "FileNameNumbers 0\r\nFlowResSigma 200\r\nTerrainTypeGrid 5\r\nForestGrid 5\r\n"
            "RockGrid 10\r\nRtDeltaX 2\r\nMinDistRecBarr 0\r\nForestHeight 20\r\n"
            "ReliefSmoothing 0\r\nOptimizeGndSeg 0\r\nHarmonoiseDist1Rmax 50\r\n"
            "HarmonoiseDist2Rmax 500\r\nHarmonoiseR1 0.1\r\nHarmonoiseR2 1\r\n"
            "HarmonoiseDist1Dsegm 20\r\nHarmonoiseDist2Dsegm 200\r\nHarmonoiseD1 1\r\n"
            "HarmonoiseD2 10\r\nNegZobstacles 1\r\nDeltaSlope 0.01\r\n"
            "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n"
            "CoherenceLoss 0\r\nAdditionalGroundReflections 0\r\nFoliageDistLimit 200\r\n"
            "WriteAbsMeteoProfiles 0\r\nLinLogProfilesHeight 0\r\n";
        // Walks cDremoKeys, not `keys`: an entry of `keys` that is missing from cDremoKeys has no
        // effect, and the fixed parameters above cannot be changed this way. {"PathDmin", "5"}
        // yields the line "PathDmin 5"; an omitted key leaves no line at all.
        for (const auto& [key, value] : cDremoKeys) {
            if (key == omit)
                continue;
            const auto replaced = keys.find(key);
            params += key + " " + (replaced == keys.end() ? value : replaced->second) + "\r\n";
        }
        mLog.Write("param.txt", params);
        mLog.Write("site.lst", "Parameter param.txt\r\nGelaende dtm.asc\r\nQuellen sources.txt\r\n"
                               "Empfaenger receivers.txt\r\n");
        // Build can run several times in one test, so the mode starts from a fresh object each
        // time. It is set before mNames is created, which receives a pointer to it.
        mOpMode = COperationMode();
        mOpMode.SetOperationMode(modes, "");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mLog.File("kernel"),
                                                       mLog.File("site.lst"));
        mNames->mPlotFile = mLog.File("sitePlot.txt");
        // Only the first letter of `modes` selects the bands, while SetOperationMode above gets
        // the whole string.
        mFreqs = engine_test::MakeFreqs(*mNames->mValues, modes.substr(0, 1));
        mList = std::make_unique<CGroundList>(*mNames->mValues, "");
        RGroundTypeDef forest;
        forest.Name = "Wald";
        forest.TypeID = 7;
        forest.RhoV = 0.5;
        forest.Sigma = 100;
        // mDefs and mUsed run in parallel, so a new ground type needs an entry in both. The forest
        // lands behind the default ground at index 1, and that index, not TypeID 7, is what the
        // map cells store.
        mList->mDefs.push_back(forest);
        mList->mUsed.push_back(true);
        mArea.SetArea(1000, 1000, false, cW, cS, 0);
        mMap = std::make_unique<CGroundMap>(*mNames, *mList, mArea, mArea);
        mMap->InitMap(100000, 100000);
        for (std::size_t i = 0; i < mMap->mMap.size(); ++i) {
            // 1000 m in 5 m steps gives 201 nodes per row, so the remainder is the west-east node
            // number. Columns 120 to 139 are x = 600 to 695 m; node 140 at 700 m is default ground
            // again. A different area width or TerrainTypeGrid needs a new 201.
            const std::size_t column = i % 201; // 5 m nodes
            mMap->mMap[i] = static_cast<uint8_t>(column >= 120 && column < 140 ? 1 : 0);
        }
        mDhm = std::make_unique<CDhmMap>();
        // West, north, east and south edge, a constant height and the cell size. These are full
        // coordinates, whereas the tests place their points relative to the corner, so the call
        // below has to follow.
        mDhm->CreateMap(cW, cS + 1000, cW + 1000, cS, cGround, 25);
        mDhm->SetToCornerCoordinates();
        mMeteo = std::make_unique<CMeteoListMulti>(*mFreqs, *mNames);
        mJob = NewJob();
        // Built last because it takes the bands, the weather list, the section and the names made
        // above. Tests that alter the profile do so through mJob.section, the same object the
        // calculator works on.
        mCalcs = std::make_unique<CDremoCalcs>(*mFreqs, false, *mMeteo, *mJob.section, *mNames);
    }

    // What one thread needs for itself. Both objects sit behind pointers, so their addresses stay
    // the same when a Job is moved, for example while a vector of jobs grows; the section is built
    // on *relief and a calculator on *section. The section is declared second and so destroyed
    // first.
    struct Job {
        std::unique_ptr<CGroundRelief> relief;
        std::unique_ptr<CGroundReliefSegmented> section;
    };
    // Terrain, ground map and parameter values are shared between jobs, while relief and section
    // are new for each. The null pointers mean a site without buildings and walls.
    Job NewJob()
    {
        Job job;
        job.relief = std::make_unique<CGroundRelief>(*mNames->mValues);
        job.section = std::make_unique<CGroundReliefSegmented>(*mNames->mValues, *mDhm, nullptr,
                                                               nullptr, *mMap, nullptr,
                                                               *job.relief);
        return job;
    }

    // The job's steps for one point source: section, both top paths, the pair.
    static RDremoResult Pair(CDremoCalcs& calcs, CGroundReliefSegmented& section, CV3 src,
                             CV3 rcv, bool compute = true, const RDremoResult* reference = nullptr)
    {
        // The order matters: the end points fix the profile, SetTheReliefBasic builds it,
        // SaveTheRelief keeps a copy, and both top paths must exist before Calculate uses them.
        section.SetSource(CV5{src.x, src.y, src.z, 0, 0}, rcv);
        section.SetTheReliefBasic();
        section.SaveTheRelief();
        calcs.GetDirectViewPath();
        calcs.GetDirectViewPathSave();
        CV5 s;
        CV3 r;
        // Reads the pair back from the section, so that Calculate gets the coordinates the section
        // holds instead of the heights above ground passed in.
        section.GetSrcRec(s, r);
        RDremoResult out;
        // Without a reference `out` serves as both reference and result, so Calculate has to cope
        // with the two being the same object.
        calcs.Calculate("", "Q1", "E1", nullptr, CV3{s.x, s.y, s.z}, r, compute,
                        reference ? *reference : out, out);
        return out;
    }
    RDremoResult Pair(CV3 src, CV3 rcv) { return Pair(*mCalcs, *mJob.section, src, rcv); }

    std::size_t Bands() const { return mFreqs->mF.size(); }

    // Members are declared in order of dependence. They are destroyed in reverse, so the
    // calculator and the job go before the maps, lists and names they were built on; keep that
    // order when adding one.
    test_support::ScratchLog mLog{"dremo", LogKind::WorkingFile};
    // Exact sines: the level summer needs the run's sine table.
    engine_test::TrigTable mTrig;
    std::ostringstream mConsole;
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mNames;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CGroundList> mList;
    CKoordCheck mArea;
    std::unique_ptr<CGroundMap> mMap;
    std::unique_ptr<CDhmMap> mDhm;
    std::unique_ptr<CMeteoListMulti> mMeteo;
    Job mJob;
    std::unique_ptr<CDremoCalcs> mCalcs;
};

// A level pair 200 m apart. Adiv is expected as 20 lg 200 = 46.02 dB, without the 11 dB that ISO
// 9613-2 adds for a point source, and the source level L1m stays 0.
TEST_F(DremoTest, FlatPairAgainstIndependentTerms)
{
    Build();
    const RDremoResult r = Pair(CV3{300, 500, 2}, CV3{500, 500, 2});
    ASSERT_EQ(r.Adiv.size(), Bands());
    EXPECT_EQ(r.RcvName, "E1");
    EXPECT_EQ(r.SrcName, "Q1");
    EXPECT_EQ(r.SubSrcName, "");
    EXPECT_FALSE(r.OutOfRange);
    EXPECT_EQ(r.Aux, 0.0f);
    EXPECT_TRUE(mCalcs->mDirectView);
    // Source and receiver alone: nothing on flat ground lifts the path.
    ASSERT_EQ(mCalcs->mTopPathV2.size(), 2u);
    EXPECT_DOUBLE_EQ(mCalcs->mTopPathV2[1].x, 200);
    EXPECT_DOUBLE_EQ(mCalcs->mTopPathV2[1].y, cGround + 2);

    // The same ground and barrier term from a calculator of its own over the same profile.
    CDbCalcPnew summer(*mNames->mValues, *mFreqs);
    // Works on the profile and detour index the pair has just left in the section, so it must run
    // before another pair is set. With the same class and the same input, the comparison below can
    // be exact.
    CAgrBar agrBar(*mFreqs, nullptr, summer, nullptr, *mNames->mValues);
    AReal agr;
    agrBar.CalcAgrBar(mJob.section->mVtopo, mJob.section->mMinDetourNdx, agr, mCalcs->mTopPathV2);

    const double d = 200;
    for (std::size_t b = 0; b < Bands(); ++b) {
        SCOPED_TRACE(mFreqs->mF[b]);
        EXPECT_EQ(r.L1m[b], 0.0);
        EXPECT_NEAR(r.Adiv[b], 20 * std::log10(d), 1e-9);
        // Relative 1e-9: the same formula, only the order of operations may differ.
        const double aatm = d * IsoAlpha(mFreqs->mF[b], 70, 20, 1013.25);
        EXPECT_NEAR(r.Aatm[b], aatm, 1e-9 * aatm);
        EXPECT_EQ(r.Afol[b], 0.0);
        EXPECT_EQ(r.AgrBa[b], agr[b]);
    }
    // About 0.584 s for 200 m, which is a sound speed near 342 m/s at 20 °C.
    EXPECT_NEAR(r.PropagationTime, d * 0.05003396772 / std::sqrt(293.15), 1e-12);
    EXPECT_TRUE(r.AatmMeteo.empty()) << "no weather arrays outside METEO";
    EXPECT_EQ(mCalcs->mFoliageLength, 0.0);
    EXPECT_FALSE(mCalcs->MeteoRayValid());
}

TEST_F(DremoTest, PathThroughForestHasFoliage)
{
    Build();
    // 600 .. 700 is forest: 100 m of the 200 m path.
    const RDremoResult r = Pair(CV3{550, 500, 2}, CV3{750, 500, 2});
    // The crossed length can be off by one node spacing because the ground type is known only at
    // the nodes. The attenuation is therefore derived from the length the calculator found, not
    // from 100 m, and can be compared exactly.
    EXPECT_NEAR(mCalcs->mFoliageLength, 100, 5.0) << "5 m ground-type nodes";
    CFoliage foliage(*mFreqs, *mNames->mValues);
    AReal expected;
    foliage.GetAwaldDb(expected, mCalcs->mFoliageLength);
    EXPECT_EQ(r.Afol, expected);
    EXPECT_GT(r.Afol.back(), 0);
}

TEST_F(DremoTest, DistanceLimits)
{
    // PathDmin is compared with the slant distance d and MaxDistance with the horizontal distance
    // dh, and both limits themselves still count as inside. The last row separates the two: dh =
    // 300, but with 48 m of height difference d is about 303.8. Only the far limit sets
    // OutOfRange.
    struct Row {
        const char* name;
        double rcvX;
        double rcvZ;
        bool computed;
        bool outOfRange;
    } rows[] = {{"d equal to PathDmin", 305, 2, true, false},
                {"d below PathDmin", 304.99, 2, false, false},
                {"dh equal to MaxDistance", 600, 2, true, false},
                {"dh beyond MaxDistance", 600.5, 2, false, true},
                {"dh equal to MaxDistance, d beyond it", 600, 50, true, false}};
    Build({{"PathDmin", "5"}, {"MaxDistance", "300"}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RDremoResult r = Pair(CV3{300, 500, 2}, CV3{row.rcvX, 500, row.rcvZ});
        EXPECT_EQ(r.OutOfRange, row.outOfRange);
        ASSERT_EQ(r.L1m.size(), Bands());
        for (std::size_t b = 0; b < Bands(); ++b) {
            // -999 marks a pair that was not computed. The arrays still have one entry per band,
            // with the attenuations left at 0.
            EXPECT_EQ(r.L1m[b], row.computed ? 0.0 : -999.0);
            if (!row.computed) {
                EXPECT_EQ(r.Adiv[b], 0.0);
                EXPECT_EQ(r.AgrBa[b], 0.0);
            }
        }
    }
}

// At 0.5 m the formula 20 lg d would give -6 dB, a gain. Such a pair gets 0 instead and sets
// mNear.
TEST_F(DremoTest, PairCloserThanOneMetreHasNoDivergence)
{
    Build();
    const RDremoResult r = Pair(CV3{300, 500, 2}, CV3{300.5, 500, 2});
    for (std::size_t b = 0; b < Bands(); ++b) {
        EXPECT_EQ(r.L1m[b], 0.0);
        EXPECT_EQ(r.Adiv[b], 0.0);
    }
    EXPECT_TRUE(mCalcs->mNear);
}

// The second pair is 400 m long and 28 m higher at the receiver, so terms computed for it would
// differ from those of the first. Equality shows that they come from the reference.
TEST_F(DremoTest, ComputeFlagOffCopiesTheGeometry)
{
    Build();
    const RDremoResult first = Pair(CV3{300, 500, 2}, CV3{500, 500, 2});
    // Another pair with the geometry handed over: its own terms are not computed.
    RDremoResult copied = Pair(*mCalcs, *mJob.section, CV3{300, 500, 2}, CV3{700, 500, 30},
                               false, &first);
    EXPECT_EQ(copied.Adiv, first.Adiv);
    EXPECT_EQ(copied.Aatm, first.Aatm);
    EXPECT_EQ(copied.AgrBa, first.AgrBa);
    EXPECT_EQ(copied.Afol, first.Afol);
    EXPECT_EQ(copied.L1m, AReal(Bands(), 0.0));
    // The out record as its own reference keeps its geometry.
    RDremoResult same = first;
    // Reference and result are one object here. Clearing the result before copying the geometry
    // would lose the arrays, while the names must still be replaced.
    CV5 s;
    CV3 r;
    mJob.section->GetSrcRec(s, r);
    mCalcs->Calculate("L", "Q2", "E2", nullptr, CV3{s.x, s.y, s.z}, r, false, same, same);
    EXPECT_EQ(same.Adiv, first.Adiv);
    EXPECT_EQ(same.AgrBa, first.AgrBa);
    EXPECT_EQ(same.SrcName, "Q2");
    EXPECT_EQ(same.SubSrcName, "L");
}

TEST_F(DremoTest, BroadBandCorrectionOfTheAirAbsorption)
{
    Build({{"AatmCorrBroadBand", "1"}});
    const RDremoResult r = Pair(CV3{100, 500, 2}, CV3{900, 500, 2});
    for (std::size_t b = 0; b < Bands(); ++b) {
        const double a = 800 * IsoAlpha(mFreqs->mF[b], 70, 20, 1013.25);
        // The correction falls linearly and meets the constant at a = 200: 1.0053255 - 0.245244 =
        // 0.7600815, so there is no step. Below about 4.3 dB k is slightly above 1 and raises the
        // value, which is why the comparison after the loop looks at the highest band only.
        const double k = a < 200 ? 1.0053255 - 0.00122622 * a : 0.7600815;
        EXPECT_NEAR(r.Aatm[b], a * std::pow(k, 1.6), 1e-9 * a) << mFreqs->mF[b];
    }
    EXPECT_LT(r.Aatm.back(), 800 * IsoAlpha(mFreqs->mF.back(), 70, 20, 1013.25));
}

// Every entry of cDremoKeys must be a key that is required: an optional one added to the list
// would let Build return and fail here. The message has to name exactly the dropped key.
TEST_F(DremoTest, EachMissingKeyIsNamed)
{
    for (const auto& [key, value] : cDremoKeys) {
        SCOPED_TRACE(key);
        try {
            Build({}, key);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {key}));
        }
    }
}

// The second constructor argument switches the correction on. Aux then carries the level summer's
// 1 kHz correction, whereas the flat pair with the switch off expects 0.
TEST_F(DremoTest, MeteoCorrectionWordOnlyInBasic)
{
    Build();
    CDremoCalcs withWord(*mFreqs, true, *mMeteo, *mJob.section, *mNames);
    EXPECT_TRUE(withWord.mMeteoCorrection);
    // Over a screen the level summer has a barrier correction to report.
    mJob.section->SetSource(CV5{300, 500, 2, 0, 0}, CV3{500, 500, 2});
    mJob.section->SetTheReliefBasic();
    // The screen goes in between building and saving, so the working and the saved profile both
    // contain it. It stands 12 m high near the middle of the 200 m path, well above the 2 m line
    // of sight.
    Spike(*mJob.section, 101.3, cGround + 12);
    mJob.section->SaveTheRelief();
    withWord.GetDirectViewPath();
    CV5 s;
    CV3 rc;
    mJob.section->GetSrcRec(s, rc);
    RDremoResult r;
    withWord.Calculate("", "Q", "E", nullptr, CV3{s.x, s.y, s.z}, rc, true, r, r);
    CDbCalcPnew summer(*mNames->mValues, *mFreqs);
    CAgrBar agrBar(*mFreqs, nullptr, summer, nullptr, *mNames->mValues);
    AReal agr;
    // agrBar works through `summer`, so this call must come before MeteoCorrection1k is read from
    // it.
    agrBar.CalcAgrBar(mJob.section->mVtopo, mJob.section->mMinDetourNdx, agr, withWord.mTopPathV2);
    EXPECT_EQ(r.Aux, summer.MeteoCorrection1k());
    EXPECT_NE(r.Aux, 0.0f);
}

// "Toppaths.txt" formatted independently with the C library.
std::string TopPathsBlock(const CPoints& pair, const AV2& path)
{
    char line[200];
    std::string text = "\r\n";
    std::snprintf(line, sizeof line, "Quelle:   \t%.4f\t%.4f\t%.4f\r\n", pair.mSource.x,
                  pair.mSource.y, pair.mSource.z);
    text += line;
    std::snprintf(line, sizeof line, "Empf\xE4nger:\t%.4f\t%.4f\t%.4f\r\n", pair.mReceiver.x,
                  pair.mReceiver.y, pair.mReceiver.z);
    text += line;
    // The literal is split because a hex escape takes in all hex digits that follow, and the b and
    // e of "ber" would join \xFC. In "Empf\xE4nger" the n ends the escape by itself. Both are
    // single-byte characters, not UTF-8.
    text += "Schallpfad \xFC" "ber die Hindernisse\r\n";
    for (const CV2& p : path) {
        std::snprintf(line, sizeof line, "%.2f\t%.2f\r\n", p.x, p.y);
        text += line;
    }
    return text;
}

// Checks the file byte for byte, with one block appended per path. GetDirectViewPath writes it;
// the path over the saved profile adds nothing, since Pair forms both and just one block is
// expected.
TEST_F(DremoTest, TopPathsFileBytes)
{
    Build({{"PlotRelief", "1"}});
    const std::string file = mLog.File("siteToppaths.txt");
    EXPECT_EQ(DremoCalcs::TopPathsFileName(*mNames), file);
    // A path of at most 0.3 m is too short to write.
    Pair(CV3{300, 500, 2}, CV3{300.25, 500, 2.5});
    EXPECT_FALSE(std::filesystem::exists(file));
    // A ridge between the two: a path of three points.
    mJob.section->SetSource(CV5{300, 500, 2.25, 0, 0}, CV3{400.25, 500, 1.5});
    mJob.section->SetTheReliefBasic();
    Spike(*mJob.section, 51.3, cGround + 6.3);
    mCalcs->GetDirectViewPath();
    // Formatted now because the next Pair overwrites both mPoints and mTopPathV2.
    const std::string first = TopPathsBlock(mJob.relief->mPoints, mCalcs->mTopPathV2);
    ASSERT_GE(mCalcs->mTopPathV2.size(), 3u);
    EXPECT_EQ(ReadBytes(file), first);
    Pair(CV3{200, 500, 2}, CV3{450, 500, 3});
    EXPECT_EQ(ReadBytes(file), first + TopPathsBlock(mJob.relief->mPoints, mCalcs->mTopPathV2));
    DremoCalcs::DeleteTopPathsFile(*mNames);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Deleting a file that is already gone must pass without an error.
    DremoCalcs::DeleteTopPathsFile(*mNames);
}

// The pair is 200 m long, so the missing file is due to the key and not to the length limit.
TEST_F(DremoTest, NoTopPathsWithPlotReliefZero)
{
    Build({{"PlotRelief", "0"}});
    Pair(CV3{300, 500, 2}, CV3{500, 500, 2});
    EXPECT_FALSE(std::filesystem::exists(mLog.File("siteToppaths.txt")));
}

TEST_F(DremoTest, JobsInThreadsGiveTheSequentialResults)
{
    Build();
    // A mix of long and diagonal pairs, paths across and inside the forest strip and one of 0.5 m,
    // so that consecutive pairs take different branches of the calculation.
    const std::vector<std::pair<CV3, CV3>> pairs{
        {{100, 500, 2}, {900, 500, 4}}, {{550, 300, 1.5}, {760, 620, 2}},
        {{200, 200, 3}, {800, 800, 3}}, {{650, 100, 2}, {640, 900, 8}},
        {{120, 880, 2}, {880, 130, 2}}, {{300, 500, 2}, {300.5, 500, 2}},
        {{450, 450, 10}, {520, 700, 1}}, {{610, 500, 2}, {690, 505, 2}}};
    // Sequentially on one job.
    std::vector<RDremoResult> sequential;
    for (const auto& [s, r] : pairs)
        sequential.push_back(Pair(s, r));
    // Four jobs, each with its own section and calculator, two pairs each.
    constexpr int cJobs = 4;
    // Both vectors are complete before the first thread starts, since the threads index into them.
    std::vector<Job> jobs;
    std::vector<std::unique_ptr<CDremoCalcs>> calcs;
    for (int j = 0; j < cJobs; ++j) {
        jobs.push_back(NewJob());
        calcs.push_back(std::make_unique<CDremoCalcs>(*mFreqs, false, *mMeteo, *jobs.back().section,
                                                      *mNames));
    }
    // Sized in advance, so each thread writes its own elements and the vector does not reallocate
    // under the others.
    std::vector<RDremoResult> parallel(pairs.size());
    std::vector<std::thread> threads;
    for (int j = 0; j < cJobs; ++j)
        threads.emplace_back([&, j] {
            // Job j takes pairs j and j + 4: job 0 computes pairs 0 and 4, job 3 pairs 3 and 7.
            for (std::size_t i = static_cast<std::size_t>(j); i < pairs.size(); i += cJobs)
                parallel[i] = Pair(*calcs[j], *jobs[j].section, pairs[i].first, pairs[i].second);
        });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared exactly. The sequential calculator had processed all earlier pairs and a job at
        // most one, so state carried over from an earlier pair would show up here as well as
        // interference between threads.
        EXPECT_EQ(parallel[i].L1m, sequential[i].L1m);
        EXPECT_EQ(parallel[i].Adiv, sequential[i].Adiv);
        EXPECT_EQ(parallel[i].Aatm, sequential[i].Aatm);
        EXPECT_EQ(parallel[i].AgrBa, sequential[i].AgrBa);
        EXPECT_EQ(parallel[i].Afol, sequential[i].Afol);
        EXPECT_EQ(parallel[i].PropagationTime, sequential[i].PropagationTime);
    }
}

} // namespace
