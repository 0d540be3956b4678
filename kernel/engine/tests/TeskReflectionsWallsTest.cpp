// Tests of the weapon-source wall reflections: the octave-aligned transition band and its
// warning, the missing key, the one-point rule, the band plan of each event kind over a full
// run (which bands are computed coherently, which octaves incoherently, the zeros, the
// detonation's spectrum shape, the progress), the muzzle directivity against the polynomial
// evaluated here, the arrival time over the shortest path and over the fallback path, the
// dominant-reflector log lines, and rows of the wrong band count.
#include "kernel/engine/TeskReflectionsWalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "acoustics/sited/Inputsreceiver.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/LineResultTesk.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/TeskFunc.h"
#include "kernel/engine/tests/DetourTestSupport.h"

namespace {

using detour_test::DetourFixture;
using detour_test::KeepingCollector;

// The wall-reflection keys with the finer spacings, the longer reach and the wider
// horizontal segments of these tests, and the dominant-reflector log off.
const std::map<std::string, std::string> cTeskParams = [] {
    std::map<std::string, std::string> keys = detour_test::cWallReflectionKeys;
    const std::map<std::string, std::string> own = {
        {"ReflSpacingFactorKohaerent", "0.11"}, {"ReflSpacingInkohaerent", "1"},
        {"LineSourcePointsDistREFLECT", "5"},   {"MaxDistance", "300"},
        {"ReflMaxDist", "300"},                 {"ReflMaxWallSegmentHoriz", "10"},
        {"LogDominantReflector", "0"}};
    for (const auto& [key, value] : own)
        keys[key] = value;
    return keys;
}();

// Directivity of the test weapon: A = 0, B = 1 + 0.5 j in band j, C = 3, D = E = 0.
double Directivity(int32_t band, double cosine)
{
    return (1 + 0.5 * band) * cosine + 3 * cosine * cosine;
}

// The calculator with its working data open to the test and a record of the band calls.
class Recording : public CTeskReflectionsWalls {
public:
    using CTeskReflectionsWalls::CTeskReflectionsWalls;
    using CTeskReflectionsWalls::mLogDominantReflector;
    using CTeskReflectionsWalls::mShot;
    void CalcBandCoherent(int32_t source, int32_t band) override
    {
        coherent.push_back(band);
        CTeskReflectionsWalls::CalcBandCoherent(source, band);
    }
    void CalcBandIncoherent(int32_t source, int32_t band) override
    {
        incoherent.push_back(band);
        CTeskReflectionsWalls::CalcBandIncoherent(source, band);
    }
    std::vector<int32_t> coherent, incoherent;
};

class TeskReflectionsTest : public DetourFixture {
protected:
    void SetUp() override
    {
        DetourFixture::SetUp();
        mFreqs = Grid("B");
        mProgress = std::make_unique<CProgressCounter>(*mNames);
        mShots = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
        mReceiversIn = std::make_unique<CReceivInputs>();
        mDatabase = Database(static_cast<int32_t>(mFreqs->mF.size()));
    }

    // The fixture's band table with BASIC on from 25 Hz to 2500 Hz (21 bands) and REFLECT on
    // from 31.5 Hz to 2500 Hz (20 bands); `without1k` switches 1 kHz off in both.
    std::unique_ptr<CFreqs> Grid(const std::string& mode, bool without1k = false)
    {
        const std::string all = test_support::ReadBytes(test_support::DataFile("freqs_table.txt"));
        std::string table;
        int row = -3; // a comment line and the header come first
        for (std::size_t start = 0; start < all.size();) {
            std::size_t end = all.find('\n', start);
            if (end == std::string::npos)
                end = all.size();
            std::string line = all.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (++row >= 0 && line != "END") {
                std::vector<std::string> fields;
                std::istringstream in(line);
                for (std::string f; std::getline(in, f, '\t');)
                    fields.push_back(f);
                const bool off = without1k && row == 16;
                fields[1] = row < 21 && !off ? "1" : "0";
                fields[4] = row >= 1 && row < 21 && !off ? "1" : "0";
                line.clear();
                for (const std::string& f : fields)
                    line += (line.empty() ? "" : "\t") + f;
            }
            table += line + "\r\n";
        }
        return acoustics_test::MakeFreqs(*mNames->mValues, mode, 2500, mLog.Write("bands.txt", table));
    }

