// The line sum of a calculation job against integrals and energy sums computed here: a
// straight line of point sources with spherical spreading against the incoherent line
// integral, single points, points left out, the weather arrays and the periods of the day;
// the job itself over a flat terrain: a single point, a point at the receiver, points off
// the map and a failing pair.

#include "kernel/driver/LineSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/Exceptions.h"
#include "foundation/OpMode.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "kernel/common/LineSourceFunc.h"
#include "kernel/driver/tests/JobTestSupport.h"

namespace {

// Exactly one of the two flags is set, so a test picks the basic or the weather calculation with a
// single bool.
COperationMode Mode(bool meteo)
{
    COperationMode m;
    m.mBasic = !meteo;
    m.mMeteo = meteo;
    return m;
}

// A point result of n bands: each term a constant per band plus the band index times 0.1
// (so that bands differ).
RDremoResult PointResult(std::size_t n, double adiv, double aatm, double agr, double afol,
                         bool meteo = false)
{
    RDremoResult r;
    r.Adiv.assign(n, adiv);
    r.Aatm.assign(n, aatm);
    r.AgrBa.assign(n, agr);
    r.Afol.assign(n, afol);
    for (std::size_t i = 0; i < n; ++i) {
        // The absorption term climbs 0.1 dB per band and the ground term 0.2 dB, while divergence
        // and the fourth term stay flat. With aatm 1.5 and agr 4.0, band 2 holds 1.7 and 4.4, so a
        // sum that mixed up bands or terms would show.
        r.Aatm[i] += 0.1 * double(i);
        r.AgrBa[i] += 0.2 * double(i);
    }
    // Without meteo the weather arrays stay empty. With it the ground term is 3 dB lower than the
    // basic one, so a sum reading the wrong set of arrays gives a different total. Divergence has
    // no weather copy; both sums share Adiv.
    if (meteo) {
        r.AatmMeteo = r.Aatm;
        r.AgrBaMeteo = r.AgrBa;
        r.AfolMeteo = r.Afol;
        for (double& v : r.AgrBaMeteo)
            v -= 3.0;
    }
    return r;
}

// The point holds one weather situation with one step, so 0 is the sole valid index for both. The
// range checks in PointsLeftOutAndNoneLeft depend on this.
RPointSource WithResult(const RDremoResult& r, double weight)
{
    RPointSource p;
    p.WeightLength = weight;
    p.ResultsMeteo.resize(1);
    p.ResultsMeteo[0].Results = {r};
    return p;
}

TEST(LineSourceTest, ReferenceLevelOfTheSoundSpeed)
{
    // Traced: 1.24e-12 * 337.6 = 4.186e-10, divided by 4 pi * 4e-10 = 5.027e-9 gives 0.0833, and
    // -10 lg of that is 10.79. The rounded figure is checked as well, so a slip made in both
    // formulas would still be caught.
    const double expected = -10.0 * std::log10(1.24e-12 * 337.6 / (4 * std::numbers::pi * 4e-10));
    EXPECT_NEAR(LineSource::ReferenceLevel(337.6), expected, 1e-12);
    EXPECT_NEAR(LineSource::ReferenceLevel(337.6), 10.79, 0.005);
    EXPECT_THROW(LineSource::ReferenceLevel(0.0), EMathError);
}

TEST(LineSourceTest, OnePointOfWeightOneGivesItsTermsBack)
{
    // A weight of 1 adds -10 lg 1 = 0 dB, so the sum must return the point's own terms. The
    // reference level goes into the total and the divergence and leaves the other terms alone:
    // band 0 has 46 + 1.5 + 4 + 0.7 = 52.2 dB, and its total becomes 52.2 + lref.
    const double lref = LineSource::ReferenceLevel(340.0);
    for (const bool meteo : {false, true}) {
        SCOPED_TRACE(meteo);
        RDremoResult pr = PointResult(5, 46.0, 1.5, 4.0, 0.7, meteo);
        pr.Aux = 3.5F;
        const APointSources points = {WithResult(pr, 1.0)};
        RDremoResult r;
        ASSERT_TRUE(LineSource::SumPointSources(Mode(meteo), points, 0, 0, 5, lref, r));
        EXPECT_FALSE(r.OutOfRange);
        EXPECT_FALSE(r.Partial);
        EXPECT_EQ(r.Aux, 3.5F);
        const AReal total = Atotal(pr);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(r.Ages[i], total[i] + lref, 1e-9);
            EXPECT_NEAR(r.Adiv[i], pr.Adiv[i] + lref, 1e-9);
            EXPECT_NEAR(r.Aatm[i], pr.Aatm[i], 1e-9);
            EXPECT_NEAR(r.AgrBa[i], pr.AgrBa[i], 1e-9);
            EXPECT_NEAR(r.Afol[i], pr.Afol[i], 1e-9);
            if (meteo) {
                EXPECT_NEAR(r.AgesMeteo[i], AtotalMeteo(pr)[i] + lref, 1e-9);
                EXPECT_NEAR(r.AgrBaMeteo[i], pr.AgrBaMeteo[i], 1e-9);
            }
        }
        if (!meteo) {
            EXPECT_TRUE(r.AgesMeteo.empty());
        }
    }
}

