// Tests of the weapon-source forest and rock reflections: the fixed point spacing and the
// segments of the forest search, a muzzle blast reflected at one rock square against
// Lambert's law plus the weapon's spectrum and its directivity straight behind the muzzle,
// levels never below 0 dB, the time responses (rock unsmoothed, forest smoothed against the
// first-order sum computed here), a projectile without trajectory, spectra of another band
// grid refused, and the bang functions called with their arguments by meaning.
#include "kernel/engine/QuarvelReflForestRock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "acoustics/Ground.h"
#include "acoustics/TeskDatabase.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "kernel/common/TeskFunc.h"
#include "foundation/Globals.h"
#include "kernel/engine/tests/ForestRockTestSupport.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

using namespace forest_test;

class QuarvelProbe : public CQuarvelReflForestRock {
public:
    using CQuarvelReflForestRock::CQuarvelReflForestRock;
    using CQuarvelReflForestRock::mCollector;
    using CQuarvelReflForestRock::mForest;
    using CQuarvelReflForestRock::mForestEmission;
    using CQuarvelReflForestRock::mForestTime;
    using CQuarvelReflForestRock::mPoints;
    using CQuarvelReflForestRock::mPointSpacing;
    using CQuarvelReflForestRock::mRock;
    using CQuarvelReflForestRock::mRockCount;
    using CQuarvelReflForestRock::mRockEmission;
    using CQuarvelReflForestRock::mRockTime;
};

class QuarvelReflForestRockTest : public ForestRockFixture {
protected:
    std::unique_ptr<QuarvelProbe> Make(const std::map<std::string, std::string>& changes = {})
    {
        UseParams(changes);
        return std::make_unique<QuarvelProbe>(*mProgress, *mDatabase, *mReceivers, *mSources, nullptr,
                                       *mMap, *mWalls, *mBuildings, *mDtm, *mNames, *mFreqs);
    }

    // One weapon "TESTW" over the first `bands` bands of the grid: muzzle-blast level `le`
    // in every band, directivity A = 0, B = `b` (the change is b times the cosine), no
    // detonation spectrum.
    void Weapons(double le, double b, std::size_t bands = 0)
    {
        const std::size_t n = bands == 0 ? mFreqs->mFnorm.size() : bands;
        std::string freq = "FREQ", lrow = "LE", a = "A", brow = "B", zero;
        for (std::size_t i = 0; i < n; ++i) {
            freq += "\t" + G(mFreqs->mFnorm[i]);
            lrow += "\t" + G(le);
            a += "\t0";
            brow += "\t" + G(b);
            zero += "\t0";
        }
        const std::string text =
            "CAT-NR\t1\r\nID\tTESTW\r\nNAME_GE\tTestwaffe\r\nNAME_FR\tArme\r\nNAME_IT\tArma\r\n"
            "ORIGIN\tTest\r\nCOMMENT_GE\tx\r\nCOMMENT_FR\tx\r\nCOMMENT_IT\tx\r\nBALV\t0\r\n"
            "BALV\t1\t0\t0\r\nSHLLWS\t7.5\t32\t1\r\n" + freq + "\r\nMSP\t1\r\n" + lrow + "\r\n" +
            a + "\r\n" + brow + "\r\nC" + zero + "\r\nD" + zero + "\r\nE" + zero +
            "\r\nDSP\r\nEND\r\n";
        mDatabase = std::make_unique<CTeskDatabase>();
        mDatabase->ReadTesk(mLog.Write("Waffen.txt", text), static_cast<int32_t>(n), 16);
    }

    void AddShot(const std::string& name, const CV3& at, int32_t kind, const CV3& target)
    {
        AddSource(name, AV5{CV5{at.x, at.y, at.z, 0, 0}});
        RSourceInputQuarvel shot;
        shot.Target = CV5{target.x, target.y, target.z, 0, 0};
        shot.ReportType = kind;
        shot.HasTarget = true;
        const CV3 d{target.x - at.x, target.y - at.y, target.z - at.z};
        const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        shot.MuzzleDir = len > 0 ? CV3{d.x / len, d.y / len, d.z / len} : CV3{1, 0, 0};
        mSources->Shots.push_back(shot);
    }