    // One weapon "W1": muzzle spectrum 100 - j, directivity as Directivity(), detonation
    // spectrum 90 + 2 j - 0.3 j^2, over `bands` bands of the fixture's grid.
    std::unique_ptr<CTeskDatabase> Database(int32_t bands)
    {
        std::string freq = "FREQ", le = "LE", a = "A", b = "B", c = "C", zero, dsp = "DSP";
        for (int32_t j = 0; j < bands; ++j) {
            std::ostringstream f;
            f << mFreqs->mFnorm[static_cast<std::size_t>(j)];
            freq += "\t" + f.str();
            le += "\t" + std::to_string(100 - j);
            a += "\t0";
            b += "\t" + std::to_string(1 + 0.5 * j);
            c += "\t3";
            zero += "\t0";
            dsp += "\t" + std::to_string(90 + 2 * j - 0.3 * j * j);
        }
        const std::string text = "CAT-NR\t1\r\nID\tW1\r\nNAME_GE\tTestwaffe\r\nNAME_FR\tArme\r\n"
                                 "NAME_IT\tArma\r\nORIGIN\tTest\r\nCOMMENT_GE\tx\r\n"
                                 "COMMENT_FR\tx\r\nCOMMENT_IT\tx\r\nBALV\t0\r\nBALV\t1\t0\t0\r\n"
                                 "SHLLWS\t7.5\t32\t1\r\n" + freq + "\r\nMSP\t1\r\n" + le + "\r\n" +
                                 a + "\r\n" + b + "\r\n" + c + "\r\nD" + zero + "\r\nE" + zero +
                                 "\r\n" + dsp + "\r\nEND\r\n";
        auto db = std::make_unique<CTeskDatabase>();
        db->ReadTesk(mLog.Write("Waffen.txt", text), bands, 16);
        return db;
    }

    void Parameters(const std::map<std::string, std::string>& changes)
    {
        UseParameters(cTeskParams, changes);
    }

    std::string BandFrequency(int32_t band) const
    {
        std::ostringstream f;
        f.precision(17);
        f << mFreqs->mF[static_cast<std::size_t>(band)];
        return f.str();
    }

    std::unique_ptr<Recording> Make(const std::map<std::string, std::string>& changes = {})
    {
        Parameters(changes);
        return std::make_unique<Recording>(*mProgress, *mFreqs, *mNames, *mDhm, *mBuildings,
                                           *mWalls, *mMap, mArea, *mShots, *mReceiversIn,
                                           *mDatabase);
    }

    // One source of `kind` at (480, 505) 1.5 m above flat terrain at 0 (a detonation at
    // (505, 505)), muzzle along +y; a projectile flies along +x at 800 m/s.
    void Source(int32_t kind)
    {
        mShots->Sources.clear();
        mShots->Shots.clear();
        RSourceInput src;
        src.Name = "Stand";
        src.Polypoints = {kind == cReportDetonation ? CV5{505, 505, 1.5, 0, 0} : CV5{480, 505, 1.5, 0, 0}};
        mShots->Sources.push_back(src);
        RSourceInputQuarvel shot;
        shot.ReportType = kind;
        shot.WeaponIndex = 0;
        shot.MuzzleDir = CV3{0, 1, 0};
        shot.EndPoint = CV5{505, 505, 0, 0, 0};
        if (kind == cReportProjectile)
            for (int i = 0; i <= 150; ++i) {
                RBallistPoint p;
                p.Px = 480 + 2 * i;
                p.Py = 505;
                p.Pz = 1.5;
                p.RunTime = static_cast<float>(2 * i / 800.0);
                p.Vbullet = 800;
                p.Vs = 340;
                p.Fc = 3000;
                p.Kappa = -0.5f;
                p.Lesbb = 120;
                shot.Trajectory.push_back(p);
            }
        mShots->Shots.push_back(shot);
    }

