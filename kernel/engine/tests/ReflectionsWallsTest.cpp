// Tests of the wall reflections' parameters and geometry: the constructor's edge cases and
// refused values as a table, wall boxes and face subdivision, outward normals of random
// outlines against a crossing-number test written here, patches, the open-segment crossing,
// the train body with one point, and surface links with occlusion.
#include "kernel/engine/ReflectionsWalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/engine/tests/DetourTestSupport.h"

namespace {

using detour_test::DetourFixture;
using detour_test::KeepingCollector;

// Crossing-number test: a ray to +x from p crosses the outline an odd number of times.
bool Inside(const std::vector<CV2>& outline, const CV2& p)
{
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const CV2& a = outline[i];
        const CV2& b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

class ReflectionsWallsTest : public DetourFixture {
protected:
    void SetUp() override
    {
        DetourFixture::SetUp();
        mProgress = std::make_unique<CProgressCounter>(*mNames);
        mSourcesIn = std::make_unique<CSourceInputs>(*mFreqs);
        mReceiversIn = std::make_unique<CReceivInputs>();
    }

    // The parameter file with `changes` applied ("" as value removes the key).
    void Parameters(const std::map<std::string, std::string>& changes)
    {
        UseParameters(detour_test::cWallReflectionKeys, changes);
    }

    std::unique_ptr<CReflectionsWalls> Make(const std::map<std::string, std::string>& changes = {})
    {
        Parameters(changes);
        return std::make_unique<CReflectionsWalls>(*mProgress, *mFreqs, *mNames, *mDhm,
                                                   *mBuildings, *mWalls, *mMap, mArea,
                                                   *mSourcesIn, *mReceiversIn);
    }

    std::unique_ptr<CProgressCounter> mProgress;
    std::unique_ptr<CSourceInputs> mSourcesIn;
    std::unique_ptr<CReceivInputs> mReceiversIn;
};

TEST_F(ReflectionsWallsTest, ConstructorEdgeCases)
{
    const int32_t bands = static_cast<int32_t>(mFreqs->mF.size());
    int32_t at500 = 0;
    while (mFreqs->mF[static_cast<std::size_t>(at500)] < 500)
        ++at500;
    struct Row {
        const char* name;
        std::map<std::string, std::string> changes;
        std::string error;   // empty: accepted
        int32_t transition;  // when accepted
        const Alangu* line;  // its log line
    };
    const std::string inProc = msgErrInProc.Text() + "CReflectionsWalls: ";
    const std::vector<Row> rows = {
        {"transition below the lowest band", {{"ReflUebergangsFrequenz", "10"}}, "", 0, &msg1374},
        {"transition at the lowest band", {{"ReflUebergangsFrequenz", "24"}}, "", 0, &msg1374},
        {"transition above the highest band", {{"ReflUebergangsFrequenz", "20000"}}, "", bands,
         &msg1375},
        {"transition in between", {}, "", at500, &msg1376},
        {"ReflMaxDist equal to MaxDistance", {{"ReflMaxDist", "100"}}, "", at500, &msg1376},
        {"ReflMaxDist 1 cm more", {{"ReflMaxDist", "100.01"}},
         "ReflMaxDist muss <= MaxDistance sein", 0, nullptr},
        {"segments of 6 m for a spacing of 2 m", {{"ReflMaxWallSegmentVert", "6"}}, "", at500,
         &msg1376},
        {"horizontal segment 5.99 m", {{"ReflMaxWallSegmentHoriz", "5.99"}}, msg1522.Text(), 0,
         nullptr},
        {"vertical segment 5.99 m", {{"ReflMaxWallSegmentVert", "5.99"}}, msg1523.Text(), 0,
         nullptr},
        {"LogSize missing", {{"LogSize", ""}}, "LogSize fehlt im Parameterfile", 0, nullptr},
        {"ReflLimit missing", {{"ReflLimit", ""}}, Format(msgParamLacks, {"ReflLimit"}), 0,
         nullptr},
        {"coherent spacing factor 0", {{"ReflSpacingFactorKohaerent", "0"}},
         inProc + "ReflSpacingFactorKohaerent", 0, nullptr},
        {"incoherent spacing negative", {{"ReflSpacingInkohaerent", "-1"}},
         inProc + "ReflSpacingInkohaerent", 0, nullptr},
        {"horizontal segment 0", {{"ReflMaxWallSegmentHoriz", "0"}},
         inProc + "ReflMaxWallSegmentHoriz", 0, nullptr},
        {"vertical segment 0", {{"ReflMaxWallSegmentVert", "0"}},
         inProc + "ReflMaxWallSegmentVert", 0, nullptr},
        {"point spacing 0", {{"LineSourcePointsDistREFLECT", "0"}},
         inProc + "LineSourcePointsDistREFLECT", 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.error.empty()) {
            try {
                Make(row.changes);
                ADD_FAILURE() << "accepted";
            } catch (const EInOutError& e) {
                EXPECT_EQ(std::string(e.what()), row.error);
            }
            continue;
        }
        const std::size_t before = mLog.LogText().size();
        const auto refl = Make(row.changes);
        EXPECT_EQ(refl->mTransitionBand, row.transition);
        EXPECT_EQ(mLog.LogText().substr(before), row.line->Text() + "\r\n");
        EXPECT_DOUBLE_EQ(refl->mPatchSideIncoherent, 4.0);
        EXPECT_DOUBLE_EQ(refl->mMinDistIncoherent, 4.0 / 3);
        EXPECT_DOUBLE_EQ(refl->mReflMaxDistDouble, 200.0);
    }
}

TEST_F(ReflectionsWallsTest, WallBoxAndFaceSubdivision)
{
    // A wall of two vertices, 4 m and 6 m high: one box 5 m high, 0.1 m thick.
    mWalls->mPolylines.push_back(RBuildLine{});
    mWalls->mPolylines[0].Vertices = {CV5b{10, 10, 104, 4, 100, true}, CV5b{30, 12, 106, 6, 100, true}};
    mWalls->mPolylines[0].Alpha = 0.2;
    // A building 25 m x 10 m, 7 m high.
    AddObject(*mBuildings, {{100, 100}, {125, 100}, {125, 110}, {100, 110}}, 107, 100, 100, true);
    auto refl = Make({{"ReflSpacingInkohaerent", "1"}, {"ReflMaxWallSegmentHoriz", "10"},
                      {"ReflMaxWallSegmentVert", "5"}});
    refl->BuildPolygons();
    ASSERT_EQ(refl->mPoly.size(), 3u);
    const polygon_r& box = refl->mPoly[1];
    EXPECT_FLOAT_EQ(box.height, 5.0f);
    EXPECT_EQ(box.count, 4);
    EXPECT_FLOAT_EQ(box.points[4].y, 10.1f);
    EXPECT_FLOAT_EQ(box.absorption, 0.2f);
    refl->BuildSurfaces();
    // The building's 25 m faces give 3 x 2 surfaces, its 10 m faces 1 x 2.
    int32_t fromBuilding = 0;
    for (std::size_t i = 1; i < refl->mSurf.size(); ++i)
        if (refl->mSurf[i].building == 0)
            ++fromBuilding;
    EXPECT_EQ(fromBuilding, 6 + 2 + 6 + 2);
    // The first face of the building: columns of 25/3 m, rows of 3.5 m, bottom row first.
    const flaeche_r* first = nullptr;
    for (std::size_t i = 1; i < refl->mSurf.size() && first == nullptr; ++i)
        if (refl->mSurf[i].building == 0)
            first = &refl->mSurf[i];
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->corner[1].x - first->corner[0].x, 25.0 / 3, 1e-4);
    EXPECT_NEAR(first->corner[2].z - first->corner[1].z, 3.5, 1e-4);
    EXPECT_NEAR(refl->SurfaceArea(*first), 25.0 / 3 * 3.5, 1e-3);
    EXPECT_FLOAT_EQ(first->normal.y, -1.0f);
    // Zero-length and zero-height faces give nothing.
    mBuildings->mPolylines.clear();
    mWalls->mPolylines.clear();
    AddObject(*mBuildings, {{0, 0}, {10, 0}, {10, 0}, {10, 10}}, 5, 0, 0, true);
    AddObject(*mBuildings, {{50, 0}, {60, 0}, {60, 10}}, 0, 0, 0, true);
    refl->BuildPolygons();
    refl->BuildSurfaces();
    // Faces of 10 m, 10 m and 14.1 m, 5 m high: 1 + 1 + 2 surfaces; none from the repeated
    // corner, none from the closing corner, none from the building without height.
    EXPECT_EQ(refl->SurfaceCount(), 4);
}

// Random star-shaped outlines, convex and concave, in both turning senses: the normal of
// every surface points out of its building.
TEST_F(ReflectionsWallsTest, NormalsPointOut)
{
    std::mt19937 rng(31);
    std::uniform_real_distribution<double> u(0, 1);
    auto refl = Make();
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        mBuildings->mPolylines.clear();
        const int n = 3 + static_cast<int>(8 * u(rng));
        const bool concave = run % 2 == 1;
        const bool clockwise = run % 4 >= 2;
        std::vector<CV2> outline;
        for (int k = 0; k < n; ++k) {
            const double t = 6.283 * (k + 0.5 * u(rng)) / n * (clockwise ? -1 : 1);
            const double r = concave ? 10 + 30 * u(rng) : 25;
            outline.push_back(CV2{500 + r * std::cos(t), 500 + r * std::sin(t)});
        }
        AddObject(*mBuildings, outline, 10, 0, 0, true);
        refl->BuildPolygons();
        refl->BuildSurfaces();
        ASSERT_GT(refl->SurfaceCount(), 0);
        for (int32_t i = 1; i <= refl->SurfaceCount(); ++i) {
            const flaeche_r& f = refl->mSurf[static_cast<std::size_t>(i)];
            const CV2 m{(f.corner[0].x + f.corner[1].x) / 2.0, (f.corner[0].y + f.corner[1].y) / 2.0};
            EXPECT_FALSE(Inside(outline, CV2{m.x + 0.05 * f.normal.x, m.y + 0.05 * f.normal.y}));
            EXPECT_TRUE(Inside(outline, CV2{m.x - 0.05 * f.normal.x, m.y - 0.05 * f.normal.y}));
        }
    }
}

