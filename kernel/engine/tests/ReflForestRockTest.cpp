// Tests of the forest and rock reflections: the constructor's parameters and refused values,
// the rock square's normal and area on planar slopes against the analytic values, one rock
// reflection against Lambert's law and one forest reflection against the trunk and crown
// sums evaluated here, the angle rule, the point weights, relevance codes, the reflector and
// reflection lists byte for byte, border removal, and whole runs into a recording collector.
#include "kernel/engine/ReflForestRock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "acoustics/Ground.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "kernel/engine/tests/ForestRockTestSupport.h"
#include "terrain/profile/Groundsegmented.h"

namespace {

using namespace forest_test;

// The model with its state open to the tests.
class Probe : public CReflForestRock {
public:
    using CReflForestRock::CReflForestRock;
    using CReflForestRock::mCollector;
    using CReflForestRock::mForest;
    using CReflForestRock::mForestCount;
    using CReflForestRock::mMaxDistRock;
    using CReflForestRock::mMaxRockReflAngle;
    using CReflForestRock::mNrOfSpheres;
    using CReflForestRock::mPoints;
    using CReflForestRock::mPointSpacing;
    using CReflForestRock::mRcvForest;
    using CReflForestRock::mRcvRock;
    using CReflForestRock::mReduction;
    using CReflForestRock::mRock;
    using CReflForestRock::mRockCount;
    using CReflForestRock::mRockType;
    using CReflForestRock::mSrcForest;
    using CReflForestRock::mSrcRock;
    using CReflForestRock::mTreesPerCell;
};

class ReflForestRockTest : public ForestRockFixture {
protected:
    // The parameter file with `changes` ("" removes the key), then the model.
    std::unique_ptr<Probe> Make(const std::map<std::string, std::string>& changes = {})
    {
        UseParams(changes);
        return std::make_unique<Probe>(*mProgress, *mReceivers, *mSources, nullptr, *mMap, *mWalls,
                                       *mBuildings, *mDtm, *mNames, *mFreqs);
    }
};

TEST_F(ReflForestRockTest, ConstructorKeysAndRefusedValues)
{
    AddGroundTypes();
    // Every key missing in turn: the first missing one is named.
    for (const auto& [key, value] : cModelKeys) {
        SCOPED_TRACE(key);
        try {
            Make({{key, ""}});
            ADD_FAILURE() << "accepted";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), Format(msgParamLacks, {key}));
        }
    }
    const std::string inProc = msgErrInProc.Text() + "CReflForestRock: ";
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"LineSourcePointsDistFOREST", "0"}, {"LineSourcePointsDistFOREST", "-2"},
        {"RasterRatioRock", "0"},            {"RockGrid", "0"},
        {"RockGrid", "-5"},                  {"ForestGrid", "0"},
        {"ForestReflectors_NrOfSpheres", "-1"}};
    for (const auto& [key, value] : refused) {
        SCOPED_TRACE(key + " " + value);
        try {
            Make({{key, value}});
            ADD_FAILURE() << "accepted";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), inProc + key);
        }
    }
    try {
        Make({{"CliffReflectorsOn", "0"}, {"ForestReflectorsOn", "0"}});
        ADD_FAILURE() << "accepted";
    } catch (const ERangeError& e) {
        EXPECT_EQ(std::string(e.what()), msg1349.Text());
    }
    for (const auto& [text, used] : std::vector<std::pair<std::string, int32_t>>{
             {"0", 1}, {"-1", 1}, {"4", 4}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Make({{"ForestReflectors_Reduction", text}})->mReduction, used);
    }
    // No spheres is allowed; one kind off is allowed.
    EXPECT_EQ(Make({{"ForestReflectors_NrOfSpheres", "0"}, {"CliffReflectorsOn", "0"}})->mNrOfSpheres, 0);

    // Derived values: trees per cell, the rock type, the forest pyramid, and the rock
    // scattering column of the larger of the square (5 m x 2) and the terrain cell (10 m).
    auto model = Make();
    EXPECT_DOUBLE_EQ(model->mTreesPerCell, 25 * 0.0483);
    EXPECT_EQ(model->mRockType, 1);
    EXPECT_EQ(mMap->mLargestForestCell, 16);
    ASSERT_EQ(mFreqs->mScatRockDb.size(), 26u);
    for (std::size_t i = 0; i < 26; ++i)
        EXPECT_NEAR(mFreqs->mScatRockDb[i], 10 * std::log10(0.6 - 0.01 * double(i)), 1e-9);
    // A rock square of 20 m picks the coefficient of the largest squares.
    Make({{"RasterRatioRock", "4"}});
    EXPECT_NEAR(mFreqs->mScatRockDb[3], 10 * std::log10(0.9 - 0.06), 1e-9);
    // Squares below 8 m over a terrain of 5 m cells: the smallest squares' coefficient.
    mDtm->CreateMap(600000, 201000, 601000, 200000, 400, 5);
    Make({{"RasterRatioRock", "1"}});
    EXPECT_NEAR(mFreqs->mScatRockDb[3], 10 * std::log10(0.3 + 0.03), 1e-9);
}

