// Tests of the ballistic enrichment on flat terrain: straight trajectories against the exact
// flight time of constant deceleration, the bang model against its formula evaluated here,
// a library trajectory from the real ballistics library, the retry protocol against a
// scripted library, ground impacts, detonations, muzzle directions and the failures.

#include "acoustics/sited/InputsSourceQuarvel.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acoustics/Ballistik.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/sited/tests/SitedTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Globals.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "terrain/DtmMap.h"

namespace {

using namespace acoustics_test;

// Shots are given in metres above terrain, so a firing height of 1.5 stands for 401.5 in absolute
// terms, the value passed to Refine directly.
constexpr double kGround = 400.0; // height of the flat terrain, m
constexpr double kC = 337.6;      // speed of sound of the band grid

// Weapons of the team's file: 0 GEW90 (library), 1 MG12 (straight, V0 820, decel 0.7),
// 2 PIST9 (muzzle blast only), 3 SPRENG1 (detonation), 4 KAN20 (library, all three).
enum Weapon { kGew90 = 0, kMg12 = 1, kPist9 = 2, kSpreng1 = 3, kKan20 = 4 };

std::string TeamWeapons()
{
    return std::string(QUARVEL_TEST_DATA) + "/../../../tests/data/Waffen.txt";
}

using ConfigureFn = void (*)(int32_t, double, int32_t, double, int32_t, int32_t, const double*,
                             int32_t, const char*);

// Flat terrain, a weapon database and an input list built anew for each test. A test adds shots,
// may change a weapon or the library path, calls Enrich and then reads the results through Shot.
// Changes to the database must come before Enrich, which reads the weapons.
class InputsSourceQuarvelTest : public ::testing::Test {
protected:
    InputsSourceQuarvelTest()
    {
        // The order matters: the band grid is built from the parameters, and the input list from
        // the band grid.
        mParams = MakeParams(mScratch, mExtraParams);
        mFreqs = MakeFreqs(*mParams, "B", 2500, sited_test::AcousticsFreqTable());
        mDb.ReadTesk(TeamWeapons(), 24, 16);
        // 1 km square, flat, cell 10 m, relative coordinates from (600000, 200000).
        mTerrain.CreateMap(600000, 201000, 601000, 200000, kGround, 10.0);
        mInputs = std::make_unique<CSourceInputsQuarvel>(*mFreqs);
        mInputs->BallistLibrary = QUARVEL_BALLISTICS_LIBRARY;
    }

    // Appends one event of a shot: firing position (x, y, height above terrain), target.
    int32_t Add(const std::string& name, int32_t weapon, int32_t reportType, CV3 firing, CV3 target)
    {
        // Sources and Shots are filled in pairs, so the returned index is valid in both lists. A
        // test that clears one must clear the other as well.
        RSourceInput s;
        s.Name = name;
        s.Polypoints = {CV5{firing.x, firing.y, firing.z, 0, 0}};
        mInputs->Sources.push_back(s);
        RSourceInputQuarvel q;
        q.Target = CV5{target.x, target.y, target.z, 0, 0};
        q.WeaponIndex = weapon;
        q.ReportType = reportType;
        q.HasTarget = true;
        // The end point starts at the target. A path that meets the ground earlier moves it, and
        // the distance between the two is what CrashGroundImpact judges.
        q.EndPoint = q.Target;
        mInputs->Shots.push_back(q);
        return static_cast<int32_t>(mInputs->Shots.size()) - 1;
    }

    // Processes the whole list, so a second call in the same test computes the shots again from
    // the state the first one left.
    void Enrich() { mInputs->BallistEnrichment(mDb, mTerrain, *mParams); }

    // The reference points into the vector: a later Add may reallocate it, so add the shots first
    // and take references afterwards.
    const RSourceInputQuarvel& Shot(int32_t i) const { return mInputs->Shots[static_cast<std::size_t>(i)]; }