    // A straight supersonic flight along +x at 5 m above the 400 m ground, points 2 m apart:
    // speed 800 m/s, sound 340 m/s; the bang's frequency and level differ from point to point.
    static ABallistPoint Flight(double x0, double y0, int32_t count)
    {
        ABallistPoint t;
        for (int32_t i = 0; i < count; ++i) {
            RBallistPoint p;
            p.Px = x0 + 2 * i;
            p.Py = y0;
            p.Pz = 5;
            p.GroundHeight = 400;
            p.RunTime = static_cast<float>(2.0 * i / 800);
            p.Vbullet = 800;
            p.Vs = 340;
            p.Fc = static_cast<float>(300 + 10 * i);
            p.Kappa = -0.5f;
            p.Lesbb = static_cast<float>(130 + i);
            t.push_back(p);
        }
        return t;
    }

    std::unique_ptr<CTeskDatabase> mDatabase;
};

TEST_F(QuarvelReflForestRockTest, FixedSpacingAndSegments)
{
    Weapons(100, 0);
    // The weapon model reads no point spacing.
    auto model = Make({{"LineSourcePointsDistFOREST", ""}});
    EXPECT_DOUBLE_EQ(model->mPointSpacing, 1.0);
    AddShot("A", CV3{100, 100, 2}, 0, CV3{300, 200, 0});
    AddShot("B", CV3{200, 100, 2}, 0, CV3{0, 0, 0});
    AddShot("C", CV3{0, 0, 2}, 0, CV3{400, 50, 0});
    AddShot("D", CV3{500, 500, 2}, 0, CV3{600, 500, 0});
    model->MakePointSources();
    const AV4 s = model->SourceSegments();
    ASSERT_EQ(s.size(), 4u);
    const std::vector<CV4> expected = {CV4{100, 100, 300, 200}, CV4{200, 100, 200, 100},
                                       CV4{400, 50, 400, 50}, CV4{500, 500, 600, 500}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].x, expected[i].x);
        EXPECT_EQ(s[i].y, expected[i].y);
        EXPECT_EQ(s[i].z, expected[i].z);
        EXPECT_EQ(s[i].w, expected[i].w);
    }
}

TEST_F(QuarvelReflForestRockTest, TimeResponseKeysAreRequired)
{
    Weapons(100, 0);
    try {
        Make({});
        bool any = false;
        std::string text = cOtherKeys;
        text.erase(text.find("TeskTimeResponseStep"));
        for (const auto& [key, value] : cModelKeys)
            text += key + " " + value + "\r\n";
        mNames->mValues = std::make_unique<CFileValues>(mLog.Write("forest.txt", text), any);
        QuarvelProbe model(*mProgress, *mDatabase, *mReceivers, *mSources, nullptr, *mMap, *mWalls,
                    *mBuildings, *mDtm, *mNames, *mFreqs);
        ADD_FAILURE() << "accepted";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {"TeskTimeResponseStep"}));
    }
}