// z = c + a x + b y: normal (2h)^2 (-a, -b, 1), area d sqrt(d^2 + (2h)^2 (a^2 + b^2)), with
// h = d/2 - 0.01; a square reaching beyond the terrain's edge gets (0, 0, 1) and area 1.
TEST_F(ReflForestRockTest, RockSquareOnPlanarSlopes)
{
    auto model = Make();
    const double d = 10, h = d / 2 - 0.01;
    struct Row {
        double a, b;
    };
    for (const Row& row : std::vector<Row>{{0, 0}, {0.3, -0.2}, {-1.2, 0.5}, {2, 1}, {0, -0.7}}) {
        SCOPED_TRACE(std::to_string(row.a) + " " + std::to_string(row.b));
        Plane(400, row.a, row.b);
        RpointElement r{CV3{503, 498, 0.8}, CV3{}, 0.8, 2};
        double area = 0;
        model->RockSquareGeometry(r, area);
        const double k = 4 * h * h;
        const double tol = 2e-3 * (1 + std::fabs(row.a) + std::fabs(row.b)) * k / 100;
        EXPECT_NEAR(r.Normal.x, -k * row.a, tol);
        EXPECT_NEAR(r.Normal.y, -k * row.b, tol);
        EXPECT_NEAR(r.Normal.z, k, 1e-9);
        EXPECT_NEAR(area, d * std::sqrt(d * d + k * (row.a * row.a + row.b * row.b)), 1e-3);
        EXPECT_NEAR(r.Point.z, 400 + 503 * row.a + 498 * row.b, 1e-3);
    }
    Plane(400, 0.3, 0.2);
    for (const CV2& at : {CV2{3, 500}, CV2{500, 1001}}) {
        RpointElement r{CV3{at.x, at.y, 0}, CV3{}, 0.8, 2};
        double area = 0;
        model->RockSquareGeometry(r, area);
        EXPECT_EQ(r.Normal.x, 0.0);
        EXPECT_EQ(r.Normal.y, 0.0);
        EXPECT_EQ(r.Normal.z, 1.0);
        EXPECT_EQ(area, 1.0);
    }
    // A corner on a node holding the no-data value.
    mDtm->SetToCornerCoordinates();
    Plane(400, 0, 0);
    (*mDtm->Heights)[mDtm->Scale->Index1d(50, 50)] = mDtm->NoDataValue;
    RpointElement r{CV3{504.99, 504.99, 0}, CV3{}, 0.8, 2};
    double area = 0;
    model->RockSquareGeometry(r, area);
    EXPECT_EQ(r.Normal.z, 1.0);
    EXPECT_EQ(area, 1.0);
}

