// Tests of the paths through structures: light screens and buildings of the insulation
// classes across the line, Atransm against the barrier formula and the band table's
// insulation spectra, the edge cases as a table, the bounds and the diagnostic file.
#include "kernel/engine/TransmPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/Exceptions.h"
#include "kernel/engine/tests/DetourTestSupport.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using detour_test::DetourFixture;
using detour_test::IsoDz;
using detour_test::Limits;

// A thin object across the line at x: 0.2 m deep, 10 m wide, closed to the ground.
struct Thin {
    bool wall;
    double x, top;
    int32_t insulation;
};

// Build lays out objects and pair, Top writes down the path over them, and TopDz turns that path
// into the expected detour attenuation, so the expected values come from geometry worked out here
// and not from CTransmPaths.
class TransmPathsTest : public DetourFixture {
protected:
    std::size_t Bands() const { return static_cast<std::size_t>(mFreqs->mNbands); }

    void Build(const std::vector<Thin>& objects, double zLine)
    {
        // The line runs along y = 0 and cuts the rectangle at x and x + 0.2. These are the two
        // section points per object on which the expected counts in EdgeCases rest.
        for (const Thin& o : objects)
            AddObject(o.wall ? *mWalls : *mBuildings,
                      {{o.x, -5}, {o.x + 0.2, -5}, {o.x + 0.2, 5}, {o.x, 5}}, o.top, 0, 0, true,
                      o.insulation);
        Pair({0, 0}, zLine, {100, 0}, zLine, 0);
    }

    // The top path over every top (thin objects, so one edge each).
    static AV2 Top(const std::vector<Thin>& objects, double zLine)
    {
        AV2 top{{0, zLine}};
        // Edges are appended in list order and no convex hull is taken, so the objects must be
        // given by increasing x.
        for (const Thin& o : objects)
            top.insert(top.end(), {{o.x, o.top}, {o.x + 0.2, o.top}});
        top.push_back({100, zLine});
        return top;
    }

    double TopDz(const AV2& top, double f) const
    {
        if (top.size() <= 2)
            return 0;
        double length = 0;
        for (std::size_t i = 1; i < top.size(); ++i)
            length += std::hypot(top[i].x - top[i - 1].x, top[i].y - top[i - 1].y);
        const double d = top.back().x - top.front().x;
        const std::size_t n = top.size();
        // Taking off the first and last legs leaves the path between the outermost edges. For a 10
        // m screen at x = 50 and a line at 2 m the legs are 50.636, 0.2 and 50.438 m, so e is 0.2
        // and the detour length - d is 1.274.
        double e = length - std::hypot(top[1].x, top[1].y - top[0].y) -
                   std::hypot(top[n - 1].x - top[n - 2].x, top[n - 1].y - top[n - 2].y);
        // Outermost edges less than 0.1 m apart count as one edge. The objects are 0.2 m deep, so
        // even a single screen keeps its e.
        if (e < 0.1)
            e = 0;
        return IsoDz(length - d, e, f, mFreqs->mC, 20, 25);
    }
};

TEST_F(TransmPathsTest, EdgeCases)
{
    struct Row {
        const char* name;
        std::vector<Thin> objects;
        double zLine;
        bool single;
        // Without single transmission both section points of a screen count, so two class-1
        // screens give 4 and 0. With it the highest class counts once, so a class-1 and a class-2
        // screen give 0 and 1.
        int countB1, countB2; // insulation spectra subtracted
        bool zero;            // Atransm 0 in every band
    };
    const std::vector<Row> rows = {
        {"one class-1 screen: two section points, two crossings", {{true, 50, 10, 1}}, 2, false,
         2, 0, false},
        {"the same with single transmission", {{true, 50, 10, 1}}, 2, true, 1, 0, false},
        {"two class-1 screens", {{true, 30, 10, 1}, {true, 60, 8, 1}}, 2, false, 4, 0, false},
        {"two screens, single transmission takes the highest class",
         {{true, 30, 10, 1}, {true, 60, 8, 2}}, 2, true, 0, 1, false},
        {"a class-0 object passes without insulation", {{true, 50, 10, 0}}, 2, false, 0, 0, true},
        {"a structure lower than 5 cm is none", {{true, 50, 0.04, 1}}, 0.02, false, 0, 0, true},
        {"1 cm inside a building's top does not count", {{false, 50, 10, 1}}, 9.99, false, 0, 0,
         true},
        {"1 cm inside a wall's top counts", {{true, 50, 10, 1}}, 9.99, false, 2, 0, false},
    };
    // The difference with - without caps the gain: 38 dB in the first band and 1 dB more in each
    // band after it.
    AReal with(Bands()), without(Bands(), 2);
    for (std::size_t i = 0; i < Bands(); ++i)
        with[i] = 40 + i;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Build adds to the fixture's lists, so the objects of the previous row have to go first
        // or they would still stand across the line.
        mWalls->mPolylines.clear();
        mBuildings->mPolylines.clear();
        Build(row.objects, row.zLine);
        const AV2 top = Top(row.objects, row.zLine);
        CTransmPaths transm(*mFreqs, false, *mSection, nullptr, Limits());
        Asingle a;
        transm.CalcAtransm(true, row.single, a, top, without, with);
        ASSERT_EQ(a.size(), Bands());
        if (row.zero) {
            EXPECT_EQ(a, Asingle(Bands(), 0.0f));
            continue;
        }
        for (std::size_t i = 0; i < Bands(); ++i) {
            const double lt = -TopDz(top, mFreqs->mF[i]);
            const double lx = -row.countB1 * mFreqs->mInsulB1[i] - row.countB2 * mFreqs->mInsulB2[i];
            // Sound over the top and sound through the structure add as energies; the gain is how
            // far the sum lies above the top path alone. With lt = -20 and lx = -10 the sum is 10
            // lg 0.11 = -9.59, so the gain is 10.41 dB and Atransm is -10.41 unless the cap is
            // smaller.
            const double gain = 10 * std::log10(std::pow(10, lt / 10) + std::pow(10, lx / 10)) - lt;
            EXPECT_NEAR(a[i], -std::min(gain, with[i] - without[i]), 0.01) << "band " << i;
        }
    }
}