    // Counts in the whole log written so far, not just since the last Enrich. The search resumes
    // one character after each hit, so overlapping hits count too.
    int32_t CountInLog(const std::string& text) const
    {
        const std::string log = mScratch.Text();
        int32_t n = 0;
        for (std::size_t p = log.find(text); p != std::string::npos; p = log.find(text, p + 1))
            ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the input list goes before the terrain, database,
    // band grid and parameters it was given.
    std::string mExtraParams;
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
    CTeskDatabase mDb;
    CDtmMap mTerrain;
    std::unique_ptr<CSourceInputsQuarvel> mInputs;
};

// Checks the stepwise integration of a straight shot against the closed formula. 300 m in steps of
// 2 m give 150 segments and 151 points.
TEST_F(InputsSourceQuarvelTest, StraightPathAgainstTheExactFlightTime)
{
    const double d = 300.0;
    const int32_t i = Add("MG", kMg12, cReportProjectile, {100, 500, 1.5}, {100 + d, 500, 1.5});
    Enrich();
    const ABallistPoint& path = Shot(i).Trajectory;
    // ceil(d / 2) + 1 points, the last one exactly at the target.
    ASSERT_EQ(path.size(), static_cast<std::size_t>(std::ceil(d / 2.0)) + 1);
    EXPECT_EQ(path.back().Px, 100 + d);
    EXPECT_NEAR(path.back().Pz, 1.5, 1e-9); // above terrain again
    EXPECT_EQ(Shot(i).EndTime, path.back().RunTime);
    // Constant loss of speed per metre: v(s) = V0 - k s, t(s) = ln(V0 / v(s)) / k.
    const double v0 = 820.0, k = 0.7;
    // Every 25th point is 50 m further on: p = 0, 25 ... 150 gives s = 0, 50 ... 300, so the last
    // pass checks the point at the target.
    for (std::size_t p = 0; p < path.size(); p += 25) {
        const double s = static_cast<double>(p) * 2.0;
        EXPECT_NEAR(path[p].RunTime, std::log(v0 / (v0 - k * s)) / k, 1e-4) << p;
        // Each speed is stored in single precision and the next one computed from it: up to
        // 150 roundings of half a unit (3e-5 at 800 m/s) add up.
        EXPECT_NEAR(path[p].Vbullet, v0 - k * s, 0.01) << p;
        // Kappa is the change of speed per metre, hence the negative of the weapon's deceleration.
        EXPECT_EQ(path[p].Kappa, -0.7f);
        EXPECT_EQ(path[p].Vs, static_cast<float>(kC));
        EXPECT_EQ(path[p].GroundHeight, static_cast<float>(kGround));
    }
    // With the numbers: the speed at the target is 820 - 0.7 * 300 = 610 m/s, and ln(820 / 610) /
    // 0.7 is about 0.423 s.
    EXPECT_NEAR(Shot(i).EndTime, std::log(v0 / (v0 - k * d)) / k, 1e-4);
    EXPECT_NEAR(Shot(i).MuzzleDir.x, 1.0, 1e-12);
    EXPECT_EQ(gWarnCountBallist, 0);
}

// Calls CalcLesbbFc directly, so the speed can be chosen freely. The three speeds are supersonic;
// 340 m/s is only just so (Mach 1.007), where the term M * M - 1 is small and errors show most.
TEST_F(InputsSourceQuarvelTest, BangLevelAndFrequencyFollowTheModel)
{
    const int32_t i = Add("G", kGew90, cReportMuzzleBlast, {100, 500, 1.5}, {400, 500, 1.5});
    Enrich(); // only to borrow the database
    const double s0 = 7.5, s1 = 32, s2 = 1.0; // SHLLWS of GEW90
    for (const double v : {700.0, 400.0, 340.0}) {
        SCOPED_TRACE(v);
        float lesbb = -1, fc = -1;
        mInputs->CalcLesbbFc(i, static_cast<float>(v), static_cast<float>(kC), lesbb, fc);
        // Rounds both speeds to single precision as the call does. Close to Mach 1 the difference
        // M * M - 1 would otherwise magnify the rounding and spoil the comparison.
        const double m = double(static_cast<float>(v)) / double(static_cast<float>(kC));
        const double b2 = m * m - 1, dd = 1.7 * s0 / 1000, l = s1 / 1000;
        // For 700 m/s: M = 2.073, l = 0.032 m and dd = 0.01275 m give -30.6 + 161.9 + 3.2, about
        // 134.5 dB.
        const double expectedL =
            10 * std::log10(l * l * l / std::pow(dd, 0.75)) + 161.9 + 10 * std::log10(std::pow(m, 2.25) / std::pow(b2, 0.75));
        const double expectedF = std::pow(b2 * dd, 0.25) * kC /
                                 (std::pow(2, 1.75) * std::sqrt(1.2) * s2 * std::sqrt(std::numbers::pi / 4)) /
                                 (std::pow(m, 0.75) * l);
        EXPECT_NEAR(lesbb, expectedL, 1e-3);
        EXPECT_NEAR(fc, expectedF, expectedF * 1e-6);
    }
    // 330 m/s is below the 337.6 m/s of sound, so there is no bang. The start values of -1 show
    // that both outputs are really set to 0 and not merely left alone.
    float lesbb = -1, fc = -1;
    mInputs->CalcLesbbFc(i, 330.0f, static_cast<float>(kC), lesbb, fc);
    EXPECT_EQ(lesbb, 0.0f);
    EXPECT_EQ(fc, 0.0f);
}

// At 300 m/s the projectile is slower than sound from the muzzle on and only loses speed, so there
// is no point with a bang to keep.
TEST_F(InputsSourceQuarvelTest, SubsonicStraightPathKeepsNoPoint)
{
    mDb.Weapons()[kMg12].V0 = 300.0;
    const int32_t i = Add("MG", kMg12, cReportProjectile, {100, 500, 1.5}, {200, 500, 1.5});
    Enrich();
    EXPECT_TRUE(Shot(i).Trajectory.empty());
}

// Properties a computed trajectory must have whatever its exact shape: steps no longer than Step,
// time rising, speed falling, and an end within one step of the target.
TEST_F(InputsSourceQuarvelTest, LibraryTrajectoryEndsAtTheTarget)
{
    // The muzzle blast precedes the projectile of the same shot, with the same name, weapon and
    // positions. Its direction is therefore known only once the following projectile has been
    // computed.
    const int32_t m = Add("Stand", kGew90, cReportMuzzleBlast, {100, 500, 1.5}, {400, 560, 1.0});
    const int32_t i = Add("Stand", kGew90, cReportProjectile, {100, 500, 1.5}, {400, 560, 1.0});
    Enrich();
    const ABallistPoint& path = Shot(i).Trajectory;
    ASSERT_GE(path.size(), 100u);
    const RBallistPoint& last = path.back();
    EXPECT_LT(std::hypot(last.Px - 400, last.Py - 560), mInputs->Step + 1e-9);
    EXPECT_NEAR(last.Pz, 1.0, 0.05); // the library hits the target within a centimetre
    for (std::size_t p = 1; p < path.size(); ++p) {
        const double dx = path[p].Px - path[p - 1].Px, dy = path[p].Py - path[p - 1].Py;
        EXPECT_LE(std::hypot(dx, dy, path[p].Pz - path[p - 1].Pz), mInputs->Step + 1e-6) << p;
        EXPECT_GT(path[p].RunTime, path[p - 1].RunTime) << p;
        EXPECT_LT(path[p].Vbullet, path[p - 1].Vbullet) << p;
        EXPECT_LT(path[p].Kappa, 0.0f) << p;
    }
    EXPECT_EQ(mDb.Weapons()[kGew90].V0, 780.0); // the library's muzzle velocity
    EXPECT_EQ(Shot(i).EndTime, last.RunTime);
    // The muzzle blast before it takes the barrel's direction, which points above the target.
    EXPECT_EQ(Shot(m).MuzzleDir.x, Shot(i).MuzzleDir.x);
    EXPECT_EQ(Shot(m).MuzzleDir.z, Shot(i).MuzzleDir.z);
    // The straight line to the target drops 0.5 m over 305.9 m, a slope of about -0.0016. The
    // barrel must point higher than that to make up for the fall of the projectile.
    EXPECT_GT(Shot(i).MuzzleDir.z, -0.5 / std::hypot(300.0, 60.0));
    EXPECT_EQ(gWarnCountBallist, 0);
}

// The detonation has no path of its own: it takes place and time from the projectile added before
// it, so the order of the two Add calls matters.
TEST_F(InputsSourceQuarvelTest, DetonationTakesTheProjectilesEnd)
{
    const int32_t p = Add("Kanone", kKan20, cReportProjectile, {100, 500, 1.5}, {300, 500, -1.5});
    const int32_t d = Add("Kanone", kKan20, cReportDetonation, {100, 500, 1.5}, {300, 500, -1.5});
    mInputs->BallistLibrary = QUARVEL_BALLISTICS_LIBRARY;
    Enrich();
    // The target lies below ground: the path ends where it meets the terrain.
    EXPECT_EQ(gWarnCountBallist, 1);
    EXPECT_EQ(Shot(p).EndPoint.z, 0.0);
    EXPECT_LT(Shot(p).EndPoint.x, 300.0);
    EXPECT_EQ(Shot(d).EndPoint.x, Shot(p).EndPoint.x);
    EXPECT_EQ(Shot(d).EndTime, Shot(p).EndTime);
    // The source point itself must move too, not just the shot's end point, for the detonation to
    // sound where the projectile ended.
    EXPECT_EQ(mInputs->Sources[static_cast<std::size_t>(d)].Polypoints[0].x, Shot(p).EndPoint.x);
}

// The line falls 3 m over 100 m and reaches the ground after 50 m, at x = 150. The tolerance of 2
// m is one step of the path.
TEST_F(InputsSourceQuarvelTest, GroundImpactTooFarFromTheTarget)
{
    // From 1.5 m above ground to 1.5 m below it: the straight path meets the ground halfway.
    const int32_t i = Add("MG", kMg12, cReportProjectile, {100, 500, 1.5}, {200, 500, -1.5});
    Enrich();
    EXPECT_EQ(gWarnCountBallist, 1);
    EXPECT_NEAR(Shot(i).EndPoint.x, 150.0, 2.0);
    EXPECT_EQ(Shot(i).EndPoint.z, 0.0);
    EXPECT_NO_THROW(mInputs->CrashGroundImpact()); // 10000 m allowed
    // CrashGroundImpact compares squares. The impact lies about 50 m before the target, and 2500
    // exceeds 900, so the same shot that passed above is now refused.
    mInputs->MaxTargetDeviation2 = 30 * 30;
    try {
        mInputs->CrashGroundImpact();
        FAIL() << "no exception";
    } catch (const ERangeError& e) {
        const std::string text = e.what();
        // Compares just the beginning of the message, so the values filled in further on need not
        // be repeated here; the source name is looked for separately.
        EXPECT_EQ(text.rfind(std::string(msg4335.Text()).substr(0, 20), 0), 0u);
        EXPECT_NE(text.find("MG"), std::string::npos);
    }
}

// The square of 50000 is 2500000000, above the 2147483647 of a 32-bit integer. Wrapped, the limit
// would be negative and every impact would be refused.
TEST_F(InputsSourceQuarvelTest, LargeTargetDeviationsDoNotOverflow)
{
    const int32_t i = Add("MG", kMg12, cReportProjectile, {100, 500, 1.5}, {200, 500, 1.5});
    mScratch.Write("params2.txt", "MaxTargetDeviation 50000\r\n");
    bool anyRead = false;
    CFileValues params(mScratch.File("params2.txt"), anyRead);
    mInputs->BallistEnrichment(mDb, mTerrain, params);
    EXPECT_EQ(mInputs->MaxTargetDeviation, 50000);
    EXPECT_EQ(mInputs->MaxTargetDeviation2, int64_t(2500000000));
    // A deviation of 39200 m, within the limit of 50000 m, so no exception may come.
    mInputs->Shots[static_cast<std::size_t>(i)].EndPoint.x = -39000;
    EXPECT_NO_THROW(mInputs->CrashGroundImpact());
}

// Without a horizontal distance there is no direction of fire. The library case differs in height
// alone (1.5 against 9), which does not help; the straight case has identical points.
TEST_F(InputsSourceQuarvelTest, CoincidentFiringPositionAndTarget)
{
    struct Case {
        const char* name;
        int32_t weapon, type;
        CV3 target;
    };
    const Case cases[] = {{"library", kGew90, cReportProjectile, {100, 500, 9}},
                          {"straight", kMg12, cReportProjectile, {100, 500, 1.5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mInputs->Sources.clear();
        mInputs->Shots.clear();
        Add("Q", c.weapon, c.type, {100, 500, 1.5}, c.target);
        try {
            Enrich();
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.what(), msg4092.Text() + "Q");
        }
    }
    // A muzzle blast without a projectile still needs a direction, but fails with a message of its
    // own.
    mInputs->Sources.clear();
    mInputs->Shots.clear();
    Add("Q", kPist9, cReportMuzzleBlast, {100, 500, 1.5}, {100, 500, 1.5});
    try {
        Enrich();
        ADD_FAILURE() << "no exception";
    } catch (const CAkuErr& e) {
        EXPECT_EQ(e.what(), Format(msg4336, {"Q"}));
    }
}

TEST_F(InputsSourceQuarvelTest, WeaponContradictionsAndAcceleration)
{
    Add("P", kPist9, cReportProjectile, {100, 500, 1.5}, {200, 500, 1.5}); // BALV 0
    mDb.Weapons()[kMg12].Decel = -0.5; // a rocket: faster every metre
    Add("R", kMg12, cReportProjectile, {100, 500, 1.5}, {200, 500, 1.5});
    Enrich();
    EXPECT_EQ(CountInLog(Format(msg4079, {mDb.Weapons()[kPist9].NameGe})), 1);
    EXPECT_EQ(CountInLog(Format(msg4085, {mDb.Weapons()[kMg12].NameGe})), 1);
    EXPECT_EQ(gWarnCountBallist, 2);
}

// The weapon is a detonation, so asking for its projectile must stop the run instead of computing
// a bang from missing data.
TEST_F(InputsSourceQuarvelTest, ProjectileWeaponNeedsItsBangData)
{
    Add("S", kSpreng1, cReportProjectile, {100, 500, 1.5}, {200, 500, 1.5});
    EXPECT_THROW(Enrich(), ERangeError);
}

// The failed load is only logged; the exception comes when a shot needs the library, and names
// that source.
TEST_F(InputsSourceQuarvelTest, LibraryWeaponWithoutTheLibrary)
{
    mInputs->BallistLibrary = mScratch.File("nirgends/baldll_kivo.so");
    Add("Stand", kGew90, cReportProjectile, {100, 500, 1.5}, {400, 500, 1.5});
    try {
        Enrich();
        FAIL() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg4080, {"Stand"}));
    }
    EXPECT_NE(mScratch.Text().find(msg4019.Text()), std::string::npos);
}

// The scripted library, opened a second time by the test to set its answers.
class ScriptedLibrary {
public:
    // Loading the same file again yields the module already in the process, so answers set here
    // are seen by the code under test. Holding it open also keeps them from being lost when that
    // code closes its own handle.
    ScriptedLibrary()
    {
        if (!mLib.Load({QUARVEL_SCRIPTED_BALLISTICS}))
            throw std::runtime_error(mLib.LastError());
        mConfigure = mLib.Function<ConfigureFn>("scripted_configure");
    }
    // The rows lie flat in one vector, six values each: 18 numbers are three rows. An empty vector
    // means that nothing was computed.
    void Set(double v0, int32_t flur1, const std::vector<double>& rows)
    {
        mConfigure(0, v0, flur1, 10.0, 0, static_cast<int32_t>(rows.size() / 6), rows.data(),
                   static_cast<int32_t>(rows.size() / 6), "Ziel nicht erreichbar");
    }

private:
    platform::CDynamicLibrary mLib;
    ConfigureFn mConfigure = nullptr;
};

// One first try and ten retries, each with the target 0.1 m higher, make eleven failures. What
// follows depends on the muzzle velocity: 300 m/s leaves the source without trajectory, 800 m/s
// ends the run.
TEST_F(InputsSourceQuarvelTest, ElevenFailuresThenAWarningOrAnAbort)
{
    ScriptedLibrary script;
    mInputs->BallistLibrary = QUARVEL_SCRIPTED_BALLISTICS;
    // Slower than sound: the source stays without trajectory.
    script.Set(300.0, 2, {});
    const int32_t i = Add("Stand", kGew90, cReportProjectile, {100, 500, 1.5}, {400, 500, 1.0});
    Enrich();
    EXPECT_TRUE(Shot(i).Trajectory.empty());
    EXPECT_NEAR(Shot(i).Target.z, 2.0, 1e-9); // raised ten times by 0.1 m
    EXPECT_EQ(CountInLog("Zielpunkt wird zum "), 10);
    EXPECT_EQ(CountInLog(Format(msg4083, {10, 0.1, "Stand"})), 1);
    EXPECT_EQ(CountInLog("WARN: Die Ballistik DLL hat nichts berechnet"), 11);
    EXPECT_EQ(CountInLog(Format(msg4082, {10, 300.0, "Stand"})), 1);
    EXPECT_EQ(CountInLog(Format(msg4087, {"Ziel nicht erreichbar", "Stand"})), 11);
    EXPECT_EQ(gWarnCountBallist, 12);
    // Faster than sound: the run stops.
    script.Set(800.0, 2, {});
    // The first run left the target raised to 2.0 m, so it is put back before the retries start
    // again.
    mInputs->Shots[static_cast<std::size_t>(i)].Target.z = 1.0;
    try {
        Enrich();
        FAIL() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg4081, {10, 0.1, "Stand"}));
    }
}

