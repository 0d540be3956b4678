// Emission heights of train sources and the portal terms of tunnels, against the formulas
// evaluated here.

#include "kernel/driver/LineSourceTrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/OpMode.h"

namespace {

COperationMode Mode(bool meteo)
{
    COperationMode m;
    m.mBasic = !meteo;
    m.mMeteo = meteo;
    return m;
}

TEST(LineSourceTrainTest, LabelsAndHeightsPerIndex)
{
    struct Row {
        bool meteo;
        int32_t index;
        const char* label;
        double height;
    };
    const Row rows[] = {
        {false, 0, "D00_", 0.15}, {false, 1, "D05_", 0.65}, {false, 2, "D20_", 2.15},
        {false, 3, "D30_", 3.15}, {false, 4, "D40_", 4.15}, {true, 0, "D05_", 0.65},
        {true, 1, "D30_", 3.15},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.label) + (row.meteo ? " METEO" : " BASIC"));
        EXPECT_EQ(LineSourceTrain::LevelLabel(Mode(row.meteo), row.index), row.label);
        EXPECT_EQ(LineSourceTrain::SourceHeight(Mode(row.meteo), row.index), row.height);
    }
    EXPECT_EQ(LineSourceTrain::HeightCount(Mode(false)), 5);
    EXPECT_EQ(LineSourceTrain::HeightCount(Mode(true)), 2);
    for (const auto& [meteo, index] : {std::pair{false, 5}, std::pair{true, 2}, std::pair{false, -1}}) {
        SCOPED_TRACE(index);
        try {
            LineSourceTrain::LevelLabel(Mode(meteo), index);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_EQ(std::string(e.what()), msg1189.Text());
        }
        EXPECT_THROW(LineSourceTrain::SourceHeight(Mode(meteo), index), ERangeError);
    }
}

// The portal's inner term written out for n points every s metres.
double InnerTerm(double c, double h, double w, double s, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double m = s / 2 + i * s;
        sum += std::pow(10.0, (-3.0 - c * m / 100.0) / 10.0) * w * h / (m * m + h * h / 4 + w * w / 4);
    }
    return -10.0 * std::max(std::log10(s * sum), -19.9);
}

TEST(LineSourceTrainTest, PortalInnerTerm)
{
    // A 150 m tunnel with points every 10 m: 15 inner points; a 500 m one is cut to 200 m.
    EXPECT_EQ(LineSourceTrain::TunnelInnerPointCount(150.0, 10.0), 15);
    EXPECT_EQ(LineSourceTrain::TunnelInnerPointCount(500.0, 10.0), 20);
    EXPECT_EQ(LineSourceTrain::TunnelInnerPointCount(14.0, 4.0), 4); // 3.5 rounds up
    struct Row {
        const char* name;
        bool inUse, absorbent;
        double expected;
    };
    const Row rows[] = {
        {"absorbent", true, true, InnerTerm(10, 6, 8, 10, 15)},
        {"reflecting", true, false, InnerTerm(4, 6, 8, 10, 15)},
        {"portal not used", false, true, 199.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(LineSourceTrain::PortalInnerTerm(row.inUse, row.absorbent, 6, 8, 10, 15),
                    row.expected, 1e-9);
    }
    // An absorbent lining lets less sound out.
    EXPECT_GT(rows[0].expected, rows[1].expected);
    // No inner point: nothing radiates, held at 199 dB.
    EXPECT_EQ(LineSourceTrain::PortalInnerTerm(true, false, 6, 8, 10, 0), 199.0);
}

TEST(LineSourceTrainTest, PortalDirectivityTerm)
{
    const auto formula = [](double deg) {
        const double g = 2.5 * std::cos(deg * std::numbers::pi / 180) + 1;
        return -10.0 * std::log10(g * g / 5.6);
    };
    struct Row {
        double degrees, expected;
    };
    const Row rows[] = {{0, formula(0)}, {60, formula(60)}, {-60, formula(60)},
                        {90, formula(90)}, {100, 199}, {-135, 199}, {180, 199}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degrees);
        EXPECT_NEAR(LineSourceTrain::PortalDirectivityTerm(row.degrees * std::numbers::pi / 180),
                    row.expected, 1e-12);
    }
    EXPECT_NEAR(formula(0), -10.0 * std::log10(12.25 / 5.6), 1e-12);
}

TEST(LineSourceTrainTest, TunnelSpacingNotAboveZeroRaises)
{
    for (const double s : {0.0, -5.0, std::nan("")}) {
        SCOPED_TRACE(s);
        try {
            LineSourceTrain::TunnelInnerPointCount(100.0, s);
            ADD_FAILURE() << "no error";
        } catch (const ERangeError& e) {
            EXPECT_NE(std::string(e.what()).find("LineSourcePointsDistTunnel"), std::string::npos);
        }
        EXPECT_THROW(LineSourceTrain::PortalInnerTerm(true, true, 6, 8, s, 3), ERangeError);
    }
}

} // namespace