TEST_F(ReflectionsWallsTest, PatchesCrossingsAndTrainBody)
{
    auto refl = Make();
    flaeche_r s;
    s.corner[0] = CV3s{0, 0, 10};
    s.corner[1] = CV3s{6, 8, 10};
    s.corner[2] = CV3s{6, 8, 13.5};
    s.corner[3] = CV3s{0, 0, 13.5};
    refl->mSurf = {flaeche_r{}, s};
    refl->MakePatches(1.0);
    // 10 m wide, 3.5 m high with 1 m patches: 10 x 4 (3.5 rounds to the even 4).
    const flaeche_r& f = refl->mSurf[1];
    EXPECT_EQ(f.patchCount, 40);
    EXPECT_FLOAT_EQ(f.patchArea, 1.0f);
    EXPECT_NEAR(f.patch[1].x, 0.3, 1e-5);
    EXPECT_NEAR(f.patch[1].y, 0.4, 1e-5);
    EXPECT_NEAR(f.patch[1].z, 10.5, 1e-5);
    EXPECT_NEAR(f.patch[40].z, 13.5, 1e-5);
    EXPECT_EQ(f.eTotal.size(), static_cast<std::size_t>(11 * 5 + 1));

    struct Row {
        const char* name;
        double c[8];
        bool cross;
    };
    const std::vector<Row> rows = {
        {"crossing", {0, 0, 2, 2, 0, 2, 2, 0}, true},
        {"touching at an end", {0, 0, 2, 2, 2, 2, 3, 0}, false},
        {"T-junction", {0, 0, 2, 0, 1, 0, 1, 2}, false},
        {"parallel", {0, 0, 2, 0, 0, 1, 2, 1}, false},
        {"apart", {0, 0, 1, 1, 3, 0, 4, -1}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double* c = row.c;
        EXPECT_EQ(CReflectionsWalls::SegmentsCross(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]),
                  row.cross);
    }

    // One point source has no segment: no train body.
    refl->mQ = {RPointSourceEntry{}, RPointSourceEntry{1, 2, 3, 1, 0}};
    refl->mPoly.assign(1, polygon_r{});
    refl->AddTrainBodyReflector();
    EXPECT_EQ(refl->mPoly.size(), 1u);
    refl->mQ.push_back(RPointSourceEntry{11, 2, 3, 1, 0});
    refl->mQ.push_back(RPointSourceEntry{21, 2, 3, 1, 0});
    refl->AddTrainBodyReflector();
    ASSERT_EQ(refl->mPoly.size(), 2u);
    EXPECT_EQ(refl->mPoly[1].count, 6);
    EXPECT_FLOAT_EQ(refl->mPoly[1].height, 4.0f);
}