// Both scripted paths end about 50 to 60 m out, far short of the target at 300 m. Extending them
// must stop when the last segment leads backwards (x from 60 to 50) or the speed is nearly gone
// (0.5 m/s).
TEST_F(InputsSourceQuarvelTest, ExtensionStopsWhenThePathGainsNoRange)
{
    ScriptedLibrary script;
    mInputs->BallistLibrary = QUARVEL_SCRIPTED_BALLISTICS;
    struct Case {
        const char* name;
        std::vector<double> rows; // t, x, y, z, v, vs
    };
    const Case cases[] = {
        {"last segment turns back", {0, 0, 0, 0, 800, 340, 0.1, 60, 1, 0, 790, 340, 0.2, 50, 1, 0, 780, 340}},
        {"projectile comes to rest", {0, 0, 0, 0, 800, 340, 0.1, 50, 1, 0, 400, 340, 0.2, 60, 1, 0, 0.5, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.Set(800.0, 0, c.rows);
        mInputs->Sources.clear();
        mInputs->Shots.clear();
        const int32_t i = Add("Stand", kGew90, cReportProjectile, {100, 500, 1.5}, {400, 500, 1.5});
        Enrich(); // ends: the original extended such a path without end
        EXPECT_LT(Shot(i).Trajectory.size(), 100u);
    }
}

// Feeds rows straight to Refine, since a real library cannot be made to return broken ones. Each
// case violates one condition and expects the message belonging to it.
TEST_F(InputsSourceQuarvelTest, RefineRefusesBrokenRows)
{
    const int32_t i = Add("Q", kGew90, cReportProjectile, {100, 500, 1.5}, {400, 500, 1.5});
    Enrich(); // borrows database and terrain; the real library computes entry 0
    // Refine takes absolute heights, 400 + 1.5, unlike Add. The rows start at 0, relative to the
    // firing position.
    const CV3 s{100, 500, 401.5}, t{400, 500, 401.5};
    struct Case {
        const char* name;
        AV3 points;
        AReal time, v, vs;
        const Alangu& message;
        const char* extra;
    };
    const Case cases[] = {
        {"one row", {{0, 0, 0}}, {0}, {800}, {340}, msg4090, ""},
        {"arrays of different length", {{0, 0, 0}, {10, 0, 0}}, {0}, {800, 790}, {340, 340}, msg4091, ""},
        {"two rows at one place", {{0, 0, 0}, {0, 0, 0}}, {0, 1}, {800, 790}, {340, 340}, msg4093, ""},
        {"mean speed 0", {{0, 0, 0}, {10, 0, 0}}, {0, 1}, {10, -10}, {340, 340}, msg4094, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            mInputs->Refine(s, t, i, c.points, c.time, c.v, c.vs);
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.what(), c.message.Text() + "Q");
        }
    }
    // Here the rows are sound, but the target lies straight above the firing position, so they
    // cannot be turned towards it.
    try {
        mInputs->Refine(s, CV3{100, 500, 500}, i, {{0, 0, 0}, {10, 0, 0}}, {0, 1}, {800, 790}, {340, 340});
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), msg4092.Text() + "Q");
    }
}