    // A building 30 m x 10 m, 12 m high, north of the source; two receivers in front of it.
    void Scene()
    {
        mBuildings->mPolylines.clear();
        AddObject(*mBuildings, {{500, 520}, {530, 520}, {530, 530}, {500, 530}}, 12, 0, 0, true);
        mReceiversIn->Receivers.clear();
        for (int i = 0; i < 2; ++i) {
            RReceivInput r;
            r.Name = "E" + std::to_string(i + 1);
            r.X = 512 + 8 * i;
            r.Y = 508;
            r.Z = 2;
            r.AbsHeight = 2;
            mReceiversIn->Receivers.push_back(r);
        }
    }

    // One wall 40 m x 30 m in the plane y = 0 facing +y, one point source and one receiver.
    static void Wall(CReflectionsWalls& refl, const CV3s& source, const CV3s& receiver)
    {
        detour_test::OneWallScene(refl, 0, source, receiver);
    }

    std::unique_ptr<CProgressCounter> mProgress;
    std::unique_ptr<CSourceInputsQuarvel> mShots;
    std::unique_ptr<CReceivInputs> mReceiversIn;
    std::unique_ptr<CTeskDatabase> mDatabase;
};

TEST_F(TeskReflectionsTest, TransitionBandOnOctaveBoundaries)
{
    Source(cReportMuzzleBlast);
    // Band 5 is the third band of an octave: moved to 3 with one counted warning line.
    const std::size_t before = mLog.LogText().size();
    auto moved = Make({{"ReflUebergangsFrequenz", BandFrequency(5)}});
    EXPECT_EQ(moved->mTransitionBand, 3);
    EXPECT_DOUBLE_EQ(moved->mTransitionFrequency, mFreqs->mF[3]);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    const std::string expected =
        msg1376.Text() + "\r\n" + Format(msg4139, {mFreqs->mF[5]}) +
        Format(msg4140, {static_cast<int64_t>(std::lround(mFreqs->mF[3])),
                         static_cast<int64_t>(std::lround(mFreqs->mF[4]))}) + "\r\n";
    EXPECT_EQ(mLog.LogText().substr(before), expected);
    // A weapon source is one point, whatever the parameter says.
    EXPECT_DOUBLE_EQ(moved->mPointSpacing, 1.0);
    // Band 6 starts an octave: nothing changes.
    const std::size_t later = mLog.LogText().size();
    auto kept = Make({{"ReflUebergangsFrequenz", BandFrequency(6)}});
    EXPECT_EQ(kept->mTransitionBand, 6);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    EXPECT_EQ(mLog.LogText().substr(later), msg1376.Text() + "\r\n");
}

TEST_F(TeskReflectionsTest, MissingKeyAndOnePointRule)
{
    Source(cReportMuzzleBlast);
    try {
        Make({{"LogDominantReflector", ""}});
        ADD_FAILURE() << "accepted";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {"LogDominantReflector"}));
    }
    // The line-source spacing of the base model is not read: missing or 0, the weapon
    // source keeps its 1 m.
    for (const char* spacing : {"", "0"}) {
        SCOPED_TRACE(spacing);
        EXPECT_DOUBLE_EQ(Make({{"LineSourcePointsDistREFLECT", spacing}})->mPointSpacing, 1.0);
    }
    auto refl = Make();
    Wall(*refl, CV3s{-3, 5, 10}, CV3s{3, 8, 12});
    refl->PrepareSource(0);
    RPointSourceEntry entry;
    EXPECT_TRUE(refl->MoveSrcOK(1, 1, entry));
    EXPECT_FLOAT_EQ(entry.z, 10.0f);
    try {
        refl->MoveSrcOK(2, 1, entry);
        ADD_FAILURE() << "accepted";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msg4141, {2}));
    }
}