// Lambert's law for a diffusely scattering area W: the received share is
// W |cs| |cr| / (4 pi^2 ds^2 dr^2); legs below minDistRockReflector count as that.
TEST_F(ReflForestRockTest, RockReflectionIsLambertScattering)
{
    auto model = Make();
    std::mt19937 rng(160);
    std::uniform_real_distribution<double> u(-1, 1);
    const std::size_t n = mFreqs->mF.size();
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        const double scale = run % 3 == 0 ? 4 : 200;
        const CV3 q{500 + 50 * u(rng), 500 + 50 * u(rng), 400 + 20 * u(rng)};
        const CV3 nrm{u(rng), u(rng), 0.5 + u(rng)};
        const double w = 10 + 200 * (u(rng) + 1);
        const CV3 p{q.x + scale * u(rng), q.y + scale * u(rng), q.z + scale * u(rng)};
        const CV3 rcv{q.x + scale * u(rng), q.y + scale * u(rng), q.z + scale * u(rng)};
        const RpointElement refl{q, nrm, w, 2};
        AReal a;
        model->RockReflection(0, p, a, 0, 0, refl, rcv);
        ASSERT_EQ(a.size(), n);
        const CV3 s{p.x - q.x, p.y - q.y, p.z - q.z}, r{rcv.x - q.x, rcv.y - q.y, rcv.z - q.z};
        const auto len = [](const CV3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); };
        const auto dot = [](const CV3& x, const CV3& y) { return x.x * y.x + x.y * y.y + x.z * y.z; };
        const double cs = std::fabs(dot(nrm, s)) / (len(nrm) * len(s));
        const double cr = std::fabs(dot(nrm, r)) / (len(nrm) * len(r));
        const double ds = std::max(len(s), 5.0), dr = std::max(len(r), 5.0);
        const double share = w * cs * cr / (4 * cPi * cPi * ds * ds * dr * dr);
        if (share < 1e-19)
            continue;
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(a[i] - (ds + dr) * mFreqs->mAatm1m[i] - mFreqs->mAgrRock[i] +
                            mFreqs->mScatRockDb[i],
                        -10 * std::log10(share), 1e-9);
    }
    // A normal at right angles to a leg: 199 dB of reflection loss.
    AReal a;
    model->RockReflection(0, CV3{600, 500, 400}, a, 0, 0,
                          RpointElement{CV3{500, 500, 400}, CV3{0, 0, 1}, 100, 2},
                          CV3{500, 600, 450});
    const double ds = 100, dr = std::hypot(100, 50);
    EXPECT_NEAR(a[0] - (ds + dr) * mFreqs->mAatm1m[0] - mFreqs->mAgrRock[0] + mFreqs->mScatRockDb[0],
                20 * std::log10(2 * ds * dr) + 20 * std::log10(cPi) + 199, 1e-9);
}

// Legs of 2 m count as minDistRockReflector (5 m) in spreading and air, while the path
// limit sees the true 4 m.
TEST_F(ReflForestRockTest, RockPathLimitUsesTrueLegs)
{
    AddSource("S", AV5{CV5{100, 100, 2, 0, 0}});
    AddReceiver("R", 104, 100, 2);
    const std::size_t n = mFreqs->mF.size();
    for (const auto& [limit, counted] : std::vector<std::pair<double, bool>>{{4.0, true}, {3.99, false}}) {
        SCOPED_TRACE(limit);
        auto model = Make();
        RecordingResults results(*mFreqs, *mNames);
        model->MakePointSources();
        model->mRock = {RpointElement{CV3{102, 100, 402}, CV3{1, 0, 0}, 50, 2}};
        model->mRcvRock = {0};
        model->mSrcRock = {{0}};
        model->mSrcForest = {{}};
        model->mMaxDistRock = limit;
        model->mCollector = &results;
        model->CalculateSource(0);
        ASSERT_EQ(results.stored.size(), 1u);
        EXPECT_EQ(model->mRockCount, counted ? 1 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            const double expected = counted ? 10 * mFreqs->mAatm1m[i] + 20 * std::log10(2 * 5 * 5) +
                                                  20 * std::log10(cPi) - 10 * std::log10(50.0) +
                                                  mFreqs->mAgrRock[i] - mFreqs->mScatRockDb[i]
                                            : 199;
            EXPECT_NEAR(results.stored[0].levels[i], expected, 1e-6);
        }
    }
}