TEST_F(InputsSourceQuarvelTest, BallFineFile)
{
    const int32_t i = Add("MG", kMg12, cReportProjectile, {100, 500, 1.5}, {110, 500, 1.5});
    Add("Pist", kPist9, cReportMuzzleBlast, {100, 500, 1.5}, {110, 500, 1.5});
    Enrich();
    // The library file does not exist: writing must work without it, as neither shot needs it.
    CBallist ballist(mScratch.File("nirgends/baldll_kivo.so"));
    {
        // The writer is given no path and writes to the current folder. The guard's block ends
        // before the file is read, which restores the folder for later tests.
        test_support::CurrentFolderGuard inScratch(mScratch.File(""));
        mInputs->WriteBallistToFile(ballist);
    }
    const std::string text = test_support::ReadBytes(mScratch.File("BallFine.txt"));
    EXPECT_EQ(text.rfind("\r\n" + msgSource.Text() + "\r\n\r\nSrcI = 0\tName = MG\tElevationFrom( MuzzleDir) = 0\tReportType = 1\r\n", 0), 0u);
    EXPECT_NE(text.find(msg4021.Text()), std::string::npos);
    EXPECT_NE(text.find("MG\t100.0000\t500.0000\t1.5000\t110.0000\t500.0000\t1.5000\r\n"), std::string::npos);
    EXPECT_NE(text.find("Px\tPy\tPz\tRunTime\tVbullet\tVs\tKappa\tFc\tLesbb\t" + msgGround.Text()), std::string::npos);
    EXPECT_NE(text.find("100.0000\t500.0000\t1.5000\t0.0000\t820.0000\t337.6000\t-0.7000\t"), std::string::npos);
    EXPECT_NE(text.find(msg4100.Text() + "\r\n"), std::string::npos); // the muzzle blast
    // 10 m in steps of 2 m: five segments, six points.
    EXPECT_EQ(Shot(i).Trajectory.size(), 6u);
}

} // namespace
