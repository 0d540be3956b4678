// Tests of the time response: the time grid, levels and spectra in bins, the Fast weighting
// against the weighting computed here in double precision, the smoothing against its closed
// form, the row warnings and the time-response table byte for byte.
#include "kernel/common/LAFmax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

// Square of the reference sound pressure of 20 micropascal, in Pa².
constexpr double cP0Squared = 4e-10;

// Holds the parameters and the frequency grid that the units under test refer to. Tests needing
// another step, length or switch call MakeParams again before Make.
class LAFmaxTest : public ::testing::Test {
protected:
    // 2000 bins of 0.005 s give a grid of 10 s, with writing of the table switched on.
    void SetUp() override { MakeParams("0.005", "2000", "1"); }

    // Replaces the parameter set by a new one read from a rewritten file. A unit built earlier in
    // the same test would still have been given the old object, so call this first.
    void MakeParams(const std::string& step, const std::string& length, const std::string& write)
    {
        const std::string file = mLog.Write(
            "params.txt", "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n"
                          "TeskTimeResponseStep " + step + "\r\nTeskTimeResponseLength " +
                              length + "\r\nTeskWriteTimeResponse " + write + "\r\n");
        bool anyRead = false;
        mParams = std::make_unique<CFileValues>(file, anyRead);
        // The frequency grid is built on the first call and kept, since the time-response
        // parameters varied here are not among the grid's settings.
        if (!mFreqs) {
            COperationMode opMode;
            opMode.SetOperationMode("B", "");
            RFreqsSources sources;
            sources.freqTableFile = DataFile("freqs_table.txt");
            sources.opMode = &opMode;
            sources.params = mParams.get();
            mFreqs = std::make_unique<CFreqs>(sources, 2500);
        }
    }
    CLAFmax Make() { return CLAFmax(*mFreqs, *mParams); }

    // Level of one bin value as the table shows it.
    static double Level(double value, double step)
    {
        // A bin holds squared pressure per second of bin width, so it is multiplied by the step
        // before the logarithm. 80 dB in a 0.005 s bin is stored as 1e8 * 4e-10 / 0.005 = 8.
        return 10.0 * std::log10(value * step / cP0Squared);
    }

    test_support::ScratchLog mLog{"lafmax"};
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
};

TEST_F(LAFmaxTest, MissingParametersInTheirOrder)
{
    struct Row {
        const char* name;
        const char* text;
        const char* key;
    };
    // Every row leaves out exactly one of the three keys, and the error must name that key.
    const Row rows[] = {
        {"no step", "TeskTimeResponseLength 10\r\nTeskWriteTimeResponse 0\r\n",
         "TeskTimeResponseStep"},
        {"no length", "TeskTimeResponseStep 0.1\r\nTeskWriteTimeResponse 0\r\n",
         "TeskTimeResponseLength"},
        {"no switch", "TeskTimeResponseStep 0.1\r\nTeskTimeResponseLength 10\r\n",
         "TeskWriteTimeResponse"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool anyRead = false;
        CFileValues params(mLog.Write("p.txt", row.text), anyRead);
        try {
            CLAFmax unit(*mFreqs, params);
            // Reached only if the constructor accepts the incomplete file; without it a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find(row.key), std::string::npos);
        }
    }
}

TEST_F(LAFmaxTest, StepAndLengthMustBePositive)
{
    // Zero and negative values are both rejected, with a range error instead of the input error
    // for a missing key.
    const struct {
        const char* step;
        const char* length;
        const char* key;
    } rows[] = {
        {"0", "2000", "TeskTimeResponseStep"},
        {"-0.005", "2000", "TeskTimeResponseStep"},
        {"0.005", "0", "TeskTimeResponseLength"},
        {"0.005", "-3", "TeskTimeResponseLength"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.step) + " " + row.length);
        MakeParams(row.step, row.length, "0");
        try {
            CLAFmax unit(*mFreqs, *mParams);
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& error) {
            EXPECT_NE(std::string(error.what()).find(row.key), std::string::npos) << error.what();
        }
    }
    // A single bin is the shortest grid that is accepted.
    MakeParams("0.005", "1", "0");
    EXPECT_NO_THROW(CLAFmax(*mFreqs, *mParams));
}