// The forest term for geometries whose three Fresnel zones lie on the edge: trunks
// W_zyl trees Weight F^2 rho_zyl / dshort / (4 pi (dr_g + ds_g)^2) and crowns
// W_sph trees Weight rho_sph spheres / (4 pi (dr ds)^2), F = 1.
TEST_F(ReflForestRockTest, ForestReflectionAgainstTrunkAndCrownSums)
{
    auto model = Make({{"ForestHeight", "60"}});
    const std::size_t n = mFreqs->mF.size();
    const double fh = 60, sl = 2, weight = 0.4;
    const CV3 q{500, 500, 400 + fh / 3};
    const RpointElement refl{q, CV3{0, 0, 1}, weight, sl};
    // The third zone (path difference one wavelength at the lowest band) on the edge's
    // line, found here by bisection: it must lie between the foot and the top.
    const auto zoneInside = [&](double ls, double hs, double lr, double hr) {
        const double lambda = mFreqs->mC / mFreqs->mF[0];
        const double r = std::hypot(ls + lr, hs - hr);
        const auto excess = [&](double y) {
            return std::hypot(ls, hs - y) + std::hypot(lr, hr - y) - r - lambda;
        };
        const double mid = (hs * lr + hr * ls) / (ls + lr);
        return mid > 0 && mid < fh && excess(0) > 0 && excess(fh) > 0 && excess(mid) < 0;
    };
    struct Row {
        const char* name;
        CV3 point, receiver;
        int32_t angleClass;
        bool onEdge;
    };
    const double z = 400 + 30;
    const std::vector<Row> rows = {
        {"90 degrees", CV3{530, 500, z}, CV3{500, 540, z}, 6, true},
        {"exactly 135 degrees", CV3{530, 500, z}, CV3{470, 530, z}, 9, true},
        {"point and receiver mirror each other", CV3{530, 500, z}, CV3{500, 530, z}, 6, true},
        {"both far above the top", CV3{530, 500, z + 250}, CV3{500, 540, z + 250}, 6, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double angle = 0;
        ASSERT_TRUE(model->ForestAngle(row.point, row.receiver, angle, refl));
        const double gz = q.z - fh / 3;
        const double ls = std::hypot(row.point.x - q.x, row.point.y - q.y);
        const double lr = std::hypot(row.receiver.x - q.x, row.receiver.y - q.y);
        EXPECT_EQ(zoneInside(ls, row.point.z - gz, lr, row.receiver.z - gz), row.onEdge);
        AReal a;
        model->ForestReflection(0, row.point, a, 0, angle, 0, refl, row.receiver);
        ASSERT_EQ(a.size(), n);
        const double trees = sl * sl * 25 * 0.0483;
        const double dmin = std::max(3 * sl * 5, fh);
        const CV3 foot{q.x, q.y, gz};
        const auto dist = [](const CV3& x, const CV3& y) {
            return std::sqrt((x.x - y.x) * (x.x - y.x) + (x.y - y.y) * (x.y - y.y) + (x.z - y.z) * (x.z - y.z));
        };
        const double dsg = std::max(dist(row.point, foot), dmin);
        const double drg = std::max(dist(row.receiver, foot), dmin);
        const double ds = std::max(dist(row.point, q), dmin);
        const double dr = std::max(dist(row.receiver, q), dmin);
        for (std::size_t i = 0; i < n; ++i) {
            const double crownWeight = i <= 10 ? 1.0 : i <= 16 ? 0.5 : 0.25;
            const double et = row.onEdge ? trees * weight * constRhoZyl[i][std::size_t(row.angleClass)] /
                                               std::min(dsg, drg) / (4 * cPi * (drg + dsg) * (drg + dsg))
                                         : 1e-20;
            const double ec = crownWeight * trees * weight * constRhoSph[i][std::size_t(row.angleClass)] * 3 /
                              (4 * cPi * (dr * ds) * (dr * ds));
            const double expected = -10 * std::log10(et + ec) + (ds + dr) * mFreqs->mAatm1m[i] +
                                    mFreqs->mAgrForest[i];
            EXPECT_NEAR(a[i], expected, 1e-5) << i;
        }
    }
    // On the straight line through the reflector (180 degrees): no reflection.
    double angle = 0;
    EXPECT_FALSE(model->ForestAngle(CV3{530, 500, z}, CV3{460, 500, z}, angle, refl));
    EXPECT_DOUBLE_EQ(angle, cPi);
    EXPECT_FALSE(model->ForestAngle(CV3{530, 500, z}, CV3{470, 529, z}, angle, refl));
}

TEST_F(ReflForestRockTest, PointWeightsAndFactor)
{
    auto model = Make();
    // 27 m at 10 m: points at 0, 10 and 20 m standing for 10, 10 and 7 m.
    AddSource("L", AV5{CV5{100, 100, 2, 0, 0}, CV5{127, 100, 2, 0, 0}});
    AddSource("P", AV5{CV5{300, 300, 2, 0, 0}});
    model->MakePointSources();
    ASSERT_EQ(model->mPoints.size(), 2u);
    ASSERT_EQ(model->mPoints[0].size(), 3u);
    EXPECT_DOUBLE_EQ(model->PointWeight(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(model->PointWeight(0, 1), 1.0);
    EXPECT_NEAR(model->PointWeight(0, 2), 0.7, 1e-12);
    ASSERT_EQ(model->mPoints[1].size(), 1u);
    EXPECT_DOUBLE_EQ(model->PointWeight(1, 0), 1.0);
    const std::size_t n = mFreqs->mF.size();
    for (const auto& [source, factor] : std::vector<std::pair<int32_t, double>>{{0, 10}, {1, 1}}) {
        CLineResult result;
        result.Levels3 = {RlevelResult{"05", AReal(n, 0.5)}};
        model->AddToResult(source, AReal(n, 1.0), result, AReal(n, 2.0));
        for (double v : result.Levels3[0].Levels)
            EXPECT_DOUBLE_EQ(v, 0.5 + 3 * factor);
    }
    CLineResult result;
    result.Levels3 = {RlevelResult{"05", AReal(n, 0.0)}};
    EXPECT_THROW(model->AddToResult(0, AReal(n - 1, 1.0), result, AReal(n, 2.0)), EMathError);
}

// Without a rock or forest ground type there are no reflectors: every pair gets 199 dB,
// the results carry their names and flags, and the collector writes after every 1000th
// result and once more per source.
TEST_F(ReflForestRockTest, NoReflectorsGive199AndBlockedWrites)
{
    auto model = Make();
    AddSource("S1", AV5{CV5{100, 100, 2, 0, 0}}, 3);
    AddSource("S2", AV5{CV5{200, 100, 2, 0, 0}}, -1);
    for (int r = 0; r < 1001; ++r)
        AddReceiver("R" + std::to_string(r), 100 + 0.5 * (r % 100), 300 + r / 100, 4);
    RecordingResults results(*mFreqs, *mNames);
    model->CalculateAll(results);
    EXPECT_TRUE(model->mRock.empty());
    EXPECT_TRUE(model->mForest.empty());
    EXPECT_EQ(results.sizes, (std::vector<std::size_t>{1000, 1, 1000, 1}));
    ASSERT_EQ(results.stored.size(), 2002u);
    const std::size_t n = mFreqs->mF.size();
    for (std::size_t k : {std::size_t(0), std::size_t(1000), std::size_t(1001), std::size_t(2001)}) {
        const RStored& s = results.stored[k];
        const bool first = k < 1001;
        EXPECT_EQ(s.src, first ? "S1" : "S2");
        EXPECT_EQ(s.srcIndex, first ? 0 : 1);
        EXPECT_EQ(s.rcvIndex, static_cast<int32_t>(k % 1001));
        EXPECT_EQ(s.rcv, "R" + std::to_string(k % 1001));
        EXPECT_EQ(s.level, first ? "05" : "");
        EXPECT_EQ(s.sub, first ? "05_" : "");
        EXPECT_FALSE(s.flag);
        EXPECT_FALSE(s.outOfRange);
        EXPECT_TRUE(s.complete);
        ASSERT_EQ(s.levels.size(), n);
        ASSERT_EQ(s.ages.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_DOUBLE_EQ(s.levels[i], 199);
            EXPECT_DOUBLE_EQ(s.ages[i], 199);
        }
    }
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find(msgRockRefl.Text() + "\t0\r\n"), std::string::npos);
    EXPECT_NE(log.find(msgForestRefl.Text() + "\t0\r\n"), std::string::npos);
    EXPECT_NE(log.find(msgTrees.Text() + "\t0\r\n"), std::string::npos);
    EXPECT_NE(log.find(msg1517.Text() + "0\r\n"), std::string::npos);
    EXPECT_NE(log.find(msg1518.Text() + "0\r\n"), std::string::npos);
}

// One rock square of 10 m on flat ground, one source point and one receiver 50 m from it
// and 20 m above ground: the lists byte for byte, the level against Lambert's law, and
// the four files of an earlier run gone.
TEST_F(ReflForestRockTest, ListsAndOneRockReflection)
{
    AddGroundTypes();
    Rectangle(98, 98, 112, 112, 1);
    AddSource("S", AV5{CV5{155, 105, 20, 0, 0}});
    AddReceiver("R", 105, 155, 20);
    const std::string prefix = mLog.Folder() + "Site";
    for (const char* f : {"RockReflections.txt", "ForestReflections.txt", "RockReflectors.txt",
                          "ForestReflectors.txt"})
        mLog.Write(std::string("Site") + f, "old run\r\n");
    auto model = Make({{"LogReflectionPoints", "1"}});
    RecordingResults results(*mFreqs, *mNames);
    model->CalculateAll(results);
    ASSERT_EQ(model->mRock.size(), 1u);
    const std::string sum = "Sum( Weight[ i] x ( ForestGrid x SquareLen[ i])^2) =\t";
    const double w = model->mRock[0].Weight;
    // The square's corners lie 4.99 m from its centre; its normal is the side squared.
    const double side = (105 + 4.99) - (105 - 4.99);
    EXPECT_NEAR(w, 80, 1e-9);
    EXPECT_EQ(ReadAll(prefix + "RockReflectors.txt"),
              "Fels-Reflexionspunkte\r\n---------------------\r\n"
              "Punkt (x,y,z), SquareLen, Orientierung (x,y,z), Gewicht\r\n\r\n"
              "600105\t200105\t400\t2\t0\t0\t" + G(side * side) + "\t" + G(w) + "\r\n\r\n" +
                  sum + G(w * 100) + "\r\n");
    EXPECT_EQ(ReadAll(prefix + "ForestReflectors.txt"),
              "Wald-Reflexionspunkte\r\n---------------------\r\nKeine Reflexionspunkte.\r\n");
    EXPECT_EQ(ReadAll(prefix + "RockReflections.txt"),
              "Src xyz =\t600155\t200105\t420\tRock xyz =\t600105\t200105\t400\tWeight =\t" + G(w) +
                  "\tSquareLen =\t2\tRcv xyz =\t600105\t200155\t420\r\n\r\n" + sum + G(w * 100) + "\r\n");
    EXPECT_EQ(ReadAll(prefix + "ForestReflections.txt"), "\r\n" + sum + "0\r\n");
    EXPECT_EQ(model->mRockCount, 1);
    EXPECT_EQ(model->mForestCount, 0);
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find(sum + "8000.000\r\n"), std::string::npos);
    EXPECT_NE(log.find(msg1517.Text() + "1\r\n"), std::string::npos);

    ASSERT_EQ(results.stored.size(), 1u);
    const RStored& s = results.stored[0];
    const double d = std::hypot(50, 20), c = 20 / d;
    for (std::size_t i = 0; i < mFreqs->mF.size(); ++i) {
        const double expected = 2 * d * mFreqs->mAatm1m[i] + mFreqs->mAgrRock[i] -
                                mFreqs->mScatRockDb[i] -
                                10 * std::log10(w * c * c / (4 * cPi * cPi * d * d * d * d));
        EXPECT_NEAR(s.levels[i], expected, 1e-6);
        EXPECT_DOUBLE_EQ(s.ages[i], s.levels[i]);
    }

    // Without the lists the files of an earlier run are gone and none is written.
    for (const char* f : {"RockReflections.txt", "RockReflectors.txt"})
        mLog.Write(std::string("Site") + f, "old run\r\n");
    auto quiet = Make();
    RecordingResults more(*mFreqs, *mNames);
    quiet->CalculateAll(more);
    EXPECT_FALSE(Exists(prefix + "RockReflections.txt"));
    EXPECT_FALSE(Exists(prefix + "RockReflectors.txt"));
}

// Relevance codes: 0 for ends within 0.1 m, the forest metres on a free line, 255 for a
// blocked line, for 300 m of forest and for a profile that fails; the distance limit is
// inclusive and an angle exactly at the limit is relevant.
TEST_F(ReflForestRockTest, RelevanceCodes)
{
    AddGroundTypes();
    Rectangle(197.5, 0, 237.5, 200, 2);
    Rectangle(0, 600, 1000, 1000, 2);
    auto model = Make();
    CGroundRelief relief(*mNames->mValues);
    CGroundReliefSegmented profile(*mNames->mValues, *mDtm, mBuildings.get(), mWalls.get(), *mMap,
                                   nullptr, relief);
    EXPECT_EQ(model->RelevantPath(profile, CV3{100, 100, 0}, CV3{100.1, 99.9, 4}, -1, 3), 0);
    const uint8_t forty = model->RelevantPath(profile, CV3{100, 100, 5}, CV3{300, 100, 5}, -1, 4);
    EXPECT_NEAR(forty, 40, 5);
    EXPECT_EQ(model->RelevantPath(profile, CV3{100, 650, 5}, CV3{450, 650, 5}, -1, 4), 255);
    EXPECT_EQ(model->RelevantPath(profile, CV3{100, 300, 5}, CV3{140, 300, 5}, -1, 3), 0);
    // A ridge 50 m high across the line.
    for (int j = 0; j < mDtm->Ny(); ++j)
        (*mDtm->Heights)[mDtm->Scale->Index1d(12, j)] = 450;
    EXPECT_EQ(model->RelevantPath(profile, CV3{100, 300, 5}, CV3{140, 300, 5}, -1, 3), 255);
    // The end outside the terrain: the profile fails.
    const int32_t warnings = gWarnCountRemaining;
    EXPECT_EQ(model->RelevantPath(profile, CV3{100, 300, 5}, CV3{1500, 300, 5}, -1, 1), 255);
    EXPECT_EQ(gWarnCountRemaining, warnings + 1);
    const std::string log = mLog.LogText();
    const std::string head = msg1360.Text().substr(0, msg1360.Text().find("%0s"));
    const std::size_t at = log.find(head + mDtm->KoordStr(CV3{100, 300, 5}));
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.find(mDtm->KoordStr(CV3{1500, 300, 5}), at), std::string::npos);

    // Step 1 over one rock reflector facing +x: receivers at exactly the distance limit and
    // 1 cm beyond it; then the angle at the limit and just beyond.
    Plane(400, 0, 0);
    model->mRock = {RpointElement{CV3{500, 500, 402}, CV3{1, 0, 0}, 80, 2}};
    model->mForest.clear();
    model->mMaxDistRock = 300;
    AddReceiver("at the limit", 800, 500, 2);
    AddReceiver("beyond", 800.01, 500, 2);
    AddReceiver("at the angle", 600, 550, 2);
    const CV3 toAngle{100, 50, 0};
    model->mMaxRockReflAngle = Angle(CV3{1, 0, 0}, toAngle, 0.0);
    model->RelevanceReceivers();
    EXPECT_EQ(model->ReceiverRockCode(0, 0), 0);
    EXPECT_EQ(model->ReceiverRockCode(1, 0), 255);
    EXPECT_EQ(model->ReceiverRockCode(2, 0), 0);
    model->mMaxRockReflAngle = std::nextafter(model->mMaxRockReflAngle, 0.0);
    model->RelevanceReceivers();
    EXPECT_EQ(model->ReceiverRockCode(2, 0), 255);
}