// Two walls facing each other are linked; a third across the path between them blocks it;
// midpoints closer than sqrt(0.3) m are never linked.
TEST_F(ReflectionsWallsTest, SurfaceLinksAndOcclusion)
{
    auto refl = Make({{"ReflMaxWallSegmentHoriz", "50"}, {"ReflMaxWallSegmentVert", "50"}});
    const auto face = [](double x0, double y0, double x1, double y1, double nx, double ny) {
        flaeche_r f;
        f.corner[0] = CV3s{float(x0), float(y0), 0};
        f.corner[1] = CV3s{float(x1), float(y1), 0};
        f.corner[2] = CV3s{float(x1), float(y1), 10};
        f.corner[3] = CV3s{float(x0), float(y0), 10};
        f.mid = CV3s{float((x0 + x1) / 2), float((y0 + y1) / 2), 5};
        f.normal = CV3s{float(nx), float(ny), 0};
        return f;
    };
    refl->mSurf = {flaeche_r{}, face(0, 0, 10, 0, 0, 1), face(10, 20, 0, 20, 0, -1)};
    refl->create_visibility_table_Surfaces();
    ASSERT_EQ(refl->mSurf[1].links.size(), 1u);
    EXPECT_EQ(refl->mSurf[1].linkDist[0], 20);
    EXPECT_NEAR(refl->mSurf[1].linkCoupling[0], 1.0 / 400, 1e-9);
    // A screen across the middle, facing both (linked to each), blocks the link.
    refl->mSurf.push_back(face(-5, 10, 15, 10, 0, -1));
    refl->mSurf.push_back(face(15, 10.1f, -5, 10.1f, 0, 1));
    refl->create_visibility_table_Surfaces();
    ASSERT_FALSE(refl->mSurf[1].links.empty());
    EXPECT_EQ(refl->mSurf[1].links[0], 2);
    EXPECT_EQ(refl->mSurf[1].linkCoupling[0], 0.0f);
    // Midpoints 0.5 m apart in plan: no link.
    refl->mSurf = {flaeche_r{}, face(0, 0, 10, 0, 0, 1), face(10, 0.5, 0, 0.5, 0, -1)};
    refl->create_visibility_table_Surfaces();
    EXPECT_TRUE(refl->mSurf[1].links.empty());
    EXPECT_EQ(WholeMetres(70000.0), 65535);
    EXPECT_EQ(WholeMetres(2.5), 2);
    EXPECT_EQ(WholeMetres(3.5), 4);
}


// One wall 40 m x 30 m in the plane y = 0, facing +y; a point source and a receiver in front.
class ReflectionsFieldTest : public ReflectionsWallsTest {
protected:
    void Scene(CReflectionsWalls& refl, double absorption, const CV3s& source, const CV3s& receiver)
    {
        detour_test::OneWallScene(refl, absorption, source, receiver);
    }
    int32_t Band(double nominal) const
    {
        for (std::size_t i = 0; i < mFreqs->mFnorm.size(); ++i)
            if (mFreqs->mFnorm[i] == nominal)
                return static_cast<int32_t>(i);
        return -1;
    }
};

// A rigid wall: the doubled surface pressure integrated like a Rayleigh integral gives the
// mirror source, 10 lg(1.24 c 1e-12 W / (4 pi R^2) / (2e-5)^2), R from the mirror image.
TEST_F(ReflectionsFieldTest, CoherentFieldIsTheMirrorSource)
{
    auto refl = Make({{"ReflUebergangsFrequenz", "20000"}, {"ReflSpacingFactorKohaerent", "0.11"}});
    const CV3s source{-3, 5, 10}, receiver{3, 8, 12};
    Scene(*refl, 0, source, receiver);
    const double R = std::sqrt(36.0 + 169.0 + 4.0);
    const double c = mFreqs->mC;
    const double expected = 10 * std::log10(1.24 * c * 1e-12 / (4 * 3.14159265358979 * R * R) / 4e-10);
    for (double nominal : {250.0, 500.0}) {
        SCOPED_TRACE(nominal);
        const int32_t band = Band(nominal);
        ASSERT_GE(band, 0);
        refl->CalcBandCoherent(0, band);
        EXPECT_NEAR(refl->mRcv[1].levels[static_cast<std::size_t>(band)], expected, 1.0);
    }
}