TEST(LineSourceTest, StraightLineAgainstTheLineIntegral)
{
    // 200 m of line split every metre, centred; the receiver 50 m from its middle.
    RSourceInput line;
    line.Name = "Linie";
    line.Polypoints = {CV5{0, 0, 0, 0, 0}, CV5{200, 0, 0, 0, 0}};
    APointSources points;
    // The split supplies positions and weights; the acoustic results are put in by hand below, so
    // the test covers the summation without a propagation calculation.
    LineSourceFunc::DiscretiseLine(line, 1, false, 1.0, 1e6, true, points);
    ASSERT_EQ(points.size(), 200u);
    const double d = 50.0, L = 200.0;
    for (RPointSource& p : points) {
        const double r = std::hypot(p.Position.x - 100.0, d);
        // With 20 lg r as the attenuation, a point's energy is 1 / r^2, so the weighted sum over
        // the points approximates the integral of dx / (d^2 + x^2).
        p.ResultsMeteo[0].Results = {PointResult(3, 20.0 * std::log10(r), 0, 0, 0)};
        // PointResult adds its band slopes even to a zero constant. They are cleared here so that
        // all three bands match the same integral.
        p.ResultsMeteo[0].Results[0].Aatm.assign(3, 0.0);
        p.ResultsMeteo[0].Results[0].AgrBa.assign(3, 0.0);
    }
    const double lref = LineSource::ReferenceLevel(337.6);
    RDremoResult r;
    ASSERT_TRUE(LineSource::SumPointSources(Mode(false), points, 0, 0, 3, lref, r));
    // Incoherent line source: the integral of dx / (d^2 + x^2) over the line.
    const double expected = lref - 10.0 * std::log10((2.0 / d) * std::atan(L / (2.0 * d)));
    for (const double total : r.Ages)
        EXPECT_NEAR(total, expected, 0.05);
}

TEST(LineSourceTest, PointsLeftOutAndNoneLeft)
{
    const double lref = 10.0;
    RDremoResult far = PointResult(2, 40, 0, 0, 0);
    far.OutOfRange = true;
    const RDremoResult near = PointResult(2, 40, 1, 2, 3);
    // Two reasons for leaving a point out are covered: a result marked out of range, and a point
    // marked off the map. One usable point is enough to keep the sum in range, but it is flagged
    // as partial.
    APointSources points = {WithResult(near, 2.0), WithResult(far, 2.0), WithResult(near, 2.0)};
    points[2].OffMap = true;
    RDremoResult r;
    ASSERT_TRUE(LineSource::SumPointSources(Mode(false), points, 0, 0, 2, lref, r));
    EXPECT_FALSE(r.OutOfRange);
    EXPECT_TRUE(r.Partial);
    // Only the first point counts, with weight 2.
    EXPECT_NEAR(r.Ages[0], lref + Atotal(near)[0] - 10.0 * std::log10(2.0), 1e-9);
    points[0].OffMap = true;
    // With every point left out the call still returns true and reports the state through
    // OutOfRange; false is the answer to an empty point list.
    ASSERT_TRUE(LineSource::SumPointSources(Mode(false), points, 0, 0, 2, lref, r));
    EXPECT_TRUE(r.OutOfRange);
    EXPECT_FALSE(LineSource::SumPointSources(Mode(false), APointSources{}, 0, 0, 2, lref, r));
    // The indices are checked even though no point counts any more: 1 lies past the single
    // situation and the single step.
    EXPECT_THROW(LineSource::SumPointSources(Mode(false), points, 1, 0, 2, lref, r), ERangeError);
    EXPECT_THROW(LineSource::SumPointSources(Mode(false), points, 0, 1, 2, lref, r), ERangeError);
}

