// Tests of the processor features, checked against the kernel's own report in /proc/cpuinfo,
// the joined feature text for every shape of flags, and the 4-vector normalisation.
#include "foundation/AsmRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

// The words of the first "flags" line of /proc/cpuinfo, each with a blank on both sides;
// empty when there is none (not an x86 processor, or no /proc).
std::string CpuinfoFlags()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("flags", 0) == 0) {
            const std::size_t colon = line.find(':');
            return colon == std::string::npos ? std::string() : line.substr(colon + 1) + " ";
        }
    }
    return {};
}

bool HasFlag(const std::string& flags, const std::string& name)
{
    return flags.find(" " + name + " ") != std::string::npos;
}

} // namespace

TEST(AsmRoutines, FeaturesAgreeWithTheKernelsReport)
{
    const std::string flags = CpuinfoFlags();
    if (flags.empty()) {
        GTEST_SKIP() << "/proc/cpuinfo names no processor flags here";
    }
    bool mmx = false;
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    CPUinfo(mmx, sse, sse2, sse3);
    EXPECT_EQ(mmx, HasFlag(flags, "mmx"));
    EXPECT_EQ(sse, HasFlag(flags, "sse"));
    EXPECT_EQ(sse2, HasFlag(flags, "sse2"));
    // The kernel calls SSE3 "pni" (Prescott New Instructions).
    EXPECT_EQ(sse3, HasFlag(flags, "pni"));
    EXPECT_EQ(CPUinfoStr(), CPUFeatureText(mmx, sse, sse2, sse3));
}

#if defined(__x86_64__)
TEST(AsmRoutines, EveryX86_64ProcessorOffersMmxSseAndSse2)
{
    // The 64-bit instruction set includes all three; SSE3 depends on the model.
    const std::string text = CPUinfoStr();
    EXPECT_EQ(text.rfind("MMX, SSE, SSE2", 0), 0u) << text;
    EXPECT_TRUE(text == "MMX, SSE, SSE2" || text == "MMX, SSE, SSE2, SSE3") << text;
}
#endif

TEST(AsmRoutines, FeatureTextJoinsThePresentSetsInFixedOrder)
{
    struct Row {
        const char* name;
        bool mmx, sse, sse2, sse3;
        const char* text;
    };
    const Row rows[] = {
        {"all four", true, true, true, true, "MMX, SSE, SSE2, SSE3"},
        {"without SSE3", true, true, true, false, "MMX, SSE, SSE2"},
        {"none", false, false, false, false, ""},
        {"only the last", false, false, false, true, "SSE3"},
        {"gaps between", true, false, true, false, "MMX, SSE2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CPUFeatureText(row.mmx, row.sse, row.sse2, row.sse3), row.text);
    }
}

TEST(AsmRoutines, NormalizeGivesUnitLength)
{
    struct Row {
        const char* name;
        CV4s in;
        CV4s out;
    };
    const Row rows[] = {
        {"mixed signs", {0.5f, 1.5f, -3.141f, 0.0f}, {0.14219f, 0.42656f, -0.89321f, 0.0f}},
        {"along w: the fourth component counts", {0, 0, 0, 2}, {0, 0, 0, 1}},
        {"x and w", {3, 0, 0, -4}, {0.6f, 0, 0, -0.8f}},
        {"squares beyond single precision", {1e30f, 1e30f, 1e30f, 1e30f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"squares below single precision", {0, 1e-30f, 0, 0}, {0, 1, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV4s v = row.in;
        Normalize(v);
        // Within 0.04 % of the five-digit values, as the original's approximate reciprocal
        // square root promised; the length below shows the full single precision.
        const float got[] = {v.x, v.y, v.z, v.w};
        const float want[] = {row.out.x, row.out.y, row.out.z, row.out.w};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i], want[i], 4e-4 * std::fabs(want[i]) + 1e-7) << "component " << i;
        }
        double length2 = 0.0;
        for (const float c : got) {
            length2 += double(c) * c;
        }
        EXPECT_NEAR(std::sqrt(length2), 1.0, 1e-6);
    }
}

TEST(AsmRoutines, NormalizeLeavesTheZeroVector)
{
    CV4s v{0, 0, 0, 0};
    Normalize(v);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
    EXPECT_EQ(v.w, 0.0f);
}

TEST(AsmRoutines, NormalizeOfAVectorWithoutFiniteLengthIsNaN)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        CV4s in;
    };
    const Row rows[] = {
        {"infinite component", {inf, 1, 0, 0}},
        {"negative infinite component", {0, 0, -inf, 2}},
        {"NaN component", {1, nan, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CV4s v = row.in;
        Normalize(v);
        // No direction can be told: no component may pass for part of a unit vector.
        EXPECT_TRUE(std::isnan(v.x));
        EXPECT_TRUE(std::isnan(v.y));
        EXPECT_TRUE(std::isnan(v.z));
        EXPECT_TRUE(std::isnan(v.w));
    }
}