// The muzzle blast of the base fixture's rock case (one square, point and receiver 50 m
// away and 20 m up): level = spectrum - Lambert attenuation + directivity, here at cosine
// -1 (the reflector straight behind the muzzle); the rock series holds the energy in the
// bin of the travel time, unsmoothed; no forest energy: 0 dB.
TEST_F(QuarvelReflForestRockTest, MuzzleBlastAtOneRockSquare)
{
    AddGroundTypes();
    Rectangle(98, 98, 112, 112, 1);
    AddShot("S", CV3{155, 105, 20}, 0, CV3{205, 105, 40});
    AddReceiver("R", 105, 155, 20);
    const double le = 100, b = 3;
    Weapons(le, b);
    auto model = Make();
    RecordingResults results(*mFreqs, *mNames);
    model->CalculateAll(results);
    ASSERT_EQ(model->mRock.size(), 1u);
    ASSERT_EQ(results.stored.size(), 1u);
    const RStored& s = results.stored[0];
    const double w = model->mRock[0].Weight;
    const double d = std::hypot(50, 20), c = 20 / d;
    const std::size_t n = mFreqs->mF.size();
    ASSERT_EQ(s.ages.size(), n);
    ASSERT_EQ(s.afol.size(), n);
    double energy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double attenuation = 2 * d * mFreqs->mAatm1m[i] + mFreqs->mAgrRock[i] -
                                   mFreqs->mScatRockDb[i] -
                                   10 * std::log10(w * c * c / (4 * cPi * cPi * d * d * d * d));
        const double level = le - attenuation - b;
        EXPECT_NEAR(s.ages[i], std::max(level, 0.0), 1e-6);
        EXPECT_DOUBLE_EQ(s.levels4[i], s.ages[i]);
        EXPECT_EQ(s.afol[i], 0.0);
        energy += std::pow(10.0, (level + mFreqs->mAw[i]) / 10);
    }
    // The rock series: one bin at 2 d / c holding the A-weighted energy, nothing smoothed.
    const double t = 2 * d / mFreqs->mC;
    const std::size_t bin = static_cast<std::size_t>(t / 0.01);
    ASSERT_EQ(s.rockImpulse.Impulse.size(), 300u);
    for (std::size_t k = 0; k < 300; ++k) {
        if (k != bin) {
            EXPECT_EQ(s.rockImpulse.Impulse[k], 0.0f) << k;
        }
    }
    EXPECT_NEAR(s.rockImpulse.Impulse[bin] * 0.01 / 4e-10, energy, energy * 1e-5);
    EXPECT_EQ(s.rockImpulse.Index, 0);
    for (float v : s.forestImpulse.Impulse)
        EXPECT_EQ(v, 0.0f);
}

// Energies below 1 are stored as 0 dB; the forest series is smoothed (a single bin V sums
// to V (1 - (1 - step/0.15)^n) over the n bins from it on), the rock series is not.
TEST_F(QuarvelReflForestRockTest, StoredLevelsAndSeries)
{
    Weapons(100, 0);
    AddShot("S", CV3{155, 105, 20}, 0, CV3{205, 105, 40});
    AddReceiver("R", 105, 155, 20);
    auto model = Make();
    model->MakePointSources();
    RecordingResults results(*mFreqs, *mNames);
    model->mCollector = &results;
    model->PrepareSource(0);
    model->mRockTime->AddLevel(0, 80, 0.505);
    model->mForestTime->AddLevel(0, 80, 0.505);
    const RImpulse raw = model->mRockTime->CopyImpulse(0);
    const std::size_t n = mFreqs->mF.size();
    std::unique_ptr<CLineResult> result = model->CreateResult(0, 0);
    result->Levels3 = {RlevelResult{"05", AReal(n, 0.5)}};
    result->Levels4[0].Levels.assign(n, 1000.0);
    RDremoResultMeteo entry;
    entry.Results.push_back(MakeEmptyDremoResult());
    result->Meteo = {entry};
    model->StoreResult(std::move(result));
    ASSERT_EQ(results.stored.size(), 0u);
    results.WriteAll();
    ASSERT_EQ(results.stored.size(), 1u);
    const RStored& s = results.stored[0];
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_EQ(s.afol[i], 0.0);
        EXPECT_NEAR(s.ages[i], 30.0, 1e-12);
    }
    EXPECT_EQ(s.rockImpulse.Impulse, raw.Impulse);
    const std::size_t bin = 50;
    const double v = raw.Impulse[bin];
    ASSERT_GT(v, 0);
    double sum = 0;
    for (float x : s.forestImpulse.Impulse)
        sum += x;
    const double a = 0.01 / 0.15;
    EXPECT_NEAR(sum, v * (1 - std::pow(1 - a, double(300 - bin))), v * 1e-4);
    EXPECT_EQ(s.forestImpulse.Impulse[bin - 1], 0.0f);
    EXPECT_NEAR(s.forestImpulse.Impulse[bin], v * a, v * 1e-5);
}