// The incoherent field with patches that tile the wall exactly (1 m) against a quadrature
// of the Lambert integral on a grid ten times finer.
TEST_F(ReflectionsFieldTest, IncoherentFieldIsTheLambertIntegral)
{
    auto refl = Make({{"ReflUebergangsFrequenz", "10"}, {"ReflSpacingInkohaerent", "0.5"},
                      {"ReflMaxWallSegmentHoriz", "40"}, {"ReflMaxWallSegmentVert", "30"}});
    const CV3s source{-4, 6, 9}, receiver{5, 9, 14};
    for (double alpha : {0.0, 0.3}) {
        SCOPED_TRACE(alpha);
        Scene(*refl, alpha, source, receiver);
        refl->CalcBandIncoherent(0, 0);
        double sum = 0;
        const double h = 0.1;
        for (double x = -20 + h / 2; x < 20; x += h)
            for (double z = h / 2; z < 30; z += h) {
                const double sx = source.x - x, sy = source.y, sz = source.z - z;
                const double rx = receiver.x - x, ry = receiver.y, rz = receiver.z - z;
                const double rs2 = sx * sx + sy * sy + sz * sz, rr2 = rx * rx + ry * ry + rz * rz;
                sum += (sy / std::sqrt(rs2)) * (ry / std::sqrt(rr2)) / (rs2 * rr2) * h * h;
            }
        const double pi = 3.14159265358979;
        const double e = 2e-12 * (1 - alpha) / (4 * pi * pi) * sum;
        EXPECT_NEAR(refl->mRcv[1].levels[0], 10 * std::log10(1e12 * e), 0.1);
    }
}

// Two facing walls: an incoherent iteration adds energy, never removes it.
TEST_F(ReflectionsFieldTest, ExchangeAddsEnergy)
{
    auto refl = Make({{"ReflSpacingInkohaerent", "0.5"}, {"ReflLimit", "1e-9"}});
    Scene(*refl, 0.2, CV3s{-4, 6, 9}, CV3s{5, 9, 14});
    flaeche_r back = refl->mSurf[1];
    for (CV3s& c : back.corner)
        c.y = 12;
    std::swap(back.corner[0], back.corner[1]);
    std::swap(back.corner[2], back.corner[3]);
    back.mid.y = 12;
    back.normal = CV3s{0, -1, 0};
    refl->mSurf.push_back(back);
    refl->mSrcVisible = {{false, false, false}, {false, true, true}};
    refl->mSourceFactors.assign(3, 1.0);
    refl->create_visibility_table_Surfaces();
    ASSERT_EQ(refl->mSurf[1].links.size(), 1u);
    refl->MakePatches(1.0);
    refl->DirectField(0, 0, false);
    std::vector<float> direct = refl->mSurf[1].eCurrent;
    refl->mIterations = 2;
    refl->ExchangeBetweenSurfaces(false, mFreqs->mF[0]);
    bool grew = false;
    for (int32_t p = 1; p <= refl->mSurf[1].patchCount; ++p) {
        EXPECT_GE(refl->mSurf[1].eTotal[static_cast<std::size_t>(p)], direct[static_cast<std::size_t>(p)]);
        grew = grew || refl->mSurf[1].eTotal[static_cast<std::size_t>(p)] > direct[static_cast<std::size_t>(p)];
    }
    EXPECT_TRUE(grew);
}

class ReflectionsRunTest : public ReflectionsWallsTest {
protected:
    // Flat terrain at `ground`; one building 30 m x 10 m, 12 m high; one shooting position
    // and `receivers` receivers in front of the building.
    std::vector<std::unique_ptr<CLineResult>> Run(double ground, int receivers, std::vector<int>* blocks = nullptr,
                                                  int32_t packed = 0)
    {
        mDhm = std::make_unique<CDhmMap>();
        mDhm->CreateMap(600000, 202000, 602000, 200000, ground, 25);
        mBuildings->mPolylines.clear();
        AddObject(*mBuildings, {{500, 520}, {530, 520}, {530, 530}, {500, 530}}, ground + 12, ground,
                  ground, true);
        mSourcesIn->Sources.clear();
        RSourceInput src;
        src.Name = "Stand 1";
        src.Polypoints = {CV5{505, 505, 1.5, 0, 0}};
        src.PackedIDs = packed;
        mSourcesIn->Sources.push_back(src);
        mReceiversIn->Receivers.clear();
        for (int i = 0; i < receivers; ++i) {
            RReceivInput r;
            r.Name = "E" + std::to_string(i);
            r.X = 520 + (i % 50) * 0.2;
            r.Y = 508 + (i / 50) * 0.1;
            r.Z = 2;
            r.AbsHeight = ground + 2;
            mReceiversIn->Receivers.push_back(r);
        }
        auto refl = std::make_unique<CReflectionsWalls>(*mProgress, *mFreqs, *mNames, *mDhm, *mBuildings,
                                                        *mWalls, *mMap, mArea, *mSourcesIn, *mReceiversIn);
        KeepingCollector collector(*mFreqs, *mNames);
        refl->CalculateAll(collector);
        if (blocks != nullptr)
            *blocks = collector.blocks;
        return std::move(collector.kept);
    }
};