// Which bands each event kind computes, over a full run: a muzzle blast below t = 9
// coherently, then octaves centred on 10, 13, 16, 19 with 0 in their outer bands; a
// projectile bang only octaves from band 1; a detonation coherently below t = 12, band 12
// incoherently and above it its spectrum's shape. The progress reaches its total in each.
TEST_F(TeskReflectionsTest, BandPlanOfEachEventKind)
{
    ASSERT_EQ(mFreqs->mF.size(), 21u);
    struct Row {
        const char* name;
        int32_t kind;
        int32_t transition;
        std::vector<int32_t> coherent, incoherent, zeros;
    };
    const std::vector<Row> rows = {
        {"muzzle blast", cReportMuzzleBlast, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {10, 13, 16, 19},
         {9, 11, 12, 14, 15, 17, 18, 20}},
        {"projectile bang", cReportProjectile, 9, {}, {1, 4, 7, 10, 13, 16, 19},
         {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20}},
        {"detonation", cReportDetonation, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {12}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Source(row.kind);
        Scene();
        auto refl = Make({{"ReflUebergangsFrequenz", BandFrequency(row.transition)}});
        KeepingCollector collector(*mFreqs, *mNames);
        refl->CalculateAll(collector);
        EXPECT_EQ(refl->coherent, row.coherent);
        EXPECT_EQ(refl->incoherent, row.incoherent);
        // Every count of the source was made; CalculateAll adds its closing one.
        EXPECT_EQ(mProgress->Done(), mProgress->Total() + 1);
        EXPECT_EQ(mProgress->Total(), (row.transition + (21 - row.transition) / 3) * 5 + 2);
        ASSERT_EQ(collector.kept.size(), 2u);
        for (std::size_t x = 1; x <= 2; ++x) {
            SCOPED_TRACE(x);
            const std::vector<float>& levels = refl->mRcv[x].levels;
            ASSERT_EQ(levels.size(), 21u);
            for (int32_t j : row.zeros)
                EXPECT_EQ(levels[static_cast<std::size_t>(j)], 0.0f) << "band " << j;
            for (int32_t j : row.incoherent)
                EXPECT_GT(levels[static_cast<std::size_t>(j)], 0.0f) << "band " << j;
            if (row.kind == cReportDetonation) {
                const AReal& dsp = mDatabase->Weapon(0).Dsp;
                for (std::size_t j = 13; j < 21; ++j)
                    EXPECT_NEAR(levels[j] - levels[12], dsp[j] - dsp[12], 1e-3) << "band " << j;
            }
        }
    }
}

// One visible wall: turning the muzzle changes the reflected level of every coherent band by
// the difference of the directivity at the two cosines of the wall's midpoint.
TEST_F(TeskReflectionsTest, TurningTheMuzzle)
{
    Source(cReportMuzzleBlast);
    auto refl = Make({{"ReflUebergangsFrequenz", "20000"}});
    const CV3s source{-3, 5, 10}, receiver{3, 8, 12};
    const CV3 toMid{0 - source.x, 0 - source.y, 15 - source.z};
    const double len = std::sqrt(toMid.x * toMid.x + toMid.y * toMid.y + toMid.z * toMid.z);
    const std::vector<CV3> directions = {CV3{0, -1, 0}, CV3{0.6, 0.8, 0}};
    std::vector<std::vector<double>> levels;
    for (const CV3& d : directions) {
        mShots->Shots[0].MuzzleDir = d;
        Wall(*refl, source, receiver);
        refl->PrepareSource(0);
        std::vector<double> l;
        for (int32_t j = 0; j < 8; ++j) {
            refl->CalcBandCoherent(0, j);
            l.push_back(refl->mRcv[1].levels[static_cast<std::size_t>(j)]);
        }
        levels.push_back(l);
    }
    const auto cosine = [&](const CV3& d) { return (d.x * toMid.x + d.y * toMid.y + d.z * toMid.z) / len; };
    for (int32_t j = 0; j < 8; ++j) {
        SCOPED_TRACE(j);
        const double change = Directivity(j, cosine(directions[0])) - Directivity(j, cosine(directions[1]));
        EXPECT_NEAR(levels[0][static_cast<std::size_t>(j)] - levels[1][static_cast<std::size_t>(j)], change, 0.01);
    }
}

// The arrival time over the shortest path source - patch - receiver, found here over the
// patches; a receiver that sees no surface takes the direct distance plus 170 m.
TEST_F(TeskReflectionsTest, ArrivalTimeAndFallbackPath)
{
    Source(cReportMuzzleBlast);
    auto refl = Make();
    const CV3s source{-3, 5, 10}, receiver{3, 8, 12};
    Wall(*refl, source, receiver);
    refl->PrepareSource(0);
    refl->MakePatches(2.0);
    double shortest = 1e9;
    const flaeche_r& s = refl->mSurf[1];
    for (int32_t p = 1; p <= s.patchCount; ++p) {
        const CV3s& q = s.patch[static_cast<std::size_t>(p)];
        const double sx = double(q.x) - source.x, sy = double(q.y) - source.y, sz = double(q.z) - source.z;
        const double rx = double(q.x) - receiver.x, ry = double(q.y) - receiver.y, rz = double(q.z) - receiver.z;
        shortest = std::min(shortest, std::sqrt(sx * sx + sy * sy + sz * sz) + std::sqrt(rx * rx + ry * ry + rz * rz));
    }
    float length = 0;
    refl->FindShortestReflectionPath(1, length);
    EXPECT_NEAR(length, shortest, 1e-3);
    EXPECT_EQ(refl->mRcv[1].domSurface, 1);
    EXPECT_NEAR(refl->ReflectionArrivalTime(0, 1), shortest / mFreqs->mC, 1e-5);
    // The receiver sees no surface.
    refl->mRcv[1].links.clear();
    refl->mRcv[1].linkDist.clear();
    refl->FindShortestReflectionPath(1, length);
    const double direct = std::hypot(6.0, 3.0, 2.0);
    EXPECT_NEAR(length, direct + 170, 1e-3);
    EXPECT_EQ(refl->mRcv[1].domSurface, -1);
    EXPECT_EQ(refl->mRcv[1].domPatch, -1);
    EXPECT_NEAR(refl->ReflectionArrivalTime(0, 1), (direct + 170) / mFreqs->mC, 1e-5);
    CLineResultTesk result;
    refl->LogVisibility(0, 1, result);
    EXPECT_NEAR(result.mEventTime, (direct + 170) / mFreqs->mC, 1e-5);
    // Without any surface there is no reflection time.
    refl->mSurf.resize(1);
    EXPECT_EQ(refl->ReflectionArrivalTime(0, 1), -1001.0f);
}

// The dominant reflector's line for each event kind, and the line without one.
TEST_F(TeskReflectionsTest, DominantReflectorLines)
{
    const CV3s source{-3, 5, 10}, receiver{3, 8, 12};
    const std::string mid = mDhm->KoordAbsStr(CV2{0, 0}, 2);
    const std::string tail = Format(msg4149, {"E1", mDhm->KoordAbsStr(CV2{3, 8}, 2)});
    const double toReceiver = std::hypot(3.0, 8.0);
    struct Row {
        const char* name;
        int32_t kind;
        bool dominant;
        std::string line;
    };
    const std::vector<Row> rows = {
        {"muzzle blast", cReportMuzzleBlast, true,
         Format(msg4145, {"Stand", mDhm->KoordAbsStr(CV2{-3, 5}, 2), mid, std::hypot(3.0, 5.0), toReceiver}) + tail},
        {"detonation", cReportDetonation, true,
         Format(msg4148, {"Stand", mDhm->KoordAbsStr(CV2{505, 505}, 2), mid, std::hypot(505.0, 505.0), toReceiver}) + tail},
        {"projectile without bang point", cReportProjectile, true, Format(msg4147, {"Stand"}) + tail},
        {"no dominant surface", cReportMuzzleBlast, false,
         Format(msg4144, {"E1", "Stand", BangKindText(cReportMuzzleBlast)})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Source(row.kind);
        auto refl = Make({{"LogDominantReflector", "1"}});
        Wall(*refl, source, receiver);
        refl->PrepareSource(0);
        refl->mRcv[1].domSurface = row.dominant ? 1 : -1;
        refl->mRcv[1].pathLength = 20;
        CLineResultTesk result;
        result.SrcName = "Stand";
        result.RcvName = "E1";
        const std::size_t before = mLog.LogText().size();
        refl->LogVisibility(0, 1, result);
        EXPECT_EQ(mLog.LogText().substr(before), row.line + "\r\n");
    }
}

// The threshold of the exchange from the emission in the reference band: 500 Hz of the
// muzzle blast (directivity at cosine 1) and of the detonation, 2 kHz of the bang at 1 m;
// without the 1 kHz band there is no reference band and the threshold stays 4e-20.
TEST_F(TeskReflectionsTest, EnergyThresholdFromTheEmission)
{
    ASSERT_EQ(mFreqs->mNdx1kLo, 13);
    ASSERT_EQ(mFreqs->mNdx1kHi, 19);
    AReal bang;
    TeskFunc::BangSpectrum(*mFreqs, bang, 120, 3000);
    struct Row {
        const char* name;
        int32_t kind;
        bool trajectory;
        double expected;
    };
    const std::vector<Row> rows = {
        {"muzzle blast", cReportMuzzleBlast, false, std::pow(10, (Directivity(13, 1) + 100 - 13) / 10) * 4e-20},
        {"detonation", cReportDetonation, false, std::pow(10, (90 + 2 * 13 - 0.3 * 13 * 13) / 10) * 4e-20},
        {"projectile bang", cReportProjectile, true, std::pow(10, bang[19] / 10) * 4e-20},
        {"projectile without trajectory", cReportProjectile, false, 4e-20},
    };
    for (bool without1k : {false, true}) {
        if (without1k) {
            mFreqs = Grid("B", true);
            ASSERT_EQ(mFreqs->mNdx1kLo, -1);
            mShots = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
        }
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (without1k ? " without 1 kHz" : ""));
            Source(row.kind);
            if (!row.trajectory)
                mShots->Shots[0].Trajectory.clear();
            auto refl = Make();
            refl->SetEnergyThreshold(0);
            const double expected = without1k ? 4e-20 : row.expected;
            EXPECT_NEAR(refl->mEnergyThreshold, expected, expected * 1e-5);
        }
    }
}

// The reflection grid switches 25 Hz off: rows read for the full grid do not fit it.
TEST_F(TeskReflectionsTest, RowsOfAnotherBandCount)
{
    mDatabase = Database(static_cast<int32_t>(mFreqs->mF.size()));
    mFreqs = Grid("R");
    ASSERT_EQ(mFreqs->mF.size(), 20u);
    mShots = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
    for (int32_t kind : {cReportMuzzleBlast, cReportDetonation}) {
        SCOPED_TRACE(kind);
        Source(kind);
        auto refl = Make();
        Wall(*refl, CV3s{-3, 5, 10}, CV3s{3, 8, 12});
        try {
            refl->PrepareSource(0);
            ADD_FAILURE() << "accepted";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msg4006, {kind == cReportMuzzleBlast ? "LE" : "DSP", "W1"}));
        }
    }
}

} // namespace
