// The error-function table fills its grid a block at a time, at the first look-up that needs
// a block: every grid point still holds the exact value of its position in single
// precision, each block is computed once whatever the number of threads looking it up, and
// a new rectangle starts empty again.

#include "acoustics/FastWofz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "acoustics/aku3.h"

namespace {

// The exact value at a grid point, as a table entry holds it.
CC EntryOf(const CC& z)
{
    CC w;
    wofz(z, w);
    return CC{static_cast<float>(w.re), static_cast<float>(w.im)};
}

// The expected values are single-precision numbers kept in doubles, like many results of the
// system. g++ 12's basic-block vectoriser turned such a rounded pair into a vector
// double -> float -> double conversion that a later folding dropped: the build switches it
// off, and this shows whether the rounding survives optimisation.
TEST(WofzBlocks, AnExpectedEntryIsTheExactValueRoundedToSinglePrecision)
{
    const CC z{1.3, 0.7};
    CC exact;
    wofz(z, exact);
    const CC entry = EntryOf(z);
    // Neither part of w(1.3 + 0.7i) is a single-precision number, so a lost rounding shows.
    EXPECT_NE(entry.re, exact.re);
    EXPECT_NE(entry.im, exact.im);
    EXPECT_EQ(entry.re, static_cast<double>(static_cast<float>(exact.re)));
    EXPECT_EQ(entry.im, static_cast<double>(static_cast<float>(exact.im)));
}

TEST(WofzBlocks, GridPointsOnAndAcrossBlockEdgesHoldTheirExactValue)
{
    // 200 points per side: blocks of 64 give block edges at 63/64, 127/128 and a last,
    // partial block of 8 points.
    Cwofz table(200);
    const CC zmin{-3.0, -2.0};
    table.MakeTable(zmin, CC{16.9, 17.9});
    const double stepRe = (16.9 - zmin.re) / 199.0;
    const double stepIm = (17.9 - zmin.im) / 199.0;
    const int indices[] = {0, 1, 62, 63, 64, 65, 127, 128, 191, 192, 198, 199};
    for (const int r : indices) {
        for (const int s : indices) {
            SCOPED_TRACE(testing::Message() << r << ", " << s);
            const CC z{zmin.re + r * stepRe, zmin.im + s * stepIm};
            CC w;
            table.FastWofz(z, w);
            const CC expected = EntryOf(z);
            EXPECT_EQ(w.re, expected.re);
            EXPECT_EQ(w.im, expected.im);
        }
    }
    EXPECT_EQ(table.FilledBlocks(), 16);
    EXPECT_EQ(table.ExactCount(), 0);
}

TEST(WofzBlocks, ABlockIsFilledAtItsFirstLookUpOnly)
{
    Cwofz table(2000);
    table.MakeTable(CC{0, -2}, CC{200, 198});
    EXPECT_EQ(table.FilledBlocks(), 0);
    CC w;
    table.FastWofz(CC{1, 1}, w);
    EXPECT_EQ(table.FilledBlocks(), 1);
    table.FastWofz(CC{1.5, 0.5}, w);
    EXPECT_EQ(table.FilledBlocks(), 1);
    // Outside the rectangle: exact, no block.
    table.FastWofz(CC{-1, 1}, w);
    EXPECT_EQ(table.FilledBlocks(), 1);
    EXPECT_EQ(table.ExactCount(), 1);
    // The far corner is another block.
    table.FastWofz(CC{200, 198}, w);
    EXPECT_EQ(table.FilledBlocks(), 2);
}

TEST(WofzBlocks, ThreadsLookingUpTheSameBlocksFillEachOnce)
{
    Cwofz table(2000);
    table.MakeTable(CC{0, -2}, CC{200, 198});
    // Three blocks (grid rows 0-63 and 64-127, columns 0-63 and 64-127), looked up by
    // eight threads at once.
    const std::vector<CC> points = {CC{0.3, 0.2}, CC{2.0, 1.0}, CC{7.0, -1.5}, CC{3.3, 5.1},
                                    CC{12.0, 0.0}};
    std::vector<std::vector<CC>> seen(8, std::vector<CC>(points.size()));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&table, &points, &seen, t] {
            for (std::size_t i = 0; i < points.size(); ++i) {
                table.FastWofz(points[i], seen[t][i]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(table.FilledBlocks(), 3);
    const double step = 200.0 / 1999.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CC grid{std::nearbyint(points[i].re / step) * step,
                      -2.0 + std::nearbyint((points[i].im + 2.0) / step) * step};
        const CC expected = EntryOf(grid);
        for (const std::vector<CC>& values : seen) {
            EXPECT_EQ(values[i].re, expected.re) << i;
            EXPECT_EQ(values[i].im, expected.im) << i;
        }
    }
}

TEST(WofzBlocks, ANewRectangleStartsEmpty)
{
    Cwofz table(100);
    table.MakeTable(CC{0, 0}, CC{9.9, 9.9});
    CC first;
    table.FastWofz(CC{1.0, 1.0}, first);
    EXPECT_EQ(table.FilledBlocks(), 1);
    table.MakeTable(CC{-5, 0}, CC{4.9, 9.9});
    EXPECT_EQ(table.FilledBlocks(), 0);
    CC second;
    table.FastWofz(CC{1.0, 1.0}, second);
    EXPECT_EQ(table.FilledBlocks(), 1);
    const double step = (4.9 - -5.0) / 99.0;
    const CC expected = EntryOf(CC{-5.0 + 60 * step, 10 * (9.9 / 99.0)});
    EXPECT_EQ(second.re, expected.re);
    EXPECT_EQ(second.im, expected.im);
}

} // namespace