// A projectile without trajectory reaches no reflector: 0 dB everywhere. Spectra of another
// band count, or a missing one, are refused before they are read.
TEST_F(QuarvelReflForestRockTest, ProjectileWithoutFlightAndForeignSpectra)
{
    AddGroundTypes();
    Rectangle(98, 98, 112, 112, 1);
    AddShot("S", CV3{155, 105, 20}, 1, CV3{205, 105, 40});
    AddReceiver("R", 105, 155, 20);
    Weapons(100, 0);
    auto model = Make();
    RecordingResults results(*mFreqs, *mNames);
    model->CalculateAll(results);
    EXPECT_EQ(model->mRockCount, 0);
    ASSERT_EQ(results.stored.size(), 1u);
    for (double v : results.stored[0].ages)
        EXPECT_EQ(v, 0.0);

    mSources->Shots[0].ReportType = 2;
    model->MakePointSources();
    try {
        model->PrepareSource(0);
        ADD_FAILURE() << "accepted";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msg4006, {"DSP", "TESTW"}));
    }
    Weapons(100, 0, 24);
    auto other = Make();
    mSources->Shots[0].ReportType = 0;
    other->MakePointSources();
    try {
        other->PrepareSource(0);
        ADD_FAILURE() << "accepted";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msg4006, {"LE", "TESTW"}));
    }
}