// One profile point inside a class-1 and a class-2 screen at once: only class 2 counts.
TEST_F(TransmPathsTest, HighestClassOfAPoint)
{
    AddObject(*mWalls, {{50, -5}, {50, 5}}, 10, 0, 0, false, 1);
    AddObject(*mWalls, {{50, -6}, {50, 6}}, 10, 0, 0, false, 2);
    Pair({0, 0}, 2, {100, 0}, 2, 0);
    // The profile is replaced by hand to get a single inner point, at x = 50, that belongs to both
    // screens. Inserting it at index 2 keeps the points sorted: -1, 0, 50, 100, 101.
    APtopoFree(mSection->mVtopo);
    for (double x : {-1.0, 0.0, 100.0, 101.0})
        mSection->mVtopo.push_back(std::make_shared<CPtopo>(x, 0, 200, false, 1, false));
    mSection->mVtopo.insert(mSection->mVtopo.begin() + 2,
                            std::make_shared<CPtopo>(50, 10, 200, false, 1, true, AInteger{},
                                                     AInt16{}, AInteger{0, 1}, AInt16{0, 0},
                                                     AReal{}, AReal{10, 10}));
    CTransmPaths transm(*mFreqs, false, *mSection, nullptr, Limits());
    Asingle a;
    transm.CalcAtransm(true, false, a, AV2{{0, 2}, {50, 10}, {100, 2}}, AReal(Bands(), 0),
                       AReal(Bands(), 80));
    for (std::size_t i = 0; i < Bands(); ++i)
        EXPECT_NEAR(transm.mInsulation[i], mFreqs->mInsulB2[i], 1e-9);
    EXPECT_EQ(transm.mHighestClass, 2);
}

TEST_F(TransmPathsTest, OffBoundsAndMismatch)
{
    Build({{true, 50, 10, 1}}, 2);
    CTransmPaths transm(*mFreqs, false, *mSection, nullptr, Limits());
    // Stale contents of another size: a call that is switched off must replace them with one zero
    // per band, and it accepts empty spectra.
    Asingle a{1, 2, 3};
    transm.CalcAtransm(false, false, a, AV2{}, AReal{}, AReal{});
    EXPECT_EQ(a, Asingle(Bands(), 0.0f));
    EXPECT_THROW(transm.CalcAtransm(true, false, a, AV2{}, AReal(2), AReal(2)), EMathError);
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(0, 1);
    for (int run = 0; run < 20; ++run) {
        AReal with(Bands()), without(Bands());
        for (std::size_t i = 0; i < Bands(); ++i) {
            with[i] = 40 * u(rng);
            without[i] = 40 * u(rng);
        }
        transm.CalcAtransm(true, run % 2 == 0, a, AV2{{0, 2}, {50, 10}, {50.2, 10}, {100, 2}},
                           without, with);
        for (std::size_t i = 0; i < Bands(); ++i) {
            EXPECT_LE(a[i], 0.0f);
            // Where with is below without the bound is 0, so nothing may be gained; with 30 and
            // without 12 allow down to -18. The 1e-5 absorbs the rounding of the single-precision
            // result.
            EXPECT_GE(a[i], -std::max(with[i] - without[i], 0.0) - 1e-5);
        }
    }
}

TEST_F(TransmPathsTest, DiagnosticFileAndDelete)
{
    Build({{true, 50, 10, 1}}, 2);
    CTransmPaths transm(*mFreqs, true, *mSection, mNames.get(), Limits());
    Asingle a;
    transm.CalcAtransm(true, false, a, AV2{{0, 2}, {50, 10}, {50.2, 10}, {100, 2}},
                       AReal(Bands(), 5), AReal(Bands(), 30));
    // The file is read while transm still exists, so its text must have reached the disk without
    // waiting for the destructor.
    const std::string file = mLog.File("SiteTransmissionPaths.txt");
    // The comparison is byte for byte, with CRLF line ends and the umlaut as the single byte E4.
    // The path listed is the straight line at 2 m, not the top path passed in.
    EXPECT_EQ(test_support::ReadBytes(file),
              "\r\nQuelle:   \t0.0000\t0.0000\t2.0000\r\n"
              "Empf\xE4nger:\t100.0000\t0.0000\t2.0000\r\n"
              "Schallpfad durch Hindernisse\r\n0.00\t2.00\r\n100.00\t2.00\r\n");
    TransmPaths::DeleteTransmissionPathsFile(*mNames);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