TEST_F(ReflectionsRunTest, ResultsAndTerrainHeight)
{
    Parameters({{"ReflUebergangsFrequenz", "300"}});
    const auto low = Run(0, 2);
    const auto high = Run(400, 2);
    ASSERT_EQ(low.size(), 2u);
    ASSERT_EQ(high.size(), 2u);
    for (std::size_t i = 0; i < low.size(); ++i) {
        SCOPED_TRACE(i);
        const CLineResult& r = *low[i];
        EXPECT_EQ(r.RcvName, "E" + std::to_string(i));
        EXPECT_EQ(r.SrcName, "Stand 1");
        EXPECT_TRUE(r.Complete);
        EXPECT_EQ(r.RcvIndex, static_cast<int32_t>(i));
        ASSERT_EQ(r.Levels2.size(), 1u);
        EXPECT_EQ(r.Levels2[0].Name, "05");
        ASSERT_EQ(r.Meteo.size(), 1u);
        ASSERT_EQ(r.Meteo[0].Results.size(), 1u);
        EXPECT_EQ(r.Meteo[0].Results[0].SubSrcName, "05_");
        EXPECT_EQ(r.Meteo[0].Results[0].Ages, r.Levels2[0].Levels);
        ASSERT_EQ(r.Levels2[0].Levels.size(), mFreqs->mF.size());
        // A reflection arrives: the stored attenuation is minus a real level.
        EXPECT_LT(r.Levels2[0].Levels[10], 99.0);
        for (std::size_t j = 0; j < mFreqs->mF.size(); ++j)
            EXPECT_NEAR(r.Levels2[0].Levels[j], high[i]->Levels2[0].Levels[j], 0.01) << "band " << j;
    }
    const auto unnamed = Run(0, 1, nullptr, -1);
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0]->Levels2[0].Name, "");
    EXPECT_EQ(unnamed[0]->Meteo[0].Results[0].SubSrcName, "");
}

TEST_F(ReflectionsRunTest, BlocksOfAThousand)
{
    Parameters({{"ReflUebergangsFrequenz", "10"}});
    std::vector<int> blocks;
    const auto results = Run(0, 2500, &blocks);
    EXPECT_EQ(results.size(), 2500u);
    EXPECT_EQ(blocks, (std::vector<int>{1000, 1000, 500}));
}


// The occlusion rule against a brute-force intersection: sample the path in plan finely,
// find where it passes the surface's base line and compare the path height there.
TEST_F(ReflectionsWallsTest, OcclusionAgainstBruteForce)
{
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> u(0, 1);
    int blockedCount = 0;
    for (int run = 0; run < 400; ++run) {
        flaeche_r c;
        c.corner[0] = CV3s{float(40 * u(rng)), float(40 * u(rng)), float(10 * u(rng))};
        c.corner[1] = CV3s{float(40 * u(rng)), float(40 * u(rng)), c.corner[0].z};
        c.corner[2] = CV3s{c.corner[1].x, c.corner[1].y, float(c.corner[0].z + 1 + 10 * u(rng))};
        const CV3s p{float(40 * u(rng)), float(40 * u(rng)), float(15 * u(rng))};
        const CV3s m{float(40 * u(rng)), float(40 * u(rng)), float(15 * u(rng))};
        // Brute force: the crossing of the two plan segments, found by bisection on the
        // path's side of the base line.
        const auto side = [&](double t) {
            const double x = p.x + t * (double(m.x) - p.x), y = p.y + t * (double(m.y) - p.y);
            return (double(c.corner[1].x) - c.corner[0].x) * (y - c.corner[0].y) -
                   (double(c.corner[1].y) - c.corner[0].y) * (x - c.corner[0].x);
        };
        bool expected = false;
        if ((side(0) > 0) != (side(1) > 0)) {
            double lo = 0, hi = 1;
            for (int k = 0; k < 100; ++k) {
                const double mid = (lo + hi) / 2;
                ((side(mid) > 0) == (side(0) > 0) ? lo : hi) = mid;
            }
            const double x = p.x + lo * (double(m.x) - p.x), y = p.y + lo * (double(m.y) - p.y);
            const double bx = double(c.corner[1].x) - c.corner[0].x, by = double(c.corner[1].y) - c.corner[0].y;
            const double s = ((x - c.corner[0].x) * bx + (y - c.corner[0].y) * by) / (bx * bx + by * by);
            const double z = p.z + lo * (double(m.z) - p.z);
            expected = s > 0.001 && s < 0.999 && lo > 0.001 && lo < 0.999 && z > c.corner[0].z + 1e-3 &&
                       z < c.corner[2].z - 1e-3;
            // Cases on the margins are left out (the rule's own 1e-4 bounds).
            const bool margin = std::fabs(s) < 0.002 || std::fabs(s - 1) < 0.002 || lo < 0.002 ||
                                lo > 0.998 || std::fabs(z - c.corner[0].z) < 2e-3 ||
                                std::fabs(z - c.corner[2].z) < 2e-3;
            if (margin)
                continue;
        }
        EXPECT_EQ(CReflectionsWalls::Blocks(p, m, c), expected) << "run " << run;
        blockedCount += expected;
    }
    EXPECT_GT(blockedCount, 10);
}

// Receivers in front of the middle of a 10 m face: 0.5 m excluded, 1.0 m may see, beyond
// 100 m never excluded; a link whose distance rounds to 0 m counts as not visible.
TEST_F(ReflectionsWallsTest, ReceiverInFrontOfAFace)
{
    auto refl = Make();
    flaeche_r f;
    f.corner[0] = CV3s{0, 0, 0};
    f.corner[1] = CV3s{10, 0, 0};
    f.corner[2] = CV3s{10, 0, 5};
    f.corner[3] = CV3s{0, 0, 5};
    f.mid = CV3s{5, 0, 2.5f};
    f.normal = CV3s{0, 1, 0};
    f.building = 0;
    refl->mSurf = {flaeche_r{}, f};
    struct Row {
        const char* name;
        float y;
        bool may;
    };
    for (const Row& row : std::vector<Row>{{"0.5 m", 0.5f, false}, {"1.0 m", 1.0f, true},
                                           {"100.5 m", 100.5f, true}}) {
        SCOPED_TRACE(row.name);
        R_r r;
        r.x = 5;
        r.y = row.y;
        EXPECT_EQ(refl->ReceiverMaySeeSurface(r, 1, double(row.y) * row.y), row.may);
    }
    // Beside the face, in front of nothing: may see.
    R_r beside;
    beside.x = 14;
    beside.y = 0.5f;
    EXPECT_TRUE(refl->ReceiverMaySeeSurface(beside, 1, 81.25));
    // A receiver 0.4 m in front: its link would have the word 0 and pass nothing.
    refl->mRcv = {R_r{}, R_r{}};
    refl->mRcv[1].x = 5;
    refl->mRcv[1].y = 0.4f;
    refl->mRcv[1].links = {1};
    refl->mRcv[1].linkDist = {WholeMetres(0.4)};
    refl->MakePatches(1.0);
    refl->mSurf[1].eTotal.assign(refl->mSurf[1].eTotal.size(), 1.0f);
    refl->ClearReceiverEnergies();
    refl->FieldAtReceivers(false, 1000);
    EXPECT_EQ(refl->mRcv[1].energy, 0.0f);
}

