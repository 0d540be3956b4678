// Tests of the spherical-wave reflection coefficient: the worked examples of the locally
// reacting and the porous-layer ground with exact sines and exact w(z), the limits of
// normal and grazing incidence, and the use of the shared tables when they exist.

#include "acoustics/Acalc.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "foundation/AkuFastTrig.h"
#include "base/Exceptions.h"
#include "acoustics/FastWofz.h"
#include "acoustics/aku3.h"

namespace {

using namespace acoustics_test;

class AcalcTest : public testing::Test {
protected:
    void SetUp() override
    {
        gTrig.reset();
        gWofz.reset();
        mParams = MakeParams(mScratch);
        mFreqs = MakeFreqs(*mParams, "B");
    }
    void TearDown() override
    {
        gTrig.reset();
        gWofz.reset();
    }
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
};

TEST_F(AcalcTest, LocallyReactingGround)
{
    CReflections r(*mFreqs);
    EXPECT_FALSE(r.HasData());
    r.Set_(200, 0.1, 0);
    EXPECT_TRUE(r.HasData());
    const CC q = r.Get_(1000, 100);
    EXPECT_NEAR(q.re, -0.3677, 5e-5);
    EXPECT_NEAR(q.im, 0.3721, 5e-5);
    r.Reset();
    EXPECT_FALSE(r.HasData());
}

TEST_F(AcalcTest, NormalIncidenceApproachesThePlaneWave)
{
    CReflections r(*mFreqs);
    r.Set_(200, 1.0, 0);
    const CC q = r.Get_(1000, 1e7);
    // Plane-wave coefficient of Z = 3.7156 + 3.6754i.
    EXPECT_NEAR(q.re, 0.7362, 1e-3);
    EXPECT_NEAR(q.im, 0.2056, 1e-3);
    // A sine beyond 1 is taken as 1.
    r.Set_(200, 1.7, 0);
    const CC clamped = r.Get_(1000, 1e7);
    EXPECT_EQ(clamped.re, q.re);
    EXPECT_EQ(clamped.im, q.im);
    r.Set_(200, -1.0, 0);
    const CC below = r.Get_(1000, 50);
    r.Set_(200, -3.0, 0);
    EXPECT_EQ(r.Get_(1000, 50).re, below.re);
}

TEST_F(AcalcTest, GrazingIncidence)
{
    // sin psi = 0: Rp = -1 and Q = -1 + 2F with F = 1 + i sqrt(pi) w W(w),
    // w = sqrt(k0 R) (1 + i)/2 beta.
    CReflections r(*mFreqs);
    r.Set_(200, 0.0, 0);
    const double f = 500, R = 30;
    CC Z;
    calculation_of_ground_impedance(200, f, Z);
    const CC beta = Div_(1.0, Z);
    const double D = std::sqrt(2 * M_PI * f / 337.6 * R);
    const CC w = Mul_(CC{D / 2, D / 2}, beta);
    CC W;
    wofz(w, W);
    const CC F = Sum_(1.0, Mul_(CC{0, std::sqrt(M_PI)}, Mul_(w, W)));
    const CC q = r.Get_(f, R);
    EXPECT_NEAR(q.re, -1 + 2 * F.re, 1e-12);
    EXPECT_NEAR(q.im, 2 * F.im, 1e-12);
}

TEST_F(AcalcTest, PorousLayer)
{
    CReflections r(*mFreqs);
    r.Set_(200, 0.1, 0.5);
    const CC q = r.Get_(1000, 100);
    EXPECT_NEAR(q.re, -0.99999989, 5e-8);
    EXPECT_NEAR(q.im, -1.4e-8, 5e-9);
    // The layer model does not use the flow resistivity.
    r.Set_(5, 0.1, 0.5);
    const CC q5 = r.Get_(1000, 100);
    EXPECT_EQ(q5.re, q.re);
    EXPECT_EQ(q5.im, q.im);
    // Thick layers at high frequencies: the tangent tends to i instead of overflowing.
    r.Set_(200, 0.3, 2000);
    const CC thick = r.Get_(10000, 100);
    EXPECT_TRUE(std::isfinite(thick.re) && std::isfinite(thick.im));
}

TEST_F(AcalcTest, SharedTablesAreUsedWhenPresent)
{
    CReflections r(*mFreqs);
    r.Set_(200, 0.1, 0);
    const CC exact = r.Get_(1000, 100);
    // A fine sine table changes the result only slightly.
    gTrig = std::make_unique<Ctrigonom>(32768);
    gTrig->MakeTable();
    r.Set_(200, 0.1, 0);
    const CC withTrig = r.Get_(1000, 100);
    EXPECT_NEAR(withTrig.re, exact.re, 2e-3);
    EXPECT_NEAR(withTrig.im, exact.im, 2e-3);
    // A coarse w(z) table (step 50; w is about 7.9 + 2.2i here) moves the result visibly.
    gTrig.reset();
    gWofz = std::make_unique<Cwofz>(3);
    gWofz->MakeTable(CC{0, 0}, CC{100, 100});
    const CC coarse = r.Get_(1000, 100);
    EXPECT_GT(std::fabs(coarse.re - exact.re) + std::fabs(coarse.im - exact.im), 1e-3);
}

TEST_F(AcalcTest, BadArguments)
{
    CReflections r(*mFreqs);
    EXPECT_THROW(r.Set_(0, 0.1, 0), EMathError);
    EXPECT_THROW(r.Set_(-5, 0.1, 0), EMathError);
    EXPECT_FALSE(r.HasData());
    r.Set_(200, 0.1, 0);
    EXPECT_THROW(r.Get_(0, 100), EMathError);
    EXPECT_THROW(r.Get_(1000, -1), EMathError);
    EXPECT_THROW(r.Get_(std::nan(""), 100), EMathError);
}

} // namespace