TEST(LineSourceTest, TwoPointsSumTheirEnergiesPerTerm)
{
    const RDremoResult a = PointResult(4, 40, 2, 5, 1, true);
    const RDremoResult b = PointResult(4, 47, 0.5, 1, 0, true);
    const APointSources points = {WithResult(a, 3.0), WithResult(b, 0.5)};
    const double lref = 10.79;
    RDremoResult r;
    ASSERT_TRUE(LineSource::SumPointSources(Mode(true), points, 0, 0, 4, lref, r));
    // Turns an attenuation in dB into a relative energy; energies may be weighted and added,
    // decibels may not.
    const auto e = [](double A) { return std::pow(10.0, -A / 10.0); };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const double ta = a.Adiv[i] + a.Aatm[i] + a.AgrBa[i] + a.Afol[i];
        const double tb = b.Adiv[i] + b.Aatm[i] + b.AgrBa[i] + b.Afol[i];
        const double E = 3.0 * e(ta) + 0.5 * e(tb);
        EXPECT_NEAR(r.Ages[i], lref - 10.0 * std::log10(E), 1e-9);
        // A summed term is the level difference between the energy without that term and the full
        // energy. In band 0 the totals are 48 and 48.5 dB, Eatm / E = 8.328e-5 / 5.461e-5 = 1.525,
        // and the term is 1.83 dB, between the points' 2 and 0.5.
        const double Eatm = 3.0 * e(ta - a.Aatm[i]) + 0.5 * e(tb - b.Aatm[i]);
        EXPECT_NEAR(r.Aatm[i], 10.0 * std::log10(Eatm / E), 1e-9);
        // Divergence is the remainder, so the four terms add up to the total and the reference
        // level ends up in it.
        EXPECT_NEAR(r.Adiv[i], r.Ages[i] - r.Aatm[i] - r.AgrBa[i] - r.Afol[i], 1e-9);
        const double tam = a.Adiv[i] + a.AatmMeteo[i] + a.AgrBaMeteo[i] + a.AfolMeteo[i];
        const double tbm = b.Adiv[i] + b.AatmMeteo[i] + b.AgrBaMeteo[i] + b.AfolMeteo[i];
        const double EM = 3.0 * e(tam) + 0.5 * e(tbm);
        EXPECT_NEAR(r.AgesMeteo[i], lref - 10.0 * std::log10(EM), 1e-9);
        const double EgbM = 3.0 * e(tam - a.AgrBaMeteo[i]) + 0.5 * e(tbm - b.AgrBaMeteo[i]);
        EXPECT_NEAR(r.AgrBaMeteo[i], 10.0 * std::log10(EgbM / EM), 1e-9);
    }
}

TEST(LineSourceTest, PeriodsOfTheDayWeightTheSituations)
{
    LineSource::RPeriodSums sums;
    // The three numbers are the situation's shares of day, evening and night. The values are
    // attenuations, so 60 dB enters the day as 0.7 * 1e-6 and 70 dB as 0.3 * 1e-7, giving 61.37
    // dB.
    LineSource::AddSituation(sums, AReal(2, 60.0), 0.7, 0.0, 0.5);
    LineSource::AddSituation(sums, AReal(2, 70.0), 0.3, 0.0, 0.5);
    RlevelResultMeteo levels;
    LineSource::FinishPeriods(sums, levels);
    const double day = -10.0 * std::log10(0.7e-6 + 0.3e-7);
    EXPECT_NEAR(day, 61.37, 0.005);
    EXPECT_NEAR(levels.Day[0], day, 1e-9);
    EXPECT_NEAR(levels.Day[1], day, 1e-9);
    // Both situations have an evening share of 0, so there is no energy to take a logarithm of and
    // the period is held at 250 dB.
    EXPECT_EQ(levels.Evening, AReal(2, 250.0));
    EXPECT_NEAR(levels.Night[0], -10.0 * std::log10(0.5e-6 + 0.5e-7), 1e-9);
}

TEST(LineSourceTest, ResultShapeBySteps)
{
    CLineResult result;
    LineSource::AllocLineResult(Mode(true), 3, 2, result);
    ASSERT_EQ(result.Meteo.size(), 3u);
    EXPECT_EQ(result.Meteo[2].Results.size(), 2u);
    EXPECT_EQ(result.Levels.size(), 2u);
    EXPECT_EQ(result.LevelsMeteo.size(), 2u);
    EXPECT_EQ(result.Levels2.size(), 2u);
    EXPECT_EQ(result.Levels3.size(), 2u);
    // The same object is shaped again, so old entries must be replaced, not added to. In basic
    // mode the requested three situations shrink to one, while the step count is followed.
    LineSource::AllocLineResult(Mode(false), 3, 5, result);
    ASSERT_EQ(result.Meteo.size(), 1u);
    EXPECT_EQ(result.Meteo[0].Results.size(), 5u);
    EXPECT_THROW(LineSource::AllocLineResult(Mode(false), 1, -1, result), ERangeError);
}