// A point source and a surface midpoint within 0.1 m: msg1382, the pair invisible.
TEST_F(ReflectionsWallsTest, SourceOnTheSurfaceMidpoint)
{
    auto refl = Make();
    flaeche_r f;
    f.corner[0] = CV3s{500, 500, 0};
    f.corner[1] = CV3s{510, 500, 0};
    f.corner[2] = CV3s{510, 500, 5};
    f.corner[3] = CV3s{500, 500, 5};
    f.mid = CV3s{505, 500, 2.5f};
    f.normal = CV3s{0, 1, 0};
    refl->mSurf = {flaeche_r{}, f};
    refl->mQ = {RPointSourceEntry{}, RPointSourceEntry{505.05f, 500.05f, 1, 1, -1}};
    refl->mSrcVisible = {{false, false}, {false, true}};
    refl->after_create_visibility_table_Sources();
    EXPECT_FALSE(refl->mSrcVisible[1][1]);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    EXPECT_NE(mLog.LogText().find("WARN: Ausganspunkt und Zielpunkt sind identisch."), std::string::npos);
}


TEST_F(ReflectionsRunTest, ReflectViewsOnlyAtLogSize3)
{
    for (const char* logSize : {"2", "3"}) {
        SCOPED_TRACE(logSize);
        Parameters({{"ReflUebergangsFrequenz", "10"}, {"LogSize", logSize}});
        const std::size_t before = mLog.LogText().size();
        Run(0, 1);
        const std::string log = mLog.LogText().substr(before);
        const bool views = std::string(logSize) == "3";
        EXPECT_EQ(log.find("   reflect views (LogSize >= 3)") != std::string::npos, views);
        EXPECT_EQ(log.find("write_freq_wall_wall():") != std::string::npos, views);
    }
}

TEST_F(ReflectionsRunTest, SourceOffTheMapGivesNoResult)
{
    Parameters({{"ReflUebergangsFrequenz", "10"}});
    mDhm = std::make_unique<CDhmMap>();
    mDhm->CreateMap(600000, 202000, 602000, 200000, 0, 25);
    AddObject(*mBuildings, {{500, 520}, {530, 520}, {530, 530}, {500, 530}}, 12, 0, 0, true);
    RSourceInput src;
    src.Name = "Fern";
    src.Polypoints = {CV5{-5000, -5000, 1.5, 0, 0}};
    mSourcesIn->Sources = {src};
    RReceivInput r;
    r.Name = "E";
    r.X = 520;
    r.Y = 508;
    r.Z = 2;
    r.AbsHeight = 2;
    mReceiversIn->Receivers = {r};
    CReflectionsWalls refl(*mProgress, *mFreqs, *mNames, *mDhm, *mBuildings, *mWalls, *mMap, mArea,
                           *mSourcesIn, *mReceiversIn);
    KeepingCollector collector(*mFreqs, *mNames);
    refl.CalculateAll(collector);
    EXPECT_TRUE(collector.kept.empty());
}

} // namespace

namespace {

// Whether the straight path p -> m passes through surface c, found by walking the path in
// small steps and looking for a change of side of c's plane; `unsure` when the crossing lies
// within a millimetre of an edge of c or of an end of the path.
bool PathThrough(const CV3s& p, const CV3s& m, const flaeche_r& c, bool& unsure)
{
    const double bx = double(c.corner[1].x) - c.corner[0].x, by = double(c.corner[1].y) - c.corner[0].y;
    const double width = std::hypot(bx, by);
    const auto side = [&](double x, double y) { return (bx * (y - c.corner[0].y) - by * (x - c.corner[0].x)) / width; };
    const int steps = 4000;
    double last = side(p.x, p.y);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = p.x + t * (double(m.x) - p.x), y = p.y + t * (double(m.y) - p.y);
        const double now = side(x, y);
        if ((last > 0) == (now > 0)) {
            last = now;
            continue;
        }
        // The crossing between the two steps, by linear interpolation of the side.
        const double tc = t - (1.0 / steps) * now / (now - last);
        const double xc = p.x + tc * (double(m.x) - p.x), yc = p.y + tc * (double(m.y) - p.y);
        const double zc = p.z + tc * (double(m.z) - p.z);
        const double s = ((xc - c.corner[0].x) * bx + (yc - c.corner[0].y) * by) / (width * width);
        const double length = std::hypot(double(m.x) - p.x, double(m.y) - p.y);
        unsure = std::fabs(s) * width < 1e-3 || std::fabs(1 - s) * width < 1e-3 || tc * length < 1e-3 ||
                 (1 - tc) * length < 1e-3 || std::fabs(zc - c.corner[0].z) < 1e-3 ||
                 std::fabs(zc - c.corner[2].z) < 1e-3;
        return s > 0 && s < 1 && tc > 0 && tc < 1 && zc > c.corner[0].z && zc < c.corner[2].z;
    }
    unsure = false;
    return false;
}

} // namespace