// Reflectors within the safety margin go, with one warning each only when LogSize > 1,
// and one summary when all of a kind went.
TEST_F(ReflForestRockTest, BorderRemoval)
{
    for (int32_t logSize : {1, 2}) {
        SCOPED_TRACE(logSize);
        auto model = Make({{"LogSize", std::to_string(logSize)}});
        const ApointElement rock = {RpointElement{CV3{10, 500, 0}, CV3{}, 1, 2},
                                    RpointElement{CV3{500, 500, 0}, CV3{}, 1, 2},
                                    RpointElement{CV3{500, 990, 0}, CV3{}, 1, 2}};
        ApointElement list = rock;
        const int32_t before = gWarnCountRemaining;
        const std::size_t logBefore = mLog.LogText().size();
        model->RemoveBorderReflectors(list, 2);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Point.x, 500);
        const std::string added = mLog.LogText().substr(logBefore);
        EXPECT_EQ(gWarnCountRemaining - before, logSize > 1 ? 2 : 0);
        EXPECT_EQ(added.find(msg1351.Text() + mDtm->KoordStr(rock[0].Point)) != std::string::npos,
                  logSize > 1);
        ApointElement forest = {rock[0], rock[2]};
        const int32_t before2 = gWarnCountRemaining;
        const std::size_t logBefore2 = mLog.LogText().size();
        model->RemoveBorderReflectors(forest, 1);
        EXPECT_TRUE(forest.empty());
        EXPECT_EQ(gWarnCountRemaining - before2, logSize > 1 ? 3 : 1);
        EXPECT_NE(mLog.LogText().substr(logBefore2).find(Format(msg1355, {2})), std::string::npos);
        ApointElement none;
        const int32_t before3 = gWarnCountRemaining;
        model->RemoveBorderReflectors(none, 1);
        EXPECT_EQ(gWarnCountRemaining, before3);
    }
}

} // namespace
