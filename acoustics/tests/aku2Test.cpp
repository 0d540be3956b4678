// Tests of the energetic band arithmetic: energy accumulation, level sums with the empty-band
// convention, combination of parallel attenuations and octave collection.

#include "acoustics/aku2.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

// Levels are compared to 0.001 dB: well below the 0.01 dB the results are judged by.
constexpr double cTol = 1e-3;

TEST(aku2Test, EnergyAccumulation)
{
    const AReal e{1.0, 2.0};
    const AReal A{10.0, 20.0};
    const AReal r = SumIntensDb(e, A, 2.0);
    EXPECT_DOUBLE_EQ(r[0], 1.0 + 2.0 * 0.1);
    EXPECT_DOUBLE_EQ(r[1], 2.0 + 2.0 * 0.01);
    const AReal r1 = SumIntensDb1(e, A, 1.0);
    EXPECT_DOUBLE_EQ(r1[0], 11.0);
    EXPECT_DOUBLE_EQ(r1[1], 102.0);

    AReal inPlace = e;
    SumIntensDBproc(inPlace, A, 1.0);
    EXPECT_EQ(inPlace, (AReal{1.1, 2.01}));
    AReal inPlace1 = e;
    SumIntensDB1proc(inPlace1, A, 0.5);
    EXPECT_EQ(inPlace1, (AReal{6.0, 52.0}));
}

TEST(aku2Test, FactorZeroEvaluatesNoPower)
{
    // 10^(4000/10) would overflow; with factor 0 it is never evaluated.
    const AReal e{1.0, 2.0};
    const AReal huge{-4000.0, 4000.0};
    EXPECT_EQ(SumIntensDb(e, huge, 0.0), e);
    EXPECT_EQ(SumIntensDb1(e, huge, 0.0), e);
    AReal inPlace = e;
    SumIntensDBproc(inPlace, huge, 0.0);
    SumIntensDB1proc(inPlace, huge, 0.0);
    EXPECT_EQ(inPlace, e);
    // With a factor the overflow is the math error the original trapped.
    EXPECT_THROW(SumIntensDb1(e, huge, 1.0), EMathError);
}

TEST(aku2Test, LengthChecks)
{
    struct Row {
        const char* name;
        void (*call)();
        const char* text;
    } rows[] = {
        {"SumIntensDb", [] { SumIntensDb({1}, {1, 2}, 1); }, "Längen der Arrays ist ungleich in SumIntensDb."},
        {"SumIntensDb1", [] { SumIntensDb1({1}, {1, 2}, 1); }, "Längen der Arrays ist ungleich in SumIntensDb1."},
        {"SumIntensDBproc", [] { AReal e{1}; SumIntensDBproc(e, {1, 2}, 1); },
         "Längen der Arrays ist ungleich in SumIntensDBproc."},
        {"SumIntensDB1proc", [] { AReal e{1}; SumIntensDB1proc(e, {1, 2}, 1); },
         "Längen der Arrays ist ungleich in SumIntensDB1proc."},
        {"EnergeticSumDb", [] { AReal a{1}; EnergeticSumDb(a, {1, 2}, 1); },
         "Längen der Arrays ist ungleich in EnergeticSumDb."},
        {"EnergeticSumDb single", [] { Asingle a{1}; EnergeticSumDb(a, {1, 2}, 1); },
         "Längen der Arrays ist ungleich in EnergeticSumDb."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& e) {
            // The catalogue texts are Windows-1252: compare after the "ä".
            const std::string what = e.what();
            const std::string expected = row.text;
            EXPECT_EQ(what.substr(what.find("nge")), expected.substr(expected.find("nge")));
        }
    }
    AReal unchanged{5.0};
    EXPECT_THROW(SumIntensDBproc(unchanged, {1, 2}, 1), ERangeError);
    EXPECT_EQ(unchanged, AReal{5.0});
}

TEST(aku2Test, ParallelAttenuations)
{
    AReal A{10.0, 0.0};
    EnergeticSumDb(A, {10.0, 0.0}, 1.0);
    EXPECT_NEAR(A[0], 6.99, 0.005);
    EXPECT_NEAR(A[1], -3.0103, cTol);
    Asingle S{10.0f};
    EnergeticSumDb(S, {10.0}, 1.0);
    EXPECT_NEAR(S[0], 6.9897, cTol);
    // Two paths whose energies cancel leave no level: the original's log(0) trap.
    AReal cancel{10.0};
    EXPECT_THROW(EnergeticSumDb(cancel, {10.0}, -1.0), EMathError);
    EXPECT_EQ(cancel, AReal{10.0});
}