// Two buildings and a 4 m screening wall between them and a shooting position: the table of
// surfaces the point source sees against a brute force over all surfaces (the surface faces
// the point and no other surface lies across the straight path to its midpoint).
TEST_F(ReflectionsWallsTest, SourceTableWithScreeningWallAgainstBruteForce)
{
    auto refl = Make({{"ReflSpacingInkohaerent", "1"}, {"ReflMaxWallSegmentVert", "3"},
                      {"ReflLimit", "1e-12"}});
    AddObject(*mBuildings, {{490, 520}, {520, 520}, {520, 530}, {490, 530}}, 12, 0, 0, true);
    AddObject(*mBuildings, {{540, 505}, {555, 505}, {555, 520}, {540, 520}}, 8, 0, 0, true);
    AddObject(*mWalls, {{495, 500}, {515, 502}}, 4, 0, 0, false);
    refl->BuildPolygons();
    refl->BuildSurfaces();
    refl->create_visibility_table_Surfaces();
    const CV3s p{500, 480, 1.5f};
    refl->mQ = {RPointSourceEntry{}, RPointSourceEntry{p.x, p.y, p.z, 1, 0}};
    refl->create_visibility_table_Sources();
    int visible = 0, screened = 0, compared = 0;
    for (int32_t i = 1; i <= refl->SurfaceCount(); ++i) {
        SCOPED_TRACE(i);
        const flaeche_r& s = refl->mSurf[static_cast<std::size_t>(i)];
        const bool facing = (double(p.x) - s.mid.x) * s.normal.x + (double(p.y) - s.mid.y) * s.normal.y > 1e-9;
        bool blocked = false, unsure = false;
        for (int32_t c = 1; c <= refl->SurfaceCount() && facing; ++c) {
            if (c == i)
                continue;
            bool doubtful = false;
            blocked = blocked || PathThrough(p, s.mid, refl->mSurf[static_cast<std::size_t>(c)], doubtful);
            unsure = unsure || doubtful;
        }
        if (unsure)
            continue;
        ++compared;
        const bool expected = facing && !blocked;
        EXPECT_EQ(refl->mSrcVisible[1][static_cast<std::size_t>(i)], expected);
        visible += expected;
        screened += facing && blocked;
    }
    EXPECT_GT(compared, refl->SurfaceCount() * 9 / 10);
    EXPECT_GT(visible, 10);
    EXPECT_GT(screened, 5);
}

// A receiver nearer than 5 m to a patch: l = 1 - 0.2 h of the mean of the patches within 1 m
// of the nearest one plus 0.2 h of its own value; from 5 m on its own value. Both sums are
// computed here from the patch values.
TEST_F(ReflectionsFieldTest, NearFieldBlending)
{
    auto refl = Make();
    Scene(*refl, 0.2, CV3s{-4, 6, 9}, CV3s{0, 3, 10});
    refl->MakePatches(0.8);
    flaeche_r& s = refl->mSurf[1];
    for (int32_t p = 1; p <= s.patchCount; ++p) {
        const std::size_t k = static_cast<std::size_t>(p);
        s.eTotal[k] = static_cast<float>(1e-6 * (1 + p % 7));
        s.cTotal[k] = CCs{static_cast<float>(1e-3 * (1 + p % 5)), static_cast<float>(-2e-3 * (p % 3))};
    }
    const int32_t front = s.patchCount / 2 + 7;
    const CV3s q = s.patch[static_cast<std::size_t>(front)];
    const auto gathered = [&](const CV3s& x) {
        double e = 0;
        for (int32_t p = 1; p <= s.patchCount; ++p) {
            const CV3s& pp = s.patch[static_cast<std::size_t>(p)];
            const double dx = double(x.x) - pp.x, dy = double(x.y) - pp.y, dz = double(x.z) - pp.z;
            const double r2 = dx * dx + dy * dy + dz * dz;
            if (r2 > 0 && dy >= 0)
                e += dy / std::sqrt(r2) * 0.8 * s.eTotal[static_cast<std::size_t>(p)] * 0.64 / (r2 * 3.141592654);
        }
        return e;
    };
    double mean = 0, mean2 = 0;
    int near = 0;
    for (int32_t p = 1; p <= s.patchCount; ++p) {
        const CV3s& pp = s.patch[static_cast<std::size_t>(p)];
        if (std::hypot(double(pp.x) - q.x, double(pp.z) - q.z) < 0.99) {
            const CCs& c = s.cTotal[static_cast<std::size_t>(p)];
            mean += s.eTotal[static_cast<std::size_t>(p)];
            mean2 += double(c.re) * c.re + double(c.im) * c.im;
            ++near;
        }
    }
    ASSERT_EQ(near, 5);
    mean /= near;
    mean2 /= near;
    for (double h : {0.0, 1.5, 4.5, 6.0}) {
        SCOPED_TRACE(h);
        const CV3s x{q.x, static_cast<float>(h), q.z};
        refl->mRcv[1].x = x.x;
        refl->mRcv[1].y = x.y;
        refl->mRcv[1].z = x.z;
        refl->ClearReceiverEnergies();
        refl->FieldAtReceivers(false, 500);
        const double expected = h < 5 ? (1 - 0.2 * h) * mean + 0.2 * h * gathered(x) : gathered(x);
        EXPECT_NEAR(refl->mRcv[1].energy, expected, expected * 1e-4);
    }
    // At the patch itself, coherently: the root of the mean squared pressure alone.
    refl->mRcv[1].y = 0;
    refl->ClearReceiverPressures();
    refl->FieldAtReceivers(true, 500);
    EXPECT_NEAR(refl->mRcv[1].pressure.re, std::sqrt(mean2), std::sqrt(mean2) * 1e-4);
    EXPECT_EQ(refl->mRcv[1].pressure.im, 0.0f);
}