// The bang of trajectory point 7: level and spectrum with the frequency term Fc / leg^(1/4)
// and the distance of each use, the event time from the path length and the slowness; each
// compared with the shot-event functions called here with their arguments by name.
TEST_F(QuarvelReflForestRockTest, BangFunctionsCalledByMeaning)
{
    Weapons(100, 0);
    AddShot("S", CV3{100, 300, 5}, 1, CV3{400, 300, 5});
    mSources->Shots[0].Trajectory = Flight(100, 300, 20);
    AddReceiver("R", 200, 200, 4);
    auto model = Make();
    model->MakePointSources();
    model->mRock = {RpointElement{CV3{150, 250, 400}, CV3{0, 0, 1}, 50, 2}};
    model->mForest = {RpointElement{CV3{160, 250, 405}, CV3{0, 0, 1}, 0.4, 2}};
    model->PrepareSources();
    ASSERT_EQ(model->mRockEmission.size(), 1u);
    EXPECT_EQ(model->mRockEmission[0], (std::vector<int32_t>{-1}));
    model->mRockEmission[0][0] = 7;
    model->mForestEmission[0][0] = 7;
    const ABallistPoint& flight = mSources->Shots[0].Trajectory;
    const RBallistPoint& p7 = flight[7];
    const std::size_t n = mFreqs->mF.size();
    const double ds = 30, dr = 40;
    const auto term = [&](double leg) { return static_cast<float>(p7.Fc / std::pow(leg, 0.25)); };

    AReal a;
    model->RockAttenuation(0, model->mRock[0], a, 3.0, 12345.0, AReal(n, 0.0), dr, ds,
                           CV3{200, 200, 404}, 0);
    const float rockBang = TeskFunc::BangLevel(true, flight, 7, static_cast<float>(ds), term(ds));
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(a[i], (dr + ds) * mFreqs->mAatm1m[i] + 20 * std::log10(2 * dr) + rockBang +
                              20 * std::log10(cPi) - 3.0 + mFreqs->mAgrRock[i] -
                              mFreqs->mScatRockDb[i],
                    1e-4);
    const float trunkBang = TeskFunc::BangLevel(true, flight, 7, static_cast<float>(dr + ds), term(ds));
    EXPECT_FLOAT_EQ(model->TrunkSpreading(0, 0, dr, ds), static_cast<float>(std::pow(10.0, trunkBang / 10.0)));
    const float crownBang = TeskFunc::BangLevel(true, flight, 7, static_cast<float>(ds), term(ds));
    EXPECT_FLOAT_EQ(model->CrownSpreading(0, 0, dr, ds),
                    static_cast<float>(std::pow(10.0, crownBang / 10.0) * 4 * cPi * dr * dr));

    model->PrepareSource(0);
    AReal energy(n, 0.0);
    const double path = 500;
    model->AccumulateRock(0, 0, energy, 1.0, AReal(n, 0.0), path, ds);
    AReal spectrum;
    TeskFunc::BangSpectrum(*mFreqs, spectrum, p7.Lesbb, term(ds));
    ASSERT_EQ(spectrum.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(10 * std::log10(energy[i]), spectrum[i], 1e-9);
    const float t = TeskFunc::EventTime(mSources->Shots[0], 7, mFreqs->mInvC, static_cast<float>(path));
    EXPECT_NEAR(t, p7.RunTime + path / mFreqs->mC, 1e-5);
    int32_t bin = -1;
    ASSERT_TRUE(model->mRockTime->TimeToBin(bin, t));
    const RImpulse series = model->mRockTime->CopyImpulse(0);
    for (std::size_t k = 0; k < series.Impulse.size(); ++k)
        EXPECT_EQ(series.Impulse[k] > 0, static_cast<int32_t>(k) == bin) << k;

    // A leg of 0 has no bang frequency.
    EXPECT_THROW(model->RockAttenuation(0, model->mRock[0], a, 3.0, 0.0, AReal(n, 0.0), dr, 0.0,
                                        CV3{200, 200, 404}, 0),
                 EMathError);
}

// Screens (wall kind 1000) leave the relevance profile; a point where a screen stands with
// another wall stays and is warned about, in the log only with LogSize > 0.
TEST_F(QuarvelReflForestRockTest, ScreensLeaveTheProfile)
{
    Weapons(100, 0);
    mWalls->mPolylines.resize(2);
    mWalls->mPolylines[0].WallKind = 1000;
    mWalls->mPolylines[1].WallKind = 0;
    CGroundRelief relief(*mNames->mValues);
    CGroundReliefSegmented profile(*mNames->mValues, *mDtm, mBuildings.get(), mWalls.get(), *mMap,
                                   nullptr, relief);
    const auto point = [](double x, const AInteger& walls) {
        return std::make_shared<CPtopo>(x, 400, 200, false, 0, true, AInteger{}, AInt16{}, walls,
                                        AInt16(walls.size(), 0), AReal{}, AReal(walls.size(), 405));
    };
    for (int32_t logSize : {0, 1}) {
        SCOPED_TRACE(logSize);
        auto model = Make({{"LogSize", std::to_string(logSize)}});
        profile.mVtopo = {point(0, {}), point(10, {0}), point(20, {}), point(30, {1})};
        const int32_t before = gWarnCountRemaining;
        const std::size_t logBefore = mLog.LogText().size();
        model->AdjustProfile(profile);
        ASSERT_EQ(profile.mVtopo.size(), 3u);
        EXPECT_EQ(profile.mVtopo[1]->x, 20);
        EXPECT_EQ(gWarnCountRemaining, before);
        profile.mVtopo = {point(0, {}), point(10, {0, 1}), point(20, {})};
        model->AdjustProfile(profile);
        EXPECT_EQ(profile.mVtopo.size(), 3u);
        EXPECT_EQ(gWarnCountRemaining, before + 1);
        EXPECT_EQ(mLog.LogText().find(msg4296.Text(), logBefore) != std::string::npos, logSize > 0);
    }
}

} // namespace