class LineSourceJobTest : public job_test::JobTest {
protected:
    // Needs Build() first, since it dereferences the inputs. It appends the line to the shared
    // source list and passes the index of that last entry, so a second call in one test works on
    // its own source.
    std::unique_ptr<CLineSource> Job(const AV5& line, const RReceivInput& receiver)
    {
        RSourceInput s;
        s.Name = "L";
        s.Polypoints = line;
        mSources->Sources.push_back(s);
        return std::make_unique<CLineSource>(*mFreqs, *mResults, 0, receiver, *mSources,
                                             int32_t(mSources->Sources.size()) - 1, *mSrcGround,
                                             *mGroundMap, nullptr, nullptr, mArea, *mDhm, *mMeteo,
                                             *mNames);
    }
};

TEST_F(LineSourceJobTest, SinglePointStoresItsTotalPlusLref)
{
    Build();
    auto job = Job({CV5{300, 500, 1, 0, 0}}, Receiver("E", 500, 500, 1.5));
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    ASSERT_EQ(job->mPoints.size(), 1u);
    // A lone point weighs 1 rather than a length, which is why the stored level is simply its
    // total plus the reference level.
    EXPECT_EQ(job->mPoints[0].WeightLength, 1.0);
    const AReal total = Atotal(job->mPoints[0].ResultsMeteo[0].Results[0]);
    const CLineResult& r = *mResults->Results().back();
    ASSERT_EQ(r.Levels[0].Levels.size(), total.size());
    for (std::size_t i = 0; i < total.size(); ++i)
        EXPECT_NEAR(r.Levels[0].Levels[i], total[i] + job->mLref, 1e-9);
    EXPECT_TRUE(r.Complete);
    EXPECT_NEAR(job->mLref, 10.79, 0.02);
}

TEST_F(LineSourceJobTest, PointAtTheReceiverMovesOneCentimetre)
{
    Build();
    struct Row {
        const char* name;
        double below;
        int32_t warnings;
    };
    const Row rows[] = {{"2 m below", 2.0, 1}, {"20 m below", 20.0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The warning counter is global to the process, so the rows compare against its value
        // before the job, not against zero.
        const int32_t before = gWarnCountRemaining.load();
        auto job = Job({CV5{500, 500, 25 - row.below, 0, 0}}, Receiver("E", 500, 500, 25));
        // Calling this step directly, without Execute, tests the placing of the points alone. The
        // source shares x and y with the receiver and is moved to x = 500.01; the warning depends
        // on the height gap, counted at 2 m and not at 20 m.
        job->MakePointSources();
        ASSERT_EQ(job->mPoints.size(), 1u);
        EXPECT_NEAR(job->mPoints[0].Position.x, 500.01, 1e-9);
        EXPECT_EQ(job->mPoints[0].TerrainHeight, -3000.0);
        EXPECT_EQ(gWarnCountRemaining.load(), before + row.warnings);
    }
    EXPECT_NE(mLog.LogText().find(msg1179.Text()), std::string::npos);
}

TEST_F(LineSourceJobTest, AllPointsOffTheMapStillStoreAResult)
{
    Build();
    auto job = Job({CV5{1100, 500, 1, 0, 0}, CV5{1200, 500, 1, 0, 0}}, Receiver("E", 500, 500, 1.5));
    // Having no usable point is not a failure: Execute succeeds and a result is stored, marked out
    // of range and incomplete.
    ASSERT_TRUE(job->Execute()) << job->mErrorText;
    ASSERT_FALSE(job->mPoints.empty());
    for (const RPointSource& p : job->mPoints)
        EXPECT_TRUE(p.OffMap);
    ASSERT_EQ(mResults->Results().size(), 1u);
    EXPECT_TRUE(mResults->Results()[0]->OutOfRange);
    EXPECT_FALSE(mResults->Results()[0]->Complete);
}

TEST_F(LineSourceJobTest, FailingPairReportsBothPositions)
{
    Build();
    // The receiver lies beyond the terrain model: the section cannot be built.
    auto job = Job({CV5{300, 500, 1, 0, 0}}, Receiver("E", 5000, 500, 1.5));
    // The thread function turns the failure into return value 1 and a text on the job, so no
    // exception reaches the caller.
    EXPECT_EQ(LineSource::JobThreadFunc(*job), 1);
    // rfind with position 0 matches at the very start, so the pair's names must lead the text.
    EXPECT_EQ(job->mErrorText.rfind("L -> E: ", 0), 0u) << job->mErrorText;
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find(msg1183.Text() + "L, "), std::string::npos);
    EXPECT_NE(log.find(msg1184.Text() + "E, "), std::string::npos);
    // Unlike the off-map case, a failed pair leaves no result behind.
    EXPECT_TRUE(mResults->Results().empty());
}

} // namespace