// A surface absorbing more than 0.93 is never the dominant reflector, even when its path is
// the shortest; with none left the path is the direct distance plus 170 m. A surface that
// absorbs everything passes nothing on, to receivers or to other surfaces.
TEST_F(ReflectionsFieldTest, AbsorbingSurfacesAndTheFallbackPath)
{
    auto refl = Make({{"ReflLimit", "1e-9"}});
    const CV3s source{-4, 6, 9}, receiver{5, 9, 14};
    Scene(*refl, 0.95, source, receiver);
    // A second wall in the plane x = 30, facing -x, farther from both.
    flaeche_r side = refl->mSurf[1];
    side.corner[0] = CV3s{30, -10, 0};
    side.corner[1] = CV3s{30, 30, 0};
    side.corner[2] = CV3s{30, 30, 30};
    side.corner[3] = CV3s{30, -10, 30};
    side.mid = CV3s{30, 10, 15};
    side.normal = CV3s{-1, 0, 0};
    side.absorption = 0.5f;
    refl->mSurf.push_back(side);
    refl->mSrcVisible = {{false, false, false}, {false, true, true}};
    refl->mRcv[1].links = {1, 2};
    refl->mRcv[1].linkDist = {7, 28};
    refl->MakePatches(1.0);
    const auto shortestOver = [&](std::size_t i) {
        double best = 1e9;
        const flaeche_r& s = refl->mSurf[i];
        for (int32_t p = 1; p <= s.patchCount; ++p) {
            const CV3s& q = s.patch[static_cast<std::size_t>(p)];
            best = std::min(best, std::hypot(double(q.x) - source.x, double(q.y) - source.y, double(q.z) - source.z) +
                                      std::hypot(double(q.x) - receiver.x, double(q.y) - receiver.y,
                                                 double(q.z) - receiver.z));
        }
        return best;
    };
    ASSERT_LT(shortestOver(1), shortestOver(2));
    float length = 0;
    refl->FindShortestReflectionPath(1, length);
    EXPECT_EQ(refl->mRcv[1].domSurface, 2);
    EXPECT_NEAR(length, shortestOver(2), 1e-3);
    refl->mSurf[2].absorption = 0.94f;
    refl->FindShortestReflectionPath(1, length);
    EXPECT_EQ(refl->mRcv[1].domSurface, -1);
    EXPECT_EQ(refl->mRcv[1].domPatch, -1);
    EXPECT_NEAR(length, std::hypot(9.0, 3.0, 5.0) + 170, 1e-3);
    EXPECT_FLOAT_EQ(refl->mRcv[1].pathLength, length);

    // Absorption 1: the direct field on the first wall reaches neither the receiver (more
    // than 5 m from every patch) nor the second wall.
    refl->mSurf[1].absorption = 1;
    refl->mSurf[2].absorption = 0;
    refl->mSrcVisible = {{false, false, false}, {false, true, false}};
    refl->mRcv[1].links = {1, 2};
    refl->mRcv[1].linkDist = {7, 28};
    refl->mRcv[1].x = 5;
    refl->mRcv[1].y = 9;
    refl->create_visibility_table_Surfaces();
    ASSERT_EQ(refl->mSurf[1].links.size(), 1u);
    refl->mIterations = 2;
    refl->DirectField(0, 0, false);
    refl->ExchangeBetweenSurfaces(false, mFreqs->mF[0]);
    double onFirst = 0, onSecond = 0;
    for (float e : refl->mSurf[1].eTotal)
        onFirst += e;
    for (float e : refl->mSurf[2].eTotal)
        onSecond += e;
    EXPECT_GT(onFirst, 0.0);
    EXPECT_EQ(onSecond, 0.0);
    refl->ClearReceiverEnergies();
    refl->FieldAtReceivers(false, mFreqs->mF[0]);
    EXPECT_EQ(refl->mRcv[1].energy, 0.0f);
}

// The visibility lists of one result: the point source and the surfaces it sees, the
// receiver and its linked surfaces whose link is still set; nothing when switched off.
TEST_F(ReflectionsFieldTest, LogVisibilityText)
{
    for (const char* on : {"0", "1"}) {
        SCOPED_TRACE(on);
        auto refl = Make({{"ReflLogVisibility", on}});
        Scene(*refl, 0, CV3s{-4, 6, 9}, CV3s{5, 9, 14});
        flaeche_r second = refl->mSurf[1];
        second.mid = CV3s{30, 10, 15};
        refl->mSurf.push_back(second);
        flaeche_r third = second;
        third.mid = CV3s{-30, 12, 15};
        refl->mSurf.push_back(third);
        refl->mSrcVisible = {{false, false, false, false}, {false, true, false, true}};
        refl->mRcv[1].links = {1, 2, 3};
        refl->mRcv[1].linkDist = {7, 0, 35};
        CLineResult result;
        result.SrcName = "Stand 1";
        result.RcvName = "E 7";
        const std::size_t before = mLog.LogText().size();
        refl->LogVisibility(0, 1, result);
        const auto at = [](double x, double y) { return Format("%6.2f\t%6.2f", {600000 + x, 200000 + y}); };
        const std::string expected =
            std::string(on) == "0"
                ? ""
                : Format(msg1387, {"Stand 1"}) + "\r\n\t" + at(-4, 6) + "\t(Src)\r\n\t" + at(0, 0) + "\r\n\t" +
                      at(-30, 12) + "\r\n" + Format(msg1388, {"E 7"}) + "\r\n\t" + at(5, 9) + "\t(Rcv)\r\n\t" +
                      at(0, 0) + "\r\n\t" + at(-30, 12) + "\r\n";
        EXPECT_EQ(mLog.LogText().substr(before), expected);
    }
}