TEST_F(LAFmaxTest, TimeGridCoversTenSeconds)
{
    const CLAFmax unit = Make();
    struct Row {
        double time;
        bool inside;
        int32_t bin;
    };
    // Bins include their start and exclude their end: 0.0049 s is bin 0, 0.005 s is bin 1, 9.999 s
    // is 1999. The grid's end at 10 s is already outside. Times too late give the last bin,
    // negative ones and NaN give bin 0, with false in both cases.
    const Row rows[] = {{0.0, true, 0},          {0.0049, true, 0},   {0.005, true, 1},
                        {9.999, true, 1999},     {10.0, false, 1999}, {10.5, false, 1999},
                        {-0.001, false, 0},      {std::nan(""), false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        // A start value that is no valid result shows that the bin is written even when the call
        // returns false.
        int32_t bin = -5;
        EXPECT_EQ(unit.TimeToBin(bin, row.time), row.inside);
        EXPECT_EQ(bin, row.bin);
    }
}

TEST_F(LAFmaxTest, SingleLevelTakesTheImpulseOffset)
{
    CLAFmax unit = Make();
    // Resetting to 0 rows empties the table; AddLevelRow then appends a row of its own, while
    // AddLevel needs an existing one.
    unit.ResetImpulses(0);
    unit.AddLevelRow(0, 80.0F, 1.0);
    // With a single level the result is exactly the level plus 9 dB. Filtering the series would
    // give 88.98 instead, which the tight comparison would reject.
    EXPECT_FLOAT_EQ(unit.GetFastMaxLevel(0), 89.0F);
    // The bin holds the level's energy over the bin width.
    EXPECT_NEAR(Level(unit.Impulses()[0].Impulse[200], 0.005), 80.0, 1e-4);
    // A second arrival: the series itself is weighted. With the first bin far ahead of
    // the second, the maximum is that of the larger bin alone: its value times 8 * step
    // (the weighting's first step), as a level less 0.05 dB.
    unit.AddLevel(0, 70.0F, 5.0);
    // 8 * 0.005 of the stored value, times p0² taken out, is eight times the level's energy: 80 +
    // 9.03 - 0.05 = 88.98. By the second arrival, 800 bins later, the first has decayed by 0.96 to
    // the power 800, so it adds nothing noticeable.
    const double expected = 80.0 + 10.0 * std::log10(8.0) - 0.05;
    EXPECT_NEAR(unit.GetFastMaxLevel(0), expected, 0.01);
    // Off the grid: dropped and not counted.
    unit.ResetImpulses(1);
    // Times at or after the end and before 0 are both dropped. A row without any level then
    // reports 0 instead of the logarithm of zero.
    unit.AddLevel(0, 80.0F, 10.5);
    unit.AddLevel(0, 80.0F, -0.001);
    EXPECT_EQ(unit.LevelCount(), 0);
    EXPECT_FLOAT_EQ(unit.GetFastMaxLevel(0), 0.0F);
}

TEST_F(LAFmaxTest, FastWeightingAgainstDoublePrecision)
{
    CLAFmax unit = Make();
    unit.ResetImpulses(1);
    // A burst of ten bins at 90 dB, then another of the same level close behind.
    for (int i = 0; i < 10; ++i) {
        // Rounding of these sums may put a time into the neighbouring bin. The expected value is
        // computed from the bins as stored, so that does not matter.
        unit.AddLevel(0, 90.0F, 0.1 + i * 0.005);
        unit.AddLevel(0, 90.0F, 0.2 + i * 0.005);
    }
    double y = 0.0, m = 0.0;
    for (const float v : unit.Impulses()[0].Impulse) {
        // First-order low pass with a rate of 8 per second, that is the Fast time constant of
        // 0.125 s; the level is that of the largest y, not of the last.
        y += 8.0 * 0.005 * (v - y);
        m = std::max(m, y);
    }
    const double expected = 10.0 * std::log10(m / cP0Squared) - 0.05;
    EXPECT_NEAR(unit.GetFastMaxLevel(0), expected, 0.01);
    // A series of zeros and an empty one both give 0 dB.
    EXPECT_FLOAT_EQ(FastMaxLevel(Asingle(100, 0.0F), 0.005), 0.0F);
    EXPECT_FLOAT_EQ(FastMaxLevel(Asingle(), 0.005), 0.0F);
}

TEST_F(LAFmaxTest, ZeroRunsAroundTheBurstDoNotChangeTheMaximum)
{
    // The plain filter over every bin, in single precision as the unit keeps it: leading
    // and trailing zeros, skipped by the unit, must give exactly the same maximum. Steps
    // with a rate below 1, of exactly 1 and above 1 (the filter overshoots and rings).
    const auto plain = [](const Asingle& series, double step) {
        // The steps below give rates of 0.04, 1 and 2.4. A zero bin multiplies y by 1 - rate: with
        // 0.96 it fades, with 0 it is gone at once, with -1.4 it changes sign and grows, so that
        // the maximum then lies in the zeros after the burst.
        const float rate = static_cast<float>(8.0 * step);
        float y = 0.0F;
        float m = 0.0F;
        for (const float v : series) {
            // The results are compared for exact equality, so this must stay in single precision
            // and in this order of operations; a rearranged expression could round differently.
            y = y + rate * (v - y);
            m = std::max(m, y);
        }
        return m > 0.0F ? static_cast<float>(10.0 * std::log10(m / cP0Squared) - 0.05) : 0.0F;
    };
    Asingle series(400, 0.0F);
    series[150] = 3e-3F;
    series[151] = 1e-3F;
    series[160] = -2e-4F;   // a negative bin drives y below 0 before the tail
    series[170] = 5e-4F;
    Asingle lastNegative = series;
    // Here the last non-zero bin is negative, so the tail of zeros begins right after a pull
    // downwards.
    lastNegative[180] = -4e-3F;
    for (const double step : {0.005, 0.125, 0.3}) {
        for (const Asingle* s : {&series, &lastNegative}) {
            SCOPED_TRACE(step);
            EXPECT_EQ(FastMaxLevel(*s, step), plain(*s, step));
        }
    }
}

TEST_F(LAFmaxTest, SmoothingFollowsItsClosedForm)
{
    Asingle series(50, 1.0F);
    // The series is smoothed in place and the return value is its number of bins.
    EXPECT_EQ(SmoothSeries(series, 0.005), 50);
    const double a = 0.005 / 0.15;
    for (std::size_t n = 0; n < series.size(); ++n) {
        // For a constant input of 1 starting from 0, the rest to 1 shrinks by the factor 1 - a per
        // bin. With a = 0.0333 the first bin is 0.0333, the second 0.0656.
        EXPECT_NEAR(series[n], 1.0 - std::pow(1.0 - a, static_cast<double>(n + 1)), 1e-5);
    }
    Asingle empty;
    EXPECT_EQ(SmoothSeries(empty, 0.005), 0);
}

TEST_F(LAFmaxTest, ImpulsesAndTheirSum)
{
    CLAFmax unit = Make();
    unit.ResetImpulses(0);
    // An impulse of the wrong length is not stretched or padded: its row is still added with its
    // index, but holds 2000 zeros and none of the ones.
    unit.AddImpulse(RImpulse{Asingle(5, 1.0F), 2});   // shorter than the grid: zeros
    ASSERT_EQ(unit.Impulses().size(), 1u);
    EXPECT_EQ(unit.Impulses()[0].Impulse, Asingle(2000, 0.0F));
    EXPECT_EQ(unit.Impulses()[0].Index, 2);
    EXPECT_EQ(unit.LevelCount(), 3000);
    unit.AddImpulse(RImpulse{Asingle(2000, 2.0F), 2});
    unit.SumImpulses();
    RImpulse sum = unit.GetImpulsesSum();
    // Both rows carry index 2, so the sum keeps it. The zero row adds nothing, which leaves 2.0
    // per bin.
    EXPECT_EQ(sum.Index, 2);
    EXPECT_EQ(sum.Impulse, Asingle(2000, 2.0F));
    unit.AddImpulse(RImpulse{Asingle(2000, 0.5F), 0});
    unit.SumImpulses();
    sum = unit.GetImpulsesSum();
    // Rows with different indices have no common one, which the sum shows as -1.
    EXPECT_EQ(sum.Index, -1);
    // 0 + 2 + 0.5: the sum is formed anew from the rows at each call. Adding to the previous sum
    // would give 4.5.
    EXPECT_FLOAT_EQ(sum.Impulse[7], 2.5F);
    EXPECT_FLOAT_EQ(unit.GetSumFastMaxLevel(), FastMaxLevel(sum.Impulse, 0.005));
    unit.ResetImpulses(0);
    // Summing an empty table must also clear the sum left from before.
    unit.SumImpulses();
    EXPECT_TRUE(unit.GetImpulsesSum().Impulse.empty());
    EXPECT_EQ(unit.GetImpulsesSum().Index, -1);
}

TEST_F(LAFmaxTest, SpectrumIsAWeighted)
{
    CLAFmax unit = Make();
    unit.ResetImpulses(1);
    // Gives the prepared row its index, which the copy below must still have; AddSpectrum itself
    // is passed the row and no index.
    unit.InitImpulse(0, 1);
    const AReal levels(mFreqs->mAw.size(), 60.0);
    unit.AddSpectrum(0, levels, 0.5);
    double energy = 0.0;
    for (const double aw : mFreqs->mAw) {
        // The unit takes unweighted band levels, so the A-weighting is added per band here before
        // the energies are summed.
        energy += std::pow(10.0, (60.0 + aw) / 10.0);
    }
    const RImpulse row = unit.CopyImpulse(0);
    EXPECT_EQ(row.Index, 1);
    // 0.5 s lies in bin 100. The ratio is compared with 1 so that the tolerance is relative,
    // whatever the size of the energy.
    EXPECT_NEAR(row.Impulse[100] / (energy * cP0Squared / 0.005), 1.0, 1e-6);
    EXPECT_EQ(unit.LevelCount(), 1111);
    // The table has one row, so 1 is the first index past it. Copying and adding raise a range
    // error for a bad row, unlike the calls that warn in the next test.
    EXPECT_THROW(unit.CopyImpulse(1), ERangeError);
    EXPECT_THROW(unit.AddLevel(-1, 50.0F, 0.0), ERangeError);
}

TEST_F(LAFmaxTest, RowsOutsideTheTableAreWarned)
{
    CLAFmax unit = Make();
    // Two prepared rows and the appended one make indices 0 to 2 valid.
    unit.ResetImpulses(2);
    unit.AddImpulse(RImpulse{Asingle(2000, 1.0F), 0});
    // A row beyond the table is reported and ignored; the check on row 2 shows that the call is
    // not redirected to the last row.
    unit.InitImpulse(5, 1);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    EXPECT_EQ(unit.Impulses()[2].Index, 0);
    // Indices too large and negative have different marker levels, and each of the two calls adds
    // one warning to the first.
    EXPECT_FLOAT_EQ(unit.GetFastMaxLevel(3), -221.0F);
    EXPECT_FLOAT_EQ(unit.GetFastMaxLevel(-1), -222.0F);
    EXPECT_EQ(gWarnCountRemaining.load(), 3);
    const std::string log = mLog.LogText();
    EXPECT_NE(log.find("CLAFmax.InitImpulse. TblNdx = 5"), std::string::npos) << log;
    EXPECT_NE(log.find("Index TblNr = 3 verletzt die Grenze = 2"), std::string::npos);
    EXPECT_NE(log.find("TblNr = -1 darf nicht < 0 sein"), std::string::npos);
}

TEST_F(LAFmaxTest, TimeResponseTable)
{
    // Four bins of 0.5 s keep the expected table short: the grid runs from 0 to 2 s.
    MakeParams("0.5", "4", "1");
    CLAFmax unit = Make();
    const std::string file = mLog.File("run.wlt");
    unit.WriteTimeResponseHeader(file, true, "Pegel-Zeitverl\xE4ufe");
    unit.ResetImpulses(0);
    unit.AddLevelRow(0, 80.0F, 0.6);   // muzzle blast, bin 1
    unit.AddLevelRow(1, 70.0F, 0.7);   // projectile bang, bin 1
    unit.AddLevel(1, 60.0F, 1.6);      // the same row, bin 3
    unit.SumImpulses();
    // Must be read before writing the table, because a successful write empties the impulses.
    const float lafmax = unit.GetSumFastMaxLevel();
    unit.WriteTimeResponse(file, "Stand 1", "", "E1", "G-7", 85.25F);
    // Both events fall into bin 1, so their energies add: 80 and 70 dB give 80.4.
    const std::string sum1 = Format("%0.1f", {10.0 * std::log10(1e8 + 1e7)});
    // Lines carry the start time of their bin, and the empty bins 0 and 2 have no line. A kind
    // without a level in a written bin shows blanks, and the empty building name leaves its label
    // in place. The LAE is the argument 85.25, rounded to 85.3.
    const std::string expected =
        std::string(45, '-') + "\r\n\r\nPegel-Zeitverl\xE4ufe\r\n\r\n"
        "Zeiteinheit [s]: 0.500\r\n   Anzahl Werte: 4\r\nZeitbereich [s]: 0 bis 2.000\r\n\r\n" +
        std::string(45, '-') + "\r\n"
        "\r\nEmpf\xE4nger:\tE1\r\n  Geb\xE4ude:\t\r\n   Quelle:\tStand 1\r\n    Waffe:\tG-7\r\n" +
        std::string(43, '-') + "\r\nZeit\tMK\tGK\tDet\tSumme\r\n"
        "0.50\t80.0\t70.0\t      \t" + sum1 + "\r\n"
        "1.50\t      \t60.0\t      \t60.0\r\n" +
        std::string(46, '-') + "\r\n      LAE:\t85.3\r\n   LAFmax:\t" +
        Format("%0.1f", {static_cast<double>(lafmax)}) + "\r\n" + std::string(46, '=') + "\r\n";
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_TRUE(unit.Impulses().empty());
    // A header with the flag false goes after what is there.
    unit.WriteTimeResponseHeader(file, false, "Zweiter Kopf");
    // Finding the old text at position 0 shows that the second header did not overwrite it.
    EXPECT_EQ(ReadBytes(file).find(expected), 0u);
    EXPECT_NE(ReadBytes(file).find("Zweiter Kopf"), std::string::npos);
    EXPECT_THROW(unit.WriteTimeResponse(mLog.File("gone/x.wlt"), "a", "b", "c", "d", 1.0F),
                 EInOutError);
}

TEST_F(LAFmaxTest, NothingWrittenWithTheSwitchOff)
{
    MakeParams("0.5", "4", "0");
    CLAFmax unit = Make();
    const std::string file = mLog.File("off.wlt");
    unit.WriteTimeResponseHeader(file, true, "Titel");
    unit.ResetImpulses(0);
    unit.AddLevelRow(0, 80.0F, 0.6);
    unit.WriteTimeResponse(file, "Q", "", "E", "W", 80.0F);
    // With the switch off neither the header nor the table creates a file, and the impulses are
    // not cleared as they are after a real write.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(unit.Impulses().size(), 1u);   // left unchanged
}

} // namespace