TEST(aku2Test, SpectrumSums)
{
    struct Row {
        const char* name;
        AReal L;
        double whole;
        double range;  // start 0, count = size
    } rows[] = {
        {"no band above 0", {-3, -3, -3}, 0.0, 10 * std::log10(3 * std::pow(10.0, -0.3))},
        {"all empty", {0, 0, 0}, 0.0, 0.0},
        {"an empty band counts as 1", {10, 0}, 10.4139, 10.4139},
        {"no bands", {}, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(EnergeticSumFrom(row.L), row.whole, cTol);
        EXPECT_NEAR(EnergeticSumFrom(row.L, 0, int64_t(row.L.size())), row.range, cTol);
    }
    EXPECT_NEAR(EnergeticSumFrom({-3, -3, -3}, 0, 3), 1.77, 0.005);
    // A range is cut to the array.
    EXPECT_NEAR(EnergeticSumFrom({20, 30, 40}, -1, 2), 20.0, cTol);
    EXPECT_NEAR(EnergeticSumFrom({20, 30, 40}, 2, 100), 40.0, cTol);
    EXPECT_EQ(EnergeticSumFrom({20, 30, 40}, 5, 1), 0.0);
    EXPECT_EQ(EnergeticSumFrom({20, 30, 40}, 1, 0), 0.0);
    EXPECT_EQ(EnergeticSumFrom({20, 30, 40}, INT64_MIN, INT64_MAX), 0.0);  // ends at -2
    EXPECT_NEAR(EnergeticSumFrom({20, 30, 40}, 1, INT64_MAX), 40.4139, cTol);
    // Energies that vanish: -199 dB.
    EXPECT_EQ(EnergeticSumFrom({-4000, -4000}, 0, 2), -199.0);
}

TEST(aku2Test, SpectraBandByBand)
{
    const AReal r = EnergeticSumFromArrays({50, 0}, {0, 0}, {0, 0}, {0, 0});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NEAR(r[0], 10 * std::log10(1e5 + 3), 1e-9);
    EXPECT_EQ(r[1], 0.0);
    const AReal r3 = EnergeticSumFromArrays({-5, 40}, {-5, 40}, {-5, 40});
    EXPECT_EQ(r3[0], 0.0);
    EXPECT_NEAR(r3[1], 44.7712, cTol);
    // The original read past a shorter input; here it is refused.
    EXPECT_THROW(EnergeticSumFromArrays({1, 2}, {1}, {1, 2}, {1, 2}), ERangeError);
    EXPECT_THROW(EnergeticSumFromArrays({1, 2}, {1, 2}, {}), ERangeError);
    // Longer inputs are read up to L1's length.
    EXPECT_EQ(EnergeticSumFromArrays({0}, {0, 5}, {0}).size(), 1u);
}

TEST(aku2Test, Octaves)
{
    AReal third(27, 60.0);
    EXPECT_EQ(ToOctaves(third).size(), 9u);
    third.push_back(70.0);
    const AReal oct = ToOctaves(third);
    ASSERT_EQ(oct.size(), 9u);
    EXPECT_NEAR(oct[0], 60 + 10 * std::log10(3.0), cTol);
    EXPECT_TRUE(ToOctaves(AReal{1, 2}).empty());
}

TEST(aku2Test, OctaveComponents)
{
    // One octave; two components of 3 and 5 dB on a flat 80 dB source; the result spectrum
    // has both applied.
    const AReal Lsrc{80, 80, 80};
    const A2Real A{{3, 3, 3}, {5, 5, 5}};
    const AReal Lres{72, 72, 72};
    AReal LsrcOct, LresOct;
    A2Real AOct;
    ToOctaves(Lsrc, A, Lres, LsrcOct, AOct, LresOct);
    const double octRes = 72 + 10 * std::log10(3.0);
    EXPECT_NEAR(LsrcOct[0], 80 + 10 * std::log10(3.0), cTol);
    EXPECT_NEAR(LresOct[0], octRes, cTol);
    ASSERT_EQ(AOct.size(), 2u);
    ASSERT_EQ(AOct[0].size(), 1u);
    // Row 0: only component 0 applied means the other (5 dB) is subtracted: 75 dB per band.
    EXPECT_NEAR(AOct[0][0], 75 + 10 * std::log10(3.0) - octRes, cTol);
    EXPECT_NEAR(AOct[1][0], 77 + 10 * std::log10(3.0) - octRes, cTol);
    EXPECT_THROW(ToOctaves(Lsrc, A2Real{{3, 3}}, Lres, LsrcOct, AOct, LresOct), ERangeError);
    EXPECT_THROW(ToOctaves(Lsrc, A, AReal{72}, LsrcOct, AOct, LresOct), ERangeError);
}

} // namespace
